// The recordings browser's file work on real folders: the name check, bracketed targets, side
// files that go with their recordings, moves that are refused or numbered, deletes, new folders,
// and names that would be dangerous if they ever reached a shell or a path.
#include "app/RecordingFileOperations.h"

#include "support/TestScratch.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace ops = RecordingFileOperations;

namespace
{
// Each test works in a real folder of its own under the scratch folder. The helpers build files
// there through root, and tree() gives a listing that a test compares before and after a call, so
// a stray, lost or half-moved file shows up whatever the call returned.
class RecordingFileOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name is part of the path, so tests of this fixture do not meet in one
        // folder.
        root = zvtest::testScratch().getChildFile ("RecordingFileOperations")
                   .getChildFile (::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown leaves its files here. Creating the folder again would
        // succeed and keep them, and the exact listings from tree() would then be wrong.
        root.deleteRecursively();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // its folder.
        ASSERT_TRUE (root.createDirectory());
    }

    void TearDown() override  { root.deleteRecursively(); }

    /** A recording (its contents name it) with, optionally, a loop side file. */
    juce::File make (const juce::String& relative, bool withSide = false)
    {
        // The path may name subfolders, which are created as needed: "takes/inner/two.wav" needs
        // no earlier call to folder().
        auto f = root.getChildFile (relative);
        EXPECT_TRUE (f.getParentDirectory().createDirectory());
        // The text keeps the name the file was made with, so after a rename it still tells where
        // the audio came from. Only the last part of the path goes in: "sub/take.wav" holds "audio
        // of take.wav".
        EXPECT_TRUE (f.replaceWithText ("audio of " + f.getFileName()));
        if (withSide)
        {
            // The path comes from the code under test, so this helper relies on the naming that
            // SideFileIsBesideItsRecording pins down with literal names.
            EXPECT_TRUE (ops::sideFileOf (f).replaceWithText ("loop of " + f.getFileName()));
        }
        return f;
    }

    juce::File folder (const juce::String& relative)
    {
        auto f = root.getChildFile (relative);
        EXPECT_TRUE (f.createDirectory());
        return f;
    }

    /** Every file and folder under root, relative, sorted. */
    juce::StringArray tree() const
    {
        juce::StringArray names;
        // Hidden entries are included, which is how side files appear in the listings. Links are
        // listed but not entered, so nothing outside root gets in.
        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories, juce::File::FollowSymlinks::no))
            names.add (entry.getFile().getRelativePathFrom (root));
        // Directory order is not defined, so the list is sorted, with case counting: "New Takes"
        // comes before "existing", and "a(2).wav" before "a.wav" because "(" sorts before ".".
        // Expected lists must be written in this order.
        names.sort (false);
        return names;
    }

    juce::File root;
};
} // namespace

