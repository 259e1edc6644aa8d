// The scrolling display in the real program on a private JACK server: tones played into the
// program's input, the picture frozen by a real double tap, the trace checked against the
// waveform under it and against the live tuner's history; then the server goes away and
// comes back while the display runs.

#include "pages/analysis/AudioLiveScrollingDisplay.h"

#include "AnalysisPlotsOnJackFixture.h"
#include "gallery/PlotSignals.h"

#include <cmath>
#include <vector>

/** What the test reads of the display's private state. */
class ScrollingDisplayTestAccess
{
public:
    static std::int64_t position (const AudioLiveScrollingDisplay& d, int slot)  { return d.positionRing[(size_t) slot].load(); }
    static float meanSquare (const AudioLiveScrollingDisplay& d, int slot)       { return d.meanSquareRing[(size_t) slot].load(); }
    static std::uint64_t pointsWritten (const AudioLiveScrollingDisplay& d)      { return d.pointsWritten.load(); }
};

namespace
{
using Access = ScrollingDisplayTestAccess;
using shelltest::pumpUntil;

constexpr double rate = shelltest::jackRate;
constexpr int hop = 2048;

using plotsignals::ToneStretch;

struct HeldPoint
{
    int slot;
    float wave, pitch, timbre;
    std::int64_t position;
};

/** The points the display holds, oldest first. */
std::vector<HeldPoint> heldPoints (const AudioLiveScrollingDisplay& d)
{
    std::vector<HeldPoint> points;
    const auto count = (int) std::min<std::uint64_t> (Access::pointsWritten (d), AudioLiveScrollingDisplay::ringSize);
    for (int age = count - 1; age >= 0; --age)
    {
        const int slot = (d.writeIndex.load() + 2 * AudioLiveScrollingDisplay::ringSize - 1 - age) % AudioLiveScrollingDisplay::ringSize;
        points.push_back ({ slot, d.waveRing[(size_t) slot].load(), d.pitchRing[(size_t) slot].load(),
                            d.timbreRing[(size_t) slot].load(), Access::position (d, slot) });
    }
    return points;
}

/** The first point at or after from whose value passes. */
template <typename Passes>
int firstPoint (const std::vector<HeldPoint>& points, int from, Passes&& passes)
{
    for (int i = juce::jmax (0, from); i < (int) points.size(); ++i)
        if (passes (points[(size_t) i]))
            return i;
    return -1;
}

bool ringsAreFinite (const AudioLiveScrollingDisplay& d)
{
    for (size_t i = 0; i < (size_t) AudioLiveScrollingDisplay::ringSize; ++i)
        if (! std::isfinite (d.waveRing[i].load()) || ! std::isfinite (d.pitchRing[i].load()) || ! std::isfinite (d.timbreRing[i].load()))
            return false;
    return true;
}

class ScrollingDisplayOnJack : public shelltest::AnalysisPlotsOnJack
{
protected:
    /** A real double tap on the display (two taps 200 ms apart by their own times). */
    void doubleTap (AudioLiveScrollingDisplay& display)
    {
        tap (display, 3000);
        tap (display, 200);
    }

    /** Every resolved pitch is the tuner's history at the point's place, with no pitch where
        the point's own audio stays below the level gate or the history is gone. */
    void expectPitchesFromTheHistory (const AudioLiveScrollingDisplay& display, const std::vector<HeldPoint>& points)
    {
        auto& tuner = liveTuner();
        int resolved = 0;

        for (const auto& p : points)
        {
            if (p.pitch == AudioLiveScrollingDisplay::pendingPitch)
                continue;

            QuorAudio::TunerHistoryPoint history;
            const auto lookup = tuner.findHistoryPoint (p.position, history);
            if (lookup != QuorAudio::AudioTuner::HistoryLookup::found)
            {
                EXPECT_EQ (p.pitch, 0.0f) << p.position;
                continue;
            }

            const bool sounding = tuner.passesLevelGate ((double) Access::meanSquare (display, p.slot));
            EXPECT_EQ (p.pitch, sounding ? juce::jmax (0.0f, history.note) : 0.0f) << "at " << p.position << ", wave " << p.wave;
            ++resolved;
        }

        EXPECT_GT (resolved, 500);
    }

