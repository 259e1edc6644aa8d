// One breathing frame of the practice-streaks panel over the heavy year's figures: the
// animation timer's step (the circle's new scale) and a paint of the whole panel with its
// children, as its window repaints it 50 times a second while it is shown. At a phone's
// 400 x 600 (0) and a desktop window's 1200 x 800 (1).

#include "PaintLoop.h"
#include "StatsYearData.h"
#include "app/AppState.h"
#include "app/stats/StatsManager.h"
#include "pages/stats/StreaksOnboardView.h"

namespace
{
    void BM_StreaksPanelFrame (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;

        // A copy of its own: the streaks are written into it.
        juce::TemporaryFile copy (".db");
        StatsYearData::file().copyFileTo (copy.getFile());
        StatsManager store (StatsManager::Threading::direct);
        store.setDatabaseFile (copy.getFile().getFullPathName().toStdString());
        store.recalculateStreaks();

        AppState record;
        record.statsManager = &store;
        record.config.daily_goal_minutes_new = 45;

        // The evening of the year's last day: a year-long streak and today's sessions.
        const double now = StatsYearData::localTime (StatsYearData::days - 1, 18 * 3600 + 30 * 60);
        StreaksOnboardView panel (ViewContext (record), nullptr, [now] { return now; });
        panel.setSize (state.range (0) == 0 ? 400 : 1200, state.range (0) == 0 ? 600 : 800);
        panel.startQuery (false);
        panel.refreshFromData();
        panel.setVisible (true);

        zvbench::paintLoop (state, panel, [] (StreaksOnboardView& p, int) { p.timerCallback (1); });
    }
}

// The size: 0 400 x 600, 1 1200 x 800.
BENCHMARK (BM_StreaksPanelFrame)->DenseRange (0, 1)->Unit (benchmark::kMicrosecond);
