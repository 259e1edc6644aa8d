#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

/** What one audio block's clock sync reads and writes of a tempo session: the state captured
    for the block. Link's own captured session state is one; tests use their own. */
class LinkClockState
{
public:
    virtual ~LinkClockState() = default;
    virtual double tempo() const = 0;
    /** The session beat at a time in microseconds on the session clock, for a quantum. */
    virtual double beatAtTime (double micros, double quantum) const = 0;
    /** Asks for a new tempo from the given time on (the session limits it to 20..999). */
    virtual void setTempo (double bpm, double micros) = 0;
};

/** The metronome as the clock sync sees it, on the audio thread. */
class LinkClockFollower
{
public:
    virtual ~LinkClockFollower() = default;
    /** The bar's length in session beats (beats of the tempo the session shares). */
    virtual double beatsPerBar() const = 0;
    virtual double tempo() const = 0;
    virtual void setTempo (double bpm) = 0;
    /** The session's output time in seconds, 0 without a session with peers. */
    virtual void setLinkTime (double seconds) = 0;
    virtual double lastBarStart() const = 0;
    /** Moves the bar start to the session's grid and asks for realignment at the next bar. */
    virtual void resyncBar (double barStartSeconds) = 0;
};

/** The per-block clock arithmetic between a tempo session and the metronome. Its fields are
    shared with the message thread through relaxed atomics; only the audio thread runs sync. */
struct LinkClockSync
{
    enum class PeerChange { none, connected, disconnected };

    /** One block: outputMicros is the time the block's first sample is heard, blockMicros its
        duration. With peers the follower takes the session's tempo and bar grid; a requested
        tempo is pushed into state with or without peers. Returns whether a tempo was pushed
        (the caller commits the state) through pushed, and the change of the peer state. */
    PeerChange sync (LinkClockState& state, bool hasPeers, LinkClockFollower* follower,
                     double outputMicros, double blockMicros, bool& pushed) noexcept;

    /** The bar start, in seconds, that a previous block end beat gives at output time o. */
    static double barStartTime (double previousEndBeat, double outputSeconds, double beatsPerSecond,
                                double beatsPerBar) noexcept;

    double beatAtBlockEnd = 0.0;                    ///< audio thread only
    double quantum = 8.0;
    std::atomic<double> requestedTempo { -1.0 };     ///< written by the message thread
    std::atomic<double> tempo { -1.0 };              ///< the session tempo last seen
    std::atomic<bool> connected { false };
    std::atomic<double> barStart { 0.0 };            ///< output time of the current bar's first beat
};

/** An Ableton Link session (tempo and bar phase with other programs on the local network;
    start and stop are not shared). Created and switched on the message thread; sync runs on
    the audio thread and is lock-free, as Link's audio-side capture and commit are. */
class LinkSession
{
public:
    explicit LinkSession (double initialTempo);
    ~LinkSession();

    void enable (bool on);
    bool isEnabled() const;
    std::size_t numPeers() const;

    /** Called on Link's own thread with the new tempo, and when the peer count changes. */
    void setCallbacks (std::function<void (double bpm)> onTempo, std::function<void()> onPeers);

    /** Microseconds on the session's clock now. */
    double clockMicros() const;

    /** The audio-thread sync of one block (see LinkClockSync::sync). */
    LinkClockSync::PeerChange sync (LinkClockFollower* follower, double hostMicros, double blockMicros,
                                    std::uint64_t outputLatencyMicros) noexcept;

    /** The session's tempo and beat as the message thread sees them (tests, pages). */
    double appTempo() const;
    double appBeatAtTime (double micros, double quantum) const;
    /** Sets the session tempo from the message thread (tests). */
    void setAppTempo (double bpm);

    LinkClockSync clock;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
