// The playback waveform in a real window over a real WAV file and the real transport: which
// presses seek and which move a loop edge, the shortest loop and the file's ends, the range
// kept by the controller in the loop side file, what the picture shows, files that cannot be
// shown, drops, the wheel and the moving marker.

#include "PageTestWindow.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ZvtTransportSource.h"
#include "pages/recording/PlaybackThumbnail.h"
#include "support/TestScratch.h"
#include "support/ToneWav.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

namespace
{
constexpr double fileRate = 44100.0;
constexpr double fileSeconds = 4.0;
// The layout numbers in the tests rest on this scale: with the whole file shown, a time in seconds
// times 100 is its x, so 2.5 s stands at x 250. Changing a size or the length shifts the pixel
// positions written out in the cases.
constexpr int width = 400, height = 100;   // 100 pixels a second over the whole file

/** A stereo WAV holding a quiet sine, so that the top and bottom rows stay free of the waveform. */
void writeTone (const juce::File& file, double seconds)
{
    // A failed ASSERT here leaves only this function. The caller goes on with a failure already
    // recorded, so toneFile still returns its path.
    ASSERT_TRUE (zvtest::writeSineWav (file, seconds, fileRate, 2, 220.0));
}

juce::Colour background()  { return juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f); }

// The tint is much weaker when looping is off. Over the background the green channel goes from
// about 26 to about 56 with looping and to about 35 without, so isNear can tell the three apart.
juce::Colour loopOver (juce::Colour below, bool looping)
{
    return below.overlaidWith (juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.2f, looping ? 0.4f : 0.12f));
}

// The handle goes on top of the loop tint, so callers pass the result of loopOver as the colour
// below; blending in the other order gives a different colour.
juce::Colour handleOver (juce::Colour below)
{
    return below.overlaidWith (juce::Colour::fromFloatRGBA (0.2f, 0.5f, 0.3f, 0.8f));
}

bool isNear (juce::Colour a, juce::Colour b)
{
    // Two steps per channel allow for rounding when colours are blended. Alpha is not compared,
    // but an unpainted pixel of the cleared image is black and so still differs from the
    // background.
    return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
        && std::abs (a.getBlue() - b.getBlue()) <= 2;
}

// Paints the component straight into a cleared image, so a view needs a size but no window or peer
// to be examined.
juce::Image pictureOf (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

/** The pixels of a rectangle that differ from the background. */
int countDrawn (const juce::Image& image, juce::Rectangle<int> area)
{
    // getBottom and getRight lie just outside the area, so { 3, 3, 6, 94 } covers x 3 to 8 and y 3
    // to 96.
    int drawn = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! isNear (image.getPixelAt (x, y), background()))
                ++drawn;
    return drawn;
}

/** A waveform is drawn across the whole width; the "no audio" text stands in the middle only. */
bool showsAWaveform (const juce::Image& image)
{
    // Looks at two strips six pixels wide, x 3 to 8 and x 391 to 396; one drawn pixel in each is
    // enough. Starting at x 3 keeps a marker standing at the left edge from being taken for a
    // waveform.
    return countDrawn (image, { 3, 3, 6, height - 6 }) > 0 && countDrawn (image, { width - 9, 3, 6, height - 6 }) > 0;
}

/** (The marker may stand at the left edge.) */
bool showsOnlyTheMiddleText (const juce::Image& image)
{
    // The left strip starts at x 2 because a marker 1.5 pixels wide at x 0 reaches to x 0.75. Both
    // outer strips must be empty, and more than 20 pixels must be drawn in the 200 by 40 box
    // around the centre.
    return countDrawn (image, { 2, 0, 58, height }) == 0 && countDrawn (image, { width - 60, 0, 60, height }) == 0
        && countDrawn (image, { 100, 30, 200, 40 }) > 20;
}
} // namespace

// Gives each test its own AppState, transport and scratch folder, so nothing carries over through
// the program's shared record. The order of the members matters: the context is built from the
// record and the transport from the disk thread, so each must be declared after what it refers to.
class PlaybackThumbnailTest : public ::testing::Test
{
protected:
    // First, so that the framework is up before the other members are made and is shut down after
    // they are gone.
    juce::ScopedJuceInitialiser_GUI gui;
    AppState record;   // no controller unless a test installs one
    ViewContext context { record };
    juce::TimeSliceThread disk { "waveform test disk" };
    std::unique_ptr<ZvtTransportSource> transport;
    juce::AudioFormatManager formats;
    juce::File folder;

