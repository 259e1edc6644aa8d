// The Link clock sync: its arithmetic against a scripted session, two real Link sessions on the
// loopback network, and the controller's switch and tempo push.
#include "AppTestSupport.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/LinkSession.h"
#include "audio/metronome/engine/Metronome.h"
#include "support/AllocationGuard.h"
#include "support/OfflineAudioRig.h"
#include "support/PumpUntil.h"

#include <ableton/Link.hpp>

#include <algorithm>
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
namespace
{
/** The controller under a bridge, with a metronome at hand and a count of the times the pages
    are told that the metronome's state changed. */
class LinkInController : public ::testing::Test
{
protected:
    struct Counter : juce::ChangeListener
    {
        int count = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    };

    /** Puts the metronome under the bridge and starts counting what the pages are told. */
    void runTheMetronomeAndCountThePages()
    {
        state.metronome = &metronome;
        state.metronomeStateBroadcaster.addChangeListener (&pages);
    }

    void TearDown() override
    {
        state.metronomeStateBroadcaster.removeChangeListener (&pages);
        state.metronome = nullptr;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    ActionBridge bridge { state };
    QuorAudio::Metronome metronome;
    Counter pages;
};
} // namespace

TEST_F (LinkInController, SwitchingKeepsOneSessionAndAProgramTempoReachesItAlone)
{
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
    state.metronome = &metronome;
    metronome.linkTime = 5.0;
    bridge.pushLinkTempo (100.0);
    bridge.syncLinkClock (-1.0, 512);
    EXPECT_TRUE (waitFor ([&] { return std::abs (session->appTempo() - 100.0) < 1e-9; }, 2.0)) << session->appTempo();
    EXPECT_DOUBLE_EQ (metronome.linkTime.load(), 0.0);
}

TEST_F (LinkInController, APeersTempoReachesTheMetronomeAndThePagesAreToldOfTheChange)
{
    runTheMetronomeAndCountThePages();

    bridge.setLinkEnabled (true);
    LinkSession peer (120.0);
    peer.enable (true);
    if (! waitForPeers (*bridge.getLinkSession(), peer, 5.0))
        GTEST_SKIP() << "no Link peer found within 5 s: no multicast on this machine's loopback";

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
}

TEST_F (LinkInController, APeerChangeSeenByTheAudioThreadReachesThePagesOnTheDeviceTick)
{
    runTheMetronomeAndCountThePages();

    // Connected until this block, which finds no peer: the peer state changes here, without
    // a second program on the network. The session stays off the network, so that a Link test
    // running beside this one is never found as a peer.
    state.config.ableton_link_enabled = false;
    bridge.createLinkSession();
    ASSERT_NE (bridge.getLinkSession(), nullptr);
    bridge.getLinkSession()->clock.connected.store (true);
    {
        const zvtest::AllocationGuard audioThread;
        bridge.syncLinkClock (-1.0, 512);
        EXPECT_EQ (audioThread.allocations(), 0);
        EXPECT_EQ (audioThread.frees(), 0);
        EXPECT_EQ (audioThread.lockWaits(), 0);
        EXPECT_EQ (audioThread.messagePosts(), 0);
    }
    EXPECT_FALSE (bridge.isLinkConnected());

    // Nothing was posted: the pages hear of it at the device tick.
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_EQ (pages.count, 0);
    bridge.getAudioEngineHost().startDeviceTick();
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return pages.count == 1; }, 10000));

    bridge.getAudioEngineHost().stopDeviceTick();
}

//==============================================================================
// The metronome on a Link grid, rendered offline block by block with the sync before each
// block, as the input monitor does on a device.
namespace
{
constexpr double rigRate = 48000.0;
constexpr int rigBlock = 512;

struct ClickSounds
{
    std::vector<float> samples = std::vector<float> (64, 0.5f);
    std::vector<QuorAudio::MetronomeSound> sounds;
    ClickSounds()
    {
        for (const char* name : { "beat", "bar", "subdiv", "accent" })
            sounds.push_back ({ name, samples.data(), (int) samples.size(), (int) rigRate });
    }
};

/** Run frames of the logged sound starts of one role. */
std::vector<std::int64_t> startsOf (const QuorAudio::Metronome& m, QuorAudio::MetronomeSoundRole role)
{
    std::vector<std::int64_t> frames;
    for (const auto& t : m.triggerLog.getTriggers())
        if (t.role == role)
            frames.push_back (t.sample);
    return frames;
}

/** The distance of a beat from the nearest bar line of beatsPerBar beats, in beats. */
double offBarLine (double beat, double beatsPerBar)
{
    const double x = beat - std::floor (beat / beatsPerBar) * beatsPerBar;
    return std::min (x, beatsPerBar - x);
}

zvtest::RenderSpec rigSpec()
{
    zvtest::RenderSpec spec;
    spec.sampleRate = rigRate;
    spec.blocks = zvtest::BlockSizes::regular (rigBlock);
    return spec;
}
} // namespace

