// Meter presets tapped on the preset strip of the running metronome, in the real application
// on the JACK dummy server: the tempo heard and shown, and the beat grid's cells, after each tap.

#include "MetronomeEndToEndFixture.h"

#include "audio/metronome/MetronomePresetGroup.h"
#include "pages/metronome/MetroPresetControl.h"
#include "pages/metronome/MetroPresetViewButton.h"

namespace
{
/** The cell of the default group that holds a meter code. */
int cellOfMeter (const QuorAudio::MetronomePresetGroup& group, int code)
{
    for (int i = 0; i < group.getNumPresets(); ++i)
        if (group.getPreset (i).meterMap.front().meter == code)
            return i;
    return -1;
}

/** The most common gap between clicks of a recording (the beat), in frames; 0 without two clicks. */
int commonGap (const juce::AudioBuffer<float>& recording)
{
    const auto gaps = gapsOf (zvtest::TestSignals::onsets (recording, 0, 0.02f, 1000));
    int best = 0, bestCount = 0;
    for (int g : gaps)
        if (const int n = (int) std::count_if (gaps.begin(), gaps.end(), [g] (int o) { return std::abs (o - g) <= 1; }); n > bestCount)
        {
            best = g;
            bestCount = n;
        }
    return best;
}
} // namespace

TEST_F (MetronomePageEndToEnd, MeterPresetsTappedWhileRunningKeepEighthsAndTheGridFollows)
{
    auto& config = AppState::getInstance()->config;
    auto* bridge = AppState::getInstance()->actionBridge;
    auto& group = config.getCurrentMetronomePresetGroup();
    ASSERT_TRUE (group.eighth_equals_eighth) << "a new user's group keeps eighths across note values";
    auto& strip = page->getPresetStrip();
    ASSERT_EQ (strip.presetButtons.size(), group.getNumPresets());

    bridge->setTempo (130.0);
    click (*strip.presetButtons[cellOfMeter (group, 203)]);
    pump (100);
    ASSERT_DOUBLE_EQ (config.tempo, 130.0);
    click (page->getStartStopButton());
    ASSERT_TRUE (JackTestClient::waitUntil ([] { return AppState::getInstance()->metronome->running.load(); }, 3000));

    // Whatever came before, x/4 meters play the quarter at 130 and x/8 meters the eighth at
    // 260 a minute, counted in dotted quarters of 130 x 2 / 3: one tap's worth of conversion.
    struct Tap { int code; double bpm; double clicksPerMinute; int cells; };
    constexpr double dotted = 260.0 / 3.0;
    const Tap taps[] = { { 202, 130.0, 130.0, 3 }, { 301, dotted, 260.0, 6 }, { 400, dotted, 260.0, 5 },
                         { 203, 130.0, 130.0, 4 }, { 202, 130.0, 130.0, 3 }, { 301, dotted, 260.0, 6 },
                         { 300, dotted, 260.0, 3 }, { 203, 130.0, 130.0, 4 } };
    for (const auto& tap : taps)
    {
        SCOPED_TRACE (juce::String (tap.code).toStdString());
        const int cell = cellOfMeter (group, tap.code);
        ASSERT_GE (cell, 0);
        strip.ensurePresetVisible (cell);   // as a swipe along the strip would
        pump (50);
        ASSERT_TRUE (strip.presetButtons[cell]->isShowing());
        click (*strip.presetButtons[cell]);
        EXPECT_NEAR (config.tempo, tap.bpm, 1.0e-6);
        const juce::String shown (tap.bpm == 130.0 ? "130" : "86.7");
        shelltest::pumpUntil ([&] { return page->getTempoLabel().getText() == shown; });
        EXPECT_EQ (page->getTempoLabel().getText(), shown) << "a tenth at most, as typed tempi";

        // The change is in force from the next bar: after two bars' time the grid and the
        // clicks show it, while the metronome runs on.
        const double clickSeconds = 60.0 / tap.clicksPerMinute;
        pump ((int) (1000.0 * clickSeconds * 2 * 6));
        const int xrunsBefore = xruns();
        auto recording = record (clickSeconds * 6.5);
        pump (60);
        EXPECT_TRUE (bridge->isMetronomeRunning());
        EXPECT_EQ (page->getBeatGrid().getNumberOfPads(), tap.cells);
        const int gap = commonGap (recording);
        EXPECT_TRUE (isBeatGap (gap, (int) std::lround (rate * clickSeconds), xruns() != xrunsBefore))
            << gap << " frames between clicks";
    }
    click (page->getStartStopButton());
}

TEST_F (MetronomePageEndToEnd, ATappedTempoReadsToATenthLikeATypedOne)
{
    // Taps 0.6161 s apart: 97.387 beats a minute, shown as 97.4 (typed, it would read so too).
    auto& bridge = *AppState::getInstance()->actionBridge;
    double fakeNow = 1000.0;
    bridge.tapClock = [&fakeNow] { return fakeNow; };
    for (int i = 0; i < 4; ++i)
    {
        click (page->getTapButton());
        fakeNow += 0.6161;
    }
    shelltest::pumpUntil ([this] { return page->getTempoLabel().getText() == "97.4"; });
    bridge.tapClock = nullptr;
    EXPECT_NEAR (AppState::getInstance()->config.tempo, 60.0 / 0.6161, 0.01);
    EXPECT_EQ (page->getTempoLabel().getText(), juce::String ("97.4"));
}
