#include "UiLanguage.h"

#include "app/ZVConfig.h"

#include <cstdlib>

juce::String resolveUiLanguage (const juce::String& configured, const juce::String& system)
{
    const auto language = configured.isNotEmpty() ? configured : system;
    return language.upToFirstOccurrenceOf ("_", false, false).toLowerCase();
}

juce::String getSystemLanguageCode()
{
    for (auto* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        const auto* value = std::getenv (name);
        if (value == nullptr || *value == 0)
            continue;
        auto locale = juce::String::fromUTF8 (value)
                          .upToFirstOccurrenceOf (".", false, false)
                          .upToFirstOccurrenceOf ("@", false, false);
        if (locale.isEmpty() || locale == "C" || locale == "POSIX")
            return "en";
        return locale.upToFirstOccurrenceOf ("_", false, false).toLowerCase();
    }
    return "en";
}

juce::String getUiLanguageCode (const ZVConfig& config)
{
    const auto& configured = config.uiLanguage;
    return resolveUiLanguage (juce::String::fromUTF8 (configured.c_str()), getSystemLanguageCode());
}
