// The recordings folder list over real folders: folders first, then natural name order or
// newest first, the audio filter and hidden loop side files, and trees that try to break it
// (odd names, link loops, FIFOs and sockets, unreadable entries, thousands of files, files
// that vanish): it lists or skips, never changes a file and always finishes.

#include "pages/recording/SortableDirectoryContentsList.h"
#include "support/PumpUntil.h"
#include "support/TestScratch.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Runs the list over folders built on disk and compares its rows with what was put there. A test
// fills its own folder with make, makeFolder, makeRaw or makeLink, starts a scan, and reads the
// rows back through names(). The reading happens on the fixture's background thread while the test
// thread pumps messages, so rows must not be checked before waitForScan() returns, except where a
// test looks at the state in between. The deadline bounds that pumping, so a scan that hangs
// becomes a failure.
constexpr int loadDeadlineMs = 60000;

// Gives each test a running scan thread, a list with the audio filter, and an empty folder named
// after the test, so tests do not see each other's entries.
class SortableDirectoryContentsListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = zvtest::testScratch().getChildFile ("list").getChildFile (info->name());
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
        thread.startThread();
    }

    void TearDown() override
    {
        // The order matters: the list drops its scan, then the thread gets up to two seconds to
        // stop, and only then is the folder deleted, so that no scan is still walking it. The mode
        // is restored first because deleting entries needs write permission on their folder.
        list.clear();
        thread.stopThread (2000);
        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
        folder.deleteRecursively();
    }

    // Fills the file with zero bytes. It is no real audio, which is enough because the list picks
    // files by name; the default of 16 is the size the first test expects back.
    juce::File make (const juce::String& name, int bytes = 16) const
    {
        auto file = folder.getChildFile (name);
        juce::MemoryBlock data ((size_t) bytes, true);
        EXPECT_TRUE (file.replaceWithData (data.getData(), data.getSize()));
        return file;
    }

    juce::File makeFolder (const juce::String& name) const
    {
        auto sub = folder.getChildFile (name);
        EXPECT_TRUE (sub.createDirectory());
        return sub;
    }

    /** Scans dir and waits until the list holds the whole folder and has said so. */
    void scan (const juce::File& dir, bool folders = true, bool files = true)
    {
        list.setDirectory (dir, folders, files);
        waitForScan();
    }

    // Pumps until loading ends, then once more so that change messages already posted reach their
    // listeners. A failed ASSERT leaves only this helper: the test goes on after a timeout, with
    // the failure recorded.
    void waitForScan()
    {
        ASSERT_TRUE (zvtest::pumpUntil ([this] { return ! list.isStillLoading(); }, loadDeadlineMs));
        ASSERT_TRUE (zvtest::pumpPostedMessages());
    }

    // Keeps row order, so comparing with an expected array checks content, count and sorting at
    // once.
    juce::StringArray names() const
    {
        juce::StringArray result;
        for (int i = 0; i < list.getNumFiles(); ++i)
            result.add (list.getFile (i).getFileName());
        return result;
    }

    // Declaration order counts here: the list is built from the filter and the thread, so both
    // must come before it and outlive it, and JUCE's message system must be up before any of them.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::TimeSliceThread thread { "RecordPlaybackView Thread" };
    juce::WildcardFileFilter filter { "*.wav;*.mp3;*.aif;*.m4a;*.flac", "*;..", "Audio files" };
    SortableDirectoryContentsList list { &filter, thread };
    juce::File folder;
};

/** Sets a file's modification time to a whole second of 2025, seconds after its start. */
void setModified (const juce::File& file, int seconds)
{
    ASSERT_TRUE (file.setLastModificationTime (juce::Time (1735689600000LL + seconds * 1000LL)));
}

