#include "support/AllocationGuard.h"

#include <cstdlib>
#include <new>

namespace
{
// Allocations made on this thread while at least one guard is alive.
thread_local std::int64_t allocationCount = 0;
thread_local int activeGuards = 0;

void noteAllocation() noexcept
{
    if (activeGuards > 0)
        ++allocationCount;
}

void* allocateOrThrow (std::size_t size)
{
    noteAllocation();
    if (size == 0)
        size = 1;
    if (void* p = std::malloc (size))
        return p;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    const auto a = static_cast<std::size_t> (alignment);
    size = (size + a - 1) / a * a;
    if (size == 0)
        size = a;
    if (void* p = std::aligned_alloc (a, size))
        return p;
    throw std::bad_alloc();
}
} // namespace

namespace zvtest
{
AllocationGuard::AllocationGuard() noexcept : startCount (allocationCount) { ++activeGuards; }
AllocationGuard::~AllocationGuard() noexcept { --activeGuards; }
std::int64_t AllocationGuard::allocations() const noexcept { return allocationCount - startCount; }
} // namespace zvtest

// Replacements of the global allocation functions for the whole test program.
void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocateOrThrow (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocateOrThrow (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
