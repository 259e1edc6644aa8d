// The recordings browser over a controller and a transport of the test's own (no device) and a
// scratch recordings tree: opening and closing files by clicking their rows, folders, Back and
// the title, the time and level texts, Loop, Rewind, the end of playback, Sort by Date, Trim's
// enabling, the modes' layouts, files that cannot be played, and the pages that keep one hidden.

#include "PageTestWindow.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ZvtTransportSource.h"
#include "pages/recording/RecordPlaybackView.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tuner/TunerPage.h"
#include "support/TestScratch.h"
#include "support/ToneWav.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The files are written and the transport is prepared at this one rate, so a rendered sample
// stands for a file sample and a block of 512 covers about 11.6 ms.
constexpr double fileRate = 44100.0;
// A limit, not a delay: renderUntil leaves its loop as soon as its condition holds, so only a
// failing wait spends the whole minute.
constexpr int deadlineMs = 60000;

/** A mono WAV holding a quiet sine. */
void writeTone (const juce::File& file, double seconds)
{
    // A fatal assertion returns only from the function it stands in, which must therefore be void.
    // The test is marked as failed, but the caller carries on after this call.
    ASSERT_TRUE (zvtest::writeSineWav (file, seconds, fileRate, 1, 330.0));
}

// The result of the load is dropped, so a missing file gives an empty block and looks the same as
// an empty file. A test that cares about the difference has to check existence as well.
juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock block;
    (void) file.loadFileAsData (block);
    return block;
}

// The sizes are compared first, so memcmp never reads past the end of the shorter block.
bool sameContent (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    // Empty blocks are compared by size: the framework's comparison reads through null there.
    return a.getSize() == b.getSize() && (a.getSize() == 0 || std::memcmp (a.getData(), b.getData(), a.getSize()) == 0);
}
} // namespace

// Wires a bridge, a transport and a format manager into one AppState, the way the view expects to
// find them. The order of the members matters: they are built from top to bottom and destroyed in
// reverse.
class RecordPlaybackViewTest : public ::testing::Test
{
protected:
    // Declared first so that JUCE's message manager exists before the other members are built and
    // outlives them.
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    // Holds on to the state it is built from, so it has to stay below it.
    ActionBridge bridge { state };
    juce::AudioFormatManager formats;
    juce::TimeSliceThread disk { "test browser disk" };
    // A pointer rather than a plain member, because it can only be built once the disk thread runs
    // and must be gone before that thread stops.
    std::unique_ptr<ZvtTransportSource> transport;
    juce::File root;
    // The text of each message the bridge hands to its bubble handler, in order of arrival. It is
    // only emptied where a test clears it.
    juce::StringArray bubbles;

    // The thread starts before the transport is built on it, and the state gets its pointers
    // before the recording location is set. Views are created later by the tests, so they find a
    // complete state.
    void SetUp() override
    {
        // A free name is picked if the folder already exists, so leftovers of an earlier run
        // cannot change the row counts that the tests check.
        root = zvtest::testScratch().getChildFile ("recordings browser").getNonexistentSibling();
        ASSERT_TRUE (root.createDirectory());
        formats.registerBasicFormats();
        disk.startThread();
        transport = std::make_unique<ZvtTransportSource> (disk);
        transport->prepareToPlay (512, fileRate);
        // The state gets plain pointers and owns none of these objects; TearDown sets them back to
        // null before the transport is destroyed.
        state.actionBridge = &bridge;
        state.transportSource = transport.get();
        state.audioFormatManager = &formats;
        // Change messages are delivered by the message loop, so what the bridge does in answer to
        // the transport is seen only after a test has pumped messages.
        transport->addChangeListener (&bridge);
        bridge.bubbleMessageHandler = [this] (const juce::String& text, int, int) { bubbles.add (text); };
        // Makes the scratch folder the root of the browser: the view lists it at first, and Back
        // returns to it.
        bridge.setRecordingLocation (juce::URL (root));
    }

    // Takes things apart in the opposite direction: the file is closed while transport and thread
    // still work, then the listener and the state's pointers go, then the transport itself.
    void TearDown() override
    {
        bridge.closePlaybackFile();
        transport->removeChangeListener (&bridge);
        state.transportSource = nullptr;
        state.audioFormatManager = nullptr;
        state.actionBridge = nullptr;
        // The transport was built on the disk thread, so it is destroyed before that thread is
        // asked to stop.
        transport.reset();
        (void) disk.stopThread (10000);
        // Comes last, when the transport no longer holds a file in the folder open; some systems
        // refuse to delete open files.
        root.deleteRecursively();
    }

