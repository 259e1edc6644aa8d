// The per-frame results: deviation, in-tune counters, steadiness, harmonics, brightness,
// spectrum and the history rings.

#include "TunerTestSupport.h"

#include "audio/pitch/PitchFunctions.h"
#include "audio/pitch/TemperamentStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tunertest;

namespace
{
constexpr double rate = 48000.0;
constexpr int hop = 2048;

juce::AudioBuffer<float> toneAtNote (double note, double seconds, std::vector<float> partials = { 0.4f })
{
    return harmonicTone (exactFrequency (note), rate, (int) (seconds * rate), partials);
}
} // namespace

TEST (TunerResults, DeviationIsMeasuredAgainstTheNearestNoteAndClassified)
{
    struct Case { double cents; int expectedClass; };   // 0 in tune, 1 out of tune, 2 far out
    const Case cases[] = { { 3.0, 0 }, { -4.0, 0 }, { 20.0, 1 }, { -30.0, 1 }, { 45.0, 2 }, { -45.0, 2 } };
    for (const auto& c : cases)
    {
        auto tuner = makeOfflineTuner (rate);
        feed (*tuner, toneAtNote (62.0 + c.cents / 100.0, 2.0), rate);
        EXPECT_NEAR (tuner->targetNote.get(), 62.0f, 1e-6f) << c.cents;
        EXPECT_NEAR (tuner->deviation.get(), c.cents / 100.0, 0.002) << c.cents;

        const int inTune = tuner->inTuneSamples, out = tuner->outOfTuneSamples, far = tuner->farOutSamples;
        EXPECT_EQ (inTune > 0, c.expectedClass == 0) << c.cents;
        EXPECT_EQ (out > 0, c.expectedClass == 1) << c.cents;
        EXPECT_EQ (far > 0, c.expectedClass == 2) << c.cents;
        const int sharp = tuner->sharpOutSamples + tuner->sharpFarSamples;
        const int flat = tuner->flatOutSamples + tuner->flatFarSamples;
        EXPECT_EQ (sharp > 0, c.expectedClass != 0 && c.cents > 0) << c.cents;
        EXPECT_EQ (flat > 0, c.expectedClass != 0 && c.cents < 0) << c.cents;
        EXPECT_EQ (tuner->liveTotalSamples.get() % hop, 0);
        EXPECT_NEAR (tuner->liveInTuneRatio + tuner->liveOutOfTuneRatio + tuner->liveFarOutRatio, 1.0f, 1e-6f);
    }
}

TEST (TunerResults, TheInTuneRunRestartsWhenTheNoteLeavesTheRangeOrStops)
{
    // The run counts like the note's in-tune total while the note stays in tune, and falls to
    // 0 when it drifts out (same note, 20 cents sharp) or stops; the total is kept either way.
    enum class Run { likeTheTotal, zero, lastStretchOnly };
    struct Case { const char* name; std::vector<double> cents; Run run; };   // NAN: a stretch of silence
    const Case cases[] = {
        { "held in tune",          { 0.0 },                 Run::likeTheTotal },
        { "drifts out of tune",    { 0.0, 20.0 },           Run::zero },
        { "falls silent",          { 0.0, NAN },            Run::zero },
        { "back in tune",          { 0.0, 20.0, 0.0 },      Run::lastStretchOnly },
    };

    for (const auto& c : cases)
    {
        std::vector<juce::AudioBuffer<float>> stretches;
        for (auto cents : c.cents)
            stretches.push_back (std::isnan (cents) ? zvtest::TestSignals::silence (24000)
                                                    : toneAtNote (62.0 + cents / 100.0, 1.5));

        auto tuner = makeOfflineTuner (rate);
        feed (*tuner, join (stretches), rate);
        const int run = tuner->inTuneRunSamples, total = tuner->inTuneSamples;

        EXPECT_GT (total, (int) rate) << c.name;
        EXPECT_EQ (run % hop, 0) << c.name;
        if (c.run == Run::likeTheTotal)
            EXPECT_EQ (run, total) << c.name;
        else if (c.run == Run::zero)
            EXPECT_EQ (run, 0) << c.name;
        else
        {
            EXPECT_GT (run, (int) (0.5 * rate)) << c.name;
            EXPECT_LT (run, total - (int) (0.5 * rate)) << c.name;
        }
    }
}

