// Resource packs: versioned names, which folders a pack replaces, user-content zips, and
// archives that try to write outside their folder or to expand without bound.

#include "app/ResourcePackUnpacker.h"
#include "app/ZipEntryNames.h"
#include "audio/pitch/SafeXml.h"
#include "AppTestSupport.h"
#include "CraftedZip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

using apptest::CraftedZip;

namespace
{
juce::StringArray folderNames (const juce::File& parent)
{
    juce::StringArray names;
    // Hidden folders are returned as well, so comparing this list exactly also proves that no
    // staging folder was left behind.
    for (const auto& f : parent.findChildFiles (juce::File::findDirectories, false, "*"))
        names.add (f.getFileName());
    // Case counts in the order: "StringsExtra_v001" comes before "Strings_v002" because "E" sorts
    // before "_".
    names.sort (false);
    return names;
}

juce::StringPairArray oneFile (const juce::String& name, const juce::String& text)
{
    juce::StringPairArray files;
    // The key is the entry's path inside the archive and may hold folders, as in "sub/new.txt";
    // the value is its text.
    files.set (name, text);
    return files;
}

/** Every file below folder, as paths relative to it. */
juce::StringArray filesBelow (const juce::File& folder)
{
    juce::StringArray names;
    // Folders are listed as entries of their own, so a single "sub/new.txt" gives two names. Links
    // are not followed, so files that are only reachable through a link are not counted as lying
    // below the folder.
    for (const auto& f : folder.findChildFiles (juce::File::findFiles | juce::File::findDirectories, true, "*",
                                                juce::File::FollowSymlinks::no))
        names.add (f.getRelativePathFrom (folder));
    names.sort (false);
    return names;
}
} // namespace

