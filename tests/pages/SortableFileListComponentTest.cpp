// The rows of the recordings folder list in a real window, over a real folder: clicks toggle
// rows on mouse-up, the listener hears clicks, double-clicks and selection changes, dragging
// scrolls without selecting, and the selection follows its files through rescans and re-sorts.

#include "PageTestWindow.h"

#include "pages/recording/SortableFileListComponent.h"
#include "support/TestScratch.h"
#include "widgets/ZVTLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// Drives the recordings rows with real mouse events over a scratch folder, then compares the
// selected files, the scroll position and what a listener heard. Each test makes its files, calls
// show() to scan them and open the window, and acts on the rows or on the list behind them. The
// scan runs on a background thread, so after a refresh or a change of folder the rows are read
// only once waitForScan() has returned, save where a test looks at the moment before.
constexpr int loadDeadlineMs = 60000;

// Appends each file it hears about, so clicking one row twice leaves two entries; the tests
// compare whole arrays to catch repeated or missing calls as well as wrong files.
struct RecordingListener final : juce::FileBrowserListener
{
    void selectionChanged() override                                   { ++selectionChanges; }
    void fileClicked (const juce::File& f, const juce::MouseEvent&) override  { clicked.add (f); }
    void fileDoubleClicked (const juce::File& f) override              { doubleClicked.add (f); }
    void browserRootChanged (const juce::File&) override               {}

    int selectionChanges = 0;
    juce::Array<juce::File> clicked, doubleClicked;
};

class SortableFileListComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per test name keeps the tests apart, and deleting it first clears what an
        // interrupted run left behind.
        folder = zvtest::testScratch().getChildFile ("rows").getChildFile (info->name());
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
        thread.startThread();
        rows.setLookAndFeel (&lookAndFeel);
        rows.addListener (&listener);
    }

    void TearDown() override
    {
        // The listener is declared after the rows and so is destroyed before them; it has to be
        // unregistered here. The thread is stopped before the folder goes, so no scan is still
        // reading it.
        rows.removeListener (&listener);
        rows.setLookAndFeel (nullptr);
        list.clear();
        thread.stopThread (2000);
        folder.deleteRecursively();
    }

    // The second argument is seconds after a fixed base time, so an order by date depends on the
    // arguments and not on how fast the files were written: 100 and 300 lie 200 seconds apart. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    juce::File make (const juce::String& name, int modified = 0) const
    {
        auto file = folder.getChildFile (name);
        EXPECT_TRUE (file.replaceWithText ("RIFF"));
        EXPECT_TRUE (file.setLastModificationTime (juce::Time (1735689600000LL + modified * 1000LL)));
        return file;
    }

    // Waits in two stages: first until the list has stopped loading, then until the messages
    // posted by then are delivered, so that the rows have caught up with the list. A failed ASSERT
    // leaves only this helper, and the calling test runs on.
    void waitForScan()
    {
        ASSERT_TRUE (pagetest::pumpUntil ([this] { return ! list.isStillLoading(); }, loadDeadlineMs));
        ASSERT_TRUE (zvtest::pumpPostedMessages());
    }

    /** Lists the folder in a 400 x height window. */
    void show (int height = 300)
    {
        list.setDirectory (folder, true, true);
        waitForScan();
        rows.setSize (400, height);
        window = std::make_unique<pagetest::TestWindow> (rows);
        // Reset last, so that nothing announced while scanning or opening the window counts
        // towards a test.
        listener.selectionChanges = 0;
    }

    // The order of the members matters: JUCE starts first and shuts down last, the list comes
    // after the filter and thread it is given, and the window comes last so that it goes before
    // the rows it shows.
    juce::ScopedJuceInitialiser_GUI gui;
    ZVTLookAndFeel lookAndFeel;
    juce::TimeSliceThread thread { "RecordPlaybackView Thread" };
    juce::WildcardFileFilter filter { "*.wav;*.mp3;*.aif;*.m4a;*.flac", "*;..", "Audio files" };
    SortableDirectoryContentsList list { &filter, thread };
    SortableFileListComponent rows { list };
    RecordingListener listener;
    juce::File folder;
    std::unique_ptr<pagetest::TestWindow> window;
};
} // namespace