TEST (LinkGridInMetronome, AResyncMovesTheRunningBarsOntoTheSessionsGrid)
{
    // A run on Link time with its bars at 10.0 s + k x 2 s; the session's grid has its bar lines
    // 0.7 s later. After the resync the next bar falls on the session's line and the bars keep
    // to its grid; the bar start the metronome reports follows them.
    QuorAudio::Metronome metronome;
    ClickSounds clicks;
    metronome.loadClickSounds (0, clicks.sounds, 0.0f);
    metronome.triggerLog.setEnabled (true);
    metronome.setAccents ({ 0 }, true);
    (void) metronome.setTempo (120.0);

    const double t0 = 10.0;
    metronome.requestStart (0, 0, true, t0);
    const double sessionBar = t0 + 0.7;
    std::int64_t resyncFrame = -1;
    auto spec = rigSpec();
    (void) zvtest::OfflineAudioRig::render (metronome, nullptr, (int) (12 * rigRate), spec, [&] (int first, int)
    {
        metronome.linkTime = t0 + first / rigRate;
        if (first >= (int) (3.1 * rigRate) && resyncFrame < 0)
        {
            resyncFrame = first;
            metronome.requestBarResync (sessionBar);
        }
    });

    const auto bars = startsOf (metronome, QuorAudio::MetronomeSoundRole::bar);
    ASSERT_GE (bars.size(), 5u);
    EXPECT_EQ (bars[0], 0);
    EXPECT_EQ (bars[1], 96000);
    int afterResync = 0;
    for (auto frame : bars)
    {
        if (frame < resyncFrame)
            continue;
        const double seconds = t0 + frame / rigRate;
        const double off = std::fmod (seconds - sessionBar + 100.0, 2.0);
        EXPECT_LT (std::min (off, 2.0 - off), 1.5 / rigRate) << "bar at frame " << frame;
        ++afterResync;
    }
    EXPECT_GE (afterResync, 4);
    EXPECT_EQ (bars[2], (std::int64_t) std::llround ((sessionBar + 4.0 - t0) * rigRate));   // 4.7 s, not 4.0 s
    EXPECT_NEAR (metronome.lastBarStartTime.load(), t0 + bars.back() / rigRate, 1.0e-9);

    // Beats follow the same grid: four a bar, half a second apart.
    for (auto frame : startsOf (metronome, QuorAudio::MetronomeSoundRole::beat))
        if (frame > bars[2])
        {
            const double off = std::fmod (t0 + frame / rigRate - sessionBar + 100.0, 0.5);
            EXPECT_LT (std::min (off, 0.5 - off), 1.5 / rigRate) << frame;
        }
}

TEST (LinkGridInMetronome, AStartInsideASessionBarCountsOnFromTheGridsBeat)
{
    // The session's bar began 0.6 s before the run's first frame (beats of 0.5 s): the run's
    // first click is the session's third beat, at 0.4 s, and the bar comes at 1.4 s.
    QuorAudio::Metronome metronome;
    ClickSounds clicks;
    metronome.loadClickSounds (0, clicks.sounds, 0.0f);
    metronome.triggerLog.setEnabled (true);
    metronome.setAccents ({ 0 }, true);
    (void) metronome.setTempo (120.0);
    metronome.linkTime = 20.6;
    metronome.requestStart (0, 0, true, 20.0);
    auto spec = rigSpec();
    (void) zvtest::OfflineAudioRig::render (metronome, nullptr, (int) (3 * rigRate), spec, [&] (int first, int)
    {
        metronome.linkTime = 20.6 + first / rigRate;
    });

    const auto beats = startsOf (metronome, QuorAudio::MetronomeSoundRole::beat);
    const auto bars = startsOf (metronome, QuorAudio::MetronomeSoundRole::bar);
    ASSERT_FALSE (beats.empty());
    ASSERT_FALSE (bars.empty());
    EXPECT_EQ (beats.front(), (std::int64_t) (0.4 * rigRate));
    EXPECT_EQ (bars.front(), (std::int64_t) (1.4 * rigRate));
    EXPECT_EQ (beats[1], (std::int64_t) (0.9 * rigRate));
}

