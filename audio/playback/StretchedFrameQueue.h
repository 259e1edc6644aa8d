#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace QuorAudio
{

/** A single-producer, single-consumer queue of stereo frames, each carrying the file position it
    was stretched from and the generation (seek count) it belongs to, so that the consumer can
    skip what a seek made stale without the producer ever touching the read side.

    All storage is allocated by the constructor; push() and pop() never allocate or lock.
*/
class StretchedFrameQueue
{
public:
    explicit StretchedFrameQueue (int capacityFrames);

    int getFreeSpace() const noexcept;
    int getNumReady() const noexcept;

    /** Producer: appends numFrames frames (as many as fit) and returns how many were taken. */
    int push (const float* left, const float* right, const double* positionsMs,
              int numFrames, int generation) noexcept;

    /** Consumer: discards the frames at the front that belong to a generation before this one. */
    void dropStale (int currentGeneration) noexcept;

    /** Consumer: moves up to numFrames frames into interleaved stereo out, scaled by gain, and
        sets lastPositionMs to the position of the last one. Returns how many were moved. */
    int pop (float* out, int numFrames, float gain, double& lastPositionMs) noexcept;

private:
    juce::AbstractFifo fifo;
    std::vector<float> left, right;
    std::vector<double> positions;
    std::vector<int> generations;

    JUCE_DECLARE_NON_COPYABLE (StretchedFrameQueue)
};

} // namespace QuorAudio
