// File import: one dispatcher for every file that reaches the program from outside. The file
// work (prepareImport) touches nothing but files and runs on the job thread for imports in
// the background; applyImport takes its outcome into the configuration and the stores on the
// message thread.

#include "app/FileExchangePrepared.h"
#include "app/AppState.h"
#include "app/ResourcePackUnpacker.h"
#include "app/ZipEntryNames.h"
#include "app/stats/SqliteConnection.h"
#include "app/stats/StatsDatabaseCheck.h"
#include "app/stats/StatsManager.h"
#include "audio/metronome/DrillChartConverter.h"
#include "audio/pitch/SafeXml.h"
#include "audio/pitch/TemperamentStore.h"

#include <sqlite3.h>

namespace
{
    using Prepared = FileExchange::Prepared;

    // The extensions must be given with their leading dot, as getFileExtension returns one:
    // "Take.WAV" gives ".WAV" and matches ".wav" because case is ignored. A name without a dot
    // gives empty text, which matches none of the lists used here.
    bool hasExtension (const juce::File& file, std::initializer_list<const char*> extensions)
    {
        const auto ext = file.getFileExtension();

        for (auto* e : extensions)
            if (ext.equalsIgnoreCase (e))
                return true;

        return false;
    }

    // Goes by the name alone, so it also works on archive entry names that have no file on disk.
    bool isAudioFile (const juce::File& f)    { return hasExtension (f, { ".wav", ".aif", ".aiff", ".m4a", ".mp3" }); }
    bool isExerciseFile (const juce::File& f) { return hasExtension (f, { ".zvtex", ".zvtexgroup" }); }

    /** True when the file is a zip with entries, whatever their names. */
    bool isArchive (const juce::File& file)
    {
        // The content decides, not the extension. prepareImport asks this first, so a zip renamed
        // to "song.wav" is still treated as an archive, while a zip without entries falls through
        // to the tests by extension.
        return file.existsAsFile() && juce::ZipFile (file).getNumEntries() > 0;
    }

    /** The archive's entry names as text; nothing when one cannot be decoded. */
    std::optional<juce::StringArray> archiveEntryNames (const juce::File& file)
    {
        juce::ZipFile zip (file);
        return ZipEntryNames::read (file, zip);
    }

    // Extraction and the later search for records both take the path from here, so they cannot
    // disagree on where the files are.
    juce::File unpackedFolderOf (const PrivateTempFolder& temporary)
    {
        return temporary.getFolder().getChildFile ("archive");
    }

    juce::File recordingsFolderOf (const AppState& state)
    {
        // An empty file stands for "no local recordings folder"; the audio steps test for it and
        // fail instead of writing somewhere else.
        if (! state.recordingsLocation.isLocalFile())
            return {};

        return state.recordingsLocation.getLocalFile();
    }

    /** The archive unpacked into "archive" in a new private temporary folder (where nobody
        else can look or interfere, and removed with it); nothing on failure. */
    std::unique_ptr<PrivateTempFolder> extractToTemporaryFolder (const juce::File& zip)
    {
        auto temporary = std::make_unique<PrivateTempFolder> ("zv_import_");

        // Validity is tested first, so nothing is unpacked without a private folder. Returning
        // here destroys the folder object, and whatever a failed extraction had already written
        // goes with it.
        if (! temporary->isValid() || ResourcePackUnpacker().extract (zip, unpackedFolderOf (*temporary)).failed())
            return nullptr;

        return temporary;
    }

    /** The file's text when it reads as XML with a root element (through the safe reader). */
    std::unique_ptr<juce::XmlElement> parseIfXml (const juce::File& file)
    {
        return QuorAudio::SafeXml::parseFile (file);
    }

