// The recordings browser as the user works it in the real program on a private JACK server:
// the "Media Files" window opened from the sidebar's Show Files, a tone recorded from the
// sidebar that the browser then shows, plays, seeks, loops and slows down; and a recordings
// tree of hostile names and bad files that the browser lists, reports and leaves as it was.
// Everything is done with mouse events through the windows' peers.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ZvtTransportSource.h"
#include "pages/recording/RecordPlaySidebar.h"
#include "pages/recording/RecordPlaybackView.h"
#include "shell/MainComponent.h"
#include "shell/PlayFilesWindow.h"
#include "support/JackTestClient.h"
#include "support/TestSignals.h"
#include "support/WavTake.h"

#include "PlaybackProgramOnJackFixture.h"
#include "HeardAudio.h"
#include "PlaybackControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using zvtest::JackTestClient;

namespace
{
// The rate, the deadline and the tone are the fixture's (PlaybackProgramOnJack).
constexpr double toneSeconds = 2.0;

/** The bytes of a file, or of a folder a marker, so that a tree can be compared entry by entry. */
std::string contentOf (const juce::File& entry)
{
    if (entry.isSymbolicLink())
        return "<link to " + entry.getLinkedTarget().getFullPathName().toStdString() + ">";
    if (entry.isDirectory())
        return "<folder>";

    juce::MemoryBlock bytes;
    if (! entry.loadFileAsData (bytes) || bytes.getSize() == 0)
        return {};

    return { static_cast<const char*> (bytes.getData()), bytes.getSize() };
}

/** Every entry below root (hidden ones too, links not followed) by its path inside root. */
std::map<juce::String, std::string> treeOf (const juce::File& root)
{
    std::map<juce::String, std::string> tree;
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories,
                                                            juce::File::FollowSymlinks::no))
        tree[entry.getFile().getRelativePathFrom (root)] = contentOf (entry.getFile());

    return tree;
}

/** The row's rectangle lies wholly in the list's visible part. */
bool rowIsOnScreen (juce::ListBox& list, int row)
{
    auto* viewport = list.getViewport();
    const auto visible = viewport->getBounds().withSize (viewport->getMaximumVisibleWidth(), viewport->getMaximumVisibleHeight());
    return row >= 0 && visible.contains (list.getRowPosition (row, true));
}
} // namespace

/** The real application on a JACK server at 48 kHz in a scratch home of its own, the test client
    recording its first output, a second client that can play a tone into its first input, and
    the "Media Files" window worked with the mouse. */
