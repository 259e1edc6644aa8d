/*
 * Checks how ScaleManager turns folders of .sxml and .scl files into one list of scales, with
 * indexes over it by name, category and pitch set. Each test builds a Library, writes files into
 * its folders, calls reloadScales() and then reads the manager's public members. The reload has to
 * come after the writes, since the fixture sets its folders while they are still empty. Fallbacks
 * are checked by address, which shows exactly which object a lookup returns.
 */
#include "ScratchFolder.h"

#include "audio/pitch/ScaleManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace QuorAudio;

namespace
{
// Major and Ionian share pitch set 2773, so the file can show which of two scales the pitch set
// index keeps. NotAScale must be passed over, which leaves four scales. Whole tone has pitchset 0
// and lists its intervals instead.
const char* const basicScales = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scales>
  <Scale name="Major" tags="Western" pitchset="2773"/>
  <Scale name="Natural Minor" tags="Western" pitchset="2906"/>
  <Scale name="Ionian" tags="Modes" pitchset="2773"/>
  <NotAScale name="Skipped"/>
  <Scale name="Whole tone" tags="Symmetric" pitchset="0">
    <Intervals><Interval cents="0"/><Interval cents="200"/><Interval cents="400"/><Interval cents="1200"/></Intervals>
  </Scale>
</Scales>)";

// Must be created inside a running test, because makeScratchFolder() reads the current test's
// name. It also empties that folder, so a second Library in the same test would delete the first
// one's files.
struct Library
{
    juce::File root = makeScratchFolder();
    juce::File data = root.getChildFile ("data");
    juce::File resources = root.getChildFile ("resources");
    ScaleManager manager;

    Library()
    {
        data.createDirectory();
        resources.createDirectory();
        manager.setFolders (data, resources);
    }

    std::vector<std::string> loadedNames() const
    {
        std::vector<std::string> names;
        for (const auto& s : manager.scales)
            names.push_back (s.name);
        return names;
    }
};
} // namespace

TEST (ScaleManager, LoadsAndIndexesScaleFiles)
{
    Library lib;
    writeTextFile (lib.data.getChildFile ("basic.sxml"), basicScales);
    // Two folders down, so a search that is not recursive would miss it.
    writeTextFile (lib.data.getChildFile ("more/nested/blues.sxml"),
                   R"(<Scales><Scale name="Blues" tags="Western" pitchlist="0356ab"/></Scales>)");
    writeTextFile (lib.resources.getChildFile ("major.scl"), "! Just major.scl\nJust major\n7\n9/8\n5/4\n4/3\n3/2\n5/3\n15/8\n2/1\n");
    // This name also ends in .sxml, but its entries are names of favourites and not scales.
    // Loading it as a scale file would raise the count below from 6 to 9.
    writeTextFile (lib.data.getChildFile ("favoriteScales.sxml"),
                   R"(<Scales><Scale name="Blues"/><Scale/><Scale name="Major"/></Scales>)");

    lib.manager.reloadScales();

    ASSERT_EQ (lib.manager.scales.size(), 6u);
    EXPECT_EQ (lib.loadedNames().back(), "Just major"); // resources come after the data folder

    // Each pitchlist character is a semitone in hexadecimal, so 3 gives 300 and a gives 1000. The
    // closing 1200 is added, as 0356ab does not hold it.
    EXPECT_EQ (lib.manager.getScale (lib.manager.getScaleIndex ("Blues")).intervals,
               (std::vector<float> { 0, 300, 500, 600, 1000, 1100, 1200 }));
    // Four intervals bound three steps: 0 to 200, 200 to 400 and 400 to 1200.
    EXPECT_EQ (lib.manager.getScaleByName ("Whole tone").use_count, 3);
    EXPECT_EQ (lib.manager.getScaleByName ("Just major").description, "Just major");

    const auto& categories = lib.manager.scalesByCategory;
    ASSERT_TRUE (categories.count ("User"));
    EXPECT_TRUE (categories.at ("User").empty());
    EXPECT_EQ (categories.at ("Western").size(), 3u);
    EXPECT_EQ (categories.at ("Modes").size(), 1u);
    EXPECT_EQ (categories.at ("").size(), 1u); // the Scala scale has no category
    for (const auto& [tag, indices] : categories)
        for (int index : indices)
            EXPECT_EQ (lib.manager.scales[(size_t) index].tags, tag);

    // The first scale of a pitch set stays in the index.
    EXPECT_EQ (lib.manager.scales[(size_t) lib.manager.scaleIndexByPitchSet.at (2773)].name, "Major");
    // Whole tone has pitch set 0, which must not become a key, or a lookup of 0 would find it.
    EXPECT_EQ (lib.manager.scaleIndexByPitchSet.count (0), 0u);

    EXPECT_EQ (lib.manager.favouriteNames, (std::vector<std::string> { "Blues", "", "Major" }));
}

