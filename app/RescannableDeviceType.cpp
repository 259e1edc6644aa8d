/*
 * Forwards every device-type call to a replaceable inner type, guarded by two pieces of state:
 * whether an inner type exists and whether the current one has been scanned. Until a scan, queries
 * return empty names or -1 without reaching the inner type, while createDevice scans on demand. A
 * rescan sets the old inner type aside, builds and scans a fresh one and compares names to decide
 * whether listeners are told.
 */
#include "app/RescannableDeviceType.h"

RescannableDeviceType::RescannableDeviceType (const juce::String& typeName, Factory makeType)
    : juce::AudioIODeviceType (typeName), factory (std::move (makeType))
{
    inner = factory();
}

RescannableDeviceType::~RescannableDeviceType()
{
    inner.reset();
    retired.clear();
}

std::unique_ptr<RescannableDeviceType> RescannableDeviceType::createAlsa()
{
    return std::make_unique<RescannableDeviceType> ("ALSA", []
    {
        return std::unique_ptr<juce::AudioIODeviceType> (juce::AudioIODeviceType::createAudioIODeviceType_ALSA());
    });
}

void RescannableDeviceType::addPlatformTypes (juce::AudioDeviceManager& manager)
{
    manager.addAudioDeviceType (createAlsa());
    manager.addAudioDeviceType (std::unique_ptr<juce::AudioIODeviceType> (juce::AudioIODeviceType::createAudioIODeviceType_JACK()));
}

void RescannableDeviceType::rescan()
{
    // Before any scan both lists are empty, so a first rescan that finds devices tells the
    // listeners.
    const auto outputsBefore = getDeviceNames (false), inputsBefore = getDeviceNames (true);

    // The old type is kept until this one goes: an open device it made may still run, and
    // the ALSA type's destructor frees the library's global configuration under it.
    if (inner != nullptr)
        retired.push_back (std::move (inner));
    inner = factory();
    scanned = false;
    scanForDevices();

    if (getDeviceNames (false) != outputsBefore || getDeviceNames (true) != inputsBefore)
        callDeviceChangeListeners();
}

void RescannableDeviceType::scanForDevices()
{
    scanned = true;
    if (inner != nullptr)
        inner->scanForDevices();
}

juce::StringArray RescannableDeviceType::getDeviceNames (bool wantInputNames) const
{
    return inner != nullptr && scanned ? inner->getDeviceNames (wantInputNames) : juce::StringArray();
}

int RescannableDeviceType::getDefaultDeviceIndex (bool forInput) const
{
    return inner != nullptr && scanned ? inner->getDefaultDeviceIndex (forInput) : -1;
}

int RescannableDeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const
{
    return inner != nullptr && scanned ? inner->getIndexOfDevice (device, asInput) : -1;
}

bool RescannableDeviceType::hasSeparateInputsAndOutputs() const
{
    // With no inner type the answer is true.
    return inner == nullptr || inner->hasSeparateInputsAndOutputs();
}

juce::AudioIODevice* RescannableDeviceType::createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName)
{
    if (inner == nullptr)
        return nullptr;

    // The framework's types look names up in their scanned lists, so a caller that skipped the
    // scan gets one here.
    if (! scanned)
        scanForDevices();

    return inner->createDevice (outputDeviceName, inputDeviceName);
}
