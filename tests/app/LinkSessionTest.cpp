// The Link clock sync: its arithmetic against a scripted session, two real Link sessions on the
// loopback network, and the controller's switch and tempo push.
#include "AppTestSupport.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/LinkSession.h"
#include "audio/metronome/engine/Metronome.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
/** A session state whose tempo and beat grid the test sets: beat = (t - origin) x tempo / 60 s. */
struct ScriptedState final : LinkClockState
{
    double bpm = 120.0, originMicros = 0.0, pushedTempo = -1.0, pushedAt = -1.0;
    double tempo() const override { return bpm; }
    double beatAtTime (double micros, double) const override { return (micros - originMicros) * 1.0e-6 * bpm / 60.0; }
    void setTempo (double newBpm, double micros) override { pushedTempo = newBpm; pushedAt = micros; }
};

struct RecordingFollower final : LinkClockFollower
{
    double beats = 4;
    double bpm = 100.0, linkTime = -1.0, barStart = 0.0;
    int resyncs = 0, tempoSets = 0;
    double beatsPerBar() const override { return beats; }
    double tempo() const override { return bpm; }
    void setTempo (double b) override { bpm = b; ++tempoSets; }
    void setLinkTime (double s) override { linkTime = s; }
    double lastBarStart() const override { return barStart; }
    void resyncBar (double s) override { barStart = s; ++resyncs; }
};

constexpr double blockMicros = 512.0 / 48000.0 * 1.0e6;

/** Waits until both sessions see a peer; false after the time-out (no multicast here). */
bool waitForPeers (LinkSession& a, LinkSession& b, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        if (a.numPeers() > 0 && b.numPeers() > 0)
            return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
    return false;
}

template <typename Condition>
bool waitFor (Condition condition, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    return condition();
}
} // namespace

TEST (LinkClockSync, WithPeersTheFollowerTakesTheSessionTempoAndGrid)
{
    LinkClockSync sync;
    ScriptedState state;
    state.bpm = 90.0;
    RecordingFollower follower;
    bool pushed = true;

    // First block with a peer: connected once, the tempo within this block.
    EXPECT_EQ (sync.sync (state, true, &follower, 10.0e6, blockMicros, pushed), LinkClockSync::PeerChange::connected);
    EXPECT_FALSE (pushed);
    EXPECT_DOUBLE_EQ (follower.bpm, 90.0);
    EXPECT_DOUBLE_EQ (sync.tempo.load(), 90.0);
    EXPECT_DOUBLE_EQ (follower.linkTime, 10.0);
    EXPECT_TRUE (sync.connected.load());
    EXPECT_NEAR (sync.beatAtBlockEnd, (10.0e6 + blockMicros) * 1.0e-6 * 1.5, 1e-9);

    // Later blocks post nothing; a tempo within 0.001 is not set again.
    follower.tempoSets = 0;
    follower.bpm = 90.0005;
    EXPECT_EQ (sync.sync (state, true, &follower, 10.0e6 + blockMicros, blockMicros, pushed), LinkClockSync::PeerChange::none);
    EXPECT_EQ (follower.tempoSets, 0);

    // Losing every peer: one disconnection, Link time 0, the grid is left alone.
    EXPECT_EQ (sync.sync (state, false, &follower, 10.1e6, blockMicros, pushed), LinkClockSync::PeerChange::disconnected);
    EXPECT_DOUBLE_EQ (follower.linkTime, 0.0);
    EXPECT_FALSE (sync.connected.load());
    EXPECT_EQ (sync.sync (state, false, &follower, 10.2e6, blockMicros, pushed), LinkClockSync::PeerChange::none);
}

TEST (LinkClockSync, BarStartFromThePreviousBlockEndBeat)
{
    struct Case { double endBeat, outputSeconds, bpm, beatsPerBar; double expected; };
    const Case cases[] = {
        { 0.0,   5.0, 120.0, 4, 5.0 },           // on a downbeat
        { 5.5,   5.0, 120.0, 4, 5.0 - 0.75 },    // beat 2 of bar 2, half-way: 1.5 beats into the bar
        { 12.25, 2.0, 60.0,  3, 2.0 - 0.25 },    // 12 mod 3 = 0
        { -1.5,  1.0, 60.0,  4, 1.0 - 2.5 },     // before the session's origin: beat 2 of the bar before
        { 5.0,   3.0, 60.0,  2, 3.0 - 1.0 },     // 6/8 in dotted quarters: bars of two session beats
        { 2.0,   3.0, 60.0,  5.0 / 3.0, 3.0 - 1.0 / 3.0 },   // 5/8 against quarter beats
    };
    for (const auto& c : cases)
        EXPECT_NEAR (LinkClockSync::barStartTime (c.endBeat, c.outputSeconds, c.bpm / 60.0, c.beatsPerBar), c.expected, 1e-12)
            << "end beat " << c.endBeat;
}