/** Creates an entry from raw name bytes, as a user's other programs can. */
void makeRaw (const juce::File& folder, const std::string& name)
{
    // Goes through POSIX calls because the bytes need not be valid UTF-8, which a juce::File path
    // could not carry unchanged. The four bytes written only make the file non-empty.
    const auto path = folder.getFullPathName().toStdString() + "/" + name;
    const int fd = ::open (path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE (fd, 0) << std::strerror (errno);
    ASSERT_EQ (::write (fd, "RIFF", 4), 4);
    ::close (fd);
}

// The target is stored as written and not checked, and a relative one is resolved from the link's
// own folder. That is what allows links to ".", to a missing file or to each other.
void makeLink (const juce::File& folder, const char* target, const char* name)
{
    const auto path = folder.getFullPathName().toStdString() + "/" + name;
    ASSERT_EQ (::symlink (target, path.c_str()), 0) << std::strerror (errno);
}

/** Every entry below root (raw names, sizes, modes and times, links unfollowed), to show
    that nothing was touched. */
std::string describeTree (const std::string& root)
{
    // Two calls on an untouched tree must give equal strings. The children are therefore sorted,
    // as readdir promises no order, and access times are left out, since merely reading a folder
    // can change them. A folder that cannot be opened adds nothing below its own line.
    std::string out;
    if (DIR* dir = ::opendir (root.c_str()))
    {
        std::vector<std::string> children;
        while (auto* entry = ::readdir (dir))
            if (std::strcmp (entry->d_name, ".") != 0 && std::strcmp (entry->d_name, "..") != 0)
                children.emplace_back (entry->d_name);
        ::closedir (dir);
        std::sort (children.begin(), children.end());

        for (const auto& name : children)
        {
            const auto path = root + "/" + name;
            struct stat info {};
            ::lstat (path.c_str(), &info);
            out += name + "|" + std::to_string (info.st_size) + "|" + std::to_string (info.st_mode) + "|"
                 + std::to_string (info.st_mtim.tv_sec) + "." + std::to_string (info.st_mtim.tv_nsec) + "\n";
            // lstat describes the link itself, so a link to a folder does not count as a folder
            // here and a link loop cannot make this recurse forever.
            if (S_ISDIR (info.st_mode))
                out += describeTree (path);
        }
    }
    return out;
}
} // namespace

//==============================================================================
TEST_F (SortableDirectoryContentsListTest, ListsFoldersFirstThenAudioFilesInNaturalOrder)
{
    for (auto* name : { "take10.wav", "Take2.WAV", "take1.flac", "b.mp3", "c.aif", "d.m4a", "notes.txt",
                        ".take1.flac.json", "noextension" })
        make (name);
    makeFolder ("zeta");
    makeFolder ("Alpha");
    // This name matches the filter's "*" for folders, so it is the list that has to leave hidden
    // ones out.
    makeFolder (".hidden");

    scan (folder);

    // Digits compare as numbers and case is ignored: take1, Take2, take10. Plain character order
    // would put the capital T first and take10 ahead of any take2.
    EXPECT_EQ (names(), juce::StringArray ({ "Alpha", "zeta", "b.mp3", "c.aif", "d.m4a", "take1.flac",
                                             "Take2.WAV", "take10.wav" }));
    juce::DirectoryContentsList::FileInfo info;
    ASSERT_TRUE (list.getFileInfo (0, info));
    EXPECT_TRUE (info.isDirectory);
    ASSERT_TRUE (list.getFileInfo (7, info));
    EXPECT_FALSE (info.isDirectory);
    EXPECT_EQ (info.fileSize, 16);
    // Eight rows have the indexes 0 to 7. One past the end and -1 are refused, and getFile answers
    // with an empty File.
    EXPECT_FALSE (list.getFileInfo (8, info));
    EXPECT_FALSE (list.getFileInfo (-1, info));
    EXPECT_EQ (list.getFile (8), juce::File());
    EXPECT_EQ (list.indexOf (folder.getChildFile ("take1.flac")), 5);
    EXPECT_EQ (list.indexOf (folder.getChildFile ("notes.txt")), -1);
    // The whole path is compared, so a file of the same name in another folder is not found.
    EXPECT_EQ (list.indexOf (folder.getChildFile ("zeta").getChildFile ("take1.flac")), -1);
}