class RecordingsBrowserOnJack : public shelltest::PlaybackProgramOnJack
{
protected:
    //==============================================================================
    /** A mouse event at a point of the screen through a window's peer, stamped gapMs after the
        one before. */
    void mouseThrough (juce::ComponentPeer& peer, juce::Point<float> screen, bool down, int gapMs)
    {
        eventTime += gapMs;
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer.globalToLocal (screen),
                               down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, eventTime);
    }

    /** What the user reaches at a point of the component: the component itself or one of its
        children, not something laid over it. */
    static bool reaches (juce::Component& c, juce::Point<int> local)
    {
        auto* window = c.getTopLevelComponent();
        auto* hit = window->getComponentAt (window->getLocalPoint (&c, local));
        return hit == &c || c.isParentOf (hit);
    }

    /** A press at a point of a showing component, moved through the given points, then
        released; a long pause first, so that it never makes a double click with the press before. */
    void gesture (juce::Component& c, juce::Point<float> from, std::initializer_list<juce::Point<float>> through = {})
    {
        auto* peer = c.getPeer();
        ASSERT_NE (peer, nullptr) << c.getName() << " is in no window";
        EXPECT_TRUE (c.isShowing()) << c.getName() << " is not showing";
        EXPECT_TRUE (reaches (c, from.toInt())) << c.getName() << " is covered at " << from.toString();

        const auto screen = [&c] (juce::Point<float> local) { return c.localPointToGlobal (local); };
        auto last = from;
        mouseThrough (*peer, screen (from), false, 1000);
        mouseThrough (*peer, screen (from), true, 40);
        for (auto at : through)
        {
            for (int step = 1; step <= 4; ++step)
                mouseThrough (*peer, screen (last + (at - last) * (step / 4.0f)), true, 40);
            last = at;
        }
        mouseThrough (*peer, screen (last), false, 40);
        shelltest::pump (20);
    }

    void clickAt (juce::Component& c, juce::Point<float> local)   { gesture (c, local); }

    void click (juce::Component& c)
    {
        EXPECT_TRUE (c.isEnabled()) << c.getName() << " is disabled";
        clickAt (c, c.getLocalBounds().getCentre().toFloat());
    }

    /** The main window's sidebar. */
    playbacktest::Controls sidebar()
    {
        return { *main->getRecordSidebar(), [this] (juce::Point<float> at, bool down, int gapMs) { mouseThrough (*main->getPeer(), at, down, gapMs); },
                 [] () -> juce::Component* { return nullptr; }, missingButton };
    }

    /** The browser and its tempo and pitch call-out, each event through the window it lands in. */
    playbacktest::Controls browserControls()
    {
        return { *view, [this] (juce::Point<float> at, bool down, int gapMs) { mouseThrough (peerAt (at, down), at, down, gapMs); },
                 [this] () -> juce::Component* { return view->getPitchStretchCallout(); }, missingButton };
    }

    /** The call-out's window where it lies at the point, else the browser's; kept while the
        button is held, as a real pointer's capture is. */
    juce::ComponentPeer& peerAt (juce::Point<float> screen, bool down)
    {
        if (! down || heldPeer == nullptr)
        {
            auto* box = view->getPitchStretchCallout();
            const bool onBox = box != nullptr && box->isShowing() && box->getScreenBounds().contains (screen.toInt());
            heldPeer = onBox ? box->getPeer() : view->getPeer();
        }
        auto* peer = heldPeer;
        if (! down)
            heldPeer = nullptr;
        return *peer;
    }

    //==============================================================================
    /** Opens the "Media Files" window with the sidebar's Show Files and waits until its browser
        shows and has listed its folder. */
    void openMediaFiles()
    {
        sidebar().click (sidebar().button ("Show Files"));
        ASSERT_TRUE (shelltest::pumpUntil ([this]
                                           {
                                               auto* window = main->getPlayFilesWindow();
                                               view = window != nullptr ? dynamic_cast<RecordPlaybackView*> (window->getPage()) : nullptr;
                                               return view != nullptr && view->isShowing();
                                           },
                                           deadlineMs))
            << "the Media Files window shows no recordings browser";
        EXPECT_EQ (view->getComponentID(), "playRecView");
        waitForListing();
    }

    void waitForListing()
    {
        EXPECT_TRUE (shelltest::pumpUntil ([this] { return ! view->getDirectoryList().isStillLoading(); }, deadlineMs))
            << "the folder is still being listed";
    }

    /** Brings the file's row into the list's visible part with the mouse wheel; its row, or -1
        when it is not listed. */
    int showRowOf (const juce::File& file)
    {
        auto& list = view->getFileList();
        const int row = view->getDirectoryList().indexOf (file);
        if (row < 0)
            return -1;

        auto* peer = list.getPeer();
        for (int turn = 0; turn < 200 && peer != nullptr && ! rowIsOnScreen (list, row); ++turn)
        {
            const bool below = list.getRowPosition (row, true).getY() > list.getHeight() / 2;
            juce::MouseWheelDetails wheel { 0.0f, below ? -0.2f : 0.2f, false, false, false };
            eventTime += 40;
            peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                    peer->globalToLocal (list.localPointToGlobal (list.getLocalBounds().getCentre().toFloat())), eventTime, wheel);
            shelltest::pump (10);
        }
        EXPECT_TRUE (rowIsOnScreen (list, row)) << "the wheel does not bring " << file.getFileName() << " into view";
        return row;
    }

    /** Clicks the file's row in the browser's list. */
    void clickRowOf (const juce::File& file)
    {
        const int row = showRowOf (file);
        ASSERT_GE (row, 0) << file.getFileName() << " is not listed";
        auto& list = view->getFileList();
        clickAt (list, list.getRowPosition (row, true).getCentre().toFloat());
    }

    /** Waits until the file is open for playback and the transport has loaded it. */
    bool waitUntilOpen (const juce::File& file)
    {
        return shelltest::pumpUntil ([&] { return bridge->getPlaybackFilePath() == file.getFullPathName() && transport->isLoaded()
                                                  && transport->getLengthSeconds() > 0.0; },
                                     deadlineMs);
    }

    //==============================================================================
    RecordPlaybackView* view = nullptr;
    juce::ComponentPeer* heldPeer = nullptr;
};

