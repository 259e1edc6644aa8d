#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Unpacks the program's resource packs: zip files whose name, without ".zip", is the folder
    they unpack into.

    Installed packs (in the resources folder) are unpacked into the user content folder at every
    start; one whose name ends in "_v" and three characters is versioned and is unpacked only
    when neither its own folder nor a newer version's exists, older versions' folders being
    removed. Zips dropped directly into the user content folder replace their folder and are
    deleted once fully extracted.

    Archives come from outside, so every archive is checked whole before anything is written:
    an entry that would land outside its folder (a ".." part, an absolute path) or a declared
    size beyond the limits (or far beyond the archive's own size) refuses the whole archive,
    and symbolic-link entries are skipped. Entry names are decoded as the archive declares them
    (see ZipEntryNames); an archive with a name that cannot be decoded is refused. No entry is written through a symbolic link. Every
    archive is unpacked under a hidden name beside its folder and moved into place only when
    complete, so a damaged archive changes nothing and an interrupted unpack never leaves a
    half-filled pack folder that looks finished. Each unpack's hidden names carry its process
    id and a random number: two copies of the program started together (or two unpackers in
    one) never share or remove each other's; what a program that has ended left is removed.

    Runs on the controller's worker thread; it touches only files.
*/
class ResourcePackUnpacker
{
public:
    /** Checked between entries: true asks the unpacking to stop (the program is closing). */
    using StopCheck = std::function<bool()>;

    /** Bounds on what one archive may declare. */
    struct Limits
    {
        juce::int64 maxEntryBytes = juce::int64 (1) << 30;   ///< one entry
        juce::int64 maxTotalBytes = juce::int64 (4) << 30;   ///< all entries together
        double maxExpansion = 100.0;                         ///< declared total per archive byte
        juce::int64 expansionFloorBytes = juce::int64 (16) << 20;  ///< smaller totals are not ratio-checked
    };

    explicit ResourcePackUnpacker (StopCheck shouldStop = {});
    ResourcePackUnpacker (StopCheck shouldStop, const Limits& limits);

    /** Unpacks the "*.zip" packs of source into target (created when missing); the zips are
        left as they are. True when at least one pack was unpacked. */
    bool unpackResourcePacks (const juce::File& source, const juce::File& target);

    /** Unpacks each "*.zip" directly in folder into its own folder there, replacing that
        folder, and deletes the zip after a complete extraction (a failed one stays for the
        next start). */
    void unpackUserContentPacks (const juce::File& folder);

    /** What unpacking a pack into packFolder involves. */
    struct PackPlan
    {
        bool unpack = true;                ///< no folder of this or a newer version exists
        juce::Array<juce::File> obsolete;  ///< older versions, and the unversioned folder unless a link

        void removeObsolete() const;
    };

    /** The plan of a pack: unversioned packs are always unpacked; a versioned one only when
        neither its folder nor a newer version's exists. Only folders of the same base name
        count. */
    static PackPlan planPack (const juce::File& packFolder);

    /** planPack, with the obsolete folders removed at once. */
    static bool shouldUnpackPack (const juce::File& packFolder);

    /** The folder name of a pack: its file name without the extension; empty for a name that
        would address the parent folder itself ("", ".", ".."). */
    static juce::String packFolderName (const juce::File& zip);

    /** "*_v???" with at least six characters (case-sensitive). */
    static bool isVersionedName (const juce::String& name);

    /** The decimal number of the last three characters (non-digits first give 0). */
    static int versionOf (const juce::String& name);

    /** The name without its last five characters ("_v" and the version). */
    static juce::String baseNameOf (const juce::String& name);

    /** Unpacks the archive into folder (created), overwriting its files and keeping others.
        The archive is checked whole and unpacked into a hidden folder beside folder first, so
        an unsafe, oversized or damaged archive changes nothing in folder. */
    juce::Result extract (const juce::File& zip, const juce::File& folder);

    /** As extract, into a hidden folder beside folder that then replaces folder. On failure
        folder is left as it was. */
    juce::Result extractReplacing (const juce::File& zip, const juce::File& folder);

private:
    /** Checks the whole archive, then writes its entries into folder; stops at the first
        entry that fails. */
    juce::Result extractInto (const juce::File& zip, const juce::File& folder);

    /** Moves everything below from into folder, replacing files of the same names. */
    static juce::Result moveContents (const juce::File& from, const juce::File& folder);

    /** Checks the whole archive before anything is written; paths receives each entry's
        decoded name, index for index. */
    juce::Result checkArchive (juce::ZipFile& archive, const juce::File& zip, const juce::File& folder,
                               juce::StringArray& paths) const;
    juce::Result writeEntry (juce::ZipFile& archive, int index, const juce::String& path, const juce::File& folder) const;
    bool stopRequested() const { return shouldStop != nullptr && shouldStop(); }

    StopCheck shouldStop;
    Limits limits;
};
