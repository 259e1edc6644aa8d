// The scrolling display's intake, timing, layout, colours, waveform and gestures, with the real
// live tuner (LiveTunerFeed) and real mouse events on a window.

#include "PageTestWindow.h"

#include "app/AppState.h"
#include "audio/pitch/PitchFunctions.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "pages/analysis/AudioLiveScrollingDisplay.h"

#include "../gallery/LiveTunerFeed.h"
#include "gallery/PlotSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

/** What the tests read of the display's private state. */
class ScrollingDisplayTestAccess
{
public:
    // Reading private members takes friendship, so the display has to name this class, which
    // therefore sits outside the unnamed namespace. The slot isn't range-checked: it must lie in 0
    // to ringSize - 1.
    static std::int64_t position (const AudioLiveScrollingDisplay& d, int slot)  { return d.positionRing[(size_t) slot].load(); }
    static float meanSquare (const AudioLiveScrollingDisplay& d, int slot)       { return d.meanSquareRing[(size_t) slot].load(); }
    // A running count of completed points, not a ring slot: point n lies in slot n % ringSize, and
    // the count less pictureStart gives the points of the current picture.
    static std::uint64_t pointsWritten (const AudioLiveScrollingDisplay& d)      { return d.pointsWritten.load(); }
    static std::uint64_t pictureStart (const AudioLiveScrollingDisplay& d)       { return d.pictureStart.load(); }
    static AudioLiveScrollingDisplay::PaintMetrics metrics (const AudioLiveScrollingDisplay& d)  { return d.computeMetrics(); }
    static AudioLiveScrollingDisplay::Palette palette (bool light)               { return AudioLiveScrollingDisplay::initPalette (light); }
    // Runs one timer callback directly, so a test can tick the display without a message loop or
    // waiting.
    static void tick (AudioLiveScrollingDisplay& d)                              { d.timerCallback(); }
    static bool timerRuns (const AudioLiveScrollingDisplay& d)                   { return d.isTimerRunning(); }
};

namespace
{
/** Components need the framework's message manager and desktop. */
class GuiTest : public ::testing::Test
{
    // A fixture member is made before the test body and destroyed after it, so displays local to
    // the body are gone before the framework shuts down.
    juce::ScopedJuceInitialiser_GUI gui;
};

// TEST_F takes the suite's name from the fixture class, so these empty types exist to group and
// filter the tests.
struct ScrollingDisplayIntake : GuiTest {};
struct ScrollingDisplayAlignment : GuiTest {};
struct ScrollingDisplayLayout : GuiTest {};
struct ScrollingDisplayColours : GuiTest {};
struct ScrollingDisplayWaveform : GuiTest {};
struct ScrollingDisplayGestures : GuiTest {};
struct ScrollingDisplayTiming : GuiTest {};

using Access = ScrollingDisplayTestAccess;
using livetuner::LiveFeed;

using plotsignals::ToneStretch;

juce::AudioBuffer<float> makeConstant (int samples, float value)
{
    juce::AudioBuffer<float> b (1, samples);
    juce::FloatVectorOperations::fill (b.getWritePointer (0), value, samples);
    return b;
}

int newestSlot (const AudioLiveScrollingDisplay& d, int age = 0)
{
    // writeIndex is the slot the next point will take, so the newest lies one behind it: with
    // index 5, age 0 is slot 4, age 4 is slot 0 and age 5 wraps to ringSize - 1. Adding ringSize
    // keeps the left side from going negative for ages below ringSize.
    return (d.writeIndex.load() + AudioLiveScrollingDisplay::ringSize - 1 - age) % AudioLiveScrollingDisplay::ringSize;
}

/** The display's colour of float components (round half to even of c x 255). */
juce::Colour colourOfTimbre (float timbre)
{
    float rgb[3] = {};
    QuorAudio::accuracyToColour (timbre, AudioLiveScrollingDisplay::timbreColourMax, rgb);
    // nearbyint follows the current rounding mode, by default half to even: 0.5 x 255 = 127.5
    // becomes 128. Values outside 0 to 1 are clamped first, as the cast to 8 bits would wrap them.
    const auto channel = [] (float c) { return (juce::uint8) (c <= 0.0f ? 0 : (c >= 1.0f ? 255 : (int) std::nearbyint (c * 255.0f))); };
    return juce::Colour (channel (rgb[0]), channel (rgb[1]), channel (rgb[2]));
}

/** A display of the given size, live (active) on the feed's tuner. */
struct LiveDisplay
{
    explicit LiveDisplay (int w = 1000, int h = 400)
    {
        // Make the LiveFeed first: activation is when the display takes over the application's
        // tuner, and a display activated before there is one completes no points.
        display.setSize (w, h);
        display.setActive (true);
    }

    AudioLiveScrollingDisplay display;
};

/** Points at least this far into the ring from the left, for point-by-point walks. */
struct Points
{
    // The three vectors run in parallel: index i is the same point in each, and its age is size -
    // 1 - i.
    std::vector<float> wave, pitch;
    std::vector<std::int64_t> position;
};

/** The held points, oldest first. */
Points heldPoints (const AudioLiveScrollingDisplay& d)
{
    Points p;
    // Until the ring has filled once, the walk covers just the slots that have been written; after
    // that it covers the whole ring.
    const auto count = (int) juce::jmin<std::uint64_t> (Access::pointsWritten (d), AudioLiveScrollingDisplay::ringSize);
    for (int age = count - 1; age >= 0; --age)
    {
        // Counting the age down puts the oldest point at index 0, so a larger index means later
        // audio.
        const int slot = newestSlot (d, age);
        p.wave.push_back (d.waveRing[(size_t) slot].load());
        p.pitch.push_back (d.pitchRing[(size_t) slot].load());
        p.position.push_back (Access::position (d, slot));
    }
    return p;
}

// Strictly above, so a value equal to the limit doesn't count. Returns -1 when nothing qualifies,
// which callers rule out before using the result as an index.
int firstIndexWhere (const std::vector<float>& values, float above)
{
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] > above)
            return (int) i;
    return -1;
}

