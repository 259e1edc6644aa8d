// Services the application shell asks of the controller around suspend and shutdown.
#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/stats/StatsManager.h"
#include "audio/metronome/engine/Metronome.h"

//==============================================================================
bool ActionBridge::isRecording()
{
    auto* bridge = AppState::getInstance()->actionBridge;
    return bridge != nullptr && bridge->recorder != nullptr && bridge->recorder->isRecording();
}

// Only the microphone is recorded: the program's own sound is not.
bool ActionBridge::isRecordingInternalSound() const { return false; }

bool ActionBridge::startMicRecording()
{
    auto* listeningChain = engineHost.getListeningChain();
    if (isRecording() || listeningChain == nullptr)
        return false;

    const auto folder = appState.recordingsLocation.isLocalFile() ? appState.recordingsLocation.getLocalFile() : juce::File();

    if (recorder == nullptr)
        recorder = std::make_unique<PracticeRecorder>();

    auto* device = getAudioDeviceManager() != nullptr ? getAudioDeviceManager()->getCurrentAudioDevice() : nullptr;
    const auto name = "Recording " + juce::Time::getCurrentTime().formatted ("%Y-%m-%d %H-%M-%S");

    if (device == nullptr || folder == juce::File()
        || ! recorder->start (folder.getNonexistentChildFile (name, ".wav", false), device->getCurrentSampleRate(),
                              device->getActiveInputChannels().countNumberOfSetBits()))
    {
        showBubbleMessage (TRANS ("Could not start recording"), 2000, 100);
        return false;
    }

    // A member of the listening chain hears the device input.
    listeningChain->addCallback (recorder.get());

    recordStartStamp = (double) juce::Time::currentTimeMillis() * 0.001;
    appState.recordingsBroadcaster.sendChangeMessage();
    return true;
}

void ActionBridge::stopRecording()
{
    if (recorder == nullptr || ! recorder->isRecording())
        return;

    // Out of the chain first: once that returns the device never calls the recorder again.
    if (auto* listeningChain = engineHost.getListeningChain())
        listeningChain->removeCallback (recorder.get());

    double seconds = 0.0;
    const auto saved = recorder->stop (&seconds);

    if (appState.statsManager != nullptr && seconds > 0.0)
    {
        RecordingStatsRecord record;
        record.timestamp = recordStartStamp;
        record.duration = seconds;
        record.mode = 0;
        appState.statsManager->addRecordingStats (record);
    }

    showBubbleMessage (TRANS ("Saved recording: ") + saved.getFileName(), 2000, 100);
    appState.recordingsBroadcaster.sendChangeMessage();
}

void ActionBridge::showBubbleMessage (const juce::String& text, int milliseconds, int width)
{
    if (bubbleMessageHandler)
        bubbleMessageHandler (text, milliseconds, width);
}