TEST_F (RecordingFileOperationsTest, NameCheck)
{
    struct Case { const char* name; bool usable; };
    // Only the empty name, exactly "." or "..", and names holding a slash or backslash are
    // refused. "..x" passes because it merely begins with dots, and shell syntax, quotes and line
    // breaks are ordinary characters here.
    const Case cases[] {
        { "take", true },           { "take two", true },     { ".hidden", true },
        { "..x", true },            { "-rf", true },          { "~", true },
        { "$(touch x)", true },     { "it's \"quoted\"", true }, { "a\nb", true },
        { "", false },              { ".", false },           { "..", false },
        { "a/b", false },           { "/", false },           { "../up", false },
        { "a\\b", false },          { "\\", false },          { "/etc/passwd", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ops::isUsableName (c.name), c.usable) << "'" << c.name << "'";
}

TEST_F (RecordingFileOperationsTest, SideFileIsBesideItsRecording)
{
    // The extension stays in the side file's name, so "take.wav" and "take.mp3" would have
    // separate side files, ".take.wav.json" and ".take.mp3.json".
    EXPECT_EQ (ops::sideFileOf (root.getChildFile ("take.wav")), root.getChildFile (".take.wav.json"));
    EXPECT_EQ (ops::sideFileOf (root.getChildFile ("a.b.mp3")), root.getChildFile (".a.b.mp3.json"));
}

TEST_F (RecordingFileOperationsTest, RenameTargets)
{
    struct Case { const char* existing; const char* newBase; const char* expected; };
    // The source's extension is added to whatever was typed, and a number goes before it when the
    // result is taken. Typing "other" for "b.wav" gives "other.wav", which exists, so the target
    // is "other(2).wav". A source with no extension gets none.
    const Case cases[] {
        { "take.wav", "take", "take(2).wav" },       // the current name counts as taken
        { "b.wav", "a.mp3", "a.mp3.wav" },           // a typed extension is part of the name
        { "b.wav", "other", "other(2).wav" },        // taken by another file
        { "b.wav", "fresh", "fresh.wav" },
        { "noext", "named", "named" },
        { "b.flac", ".hidden", ".hidden.flac" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.newBase);
        // Every row starts from an empty folder, as files left by the row before could take a name
        // and change the number expected.
        root.deleteRecursively();
        ASSERT_TRUE (root.createDirectory());
        const auto source = make (c.existing, true);
        // This is the file that makes the name "other" taken; in the other rows it is a bystander.
        make ("other.wav");

        juce::File target;
        // The checks below read target, which means nothing unless the rename worked, so a failure
        // ends the test here.
        ASSERT_TRUE (ops::rename (source, c.newBase, target).wasOk());
        EXPECT_EQ (target, root.getChildFile (c.expected));
        EXPECT_FALSE (source.exists());
        // The old name in the text shows that the original file was moved and not replaced by a
        // new one; the side file is checked the same way.
        EXPECT_EQ (target.loadFileAsString(), juce::String ("audio of ") + c.existing);
        EXPECT_FALSE (ops::sideFileOf (source).exists());
        EXPECT_EQ (ops::sideFileOf (target).loadFileAsString(), juce::String ("loop of ") + c.existing);
    }
}

TEST_F (RecordingFileOperationsTest, UnusableRenameTouchesNothing)
{
    const auto source = make ("take.wav", true);
    folder ("sub");
    const auto before = tree();

    for (const char* name : { "", ".", "..", "../take", "sub/take", "a\\b", "/tmp/take" })
    {
        SCOPED_TRACE (name);
        juce::File target;
        EXPECT_TRUE (ops::rename (source, name, target).failed());
        // A refused rename must leave target as the empty File it was, so a caller cannot mistake
        // it for a new location.
        EXPECT_EQ (target, juce::File());
        EXPECT_EQ (tree(), before);
    }
}

TEST_F (RecordingFileOperationsTest, FailedRenameLeavesTheRecording)
{
    const auto source = make ("take.wav", true);
    const auto before = tree();

    // A name the file system cannot hold (over 255 bytes with the extension).
    juce::File target;
    // 252 letters and ".wav" make 256 bytes, one more than the limit. The listing afterwards
    // covers the side file too, so neither of the pair may have moved without the other.
    EXPECT_TRUE (ops::rename (source, juce::String::repeatedString ("n", 252), target).failed());
    EXPECT_EQ (tree(), before);

    // A source that has gone.
    EXPECT_TRUE (ops::rename (root.getChildFile ("gone.wav"), "new", target).failed());
    EXPECT_EQ (tree(), before);
}

TEST_F (RecordingFileOperationsTest, HostileNamesStayPlainNamesInTheFolder)
{
    const auto sub = folder ("sub");
    // The last name is 250 letters, 254 bytes with ".wav", so it still fits. Its side file would
    // need 260 bytes, which is why the recordings in this test are made without one.
    const juce::String names[] { "it's \"quoted\"", "$(touch x)", "`touch y`", "-rf", "--help", "a\nb", "~", "~root",
                                 "* ?", juce::String::repeatedString ("n", 250) };

    for (const auto& name : names)
    {
        SCOPED_TRACE (name.substring (0, 20));
        // The recording is made anew in each round, because the round before renamed, moved and
        // deleted it.
        const auto source = make ("sub/take.wav");
        juce::File target;
        ASSERT_TRUE (ops::rename (source, name, target).wasOk());
        EXPECT_EQ (target.getParentDirectory(), sub);
        EXPECT_EQ (target.getFileName(), name + ".wav");
        EXPECT_TRUE (target.existsAsFile());

        const auto back = make ("back.wav");
        EXPECT_TRUE (ops::moveInto ({ target.getFullPathName() }, root).isEmpty());
        // JUCE takes a path that starts with "~" as absolute, so a bare "~.wav" would not be
        // looked up under root. The leading "./" keeps it a child.
        EXPECT_TRUE (root.getChildFile ("./" + name + ".wav").existsAsFile());
        EXPECT_TRUE (ops::remove ({ root.getChildFile ("./" + name + ".wav"), back }).isEmpty());

        juce::File created;
        ASSERT_TRUE (ops::createFolder (sub, name, created).wasOk());
        EXPECT_EQ (created.getParentDirectory(), sub);
        EXPECT_TRUE (created.isDirectory());
        EXPECT_TRUE (ops::remove ({ created }).isEmpty());
        // Every round must end with only "sub" left, which also catches any extra file a name
        // might have caused.
        EXPECT_EQ (tree(), juce::StringArray ({ "sub" }));
    }

    // Had a shell run "$(touch x)" or "`touch y`", the files x and y would have appeared in the
    // working directory.
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("x").exists());
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("y").exists());
}