//==============================================================================
TEST_F (ScrollingDisplayIntake, At44100HzAndTenSecondsAPointTakes432SamplesInPeakMode)
{
    LiveFeed feed (44100.0);
    LiveDisplay live;
    live.display.setTimeSpan (10.0f);
    // 44100 x 10 / 1024 = 430.7, rounded to 431. A point takes one sample more than this number,
    // hence 432.
    EXPECT_EQ (live.display.getSamplesPerPoint(), 431);

    // The first sample after a clear completes a point on its own; then every 432 samples.
    feed.feed (makeConstant (1 + 432 * 5, -0.4f), { &live.display });
    // One sample makes the first point and 5 x 432 make five more. The input is negative and the
    // stored value positive, which tells a peak of magnitudes from a signed value.
    EXPECT_EQ (Access::pointsWritten (live.display), 6u);
    EXPECT_FLOAT_EQ (live.display.waveRing[(size_t) newestSlot (live.display)].load(), 0.4f);   // |x|, peak

    // 431 samples leave the seventh point one short; the single sample after them completes it, so
    // the count carries over from block to block.
    feed.feed (makeConstant (431, -0.4f), { &live.display });
    EXPECT_EQ (Access::pointsWritten (live.display), 6u);
    feed.feed (makeConstant (1, -0.4f), { &live.display });
    EXPECT_EQ (Access::pointsWritten (live.display), 7u);
}

TEST_F (ScrollingDisplayIntake, SixSamplesPerPointAverageSignedSevenTakeThePeak)
{
    struct Case { int perPoint; float expected; };
    // A point sums samplesPerPoint + 1 samples and divides by samplesPerPoint.
    for (const auto c : { Case { 6, -0.5f * 7.0f / 6.0f }, Case { 7, 0.5f }, Case { 1, -1.0f }, Case { 2, -0.75f } })
    {
        LiveFeed feed (48000.0);
        LiveDisplay live;
        // Works back from the wanted count to the span: 6 x 1024 / 48000 = 0.128 s. Even a count
        // of 1 gives 0.0213 s, just above the lower limit of 0.02 s.
        live.display.setTimeSpan ((float) (c.perPoint * 1024) / 48000.0f);
        ASSERT_EQ (live.display.getSamplesPerPoint(), c.perPoint);

        // Four points, the first made of a single sample. The value is checked on the newest,
        // which has its full perPoint + 1 samples.
        feed.feed (makeConstant (1 + (c.perPoint + 1) * 3, -0.5f), { &live.display });
        EXPECT_EQ (Access::pointsWritten (live.display), 4u) << c.perPoint;
        EXPECT_FLOAT_EQ (live.display.waveRing[(size_t) newestSlot (live.display)].load(), c.expected) << c.perPoint;
    }
}

TEST_F (ScrollingDisplayIntake, PlotsTheChosenInputChannelClampedToTheDevice)
{
    struct Case { int setting; float expected; };

    // With two channels, 5 lands on the last one and -3 on the first, so a setting saved for a
    // larger device still reads a channel that exists.
    for (const auto c : { Case { 0, 0.25f }, Case { 1, 0.75f }, Case { 5, 0.75f }, Case { -3, 0.25f } })
    {
        LiveFeed feed (48000.0);
        LiveDisplay live;
        live.display.setInputChannel (c.setting);

        juce::AudioBuffer<float> in (2, 2000), out (2, 2000);
        juce::FloatVectorOperations::fill (in.getWritePointer (0), 0.25f, 2000);
        juce::FloatVectorOperations::fill (in.getWritePointer (1), 0.75f, 2000);
        // Calls the device callback directly, with different levels in the two channels. 2000
        // samples are enough for several points of 470, so the newest slot holds a finished one.
        live.display.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 2, out.getArrayOfWritePointers(), 2, 2000, {});

        EXPECT_FLOAT_EQ (live.display.waveRing[(size_t) newestSlot (live.display)].load(), c.expected) << c.setting;
    }
}

TEST_F (ScrollingDisplayIntake, ClearingEmptiesTheRingsAndKeepsTheWriteIndex)
{
    LiveFeed feed (48000.0);
    LiveDisplay live;
    feed.feed (plotsignals::toneStretches (48000.0, { { 440.0, 0.3, 1.0 } }), { &live.display });
    // Gives the points real pitches and timbres first, so the clear below has something to remove
    // from each ring.
    live.display.resolvePendingPoints();

    const int index = live.display.writeIndex.load();
    ASSERT_GT (index, 50);
    // The start of a device is what clears the picture; it takes a null device here.
    live.display.audioDeviceAboutToStart (nullptr);

    EXPECT_EQ (live.display.writeIndex.load(), index);
    for (int i = 0; i < AudioLiveScrollingDisplay::ringSize; ++i)
    {
        ASSERT_EQ (live.display.waveRing[(size_t) i].load(), 0.0f);
        ASSERT_EQ (live.display.pitchRing[(size_t) i].load(), 0.0f);
        // Empty differs by ring: wave and pitch go to 0, while timbre goes to -1, since 0 and
        // above are brightness values.
        ASSERT_EQ (live.display.timbreRing[(size_t) i].load(), -1.0f);
    }

    // The next point goes to the kept slot, and a resolving pass leaves the old picture alone.
    feed.feed (makeConstant (1, 0.5f), { &live.display });
    // One sample is enough, since the first sample after a clear completes a point on its own.
    EXPECT_EQ (live.display.writeIndex.load(), index + 1);
    EXPECT_FLOAT_EQ (live.display.waveRing[(size_t) index].load(), 0.5f);
    live.display.resolvePendingPoints();
    // These slots held resolved pitches before the clear. The tuner may still have history for
    // their time, but they no longer belong to the picture and have to stay at 0.
    for (int i = 0; i < index; ++i)
        ASSERT_EQ (live.display.pitchRing[(size_t) i].load(), 0.0f) << i;
}