TEST_F (SortableDirectoryContentsListTest, SortsByNameOrNewestFirstWithFoldersFirst)
{
    struct Entry
    {
        const char* name;
        bool isFolder;
        int modified;
    };

    // b.wav and d.wav share a time, so the date order has to fall back on the name. The folders
    // are older than every file and must still come first.
    const Entry tree[] { { "a.wav", false, 100 }, { "b.wav", false, 300 }, { "c.wav", false, 200 },
                         { "d.wav", false, 300 }, { "old", true, 10 }, { "new", true, 20 } };

    // The time is set after creation, as writing the file would overwrite it. Nothing is put into
    // the folders afterwards, since that would renew their times.
    for (const auto& e : tree)
        setModified (e.isFolder ? makeFolder (e.name) : make (e.name), e.modified);

    struct Case
    {
        SortableDirectoryContentsList::SortOrder order;
        juce::StringArray expected;
    };

    // The list starts in name order, so with byDate first each case really changes the order.
    const Case cases[] {
        { SortableDirectoryContentsList::SortOrder::byDate, { "new", "old", "b.wav", "d.wav", "c.wav", "a.wav" } },
        { SortableDirectoryContentsList::SortOrder::byName, { "new", "old", "a.wav", "b.wav", "c.wav", "d.wav" } },
    };

    scan (folder);

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.order);

        // A re-sort of what is listed, told once, without a scan.
        int changes = 0;
        struct Counter final : juce::ChangeListener
        {
            explicit Counter (int& n) : count (n) {}
            void changeListenerCallback (juce::ChangeBroadcaster*) override  { ++count; }
            int& count;
        } counter (changes);
        list.addChangeListener (&counter);
        // The rows are in the new order as soon as this returns, while the change message is
        // delivered asynchronously. That is why names() is checked before pumping and the count
        // after it.
        list.setSortOrder (c.order);
        EXPECT_FALSE (list.isStillLoading());
        EXPECT_EQ (names(), c.expected);
        ASSERT_TRUE (zvtest::pumpPostedMessages());
        EXPECT_EQ (changes, 1);
        // The counter lives on this loop's stack and the list holds a pointer to it, so it must be
        // removed before the pass ends.
        list.removeChangeListener (&counter);

        // A scan in that order gives the same.
        list.refresh();
        waitForScan();
        EXPECT_EQ (names(), c.expected);
    }
}

TEST_F (SortableDirectoryContentsListTest, KeepsOnlyTheKindsAsked)
{
    make ("a.wav");
    makeFolder ("sub");

    struct Case
    {
        bool folders, files;
        juce::StringArray expected;
    };

    // The folder stays the same throughout, so a change of flags alone must trigger a scan. The
    // last case repeats the first to show that the rows come back after a scan that kept nothing.
    const Case cases[] { { true, true, { "sub", "a.wav" } }, { true, false, { "sub" } },
                         { false, true, { "a.wav" } }, { false, false, {} }, { true, true, { "sub", "a.wav" } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.folders) + juce::String ((int) c.files));
        scan (folder, c.folders, c.files);
        EXPECT_EQ (names(), c.expected);
    }
}

