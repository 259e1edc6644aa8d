// The metronome's conductor on its own, without the controller: its owner is a test's Host,
// the metronome a real one rendered offline and the store a real statistics database.

#include "AppTestSupport.h"
#include "app/AppState.h"
#include "app/MetronomeConductor.h"
#include "app/stats/StatsManager.h"
#include "audio/metronome/engine/Metronome.h"
#include "support/MetronomeRender.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace QuorAudio;

namespace
{
/** What the conductor asked of its owner. */
struct HostLog
{
    // linked and barStart are answers a test sets before it acts. The vectors collect the
    // conductor's calls in order, so a test can check both their number and their values.
    bool linked = false;
    double barStart = 0.0;
    std::vector<double> startTimes, linkTempos;
    std::vector<int> notifyDelays;
};

// Each callback holds a reference, not a copy. The log and the metronome must therefore outlive
// the conductor that owns this host, and a test can reset or refill the log and the callbacks see
// it at once.
MetronomeConductor::Host hostLogging (HostLog& log, Metronome& metronome)
{
    MetronomeConductor::Host host;
    host.requestStart = [&log, &metronome] (double linkStartTime)
    {
        // The start is logged and also passed on to the real metronome, otherwise rendering would
        // not set it running.
        log.startTimes.push_back (linkStartTime);
        metronome.requestStart (0, 0, true, linkStartTime);
    };
    host.notifyStateLater = [&log] (int ms) { log.notifyDelays.push_back (ms); };
    host.pushLinkTempo = [&log] (double bpm) { log.linkTempos.push_back (bpm); };
    host.isLinkConnected = [&log] { return log.linked; };
    host.getLinkBarStartTime = [&log] { return log.barStart; };
    return host;
}

class MetronomeConductorTest : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse: JUCE comes up first and goes down
    // last, and the conductor comes after the app, metronome and log it refers to.
    juce::ScopedJuceInitialiser_GUI gui;
    AppState app;
    Metronome metronome;
    HostLog log;
    MetronomeConductor conductor { app, hostLogging (log, metronome) };
    std::unique_ptr<StatsManager> stats;

    void SetUp() override
    {
        app.metronome = &metronome;
        metrorender::loadClicks (metronome);

        // runs() queries right after a stop without waiting, so a record has to be in the database
        // by the time the stop returns.
        stats = std::make_unique<StatsManager> (StatsManager::Threading::direct);
        // The exact run counts below start from zero, which needs a database with no earlier runs
        // in it.
        stats->setDatabaseFile (apptest::freshFolder().getChildFile (".stats.db").getFullPathName().toStdString());
        app.statsManager = stats.get();

        app.config.tempo = 120.0;
        conductor.applyMainMetronomeSettings();
    }

    // The app outlives both the metronome and the statistics, so its raw pointers to them are
    // cleared before either is destroyed.
    void TearDown() override { app.statsManager = nullptr; app.metronome = nullptr; }

    MetronomeTotals runs()
    {
        MetronomeTotals totals;
        // The check is an EXPECT because ASSERT macros need a function returning void. With 0.0
        // for both ends the test expects every run written so far.
        EXPECT_TRUE (stats->getMetronomeTotalsForRange (0.0, 0.0, totals));
        return totals;
    }
};
} // namespace

