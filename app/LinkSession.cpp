/*
 * Keeps a metronome on the tempo and bar grid of an Ableton Link session. For an audio block,
 * LinkSession::sync captures Link's audio session state, wraps it in CapturedState and passes it
 * to LinkClockSync::sync, which does the arithmetic through the two interfaces alone and steers
 * the follower. The captured state goes back to Link only when a requested tempo was written into
 * it. beatAtBlockEnd carries the session beat from one block to the next, so the blocks have to
 * come in order. The app methods work on Link's separate app-side state instead.
 */
#include "app/LinkSession.h"

#include <ableton/Link.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
    // Rounds to the nearest microsecond rather than cutting the fraction off: 1500.6 becomes 1501.
    std::chrono::microseconds toMicros (double micros) noexcept
    {
        return std::chrono::microseconds ((std::int64_t) std::llround (micros));
    }

    /** Link's captured session state behind the sync's interface. */
    class CapturedState final : public LinkClockState
    {
    public:
        // Holds a reference, so setTempo changes the caller's state in place and that same state
        // can be committed afterwards; it must outlive this wrapper.
        explicit CapturedState (ableton::Link::SessionState& s) noexcept : state (s) {}
        double tempo() const override { return state.tempo(); }
        double beatAtTime (double micros, double quantum) const override { return state.beatAtTime (toMicros (micros), quantum); }
        void setTempo (double bpm, double micros) override { state.setTempo (bpm, toMicros (micros)); }

    private:
        ableton::Link::SessionState& state;
    };
}

//==============================================================================
double LinkClockSync::barStartTime (double previousEndBeat, double outputSeconds, double beatsPerSecond,
                                    double beatsPerBar) noexcept
{
    // The session's beats are negative before its origin: the place in the bar stays 0..n.
    const double inBar = previousEndBeat - std::floor (previousEndBeat / beatsPerBar) * beatsPerBar;
    // At 120 bpm (2 beats per second) and 4 beats per bar, beat 9 heard at 10.0 s lies 1 beat into
    // its bar, which therefore began at 9.5 s. Beat -1 lies 3 beats in, because floor rounds -0.25
    // down to -1.
    return outputSeconds - inBar / beatsPerSecond;
}

LinkClockSync::PeerChange LinkClockSync::sync (LinkClockState& state, bool hasPeers, LinkClockFollower* follower,
                                               double outputMicros, double blockMicros, bool& pushed) noexcept
{
    constexpr double microsPerSecond = 1.0e6;
    auto change = PeerChange::none;

    if (hasPeers)
    {
        const double bar = follower != nullptr ? follower->beatsPerBar() : 4.0;
        // A zero, negative or non-finite bar length falls back to 4 beats; it is a divisor below
        // and must be positive.
        const double n = bar > 0.0 && std::isfinite (bar) ? bar : 4.0;
        const double q = quantum > 0.0 ? quantum : n;
        // This is the beat at the block's end. It is stored for the next call, while the bar start
        // below still uses the beat stored by the call before, which belongs to this block's
        // start.
        const double endBeat = state.beatAtTime (outputMicros + blockMicros, q);
        const double bpm = state.tempo();
        tempo.store (bpm, std::memory_order_relaxed);
        const double beatsPerSecond = bpm / 60.0;
        const double outputSeconds = outputMicros / microsPerSecond;
        const double barStartSeconds = barStartTime (beatAtBlockEnd, outputSeconds, beatsPerSecond, n);
        barStart.store (barStartSeconds, std::memory_order_relaxed);

        if (follower != nullptr)
        {
            if (std::abs (bpm - follower->tempo()) > 0.001)
                follower->setTempo (bpm);
            follower->setLinkTime (outputSeconds);

            const double barLength = n / beatsPerSecond;
            // Bar starts that lie whole bars apart are on the same grid, so only the remainder
            // counts. With bars of 2 s, 9.5 against 5.5 leaves 0 and nothing moves; 9.5 against
            // 5.2 leaves 0.3 and resyncs. A remainder within 1 ms of a full bar is a tiny offset
            // the other way and is accepted too.
            const double offGrid = std::fmod (std::abs (barStartSeconds - follower->lastBarStart()), barLength);
            if (offGrid > 0.001 && offGrid < barLength - 0.001)
                follower->resyncBar (barStartSeconds);
        }

        // exchange returns the old flag, so the change is reported in the first block with peers
        // and not again in the blocks after it.
        if (! connected.exchange (true, std::memory_order_relaxed))
            change = PeerChange::connected;
        beatAtBlockEnd = endBeat;
    }
    else
    {
        if (connected.exchange (false, std::memory_order_relaxed))
            change = PeerChange::disconnected;
        if (follower != nullptr)
            follower->setLinkTime (0.0);
    }

    pushed = false;
    // A value of zero or less means no request is waiting. The push comes after the follower's
    // update, so the follower does not get the requested tempo in this block but from the state of
    // a later one.
    const double requested = requestedTempo.load (std::memory_order_relaxed);
    if (requested > 0.0)
    {
        state.setTempo (requested, outputMicros);
        requestedTempo.store (-1.0, std::memory_order_relaxed);
        pushed = true;
    }
    return change;
}

//==============================================================================
struct LinkSession::Impl
{
    explicit Impl (double bpm) : link (bpm) {}
    ableton::Link link;
};

LinkSession::LinkSession (double initialTempo) : impl (std::make_unique<Impl> (initialTempo)) {}

LinkSession::~LinkSession()
{
    // Link's threads may still be running a callback: silence them before the members go.
    impl->link.setTempoCallback ([] (double) {});
    impl->link.setNumPeersCallback ([] (std::size_t) {});
    impl->link.enable (false);
}

void LinkSession::enable (bool on)               { impl->link.enable (on); }
bool LinkSession::isEnabled() const              { return impl->link.isEnabled(); }
std::size_t LinkSession::numPeers() const        { return impl->link.numPeers(); }
double LinkSession::clockMicros() const          { return (double) impl->link.clock().micros().count(); }

void LinkSession::setCallbacks (std::function<void (double)> onTempo, std::function<void()> onPeers)
{
    // Either function may be empty; the wrappers test for that on each call, so Link is given a
    // callable object in both cases.
    impl->link.setTempoCallback ([f = std::move (onTempo)] (double bpm) { if (f) f (bpm); });
    impl->link.setNumPeersCallback ([f = std::move (onPeers)] (std::size_t) { if (f) f(); });
}

LinkClockSync::PeerChange LinkSession::sync (LinkClockFollower* follower, double hostMicros, double blockMicros,
                                             std::uint64_t outputLatencyMicros) noexcept
{
    // The captured state is a snapshot: a tempo set on it reaches the session only through the
    // commit below.
    auto state = impl->link.captureAudioSessionState();
    CapturedState captured (state);
    bool pushed = false;
    const auto change = clock.sync (captured, impl->link.numPeers() > 0, follower,
                                    hostMicros + (double) outputLatencyMicros, blockMicros, pushed);
    if (pushed)
        impl->link.commitAudioSessionState (state);
    return change;
}

double LinkSession::appTempo() const
{
    return impl->link.captureAppSessionState().tempo();
}

double LinkSession::appBeatAtTime (double micros, double quantum) const
{
    return impl->link.captureAppSessionState().beatAtTime (toMicros (micros), quantum);
}

void LinkSession::setAppTempo (double bpm)
{
    // Capture, change and commit belong together, and the new tempo applies from the present
    // moment on Link's clock.
    auto state = impl->link.captureAppSessionState();
    state.setTempo (bpm, impl->link.clock().micros());
    impl->link.commitAppSessionState (state);
}
