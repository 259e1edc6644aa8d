// How soon a new note shows after a step in the input pitch, and that no other note shows
// meanwhile: the note the tuner page shows is the wind smoother's, rounded, while the pitch
// is stable.

#include "TunerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace tunertest;

namespace
{
constexpr double rate = 48000.0;
constexpr int hop = 2048;
constexpr int noNote = -1;

/** The note the page would show after the last analysed frame, or noNote. */
int shownNote (const QuorAudio::AudioTuner& tuner)
{
    return tuner.hasStablePitch() && tuner.getHarmonicCount() != 0 ? (int) std::nearbyint (tuner.windNote.get()) : noNote;
}

/** A tone whose pitch swings sinusoidally around a note by the given cents. */
juce::AudioBuffer<float> vibratoTone (double note, double seconds, double cents, double swingsPerSecond,
                                      const std::vector<float>& partials)
{
    const int frames = (int) (seconds * rate);
    juce::AudioBuffer<float> b (1, frames);
    b.clear();
    double phase = 0.0;
    for (int i = 0; i < frames; ++i)
    {
        const double swing = cents / 100.0 * std::sin (juce::MathConstants<double>::twoPi * swingsPerSecond * i / rate);
        phase += juce::MathConstants<double>::twoPi * exactFrequency (note + swing) / rate;
        float x = 0.0f;
        for (size_t h = 0; h < partials.size(); ++h)
            x += partials[h] * (float) std::sin ((double) (h + 1) * phase);
        b.setSample (0, i, x);
    }
    return b;
}

/** What a run of the tuner showed: every note shown and the first time each showed. */
struct Shown
{
    std::set<int> notes;
    std::int64_t firstShown[128];
    int events = 0;
};

Shown watch (QuorAudio::AudioTuner& tuner, const juce::AudioBuffer<float>& input)
{
    Shown shown;
    std::fill (std::begin (shown.firstShown), std::end (shown.firstShown), (std::int64_t) -1);
    auto look = [&]
    {
        const int note = shownNote (tuner);
        if (note == noNote)
            return;
        shown.notes.insert (note);
        if (note >= 0 && note < 128 && shown.firstShown[note] < 0)
            shown.firstShown[note] = tuner.sampleClock.get();
    };
    feed (tuner, input, rate, zvtest::BlockSizes::regular (512), [&] (int, int) { look(); });
    look();
    shown.events = tuner.getNumNoteEvents();
    return shown;
}

struct Step
{
    const char* name;
    double from, to;
    std::vector<float> partials;
    int hopsToShow;   // after the step; an octave, fifth or fourth waits for a second frame, as may a low note
    bool slip;        // an interval a frame's reading can slip to
};

const std::vector<Step> steps {
    { "a minor third up", 69.0, 72.0, { 0.4f }, 3, false },
    { "a major third down", 64.0, 60.0, { 0.4f, 0.2f }, 3, false },
    { "a fifth up", 60.0, 67.0, { 0.4f, 0.2f, 0.1f }, 6, true },
    { "a fifth down", 67.0, 60.0, { 0.4f, 0.2f, 0.1f }, 6, true },
    { "an octave up", 48.0, 60.0, { 0.3f, 0.3f, 0.15f }, 6, true },
    { "an octave down", 60.0, 48.0, { 0.3f, 0.3f, 0.15f }, 6, true },
    { "a semitone up, strong second partial", 57.0, 58.0, { 0.1f, 0.4f, 0.2f }, 3, false },
    { "a fourth up, low", 40.0, 45.0, { 0.2f, 0.4f, 0.3f, 0.2f }, 6, true },
    { "a sixth up, low", 40.0, 49.0, { 0.2f, 0.4f, 0.3f, 0.2f }, 5, false },
    { "a whole tone down, high", 86.0, 84.0, { 0.4f }, 3, false },
};
} // namespace

TEST (TunerNoteChange, ANewNoteShowsSoonAfterTheStepAndNoOtherNoteShows)
{
    // The step lands at several places within a hop; between the two notes the page shows
    // nothing else, and each note gives one event.
    for (const auto& step : steps)
    {
        for (int offset = 0; offset < hop; offset += hop / 4 + 37)
        {
            SCOPED_TRACE (testing::Message() << step.name << ", step " << offset << " samples past a hop");
            const int change = 25 * hop + offset;
            auto input = join ({ harmonicTone (exactFrequency (step.from), rate, change, step.partials),
                                 harmonicTone (exactFrequency (step.to), rate, (int) rate, step.partials),
                                 juce::AudioBuffer<float> (1, (int) rate / 2) });
            input.clear (0, change + (int) rate, (int) rate / 2);
            addNoise (input, 0.001f, (std::uint32_t) (step.from * 100 + offset));

            auto tuner = makeOfflineTuner (rate);
            const auto shown = watch (*tuner, input);

            EXPECT_EQ (shown.notes, (std::set<int> { (int) step.from, (int) step.to }));
            if (! step.slip)
            {
                EXPECT_EQ (shown.events, 2);   // a fifth down can still give a third, short one
            }
            const auto to = shown.firstShown[(int) step.to];
            ASSERT_GE (to, change);
            EXPECT_LE (to - change, step.hopsToShow * hop) << "hops until the new note showed: " << (double) (to - change) / hop;
        }
    }
}

TEST (TunerNoteChange, AHeldNoteWithVibratoShowsOnlyItself)
{
    struct Held { double note, cents, swings; std::vector<float> partials; };
    const Held notes[] = { { 45.0, 35.0, 5.5, { 0.2f, 0.4f, 0.3f } },
                           { 57.0, 40.0, 6.0, { 0.4f, 0.2f } },
                           { 69.0, 30.0, 5.0, { 0.4f, 0.3f, 0.2f, 0.1f } },
                           { 81.0, 45.0, 7.0, { 0.4f } } };
    for (const auto& held : notes)
    {
        SCOPED_TRACE (testing::Message() << "note " << held.note << ", +-" << held.cents << " cents");
        auto input = vibratoTone (held.note, 3.0, held.cents, held.swings, held.partials);
        addNoise (input, 0.001f, (std::uint32_t) held.note);
        auto tuner = makeOfflineTuner (rate);
        const auto shown = watch (*tuner, input);
        EXPECT_EQ (shown.notes, (std::set<int> { (int) held.note }));
        EXPECT_EQ (shown.events, 1);
    }
}

TEST (TunerNoteChange, AnAttackWithABurstOfNoiseShowsOnlyTheNote)
{
    for (const double note : { 40.0, 52.0, 64.0, 76.0 })
    {
        SCOPED_TRACE (testing::Message() << "note " << note);
        const int lead = (int) rate / 2, length = 2 * (int) rate;
        auto tone = harmonicTone (exactFrequency (note), rate, length, { 0.3f, 0.3f, 0.2f, 0.1f });
        for (int i = 0; i < length; ++i)
            tone.setSample (0, i, tone.getSample (0, i) * (float) std::min (1.0, i / (0.03 * rate)));
        auto burst = zvtest::TestSignals::noise ((int) (0.02 * rate), 0.3f, 1, (std::uint32_t) note);
        tone.addFrom (0, 0, burst, 0, 0, burst.getNumSamples());

        juce::AudioBuffer<float> silence (1, lead);
        silence.clear();
        auto input = join ({ silence, tone });
        addNoise (input, 0.001f, (std::uint32_t) note + 7);
        auto tuner = makeOfflineTuner (rate);
        const auto shown = watch (*tuner, input);
        EXPECT_EQ (shown.notes, (std::set<int> { (int) note }));
    }
}