TEST_F (ScrollingDisplayIntake, ClearsFromTheDeviceThreadLeaveNoOldPitchesBehind)
{
    // The device thread feeds and now and then restarts the picture while the message thread
    // resolves as fast as it can: no slot of an old picture gets a pitch after its clear.
    LiveFeed feed (48000.0);
    LiveDisplay live;
    live.display.setTimeSpan (0.5f);   // 24 samples a point: the ring turns over quickly
    const auto signal = plotsignals::toneStretches (48000.0, { { 440.0, 0.3, 0.25 } });
    std::atomic<bool> done { false };

    // Stands in for the device thread. It works on the locals by reference, so it has to be joined
    // before they go out of scope.
    std::thread device ([&]
    {
        for (int round = 0; round < 40; ++round)
        {
            feed.feed (signal, { &live.display });
            // Clears after rounds 2, 5 and so on up to 38. Round 39 feeds once more, so the last
            // picture ends up holding one signal of 12000 samples, 500 points at 24 samples each.
            if (round % 3 == 2)
                live.display.audioDeviceAboutToStart (nullptr);
        }
        done = true;
    });

    while (! done)
        live.display.resolvePendingPoints();
    // Joining before the last pass means nothing else writes any more, so the checks below see a
    // settled state.
    device.join();
    live.display.resolvePendingPoints();

    const auto start = Access::pictureStart (live.display), written = Access::pointsWritten (live.display);
    // A picture that filled the ring would leave no cleared slot to look at, and the loop below
    // would check nothing.
    ASSERT_LT (written - start, (std::uint64_t) AudioLiveScrollingDisplay::ringSize);
    // Goes through the slots from the end of the current picture up to a full ring after its
    // start. They have been cleared and not written since, so any pitch there would come from an
    // older picture.
    for (auto point = written; point < start + AudioLiveScrollingDisplay::ringSize; ++point)
    {
        const auto slot = (size_t) (point % AudioLiveScrollingDisplay::ringSize);
        ASSERT_EQ (live.display.pitchRing[slot].load(), 0.0f) << slot;
        ASSERT_EQ (live.display.timbreRing[slot].load(), -1.0f) << slot;
    }
}

TEST_F (ScrollingDisplayIntake, FrozenAndHiddenDisplaysTakeNothingAndSilenceTheirOutputs)
{
    struct Case { bool active, frozen; };
    // Either condition alone stops the intake: frozen while active, and inactive whether frozen or
    // not.
    for (const auto c : { Case { true, true }, Case { false, false }, Case { false, true } })
    {
        LiveFeed feed (48000.0);
        AudioLiveScrollingDisplay display;
        display.setSize (400, 200);
        display.setActive (c.active);
        display.setFrozen (c.frozen);

        juce::AudioBuffer<float> in (1, 5000), out (2, 5000);
        juce::FloatVectorOperations::fill (in.getWritePointer (0), 0.5f, 5000);
        // The outputs start at 1, so the silence checked below must have been written by the
        // callback; buffers left alone would fail.
        juce::FloatVectorOperations::fill (out.getWritePointer (0), 1.0f, 5000);
        juce::FloatVectorOperations::fill (out.getWritePointer (1), 1.0f, 5000);
        display.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 1, out.getArrayOfWritePointers(), 2, 5000, {});

        EXPECT_EQ (Access::pointsWritten (display), 0u);
        // Slot 0 would show even an unfinished point, so 0 here means that no sample was taken at
        // all.
        EXPECT_EQ (display.waveRing[0].load(), 0.0f);
        EXPECT_EQ (out.getMagnitude (0, 5000), 0.0f);
    }
}

TEST_F (ScrollingDisplayIntake, AnyTimeSpanAtAnyRateKeepsAPointAtLeastOneSample)
{
    for (const double rate : { 22050.0, 44100.0, 48000.0, 96000.0 })
        for (const float span : { 0.02f, 35.0f, 0.001f, 500.0f, 0.0f, -3.0f })
        {
            LiveFeed feed (rate);
            LiveDisplay live;
            live.display.setTimeSpan (span);
            const int perPoint = live.display.getSamplesPerPoint();
            const float clamped = juce::jlimit (0.02f, 35.0f, span);

            EXPECT_GE (perPoint, 1) << rate << " " << span;
            // The limit alone isn't enough: at 22050 Hz, 0.02 s gives 22050 x 0.02 / 1024 = 0.43,
            // which rounds to 0. The floor of 1 keeps the averaging from dividing by zero.
            EXPECT_EQ (perPoint, juce::jmax (1, (int) lrintf ((float) (rate * clamped / 1024.0)))) << rate << " " << span;
            // The reported span is worked back from the rounded count, so it can differ from the
            // one set: one sample per point at 22050 Hz reads 1024 / 22050 = 0.046 s.
            EXPECT_FLOAT_EQ (live.display.getTimeSpan(), (float) (perPoint * 1024 / rate)) << rate << " " << span;

            feed.feed (makeConstant (4000, 0.3f), { &live.display });
            EXPECT_TRUE (std::isfinite (live.display.waveRing[(size_t) newestSlot (live.display)].load()));
        }
}

TEST_F (ScrollingDisplayIntake, WithoutATunerTheSpanIsKeptAsGivenAndNoPointCompletes)
{
    AudioLiveScrollingDisplay display;
    display.setActive (true);
    display.setTimeSpan (0.1f);
    // With no tuner there is no rate to convert the span with, so the count stays at its initial
    // 431.
    EXPECT_EQ (display.getSamplesPerPoint(), 431);
    EXPECT_FLOAT_EQ (display.getTimeSpan(), 0.1f) << "the slider shows the stored span before the engine runs";

    juce::AudioBuffer<float> in (1, 3000), out (1, 3000);
    juce::FloatVectorOperations::fill (in.getWritePointer (0), 0.5f, 3000);
    display.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 1, out.getArrayOfWritePointers(), 1, 3000, {});
    // 3000 samples are several points' worth, yet the index stays put. The running peak is still
    // written to the current slot, as the next check shows.
    EXPECT_EQ (display.writeIndex.load(), 0);
    EXPECT_FLOAT_EQ (display.waveRing[0].load(), 0.5f);
}

