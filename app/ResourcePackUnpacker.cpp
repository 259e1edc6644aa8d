#include "app/ResourcePackUnpacker.h"

namespace
{
    juce::String withoutExtension (const juce::String& name)
    {
        const int dot = name.lastIndexOfChar ('.');
        return dot >= 0 ? name.substring (0, dot) : name;
    }

    juce::Array<juce::File> zipsIn (const juce::File& folder)
    {
        auto zips = folder.findChildFiles (juce::File::findFiles, false, "*.zip");
        zips.sort();
        return zips;
    }

    /** No absolute path, drive letter or ".." part: the entry names a place below its folder. */
    bool isRelativeInside (const juce::String& path)
    {
        if (path.startsWithChar ('/') || (path.length() >= 2 && path[1] == ':'))
            return false;

        for (const auto& part : juce::StringArray::fromTokens (path, "/", ""))
            if (part == "..")
                return false;

        return true;
    }

    /** True when a folder between start and folder (start included, folder excluded) is a link. */
    bool leadsThroughLink (juce::File start, const juce::File& folder)
    {
        for (auto f = start; f != folder && f.isAChildOf (folder); f = f.getParentDirectory())
            if (f.isSymbolicLink())
                return true;

        return false;
    }

    juce::String entryPath (const juce::ZipFile::ZipEntry& entry)
    {
        return entry.filename.replaceCharacter ('\\', '/');
    }
}

ResourcePackUnpacker::ResourcePackUnpacker (StopCheck stop) : shouldStop (std::move (stop))
{
}

ResourcePackUnpacker::ResourcePackUnpacker (StopCheck stop, const Limits& l) : shouldStop (std::move (stop)), limits (l)
{
}

//==============================================================================
bool ResourcePackUnpacker::isVersionedName (const juce::String& name)
{
    return name.length() >= 6 && name.matchesWildcard ("*_v???", false);
}

int ResourcePackUnpacker::versionOf (const juce::String& name)
{
    return name.getLastCharacters (3).getIntValue();
}

juce::String ResourcePackUnpacker::baseNameOf (const juce::String& name)
{
    return name.dropLastCharacters (5);
}

juce::String ResourcePackUnpacker::packFolderName (const juce::File& zip)
{
    const auto name = withoutExtension (zip.getFileName());

    // ".zip" or "..zip" would make the pack folder the content folder (or its parent).
    if (name.isEmpty() || name == "." || name == "..")
        return {};

    return name;
}

ResourcePackUnpacker::PackPlan ResourcePackUnpacker::planPack (const juce::File& packFolder)
{
    PackPlan plan;
    const auto name = withoutExtension (packFolder.getFileName());

    if (! isVersionedName (name))
        return plan;

    const int version = versionOf (name);
    const auto base = baseNameOf (name);
    bool newerExists = false;

    for (const auto& folder : packFolder.getParentDirectory().findChildFiles (juce::File::findDirectories
                                                                                  | juce::File::ignoreHiddenFiles,
                                                                              false, "*"))
    {
        const auto other = withoutExtension (folder.getFileName());

        if (other == name)
            continue;

        // Only folders of this very pack: "StringsExtra_v001" is another pack than "Strings_v002".
        if (isVersionedName (other) && baseNameOf (other) == base)
        {
            if (version < versionOf (other))
                newerExists = true;
            else
                plan.obsolete.add (folder);
        }
        else if (other == base && ! folder.isSymbolicLink())
        {
            plan.obsolete.add (folder);
        }
    }

    plan.unpack = ! newerExists && ! packFolder.exists();
    return plan;
}

void ResourcePackUnpacker::PackPlan::removeObsolete() const
{
    for (const auto& folder : obsolete)
        (void) folder.deleteRecursively (false);
}

bool ResourcePackUnpacker::shouldUnpackPack (const juce::File& packFolder)
{
    const auto plan = planPack (packFolder);
    plan.removeObsolete();
    return plan.unpack;
}

