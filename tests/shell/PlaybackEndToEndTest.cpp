// Playback as the user does it: the real application on a private JACK server, a tone recorded
// through the sidebar's Record from Mic, then played back with the sidebar's Play button at the
// speed and transposition set on the tempo and pitch call-out's sliders, looped, analysed by the
// tuner, followed by every page's sidebar and carried over a server that goes away. What the
// program puts out is recorded by the tests' own JACK client and measured with the program's
// own tuner.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ZvtTransportSource.h"
#include "pages/recording/RecordPlaySidebar.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tuner/TunerPage.h"
#include "shell/MainComponent.h"
#include "support/ComponentById.h"
#include "support/JackTestClient.h"
#include "support/TestSignals.h"
#include "support/WavTake.h"
#include "tuner/TunerTestSupport.h"

#include "PlaybackProgramOnJackFixture.h"
#include "HeardAudio.h"
#include "PlaybackControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

using zvtest::JackTestClient;

namespace
{
constexpr int rate = shelltest::jackRate, period = shelltest::jackPeriod;

/** How long a sidebar may take to follow a change made elsewhere: its 250 ms refresh, with
    slack for a loaded machine. A sidebar that never follows still fails. */
constexpr int followMs = 2500;

constexpr double toneHz = 440.0, toneSeconds = 2.0;
constexpr float toneLevel = 0.5f;

/** Where a tone of toneLevel sounds in channel 0 from a frame on: from the first to the end of
    the last 5 ms window whose peak reaches a fifth of the level; empty when none does. */
juce::Range<int> soundingSpan (const juce::AudioBuffer<float>& heard, int from = 0)
{
    const int window = rate / 200;
    int first = -1, last = -1;

    for (int at = juce::jmax (0, from); at + window <= heard.getNumSamples(); at += window)
    {
        if (heard.getMagnitude (0, at, window) >= 0.2f * toneLevel)
        {
            first = first < 0 ? at : first;
            last = at + window;
        }
    }

    return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last);
}

/** The span without its first and last tenth: the steady part of a stretched tone. */
juce::Range<int> middleOf (juce::Range<int> span)
{
    const int tenth = span.getLength() / 10;
    return { span.getStart() + tenth, span.getEnd() - tenth };
}

juce::AudioBuffer<float> framesOf (const juce::AudioBuffer<float>& heard, juce::Range<int> frames)
{
    juce::AudioBuffer<float> out (1, frames.getLength());
    out.copyFrom (0, 0, heard, 0, frames.getStart(), frames.getLength());
    return out;
}

/** The median note the program's tuner reads in some frames of what was heard. */
double noteIn (const juce::AudioBuffer<float>& heard, juce::Range<int> frames)
{
    return tunertest::medianNote (framesOf (heard, frames), rate);
}

/** The largest step from one sample to the next in the frames, leaving out the steps next to a
    stretch the client missed. */
float largestStep (const juce::AudioBuffer<float>& heard, juce::Range<int> frames, const juce::Array<juce::Range<int>>& missed)
{
    const auto* x = heard.getReadPointer (0);
    float largest = 0.0f;

    for (int i = frames.getStart() + 1; i < frames.getEnd(); ++i)
        if (! shelltest::touchesMissedFrames ({ i - 1, i + 1 }, missed))
            largest = juce::jmax (largest, std::abs (x[i] - x[i - 1]));

    return largest;
}

/** The quietest 5 ms window in the frames (its peak), leaving out the windows the client missed. */
float quietestWindow (const juce::AudioBuffer<float>& heard, juce::Range<int> frames, const juce::Array<juce::Range<int>>& missed)
{
    const int window = rate / 200;
    float quietest = 1.0f;

    for (int at = frames.getStart(); at + window <= frames.getEnd(); at += window)
        if (! shelltest::touchesMissedFrames ({ at, at + window }, missed))
            quietest = juce::jmin (quietest, heard.getMagnitude (0, at, window));

    return quietest;
}

/** The last frame whose sample is above the 16-bit floor; -1 when none is. */
int lastSoundingFrame (const juce::AudioBuffer<float>& heard)
{
    for (int i = heard.getNumSamples(); --i >= 0;)
        if (std::abs (heard.getSample (0, i)) > 0.01f)
            return i;

    return -1;
}

/** What the test client heard on the program's first output from a moment on. */
struct Heard
{
    juce::AudioBuffer<float> samples;
    juce::Array<juce::Range<int>> missed;
    int endNoticed = -1;   // the frames heard when the transport's reached-end was first seen
};
} // namespace