TEST (ResourcePackNames, VersionedNamesAndPackFolders)
{
    struct Case { const char* name; bool versioned; int version; const char* base; };
    // A versioned name ends in "_v" and three more characters, with at least one character before
    // them. "Strings_v12" has only two after the "_v" and fails. The three need not all be digits:
    // "0a1" is accepted and counts as version 0.
    const Case cases[] = {
        { "Strings_v002", true, 2, "Strings" },
        { "a_v010", true, 10, "a" },
        { "Strings_v0a1", true, 0, "Strings" },
        { "Strings_V002", false, 0, "" },   // case-sensitive
        { "_v001", false, 0, "" },          // five characters: no base name at all
        { "Docs", false, 0, "" },
        { "Strings_v12", false, 0, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (ResourcePackUnpacker::isVersionedName (c.name), c.versioned);
        // Version and base name are asked only of versioned names; in the other rows those two
        // columns are fillers.
        if (c.versioned)
        {
            EXPECT_EQ (ResourcePackUnpacker::versionOf (c.name), c.version);
            EXPECT_EQ (ResourcePackUnpacker::baseNameOf (c.name), juce::String (c.base));
        }
    }

    const juce::File dir ("/tmp/x");
    EXPECT_EQ (ResourcePackUnpacker::packFolderName (dir.getChildFile ("Presets.zip")), "Presets");
    EXPECT_EQ (ResourcePackUnpacker::packFolderName (dir.getChildFile ("a.b.zip")), "a.b");
    // Without its extension this name is empty, and the next one is a lone dot. Either would make
    // the pack's folder the content folder itself, so both give an empty name, meaning no folder.
    EXPECT_EQ (ResourcePackUnpacker::packFolderName (dir.getChildFile (".zip")), "");
    EXPECT_EQ (ResourcePackUnpacker::packFolderName (dir.getChildFile ("..zip")), "");
}

TEST (ResourcePacks, VersionRulesDecideWhatIsUnpackedAndWhatIsRemoved)
{
    struct Case
    {
        // Used only for the failure trace; the pack is the same Strings_v002.zip in every row.
        const char* name;
        juce::StringArray existing;   // folders in the content folder before the start
        bool unpacked;                // Strings_v002 received the pack's file
        juce::StringArray after;      // folders afterwards
    };

    // Older versions and the plain "Strings" folder give way to the new one, and a newer or equal
    // version stops the unpacking. Packs are matched by their whole base name, so
    // "StringsExtra_v001" does not count as a version of "Strings".
    const Case cases[] = {
        { "older version removed", { "Strings_v001" }, true, { "Strings_v002" } },
        { "newer version kept", { "Strings_v003" }, false, { "Strings_v003" } },
        { "same version not unpacked again", { "Strings_v002" }, false, { "Strings_v002" } },
        { "unversioned folder replaced", { "Strings" }, true, { "Strings_v002" } },
        { "other packs sharing the prefix untouched", { "StringsExtra_v001", "StringsExtra_v005" }, true,
          { "StringsExtra_v001", "StringsExtra_v005", "Strings_v002" } },
        { "unrelated folders untouched", { "Docs", "export" }, true, { "Docs", "Strings_v002", "export" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto root = apptest::freshFolder();
        const auto source = root.getChildFile ("resources");
        const auto content = root.getChildFile ("content");
        source.createDirectory();
        // create() makes the missing parent folders too, so this one call sets up both the content
        // folder and the old pack.
        for (const auto& name : c.existing)
            content.getChildFile (name).getChildFile ("old.txt").create();

        ASSERT_TRUE (apptest::writeZip (source.getChildFile ("Strings_v002.zip"), oneFile ("new.txt", "v2")));

        EXPECT_EQ (ResourcePackUnpacker().unpackResourcePacks (source, content), c.unpacked);
        EXPECT_EQ (folderNames (content), c.after);
        // The folder list cannot tell whether an equal version was unpacked again, since
        // Strings_v002 is there either way. The pack's own file can.
        EXPECT_EQ (content.getChildFile ("Strings_v002/new.txt").existsAsFile(), c.unpacked);
        // Installed packs stay in their source folder, unlike user-content zips, which are deleted
        // once unpacked.
        EXPECT_TRUE (source.getChildFile ("Strings_v002.zip").existsAsFile());
    }
}

TEST (ResourcePacks, LinkedUnversionedFolderIsKept)
{
    const auto root = apptest::freshFolder();
    const auto source = root.getChildFile ("resources");
    const auto content = root.getChildFile ("content");
    const auto elsewhere = root.getChildFile ("elsewhere");
    source.createDirectory();
    content.createDirectory();
    elsewhere.getChildFile ("mine.txt").create();
    // The call is made on the link's target, and its argument is where the link goes:
    // content/Strings then points to elsewhere.
    ASSERT_TRUE (elsewhere.createSymbolicLink (content.getChildFile ("Strings"), false));
    ASSERT_TRUE (apptest::writeZip (source.getChildFile ("Strings_v002.zip"), oneFile ("new.txt", "v2")));

    EXPECT_TRUE (ResourcePackUnpacker().unpackResourcePacks (source, content));
    // A real "Strings" folder would be removed at this point. A link of that name stays, and so do
    // the files it leads to.
    EXPECT_TRUE (content.getChildFile ("Strings").isSymbolicLink());
    EXPECT_TRUE (elsewhere.getChildFile ("mine.txt").existsAsFile());
}

TEST (ResourcePacks, UnversionedPackIsUnpackedAgainOverItsFiles)
{
    const auto root = apptest::freshFolder();
    const auto source = root.getChildFile ("resources");
    const auto content = root.getChildFile ("content");
    source.createDirectory();
    ASSERT_TRUE (apptest::writeZip (source.getChildFile ("Docs.zip"), oneFile ("guide.html", "shipped")));

    ResourcePackUnpacker unpacker;
    // A pack without a version has nothing to compare, so it is unpacked on each call, and the
    // second call below returns true again.
    EXPECT_TRUE (unpacker.unpackResourcePacks (source, content));
    apptest::writeText (content.getChildFile ("Docs/guide.html"), "changed");
    apptest::writeText (content.getChildFile ("Docs/notes.txt"), "user's own");

    EXPECT_TRUE (unpacker.unpackResourcePacks (source, content));
    EXPECT_EQ (apptest::readText (content.getChildFile ("Docs/guide.html")), "shipped");
    // Unpacking goes over the existing folder and does not replace it: files that the pack
    // contains are reset, and others survive.
    EXPECT_EQ (apptest::readText (content.getChildFile ("Docs/notes.txt")), "user's own");
}

TEST (ResourcePacks, BrokenArchiveCostsNoOlderVersion)
{
    const auto root = apptest::freshFolder();
    const auto source = root.getChildFile ("resources");
    const auto content = root.getChildFile ("content");
    source.createDirectory();
    content.getChildFile ("Strings_v001/old.txt").create();
    // The name promises a newer version but the content is no archive, so Strings_v001 must not be
    // removed on the strength of the name alone.
    apptest::writeText (source.getChildFile ("Strings_v002.zip"), "not a zip at all");

    EXPECT_FALSE (ResourcePackUnpacker().unpackResourcePacks (source, content));
    EXPECT_EQ (folderNames (content), juce::StringArray ({ "Strings_v001" }));
}

TEST (ResourcePacks, InterruptedUnpackLeavesNoFolderThatLooksFinished)
{
    const auto root = apptest::freshFolder();
    const auto source = root.getChildFile ("resources");
    const auto content = root.getChildFile ("content");
    source.createDirectory();
    juce::StringPairArray files;
    for (int i = 0; i < 5; ++i)
        files.set ("file" + juce::String (i) + ".txt", "text");
    ASSERT_TRUE (apptest::writeZip (source.getChildFile ("Clicks_v001.zip"), files));

    int checks = 0;
    // The callback is asked during the unpacking, and true means stop. It answers false three
    // times and true from the fourth call on, so with five files in the pack the work breaks off
    // before it is complete.
    ResourcePackUnpacker stopping ([&checks] { return ++checks > 3; });
    EXPECT_FALSE (stopping.unpackResourcePacks (source, content));
    // A folder with the final name would count as this version being installed, and the next start
    // would then skip the pack.
    EXPECT_FALSE (content.getChildFile ("Clicks_v001").exists());

    // The next start unpacks it whole.
    EXPECT_TRUE (ResourcePackUnpacker().unpackResourcePacks (source, content));
    EXPECT_EQ (filesBelow (content.getChildFile ("Clicks_v001")).size(), 5);
    // The exact list shows that the interrupted attempt left no second folder either.
    EXPECT_EQ (folderNames (content), juce::StringArray ({ "Clicks_v001" }));
}

//==============================================================================
TEST (UserContentPacks, ZipReplacesItsFolderAndIsDeletedWhenComplete)
{
    const auto content = apptest::freshFolder();
    content.getChildFile ("Extra/old.txt").create();
    ASSERT_TRUE (apptest::writeZip (content.getChildFile ("Extra.zip"), oneFile ("sub/new.txt", "new")));

    // A user's zip lies in the content folder itself and replaces the folder of the same name as a
    // whole, so "old.txt" disappears. An unversioned installed pack would have kept it.
    ResourcePackUnpacker().unpackUserContentPacks (content);

    EXPECT_EQ (filesBelow (content.getChildFile ("Extra")), juce::StringArray ({ "sub", "sub/new.txt" }));
    EXPECT_FALSE (content.getChildFile ("Extra.zip").exists());
    EXPECT_EQ (folderNames (content), juce::StringArray ({ "Extra" }));   // no staging folder left
}

TEST (UserContentPacks, ZipWithEmptyOrDotStemNeverTouchesTheContentFolder)
{
    const auto content = apptest::freshFolder();
    // These two files stand for what would be lost if ".zip" or "..zip" were taken to mean the
    // content folder and that folder were replaced.
    apptest::writeText (content.getChildFile (".config.xml"), "<ZVConfig/>");
    apptest::writeText (content.getChildFile (".stats.db"), "database");

    for (auto* name : { ".zip", "..zip" })
        ASSERT_TRUE (apptest::writeZip (content.getChildFile (name), oneFile ("x.txt", "x")));

    ResourcePackUnpacker().unpackUserContentPacks (content);
    // The same two zips now go the installed-pack way, with the content folder as the source. They
    // give no folder name there either, so nothing is unpacked.
    EXPECT_FALSE (ResourcePackUnpacker().unpackResourcePacks (content, content.getChildFile ("sub")));

    EXPECT_EQ (apptest::readText (content.getChildFile (".config.xml")), "<ZVConfig/>");
    EXPECT_EQ (apptest::readText (content.getChildFile (".stats.db")), "database");
    EXPECT_TRUE (content.getChildFile (".zip").existsAsFile());
    EXPECT_FALSE (content.getChildFile ("x.txt").exists());
    // An extra dot in the path could lead one level up, so the parent folder is checked as well.
    EXPECT_FALSE (content.getParentDirectory().getChildFile ("x.txt").exists());
}

//==============================================================================
// Hostile archives: dropped into the content folder over an existing folder "Pack".

struct HostileCase
{
    const char* name;
    // Writes the archive to the first path and returns whether that worked, so a row whose archive
    // was never made fails the test and does not pass as refused.
    std::function<bool (const juce::File& zip, const juce::File& outside)> write;
};

// The content folder holds an installed "Pack" with one file, and an empty folder "outside" lies
// beside it as a target for escapes. A test puts Pack.zip in place, runs the unpacker and then
// looks at all three folders, since a false return alone would not show that nothing was written.
class HostileArchiveTest : public ::testing::Test
{
protected:
    juce::File root, content, outside;

    void SetUp() override
    {
        root = apptest::freshFolder();
        content = root.getChildFile ("content");
        outside = root.getChildFile ("outside");
        outside.createDirectory();
        content.getChildFile ("Pack").createDirectory();
        apptest::writeText (content.getChildFile ("Pack/keep.txt"), "existing");
    }

    // This is the state after a refusal: nothing new anywhere, the old pack whole and the zip
    // still there.
    void expectUntouched (const juce::File& zip)
    {
        EXPECT_EQ (filesBelow (outside), juce::StringArray());
        // Entries that climb out of the pack's folder land in the content folder or one level
        // above, depending on how far they climb, so both places are checked.
        EXPECT_FALSE (root.getChildFile ("evil.txt").exists());
        EXPECT_FALSE (content.getChildFile ("evil.txt").exists());
        EXPECT_EQ (filesBelow (content.getChildFile ("Pack")), juce::StringArray ({ "keep.txt" }));
        EXPECT_EQ (apptest::readText (content.getChildFile ("Pack/keep.txt")), "existing");
        EXPECT_TRUE (zip.existsAsFile());   // kept for another try, as any failed pack
        // A staging folder left in the content folder would show up in this list.
        EXPECT_EQ (folderNames (content), juce::StringArray ({ "Pack" }));
    }
};

TEST_F (HostileArchiveTest, EntriesOutsideTheFolderOrTooLargeRefuseTheWholeArchive)
{
    // The absolute path is taken from this run's own folder, so a stray write would land where
    // expectUntouched looks.
    const auto absolute = outside.getChildFile ("evil.txt").getFullPathName();
    // Several rows put a good "ok.txt" before the bad entry. It must not appear either, which
    // shows that the archive is refused as a whole and not entry by entry. The name with a NUL is
    // given its length, 22, because a plain literal would end at the NUL and lose the rest.
    const HostileCase cases[] = {
        { "parent folder", [] (auto& z, auto&) { return CraftedZip().file ("ok.txt", "fine").file ("../evil.txt", "x").writeTo (z); } },
        { "parent inside a path", [] (auto& z, auto&) { return CraftedZip().file ("a/../../evil.txt", "x").writeTo (z); } },
        { "backslash parent", [] (auto& z, auto&) { return CraftedZip().file ("..\\evil.txt", "x").writeTo (z); } },
        { "absolute path", [absolute] (auto& z, auto&) { return CraftedZip().file (absolute, "x").writeTo (z); } },
        { "huge declared size", [] (auto& z, auto&) { return CraftedZip().declared ("big.bin", "x", 0x7ffffff0).writeTo (z); } },
        { "more data than declared", [] (auto& z, auto&) { return CraftedZip().file ("ok.txt", "fine").declared ("evil.txt", juce::String::repeatedString ("x", 100), 3).writeTo (z); } },
        { "expands far beyond its size", [] (auto& z, auto&) {
              // This row needs real compression, so JUCE's own builder writes it: 4 MiB of zeros
              // at level 9 shrink to a few KiB.
              juce::ZipFile::Builder b;
              juce::MemoryBlock zeros (4 << 20, true);
              // The builder takes ownership of the stream, and the stream keeps its own copy of
              // the data.
              b.addEntry (new juce::MemoryInputStream (zeros, true), 9, "zeros.bin", juce::Time::getCurrentTime());
              juce::FileOutputStream out (z);
              return out.openedOk() && b.writeToStream (out, nullptr); } },
        // Names that cannot be decoded: no path is made of them.
        { "flagged UTF-8 cut short", [] (auto& z, auto&) { return CraftedZip().file ("ok.txt", "fine").rawNamed ("cut\xc3", "x", ZipEntryNames::hostMsDos, true).writeTo (z); } },
        { "not UTF-8 from Unix", [] (auto& z, auto&) { return CraftedZip().rawNamed ("Gro\xe1" "e/evil.txt", "x", ZipEntryNames::hostUnix).writeTo (z); } },
        { "beyond U+10FFFF", [] (auto& z, auto&) { return CraftedZip().rawNamed ("\xf4\x90\x80\x80.txt", "x", ZipEntryNames::hostMsDos, true).writeTo (z); } },
        { "overlong dots", [] (auto& z, auto&) { return CraftedZip().rawNamed ("\xc0\xae\xc0\xae/evil.txt", "x", ZipEntryNames::hostMsDos, true).writeTo (z); } },
        { "encoded surrogate", [] (auto& z, auto&) { return CraftedZip().rawNamed ("\xed\xa0\x80.txt", "x", ZipEntryNames::hostUnix).writeTo (z); } },
        { "control character", [] (auto& z, auto&) { return CraftedZip().rawNamed ("evil\x01.txt", "x", ZipEntryNames::hostMsDos).writeTo (z); } },
        { "NUL inside the name", [] (auto& z, auto&) { return CraftedZip().rawNamed (std::string ("ok.txt\0/../../evil.txt", 22), "x", ZipEntryNames::hostUnix).writeTo (z); } },
    };

    ResourcePackUnpacker::Limits limits;
    limits.expansionFloorBytes = 1 << 20;   // small enough that a 4 MiB bomb is checked

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A refused zip is kept, so the one from the previous row is still here and has to go
        // before the next is written.
        const auto zip = content.getChildFile ("Pack.zip");
        (void) zip.deleteFile();
        ASSERT_TRUE (c.write (zip, outside));

        // No stop callback is given, so a refusal can only come from the archive.
        ResourcePackUnpacker (nullptr, limits).unpackUserContentPacks (content);
        expectUntouched (zip);

        // The installed-pack path refuses it the same way.
        const auto source = root.getChildFile ("resources");
        source.createDirectory();
        ASSERT_TRUE (zip.copyFileTo (source.getChildFile ("Pack.zip")));
        // This path unpacks over the existing folder, so "keep.txt" would survive in any case; the
        // proof is that no further file has joined it.
        EXPECT_FALSE (ResourcePackUnpacker (nullptr, limits).unpackResourcePacks (source, content));
        expectUntouched (zip);
        // The next row copies its own Pack.zip here, so the old copy is cleared away.
        source.deleteRecursively();
    }
}

// Each name is read as the archive declares it: the UTF-8 flag, else code page 437, except
// that Unix and macOS archivers write their own (UTF-8) names without the flag.
TEST_F (HostileArchiveTest, EntryNamesAreDecodedAsTheArchiveDeclaresThem)
{
    // The description doubles as the entry's contents, so reading a file back by its expected name
    // also tells which entry ended up there.
    struct Case { const char* what; std::string bytes; int host; bool flag; const char* name; };
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // "\xe1e" would be read as one escape, not as a byte and the letter e. The entries b, e and f
    // are encoded differently but must meet in one folder, "Étude".
    const Case cases[] = {
        { "code page 437 from DOS", "Gro\xe1" "e Terz/a.txt", ZipEntryNames::hostMsDos, false, "Große Terz/a.txt" },
        { "code page 437 from Windows", "\x90tude/b.txt", ZipEntryNames::hostWindowsNtfs, false, "Étude/b.txt" },
        { "Windows-1252 taken as the format says", "Gro\xdf" "e Terz/c.txt", ZipEntryNames::hostMsDos, false, "Gro▀e Terz/c.txt" },
        { "flagged UTF-8", "Gro\xc3\x9f/d.txt", ZipEntryNames::hostMsDos, true, "Groß/d.txt" },
        { "unflagged UTF-8 from Unix", "\xc3\x89tude/e.txt", ZipEntryNames::hostUnix, false, "Étude/e.txt" },
        { "unflagged UTF-8 from macOS", "\xc3\x89tude/f.txt", ZipEntryNames::hostMacOs, false, "Étude/f.txt" },
    };

    // All the names go into one archive, so the choice of encoding has to be made for each entry.
    // The letters a to f keep the files apart where they share a folder.
    CraftedZip crafted;
    for (const auto& c : cases)
        crafted.rawNamed (c.bytes, c.what, c.host, c.flag);

    const auto zip = content.getChildFile ("Pack.zip");
    ASSERT_TRUE (crafted.writeTo (zip));
    ResourcePackUnpacker().unpackUserContentPacks (content);

    const auto pack = content.getChildFile ("Pack");
    // The expected names hold characters beyond ASCII, which a juce::String must be told to read
    // as UTF-8.
    for (const auto& c : cases)
        EXPECT_EQ (apptest::readText (pack.getChildFile (juce::String::fromUTF8 (c.name))), c.what);

    EXPECT_FALSE (zip.exists());
    EXPECT_EQ (filesBelow (outside), juce::StringArray());
    for (const auto& f : pack.findChildFiles (juce::File::findFilesAndDirectories, true))
    {
        // The pointer leads into the path string that f itself holds, so it stays valid for the
        // rest of this loop round.
        const auto* bytes = f.getFullPathName().toRawUTF8();
        EXPECT_TRUE (QuorAudio::SafeXml::isValidUtf8 (bytes, std::strlen (bytes))) << bytes;
        EXPECT_TRUE (f.isAChildOf (pack));
    }
}

TEST_F (HostileArchiveTest, LinkEntriesAreSkippedAndNothingIsWrittenThroughThem)
{
    const auto zip = content.getChildFile ("Pack.zip");
    // Both links come before the file that would use one. If "out" were created as a link,
    // "out/evil.txt" would be written into the outside folder.
    ASSERT_TRUE (CraftedZip()
                     .link ("out", outside.getFullPathName())
                     .link ("up", "..")
                     .file ("out/evil.txt", "x")
                     .file ("inside.txt", "fine")
                     .writeTo (zip));

    ResourcePackUnpacker().unpackUserContentPacks (content);

    EXPECT_EQ (filesBelow (outside), juce::StringArray());
    // Links are left out without refusing the archive, so "out" becomes an ordinary folder made
    // for the file below it. "keep.txt" is gone because a user's zip replaces the whole folder.
    EXPECT_EQ (filesBelow (content.getChildFile ("Pack")), juce::StringArray ({ "inside.txt", "out", "out/evil.txt" }));
    EXPECT_FALSE (content.getChildFile ("Pack/out").isSymbolicLink());
    EXPECT_FALSE (content.getChildFile ("Pack/up").exists());
}

TEST_F (HostileArchiveTest, ExistingLinkInsideAPackFolderIsNotWrittenThrough)
{
    // An installed pack unpacked again over its folder, in which a sub-folder is a link out.
    ASSERT_TRUE (outside.createSymbolicLink (content.getChildFile ("Pack/sub"), false));
    // The installed-pack path is used because it writes into the existing folder. A user's zip
    // would replace the folder, and the link with it.
    const auto source = root.getChildFile ("resources");
    source.createDirectory();
    ASSERT_TRUE (CraftedZip().file ("sub/evil.txt", "x").writeTo (source.getChildFile ("Pack.zip")));

    // Writing "sub/evil.txt" would go through the link and create outside/evil.txt, so the pack
    // has to fail.
    EXPECT_FALSE (ResourcePackUnpacker().unpackResourcePacks (source, content));
    EXPECT_EQ (filesBelow (outside), juce::StringArray());
    EXPECT_EQ (apptest::readText (content.getChildFile ("Pack/keep.txt")), "existing");
}

TEST (ResourcePacks, OlderVersionStaysWhenTheNewOneCannotBeUnpacked)
{
    const auto root = apptest::freshFolder();
    const auto source = root.getChildFile ("resources");
    const auto content = root.getChildFile ("content");
    source.createDirectory();
    content.getChildFile ("Strings_v001/old.txt").create();
    // Reads as an archive, but its entry is cut short.
    ASSERT_TRUE (CraftedZip().declared ("new.txt", "abc", 10).writeTo (source.getChildFile ("Strings_v002.zip")));

    // Three bytes stand where ten are declared, so the fault shows only when the entry is read,
    // later than in BrokenArchiveCostsNoOlderVersion. The old version may therefore be removed
    // only after the new one has been unpacked completely.
    EXPECT_FALSE (ResourcePackUnpacker().unpackResourcePacks (source, content));
    EXPECT_EQ (folderNames (content), juce::StringArray ({ "Strings_v001" }));
    EXPECT_TRUE (content.getChildFile ("Strings_v001/old.txt").existsAsFile());
}

TEST (ResourcePacks, ShouldUnpackPackRemovesOlderVersionsAtOnce)
{
    const auto content = apptest::freshFolder();
    for (auto* name : { "Strings_v001", "Strings", "Strings_v004", "StringsExtra_v001" })
        content.getChildFile (name).createDirectory();

    // The question has a side effect. Strings_v004 is newer than the version asked about, so the
    // answer is no, but Strings_v001 and the plain "Strings" are deleted all the same. Do not call
    // it merely to look.
    EXPECT_FALSE (ResourcePackUnpacker::shouldUnpackPack (content.getChildFile ("Strings_v002")));
    EXPECT_EQ (folderNames (content), juce::StringArray ({ "StringsExtra_v001", "Strings_v004" }));
}

TEST (UserContentPacks, TwoProgramsUnpackingAtOnceNeverShareTheirFolders)
{
    const auto content = apptest::freshFolder();
    juce::StringPairArray files;
    for (int i = 0; i < 8; ++i)
        files.set ("part" + juce::String (i) + ".txt", "text " + juce::String (i));
    const auto zip = content.getChildFile ("Extra.zip");
    ASSERT_TRUE (apptest::writeZip (zip, files));
    const auto folder = content.getChildFile ("Extra");

    // The second copy starts and finishes its whole unpack while the first is half-way.
    int checks = 0;
    // Starts as false, so the test also fails if the callback is never reached a fourth time.
    bool secondOk = false;
    // The callback serves as a hook and not as a stop: on its fourth call it runs a complete
    // second unpack of the same zip into the same folder, then lets the first go on. This gives
    // the overlap of two programs in one thread, at the same point each time. Comparing with ==
    // makes it happen only once.
    ResourcePackUnpacker first ([&] {
        if (++checks == 4)
            secondOk = ResourcePackUnpacker().extractReplacing (zip, folder).wasOk();
        return false;
    });

    EXPECT_TRUE (first.extractReplacing (zip, folder).wasOk());
    EXPECT_TRUE (secondOk);
    // Both runs must succeed and leave a single full set. If they shared a staging folder, the
    // second run would finish with it while the first was still writing there.
    EXPECT_EQ (filesBelow (folder).size(), 8) << filesBelow (folder).joinIntoString (", ");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (folder.getChildFile ("part" + juce::String (i) + ".txt").loadFileAsString(), "text " + juce::String (i));
    EXPECT_EQ (folderNames (content), juce::StringArray ({ "Extra" })) << "no hidden folder is left";

    // What a program that ended mid-way left is cleared; a running one's is not touched.
    struct Left { juce::String name; bool removed; };
    // The number after "unpacking" or "replaced" is a process id. 2147483646 is far above the ids
    // that Linux and macOS hand out, so it stands for a program that has ended, while getpid()
    // gives one that is certainly running. Only leftovers of the pack being unpacked are cleared,
    // so the one for "Other" stays although its process is gone.
    const Left left[] = {
        { ".Extra.unpacking", true },                                              // an older version's
        { ".Extra.unpacking-2147483646-1f", true },                                // a process that is gone
        { ".Extra.replaced-2147483646-2e", true },
        { ".Extra.unpacking-" + juce::String ((int) ::getpid()) + "-3d", false },  // this one, still running
        { ".Other.unpacking-2147483646-4c", false },                               // another pack's
    };
    // A file inside makes each leftover a folder that is not empty, so clearing it means deleting
    // its contents too.
    for (auto& l : left)
        ASSERT_TRUE (content.getChildFile (l.name).getChildFile ("half.txt").create().wasOk());
    // The plain extract() has to clear leftovers as well, not only extractReplacing(). The zip is
    // still there to be used because extractReplacing() does not delete it.
    EXPECT_TRUE (ResourcePackUnpacker().extract (zip, folder).wasOk());
    for (auto& l : left)
        EXPECT_EQ (content.getChildFile (l.name).exists(), ! l.removed) << l.name;
}
