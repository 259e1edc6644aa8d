#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <memory>

namespace QuorAudio
{

/** A temperament: twelve offsets, in fractions of a semitone (0.01 is one cent), that move
    each pitch class away from equal temperament, counted from a root (the key).

    Offset 0 belongs to the root itself. The root stored here (a pitch class 0..11, or -1 for
    none) is only carried along by copies; getTemperedNote() takes its root from the caller.
*/
class PitchTemperament
{
public:
    /** Creates a temperament whose offsets take the first twelve values of the list;
        missing values are 0. */
    PitchTemperament (const juce::String& name, const juce::String& shortName,
                      const juce::Array<float>& offsets, int root);

    virtual ~PitchTemperament() = default;

    /** Returns a new copy of the same class, with the same name, short name, offsets and root. */
    virtual std::unique_ptr<PitchTemperament> clone() const;

    /** The tempered pitch of a note for the given root: the note rounded to the nearest
        integer (halves to even) plus the offset of its pitch class counted from the root.
        The fractional part of the note is dropped. */
    virtual float getTemperedNote (float note, float root) const;

    /** Writes one offset; the pitch class is reduced modulo 12 as an unsigned number. */
    void setOffset (int pitchClass, float offset) noexcept;

    /** Reads one offset; the pitch class is reduced modulo 12 as an unsigned number. */
    float getOffset (int pitchClass) const noexcept;

    /** The long display name, for instance "Just / Pure". */
    const juce::String& getName() const noexcept          { return name; }

    /** The compact label, for instance "Just". */
    const juce::String& getShortName() const noexcept     { return shortName; }

    /** The stored root: a pitch class 0..11, or -1 for none. */
    int getRoot() const noexcept                          { return root; }

    /** All twelve offsets, pitch class 0 first. */
    const std::array<float, 12>& getOffsets() const noexcept { return offsets; }

protected:
    /** Rounds a note to the nearest integer, halves to even. */
    static float roundNote (float note) noexcept;

private:
    juce::String name, shortName;
    std::array<float, 12> offsets {};
    int root = -1;
};

} // namespace QuorAudio
