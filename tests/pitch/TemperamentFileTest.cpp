/*
 * Checks the JSON form of user temperaments in both directions: loadUserTemperaments() reads a
 * file into a TemperamentStore, saveUserTemperaments() writes one, and createExportJson() gives
 * the same form as text for chosen names. Loading is tolerant inside an entry, where a wrong type
 * becomes an empty string or a zero offset, but a file with a wrong outline or a number the parser
 * cannot hold is refused whole. Refused loads and failed saves have to return false and leave the
 * list, the selection or the old file as it was.
 */
#include "ScratchFolder.h"

#include "audio/pitch/TemperamentStore.h"

#include <gtest/gtest.h>

namespace
{
// Reads into a fresh array each time, so names from an earlier call cannot mix in.
juce::StringArray userNames (const TemperamentStore& store)
{
    juce::StringArray names;
    store.getUserTemperamentNames (names);
    return names;
}

juce::String path (const juce::File& f) { return f.getFullPathName(); }
} // namespace

TEST (TemperamentFiles, ReadingAList)
{
    const auto folder = makeScratchFolder();
    TemperamentStore store;
    // With append true this entry has to stay in front of the ones read.
    store.addUserTemperament ("Old", "o", {});

    const auto file = writeTextFile (folder.getChildFile ("list.json"),
        R"({"temperaments": [{"name": "X", "intervals": [0.1, 0.2]}, 5,
            {"name": "Y", "shortname": "y", "intervals": [0,1,2,3,4,5,6,7,8,9,10,11,12,13], "extra": true},
            {"name": "X", "shortname": 7, "intervals": "none"},
            {"name": {"a": 1}, "shortname": [1], "intervals": [{"a": 1}, "0.25", true, null, 1e300]}]})");

    ASSERT_TRUE (loadUserTemperaments (store, path (file), true));
    // The element 5 is skipped without leaving a gap, so Y has index 2. An entry whose name is an
    // object still counts, with an empty name.
    EXPECT_EQ (userNames (store), juce::StringArray ({ "Old", "X", "Y", "X", "" })); // names not made unique

    const auto* x = store.getUserTemperament (1);
    EXPECT_EQ (x->getShortName(), "");
    EXPECT_EQ (x->getOffset (0), 0.1f);
    EXPECT_EQ (x->getOffset (1), 0.2f);
    for (int p = 2; p < 12; ++p)
        EXPECT_EQ (x->getOffset (p), 0.0f);
    EXPECT_EQ (x->getRoot(), -1);

    const auto* y = store.getUserTemperament (2);
    EXPECT_EQ (y->getShortName(), "y");
    EXPECT_EQ (y->getOffset (11), 11.0f); // only the first twelve values

    EXPECT_EQ (store.getUserTemperament (3)->getShortName(), "7");
    EXPECT_EQ (store.getUserTemperament (3)->getOffset (0), 0.0f);

    // Wrong types become empty strings and zero offsets; numeric strings read their value.
    const auto* odd = store.getUserTemperament (4);
    EXPECT_EQ (odd->getShortName(), "");
    // In order: an object gives 0, the text 0.25 its value, true gives 1, null gives 0, and 1e300,
    // which is beyond the range of a float, gives 0 and not infinity.
    const float expected[] = { 0.0f, 0.25f, 1.0f, 0.0f, 0.0f };
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ (odd->getOffset (p), expected[p]) << p;

    // Without append the list is replaced.
    const auto single = writeTextFile (folder.getChildFile ("one.zvtemp"), R"({"temperaments": [{"name": "Z"}]})");
    ASSERT_TRUE (loadUserTemperaments (store, path (single), false));
    EXPECT_EQ (userNames (store), juce::StringArray ({ "Z" }));

    const auto empty = writeTextFile (folder.getChildFile ("empty.json"), R"({"temperaments": []})");
    // An empty list is valid input and not a failure: it clears the store when append is false.
    ASSERT_TRUE (loadUserTemperaments (store, path (empty), false));
    EXPECT_EQ (store.getNumUserTemperaments(), 0);
}

