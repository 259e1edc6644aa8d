#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace QuorAudio
{

/** Beats per bar of a meter code; the same table as RhythmVocabulary::meterCodeBeatCount
    (codes outside the table give 4).
*/
int beatsPerBarForMeterCode (int meterCode);

/** One entry of a meter map: a number of bars in one meter with one subdivision and its beat
    patterns. Bit i of a mask stands for beat i of the bar (bit 0 is the first beat).

    A plain copyable record; it is written under two tags ("MetroMeterMapInfo" and
    "MetroPolyMeterMapInfo"), so its XML operations take the tag name.
*/
struct MetronomeMeterMapInfo
{
    /** An entry of the given meter and subdivision codes with the other defaults. */
    MetronomeMeterMapInfo (int meterCode = 203, int subdivCode = 104) noexcept
        : meter (meterCode), subdiv (subdivCode) {}

    int meter;                          ///< meter code (see RhythmVocabulary)
    int subdiv;                         ///< subdivision pattern code (see RhythmVocabulary)
    std::int64_t beatmask = -1;         ///< beats that sound (all set by default)
    std::int64_t accentmask = 1;        ///< accented beats
    std::int64_t voicemask = 0;         ///< beats counted aloud
    std::int64_t voiceaccentmask = 0;   ///< beats whose spoken count is accented
    int barcount = 1;                   ///< number of bars of this entry
    bool beatsonly = false;             ///< counted as topcount beats of value notebase, not bars of meter
    int topcount = 4;                   ///< beats per bar without a meter code or when beats-only; >= 1 after reading
    int notebase = 4;                   ///< note value of those beats
    double beatscale = 0.0;             ///< chosen beat scale (0: none chosen)
    double bardur = 1.0;                ///< length of a beats-only entry in bars
    std::vector<int> voiceValues;       ///< spoken-count codes of the entry, in order

    /** topcount for a beats-only entry, else the beats per bar of the meter code. */
    int getBeatsPerBar() const noexcept;

    /** Creates an element of the given tag holding every stored field. */
    std::unique_ptr<juce::XmlElement> writeToXml (const juce::String& tagName) const;

    /** Reads an element of the given tag, each field defaulting to its current value.
        @returns false, with the entry unchanged, when the element's tag differs.
    */
    bool readFromXml (const juce::XmlElement& element, const juce::String& tagName);

    bool operator== (const MetronomeMeterMapInfo&) const = default;
};

} // namespace QuorAudio
