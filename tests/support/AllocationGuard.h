#pragma once

#include <cstdint>

namespace zvtest
{

/** Counts what a real-time thread must not do, on the calling thread, while it is alive:
    heap allocations, heap releases and mutex locks.

    Render tests wrap an audio callback in a guard and expect allocations() == 0 (and,
    where the engine promises it, frees() == 0 and lockWaits() == 0). Guards nest; each
    counts everything inside its own scope.

    Linking a test that uses this class replaces, for that test program, the global
    operator new and delete, malloc, calloc, realloc, free, aligned_alloc, posix_memalign
    and memalign, and pthread_mutex_lock. Each replacement counts and then calls the
    allocator or lock it replaces (the sanitizer's, in a sanitizer build), so every
    allocation path of the C and C++ libraries and of JUCE is seen, and so is every lock
    that can wait: a CriticalSection entered, a WaitableEvent signalled or waited on, a
    std::mutex locked. Try-locks never wait and are not counted.
*/
class AllocationGuard
{
public:
    AllocationGuard() noexcept;
    ~AllocationGuard() noexcept;

    AllocationGuard (const AllocationGuard&) = delete;
    AllocationGuard& operator= (const AllocationGuard&) = delete;

    /** Allocations (new, malloc, calloc, realloc, aligned allocations) on this thread since
        the guard was made. */
    std::int64_t allocations() const noexcept;

    /** Releases (delete, free, and a realloc to size 0) on this thread since then. */
    std::int64_t frees() const noexcept;

    /** pthread_mutex_lock calls on this thread since then: each may have waited. */
    std::int64_t lockWaits() const noexcept;

private:
    std::int64_t startAllocations, startFrees, startLocks;
};

} // namespace zvtest