TEST (TemperamentFiles, BadFilesLeaveTheListAlone)
{
    const auto folder = makeScratchFolder();
    // The first four are valid JSON without an array under temperaments in a root object; the next
    // three are not complete JSON. Of the numbers, 12345678901234567890 is above
    // 9223372036854775807, the largest signed 64-bit integer.
    const juce::String badTexts[] = {
        R"({"temperaments": 3})",
        R"({"temperaments": {"name": "X"}})",
        R"({"other": []})",
        R"([{"temperaments": []}])",
        "not json at all",
        R"({"temperaments": [{"name": "X"})",
        "",
        "{\"temperaments\": [" + juce::String::repeatedString ("[", 100000) + "]}", // would overflow the parser's stack
        "{\"temperaments\": ['\"', " + juce::String::repeatedString ("[", 100000) + "]}", // the same behind a single-quoted string
        // numbers the parser can't add up without overflowing
        R"({"temperaments": [{"name": "X", "intervals": [12345678901234567890]}]})",
        R"({"temperaments": [{"name": "X", "intervals": [-1e1234567890]}]})",
        R"({"temperaments": [{"name": "X", "intervals": [-.1234567890123456789]}]})",   // "-." adds up what follows
        R"({"temperaments": [{"name": "X", "intervals": [- .1234567890123456789]}]})",
    };

    for (const auto& text : badTexts)
    {
        // A new store for each text, so a load that wrongly succeeds cannot disturb the next case.
        // It has a selection too, because replacing the list would lose it.
        TemperamentStore store;
        store.addUserTemperament ("Keep", "k", { 0.0f, 0.5f });
        ASSERT_TRUE (store.selectTemperament ("Keep"));

        const auto file = writeTextFile (folder.getChildFile ("bad.json"), text);
        // Cut to 40 characters, because some texts hold 100000 brackets.
        EXPECT_FALSE (loadUserTemperaments (store, path (file), false)) << text.substring (0, 40);
        EXPECT_EQ (userNames (store), juce::StringArray ({ "Keep" }));
        EXPECT_EQ (store.getCurrentTemperamentName(), "Keep");
    }

    TemperamentStore store;
    EXPECT_FALSE (loadUserTemperaments (store, path (folder.getChildFile ("missing.json")), false));
    EXPECT_FALSE (loadUserTemperaments (store, path (folder), false));
    EXPECT_FALSE (loadUserTemperaments (store, "relative.json", false));
}

// What the guards must not refuse: single-quoted strings (the parser takes them as values) and long
// fractions or exponents of ordinary size.
TEST (TemperamentFiles, QuotesAndNumbersTheParserTakesStillRead)
{
    const auto folder = makeScratchFolder();
    TemperamentStore store;
    const auto file = writeTextFile (folder.getChildFile ("list.json"),
        R"({"temperaments": [{"name": 'Q [x]', "shortname": '"', "intervals": [0.000001234567890123456789, 1.5e-7, 123456789012345678,
                                                     "1e\u0031\u0032\u0033\u0034\u0035\u0036\u0037\u0038\u0039\u0030"]}]})");

    ASSERT_TRUE (loadUserTemperaments (store, path (file), false));
    EXPECT_EQ (userNames (store), juce::StringArray ({ "Q [x]" }));
    EXPECT_FLOAT_EQ (store.getUserTemperament (0)->getOffset (0), 1.2345679e-6f);
    EXPECT_EQ (store.getUserTemperament (0)->getOffset (3), 0.0f);   // an exponent spelled in escapes reads nothing
}

// Digits inside strings are the user's: a name with a long number in it must read back, while a
// numeric string whose number can't be added up reads as no offset.
TEST (TemperamentFiles, LongDigitRunsInNamesReadBack)
{
    const auto folder = makeScratchFolder();
    TemperamentStore store;
    // Each name holds something like a number the parser could not take: a long integer, an
    // exponent or a fraction after a minus. In the last one the quote is written with a backslash,
    // and a scan that took it for the end of the string would see the digits as a bare number.
    store.addUserTemperament ("Mine 1234567890123456789", "1234567890123456789012", { 0.0f, 0.25f });
    store.addUserTemperament ("Tune e-1234567890", "e+12345678901", { 0.0f, -0.5f });
    store.addUserTemperament ("-.12345678901234567890", "s", { 0.0f, 0.125f });
    store.addUserTemperament ("Quote \" 12345678901234567890", "'", { 0.0f, 0.75f });

    const auto file = folder.getChildFile (".temperaments.json");
    ASSERT_TRUE (saveUserTemperaments (store, path (file)));

    TemperamentStore other;
    ASSERT_TRUE (loadUserTemperaments (other, path (file), false));
    EXPECT_EQ (userNames (other), userNames (store));
    EXPECT_EQ (other.getUserTemperament (1)->getOffset (1), -0.5f);
    EXPECT_EQ (other.getUserTemperament (3)->getOffset (1), 0.75f);

    // As a bare number such an exponent refuses the whole file. As a string it costs just this one
    // offset, and the 0.5 before it is kept.
    const auto numericString = writeTextFile (folder.getChildFile ("string.json"),
        R"({"temperaments": [{"name": "X", "intervals": [0.5, "1e+1234567890"]}]})");
    TemperamentStore fromString;
    ASSERT_TRUE (loadUserTemperaments (fromString, path (numericString), false));
    EXPECT_EQ (fromString.getUserTemperament (0)->getOffset (0), 0.5f);
    EXPECT_EQ (fromString.getUserTemperament (0)->getOffset (1), 0.0f);
}

