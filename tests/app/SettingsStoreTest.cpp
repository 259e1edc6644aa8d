/*
 * Saves and loads settings through SettingsStore in a new folder for each test, then checks both
 * the reported result and the files left on disk. Tests mostly save good data, cut, replace or
 * lock the files by hand, and load into a new AppState or ZVConfig, so that what they read must
 * come from disk. For the metronome presets the order of calls matters: a good load copies the
 * main file to the backup, and the next good save removes that copy. The last test needs no folder
 * and gives text straight to SettingsFile::parse.
 */
#include "AppTestSupport.h"

#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "audio/pitch/TemperamentStore.h"

namespace
{
    // GoogleTest builds a new fixture for each test, so no files carry over. The folder must stay
    // declared before the store, which is constructed from it.
    struct StoreFixture : ::testing::Test
    {
        juce::File folder = apptest::freshFolder();
        SettingsStore store { folder };
        AppState state;

        juce::File file (const char* name) const { return folder.getChildFile (name); }

        // Holds one preset, so a test may reach for presets[0] without a check.
        QuorAudio::MetronomePresetGroup group (const char* name)
        {
            QuorAudio::MetronomePresetGroup g;
            g.name = name;
            g.appendPreset (QuorAudio::MetronomePreset (201, 104));
            return g;
        }

        // The list given becomes the whole content of the file, because the groups a new ZVConfig
        // may bring are cleared first. A failed ASSERT_TRUE here leaves only this helper; the
        // calling test runs on.
        void saveGroups (std::initializer_list<const char*> names)
        {
            ZVConfig c;
            c.metronomeGroups.clear();
            for (auto* n : names)
                c.metronomeGroups.push_back (group (n));
            ASSERT_TRUE (store.saveMetronomePresets (c));
        }

        // Loads into a new ZVConfig, so a name from an earlier step cannot be mistaken for a
        // loaded one. Some tests call it only for its effect on the backup file.
        std::string firstGroupAfterLoad (bool expectedResult = true)
        {
            ZVConfig c;
            EXPECT_EQ (store.loadMetronomePresets (c), expectedResult);
            return c.metronomeGroups[0].name.toStdString();
        }
    };
}

TEST_F (StoreFixture, ConfigSaveAndLoad)
{
    // Stands in for the windows: the width 1024 reaches the file only if saveConfig asks this
    // source for the layout.
    struct Shell : WindowLayoutSource
    {
        void captureWindowLayout (WindowLayoutState& layout) override { layout.mainWidth = 1024; }
    } shell;

    state.config.windowLayoutSource = &shell;   // the windows are saved with the settings
    state.config.tempo = 88.0;
    state.config.output_only = true;
    state.config.custom_temperament = "Pythagorean";
    ASSERT_TRUE (store.saveConfig (state.config));

    // Has to be attached before the load, which passes the temperament's name on to it.
    TemperamentStore temperaments;
    AppState loaded;
    loaded.temperamentStore = &temperaments;
    // Set beforehand so that the check below proves the load clears the flag.
    loaded.config.output_only = true;
    ASSERT_TRUE (store.loadConfig (loaded));
    EXPECT_EQ (loaded.config.tempo, 88.0);
    EXPECT_EQ (loaded.config.mainWindowLayout.mainWidth, 1024);
    EXPECT_FALSE (loaded.config.output_only);   // never carried over a restart
    EXPECT_EQ (temperaments.getCurrentTemperamentName(), "Pythagorean");
}

TEST_F (StoreFixture, BrokenConfigLeavesValuesAndFile)
{
    // 88 differs from the 120 a new AppState starts with, so a value taken from a damaged file
    // would show.
    state.config.tempo = 88.0;
    ASSERT_TRUE (store.saveConfig (state.config));
    const auto full = apptest::readText (file (".config.xml"));

    // Three ways to be unusable: the last 40 characters missing, a well-formed root element whose
    // name differs only in case, and an empty file.
    for (const auto& text : { full.substring (0, full.length() - 40), juce::String ("<ZVconfig tempo=\"50.0\"/>"), juce::String() })
    {
        apptest::writeText (file (".config.xml"), text);
        AppState loaded;
        // A successful load clears this flag, so finding it still true shows that a refused file
        // changed nothing here.
        loaded.config.output_only = true;
        EXPECT_FALSE (store.loadConfig (loaded));
        EXPECT_EQ (loaded.config.tempo, 120.0);
        EXPECT_TRUE (loaded.config.output_only);
        EXPECT_FALSE (loaded.config.windowLayoutLoaded);
        EXPECT_EQ (apptest::readText (file (".config.xml")), text);
    }

    AppState missing;
    EXPECT_FALSE (SettingsStore (folder.getChildFile ("nowhere")).loadConfig (missing));
}