    // A default argument cannot name the member root, so an empty File stands for it here.
    juce::File tone (const juce::String& name, double seconds = 1.0, const juce::File& folder = {})
    {
        const auto file = (folder == juce::File() ? root : folder).getChildFile (name);
        writeTone (file, seconds);
        return file;
    }

    /** Plays the transport's blocks as a device would until the condition holds. */
    bool renderUntil (const std::function<bool()>& condition)
    {
        // Matches the block size given to prepareToPlay.
        juce::AudioBuffer<float> block (2, 512);
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) deadlineMs;
        while (! condition() && juce::Time::getMillisecondCounter() < deadline)
        {
            // Nothing else pulls audio in these tests, so the playback position moves only through
            // this call.
            transport->getNextAudioBlock (juce::AudioSourceChannelInfo (block));
            // Gives the message loop a moment between blocks, so that change messages and timers
            // are handled while the audio advances.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
        // Asks once more instead of reporting how the loop ended, so a condition that comes true
        // right at the deadline still counts.
        return condition();
    }
};

/** A browser (title row, Close) in a window of its own, its list scanned. */
struct ShownView
{
    // The view gets its size before the window takes it in, and updateState is called directly so
    // that no timer has to be awaited. The result of the wait is dropped: a scan that does not
    // finish shows up later as a missing row.
    explicit ShownView (AppState& state, bool inNavigationStack = false, bool withClose = true)
        : view (inNavigationStack, withClose, ViewContext (state))
    {
        view.setSize (480, 400);
        window = std::make_unique<pagetest::TestWindow> (view);
        view.updateState();
        waitForList();
    }

    bool waitForList()
    {
        return pagetest::pumpUntil ([this] { return ! view.getDirectoryList().isStillLoading(); }, deadlineMs);
    }

    // Waits for the file itself, not just for the end of a scan, because it may be listed only by
    // a later one. After a timeout the second lookup gives -1, which the callers check.
    int rowOf (const juce::File& file)
    {
        pagetest::pumpUntil ([&] { return view.getDirectoryList().indexOf (file) >= 0; }, deadlineMs);
        return view.getDirectoryList().indexOf (file);
    }

    // The assertion leaves only this helper, so a test goes on after a row was not found; the wait
    // that follows in the test then fails too.
    void clickRowOf (const juce::File& file)
    {
        const int row = rowOf (file);
        ASSERT_GE (row, 0) << file.getFileName() << " is not listed";
        window->clickRow (view.getFileList(), row);
    }

    // The row is scrolled into view and messages are pumped first, since a position taken before
    // the scroll settles could belong to another row.
    void doubleClickRowOf (const juce::File& file)
    {
        const int row = rowOf (file);
        ASSERT_GE (row, 0) << file.getFileName() << " is not listed";
        auto& list = view.getFileList();
        list.scrollToEnsureRowIsOnscreen (row);
        pagetest::pump (10);
        // The row's position is relative to the list, while the mouse events are sent in the
        // window's coordinates.
        const auto p = window->getWindow().getLocalPoint (&list, list.getRowPosition (row, true).getCentre()).toFloat();
        // A move without buttons comes first, so the pointer is already over the row when it is
        // pressed.
        window->send (p, {});
        // Two presses with their releases at one point, with no pumping in between, so that they
        // are close enough in time to count as a double click.
        for (int i = 0; i < 2; ++i)
        {
            window->send (p, juce::ModifierKeys::leftButtonModifier);
            window->send (p, {});
        }
        pagetest::pump (50);
    }

    // Declared before the window, so the window that shows the view is destroyed first.
    RecordPlaybackView view;
    std::unique_ptr<pagetest::TestWindow> window;
};

//==============================================================================
TEST (RecordPlaybackViewTexts, TimesReadAsTheirLabelsShowThem)
{
    struct Case
    {
        double seconds;
        const char* loop;
        const char* position;
    };

    // Both texts show tenths at 3.0 and have dropped them by 3.5. Whole seconds are cut, not
    // rounded, so 59.9 reads as 59. An hour adds a third part: 3725 is 3600 + 2 * 60 + 5, padded
    // to 1:02:05 as a loop time and left as 1h2m5s as a position.
    const Case cases[] {
        { 0.0, "00:0.0", "0.0s" },       { 2.5, "00:2.5", "2.5s" },      { 3.0, "00:3.0", "3.0s" },
        { 3.5, "00:03", "3s" },          { 59.9, "00:59", "59s" },       { 75.0, "01:15", "1m15s" },
        { 600.0, "10:00", "10m0s" },     { 3725.0, "1:02:05", "1h2m5s" }, { 36000.0, "10:00:00", "10h0m0s" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.seconds);
        EXPECT_EQ (RecordPlaybackView::formatLoopTime (c.seconds), c.loop);
        EXPECT_EQ (RecordPlaybackView::formatPositionTime (c.seconds), c.position);
    }
}

