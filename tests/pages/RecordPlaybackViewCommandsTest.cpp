// The recordings browser's file commands through the real view in a window, with mouse and key
// events, on a scratch recordings tree, with a controller and a transport but no device:
// rename through the panel, move into a subfolder, both trims of the open file, delete after
// the question, new folders, and names that are refused with nothing touched.

#include "PageTestWindow.h"

#include "app/ActionBridge.h"
#include "app/StartupTestSupport.h"
#include "app/AppState.h"
#include "app/ZvtTransportSource.h"
#include "pages/recording/RecordPlaybackView.h"
#include "support/TestScratch.h"
#include "support/ToneWav.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace
{
// One rate serves both the generated tones and the transport's prepareToPlay, so files and
// playback agree.
constexpr double fileRate = 48000.0;
// Limit handed to the waits on slower work such as folder listing, file loading and trimming; the
// other waits rely on pumpUntil's default.
constexpr int waitMs = 30000;

// ASSERT_TRUE needs a void function, and a failure returns from this helper alone: the test is
// marked failed but the caller carries on.
void writeTone (const juce::File& file, double seconds)
{
    ASSERT_TRUE (zvtest::writeSineWav (file, seconds, fileRate, 1, 440.0));
}

// Length as samples over the file's own rate: 24000 samples at 48000 Hz give 0.5. A file that is
// absent or cannot be read gives -1.0, which matches no expected length, so a test can poll this
// while the file is still to come.
double lengthSecondsOf (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // The caller owns the reader that createReaderFor returns. Holding it here closes the file
    // again on return, before a test renames, replaces or deletes it.
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    return reader == nullptr ? -1.0 : (double) reader->lengthInSamples / reader->sampleRate;
}

/** Presses and releases the left button at the centre of a component of any window (an alert
    window has a peer of its own). */
void clickAnywhere (juce::Component& c)
{
    auto* top = c.getTopLevelComponent();
    auto* peer = top->getPeer();
    ASSERT_NE (peer, nullptr);
    // The peer takes positions relative to its own window, so the component's centre is converted
    // to the top-level component's coordinates first.
    const auto p = top->getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
    // Three events at one point: a move without buttons brings the pointer over the component,
    // then the left button goes down and comes up again.
    for (auto buttons : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, buttons, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    // Gives the message loop a turn, since a button's click may lead to work that is posted rather
    // than done at once.
    pagetest::pump (20);
}

// Replaces the editor's text: everything is selected first, so the first character typed
// overwrites it. Empty text sends no key at all and therefore leaves the old text standing. The
// keys go straight to the editor, so it need not have the focus.
void typeInto (juce::TextEditor& editor, const juce::String& text)
{
    editor.selectAll();
    for (auto c : text)
        editor.keyPressed (juce::KeyPress (0, juce::ModifierKeys(), c));
}

/** An empty "Recordings" folder of the test's own. */
juce::File recordingsTree()
{
    // Suite and test name form the folder name, so tests do not share a tree. This must run while
    // a test is current; a fixture's member initialiser is early enough, because the framework
    // sets the current test before it constructs the fixture.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto root = zvtest::testScratch().getChildFile (juce::String (info->test_suite_name()) + "_" + info->name()).getChildFile ("Recordings");
    // The parent goes, not just "Recordings", so that whatever an earlier aborted run left beside
    // the recordings is cleared as well.
    root.getParentDirectory().deleteRecursively();
    EXPECT_TRUE (root.createDirectory());
    return root;
}

// Creates the folders on the way to the file, so "Sub/a.wav" also makes Sub.
juce::File toneIn (const juce::File& root, const juce::String& relative, double seconds)
{
    auto f = root.getChildFile (relative);
    EXPECT_TRUE (f.getParentDirectory().createDirectory());
    writeTone (f, seconds);
    return f;
}

// Asks the controller for the side file's place, so the tests hold no naming rule of their own.
juce::File sideOf (const juce::File& f)  { return ActionBridge::loopSideFileFor (f); }

// Waits for an alert to become the modal component and returns it, or null if none came in time. A
// modal component of another type casts to null, so the wait goes on. The alert is not the
// caller's to delete.
juce::AlertWindow* openAlert()
{
    juce::AlertWindow* alert = nullptr;
    pagetest::pumpUntil ([&] { return (alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent())) != nullptr; });
    return alert;
}

// Finds a button by its exact text among the alert's direct children; null when there is none.
juce::Button* alertButton (juce::AlertWindow& alert, const juce::String& text)
{
    for (auto* child : alert.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == text)
            return b;
    return nullptr;
}

/** The view in a window over a controller, with the steps the tests take through it. */
struct ShownBrowser
{
    // Stores the two references and nothing more. The view is built in show(), because a fixture
    // may construct this object before its SetUp has filled in the state.
    ShownBrowser (AppState& s, ActionBridge& b) : state (s), bridge (b) {}

    // Covers a test that ends early. Calling hide() a second time is harmless: both pointers are
    // already null and just the message pump runs again.
    ~ShownBrowser()  { hide(); }

    void show()
    {
        // Built anew on each call, so the view reads whatever folder and controller the state
        // holds at that moment.
        view = std::make_unique<RecordPlaybackView> (false, false, ViewContext (state));
        view->setSize (600, 520);
        window = std::make_unique<pagetest::TestWindow> (*view);
        view->updateState();
        // The folder is listed in the background, so rows can be clicked safely in the test's
        // order only after this wait.
        ASSERT_TRUE (waitUntilListed (state.recordingsFolder.getLocalFile()));
    }

    void hide()
    {
        // The window goes first because it was constructed over a reference to the view.
        window.reset();
        view.reset();
        // A call-out the view left open is deleted by the framework on a later message; it
        // holds a context over the test's record, so it must go before the record does.
        EXPECT_TRUE (zvtest::pumpPostedMessages());
    }

    bool waitUntilListed (const juce::File& folder)
    {
        auto& list = view->getDirectoryList();
        // Both conditions are needed: a list that has finished loading may still show the previous
        // folder, and one already pointed at the new folder may still be filling.
        return pagetest::pumpUntil ([&] { return list.getDirectory() == folder && ! list.isStillLoading(); }, waitMs);
    }

    bool waitUntilRowFor (const juce::File& f)
    {
        // A file created or moved a moment ago gets its row when the list has picked it up, so the
        // list is polled rather than read once.
        return pagetest::pumpUntil ([&] { return view->getDirectoryList().contains (f); }, waitMs);
    }

    void clickRowOf (const juce::File& f)
    {
        ASSERT_TRUE (waitUntilRowFor (f)) << f.getFileName();
        // The index in the directory list is used as the row number, and it is looked up just
        // before the click because rows shift as files come and go.
        window->clickRow (view->getFileList(), view->getDirectoryList().indexOf (f));
    }

    /** Clicks a file's row in the normal mode and waits until it is open for playback. */
    void openByClick (const juce::File& f)
    {
        clickRowOf (f);
        // The path and the loaded transport are awaited separately, since the controller naming
        // the file does not by itself show that the transport has it.
        ASSERT_TRUE (pagetest::pumpUntil ([&] { return bridge.getPlaybackFilePath() == f.getFullPathName(); }, waitMs));
        ASSERT_TRUE (pagetest::pumpUntil ([&] { return state.transportSource->isLoaded(); }, waitMs));
    }

    /** Sets the open file's loop and waits until the view's refresh has taken it in: that
        refresh selects the open file's row again, so a row picked before it would be undone. */
    void setLoop (double start, double length)
    {
        // The old text is taken before the range changes, as the wait below looks for a different
        // text. The new loop must therefore move the displayed end; a call that leaves it as it
        // was would time out. Start 0.5 with length 0.5 puts the end at 1.0.
        const auto endShown = view->getLoopEndLabel().getText();
        bridge.setPlaybackLoopRange (start, length);
        ASSERT_TRUE (pagetest::pumpUntil ([&] { return view->getLoopEndLabel().getText() != endShown; }, waitMs));
        EXPECT_TRUE (zvtest::pumpPostedMessages());
    }

    // Waits for the mode before returning because the same row click means something else without
    // it: it opens the file instead of toggling its selection.
    void turnSelectOn()
    {
        window->click (view->getSelectButton());
        ASSERT_TRUE (pagetest::pumpUntil ([&] { return view->isSelectMode(); }));
    }

    /** In selection mode: the rows of files selected (each click toggles a row). */
    void selectOnly (const juce::Array<juce::File>& files)
    {
        // Clicks toggle, so a row that is already selected, such as the open file's, would be
        // switched off by its click. Clearing first makes each listed file end up selected. A file
        // given twice would toggle back off and the count below would not be reached.
        view->getFileList().deselectAllFiles();
        for (const auto& f : files)
            clickRowOf (f);
        ASSERT_TRUE (pagetest::pumpUntil ([&] { return view->getFileList().getNumSelectedFiles() == files.size(); }));
    }

    // Both belong to the fixture and must outlive this object, since the view works on them until
    // hide().
    AppState& state;
    ActionBridge& bridge;
    std::unique_ptr<RecordPlaybackView> view;
    std::unique_ptr<pagetest::TestWindow> window;
};

/** A controller and a transport without a device or a start-up. */
class RecordPlaybackViewCommandsTest : public ::testing::Test
{
protected:
    // Declared first, so JUCE's message manager exists before the members that need it and is
    // taken down after them.
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    // Takes a reference to the state, hence its place after it.
    ActionBridge bridge { state };
    juce::AudioFormatManager formats;
    juce::TimeSliceThread disk { "test playback disk" };
    // Created over the disk thread in SetUp, and released before that thread is stopped.
    std::unique_ptr<ZvtTransportSource> transport;
    juce::File root;
    // Texts of the messages the controller asked to show, in order. An empty list at the end of a
    // test means nothing was refused or failed with a message.
    juce::StringArray bubbles;
    ShownBrowser browser { state, bridge };

    void SetUp() override
    {
        root = recordingsTree();
        formats.registerBasicFormats();
        // The thread runs before the transport built on it is asked to do anything.
        disk.startThread();
        transport = std::make_unique<ZvtTransportSource> (disk);
        transport->prepareToPlay (512, fileRate);
        // The state gets plain pointers to the fixture's own members; TearDown sets them back to
        // null before those objects go.
        state.actionBridge = &bridge;
        state.transportSource = transport.get();
        state.audioFormatManager = &formats;
        // Lets the controller hear the transport's change messages; paired with the removal in
        // TearDown.
        transport->addChangeListener (&bridge);
        bridge.bubbleMessageHandler = [this] (const juce::String& text, int, int) { bubbles.add (text); };
        // The location and the current folder both start at the scratch root, so the browser opens
        // on the test's files and not on the user's.
        state.recordingsLocation = juce::URL (root);
        state.recordingsFolder = juce::URL (root);
    }

    void TearDown() override
    {
        // The order matters: the view goes while everything it points at is alive, then the file
        // is closed through the transport, then the controller stops listening and the state's
        // pointers are cleared. After that the transport is deleted, the disk thread is stopped
        // and the files are removed.
        browser.hide();
        bridge.closePlaybackFile();
        transport->removeChangeListener (&bridge);
        state.transportSource = nullptr;
        state.audioFormatManager = nullptr;
        state.actionBridge = nullptr;
        transport.reset();
        (void) disk.stopThread (10000);
        // Last, when no reader or view is left holding a file in the tree.
        root.getParentDirectory().deleteRecursively();
    }

    juce::File tone (const juce::String& relative, double seconds = 1.0)  { return toneIn (root, relative, seconds); }
    void showView()  { browser.show(); }
};
} // namespace

