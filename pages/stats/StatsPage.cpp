/*
 * Shows totals over everything stored so far, together with live figures of the running practice
 * session. reloadData asks for the stored part on a job thread, and the delivery it returns hands
 * the result to showTotals, which rebuilds all rows. The live figures are read only then, when the
 * rows are made.
 */
#include "pages/stats/StatsPage.h"

#include "app/AppState.h"
#include "app/PracticeSessionClerk.h"
#include "app/StatsQueryRunner.h"
#include "app/stats/StatsManager.h"

#include <memory>

// Each flag tells whether its query succeeded; a failed one leaves its row out instead of showing
// a zero.
struct StatsPage::StoredTotals
{
    bool hasSessions = false, hasMetronome = false, hasEvents = false;
    SessionTotals sessions;
    MetronomeTotals metronome;
    int eventCount = 0;
};

StatsPage::StatsPage (ViewContext viewContext, int)
    : context (viewContext)
{
    reloadData();
}

// Called on hiding too, when there is nothing to refresh.
void StatsPage::visibilityChanged()
{
    if (isVisible())
        reloadData();
}

void StatsPage::reloadData()
{
    // Read on the job thread: the store's lock and a big database never hold up the window.
    const auto asked = StatsQueryRunner::ask (context.threadPool(), context.statsManager(),
                                              [page = juce::Component::SafePointer<StatsPage> (this)] (StatsManager& stats)
    {
        // Milliseconds to seconds, keeping the fraction: 1500 ms become 1.5. The ranges below run
        // from 0 to this one moment, so the three queries share the same end.
        const double now = (double) juce::Time::currentTimeMillis() / 1000.0;
        auto stored = std::make_shared<StoredTotals>();
        stored->hasSessions = stats.getSessionTotalsForRange (0.0, now, stored->sessions);
        stored->hasMetronome = stats.getMetronomeTotalsForRange (0.0, now, stored->metronome);

        std::vector<TimedEventRecord> events;
        stored->hasEvents = stats.getTimedEventsForRange (0.0, now, events);
        stored->eventCount = (int) events.size();

        // The job itself only carries the page pointer along; it is tested and used in the
        // delivery, as the page may be gone by then.
        return StatsQueryRunner::Delivery ([page, stored]
        {
            if (page != nullptr)
                page->showTotals (stored.get());
        });
    });

    // No query was accepted, so the page shows what it can without stored totals.
    if (! asked)
        showTotals (nullptr);
}

void StatsPage::showTotals (const StoredTotals* stored)
{
    juce::Array<StatsSummaryList::Row> rows;

    if (auto* session = context.practice())
    {
        rows.add ({ TRANS ("Today"), formatStatsDuration (session->getTodayPracticeSeconds()) });
        // A negative streak is shown as 0.
        rows.add ({ TRANS ("Practice streak"), juce::String (juce::jmax (0, session->getStreakDays())) });
    }

    if (stored != nullptr)
    {
        if (const auto& sessions = stored->sessions; stored->hasSessions)
        {
            rows.add ({ TRANS ("Sessions"), juce::String (sessions.session_count) });
            // The open session's row holds only its time up to the last commit; the
            // controller counts it to now, as Today does.
            auto* session = context.practice();
            rows.add ({ TRANS ("Total practice"),
                        formatStatsDuration (session != nullptr ? session->getTotalPracticeSeconds() : sessions.duration) });
        }

        if (const auto& metronome = stored->metronome; stored->hasMetronome)
        {
            const auto* session = context.practice();
            // A metronome run still open is added to the stored time: 600 s stored and 30 s
            // running show as 630 s. Without a practice session object nothing is added.
            const double running = session != nullptr ? session->getOpenMetronomeRunSeconds() : 0.0;
            rows.add ({ TRANS ("Metronome"), formatStatsDuration (metronome.total_duration + running) });
        }

        if (stored->hasEvents)
            rows.add ({ TRANS ("Timed events"), juce::String (stored->eventCount) });
    }

    getSummary().setRows (TRANS ("Statistics"), rows);
    // Must follow setRows, as the summary's height is taken from its content.
    summaryChanged();
}
