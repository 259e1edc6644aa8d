#pragma once

#include <juce_core/juce_core.h>

class ZVConfig;

/** The interface language as a lower-case ISO 639 code ("en", "zh", "ja", ...): the given
    configuration's interface language when one was set at start-up, else the language of
    the user's locale; only the part before the first "_" counts. A language chosen later
    takes effect in objects made after the next start. */
juce::String getUiLanguageCode (const ZVConfig& config);

/** The user's interface language from the environment, as the C library's message
    catalogues choose it: the locale is the first of LC_ALL, LC_MESSAGES and LANG that is set;
    unless that locale is C or POSIX (or none is set), the first entry of the list in LANGUAGE
    comes before it. Given as language and territory with a dash ("de-DE", "pt-BR", "ja"),
    without encoding and modifier; "en" for a C or POSIX locale or none. */
juce::String getSystemLocaleCode();

/** The language part of getSystemLocaleCode, in lower case ("de", "pt", "en"). */
juce::String getSystemLanguageCode();

/** The language rule on given texts: the configured language when not empty, else the
    system one; the part before the first "_", in lower case. */
juce::String resolveUiLanguage (const juce::String& configured, const juce::String& system);