//==============================================================================
namespace
{
/** The loop range the transport plays, as start and end in seconds. */
juce::Range<double> loopOf (ZvtTransportSource& transport)
{
    double start = 0.0, length = 0.0;
    transport.getLoopRangeSeconds (start, length);
    return { start, start + length };
}

/** The loop range a loop side file holds (empty when it holds none). */
juce::Range<double> loopInSideFile (const juce::File& sideFile)
{
    const auto info = juce::JSON::parse (sideFile.loadFileAsString())["loopinfo"];
    if (! info.isObject())
        return {};

    const double start = info["loop_start"];
    return { start, start + (double) info["loop_length"] };
}
} // namespace

/** A take recorded from the sidebar while the Media Files window is open, then worked in the
    browser's player. */
class RecordingsBrowserTakeOnJack : public RecordingsBrowserOnJack
{
protected:
    /** Records the tone from the sidebar (a third of a second of silence first) and checks that
        the browser shows the recording's waveform while it runs; the take once it has opened. */
    juce::File recordTone()
    {
        auto& record = sidebar().button ("Record from Mic");
        sidebar().click (record);
        EXPECT_TRUE (ActionBridge::isRecording());
        letPlay (0.3);
        startTone();
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return view->getRecordingThumbnail().isVisible() && ! wave().isVisible(); }, deadlineMs))
            << "the browser does not show the recording's waveform";
        letPlay (toneSeconds);
        sidebar().click (record);
        EXPECT_FALSE (ActionBridge::isRecording());
        player.close();

        juce::File take;
        EXPECT_TRUE (shelltest::pumpUntil ([&] { take = juce::File (bridge->getPlaybackFilePath()); return take.existsAsFile(); }, deadlineMs))
            << "the take did not open for playback";
        EXPECT_TRUE (waitUntilOpen (take));
        return take;
    }

    /** The take is the list's selected row and the playback waveform shows it. */
    void expectTakeShown (const juce::File& take)
    {
        auto& list = view->getFileList();
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return list.getNumSelectedFiles() == 1 && list.getSelectedFile() == take; }, deadlineMs))
            << "the selected row is \"" << list.getSelectedFile().getFileName() << "\", not the take " << take.getFileName();
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return wave().isShowing() && ! view->getRecordingThumbnail().isVisible()
                                                        && wave().getLoadedFile() == take.getFullPathName(); },
                                           deadlineMs))
            << "the recording's waveform has not given way to the take's";
        EXPECT_TRUE (view->isPlayerMode());
    }

    /** The browser's Play: the client hears the tone; Play again pauses. */
    void playAndPause()
    {
        listen();
        auto& play = view->getPlayButton();
        click (play);
        EXPECT_TRUE (bridge->isFilePlaying());
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return play.getToggleState(); }, deadlineMs)) << "Play does not show the pause symbol";
        letPlay (1.2);
        EXPECT_GT (shelltest::soundingSpan (client.getRecording(), rate, toneLevel).getLength(), rate / 2) << "the tone was not heard";
        click (play);
        EXPECT_FALSE (bridge->isFilePlaying());
    }

    /** A click in the waveform's upper half at a share of its width seeks there. */
    void seekTo (float share)
    {
        const double before = transport->getPositionSeconds();
        clickAt (wave(), upper (share));
        EXPECT_NEAR (transport->getPositionSeconds(), wave().xToTime (share * wave().getWidth()), 2.0 * pixel());
        EXPECT_GT (std::abs (transport->getPositionSeconds() - before), 0.1) << "the position stays at " << before << " s";
        EXPECT_NEAR (wave().getMarkerBounds().getCentreX(), share * wave().getWidth(), 2.0f) << "the marker stays behind";
    }

    /** Drags a loop edge in the lower half from where it lies to a share of the width; the
        transport's loop and the take's side file follow, the other edge stays. The new loop. */
    juce::Range<double> dragLoopEdge (const juce::File& take, bool startEdge, float share)
    {
        const auto before = loopOf (*transport);
        const float edge = wave().timeToX (startEdge ? before.getStart() : before.getEnd());
        const float from = juce::jlimit (2.0f, (float) wave().getWidth() - 2.0f, edge + (startEdge ? 2.0f : -2.0f));
        gesture (wave(), lower (from / (float) wave().getWidth()), { lower (share) });

        const double moved = wave().xToTime (share * wave().getWidth());
        const auto after = loopOf (*transport);
        EXPECT_NEAR (startEdge ? after.getStart() : after.getEnd(), moved, 2.0 * pixel()) << "the dragged edge";
        EXPECT_NEAR (startEdge ? after.getEnd() : after.getStart(), startEdge ? before.getEnd() : before.getStart(), 1.0e-3) << "the other edge";

        const auto sideFile = ActionBridge::loopSideFileFor (take);
        EXPECT_TRUE (shelltest::pumpUntil ([&] { const auto kept = loopInSideFile (sideFile);
                                                 return std::abs (kept.getStart() - after.getStart()) < 1.0e-3
                                                     && std::abs (kept.getEnd() - after.getEnd()) < 1.0e-3; },
                                           deadlineMs))
            << sideFile.getFileName() << " holds " << sideFile.loadFileAsString();
        return after;
    }

    /** Loop on, a seek into the loop, then Rewind: the position is the loop start. */
    void loopOnAndRewind (juce::Range<double> loop)
    {
        auto& loopButton = view->getLoopButton();
        click (loopButton);
        EXPECT_TRUE (state->config.loop_playback);
        EXPECT_TRUE (transport->isLooping());
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return loopButton.getToggleState(); }, deadlineMs)) << "Loop is not lit";

        seekTo ((float) ((loop.getStart() + 0.5 * loop.getLength()) / transport->getLengthSeconds()));
        click (view->getRewindButton());
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return std::abs (transport->getPositionSeconds() - loop.getStart()) < 0.01; }, deadlineMs))
            << "Rewind went to " << transport->getPositionSeconds() << " s, the loop starts at " << loop.getStart() << " s";
    }

    /** The speed at -50 % on the Tempo + Pitch call-out. */
    void halveTheSpeed()
    {
        auto ui = browserControls();
        ui.setSlider ("Speed", -50.0);
        ui.closeCallOut();
        EXPECT_EQ (state->playbackRate, -50.0);
        EXPECT_EQ (transport->getTempoPercent(), -50.0);
    }

    /** Loop off, Rewind, Play to the end: Play goes off there; the frames the tone was heard. */
    int playWholeTake()
    {
        click (view->getLoopButton());
        EXPECT_FALSE (state->config.loop_playback);
        click (view->getRewindButton());
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return transport->getPositionSeconds() < 0.01; }, deadlineMs)) << "Rewind did not go to the start";

        listen();
        auto& play = view->getPlayButton();
        click (play);
        EXPECT_TRUE (bridge->isFilePlaying());
        EXPECT_TRUE (JackTestClient::waitUntil ([this] { return transport->hasReachedEnd() || ! bridge->isFilePlaying(); },
                                                (int) (4000.0 * transport->getLengthSeconds()) + deadlineMs))
            << "the take never reached its end";
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return ! play.getToggleState(); }, deadlineMs)) << "Play stays on at the end";
        letPlay (0.3);
        return shelltest::soundingSpan (client.getRecording(), rate, toneLevel).getLength();
    }

    PlaybackThumbnail& wave() const  { return view->getPlaybackThumbnail(); }
    double pixel() const             { return transport->getLengthSeconds() / wave().getWidth(); }
    juce::Point<float> upper (float share) const  { return { share * wave().getWidth(), 0.25f * wave().getHeight() }; }
    juce::Point<float> lower (float share) const  { return { share * wave().getWidth(), 0.75f * wave().getHeight() }; }
};

