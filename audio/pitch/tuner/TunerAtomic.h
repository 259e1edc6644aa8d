#pragma once

#include <atomic>

namespace QuorAudio
{

/** A value of the tuner that one thread writes and others read without a lock.

    Loads and stores are relaxed atomics: a reader always sees a whole value, but no
    ordering between two fields (the pages poll each field on its own). The arithmetic
    operators are a load followed by a store, which is exact as long as only one thread
    writes the field, as is the case for every tuner result and setting.
*/
template <typename Type>
class TunerAtomic
{
public:
    constexpr TunerAtomic (Type initial = Type()) noexcept : value (initial) {}

    TunerAtomic (const TunerAtomic&) = delete;

    TunerAtomic& operator= (Type v) noexcept         { value.store (v, std::memory_order_relaxed); return *this; }
    TunerAtomic& operator= (const TunerAtomic& other) noexcept { return *this = other.get(); }

    operator Type() const noexcept                    { return get(); }
    Type get() const noexcept                         { return value.load (std::memory_order_relaxed); }

    TunerAtomic& operator+= (Type v) noexcept         { return *this = Type (get() + v); }
    TunerAtomic& operator-= (Type v) noexcept         { return *this = Type (get() - v); }

private:
    std::atomic<Type> value;
    static_assert (std::atomic<Type>::is_always_lock_free, "tuner fields must be lock-free");
};

} // namespace QuorAudio
