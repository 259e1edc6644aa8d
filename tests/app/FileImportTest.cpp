// Files imported the way a user brings them in: dropped or chosen, each kind landing where it
// belongs with its message, hostile files refused with nothing stored changed.
#include "AppTestSupport.h"
#include "CraftedZip.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/PrivateTempFolder.h"
#include "app/ZipEntryNames.h"
#include "app/stats/StatsManager.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "audio/sound/exercises/DroneSequencePresetGroup.h"
#include "support/TestSignals.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace
{
using QuorAudio::DroneSequencePreset;
using QuorAudio::DroneSequencePresetGroup;
using QuorAudio::MetronomePresetGroup;

// Feeds files from an incoming folder through ActionBridge::importFile and checks where their
// content ends up: the preset groups in the configuration, the recordings folder, the temperament
// store or the statistics database. SetUp points the state at folders under one fresh root and at
// the temperament store before it builds the bridge, whose bubble messages are collected for
// comparison. The write helpers produce their input with the program's own writers. Statistics
// tests must call openStats first, since the other tests run without a statistics store.
struct ImportFixture : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::File root = apptest::freshFolder();
    juce::File incoming = root.getChildFile ("incoming");
    juce::File recordings = root.getChildFile ("Recordings");
    AppState state;
    std::unique_ptr<TemperamentStore> temperaments = std::make_unique<TemperamentStore>();
    std::unique_ptr<StatsManager> stats;
    std::unique_ptr<ActionBridge> bridge;
    juce::StringArray bubbles;

    void SetUp() override
    {
        incoming.createDirectory();
        state.dataFolder = root.getChildFile ("data");
        // The data folder is created here, but the recordings folder is not: audio imports have to
        // succeed without finding it in place.
        state.dataFolder.createDirectory();
        state.recordingsLocation = juce::URL (recordings);
        state.exportFolder = root.getChildFile ("export");
        state.temperamentStore = temperaments.get();
        bridge = std::make_unique<ActionBridge> (state);
        bridge->bubbleMessageHandler = [this] (const juce::String& text, int ms, int width)
        {
            // Checked inside the handler, so the duration and width hold for every message shown
            // in these tests.
            EXPECT_EQ (ms, 2000);
            EXPECT_EQ (width, 100);
            bubbles.add (text);
        };
    }

    void TearDown() override
    {
        // The bridge goes first because it was built on the state. The state's raw pointer is then
        // cleared before the store it points to is deleted.
        bridge = nullptr;
        state.statsManager = nullptr;
        stats = nullptr;
    }

    // With no message yet the result is "(none)", so a test that expects one fails with a readable
    // text.
    juce::String lastBubble() const { return bubbles.isEmpty() ? juce::String ("(none)") : bubbles[bubbles.size() - 1]; }

    juce::File writeGroup (const juce::String& fileName, const juce::String& groupName)
    {
        MetronomePresetGroup group;
        group.name = groupName;
        // Two default presets; the count is what later shows that a group came through an export
        // and import complete.
        group.presets.resize (2);
        auto f = incoming.getChildFile (fileName);
        EXPECT_TRUE (group.writeToXmlFile (f.getFullPathName().toStdString()));
        return f;
    }

    juce::File writeExercise (const juce::String& fileName, const juce::String& name)
    {
        DroneSequencePreset exercise;
        exercise.name = name;
        auto f = incoming.getChildFile (fileName);
        EXPECT_TRUE (f.replaceWithText (exercise.writeToXml()->toString()));
        return f;
    }

    juce::File writeCollection (const juce::String& fileName, const juce::String& name)
    {
        DroneSequencePresetGroup collection;
        collection.name = name;
        // Three presets, so that a renamed collection can still be recognised by its size.
        collection.presets.resize (3);
        auto f = incoming.getChildFile (fileName);
        EXPECT_TRUE (f.replaceWithText (collection.writeToXml()->toString()));
        return f;
    }

    juce::File writeWav (const juce::String& fileName)
    {
        auto f = incoming.getChildFile (fileName);
        EXPECT_TRUE (zvtest::TestSignals::writeWav (zvtest::TestSignals::sine (440.0, 48000.0, 4800, 0.5f, 1), 48000.0, f));
        return f;
    }

    /** A statistics database of ours holding one session, written by the store itself. */
    juce::File writeStatsDatabase (const juce::File& f, double sessionTime)
    {
        StatsManager writer (StatsManager::Threading::direct);
        writer.setDatabaseFile (f.getFullPathName().toStdString());
        SessionRecord session;
        session.timestamp = sessionTime;
        session.duration = 60.0;
        writer.addSession (session);
        // Closed before the file is handed on, so that the tests can copy it, cut it or open it
        // through another connection.
        writer.closeDatabase();
        return f;
    }

    void openStats()
    {
        stats = std::make_unique<StatsManager> (StatsManager::Threading::direct);
        state.statsManager = stats.get();
        // The file is filled by a separate writer, closed again, and only then opened by the store
        // under test. Time 1000 marks the database as ours; imported ones use other times.
        writeStatsDatabase (state.dataFolder.getChildFile (".stats.db"), 1000.0);
        stats->setDatabaseFile (state.dataFolder.getChildFile (".stats.db").getFullPathName().toStdString());
    }

    double firstSessionTime()
    {
        SessionTotals totals;
        // The earliest session time tells which database is open: 1000 is ours, 5000 an imported
        // one. The result is -1 when the query fails, which equals none of the times used.
        return stats->getSessionTotalsForRange (0.0, 1.0e10, totals) ? totals.first_time : -1.0;
    }

    // Tests compare this with a count taken beforehand, so they do not depend on the groups a new
    // configuration starts with.
    int groupCount() const { return (int) state.config.metronomeGroups.size(); }
    int collectionCount() const { return (int) state.config.sequenceGroups.size(); }
};