    void SetUp() override
    {
        // Must come before a view is attached and loads a file: without registered formats there
        // is no reader for the WAV files.
        formats.registerBasicFormats();
        disk.startThread();
        transport = std::make_unique<ZvtTransportSource> (disk);
        transport->prepareToPlay (512, fileRate);

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder carries the names of the suite and the test, so tests do not share files.
        // What an earlier run left there is deleted first.
        folder = zvtest::testScratch().getChildFile (juce::String (info->test_suite_name()) + "_" + info->name());
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override
    {
        // The record's pointer is cleared before the transport is destroyed, and the transport is
        // destroyed before the thread it was built on is stopped.
        record.transportSource = nullptr;
        transport.reset();
        (void) disk.stopThread (10000);
    }

    juce::File toneFile (const juce::String& name, double seconds = fileSeconds)
    {
        const auto file = folder.getChildFile (name);
        writeTone (file, seconds);
        return file;
    }

    // Waits, with the message loop running, until the transport has really opened the file,
    // because loadFile can return before that. The length check fits only files of fileSeconds. A
    // failed ASSERT ends this helper, not the test that called it.
    void openInTransport (const juce::File& file)
    {
        ASSERT_TRUE (transport->loadFile (file.getFullPathName()));
        ASSERT_TRUE (pagetest::pumpUntil ([this] { return transport->isLoaded(); }, 60000)) << "the transport never opened the file";
        ASSERT_NEAR (transport->getLengthSeconds(), fileSeconds, 0.01);
    }

    // The thumbnail is read in the background, so a picture taken earlier could lack part of the
    // waveform. The view must be attached first, since the thumbnail pointer is used without a
    // check.
    static bool waitUntilFullyLoaded (PlaybackThumbnail& view)
    {
        return pagetest::pumpUntil ([&view] { return view.getThumbnail()->isFullyLoaded(); }, 60000);
    }
};

/** A waveform attached to the test's transport, shown in a window of its own. */
struct ShownThumbnail
{
    // The view gets its size before the window is made, because TestWindow takes its bounds from
    // the component when it is constructed.
    ShownThumbnail (const ViewContext& context, juce::AudioFormatManager& formats, BaseZvtTransportSource* transport)
        : view (context)
    {
        view.attach (formats, transport);
        view.setSize (width, height);
        window = std::make_unique<pagetest::TestWindow> (view);
    }

    /** Presses at from, drags to each point and lets go at the last (the window's coordinates
        are the waveform's). */
    void gesture (juce::Point<float> from, std::initializer_list<juce::Point<float>> path = {})
    {
        // A move without buttons brings the pointer to the spot before the press. With an empty
        // path the release happens where the press was.
        window->send (from, {});
        window->pressAt (from);
        auto last = from;
        for (auto p : path)
            window->dragTo (last = p);
        window->releaseAt (last);
        pagetest::pump (10);
    }

