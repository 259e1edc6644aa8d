/*
 * Runs the patch library's scan against a small folder tree written to disk and checks the tables
 * it fills: instruments by name, presets by id, and ordered lists per category. The fixture
 * rebuilds the tree and connects a fresh manager to a set of known sample sets before each test;
 * tests then add files or change settings, scan, and compare. Most files in the tree exist to
 * trigger one particular rule, so changing one can alter the expected lists of several tests. A
 * separate test checks the key ordering that the sorted tables depend on.
 */
#include "audio/sound/synth/PatchConfigManager.h"

#include <gtest/gtest.h>
#include "support/TestScratch.h"

using QuorAudio::PatchConfig;
using QuorAudio::PatchConfigManager;
using QuorAudio::PatchKey;

namespace
{
    /** A patch tree on disk with a sample-set library that knows three sets. */
    struct LibraryFixture : ::testing::Test
    {
        // The two folders below are built from this one, so it has to be declared first.
        juce::File root = zvtest::testScratch().getChildFile ("library");
        juce::File primary = root.getChildFile ("primary");
        juce::File secondary = root.getChildFile ("secondary");
        // Declared before the manager, which holds a pointer to it, so that it is destroyed after
        // the manager.
        QuorAudio::SampleSetManager sets;
        PatchConfigManager manager;

        void SetUp() override
        {
            // The fixture object is new for each test but the disk is not; files left by an
            // earlier test would turn up in the scan.
            root.deleteRecursively();

            addSet ("Piano Set", "Keys");
            addSet ("Strings Set", "Strings");
            addSet ("Drum Set", "Percussion");

            // Lies directly in the primary folder, where the scan takes no instruments from:
            // "TopLevel" appears in none of the expected lists.
            write ("primary/default.wrakpatch", "<WrackelPatch name=\"TopLevel\" sampleset_name=\"Piano Set\"/>");
            write ("primary/Presets/p5.wrakpatch", "<WrackelPatch name=\"P5\" patch_id=\"5\" sampleset_name=\"Piano Set\"/>");
            // The group has a name that differs from its head's, so tests can tell which is used:
            // the preset entry is "Group Nine", while the category list shows "G9a".
            write ("primary/Presets/g9.wrakpatch",
                   "<WrackelPatchGroup name=\"Group Nine\" patch_id=\"9\">"
                   "<WrackelPatch name=\"G9a\" patch_id=\"9\" sampleset_name=\"Piano Set\"/>"
                   "<WrackelPatch name=\"G9b\" sampleset_name=\"Strings Set\"/></WrackelPatchGroup>");
            write ("primary/Presets/upper.WRAKPATCH", "<WrackelPatch name=\"Upper\" patch_id=\"11\" sampleset_name=\"Piano Set\"/>");
            write ("primary/Presets/Sub/sub.wrakpatch", "<WrackelPatch name=\"SubPreset\" patch_id=\"12\" sampleset_name=\"Piano Set\"/>");
            // Has no category, so it must be listed under that of its sample set, "Strings". Its
            // id of -3 supplies the lowest instrument id.
            write ("primary/Strings/violin.wrakpatch", "<WrackelPatch name=\"Violin\" patch_id=\"-3\" order=\"2\" sampleset_name=\"Strings Set\"/>");
            write ("primary/Strings/Deep/Deeper/cello.wrakpatch",
                   "<WrackelPatch name=\"Cello\" category=\"Strings\" order=\"1\" sampleset_name=\"Strings Set\"/>");
            // A "Presets" folder inside an instrument folder: the patch becomes neither an
            // instrument nor a listed category entry.
            write ("primary/Strings/Presets/nested.wrakpatch", "<WrackelPatch name=\"NestedPreset\" sampleset_name=\"Strings Set\"/>");
            // Shares the name "Piano" with the next file, which differs in order and release time,
            // to show which of the two ends up in the table.
            write ("primary/Keys/piano1.wrakpatch", "<WrackelPatch name=\"Piano\" category=\"Keys\" order=\"3\" sampleset_name=\"Piano Set\"/>");
            write ("primary/Keys/Again/piano2.wrakpatch",
                   "<WrackelPatch name=\"Piano\" category=\"Keys\" order=\"5\" release_time=\"2\" sampleset_name=\"Piano Set\"/>");
            // Names a sample set the library does not know, so it must be left out. The file after
            // it is malformed and must be passed over without stopping the scan.
            write ("primary/Keys/ghost.wrakpatch", "<WrackelPatch name=\"Ghost\" sampleset_name=\"Not Installed\"/>");
            write ("primary/Keys/broken.wrakpatch", "<WrackelPatch name=\"Broken\"><x></WrackelPatch>");
            write ("primary/Keys/kit.wrakpatch", "<WrackelPatch name=\"Kit\" category=\"Percussion\" sampleset_name=\"Drum Set\"/>");
            write ("secondary/Extra/organ.wrakpatch", "<WrackelPatch name=\"Organ\" category=\"Keys\" order=\"0\" sampleset_name=\"Piano Set\"/>");

            manager.sampleSetManager = &sets;
            manager.primaryFolder = primary.getFullPathName();
            manager.secondaryFolder = secondary.getFullPathName();
        }

