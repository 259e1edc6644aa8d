#pragma once

#include <juce_core/juce_core.h>

/** Installs the user-interface translation for a language code and records the language in
    force in the configuration's activeLanguage.

    An empty code means the system's display language. The table is the embedded resource
    "localized_" + key + "_strings", where key is the code before any "_", lower-cased without
    "-" (pt-BR -> ptbr), or failing that only its language part (zh-Hant-TW -> zh).
    @returns true when a table was installed or the language is English (the code starts with
             "en"), false when a non-English code found no table; the interface is then English
             and activeLanguage is "en-us". Any table installed before is removed in every case.
*/
bool loadUiTranslation (const juce::String& languageCode);

/** The system's interface language with its region ("pt-BR"), as the translation tables are
    keyed: from LANGUAGE, LC_ALL, LC_MESSAGES and LANG as the C library reads them
    (getSystemLocaleCode); "en" for an unset, C or POSIX locale. */
juce::String getDisplayLanguageCode();

/** The two resource keys tried for a code, full key first (both lower case, possibly equal). */
juce::StringArray translationKeysForCode (const juce::String& code);

/** Text of a table's bytes: UTF-16 after a byte-order mark of either order, else UTF-8
    (a UTF-8 byte-order mark skipped); bytes that are not valid UTF-8 are read as 8-bit
    characters.
*/
juce::String decodeTranslationTable (const char* data, int size);
