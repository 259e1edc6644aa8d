/*
 * Turns zip archives into folders in stages: names and declared sizes are checked, entries are
 * written into a uniquely named staging folder, and the finished tree is then merged into the real
 * folder or swapped for it. The two batch calls walk a folder's zips in sorted order and go on
 * past one that fails. Staging lies beside the destination, so the last step can be a rename
 * within one parent folder. A stop request is noticed between archives and between entries; an
 * extraction stopped that way counts as failed, and its staging is deleted.
 */
#include "app/ResourcePackUnpacker.h"
#include "app/ZipEntryNames.h"

#include <cerrno>
#include <random>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // Cuts at the last dot only: "a.b.zip" gives "a.b", and ".zip" gives an empty name, which
    // packFolderName refuses.
    juce::String withoutExtension (const juce::String& name)
    {
        const int dot = name.lastIndexOfChar ('.');
        return dot >= 0 ? name.substring (0, dot) : name;
    }

    juce::Array<juce::File> zipsIn (const juce::File& folder)
    {
        auto zips = folder.findChildFiles (juce::File::findFiles, false, "*.zip");
        // A directory listing has no dependable order. Sorted, "Strings_v001.zip" comes before
        // "Strings_v002.zip", so when both are new the second unpack finds the first one's folder
        // and retires it.
        zips.sort();
        return zips;
    }

    /** No absolute path, drive letter or ".." part: the entry names a place below its folder. */
    bool isRelativeInside (const juce::String& path)
    {
        if (path.startsWithChar ('/') || (path.length() >= 2 && path[1] == ':'))
            return false;

        // Whole parts are compared, so "a..b/c" passes and "a/../b" does not.
        for (const auto& part : juce::StringArray::fromTokens (path, "/", ""))
            if (part == "..")
                return false;

        return true;
    }

    /** True when a folder between start and folder (start included, folder excluded) is a link. */
    bool leadsThroughLink (juce::File start, const juce::File& folder)
    {
        // Walks upwards: for start "folder/a/b" it tests b, then a. When start is folder itself
        // nothing is tested, so folder may be a link. The isAChildOf test ends the walk if start
        // does not lie below folder.
        for (auto f = start; f != folder && f.isAChildOf (folder); f = f.getParentDirectory())
            if (f.isSymbolicLink())
                return true;

        return false;
    }

    /** ".<folder>.<role>": the start of the hidden names an unpack uses beside folder. */
    juce::String asideStem (const juce::File& folder, const char* role)
    {
        return "." + folder.getFileName() + "." + role;
    }

    /** A hidden name beside folder that is this unpack's alone: the process id and a random
        number, so that two copies of the program started together, or two unpackers in one,
        never write into or remove each other's folders. */
    juce::File asideName (const juce::File& folder, const char* role)
    {
        // Two 32-bit draws fill one 64-bit number. The process id is placed directly after the
        // stem because removeLeftoversOfEndedUnpacks reads it back from there, as in
        // ".Strings.unpacking-4121-9f3c".
        static std::random_device device;
        const auto random = ((std::uint64_t) device() << 32) ^ (std::uint64_t) device();
        return folder.getSiblingFile (asideStem (folder, role) + "-" + juce::String ((int) ::getpid()) + "-"
                                      + juce::String::toHexString ((juce::int64) random));
    }

    /** A new folder under asideName (never one that was there); an empty file when none
        could be made. */
    juce::File makeAsideFolder (const juce::File& folder, const char* role)
    {
        (void) folder.getParentDirectory().createDirectory();

        for (int attempt = 0; attempt < 8; ++attempt)
        {
            const auto candidate = asideName (folder, role);

            // mkdir fails on an existing name, which is what proves the folder is new; juce's
            // createDirectory would report success for one that was already there. Only a name
            // clash is worth another attempt, as any other error would most likely repeat.
            if (::mkdir (candidate.getFullPathName().toRawUTF8(), 0777) == 0)
                return candidate;

            if (errno != EEXIST)
                break;
        }

        return {};
    }

    /** Removes what an unpack beside folder left when its program ended before cleaning up:
        names of a process that no longer runs, and the single names older versions used. */
    void removeLeftoversOfEndedUnpacks (const juce::File& folder)
    {
        for (auto* role : { "unpacking", "replaced" })
        {
            const auto stem = asideStem (folder, role);

            for (const auto& item : folder.getParentDirectory().findChildFiles (juce::File::findDirectories, false, stem + "*",
                                                                                juce::File::FollowSymlinks::no))
            {
                // What follows the stem decides: nothing, or "-" and a process id. A name such as
                // ".Strings.unpackingOld" also matches the search but fits neither form and is
                // kept.
                const auto rest = item.getFileName().substring (stem.length());
                bool ended = rest.isEmpty();

                if (rest.startsWithChar ('-'))
                {
                    const int pid = rest.substring (1).upToFirstOccurrenceOf ("-", false, false).getIntValue();
                    // Signal 0 delivers nothing and only tests whether the process exists. Failure
                    // with another error, such as EPERM for another user's process, means it still
                    // runs, so only ESRCH counts as ended. The pid > 0 test matters because zero
                    // and negative values address process groups, and text without digits reads as
                    // 0.
                    ended = pid > 0 && ::kill (pid, 0) != 0 && errno == ESRCH;
                }

                if (ended)
                    (void) item.deleteRecursively (false);
            }
        }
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
    // The length test demands at least one character before "_v", since "*" also matches nothing:
    // "_v001" has five characters and is refused.
    return name.length() >= 6 && name.matchesWildcard ("*_v???", false);
}