TEST_F (ScrollingDisplayIntake, ATunerHandedOverLaterStampsThePointsFromThen)
{
    // Activated before the engine made its tuner: the device thread never looks one up itself.
    AudioLiveScrollingDisplay display;
    display.setActive (true);
    LiveFeed feed (48000.0);
    // The engine has a tuner by now, but this display was activated before it and wasn't given it,
    // so these samples complete no point.
    feed.feed (makeConstant (3000, 0.3f), { &display });
    EXPECT_EQ (Access::pointsWritten (display), 0u);

    display.setTuner (&feed.getTuner());
    feed.feed (plotsignals::toneStretches (48000.0, { { 440.0, 0.3, 1.0 } }), { &display });
    ASSERT_GT (Access::pointsWritten (display), 50u);

    // The points stand on the tuner's input clock, and its history gives them their pitch.
    const auto newest = heldPoints (display).position.back();
    EXPECT_LT (newest, feed.getSamplesFed());
    // The newest point stands at the middle of its samples, about half a point before its end, and
    // up to one unfinished point may follow it. That is some 1.5 points behind the input, within
    // the 2 allowed.
    EXPECT_GT (newest, feed.getSamplesFed() - 2 * (display.getSamplesPerPoint() + 1));
    display.resolvePendingPoints();
    // Looks 40 points back, some 0.4 s, because the newest points still wait for the tuner's next
    // frames and have no pitch yet.
    EXPECT_NEAR (display.pitchRing[(size_t) newestSlot (display, 40)].load(), feed.getTuner().frequencyToNote (440.0), 0.05);

    // Stopping takes the tuner back: activating again hands over the application's one.
    display.setActive (false);
    display.setActive (true);
    const auto written = Access::pointsWritten (display);
    feed.feed (makeConstant (3000, 0.3f), { &display });
    EXPECT_GT (Access::pointsWritten (display), written);
}

TEST_F (ScrollingDisplayIntake, ASpanGivenBeforeTheTunerTakesItsRateOnActivation)
{
    // perPoint is the count after the first setActive (true) that follows the feed,
    // perPointReactivated the one after switching off and on again.
    struct Case { float span; bool activeBefore; int perPoint, perPointReactivated; };
    const Case cases[] {
        { 5.0f,  false, 234,  234 },   // lrintf (48000 x 5 / 1024)
        { 0.1f,  false, 5,    5 },
        { 50.0f, false, 1641, 1641 },  // clamped to 35 s first
        { 5.0f,  true,  431,  234 },   // already active: applied at the next activation
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.span << (c.activeBefore ? " active" : ""));
        AudioLiveScrollingDisplay display;
        display.setActive (c.activeBefore);
        // No tuner exists at this moment, so the span is kept as given and the count can't follow
        // it yet.
        display.setTimeSpan (c.span);

        LiveFeed feed (48000.0);
        // Does nothing if the display is already active, so the last row keeps 431 here and gets
        // 48000 x 5 / 1024 = 234 from the off and on below.
        display.setActive (true);
        EXPECT_EQ (display.getSamplesPerPoint(), c.perPoint);

        if (! c.activeBefore)
        {
            EXPECT_FLOAT_EQ (display.getTimeSpan(), (float) (c.perPoint * 1024 / 48000.0));
        }

        display.setActive (false);
        display.setActive (true);
        EXPECT_EQ (display.getSamplesPerPoint(), c.perPointReactivated);
    }
}

//==============================================================================
// Where each point's pitch comes from.

TEST_F (ScrollingDisplayAlignment, ThePitchStepsWithinAHopOfTheLevelStep)
{
    LiveFeed feed (48000.0);
    LiveDisplay live;
    feed.feed (plotsignals::toneStretches (48000.0, { { 440.0, 0.1, 2.5 }, { 457.0, 0.316, 2.5 } }), { &live.display });
    live.display.resolvePendingPoints();

    // The tuner's smoother glides to the new note; the frame centred on the step holds both
    // tones, so the trace is a quarter of the way there about where the level steps.
    const auto p = heldPoints (live.display);
    // 0.2 lies between the two amplitudes, 0.1 and 0.316, so the first peak above it marks the
    // change of level.
    const int levelStep = firstIndexWhere (p.wave, 0.2f);
    ASSERT_GT (levelStep, 40);
    // 30 points, about 0.3 s, before the step the smoother has long settled on the first tone. The
    // check above for more than 40 points keeps this index valid.
    const float oldPitch = p.pitch[(size_t) (levelStep - 30)];
    ASSERT_NEAR (oldPitch, feed.getTuner().frequencyToNote (440.0), 0.02);

    // 457 Hz lies about 0.66 semitones above 440 Hz, so the line crossed is near note 69.16.
    const float quarterWay = oldPitch + 0.25f * (float) (feed.getTuner().frequencyToNote (457.0) - oldPitch);
    const int pitchStep = firstIndexWhere (p.pitch, quarterWay);

    ASSERT_GT (pitchStep, 0);
    // Compares positions on the tuner's input clock instead of point numbers, so the limit stays
    // at 2048 samples, 43 ms at 48 kHz, whatever a point's size.
    EXPECT_LE (std::abs (p.position[(size_t) pitchStep] - p.position[(size_t) levelStep]), 2048)
        << "level step at point " << levelStep << ", pitch step at point " << pitchStep;
}

TEST_F (ScrollingDisplayAlignment, ATraceFromSilenceStartsWithItsSound)
{
    LiveFeed feed (48000.0);
    LiveDisplay live;
    feed.feed (plotsignals::toneStretches (48000.0, { { 0.0, 0.0, 2.0 }, { 330.0, 0.3, 2.0 } }), { &live.display });
    live.display.resolvePendingPoints();

    const auto p = heldPoints (live.display);
    const int onset = firstIndexWhere (p.wave, 0.01f);
    const int firstPitch = firstIndexWhere (p.pitch, 0.0f);
    // Rules out both a missing onset, which gives -1, and one at the very first point, which would
    // mean that the leading silence wasn't silent.
    ASSERT_GT (onset, 0);
    ASSERT_GT (firstPitch, 0);

    // The pitch may not come before its sound, as it would if points took the note of a frame that
    // reaches ahead into the tone; the line below limits how late it may come.
    EXPECT_GE (firstPitch, onset);
    EXPECT_LE (p.position[(size_t) firstPitch] - p.position[(size_t) onset], 2048);
}

