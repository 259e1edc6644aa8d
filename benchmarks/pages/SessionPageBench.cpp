// Opening the "Tuning Activity" page over the generated heavy year, as the main window opens
// it: the page made with its first load deferred, given its range and live flag, laid over a
// 1280 x 800 window and asked for a forced load. Timed by hand, per run:
//   first_paint_ms  from making the page to the window's first paint of it;
//   filled_ms       from there to the paint that shows the loaded figures (the load, its
//                   take-in with the grid or list refilled, and the repaint);
//   load_ms         the part of filled_ms until the load has been taken in;
// the iteration time is their sum. The ranges are a running session (live, 50 min), the
// year's last day, its last 31 days and the whole year.
//
// No controller runs here, so the load has no job pool and runs on this thread when it is
// asked for; it is asked for after the first paint, where the program's queued job leaves the
// message thread free to paint. The store's own reads of the same ranges are timed beside it
// (BM_SessionPageStoreReads) and in stats_bench. Needs a display (run under xvfb-run).

#include "StatsYearData.h"

#include "app/AppState.h"
#include "app/stats/StatsDatabaseCheck.h"
#include "app/stats/StatsManager.h"
#include "pages/stats/SessionPage.h"
#include "support/WindowManagerAtoms.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>

namespace
{
using Clock = std::chrono::steady_clock;

StatsManager& yearStore()
{
    static StatsManager* store = []
    {
        setenv ("TZ", "UTC", 1);
        tzset();
        juce::MessageManager::getInstance();
        const auto file = StatsYearData::copyForDaySums();
        StatsDatabaseCheck::openMarkerFor (file.getFullPathName().toStdString()).deleteFile();
        auto* s = new StatsManager (StatsManager::Threading::direct);
        s->setDatabaseFile (file.getFullPathName().toStdString());
        return s;
    }();
    return *store;
}

enum Range { session, day, month, year };

SessionTimeRange rangeOf (Range range)
{
    constexpr int last = StatsYearData::days - 1;

    switch (range)
    {
        case session:
        {
            const double start = StatsYearData::sessionStart (last, 3);
            return { start, start + 3000.0 };
        }
        case day:   return { StatsYearData::dayStart (last), StatsYearData::dayStart (last + 1) };
        case month: return { StatsYearData::dayStart (last - 30), StatsYearData::dayStart (last + 1) };
        case year:  break;
    }

    return { StatsYearData::yearStart(), StatsYearData::dayStart (StatsYearData::days) };
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 60000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    return condition();
}

/** The main window's stand-in: a desktop window that counts its paints. */
class PageWindow : public juce::Component
{
public:
    PageWindow()
    {
        setOpaque (true);
        setSize (1280, 800);
        addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        setVisible (true);
    }

    ~PageWindow() override  { removeFromDesktop(); }

    void paint (juce::Graphics& g) override  { g.fillAll (juce::Colours::black); }
    void paintOverChildren (juce::Graphics&) override  { ++paints; }

    /** Paints what is pending as soon as the display has taken the last picture (the
        framework waits for that before it paints again); false when nothing was painted. */
    bool paintPending()
    {
        const int before = paints;
        return pumpUntil ([this, before]
        {
            if (auto* peer = getPeer())
                peer->performAnyPendingRepaintsNow();
            return paints > before;
        }, 5000);
    }

    int paints = 0;
};

double msSince (Clock::time_point t)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - t).count();
}

void BM_SessionPageOpen (benchmark::State& state)
{
    if (std::getenv ("DISPLAY") == nullptr)
    {
        state.SkipWithError ("needs a display (run under xvfb-run)");
        return;
    }

    // The bare display has no window manager: its atoms must exist before the framework
    // connects to the display.
    zvtest::createWindowManagerAtoms();
    auto& store = yearStore();
    juce::ScopedJuceInitialiser_GUI gui;
    AppState record;
    record.statsManager = &store;
    const auto which = (Range) state.range (0);
    const auto range = rangeOf (which);
    const bool live = which == session;
    const double now = range.end;
    const SessionScrollableView::Clock clock = [now] { return now; };
    PageWindow window;
    window.repaint();

    if (! window.paintPending())
    {
        state.SkipWithError ("the window was never painted");
        return;
    }

    double firstPaint = 0.0, loaded = 0.0, filled = 0.0;
    bool failed = false;

    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        auto page = std::make_unique<SessionPage> (ViewContext (record), range, 0, true, clock);
        window.addChildComponent (*page);
        page->setTimeRange (range);
        page->setEventId (0);
        page->setLive (live);
        page->setBounds (window.getLocalBounds());
        page->setVisible (true);
        failed = failed || ! window.paintPending();
        const double first = msSince (t0);

        const auto t1 = Clock::now();
        page->reloadData();
        auto& view = page->getContentView();
        failed = failed || ! pumpUntil ([&view] { view.handleUpdateNowIfNeeded(); return ! view.isLoading(); });
        const double load = msSince (t1);
        failed = failed || ! window.paintPending();
        const double rest = msSince (t1);

        state.SetIterationTime ((first + rest) / 1000.0);
        firstPaint += first;
        loaded += load;
        filled += rest;

        state.PauseTiming();
        page = nullptr;
        failed = failed || ! window.paintPending();
        state.ResumeTiming();
    }

    if (failed)
        state.SkipWithError ("a page was not painted or its load did not arrive");

    const auto runs = (double) state.iterations();
    state.counters["first_paint_ms"] = firstPaint / runs;
    state.counters["load_ms"] = loaded / runs;
    state.counters["filled_ms"] = filled / runs;
}

/** The two reads a load makes of the store: per-note statistics (0) and the tuning summary (1). */
void BM_SessionPageStoreReads (benchmark::State& state)
{
    auto& store = yearStore();
    const auto range = rangeOf ((Range) state.range (0));

    for (auto _ : state)
    {
        if (state.range (1) == 0)
        {
            NoteStatsResult notes;
            benchmark::DoNotOptimize (store.getNoteStatsForRange (range.start, range.end, notes, 0.0f));
        }
        else
        {
            TuneHistorySummary summary;
            benchmark::DoNotOptimize (store.getTuneSummaryForRange (range.start, range.end, summary));
        }
    }
}
} // namespace

// Range: 0 a running session (live), 1 the last day, 2 the last 31 days, 3 the year.
BENCHMARK (BM_SessionPageOpen)->ArgName ("session_day_month_year")->DenseRange (0, 3)
    ->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SessionPageStoreReads)->ArgNames ({ "session_day_month_year", "notes_summary" })
    ->ArgsProduct ({ { 0, 1, 2, 3 }, { 0, 1 } })->UseRealTime()->Unit (benchmark::kMillisecond);