/** The real application on a JACK server at 48 kHz in a scratch home of its own, the test client
    recording its first output, and a second client that plays a tone into its first input. */
class PlaybackOnJack : public shelltest::PlaybackProgramOnJack
{
protected:
    Heard heardSoFar() const   { return { client.getRecording(), client.getMissedStretches() }; }

    /** Waits until a take has opened for playback, and reads it back. */
    zvtest::WavTake openedTake()
    {
        juce::File file;
        EXPECT_TRUE (shelltest::pumpUntil ([&]
                                           {
                                               file = juce::File (bridge->getPlaybackFilePath());
                                               return file.existsAsFile() && transport->isLoaded() && transport->getLengthSeconds() > 0.0;
                                           },
                                           deadlineMs))
            << "the take did not open for playback";
        return zvtest::readWav (file);
    }

    /** Records through the main window's Record from Mic: a third of a second of silence, then
        the tone for toneSeconds up to the stop, so the take ends while the tone sounds. The
        take, once it has opened for playback. */
    zvtest::WavTake recordTone()
    {
        auto& record = controls().button ("Record from Mic");
        click (record);
        EXPECT_TRUE (ActionBridge::isRecording());
        letPlay (0.3);
        startTone();
        letPlay (toneSeconds);
        click (record);
        EXPECT_FALSE (ActionBridge::isRecording());
        player.close();
        return openedTake();
    }

    /** The main window's sidebar and the call-out it opens. */
    playbacktest::Controls controls()
    {
        return { *main->getRecordSidebar(), [this] (juce::Point<float> at, bool down, int gapMs) { mouseAt (at, down, gapMs); },
                 [this] () -> juce::Component* { return main->getPitchStretchCallOut(); }, missingButton };
    }

    /** A mouse event through the main window's peer at a point of the screen. */
    void mouseAt (juce::Point<float> screen, bool down, int gapMs)
    {
        auto* peer = main->getPeer();
        ASSERT_NE (peer, nullptr);
        eventTime += gapMs;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (screen),
                                down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                eventTime);
    }

    void click (juce::Button& button)   { controls().click (button); }

    /** Plays the open file from its start with the sidebar's Play button until the transport has
        reached the end; what the output played from the press on. */
    Heard playToTheEnd (double expectedSeconds)
    {
        bridge->rewindPlayback();
        listen();
        auto& play = controls().button ("Play");
        click (play);
        EXPECT_TRUE (bridge->isFilePlaying());

        const bool ended = JackTestClient::waitUntil ([this] { return transport->hasReachedEnd(); }, (int) (expectedSeconds * 1000.0) + deadlineMs);
        const int endNoticed = client.getNumRecorded();
        EXPECT_TRUE (ended) << "the transport never reached the end";
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return ! play.getToggleState(); }, deadlineMs)) << "the Play button stays on";
        EXPECT_FALSE (bridge->isFilePlaying());
        letPlay (0.3);

        auto heard = heardSoFar();
        heard.endNoticed = endNoticed;
        return heard;
    }

};

//==============================================================================
struct SpeedCase
{
    const char* name;
    double speed, halfSteps;
    double lengthFactor;   // how much longer the output lasts than the take
};

constexpr SpeedCase speedCases[] = {
    { "half speed", -50.0, 0.0, 2.0 },
    { "two half-steps up at speed 0", 0.0, 2.0, 1.0 },
    { "a quarter of the speed", -75.0, 0.0, 4.0 },
    { "double speed", 100.0, 0.0, 0.5 },
};