TEST (LinkClockSync, ResyncOnlyWhenTheBarStartIsOffTheGrid)
{
    // 120 bpm, 4 beats: bars of 2 s. The grid is the session's, from the previous block.
    struct Case { double metronomeBarStart; bool resync; };
    const Case cases[] = {
        { 0.0, false },            // on the grid
        { -4.0, false },           // whole bars away
        { 2.0 + 0.0005, false },   // within 0.001 s
        { 2.0 - 0.0005, false },
        { 0.3, true },
        { 1.9, true },
    };
    for (const auto& c : cases)
    {
        LinkClockSync sync;
        ScriptedState state;                 // beat 0 at time 0
        sync.beatAtBlockEnd = 8.0;           // the previous block ended on a downbeat...
        RecordingFollower follower;
        follower.bpm = 120.0;
        follower.barStart = c.metronomeBarStart;
        bool pushed = false;
        sync.sync (state, true, &follower, 4.0e6, blockMicros, pushed);   // ...heard at 4 s
        EXPECT_NEAR (sync.barStart.load(), 4.0, 1e-12);
        EXPECT_EQ (follower.resyncs, c.resync ? 1 : 0) << "bar start " << c.metronomeBarStart;
        if (c.resync)
        {
            EXPECT_NEAR (follower.barStart, 4.0, 1e-12);
        }
    }
}

TEST (LinkClockSync, ARequestedTempoIsPushedOnceWithOrWithoutPeersAndQuantumZeroUsesTheBar)
{
    for (bool peers : { false, true })
    {
        LinkClockSync sync;
        ScriptedState state;
        bool pushed = false;
        sync.requestedTempo = 100.0;
        sync.sync (state, peers, nullptr, 3.0e6, blockMicros, pushed);
        EXPECT_TRUE (pushed);
        EXPECT_DOUBLE_EQ (state.pushedTempo, 100.0);
        EXPECT_DOUBLE_EQ (state.pushedAt, 3.0e6);
        EXPECT_DOUBLE_EQ (sync.requestedTempo.load(), -1.0);
        sync.sync (state, peers, nullptr, 3.1e6, blockMicros, pushed);
        EXPECT_FALSE (pushed);
    }

    // Quantum 0: the bar's beats are the quantum (the scripted grid ignores it; the bar start
    // still folds by the follower's beats per bar).
    LinkClockSync sync;
    sync.quantum = 0.0;
    sync.beatAtBlockEnd = 7.0;
    ScriptedState state;
    RecordingFollower follower;
    follower.beats = 3;
    bool pushed = false;
    sync.sync (state, true, &follower, 1.0e6, blockMicros, pushed);
    EXPECT_NEAR (sync.barStart.load(), 1.0 - 0.5, 1e-12);   // 7 mod 3 = 1 beat of 0.5 s
}

//==============================================================================
TEST (LinkSessionLoopback, TwoSessionsAgreeOnTempoAndPhaseWithinABlock)
{
    LinkSession a (120.0), b (120.0);
    a.enable (true);
    b.enable (true);
    if (! waitForPeers (a, b, 5.0))
        GTEST_SKIP() << "the two Link sessions found no peer within 5 s: no multicast on this machine's loopback";

    // a's program sets 100 bpm: its next block pushes it, b's session follows. (While the two
    // sessions still measure each other, a joining timeline may replace it: ask again.)
    RecordingFollower followerA, followerB;
    ASSERT_TRUE (waitFor ([&]
    {
        a.clock.requestedTempo = 100.0;
        (void) a.sync (&followerA, a.clockMicros(), blockMicros, 0);
        return waitFor ([&] { return std::abs (b.appTempo() - 100.0) < 1e-6; }, 0.3);
    }, 5.0)) << b.appTempo();

    // One block on b hands its metronome the tempo; both grids show the same beat.
    (void) b.sync (&followerB, b.clockMicros(), blockMicros, 0);
    EXPECT_NEAR (followerB.bpm, 100.0, 1e-6);
    EXPECT_TRUE (b.clock.connected.load());

    ASSERT_TRUE (waitFor ([&]
    {
        const double now = a.clockMicros();
        const double beatsPerBlock = blockMicros * 1.0e-6 * 100.0 / 60.0;
        return std::abs (a.appBeatAtTime (now, 4.0) - b.appBeatAtTime (now, 4.0)) < beatsPerBlock;
    }, 3.0));

    // A tempo beyond Link's range is limited to 999.
    b.clock.requestedTempo = 1500.0;
    (void) b.sync (&followerB, b.clockMicros(), blockMicros, 0);
    EXPECT_TRUE (waitFor ([&] { return std::abs (b.appTempo() - 999.0) < 1e-6; }, 3.0)) << b.appTempo();
    EXPECT_TRUE (waitFor ([&] { return std::abs (a.appTempo() - 999.0) < 1e-6; }, 3.0));

    // b leaves: a's next block drops the connection.
    b.enable (false);
    ASSERT_TRUE (waitFor ([&] { return a.numPeers() == 0; }, 10.0));
    EXPECT_EQ (a.sync (&followerA, a.clockMicros(), blockMicros, 0), LinkClockSync::PeerChange::disconnected);
    EXPECT_FALSE (a.clock.connected.load());
    EXPECT_EQ (a.sync (&followerA, a.clockMicros(), blockMicros, 0), LinkClockSync::PeerChange::none);
}