//==============================================================================
TEST_F (RecordPlaybackViewCommandsTest, RenameThroughThePanelCarriesTheSideFileAndReopens)
{
    const auto take = tone ("take.wav");
    tone ("other.wav");
    showView();
    browser.openByClick (take);
    // Gives the file loop values to carry along; 0.25 and 0.5 are read back after the rename.
    bridge.setPlaybackLoopRange (0.25, 0.5);

    browser.turnSelectOn();
    browser.selectOnly ({ take });
    browser.window->click (browser.view->getRenameButton());

    auto* panel = browser.view->getRenameView();
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (panel->isVisible());
    // The panel offers the name without its extension; the result further down shows ".wav" put
    // back on the typed name.
    EXPECT_EQ (panel->getTextEditor().getText(), "take");
    // As wide as the 600 the view was given in show().
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 600, 160));

    // Return only drops the focus: the panel stays with the text, nothing moves.
    typeInto (panel->getTextEditor(), "Scales in G");
    panel->getTextEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Lets anything the key might have posted run first; otherwise the checks that nothing
    // happened would pass too early.
    EXPECT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (panel->getTextEditor().getText(), "Scales in G");
    EXPECT_TRUE (take.existsAsFile());

    browser.window->click (panel->getRenameButton());
    const auto renamed = root.getChildFile ("Scales in G.wav");
    // Waits for two things: the panel has closed and the controller has the file open under its
    // new path.
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return ! panel->isVisible() && bridge.getPlaybackFilePath() == renamed.getFullPathName(); }, waitMs));

    EXPECT_TRUE (renamed.existsAsFile());
    EXPECT_FALSE (take.exists());
    EXPECT_FALSE (sideOf (take).exists());
    ASSERT_TRUE (sideOf (renamed).existsAsFile());
    // Start from zeros, so that a call which fills in nothing fails the comparisons below.
    double start = 0.0, length = 0.0;
    bridge.getPlaybackLoopRange (start, length);
    EXPECT_DOUBLE_EQ (start, 0.25);
    EXPECT_DOUBLE_EQ (length, 0.5);
    EXPECT_TRUE (bubbles.isEmpty());

    // Later writes of the open file's side file go to the new place only.
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return transport->isLoaded(); }, waitMs));
    EXPECT_TRUE (bridge.writePlaybackLoopFile());
    // The close comes before the check on purpose: neither the explicit write nor closing may
    // bring a side file back at the old name.
    bridge.closePlaybackFile();
    EXPECT_FALSE (sideOf (take).exists());
    EXPECT_TRUE (browser.waitUntilRowFor (renamed));
}