    // Declared before the window so that it outlives it: the window's destructor still takes the
    // view out of itself.
    PlaybackThumbnail view;
    std::unique_ptr<pagetest::TestWindow> window;
};

//==============================================================================
TEST_F (PlaybackThumbnailTest, TheUpperHalfSeeksAndTheLowerHalfDragsTheNearerLoopEdge)
{
    struct Case
    {
        const char* name;
        float y, pressX;
        // The drag points share the y of the press. The half in which the press lands decides what
        // the whole gesture does.
        std::vector<float> dragXs;
        // Expected seconds after the release. Dragging the start edge takes the position along,
        // dragging the end edge leaves it at 0.5 s. The shortest loop is 0.1 s: the start dragged
        // to x 300 lands on 3.0 s and pushes the end from 2 s to 3.1 s, while at x 450 it stops at
        // 3.9 s so that the end still fits at 4 s.
        double position, loopStart, loopEnd;
    };

    // The loop runs from 1 s to 2 s (x 100 to 200); the position starts at 0.5 s. Half the
    // height is y 50.
    const Case cases[] {
        { "a press exactly at half the height seeks", 50.0f, 250.0f, {}, 2.5, 1.0, 2.0 },
        { "a seek follows the drag", 10.0f, 100.0f, { 180.0f, 330.0f }, 3.3, 1.0, 2.0 },
        { "a seek before the file stops at 0", 10.0f, 100.0f, { -60.0f }, 0.0, 1.0, 2.0 },
        { "one pixel lower moves the nearer end edge", 51.0f, 250.0f, {}, 0.5, 1.0, 2.5 },
        { "a press exactly between the edges moves the end", 90.0f, 150.0f, {}, 0.5, 1.0, 1.5 },
        { "a press strictly nearer the start moves it and the position", 90.0f, 149.0f, {}, 1.49, 1.49, 2.0 },
        { "the start dragged past the end pushes it", 90.0f, 95.0f, { 160.0f, 300.0f }, 3.0, 3.0, 3.1 },
        { "the end dragged before the start pushes it back", 90.0f, 210.0f, { 120.0f, 20.0f }, 0.5, 0.1, 0.2 },
        { "the start stops at the file's beginning", 90.0f, 95.0f, { -30.0f }, 0.0, 0.0, 2.0 },
        { "the end stops at the file's end", 90.0f, 205.0f, { 450.0f }, 0.5, 1.0, 4.0 },
        { "the start at the file's end keeps the shortest loop", 90.0f, 95.0f, { 450.0f }, 3.9, 3.9, 4.0 },
        { "the end at the file's beginning keeps the shortest loop", 90.0f, 205.0f, { -40.0f }, 0.5, 0.0, 0.1 },
    };

    const auto take = toneFile ("take.wav");
    openInTransport (take);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // One transport serves all the cases, so its state is set back before each. The range is
        // given as start and length: 1.0, 1.0 means from 1 s to 2 s. Looping is off, and the edges
        // can be dragged all the same.
        transport->setLooping (false);
        transport->setLoopRangeSeconds (1.0, 1.0);
        transport->setPositionSeconds (0.5, false);

        ShownThumbnail shown (context, formats, transport.get());
        shown.view.loadFile (take.getFullPathName());
        // The expected seconds hold only while the whole file is shown at 100 pixels a second, so
        // the case stops here if it is not.
        ASSERT_EQ (shown.view.getVisibleRange(), juce::Range<double> (0.0, fileSeconds));

        std::vector<juce::Point<float>> path;
        for (auto x : c.dragXs)
            path.push_back ({ x, c.y });
        // The same steps as ShownThumbnail::gesture, written out since that takes an initializer
        // list and this path is a vector filled at run time.
        shown.window->send ({ c.pressX, c.y }, {});
        shown.window->pressAt ({ c.pressX, c.y });
        for (auto p : path)
            shown.window->dragTo (p);
        shown.window->releaseAt (path.empty() ? juce::Point<float> (c.pressX, c.y) : path.back());
        pagetest::pump (10);

        double start = 0.0, length = 0.0;
        transport->getLoopRangeSeconds (start, length);
        EXPECT_NEAR (transport->getPositionSeconds(), c.position, 1.0e-6);
        // The transport hands back a start and a length, so the end edge has to be added up.
        EXPECT_NEAR (start, c.loopStart, 1.0e-6);
        EXPECT_NEAR (start + length, c.loopEnd, 1.0e-6);
        EXPECT_FALSE (transport->isPlaying()) << "a gesture neither starts nor stops playback";

        // The marker is 1.5 pixels wide and centred on the position: 2.5 s gives x 250 and a left
        // edge of 249.25. Animation is not switched on here, so the marker has to be right without
        // it.
        const auto markerX = (float) (c.position * width / fileSeconds);
        EXPECT_EQ (shown.view.getMarkerBounds(), juce::Rectangle<float> (markerX - 0.75f, 0.0f, 1.5f, (float) height));
    }
}

TEST_F (PlaybackThumbnailTest, WithoutATransportAGestureChangesNothing)
{
    const auto take = toneFile ("take.wav");
    ShownThumbnail shown (context, formats, nullptr);
    shown.view.loadFile (take.getFullPathName());

    // One gesture in each half, so that both seeking and edge dragging run with a null transport.
    // The marker then has no position to show and its bounds stay empty.
    shown.gesture ({ 200.0f, 20.0f }, { { 300.0f, 20.0f } });
    shown.gesture ({ 200.0f, 80.0f }, { { 300.0f, 80.0f } });
    EXPECT_EQ (shown.view.getMarkerBounds(), juce::Rectangle<float>());
    EXPECT_EQ (shown.view.getLoadedFile(), take.getFullPathName());
}