//==============================================================================
TEST (LinkInController, SwitchingKeepsOneSessionAndAProgramTempoReachesItAlone)
{
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    ActionBridge bridge (state);
    EXPECT_EQ (bridge.getLinkSession(), nullptr);
    EXPECT_FALSE (state.config.ableton_link_enabled);

    bridge.setLinkEnabled (false);
    EXPECT_EQ (bridge.getLinkSession(), nullptr);   // nothing made while off
    bridge.syncLinkClock (-1.0, 512);               // and nothing to sync

    bridge.setLinkEnabled (true);
    auto* session = bridge.getLinkSession();
    ASSERT_NE (session, nullptr);
    EXPECT_TRUE (session->isEnabled());
    EXPECT_NEAR (session->appTempo(), state.linkInitialTempo, 1e-9);
    EXPECT_FALSE (bridge.isLinkConnected());
    EXPECT_DOUBLE_EQ (bridge.getLinkTempo(), -1.0);

    bridge.setLinkEnabled (false);
    EXPECT_FALSE (state.config.ableton_link_enabled);
    EXPECT_FALSE (session->isEnabled());
    bridge.setLinkEnabled (true);
    EXPECT_EQ (bridge.getLinkSession(), session);
    EXPECT_TRUE (session->isEnabled());

    // Alone in the session, with a metronome: the tempo set in the program is committed by
    // the next block; the metronome gets no Link time.
    QuorAudio::Metronome metronome;
    state.metronome = &metronome;
    metronome.linkTime = 5.0;
    bridge.pushLinkTempo (100.0);
    bridge.syncLinkClock (-1.0, 512);
    EXPECT_TRUE (waitFor ([&] { return std::abs (session->appTempo() - 100.0) < 1e-9; }, 2.0)) << session->appTempo();
    EXPECT_DOUBLE_EQ (metronome.linkTime.load(), 0.0);
    state.metronome = nullptr;
}

TEST (LinkInController, APeersTempoReachesTheMetronomeAndThePagesAreToldOfTheChange)
{
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    ActionBridge bridge (state);
    QuorAudio::Metronome metronome;
    state.metronome = &metronome;

    struct Counter : juce::ChangeListener
    {
        int count = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    } pages;
    state.metronomeStateBroadcaster.addChangeListener (&pages);

    bridge.setLinkEnabled (true);
    LinkSession peer (120.0);
    peer.enable (true);
    if (! waitForPeers (*bridge.getLinkSession(), peer, 5.0))
    {
        state.metronomeStateBroadcaster.removeChangeListener (&pages);
        state.metronome = nullptr;
        GTEST_SKIP() << "no Link peer found within 5 s: no multicast on this machine's loopback";
    }

    ASSERT_TRUE (waitFor ([&]
    {
        peer.setAppTempo (90.0);
        return waitFor ([&] { return std::abs (bridge.getLinkSession()->appTempo() - 90.0) < 1e-3; }, 0.3);
    }, 5.0)) << peer.appTempo() << " " << bridge.getLinkSession()->appTempo();

    // The first block with the peer: the metronome's tempo becomes 90 at once, connected.
    bridge.syncLinkClock (-1.0, 512);
    EXPECT_NEAR (metronome.pendingTempo.load(), 90.0, 1e-3);   // Link carries the tempo as microseconds per beat
    EXPECT_GT (metronome.linkTime.load(), 0.0);
    EXPECT_TRUE (bridge.isLinkConnected());

    // The connection and Link's tempo and peer reports refresh the pages (the latter 500 ms later).
    const auto start = juce::Time::getMillisecondCounterHiRes();
    while (juce::Time::getMillisecondCounterHiRes() - start < 1500.0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_GE (pages.count, 1);

    state.metronomeStateBroadcaster.removeChangeListener (&pages);
    state.metronome = nullptr;
}