    /** The trace starts with its sound, and steps with the level, each within a hop. */
    void expectTheTraceOnTheWaveform (const std::vector<HeldPoint>& points)
    {
        const int onset = firstPoint (points, 0, [] (const HeldPoint& p) { return p.wave > 0.01f; });
        const int firstPitch = firstPoint (points, 0, [] (const HeldPoint& p) { return p.pitch > 0.0f; });
        ASSERT_GT (onset, 0);
        ASSERT_GT (firstPitch, 0);
        EXPECT_GE (firstPitch, onset) << "a pitch before its sound";
        EXPECT_LE (points[(size_t) firstPitch].position - points[(size_t) onset].position, hop);

        const int levelStep = firstPoint (points, onset, [] (const HeldPoint& p) { return p.wave > 0.2f; });
        ASSERT_GT (levelStep, onset + 40);
        const float oldPitch = points[(size_t) (levelStep - 30)].pitch;
        EXPECT_NEAR (oldPitch, liveTuner().frequencyToNote (440.0), 0.05);

        // The frame centred on the step holds both tones: the smoothed trace is a quarter of
        // the way to the new note about there.
        const float quarterWay = oldPitch + 0.25f * (float) (liveTuner().frequencyToNote (457.0) - oldPitch);
        const int pitchStep = firstPoint (points, onset, [quarterWay] (const HeldPoint& p) { return p.pitch > quarterWay; });
        ASSERT_GT (pitchStep, 0);
        EXPECT_LE (std::abs (points[(size_t) pitchStep].position - points[(size_t) levelStep].position), hop)
            << "level step at point " << levelStep << ", pitch step at point " << pitchStep;
    }

    /** Finite rings, a sound paint and a message loop that still answers. */
    void expectStillRunning (AudioLiveScrollingDisplay& display)
    {
        EXPECT_TRUE (ringsAreFinite (display));
        const auto image = plotsignals::paintToImage (display);
        EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (0xff292929));
        EXPECT_EQ (image.getPixelAt (450, 30), juce::Colour (0xff1a1a1a));

        bool answered = false;
        juce::MessageManager::callAsync ([&answered] { answered = true; });
        EXPECT_TRUE (pumpUntil ([&] { return answered; }, 30000));
    }

    void TearDown() override
    {
        AnalysisPlotsOnJack::TearDown();
        owned = nullptr;
    }

    /** Made once the program has started the framework. */
    std::unique_ptr<AudioLiveScrollingDisplay> owned;
};

TEST_F (ScrollingDisplayOnJack, TheTraceLinesUpWithTheWaveformAndSurvivesTheServerComingBack)
{
    launch ("scrolling-display-on-jack");
    ASSERT_FALSE (HasFatalFailure());
    owned = std::make_unique<AudioLiveScrollingDisplay>();
    auto& display = *owned;

    show (display, 900, 320, &display);
    display.setTimeSpan (10.0f);
    display.setActive (true);

    // From silence to a quiet A, then at one sample to a louder, higher tone.
    play (plotsignals::toneStretches (rate, { { 0.0, 0.0, 1.5 }, { 440.0, 0.1, 2.5 }, { 457.0, 0.316, 2.5 } }));
    ASSERT_FALSE (HasFatalFailure());
    letPlay (7.0);

    doubleTap (display);
    ASSERT_TRUE (display.isFrozen());
    EXPECT_EQ (display.chrome.freezeHint.getText(), juce::translate ("Double-Tap to Unfreeze"));

    // The tuner goes on analysing; the frozen picture resolves what it reached.
    letPlay (0.5);
    display.resolvePendingPoints();
    const auto points = heldPoints (display);
    ASSERT_GT (points.size(), 600u);

    expectTheTraceOnTheWaveform (points);
    expectPitchesFromTheHistory (display, points);

    // Unfrozen, the display runs on while the server goes away and comes back.
    doubleTap (display);
    ASSERT_FALSE (display.isFrozen());
    restartTheServer (player);
    ASSERT_FALSE (HasFatalFailure());

    play (plotsignals::toneStretches (rate, { { 330.0, 0.3, 3.0 } }), true);
    ASSERT_FALSE (HasFatalFailure());
    letPlay (2.0);
    display.resolvePendingPoints();
    expectStillRunning (display);
}
} // namespace