TEST_F (ScrollingDisplayAlignment, EveryResolvedPitchIsTheTunersHistoryAtThePoint)
{
    LiveFeed feed (48000.0);
    LiveDisplay live;
    // Resolved every 50 ms of audio, as the timer does while the tuner runs on: a pitch given
    // before the tuner cleared the end of a note follows the history.
    auto signal = plotsignals::toneStretches (48000.0, { { 0.0, 0.0, 0.5 }, { 392.0, 0.2, 1.5 }, { 0.0, 0.0, 0.7 }, { 523.25, 0.3, 1.5 } });
    // 2400 samples are 50 ms at 48 kHz. Resolving between the feeds lets points get a pitch that
    // the tuner later withdraws, a state that one pass at the end would never see.
    for (int first = 0; first < signal.getNumSamples(); first += 2400)
    {
        const int n = juce::jmin (2400, signal.getNumSamples() - first);
        // This buffer refers to the signal's samples from first onwards without copying them, so
        // the signal has to outlive the call.
        feed.feed (juce::AudioBuffer<float> (signal.getArrayOfWritePointers(), 1, first, n),
                   { &live.display });
        live.display.resolvePendingPoints();
    }

    const auto& tuner = feed.getTuner();
    const auto p = heldPoints (live.display);
    int resolved = 0, pending = 0;

    for (size_t i = 0; i < p.pitch.size(); ++i)
    {
        // Turns the index, oldest first, back into an age and so into the ring slot, for the
        // values that Points doesn't carry.
        const int slot = newestSlot (live.display, (int) (p.pitch.size() - 1 - i));
        QuorAudio::TunerHistoryPoint history;
        const auto lookup = tuner.findHistoryPoint (p.position[i], history);

        // Pending is a special value and not a pitch. It is allowed just while the tuner has no
        // frame for that position yet.
        if (p.pitch[i] == AudioLiveScrollingDisplay::pendingPitch)
        {
            EXPECT_EQ (lookup, QuorAudio::AudioTuner::HistoryLookup::notYet) << i;
            ++pending;
            continue;
        }

        // History that the tuner no longer holds has to show as no pitch, not keep an earlier one.
        if (lookup == QuorAudio::AudioTuner::HistoryLookup::gone)
        {
            EXPECT_EQ (p.pitch[i], 0.0f) << i;
            continue;
        }

        ASSERT_EQ (lookup, QuorAudio::AudioTuner::HistoryLookup::found) << i;
        // The gate is applied to the point's own mean square, so a quiet point shows 0 even where
        // the history has a note. A negative note also becomes 0, the ring's value for no pitch,
        // while the timbre is taken over in either case.
        const bool sounding = tuner.passesLevelGate ((double) Access::meanSquare (live.display, slot));
        EXPECT_EQ (p.pitch[i], sounding ? juce::jmax (0.0f, history.note) : 0.0f) << i;
        EXPECT_EQ (live.display.timbreRing[(size_t) slot].load(), history.brightness) << i;
        ++resolved;
    }

    // Only the newest few points wait for the tuner's next frames.
    EXPECT_GT (resolved, 400);
    EXPECT_GT (pending, 0);
    EXPECT_LT (pending * (live.display.getSamplesPerPoint() + 1), 8192 + 2048);
}

TEST_F (ScrollingDisplayAlignment, APointIsPlacedAtTheMiddleOfItsSamples)
{
    LiveFeed feed (48000.0);
    LiveDisplay live;
    const int perPoint = live.display.getSamplesPerPoint() + 1;   // 470 at 48 kHz
    // The 100 samples beyond the tenth full point start one that isn't finished, and blocks of 333
    // never line up with points of 470, so a position has to be right for a point ending inside a
    // block.
    feed.feed (makeConstant (1 + perPoint * 10 + 100, 0.2f), { &live.display }, 333);   // points straddle blocks

    // After a clear the first point is sample 0 alone; point k ends at sample k x perPoint.
    for (int k = 0; k <= 10; ++k)
        EXPECT_EQ (Access::position (live.display, k), k == 0 ? 0 : (std::int64_t) (k * perPoint - (perPoint - 1) / 2)) << k;
}

TEST_F (ScrollingDisplayAlignment, HostileInputsLeaveEveryRingFiniteAndThePaintSound)
{

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& s : plotsignals::hostileInputs())
            for (const float span : { 10.0f, 0.05f })
            {
                LiveFeed feed (rate);
                LiveDisplay live (600, 300);
                live.display.setTimeSpan (span);

                feed.feed (plotsignals::render (s, rate, 2.0), { &live.display });
                // Freezing comes after the feed, since a frozen display takes no input.
                live.display.setFrozen (true);   // the paint resolves

                const auto image = plotsignals::paintToImage (live.display);
                EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (0xff292929)) << s.name;
                // Goes through the whole ring, slots never written included, since a NaN or
                // infinity in any of them could reach the paint's coordinates.
                for (int i = 0; i < AudioLiveScrollingDisplay::ringSize; ++i)
                {
                    ASSERT_TRUE (std::isfinite (live.display.waveRing[(size_t) i].load())) << s.name << " " << rate;
                    ASSERT_TRUE (std::isfinite (live.display.pitchRing[(size_t) i].load())) << s.name << " " << rate;
                    ASSERT_TRUE (std::isfinite (live.display.timbreRing[(size_t) i].load())) << s.name << " " << rate;
                }
            }
}

//==============================================================================
TEST_F (ScrollingDisplayLayout, ResizedSetsTheFontHeightsTheStaffUnitAndTheHints)
{
    struct Case { int w, h, plotSize; bool staff; int clef; float small, large, unit; };
    // The staff rows show the unit's rule: the height left after a margin of 148, 100 or 50,
    // divided by 15 for clef 1 or by 21 for clef 0. The small font is twice the unit, held between
    // 5 and 22: a unit of 10 gives 20, and 16.8 would give 33.6 and is cut to 22. A unit of -1
    // marks rows where it isn't checked.
    const Case cases[] {
        { 1000, 400, 0, false, 1, 18.0f, 20.0f, -1.0f },
        { 500,  400, 0, false, 1, 16.0f, 20.0f, -1.0f },
        { 1000, 800, 2, false, 1, 28.0f, 24.0f, -1.0f },
        { 1000, 100, 2, false, 1, 12.0f, 16.0f, -1.0f },
        { 1000, 100, 1, false, 1, 12.0f, 14.0f, -1.0f },
        { 800,  400, 0, true,  1, 22.0f, 26.0f, (400.0f - 148.0f) / 15.0f },
        { 800,  400, 0, true,  0, 22.0f, 26.0f, (400.0f - 148.0f) / 21.0f },
        { 800,  250, 0, true,  1, 20.0f, 18.0f, 150.0f / 15.0f },
        { 800,  120, 0, true,  0, juce::jlimit (5.0f, 22.0f, 2.0f * 70.0f / 21.0f), 18.0f, 70.0f / 21.0f },
    };

    auto& config = AppState::getInstance()->config;
    // The configuration is shared by the whole application, so the clef is put back at the end for
    // the tests that follow.
    const int savedClef = config.clef_mode;

    for (const auto& c : cases)
    {
        config.clef_mode = c.clef;
        AudioLiveScrollingDisplay display;
        // Plot size and staff mode are set before setSize, since the heights are worked out when
        // the component is resized.
        display.pitchPlotSize = c.plotSize;
        if (c.staff)
            display.setStaffMode();
        display.setSize (c.w, c.h);

        EXPECT_FLOAT_EQ (display.smallFontHeight, c.small) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ (display.largeFontHeight, c.large) << c.w << "x" << c.h;
        if (c.unit > 0.0f)
        {
            EXPECT_FLOAT_EQ (display.staffUnit, c.unit) << c.w << "x" << c.h;
        }
        // The hints share the bottom strip, one in each half with 4 pixels at both ends: at a
        // width of 1000 they span 4 to 496 and 504 to 996.
        EXPECT_EQ (display.chrome.freezeHint.getBounds(), juce::Rectangle<int> (4, c.h - 18, c.w / 2 - 8, 13));
        EXPECT_EQ (display.chrome.expandHint.getBounds(), juce::Rectangle<int> (c.w / 2 + 4, c.h - 18, c.w / 2 - 8, 13));
    }

    config.clef_mode = savedClef;
}

