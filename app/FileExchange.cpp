// File import: the door's threads. Imports in the background run their file work as jobs
// on the controller's pool and come back through a queue served on the message thread.

#include "app/FileExchangePrepared.h"
#include "app/AppState.h"

//==============================================================================
/** One import's file work on the job thread; its outcome is queued for the message thread. */
class FileExchange::ImportJob final : public juce::ThreadPoolJob
{
public:
    ImportJob (FileExchange& ownerToUse, const juce::File& fileToImport, bool deleteSourceFile, bool statsArmedToUse)
        : juce::ThreadPoolJob ("ImportJob"), owner (ownerToUse), file (fileToImport), deleteSource (deleteSourceFile),
          statsArmed (statsArmedToUse), recordings (ownerToUse.recordingsFolder()),
          dataFolder (ownerToUse.appState.dataFolder)
    {
    }

    bool belongsTo (const FileExchange& part) const noexcept { return &owner == &part; }

    JobStatus runJob() override
    {
        owner.finishImport (prepareImport (file, deleteSource, recordings, statsArmed, dataFolder));
        return jobHasFinished;
    }

private:
    FileExchange& owner;
    const juce::File file;
    const bool deleteSource, statsArmed;
    const juce::File recordings, dataFolder;
};

//==============================================================================
FileExchange::FileExchange (AppState& state, Services servicesToUse)
    : appState (state), services (std::move (servicesToUse))
{
    // The weak reference a posted message holds is made here, on the message thread, so a
    // job posting from the pool never races to make it first.
    [[maybe_unused]] juce::WeakReference<juce::MessageListener> ownReference (this);
}

FileExchange::~FileExchange()
{
    // An import job of ours must not hand its outcome to a part that has gone.
    struct Ours final : juce::ThreadPool::JobSelector
    {
        explicit Ours (const FileExchange& p) : part (p) {}

        bool isJobSuitable (juce::ThreadPoolJob* job) override
        {
            auto* import = dynamic_cast<ImportJob*> (job);
            return import != nullptr && import->belongsTo (part);
        }

        const FileExchange& part;
    };

    if (auto* jobs = pool())
    {
        Ours ours (*this);
        (void) jobs->removeAllJobs (true, -1, &ours);
    }

    cancelPendingUpdate();
    deleteTemporaryExports();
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
    serveFinishedImports();
}

//==============================================================================
bool FileExchange::importFile (const juce::File& file, bool deleteSource)
{
    const bool armed = takeStatsImportArm (file);
    return applyImport (*prepareImport (file, deleteSource, recordingsFolder(), armed, appState.dataFolder));
}

void FileExchange::importInBackground (const juce::Array<juce::File>& files, bool deleteSource)
{
    for (auto& file : files)
    {
        // The arm is taken by the import asked for now, not by whichever job reaches it first.
        const bool armed = takeStatsImportArm (file);

        if (auto* jobs = pool())
            jobs->addJob (new ImportJob (*this, file, deleteSource, armed), true);
        else
            (void) applyImport (*prepareImport (file, deleteSource, recordingsFolder(), armed, appState.dataFolder));
    }
}

void FileExchange::finishImport (std::unique_ptr<Prepared> prepared)
{
    {
        const std::lock_guard<std::mutex> lock (finishedImportsLock);
        finishedImports.push_back (std::move (prepared));
    }

    triggerAsyncUpdate();
}

void FileExchange::serveFinishedImports()
{
    // One at a time, in the order the jobs finished (the order asked for: the pool has one
    // thread); the lock is never held while an outcome is taken in.
    for (;;)
    {
        std::unique_ptr<Prepared> next;
        {
            const std::lock_guard<std::mutex> lock (finishedImportsLock);

            if (finishedImports.empty())
                return;

            next = std::move (finishedImports.front());
            finishedImports.pop_front();
        }

        (void) applyImport (*next);
    }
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
        importInBackground ({ pendingImport->getLocalFile() }, pendingImportDeleteSource);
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