TEST_F (RecordPlaybackViewCommandsTest, UnusableRenameIsRefusedWithNothingTouched)
{
    const auto take = tone ("take.wav");
    // Makes "sub" a real folder, so "sub/take" points at a place that exists and must be refused
    // for its form alone.
    tone ("sub/keep.wav");
    showView();
    browser.openByClick (take);
    browser.turnSelectOn();
    browser.selectOnly ({ take });
    browser.window->click (browser.view->getRenameButton());
    auto* panel = browser.view->getRenameView();
    ASSERT_NE (panel, nullptr);

    // An empty name, the two dot names, and names with a separator, forward or backward, that
    // would lead to another folder.
    for (const char* name : { "", "..", ".", "sub/take", "../take", "a\\b" })
    {
        SCOPED_TRACE (name);
        // Emptied each round, so the wait below sees this round's refusal and not the one before.
        bubbles.clear();
        typeInto (panel->getTextEditor(), name);
        // typeInto sends no keys for an empty string, so the panel would keep "take"; clearing
        // makes the name really empty.
        if (juce::String (name).isEmpty())
            panel->getTextEditor().clear();
        browser.window->click (panel->getRenameButton());
        ASSERT_TRUE (pagetest::pumpUntil ([&] { return ! bubbles.isEmpty(); }));
        EXPECT_EQ (bubbles, juce::StringArray ({ "This name cannot be used." }));
        EXPECT_TRUE (take.existsAsFile());
        EXPECT_EQ (bridge.getPlaybackFilePath(), take.getFullPathName());
        // A refusal leaves the panel open, which is also what lets the next round type into it.
        EXPECT_TRUE (panel->isVisible());
    }

    browser.window->click (panel->getCancelButton());
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return ! panel->isVisible(); }));
    EXPECT_TRUE (take.existsAsFile());
    // keep.wav is still the one file in the folder, so no refused name put a copy there.
    EXPECT_EQ (root.getChildFile ("sub").getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (RecordPlaybackViewCommandsTest, LeavingTheNameGivesABracketedNumber)
{
    const auto take = tone ("take.wav");
    showView();
    browser.turnSelectOn();
    browser.selectOnly ({ take });
    browser.window->click (browser.view->getRenameButton());
    auto* panel = browser.view->getRenameView();
    ASSERT_NE (panel, nullptr);
    // The offered name is confirmed as it stands. take.wav is taken, by the file itself, so the
    // next free name is used: take(2).wav.
    browser.window->click (panel->getRenameButton());

    const auto numbered = root.getChildFile ("take(2).wav");
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return numbered.existsAsFile(); }, waitMs));
    EXPECT_FALSE (take.exists());
    // No row was opened in this test, so it is the rename that leads to the file being open.
    EXPECT_TRUE (pagetest::pumpUntil ([&] { return bridge.getPlaybackFilePath() == numbered.getFullPathName(); }, waitMs));
}

