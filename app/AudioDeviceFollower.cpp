#include "app/AudioDeviceFollower.h"

#include "app/AudioEngineHost.h"

AudioDeviceFollower::AudioDeviceFollower (AudioEngineHost& owner) : host (owner) {}

AudioDeviceFollower::~AudioDeviceFollower()
{
    detach();
    cancelPendingUpdate();
}

void AudioDeviceFollower::detach()
{
    stopTimer();

    if (host.listenedDeviceType != nullptr)
        host.listenedDeviceType->removeListener (this);

    host.listenedDeviceType = nullptr;
}

void AudioDeviceFollower::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == host.getAudioDeviceManager())
        host.listenToDeviceType();
}

void AudioDeviceFollower::audioDeviceListChanged()
{
    if (host.getAudioDeviceManager() != nullptr)
        triggerAsyncUpdate();
}

void AudioDeviceFollower::handleAsyncUpdate()
{
    host.checkAudioDeviceList();
}

void AudioDeviceFollower::timerCallback()
{
    auto* manager = host.getAudioDeviceManager();
    if (manager == nullptr)
        return;

    auto* type = manager->getCurrentDeviceTypeObject();
    if (type == nullptr)
        return;

    if (auto* device = manager->getCurrentAudioDevice(); device != nullptr && ! device->isOpen())
    {
        host.checkAudioDeviceList();   // lets the dead device go before anything rescans
        return;
    }

    // While another type stands in, the chosen one is watched for its devices' return.
    if (host.chosenDeviceTypeListChanged())
    {
        host.checkAudioDeviceList();
        return;
    }

    // An open JACK device hears its own server's changes; rescanning would show a probe
    // client to every JACK patchbay once a second.
    if (auto* device = manager->getCurrentAudioDevice(); device != nullptr && type->getTypeName() == "JACK")
        return;

    type->scanForDevices();
    auto names = type->getDeviceNames (false);
    names.addArray (type->getDeviceNames (true));

    const bool listChanged = names != lastDeviceNames;
    lastDeviceNames = names;

    // Without any device there is nothing to retry until the list changes.
    if (listChanged)
        host.checkAudioDeviceList();
}