TEST_F (RecordingFileOperationsTest, MoveNumbersTakenNamesAndCarriesSideFiles)
{
    const auto a = make ("a.wav", true);
    const auto b = make ("b.mp3", true);
    make ("dest/a.wav");
    make ("dest/b.mp3");

    // Both names are taken in the destination, so each file gets a number, and the side file
    // follows the numbered name: "a(2).wav" goes with ".a(2).wav.json".
    EXPECT_TRUE (ops::moveInto ({ a.getFullPathName(), b.getFullPathName() }, root.getChildFile ("dest")).isEmpty());

    EXPECT_EQ (tree(), juce::StringArray ({ "dest", "dest/.a(2).wav.json", "dest/.b(2).mp3.json", "dest/a(2).wav",
                                            "dest/a.wav", "dest/b(2).mp3", "dest/b.mp3" }));
    EXPECT_EQ (root.getChildFile ("dest/a(2).wav").loadFileAsString(), "audio of a.wav");
    EXPECT_EQ (root.getChildFile ("dest/.a(2).wav.json").loadFileAsString(), "loop of a.wav");
    EXPECT_EQ (root.getChildFile ("dest/a.wav").loadFileAsString(), "audio of a.wav");
}

TEST_F (RecordingFileOperationsTest, MoveTakesFoldersWithTheirContents)
{
    make ("takes/one.wav", true);
    make ("takes/inner/two.wav");
    folder ("dest");

    EXPECT_TRUE (ops::moveInto ({ root.getChildFile ("takes").getFullPathName() }, root.getChildFile ("dest")).isEmpty());
    EXPECT_EQ (tree(), juce::StringArray ({ "dest", "dest/takes", "dest/takes/.one.wav.json", "dest/takes/inner",
                                            "dest/takes/inner/two.wav", "dest/takes/one.wav" }));
}