        // Fills the library's table directly, with no sample files involved. The category given
        // here is the one a patch falls back to when it names none.
        void addSet (const std::string& name, const std::string& category)
        {
            QuorAudio::SampleSetInfo info;
            info.name = name;
            info.category = category;
            sets.sampleSetsByName[name] = info;
        }

        // The path is relative to the root, not to the primary folder. A failed assertion only
        // leaves this helper; the calling test is marked as failed but continues.
        void write (const juce::String& path, const juce::String& text)
        {
            auto file = root.getChildFile (path);
            ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
            ASSERT_TRUE (file.replaceWithText (text));
        }

        // Looking a category up with [] creates an empty one if it is missing. Tests for the
        // absence of a category therefore use count() instead of this helper.
        std::vector<std::string> names (const std::string& category)
        {
            std::vector<std::string> result;
            for (const auto& [order, name] : manager.categoryOrderLists[category])
                result.push_back (name);
            return result;
        }

        std::vector<std::string> instrumentNames()
        {
            std::vector<std::string> result;
            for (const auto& entry : manager.instrumentPatches)
                result.push_back (entry.first);
            return result;
        }
    };
}

// Goes through every pair and triple of the seven keys and checks what std::set and std::map
// require of an ordering: no key before itself, no two keys each before the other, and both
// "before" and "equivalent" transitive. Mixing unnamed and named keys matters because the two
// kinds are compared by different fields.
TEST (PatchKey, IsAStrictWeakOrderOverMixedKeys)
{
    const std::vector<PatchKey> keys = { { 3, "" }, { 1, "" }, { 7, "Viola" }, { 2, "Cello" }, { 9, "Cello" },
                                         { -1, "" }, { 4, "Alto" } };

    auto equivalent = [] (const PatchKey& a, const PatchKey& b) { return ! (a < b) && ! (b < a); };

    for (const auto& a : keys)
    {
        EXPECT_FALSE (a < a);
        for (const auto& b : keys)
        {
            EXPECT_FALSE (a < b && b < a);
            for (const auto& c : keys)
            {
                if (a < b && b < c)
                {
                    EXPECT_TRUE (a < c);
                }

                if (equivalent (a, b) && equivalent (b, c))
                {
                    EXPECT_TRUE (equivalent (a, c));
                }
            }
        }
    }

    // Seven keys leave six entries: the two named "Cello" count as one in spite of their ids 2 and
    // 9.
    const std::set<PatchKey> set (keys.begin(), keys.end());
    std::vector<std::string> order;
    for (const auto& k : set)
        order.push_back (k.name.empty() ? std::to_string (k.id) : k.name);

    // Unnamed keys by id first, then named ones by name; one key per name.
    EXPECT_EQ (order, (std::vector<std::string> { "-1", "1", "3", "Alto", "Cello", "Viola" }));
}

