/*
 * Checks that embedded data can be found by name and that the expected data is there. The first
 * tests pin down the name hash and show that a lookup needs the exact name, not just an equal
 * hash. The later ones look up the translation tables and pictures, with picture names read from a
 * list in the source tree and compared with the generator's list in the build tree. They therefore
 * need both directories at run time.
 */
#include "resources/EmbeddedResources.h"
#include "audio/metronome/RhythmVocabulary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

#include <gtest/gtest.h>

#include <cstring>

TEST (EmbeddedResources, NamesHashAsTheLookupExpects)
{
    // The hash starts at 0 and takes hash * 31 + character, wrapping at 32 bits. For "abc": 97,
    // then 97 * 31 + 98 = 3105, then 3105 * 31 + 99 = 96354.
    struct Case { const char* name; unsigned int hash; };
    const Case cases[] = {
        { "DejaVuSans_ttf", 37266385u },
        { "localized_de_strings", 2251516936u },
        { "abc", 96354u },
        { "", 0u },
        { nullptr, 0u },
    };

    for (auto& c : cases)
        EXPECT_EQ (EmbeddedResources::hashResourceName (c.name), c.hash) << (c.name ? c.name : "null");

    // Bytes from 0x80 up count as negative, as in the generated lookup.
    EXPECT_EQ (EmbeddedResources::hashResourceName ("\xc3"), (unsigned int) (int) (signed char) 0xc3);
}

TEST (EmbeddedResources, LookupFindsListedNamesOnly)
{
    int size = -1;
    const char* german = EmbeddedResources::getNamedResource ("localized_de_strings", size);
    ASSERT_NE (german, nullptr);
    // The same address is expected, so the lookup hands out the embedded data itself and not a
    // copy.
    EXPECT_EQ (german, EmbeddedResources::localized_de_strings);
    EXPECT_EQ (size, EmbeddedResources::localized_de_stringsSize);

    for (const char* missing : { "abc", "", "LOCALIZED_DE_STRINGS", "localized_de_strings ", "localized_xx_strings" })
    {
        // A nonzero start value shows that a miss really writes 0 to size.
        size = 7;
        EXPECT_EQ (EmbeddedResources::getNamedResource (missing, size), nullptr) << missing;
        EXPECT_EQ (size, 0) << missing;
    }

    size = 7;
    EXPECT_EQ (EmbeddedResources::getNamedResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (EmbeddedResources, ANameSharingAHashIsNotTakenForTheResource)
{
    // Find a different name with the German table's hash: "localized_de_strings" with two
    // neighbouring characters changed by (+1, -31) keeps hash * 31 + c unchanged.
    char other[] = "localized_de_strings";
    // The step after this one multiplies by 31, so +1 here and -31 on the next character cancel
    // out. "de" becomes "eF": 100 * 31 + 101 and 101 * 31 + 70 are both 3201.
    other[10] = (char) (other[10] + 1);
    other[11] = (char) (other[11] - 31);
    ASSERT_EQ (EmbeddedResources::hashResourceName (other), EmbeddedResources::hashResourceName ("localized_de_strings"));
    ASSERT_NE (std::strcmp (other, "localized_de_strings"), 0);

    int size = 7;
    EXPECT_EQ (EmbeddedResources::getNamedResource (other, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (EmbeddedResources, EveryTranslationTableIsEmbedded)
{
    for (const char* key : { "de", "es", "fr", "it", "ja", "pt", "ptbr", "ptpt", "zh", "zhcn", "zhhans",
                             "zhhant", "zhhk", "zhmo", "zhtw" })
    {
        int size = 0;
        const auto name = std::string ("localized_") + key + "_strings";
        EXPECT_NE (EmbeddedResources::getNamedResource (name.c_str(), size), nullptr) << name;
        EXPECT_GT (size, 0) << name;
    }
}

namespace
{
/** The "app"/"rhythm" lines of the committed list of embedded pictures. */
std::map<juce::String, juce::StringArray> embeddedPictureList()
{
    // Lines are split at their first space into kind and file name, and the file order within a
    // kind is kept for the comparison with the generator.
    std::map<juce::String, juce::StringArray> lists;
    juce::StringArray lines;
    lines.addLines (juce::File (ZV_SOURCE_DIR).getChildFile ("resources/pictures.txt").loadFileAsString());
    for (auto& line : lines)
        if (line.startsWith ("app ") || line.startsWith ("rhythm "))
            lists[line.upToFirstOccurrenceOf (" ", false, false)].add (line.fromFirstOccurrenceOf (" ", false, false));
    return lists;
}

juce::String identifierOf (const juce::String& fileName)
{
    // Dots must become underscores before the filter runs, or they would be dropped:
    // DejaVuSans.ttf gives DejaVuSans_ttf. Other characters outside the set, such as hyphens,
    // vanish.
    return fileName.replaceCharacter ('.', '_').retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
}
} // namespace

TEST (EmbeddedResources, ThePictureListIsTheGeneratorsAndEveryPictureIsEmbedded)
{
    auto lists = embeddedPictureList();

    // The interface pictures: exactly those the generator lists, in its order.
    juce::StringArray generated;
    juce::StringArray rows;
    rows.addLines (juce::File (ZV_BINARY_DIR).getChildFile ("ZorventaResources/pictures/app_pictures.txt").loadFileAsString());
    for (auto& row : rows)
        if (row.isNotEmpty())
            generated.add (juce::StringArray::fromTokens (row, "\t", {})[1]);
    EXPECT_EQ (lists["app"], generated);

    // The rhythm pictures: exactly those the rhythm tables ask for.
    juce::StringArray asked;
    for (auto& picture : QuorAudio::RhythmVocabulary::getPictures())
        asked.add (picture.resourceName);
    auto listed = lists["rhythm"];
    // Order does not matter for the rhythm pictures, so both sides are sorted; a duplicate on one
    // side still fails.
    asked.sort (false);
    listed.sort (false);
    EXPECT_EQ (listed, asked);

    for (auto& [kind, files] : lists)
        for (auto& file : files)
        {
            int size = 0;
            const auto id = identifierOf (file);
            const char* data = EmbeddedResources::getNamedResource (id.toRawUTF8(), size);
            // Must stop the test, since the checks below read from data.
            ASSERT_NE (data, nullptr) << id;
            if (file.endsWith (".png"))
                EXPECT_TRUE (juce::ImageFileFormat::loadFrom (data, (size_t) size).isValid()) << id;
            else
                EXPECT_TRUE (juce::String::fromUTF8 (data, size).contains ("<svg")) << id;
        }
}
