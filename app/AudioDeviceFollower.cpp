#include "app/AudioDeviceFollower.h"

#include "app/AudioEngineHost.h"
#include "app/RescannableDeviceType.h"

namespace
{
    /** An open JACK device hears its own server's changes; scanning its type would show a
        probe client to every JACK patchbay. */
    bool servesOpenJackDevice (const juce::AudioIODeviceType& type, const juce::AudioIODevice* device)
    {
        return device != nullptr && type.getTypeName() == "JACK" && device->getTypeName() == "JACK";
    }
}

AudioDeviceFollower::AudioDeviceFollower (AudioEngineHost& owner)
    : host (owner), lastSoundCards (soundCardList.loadFileAsString())
{
}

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

void AudioDeviceFollower::watchSoundCardList (const juce::File& cardList)
{
    soundCardList = cardList;
    lastSoundCards = soundCardList.loadFileAsString();
}

void AudioDeviceFollower::rescanDeviceTypes()
{
    auto* manager = host.getAudioDeviceManager();
    if (manager == nullptr)
        return;

    for (auto* type : manager->getAvailableDeviceTypes())
    {
        if (auto* rescannable = dynamic_cast<RescannableDeviceType*> (type))
            rescannable->rescan();
        else if (! servesOpenJackDevice (*type, manager->getCurrentAudioDevice()))
            type->scanForDevices();
    }
}

bool AudioDeviceFollower::soundCardListChanged()
{
    // A missing file (no sound support at all) reads as empty text.
    auto text = soundCardList.loadFileAsString();
    const bool changed = text != lastSoundCards;
    lastSoundCards = std::move (text);
    return changed;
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

    const bool cardsChanged = soundCardListChanged();
    if (cardsChanged)
        rescanDeviceTypes();

    // While another type stands in, the chosen one is watched for its devices' return.
    if (host.chosenDeviceTypeListChanged())
    {
        host.checkAudioDeviceList();
        return;
    }

    bool listChanged = false;

    if (! servesOpenJackDevice (*type, manager->getCurrentAudioDevice()))
    {
        type->scanForDevices();
        auto names = type->getDeviceNames (false);
        names.addArray (type->getDeviceNames (true));

        listChanged = names != lastDeviceNames;
        lastDeviceNames = std::move (names);
    }

    // Without any device there is nothing to retry until the list changes.
    if (listChanged || cardsChanged)
        host.checkAudioDeviceList();
}