TEST_F (StoreFixture, ImportedTextCannotPullInOtherFiles)
{
    // The entity is defined only in this neighbouring file, so its text can reach patchname only
    // if the parser opens the DTD.
    file ("secret.dtd").replaceWithText ("<!ENTITY leak \"TOPSECRET\">");
    apptest::writeText (file (".config.xml"),
                        "<?xml version=\"1.0\"?>\n<!DOCTYPE ZVConfig SYSTEM \"secret.dtd\">\n"
                        "<ZVConfig patchname=\"&leak;\" tempo=\"90.0\"/>");

    // Whether the load succeeds is left open; only the leaked text would be a failure.
    AppState loaded;
    (void) store.loadConfig (loaded);
    EXPECT_EQ (loaded.config.patchname.find ("TOPSECRET"), std::string::npos);
}

TEST_F (StoreFixture, FailedWriteLeavesTheOldFile)
{
    state.config.tempo = 70.0;
    ASSERT_TRUE (store.saveConfig (state.config));
    const auto before = apptest::readText (file (".config.xml"));

    // Stays in force to the end of the test, so both saves below meet a folder that refuses
    // writes.
    apptest::LockedFolder lock (folder);
    if (! lock.ok())
        GTEST_SKIP() << "cannot make the folder refuse writes here";

    state.config.tempo = 140.0;
    EXPECT_FALSE (store.saveConfig (state.config));
    EXPECT_FALSE (store.savePrefs (state.prefs));
    EXPECT_EQ (apptest::readText (file (".config.xml")), before);
    // findFiles counts dot files too, so the one file is .config.xml.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1);   // no temporary left
}

TEST_F (StoreFixture, FirstSaveMakesNoBackup)
{
    saveGroups ({ "First" });
    EXPECT_TRUE (file (".met_presets.xml").existsAsFile());
    EXPECT_FALSE (file (".met_presets_backup.xml").exists());
    EXPECT_EQ (firstGroupAfterLoad(), "First");

    // A good load keeps a copy of the main file; the next good save removes it.
    EXPECT_EQ (apptest::readText (file (".met_presets_backup.xml")), apptest::readText (file (".met_presets.xml")));
    saveGroups ({ "Second" });
    EXPECT_FALSE (file (".met_presets_backup.xml").exists());
    EXPECT_EQ (firstGroupAfterLoad(), "Second");
}

TEST_F (StoreFixture, TruncatedMainFileFallsBackToTheBackup)
{
    saveGroups ({ "Good" });
    (void) firstGroupAfterLoad();   // makes the backup
    const auto good = apptest::readText (file (".met_presets.xml"));
    // A third of the text is no complete document, which sends the load to the backup.
    apptest::writeText (file (".met_presets.xml"), good.substring (0, good.length() / 3));

    EXPECT_EQ (firstGroupAfterLoad(), "Good");
    // Loading from the backup must not copy the broken main file over it.
    EXPECT_EQ (apptest::readText (file (".met_presets_backup.xml")), good);

    // Both broken: false, and the groups in memory stay.
    apptest::writeText (file (".met_presets_backup.xml"), "<ZVMetronomePresets");
    ZVConfig c;
    c.metronomeGroups = { group ("Memory") };
    EXPECT_FALSE (store.loadMetronomePresets (c));
    EXPECT_EQ (c.metronomeGroups[0].name, "Memory");
}

TEST_F (StoreFixture, BrokenMainFileNeverReplacesAGoodBackup)
{
    saveGroups ({ "Good" });
    (void) firstGroupAfterLoad();
    const auto good = apptest::readText (file (".met_presets.xml"));
    apptest::writeText (file (".met_presets.xml"), good.substring (0, 200));

    ZVConfig c;
    // c now holds the rescued groups and is what both saves below write.
    ASSERT_TRUE (store.loadMetronomePresets (c));   // from the backup

    {
        // The inner block ends the lock before the files are loaded and saved again.
        apptest::LockedFolder lock (folder);
        if (! lock.ok())
            GTEST_SKIP() << "cannot make the folder refuse writes here";

        EXPECT_FALSE (store.saveMetronomePresets (c));
    }

    // The save failed, yet the good copy survives.
    EXPECT_EQ (apptest::readText (file (".met_presets_backup.xml")), good);
    EXPECT_EQ (firstGroupAfterLoad(), "Good");

    // Once writing works again, the main file is rewritten from memory.
    ASSERT_TRUE (store.saveMetronomePresets (c));
    EXPECT_EQ (apptest::readText (file (".met_presets.xml")), good);
}