// Packs files under their bare names, without folders, so an importer can judge an entry only by
// its name and content.
juce::File zipOf (const juce::File& zip, const std::vector<juce::File>& files)
{
    juce::ZipFile::Builder builder;
    for (auto& f : files)
        builder.addFile (f, 9, f.getFileName());
    juce::FileOutputStream out (zip);
    // A JUCE FileOutputStream opens an existing file at its end. Without the rewind and the
    // truncation, building an archive twice at one path would append the second to the first.
    out.setPosition (0);
    out.truncate();
    builder.writeToStream (out, nullptr);
    return zip;
}
} // namespace

TEST_F (ImportFixture, EachSingleFileKindLandsWhereItBelongs)
{
    const int groups = groupCount();
    const int collections = collectionCount();

    // A metronome group as ".xml" and as ".zvtmetgroup": added under the name it was read with.
    EXPECT_TRUE (bridge->importFile (writeGroup ("g.xml", "Warm-up"), false));
    EXPECT_EQ (lastBubble(), "Imported metronome group!");
    EXPECT_TRUE (bridge->importFile (writeGroup ("g.zvtmetgroup", "Warm-up"), false));
    // Both files hold a group called "Warm-up", and both are added: metronome groups may share a
    // name, unlike the collections below.
    ASSERT_EQ (groupCount(), groups + 2);
    EXPECT_EQ (state.config.metronomeGroups.back().name, "Warm-up");

    // An exercise collection whose name exists is added with a numbered name.
    EXPECT_TRUE (bridge->importFile (writeCollection ("c.zvtexgroup", "Scales"), false));
    EXPECT_TRUE (bridge->importFile (writeCollection ("c2.xml", "Scales"), false));
    EXPECT_EQ (lastBubble(), "Imported exercise group!");
    ASSERT_EQ (collectionCount(), collections + 2);
    EXPECT_NE (state.config.sequenceGroups.back().name, "Scales");
    // The name has changed, so the three presets confirm that the last collection is the one just
    // read.
    EXPECT_EQ (state.config.sequenceGroups.back().presets.size(), 3u);

    // A single exercise joins "Imported Exercises".
    EXPECT_TRUE (bridge->importFile (writeExercise ("e.zvtex", "Long tones"), false));
    EXPECT_EQ (lastBubble(), "Imported exercise!");
    auto* imported = state.config.getImportedExercisesGroup();
    // Exactly one preset: the group for imported exercises was empty until now.
    ASSERT_EQ (imported->presets.size(), 1u);
    EXPECT_EQ (imported->presets[0].name, "Long tones");

    // Audio goes into the recordings folder; a second copy gets a bracketed number; the
    // extension test ignores case.
    auto wav = writeWav ("Take.WAV");
    EXPECT_TRUE (bridge->importFile (wav, false));
    EXPECT_EQ (lastBubble(), "Imported audio file!");
    // The source was kept by the first import, so the same file can be imported again to force a
    // name clash.
    EXPECT_TRUE (bridge->importFile (wav, false));
    EXPECT_TRUE (recordings.getChildFile ("Take.WAV").existsAsFile());
    EXPECT_TRUE (recordings.getChildFile ("Take(2).WAV").existsAsFile());
    EXPECT_TRUE (wav.existsAsFile());

    // Temperaments are added, yet the result stays false.
    ASSERT_TRUE (temperaments->addUserTemperament ("Mine", "M", { 0, 0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    auto zvtemp = incoming.getChildFile ("t.zvtemp");
    ASSERT_TRUE (zvtemp.replaceWithText (temperaments->createExportJson ({ "Mine" })));
    // Removed after the export, so that the count taken next can rise only through the imported
    // file.
    ASSERT_TRUE (temperaments->removeUserTemperament ("Mine"));
    const int before = temperaments->getNumUserTemperaments();
    EXPECT_FALSE (bridge->importFile (zvtemp, false));
    EXPECT_EQ (lastBubble(), "Imported temperaments!");
    EXPECT_EQ (temperaments->getNumUserTemperaments(), before + 1);

    // A drill chart becomes a group named after the file.
    auto csv = incoming.getChildFile ("Halftime Show.csv");
    ASSERT_TRUE (csv.replaceWithText ("set,count,tempo\r\n1,0,120\r\n2,16,120\r\n3,24,96\r\n"));
    EXPECT_TRUE (bridge->importFile (csv, false));
    EXPECT_EQ (lastBubble(), "Imported preset group from CSV!");
    EXPECT_EQ (state.config.metronomeGroups.back().name, "Halftime Show");
    // One preset for each of the three data rows, including the first with a count of 0; the
    // header row gives none.
    EXPECT_EQ (state.config.metronomeGroups.back().presets.size(), 3u);
}

TEST_F (ImportFixture, FilesOfNoKnownKindAreIgnoredSilently)
{
    auto flac = incoming.getChildFile ("tune.flac");
    ASSERT_TRUE (flac.replaceWithText ("fLaC not really"));
    auto text = incoming.getChildFile ("notes.txt");
    ASSERT_TRUE (text.replaceWithText ("just words"));

    for (auto& f : { flac, text })
    {
        // The flag asks for the source to be deleted, which makes the check below meaningful: a
        // file that was not imported must survive even then.
        EXPECT_FALSE (bridge->importFile (f, true)) << f.getFileName();
        EXPECT_TRUE (f.existsAsFile()) << "an ignored file is not removed";
    }

    EXPECT_TRUE (bubbles.isEmpty());
}

TEST_F (ImportFixture, ArchivesImportByTheirKindsInOrder)
{
    const int groups = groupCount();

    // Groups and an exercise: the exercise import's kind and result are reported.
    auto both = zipOf (incoming.getChildFile ("both.zip"),
                       { writeGroup ("a.zvtmetgroup", "A"), writeExercise ("x.zvtex", "X") });
    EXPECT_TRUE (bridge->importFile (both, false));
    // Both kinds were imported, but the last message names only the exercises. The group count
    // below is what proves that the group arrived too.
    EXPECT_EQ (lastBubble(), "Imported exercise presets!");
    EXPECT_EQ (groupCount(), groups + 1);

    // Audio from a bundle we exported goes into a dated folder; others into one named after the zip.
    auto exported = zipOf (incoming.getChildFile ("ZVTExportedAudioFiles.zip"), { writeWav ("one.wav"), writeWav ("two.wav") });
    EXPECT_TRUE (bridge->importFile (exported, false));
    EXPECT_EQ (lastBubble(), "Imported audio files!");
    const auto dated = recordings.getChildFile (juce::Time::getCurrentTime().formatted ("Imported_%Y-%m-%d"));
    EXPECT_TRUE (dated.getChildFile ("one.wav").existsAsFile());
    EXPECT_TRUE (dated.getChildFile ("two.wav").existsAsFile());

    auto lesson = zipOf (incoming.getChildFile ("Lesson 3.zip"), { writeWav ("scale.wav") });
    EXPECT_TRUE (bridge->importFile (lesson, false));
    // The folder takes the archive's name without its extension, space included: "Lesson 3.zip"
    // fills "Lesson 3".
    EXPECT_TRUE (recordings.getChildFile ("Lesson 3").getChildFile ("scale.wav").existsAsFile());

    // Nothing of a known kind.
    auto words = zipOf (incoming.getChildFile ("words.zip"), { incoming.getChildFile ("w.txt") });
    incoming.getChildFile ("w.txt").replaceWithText ("hello");
    zipOf (words, { incoming.getChildFile ("w.txt") });
    EXPECT_FALSE (bridge->importFile (words, false));
    // An archive without usable content gets a message, while a loose file of an unknown kind is
    // ignored without one.
    EXPECT_EQ (lastBubble(), "Failed to import file!");
}

TEST_F (ImportFixture, HostileArchivesLeaveNothingOutsideAndChangeNothing)
{
    const int groups = groupCount();
    // This is where the escapes aim. From a subfolder such as Recordings/hostile0, the entry
    // "../../escaped.wav" climbs two levels and resolves to escaped.wav directly under the root.
    auto outside = root.getChildFile ("escaped.wav");
    // The content is a real exported group, so an archive holding it can be refused only for its
    // entry names.
    const auto group = writeGroup ("g.zvtmetgroup", "Evil").loadFileAsString();

    // Refused archives show the failure; the link entry is skipped and the rest lands inside.
    struct Case { const char* what; apptest::CraftedZip zip; bool refused = true; };
    std::vector<Case> cases;
    cases.push_back ({ "dot-dot audio", apptest::CraftedZip().file ("ok.wav", "RIFF").file ("../../escaped.wav", "RIFF") });
    cases.push_back ({ "absolute audio", apptest::CraftedZip().file ("ok.wav", "RIFF").file (outside.getFullPathName(), "RIFF") });
    // The link is named like an audio file and points at the root. If it were created and
    // followed, the second entry would be written through it to the root's escaped.wav.
    cases.push_back ({ "link out", apptest::CraftedZip().link ("ok.wav", root.getFullPathName()).file ("ok.wav/escaped.wav", "RIFF"), false });
    // The group entry is valid by itself. One bad name must refuse the whole archive, so the group
    // count may not change either.
    cases.push_back ({ "dot-dot group", apptest::CraftedZip().file ("g.zvtmetgroup", group).file ("../escaped.wav", "x") });
    // The entry holds four bytes but declares 0x7fffffff, which is one byte short of 2 GiB.
    cases.push_back ({ "huge size", apptest::CraftedZip().declared ("big.wav", "RIFF", 0x7fffffff) });
    // In UTF-8 the byte e9 must be followed by continuation bytes, and "t" is not one. The entry
    // is marked as made on Unix, so the name is not read in the legacy code page as the Windows
    // and MS-DOS names in the next test are.
    cases.push_back ({ "name not UTF-8", apptest::CraftedZip().file ("ok.wav", "RIFF").rawNamed ("\xe9t\xe9.wav", "RIFF", ZipEntryNames::hostUnix) });
    // The bytes e2 94 open a three-byte UTF-8 character, but the dot of the extension follows
    // where its last byte belongs.
    cases.push_back ({ "group name cut short", apptest::CraftedZip().rawNamed ("g\xe2\x94.zvtmetgroup", group, ZipEntryNames::hostMsDos, true) });

    int n = 0;
    for (auto& c : cases)
    {
        // A number in each name keeps the archives apart, and with them any recordings subfolders
        // named after them.
        auto zip = incoming.getChildFile ("hostile" + juce::String (n++) + ".zip");
        ASSERT_TRUE (c.zip.writeTo (zip)) << c.what;
        EXPECT_EQ (bridge->importFile (zip, false), ! c.refused) << c.what;
        // Only the start is compared, because the failure text differs with the kind of content
        // found.
        EXPECT_EQ (lastBubble().startsWith ("Failed to import"), c.refused) << c.what << ": " << lastBubble();
        EXPECT_FALSE (outside.exists()) << c.what;
        // Catches "../../escaped.wav" resolved from the recordings folder itself, which would land
        // one level above the root.
        EXPECT_FALSE (root.getParentDirectory().getChildFile ("escaped.wav").exists()) << c.what;
    }

    EXPECT_EQ (groupCount(), groups);
    // The search is recursive, since a link could sit inside a subfolder made for one of the
    // archives.
    for (auto& f : recordings.findChildFiles (juce::File::findFilesAndDirectories, true))
        EXPECT_FALSE (f.isSymbolicLink()) << f.getFullPathName();

    // No half-filled recordings subfolder stays behind.
    for (auto& f : recordings.findChildFiles (juce::File::findDirectories, false))
        EXPECT_GT (f.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << f.getFullPathName();
}

// A bundle zipped on Windows names its entries in code page 437, without the UTF-8 flag.
TEST_F (ImportFixture, BundlesNamedInTheLegacyCodePageImport)
{
    const int groups = groupCount();
    const auto group = writeGroup ("g.zvtmetgroup", "Etude").loadFileAsString();
    auto zip = incoming.getChildFile ("Lesson.zip");
    // In code page 437 the byte 90 is É and e1 is ß, so the names read "Étude.zvtmetgroup" and
    // "Große Terz.wav". The second literal is split after \xe1 because the following "e" would
    // otherwise be taken as another hex digit.
    ASSERT_TRUE (apptest::CraftedZip()
                     .rawNamed ("\x90tude.zvtmetgroup", group, ZipEntryNames::hostWindowsNtfs)
                     .rawNamed ("Gro\xe1" "e Terz.wav", "RIFF", ZipEntryNames::hostMsDos)
                     .writeTo (zip));

    EXPECT_TRUE (bridge->importFile (zip, false));
    EXPECT_EQ (groupCount(), groups + 1);
    // The archive holds a group and audio, and the audio message comes last, so the group is
    // checked by its count.
    EXPECT_EQ (lastBubble(), "Imported audio files!");
    EXPECT_TRUE (recordings.getChildFile ("Lesson").getChildFile (juce::String::fromUTF8 ("Große Terz.wav")).existsAsFile());
}

TEST_F (ImportFixture, XmlWithADocumentTypeIsRefused)
{
    auto secret = root.getChildFile ("secret.txt");
    ASSERT_TRUE (secret.replaceWithText ("private"));
    auto evil = incoming.getChildFile ("evil.xml");
    // The document type points to an existing local file, so a parser that followed it would find
    // something to read.
    ASSERT_TRUE (evil.replaceWithText ("<?xml version=\"1.0\"?>\n<!DOCTYPE MetroPresetGroup SYSTEM \"" + secret.getFullPathName()
                                       + "\">\n<MetroPresetGroup name=\"x\"/>\n"));
    const int groups = groupCount();
    EXPECT_FALSE (bridge->importFile (evil, false));
    EXPECT_EQ (groupCount(), groups);
}

TEST_F (ImportFixture, AStatisticsDatabaseReplacesOursOnlyWhenArmedAndSound)
{
    openStats();
    // Without this baseline the later checks for an unchanged 1000 would prove nothing.
    ASSERT_EQ (firstSessionTime(), 1000.0);
    const auto ours = state.dataFolder.getChildFile (".stats.db");

    // Not armed: nothing happens, nothing is said.
    auto theirs = writeStatsDatabase (incoming.getChildFile ("phone.db"), 5000.0);
    EXPECT_FALSE (bridge->importFile (theirs, false));
    EXPECT_TRUE (bubbles.isEmpty());
    EXPECT_EQ (firstSessionTime(), 1000.0);

    // Hostile or broken databases are refused with a message; ours stays as it was.
    auto notOurs = incoming.getChildFile ("other.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ (sqlite3_open (notOurs.getFullPathName().toRawUTF8(), &db), SQLITE_OK);
        // A well-formed SQLite file with a foreign table, so it can be refused only for what it
        // contains.
        sqlite3_exec (db, "CREATE TABLE contacts (name TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close (db);
    }
    auto truncated = incoming.getChildFile ("cut.db");
    {
        juce::MemoryBlock bytes;
        theirs.loadFileAsData (bytes);
        // Keeping the first third leaves the start of a genuine database in place while the rest
        // of its pages are gone.
        bytes.setSize (bytes.getSize() / 3);
        truncated.replaceWithData (bytes.getData(), bytes.getSize());
    }
    auto fake = incoming.getChildFile ("fake.db");
    fake.replaceWithText ("SQLite format 3 but not really");
    auto empty = incoming.getChildFile ("empty.db");
    // SQLite opens a file of zero bytes as a new, empty database, so opening it without an error
    // does not show that it holds statistics.
    empty.create();
    auto farFuture = writeStatsDatabase (incoming.getChildFile ("future.db"), 3.2e11);   // after the year 9999

    for (auto& bad : { notOurs, truncated, fake, empty, farFuture })
    {
        // Armed anew on each pass, because an attempt uses the arming up even when it fails, as
        // the check below shows.
        bridge->getFileExchange().statsImportArmed = true;
        EXPECT_FALSE (bridge->importFile (bad, false)) << bad.getFileName();
        EXPECT_EQ (lastBubble(), "Failed to import statistic database!") << bad.getFileName();
        EXPECT_FALSE (bridge->getFileExchange().statsImportArmed);
        // Reading the time through the store also shows that our database is still open after the
        // refusal.
        EXPECT_EQ (firstSessionTime(), 1000.0) << bad.getFileName();
    }

    // A sound one replaces ours, after a backup of ours.
    bridge->getFileExchange().statsImportArmed = true;
    // The result is false even for a successful import, so success is read from the message and
    // the database instead.
    EXPECT_FALSE (bridge->importFile (theirs, false));
    EXPECT_EQ (lastBubble(), "Imported statistic database!");
    EXPECT_FALSE (bridge->getFileExchange().statsImportArmed);
    EXPECT_TRUE (stats->isDatabaseOpen());
    EXPECT_EQ (firstSessionTime(), 5000.0);
    // Exactly one backup after five refusals and one success: the refused files did not cause any.
    EXPECT_EQ (state.dataFolder.findChildFiles (juce::File::findFiles, false, "stats_backup_*.db").size(), 1);
    EXPECT_TRUE (ours.existsAsFile());
}

// The user's file is checked on a copy: the check opens it for writing, and SQLite folds a
// write-ahead log into its database (and removes the log) when it closes it.
TEST_F (ImportFixture, AnImportedDatabaseIsCheckedOnACopyWithItsLog)
{
    openStats();
    auto theirs = writeStatsDatabase (incoming.getChildFile ("phone.db"), 5000.0);
    const auto log = incoming.getChildFile ("phone.db-wal");
    {
        // A later session only in the log, as a phone's copy taken while its app ran holds it.
        sqlite3* db = nullptr;
        ASSERT_EQ (sqlite3_open (theirs.getFullPathName().toRawUTF8(), &db), SQLITE_OK);
        // With automatic checkpoints off, the inserted session stays in the log and does not reach
        // the main database file.
        ASSERT_EQ (sqlite3_exec (db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                     "INSERT INTO sessions (timestamp, duration) VALUES (3000, 60);",
                                 nullptr, nullptr, nullptr), SQLITE_OK);
        const auto held = incoming.getChildFile ("held");
        held.createDirectory();
        // Both files are copied while the connection is open, because closing it folds the log
        // into the database and deletes it.
        ASSERT_TRUE (theirs.copyFileTo (held.getChildFile ("phone.db")));
        ASSERT_TRUE (log.copyFileTo (held.getChildFile ("phone.db-wal")));
        sqlite3_close (db);
        // The copies go back over the closed database, which restores the pair as it was with the
        // log still unmerged.
        ASSERT_TRUE (held.getChildFile ("phone.db").moveFileTo (theirs));
        ASSERT_TRUE (held.getChildFile ("phone.db-wal").moveFileTo (log));
    }
    juce::MemoryBlock databaseBefore, logBefore;
    ASSERT_TRUE (theirs.loadFileAsData (databaseBefore));
    ASSERT_TRUE (log.loadFileAsData (logBefore));
    // An empty log would let the test pass without any session having been read from it.
    ASSERT_GT (logBefore.getSize(), 0u);

    bridge->getFileExchange().statsImportArmed = true;
    (void) bridge->importFile (theirs, false);
    EXPECT_EQ (lastBubble(), "Imported statistic database!");
    // The main file holds the session at 5000 and only the log holds the one at 3000. The earliest
    // time is 3000 only if the log was imported too; without it the result would be 5000.
    EXPECT_EQ (firstSessionTime(), 3000.0);

    juce::MemoryBlock databaseAfter, logAfter;
    EXPECT_TRUE (theirs.loadFileAsData (databaseAfter));
    EXPECT_TRUE (log.loadFileAsData (logAfter));
    EXPECT_TRUE (databaseAfter == databaseBefore);
    EXPECT_TRUE (logAfter == logBefore);
    // The database and its log make two; a shared-memory file left by opening the original in
    // place would be a third.
    EXPECT_EQ (incoming.findChildFiles (juce::File::findFiles, false, "phone.db*").size(), 2);
    EXPECT_EQ (state.dataFolder.findChildFiles (juce::File::findDirectories, false, "*").size(), 0)
        << "no staging folder is left";
}

TEST_F (ImportFixture, WhatTheShareJobExportsImportsBack)
{
    auto groupFile = writeGroup ("Band.zvtmetgroup", "Band");
    auto exerciseFile = writeExercise ("Tones.zvtex", "Tones");
    auto zip = root.getChildFile ("ZVTExportedMetronomeFiles.zip");
    // The archive is written directly by a static function, so no job pool or message loop is
    // needed here.
    ASSERT_TRUE (FileExchange::writeShareZip ({ groupFile.getFullPathName(), exerciseFile.getFullPathName() }, zip));

    const int groups = groupCount();
    EXPECT_TRUE (bridge->importFile (zip, false));
    ASSERT_EQ (groupCount(), groups + 1);
    EXPECT_EQ (state.config.metronomeGroups.back().name, "Band");
    // Two presets, as writeGroup made them, so the content survived the round trip and not just
    // the name.
    EXPECT_EQ (state.config.metronomeGroups.back().presets.size(), 2u);
    EXPECT_EQ (state.config.getImportedExercisesGroup()->presets.back().name, "Tones");
}

// Imports unpack and check files in such folders: no other user can look in or plant a name
// first, and two imports (or two copies of the program) never share one.
TEST (PrivateTempFolders, AreNewPrivateAndGoneWithTheirContent)
{
    const auto root = apptest::freshFolder();
    // Keeps the path beyond the block, so that the folder can be looked for after its owner is
    // gone.
    juce::File kept;
    {
        // The same prefix and parent for both, so the difference in their paths must come from the
        // class itself.
        PrivateTempFolder one ("zv_import_", root), two ("zv_import_", root);
        ASSERT_TRUE (one.isValid());
        ASSERT_TRUE (two.isValid());
        EXPECT_NE (one.getFolder(), two.getFolder());
        struct stat info {};
        // lstat describes the entry itself, where stat would follow a symbolic link and report its
        // target.
        ASSERT_EQ (::lstat (one.getFolder().getFullPathName().toRawUTF8(), &info), 0);
        // The mask drops the file type bits; what remains must be full access for the owner and
        // none for group or others.
        EXPECT_EQ (info.st_mode & 0777, 0700u);
        // Creates the subfolder as well, so the removal below has to cope with nested content.
        ASSERT_TRUE (one.getFolder().getChildFile ("a/b.txt").create().wasOk());
        kept = one.getFolder();
    }
    EXPECT_FALSE (kept.exists());
    // Counted in the parent, so this covers the second folder too, whose path was not kept.
    EXPECT_EQ (root.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    // A parent that is not a folder gives no folder, rather than one somewhere else.
    PrivateTempFolder nowhere ("zv_import_", root.getChildFile ("missing"));
    EXPECT_FALSE (nowhere.isValid());
}
