#pragma once

#include <atomic>

/** The signal that a timed practice event has reached its length: three strikes of a bell,
    about a second and a half in all, mixed into the output by the controller's utility
    source whether or not anything else plays.

    trigger() is called on the message thread; prepare() and addTo() on the audio thread,
    which takes no lock and allocates nothing.
*/
class EndOfEventChime
{
public:
    /** Asks for the chime; one asked for while it sounds starts again from its first strike. */
    void trigger() noexcept                      { requests.fetch_add (1, std::memory_order_release); }

    /** The number of chimes that have begun to sound (read on any thread). */
    int getNumStarted() const noexcept           { return started.load (std::memory_order_acquire); }

    /** The output's sample rate, from the source's prepareToPlay. */
    void prepare (double sampleRate) noexcept;

    /** Adds the chime's next samples to one or two channels (right may be null). */
    void addTo (float* left, float* right, int numSamples) noexcept;

    static constexpr int numStrikes = 3;
    static constexpr double strikeGapSeconds = 0.4, ringSeconds = 0.9;
    static constexpr float level = 0.3f;

private:
    float sampleAt (double seconds) const noexcept;

    std::atomic<int> requests { 0 }, started { 0 };
    int requestsTaken = 0;
    double rate = 44100.0;
    long position = -1;   // samples since the chime began; -1 while silent
};
