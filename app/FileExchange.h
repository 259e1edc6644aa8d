#pragma once

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class AppState;

namespace QuorAudio
{
class MetronomePresetGroup;
class DroneSequencePreset;
class DroneSequencePresetGroup;
} // namespace QuorAudio

/** The program's door to files from and to the outside: it imports files dropped, chosen or
    handed over by another launch, and offers exports in a save dialog (packing several files
    into one zip on the job thread first).

    Threads: every function runs on the message thread unless its comment says otherwise. The
    file work of an import in the background (unpacking, parsing, the check of a statistics
    database) and the zip of a share run on the controller's one-thread job pool and come
    back to the message thread, so nothing here waits for the pool. The configuration and
    the stores are touched on the message thread only. Imports in the background are taken
    in the order asked for, one after the other: a file dropped while another is being
    imported waits for it.
*/
class FileExchange : private juce::MessageListener,
                     private juce::AsyncUpdater
{
public:
    /** What the part reaches of its owner; each may be empty. */
    struct Services
    {
        /** Shows a short message to the user (text, milliseconds, width). */
        std::function<void (const juce::String&, int, int)> showBubble;
        /** The controller's job pool, null before start-up. */
        std::function<juce::ThreadPool*()> threadPool;
    };

    FileExchange (AppState& state, Services services);
    ~FileExchange() override;

    //==============================================================================
    // Import

    /** Imports one file by its kind: a zip bundle (metronome groups, exercises, audio), an
        audio file (copied into the recordings folder), ".zvtemp" temperaments, a ".csv" drill
        chart, a ".db" statistics database (only while armed), or an XML metronome group,
        exercise collection or exercise. Reports the outcome with a bubble message; true only
        for a completed import of a zip, audio file, drill chart or XML file. The work is done
        before it returns: callers that must not block use importInBackground. */
    bool importFile (const juce::File& file, bool deleteSource);

    /** importFile for each file in order, its file work on the job pool: each outcome is
        taken in and reported on the message thread once its work is done. Without a pool
        (before start-up) the files are imported at once. */
    void importInBackground (const juce::Array<juce::File>& files, bool deleteSource);

    /** Opens the import chooser for the ";"-separated patterns; the chosen file is imported
        on a later pass of the message loop. */
    void showImportChooser (const juce::String& wildcard);

    /** Arms the statistics-database import and opens the chooser for "*.db". */
    void showStatsDatabaseImportChooser();

    /** Stores a file to import (a newer request replaces one not yet served); it is imported
        in the background from the next pass of the message loop. */
    void requestImport (const juce::URL& location, bool deleteSource);

    /** While set, the next ".db" file asked to be imported is imported as the statistics
        database (and clears it). */
    bool statsImportArmed = false;

    //==============================================================================
    // Sharing and export

    /** Offers one existing file in a save dialog, or packs several paths into
        "ZVTExported<kind>Files.zip" in the export folder on the job thread and offers that.
        A zip that cannot be written whole (a full or read-only disk) is not offered: the user
        is told with shareWriteFailedMessage. */
    void shareFiles (const juce::StringArray& paths, const juce::String& kind);

    /** Offers the file in a save dialog; the file is moved to the place chosen. A temporary
        file (one made only to be offered) is deleted when the dialog is cancelled, and at exit
        when it is still there. */
    void exportWithSaveDialog (const juce::String& path, const juce::String& mimeType, bool temporary = false);

    /** Moves source to the place the user chose in a save dialog: into a chosen folder under
        its own name (numbered when taken), else onto the chosen file (replacing it); with
        addSourceExtension a chosen name without extension gets the source's. Choosing the
        source itself changes nothing. Returns the final file, or an empty one on failure.
        Any thread. */
    static juce::File moveToChosenLocation (const juce::File& source, const juce::File& chosen,
                                            bool addSourceExtension);

    /** The MIME type of a single shared file by its exact extension. Any thread. */
    static juce::String mimeTypeForSharedFile (const juce::File& file);

    /** Writes the zip of a share: folders recursively (hidden files skipped) under their own
        name, other files under their file name. The zip is written beside its place and
        replaces it only when complete and synced: false, with no part of it left and an older
        zip of that name as it was, when it could not be written whole. Any thread (the share
        job). */
    static bool writeShareZip (const juce::StringArray& paths, const juce::File& zip);

    /** What the user is told when a share's zip could not be written. */
    static juce::String shareWriteFailedMessage();

    class ShareFilesJob;

    /** The outcome of an import's file work, on its way to the message thread. */
    struct Prepared;

private:
    class ImportJob;

    /** The file work of one import, on any thread: nothing but files is touched. */
    static std::unique_ptr<Prepared> prepareImport (const juce::File& file, bool deleteSource,
                                                    const juce::File& recordings, bool statsArmed,
                                                    const juce::File& dataFolder);

    /** Takes a prepared import into the configuration, the stores and the recordings, and
        reports it; the import's result. */
    bool applyImport (Prepared& prepared);
    bool applyArchive (Prepared& prepared);
    bool applyDrillChart (Prepared& prepared);
    bool applyXml (Prepared& prepared);
    bool addMetronomeGroup (const QuorAudio::MetronomePresetGroup& group);
    bool addExerciseGroup (QuorAudio::DroneSequencePresetGroup collection);
    bool addExercise (const QuorAudio::DroneSequencePreset& exercise);
    bool installStatsDatabase (const juce::File& checkedCopy);

    /** True (clearing the arm) when file is a ".db" to import as the statistics database. */
    bool takeStatsImportArm (const juce::File& file);
    juce::File recordingsFolder() const;

    /** From an import job: queues its outcome for the message thread. */
    void finishImport (std::unique_ptr<Prepared> prepared);
    void serveFinishedImports();
    void serveImportRequest();
    void openSaveDialog (const juce::File& source, const juce::String& patterns, bool addSourceExtension,
                         bool temporary = false);

    /** Deletes the temporary exports still there (at destruction). */
    void deleteTemporaryExports();

    /** A finished share's zip, posted by its job: offered in a save dialog. */
    void handleMessage (const juce::Message& message) override;

    /** Deletes a finished chooser (never from inside its own callback), serves the pending
        import request and takes in the imports whose file work is done. */
    void handleAsyncUpdate() override;

    void showBubble (const juce::String& text, int milliseconds = 2000, int width = 100) const;
    juce::ThreadPool* pool() const;

    AppState& appState;
    Services services;

    std::unique_ptr<juce::FileChooser> fileChooser;
    bool chooserFinished = false;
    juce::Array<juce::File> temporaryExports;   // offered but not yet saved or cancelled

    std::optional<juce::URL> pendingImport;   // made by copy: see requestImport
    bool pendingImportDeleteSource = false;
    bool importPending = false;

    mutable std::mutex finishedImportsLock;
    std::deque<std::unique_ptr<Prepared>> finishedImports;   // under the lock

    JUCE_DECLARE_NON_COPYABLE (FileExchange)
};