TEST_F (ScrollingDisplayLayout, PaintMetricsFollowTheWidthAndTheLabelColumn)
{
    // The points are what remains of the width after the label column and 10 pixels, divided by
    // the bar width: (1000 - 44 - 10) / 1 = 946 and (3000 - 10 - 10) / 3 = 993. At a width of 30
    // the remainder is 30 - 32 - 10 = -12, which has to become 0.
    struct Case { int w, h; bool pitch; int bar, column, points; };
    const Case cases[] {
        { 1000, 400, true,  1, 44, 946 },    // Lc = rint (2 x 20 + 4)
        { 1000, 400, false, 1, 10, 980 },
        { 2100, 400, true,  3, 44, 682 },    // lrintf (2046 / 3)
        { 3000, 400, false, 3, 10, 993 },
        { 5000, 400, false, 5, 10, 996 },
        { 30,   200, true,  1, 32, 0 },      // nothing fits: no points, not a negative count
    };

    for (const auto& c : cases)
    {
        AudioLiveScrollingDisplay display;
        // Set before the size, like the other settings; without pitch labels the column shrinks to
        // 10 pixels.
        display.showPitch = c.pitch;
        display.setSize (c.w, c.h);
        const auto m = Access::metrics (display);

        EXPECT_EQ (m.barWidth, c.bar) << c.w;
        EXPECT_EQ (m.labelColumn, c.column) << c.w;
        EXPECT_EQ (m.visiblePoints, c.points) << c.w;
        EXPECT_FLOAT_EQ (m.midY, (float) c.h / 2.0f);
        EXPECT_EQ (m.midYi, c.h / 2);
    }
}

TEST_F (ScrollingDisplayColours, TheTableHoldsEveryRoleNormalAndLight)
{
    using P = AudioLiveScrollingDisplay::Palette;
    // Pointers to members let one loop compare each colour with its row and name the role that
    // fails. A new role in the palette needs a row of its own here.
    struct Role { const char* name; juce::Colour P::* colour; juce::uint32 normal, light; };
    const Role roles[] {
        { "background",         &P::background,       0xff1a1a1a, 0xffcccccc },
        { "hint text",          &P::hintText,         0x66ffffff, 0x66333333 },
        { "cents text",         &P::centsText,        0xb2ffffff, 0xb2333333 },
        { "note name",          &P::noteName,         0xffcccc80, 0xff1a1a1a },
        { "in tune",            &P::inTune,           0xff00e600, 0xff1a991a },
        { "out of tune flat",   &P::outOfTuneFlat,    0xffe69900, 0xffe69900 },
        { "out of tune sharp",  &P::outOfTuneSharp,   0xffb566c4, 0xffb566c4 },
        { "beyond range flat",  &P::beyondRangeFlat,  0xffff1a1a, 0xffff1a1a },
        { "beyond range sharp", &P::beyondRangeSharp, 0xffff00af, 0xffff00af },
        { "silence",            &P::silence,          0xffb2b2b2, 0xffb2b2b2 },
        { "in-tune band",       &P::inTuneBand,       0x1a00e600, 0x1a00e600 },
        { "staff waveform",     &P::staffWaveform,    0xff3d8aba, 0xff2975ad },
    };
    // Each glow is a pair of the same colour: an opaque one, and one with an alpha of 0x26
    // normally or 0x0d in the light table.
    struct Glow { const char* name; juce::Colour (P::* pair)[2]; juce::uint32 normal[2], light[2]; };
    const Glow glows[] {
        { "out of tune flat",   &P::glowOutFlat,     { 0xffffb21a, 0x26ffb21a }, { 0xffbf7300, 0x0dbf7300 } },
        { "beyond range flat",  &P::glowBeyondFlat,  { 0xffff3333, 0x26ff3333 }, { 0xffb23333, 0x0db23333 } },
        { "out of tune sharp",  &P::glowOutSharp,    { 0xffb566c4, 0x26b566c4 }, { 0xff991ae6, 0x0d991ae6 } },
        { "beyond range sharp", &P::glowBeyondSharp, { 0xffff00af, 0x26ff00af }, { 0xffb20096, 0x0db20096 } },
    };

    for (const bool light : { false, true })
    {
        const auto palette = Access::palette (light);
        for (const auto& r : roles)
            EXPECT_EQ ((palette.*r.colour).getARGB(), light ? r.light : r.normal) << r.name << (light ? " light" : "");
        for (const auto& gl : glows)
            for (int end = 0; end < 2; ++end)
                EXPECT_EQ ((palette.*gl.pair)[end].getARGB(), light ? gl.light[end] : gl.normal[end]) << gl.name << " " << end;
    }
}

