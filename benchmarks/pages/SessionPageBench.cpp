// Opening the "Tuning Activity" page over the generated heavy year, as the main window opens
// it: the page made with its first load deferred, given its range and live flag, laid over a
// 1280 x 800 window and asked for a forced load. Timed by hand from making the page, per run:
//   first_paint_ms  to the window's first paint of it;
//   filled_ms       to the first paint that shows the loaded figures: the iteration time;
//   ask_ms          the part spent in the forced reloadData call (without a pool: the read);
//   take_in_ms      without a pool, the take-in of the read figures (the snapshot swapped in,
//                   the grid or list refilled, the layout), run at once after the read. The ranges are a running session (live, 50 min), the
// year's last day, its last 31 days and the whole year.
//
// The second argument says where the load runs. 1: on the job pool of the program's controller,
// started in a scratch home, as in the program (the load is asked for before the first paint
// and runs beside it). 0: without a controller, so on this thread when it is asked for, which
// is then after the first paint. The store's own reads of the same ranges are timed beside it
// (BM_SessionPageStoreReads) and in stats_bench. Needs a display (run under xvfb-run).

#include "StatsYearData.h"

#include "app/ActionBridge.h"
#include "app/AppFolders.h"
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
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

/** The main window's stand-in: a desktop window that notes when it first paints and when it
    first paints with the figures shown. */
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

    void paintOverChildren (juce::Graphics&) override
    {
        ++paints;
        const auto now = Clock::now();

        if (firstPaintAt == Clock::time_point())
            firstPaintAt = now;

        if (filledAt == Clock::time_point() && showsFigures != nullptr && showsFigures())
            filledAt = now;
    }

    /** Forgets the paints seen; isFilled tells whether a paint shows the loaded figures. */
    void startTiming (std::function<bool()> isFilled)
    {
        firstPaintAt = filledAt = {};
        showsFigures = std::move (isFilled);
    }

    /** Serves the message loop and paints what is pending as soon as the display has taken
        the last picture (the framework waits for that before it paints again), until done. */
    bool paintUntil (const std::function<bool()>& done)
    {
        return pumpUntil ([this, &done]
        {
            if (auto* peer = getPeer())
                peer->performAnyPendingRepaintsNow();
            return done();
        });
    }

    int paints = 0;
    Clock::time_point firstPaintAt, filledAt;

private:
    std::function<bool()> showsFigures;
};

/** The program's controller, started in a scratch home for its job pool, reading the heavy
    year instead of its own store. */
struct Controller
{
    /** HOME and the XDG folders in a scratch folder for the controller's life; the folder goes,
        and the variables come back, once the controller has gone. */
    struct ScratchHome
    {
        ScratchHome()
        {
            folder.deleteRecursively();
            folder.getChildFile (".config").createDirectory();
            folder.getChildFile ("Music").createDirectory();
            point ("HOME", folder);
            point ("XDG_CONFIG_HOME", folder.getChildFile (".config"));
            point ("XDG_MUSIC_DIR", folder.getChildFile ("Music"));
        }

        ~ScratchHome()
        {
            for (auto& [name, value] : saved)
                if (value.has_value())
                    setenv (name.c_str(), value->c_str(), 1);
                else
                    unsetenv (name.c_str());

            folder.deleteRecursively();
        }

        void point (const char* name, const juce::File& to)
        {
            const char* old = std::getenv (name);
            saved.emplace_back (name, old != nullptr ? std::optional<std::string> (old) : std::nullopt);
            setenv (name, to.getFullPathName().toRawUTF8(), 1);
        }

        juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zv-bench-session-page-home");
        std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    };

    Controller()
    {
        auto bases = AppFolders::systemBases();
        bases.commonApplicationData = home.folder.getChildFile ("common");
        bases.executableFolder = home.folder.getChildFile ("bin");
        bridge.setFolderBases (bases);
        bridge.initialiseEngine();
        started = pumpUntil ([this] { return bridge.isEngineCreated() && bridge.getThreadPool() != nullptr; });
        state.actionBridge = &bridge;
        ownStore = state.statsManager;
        state.statsManager = &yearStore();
    }

    ~Controller()
    {
        // The pool's jobs end before the store they read is handed back.
        if (auto* pool = bridge.getThreadPool())
            (void) pool->removeAllJobs (true, -1);

        state.statsManager = ownStore;
        state.actionBridge = nullptr;
    }

