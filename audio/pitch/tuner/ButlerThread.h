#pragma once

#include <juce_core/juce_core.h>

namespace QuorAudio
{

class AudioTuner;

/** The worker thread of one tuner: waits for input and runs the whole analysis.

    It is named "ButlerThread" and runs AudioTuner::runWorker until the tuner asks it to
    stop. The tuner owns it, starts it and waits for it to end before deleting it.
*/
class ButlerThread final : public juce::Thread
{
public:
    explicit ButlerThread (AudioTuner& tunerToServe);
    ~ButlerThread() override;

    void run() override;

private:
    AudioTuner* tuner;

    JUCE_DECLARE_NON_COPYABLE (ButlerThread)
};

} // namespace QuorAudio