TEST (RecordPlaybackViewTexts, LevelsReadInDecibelsAndBack)
{
    struct Case
    {
        double gain;
        const char* text;
    };

    // The text is 20 * log10 (gain) with its sign and one decimal: a gain of 2 is 6.0206 dB and
    // reads +6.0. A gain of 1.0e-6 would be -120 dB, but it reads as -INF, just as zero does.
    for (const auto& c : { Case { 0.0, "-INF dB" }, Case { 1.0, "+0.0 dB" }, Case { 2.0, "+6.0 dB" },
                           Case { 0.5, "-6.0 dB" }, Case { 1.0e-6, "-INF dB" } })
    {
        SCOPED_TRACE (c.gain);
        EXPECT_EQ (RecordPlaybackView::levelToText (c.gain), c.text);
    }

    struct Typed
    {
        const char* text;
        double gain;
    };

    // The unit may be left out. From -100 dB down the gain is exactly silent, not merely small,
    // which makes -INF and its text a round trip.
    for (const auto& t : { Typed { "-120", 0.0 }, Typed { "-100 dB", 0.0 }, Typed { "-INF dB", 0.0 },
                           Typed { "+0.0 dB", 1.0 }, Typed { "-6.0206", 0.5 }, Typed { "6.0206 dB", 2.0 } })
    {
        SCOPED_TRACE (t.text);
        // The typed values are rounded to four decimals, so 0.5 and 2.0 come back only nearly
        // exact.
        EXPECT_NEAR (RecordPlaybackView::textToLevel (t.text), t.gain, 1.0e-4);
    }
}

//==============================================================================
TEST_F (RecordPlaybackViewTest, ClickingARowOpensThePlayerAndClickingItAgainClosesIt)
{
    const auto take = tone ("take.wav");
    ShownView shown (state);
    auto& view = shown.view;
    EXPECT_FALSE (view.isPlayerMode());
    EXPECT_FALSE (view.getPlaybackThumbnail().isVisible());

    shown.clickRowOf (take);
    // The controller's path is what is waited for, since the click reaches the player through the
    // bridge and not straight from the list.
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return bridge.getPlaybackFilePath() == take.getFullPathName(); }, deadlineMs));
    EXPECT_TRUE (view.isPlayerMode());

    // The getters return different types, and a braced list needs a single one, hence the casts.
    for (juce::Component* c : { (juce::Component*) &view.getPlaybackThumbnail(), (juce::Component*) &view.getLoopButton(),
                                (juce::Component*) &view.getLevelSlider(), (juce::Component*) &view.getTempoPitchButton(),
                                (juce::Component*) &view.getPositionLabel(), (juce::Component*) &view.getPlayButton() })
    {
        EXPECT_TRUE (c->isVisible()) << c->getName();
        // A visible component can still have been left out of the layout, so its bounds are
        // checked too.
        EXPECT_FALSE (c->getBounds().isEmpty()) << c->getName();
    }
    EXPECT_EQ (view.getPlaybackThumbnail().getLoadedFile(), take.getFullPathName());

    // The same click on the same row now has the opposite effect, because the file it names is the
    // open one.
    shown.clickRowOf (take);
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return bridge.getPlaybackFilePath().isEmpty(); }, deadlineMs));
    EXPECT_FALSE (view.isPlayerMode());
    EXPECT_FALSE (view.getPlaybackThumbnail().isVisible());
    EXPECT_FALSE (view.getLevelSlider().isVisible());
}

