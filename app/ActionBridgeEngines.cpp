// Engine creation and the audio device. Until they are built the program runs without
// engines: engine creation only reports itself finished, and there is no device.

#include "app/ActionBridge.h"

void ActionBridge::createEngine()
{
    engineCreatedRequest = true;
    triggerAsyncUpdate();
}

void ActionBridge::destroyEngines()
{
}

juce::AudioDeviceManager* ActionBridge::getAudioDeviceManager() const
{
    return nullptr;
}

void ActionBridge::followDefaultDevice()
{
}

void ActionBridge::audioDeviceListChanged()
{
}