TEST_F (RecordingFileOperationsTest, MoveRefusesWhatCannotGoAndNamesIt)
{
    const auto takes = folder ("takes");
    const auto inner = folder ("takes/inner");
    const auto ok = make ("ok.wav");
    const auto before = tree();

    struct Case { const char* what; juce::StringArray paths; juce::File destination; juce::StringArray refused; };
    // Refusals come back as plain file names, not paths. A file that is already in the destination
    // is no refusal: the list is empty and the file is not numbered.
    const Case cases[] {
        { "a folder into itself", { takes.getFullPathName() }, takes, { "takes" } },
        { "a folder into its own subfolder", { takes.getFullPathName() }, inner, { "takes" } },
        { "a file that has gone", { root.getChildFile ("gone.wav").getFullPathName() }, takes, { "gone.wav" } },
        { "into a folder that does not exist", { ok.getFullPathName() }, root.getChildFile ("nowhere"), { "ok.wav" } },
        { "into a file", { ok.getFullPathName() }, ok, { "ok.wav" } },
        { "already there", { ok.getFullPathName() }, root, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (ops::moveInto (c.paths, c.destination), c.refused);
        // No row may change anything, which is also why the rows can share one set of files.
        EXPECT_EQ (tree(), before);
    }
}

TEST_F (RecordingFileOperationsTest, MoveGoesOnPastARefusal)
{
    const auto takes = folder ("takes");
    const auto a = make ("a.wav");
    // The refused folder is listed first on purpose, so the move of "a.wav" proves that the loop
    // carried on after it.
    EXPECT_EQ (ops::moveInto ({ takes.getFullPathName(), a.getFullPathName() }, takes), juce::StringArray ({ "takes" }));
    EXPECT_TRUE (root.getChildFile ("takes/a.wav").existsAsFile());
}

TEST_F (RecordingFileOperationsTest, DeleteRemovesSideFilesAndWholeFolders)
{
    const auto a = make ("a.wav", true);
    make ("keep.wav", true);
    make ("takes/one.wav", true);
    make ("takes/deeper/two.flac");

    // Only the recording is passed, yet its side file must go too, while the pair of "keep.wav"
    // stays.
    EXPECT_TRUE (ops::remove ({ a, root.getChildFile ("takes") }).isEmpty());
    EXPECT_EQ (tree(), juce::StringArray ({ ".keep.wav.json", "keep.wav" }));
}

TEST_F (RecordingFileOperationsTest, DeleteRemovesLinksWithoutFollowingThem)
{
    const auto outside = zvtest::testScratch().getChildFile ("RecordingFileOperationsOutside");
    // This folder lies beside the fixture's root, so TearDown does not clear it; the test does so
    // itself, here and at its end.
    outside.deleteRecursively();
    ASSERT_TRUE (outside.createDirectory());
    ASSERT_TRUE (outside.getChildFile ("precious.wav").replaceWithText ("keep me"));

    const auto takes = folder ("takes");
    // Three links are tried: one inside a folder being deleted, one chosen directly, and one whose
    // target does not exist.
    ASSERT_EQ (::symlink (outside.getFullPathName().toRawUTF8(), takes.getChildFile ("linked").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (outside.getFullPathName().toRawUTF8(), root.getChildFile ("toplink").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("/nonexistent/x.wav", root.getChildFile ("dangling.wav").getFullPathName().toRawUTF8()), 0);

    EXPECT_TRUE (ops::remove ({ takes, root.getChildFile ("toplink"), root.getChildFile ("dangling.wav") }).isEmpty());
    EXPECT_TRUE (tree().isEmpty());
    // exists() follows links and would be false for a dangling one even if it were still there, so
    // the link itself is asked for.
    EXPECT_FALSE (root.getChildFile ("dangling.wav").isSymbolicLink());
    EXPECT_EQ (outside.getChildFile ("precious.wav").loadFileAsString(), "keep me");
    outside.deleteRecursively();
}

TEST_F (RecordingFileOperationsTest, CreateFolderTakesOnePlainName)
{
    make ("file.wav");
    folder ("existing");

    struct Case { const char* typed; bool ok; const char* made; };
    // The name is trimmed before it is checked: "\tx\n" makes "x", while " . " becomes "." and is
    // refused.
    const Case cases[] {
        { "  New Takes  ", true, "New Takes" },
        { "existing", true, "existing" },        // an existing folder counts as made
        { "\tx\n", true, "x" },
        { "", false, "" },
        { "   ", false, "" },
        { "..", false, "" },
        { " . ", false, "" },
        { "a/b", false, "" },
        { "/tmp/escape", false, "" },
        { "../escape", false, "" },
        { "file.wav", false, "" },               // taken by a file
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // The rows share one folder and successful ones add to it, so the listing to compare with
        // is taken anew for each row.
        const auto before = tree();
        juce::File created;
        const auto result = ops::createFolder (root, c.typed, created);
        EXPECT_EQ (result.wasOk(), c.ok);
        if (c.ok)
        {
            EXPECT_EQ (created, root.getChildFile (c.made));
            EXPECT_TRUE (created.isDirectory());
        }
        else
        {
            EXPECT_EQ (created, juce::File());
            EXPECT_EQ (tree(), before);
        }
    }

    // "../escape" would have landed here, beside root, where tree() does not look.
    EXPECT_FALSE (root.getSiblingFile ("escape").exists());
    EXPECT_EQ (tree(), juce::StringArray ({ "New Takes", "existing", "file.wav", "x" }));
}
