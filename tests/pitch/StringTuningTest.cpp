/*
 * Checks how TemperamentStore reads StringTunings.json and how a StringTuning answers for indexes
 * outside its lists. The file tests write a JSON text through loadedStore(), which points the
 * store at the folder and loads it, then read groups and tunings back by position. A position that
 * does not exist gives a null pointer, and getSelectedStringTuning() makes the same lookup from
 * the saved settings. A failed load has to leave the previous contents in place, so one store goes
 * through a whole run of bad texts.
 */
#include "ScratchFolder.h"

#include "audio/pitch/PitchSettings.h"
#include "audio/pitch/TemperamentStore.h"

#include <gtest/gtest.h>

using namespace QuorAudio;

namespace
{
// Good entries are mixed with numbers where a name, a tuning or a group belongs. The backslash
// sequences sit in a raw string, so they reach the JSON parser as escapes and become tabs and line
// breaks there.
const char* const tuningsJson = R"({
  "groups": ["Guitar", "Violin family", "Odd", 4],
  "categories": ["Guitars", "Strings"],
  "instruments": ["Guitar", "Violin", "Harp"],
  "unknown": {"ignored": true},
  "tunings": [
    [ {"name": "Standard", "notes": "E2 A2 D3 G3 B3 E4", "sizes": "0 2 x 4 -1 7", "segments": "1 2 3", "segment_names": "low  mid\thigh"},
      {"name": "Drop D", "category": "Alternate", "instrument": "Baritone", "notes": "d2\nA2 D3\r\nG3 B3 E4"} ],
    [ {"name": "Violin", "notes": "G3 D4 A4 E5"},
      {"name": "Bad", "notes": "Bb3"},
      7 ],
    5,
    [ {"name": "Harp", "notes": ""} ]
  ]
})";

// Uses EXPECT_TRUE because gtest's ASSERT macros need a function that returns void. A failed load
// is reported, and the test goes on.
TemperamentStore& loadedStore (TemperamentStore& store, const juce::File& folder, const juce::String& text)
{
    writeTextFile (folder.getChildFile ("StringTunings.json"), text);
    store.setResourcesFolder (folder);
    EXPECT_TRUE (store.loadStringTunings());
    return store;
}

juce::Array<float> floats (std::initializer_list<float> values) { return juce::Array<float> (values); }
juce::Array<int> ints (std::initializer_list<int> values) { return juce::Array<int> (values); }
} // namespace

TEST (StringTunings, ReadingTheFile)
{
    const auto folder = makeScratchFolder();
    TemperamentStore store;
    loadedStore (store, folder, tuningsJson);

    EXPECT_EQ (store.getTuningGroupNames(), juce::StringArray ({ "Guitar", "Violin family", "Odd", "4" }));
    EXPECT_EQ (store.getTuningCategories(), juce::StringArray ({ "Guitars", "Strings" }));
    ASSERT_EQ (store.getNumTuningGroups(), 3); // the element 5 adds no group
    EXPECT_EQ (store.getNumStringTunings (0), 2);
    EXPECT_EQ (store.getNumStringTunings (1), 3);
    EXPECT_EQ (store.getNumStringTunings (2), 1);
    EXPECT_EQ (store.getNumStringTunings (3), 0);
    EXPECT_EQ (store.getNumStringTunings (-1), 0);

    const auto* standard = store.getStringTuning (0, 0);
    ASSERT_NE (standard, nullptr);
    EXPECT_EQ (standard->name, "Standard");
    EXPECT_EQ (standard->category, "Guitars");
    EXPECT_EQ (standard->instrument, "Guitar");
    // These are MIDI note numbers with C4 as 60, so E2 is 40.
    EXPECT_EQ (standard->notes, floats ({ 40, 45, 50, 55, 59, 64 }));
    // Both 0 and the unreadable x become the default size 3, while -1 is kept as written.
    EXPECT_EQ (standard->sizes, ints ({ 3, 2, 3, 4, -1, 7 }));
    EXPECT_EQ (standard->segments, ints ({ 1, 2, 3 }));
    EXPECT_EQ (standard->segmentNames, juce::StringArray ({ "low", "mid", "high" }));

    const auto* drop = store.getStringTuning (0, 1);
    EXPECT_EQ (drop->category, "Alternate");
    EXPECT_EQ (drop->instrument, "Baritone");
    EXPECT_EQ (drop->notes, floats ({ 38, 45, 50, 55, 59, 64 }));
    EXPECT_TRUE (drop->sizes.isEmpty());

    const auto* violin = store.getStringTuning (1, 0);
    EXPECT_EQ (violin->notes, floats ({ 55, 62, 69, 76 }));
    EXPECT_EQ (violin->category, "Strings");
    EXPECT_EQ (violin->instrument, "Violin");
    // Bb3 gives a note of 0 and is not dropped, so the number of strings is kept.
    EXPECT_EQ (store.getStringTuning (1, 1)->notes, floats ({ 0 })); // unreadable name

    const auto* notAnObject = store.getStringTuning (1, 2);
    EXPECT_EQ (notAnObject->name, "");
    EXPECT_EQ (notAnObject->category, "Strings");
    EXPECT_TRUE (notAnObject->notes.isEmpty());

    // The group after the skipped element takes its defaults from index 3 of the lists
    // (the group's position in "tunings"), which have no entry there.
    const auto* harp = store.getStringTuning (2, 0);
    // Using the stored position 2 instead would give the instrument Harp.
    EXPECT_EQ (harp->category, "");
    EXPECT_EQ (harp->instrument, "");

    EXPECT_EQ (store.getStringTuning (0, 2), nullptr);
    EXPECT_EQ (store.getStringTuning (3, 0), nullptr);
    EXPECT_EQ (store.getStringTuning (-1, 0), nullptr);
    EXPECT_EQ (store.getStringTuning (0, -1), nullptr);

    PitchSettings settings; // the saved default selects group 1, item 0
    // Pointers are compared, so this has to be the store's own tuning and not a copy.
    EXPECT_EQ (getSelectedStringTuning (settings, store), violin);
    settings.selectedTuningGroup = 9;
    EXPECT_EQ (getSelectedStringTuning (settings, store), nullptr);
}

