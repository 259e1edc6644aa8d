// The translation tables: all fifteen are there in the framework's line format, the aliases
// are copies of their language's table, every text the program translates has an entry in
// every table, and no translation changes its source's placeholders.

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include "support/TestScratch.h"

namespace
{
// ZV_SOURCE_DIR is a macro that this file does not define, so the build has to supply it before
// the tests can find the tables.
const juce::File tablesFolder()  { return juce::File (ZV_SOURCE_DIR).getChildFile ("resources/translations"); }

juce::File table (const juce::String& key)  { return tablesFolder().getChildFile ("localized_" + key + ".strings"); }

// Each language's table, then the codes that share its bytes.
const std::vector<juce::StringArray> languages {
    { "de" }, { "es" }, { "fr" }, { "it" }, { "ja" }, { "pt-br" },
    { "pt", "pt-pt" }, { "zh", "zh-hans", "zh-cn" }, { "zh-hant", "zh-tw", "zh-hk", "zh-mo" },
};

/** Undoes the backslash escapes that the source and the tables share. */
juce::String unescape (const juce::String& s)
{
    juce::String out;
    for (int i = 0; i < s.length(); ++i)
    {
        auto c = s[i];
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (c == '\\' && i + 1 < s.length())
        {
            // Both characters of an escape are consumed together, so an escaped backslash followed
            // by "n" gives a backslash and an "n", not a line break.
            c = s[++i];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        }
        out << juce::String::charToString (c);
    }
    return out;
}

/** The printf conversions of a text, in order ("%d", "%.1f", "%%", ...). */
juce::StringArray placeholders (const juce::String& s)
{
    juce::StringArray found;
    for (int i = 0; i < s.length(); ++i)
    {
        if (s[i] != '%')
            continue;
        int j = i + 1;
        // Skips flags, width, precision and length modifiers; the first character outside this set
        // is the conversion. In "%.1f" the scan passes "." and "1" and stops at "f". The space
        // counts as a flag, so "% d" is one placeholder.
        while (j < s.length() && juce::String ("-+ #0123456789.lhzjt").containsChar (s[j]))
            ++j;
        // A per cent sign with no conversion before the end of the text adds nothing.
        if (j < s.length())
            found.add (s.substring (i, j + 1));
        // Continues after the conversion character. Without this jump the second sign of "%%"
        // would start a placeholder of its own.
        i = j;
    }
    return found;
}

struct Pair
{
    // Both sides are held unescaped, as the program would see them.
    juce::String source, translation;
};

/** A table's pairs; a line that breaks the format fails the calling test. */
std::vector<Pair> readTable (const juce::File& file)
{
    std::vector<Pair> pairs;
    juce::MemoryBlock bytes;
    // The checks here are EXPECT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value; reading therefore goes on after a failure.
    EXPECT_TRUE (file.loadFileAsData (bytes)) << file.getFileName();
    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (data, (int) size)) << "not UTF-8";
    // The size is tested before any byte is read, which covers an empty file. The cast matters
    // where char is signed, since 0xef would then compare as a negative number.
    EXPECT_FALSE (size >= 3 && (juce::uint8) data[0] == 0xef) << "starts with a byte-order mark";
    EXPECT_TRUE (size >= 2 && data[size - 2] == '\r' && data[size - 1] == '\n') << "last line not ended by CR LF";

    const auto text = juce::String::fromUTF8 (data, (int) size);
    int lineNumber = 0;
    for (int start = 0; start < text.length();)
    {
        const int end = text.indexOf (start, "\n");
        const auto line = text.substring (start, end < 0 ? text.length() : end);
        // Moves on before the checks below, so that their "continue" cannot repeat the same line.
        // After a final line feed, start equals the length and no empty last line is read.
        start = end < 0 ? text.length() : end + 1;
        ++lineNumber;
        if (! line.endsWithChar ('\r'))
        {
            ADD_FAILURE() << file.getFileName() << ":" << lineNumber << " not ended by CR LF";
            continue;
        }
        // "source" = "translation", with backslash escapes inside the quotes.
        const auto body = line.dropLastCharacters (1);
        // Starts behind the opening quote. sourceEnd stays -1 if that quote or the closing one is
        // missing, so blank lines and comment lines are reported as well.
        int i = 1, sourceEnd = -1;
        for (; body[0] == '"' && i < body.length(); ++i)
        {
            if (body[i] == '\\')
                ++i;
            else if (body[i] == '"')
            {
                sourceEnd = i;
                break;
            }
        }
        const auto rest = sourceEnd > 0 ? body.substring (sourceEnd + 1) : juce::String();
        // Six is the shortest valid rest: four characters up to the opening quote, one of
        // translation and the closing quote. Without the length test, the opening quote could pass
        // for the closing one too.
        if (sourceEnd < 0 || ! rest.startsWith (" = \"") || ! rest.endsWithChar ('"') || rest.length() < 6)
        {
            ADD_FAILURE() << file.getFileName() << ":" << lineNumber << " is not a pair: " << body;
            continue;
        }
        // For "Prefs" = "X", sourceEnd is 6, so characters 1 to 5 are the source; the rest has six
        // characters, and the one at index 4 is the translation.
        pairs.push_back ({ unescape (body.substring (1, sourceEnd)), unescape (rest.substring (4, rest.length() - 1)) });
        if (pairs.back().source.isEmpty() || pairs.back().translation.isEmpty())
            ADD_FAILURE() << file.getFileName() << ":" << lineNumber << " has an empty side";
    }
    return pairs;
}