// A recorded tone played at the speed and transposition set with the call-out's sliders: the
// output lasts as the speed says, at the pitch the half-steps say.
TEST_F (PlaybackOnJack, TheSlidersSetTheLengthAndPitchThatTheOutputPlays)
{
    launch ("playback-speed-home");
    ASSERT_FALSE (HasFatalFailure());
    const auto take = recordTone();
    ASSERT_TRUE (take.ok);
    const auto recorded = soundingSpan (take.samples);
    ASSERT_GT (recorded.getLength(), rate) << "the take holds too little of the tone";

    for (const auto& c : speedCases)
    {
        SCOPED_TRACE (c.name);
        auto ui = controls();
        ui.setSlider ("Speed", c.speed);
        ui.setSlider ("Half-Steps", c.halfSteps);
        ui.closeCallOut();
        EXPECT_EQ (state->playbackRate, c.speed);
        EXPECT_EQ (transport->getTempoPercent(), c.speed);

        const auto heard = playToTheEnd (take.seconds() * c.lengthFactor);
        const auto span = soundingSpan (heard.samples);
        ASSERT_GT (span.getLength(), 0) << "nothing was heard";

        const double expected = recorded.getLength() * c.lengthFactor;
        std::printf ("%s: the output lasts %.3f x the take's tone, reads %+.2f cents from the note\n", c.name,
                     span.getLength() / (double) recorded.getLength(), 100.0 * (noteIn (heard.samples, middleOf (span)) - 69.0 - c.halfSteps));
        EXPECT_NEAR (span.getLength(), expected, 0.03 * expected + rate / 100)
            << "heard " << span.getLength() << " frames for a take of " << recorded.getLength();
        EXPECT_NEAR (100.0 * noteIn (heard.samples, middleOf (span)), 100.0 * (69.0 + c.halfSteps), 1.0)
            << "(in cents)";
    }
}

// The end of the file is noticed within the transport's 200 ms poll of the last heard sample
// (and the device's buffering), and the Play button goes off.
TEST_F (PlaybackOnJack, TheEndOfTheFileIsNoticedSoonAfterItsLastSampleAndPlayGoesOff)
{
    launch ("playback-end-home");
    ASSERT_FALSE (HasFatalFailure());
    const auto take = recordTone();
    ASSERT_TRUE (take.ok);

    const auto heard = playToTheEnd (take.seconds());
    const int last = lastSoundingFrame (heard.samples);
    ASSERT_GT (last, 0) << "nothing was heard";
    const double late = (heard.endNoticed - last) / (double) rate;
    std::printf ("the end was noticed %.0f ms after the last heard sample\n", 1000.0 * late);
    EXPECT_LE (late, 0.2 + 4.0 * period / rate + 0.05);
    EXPECT_FALSE (controls().button ("Play").getToggleState());
}

// Loop on, over the take's second second: the output repeats it without a gap or a click.
TEST_F (PlaybackOnJack, ALoopRepeatsWithoutAGapOrAClick)
{
    launch ("playback-loop-home");
    ASSERT_FALSE (HasFatalFailure());
    const auto take = recordTone();
    ASSERT_TRUE (take.ok);

    // The range first: one set while looping with the playhead outside it starts playback there.
    bridge->setPlaybackLoopRange (1.0, 1.0);
    auto& loop = controls().button ("Loop");
    click (loop);
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return loop.getToggleState(); }, deadlineMs)) << "Loop is not lit";
    EXPECT_TRUE (state->config.loop_playback);
    bridge->rewindPlayback();
    EXPECT_FALSE (bridge->isFilePlaying());

    listen();
    auto& play = controls().button ("Play");
    click (play);
    letPlay (3.6);
    EXPECT_TRUE (bridge->isFilePlaying());
    EXPECT_FALSE (transport->hasReachedEnd()) << "a loop never ends";
    const int stopped = client.getNumRecorded();
    click (play);
    EXPECT_FALSE (bridge->isFilePlaying());

    const auto heard = heardSoFar();
    const auto span = soundingSpan (heard.samples);
    ASSERT_GT (span.getLength(), 0) << "nothing was heard";
    const juce::Range<int> looped (span.getStart() + rate / 50, stopped - 4 * period);
    ASSERT_GT (looped.getLength(), 3 * rate) << "fewer than three rounds were heard";

    const float peak = heard.samples.getMagnitude (0, looped.getStart(), looped.getLength());
    const float sineStep = 2.0f * peak * (float) std::sin (juce::MathConstants<double>::pi * toneHz / rate);
    const float step = largestStep (heard.samples, looped, heard.missed), quietest = quietestWindow (heard.samples, looped, heard.missed);
    std::printf ("looped %.2f s: the largest step %.4f (a sine's %.4f), the quietest 5 ms %.3f of a peak of %.3f\n",
                 looped.getLength() / (double) rate, step, sineStep, quietest, peak);
    EXPECT_LE (step, 1.5f * sineStep) << "a click";
    EXPECT_GE (quietest, 0.25f * peak) << "a gap";
    const auto silent = shelltest::firstSilentStretch (heard.samples, looped, rate, heard.missed);
    EXPECT_TRUE (silent.isEmpty()) << "silent at frames " << silent.getStart() << " .. " << silent.getEnd();
    EXPECT_NEAR (noteIn (heard.samples, looped), 69.0, 0.01);
}