//==============================================================================
bool ResourcePackUnpacker::unpackResourcePacks (const juce::File& source, const juce::File& target)
{
    (void) target.createDirectory();
    bool anyUnpacked = false;

    for (const auto& zip : zipsIn (source))
    {
        if (stopRequested())
            break;

        const auto name = packFolderName (zip);
        if (name.isEmpty())
            continue;

        const auto packFolder = target.getChildFile (name);

        // A broken archive must not cost the older version's folder.
        {
            juce::ZipFile archive (zip);
            if (checkArchive (archive, zip, packFolder).failed())
                continue;
        }

        // Older versions go once the new one is in place, so a failed unpack keeps them.
        const auto plan = planPack (packFolder);
        if (! plan.unpack)
        {
            plan.removeObsolete();
            continue;
        }

        const auto result = packFolder.isDirectory() ? extract (zip, packFolder) : extractReplacing (zip, packFolder);

        if (result.wasOk())
        {
            plan.removeObsolete();
            anyUnpacked = true;
        }
    }

    return anyUnpacked;
}

void ResourcePackUnpacker::unpackUserContentPacks (const juce::File& folder)
{
    for (const auto& zip : zipsIn (folder))
    {
        if (stopRequested())
            break;

        const auto name = packFolderName (zip);
        if (name.isEmpty())
            continue;

        if (extractReplacing (zip, folder.getChildFile (name)).wasOk())
            (void) zip.deleteFile();
    }
}

//==============================================================================
juce::Result ResourcePackUnpacker::checkArchive (juce::ZipFile& archive, const juce::File& zip,
                                                 const juce::File& folder) const
{
    if (archive.getNumEntries() <= 0)
        return juce::Result::fail ("not a zip file or empty: " + zip.getFullPathName());

    juce::int64 total = 0;

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const auto& entry = *archive.getEntry (i);
        const auto path = entryPath (entry);

        if (path.isNotEmpty() && (! isRelativeInside (path) || ! folder.getChildFile (path).isAChildOf (folder)))
            return juce::Result::fail ("entry outside its folder: " + entry.filename);

        if (entry.isSymbolicLink)
            continue;

        if (entry.uncompressedSize < 0 || entry.uncompressedSize > limits.maxEntryBytes)
            return juce::Result::fail ("entry too large: " + entry.filename);

        total += entry.uncompressedSize;

        if (total > limits.maxTotalBytes)
            return juce::Result::fail ("archive too large: " + zip.getFullPathName());
    }

    if (total > limits.expansionFloorBytes && (double) total > limits.maxExpansion * (double) zip.getSize())
        return juce::Result::fail ("archive expands too far: " + zip.getFullPathName());

    return juce::Result::ok();
}

juce::Result ResourcePackUnpacker::writeEntry (juce::ZipFile& archive, int index, const juce::File& folder) const
{
    const auto& entry = *archive.getEntry (index);
    const auto path = entryPath (entry);

    // Links are skipped: one could point anywhere, and later entries would be written through it.
    if (path.isEmpty() || entry.isSymbolicLink)
        return juce::Result::ok();

    const auto target = folder.getChildFile (path);

    if (leadsThroughLink (path.endsWithChar ('/') ? target : target.getParentDirectory(), folder))
        return juce::Result::fail ("entry leads through a link: " + entry.filename);

    if (path.endsWithChar ('/'))
        return target.createDirectory();

    const auto made = target.getParentDirectory().createDirectory();
    if (made.failed())
        return made;

    if (target.isDirectory())
        return juce::Result::fail ("a folder is in the way: " + target.getFullPathName());

    // A link in the file's place (even a dangling one) is replaced, never written through.
    if ((target.exists() || target.isSymbolicLink()) && ! target.deleteFile())
        return juce::Result::fail ("cannot replace " + target.getFullPathName());

    std::unique_ptr<juce::InputStream> in (archive.createStreamForEntry (index));
    if (in == nullptr)
        return juce::Result::fail ("cannot read entry " + entry.filename);

    juce::int64 written = 0;
    {
        juce::FileOutputStream out (target);
        if (out.failedToOpen())
            return juce::Result::fail ("cannot write " + target.getFullPathName());

        juce::HeapBlock<char> buffer (65536);

        for (;;)
        {
            const int got = in->read (buffer, 65536);
            if (got <= 0)
                break;

            written += got;

            // The stream must not give more than the entry declared.
            if (written > entry.uncompressedSize || ! out.write (buffer, (size_t) got))
            {
                written = -1;
                break;
            }
        }

        out.flush();
        if (out.getStatus().failed())
            written = -1;
    }

    if (written != entry.uncompressedSize)
    {
        (void) target.deleteFile();
        return juce::Result::fail ("entry damaged or cut short: " + entry.filename);
    }

    (void) target.setLastModificationTime (entry.fileTime);
    return juce::Result::ok();
}

