#pragma once

#include <atomic>

namespace QuorAudio
{

class Metronome;

/** A field that one thread writes and another polls without a lock.

    Loads and stores are relaxed: the reader sees some recent value, never a torn one.
    Read-modify-write helpers are plain load + store, so only one thread may write the
    field (the engine's rule for all its plain fields).
*/
template <typename Type>
class RelaxedAtomic
{
public:
    RelaxedAtomic (Type initial = Type()) noexcept : value (initial) {}

    RelaxedAtomic (const RelaxedAtomic&) = delete;
    RelaxedAtomic& operator= (const RelaxedAtomic& other) noexcept { store (other.load()); return *this; }

    Type load() const noexcept                { return value.load (std::memory_order_relaxed); }
    void store (Type newValue) noexcept       { value.store (newValue, std::memory_order_relaxed); }

    operator Type() const noexcept            { return load(); }
    RelaxedAtomic& operator= (Type newValue) noexcept { store (newValue); return *this; }

    RelaxedAtomic& operator+= (Type delta) noexcept { store (static_cast<Type> (load() + delta)); return *this; }
    RelaxedAtomic& operator-= (Type delta) noexcept { store (static_cast<Type> (load() - delta)); return *this; }
    RelaxedAtomic& operator++() noexcept      { return *this += Type (1); }

private:
    std::atomic<Type> value;
};

/** A field of the metronome that only the metronome writes, and everything else reads.

    Each such field has exactly one writing thread: either the message thread, through one
    of the metronome's setters (a request: a pending value, a requested setting), or the
    audio thread (the run state, the current values and the renderer's own copies). Reads
    are relaxed atomic loads from any thread; other classes cannot write the field at all,
    so a controller, page or test that wants to change it has to go through a setter.
*/
template <typename Type>
class EngineField
{
public:
    EngineField (Type initial = Type()) noexcept : value (initial) {}
    EngineField (const EngineField&) = delete;
    EngineField& operator= (const EngineField&) = delete;

    Type load() const noexcept                { return value.load (std::memory_order_relaxed); }
    operator Type() const noexcept            { return load(); }
    /** A load that also sees everything written before a storeRelease of this value. */
    Type loadAcquire() const noexcept         { return value.load (std::memory_order_acquire); }

private:
    friend class Metronome;

    void store (Type newValue) noexcept       { value.store (newValue, std::memory_order_relaxed); }
    void storeRelease (Type newValue) noexcept { value.store (newValue, std::memory_order_release); }
    EngineField& operator= (Type newValue) noexcept { store (newValue); return *this; }
    EngineField& operator+= (Type delta) noexcept { store (static_cast<Type> (load() + delta)); return *this; }
    EngineField& operator-= (Type delta) noexcept { store (static_cast<Type> (load() - delta)); return *this; }

    std::atomic<Type> value;
};

/** The flag of a request that the message thread hands to the audio thread.

    The message thread writes the request's values first and then posts the flag (release);
    the audio thread takes the flag (an atomic exchange, acquire) and only then reads the
    values, so it never acts on a flag without its values, and a request posted while the
    audio thread is taking the previous one is never lost: it stays posted for the next
    take. A flag can carry a few option bits (for example "immediately") that are taken
    together with it. Anyone can test whether a request is waiting.
*/
class RequestFlag
{
public:
    static constexpr unsigned posted = 1u;

    RequestFlag() noexcept = default;
    RequestFlag (const RequestFlag&) = delete;
    RequestFlag& operator= (const RequestFlag&) = delete;

    bool isSet() const noexcept              { return bits.load (std::memory_order_acquire) != 0; }
    operator bool() const noexcept           { return isSet(); }

private:
    friend class Metronome;

    void post (unsigned options = 0) noexcept { bits.fetch_or (posted | options, std::memory_order_acq_rel); }
    /** The posted bits (0 when nothing is waiting); the flag is clear afterwards. */
    unsigned take() noexcept                 { return bits.load (std::memory_order_relaxed) == 0 ? 0u : bits.exchange (0, std::memory_order_acq_rel); }

    std::atomic<unsigned> bits { 0 };
};

} // namespace QuorAudio