//==============================================================================
TEST_F (SortableFileListComponentTest, IsTheFileBrowserListWithItsRowsAndColours)
{
    make ("a.wav");
    folder.getChildFile ("sub").createDirectory();
    show();

    EXPECT_EQ (rows.getName(), "FileBrowser");
    EXPECT_EQ (rows.getRowHeight(), 32);
    // The folder counts as a row beside the file.
    EXPECT_EQ (rows.getModel()->getNumRows(), 2);
    EXPECT_EQ (&rows.getDirectoryContentsList(), &list);
    EXPECT_EQ (rows.getViewport()->getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all);

    struct Case
    {
        int id;
        juce::uint32 colour;
    };

    for (const auto& c : { Case { juce::DirectoryContentsDisplayComponent::textColourId, 0xffd7d7d7 },
                           Case { juce::DirectoryContentsDisplayComponent::highlightColourId, 0xb23d8aba },
                           Case { juce::DirectoryContentsDisplayComponent::highlightedTextColourId, 0xffd7d7d7 },
                           Case { juce::ListBox::backgroundColourId, 0xff101010 } })
        EXPECT_EQ (rows.findColour (c.id).getARGB(), c.colour) << c.id;

    // The selected row is painted in the highlight over the background; the other is not.
    rows.selectRow (1);
    const auto image = rows.createComponentSnapshot (rows.getLocalBounds(), true, 1.0f);
    // The highlight is translucent (alpha 0xb2, about 70 %), so the painted colour is a mix: red
    // 16 and 61 give about 47, green 16 and 138 about 101, blue 16 and 186 about 134.
    const auto highlight = juce::Colour (0xff101010).overlaidWith (juce::Colour (0xb23d8aba));
    const auto near = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
                && std::abs (a.getBlue() - b.getBlue()) <= 2;
    };
    // Rows are 32 pixels high, so y = 35 is three pixels into row 1 and y = 3 is in row 0.
    EXPECT_TRUE (near (image.getPixelAt (380, 32 + 3), highlight)) << image.getPixelAt (380, 35).toString();
    EXPECT_TRUE (near (image.getPixelAt (380, 3), juce::Colour (0xff101010))) << image.getPixelAt (380, 3).toString();
}

TEST_F (SortableFileListComponentTest, AClickTogglesItsRowOnMouseUpAndTellsTheListener)
{
    const auto a = make ("a.wav"), b = make ("b.wav");

    struct Case
    {
        bool multiple;
        // With single selection the second click replaces a with b; with multiple selection it
        // adds b to a.
        juce::Array<juce::File> afterSecondRow;
    };

    for (const auto& c : { Case { false, { b } }, Case { true, { a, b } } })
    {
        SCOPED_TRACE (c.multiple);
        show();
        rows.setMultipleSelection (c.multiple);
        // show() resets only the change counter, so the clicks of the previous case are dropped
        // here.
        listener.clicked.clear();

        // Pressed, nothing yet; released, the row is selected.
        const auto rowA = window->getWindow().getLocalPoint (&rows, rows.getRowPosition (0, true).getCentre()).toFloat();
        window->send (rowA, {});
        window->pressAt (rowA);
        pagetest::pump (20);
        EXPECT_EQ (rows.getNumSelectedFiles(), 0);
        window->releaseAt (rowA);
        pagetest::pump (20);
        EXPECT_EQ (rows.getSelectedFiles(), juce::Array<juce::File> ({ a }));
        EXPECT_EQ (rows.getSelectedFile(), a);
        // The press and release together make one selection change and one click, not one of each
        // per event.
        EXPECT_EQ (listener.selectionChanges, 1);
        EXPECT_EQ (listener.clicked, juce::Array<juce::File> ({ a }));

        pagetest::pump (600);   // the next click is no double-click
        window->clickRow (rows, 1);
        EXPECT_EQ (rows.getSelectedFiles(), c.afterSecondRow);
        EXPECT_EQ (listener.selectionChanges, 2);

        // Clicking a selected row deselects it.
        pagetest::pump (600);
        window->clickRow (rows, 1);
        EXPECT_EQ (rows.getSelectedFiles(), c.multiple ? juce::Array<juce::File> ({ a }) : juce::Array<juce::File>());
        EXPECT_EQ (listener.selectionChanges, 3);
        EXPECT_EQ (listener.clicked, juce::Array<juce::File> ({ a, b, b }));
        EXPECT_TRUE (listener.doubleClicked.isEmpty());

        rows.deselectAllFiles();
        EXPECT_EQ (rows.getNumSelectedFiles(), 0);
        EXPECT_EQ (rows.getSelectedFile (0), juce::File());
        // Closes this window before the next case's show() builds another around the same rows.
        window.reset();
    }
}

// Folders sort before files, so row 0 is "sub" although "a.wav" comes first by name. The two
// clicks follow each other without a pause, and the pair is told once.
TEST_F (SortableFileListComponentTest, ADoubleClickIsToldWithItsFile)
{
    make ("a.wav");
    const auto sub = folder.getChildFile ("sub");
    ASSERT_TRUE (sub.createDirectory());
    show();

    const auto p = window->getWindow().getLocalPoint (&rows, rows.getRowPosition (0, true).getCentre()).toFloat();
    window->clickAt (p);
    window->clickAt (p);
    pagetest::pump (30);

    EXPECT_EQ (listener.doubleClicked, juce::Array<juce::File> ({ sub }));
}

TEST_F (SortableFileListComponentTest, DraggingScrollsTheRowsWithoutSelecting)
{
    // 40 rows of 32 pixels make 1280 pixels of content in a 200 pixel view, which leaves plenty to
    // scroll.
    for (int i = 0; i < 40; ++i)
        make ("take" + juce::String (i) + ".wav");
    show (200);

    const auto from = window->pointOf (rows);
    window->send (from, {});
    window->pressAt (from);
    // Ten moves of 10 pixels take the pointer up by 100 in all, and the view has to follow by more
    // than 40.
    for (int step = 1; step <= 10; ++step)
        window->dragTo (from - juce::Point<float> (0.0f, 10.0f * (float) step));
    window->releaseAt (from - juce::Point<float> (0.0f, 100.0f));
    pagetest::pump (50);

    EXPECT_GT (rows.getViewport()->getViewPositionY(), 40);
    // Rows toggle on mouse-up, so the release that ends a drag must not count as a click.
    EXPECT_EQ (rows.getNumSelectedFiles(), 0);
    EXPECT_EQ (listener.selectionChanges, 0);
}