TEST_F (SortableDirectoryContentsListTest, ARescanKeepsTheRowsUntilTheNewOnesArriveAndFollowsTheDisk)
{
    make ("a.wav");
    make ("b.wav");
    scan (folder);
    ASSERT_EQ (list.getNumFiles(), 2);

    ASSERT_TRUE (folder.getChildFile ("a.wav").deleteFile());
    make ("c.wav");
    list.refresh();
    EXPECT_TRUE (list.isStillLoading());
    // No message has been pumped since refresh(), so the old rows still stand, with the deleted
    // a.wav among them and c.wav absent.
    EXPECT_EQ (names(), juce::StringArray ({ "a.wav", "b.wav" }));

    waitForScan();
    EXPECT_EQ (names(), juce::StringArray ({ "b.wav", "c.wav" }));

    // Another folder is a new list at once.
    const auto sub = makeFolder ("sub");
    list.setDirectory (sub, true, true);
    // Unlike refresh(), a change of folder drops the old rows immediately; otherwise they would be
    // shown under the wrong directory.
    EXPECT_EQ (list.getNumFiles(), 0);
    EXPECT_EQ (list.getDirectory(), sub);
    waitForScan();
    EXPECT_EQ (list.getNumFiles(), 0);

    // The same folder and flags again change nothing.
    list.setDirectory (sub, true, true);
    // A scan started by the call would still be pending here, as nothing has been pumped.
    EXPECT_FALSE (list.isStillLoading());
}

TEST_F (SortableDirectoryContentsListTest, AFileDeletedAfterListingOrAVanishedFolderBreaksNothing)
{
    const auto sub = makeFolder ("sub");
    for (auto* name : { "a.wav", "b.wav" })
        sub.getChildFile (name).replaceWithText ("x");
    scan (sub);
    ASSERT_EQ (list.getNumFiles(), 2);

    ASSERT_TRUE (sub.getChildFile ("a.wav").deleteFile());
    juce::DirectoryContentsList::FileInfo info;
    // Rows are kept from the scan and not checked against the disk, so the deleted file still has
    // its info and path. Callers have to test for existence themselves, as below.
    EXPECT_TRUE (list.getFileInfo (0, info));
    EXPECT_EQ (list.getFile (0), sub.getChildFile ("a.wav"));
    EXPECT_FALSE (list.getFile (0).exists());

    ASSERT_TRUE (sub.deleteRecursively());
    list.refresh();
    waitForScan();
    // A scan that finds no folder ends normally and replaces the old rows with none, instead of
    // keeping them or loading forever.
    EXPECT_EQ (list.getNumFiles(), 0);

    scan (folder.getChildFile ("never-made"));
    EXPECT_EQ (list.getNumFiles(), 0);
}

TEST_F (SortableDirectoryContentsListTest, OddNamesAreListedAsTheyAreAndNothingIsRun)
{
    // 246 + 4 bytes stays just under the 255 that common file systems allow for one name.
    const std::string tooLong = std::string (246, 'n') + ".wav";   // 250 bytes
    const std::string oddNames[] { "quote's \"double\".wav", "$(touch pwned).wav", "`touch pwned2`.wav",
                                   "-rf.wav", "--help.wav", "line\nbreak.wav", "~root.wav", "~", "back\\slash.wav",
                                   "semi;colon.wav", "caf\xc3\xa9.wav", tooLong };
    for (const auto& name : oddNames)
        makeRaw (folder, name);
    makeRaw (folder, "bad\xff\xfe.wav");   // not UTF-8: no path the program can form leads to it
    makeRaw (folder, "bad\xc3.wav");

    const auto before = describeTree (folder.getFullPathName().toStdString());
    scan (folder);

    const auto listed = names();
    // Twelve odd names less "~" make 11; the two names that are not valid UTF-8 are skipped.
    EXPECT_EQ (listed.size(), 11) << listed.joinIntoString ("|");   // "~" has no audio extension

    for (int i = 0; i < list.getNumFiles(); ++i)
    {
        const auto file = list.getFile (i);
        SCOPED_TRACE (file.getFullPathName());
        EXPECT_EQ (file.getParentDirectory(), folder);
        EXPECT_TRUE (file.existsAsFile());
        // The path must lead back to its own row, which would fail if a name had been altered on
        // the way.
        EXPECT_EQ (list.indexOf (file), i);
    }

    // The two bytes of the accented letter are one character, so the text must be decoded as UTF-8
    // before comparing.
    for (auto* expected : { "~root.wav", "line\nbreak.wav", "$(touch pwned).wav", "caf\xc3\xa9.wav" })
        EXPECT_TRUE (listed.contains (juce::String::fromUTF8 (expected))) << expected;
    EXPECT_TRUE (listed.contains (juce::String (tooLong)));

    EXPECT_FALSE (folder.getChildFile ("pwned").exists());
    // A relative touch would create its file in the working directory, so looking in the scanned
    // folder alone would not be enough.
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("pwned").exists());
    EXPECT_EQ (describeTree (folder.getFullPathName().toStdString()), before);
}