TEST (TunerResults, ATemperamentMovesTheTargetWhenEnabled)
{
    TemperamentStore store;   // "Just / Pure" is current
    const double justThird = 64.0 - 0.13686;   // E above C in just intonation

    for (bool enabled : { false, true })
    {
        auto tuner = makeOfflineTuner (rate);
        tuner->temperamentStore = &store;
        tuner->useCustomTemperament = enabled;
        tuner->keyNote = 60.0f;
        feed (*tuner, toneAtNote (justThird, 2.0), rate);
        EXPECT_NEAR (tuner->targetNote.get(), enabled ? justThird : 64.0, 1e-5) << enabled;
        EXPECT_NEAR (tuner->deviation.get(), enabled ? 0.0 : -0.13686, 0.002) << enabled;
    }

    // With no temperament current the target is the equal-tempered note.
    ASSERT_TRUE (store.selectTemperament (""));
    auto tuner = makeOfflineTuner (rate);
    tuner->temperamentStore = &store;
    tuner->useCustomTemperament = true;
    feed (*tuner, toneAtNote (justThird, 2.0), rate);
    EXPECT_NEAR (tuner->targetNote.get(), 64.0f, 1e-6f);
}

TEST (TunerResults, SteadinessGrowsByOneHopPerSteadyFrameAndStopsAtOne)
{
    auto tuner = makeOfflineTuner (rate);
    feed (*tuner, toneAtNote (69.0, 2.0), rate);
    const float perFrame = (float) hop / (float) rate / 5.0f;   // about 0.00853
    const float progress = tuner->steadyPitchProgress;
    EXPECT_GT (progress, 10 * perFrame);
    const float frames = progress / perFrame;
    EXPECT_NEAR (frames, std::round (frames), 1e-3f);   // a whole number of steady frames

    tuner->steadyTargetSeconds = 0.5f;
    feed (*tuner, toneAtNote (69.0, 2.0), rate);
    EXPECT_EQ (tuner->steadyPitchProgress.get(), 1.0f);
    EXPECT_TRUE (tuner->isPitchSteady (true));
    EXPECT_TRUE (tuner->hasStablePitch());
}