TEST_F (RecordPlaybackViewTest, FoldersOpenByDoubleClickAndBackReturnsToTheRoot)
{
    const auto folder = root.getChildFile ("my takes");
    ASSERT_TRUE (folder.createDirectory());
    const auto inner = tone ("inner.wav", 1.0, folder);
    const auto take = tone ("take.wav");
    ShownView shown (state);
    auto& view = shown.view;
    // Fatal, because a view inside a navigation stack has no title label and the next lines read
    // through the pointer.
    ASSERT_NE (view.getTitleLabel(), nullptr);
    EXPECT_EQ (view.getTitleLabel()->getText(), "Media Files");
    EXPECT_EQ (view.getTitle(), "Media Files");
    EXPECT_FALSE (view.getBackButton().isVisible());

    // Selecting a folder keeps the open file.
    shown.clickRowOf (take);
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return bridge.getPlaybackFilePath() == take.getFullPathName(); }, deadlineMs));
    view.getFileList().setSelectedFile (folder);
    // The check is that nothing happens, so there is no condition to wait for; a fixed pump gives
    // an unwanted close the time to show itself.
    pagetest::pump (50);
    EXPECT_EQ (bridge.getPlaybackFilePath(), take.getFullPathName());

    shown.doubleClickRowOf (folder);
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return view.getDirectoryList().getDirectory() == folder; }, deadlineMs));
    EXPECT_EQ (state.recordingsFolder.getLocalFile(), folder);
    EXPECT_EQ (view.getTitleLabel()->getText(), "my takes") << "the escaped space shows as a space";
    EXPECT_TRUE (view.getBackButton().isVisible());
    EXPECT_TRUE (bridge.getPlaybackFilePath().isEmpty()) << "a new folder closes the open file";
    // The folder is scanned anew after the change, and rowOf waits until the inner file has turned
    // up.
    EXPECT_GE (shown.rowOf (inner), 0);

    shown.window->click (view.getBackButton());
    EXPECT_EQ (state.recordingsFolder.getLocalFile(), root);
    EXPECT_EQ (view.getDirectoryList().getDirectory(), root);
    EXPECT_EQ (view.getTitleLabel()->getText(), "Media Files");
    EXPECT_FALSE (view.getBackButton().isVisible());

    // At the root Back does nothing, even when pressed.
    view.getBackButton().triggerClick();
    // triggerClick only posts the click, so messages must run before the check. It is used because
    // the hidden button cannot be reached with the mouse.
    pagetest::pump (30);
    EXPECT_EQ (state.recordingsFolder.getLocalFile(), root);
}

TEST_F (RecordPlaybackViewTest, LoopRewindAndLevelActThroughTheController)
{
    const auto take = tone ("take.wav", 2.0);
    // Fixed at the start so that the first click on Loop turns it on, whatever the default is.
    state.config.loop_playback = false;
    ShownView shown (state);
    auto& view = shown.view;
    shown.clickRowOf (take);
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return transport->isLoaded(); }, deadlineMs));

    shown.window->click (view.getLoopButton());
    EXPECT_TRUE (state.config.loop_playback);
    EXPECT_TRUE (view.getLoopButton().getToggleState());

    // The arguments are a start and a length, not an end: 0.5 and 1.0 put the end label at 1.5.
    bridge.setPlaybackLoopRange (0.5, 1.0);
    view.updateState();
    EXPECT_EQ (view.getLoopStartLabel().getText(), "00:0.5");
    EXPECT_EQ (view.getLoopEndLabel().getText(), "00:1.5");

    struct Case
    {
        bool looping;
        double expected;
    };

    // With looping on, Rewind goes to the start of the loop, otherwise to the start of the file.
    for (const auto& c : { Case { true, 0.5 }, Case { false, 0.0 } })
    {
        SCOPED_TRACE (c.looping ? "looping" : "not looping");
        // The button toggles, so it is clicked only when the setting differs. The first case finds
        // looping already on from the click above; the second one turns it off.
        if (state.config.loop_playback != c.looping)
            shown.window->click (view.getLoopButton());
        // This lies past the loop's end at 1.5 and far from both targets, so a Rewind that did
        // nothing could not pass.
        transport->setPositionSeconds (1.7, false);
        shown.window->click (view.getRewindButton());
        EXPECT_NEAR (transport->getPositionSeconds(), c.expected, 0.05);
    }

    // The level: double-click returns to unity, changes reach the transport and the settings.
    auto& slider = view.getLevelSlider();
    EXPECT_EQ (slider.getTextFromValue (0.0), "-INF dB");
    EXPECT_EQ (slider.getTextFromValue (1.0), "+0.0 dB");
    EXPECT_EQ (slider.getValueFromText ("-120"), 0.0);
    EXPECT_FALSE (slider.isTextBoxEditable());
    // The synchronous notification runs the slider's listeners before setValue returns, so the
    // transport and the settings can be read at once.
    slider.setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (transport->getGain(), 0.25f);
    EXPECT_FLOAT_EQ (state.config.file_playback_level, 0.25f);
    // Two clicks in a row make the double click. The level was left at 0.25, so the return to 1.0
    // is a real change.
    shown.window->click (slider);
    shown.window->click (slider);
    EXPECT_EQ (slider.getValue(), 1.0);
    EXPECT_FLOAT_EQ (transport->getGain(), 1.0f);
}