TEST_F (PlaybackThumbnailTest, TheControllerKeepsTheDraggedLoopInTheSideFile)
{
    ActionBridge bridge { record };
    // The controller and the transport are in the record before the view is made, which reaches
    // them through the context.
    record.actionBridge = &bridge;
    record.transportSource = transport.get();
    // Declared after the bridge, so it runs before the bridge is destroyed, also when an ASSERT
    // leaves the test early. The record never keeps a pointer to a dead controller.
    const juce::ScopeGuard uninstall { [this] { record.actionBridge = nullptr; } };

    const auto take = toneFile ("take.wav");
    const auto sideFile = ActionBridge::loopSideFileFor (take);
    ASSERT_TRUE (bridge.openPlaybackFile (take.getFullPathName(), false));
    ASSERT_TRUE (pagetest::pumpUntil ([this] { return transport->isLoaded(); }, 60000));
    bridge.setPlaybackLooping (true);
    bridge.setPlaybackLoopRange (1.0, 1.0);

    {
        // The inner scope ends the view and its window before the file is closed. The first
        // gesture makes the loop 0.5 s to 2 s; the second starts nearer the end edge at x 200 and
        // takes it to 3 s, which leaves a length of 2.5 s.
        ShownThumbnail shown (context, formats, transport.get());
        shown.view.loadFile (take.getFullPathName());
        shown.gesture ({ 95.0f, 90.0f }, { { 50.0f, 90.0f } });    // the start edge to 0.5 s
        shown.gesture ({ 205.0f, 90.0f }, { { 300.0f, 90.0f } });  // the end edge to 3 s
    }

    double start = 0.0, length = 0.0;
    bridge.getPlaybackLoopRange (start, length);
    EXPECT_NEAR (start, 0.5, 1.0e-9);
    EXPECT_NEAR (length, 2.5, 1.0e-9);

    bridge.closePlaybackFile();
    // The fallback values of -1 and false differ from what is expected, so a missing file or
    // property fails the test instead of passing by chance.
    const auto info = juce::JSON::parse (sideFile.loadFileAsString()).getProperty ("loopinfo", {});
    EXPECT_NEAR ((double) info.getProperty ("loop_start", -1.0), 0.5, 1.0e-9);
    EXPECT_NEAR ((double) info.getProperty ("loop_length", -1.0), 2.5, 1.0e-9);
    EXPECT_TRUE ((bool) info.getProperty ("looping", false));

    // The range comes back with the file.
    ASSERT_TRUE (bridge.openPlaybackFile (take.getFullPathName(), false));
    // Read without waiting for isLoaded: the stored range must already be in place when
    // openPlaybackFile returns.
    transport->getLoopRangeSeconds (start, length);
    EXPECT_NEAR (start, 0.5, 1.0e-9);
    EXPECT_NEAR (length, 2.5, 1.0e-9);

    bridge.closePlaybackFile();
}

TEST_F (PlaybackThumbnailTest, ALoopGestureBeforeTheFileHasOpenedKeepsTheStoredRange)
{
    transport->setLoopRangeSeconds (1.0, 1.0);
    ShownThumbnail shown (context, formats, transport.get());
    shown.view.loadFile (toneFile ("take.wav").getFullPathName());

    // The view has its file but the transport has none open. Were the gesture carried out, this
    // drag would put the start at 3 s; the exact comparisons below show that the range was left
    // alone.
    shown.gesture ({ 95.0f, 90.0f }, { { 300.0f, 90.0f } });
    double start = 0.0, length = 0.0;
    transport->getLoopRangeSeconds (start, length);
    EXPECT_EQ (start, 1.0);
    EXPECT_EQ (length, 1.0);
}

