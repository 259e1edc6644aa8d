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
} // namespace zvtest