TEST_F (RecordPlaybackViewTest, PlayingToTheEndRewindsStopsAndReloadsTheWaveform)
{
    const auto take = tone ("short.wav", 0.3);
    state.config.loop_playback = false;
    ShownView shown (state);
    auto& view = shown.view;
    shown.clickRowOf (take);
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return transport->isLoaded(); }, deadlineMs));
    // The waveform of the first, 0.3 second version must have arrived before the file is replaced;
    // otherwise a late first load could pick up the new content.
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return view.getPlaybackThumbnail().getThumbnail() != nullptr
                                                  && view.getPlaybackThumbnail().getThumbnail()->getTotalLength() > 0.2; }, deadlineMs));

    // The file is written again, longer, while it plays (and no message can come in between):
    // only the reload at the end can show the new length.
    shown.window->click (view.getPlayButton());
    ASSERT_TRUE (bridge.isFilePlaying());
    pagetest::pump (100);
    EXPECT_TRUE (view.getPlayButton().getToggleState()) << "a playing file shows the pause symbol";
    writeTone (take, 2.5);
    // Some file systems keep whole seconds, and the waveform knows a file by name and time.
    ASSERT_TRUE (take.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5.0)));
    // No messages have run since the file was written, so the old length still shows. The limit of
    // 1.0 lies between the old 0.3 and the new 2.5 seconds.
    EXPECT_LT (view.getPlaybackThumbnail().getThumbnail()->getTotalLength(), 1.0);

    // Pumping alone would never get there, as only rendered blocks move the position. At 44100 Hz
    // 0.3 seconds are 13230 samples, about 26 blocks.
    ASSERT_TRUE (renderUntil ([&] { return transport->hasReachedEnd(); }));
    // Reaching the end and stopping are separate steps: the stop is waited for with messages
    // running and no further blocks rendered.
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return ! transport->isPlaying(); }, deadlineMs));
    EXPECT_NEAR (transport->getPositionSeconds(), 0.0, 0.05);
    EXPECT_TRUE (pagetest::pumpUntil ([&] { return view.getPlaybackThumbnail().getThumbnail()->getTotalLength() > 2.0; }, deadlineMs));
    view.updateState();
    EXPECT_FALSE (view.getPlayButton().getToggleState());
}

TEST_F (RecordPlaybackViewTest, SortByDatePutsFoldersFirstThenTheNewestFile)
{
    const auto now = juce::Time::getCurrentTime();
    // The names run against the dates, and the folder's name comes last, so an order by name
    // cannot be taken for the order by date.
    const auto older = tone ("a older.wav"), newer = tone ("b newer.wav"), newest = tone ("c newest.wav");
    const auto folder = root.getChildFile ("z folder");
    ASSERT_TRUE (folder.createDirectory());
    // Whole hours apart, so that a file system with coarse time stamps still tells the files
    // apart.
    ASSERT_TRUE (older.setLastModificationTime (now - juce::RelativeTime::hours (3)));
    ASSERT_TRUE (newer.setLastModificationTime (now - juce::RelativeTime::hours (2)));
    ASSERT_TRUE (newest.setLastModificationTime (now - juce::RelativeTime::hours (1)));
    state.config.file_sort_type = 1;
    ShownView shown (state);
    auto& list = shown.view.getDirectoryList();
    // Three files and the folder.
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return list.getNumFiles() == 4; }, deadlineMs));

    pagetest::ChangeCounter recordings (state.recordingsBroadcaster);
    // The index counts from zero and the stored setting from one: item 1 stores 2 and item 0
    // stores 1. Calling the handler directly avoids opening the menu.
    shown.view.getSortButton().itemChosen (1);
    EXPECT_EQ (state.config.file_sort_type, 2);
    EXPECT_GE (recordings.get(), 1);
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return ! list.isStillLoading() && list.getNumFiles() == 4; }, deadlineMs));

    const juce::File expected[] { folder, newest, newer, older };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (list.getFile (i), expected[i]) << i;

    shown.view.getSortButton().itemChosen (0);
    EXPECT_EQ (state.config.file_sort_type, 1);
    // Sorted by name, the oldest file comes right behind the folder. In the order by date the
    // newest one stood there, so this holds only once the list has been sorted again.
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return list.getFile (1) == older; }, deadlineMs));
}