TEST_F (RecordPlaybackViewCommandsTest, MoveTwoFilesIntoASubfolderOpensIt)
{
    const auto a = tone ("a.wav");
    const auto b = tone ("b.wav");
    const auto sub = root.getChildFile ("Sub");
    // Occupies the name a.wav in the destination, so the moved a.wav has to become a(2).wav while
    // b.wav keeps its name.
    tone ("Sub/a.wav");
    showView();
    browser.openByClick (a);
    bridge.setPlaybackLoopRange (0.1, 0.2);

    browser.turnSelectOn();
    browser.selectOnly ({ a, b });
    // The first press just enters move mode, with the selected files remembered; the second press,
    // once a folder is chosen, does the moving.
    browser.window->click (browser.view->getMoveButton());
    ASSERT_TRUE (browser.view->isMoveMode());
    EXPECT_TRUE (a.existsAsFile());

    // In move mode one row is chosen: the destination folder, which enables Move.
    browser.clickRowOf (sub);
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return browser.view->getMoveButton().isEnabled(); }));
    browser.window->click (browser.view->getMoveButton());

    ASSERT_TRUE (pagetest::pumpUntil ([&] { return ! browser.view->isMoveMode(); }));
    // The browser follows the files: it now lists the destination, and the state's current folder
    // has changed with it.
    ASSERT_TRUE (browser.waitUntilListed (sub));
    EXPECT_EQ (state.recordingsFolder.getLocalFile(), sub);
    EXPECT_FALSE (browser.view->isSelectMode());
    EXPECT_FALSE (a.exists());
    EXPECT_FALSE (b.exists());
    EXPECT_TRUE (sub.getChildFile ("a.wav").existsAsFile());
    EXPECT_TRUE (sub.getChildFile ("a(2).wav").existsAsFile());
    EXPECT_TRUE (sub.getChildFile ("b.wav").existsAsFile());
    // The open file was closed before it moved: its side file went with it, none stayed.
    EXPECT_TRUE (bridge.getPlaybackFilePath().isEmpty());
    EXPECT_FALSE (sideOf (a).exists());
    // The side file takes the new name too, so it still belongs to its recording and not to the
    // a.wav that was there before.
    EXPECT_TRUE (sideOf (sub.getChildFile ("a(2).wav")).existsAsFile());
    EXPECT_TRUE (bubbles.isEmpty());
}

