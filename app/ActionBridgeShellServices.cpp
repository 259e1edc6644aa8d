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

// Recording belongs to a part of the controller that does not exist yet: nothing records.
bool ActionBridge::isRecording() { return false; }
bool ActionBridge::isRecordingInternalSound() const { return false; }
