#pragma once

#include <cstdint>

namespace zvtest
{

/** Counts the heap allocations made on the calling thread while it is alive.

    Render tests wrap an audio callback in a guard and expect allocations() == 0.
    Guards nest; each counts everything inside its own scope. Linking a test that uses
    this class replaces the global operator new of that test program.
*/
class AllocationGuard
{
public:
    AllocationGuard() noexcept;
    ~AllocationGuard() noexcept;

    AllocationGuard (const AllocationGuard&) = delete;
    AllocationGuard& operator= (const AllocationGuard&) = delete;

    /** Allocations on this thread since the guard was made. */
    std::int64_t allocations() const noexcept;

private:
    std::int64_t startCount;
};

} // namespace zvtest