// The browser shows the recording's waveform while the take records, then the new take selected
// in the playback waveform; its Play is heard, a click in the waveform's upper half seeks, the
// loop's edges drag in the lower half (the side file and the transport follow), Rewind with
// Loop on goes to the loop start, and the speed set to -50 % on the Tempo + Pitch call-out
// makes the take's tone last twice as long.
TEST_F (RecordingsBrowserTakeOnJack, ANewRecordingIsShownPlayedSeekedLoopedAndSlowedDown)
{
    launch ("browser-take-home");
    ASSERT_FALSE (HasFatalFailure());
    openMediaFiles();
    ASSERT_FALSE (HasFatalFailure());

    const auto take = recordTone();
    ASSERT_TRUE (transport->isLoaded());
    expectTakeShown (take);
    const auto taken = zvtest::readWav (take);
    ASSERT_TRUE (taken.ok);
    const auto recorded = shelltest::soundingSpan (taken.samples, rate, toneLevel);
    ASSERT_GT (recorded.getLength(), rate) << "the take holds too little of the tone";

    playAndPause();
    seekTo (0.8f);
    dragLoopEdge (take, false, 0.6f);
    const auto loop = dragLoopEdge (take, true, 0.2f);
    loopOnAndRewind (loop);
    halveTheSpeed();

    const int heard = playWholeTake();
    const double expected = 2.0 * recorded.getLength();
    std::printf ("at -50 %% the take's tone lasted %.3f x as long as recorded\n", heard / (double) recorded.getLength());
    EXPECT_NEAR (heard, expected, 0.05 * expected + rate / 50) << "heard " << heard << " frames of a tone recorded over " << recorded.getLength();
}