TEST (StringTunings, DefaultsComeFromTheGroupsPosition)
{
    const auto folder = makeScratchFolder();
    TemperamentStore store;
    loadedStore (store, folder, R"({"categories": ["c0", "c1", "c2"], "instruments": ["i0", "i1", "i2"],
                                    "tunings": [[{"name": "a"}], 5, [{"name": "b"}]]})");
    ASSERT_EQ (store.getNumTuningGroups(), 2);
    // Tuning b is in stored group 1 but at position 2 in the file, so it takes c2 and i2.
    EXPECT_EQ (store.getStringTuning (1, 0)->category, "c2");
    EXPECT_EQ (store.getStringTuning (1, 0)->instrument, "i2");
}

TEST (StringTunings, BadFilesChangeNothing)
{
    const auto folder = makeScratchFolder();
    TemperamentStore store;
    loadedStore (store, folder, tuningsJson);

    // Besides cut-off and empty text, these include valid JSON whose root is not an object. The
    // 60000 open brackets nest too deep for a recursive parser. In the last text, a depth check
    // that took the inner double quote for the start of a string would miss the brackets after it.
    const juce::String badTexts[] = { "[1, 2]", "{\"groups\": [", "", "42",
                                      "{\"tunings\": " + juce::String::repeatedString ("[", 60000) + "}",
                                      // the parser takes single-quoted strings: a double quote in one is no string
                                      "{\"tunings\": ['\"', " + juce::String::repeatedString ("[", 60000) + "}" };
    for (const auto& text : badTexts)
    {
        writeTextFile (folder.getChildFile ("StringTunings.json"), text);
        EXPECT_FALSE (store.loadStringTunings());
        EXPECT_EQ (store.getNumTuningGroups(), 3);
        EXPECT_EQ (store.getStringTuning (1, 0)->name, "Violin");
    }

    folder.getChildFile ("StringTunings.json").deleteFile();
    EXPECT_FALSE (store.loadStringTunings());
    EXPECT_EQ (store.getNumTuningGroups(), 3);

    // A file that parses as an object replaces everything, even when it has no lists.
    loadedStore (store, folder, "{}");
    EXPECT_EQ (store.getNumTuningGroups(), 0);
    EXPECT_TRUE (store.getTuningGroupNames().isEmpty());
}

TEST (StringTunings, TuningAccessors)
{
    StringTuning tuning ("Bass", "Bass", floats ({ 40, 45 }));
    EXPECT_EQ (tuning.instrument, "");
    EXPECT_EQ (tuning.getNote (0), 40.0f);
    EXPECT_EQ (tuning.getNote (1), 45.0f);
    // Indexes wrap round the list: 2 modulo 2 is 0, which gives 40.
    EXPECT_EQ (tuning.getNote (2), 40.0f);
    EXPECT_EQ (tuning.getNote (-1), 45.0f); // 0xffffffff modulo 2

    StringTuning empty ("None", "", {});
    // Without notes there is no length to wrap by, as a modulo by zero is undefined, so 60 is
    // returned.
    EXPECT_EQ (empty.getNote (0), 60.0f);
    EXPECT_EQ (empty.getNote (5), 60.0f);

    tuning.setStringSizes (ints ({ 1, 2 }));
    EXPECT_EQ (tuning.getStringSize (1), 2);
    // Sizes do not wrap; outside the list the default 3 is returned.
    EXPECT_EQ (tuning.getStringSize (2), 3);
    EXPECT_EQ (tuning.getStringSize (-1), 3);

    tuning.setSegments (ints ({ 5, 6, 7 }));
    EXPECT_EQ (tuning.getSegment (2), 7);
    EXPECT_EQ (tuning.getSegment (3), 0);
    EXPECT_EQ (tuning.getScaledSegment (0), 0);
    // The result is the segment times its index: 2 * 7 = 14.
    EXPECT_EQ (tuning.getScaledSegment (2), 14);
    EXPECT_EQ (tuning.getScaledSegment (3), 0);

    tuning.setSegmentNames ({ "a", "b" });
    EXPECT_EQ (tuning.getSegmentName (1), "b");
    EXPECT_EQ (tuning.getSegmentName (2), "");
    EXPECT_EQ (tuning.getSegmentName (-1), "");

    // A setter that cleared the list before copying would empty it here.
    tuning.setSegments (tuning.segments); // its own list: unchanged
    EXPECT_EQ (tuning.segments, ints ({ 5, 6, 7 }));
}
