// Sharing and export: single files are offered in a save dialog and moved where the user
// chooses; several files are packed into one zip on the job thread first.

#include "app/FileExchange.h"
#include "app/AppState.h"
#include "audio/pitch/PitchFiles.h"

namespace
{
    /** Posted by the share job once its zip is written; the handler offers the zip. */
    class ShareFilesFinishedMessage final : public juce::Message
    {
    public:
        ShareFilesFinishedMessage (const juce::String& zipPath, bool zipWritten) : path (zipPath), written (zipWritten) {}
        juce::String path;
        bool written;
    };

    juce::String zipNameForKind (const juce::String& kind)
    {
        return "ZVTExported" + kind + "Files.zip";
    }
} // namespace

//==============================================================================
/** Packs the listed paths into the export folder's zip on the controller's job thread. */
class FileExchange::ShareFilesJob final : public juce::ThreadPoolJob
{
public:
    ShareFilesJob (FileExchange& ownerToUse, const juce::StringArray& pathsToPack, const juce::String& kindToUse)
        : juce::ThreadPoolJob ("ShareFilesJob"), owner (ownerToUse), paths (pathsToPack), kind (kindToUse),
          exportFolder (ownerToUse.appState.exportFolder)
    {
    }

    JobStatus runJob() override
    {
        if (paths.isEmpty())
            return jobHasFinished;

        exportFolder.createDirectory();
        const auto zip = exportFolder.getChildFile (zipNameForKind (kind));

        const bool written = FileExchange::writeShareZip (paths, zip);
        owner.postMessage (new ShareFilesFinishedMessage (zip.getFullPathName(), written));

        return jobHasFinished;
    }

private:
    FileExchange& owner;
    juce::StringArray paths;
    juce::String kind;
    juce::File exportFolder;
};

//==============================================================================
juce::String FileExchange::mimeTypeForSharedFile (const juce::File& file)
{
    const auto ext = file.getFileExtension();

    if (ext == ".wav")
        return "audio/wav";

    if (ext == ".zvtmetgroup")
        return "application/zvtmetgroup";

    return "application/octet-stream";
}

juce::String FileExchange::shareWriteFailedMessage()
{
    return TRANS ("The export could not be written: the disk may be full or read-only.");
}

bool FileExchange::writeShareZip (const juce::StringArray& paths, const juce::File& zip)
{
    juce::ZipFile::Builder builder;
    int entries = 0;

    for (auto& path : paths)
    {
        if (! juce::File::isAbsolutePath (path))
            continue;

        const juce::File item (path);

        if (item.isDirectory())
        {
            // A folder's files go under the folder's own name, never under a path with "..",
            // wherever the folder lies.
            for (auto& f : item.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, true))
                if (! f.isSymbolicLink() && ! f.getRelativePathFrom (item).startsWith (".."))
                {
                    builder.addFile (f, 9, item.getFileName() + "/" + f.getRelativePathFrom (item).replaceCharacter ('\\', '/'));
                    ++entries;
                }
        }
        else if (item.existsAsFile())
        {
            builder.addFile (item, 9, item.getFileName());
            ++entries;
        }
    }

    if (zip.isDirectory())
        return false;

    // Written beside its place and moved there only when whole: a zip cut short has no
    // directory and opens as nothing.
    juce::TemporaryFile temp (zip, juce::TemporaryFile::useHiddenFile);
    juce::int64 length = 0;
    {
        juce::FileOutputStream out (temp.getFile(), 16384);

        if (! out.openedOk() || ! builder.writeToStream (out, nullptr))
            return false;

        out.flush();
        length = out.getPosition();

        if (out.getStatus().failed())
            return false;
    }

    if (juce::ZipFile (temp.getFile()).getNumEntries() != entries)
        return false;

    return QuorAudio::replaceWithTemporary (temp, length, zip);
}

void FileExchange::shareFiles (const juce::StringArray& paths, const juce::String& kind)
{
    if (paths.size() == 1)
    {
        const auto& path = paths[0];

        if (path.isNotEmpty() && juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
            exportWithSaveDialog (path, mimeTypeForSharedFile (juce::File (path)));

        return;
    }

    if (auto* jobs = pool())
        jobs->addJob (new ShareFilesJob (*this, paths, kind), true);
}

void FileExchange::exportWithSaveDialog (const juce::String& path, const juce::String&, bool temporary)
{
    if (! juce::File::isAbsolutePath (path))
        return;

    const juce::File source (path);

    // Remembered before the dialog opens: a dialog still open at exit never calls back.
    if (temporary)
        temporaryExports.addIfNotAlreadyThere (source);

    openSaveDialog (source, "*.*", true, temporary);
}

void FileExchange::deleteTemporaryExports()
{
    for (auto& file : temporaryExports)
        if (file.existsAsFile())
            file.deleteFile();

    temporaryExports.clear();
}

void FileExchange::openSaveDialog (const juce::File& source, const juce::String& patterns, bool addSourceExtension,
                                   bool temporary)
{
    const auto proposed = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (source.getFileName());
    fileChooser = std::make_unique<juce::FileChooser> ("Please location to save export", proposed, patterns, true);

    const int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                      | juce::FileBrowserComponent::warnAboutOverwriting;

    fileChooser->launchAsync (flags, [this, source, addSourceExtension, temporary] (const juce::FileChooser& chooser)
    {
        const auto results = chooser.getResults();

        if (! results.isEmpty())
            (void) moveToChosenLocation (source, results.getFirst(), addSourceExtension);

        // A file made only to be offered goes once the user is done with it; saved, it has
        // been moved away already (unless it was saved onto itself).
        if (temporary)
        {
            if (results.isEmpty() || results.getFirst() != source)
                source.deleteFile();

            temporaryExports.removeFirstMatchingValue (source);
        }

        chooserFinished = true;
        triggerAsyncUpdate();
    });
}

juce::File FileExchange::moveToChosenLocation (const juce::File& source, const juce::File& chosen, bool addSourceExtension)
{
    if (chosen == juce::File() || ! source.existsAsFile())
        return {};

    if (chosen == source)
        return source;

    juce::File target;

    if (chosen.isDirectory())
    {
        target = chosen.getNonexistentChildFile (source.getFileNameWithoutExtension(), source.getFileExtension(), true);
    }
    else if (addSourceExtension && chosen.getFileExtension().isEmpty())
    {
        target = chosen.getParentDirectory().getNonexistentChildFile (chosen.getFileName(), source.getFileExtension(), true);
    }
    else
    {
        target = chosen;

        if (target.existsAsFile() && ! target.deleteFile())
            return {};
    }

    if (target == source)
        return source;

    return source.moveFileTo (target) ? target : juce::File();
}

void FileExchange::handleMessage (const juce::Message& message)
{
    auto* finished = dynamic_cast<const ShareFilesFinishedMessage*> (&message);

    if (finished == nullptr)
        return;

    const juce::File zip (finished->path);

    if (! finished->written)
        showBubble (shareWriteFailedMessage(), 6000, 240);
    else if (zip.existsAsFile())
        openSaveDialog (zip, "*.zip", false);
}