//==============================================================================
namespace
{
/** A name of 250 bytes in UTF-8: two-byte letters and the extension. */
juce::String longName()
{
    return juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xbc"), 123) + ".wav";
}

/** Where a stray "x" would land if a name reached a shell (the home is searched whole). */
juce::Array<juce::File> placesForAStrayFile()
{
    return { juce::File::getCurrentWorkingDirectory().getChildFile ("x"), zvtest::testScratch().getChildFile ("x"),
             juce::File ("/x"), juce::File ("/tmp/x"), juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("x") };
}

std::vector<bool> whichExist (const juce::Array<juce::File>& places)
{
    std::vector<bool> exist;
    for (const auto& place : places)
        exist.push_back (place.exists());
    return exist;
}

int strayFilesBelow (const juce::File& folder)
{
    int found = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "x", juce::File::findFilesAndDirectories,
                                                            juce::File::FollowSymlinks::no))
        found += entry.getFile().getFileName() == "x" ? 1 : 0;

    return found;
}
} // namespace

/** A recordings root holding names a shell would misread, a folder of such a name, a damaged
    WAV (the first 30 bytes of one) and an ".m4a" of noise, which the player refuses. */
class RecordingsBrowserHostileTreeOnJack : public RecordingsBrowserOnJack
{
protected:
    /** Writes the tree into the recordings root. */
    void writeTree()
    {
        root = state->recordingsLocation.getLocalFile();
        ASSERT_EQ (root, state->recordingsFolder.getLocalFile()) << "the browser does not start at the recordings root";
        ASSERT_TRUE (root.createDirectory());
        ASSERT_EQ (longName().getNumBytesAsUTF8(), (size_t) 250);

        const auto sound = zvtest::TestSignals::sine (330.0, rate, rate);
        for (const auto& name : goodNames)
            ASSERT_TRUE (zvtest::TestSignals::writeWav (sound, rate, root.getChildFile (name), 16)) << name;

        const auto whole = root.getChildFile (goodNames[0]);
        juce::MemoryBlock bytes;
        ASSERT_TRUE (whole.loadFileAsData (bytes));
        ASSERT_TRUE (damaged().replaceWithData (bytes.getData(), 30));

        juce::Random noise (87);
        bytes.setSize (4096);
        noise.fillBitsRandomly (bytes.getData(), bytes.getSize());
        ASSERT_TRUE (refused().replaceWithData (bytes.getData(), bytes.getSize()));

        ASSERT_TRUE (folder().createDirectory());
        ASSERT_TRUE (zvtest::TestSignals::writeWav (sound, rate, folder().getChildFile ("inner.wav"), 16));
    }