juce::Result ResourcePackUnpacker::extractInto (const juce::File& zip, const juce::File& folder)
{
    juce::ZipFile archive (zip);

    const auto check = checkArchive (archive, zip, folder);
    if (check.failed())
        return check;

    const auto made = folder.createDirectory();
    if (made.failed())
        return made;

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        if (stopRequested())
            return juce::Result::fail ("stopped");

        const auto result = writeEntry (archive, i, folder);
        if (result.failed())
            return result;
    }

    return juce::Result::ok();
}

juce::Result ResourcePackUnpacker::moveContents (const juce::File& from, const juce::File& folder)
{
    const auto made = folder.createDirectory();
    if (made.failed())
        return made;

    for (const auto& item : from.findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                 juce::File::FollowSymlinks::no))
    {
        const auto target = folder.getChildFile (item.getRelativePathFrom (from));

        if (leadsThroughLink (target.getParentDirectory(), folder))
            return juce::Result::fail ("entry leads through a link: " + target.getFullPathName());

        if (item.isDirectory())
        {
            if (target.isSymbolicLink() || (target.exists() && ! target.isDirectory()))
                return juce::Result::fail ("cannot make folder " + target.getFullPathName());

            const auto dir = target.createDirectory();
            if (dir.failed())
                return dir;

            continue;
        }

        if (target.isDirectory() && ! target.isSymbolicLink())
            return juce::Result::fail ("a folder is in the way: " + target.getFullPathName());

        if (! target.getParentDirectory().createDirectory() || ! item.moveFileTo (target))
            return juce::Result::fail ("cannot write " + target.getFullPathName());
    }

    return juce::Result::ok();
}

juce::Result ResourcePackUnpacker::extract (const juce::File& zip, const juce::File& folder)
{
    // Unpacked aside first: an archive that fails half-way changes nothing in the folder.
    const auto staging = folder.getParentDirectory().getChildFile ("." + folder.getFileName() + ".unpacking");
    (void) staging.deleteRecursively (false);

    auto result = extractInto (zip, staging);

    if (result.wasOk())
        result = moveContents (staging, folder);

    (void) staging.deleteRecursively (false);
    return result;
}

juce::Result ResourcePackUnpacker::extractReplacing (const juce::File& zip, const juce::File& folder)
{
    const auto parent = folder.getParentDirectory();
    const auto staging = parent.getChildFile ("." + folder.getFileName() + ".unpacking");
    const auto retired = parent.getChildFile ("." + folder.getFileName() + ".replaced");

    (void) staging.deleteRecursively (false);
    (void) retired.deleteRecursively (false);

    auto result = extractInto (zip, staging);

    if (result.wasOk() && folder.exists() && ! folder.isDirectory())
        result = juce::Result::fail ("a file is in the way: " + folder.getFullPathName());

    if (result.wasOk() && folder.isDirectory() && ! folder.moveFileTo (retired))
        result = juce::Result::fail ("cannot replace " + folder.getFullPathName());

    if (result.wasOk() && ! staging.moveFileTo (folder))
    {
        (void) retired.moveFileTo (folder);
        result = juce::Result::fail ("cannot move the unpacked folder to " + folder.getFullPathName());
    }

    (void) staging.deleteRecursively (false);
    (void) retired.deleteRecursively (false);
    return result;
}