namespace
{
juce::String labelText (juce::Component& page, const char* id)
{
    auto* label = dynamic_cast<juce::Label*> (zvtest::findById (page, id));
    return label != nullptr ? label->getText() : juce::String();
}

/** The tuner page shows A at 440 Hz (within half a hertz). */
bool readsA440 (TunerPage& page)
{
    return labelText (page, "noteNameLabel") == "A" && std::abs (labelText (page, "hertzLabel").getDoubleValue() - toneHz) < 0.5;
}
} // namespace

// Analyze File Playback routes the playback to the tuner, which reads the tone with nothing at
// the input; switched while playing, it restarts playback at once, and playback goes on from
// where it was.
TEST_F (PlaybackOnJack, AnalyzeFilePlaybackFeedsTheTunerAndTakesEffectWhilePlaying)
{
    launch ("playback-analyze-home");
    ASSERT_FALSE (HasFatalFailure());
    state->config.analyze_playback = false;

    // The take is recorded with another tab in front, so that the tuner page has not shown it.
    main->getTabs().setCurrentTabIndex (MainComponent::metroTab);
    const auto take = recordTone();
    ASSERT_TRUE (take.ok);

    main->getTabs().setCurrentTabIndex (MainComponent::tunerTab);
    auto* page = main->getTunerPage();
    ASSERT_NE (page, nullptr);
    ASSERT_TRUE (shelltest::pumpUntil ([page] { return page->isShowing(); }, deadlineMs));
    ASSERT_TRUE (shelltest::pumpUntil ([page] { return ! readsA440 (*page); }, deadlineMs)) << "the tuner page still shows the recorded tone";

    auto& analyze = controls().button ("Analyze File Playback");
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return analyze.isShowing() && ! analyze.getToggleState(); }, deadlineMs));

    // Eight seconds of tone to listen to.
    bridge->setPlaybackRate (-75.0);
    auto& play = controls().button ("Play");
    click (play);
    ASSERT_TRUE (bridge->isFilePlaying());
    letPlay (1.5);
    EXPECT_FALSE (readsA440 (*page)) << "the tuner heard the playback without analysis";

    const double before = transport->getPositionSeconds();
    click (analyze);
    EXPECT_TRUE (state->config.analyze_playback);
    EXPECT_TRUE (analyze.getToggleState());
    EXPECT_TRUE (bridge->isFilePlaying()) << "playback did not start again";
    EXPECT_TRUE (shelltest::pumpUntil ([page] { return readsA440 (*page); }, 5000))
        << "the tuner shows " << labelText (*page, "noteNameLabel") << " " << labelText (*page, "hertzLabel");
    letPlay (0.5);
    EXPECT_GT (transport->getPositionSeconds(), before) << "playback started over instead of going on";
    EXPECT_TRUE (bridge->isFilePlaying());
    EXPECT_TRUE (play.getToggleState());
}

namespace
{
enum class Shade { idle, recording, playing };

juce::Colour colourOf (Shade shade)
{
    switch (shade)
    {
        case Shade::playing:   return juce::Colour::fromFloatRGBA (0.15f, 0.15f, 0.15f, 1.0f);
        case Shade::recording: return juce::Colour::fromFloatRGBA (0.3f, 0.1f, 0.1f, 1.0f);
        case Shade::idle:      break;
    }
    return juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f);
}

/** The sidebar's own background (its buttons left out). */
juce::Colour backgroundOf (juce::Component& sidebar)
{
    return sidebar.createComponentSnapshot ({ 1, 1, 1, 1 }, false).getPixelAt (0, 0);
}

bool shows (juce::Component& sidebar, Shade shade)
{
    const auto seen = backgroundOf (sidebar), wanted = colourOf (shade);
    return std::abs (seen.getRed() - wanted.getRed()) <= 2 && std::abs (seen.getGreen() - wanted.getGreen()) <= 2
        && std::abs (seen.getBlue() - wanted.getBlue()) <= 2;
}
} // namespace

