/*
 * Renames, moves, deletes and creates recordings and folders, keeping each recording together with
 * the hidden side file that belongs to it. Names are first resolved to a direct child of the
 * intended folder, then a free name is chosen, and only then is anything moved. An empty
 * juce::File stands for a refused name throughout. The batch operations carry on after a failure
 * and return the names of the entries that failed, so an empty list means complete success.
 */
#include "app/RecordingFileOperations.h"

namespace RecordingFileOperations
{
namespace
{
    /** juce::File reads a name that starts with "~" as the home folder; behind "./" it stays a
        plain name. Anything that still does not land directly in folder is refused. */
    juce::String keptInFolder (const juce::String& name)
    {
        return "./" + name;
    }

    juce::File directChild (const juce::File& folder, const juce::String& name)
    {
        // A name such as "../x" or "a/b" resolves to a file whose parent is not folder, and so
        // gives the empty file.
        auto child = folder.getChildFile (keptInFolder (name));
        return child.getParentDirectory() == folder ? child : juce::File();
    }

    bool existsOrIsLink (const juce::File& f)
    {
        // exists follows links, so a link whose target is gone would look like a free name without
        // the second test.
        return f.exists() || f.isSymbolicLink();
    }

    /** Moves a recording and, when it has one, its side file; a side file that cannot follow
        puts the recording back, so that its loop range is not lost. */
    bool moveWithSideFile (const juce::File& source, const juce::File& target)
    {
        // The side file's name derives from the recording's, so both must move. A folder has none.
        const auto sourceSide = sideFileOf (source);
        const bool hasSide = ! source.isDirectory() && sourceSide.existsAsFile();

        if (! source.moveFileTo (target))
            return false;

        if (! hasSide || sourceSide.moveFileTo (sideFileOf (target)))
            return true;

        target.moveFileTo (source);
        return false;
    }

    bool isInsideOrSame (const juce::File& candidate, const juce::File& folder)
    {
        return candidate == folder || candidate.isAChildOf (folder);
    }

    bool moveOne (const juce::File& source, const juce::File& destination)
    {
        // A folder cannot be moved into itself or into one of its own subfolders.
        if (! existsOrIsLink (source) || isInsideOrSame (destination, source))
            return false;

        // This must come before the search for a free name, which would find the entry's own name
        // taken and turn "take.wav" into "take (2).wav".
        if (source.getParentDirectory() == destination)
            return true;   // already there

        const auto target = freeTargetIn (destination, source.getFileNameWithoutExtension(), source.getFileExtension());
        return target != juce::File() && moveWithSideFile (source, target);
    }

    /** Removes one entry; a link is removed itself and never followed. */
    bool removeOne (const juce::File& f)
    {
        if (f.isDirectory() && ! f.isSymbolicLink())
            return f.deleteRecursively (false);

        // deleteFile also succeeds when there is nothing to delete, so a recording without a side
        // file counts as removed. If the recording itself cannot be deleted, its side file is left
        // alone.
        const auto side = sideFileOf (f);
        return f.deleteFile() && side.deleteFile();
    }
} // namespace

bool isUsableName (const juce::String& name)
{
    return name.isNotEmpty()
        && ! name.containsChar ('/')
        && ! name.containsChar ('\\')
        && name != "."
        && name != "..";
}

juce::File sideFileOf (const juce::File& recording)
{
    // "take.wav" gives ".take.wav.json"; keeping the extension separates recordings that differ
    // only in it.
    return recording.getSiblingFile ("." + recording.getFileName() + ".json");
}

juce::File freeTargetIn (const juce::File& folder, const juce::String& baseName, const juce::String& extension)
{
    // Refuses a name that leads out of folder before any numbered variants of it are tried.
    if (directChild (folder, baseName + extension) == juce::File())
        return {};

    const auto free = folder.getNonexistentChildFile (keptInFolder (baseName), extension, true);
    return free.getParentDirectory() == folder ? free : juce::File();
}

juce::Result rename (const juce::File& source, const juce::String& newBaseName, juce::File& target)
{
    if (! isUsableName (newBaseName))
        return juce::Result::fail ("unusable name");

    const auto candidate = freeTargetIn (source.getParentDirectory(), newBaseName, source.getFileExtension());

    if (candidate == juce::File() || ! existsOrIsLink (source) || ! moveWithSideFile (source, candidate))
        return juce::Result::fail ("move failed");

    // Set only on success. The caller needs it because a taken name gets a number: "b" may become
    // "b (2)".
    target = candidate;
    return juce::Result::ok();
}

juce::StringArray moveInto (const juce::StringArray& paths, const juce::File& destination)
{
    juce::StringArray notMoved;

    for (const auto& path : paths)
    {
        const juce::File source (path);

        if (! destination.isDirectory() || ! moveOne (source, destination))
            notMoved.add (source.getFileName());
    }

    return notMoved;
}

juce::StringArray remove (const juce::Array<juce::File>& files)
{
    juce::StringArray notRemoved;

    for (const auto& f : files)
        if (! removeOne (f))
            notRemoved.add (f.getFileName());

    return notRemoved;
}

juce::Result createFolder (const juce::File& parent, const juce::String& typedName, juce::File& created)
{
    const auto name = typedName.trim();

    if (! isUsableName (name))
        return juce::Result::fail ("unusable name");

    const auto folder = directChild (parent, name);

    // createDirectory would also make missing parents, so the parent has to exist already.
    if (folder == juce::File() || ! parent.isDirectory())
        return juce::Result::fail ("no such folder");

    // A folder that is already there counts as success and is handed back.
    if (! folder.isDirectory())
    {
        if (existsOrIsLink (folder))
            return juce::Result::fail ("taken by a file");

        if (const auto made = folder.createDirectory(); made.failed())
            return made;
    }

    created = folder;
    return juce::Result::ok();
}
}