    /** A statistics database fit to replace ours: a non-empty SQLite file that passes the
        integrity check, holds only our kind of schema, no time the calendar cannot name, and
        has the sessions table. */
    bool isUsableStatsDatabase (const juce::File& file)
    {
        const auto path = file.getFullPathName().toStdString();

        // Size is tested first because SQLite opens a zero-byte file as a valid, empty database.
        // Both checks return a description of the problem, so empty text means passed.
        if (file.getSize() <= 0 || StatsDatabaseCheck::findProblem (path).isNotEmpty()
            || StatsDatabaseCheck::findTimeOutsideCalendar (path).isNotEmpty())
            return false;

        sqlite3* db = nullptr;
        bool hasSessions = false;

        // Read-only, so a missing file is not created and the copy is not changed by this query.
        if (sqlite3_open_v2 (file.getFullPathName().toRawUTF8(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        {
            sqlite3_stmt* st = nullptr;

            if (sqlite3_prepare_v2 (db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1",
                                    -1, &st, nullptr) == SQLITE_OK)
            {
                sqlite3_bind_text (st, 1, "sessions", -1, SQLITE_STATIC);
                // Table names are unique within a schema, so the count is 1 when the table is
                // there and 0 when it is not. If the open, the prepare or the step fails,
                // hasSessions stays false and the file is refused.
                hasSessions = sqlite3_step (st) == SQLITE_ROW && sqlite3_column_int (st, 0) == 1;
            }

            // The statement has to go before the connection, as sqlite3_close refuses to close
            // while one is outstanding. Both calls accept null, and a handle from a failed open
            // must be closed too, so neither depends on success above.
            sqlite3_finalize (st);
        }

        sqlite3_close (db);
        return hasSessions;
    }

    /** Copies the database with the journal or write-ahead log beside it (what SQLite would
        read as its content) into folder; the copy of the main file, or an empty file. */
    juce::File copyDatabaseInto (const juce::File& database, const juce::File& folder)
    {
        const auto copy = folder.getChildFile ("imported.db");

        if (! database.existsAsFile() || ! database.copyFileTo (copy))
            return {};

        for (auto* suffix : { "-journal", "-wal" })
        {
            // SQLite finds these files by the database's name, so they are renamed along with it:
            // "mine.db-wal" becomes "imported.db-wal".
            const auto side = database.getSiblingFile (database.getFileName() + suffix);

            // A missing side file is normal. One that exists but cannot be copied fails the whole
            // copy, since the main file alone may lack committed changes or hold half of an
            // interrupted one.
            if (side.existsAsFile() && ! side.copyFileTo (copy.getSiblingFile (copy.getFileName() + suffix)))
                return {};
        }

        return copy;
    }

    // Everything wanted must be parsed into prepared before this returns, because the unpacked
    // files are removed with the temporary folder. If extraction fails the lists stay empty, and
    // applyArchive reports that from its counts.
    void prepareArchiveRecords (Prepared& prepared)
    {
        const auto temporary = extractToTemporaryFolder (prepared.source);

        if (temporary == nullptr)
            return;

        const auto folder = unpackedFolderOf (*temporary);

        // The search does not go into subfolders. A file that does not parse is skipped and the
        // others are still taken.
        if (prepared.holdsGroups)
            for (auto& groupFile : folder.findChildFiles (juce::File::findFiles, false, "*.zvtmetgroup"))
            {
                QuorAudio::MetronomePresetGroup group;

                if (group.readFromXmlFile (groupFile.getFullPathName().toStdString()))
                    prepared.groups.push_back (std::move (group));
            }

        if (! prepared.holdsExercises)
            return;

        for (auto& exerciseFile : folder.findChildFiles (juce::File::findFiles, false, "*.zvtex"))
        {
            QuorAudio::DroneSequencePreset exercise;

            if (auto xml = QuorAudio::SafeXml::parseFile (exerciseFile); xml != nullptr && exercise.readFromXml (*xml))
                prepared.exercises.push_back (std::move (exercise));
        }

        // Collections need their own pass: the pattern "*.zvtex" has to match the end of the name,
        // so it does not find "*.zvtexgroup".
        for (auto& groupFile : folder.findChildFiles (juce::File::findFiles, false, "*.zvtexgroup"))
        {
            QuorAudio::DroneSequencePresetGroup collection;

            if (auto xml = QuorAudio::SafeXml::parseFile (groupFile); xml != nullptr && collection.readFromXml (*xml))
                prepared.collections.push_back (std::move (collection));
        }
    }

    /** Unpacks the archive's recordings into a new folder of the recordings folder. */
    bool prepareArchiveAudio (const juce::File& file, const juce::File& recordings)
    {
        if (recordings == juce::File())
            return false;

        // The program's own export names, and files without an extension, say nothing useful about
        // the content, so the folder is named by the day. Otherwise "Lesson.zip" gives "Lesson".
        const auto name = (file.getFileName().contains ("ZVTExported") || file.getFileExtension().isEmpty())
                              ? juce::Time::getCurrentTime().formatted ("Imported_%Y-%m-%d")
                              : file.getFileNameWithoutExtension();

        recordings.createDirectory();
        // A taken name is numbered, so recordings from an earlier import are not mixed with these.
        // It also means the recursive delete below can only remove what this import created.
        const auto folder = recordings.getNonexistentChildFile (name, {}, true);

        if (! folder.createDirectory())
            return false;

        if (ResourcePackUnpacker().extract (file, folder).failed())
        {
            folder.deleteRecursively();
            return false;
        }

        return true;
    }

    void prepareArchive (Prepared& prepared, const juce::File& recordings)
    {
        // An archive whose names cannot be read imports nothing: every kind stays false.
        for (auto& name : archiveEntryNames (prepared.source).value_or (juce::StringArray()))
        {
            // File needs an absolute path, so the entry name is hung under the working directory
            // just to read its extension. Nothing is looked up on disk there.
            const juce::File entry (juce::File::getCurrentWorkingDirectory().getChildFile (name));
            // The flags add up over the entries, so one archive can hold several kinds. They
            // record what was found by name, which lets applyArchive tell "none in there" from
            // "there, but not imported".
            prepared.holdsGroups = prepared.holdsGroups || hasExtension (entry, { ".zvtmetgroup" });
            prepared.holdsExercises = prepared.holdsExercises || isExerciseFile (entry);
            prepared.holdsAudio = prepared.holdsAudio || isAudioFile (entry);
        }

        if (prepared.holdsGroups || prepared.holdsExercises)
            prepareArchiveRecords (prepared);

        // For an archive, ok speaks for the audio alone; groups and exercises are judged later by
        // how many the configuration accepted.
        if (prepared.holdsAudio)
            prepared.ok = prepareArchiveAudio (prepared.source, recordings);
    }

    bool prepareAudioFile (const juce::File& file, bool deleteSource, const juce::File& recordings)
    {
        bool ok = false;

        if (recordings != juce::File() && file.existsAsFile())
        {
            recordings.createDirectory();
            // An existing recording is not overwritten: the new one gets a number and keeps its
            // extension.
            const auto target = recordings.getNonexistentChildFile (file.getFileNameWithoutExtension(),
                                                                    file.getFileExtension(), true);
            ok = deleteSource ? file.moveFileTo (target) : file.copyFileTo (target);
        }

        // With deleteSource the source is used up either way: moved on success, deleted here on
        // failure. prepareImport therefore returns straight after this function and skips its own
        // deletion.
        if (! ok && deleteSource)
            file.deleteFile();

        return ok;
    }

    bool prepareDrillChart (Prepared& prepared)
    {
        juce::MemoryBlock bytes;

        // A drill chart is a small text file; anything huge is not one.
        if (prepared.source.getSize() > (juce::int64) 16 << 20 || ! prepared.source.loadFileAsData (bytes))
            return false;

        QuorAudio::MetronomePresetGroup group;
        QuorAudio::DrillChartConverter converter;

        if (! converter.convertCsvToPresetGroup (bytes.toString().toStdString(), group))
            return false;

        prepared.groups.push_back (std::move (group));
        return true;
    }

    // The kinds are tried in turn and the first reader to accept the file wins, so at most one
    // list gets one entry. If none accepts it, all three stay empty and applyXml reports a
    // failure. The metronome reader takes a path and reads the file itself, while the other two
    // use the root already parsed.
    void prepareXml (Prepared& prepared, const juce::XmlElement& xml)
    {
        QuorAudio::MetronomePresetGroup group;

        if (group.readFromXmlFile (prepared.source.getFullPathName().toStdString()))
        {
            prepared.groups.push_back (std::move (group));
            return;
        }

        QuorAudio::DroneSequencePresetGroup collection;

        if (collection.readFromXml (xml))
        {
            prepared.collections.push_back (std::move (collection));
            return;
        }

        QuorAudio::DroneSequencePreset exercise;

        if (exercise.readFromXml (xml))
            prepared.exercises.push_back (std::move (exercise));
    }

    void prepareStatsDatabase (Prepared& prepared, const juce::File& dataFolder)
    {
        // Checked on a private copy, never where the user keeps it (the check may roll back a
        // journal, which would change their file), and the copy checked is the one installed.
        // Beside our database, so that installing it is a rename.
        prepared.staging = std::make_unique<PrivateTempFolder> (".zv_import_", dataFolder);

        // When no folder can be made beside our database, the system's temporary folder serves
        // instead; the later move may then have to copy across volumes.
        if (! prepared.staging->isValid())
            prepared.staging = std::make_unique<PrivateTempFolder> ("zv_import_");

        // The staging folder belongs to prepared, so the checked copy outlives this function and
        // is still there when the message thread installs it.
        if (prepared.staging->isValid())
            prepared.statsCopy = copyDatabaseInto (prepared.source, prepared.staging->getFolder());

        prepared.ok = prepared.statsCopy != juce::File() && isUsableStatsDatabase (prepared.statsCopy);
    }
} // namespace

//==============================================================================
juce::File FileExchange::recordingsFolder() const
{
    return recordingsFolderOf (appState);
}

bool FileExchange::takeStatsImportArm (const juce::File& file)
{
    // Importing another kind of file leaves the arm set: after a "song.zip" the next ".db" is
    // still taken as the statistics database.
    const bool armed = statsImportArmed && hasExtension (file, { ".db" });

    if (armed)
        statsImportArmed = false;

    return armed;
}

// Picks the kind and does its file work. Branches that return early keep the source or have
// already dealt with it; the others reach the common deletion at the end. Failures are recorded in
// the result, not reported, because this may run off the message thread.
std::unique_ptr<FileExchange::Prepared> FileExchange::prepareImport (const juce::File& file, bool deleteSource,
                                                                     const juce::File& recordings, bool statsArmed,
                                                                     const juce::File& dataFolder)
{
    auto prepared = std::make_unique<Prepared>();
    prepared->source = file;
    using Kind = Prepared::Kind;

    if (isArchive (file))
    {
        prepared->kind = Kind::archive;
        prepareArchive (*prepared, recordings);
    }
    else if (isAudioFile (file))
    {
        prepared->kind = Kind::audio;
        prepared->ok = prepareAudioFile (file, deleteSource, recordings);
        return prepared;
    }
    else if (hasExtension (file, { ".zvtemp" }))
    {
        prepared->kind = Kind::temperaments;   // read into the store on the message thread; the source stays
        return prepared;
    }
    else if (hasExtension (file, { ".csv" }))
    {
        prepared->kind = Kind::drillChart;
        prepared->ok = prepareDrillChart (*prepared);
    }
    else if (hasExtension (file, { ".db" }))
    {
        prepared->kind = Kind::statsDatabase;
        prepared->statsArmed = statsArmed;

        // Without the arm the database is not opened or copied, and applyImport later returns
        // without a message.
        if (statsArmed)
            prepareStatsDatabase (*prepared, dataFolder);
    }
    else
    {
        const auto xml = parseIfXml (file);

        if (xml == nullptr)
            return prepared;   // ignored, and never removed

        prepared->kind = Kind::xml;
        prepareXml (*prepared, *xml);
    }

    // Reached whether or not the work succeeded. By now the content needed later is in memory, in
    // the recordings folder or in the staging copy, so applyImport does not need the source.
    if (deleteSource)
        file.deleteFile();

    return prepared;
}

//==============================================================================
bool FileExchange::addMetronomeGroup (const QuorAudio::MetronomePresetGroup& group)
{
    auto& config = appState.config;
    // The current size as index appends the group. A null slot means the configuration did not
    // take it, which callers see as false.
    auto* slot = config.insertMetronomePresetGroup ((int) config.metronomeGroups.size());

    if (slot != nullptr)
        *slot = group;

    return slot != nullptr;
}

bool FileExchange::addExerciseGroup (QuorAudio::DroneSequencePresetGroup collection)
{
    auto& config = appState.config;
    // The name is made unique before the insert, so the new slot cannot count as a clash with
    // itself. The collection is taken by value so that the caller's copy keeps its name.
    collection.name = juce::String (config.makeUniqueSequenceGroupName (collection.name.toStdString()));
    auto* slot = config.insertSequenceGroup ((int) config.sequenceGroups.size());

    if (slot != nullptr)
        *slot = collection;

    return slot != nullptr;
}

bool FileExchange::addExercise (const QuorAudio::DroneSequencePreset& exercise)
{
    // Single exercises have no collection of their own, so they are gathered in the
    // configuration's group for imported ones.
    auto* imported = appState.config.getImportedExercisesGroup();

    if (imported != nullptr)
        imported->presets.push_back (exercise);

    return imported != nullptr;
}

bool FileExchange::applyImport (Prepared& prepared)
{
    using Kind = Prepared::Kind;

    switch (prepared.kind)
    {
        case Kind::ignored:       return false;
        case Kind::archive:       return applyArchive (prepared);
        case Kind::audio:
            showBubble (prepared.ok ? TRANS ("Imported audio file!") : TRANS ("Failed to import file!"));

            if (prepared.ok)
                appState.recordingsBroadcaster.sendChangeMessage();

            return prepared.ok;

        case Kind::temperaments:
        {
            // The source is read here and not in the job, because the store may be touched on the
            // message thread only. A missing store counts as a failure.
            const bool ok = appState.temperamentStore != nullptr
                            && loadUserTemperaments (*appState.temperamentStore, prepared.source.getFullPathName(), true);
            showBubble (ok ? TRANS ("Imported temperaments!") : TRANS ("Failed to load temperaments!"));
            return false;
        }

        case Kind::drillChart:    return applyDrillChart (prepared);
        case Kind::statsDatabase:
        {
            if (! prepared.statsArmed)
                return false;

            // A file that is not our kind of database never replaces the user's statistics.
            const bool ok = prepared.ok && installStatsDatabase (prepared.statsCopy);
            showBubble (ok ? TRANS ("Imported statistic database!") : TRANS ("Failed to import statistic database!"));
            // Removes the staging folder now, with a refused copy if one is still in it; after a
            // successful install the copy has already been moved out.
            prepared.staging.reset();
            return false;
        }

        case Kind::xml:           return applyXml (prepared);
    }

    return false;
}

bool FileExchange::applyArchive (Prepared& prepared)
{
    // Counts accepted items, not files found. A whole collection counts as one, together with
    // single exercises.
    int addedGroups = 0, addedExercises = 0;

    for (auto& group : prepared.groups)
        addedGroups += addMetronomeGroup (group) ? 1 : 0;

    for (auto& exercise : prepared.exercises)
        addedExercises += addExercise (exercise) ? 1 : 0;

    for (auto& collection : prepared.collections)
        addedExercises += addExerciseGroup (collection) ? 1 : 0;

    if (addedGroups + addedExercises > 0)
        appState.presetGroupsBroadcaster.sendChangeMessage();

    // Each message is a whole sentence, so that every language can word it its own way. Each
    // kind found replaces the report of the one before.
    auto message = TRANS ("Failed to import file!");
    // The last kind found decides the result as well as the message. If groups were added but the
    // audio failed, the user reads about the audio and the result is false, though the groups stay
    // in the configuration. An archive with none of the kinds keeps these defaults.
    bool outcome = false;

    if (prepared.holdsGroups)
    {
        outcome = addedGroups > 0;
        message = outcome ? TRANS ("Imported metronome presets!") : TRANS ("Failed to import metronome presets!");
    }

    if (prepared.holdsExercises)
    {
        outcome = addedExercises > 0;
        message = outcome ? TRANS ("Imported exercise presets!") : TRANS ("Failed to import exercise presets!");
    }

    if (prepared.holdsAudio)
    {
        outcome = prepared.ok;
        message = outcome ? TRANS ("Imported audio files!") : TRANS ("Failed to import audio files!");

        if (outcome)
            appState.recordingsBroadcaster.sendChangeMessage();
    }

    showBubble (message);
    return outcome;
}

bool FileExchange::applyDrillChart (Prepared& prepared)
{
    bool ok = prepared.ok && ! prepared.groups.empty();

    if (ok)
    {
        auto group = prepared.groups.front();
        // The group is named after the file, so "Rudiments.csv" gives "Rudiments", changed if a
        // group already has that name.
        group.name = juce::String (appState.config.makeUniqueMetronomeGroupName (
            prepared.source.getFileNameWithoutExtension().toStdString()));
        ok = addMetronomeGroup (group);
    }

    showBubble (ok ? TRANS ("Imported preset group from CSV!") : TRANS ("Failed to import from CSV"));
    return ok;
}

bool FileExchange::applyXml (Prepared& prepared)
{
    // prepareXml fills at most one list, so at most one of these branches can apply. If the
    // configuration refuses the item, control falls through to the failure message.
    if (! prepared.groups.empty() && addMetronomeGroup (prepared.groups.front()))
    {
        appState.presetGroupsBroadcaster.sendChangeMessage();
        showBubble (TRANS ("Imported metronome group!"));
        return true;
    }

    if (! prepared.collections.empty() && addExerciseGroup (prepared.collections.front()))
    {
        showBubble (TRANS ("Imported exercise group!"));
        return true;
    }

    if (! prepared.exercises.empty() && addExercise (prepared.exercises.front()))
    {
        showBubble (TRANS ("Imported exercise!"));
        return true;
    }

    showBubble (TRANS ("Failed to import file!"));
    return false;
}

bool FileExchange::installStatsDatabase (const juce::File& checkedCopy)
{
    const auto database = appState.dataFolder.getChildFile (".stats.db");
    auto* stats = appState.statsManager;

    if (stats != nullptr)
        stats->closeDatabase();

    const auto backup = appState.dataFolder.getChildFile (
        juce::Time::getCurrentTime().formatted ("stats_backup_%Y-%m-%d_%H.%M.%S.db"));
    const bool hadDatabase = database.existsAsFile();
    // With no database yet there is nothing to back up and the install goes ahead. If the backup
    // fails, the current database is left untouched.
    bool ok = ! hadDatabase || database.copyFileTo (backup);

    if (ok)
    {
        database.deleteFile();
        ok = checkedCopy.moveFileTo (database);

        // The old database is already deleted at this point, so a failed move puts it back from
        // the backup. The backup itself is kept in either case.
        if (! ok && hadDatabase)
            backup.copyFileTo (database);
    }

    // Runs on success and failure alike, so the manager is given its file again after the close
    // above, whichever database is now in place.
    if (stats != nullptr)
        stats->setDatabaseFile (database.getFullPathName().toStdString());


    return ok;
}