TEST_F (RecordPlaybackViewTest, TrimIsEnabledForAShorterLoopOfTheSelectedOpenFile)
{
    const auto take = tone ("take.wav", 2.0);
    const auto folder = root.getChildFile ("folder");
    ASSERT_TRUE (folder.createDirectory());
    ShownView shown (state);
    auto& view = shown.view;
    shown.clickRowOf (take);
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return transport->isLoaded(); }, deadlineMs));
    // Read from the transport rather than taken as 2.0, because the case of the whole file needs
    // the length the view itself compares with.
    const double length = transport->getLengthSeconds();
    ASSERT_GT (length, 1.9);

    struct Case
    {
        const char* name;
        double loopStart, loopLength;
        bool selectFolder, enabled;
    };

    // The last two cases share one loop and differ only in the selected row, so the selection
    // alone accounts for the disabled button.
    for (const auto& c : { Case { "the whole file", 0.0, length, false, false }, Case { "a shorter loop", 0.5, 1.0, false, true },
                           Case { "a folder selected", 0.5, 1.0, true, false } })
    {
        SCOPED_TRACE (c.name);
        bridge.setPlaybackLoopRange (c.loopStart, c.loopLength);
        view.updateState();

        // A folder row keeps the file open; the next refresh shows the open file's row again.
        if (c.selectFolder)
        {
            view.getFileList().setSelectedFile (folder);
            pagetest::pump (50);
            ASSERT_EQ (bridge.getPlaybackFilePath(), take.getFullPathName());
        }
        EXPECT_EQ (view.getTrimButton().isEnabled(), c.enabled);
    }
}

TEST_F (RecordPlaybackViewTest, EachModeShowsItsOwnBottomRow)
{
    tone ("take.wav");
    ShownView shown (state);
    auto& view = shown.view;

    // Joins the names of the visible buttons in the order given, so that a single comparison
    // catches both a missing button and one too many.
    const auto visible = [] (std::initializer_list<juce::Button*> buttons)
    {
        juce::String shownNames;
        for (auto* b : buttons)
            if (b->isVisible())
                shownNames << b->getName() << " ";
        return shownNames.trim();
    };

    EXPECT_EQ (visible ({ &view.getTrimButton(), &view.getImportButton(), &view.getNewFolderButton(), &view.getRewindButton(),
                          &view.getPlayButton(), &view.getShareButton(), &view.getRenameButton(), &view.getMoveButton(),
                          &view.getDeleteButton() }),
               "Trim Import Create New Folder Rewind Play");
    EXPECT_FALSE (view.getMoveHint().isVisible());
    EXPECT_EQ (view.getSelectButton().getButtonText(), "Select");

    // Without a notification the button's own handler does not run, so state and layout are
    // refreshed by hand below.
    view.getSelectButton().setToggleState (true, juce::dontSendNotification);
    view.updateState();
    view.updateLayout();
    EXPECT_EQ (view.getSelectButton().getButtonText(), "Done");
    EXPECT_EQ (visible ({ &view.getTrimButton(), &view.getImportButton(), &view.getNewFolderButton(), &view.getRewindButton(),
                          &view.getPlayButton(), &view.getShareButton(), &view.getRenameButton(), &view.getMoveButton(),
                          &view.getDeleteButton() }),
               "Share Rename Move Delete");

    for (auto* b : { &view.getShareButton(), &view.getRenameButton(), &view.getMoveButton(), &view.getDeleteButton() })
    {
        EXPECT_GT (b->getX(), view.getSelectButton().getRight()) << b->getName();
        EXPECT_GT (b->getY(), view.getFileList().getBottom()) << b->getName();
    }

    // Becoming visible again returns a selection to the normal row.
    view.setVisible (false);
    view.setVisible (true);
    EXPECT_FALSE (view.isSelectMode());
    EXPECT_EQ (view.getSelectButton().getButtonText(), "Select");
    EXPECT_TRUE (view.getPlayButton().isVisible());
}

TEST_F (RecordPlaybackViewTest, TheTitleRowBelongsToTheFreeStandingForms)
{
    struct Case
    {
        bool inNavigationStack, withClose;
    };

    for (const auto& c : { Case { false, false }, Case { false, true }, Case { true, true } })
    {
        SCOPED_TRACE (juce::String ((int) c.inNavigationStack) + juce::String ((int) c.withClose));
        // This view is in no window, so the checks look at its own flags and bounds; isShowing
        // would be false here.
        RecordPlaybackView view (c.inNavigationStack, c.withClose, ViewContext (state));
        view.setSize (480, 320);
        EXPECT_EQ (view.getTitleLabel() != nullptr, ! c.inNavigationStack);
        EXPECT_EQ (view.getCloseButton().isVisible(), c.withClose);
        EXPECT_EQ (view.getTitle(), "Media Files");
        EXPECT_TRUE (view.fillsViewport());

        if (c.inNavigationStack)
        {
            EXPECT_TRUE (view.getSortButton().getBounds().isEmpty()) << "the stack's header takes the title row's place";
            EXPECT_LE (view.getFileList().getY(), 4);
        }
        else
        {
            EXPECT_EQ (view.getFileList().getY(), 40 + 2);
            EXPECT_FALSE (view.getSortButton().getBounds().isEmpty());
        }
    }
}