TEST_F (RecordPlaybackViewCommandsTest, WhatCannotBeMovedIsNamed)
{
    const auto a = tone ("a.wav");
    const auto sub = root.getChildFile ("Sub");
    tone ("Sub/inner.wav");
    showView();

    // The folder itself is among the files and is chosen as the destination.
    browser.turnSelectOn();
    // Sub is both something to move and the place to move to, which cannot be done; a.wav beside
    // it can.
    browser.selectOnly ({ a, sub });
    browser.window->click (browser.view->getMoveButton());
    ASSERT_TRUE (browser.view->isMoveMode());
    // Sub's row may still be selected from before. Clearing the selection makes the next click a
    // fresh choice of destination.
    browser.view->getFileList().deselectAllFiles();
    browser.clickRowOf (sub);
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return browser.view->getMoveButton().isEnabled(); }));
    browser.window->click (browser.view->getMoveButton());

    ASSERT_TRUE (pagetest::pumpUntil ([&] { return ! bubbles.isEmpty(); }));
    // One item that fails does not stop the others: a.wav has moved, and the message names Sub
    // alone.
    EXPECT_EQ (bubbles, juce::StringArray ({ "These could not be moved:\nSub" }));
    EXPECT_TRUE (sub.getChildFile ("a.wav").existsAsFile());
    EXPECT_TRUE (sub.getChildFile ("inner.wav").existsAsFile());
    EXPECT_FALSE (sub.getChildFile ("Sub").exists());
    EXPECT_FALSE (browser.view->isMoveMode());
}