//==============================================================================
TEST_F (PlaybackThumbnailTest, ThePictureShowsTheWaveformTheLoopAndItsHandles)
{
    struct Case
    {
        const char* name;
        bool looping;
        juce::Range<double> shown;
    };

    const auto take = toneFile ("take.wav");
    openInTransport (take);
    transport->setLoopRangeSeconds (1.0, 1.0);   // x 100 to 200 over the whole file

    for (const auto& c : { Case { "looping", true, { 0.0, fileSeconds } },
                           Case { "not looping", false, { 0.0, fileSeconds } },
                           Case { "looping, half the file shown", true, { 0.0, 2.0 } } })
    {
        SCOPED_TRACE (c.name);
        transport->setLooping (c.looping);
        PlaybackThumbnail view (context);
        view.attach (formats, transport.get());
        view.setSize (width, height);
        view.loadFile (take.getFullPathName());
        ASSERT_TRUE (waitUntilFullyLoaded (view));
        // Comes after loading, because loading a file sets the visible range to the whole of it.
        view.setRange (c.shown);

        const auto image = pictureOf (view);
        EXPECT_TRUE (showsAWaveform (image));
        // Row 1 is used because the quiet sine does not reach it, so only the background or the
        // loop tint can be there. The same pixels are checked in all three cases, also with half
        // the file shown: the region is expected at x 100 to 200 each time.
        EXPECT_TRUE (isNear (image.getPixelAt (50, 1), background())) << "before the loop";
        EXPECT_TRUE (isNear (image.getPixelAt (150, 1), loopOver (background(), c.looping))) << "inside the loop";
        EXPECT_TRUE (isNear (image.getPixelAt (250, 1), background())) << "after the loop";

        // Both points lie a few pixels inside the loop's edges, near the bottom, where the handles
        // are drawn. Handles are expected only while looping; otherwise these pixels carry the
        // plain tint.
        const auto bottomLeft = image.getPixelAt (104, height - 4), bottomRight = image.getPixelAt (195, height - 4);
        const auto expectedHandle = c.looping ? handleOver (loopOver (background(), true)) : loopOver (background(), false);
        EXPECT_TRUE (isNear (bottomLeft, expectedHandle)) << bottomLeft.toDisplayString (true);
        EXPECT_TRUE (isNear (bottomRight, expectedHandle)) << bottomRight.toDisplayString (true);
        EXPECT_TRUE (isNear (image.getPixelAt (150, height - 4), loopOver (background(), c.looping))) << "between the handles";
    }
}

TEST_F (PlaybackThumbnailTest, WithoutATransportThereIsNoLoopRegion)
{
    const auto take = toneFile ("take.wav");
    PlaybackThumbnail view (context);
    view.attach (formats, nullptr);
    view.setSize (width, height);
    view.loadFile (take.getFullPathName());
    ASSERT_TRUE (waitUntilFullyLoaded (view));

    const auto image = pictureOf (view);
    EXPECT_TRUE (showsAWaveform (image));
    // The loop range belongs to the transport, so without one the top row must be plain
    // background, at x 150 too, where the other tests have their loop.
    for (int x : { 5, 150, 395 })
        EXPECT_TRUE (isNear (image.getPixelAt (x, 1), background())) << x;
}

TEST_F (PlaybackThumbnailTest, WithoutAThumbnailItSaysNoAudioIsSelected)
{
    // No attach here, so the view has no thumbnail. Painting and loading must both cope with that.
    PlaybackThumbnail view (context);
    view.setSize (width, height);
    EXPECT_TRUE (showsOnlyTheMiddleText (pictureOf (view)));

    view.loadFile (toneFile ("take.wav").getFullPathName());
    EXPECT_EQ (view.getLoadedFile(), juce::String()) << "nothing is loaded before attach";
}