TEST (LinkSessionLoopback, TheMetronomeFollowsAPeersBarGridAndItsShift)
{
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    ActionBridge bridge (state);
    QuorAudio::Metronome metronome;
    ClickSounds clicks;
    metronome.loadClickSounds (0, clicks.sounds, 0.0f);
    metronome.triggerLog.setEnabled (true);
    state.metronome = &metronome;
    bridge.setTempo (120.0);
    bridge.applyMainMetronomeSettings();

    bridge.setLinkEnabled (true);
    bridge.getAudioEngineHost().deviceSampleRate = rigRate;   // as the device set-up gives it
    auto& session = *bridge.getLinkSession();
    ableton::Link peer (120.0);
    peer.enable (true);
    const auto peerBeat = [&peer] (double seconds)
    {
        return peer.captureAppSessionState().beatAtTime (std::chrono::microseconds ((std::int64_t) std::llround (seconds * 1.0e6)), 4.0);
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while (peer.numPeers() == 0 || session.numPeers() == 0)
    {
        if (std::chrono::steady_clock::now() > end)
        {
            state.metronome = nullptr;
            GTEST_SKIP() << "no Link peer found within 5 s: no multicast on this machine's loopback";
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }

    // The peer plays at 90: the program's session takes the tempo over (asked again while the
    // two sessions still measure each other).
    ASSERT_TRUE (waitFor ([&]
    {
        auto s = peer.captureAppSessionState();
        s.setTempo (90.0, peer.clock().micros());
        peer.commitAppSessionState (s);
        return waitFor ([&] { return std::abs (session.appTempo() - 90.0) < 1e-3; }, 0.3);
    }, 5.0));

    // Blocks on the session's clock from now on, the sync first. A few blocks pass before the
    // start, so that the sync knows the peer and its bar grid; later the peer moves the grid by
    // one beat, and the blocks wait until the program's session has heard of it.
    const double t0 = session.clockMicros() * 1.0e-6;
    const int startBlock = 4, shiftBlock = (int) (6.0 * rigRate / rigBlock);
    std::int64_t runStart = -1, shiftFrame = -1;
    int block = 0;
    auto spec = rigSpec();
    (void) zvtest::OfflineAudioRig::render (metronome, nullptr, (int) (18 * rigRate), spec, [&] (int first, int n)
    {
        const double now = t0 + first / rigRate;
        if (block == shiftBlock)
        {
            auto s = peer.captureAppSessionState();
            const auto at = std::chrono::microseconds ((std::int64_t) std::llround (now * 1.0e6));
            s.forceBeatAtTime (s.beatAtTime (at, 4.0) + 1.0, at, 4.0);
            peer.commitAppSessionState (s);
            (void) waitFor ([&] { return std::abs (session.appBeatAtTime (now * 1.0e6, 4.0) - peerBeat (now)) < 1e-3; }, 3.0);
            shiftFrame = first;
        }
        bridge.syncLinkClock (now, n);
        if (block == startBlock)
        {
            ASSERT_TRUE (bridge.isLinkConnected());
            bridge.setMetronomeRunning (true);
            runStart = first;   // the metronome takes the start in this block
        }
        ++block;
    });
    ASSERT_GE (runStart, 0);
    ASSERT_GE (shiftFrame, 0);
    EXPECT_NEAR (metronome.tempo.load(), 90.0, 1e-3);

    // Every bar before the shift, and every bar from one bar after it, lies on a bar line of
    // the peer's grid (the grid as it was, then as it is).
    const double runStartSeconds = t0 + runStart / rigRate;
    const double barSeconds = 4.0 * 60.0 / 90.0;
    const double tolerance = 0.002 * 1.5;   // beats: a sample and a half at 90 bpm
    int onGridBefore = 0, onGridAfter = 0;
    for (auto frame : startsOf (metronome, QuorAudio::MetronomeSoundRole::bar))
    {
        const double seconds = runStartSeconds + frame / rigRate;
        if (runStart + frame < shiftFrame)
        {
            // The peer's grid before the shift was one beat later in the beat count.
            EXPECT_LT (offBarLine (peerBeat (seconds) - 1.0, 4.0), tolerance) << "bar before the shift at " << seconds - t0;
            ++onGridBefore;
        }
        else if (runStart + frame > shiftFrame + barSeconds * rigRate)
        {
            EXPECT_LT (offBarLine (peerBeat (seconds), 4.0), tolerance) << "bar after the shift at " << seconds - t0;
            ++onGridAfter;
        }
    }
    EXPECT_GE (onGridBefore, 2);
    EXPECT_GE (onGridAfter, 3);

    bridge.setMetronomeRunning (false);
    state.metronome = nullptr;
}