TEST_F (LibraryFixture, RescanFillsTheTablesFromTheTree)
{
    manager.rescanPatches();

    // Of the two pianos only one entry remains, since the table is keyed by name. Organ comes from
    // the secondary folder, and SubPreset from the folder below "Presets".
    EXPECT_EQ (instrumentNames(), (std::vector<std::string> { "Cello", "Kit", "Organ", "Piano", "SubPreset", "Violin" }));
    EXPECT_EQ (manager.instrumentPatches.at ("Piano").release_time, 2.0f);     // the file found later
    EXPECT_TRUE (manager.instrumentPatches.at ("Violin").category.empty());    // stored copy keeps its category

    // Each name once per category, in order; the derived category lists the violin.
    // Only the head of a preset group is listed; a preset in a sub-folder of "Presets" is
    // an instrument as well and takes its later place.
    EXPECT_EQ (names ("Strings"), (std::vector<std::string> { "Cello", "Violin" }));
    EXPECT_EQ (names ("Keys"), (std::vector<std::string> { "G9a", "P5", "SubPreset", "Organ", "Piano" }));
    // A named key is matched by its name alone, so the id of 0 here plays no part.
    EXPECT_EQ (manager.categorySets["Keys"].count ({ 0, "Piano" }), 1u);
    EXPECT_EQ (manager.categoryNames, (std::vector<std::string> { "Keys", "Percussion", "Strings" }));

    std::vector<int> presetIds;
    for (const auto& entry : manager.presetPatches)
        presetIds.push_back (entry.first);
    EXPECT_EQ (presetIds, (std::vector<int> { 5, 9, 12 }));                   // the upper-case extension is no preset
    EXPECT_EQ (manager.presetPatches.at (9).getChainLength(), 2);
    EXPECT_EQ (manager.presetEntries.count ({ 9, "Group Nine" }), 1u);
    EXPECT_EQ (manager.presetEntries.count ({ 5, "P5" }), 1u);
    // The highest id among the presets loaded. The upper-case file's 11 could not show here in any
    // case; its absence is visible in the id list above.
    EXPECT_EQ (manager.highestPresetId, 12);
    EXPECT_EQ (manager.lowestInstrumentId, -3);
}

TEST_F (LibraryFixture, HiddenFoldersBelowAnInstrumentFolderAreScannedWithIt)
{
    // A scanned sub-folder's search takes hidden files and folders in; only the walk that
    // finds the sub-folders leaves hidden ones out.
    write ("primary/Strings/.drafts/viola.wrakpatch", "<WrackelPatch name=\"Viola\" sampleset_name=\"Strings Set\"/>");
    write ("primary/Strings/.drafts/Older/alto.wrakpatch", "<WrackelPatch name=\"Alto\" sampleset_name=\"Strings Set\"/>");
    write ("primary/Strings/.bass.wrakpatch", "<WrackelPatch name=\"Bass\" sampleset_name=\"Strings Set\"/>");
    write ("primary/.hidden/secret.wrakpatch", "<WrackelPatch name=\"Secret\" sampleset_name=\"Strings Set\"/>");
    write ("primary/Presets/.hidden/hidden.wrakpatch", "<WrackelPatch name=\"HiddenPreset\" sampleset_name=\"Strings Set\"/>");

    manager.rescanPatches();

    // Compared with the plain tree, Alto, Bass and Viola are new. Secret and HiddenPreset stay
    // out, because their hidden folders lie directly below the primary folder and below "Presets".
    EXPECT_EQ (instrumentNames(), (std::vector<std::string> { "Alto", "Bass", "Cello", "Kit", "Organ", "Piano",
                                                              "SubPreset", "Viola", "Violin" }));
    // Patches with the same order are not sorted by name: Bass, Alto and Viola give none, yet Bass
    // comes before Alto. Cello and Violin follow with orders 1 and 2.
    EXPECT_EQ (names ("Strings"), (std::vector<std::string> { "Bass", "Alto", "Viola", "Cello", "Violin" }));
}

