/*
 * Loads interface translations by language code and checks the outcome in three places: the call's
 * result, the active language in the application state, and the string table the framework holds
 * for the whole process. The expected translation comes from the embedded table itself, decoded by
 * the function that the last test checks on several encodings. Since the framework's table is
 * shared by the process, the fixture removes it after a test, so that one test can't lend its
 * strings to the next.
 */
#include "app/AppState.h"
#include "shell/UiTranslation.h"
#include "resources/EmbeddedResources.h"

#include <gtest/gtest.h>

namespace
{
/** The source text of the first line of a table and its translation there, with their line
    breaks written "\n" in the table read as the framework reads them. */
std::pair<juce::String, juce::String> firstPairOf (const char* data, int size)
{
    // From the line "Tuner" = "Stimmgerät" the source is the text between the first two quotation
    // marks, and the translation is what follows the last equals sign and its quotation mark, less
    // the closing one. The source must hold no quotation mark, and lines must end in CR LF, or the
    // whole table would count as one line.
    auto line = decodeTranslationTable (data, size).upToFirstOccurrenceOf ("\r\n", false, false);
    auto source = line.fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
    auto translated = line.fromLastOccurrenceOf (" = \"", false, false).dropLastCharacters (1);
    return { source.replace ("\\n", "\n"), translated.replace ("\\n", "\n") };
}

struct TranslationTest : ::testing::Test
{
    // The active language in AppState is not reset here, so active() says something about a test
    // only after a load in that test.
    void TearDown() override { juce::LocalisedStrings::setCurrentMappings (nullptr); }
    std::string active() const { return AppState::getInstance()->config.activeLanguage; }
};
} // namespace

TEST_F (TranslationTest, CodesResolveToTheirTables)
{
    struct Case { const char* code; const char* table; bool result; const char* activeLanguage; };
    // A code falls back to its language's table when the region has none: fr_CA gets French,
    // zh-Hans-CN plain Chinese. English succeeds without a table, yet EN in capitals fails like
    // ko-KR. As en-GB follows a Chinese row, it also shows that English removes an installed
    // table.
    const Case cases[] = {
        { "fr-FR",      "localized_fr_strings",     true,  "fr-FR" },
        { "fr_CA",      "localized_fr_strings",     true,  "fr_CA" },
        { "de",         "localized_de_strings",     true,  "de" },
        { "ja-JP",      "localized_ja_strings",     true,  "ja-JP" },
        { "pt-pt",      "localized_ptpt_strings",   true,  "pt-pt" },
        { "pt",         "localized_pt_strings",     true,  "pt" },
        { "pt-BR",      "localized_ptbr_strings",   true,  "pt-BR" },
        { "zh-TW",      "localized_zhtw_strings",   true,  "zh-TW" },
        { "zh-HK",      "localized_zhhk_strings",   true,  "zh-HK" },
        { "zh-MO",      "localized_zhmo_strings",   true,  "zh-MO" },
        { "zh-hans",    "localized_zhhans_strings", true,  "zh-hans" },
        { "zh-hant",    "localized_zhhant_strings", true,  "zh-hant" },
        { "zh-Hans-CN", "localized_zh_strings",     true,  "zh-Hans-CN" },
        { "en-GB",      nullptr,                    true,  "en-GB" },
        { "en",         nullptr,                    true,  "en" },
        { "EN",         nullptr,                    false, "en-us" },
        { "ko-KR",      nullptr,                    false, "en-us" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.code);
        EXPECT_EQ (loadUiTranslation (c.code), c.result);
        EXPECT_EQ (active(), c.activeLanguage);

        auto* installed = juce::LocalisedStrings::getCurrentMappings();

        if (c.table == nullptr)
        {
            EXPECT_EQ (installed, nullptr);
            continue;
        }

        ASSERT_NE (installed, nullptr);
        int size = 0;
        const char* data = EmbeddedResources::getNamedResource (c.table, size);
        ASSERT_NE (data, nullptr);
        auto [source, translated] = firstPairOf (data, size);
        EXPECT_EQ (juce::translate (source), translated);
    }
}

TEST_F (TranslationTest, AFailedCallRemovesTheTableInstalledBefore)
{
    ASSERT_TRUE (loadUiTranslation ("de"));
    ASSERT_NE (juce::LocalisedStrings::getCurrentMappings(), nullptr);
    EXPECT_EQ (juce::translate ("Tuner"), juce::String (juce::CharPointer_UTF8 ("Stimmger\xc3\xa4t")));

    // The null below is the failed call's doing, since German was installed just before.
    EXPECT_FALSE (loadUiTranslation ("ko-KR"));
    EXPECT_EQ (juce::LocalisedStrings::getCurrentMappings(), nullptr);
    EXPECT_EQ (juce::translate ("Tuner"), "Tuner");
}

TEST_F (TranslationTest, TheSystemLanguageIsUsedForAnEmptyCode)
{
    // The C locale counts as English.
    const auto system = getDisplayLanguageCode();
    EXPECT_TRUE (system.isNotEmpty());
    EXPECT_FALSE (system.startsWithChar ('-'));

    const bool installed = loadUiTranslation ({});
    EXPECT_EQ (active(), system.toStdString());

    if (system.startsWith ("en"))
    {
        EXPECT_TRUE (installed);
        EXPECT_EQ (juce::LocalisedStrings::getCurrentMappings(), nullptr);
    }
}

TEST (TranslationTables, DecodeEveryByteOrder)
{
    const juce::String expected (juce::CharPointer_UTF8 ("\"Tuner\" = \"Stimmger\xc3\xa4t\""));

    const std::string utf8 = expected.toStdString();
    EXPECT_EQ (decodeTranslationTable (utf8.data(), (int) utf8.size()), expected);

    const std::string withMark = "\xef\xbb\xbf" + utf8;
    EXPECT_EQ (decodeTranslationTable (withMark.data(), (int) withMark.size()), expected);

    juce::MemoryOutputStream le, be;
    le.writeByte ((char) 0xff); le.writeByte ((char) 0xfe);
    be.writeByte ((char) 0xfe); be.writeByte ((char) 0xff);

    // One 16-bit unit per character is enough because this text has nothing above U+FFFF. The ä,
    // U+00E4, becomes E4 00 in the first stream and 00 E4 in the second.
    for (auto c = expected.getCharPointer(); ! c.isEmpty(); ++c)
    {
        le.writeShort ((short) *c);
        be.writeShortBigEndian ((short) *c);
    }

    EXPECT_EQ (decodeTranslationTable ((const char*) le.getData(), (int) le.getDataSize()), expected);
    EXPECT_EQ (decodeTranslationTable ((const char*) be.getData(), (int) be.getDataSize()), expected);

    // Bytes that are not UTF-8 read as 8-bit characters ("ä" in Latin-1).
    const char latin1[] = "\"Tuner\" = \"Stimmger\xe4t\"";
    // sizeof counts the terminating NUL, which is no part of the table.
    EXPECT_EQ (decodeTranslationTable (latin1, (int) sizeof (latin1) - 1), expected);

    EXPECT_TRUE (decodeTranslationTable (nullptr, 0).isEmpty());
}
