/*
 * Keeps stereo frames in parallel arrays that share one index, while the fifo hands out the index
 * ranges to write and read. The producer fills slots and publishes them together when its write
 * scope ends. The consumer first discards frames of older generations, then copies the rest out
 * interleaved; both steps advance the read side, so they belong on the same thread.
 */
#include "audio/playback/StretchedFrameQueue.h"

#include <algorithm>

namespace QuorAudio
{

// juce::AbstractFifo keeps one slot unused, so at most capacityFrames - 1 frames are queued at
// once.
StretchedFrameQueue::StretchedFrameQueue (int capacityFrames)
    : fifo (capacityFrames),
      left ((size_t) capacityFrames),
      right ((size_t) capacityFrames),
      positions ((size_t) capacityFrames),
      generations ((size_t) capacityFrames)
{
}

int StretchedFrameQueue::getFreeSpace() const noexcept { return fifo.getFreeSpace(); }
int StretchedFrameQueue::getNumReady() const noexcept  { return fifo.getNumReady(); }

int StretchedFrameQueue::push (const float* l, const float* r, const double* positionsMs,
                               int numFrames, int generation) noexcept
{
    const auto scope = fifo.write (juce::jmin (numFrames, fifo.getFreeSpace()));
    int taken = 0;

    scope.forEach ([&] (int index)
    {
        const auto i = (size_t) index;
        left[i] = l[taken];
        right[i] = r[taken];
        positions[i] = positionsMs[taken];
        generations[i] = generation;
        ++taken;
    });

    return taken;
}

void StretchedFrameQueue::dropStale (int currentGeneration) noexcept
{
    int stale = 0;
    bool reachedCurrent = false;
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    // prepareToRead only reports the readable ranges, two of them when they wrap round the end of
    // the arrays; nothing is consumed until finishedRead.
    fifo.prepareToRead (fifo.getNumReady(), start1, size1, start2, size2);

    const auto countStale = [&] (int start, int size)
    {
        for (int i = start; i < start + size && ! reachedCurrent; ++i)
        {
            // Generations 3, 3, 4 against a current 4 give stale = 2.
            if (generations[(size_t) i] >= currentGeneration)
                reachedCurrent = true;
            else
                ++stale;
        }
    };

    countStale (start1, size1);
    countStale (start2, size2);

    if (stale > 0)
        fifo.finishedRead (stale);
}

// lastPositionMs keeps the caller's value when no frame is moved.
int StretchedFrameQueue::pop (float* out, int numFrames, float gain, double& lastPositionMs) noexcept
{
    const auto scope = fifo.read (juce::jmin (numFrames, fifo.getNumReady()));
    int moved = 0;

    scope.forEach ([&] (int index)
    {
        const auto i = (size_t) index;
        out[2 * moved] = left[i] * gain;
        out[2 * moved + 1] = right[i] * gain;
        lastPositionMs = positions[i];
        ++moved;
    });

    return moved;
}

} // namespace QuorAudio