//==============================================================================
TEST_F (PlaybackThumbnailTest, FilesThatCannotBeShownSayNoAudioIsSelected)
{
    struct Case
    {
        const char* name;
        // Makes the file, or leaves it out, in the test's folder and returns the path to load. It
        // is called only after a good waveform is on show.
        std::function<juce::String (const juce::File&)> make;
    };

    const Case cases[] {
        { "a missing file", [] (const juce::File& f) { return f.getChildFile ("gone.wav").getFullPathName(); } },
        { "a damaged file", [] (const juce::File& f)
          {
              const auto file = f.getChildFile ("damaged.wav");
              (void) file.replaceWithText ("RIFF....WAVEfmt nothing that decodes");
              return file.getFullPathName();
          } },
        { "a format without a reader", [] (const juce::File& f)
          {
              const auto file = f.getChildFile ("voice.m4a");
              (void) file.replaceWithText ("ftypM4A not an audio file for this reader");
              return file.getFullPathName();
          } },
        { "a dangling link", [] (const juce::File& f)
          {
              const auto link = f.getChildFile ("link.wav");
              (void) f.getChildFile ("nowhere.wav").createSymbolicLink (link, true);
              return link.getFullPathName();
          } },
        { "an empty path", [] (const juce::File&) { return juce::String(); } },
        { "a relative path", [] (const juce::File&) { return juce::String ("take.wav"); } },
    };

    const auto take = toneFile ("take.wav");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PlaybackThumbnail view (context);
        view.attach (formats, transport.get());
        view.setSize (width, height);
        view.loadFile (take.getFullPathName());
        // A good file is fully shown first. That way the checks below prove that the old waveform
        // is taken away, not just that a new view starts out empty.
        ASSERT_TRUE (waitUntilFullyLoaded (view));
        ASSERT_TRUE (showsAWaveform (pictureOf (view)));

        const auto path = c.make (folder);
        view.loadFile (path);
        pagetest::pump (50);
        // The path is remembered although nothing can be shown for it, unlike that of a folder,
        // which leaves the previous file in place.
        EXPECT_EQ (view.getLoadedFile(), path);
        EXPECT_EQ (view.getThumbnail()->getTotalLength(), 0.0);
        EXPECT_EQ (view.getVisibleRange(), juce::Range<double>());
        EXPECT_TRUE (showsOnlyTheMiddleText (pictureOf (view)));
    }
}

TEST_F (PlaybackThumbnailTest, AnUnreadableFileSaysNoAudioIsSelected)
{
    const auto locked = toneFile ("locked.wav");
    ASSERT_EQ (::chmod (locked.getFullPathName().toRawUTF8(), 0), 0);
    // Some users, such as root, can read a file whatever its mode, so the test tries it out. The
    // mode is put back before a possible skip and taken away again below.
    const bool stillReadable = locked.createInputStream() != nullptr;
    (void) ::chmod (locked.getFullPathName().toRawUTF8(), 0644);
    if (stillReadable)
        GTEST_SKIP() << "this user reads files without permission (the dangling link covers an unreadable file)";

    ASSERT_EQ (::chmod (locked.getFullPathName().toRawUTF8(), 0), 0);
    PlaybackThumbnail view (context);
    view.attach (formats, transport.get());
    view.setSize (width, height);
    view.loadFile (locked.getFullPathName());
    EXPECT_EQ (view.getThumbnail()->getTotalLength(), 0.0);
    EXPECT_TRUE (showsOnlyTheMiddleText (pictureOf (view)));
    (void) ::chmod (locked.getFullPathName().toRawUTF8(), 0644);
}

TEST_F (PlaybackThumbnailTest, AFifoNamedLikeARecordingIsNotOpened)
{
    const auto fifo = folder.getChildFile ("x.wav");
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a view
    // that treated this name as a recording would never return from loadFile.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);

    // Should the waveform open the FIFO, this writer ends the wait, so the test fails instead of hanging.
    std::atomic<bool> returned { false }, rescued { false };
    // Gives loadFile about 30 s (300 waits of 100 ms), then opens the FIFO for writing, which lets
    // a blocked reader go on. Put no ASSERT between here and the join: leaving the test would
    // destroy a running std::thread, which ends the whole program.
    std::thread rescue ([&]
    {
        for (int i = 0; i < 300 && ! returned; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
        if (! returned)
        {
            rescued = true;
            const int fd = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY);
            if (fd >= 0)
                ::close (fd);
        }
    });

    PlaybackThumbnail view (context);
    view.attach (formats, transport.get());
    view.setSize (width, height);
    view.loadFile (fifo.getFullPathName());
    returned = true;
    // Joined before the checks, since the thread uses the flags and the path by reference and
    // rescued is final only once it has ended.
    rescue.join();

    EXPECT_FALSE (rescued) << "loading waited on the FIFO";
    EXPECT_EQ (view.getLoadedFile(), fifo.getFullPathName());
    EXPECT_EQ (view.getThumbnail()->getTotalLength(), 0.0);
    EXPECT_TRUE (showsOnlyTheMiddleText (pictureOf (view)));
}

