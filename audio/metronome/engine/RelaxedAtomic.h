#pragma once

#include <atomic>

namespace QuorAudio
{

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

/** The flag of a pending value: the writer stores the value first and then sets the flag
    (release); the reader tests the flag (acquire) and then reads the value, so it never
    sees the flag without the value that goes with it.
*/
class PendingFlag
{
public:
    PendingFlag (bool initial = false) noexcept : flag (initial) {}
    PendingFlag (const PendingFlag&) = delete;

    bool isSet() const noexcept              { return flag.load (std::memory_order_acquire); }
    void set() noexcept                      { flag.store (true, std::memory_order_release); }
    void clear() noexcept                    { flag.store (false, std::memory_order_relaxed); }

    operator bool() const noexcept           { return isSet(); }
    PendingFlag& operator= (bool on) noexcept { if (on) set(); else clear(); return *this; }

private:
    std::atomic<bool> flag;
};

} // namespace QuorAudio