// Meant for names that passed isVersionedName, as is baseNameOf, because both cut by position:
// "Strings_v012" gives 12 here and "Strings" there.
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

// Only looks and deletes nothing, so the caller chooses when the obsolete folders go. For
// "Strings_v002" beside "Strings" and "Strings_v001", both are obsolete and unpack is true. If
// "Strings_v003" is there as well, unpack turns false but the same two stay obsolete.
ResourcePackUnpacker::PackPlan ResourcePackUnpacker::planPack (const juce::File& packFolder)
{
    PackPlan plan;
    const auto name = withoutExtension (packFolder.getFileName());

    if (! isVersionedName (name))
        return plan;

    const int version = versionOf (name);
    const auto base = baseNameOf (name);
    bool newerExists = false;

    // Hidden folders are left out, which keeps the staging and replaced folders of a running
    // unpack from being considered.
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
    // The false argument keeps links from being followed: a linked folder loses its link, not the
    // contents it points to.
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
            juce::StringArray paths;
            // extractInto repeats this check on its own opening of the archive. The early pass is
            // needed because the branch below deletes obsolete folders without extracting
            // anything.
            if (checkArchive (archive, zip, packFolder, paths).failed())
                continue;
        }

        // Older versions go once the new one is in place, so a failed unpack keeps them.
        const auto plan = planPack (packFolder);
        if (! plan.unpack)
        {
            plan.removeObsolete();
            continue;
        }

        // A versioned pack gets here only when its folder is absent, so merging serves unversioned
        // packs, whose folder may hold additional files that must stay. A link to a folder also
        // counts as a directory, so its contents are merged and the link remains.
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

        // A zip that was unpacked but cannot be deleted is simply unpacked again by the next call.
        if (extractReplacing (zip, folder.getChildFile (name)).wasOk())
            (void) zip.deleteFile();
    }
}