/** The controller started in a scratch home, for the trims that run on its pool. */
class RecordPlaybackViewTrimTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    // Set before home, whose initialiser uses its parent folder.
    juce::File root = recordingsTree();
    apptest::ScratchHome home { root.getParentDirectory(), root.getParentDirectory().getChildFile ("bin") };
    std::unique_ptr<apptest::ProgramRun> run;
    // Declared after run because it holds references into it; it has to go first.
    std::unique_ptr<ShownBrowser> browser;
    juce::StringArray bubbles;

    void SetUp() override
    {
        run = std::make_unique<apptest::ProgramRun> (home.bases);
        // If one of these assertions fails, the test body is skipped but TearDown still runs, so
        // TearDown must cope with a browser that was not created.
        ASSERT_TRUE (run->startAndWaitForEngine());
        // Here the start-up supplies the transport and the thread pool, so both are checked before
        // the tests lean on them.
        ASSERT_NE (run->state.transportSource, nullptr);
        ASSERT_NE (run->bridge.getThreadPool(), nullptr);
        run->state.actionBridge = &run->bridge;
        run->bridge.bubbleMessageHandler = [this] (const juce::String& text, int, int) { bubbles.add (text); };
        run->state.recordingsLocation = juce::URL (root);
        run->state.recordingsFolder = juce::URL (root);
        browser = std::make_unique<ShownBrowser> (run->state, run->bridge);
    }

    void TearDown() override
    {
        // The view refers to run's state and controller, so it is taken down before them.
        browser.reset();
        if (run != nullptr)
            run->state.actionBridge = nullptr;
        run.reset();
    }
};

