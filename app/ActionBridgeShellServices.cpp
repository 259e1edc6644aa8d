// Services the application shell asks of the controller around suspend and shutdown.
#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"

void ActionBridge::detachListeningChain()
{
    if (auto* manager = getAudioDeviceManager(); manager != nullptr && listeningChain != nullptr)
        manager->removeAudioCallback (listeningChain.get());
}

void ActionBridge::attachListeningChain()
{
    // The chain outputs silence, so its place among the callbacks does not change the sound.
    if (auto* manager = getAudioDeviceManager(); manager != nullptr && listeningChain != nullptr)
    {
        manager->removeAudioCallback (listeningChain.get());
        manager->addAudioCallback (listeningChain.get());
    }
}

bool ActionBridge::isMetronomeRunning() const
{
    const auto* metronome = appState.metronome;
    return metronome != nullptr && (metronome->running || metronome->startRequested.isSet());
}

// Recording, practice sessions and their background mark belong to parts of the controller
// that do not exist yet: nothing records and no session is open.
bool ActionBridge::isRecording() { return false; }
bool ActionBridge::isRecordingInternalSound() const { return false; }
void ActionBridge::setAppSuspended (bool) {}
void ActionBridge::endPracticeSession() {}
void ActionBridge::clearBackgroundSession() {}