TEST_F (ScrollingDisplayColours, LightStaffColoursChangeTheBackgroundAndTheHints)
{
    AudioLiveScrollingDisplay display;
    display.setSize (300, 200);
    display.setLightStaffColours (true);
    EXPECT_EQ (display.palette.background.getARGB(), 0xffccccccu);
    // The hints are labels that hold their own text colour, so changing the palette alone wouldn't
    // reach them.
    EXPECT_EQ (display.chrome.freezeHint.findColour (juce::Label::textColourId).getARGB(), 0x66333333u);
    EXPECT_EQ (display.chrome.expandHint.findColour (juce::Label::textColourId).getARGB(), 0x66333333u);
    // The display holds no points and this pixel lies 40 rows above the middle, so the plain
    // background shows here.
    EXPECT_EQ (plotsignals::paintToImage (display).getPixelAt (150, 60), juce::Colour (0xffcccccc));

    display.setLightStaffColours (false);
    EXPECT_EQ (display.chrome.freezeHint.findColour (juce::Label::textColourId).getARGB(), 0x66ffffffu);
    EXPECT_EQ (plotsignals::paintToImage (display).getPixelAt (150, 60), juce::Colour (0xff1a1a1a));
}

//==============================================================================
// The waveform, by the pixels of a paint.

TEST_F (ScrollingDisplayWaveform, PeakBarsAreSymmetricAboutTheMiddle)
{
    LiveFeed feed (48000.0);
    LiveDisplay live (1000, 400);
    // Without pitch the left column is 10 pixels wide and no traces lie over the bars, and without
    // timbre colours every bar has the one waveform colour compared below.
    live.display.showPitch = false;
    live.display.timbreColours = false;
    feed.feed (makeConstant (48000, -0.5f), { &live.display });

    const auto image = plotsignals::paintToImage (live.display);
    const juce::Colour wave (0xff3d8aba), background (0xff1a1a1a);
    const int newestX = 10 + Access::metrics (live.display).visiblePoints - 1;   // 989, bar width 1

    for (const int x : { newestX, newestX - 40 })
    {
        // The bar covers rows 100 to 299: the top row is included and the one at 200 + 100 isn't,
        // so the last coloured row is at 200 + 99.
        EXPECT_EQ (image.getPixelAt (x, 200 - 100), wave) << x;   // h = lrintf (200 x 0.5)
        EXPECT_EQ (image.getPixelAt (x, 200 + 99), wave) << x;
        EXPECT_EQ (image.getPixelAt (x, 200 - 101), background) << x;
        EXPECT_EQ (image.getPixelAt (x, 200 + 100), background) << x;
    }
    EXPECT_EQ (image.getPixelAt (newestX + 1, 200), background);
    // One second gives 103 points, so 200 pixels back there has been no audio, while 40 pixels
    // back there has.
    EXPECT_EQ (image.getPixelAt (newestX - 200, 200), background);   // older than the feed: empty

    // Set directly on the member, so nothing asks for a repaint; the next paintToImage draws with
    // the new value, 200 x 0.5 x 0.5 = 50 rows.
    live.display.amplitudeScale = 0.5f;
    const auto halved = plotsignals::paintToImage (live.display);
    EXPECT_EQ (halved.getPixelAt (newestX, 200 - 50), wave);
    EXPECT_EQ (halved.getPixelAt (newestX, 200 - 51), background);
}

TEST_F (ScrollingDisplayWaveform, SumModeDrawsOneThinLineThroughThePoints)
{
    LiveFeed feed (48000.0);
    LiveDisplay live (1000, 400);
    live.display.showPitch = false;
    live.display.timbreColours = false;
    live.display.setTimeSpan (0.1f);
    // At 5 samples per point the values are signed sums, so the display draws a line instead of
    // mirrored bars.
    ASSERT_EQ (live.display.getSamplesPerPoint(), 5);

    // Long runs of +0.25 and -0.25: offsets of -+60 px (6 x 0.25 / 5 x 200).
    juce::AudioBuffer<float> signal (1, 6 * 400);
    // Runs of 600 samples, 100 points each, in the order +, -, +, -, so the newest points are
    // negative.
    for (int i = 0; i < signal.getNumSamples(); ++i)
        signal.setSample (0, i, (i / (6 * 100)) % 2 == 0 ? 0.25f : -0.25f);
    feed.feed (signal, { &live.display });

    const auto image = plotsignals::paintToImage (live.display);
    const juce::Colour wave (0xff3d8aba), background (0xff1a1a1a);
    const int newestX = 10 + Access::metrics (live.display).visiblePoints - 1;

    // A 1-pixel line on a whole-pixel y covers half of two rows: ink, not the full colour.
    const auto isInk = [&] (int x, int y)
    {
        // Compares the blue channel with some margin: the background has 26 and the line's colour
        // 186, so a half-covered pixel at about 106 counts as ink and faint blending doesn't.
        const auto p = image.getPixelAt (x, y);
        return p != background && p.getBlue() > background.getBlue() + 30;
    };

    // The newest point (-0.25) lies 60 px below the middle, and nothing mirrors it above.
    EXPECT_TRUE (isInk (newestX, 260));
    EXPECT_FALSE (isInk (newestX, 140));
    EXPECT_FALSE (isInk (newestX, 263));   // 1 px wide
    // Older than the feed the ring holds zeros: the line runs along the middle to the left edge.
    EXPECT_TRUE (isInk (5, 200));
    EXPECT_FALSE (isInk (5, 202));
    EXPECT_FALSE (isInk (5, 197));
    EXPECT_EQ (image.getPixelAt (500, 5), background);   // the path's top run is outside
    // Lies between the line and the top above empty points, so a filled path would show up here.
    EXPECT_EQ (image.getPixelAt (500, 150), background);
    (void) wave;
}

TEST_F (ScrollingDisplayWaveform, TimbreColoursFollowEachPointsBrightness)
{
    LiveFeed feed (48000.0);
    LiveDisplay live (1000, 400);
    live.display.showPitch = false;
    feed.feed (plotsignals::toneStretches (48000.0, { { 220.0, 0.4, 3.0 } }), { &live.display });
    // Resolves before the paint, so that most points have their timbre; the newest still wait for
    // the tuner.
    live.display.resolvePendingPoints();

    const auto image = plotsignals::paintToImage (live.display);
    const int newestX = 10 + Access::metrics (live.display).visiblePoints - 1;
    int coloured = 0;

    for (int age = 0; age < 200; age += 7)
    {
        const float timbre = live.display.timbreRing[(size_t) newestSlot (live.display, age)].load();
        // Bars are 1 pixel wide here, so the point of a given age lies that many pixels left of
        // the newest. The middle row belongs to every bar that has some height.
        EXPECT_EQ (image.getPixelAt (newestX - age, 200), colourOfTimbre (timbre)) << age;
        coloured += timbre >= 0.0f ? 1 : 0;
    }

    // Without this the loop would also hold if every point were still grey.
    EXPECT_GT (coloured, 10);   // resolved points carry the tone's brightness
    EXPECT_EQ (image.getPixelAt (newestX, 200), juce::Colour (0xff666666));   // pending: grey
}