TEST_F (RecordPlaybackViewTrimTest, TrimActsOnTheOpenFile)
{
    // item is the row to press in the chooser, result the file expected to hold the trimmed audio,
    // and sourceKept tells whether take.wav must still have its full length.
    struct Case { const char* name; int item; const char* result; bool sourceKept; };
    const Case cases[] {
        { "Trim to New File", 0, "take-trim.wav", true },
        { "Trim Replaces Existing", 1, "take.wav", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& bridge = run->bridge;
        const auto take = toneIn (root, "take.wav", 2.0);
        const auto other = toneIn (root, "other.wav", 2.0);
        browser->show();
        browser->openByClick (take);
        // The loop runs from 0.5 to 1.0 in a two-second tone, so a correct trim is 0.5 seconds
        // long.
        browser->setLoop (0.5, 0.5);
        ASSERT_TRUE (browser->view->getTrimButton().isEnabled());

        browser->window->click (browser->view->getTrimButton());
        ASSERT_TRUE (pagetest::pumpUntil ([&] { return browser->view->getTrimChooser() != nullptr && browser->view->getTrimChooser()->isShowing(); }));
        auto* chooser = browser->view->getTrimChooser();
        ASSERT_EQ (chooser->getItems().size(), 2);
        EXPECT_EQ (chooser->getItem (0).name, "Trim to New File");
        EXPECT_EQ (chooser->getItem (1).name, "Trim Replaces Existing");
        // The call-out is a child of the view, so it is inside the test window.
        browser->window->clickRow (chooser->getListBox(), c.item);

        const auto result = root.getChildFile (c.result);
        // The pool is asked first, so the file is not opened for measuring while a job is still
        // counted there. The length then tells the outcome: when replacing, the old take.wav
        // measures 2.0 and fails the test of 0.01; a new file not yet there measures -1.0 and
        // fails it as well.
        ASSERT_TRUE (pagetest::pumpUntil ([&] { return bridge.getThreadPool()->getNumJobs() == 0 && std::abs (lengthSecondsOf (result) - 0.5) < 0.01; }, waitMs));
        // The chooser is fetched again each time instead of using the pointer above, since the
        // call-out may have been deleted by now.
        EXPECT_TRUE (pagetest::pumpUntil ([&] { return browser->view->getTrimChooser() == nullptr || ! browser->view->getTrimChooser()->isShowing(); }));
        EXPECT_TRUE (pagetest::pumpUntil ([&] { return bridge.getPlaybackFilePath() == result.getFullPathName(); }, waitMs));
        if (c.sourceKept)
        {
            EXPECT_NEAR (lengthSecondsOf (take), 2.0, 0.01);
        }
        EXPECT_NEAR (lengthSecondsOf (other), 2.0, 0.01) << "only the open file is trimmed";
        EXPECT_TRUE (bubbles.isEmpty()) << bubbles.joinIntoString ("|");

        // Resets for the next case under the same running controller: view and open file go first,
        // then the tree is emptied, so each case starts without the other's result.
        browser->hide();
        bridge.closePlaybackFile();
        root.deleteRecursively();
        ASSERT_TRUE (root.createDirectory());
    }
}

TEST_F (RecordPlaybackViewTrimTest, AFolderRowSelectedTrimsNothing)
{
    auto& bridge = run->bridge;
    const auto take = toneIn (root, "take.wav", 2.0);
    const auto folder = root.getChildFile ("Folder");
    toneIn (root, "Folder/inner.wav", 2.0);
    browser->show();
    browser->openByClick (take);
    browser->setLoop (0.5, 0.5);

    // Selecting a folder keeps the open file, but the selection is no longer it.
    browser->clickRowOf (folder);
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return browser->view->getFileList().getSelectedFile() == folder; }));
    EXPECT_TRUE (zvtest::pumpPostedMessages());
    // A precondition for the rest: the file is still open with its loop set, so the missing trim
    // is due to the selected folder.
    ASSERT_EQ (bridge.getPlaybackFilePath(), take.getFullPathName());

    browser->window->click (browser->view->getTrimButton());
    // Anything the press posted has run by now, so a chooser or a job would have shown itself.
    EXPECT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_EQ (browser->view->getTrimChooser(), nullptr);
    EXPECT_EQ (bridge.getThreadPool()->getNumJobs(), 0);
    EXPECT_FALSE (root.getChildFile ("take-trim.wav").exists());
}

