#pragma once

#include <juce_core/juce_core.h>

class ZVConfig;

/** The interface language as a lower-case ISO 639 code ("en", "zh", "ja", ...): the given
    configuration's interface language when one was set at start-up, else the language of
    the user's locale; only the part before the first "_" counts. A language chosen later
    takes effect in objects made after the next start. */
juce::String getUiLanguageCode (const ZVConfig& config);

/** The language of the user's locale from the environment (LC_ALL, LC_MESSAGES, LANG, the
    first that is set), without territory, encoding and modifier, in lower case; "en" when
    none is set or the locale is C or POSIX. */
juce::String getSystemLanguageCode();

/** The language rule on given texts: the configured language when not empty, else the
    system one; the part before the first "_", in lower case. */
juce::String resolveUiLanguage (const juce::String& configured, const juce::String& system);