//==============================================================================
juce::Result ResourcePackUnpacker::checkArchive (juce::ZipFile& archive, const juce::File& zip,
                                                 const juce::File& folder, juce::StringArray& paths) const
{
    // ZipFile reports no entries for a file it cannot parse, so one test covers both cases.
    if (archive.getNumEntries() <= 0)
        return juce::Result::fail ("not a zip file or empty: " + zip.getFullPathName());

    // Names are text only once decoded; no path is made of the raw bytes.
    const auto names = ZipEntryNames::read (zip, archive);
    if (! names.has_value())
        return juce::Result::fail ("entry names that cannot be read in " + zip.getFullPathName());

    paths = *names;
    juce::int64 total = 0;

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const auto& entry = *archive.getEntry (i);
        const auto& path = paths[i];

        // The text test alone is not enough: juce expands a leading "~" to the home folder, so
        // "~/x" looks relative but resolves elsewhere. Empty names pass because writeEntry ignores
        // them.
        if (path.isNotEmpty() && (! isRelativeInside (path) || ! folder.getChildFile (path).isAChildOf (folder)))
            return juce::Result::fail ("entry outside its folder: " + path);

        // Links are never written, so their sizes do not count.
        if (entry.isSymbolicLink)
            continue;

        // A negative size would lower the running total and hide the size of other entries.
        if (entry.uncompressedSize < 0 || entry.uncompressedSize > limits.maxEntryBytes)
            return juce::Result::fail ("entry too large: " + path);

        total += entry.uncompressedSize;

        if (total > limits.maxTotalBytes)
            return juce::Result::fail ("archive too large: " + zip.getFullPathName());
    }

    // Multiplying avoids a division by the archive size. With the default limits a 1 MiB archive
    // may declare up to 100 MiB, while a 50 KiB archive declaring 10 MiB passes because it stays
    // below the 16 MiB floor.
    if (total > limits.expansionFloorBytes && (double) total > limits.maxExpansion * (double) zip.getSize())
        return juce::Result::fail ("archive expands too far: " + zip.getFullPathName());

    return juce::Result::ok();
}

juce::Result ResourcePackUnpacker::writeEntry (juce::ZipFile& archive, int index, const juce::String& path,
                                               const juce::File& folder) const
{
    const auto& entry = *archive.getEntry (index);

    // Links are skipped: one could point anywhere, and later entries would be written through it.
    if (path.isEmpty() || entry.isSymbolicLink)
        return juce::Result::ok();

    const auto target = folder.getChildFile (path);

    // A folder entry is tested including its own place, a file entry only from its parent upwards,
    // because a link in the file's own place is dealt with below.
    if (leadsThroughLink (path.endsWithChar ('/') ? target : target.getParentDirectory(), folder))
        return juce::Result::fail ("entry leads through a link: " + path);

    if (path.endsWithChar ('/'))
        return target.createDirectory();

    // An archive need not list a folder before the files in it.
    const auto made = target.getParentDirectory().createDirectory();
    if (made.failed())
        return made;

    // Must come before the delete, because deleteFile also removes an empty folder.
    if (target.isDirectory())
        return juce::Result::fail ("a folder is in the way: " + target.getFullPathName());

    // A link in the file's place (even a dangling one) is replaced, never written through.
    if ((target.exists() || target.isSymbolicLink()) && ! target.deleteFile())
        return juce::Result::fail ("cannot replace " + target.getFullPathName());

    std::unique_ptr<juce::InputStream> in (archive.createStreamForEntry (index));
    if (in == nullptr)
        return juce::Result::fail ("cannot read entry " + path);

    // Set to -1 on failure, which can never equal the declared size because checkArchive refused
    // negative ones. The block closes the file before it is deleted or given its time.
    juce::int64 written = 0;
    {
        // The stream appends to an existing file, so the delete above also matters when a name
        // occurs twice: the later entry starts from an empty file.
        juce::FileOutputStream out (target);
        if (out.failedToOpen())
            return juce::Result::fail ("cannot write " + target.getFullPathName());

        juce::HeapBlock<char> buffer (65536);

        for (;;)
        {
            const int got = in->read (buffer, 65536);
            // End of data and a read error both stop the loop; the comparison of sizes below tells
            // them apart.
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

        // Buffered bytes may reach the disk only now, so a full disk can show up after every write
        // succeeded.
        out.flush();
        if (out.getStatus().failed())
            written = -1;
    }

    // An entry declaring 100000 bytes passes after, say, reads of 65536 and 34464; if its data
    // ends after the first, the partial file is removed.
    if (written != entry.uncompressedSize)
    {
        (void) target.deleteFile();
        return juce::Result::fail ("entry damaged or cut short: " + path);
    }

    (void) target.setLastModificationTime (entry.fileTime);
    return juce::Result::ok();
}

// On failure the entries written so far stay in folder, so callers pass a staging folder and
// delete it themselves.
juce::Result ResourcePackUnpacker::extractInto (const juce::File& zip, const juce::File& folder)
{
    juce::ZipFile archive (zip);
    juce::StringArray paths;

    const auto check = checkArchive (archive, zip, folder, paths);
    if (check.failed())
        return check;

    const auto made = folder.createDirectory();
    if (made.failed())
        return made;

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        // Reported as a failure so that no caller puts a partial folder in place. An entry already
        // begun is finished first.
        if (stopRequested())
            return juce::Result::fail ("stopped");

        const auto result = writeEntry (archive, i, paths[i], folder);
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

    // The list is complete before the first move, so moving files cannot disturb the search.
    for (const auto& item : from.findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                 juce::File::FollowSymlinks::no))
    {
        const auto target = folder.getChildFile (item.getRelativePathFrom (from));

        // writeEntry tested links in staging only; the real folder may contain links of its own,
        // so the test is repeated against it.
        if (leadsThroughLink (target.getParentDirectory(), folder))
            return juce::Result::fail ("entry leads through a link: " + target.getFullPathName());

        // Folders are created rather than moved, so files that exist only in the target folder are
        // kept.
        if (item.isDirectory())
        {
            // A link to a folder would pass as a directory, and the items below it would then land
            // wherever it points.
            if (target.isSymbolicLink() || (target.exists() && ! target.isDirectory()))
                return juce::Result::fail ("cannot make folder " + target.getFullPathName());

            const auto dir = target.createDirectory();
            if (dir.failed())
                return dir;

            continue;
        }

        // moveFileTo first deletes what is at the target, which would include an empty folder. A
        // link is let through because the link itself is deleted, not its destination.
        if (target.isDirectory() && ! target.isSymbolicLink())
            return juce::Result::fail ("a folder is in the way: " + target.getFullPathName());

        // The parent is made here as well, so the move does not depend on folders being listed
        // before their files.
        if (! target.getParentDirectory().createDirectory() || ! item.moveFileTo (target))
            return juce::Result::fail ("cannot write " + target.getFullPathName());
    }

    return juce::Result::ok();
}

