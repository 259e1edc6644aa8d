#pragma once

#include <juce_core/juce_core.h>

namespace QuorAudio
{

/** A sound that the synthesiser can play: it says which notes, velocities and channels it
    answers, whether it loops, and its group and choke group.

    Sounds are reference counted: the synthesiser holds one reference per sound in its list,
    and a voice holds another while it plays the sound, so a sound removed from the
    synthesiser lives on until its last voice has finished.
*/
class QuorSynthesiserSound : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<QuorSynthesiserSound>;

    ~QuorSynthesiserSound() override = default;

    /** True when the sound should play this note at this velocity (0 to 1). */
    virtual bool appliesToNote (int note, float velocity) = 0;

    /** True when the sound answers notes on this MIDI channel (1 to 16). */
    virtual bool appliesToChannel (int channel) = 0;

    /** True when the sound repeats a sustain region while it is held. */
    virtual bool isLooping() { return false; }

    /** The group that a choking sound can silence; 0 for none. */
    virtual int getGroup() { return 0; }

    /** A value above 0 stops every voice whose sound is in this group when the sound starts. */
    virtual int getChokeGroup() { return 0; }
};

} // namespace QuorAudio
