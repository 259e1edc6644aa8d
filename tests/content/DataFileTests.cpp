// The packs themselves, the scales and the string tunings, read through the program's readers.

#include "ContentFixture.h"

#include "audio/pitch/ScaleManager.h"
#include "audio/pitch/TemperamentStore.h"

#include <gtest/gtest.h>

#include <set>

using namespace contenttest;

TEST (ResourcePacks, EveryPackUnpacksAndCarriesAVersionOrIsThePresetFolder)
{
    const auto zips = resourcesFolder().findChildFiles (juce::File::findFiles, false, "*.zip");
    ASSERT_GE (zips.size(), 5);
    // A pack that has no entries or fails to unpack is left out of the list when the shared
    // content is built, so a bad pack shows as a shorter list.
    EXPECT_EQ (Content::get().unpackedPacks.size(), zips.size());

    for (const auto& zip : zips)
    {
        const auto name = zip.getFileNameWithoutExtension();
        // "Presets" must unpack into the data folder's own "Presets" folder, so it is unversioned.
        if (name != "Presets")
        {
            // The version is _v and exactly three digits, after at least one other character:
            // Sound_v012 passes, Sound_v12 has a digit too few and _v012 has nothing in front.
            EXPECT_TRUE (name.length() >= 6 && name.matchesWildcard ("*_v???", false)
                         && name.getLastCharacters (3).containsOnly ("0123456789")) << name;
        }
    }
}

TEST (ResourcePacks, ThePackBytesDependOnlyOnTheirContent)
{
    // Each zip lists its entries sorted, with one fixed time, so a rebuild makes the same file.
    for (const auto& zip : resourcesFolder().findChildFiles (juce::File::findFiles, false, "*.zip"))
    {
        juce::ZipFile archive (zip);
        juce::StringArray names;
        for (int i = 0; i < archive.getNumEntries(); ++i)
        {
            names.add (archive.getEntry (i)->filename);
            // JUCE counts months from 0, so the second argument means January, and the final false
            // takes the time as UTC.
            EXPECT_EQ (archive.getEntry (i)->fileTime, juce::Time (2026, 0, 1, 0, 0, 0, 0, false)) << names[i];
        }
        // The comparison uses a sorted copy, since names has to keep the archive's own order.
        // Sorting minds case, so capitals come before small letters.
        auto sorted = names;
        sorted.sort (false);
        EXPECT_EQ (names, sorted) << zip.getFileName();
    }
}

