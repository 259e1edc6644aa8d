// File import: one dispatcher for every file that reaches the program from outside.

#include "app/FileExchange.h"
#include "app/AppState.h"
#include "app/PrivateTempFolder.h"
#include "app/ResourcePackUnpacker.h"
#include "app/ZipEntryNames.h"
#include "app/stats/SqliteConnection.h"
#include "app/stats/StatsDatabaseCheck.h"
#include "app/stats/StatsManager.h"
#include "audio/metronome/DrillChartConverter.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/pitch/SafeXml.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "audio/sound/exercises/DroneSequencePresetGroup.h"

#include <sqlite3.h>

namespace
{
    bool hasExtension (const juce::File& file, std::initializer_list<const char*> extensions)
    {
        const auto ext = file.getFileExtension();

        for (auto* e : extensions)
            if (ext.equalsIgnoreCase (e))
                return true;

        return false;
    }

    bool isAudioFile (const juce::File& f)    { return hasExtension (f, { ".wav", ".aif", ".aiff", ".m4a", ".mp3" }); }
    bool isExerciseFile (const juce::File& f) { return hasExtension (f, { ".zvtex", ".zvtexgroup" }); }

    /** True when the file is a zip with entries, whatever their names. */
    bool isArchive (const juce::File& file)
    {
        return file.existsAsFile() && juce::ZipFile (file).getNumEntries() > 0;
    }

    /** The archive's entry names as text; nothing when one cannot be decoded. */
    std::optional<juce::StringArray> archiveEntryNames (const juce::File& file)
    {
        juce::ZipFile zip (file);
        return ZipEntryNames::read (file, zip);
    }

    juce::File unpackedFolderOf (const PrivateTempFolder& temporary)
    {
        return temporary.getFolder().getChildFile ("archive");
    }

    juce::File recordingsFolderOf (const AppState& state)
    {
        if (! state.recordingsLocation.isLocalFile())
            return {};

        return state.recordingsLocation.getLocalFile();
    }