TEST (TunerResults, HarmonicsAndBrightnessFollowTheToneColour)
{
    auto pure = makeOfflineTuner (rate);
    feed (*pure, toneAtNote (57.0, 1.0), rate);
    auto rich = makeOfflineTuner (rate);
    feed (*rich, toneAtNote (57.0, 1.0, { 0.2f, 0.2f, 0.2f, 0.2f, 0.1f }), rate);

    EXPECT_GE (pure->brightness.get(), 0.0f);
    EXPECT_LT (pure->brightness.get(), 0.05f);
    EXPECT_GT (rich->brightness.get(), 1.0f);   // five partials of similar power

    std::vector<QuorAudio::TunerHarmonic> harmonics;
    const int n = rich->getHarmonics (harmonics);
    ASSERT_GE (n, 5);
    ASSERT_EQ ((int) harmonics.size(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR (harmonics[(size_t) i].frequency, harmonics[(size_t) i].number * 220.0, 0.05 * harmonics[(size_t) i].number);
    EXPECT_EQ (harmonics[0].number, 1);

    feed (*rich, zvtest::TestSignals::silence (24000), rate);
    EXPECT_EQ (rich->brightness.get(), -1.0f);
    EXPECT_EQ (rich->getHarmonicCount(), 0);
    EXPECT_EQ (rich->getHarmonics (harmonics), 0);
}

TEST (TunerResults, TheSpectrumPeaksAtTheToneUpToTheMaximumFrequency)
{
    auto tuner = makeOfflineTuner (rate);
    feed (*tuner, zvtest::TestSignals::sine (1000.0, rate, 24000), rate);
    int count = 0;
    const float* spectrum = tuner->getSpectrum (count);
    const double binHz = rate / 8192.0;
    EXPECT_EQ (count, ((int) (10000.0 / binHz)) & ~3);
    const int peak = (int) (std::max_element (spectrum, spectrum + count) - spectrum);
    EXPECT_NEAR (peak * binHz, 1000.0, binHz);

    tuner->setMaxFrequency (100000.0f);
    tuner->getSpectrum (count);
    EXPECT_EQ (count, 4096);
}

TEST (TunerResults, ANewNoteRestartsTheSmoothers)
{
    auto tuner = makeOfflineTuner (rate);
    feed (*tuner, join ({ toneAtNote (60.0, 1.0), toneAtNote (67.0, 1.0) }), rate);
    EXPECT_NEAR (tuner->windNote.get(), 67.0, 0.01);
    EXPECT_NEAR (tuner->voiceNote.get(), 67.0, 0.01);
    EXPECT_NEAR (tuner->stringNote.get(), 67.0, 0.01);
    EXPECT_FALSE (tuner->noteChanged.get());

    // The per-semitone counters restart with the new note; the far-out one keeps counting.
    const int counted = tuner->inTuneSamples + tuner->outOfTuneSamples;
    EXPECT_GT (counted, 0);
    EXPECT_LT (counted, (int) rate);
}

TEST (TunerResults, HistoryHoldsOnePointPerFrameAndDrainsBothRings)
{
    auto tuner = makeOfflineTuner (rate);
    feed (*tuner, join ({ toneAtNote (69.0, 1.0), zvtest::TestSignals::silence (24000) }), rate);

    const double span = tuner->getHistorySpanSeconds();
    std::vector<QuorAudio::TunerHistoryPoint> raw, smoothed;
    const int n = tuner->readHistory (raw, true);
    EXPECT_NEAR (span, n * hop / rate, 1e-9);
    EXPECT_EQ (n, (int) (tuner->historySampleCount.get() / hop));
    EXPECT_EQ (tuner->readHistory (smoothed, false), 0);   // draining one drains both
    EXPECT_EQ (tuner->getHistoryClock(), (double) (n * hop + hop - 8192 / 2));   // the next frame's centre

    for (int i = 1; i < n; ++i)
        EXPECT_EQ (raw[(size_t) i].time - raw[(size_t) i - 1].time, (double) hop);
    EXPECT_EQ (raw[0].time, (double) (hop - 8192 / 2));   // the first frame ends one hop in; half a frame before

    // The last three voiced frames before the silence (what an 8,192 frame of 2,048 hops
    // still held of the tone) read as no pitch in the smoothed history. A second tuner fed
    // the same input gives the smoothed ring to compare with.
    auto twin = makeOfflineTuner (rate);
    feed (*twin, join ({ toneAtNote (69.0, 1.0), zvtest::TestSignals::silence (24000) }), rate);
    ASSERT_EQ (twin->readHistory (smoothed, false), n);
    int voicedRaw = 0, voicedSmoothed = 0;
    for (int i = 0; i < n; ++i)
    {
        voicedRaw += raw[(size_t) i].note > 0.0f ? 1 : 0;
        voicedSmoothed += smoothed[(size_t) i].note > 0.0f ? 1 : 0;
    }
    EXPECT_EQ (voicedRaw - voicedSmoothed, 3);
    for (const auto& p : smoothed)
        if (p.note == 0.0f)
        {
            EXPECT_EQ (p.brightness, -1.0f);
            EXPECT_FALSE (p.voiced);
        }

    feed (*twin, toneAtNote (69.0, 0.5), rate);
    twin->resetHistory();
    EXPECT_EQ (twin->getHistoryClock(), (double) (hop - 8192 / 2));   // counted afresh from the reset
    EXPECT_EQ (twin->readHistory (smoothed, false), 0);

    // The points after a reset are stamped on the restarted count, as the clock is.
    feed (*twin, toneAtNote (69.0, 0.5), rate);
    const double clock = twin->getHistoryClock();
    smoothed.clear();
    ASSERT_GT (twin->readHistory (smoothed, false), 0);
    EXPECT_EQ (smoothed.front().time, clock);
}

TEST (TunerResults, AFullHistoryDropsItsOldestPoints)
{
    auto tuner = makeOfflineTuner (rate);
    tuner->pendingFrameSize = 2048;   // 512-sample hops: 2,048 points in 21.8 s
    tuner->prepared = false;
    feed (*tuner, zvtest::TestSignals::sine (440.0, rate, 2100 * 512), rate);
    std::vector<QuorAudio::TunerHistoryPoint> points;
    EXPECT_EQ (tuner->readHistory (points, false), QuorAudio::AudioTuner::historyCapacity);
    EXPECT_EQ (points.front().time, tuner->getHistoryClock() - 2048.0 * 512);
}

TEST (TunerResults, AHistoryPointCarriesTheTimeOfTheFrameItDescribes)
{
    // A4 changes to C5 at a sample no hop boundary meets. A frame reads C5 once most of its
    // window lies past the change, so the first C5 point is the one whose centre has just
    // passed it: stamped with the frame's centre, its time lies within one hop after it.
    for (const auto& c : stampLayouts)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, frame " << c.frameSize << ", " << c.hopsPerFrame << " hops");
        auto tuner = makeOfflineTuner (c);
        const int change = pitchStepSample (c.rate);
        feed (*tuner, pitchStep (c.rate), c.rate);

        const auto points = rawPoints (*tuner);
        const auto first = std::find_if (points.begin(), points.end(),
                                         [] (const auto& p) { return std::abs (p.note - 72.0f) < 0.5f; });
        ASSERT_NE (first, points.end());
        const int hopSize = c.frameSize / c.hopsPerFrame;
        EXPECT_GE (first->time, (double) change);
        EXPECT_LT (first->time, (double) (change + hopSize));
    }
}