TEST_F (SortableDirectoryContentsListTest, LinkLoopsFifosAndSocketsAreListedOnceOrSkipped)
{
    make ("real.wav");
    makeFolder ("sub");
    makeLink (folder, ".", "self");                 // a link to its own folder
    makeLink (folder, "b.wav", "a.wav");            // a -> b -> a
    makeLink (folder, "a.wav", "b.wav");
    makeLink (folder, "missing.wav", "dangling.wav");
    makeLink (folder, "real.wav", "linked.wav");
    makeLink (folder, "sub", "subLink");

    const auto fifo = folder.getChildFile ("pipe.wav").getFullPathName();
    // Opening a FIFO to read blocks until a writer appears, so a scan that opened this one would
    // run into the deadline.
    ASSERT_EQ (::mkfifo (fifo.toRawUTF8(), 0644), 0);

    // A socket's path must be short: it is bound through a short link to the folder.
    char shortFolder[] = "/tmp/zvlistXXXXXX";
    ASSERT_NE (::mkdtemp (shortFolder), nullptr);
    const std::string shortLink = std::string (shortFolder) + "/f";
    ASSERT_EQ (::symlink (folder.getFullPathName().toRawUTF8(), shortLink.c_str()), 0);
    const auto socketPath = shortLink + "/socket.wav";
    const int sock = ::socket (AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE (sock, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Strictly smaller leaves room for the terminating zero, which the copy does not include and
    // the zeroed address supplies.
    ASSERT_LT (socketPath.size(), sizeof (address.sun_path));
    std::memcpy (address.sun_path, socketPath.c_str(), socketPath.size());
    ASSERT_EQ (::bind (sock, reinterpret_cast<sockaddr*> (&address), sizeof (address)), 0) << std::strerror (errno);

    ::unlink (shortLink.c_str());
    ::rmdir (shortFolder);
    // bind() went through the link, so the socket's entry sits in the test folder and remains
    // after the link and the short folder are gone.
    ASSERT_TRUE (folder.getChildFile ("socket.wav").exists());

    const auto before = describeTree (folder.getFullPathName().toStdString());
    scan (folder);
    ::close (sock);
    // Taken before socket.wav is unlinked, so that both descriptions include it.
    const auto after = describeTree (folder.getFullPathName().toStdString());
    // The framework takes a socket for a folder and could not delete it with the scratch folder.
    ::unlink (folder.getChildFile ("socket.wav").getFullPathName().toRawUTF8());

    // Links that resolve are listed like what they point to, under their own names. The a/b loop,
    // the dangling link, the FIFO and the socket are left out although their names match the
    // filter.
    EXPECT_EQ (names(), juce::StringArray ({ "self", "sub", "subLink", "linked.wav", "real.wav" }));
    EXPECT_EQ (after, before);

    // Down the loop is the same folder again, one level at a time.
    scan (folder.getChildFile ("self"));
    EXPECT_EQ (names(), juce::StringArray ({ "self", "sub", "subLink", "linked.wav", "real.wav" }));
}

TEST_F (SortableDirectoryContentsListTest, UnreadableEntriesAreListedAndAnUnreadableFolderIsEmpty)
{
    const auto locked = make ("locked.wav");
    const auto closed = makeFolder ("closed");
    closed.getChildFile ("inside.wav").replaceWithText ("x");
    ASSERT_EQ (::chmod (locked.getFullPathName().toRawUTF8(), 0), 0);
    ASSERT_EQ (::chmod (closed.getFullPathName().toRawUTF8(), 0), 0);

    scan (folder);
    // Listing an entry needs access to the folder around it, not to the entry itself, so both
    // appear despite mode 0.
    EXPECT_EQ (names(), juce::StringArray ({ "closed", "locked.wav" }));

    scan (closed);
    ::chmod (locked.getFullPathName().toRawUTF8(), 0644);

    // Root reads every folder (the dangling link of the test above covers that case for root),
    // so only another user can see the empty list.
    DIR* dir = ::opendir (closed.getFullPathName().toRawUTF8());
    // Tells by trying whether the current user gets past mode 0. The probe has to come before the
    // mode is restored, after which it would succeed for anyone.
    const bool staysReadable = dir != nullptr;
    if (dir != nullptr)
        ::closedir (dir);
    ::chmod (closed.getFullPathName().toRawUTF8(), 0755);

    if (staysReadable)
        EXPECT_EQ (names(), juce::StringArray ({ "inside.wav" }));
    else
        EXPECT_EQ (list.getNumFiles(), 0);
}

TEST_F (SortableDirectoryContentsListTest, AFolderOfFiveThousandFilesIsListedWholeAndInOrder)
{
    constexpr int count = 5000;
    // 7919 and 5000 share no factor, so each number from 0 to 4999 comes up exactly once, in
    // scattered order: 0, 2919, 838 and so on. The files are thus not created in the order
    // expected of the list.
    for (int i = 0; i < count; ++i)
        makeRaw (folder, "Session_" + std::to_string ((i * 7919) % count) + ".wav");
    makeFolder ("z-folder");

    int changes = 0;
    struct Counter final : juce::ChangeListener
    {
        explicit Counter (int& n) : total (n) {}
        void changeListenerCallback (juce::ChangeBroadcaster*) override  { ++total; }
        int& total;
    } counter (changes);
    list.addChangeListener (&counter);
    scan (folder);
    list.removeChangeListener (&counter);

    ASSERT_EQ (list.getNumFiles(), count + 1);
    // Only a lower bound, because rows may arrive in several batches and JUCE merges change
    // messages still waiting for delivery.
    EXPECT_GE (changes, 1);
    EXPECT_EQ (list.getFile (0).getFileName(), "z-folder");
    // Row 0 is the folder, so file i stands in row i + 1. Numeric order is needed here: by
    // characters, Session_10 would come before Session_2.
    for (int i = 0; i < count; ++i)
        ASSERT_EQ (list.getFile (i + 1).getFileName(), "Session_" + juce::String (i) + ".wav") << i;
}

TEST_F (SortableDirectoryContentsListTest, ClearingStopsAScanAndNothingArrivesLater)
{
    for (int i = 0; i < 3000; ++i)
        makeRaw (folder, "take" + std::to_string (i) + ".wav");

    list.setDirectory (folder, true, true);
    // Aims to clear in the middle of a scan, once the first rows are in. The result is ignored
    // because a scan that has already finished is just as good a starting point.
    zvtest::pumpUntil ([this] { return list.getNumFiles() > 0 || ! list.isStillLoading(); }, loadDeadlineMs);
    list.clear();
    EXPECT_FALSE (list.isStillLoading());
    EXPECT_EQ (list.getNumFiles(), 0);

    ASSERT_TRUE (zvtest::pumpPostedMessages());
    juce::Thread::sleep (50);   // a slice that was handed over before the stop must not arrive
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_EQ (list.getNumFiles(), 0);

    // Clearing drops the rows but not the directory, so a refresh alone brings back the full 3000.
    list.refresh();
    waitForScan();
    EXPECT_EQ (list.getNumFiles(), 3000);
}