juce::StringArray sourceTexts()
{
    juce::StringArray lines;
    // The list holds one escaped text per line, so it is split first and unescaped afterwards; the
    // other way round, a text's own line break would cut it in two. A file that cannot be read
    // gives an empty list, which the calling test rejects.
    lines.addLines (juce::File (ZV_SOURCE_TEXTS).loadFileAsString());
    lines.removeEmptyStrings();
    juce::StringArray texts;
    for (const auto& l : lines)
        texts.add (unescape (l));
    return texts;
}
}

TEST (TranslationTables, EveryLanguageHasItsTableAndAliasesAreCopiesOfIt)
{
    int count = 0;
    for (const auto& codes : languages)
    {
        juce::MemoryBlock first;
        ASSERT_TRUE (table (codes[0]).loadFileAsData (first)) << codes[0];
        for (const auto& code : codes)
        {
            juce::MemoryBlock bytes;
            ASSERT_TRUE (table (code).loadFileAsData (bytes)) << code;
            EXPECT_EQ (bytes, first) << code << " differs from " << codes[0];
            ++count;
        }
    }
    // Six languages with one code, then two, three and four codes, make 15.
    EXPECT_EQ (count, 15);
    // Counting the folder as well catches a table whose code is not in the list above.
    EXPECT_EQ (tablesFolder().findChildFiles (juce::File::findFiles, false, "*.strings").size(), 15);
}

TEST (TranslationTables, EveryTableIsInTheLineFormatAndReadsBackThroughTheFramework)
{
    for (const auto& codes : languages)
    {
        SCOPED_TRACE (codes[0].toStdString());
        // Reading the first code's table is enough, since the test above holds the aliases to the
        // same bytes.
        const auto pairs = readTable (table (codes[0]));
        EXPECT_FALSE (pairs.empty());

        // Keys compare ignoring case and the last line wins, so each key is written once.
        std::set<juce::String> keys;
        for (const auto& p : pairs)
            EXPECT_TRUE (keys.insert (p.source.toLowerCase()).second) << "twice: " << p.source;

        juce::LocalisedStrings strings (table (codes[0]).loadFileAsString(), true);
        // translate() hands back its argument when it finds no entry, so a lost pair shows up as a
        // mismatch wherever the translation differs from its source.
        for (const auto& p : pairs)
            EXPECT_EQ (strings.translate (p.source), p.translation) << p.source;
    }
}

TEST (TranslationTables, EveryTextTheProgramTranslatesHasAnEntryInEveryTable)
{
    const auto texts = sourceTexts();
    // With no texts the loop below would find nothing missing and the test would pass without
    // checking anything.
    ASSERT_FALSE (texts.isEmpty()) << "no source texts listed in " << ZV_SOURCE_TEXTS;
    for (const auto& codes : languages)
    {
        std::set<juce::String> keys;
        for (const auto& p : readTable (table (codes[0])))
            keys.insert (p.source.toLowerCase());
        // Collects the gaps first, so that one failure names all the texts a table lacks.
        juce::StringArray missing;
        for (const auto& t : texts)
            if (keys.count (t.toLowerCase()) == 0)
                missing.add ("\"" + t + "\"");
        EXPECT_TRUE (missing.isEmpty()) << "localized_" << codes[0] << ".strings lacks " << missing.size() << ":\n"
                                        << missing.joinIntoString ("\n");
    }
}

TEST (TranslationTables, TranslationsKeepTheirSourcesPlaceholders)
{
    // Checks the helper itself first: if it found nothing, both sides below would be empty and
    // always match.
    EXPECT_EQ (placeholders ("%d of %s, %.1f%% at %2d"), juce::StringArray ({ "%d", "%s", "%.1f", "%%", "%2d" }));
    // The order has to match too, because printf takes its arguments by position: "%s %d" for "%d
    // %s" fails.
    for (const auto& codes : languages)
        for (const auto& p : readTable (table (codes[0])))
            EXPECT_EQ (placeholders (p.translation).joinIntoString (" "), placeholders (p.source).joinIntoString (" "))
                << "localized_" << codes[0] << ".strings: \"" << p.source << "\" -> \"" << p.translation << "\"";
}

TEST (TranslationTables, TheExtractionListsEveryLiteralHandedToTheTranslatorOnce)
{
    const auto scratch = zvtest::testScratch();
    scratch.createDirectory();
    const auto list = scratch.getChildFile ("sources.txt"), out = scratch.getChildFile ("texts.txt");
    // The script gets its sources through a list file, here with the sample's path as its only
    // line.
    list.replaceWithText (juce::File (ZV_TEST_DATA_DIR).getChildFile ("sample_source.cpp.txt").getFullPathName() + "\n");

    juce::ChildProcess cmake;
    // CMake needs the -D definitions before -P for the script to see them.
    ASSERT_TRUE (cmake.start (juce::StringArray { ZV_CMAKE_COMMAND, "-DSOURCES_LIST=" + list.getFullPathName(),
                                                  "-DOUTPUT=" + out.getFullPathName(), "-P", ZV_EXTRACT_SCRIPT }));
    cmake.waitForProcessToFinish (60000);
    ASSERT_EQ (cmake.getExitCode(), 0u) << cmake.readAllProcessOutput();

    // These lines are compared as written, without unescape(), so the expected strings below carry
    // a second layer of backslashes.
    juce::StringArray texts;
    texts.addLines (out.loadFileAsString());
    texts.removeEmptyStrings();
    // The comparison includes order and case. "Metro; Sound" would come apart if the script let
    // CMake treat its semicolon as a list separator.
    EXPECT_EQ (texts, juce::StringArray ({ "%d bars", "C:\\\\Music", "Metro; Sound", "Prefs", "Say \\\"hello\\\"", "Tuner",
                                           "Two halves make one" }));
}
