/*
 * Points ALSA_CONFIG_PATH at the system configuration plus a test-owned file on construction and
 * puts the earlier state back on destruction.
 */
#include "support/AlsaTestConfig.h"

#include <cstdlib>

namespace zvtest
{

AlsaTestConfig::AlsaTestConfig (const juce::File& f) : file (f)
{
    // An unset variable leaves previous empty, so the destructor can unset it again rather than
    // set it to an empty string.
    if (const char* old = std::getenv ("ALSA_CONFIG_PATH"))
        previous = old;

    file.getParentDirectory().createDirectory();
    file.replaceWithText ("");
    ::setenv ("ALSA_CONFIG_PATH", (systemConfig().getFullPathName() + ":" + file.getFullPathName()).toRawUTF8(), 1);
}

AlsaTestConfig::~AlsaTestConfig()
{
    if (previous.has_value())
        ::setenv ("ALSA_CONFIG_PATH", previous->c_str(), 1);
    else
        ::unsetenv ("ALSA_CONFIG_PATH");
}

juce::File AlsaTestConfig::nullDefaultConfig()
{
    return juce::File (ZV_SOURCE_DIR).getChildFile ("tests/support/alsa-null-default.conf");
}

bool AlsaTestConfig::addNullDefault()
{
    return file.replaceWithText (nullDefaultConfig().loadFileAsString());
}

} // namespace zvtest
