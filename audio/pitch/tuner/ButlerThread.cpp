/*
 * Forwards a JUCE thread's body to the tuner it serves.
 */
#include "audio/pitch/tuner/ButlerThread.h"

#include "audio/pitch/tuner/AudioTuner.h"

namespace QuorAudio
{

ButlerThread::ButlerThread (AudioTuner& tunerToServe)
    : juce::Thread ("ButlerThread"), tuner (&tunerToServe)
{
}

ButlerThread::~ButlerThread() = default;

void ButlerThread::run()
{
    // The thread ends once this call returns.
    tuner->runWorker();
}

} // namespace QuorAudio
