#include "pages/stats/StatsPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/stats/StatsManager.h"

StatsPage::StatsPage (ViewContext viewContext, int)
    : context (viewContext)
{
    reloadData();
}

void StatsPage::visibilityChanged()
{
    if (isVisible())
        reloadData();
}

void StatsPage::reloadData()
{
    juce::Array<StatsSummaryList::Row> rows;

    if (auto* bridge = context.controller())
    {
        rows.add ({ TRANS ("Today"), formatStatsDuration (bridge->getTodayPracticeSeconds()) });
        rows.add ({ TRANS ("Practice streak"), juce::String (juce::jmax (0, bridge->getStreakDays())) });
    }

    if (auto* stats = context.statsManager(); stats != nullptr && stats->isDatabaseOpen())
    {
        const double now = (double) juce::Time::currentTimeMillis() / 1000.0;
        SessionTotals sessions;

        if (stats->getSessionTotalsForRange (0.0, now, sessions))
        {
            rows.add ({ TRANS ("Sessions"), juce::String (sessions.session_count) });
            // The open session's row holds only its time up to the last commit; the
            // controller counts it to now, as Today does.
            auto* bridge = context.controller();
            rows.add ({ TRANS ("Total practice"),
                        formatStatsDuration (bridge != nullptr ? bridge->getTotalPracticeSeconds() : sessions.duration) });
        }

        MetronomeTotals metronome;

        if (stats->getMetronomeTotalsForRange (0.0, now, metronome))
        {
            const auto* bridge = context.controller();
            const double running = bridge != nullptr ? bridge->getOpenMetronomeRunSeconds() : 0.0;
            rows.add ({ TRANS ("Metronome"), formatStatsDuration (metronome.total_duration + running) });
        }

        std::vector<TimedEventRecord> events;

        if (stats->getTimedEventsForRange (0.0, now, events))
            rows.add ({ TRANS ("Timed events"), juce::String ((int) events.size()) });
    }

    getSummary().setRows (TRANS ("Statistics"), rows);
    summaryChanged();
}