// Recording and playback started and stopped elsewhere (the controller, as a remote control or
// another page does): the sidebars of the main window, the tuner page and the Sound page light
// their buttons and show it in their background within their refresh.
TEST_F (PlaybackOnJack, EveryPagesSidebarFollowsRecordingAndPlaybackStartedElsewhere)
{
    launch ("playback-sidebars-home");
    ASSERT_FALSE (HasFatalFailure());

    // The pages show sidebars of their own when the main window's is not always on; the main
    // window's is shown as well, so all three are up at once.
    state->config.recordingSidebarAlwaysOn = false;
    state->config.recordingSidebarState = 1;
    main->getTabs().setCurrentTabIndex (MainComponent::soundTab);
    ASSERT_TRUE (shelltest::pumpUntil ([this] { return main->getSoundPage() != nullptr && main->getSoundPage()->isShowing(); }, deadlineMs));
    main->setRecordSidebarVisible (true);

    struct Page
    {
        const char* name;
        RecordPlaySidebar* sidebar;
    };
    const Page pages[] = { { "main window", main->getRecordSidebar() },
                           { "tuner page", &main->getTunerPage()->getRecordSidebar() },
                           { "Sound page", &main->getSoundPage()->getRecordPlaySidebar() } };

    const auto allFollow = [&] (const char* what, const char* buttonText, bool lit, Shade shade)
    {
        for (const auto& p : pages)
        {
            ASSERT_TRUE (p.sidebar->isVisible()) << p.name;
            auto* button = playbacktest::findButton (*p.sidebar, buttonText);
            ASSERT_NE (button, nullptr) << p.name << " has no " << buttonText;
            const auto started = juce::Time::getMillisecondCounterHiRes();
            EXPECT_TRUE (shelltest::pumpUntil ([&] { return button->getToggleState() == lit && shows (*p.sidebar, shade); }, followMs))
                << "the " << p.name << "'s sidebar does not follow " << what << " (its background is "
                << backgroundOf (*p.sidebar).toDisplayString (false) << ")";
            std::printf ("%s: the %s's sidebar followed after %.0f ms\n", what, p.name, juce::Time::getMillisecondCounterHiRes() - started);
        }
    };

    startTone();
    ASSERT_FALSE (HasFatalFailure());
    bridge->toggleRecording (false);
    ASSERT_TRUE (ActionBridge::isRecording());
    allFollow ("a recording started", "Record from Mic", true, Shade::recording);
    letPlay (toneSeconds);
    bridge->toggleRecording (false);
    ASSERT_FALSE (ActionBridge::isRecording());
    allFollow ("the recording stopped", "Record from Mic", false, Shade::idle);
    player.close();
    ASSERT_TRUE (openedTake().ok);

    bridge->setPlaybackLooping (true);
    bridge->startFilePlayback();
    ASSERT_TRUE (bridge->isFilePlaying());
    allFollow ("playback started", "Play", true, Shade::playing);
    bridge->stopFilePlayback();
    allFollow ("playback stopped", "Play", false, Shade::idle);
}

// The server goes away while a loop plays and comes back: the program's device recovery
// reopens it, playback goes on or starts again with Play, and the file is as it was.
TEST_F (PlaybackOnJack, AServerThatGoesAwayDuringPlaybackLeavesTheFileAndPlaybackGoesOn)
{
    launch ("playback-server-home");
    ASSERT_FALSE (HasFatalFailure());
    auto* manager = bridge->getAudioDeviceManager();
    const auto take = recordTone();
    ASSERT_TRUE (take.ok);
    const juce::File file (bridge->getPlaybackFilePath());
    const auto before = home.getChildFile ("take-before.wav");
    ASSERT_TRUE (file.copyFileTo (before));

    auto& play = controls().button ("Play");
    click (controls().button ("Loop"));
    click (play);
    ASSERT_TRUE (bridge->isFilePlaying());
    letPlay (1.0);

    // No client of this process may talk to the server until the program has let its dead
    // device go (the library's clean-up of dead clients would pull the state from under it).
    client.close();
    server.stop();
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { auto* d = manager->getCurrentAudioDevice();
                                                  return d == nullptr || d->getTypeName() != "JACK"; },
                                            deadlineMs));
    ASSERT_TRUE (server.start (rate, period)) << server.getLastError().toStdString();
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return bridge->isAudioDeviceRunning() && manager->getCurrentAudioDeviceType() == "JACK"; },
                                            deadlineMs))
        << "the device did not come back";

    ASSERT_TRUE (client.open());
    ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));
    listen();
    const bool wentOn = bridge->isFilePlaying();
    std::printf ("playback %s after the server came back\n", wentOn ? "went on" : "had stopped");
    if (! wentOn)
        click (play);
    EXPECT_TRUE (bridge->isFilePlaying());
    letPlay (1.5);

    const auto heard = heardSoFar();
    const juce::Range<int> lastSecond (heard.samples.getNumSamples() - rate, heard.samples.getNumSamples());
    EXPECT_GT (heard.samples.getMagnitude (0, lastSecond.getStart(), rate), 0.5f * toneLevel) << "nothing plays";
    EXPECT_NEAR (noteIn (heard.samples, lastSecond), 69.0, 0.01);
    click (play);
    EXPECT_FALSE (bridge->isFilePlaying());

    EXPECT_TRUE (file.hasIdenticalContentTo (before)) << "the take changed";
    EXPECT_TRUE (zvtest::readWav (file).ok);
}