TEST (Scales, EveryScaleLoadsOnceWithASoundIntervalList)
{
    auto& content = Content::get();
    // The favourites file belongs in the user's data folder; the program copies it there.
    resourcesFolder().getChildFile ("favoriteScales.sxml").copyFileTo (content.dataFolder.getChildFile ("favoriteScales.sxml"));

    QuorAudio::ScaleManager scales;
    scales.setFolders (content.dataFolder, resourcesFolder());
    scales.reloadScales();

    ASSERT_GE (scales.scales.size(), 30u);
    // The index holds one entry per name, so two scales of the same name make it smaller than the
    // list.
    EXPECT_EQ (scales.scaleIndexByName.size(), scales.scales.size()) << "a scale is loaded twice";

    for (const char* category : { "Major", "Minor", "Modes", "Pentatonic", "Blues", "Symmetric", "World" })
        EXPECT_FALSE (scales.scalesByCategory[category].empty()) << category;

    for (const char* name : { "Major", "Natural Minor", "Harmonic Minor", "Melodic Minor", "Dorian", "Phrygian",
                              "Lydian", "Mixolydian", "Locrian", "Major Pentatonic", "Minor Pentatonic", "Blues",
                              "Whole Tone", "Chromatic", "Diminished (Half-Whole)" })
        EXPECT_EQ (scales.getScaleByName (name).name, name);

    for (const auto& scale : scales.scales)
    {
        SCOPED_TRACE (scale.name);
        // Intervals are in cents and rise strictly from 0 to 1200. Six entries is the size of a
        // pentatonic scale with its closing octave, and the fatal size check also keeps front()
        // and back() off an empty list.
        for (const auto* list : { &scale.intervals, &scale.descIntervals })
        {
            ASSERT_GE (list->size(), 6u);
            EXPECT_FLOAT_EQ (list->front(), 0.0f);
            EXPECT_NEAR (list->back(), 1200.0f, 0.01f);
            for (size_t i = 1; i < list->size(); ++i)
                EXPECT_GT ((*list)[i], (*list)[i - 1]);
        }
        // The counts leave out the closing octave: Major has 8 entries and a count of 7.
        EXPECT_EQ (scale.use_count, (int) scale.intervals.size() - 1);
        EXPECT_EQ (scale.use_desc_count, (int) scale.descIntervals.size() - 1);
    }

    const std::vector<float> major { 0, 200, 400, 500, 700, 900, 1100, 1200 };
    EXPECT_EQ (scales.getScaleByName ("Major").intervals, major);
    // The descending list counts cents down from the octave. Taken from 1200, it gives 1200, 1000,
    // 800, 700, 500, 300, 200, 0, which is the natural minor.
    const std::vector<float> melodicDown { 0, 200, 400, 500, 700, 900, 1000, 1200 };
    EXPECT_EQ (scales.getScaleByName ("Melodic Minor").descIntervals, melodicDown);

    // Without this check an empty list of favourites would pass the loop untested.
    ASSERT_FALSE (scales.favouriteNames.empty());
    for (const auto& name : scales.favouriteNames)
        EXPECT_TRUE (scales.scaleIndexByName.count (name)) << "favourite " << name;
}

TEST (StringTunings, EveryTuningReadsWithKnownNotesAndOneSizePerString)
{
    TemperamentStore store;
    store.setResourcesFolder (resourcesFolder());
    ASSERT_TRUE (store.loadStringTunings());

    // The order matters as well as the names, because the checks below address a group by its
    // index.
    const juce::StringArray groups { "Violin Family", "Double Bass", "Guitar", "Bass Guitar", "Ukulele", "Mandolin", "Banjo" };
    EXPECT_EQ (store.getTuningGroupNames(), groups);

    for (int g = 0; g < store.getNumTuningGroups(); ++g)
    {
        ASSERT_GT (store.getNumStringTunings (g), 0) << groups[g];
        for (int t = 0; t < store.getNumStringTunings (g); ++t)
        {
            const auto* tuning = store.getStringTuning (g, t);
            SCOPED_TRACE ((groups[g] + " / " + tuning->name).toStdString());
            EXPECT_TRUE (tuning->name.isNotEmpty());
            EXPECT_TRUE (tuning->category.isNotEmpty());
            EXPECT_TRUE (tuning->instrument.isNotEmpty());
            ASSERT_GE (tuning->notes.size(), 4);
            EXPECT_EQ (tuning->sizes.size(), tuning->notes.size());
            for (auto note : tuning->notes)
                EXPECT_TRUE (note >= 23 && note <= 88) << "unreadable or odd note " << note;
        }
    }

    // MIDI note numbers from the lowest string up. The violin rises in fifths of 7 semitones, 55,
    // 62, 69, 76, and the double bass in fourths of 5. Group 1 is the bass and group 2 the guitar.
    const juce::Array<float> violin { 55, 62, 69, 76 }, guitar { 40, 45, 50, 55, 59, 64 }, bass { 28, 33, 38, 43 };
    EXPECT_EQ (store.getStringTuning (0, 0)->notes, violin);
    EXPECT_EQ (store.getStringTuning (2, 0)->notes, guitar);
    EXPECT_EQ (store.getStringTuning (1, 0)->notes, bass);

    // The orchestral strings are the ones the Sound page tunes in pure fifths.
    EXPECT_EQ (store.getStringTuning (0, 2)->category, "Orchestral");
    EXPECT_EQ (store.getStringTuning (1, 0)->category, "Orchestral");
    EXPECT_NE (store.getStringTuning (2, 0)->category, "Orchestral");
}
