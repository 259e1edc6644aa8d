// One paint, 400 px wide, of each card of the statistics overview with its children: the daily
// summary with its large circle and goal rings (0), an activity row with its small circle (1),
// the performance bar (2) and a timed-event bar (3), filled with a busy day's figures.

#include "PaintLoop.h"
#include "app/AppState.h"
#include "pages/stats/StatsAggregatedResultsRow.h"
#include "pages/stats/StatsDailyOverviewGridView.h"
#include "pages/stats/StatsGoalKind.h"
#include "pages/stats/StatsPerformanceProgressBar.h"
#include "pages/stats/StatsTimedEventBar.h"

#include <memory>
#include <tuple>

namespace
{
    // Builds the one set of figures that every card is filled from. The range begins and ends on
    // the same date, so the summary covers a single day, and the three tuning ratios add up to 1
    // (0.55 + 0.3 + 0.15). Durations are in seconds: 5.5 * 3600 gives 19800 for the sessions.
    StatsPeriodSummary busyDay()
    {
        StatsPeriodSummary s;
        s.range = { boost::gregorian::date (2025, 6, 14), boost::gregorian::date (2025, 6, 14) };
        // Needs the range set on the line before. The bar cases below take these two timestamps as
        // their day's bounds.
        std::tie (s.range_start, s.range_end) = s.range.toTimeSpan();
        s.sessions.session_count = 10;
        s.sessions.duration = 5.5 * 3600.0;
        s.sessions.analysis_page_duration = 900.0;
        s.metronome.total_duration = 1500.0;
        s.metronome.run_count = 20;
        s.tones.group_count = 20;
        s.tones.duration = 700.0f;
        s.recordings.recording_count = 10;
        s.recordings.total_duration = 1200.0;
        s.tuning.group_count = 500;
        s.tuning.active_duration = 9000.0f;
        s.tuning.in_tune_ratio = 0.55f;
        s.tuning.out_tune_ratio = 0.3f;
        s.tuning.far_out_tune_ratio = 0.15f;
        return s;
    }

    // Builds and fills just the card that the argument picks, ahead of the paint loop, so setup
    // stays out of the loop. Declaration order matters: the card goes first at the end, then the
    // context and the record it was built from, and JUCE last.
    void BM_StatsCardsPaint (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        AppState record;
        // Goals are in minutes while the summary counts seconds. The metronome's 1500 s are 25 of
        // its 30 minutes, the 900 s of analysis are exactly 15, and 10 recordings stand against a
        // goal of 12.
        record.config.daily_goal_minutes_new = 120;
        record.config.daily_met_goal_minutes = record.config.daily_sound_goal_minutes = 30;
        record.config.daily_record_goal_count = 12;
        record.config.daily_analysis_goal_minutes = 15;
        const ViewContext context (record);
        const auto day = busyDay();
        // Held by the base class so that all four cases end in the same loop; each case calls its
        // setters on the concrete type before moving it in here.
        std::unique_ptr<juce::Component> card;

        switch (state.range (0))
        {
            case 0:
            {
                auto grid = std::make_unique<StatsDailyOverviewGridView> (context);
                grid->setData (day);
                grid->setSize (400, 260);
                card = std::move (grid);
                break;
            }
            case 1:
            {
                auto row = std::make_unique<StatsAggregatedResultsRow> (context, StatsGoalKind::Metronome);
                row->setData (day);
                row->setSize (400, 90);
                card = std::move (row);
                break;
            }
            case 2:
            {
                auto bar = std::make_unique<StatsPerformanceProgressBar> (context, false);
                bar->setSummary (day.tuning, day.range_start, day.range_end);
                bar->setSize (400, 80);
                card = std::move (bar);
                break;
            }
            // Takes any value other than 0 to 2; the registered range only brings 3 here.
            default:
            {
                auto bar = std::make_unique<StatsTimedEventBar> (context);
                TimedEventRecord event;
                event.name = "Scales";
                // Offsets from the start of the day in seconds, giving a one-hour event from hour
                // 9 to hour 10.
                event.start_timestamp = day.range_start + 9.0 * 3600.0;
                event.end_timestamp = day.range_start + 10.0 * 3600.0;
                event.tuning = day.tuning;
                bar->setEvent (event);
                bar->setSize (400, 70);
                card = std::move (bar);
                break;
            }
        }

        // The step is empty, so the card's data and size stay as set above for the whole loop.
        zvbench::paintLoop (state, *card, [] (juce::Component&, int) {});
    }
}

// The card: 0 the daily summary, 1 an activity row, 2 the performance bar, 3 a timed-event bar.
BENCHMARK (BM_StatsCardsPaint)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);