TEST_F (LibraryFixture, ASecondRescanGivesTheSameTables)
{
    manager.rescanPatches();
    // A copy, since the second scan rebuilds the original. If the scan added to the old tables
    // instead of replacing them, the lists would differ.
    const auto lists = manager.categoryOrderLists;
    const auto instruments = instrumentNames();

    // Higher than the 12 found in the tree, so recomputing the value from the files alone would
    // lower it.
    manager.highestPresetId = 50;
    manager.rescanPatches();
    EXPECT_EQ (manager.categoryOrderLists, lists);
    EXPECT_EQ (instrumentNames(), instruments);
    EXPECT_EQ (manager.highestPresetId, 50);                                   // kept from before
}

// The setting hides the kit from browsing by category only; it can still be found by name among
// the instruments.
TEST_F (LibraryFixture, SkippedPercussionStaysOutOfTheCategories)
{
    manager.skipPercussion = true;
    manager.rescanPatches();

    EXPECT_EQ (manager.instrumentPatches.count ("Kit"), 1u);
    EXPECT_EQ (manager.categorySets.count ("Percussion"), 0u);
    EXPECT_EQ (manager.categoryOrderLists.count ("Percussion"), 0u);
}

TEST_F (LibraryFixture, WithoutALibraryNothingIsLoaded)
{
    // Fills the tables first, so that a scan which cleared them before noticing the missing
    // library would be caught.
    manager.rescanPatches();
    manager.sampleSetManager = nullptr;
    manager.rescanPatches();
    EXPECT_EQ (manager.instrumentPatches.size(), 6u);                          // left as they were
    EXPECT_FALSE (manager.loadPatchesFromFolder (primary.getFullPathName().toStdString()));
}

// The folder lies outside both scanned roots, so its patches arrive only through this explicit
// load. The horn sits two levels down, and its own category, "Brass", takes precedence over the
// "Keys" of its sample set.
TEST_F (LibraryFixture, ADownloadedFolderAddsItsPatches)
{
    manager.rescanPatches();
    write ("downloads/Brass/Horns/horn.wrakpatch",
           "<WrackelPatch name=\"Horn\" category=\"Brass\" sampleset_name=\"Piano Set\"/>");

    EXPECT_TRUE (manager.loadPatchesFromFolder (root.getChildFile ("downloads").getFullPathName().toStdString()));
    EXPECT_EQ (manager.instrumentPatches.count ("Horn"), 1u);
    EXPECT_EQ (names ("Brass"), (std::vector<std::string> { "Horn" }));
    // The three categories from the scan plus "Brass": loading a folder adds to the tables and
    // does not replace them.
    EXPECT_EQ (manager.categoryNames.size(), 4u);
}

TEST_F (LibraryFixture, DefaultPatchRoundTrip)
{
    PatchConfig patch ("Current");
    // The fixture writes a default patch, which has to go before the failing load can be tested.
    // The save further down creates the file again.
    ASSERT_TRUE (primary.getChildFile ("default.wrakpatch").deleteFile());
    EXPECT_FALSE (manager.loadDefaultPatch (patch));
    EXPECT_EQ (patch.name, "Current");

    patch.sampleset_name = "Piano Set";
    patch.getOrCreateLayer()->name = "Layer";
    ASSERT_TRUE (manager.saveDefaultPatch (patch));

    PatchConfig back ("");
    ASSERT_TRUE (manager.loadDefaultPatch (back));
    EXPECT_EQ (back.name, "Current");
    // The layer must survive as well, so the default is stored as a whole chain and not just its
    // head.
    EXPECT_EQ (back.getChainLength(), 2);

    // No folder has been set on this manager, so there is nowhere to save and the call has to
    // report that.
    PatchConfigManager unset;
    EXPECT_FALSE (unset.saveDefaultPatch (patch));
}