TEST_F (RecordPlaybackViewCommandsTest, DeleteAsksFirst)
{
    const auto a = tone ("a.wav");
    const auto keep = tone ("keep.wav");
    const auto folder = root.getChildFile ("Old");
    tone ("Old/inner.wav");
    showView();
    browser.openByClick (a);
    browser.turnSelectOn();
    browser.selectOnly ({ a, folder });

    struct Case { const char* answer; bool removed; };
    // Cancel comes first and must leave the selection as it was: the second round presses Delete
    // without selecting again and expects the same two items.
    for (const auto& c : { Case { "Cancel", false }, Case { "Delete", true } })
    {
        SCOPED_TRACE (c.answer);
        browser.window->click (browser.view->getDeleteButton());
        auto* alert = openAlert();
        ASSERT_NE (alert, nullptr);
        // The folder counts as one item, whatever it contains, so a.wav and Old make two.
        EXPECT_EQ (alert->getDescription(), "Delete. Delete 2 items?");
        // Nothing goes before the answer.
        EXPECT_TRUE (a.existsAsFile());
        auto* button = alertButton (*alert, c.answer);
        ASSERT_NE (button, nullptr);
        clickAnywhere (*button);
        ASSERT_TRUE (pagetest::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        EXPECT_TRUE (zvtest::pumpPostedMessages());

        EXPECT_EQ (a.exists(), ! c.removed);
        if (c.removed)
        {
            EXPECT_FALSE (sideOf (a).exists());
        }
        EXPECT_EQ (folder.exists(), ! c.removed);
        EXPECT_TRUE (keep.existsAsFile());
    }

    EXPECT_FALSE (browser.view->isSelectMode());
    // The open file was among those deleted, so the controller must have let go of it.
    EXPECT_TRUE (bridge.getPlaybackFilePath().isEmpty());
    EXPECT_TRUE (bubbles.isEmpty());
}

TEST_F (RecordPlaybackViewCommandsTest, DeleteOfOneAsksForOneItemAndTakesTheSideFile)
{
    const auto a = tone ("a.wav");
    showView();
    browser.openByClick (a);
    // Sets a loop on the open file before it is deleted, so the check on its side file has a loop
    // behind it.
    bridge.setPlaybackLoopRange (0.1, 0.3);
    browser.turnSelectOn();
    browser.selectOnly ({ a });
    browser.window->click (browser.view->getDeleteButton());
    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getDescription(), "Delete. Delete 1 item?");
    clickAnywhere (*alertButton (*alert, "Delete"));
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return ! a.exists(); }));
    EXPECT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_FALSE (sideOf (a).exists());
    // The search covers files and folders at every depth, so a leftover under any name would be
    // found.
    EXPECT_TRUE (root.findChildFiles (juce::File::findFilesAndDirectories, true, "*").isEmpty());
}

TEST_F (RecordPlaybackViewCommandsTest, NewFolder)
{
    // made is the folder expected from the typed name, or null when it must be refused, in which
    // case bubble holds the message. Spaces around a name are dropped; "taken.wav" is an
    // acceptable name, but a file already has it.
    struct Case { const char* typed; const char* made; const char* bubble; };
    const Case cases[] {
        { "  Scales  ", "Scales", nullptr },
        { "..", nullptr, "This name cannot be used." },
        { "a/b", nullptr, "This name cannot be used." },
        { "taken.wav", nullptr, "The folder could not be created." },
    };

    tone ("taken.wav");
    showView();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        bubbles.clear();
        // A successful round leaves the browser inside the new folder, so each round goes back to
        // the root and lists it again.
        state.recordingsFolder = juce::URL (root);
        browser.view->reloadDirectory();
        ASSERT_TRUE (browser.waitUntilListed (root));
        // Taken before the question opens; a refused name must leave exactly this list behind.
        const auto before = root.findChildFiles (juce::File::findFilesAndDirectories, true, "*");

        browser.window->click (browser.view->getNewFolderButton());
        auto* alert = openAlert();
        ASSERT_NE (alert, nullptr);
        auto* editor = alert->getTextEditor ("textInput");
        ASSERT_NE (editor, nullptr);
        typeInto (*editor, c.typed);
        clickAnywhere (*alertButton (*alert, "Create"));
        ASSERT_TRUE (pagetest::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        EXPECT_TRUE (zvtest::pumpPostedMessages());

        if (c.made != nullptr)
        {
            const auto made = root.getChildFile (c.made);
            EXPECT_TRUE (made.isDirectory());
            // The new folder also becomes the current one.
            EXPECT_EQ (state.recordingsFolder.getLocalFile(), made);
            EXPECT_TRUE (browser.waitUntilListed (made));
            EXPECT_TRUE (bubbles.isEmpty());
            // Removed so the next round's list starts from the same tree.
            made.deleteRecursively();
        }
        else
        {
            EXPECT_EQ (bubbles, juce::StringArray ({ c.bubble }));
            EXPECT_EQ (state.recordingsFolder.getLocalFile(), root);
            EXPECT_EQ (root.findChildFiles (juce::File::findFilesAndDirectories, true, "*"), before);
        }
    }

    // The lists compared above cover the root and what is below it; this looks one level higher,
    // beside the recordings.
    EXPECT_FALSE (root.getParentDirectory().getChildFile ("b").exists());
}
