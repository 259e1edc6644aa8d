/*
 * Works out the interface language from the configuration and the environment. The configured text
 * and the system language meet in one rule that prefers the first, while the system language is
 * itself cut from the locale code. Nothing is cached, so each call reads the environment again.
 */
#include "UiLanguage.h"

#include "app/ZVConfig.h"

#include <cstdlib>

juce::String resolveUiLanguage (const juce::String& configured, const juce::String& system)
{
    const auto language = configured.isNotEmpty() ? configured : system;
    return language.upToFirstOccurrenceOf ("_", false, false).toLowerCase();
}

namespace
{
juce::String environmentValue (const char* name)
{
    const auto* value = std::getenv (name);
    return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
}

bool isPlainCLocale (const juce::String& locale)
{
    // The encoding is dropped first, so "C.UTF-8" counts as plain too.
    const auto name = locale.upToFirstOccurrenceOf (".", false, false);
    return name == "C" || name == "POSIX";
}
} // namespace

juce::String getSystemLocaleCode()
{
    juce::String locale;
    // A variable that is set but empty is passed over like a missing one.
    for (auto* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if ((locale = environmentValue (name)).isNotEmpty())
            break;

    if (locale.isEmpty() || isPlainCLocale (locale))
        return "en";

    // LANGUAGE holds a priority list ("de_AT:de:en"); the C library ignores it under the C locale.
    const auto preferred = juce::StringArray::fromTokens (environmentValue ("LANGUAGE"), ":", {});
    for (auto& entry : preferred)
        if (entry.trim().isNotEmpty())
        {
            locale = entry.trim();
            break;
        }

    // For example, "de_AT.UTF-8@euro" becomes "de-AT".
    const auto code = locale.upToFirstOccurrenceOf (".", false, false)
                          .upToFirstOccurrenceOf ("@", false, false)
                          .replaceCharacter ('_', '-');
    // The second check is needed because the LANGUAGE entry may itself be "C", or be empty once
    // its suffix is cut off.
    return code.isEmpty() || isPlainCLocale (code) ? juce::String ("en") : code;
}

juce::String getSystemLanguageCode()
{
    return getSystemLocaleCode().upToFirstOccurrenceOf ("-", false, false).toLowerCase();
}

juce::String getUiLanguageCode (const ZVConfig& config)
{
    const auto& configured = config.uiLanguage;
    return resolveUiLanguage (juce::String::fromUTF8 (configured.c_str()), getSystemLanguageCode());
}