TEST_F (PlaybackThumbnailTest, AFolderPathLeavesThePreviousWaveform)
{
    const auto take = toneFile ("take.wav");
    const auto sub = folder.getChildFile ("sub.wav");   // a folder named like a recording
    ASSERT_TRUE (sub.createDirectory());

    PlaybackThumbnail view (context);
    view.attach (formats, transport.get());
    view.setSize (width, height);
    view.loadFile (take.getFullPathName());
    ASSERT_TRUE (waitUntilFullyLoaded (view));
    // A range other than the whole file, so that a reload, which would set it back to 0 to 4 s,
    // could not go unnoticed.
    view.setRange ({ 1.0, 3.0 });

    for (const auto& path : { sub.getFullPathName(), folder.getFullPathName() })
    {
        view.loadFile (path);
        EXPECT_EQ (view.getLoadedFile(), take.getFullPathName());
        EXPECT_NEAR (view.getThumbnail()->getTotalLength(), fileSeconds, 0.01);
        EXPECT_EQ (view.getVisibleRange(), juce::Range<double> (1.0, 3.0));
        EXPECT_TRUE (showsAWaveform (pictureOf (view)));
    }
}

TEST_F (PlaybackThumbnailTest, LoadingShowsTheWholeFileAndTheTimeScaleFollowsTheVisibleRange)
{
    PlaybackThumbnail view (context);
    view.attach (formats, transport.get());
    view.setSize (width, height);
    // With an empty visible range there is no scale to divide by; the answer is 0.
    EXPECT_EQ (view.timeToX (1.0), 0.0f) << "nothing visible";

    view.loadFile (toneFile ("take.wav").getFullPathName());
    EXPECT_EQ (view.getVisibleRange(), juce::Range<double> (0.0, fileSeconds));
    EXPECT_NEAR (view.xToTime (100.0f), 1.0, 1.0e-9);
    EXPECT_NEAR (view.timeToX (3.0), 300.0f, 1.0e-4);

    view.setRange ({ 1.0, 3.0 });
    // Two seconds over 400 pixels make 200 pixels a second, counted from the range's start: x 200
    // is 1 + 1 = 2 s, and 2.5 s is (2.5 - 1) * 200 = x 300.
    EXPECT_NEAR (view.xToTime (0.0f), 1.0, 1.0e-9);
    EXPECT_NEAR (view.xToTime (200.0f), 2.0, 1.0e-9);
    EXPECT_NEAR (view.timeToX (2.5), 300.0f, 1.0e-4);

    // A shorter file loaded next shows all of itself.
    view.loadFile (toneFile ("short.wav", 1.0).getFullPathName());
    EXPECT_EQ (view.getVisibleRange(), juce::Range<double> (0.0, 1.0));
}

TEST_F (PlaybackThumbnailTest, AFileReplacedUnderTheSameNameIsReadAgain)
{
    const auto take = toneFile ("take.wav");
    PlaybackThumbnail view (context);
    view.attach (formats, transport.get());
    view.setSize (width, height);
    view.loadFile (take.getFullPathName());
    ASSERT_TRUE (waitUntilFullyLoaded (view));   // now in the cache

    // A trim that replaces the file leaves a shorter one under the same name.
    const auto before = take.getLastModificationTime();
    writeTone (take, 1.0);
    // Both writes could fall within one step of the file system's clock. Setting the time ten
    // seconds on makes the two files differ in it for certain; a view still using the cached
    // waveform would report 4 s instead of 1 s.
    ASSERT_TRUE (take.setLastModificationTime (before + juce::RelativeTime::seconds (10.0)));

    view.loadFile (take.getFullPathName());
    EXPECT_NEAR (view.getThumbnail()->getTotalLength(), 1.0, 0.01);
    EXPECT_EQ (view.getVisibleRange(), juce::Range<double> (0.0, view.getThumbnail()->getTotalLength()));
}