TEST_F (SortableFileListComponentTest, TheSelectionFollowsItsFilesThroughRescansAndResorts)
{
    const auto b = make ("b.wav", 100), c = make ("c.wav", 300);
    show();
    rows.setMultipleSelection (true);
    rows.selectRow (0);
    // The last argument keeps row 0 selected; by default selectRow() would deselect it.
    rows.selectRow (1, true, false);
    ASSERT_EQ (rows.getSelectedFiles(), juce::Array<juce::File> ({ b, c }));
    listener.selectionChanges = 0;

    // A new file sorts in front: the rows move, the selection stays on its files, unannounced.
    const auto a = make ("a.wav", 200);
    list.refresh();
    waitForScan();
    EXPECT_EQ (rows.getSelectedFiles(), juce::Array<juce::File> ({ b, c }));
    // By name the rows are now a, b, c, so the selected files have moved from rows 0 and 1 to rows
    // 1 and 2.
    EXPECT_TRUE (rows.isRowSelected (1) && rows.isRowSelected (2) && ! rows.isRowSelected (0));

    list.setSortOrder (SortableDirectoryContentsList::SortOrder::byDate);   // c, a, b
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    // The newest file comes first: c (300), a (200), b (100). The selected files are returned in
    // row order, so the same two now read c, b.
    EXPECT_EQ (rows.getSelectedFiles(), juce::Array<juce::File> ({ c, b }));
    EXPECT_TRUE (rows.isRowSelected (0) && rows.isRowSelected (2) && ! rows.isRowSelected (1));
    EXPECT_EQ (listener.selectionChanges, 0);

    // A selected file that is gone after the rescan leaves the selection, and that is told.
    ASSERT_TRUE (c.deleteFile());
    list.refresh();
    waitForScan();
    EXPECT_EQ (rows.getSelectedFiles(), juce::Array<juce::File> ({ b }));
    EXPECT_EQ (listener.selectionChanges, 1);

    // Another folder starts with nothing selected.
    const auto sub = folder.getChildFile ("sub");
    ASSERT_TRUE (sub.createDirectory());
    list.setDirectory (sub, true, true);
    waitForScan();
    EXPECT_EQ (rows.getNumSelectedFiles(), 0);
    EXPECT_EQ (rows.getModel()->getNumRows(), 0);
    // The remaining selected file, b, is not in the new folder, so emptying the selection is
    // announced like any other loss.
    EXPECT_EQ (listener.selectionChanges, 2);
    juce::ignoreUnused (a);
}

TEST_F (SortableFileListComponentTest, SetSelectedFileSelectsThatRowOnlyAndScrollsToIt)
{
    for (int i = 0; i < 40; ++i)
        make ("take" + juce::String (i) + ".wav");
    show (200);
    rows.setMultipleSelection (true);
    rows.selectRow (0);
    listener.selectionChanges = 0;

    const auto last = folder.getChildFile ("take39.wav");
    // Even with multiple selection on, the other rows are dropped, and the move from row 0 to this
    // file is told as one change, not as a deselection and a selection. Only about six rows fit in
    // 200 pixels, so the list must scroll to show it.
    rows.setSelectedFile (last);
    EXPECT_EQ (rows.getSelectedFiles(), juce::Array<juce::File> ({ last }));
    EXPECT_EQ (listener.selectionChanges, 1);
    pagetest::pump (20);
    EXPECT_GT (rows.getViewport()->getViewPositionY(), 0);

    // A file that is not listed clears the selection, and that counts as a change.
    rows.setSelectedFile (folder.getChildFile ("missing.wav"));
    EXPECT_EQ (rows.getNumSelectedFiles(), 0);
    EXPECT_EQ (listener.selectionChanges, 2);

    // A file that the scan has yet to reach is selected when it arrives.
    const auto sub = folder.getChildFile ("sub");
    ASSERT_TRUE (sub.createDirectory());
    // The detour through an empty folder empties the list, so the scan of the first folder starts
    // from no files and the request below comes before its row exists.
    list.setDirectory (sub, true, true);
    waitForScan();
    list.setDirectory (folder, true, true);
    ASSERT_EQ (list.getNumFiles(), 0);
    rows.setSelectedFile (folder.getChildFile ("take7.wav"));
    EXPECT_EQ (rows.getNumSelectedFiles(), 0);
    waitForScan();
    EXPECT_EQ (rows.getSelectedFiles(), juce::Array<juce::File> ({ folder.getChildFile ("take7.wav") }));
    // One more change than before: the wait with nothing selected was not announced, only the
    // arrival.
    EXPECT_EQ (listener.selectionChanges, 3);
}
