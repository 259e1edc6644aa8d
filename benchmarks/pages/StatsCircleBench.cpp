// One paint of the large practice circle of the daily summary (240 x 240) with all five goal
// rings and every accessory worn, at scale 1 and 2: the rings' segments, the six stored paths
// and the two pictures; and the same circle without its rings, to tell the face's share.

#include "app/ZVConfig.h"
#include "app/stats/StatsRecords.h"
#include "pages/stats/SessionStatsCircle.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    void BM_StatsCirclePaint (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        ZVConfig config;
        config.daily_goal_minutes_new = 60;
        config.daily_met_goal_minutes = config.daily_sound_goal_minutes = config.daily_analysis_goal_minutes = 20;
        config.daily_record_goal_count = 4;

        StatsPeriodSummary data;
        data.sessions.duration = 2700.0;                 // three quarters of every ring
        data.sessions.analysis_page_duration = 900.0;
        data.metronome.total_duration = 900.0;
        data.tones.group_count = 5;
        data.tones.duration = 900.0f;
        data.recordings.recording_count = 3;
        data.recordings.total_duration = 240.0;

        const int scale = (int) state.range (0);
        SessionStatsCircle circle (config, state.range (1) != 0, {}, true);
        circle.setBounds (0, 0, 240, 240);
        circle.setData (data);
        juce::Image image (juce::Image::ARGB, 240 * scale, 240 * scale, true);

        for (auto _ : state)
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale ((float) scale));
            g.fillAll (juce::Colour (0xff1f1f24));
            circle.paintEntireComponent (g, true);
            benchmark::ClobberMemory();
        }
    }
}

// Scale of the paint, rings shown (1) or not (0).
BENCHMARK (BM_StatsCirclePaint)->Args ({ 1, 1 })->Args ({ 2, 1 })->Args ({ 1, 0 })->Args ({ 2, 0 })->Unit (benchmark::kMicrosecond);