TEST_F (RecordPlaybackViewTest, TempoAndPitchOpenInACallOutOverTheWaveform)
{
    const auto take = tone ("take.wav");
    ShownView shown (state);
    auto& view = shown.view;
    shown.clickRowOf (take);
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return view.isPlayerMode(); }, deadlineMs));
    ASSERT_EQ (view.getPitchStretchCallout(), nullptr);

    shown.window->click (view.getTempoPitchButton());
    // The pointer is only borrowed. It was null before the click, so the box is created on demand.
    auto* box = view.getPitchStretchCallout();
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (box->isVisible());
    ASSERT_GT (box->getNumChildComponents(), 0);
    // Gives null if the box holds some other content, which the next line catches before the size
    // is read.
    auto* nav = dynamic_cast<PitchStretchViewNav*> (box->getChildComponent (0));
    ASSERT_NE (nav, nullptr);
    EXPECT_EQ (nav->getWidth(), 256);
    EXPECT_EQ (nav->getHeight(), 300);
    // The box closes through a posted message, so the pump lets it go before the view and the
    // window beneath it are destroyed.
    box->dismiss();
    pagetest::pump (50);
}

TEST_F (RecordPlaybackViewTest, CloseHidesTheView)
{
    ShownView shown (state);
    ASSERT_TRUE (shown.view.getCloseButton().isShowing());
    shown.window->click (shown.view.getCloseButton());
    EXPECT_FALSE (shown.view.isVisible());
}

TEST_F (RecordPlaybackViewTest, FilesThatCannotBePlayedAreReportedAndLeftAsTheyWere)
{
    const auto damaged = root.getChildFile ("damaged.wav");
    // The extension and the opening tags are those of a WAV, so the file gets listed and fails
    // only when it is decoded.
    ASSERT_TRUE (damaged.replaceWithText ("RIFFzzzzWAVEfmt nothing that decodes"));
    const auto refused = root.getChildFile ("voice memo.m4a");
    ASSERT_TRUE (refused.replaceWithText ("not an m4a file at all"));
    const auto vanishing = tone ("vanishing.wav");
    const auto dangling = root.getChildFile ("dangling.wav");
    // Called on the target, which is never created, with the link's own path as the argument:
    // dangling.wav then points at nothing.
    ASSERT_TRUE (root.getChildFile ("gone.wav").createSymbolicLink (dangling, true));

    ShownView shown (state);
    auto& view = shown.view;
    // Looked up while the file still exists; the row is used later to click an entry whose file is
    // gone.
    const int vanishingRow = shown.rowOf (vanishing);
    ASSERT_GE (vanishingRow, 0);
    ASSERT_TRUE (vanishing.deleteFile()) << "deleted between listing and opening";

    struct Case
    {
        const char* name;
        juce::File file;
        int row;
    };

    const int damagedRow = shown.rowOf (damaged), refusedRow = shown.rowOf (refused);
    // The link is looked up without waiting, because it may never be listed and rowOf would then
    // use up the whole deadline.
    const Case cases[] { { "damaged", damaged, damagedRow }, { "refused", refused, refusedRow },
                         { "deleted", vanishing, vanishingRow },
                         { "dangling link", dangling, view.getDirectoryList().indexOf (dangling) } };
    juce::MemoryBlock before[] { contentOf (damaged), contentOf (refused) };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A link to nothing may be left out of the list; the others are listed.
        if (c.row < 0)
        {
            EXPECT_EQ (c.file, dangling) << "not listed";
            continue;
        }

        bubbles.clear();
        // Each case starts with nothing selected and the change delivered, so the click below is a
        // fresh selection.
        view.getFileList().deselectAllFiles();
        pagetest::pump (50);
        shown.window->clickRow (view.getFileList(), c.row);
        // The path is set even though the file cannot be played, so an open path alone does not
        // mean that there is something to hear.
        ASSERT_TRUE (pagetest::pumpUntil ([&] { return bridge.getPlaybackFilePath() == c.file.getFullPathName(); }, deadlineMs));

        // The player tells the controller, which shows a bubble; the waveform has nothing to show.
        EXPECT_TRUE (pagetest::pumpUntil ([&] { return ! bubbles.isEmpty() || transport->hasOpenFailed(); }, deadlineMs));
        auto* thumbnail = view.getPlaybackThumbnail().getThumbnail();
        EXPECT_TRUE (thumbnail == nullptr || thumbnail->getTotalLength() <= 0.0);
        EXPECT_FALSE (bridge.isFilePlaying());
    }

    EXPECT_TRUE (sameContent (contentOf (damaged), before[0]));
    EXPECT_TRUE (sameContent (contentOf (refused), before[1]));
    EXPECT_FALSE (vanishing.exists());
    // Asks about the link itself; a plain check for existence would follow it to the target that
    // is not there.
    EXPECT_TRUE (dangling.isSymbolicLink());
}