//==============================================================================
// Gestures and timing on a real window.

class TimedTaps
{
public:
    explicit TimedTaps (juce::Component& c) : window (c) {}

    void tapAfter (int gapMs)
    {
        // Event times are made up, not measured, so a gap of 101 ms is exact however slowly the
        // test runs. The gap runs from press to press: the release comes 20 ms after its press but
        // doesn't advance this clock.
        time += gapMs;
        send (true);
        send (false);
    }

    pagetest::TestWindow window;

private:
    void send (bool down)
    {
        auto* peer = window.getWindow().getPeer();
        // Inside this function ASSERT_NE returns from send alone; the test itself goes on, marked
        // as failed.
        ASSERT_NE (peer, nullptr);
        // The event takes the window's normal mouse route. The point is the centre of the 300 x
        // 160 display that both gesture tests use.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 150.0f, 80.0f },
                                down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time + (down ? 0 : 20));
    }

    juce::int64 time = juce::Time::currentTimeMillis();
};

TEST_F (ScrollingDisplayGestures, ADoubleTapBetween101And699MsTogglesTheFreeze)
{
    struct Case { int gap; bool freezes; };
    // Both limits are exclusive: 100 ms is too quick and 700 ms too slow to count as a pair.
    for (const auto c : { Case { 100, false }, Case { 101, true }, Case { 699, true }, Case { 700, false } })
    {
        LiveFeed feed;
        AudioLiveScrollingDisplay display;
        display.setSize (300, 160);
        TimedTaps taps (display);
        display.setActive (true);

        // The long gap makes this tap the first of a pair, whatever came before it.
        taps.tapAfter (5000);
        taps.tapAfter (c.gap);
        EXPECT_EQ (display.isFrozen(), c.freezes) << c.gap;
        // A freeze also has to stop the repaint timer, and a pair of taps that doesn't count has
        // to leave it running.
        EXPECT_EQ (Access::timerRuns (display), ! c.freezes) << c.gap;
        EXPECT_EQ (display.chrome.freezeHint.getText(),
                   juce::translate (c.freezes ? "Double-Tap to Unfreeze" : "Double-Tap to Freeze")) << c.gap;
    }
}

TEST_F (ScrollingDisplayGestures, AThirdQuickTapStartsANewPair)
{
    LiveFeed feed;
    AudioLiveScrollingDisplay display;
    display.setSize (300, 160);
    TimedTaps taps (display);

    taps.tapAfter (5000);
    taps.tapAfter (200);
    ASSERT_TRUE (display.isFrozen());
    // Comes 200 ms after the second tap, but that tap was used up by the freeze, so this one opens
    // a new pair and changes nothing. The fourth completes the pair.
    taps.tapAfter (200);
    EXPECT_TRUE (display.isFrozen());
    taps.tapAfter (200);
    EXPECT_FALSE (display.isFrozen());
    // Unfreezing starts the repaints even on an inactive display.
    EXPECT_TRUE (Access::timerRuns (display));
}

TEST_F (ScrollingDisplayTiming, ActivatingAndFreezingDriveTheTimer)
{
    AudioLiveScrollingDisplay display;
    EXPECT_FALSE (Access::timerRuns (display));
    display.setActive (true);
    EXPECT_TRUE (Access::timerRuns (display));
    display.setFrozen (true);
    EXPECT_FALSE (Access::timerRuns (display));
    display.setActive (false);
    display.setActive (true);
    // Activation respects the freeze; the timer comes back with the unfreeze below.
    EXPECT_FALSE (Access::timerRuns (display));   // still frozen
    display.setFrozen (false);
    EXPECT_TRUE (Access::timerRuns (display));
    display.audioDeviceStopped();
    EXPECT_FALSE (Access::timerRuns (display));
    // A stopped device halts the repaints but leaves the active flag set. Activating again is then
    // no change, so it doesn't restart the timer either.
    EXPECT_TRUE (display.isActive());
    display.setActive (true);                     // already active: nothing
    EXPECT_FALSE (Access::timerRuns (display));
}

TEST_F (ScrollingDisplayTiming, ATickResolvesTheNewPointsBeforeItRepaints)
{
    LiveFeed feed;
    LiveDisplay live;
    feed.feed (plotsignals::toneStretches (48000.0, { { 440.0, 0.3, 1.5 } }), { &live.display });
    const int slot = newestSlot (live.display, 60);
    // The feed leaves its points pending, and no message loop runs here, so the timer can't have
    // resolved them before the tick below.
    ASSERT_EQ (live.display.pitchRing[(size_t) slot].load(), AudioLiveScrollingDisplay::pendingPitch);

    Access::tick (live.display);
    EXPECT_NEAR (live.display.pitchRing[(size_t) slot].load(), 69.0f, 0.1f);
}

// Counts the paints and then draws as usual, so the window behaves as with the plain display.
class CountingDisplay : public AudioLiveScrollingDisplay
{
public:
    void paint (juce::Graphics& g) override
    {
        ++paints;
        AudioLiveScrollingDisplay::paint (g);
    }

    int paints = 0;
};

TEST_F (ScrollingDisplayTiming, ChangingTheAmplitudeScaleWhileFrozenRepaints)
{
    CountingDisplay display;
    display.setSize (300, 160);
    pagetest::TestWindow window (display);
    display.setFrozen (true);
    // Lets the window's first paints go by, so they aren't taken for the one that the new scale
    // asks for.
    pagetest::pump (100);

    const int before = display.paints;
    display.setAmplitudeScale (2.0f);
    // A frozen display has no timer to repaint it, so another paint has to come from
    // setAmplitudeScale itself. Waiting for the condition, up to 10 s, keeps a slow machine from
    // failing the test.
    EXPECT_TRUE (pagetest::pumpUntil ([&] { return display.paints > before; }, 10000));
    EXPECT_FLOAT_EQ (display.amplitudeScale, 2.0f);
}
} // namespace
