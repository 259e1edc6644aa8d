#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace zvtest
{

/** The process's ALSA configuration for one test: the system's own, then a file of the test's.

    While one lives, ALSA_CONFIG_PATH names the system's "alsa.conf" and then that file (the
    previous value comes back when it goes). The file starts empty, so ALSA lists only the
    machine's own devices; addNullDefault() defines a default PCM device that plays into
    nothing, as a desktop's sound server plug-in (PulseAudio's or PipeWire's) makes ALSA list
    a default device on any desktop. The library reads its configuration afresh when a file
    of it changes, so a device type created after the change sees it.

    The same default device for a whole test program: ALSA_CONFIG_PATH set to
    systemConfig() + ":" + nullDefaultConfig() (the device tests run that way once more).
*/
class AlsaTestConfig
{
public:
    explicit AlsaTestConfig (const juce::File& file);
    ~AlsaTestConfig();

    AlsaTestConfig (const AlsaTestConfig&) = delete;
    AlsaTestConfig& operator= (const AlsaTestConfig&) = delete;

    /** Defines the null default device; false when the file cannot be written. */
    bool addNullDefault();

    static juce::File systemConfig()      { return juce::File ("/usr/share/alsa/alsa.conf"); }
    /** The configuration file that defines the null default device. */
    static juce::File nullDefaultConfig();

private:
    juce::File file;
    std::optional<std::string> previous;
};

} // namespace zvtest