    ScratchHome home;
    AppState state;
    ActionBridge bridge { state };
    StatsManager* ownStore = nullptr;
    bool started = false;
};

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
    const bool onPool = state.range (1) != 0;
    std::unique_ptr<Controller> controller;
    AppState ownRecord;
    ownRecord.statsManager = &store;

    if (onPool)
    {
        controller = std::make_unique<Controller>();

        if (! controller->started)
        {
            state.SkipWithError ("the controller did not start");
            return;
        }
    }

    AppState& record = onPool ? controller->state : ownRecord;
    const auto which = (Range) state.range (0);
    const auto range = rangeOf (which);
    const bool live = which == session;
    const double now = range.end;
    const SessionScrollableView::Clock clock = [now] { return now; };
    PageWindow window;
    window.repaint();

    if (! window.paintUntil ([&window] { return window.paints > 0; }))
    {
        state.SkipWithError ("the window was never painted");
        return;
    }

    double firstPaint = 0.0, asking = 0.0, takingIn = 0.0, filled = 0.0;
    bool failed = false;
    const auto ms = [] (Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double, std::milli> (to - from).count(); };

    for (auto _ : state)
    {
        bool asked = false;
        double askMs = 0.0;
        std::unique_ptr<SessionPage> page;
        const auto shown = [&] { return asked && ! page->getContentView().isLoading(); };
        double takeInMs = 0.0;
        const auto ask = [&]
        {
            const auto t = Clock::now();
            page->reloadData();
            askMs = ms (t, Clock::now());
            asked = true;

            // Read at once without a pool: its take-in waits only for the message loop.
            if (! onPool)
            {
                const auto t1 = Clock::now();
                page->getContentView().handleUpdateNowIfNeeded();
                takeInMs = ms (t1, Clock::now());
            }
        };

        window.startTiming (shown);
        const auto t0 = Clock::now();
        page = std::make_unique<SessionPage> (ViewContext (record), range, 0, true, clock);
        window.addChildComponent (*page);
        page->setTimeRange (range);
        page->setEventId (0);
        page->setLive (live);
        page->setBounds (window.getLocalBounds());
        page->setVisible (true);

        if (onPool)
            ask();

        failed = failed || ! window.paintUntil ([&] { return window.firstPaintAt != Clock::time_point(); });

        if (! onPool)
            ask();

        failed = failed || ! window.paintUntil ([&] { return window.filledAt != Clock::time_point(); });

        state.SetIterationTime (ms (t0, window.filledAt) / 1000.0);
        firstPaint += ms (t0, window.firstPaintAt);
        asking += askMs;
        takingIn += takeInMs;
        filled += ms (t0, window.filledAt);

        window.startTiming ({});
        page = nullptr;
        failed = failed || ! window.paintUntil ([&window] { return window.firstPaintAt != Clock::time_point(); });
    }

    if (failed)
        state.SkipWithError ("a page was not painted or its load did not arrive");

    const auto runs = (double) state.iterations();
    state.counters["first_paint_ms"] = firstPaint / runs;
    state.counters["ask_ms"] = asking / runs;

    if (! onPool)
        state.counters["take_in_ms"] = takingIn / runs;
    state.counters["filled_ms"] = filled / runs;
}

/** The three reads a load of a range makes of the store: the session totals (0), the per-note
    statistics (1) and the tuning summary (2). */
void BM_SessionPageStoreReads (benchmark::State& state)
{
    auto& store = yearStore();
    const auto range = rangeOf ((Range) state.range (0));

    for (auto _ : state)
    {
        if (state.range (1) == 0)
        {
            SessionTotals totals;
            benchmark::DoNotOptimize (store.getSessionTotalsForRange (range.start, range.end, totals));
        }
        else if (state.range (1) == 1)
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

// Range: 0 a running session (live), 1 the last day, 2 the last 31 days, 3 the year; the load
// on this thread (0) or on the controller's pool (1).
BENCHMARK (BM_SessionPageOpen)->ArgNames ({ "session_day_month_year", "pool" })->ArgsProduct ({ { 0, 1, 2, 3 }, { 0, 1 } })
    ->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SessionPageStoreReads)->ArgNames ({ "session_day_month_year", "totals_notes_summary" })
    ->ArgsProduct ({ { 0, 1, 2, 3 }, { 0, 1, 2 } })->UseRealTime()->Unit (benchmark::kMillisecond);
