#pragma once

namespace QuorAudio
{

/** A place in a drone sequence: a bar and a beat inside it.

    Positions are counted in metronome beats. Wherever two positions are compared or searched
    the caller gives the number of beats per bar, and a position stands for the absolute beat
    bar * beatsPerBar + beat. Generated exercises use one beat per bar, so their bar is a beat
    count and their beat the fraction of that beat.

    The ordering used by the sequence containers is by bar, then beat.
*/
struct SequencePosition
{
    int bar = 0;
    double beat = 0.0;

    /** Moves the position by a signed number of beats, leaving beat in [0, beatsPerBar). */
    void addBeats (double beats, int beatsPerBar) noexcept;

    /** The position as an absolute beat count. */
    double absoluteBeats (int beatsPerBar) const noexcept   { return bar * (double) beatsPerBar + beat; }

    /** A copy moved by the given beats (see addBeats). */
    SequencePosition movedBy (double beats, int beatsPerBar) const noexcept
    {
        auto p = *this;
        p.addBeats (beats, beatsPerBar);
        return p;
    }

    bool operator== (const SequencePosition& other) const noexcept { return bar == other.bar && beat == other.beat; }
    bool operator!= (const SequencePosition& other) const noexcept { return ! operator== (other); }

    bool operator< (const SequencePosition& other) const noexcept
    {
        return bar != other.bar ? bar < other.bar : beat < other.beat;
    }
};

} // namespace QuorAudio
