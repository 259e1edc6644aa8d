// Starting, stopping and re-timing the real metronome through the controller, rendered
// offline, with the usage records landing in a real statistics database; tap tempo.

#include "AppTestSupport.h"
#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/stats/StatsManager.h"
#include "audio/metronome/engine/Metronome.h"
#include "support/MetronomeRender.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace QuorAudio;
using namespace metrorender;

namespace
{
// Drives a real metronome through ActionBridge and renders it by hand, so that clicks can be
// checked by their frame position. SetUp hangs the metronome and a statistics manager on the
// shared AppState; a test then changes the config, makes a request on the bridge, renders, and
// reads click starts, limits or database totals. The metronome's own running flag follows a
// request only with the next rendered block, so a render has to stand between the request and a
// check of that flag.
class MetronomeRunTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    AppState app;
    ActionBridge bridge { app };
    Metronome metronome;
    ZVConfig& config = app.config;
    std::unique_ptr<StatsManager> stats;
    std::int64_t rendered = 0;

    // The metronome and the tempo are in place before the settings are applied, as the bridge
    // finds both through the AppState. The database gets a fresh folder, so no run of an earlier
    // test is counted.
    void SetUp() override
    {
        app.metronome = &metronome;
        loadClicks (metronome);
        loadCountingVoice (metronome);

        stats = std::make_unique<StatsManager> (StatsManager::Threading::direct);
        stats->setDatabaseFile (apptest::freshFolder().getChildFile (".stats.db").getFullPathName().toStdString());
        app.statsManager = stats.get();

        config.tempo = 120.0;
        bridge.applyMainMetronomeSettings();
    }

    // Runs before the members are destroyed. stats and metronome go before bridge and app, so the
    // pointers to them are cleared while they still exist.
    void TearDown() override { app.statsManager = nullptr; app.metronome = nullptr; }

    void render (int frames)
    {
        metrorender::render (metronome, frames);
        rendered += frames;
    }

    // Takes in a start at from but not one at to: beats 4 to 8 at 120 give the four clicks on 4,
    // 5, 6 and 7.
    Frames startsOf (std::initializer_list<Role> roles, std::int64_t from = 0,
                     std::int64_t to = std::numeric_limits<std::int64_t>::max()) const
    {
        return metrorender::startsOf (metronome, roles, from, to);
    }

    // A range of 0.0 to 0.0 finds the runs just stored, so here it sets no bounds. Nothing waits
    // for the database: the tests rely on a stop having written its record when it returns.
    MetronomeTotals runs()
    {
        MetronomeTotals totals;
        EXPECT_TRUE (stats->getMetronomeTotalsForRange (0.0, 0.0, totals));
        return totals;
    }

    MetronomePresetGroup& group() { return config.getCurrentMetronomePresetGroup(); }
};

} // namespace

TEST_F (MetronomeRunTest, StartCountsInThenPlaysTheBarAndStopRecordsTheRun)
{
    group().do_countin = true;
    group().countin_type = 1;
    group().countIn.unit = 0;
    group().countIn.barcount = 1;
    group().countIn.beatmask = -1;
    group().countIn.accentmask = 1;
    group().countIn.voicemask = -1;

    bridge.setMetronomeRunning (true);
    EXPECT_TRUE (bridge.isMetronomeRunning());   // the request is pending until the next block
    EXPECT_GT (bridge.getRunStartStamp(), 0.0);
    render (3 * 4 * beat120);
    EXPECT_TRUE ((bool) metronome.running);

    // A spoken bar, then the first bar clicking on each beat.
    const auto numbers = startsOf ({ Role::number, Role::accentedNumber });
    EXPECT_EQ (numbers, every (0, beat120, 4));
    EXPECT_EQ (startsOf ({ Role::bar }, 4 * beat120, 8 * beat120), (Frames { 4 * beat120 }));
    EXPECT_EQ (startsOf (clickRoles, 4 * beat120, 8 * beat120), every (4 * beat120, beat120, 4));

    // Offline rendering may take next to no time, so the wait gives the run its 0.1 seconds on the
    // wall clock for the duration checked below.
    std::this_thread::sleep_for (std::chrono::milliseconds (120));
    bridge.setMetronomeRunning (false);
    const auto stoppedAt = rendered;
    render (4 * beat120);
    EXPECT_FALSE ((bool) metronome.running);
    EXPECT_FALSE (bridge.isMetronomeRunning());
    // The stop waits for the next block, so starts in the first 480 frames are allowed for.
    EXPECT_TRUE (startsOf (clickRoles, stoppedAt + 480).empty());

    const auto totals = runs();
    EXPECT_EQ (totals.run_count, 1);
    EXPECT_DOUBLE_EQ (totals.average_tempo, 120.0);
    EXPECT_GE (totals.total_duration, 0.1);
    EXPECT_EQ (bridge.getRunStartStamp(), 0.0);
}

TEST_F (MetronomeRunTest, OnlyAnOpenRunIsRecordedAndARestartReplacesIt)
{
    bridge.setMetronomeRunning (false);   // never started
    EXPECT_EQ (runs().run_count, 0);

    bridge.setMetronomeRunning (true);
    bridge.setMetronomeRunning (true);    // the first run is dropped
    render (4800);
    bridge.setMetronomeRunning (false);
    bridge.setMetronomeRunning (false);   // already closed
    EXPECT_EQ (runs().run_count, 1);
}