TEST (TemperamentFiles, SaveAndReadBack)
{
    const auto folder = makeScratchFolder();
    TemperamentStore store;
    // fromUTF8 is needed because juce::String's plain char constructor expects ASCII. Four offsets
    // are given here, yet twelve are written to the file.
    store.addUserTemperament (juce::String::fromUTF8 ("Maqām ♯"), "M", { 0.0f, 0.11731f, -0.5f, 0.333f });
    store.addUserTemperament ("Second", "S", { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0.12f });

    const auto file = folder.getChildFile (".temperaments.json");
    ASSERT_TRUE (saveUserTemperaments (store, path (file)));

    // The written layout: name, shortname, intervals with twelve numbers each.
    const auto parsed = juce::JSON::parse (file);
    const auto* list = parsed["temperaments"].getArray();
    ASSERT_NE (list, nullptr);
    ASSERT_EQ (list->size(), 2);
    auto* first = list->getReference (0).getDynamicObject();
    ASSERT_NE (first, nullptr);
    const auto& props = first->getProperties();
    ASSERT_EQ (props.size(), 3);
    EXPECT_EQ (props.getName (0).toString(), "name");
    EXPECT_EQ (props.getName (1).toString(), "shortname");
    EXPECT_EQ (props.getName (2).toString(), "intervals");
    ASSERT_EQ (props.getValueAt (2).getArray()->size(), 12);
    // 0.11731f is not exactly 0.11731, so the expected value is the float widened to double. The
    // text may round it by up to 1.0e-14, which is small enough that narrowing gives the same
    // float back.
    EXPECT_NEAR ((double) props.getValueAt (2)[1], (double) 0.11731f, 1.0e-14); // the stored float, widened
    EXPECT_EQ ((float) (double) props.getValueAt (2)[1], 0.11731f);

    TemperamentStore other;
    ASSERT_TRUE (loadUserTemperaments (other, path (file), false));
    ASSERT_EQ (other.getNumUserTemperaments(), 2);
    for (int i = 0; i < 2; ++i)
    {
        const auto* a = store.getUserTemperament (i);
        const auto* b = other.getUserTemperament (i);
        EXPECT_EQ (a->getName(), b->getName());
        EXPECT_EQ (a->getShortName(), b->getShortName());
        EXPECT_EQ (a->getOffsets(), b->getOffsets());
    }

    // An empty list writes an empty array.
    TemperamentStore none;
    ASSERT_TRUE (saveUserTemperaments (none, path (file)));
    const auto emptyList = juce::JSON::parse (file);
    ASSERT_NE (emptyList["temperaments"].getArray(), nullptr);
    EXPECT_EQ (emptyList["temperaments"].getArray()->size(), 0);
}

TEST (TemperamentFiles, FailedSaveKeepsTheOldFileAndSaysSo)
{
    const auto folder = makeScratchFolder();
    TemperamentStore store;
    store.addUserTemperament ("Mine", "m", { 0.0f, 0.1f });

    const auto file = folder.getChildFile (".temperaments.json");
    ASSERT_TRUE (saveUserTemperaments (store, path (file)));
    const auto saved = file.loadFileAsString();

    EXPECT_FALSE (saveUserTemperaments (store, path (folder.getChildFile ("no/such/folder/t.json"))));
    EXPECT_FALSE (saveUserTemperaments (store, path (folder)));           // a folder, not a file
    EXPECT_FALSE (saveUserTemperaments (store, ""));

    // A folder that cannot be written: the old file stays as it was.
    store.addUserTemperament ("More", "x", {});
    folder.setReadOnly (true);
    const auto probe = folder.getChildFile ("probe");
    const bool writable = probe.create().wasOk(); // a privileged user can still write
    // Removed at once, or it would be counted as a left-over below.
    probe.deleteFile();
    if (! writable)
    {
        // EXPECT and not ASSERT: an early return would leave the folder read-only, and the next
        // run could not empty it.
        EXPECT_FALSE (saveUserTemperaments (store, path (file)));
        EXPECT_EQ (file.loadFileAsString(), saved);
    }
    folder.setReadOnly (false);

    // No temporary files are left beside it.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*_temp*").size(), 0);
}

TEST (TemperamentFiles, ExportOnlyNamedUserTemperaments)
{
    TemperamentStore store;
    store.addUserTemperament ("A", "a", { 0.0f, 0.1f });
    store.addUserTemperament ("B", "b", { 0.0f, 0.2f });
    store.addUserTemperament ("C", "c", {});

    // The result follows the order asked for, C before A. The unknown name and the built-in Just /
    // Pure are left out without an error.
    const auto text = store.createExportJson ({ "C", "Unknown", "A", "Just / Pure" });
    const auto parsed = juce::JSON::parse (text);
    const auto* list = parsed["temperaments"].getArray();
    ASSERT_NE (list, nullptr);
    ASSERT_EQ (list->size(), 2);
    EXPECT_EQ (list->getReference (0)["name"].toString(), "C");
    EXPECT_EQ (list->getReference (1)["name"].toString(), "A");
    EXPECT_TRUE (text.contains ("\n")); // multi-line layout as in the file

    EXPECT_EQ (juce::JSON::parse (store.createExportJson ({}))["temperaments"].getArray()->size(), 0);
}