TEST_F (MetronomeConductorTest, AStartAndAStopThroughTheHostWriteOneUsageRecord)
{
    struct Case { const char* name; bool linked; double barStart, startTime; };
    const std::vector<Case> cases {
        { "alone: at once", false, 7.5, 0.0 },
        { "with Link peers: on the session's bar", true, 7.5, 7.5 },
    };

    // Counts across the cases, because they share one database: the second case must find two
    // runs, not one.
    int expectedRuns = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        log = {};
        log.linked = c.linked;
        log.barStart = c.barStart;

        conductor.setMetronomeRunning (true);
        // barStart is 7.5 in both cases, so the 0.0 expected when alone shows that the bar time is
        // used only with peers.
        EXPECT_EQ (log.startTimes, std::vector<double> { c.startTime });
        EXPECT_EQ (log.notifyDelays, std::vector<int> { 500 });
        EXPECT_GT (conductor.getRunStartStamp(), 0.0);
        EXPECT_TRUE (conductor.isMetronomeRunning());
        metrorender::render (metronome, 4800);
        EXPECT_TRUE ((bool) metronome.running);

        // sleep_for blocks for at least the 120 ms, and the bounds of 0.1 s leave a margin below
        // that.
        std::this_thread::sleep_for (std::chrono::milliseconds (120));
        EXPECT_GE (conductor.getOpenMetronomeRunSeconds(), 0.1);
        conductor.setMetronomeRunning (false);
        metrorender::render (metronome, 4800);
        ++expectedRuns;

        EXPECT_FALSE (conductor.isMetronomeRunning());
        // The first 500 came from the start, the second from the stop.
        EXPECT_EQ (log.notifyDelays, (std::vector<int> { 500, 500 }));
        EXPECT_EQ (conductor.getRunStartStamp(), 0.0);
        EXPECT_EQ (conductor.getOpenMetronomeRunSeconds(), 0.0);

        const auto totals = runs();
        EXPECT_EQ (totals.run_count, expectedRuns);
        EXPECT_DOUBLE_EQ (totals.average_tempo, 120.0);
        // Durations add up over the runs, so after two runs the bound is 0.2 s.
        EXPECT_GE (totals.total_duration, 0.1 * expectedRuns);
    }

    conductor.setMetronomeRunning (false);   // no run open: nothing more is written
    EXPECT_EQ (runs().run_count, expectedRuns);
}

TEST_F (MetronomeConductorTest, TapTempoSetsTheTempoFromTapsAtTheGivenClock)
{
    struct Case
    {
        const char* name;
        int average;
        bool measureOnly;
        std::vector<double> taps;        // seconds on the tap clock
        double tempoAfter;
        std::vector<double> linkTempos;  // what the tempo session was told, the set 100 first
    };
    const std::vector<Case> cases {
        { "half a second apart: 120", 1, false, { 20.0, 20.5, 21.0 }, 120.0, { 100.0, 120.0, 120.0 } },
        { "0.4 s apart: 150", 1, false, { 20.0, 20.4 }, 150.0, { 100.0, 150.0 } },
        { "taps only measure", 1, true, { 20.0, 20.5, 21.0 }, 100.0, { 100.0 } },
        { "a pause of two seconds starts again", 1, false, { 20.0, 22.0 }, 100.0, { 100.0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A conductor of its own for each case keeps the taps of one case out of the next. It
        // still shares the app, log and metronome with the fixture.
        MetronomeConductor tapper { app, hostLogging (log, metronome) };
        double now = 0.0;
        // The clock reads now, so the gaps between taps are exact and nothing has to wait.
        tapper.tapClock = [&now] { return now; };
        app.config.tap_tempo_average = c.average;
        app.config.tap_tempo_update_every = true;
        app.config.tap_tempo_measure_only = c.measureOnly;
        // Cleared before the tempo is set, which is why each expected list begins with 100.
        log = {};
        tapper.setTempo (100.0);
        metrorender::render (metronome, 480);   // the metronome takes the tempo over

        for (double tap : c.taps)
        {
            now = tap;
            tapper.tapTempo();
            metrorender::render (metronome, 480);
        }

        // The tempo is 60 divided by the gap: 0.4 s gives 150. A first tap has no gap, so three
        // taps push two tempos. Two seconds would be 30, but the case expects 100 to stand.
        EXPECT_NEAR (app.config.tempo, c.tempoAfter, 1.0e-3);
        EXPECT_EQ (log.linkTempos.size(), c.linkTempos.size());
        // Stops at the shorter list. A difference in length has already been reported above and
        // must not lead to a read past the end.
        for (size_t i = 0; i < juce::jmin (log.linkTempos.size(), c.linkTempos.size()); ++i)
            EXPECT_NEAR (log.linkTempos[i], c.linkTempos[i], 1.0e-3) << "tempo " << i;
        // The last tap is remembered even where the tempo was left alone, when only measuring or
        // after a pause.
        EXPECT_EQ (tapper.getTapTempoAnalysis().lastTap, c.taps.back());
    }
}