//==============================================================================
TEST (RecordPlaybackViewHosts, TheTunerAndSoundPagesKeepAHiddenBrowserThatLeavesWithTheirSidebar)
{
    // Stands alone, without the fixture, so it brings JUCE up itself, before the pages that need
    // it.
    juce::ScopedJuceInitialiser_GUI gui;
    AppState record;   // no controller, no engines, no application
    record.config.recordingSidebarAlwaysOn = false;
    record.config.recordingSidebarState = 1;

    TunerPage tuner (ViewContext (record), true);
    ToneGenPage sound (ViewContext (record), tonePlayWheel, true, true);

    // The two pages name their update methods differently, so each case carries its own call.
    struct Case
    {
        const char* name;
        juce::Component& page;
        bool recordInstruments;
        std::function<void()> followSidebar;
    };

    const Case cases[] { { "tuner", tuner, false, [&] { tuner.updateRecordSidebarVisibility(); } },
                         { "sound", sound, true, [&] { sound.updateRecordPlayVisibility(); } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.page.setSize (480, 800);
        c.followSidebar();
        // A missing child and a child of another type both end as null here, and the assertion
        // below stops at either.
        auto* view = dynamic_cast<RecordPlaybackView*> (c.page.findChildWithID ("playRecView"));
        ASSERT_NE (view, nullptr);
        EXPECT_EQ (view->getName(), "playRecView");
        EXPECT_FALSE (view->isVisible());
        EXPECT_FALSE (view->isInNavigationStack());
        EXPECT_NE (view->getTitleLabel(), nullptr);
        EXPECT_TRUE (view->getCloseButton().isVisible());
        EXPECT_EQ (view->getRecordInstrumentsButton().isVisible(), c.recordInstruments);
        EXPECT_FALSE (view->getBounds().isEmpty()) << "it keeps the content area";
        EXPECT_EQ (view->getBottom(), c.page.getHeight());

        // The browser starts out hidden, so it is shown first; otherwise the check after the
        // sidebar's change would prove nothing.
        view->setVisible (true);
        record.config.recordingSidebarState = 0;
        c.followSidebar();
        EXPECT_FALSE (view->isVisible()) << "the sidebar hid and took the browser with it";
        // Both pages read the same state, so the sidebar is put back for the next case.
        record.config.recordingSidebarState = 1;
    }
}

TEST_F (RecordPlaybackViewTest, SelectionStartsOnTheOpenFileAndThenKeepsTheUsersRows)
{
    const auto take = tone ("take.wav");
    const auto other = tone ("other.wav");
    const auto third = tone ("third.wav");
    ShownView shown (state);
    auto& view = shown.view;
    shown.clickRowOf (take);
    ASSERT_TRUE (pagetest::pumpUntil ([&] { return bridge.getPlaybackFilePath() == take.getFullPathName(); }, deadlineMs));

    // Select starts with the open file as the only row.
    shown.window->click (view.getSelectButton());
    pagetest::pump (50);
    ASSERT_TRUE (view.isSelectMode());
    ASSERT_EQ (view.getFileList().getNumSelectedFiles(), 1);
    EXPECT_EQ (view.getFileList().getSelectedFile(), take);

    // The rows the user adds stay through a refresh (the timer's, when playback changes).
    shown.clickRowOf (other);
    shown.clickRowOf (third);
    ASSERT_EQ (view.getFileList().getNumSelectedFiles(), 3);
    // Outside select mode a refresh returns the selection to the open file's row; here that would
    // drop the two added rows.
    view.updateState();
    EXPECT_EQ (view.getFileList().getNumSelectedFiles(), 3);
}
