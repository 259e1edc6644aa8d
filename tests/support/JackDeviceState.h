#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace zvtest
{
/** A saved device state naming a JACK device (the dummy driver's is "system"), as the program
    keeps it in ".audiosetup.xml". */
inline std::unique_ptr<juce::XmlElement> jackDeviceState (const juce::String& deviceName = "system")
{
    auto e = std::make_unique<juce::XmlElement> ("DEVICESETUP");
    e->setAttribute ("deviceType", "JACK");
    e->setAttribute ("audioOutputDeviceName", deviceName);
    e->setAttribute ("audioInputDeviceName", deviceName);
    return e;
}

/** Saves jackDeviceState() where the program started in home finds its saved audio set-up,
    with a rate and buffer size when they are given; false when it cannot be written. A test
    that runs the program on JACK chooses it so, or another type with devices (a desktop's
    default ALSA device) would be opened at the first start. */
inline bool saveJackDeviceState (const juce::File& home, double rate = 0.0, int bufferSize = 0)
{
    auto state = jackDeviceState();
    if (rate > 0.0)
        state->setAttribute ("audioDeviceRate", rate);
    if (bufferSize > 0)
        state->setAttribute ("audioDeviceBufferSize", bufferSize);

    const auto data = home.getChildFile (".config/Zorventa");
    return data.createDirectory() && data.getChildFile (".audiosetup.xml").replaceWithText (state->toString());
}
} // namespace zvtest
