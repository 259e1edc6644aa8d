// One paint of the five daily goal rings at scale 2 into an image, as the statistics circle
// repaints them: around its large face (a 120-pixel circle, rings 16 wide) and its small one
// (56 pixels, rings 10 wide). Each ring is stroked as short segments: at 0.95 every ring is one
// gradient arc (239 segments, 1,195 for the five); at 1.0 every ring closes on itself and adds
// its shadow and its redrawn end (295 each, 1,475).

#include "app/ZVConfig.h"
#include "app/stats/StatsRecords.h"
#include "pages/stats/GoalArcs.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    void BM_GoalRingsPaint (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        const float fraction = (float) state.range (2) / 100.0f;
        ZVConfig config;
        config.daily_goal_minutes_new = config.daily_met_goal_minutes = config.daily_sound_goal_minutes
            = config.daily_analysis_goal_minutes = 20;
        config.daily_record_goal_count = 20;
        StatsPeriodSummary summary;
        summary.sessions.duration = summary.metronome.total_duration = summary.sessions.analysis_page_duration = fraction * 1200.0;
        summary.tones.duration = fraction * 1200.0f;
        summary.recordings.recording_count = (int) (fraction * 20.0f + 0.5f);

        const GoalArcSizes sizes { (float) state.range (0), (float) state.range (1) };
        const int side = (int) (sizes[0] + 10.0f * (sizes[1] + 2.0f)) + 4;
        constexpr int scale = 2;
        juce::Image image (juce::Image::ARGB, side * scale, side * scale, true, juce::SoftwareImageType());

        for (auto _ : state)
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale ((float) scale));
            g.fillAll (juce::Colour (0xff1f1f24));
            drawGoalArcs (sizes, g, summary, config, { (float) side * 0.5f, (float) side * 0.5f });
            benchmark::ClobberMemory();
        }
    }
}

// Inner circle's diameter, ring width, fraction of every goal in percent.
BENCHMARK (BM_GoalRingsPaint)->Args ({ 120, 16, 95 })->Args ({ 120, 16, 100 })->Args ({ 56, 10, 100 })->Unit (benchmark::kMillisecond);
