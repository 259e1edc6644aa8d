#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>
#include <vector>

/** An audio device type that hands every call to a framework device type and can swap it
    for a new one, so that a back end whose type lists its devices only once (the framework's
    ALSA type scans at its first scanForDevices and never again) still sees devices that come
    and go.

    It takes the inner type's name, so saved device states and devices keep matching it. The
    devices it creates belong to the inner type's back end and outlive a swap: they know
    their own ids, and the type asks the current inner type about them. Swapped-out inner
    types are kept until this type goes (a few strings each; cards come and go rarely).

    Message thread only, like every device type.
*/
class RescannableDeviceType final : public juce::AudioIODeviceType
{
public:
    using Factory = std::function<std::unique_ptr<juce::AudioIODeviceType>()>;

    /** makeType creates the inner type (named typeName); it is called now and at every
        rescan. */
    RescannableDeviceType (const juce::String& typeName, Factory makeType);
    ~RescannableDeviceType() override;

    /** The framework's ALSA type (its PCM-device list), rescannable. */
    static std::unique_ptr<RescannableDeviceType> createAlsa();

    /** Gives a manager that has no device types yet this platform's types in the framework's
        own order, with ALSA rescannable. */
    static void addPlatformTypes (juce::AudioDeviceManager& manager);

    /** Drops the inner type, scans with a new one and, when the device names differ from the
        last scan, tells this type's listeners (the device manager among them). */
    void rescan();

    void scanForDevices() override;
    juce::StringArray getDeviceNames (bool wantInputNames) const override;
    int getDefaultDeviceIndex (bool forInput) const override;
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override;
    juce::AudioIODevice* createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName) override;

private:
    Factory factory;
    std::unique_ptr<juce::AudioIODeviceType> inner;
    std::vector<std::unique_ptr<juce::AudioIODeviceType>> retired;
    bool scanned = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RescannableDeviceType)
};