//==============================================================================
namespace
{
constexpr double burstSeconds = 0.03;   // bursts of the tone this long, as long apart

/** Bursts of the tone, burstSeconds on and off, for the given seconds. */
juce::AudioBuffer<float> toneBursts (double seconds)
{
    auto b = zvtest::TestSignals::sine (toneHz, rate, (int) (seconds * rate), toneLevel);
    const int burst = (int) (burstSeconds * rate);

    for (int from = burst; from < b.getNumSamples(); from += 2 * burst)
        b.clear (0, from, juce::jmin (burst, b.getNumSamples() - from));

    return b;
}

/** The first burst heard from a frame on that is followed by one at the normal tempo (its next
    burst within 1.25 burst periods); -1 when none is. */
int firstBurstAtNormalTempo (const juce::AudioBuffer<float>& heard, int from)
{
    const auto onsets = zvtest::TestSignals::onsets (heard, 0, 0.2f * toneLevel, rate / 100);
    const int normalPeriod = (int) (2.0 * burstSeconds * rate);

    for (int i = 0; i + 1 < onsets.size(); ++i)
        if (onsets[i] >= from && onsets[i + 1] - onsets[i] <= normalPeriod * 5 / 4)
            return onsets[i];

    return -1;
}

double cpuSeconds()
{
    const auto fields = juce::StringArray::fromTokens (juce::File ("/proc/self/stat").loadFileAsString().fromLastOccurrenceOf (")", false, false), " ", "");
    return (double) (fields[12].getLargeIntValue() + fields[13].getLargeIntValue()) / (double) sysconf (_SC_CLK_TCK);   // utime + stime
}
} // namespace

// The figures of benchmarks/program/playback_slowed.sh: the program's CPU while a file plays at
// -50 %, and the delay from a tempo change to the output at the new tempo.
TEST_F (PlaybackOnJack, DISABLED_PlaybackFigures)
{
    const int seconds = juce::jmax (5, juce::String (std::getenv ("ZV_PLAYBACK_SECONDS")).getIntValue());
    launch ("playback-figures-home");
    ASSERT_FALSE (HasFatalFailure());

    const auto file = state->recordingsFolder.getLocalFile().getChildFile ("Bursts.wav");
    ASSERT_TRUE (zvtest::TestSignals::writeWav (toneBursts (12.0), rate, file, 16));
    ASSERT_TRUE (bridge->openPlaybackFile (file.getFullPathName(), false));
    ASSERT_TRUE (openedTake().ok);
    bridge->setPlaybackLooping (true);
    bridge->setPlaybackRate (-50.0);
    bridge->startFilePlayback();
    ASSERT_TRUE (bridge->isFilePlaying());
    letPlay (1.0);

    const double cpu0 = cpuSeconds(), wall0 = juce::Time::getMillisecondCounterHiRes();
    shelltest::pump (seconds * 1000);
    std::printf ("playback at -50 %%, %d s: %.1f %% of one core (program, JACK client threads included)\n", seconds,
                 100.0 * (cpuSeconds() - cpu0) / ((juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0));

    std::vector<double> delays;
    for (int run = 0; run < 8; ++run)
    {
        bridge->setPlaybackRate (-50.0);
        letPlay (1.0);
        listen();
        letPlay (0.5);
        const int changed = client.getNumRecorded();
        bridge->setPlaybackRate (0.0);
        letPlay (1.0);

        const int heard = firstBurstAtNormalTempo (client.getRecording(), changed);
        ASSERT_GE (heard, 0) << "the tempo did not change";
        delays.push_back (1000.0 * (heard - changed) / rate);
    }

    std::sort (delays.begin(), delays.end());
    std::printf ("tempo change heard after: median %.0f ms, worst %.0f ms (8 changes from -50 %% to 0 %%, to the first burst "
                 "at the new tempo; bursts every %.0f ms, +-%d ms for the JACK period)\n",
                 delays[delays.size() / 2], delays.back(), 2000.0 * burstSeconds, (int) std::ceil (1000.0 * period / rate));
}
