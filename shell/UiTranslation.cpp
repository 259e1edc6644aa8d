/*
 * Chooses the embedded string table for a language code, decodes it and makes it the process-wide
 * JUCE translation. loadUiTranslation drives the rest: translationKeysForCode turns the code into
 * resource keys, and decodeTranslationTable turns the bytes found into text. The current mappings
 * and the configuration's activeLanguage are shared state, set in the same call. Text translated
 * earlier keeps its wording until it is translated again.
 */
#include "shell/UiTranslation.h"

#include "app/AppState.h"
#include "resources/EmbeddedResources.h"
#include "widgets/UiLanguage.h"

juce::String getDisplayLanguageCode()
{
    // Not the framework's display language: on Linux that names the language in words
    // ("German-Germany"), which no table is keyed by, and asking for it leaves the whole
    // process in the user's locale, so that printf-style numbers then take its decimal comma.
    return getSystemLocaleCode();
}

juce::StringArray translationKeysForCode (const juce::String& code)
{
    // "zh_TW" gives "zh" for both keys, as the part from "_" on is dropped, while "zh-Hant-TW"
    // gives "zhhanttw" and then "zh".
    const auto base = code.upToFirstOccurrenceOf ("_", false, false);
    const auto fullKey = base.toLowerCase().removeCharacters ("-");
    const auto languageKey = base.upToFirstOccurrenceOf ("-", false, false).toLowerCase();
    return { fullKey, languageKey };
}

juce::String decodeTranslationTable (const char* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};

    const auto* bytes = reinterpret_cast<const unsigned char*> (data);

    if (size >= 2 && ((bytes[0] == 0xff && bytes[1] == 0xfe) || (bytes[0] == 0xfe && bytes[1] == 0xff)))
    {
        juce::MemoryInputStream in (data, (size_t) size, false);
        return in.readEntireStreamAsString();   // decodes UTF-16 of either byte order
    }

    if (size >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf)
    {
        data += 3;
        size -= 3;
    }

    if (juce::CharPointer_UTF8::isValidString (data, size))
        return juce::String::fromUTF8 (data, size);

    juce::String latin1;
    // A byte from 0x80 up becomes two bytes of UTF-8, so twice the size is the most needed.
    latin1.preallocateBytes ((size_t) size * 2);

    // char may be signed: without the cast to unsigned char, byte 0xe9 could widen to a negative
    // value instead of U+00E9.
    for (int i = 0; i < size; ++i)
        latin1 += juce::String::charToString ((juce::juce_wchar) (unsigned char) data[i]);

    return latin1;
}

bool loadUiTranslation (const juce::String& languageCode)
{
    auto& config = AppState::getInstance()->config;
    const auto code = languageCode.isNotEmpty() ? languageCode : getDisplayLanguageCode();

    juce::LocalisedStrings::setCurrentMappings (nullptr);

    const char* data = nullptr;
    int size = 0;

    for (auto& key : translationKeysForCode (code))
    {
        if (key.isEmpty())
            continue;

        data = EmbeddedResources::getNamedResource (("localized_" + key + "_strings").toRawUTF8(), size);

        if (data != nullptr)
            break;
    }

    if (data != nullptr)
    {
        juce::LocalisedStrings::setCurrentMappings (
            new juce::LocalisedStrings (decodeTranslationTable (data, size), true));
        config.activeLanguage = code.toStdString();
        return true;
    }

    // Reached when no table was found: with the mappings cleared above, the source strings show as
    // they are.
    if (code.startsWith ("en"))
    {
        config.activeLanguage = code.toStdString();
        return true;
    }

    config.activeLanguage = "en-us";
    return false;
}