//==============================================================================
TEST_F (PlaybackThumbnailTest, DropsAreOnlyRememberedAndAnnounced)
{
    const auto take = toneFile ("take.wav");
    const auto dropped = toneFile ("dropped.wav");
    openInTransport (take);

    PlaybackThumbnail view (context);
    view.attach (formats, transport.get());
    view.setSize (width, height);
    view.loadFile (take.getFullPathName());
    // Declared after the view, so it is destroyed first and can still remove itself from the
    // broadcaster.
    pagetest::ChangeCounter announced (view);

    const juce::StringArray files { dropped.getFullPathName(), take.getFullPathName() };
    EXPECT_TRUE (view.isInterestedInFileDrag (files));
    // Interest is shown even in a path that does not exist; nothing about the files is checked
    // while they are dragged.
    EXPECT_TRUE (view.isInterestedInFileDrag ({ "/no/such/file.txt" }));
    view.filesDropped (files, 10, 10);

    EXPECT_EQ (view.getLastDroppedFile(), dropped.getFullPathName());
    // Change messages arrive through the message loop, which get runs before it returns the count.
    // Two files in one drop make one announcement, and the first of them is remembered.
    EXPECT_EQ (announced.get(), 1);
    EXPECT_EQ (view.getLoadedFile(), take.getFullPathName());
    EXPECT_NEAR (view.getThumbnail()->getTotalLength(), fileSeconds, 0.01);
    EXPECT_EQ (transport->getPositionSeconds(), 0.0);

    view.filesDropped ({}, 10, 10);
    EXPECT_EQ (announced.get(), 1) << "an empty drop is no drop";
    EXPECT_EQ (view.getLastDroppedFile(), dropped.getFullPathName());
}

TEST_F (PlaybackThumbnailTest, TheWheelMovesTheShownSpanWithinTheFile)
{
    struct Case
    {
        float deltaX;
        // Expected start of the shown span. A delta of -1 moves it by 0.2 s to 1.2 s. A large one
        // stops at the file's ends: 0 on the left and 2 s on the right, where the two-second span
        // reaches 4 s.
        double start;
    };

    // Two of the four seconds shown, from 1 s; a step of the wheel moves a tenth of that.
    const Case cases[] { { -1.0f, 1.2 }, { 1.0f, 0.8 }, { -50.0f, 2.0 }, { 50.0f, 0.0 }, { 0.0f, 1.0 } };

    const auto take = toneFile ("take.wav");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.deltaX);
        ShownThumbnail shown (context, formats, transport.get());
        shown.view.loadFile (take.getFullPathName());
        shown.view.setRange ({ 1.0, 3.0 });

        // The braces set the remaining fields to zero, so only the horizontal delta can have an
        // effect.
        juce::MouseWheelDetails wheel {};
        wheel.deltaX = c.deltaX;
        auto* peer = shown.window->getWindow().getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, { 200.0f, 50.0f },
                                juce::Time::currentTimeMillis(), wheel);
        pagetest::pump (10);

        EXPECT_NEAR (shown.view.getVisibleRange().getStart(), c.start, 1.0e-9);
        // The wheel scrolls and does not zoom, so the length of the span stays the same, at the
        // file's ends too.
        EXPECT_NEAR (shown.view.getVisibleRange().getLength(), 2.0, 1.0e-9);
    }
}

TEST_F (PlaybackThumbnailTest, TheMarkerFollowsTheTransportOnlyWhileAnimating)
{
    const auto take = toneFile ("take.wav");
    openInTransport (take);
    PlaybackThumbnail view (context);
    view.attach (formats, transport.get());
    view.setSize (width, height);
    view.loadFile (take.getFullPathName());
    EXPECT_FALSE (view.isAnimating());

    view.setAnimating (true);
    transport->setPositionSeconds (3.0, false);
    EXPECT_TRUE (pagetest::pumpUntil ([&view] { return view.getMarkerBounds().getCentreX() == 300.0f; }, 30000));
    EXPECT_EQ (view.getMarkerBounds(), juce::Rectangle<float> (299.25f, 0.0f, 1.5f, (float) height));

    view.setAnimating (false);
    transport->setPositionSeconds (1.0, false);
    // Long enough for a timer that was still running to move the marker to x 100.
    pagetest::pump (300);
    EXPECT_EQ (view.getMarkerBounds().getCentreX(), 300.0f) << "a still marker";

    // Showing another span moves the marker with the time scale.
    view.setRange ({ 0.0, 2.0 });
    // The marker is placed anew from the transport's present position: 1 s at 200 pixels a second
    // is x 200. The old 3 s would be at x 600, outside the view.
    EXPECT_EQ (view.getMarkerBounds().getCentreX(), 200.0f);
}