TEST (ScaleManager, LookupsFallBack)
{
    Library lib;
    EXPECT_EQ (&lib.manager.getScale (0), &lib.manager.defaultScale);
    EXPECT_EQ (&lib.manager.getScaleByName ("Major"), &lib.manager.defaultScale);
    EXPECT_EQ (lib.manager.getScaleIndex ("Major"), 0);

    writeTextFile (lib.data.getChildFile ("basic.sxml"), basicScales);
    lib.manager.reloadScales();
    const auto& first = lib.manager.scales.front();
    EXPECT_EQ (&lib.manager.getScale (-1), &first);
    EXPECT_EQ (&lib.manager.getScale (99), &first);
    EXPECT_EQ (&lib.manager.getScaleByName ("Unknown"), &first);
    EXPECT_EQ (&lib.manager.getScaleByName ("major"), &first); // names are exact
    // 0 is also Major's index, so the return value alone does not tell a miss from a hit.
    EXPECT_EQ (lib.manager.getScaleIndex ("Unknown"), 0);
    EXPECT_EQ (lib.manager.getScaleIndex ("Ionian"), 2);
}

TEST (ScaleManager, LaterScalesOfANameWinTheNameIndex)
{
    Library lib;
    writeTextFile (lib.data.getChildFile ("a.sxml"), R"(<Scales><Scale name="Same" tags="A" pitchset="2773"/>
                                                                 <Scale name="Same" tags="B" pitchset="2906"/></Scales>)");
    lib.manager.reloadScales();
    ASSERT_EQ (lib.manager.scales.size(), 2u);
    // The name index keeps the last entry, while the pitch set index keeps the first. Both scales
    // stay in the list.
    EXPECT_EQ (lib.manager.getScaleIndex ("Same"), 1);
    EXPECT_EQ (lib.manager.getScaleByName ("Same").tags, "B");
}

TEST (ScaleManager, BadFilesAddNothing)
{
    Library lib;
    writeTextFile (lib.data.getChildFile ("good.sxml"), basicScales);
    writeTextFile (lib.data.getChildFile ("broken.sxml"), "<Scales><Scale name=\"Half\"");
    writeTextFile (lib.data.getChildFile ("wrongroot.sxml"), R"(<Scale name="Loose" pitchset="2773"/>)");
    writeTextFile (lib.data.getChildFile ("empty.sxml"), "");
    // 100000 open elements would exhaust the stack of a parser that recurses once per level.
    writeTextFile (lib.data.getChildFile ("deep.sxml"), "<Scales>" + juce::String::repeatedString ("<a>", 100000) + "</Scales>");
    writeTextFile (lib.data.getChildFile ("hostile.sxml"),
                   R"(<Scales><Scale name="Odd" pitchset="-1" use_count="99999999999" id="x"/>
                      <Scale name="NoLists" pitchset="0"><Intervals/></Scale></Scales>)");
    writeTextFile (lib.data.getChildFile ("other.SXML"), basicScales); // the pattern is exact on Linux
    lib.data.getChildFile ("folder.scl").createDirectory();

    lib.manager.reloadScales();
    auto names = lib.loadedNames(); // files come in the folder search's order
    std::sort (names.begin(), names.end());
    EXPECT_EQ (names, (std::vector<std::string> { "Ionian", "Major", "Natural Minor", "NoLists", "Odd", "Whole tone" }));

    const auto& odd = lib.manager.getScaleByName ("Odd");
    EXPECT_EQ (odd.intervals.size(), 13u); // every bit of the twelve set
    // 99999999999 is clamped to the largest int, and the id x reads as 0.
    EXPECT_EQ (odd.use_count, 2147483647);
    EXPECT_EQ (odd.id, 0);
    EXPECT_EQ (lib.manager.getScaleByName ("NoLists").use_count, 0); // an empty list has no steps

    // A favourites file that is not a scale list adds no names.
    writeTextFile (lib.data.getChildFile ("favoriteScales.sxml"), "<Favourites><Scale name=\"X\"/></Favourites>");
    lib.manager.reloadScales();
    EXPECT_TRUE (lib.manager.favouriteNames.empty());
}

TEST (ScaleManager, FolderRules)
{
    Library lib;
    writeTextFile (lib.data.getChildFile ("a.sxml"), R"(<Scales><Scale name="A"/></Scales>)");

    // The same folder twice is searched once; a missing resources folder is skipped.
    lib.manager.setFolders (lib.data, lib.data);
    lib.manager.reloadScales();
    EXPECT_EQ (lib.manager.scales.size(), 1u);

    lib.manager.setFolders (lib.data, lib.root.getChildFile ("missing"));
    lib.manager.reloadScales();
    EXPECT_EQ (lib.manager.scales.size(), 1u);

    // A link back up the tree is not followed round in circles.
    const auto loop = lib.data.getChildFile ("loop");
    // The link at data/loop points to data itself, so following it would find a.sxml again at
    // every level.
    ASSERT_TRUE (lib.data.createSymbolicLink (loop, false));
    lib.manager.setFolders (lib.data, {});
    lib.manager.reloadScales();
    EXPECT_EQ (lib.manager.scales.size(), 1u);

    // A reload replaces everything.
    lib.data.getChildFile ("a.sxml").deleteFile();
    lib.manager.reloadScales();
    EXPECT_TRUE (lib.manager.scales.empty());
    // The category left is User, which exists even when no scale carries that tag.
    EXPECT_EQ (lib.manager.scalesByCategory.size(), 1u);
}
