#include "resources/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <cstring>

TEST (EmbeddedResources, NamesHashAsTheLookupExpects)
{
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
    EXPECT_EQ (german, EmbeddedResources::localized_de_strings);
    EXPECT_EQ (size, EmbeddedResources::localized_de_stringsSize);

    for (const char* missing : { "abc", "", "LOCALIZED_DE_STRINGS", "localized_de_strings ", "localized_xx_strings" })
    {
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