    void expectEveryEntryListed()
    {
        auto& listed = view->getDirectoryList();
        for (const auto& name : goodNames)
            EXPECT_TRUE (listed.contains (root.getChildFile (name))) << name << " is not listed";
        for (const auto& file : { damaged(), refused(), folder() })
            EXPECT_TRUE (listed.contains (file)) << file.getFileName() << " is not listed";
    }

    /** Clicks the file's row: the file goes to the player as it is named and opens. */
    void expectOpens (const juce::File& file)
    {
        SCOPED_TRACE (file.getFileName().toStdString());
        clickRowOf (file);
        EXPECT_TRUE (waitUntilOpen (file)) << "it did not open; open is \"" << bridge->getPlaybackFilePath() << "\"";
    }

    /** Clicks the file's row: the bubble names the file, and nothing stays open. */
    void expectRefused (const juce::File& file)
    {
        SCOPED_TRACE (file.getFileName().toStdString());
        clickRowOf (file);
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return main->getLastBubbleText().contains (file.getFileName()); }, deadlineMs))
            << "the bubble reads \"" << main->getLastBubbleText() << "\"";
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return bridge->getPlaybackFilePath().isEmpty() && ! view->isPlayerMode(); }, deadlineMs))
            << "the refused file stays open";
        EXPECT_TRUE (view->isShowing());
    }

    /** Every entry as it was; the only additions are the side files of the takes that opened. */
    void expectTreeAsBefore (const std::map<juce::String, std::string>& before)
    {
        const auto after = treeOf (root);
        for (const auto& [path, content] : before)
        {
            const auto found = after.find (path);
            EXPECT_TRUE (found != after.end() && found->second == content) << path << " was changed or removed";
        }

        for (const auto& entry : after)
        {
            if (before.count (entry.first) != 0)
                continue;

            const auto added = root.getChildFile (entry.first);
            const bool isSideFile = std::any_of (goodNames.begin(), goodNames.end(), [&] (const juce::String& name)
                                                 { return added == ActionBridge::loopSideFileFor (root.getChildFile (name)); });
            EXPECT_TRUE (isSideFile) << entry.first << " was added";
        }
    }

    juce::File damaged() const  { return root.getChildFile ("damaged.wav"); }
    juce::File refused() const  { return root.getChildFile ("song.m4a"); }
    juce::File folder() const   { return root.getChildFile ("$(touch x) -- folder"); }

    const juce::StringArray goodNames { "it's \"quoted\" `too`.wav", "$(touch x).wav", "-rf.wav", "line\nbreak.wav", longName() };
    juce::File root;
};

// The browser lists every entry of the hostile tree; the oddly named takes open, the damaged WAV
// and the ".m4a" are reported in the bubble and the program goes on; no file is changed (only
// the side files of the opened takes may be added) and no name reaches a shell.
TEST_F (RecordingsBrowserHostileTreeOnJack, HostileNamesAreListedAndOpenedBadFilesAreReportedAndNothingIsChanged)
{
    const auto strayBefore = whichExist (placesForAStrayFile());
    launch ("browser-hostile-home");
    ASSERT_FALSE (HasFatalFailure());
    writeTree();
    ASSERT_FALSE (HasFatalFailure());
    const auto treeBefore = treeOf (root);

    openMediaFiles();
    ASSERT_FALSE (HasFatalFailure());
    expectEveryEntryListed();
    for (const auto& name : goodNames)
        expectOpens (root.getChildFile (name));
    expectRefused (damaged());
    expectRefused (refused());

    expectOpens (root.getChildFile (goodNames[1]));
    click (view->getPlayButton());
    EXPECT_TRUE (bridge->isFilePlaying()) << "a good take does not play after the refused ones";
    click (view->getPlayButton());
    EXPECT_FALSE (bridge->isFilePlaying());

    expectTreeAsBefore (treeBefore);
    EXPECT_EQ (whichExist (placesForAStrayFile()), strayBefore) << "an \"x\" appeared";
    EXPECT_EQ (strayFilesBelow (home), 0) << "a name reached a shell";
}