// A save whose text our reader would refuse (a name holding a code point beyond Unicode) reports
// failure and leaves the main file and its backup as they were, so the next start finds every group.
TEST_F (StoreFixture, ASavedFileThatDoesNotReadBackKeepsTheBackup)
{
    saveGroups ({ "Good" });
    (void) firstGroupAfterLoad();   // makes the backup
    const auto good = apptest::readText (file (".met_presets.xml"));

    // The highest Unicode code point is 0x10FFFF, so 0x110000 is the first value past it; the 0
    // ends the string.
    const juce::juce_wchar beyondUnicode[] = { 'X', 0x110000, 0 };
    ZVConfig c;
    // The group has the same name as the saved one, so only the comparisons of the whole text
    // would reveal an overwritten file.
    c.metronomeGroups = { group ("Good") };
    c.metronomeGroups[0].presets[0].name = juce::String (juce::CharPointer_UTF32 (beyondUnicode));

    EXPECT_FALSE (store.saveMetronomePresets (c));
    EXPECT_EQ (apptest::readText (file (".met_presets.xml")), good);
    EXPECT_EQ (apptest::readText (file (".met_presets_backup.xml")), good);
    EXPECT_EQ (firstGroupAfterLoad(), "Good");
}

TEST_F (StoreFixture, FailedPresetSaveKeepsTheOldMainFile)
{
    // No load follows this save, so there is no backup and the main file is the only copy to lose.
    saveGroups ({ "Old" });
    const auto old = apptest::readText (file (".met_presets.xml"));

    ZVConfig c;
    c.metronomeGroups = { group ("New") };
    {
        apptest::LockedFolder lock (folder);
        if (! lock.ok())
            GTEST_SKIP() << "cannot make the folder refuse writes here";

        EXPECT_FALSE (store.saveMetronomePresets (c));
        EXPECT_FALSE (store.saveDronePresets (c));
    }

    EXPECT_EQ (apptest::readText (file (".met_presets.xml")), old);
}

TEST_F (StoreFixture, DronePresetsHaveNoBackup)
{
    ZVConfig c;
    c.insertSequenceGroup (0)->name = "Mine";
    ASSERT_TRUE (store.saveDronePresets (c));

    ZVConfig read;
    ASSERT_TRUE (store.loadDronePresets (read));
    EXPECT_EQ (read.sequenceGroups[0].name, "Mine");
    // Still one file after a save and a good load, where metronome presets would have gained a
    // backup.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (StoreFixture, PrefsLoadMirrorsTheBendRange)
{
    state.prefs.midi_bendrange = 7;
    ASSERT_TRUE (store.savePrefs (state.prefs));

    AppState loaded;
    ASSERT_TRUE (store.loadPrefs (loaded));
    EXPECT_EQ (loaded.prefs.midi_bendrange, 7);
    EXPECT_EQ (loaded.midiBendRange, 7.0f);

    // Well-formed, but with the root element of the configuration, which the preferences refuse.
    apptest::writeText (file (".qxprefs"), "<ZVConfig midi_bendrange=\"3\"/>");
    AppState rejected;
    EXPECT_FALSE (store.loadPrefs (rejected));
    // The starting values 2 and 12 differ, which shows that a refused load does not mirror the
    // range either.
    EXPECT_EQ (rejected.prefs.midi_bendrange, 2);
    EXPECT_EQ (rejected.midiBendRange, 12.0f);
}

TEST (SettingsFileParse, EveryCutOfAFileIsRejected)
{
    // A configuration cut at any point (a crash while another program wrote it, a full disk)
    // must not load half its attributes.
    ZVConfig c;
    c.windowLayoutPresets.push_back ({ "P", {} });
    const auto text = c.writeToXml()->toString();

    // Cuts at 0, 7, 14 and so on, beginning with empty text. The last 3 characters are left out
    // because the text ends in a line break, and losing only that would still leave a whole
    // document.
    for (int cut = 0; cut < text.length() - 3; cut += 7)
        EXPECT_EQ (SettingsFile::parse (text.substring (0, cut)), nullptr) << cut;

    // The uncut text must pass, or a parser that refused everything would satisfy the loop.
    EXPECT_NE (SettingsFile::parse (text), nullptr);
    EXPECT_EQ (SettingsFile::parse ("<ZVConfig tempo=\"60.0\"/>junk"), nullptr);
}
