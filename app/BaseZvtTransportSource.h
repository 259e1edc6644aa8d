#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** What the recordings views, the record/play sidebar and the tempo and pitch page see of the
    playback transport: a positionable source with positions, a loop range, a gain and a tempo
    change. ZvtTransportSource is the one implementation.

    Message thread, except the audio source calls the device makes.
*/
class BaseZvtTransportSource : public juce::PositionableAudioSource
{
public:
    ~BaseZvtTransportSource() override = default;

    /** The loop range in samples of the output rate. */
    virtual void setLoopRangeSamples (juce::int64 start, juce::int64 length)   { juce::ignoreUnused (start, length); }
    virtual void getLoopRangeSamples (juce::int64& start, juce::int64& length) { juce::ignoreUnused (start, length); }

    /** Moves to seconds (the heard position), stopping when andStop is set. */
    virtual void setPositionSeconds (double seconds, bool andStop) = 0;
    /** The heard position; 0 while no file is open. */
    virtual double getPositionSeconds() = 0;
    /** The open file's length; 0 while none is open. */
    virtual double getLengthSeconds() = 0;

    /** The loop range in seconds; a length of 0 means "the whole file" once it has opened. While
        looping, a new range moves the playhead to its start only when it lies outside. */
    virtual void setLoopRangeSeconds (double start, double length) = 0;
    virtual void getLoopRangeSeconds (double& start, double& length) = 0;

    /** Linear volume, taking effect with the next block. */
    virtual void setGain (float gain) = 0;
    virtual float getGain() = 0;

    /** Tempo change in percent: -75 (a quarter of the speed) to +100 (double); 0 is normal. */
    virtual void setTempoPercent (double percent) = 0;
    virtual double getTempoPercent() = 0;

    /** A file plays and has not reached its end. */
    virtual bool isPlaying() = 0;
};