juce::Result ResourcePackUnpacker::extract (const juce::File& zip, const juce::File& folder)
{
    // Unpacked aside first: an archive that fails half-way changes nothing in the folder.
    removeLeftoversOfEndedUnpacks (folder);
    const auto staging = makeAsideFolder (folder, "unpacking");

    if (staging == juce::File())
        return juce::Result::fail ("cannot make a folder beside " + folder.getFullPathName());

    auto result = extractInto (zip, staging);

    // Files are moved out singly, so even after success staging still holds its emptied folders
    // and has to be deleted.
    if (result.wasOk())
        result = moveContents (staging, folder);

    (void) staging.deleteRecursively (false);
    return result;
}

juce::Result ResourcePackUnpacker::extractReplacing (const juce::File& zip, const juce::File& folder)
{
    removeLeftoversOfEndedUnpacks (folder);
    const auto staging = makeAsideFolder (folder, "unpacking");
    // Only a name: the folder comes into being when the old one is renamed to it.
    const auto retired = asideName (folder, "replaced");

    if (staging == juce::File())
        return juce::Result::fail ("cannot make a folder beside " + folder.getFullPathName());

    auto result = extractInto (zip, staging);

    if (result.wasOk() && folder.exists() && ! folder.isDirectory())
        result = juce::Result::fail ("a file is in the way: " + folder.getFullPathName());

    // Renamed rather than deleted, so that it can be put back if the next rename fails.
    if (result.wasOk() && folder.isDirectory() && ! folder.moveFileTo (retired))
        result = juce::Result::fail ("cannot replace " + folder.getFullPathName());

    // When there was no earlier folder, the move back finds nothing to move and does nothing.
    if (result.wasOk() && ! staging.moveFileTo (folder))
    {
        (void) retired.moveFileTo (folder);
        result = juce::Result::fail ("cannot move the unpacked folder to " + folder.getFullPathName());
    }

    (void) staging.deleteRecursively (false);
    (void) retired.deleteRecursively (false);
    return result;
}