    /** The archive unpacked into "archive" in a new private temporary folder (where nobody
        else can look or interfere, and removed with it); nothing on failure. */
    std::unique_ptr<PrivateTempFolder> extractToTemporaryFolder (const juce::File& zip)
    {
        auto temporary = std::make_unique<PrivateTempFolder> ("zv_import_");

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

        if (file.getSize() <= 0 || StatsDatabaseCheck::findProblem (path).isNotEmpty()
            || StatsDatabaseCheck::findTimeOutsideCalendar (path).isNotEmpty())
            return false;

        sqlite3* db = nullptr;
        bool hasSessions = false;

        if (sqlite3_open_v2 (file.getFullPathName().toRawUTF8(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        {
            sqlite3_stmt* st = nullptr;

            if (sqlite3_prepare_v2 (db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1",
                                    -1, &st, nullptr) == SQLITE_OK)
            {
                sqlite3_bind_text (st, 1, "sessions", -1, SQLITE_STATIC);
                hasSessions = sqlite3_step (st) == SQLITE_ROW && sqlite3_column_int (st, 0) == 1;
            }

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
            const auto side = database.getSiblingFile (database.getFileName() + suffix);

            if (side.existsAsFile() && ! side.copyFileTo (copy.getSiblingFile (copy.getFileName() + suffix)))
                return {};
        }

        return copy;
    }
} // namespace

//==============================================================================
FileExchange::FileExchange (AppState& state, Services servicesToUse)
    : appState (state), services (std::move (servicesToUse))
{
}

FileExchange::~FileExchange()
{
    cancelPendingUpdate();
}

void FileExchange::showBubble (const juce::String& text, int milliseconds, int width) const
{
    if (services.showBubble)
        services.showBubble (text, milliseconds, width);
}

juce::ThreadPool* FileExchange::pool() const
{
    return services.threadPool ? services.threadPool() : nullptr;
}

void FileExchange::handleAsyncUpdate()
{
    serveImportRequest();
}

void FileExchange::requestImport (const juce::URL& location, bool deleteSource)
{
    // Copy-made, not assigned: assigning a URL onto one without post data hands the
    // framework's block copy a null pointer (harmless in practice, undefined all the same).
    pendingImport.emplace (location);
    pendingImportDeleteSource = deleteSource;
    importPending = true;
    triggerAsyncUpdate();
}

void FileExchange::serveImportRequest()
{
    if (chooserFinished)
    {
        chooserFinished = false;
        fileChooser = nullptr;
    }

    if (! importPending)
        return;

    importPending = false;

    if (pendingImport.has_value() && pendingImport->isLocalFile())
        (void) importFile (pendingImport->getLocalFile(), pendingImportDeleteSource);
}

void FileExchange::showImportChooser (const juce::String& wildcard)
{
    fileChooser = std::make_unique<juce::FileChooser> (TRANS ("Choose a file to import"), juce::File(), wildcard, true);

    fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [this] (const juce::FileChooser& chooser)
                              {
                                  const auto results = chooser.getURLResults();

                                  if (results.isEmpty())
                                      statsImportArmed = false;   // a cancelled chooser disarms the import
                                  else
                                  {
                                      requestImport (results.getFirst(), false);
                                      appState.recordingsBroadcaster.sendChangeMessage();
                                  }

                                  // The chooser is deleted by the next deferred-work pass, not
                                  // from inside its own callback.
                                  chooserFinished = true;
                                  triggerAsyncUpdate();
                              });
}

void FileExchange::showStatsDatabaseImportChooser()
{
    statsImportArmed = true;
    showImportChooser ("*.db");
}

//==============================================================================
bool FileExchange::importFile (const juce::File& file, bool deleteSource)
{
    if (isArchive (file))
    {
        const bool ok = importArchive (file);

        if (deleteSource)
            file.deleteFile();

        return ok;
    }

    if (isAudioFile (file))
        return importAudioFile (file, deleteSource);

    if (hasExtension (file, { ".zvtemp" }))
    {
        const bool ok = appState.temperamentStore != nullptr
                        && loadUserTemperaments (*appState.temperamentStore, file.getFullPathName(), true);
        showBubble (ok ? TRANS ("Imported temperaments!") : TRANS ("Failed to load temperaments!"));
        return false;
    }

    if (hasExtension (file, { ".csv" }))
    {
        const bool ok = importDrillChart (file);
        showBubble (ok ? TRANS ("Imported preset group from CSV!") : TRANS ("Failed to import from CSV"));

        if (deleteSource)
            file.deleteFile();

        return ok;
    }

    if (hasExtension (file, { ".db" }))
    {
        if (statsImportArmed)
            (void) importStatsDatabase (file);

        if (deleteSource)
            file.deleteFile();

        return false;
    }

    if (parseIfXml (file) == nullptr)
        return false;

    const bool ok = importXmlFile (file);

    if (deleteSource)
        file.deleteFile();

    return ok;
}

bool FileExchange::importArchive (const juce::File& file)
{
    bool groups = false, exercises = false, audio = false;

    // An archive whose names cannot be read imports nothing: every kind stays false.
    for (auto& name : archiveEntryNames (file).value_or (juce::StringArray()))
    {
        const juce::File entry (juce::File::getCurrentWorkingDirectory().getChildFile (name));
        groups = groups || hasExtension (entry, { ".zvtmetgroup" });
        exercises = exercises || isExerciseFile (entry);
        audio = audio || isAudioFile (entry);
    }

    // Each message is a whole sentence, so that every language can word it its own way.
    auto message = TRANS ("Failed to import file!");
    bool outcome = false;

    if (groups)
    {
        outcome = importArchiveMetronomeGroups (file);
        message = outcome ? TRANS ("Imported metronome presets!") : TRANS ("Failed to import metronome presets!");
    }

    if (exercises)
    {
        outcome = importArchiveExercises (file);
        message = outcome ? TRANS ("Imported exercise presets!") : TRANS ("Failed to import exercise presets!");
    }

    if (audio)
    {
        outcome = importArchiveAudio (file);
        message = outcome ? TRANS ("Imported audio files!") : TRANS ("Failed to import audio files!");
    }

    showBubble (message);
    return outcome;
}

bool FileExchange::importArchiveAudio (const juce::File& file)
{
    const auto recordings = recordingsFolderOf (appState);

    if (recordings == juce::File())
        return false;

    const auto name = (file.getFileName().contains ("ZVTExported") || file.getFileExtension().isEmpty())
                          ? juce::Time::getCurrentTime().formatted ("Imported_%Y-%m-%d")
                          : file.getFileNameWithoutExtension();

    recordings.createDirectory();
    const auto folder = recordings.getNonexistentChildFile (name, {}, true);

    if (! folder.createDirectory())
        return false;

    if (ResourcePackUnpacker().extract (file, folder).failed())
    {
        folder.deleteRecursively();
        return false;
    }

    appState.recordingsBroadcaster.sendChangeMessage();
    return true;
}

bool FileExchange::importArchiveMetronomeGroups (const juce::File& file)
{
    const auto temporary = extractToTemporaryFolder (file);

    if (temporary == nullptr)
        return false;

    const auto folder = unpackedFolderOf (*temporary);

    auto& config = appState.config;
    int added = 0;

    for (auto& groupFile : folder.findChildFiles (juce::File::findFiles, false, "*.zvtmetgroup"))
    {
        QuorAudio::MetronomePresetGroup group;

        if (! group.readFromXmlFile (groupFile.getFullPathName().toStdString()))
            continue;

        if (auto* slot = config.insertMetronomePresetGroup ((int) config.metronomeGroups.size()))
        {
            *slot = group;
            ++added;
        }
    }

    if (added > 0)
        appState.presetGroupsBroadcaster.sendChangeMessage();

    return added > 0;
}

bool FileExchange::importArchiveExercises (const juce::File& file)
{
    const auto temporary = extractToTemporaryFolder (file);

    if (temporary == nullptr)
        return false;

    const auto folder = unpackedFolderOf (*temporary);

    auto& config = appState.config;
    int added = 0;

    for (auto& exerciseFile : folder.findChildFiles (juce::File::findFiles, false, "*.zvtex"))
    {
        QuorAudio::DroneSequencePreset exercise;

        if (auto xml = QuorAudio::SafeXml::parseFile (exerciseFile); xml != nullptr && exercise.readFromXml (*xml))
            if (auto* imported = config.getImportedExercisesGroup())
            {
                imported->presets.push_back (exercise);
                ++added;
            }
    }

    for (auto& groupFile : folder.findChildFiles (juce::File::findFiles, false, "*.zvtexgroup"))
    {
        QuorAudio::DroneSequencePresetGroup collection;

        if (auto xml = QuorAudio::SafeXml::parseFile (groupFile); xml == nullptr || ! collection.readFromXml (*xml))
            continue;

        collection.name = juce::String (config.makeUniqueSequenceGroupName (collection.name.toStdString()));

        if (auto* slot = config.insertSequenceGroup ((int) config.sequenceGroups.size()))
        {
            *slot = collection;
            ++added;
        }
    }

    if (added > 0)
        appState.presetGroupsBroadcaster.sendChangeMessage();

    return added > 0;
}

bool FileExchange::importAudioFile (const juce::File& file, bool deleteSource)
{
    const auto recordings = recordingsFolderOf (appState);
    bool ok = false;

    if (recordings != juce::File() && file.existsAsFile())
    {
        recordings.createDirectory();
        const auto target = recordings.getNonexistentChildFile (file.getFileNameWithoutExtension(),
                                                                file.getFileExtension(), true);
        ok = deleteSource ? file.moveFileTo (target) : file.copyFileTo (target);
    }

    if (! ok && deleteSource)
        file.deleteFile();

    showBubble (ok ? TRANS ("Imported audio file!") : TRANS ("Failed to import file!"));

    if (ok)
        appState.recordingsBroadcaster.sendChangeMessage();

    return ok;
}

bool FileExchange::importDrillChart (const juce::File& file)
{
    juce::MemoryBlock bytes;

    // A drill chart is a small text file; anything huge is not one.
    if (file.getSize() > (juce::int64) 16 << 20 || ! file.loadFileAsData (bytes))
        return false;

    QuorAudio::MetronomePresetGroup group;
    QuorAudio::DrillChartConverter converter;

    if (! converter.convertCsvToPresetGroup (bytes.toString().toStdString(), group))
        return false;

    auto& config = appState.config;
    group.name = juce::String (config.makeUniqueMetronomeGroupName (file.getFileNameWithoutExtension().toStdString()));

    auto* slot = config.insertMetronomePresetGroup ((int) config.metronomeGroups.size());

    if (slot == nullptr)
        return false;

    *slot = group;
    return true;
}

bool FileExchange::importStatsDatabase (const juce::File& file)
{
    statsImportArmed = false;

    // Checked on a private copy, never where the user keeps it (the check may roll back a
    // journal, which would change their file), and the copy checked is the one installed.
    // Beside our database, so that installing it is a rename.
    auto staging = std::make_unique<PrivateTempFolder> (".zv_import_", appState.dataFolder);

    if (! staging->isValid())
        staging = std::make_unique<PrivateTempFolder> ("zv_import_");

    const auto copy = staging->isValid() ? copyDatabaseInto (file, staging->getFolder()) : juce::File();

    // Check the file before anything of ours is touched: a file that is not our kind of
    // database never replaces the user's statistics.
    if (copy == juce::File() || ! isUsableStatsDatabase (copy))
    {
        showBubble (TRANS ("Failed to import statistic database!"));
        return false;
    }

    const auto database = appState.dataFolder.getChildFile (".stats.db");
    auto* stats = appState.statsManager;

    if (stats != nullptr)
        stats->closeDatabase();

    const auto backup = appState.dataFolder.getChildFile (
        juce::Time::getCurrentTime().formatted ("stats_backup_%Y-%m-%d_%H.%M.%S.db"));
    const bool hadDatabase = database.existsAsFile();
    bool ok = ! hadDatabase || database.copyFileTo (backup);

    if (ok)
    {
        database.deleteFile();
        ok = copy.moveFileTo (database);

        if (! ok && hadDatabase)
            backup.copyFileTo (database);
    }

    if (stats != nullptr)
        stats->setDatabaseFile (database.getFullPathName().toStdString());

    showBubble (ok ? TRANS ("Imported statistic database!") : TRANS ("Failed to import statistic database!"));
    return ok;
}

bool FileExchange::importXmlFile (const juce::File& file)
{
    auto& config = appState.config;

    QuorAudio::MetronomePresetGroup group;

    if (group.readFromXmlFile (file.getFullPathName().toStdString()))
    {
        if (auto* slot = config.insertMetronomePresetGroup ((int) config.metronomeGroups.size()))
        {
            *slot = group;
            appState.presetGroupsBroadcaster.sendChangeMessage();
            showBubble (TRANS ("Imported metronome group!"));
            return true;
        }
    }

    const auto xml = QuorAudio::SafeXml::parseFile (file);
    QuorAudio::DroneSequencePresetGroup collection;

    if (xml != nullptr && collection.readFromXml (*xml))
    {
        collection.name = juce::String (config.makeUniqueSequenceGroupName (collection.name.toStdString()));

        if (auto* slot = config.insertSequenceGroup ((int) config.sequenceGroups.size()))
        {
            *slot = collection;
            showBubble (TRANS ("Imported exercise group!"));
            return true;
        }
    }

    QuorAudio::DroneSequencePreset exercise;

    if (xml != nullptr && exercise.readFromXml (*xml))
    {
        if (auto* imported = config.getImportedExercisesGroup())
        {
            imported->presets.push_back (exercise);
            showBubble (TRANS ("Imported exercise!"));
            return true;
        }
    }

    showBubble (TRANS ("Failed to import file!"));
    return false;
}