TEST_F (MetronomeRunTest, StopNotifiesThePagesHalfASecondLater)
{
    struct Counter : juce::ChangeListener
    {
        int calls = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
    } counter;
    app.metronomeStateBroadcaster.addChangeListener (&counter);

    bridge.setMetronomeRunning (false);
    (void) juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_EQ (counter.calls, 0);
    (void) juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    EXPECT_EQ (counter.calls, 1);
    app.metronomeStateBroadcaster.removeChangeListener (&counter);
}

TEST_F (MetronomeRunTest, MainPresetDurationBecomesTheRunsLimit)
{
    config.automatePreset.overrideDuration = true;
    config.automatePreset.useOverallTimeLimit = false;
    config.automatePreset.overallBarLimit = 2;
    bridge.setMetronomeRunning (true);
    EXPECT_EQ ((int) metronome.barLimit, 2);
    EXPECT_EQ ((double) metronome.timeLimit, 0.0);

    bridge.setMetronomeRunning (false);
    config.automatePreset.useOverallTimeLimit = true;
    config.automatePreset.overallTimeLimit = 30.0;
    bridge.setMetronomeRunning (true);
    // The preset still holds its bar limit of 2, yet with the time limit chosen the bar limit
    // comes out as 0: one kind is in force at a time.
    EXPECT_EQ ((int) metronome.barLimit, 0);
    EXPECT_EQ ((double) metronome.timeLimit, 30.0);

    bridge.setMetronomeRunning (false);
    config.automatePreset.overrideDuration = false;
    bridge.setMetronomeRunning (true);
    EXPECT_EQ ((int) metronome.barLimit, 0);
}

TEST_F (MetronomeRunTest, TempoChangeSoundsFromTheNextBeat)
{
    bridge.setMetronomeRunning (true);
    render (4 * beat120);
    bridge.setTempo (60.0);
    EXPECT_EQ (config.tempo, 60.0);
    render (8 * beat120);

    // The bar at 120, then beats a second apart.
    EXPECT_EQ (startsOf (clickRoles, 0, 4 * beat120), every (0, beat120, 4));
    // At 60 a beat is twice as long, so the frames of eight beats at 120 hold four clicks.
    EXPECT_EQ (startsOf (clickRoles, 4 * beat120), every (4 * beat120, 2 * beat120, 4));

    for (double bad : { 0.0, -20.0, std::numeric_limits<double>::infinity() })
    {
        bridge.setTempo (bad);
        EXPECT_EQ (config.tempo, 60.0) << bad;
    }
}

TEST_F (MetronomeRunTest, SetTempoWithoutMetronomeChangesNothing)
{
    app.metronome = nullptr;
    bridge.setTempo (90.0);
    bridge.tapTempo();
    EXPECT_EQ (config.tempo, 120.0);
    EXPECT_FALSE (bridge.isMetronomeRunning());
}

namespace
{
// One row of the table. taps and tempoAfterTap need the same length, as one index reads both.
struct TapCase
{
    const char* name;
    int average;
    bool updateEvery, measureOnly;
    std::vector<double> taps;           // seconds
    std::vector<double> tempoAfterTap;  // the set tempo after each tap
};
} // namespace

TEST_F (MetronomeRunTest, TapTempo)
{
    // A gap of 0.5 seconds is 60 / 0.5 = 120. The first tap has no gap, so four counted gaps need
    // a fifth tap. The pause of 2.4 seconds is not taken as a tempo; 13.0 is a new first tap. The
    // bounce, 0.02 seconds after 10.5, is not counted, yet the next gap runs from it: 11.02 -
    // 10.52 gives 120, where 11.02 - 10.5 would give about 115.4.
    const std::vector<TapCase> cases {
        { "every tap sets the tempo", 4, true, false, { 10.0, 10.5, 11.0, 11.5 }, { 100, 120, 120, 120 } },
        { "every fourth counted tap", 4, false, false, { 10.0, 10.5, 11.0, 11.5, 12.0 }, { 100, 100, 100, 100, 120 } },
        { "taps only measure", 4, true, true, { 10.0, 10.5, 11.0 }, { 100, 100, 100 } },
        { "a pause starts again", 1, true, false, { 10.0, 10.6, 13.0, 13.5 }, { 100, 100, 100, 120 } },
        { "a bounce is ignored but moves the reference", 1, true, false, { 10.0, 10.5, 10.52, 11.02 }, { 100, 120, 120, 120 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new bridge for each case, so that no taps of the case before are averaged in.
        ActionBridge tapper { app };
        double now = 0.0;
        // The bridge reads this variable as its clock, so now has to be set before each tap.
        tapper.tapClock = [&now] { return now; };
        config.tap_tempo_average = c.average;
        config.tap_tempo_update_every = c.updateEvery;
        config.tap_tempo_measure_only = c.measureOnly;
        tapper.setTempo (100.0);
        render (480);   // the metronome takes the tempo over
        metronome.tapTempoReport = {};

        for (size_t i = 0; i < c.taps.size(); ++i)
        {
            now = c.taps[i];
            tapper.tapTempo();
            render (480);
            EXPECT_NEAR (config.tempo, c.tempoAfterTap[i], 1.0e-3) << "tap " << i;
        }

        if (c.measureOnly)
        {
            // 120 tapped against 100 set: far fast every time.
            const auto& report = metronome.tapTempoReport;
            EXPECT_TRUE (report.valid);
            // Three taps make two gaps, both at 120: 20 over the set 100, so both count as fast
            // and the share is 2 / 2.
            EXPECT_EQ (report.tapDeviation, 20);
            EXPECT_FLOAT_EQ (report.offTempoShare, 1.0f);
            EXPECT_EQ (report.fastTaps, 2);
            EXPECT_EQ (report.slowTaps, 0);
        }
    }
}
