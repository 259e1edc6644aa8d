#pragma once

#include <cstdint>

namespace zvtest
{

/** Counts what a real-time thread must not do, on the calling thread, while it is alive:
    heap allocations, heap releases, mutex locks, try-locks that found the mutex busy (the
    work they guard was skipped) and message posts.

    Render tests wrap an audio callback in a guard and expect allocations() == 0 (and,
    where the engine promises it, frees() == 0 and lockWaits() == 0). Guards nest; each
    counts everything inside its own scope.

    Linking a test that uses this class replaces, for that test program, the global
    operator new and delete, malloc, calloc, realloc, free, aligned_alloc, posix_memalign
    and memalign, pthread_mutex_lock, pthread_mutex_trylock and write. Each replacement
    counts and then calls the
    allocator or lock it replaces (the sanitizer's, in a sanitizer build), so every
    allocation path of the C and C++ libraries and of JUCE is seen, and so is every lock
    that can wait: a CriticalSection entered, a WaitableEvent signalled or waited on, a
    std::mutex locked. Try-locks never wait; those that find the mutex busy are counted
    apart. A JUCE message post on Linux writes a byte to the message thread's socket, so
    write calls count as message posts (no real-time code writes to a file either).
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

    /** pthread_mutex_trylock calls on this thread since then that found the mutex busy. */
    std::int64_t busyTryLocks() const noexcept;

    /** write calls on this thread since then: JUCE message posts, among others. */
    std::int64_t messagePosts() const noexcept;

private:
    std::int64_t startAllocations, startFrees, startLocks, startBusyTryLocks, startWrites;
};

} // namespace zvtest
