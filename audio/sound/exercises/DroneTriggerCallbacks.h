#pragma once

#include <functional>

namespace QuorAudio
{

/** How the drone sequencer sounds its notes: the caller starts and stops sustained tones.

    Both run on the audio thread and must neither allocate nor block. Either may be empty.
*/
struct DroneTriggerCallbacks
{
    /** Starts a tone (fractional MIDI note, level in dB, velocity 0-1); returns its voice id,
        negative when nothing was started. */
    std::function<int (float note, float levelDb, float velocity)> start;

    /** Stops the tone of a voice id returned by start. It cannot fail: the caller forgets
        the id at once. */
    std::function<void (int voice)> stop;
};

} // namespace QuorAudio
