// When the metronome page's timers tick: the wait until a whole-unit count moves on, and the
// practice time, which waits for its text to turn over instead of polling four times a second.

#include "PageTestWindow.h"
#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetronomeBeatMath.h"
#include "pages/metronome/MetronomePage.h"

#include <gtest/gtest.h>

#include <utility>

TEST (MetronomeBeatMath, TheWaitUntilAWholeUnitCountMovesOn)
{
    struct Case { double value, unitSeconds; int expectedMs; };
    const Case cases[] {
        { 2.25, 0.5, 375 },         // a quarter of a 120 bpm beat gone: three quarters left
        { 3.0, 0.5, 500 },          // on the beat: the whole next one
        { 0.9996, 1.0, 1 },         // under a millisecond rounds up
        { 12.4, 1.0, 600 },         // seconds
        { -3.4, 1.0, 400 },         // a countdown's 3.4 s left reads 4 until 3 s are left
        { -3.0, 1.0, 1000 },
        { 1.5, 1.5, 750 },          // three beats to a pad
        { 1.0, 0.0, 1 },            // no unit, no tempo: at once rather than never
        { std::nan (""), 1.0, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MetronomeBeatMath::msUntilNextWholeUnit (c.value, c.unitSeconds), c.expectedMs)
            << c.value << " in units of " << c.unitSeconds;
}

namespace
{
class MetronomePageTicks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* state = AppState::getInstance();
        saved = state->config;
        state->config = ZVConfig();
        state->metronome = &metronome;
        state->rhythmVocabulary = &vocabulary;
        previous = std::exchange (state->actionBridge, &bridge);
        bridge.startPracticeSession();
    }

    void TearDown() override
    {
        bridge.cancelTimedEvent();
        auto* state = AppState::getInstance();
        state->actionBridge = previous;
        state->config = saved;
        state->metronome = nullptr;
        state->rhythmVocabulary = nullptr;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    QuorAudio::Metronome metronome;
    QuorAudio::RhythmVocabulary vocabulary;
    ActionBridge bridge { *AppState::getInstance() };
    ActionBridge* previous = nullptr;
    ZVConfig saved;
};
} // namespace

TEST_F (MetronomePageTicks, ThePracticeTimeWaitsForItsTextToTurnOverAndShowsEverySecond)
{
    MetronomePage page { ViewContext::program() };
    page.setSize (400, 550);
    pagetest::TestWindow window { page };
    bridge.startTimedEvent (4.0);

    // Every text of a 4 s practice timer, each at most a few milliseconds after it is due.
    std::vector<juce::String> texts;
    std::vector<int> intervals;
    const auto start = juce::Time::getMillisecondCounter();
    pagetest::pumpUntil ([&]
    {
        const auto text = page.getTimeCounterLabel().getText();
        if (texts.empty() || texts.back() != text)
            texts.push_back (text);
        if (const int interval = page.getTimeCounterTickInterval(); intervals.empty() || intervals.back() != interval)
            intervals.push_back (interval);
        return juce::Time::getMillisecondCounter() - start > 3600;
    }, 10000);

    std::vector<juce::String> shown;
    for (const auto& t : texts)
        if (t.isNotEmpty())
            shown.push_back (t);
    EXPECT_EQ (shown, (std::vector<juce::String> { "0s (-4s)", "1s (-3s)", "2s (-2s)", "3s (-1s)" }));

    // After its first look the timer waits about a second, not a quarter of one.
    ASSERT_GE (intervals.size(), 2u);
    for (size_t i = 1; i < intervals.size(); ++i)
    {
        EXPECT_GT (intervals[i], 500) << "tick " << i;
        EXPECT_LE (intervals[i], 1010) << "tick " << i;
    }
}
