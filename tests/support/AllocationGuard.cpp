/*
 * Replaces the C and C++ allocation functions, the pthread mutex lock and trylock, and write for
 * the whole program, and counts the calls a thread makes while it has a guard alive. A replacement
 * bumps a thread-local counter and passes the call on to the real function. A guard remembers the
 * counters at its construction and reports the differences. The C++ operators reach the real
 * functions through the helpers here, not through the replaced malloc and free, so one new counts
 * as one allocation.
 */
#include "support/AllocationGuard.h"

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// The replacements below count and then call what they replace. In a sanitizer build that
// is the sanitizer's own function (its "__interceptor_" entry, which the runtime exports so
// that a program can replace the public name); otherwise the C library's.

extern "C"
{
// glibc's own entry points under names that are not replaced here. Calling malloc from its own
// replacement would recurse without end.
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void __libc_free (void*);
void* __libc_memalign (std::size_t, std::size_t);

// Weak, so a build without a sanitizer still links: an undefined weak function has a null address,
// which the helpers below test for.
void* __interceptor_malloc (std::size_t) __attribute__ ((weak));
void* __interceptor_calloc (std::size_t, std::size_t) __attribute__ ((weak));
void* __interceptor_realloc (void*, std::size_t) __attribute__ ((weak));
void __interceptor_free (void*) __attribute__ ((weak));
void* __interceptor_aligned_alloc (std::size_t, std::size_t) __attribute__ ((weak));
void* __interceptor_memalign (std::size_t, std::size_t) __attribute__ ((weak));
int __interceptor_posix_memalign (void**, std::size_t, std::size_t) __attribute__ ((weak));
int __interceptor_pthread_mutex_lock (pthread_mutex_t*) __attribute__ ((weak));
int __interceptor_pthread_mutex_trylock (pthread_mutex_t*) __attribute__ ((weak));
ssize_t __interceptor_write (int, const void*, std::size_t) __attribute__ ((weak));
}

// The replacements run before a sanitizer runtime has set itself up (the dynamic loader and
// the runtime's own start allocate), so the sanitizers must not instrument them.
#define ZV_UNINSTRUMENTED __attribute__ ((no_sanitize ("thread", "address", "undefined")))

namespace
{
// Events on this thread while at least one guard is alive.
thread_local std::int64_t allocationCount = 0;
// Thread-local, so counting needs no atomics or locks and other threads' events stay out. The
// constant start values need no initialiser code, which matters because malloc itself touches
// these variables.
thread_local std::int64_t freeCount = 0;
thread_local std::int64_t lockCount = 0;
thread_local std::int64_t busyTryLockCount = 0;
thread_local std::int64_t writeCount = 0;
// A depth, not a flag: when an inner guard ends, the outer one goes on counting.
thread_local int activeGuards = 0;

ZV_UNINSTRUMENTED void noteAllocation() noexcept { if (activeGuards > 0) ++allocationCount; }
// Freeing null releases nothing, so it is not counted.
ZV_UNINSTRUMENTED void noteFree (const void* p) noexcept { if (p != nullptr && activeGuards > 0) ++freeCount; }
ZV_UNINSTRUMENTED void noteLock() noexcept { if (activeGuards > 0) ++lockCount; }
ZV_UNINSTRUMENTED void noteBusyTryLock() noexcept { if (activeGuards > 0) ++busyTryLockCount; }
ZV_UNINSTRUMENTED void noteWrite() noexcept { if (activeGuards > 0) ++writeCount; }

// Chooses on each call rather than through a stored pointer, so it does not depend on static
// initialisation and also serves allocations made before it.
ZV_UNINSTRUMENTED void* realMalloc (std::size_t size) noexcept
{
    return __interceptor_malloc != nullptr ? __interceptor_malloc (size) : __libc_malloc (size);
}

ZV_UNINSTRUMENTED void* realCalloc (std::size_t n, std::size_t size) noexcept
{
    return __interceptor_calloc != nullptr ? __interceptor_calloc (n, size) : __libc_calloc (n, size);
}

ZV_UNINSTRUMENTED void* realRealloc (void* p, std::size_t size) noexcept
{
    return __interceptor_realloc != nullptr ? __interceptor_realloc (p, size) : __libc_realloc (p, size);
}

ZV_UNINSTRUMENTED void realFree (void* p) noexcept
{
    if (__interceptor_free != nullptr)
        __interceptor_free (p);
    else
        __libc_free (p);
}

// Alignment comes first here, the reverse of allocateAlignedOrThrow.
ZV_UNINSTRUMENTED void* realMemalign (std::size_t alignment, std::size_t size) noexcept
{
    return __interceptor_memalign != nullptr ? __interceptor_memalign (alignment, size)
                                             : __libc_memalign (alignment, size);
}

using MutexLock = int (*) (pthread_mutex_t*);

ZV_UNINSTRUMENTED MutexLock findRealMutexLock() noexcept
{
    if (__interceptor_pthread_mutex_lock != nullptr)
        return __interceptor_pthread_mutex_lock;
    // RTLD_NEXT searches the objects loaded after this one and so skips the replacement below;
    // finding that one would make the lock call itself.
    return reinterpret_cast<MutexLock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
}

// Resolved before main, while one thread runs; the lock function looks it up itself if a
// static constructor that runs earlier takes a lock.
MutexLock realMutexLock = findRealMutexLock();

ZV_UNINSTRUMENTED MutexLock findRealMutexTryLock() noexcept
{
    if (__interceptor_pthread_mutex_trylock != nullptr)
        return __interceptor_pthread_mutex_trylock;
    return reinterpret_cast<MutexLock> (dlsym (RTLD_NEXT, "pthread_mutex_trylock"));
}

// Static storage is zeroed before initialisers run, so an early caller sees null and looks the
// function up itself. realWrite works the same way.
MutexLock realMutexTryLock = findRealMutexTryLock();

using Write = ssize_t (*) (int, const void*, std::size_t);

ZV_UNINSTRUMENTED Write findRealWrite() noexcept
{
    if (__interceptor_write != nullptr)
        return __interceptor_write;
    return reinterpret_cast<Write> (dlsym (RTLD_NEXT, "write"));
}

Write realWrite = findRealWrite();

ZV_UNINSTRUMENTED void* allocateOrThrow (std::size_t size)
{
    noteAllocation();
    // operator new must return a non-null pointer for size 0, but malloc (0) may return null,
    // which would look like a failure here; hence at least 1 byte.
    if (void* p = realMalloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

ZV_UNINSTRUMENTED void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    if (void* p = realMemalign (static_cast<std::size_t> (alignment), size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// Serves free and all the delete operators. Memory from realMemalign is also released by the plain
// free, so the aligned forms need no path of their own.
ZV_UNINSTRUMENTED void release (void* p) noexcept
{
    noteFree (p);
    realFree (p);
}
} // namespace

namespace zvtest
{
// Takes a snapshot instead of resetting the counters, so guards can nest. If the outer one starts
// at 0 and five allocations follow, an inner one starts at 5; after two more, the inner reports 2
// and the outer 7.
AllocationGuard::AllocationGuard() noexcept
    : startAllocations (allocationCount), startFrees (freeCount), startLocks (lockCount),
      startBusyTryLocks (busyTryLockCount), startWrites (writeCount)
{
    ++activeGuards;
}

// Must run on the thread that made the guard, because activeGuards belongs to the current thread.
AllocationGuard::~AllocationGuard() noexcept { --activeGuards; }

std::int64_t AllocationGuard::allocations() const noexcept { return allocationCount - startAllocations; }
std::int64_t AllocationGuard::frees() const noexcept       { return freeCount - startFrees; }
// Counts each pthread_mutex_lock call, whether or not the mutex was held at that moment.
std::int64_t AllocationGuard::lockWaits() const noexcept   { return lockCount - startLocks; }
std::int64_t AllocationGuard::busyTryLocks() const noexcept { return busyTryLockCount - startBusyTryLocks; }
// Counts write calls to any file descriptor.
std::int64_t AllocationGuard::messagePosts() const noexcept { return writeCount - startWrites; }
} // namespace zvtest

//==============================================================================
// The C allocation functions and the mutex lock, for the whole test program.
extern "C"
{
// Counted before the call, so a failed request counts too. C callers expect null on failure, so
// this does not go through allocateOrThrow.
ZV_UNINSTRUMENTED void* malloc (std::size_t size) noexcept
{
    noteAllocation();
    return realMalloc (size);
}

ZV_UNINSTRUMENTED void* calloc (std::size_t n, std::size_t size) noexcept
{
    // n and size are passed on separately, which leaves the check for an overflowing product to
    // the real calloc.
    noteAllocation();
    return realCalloc (n, size);
}

// One event per call: a block that moves to a new place counts as one allocation and no free.
ZV_UNINSTRUMENTED void* realloc (void* p, std::size_t size) noexcept
{
    // A realloc to size 0 releases; one from null allocates; the rest may do both.
    if (size == 0 && p != nullptr)
        noteFree (p);
    else
        noteAllocation();
    return realRealloc (p, size);
}

ZV_UNINSTRUMENTED void free (void* p) noexcept
{
    release (p);
}

ZV_UNINSTRUMENTED void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    noteAllocation();
    if (__interceptor_aligned_alloc != nullptr)
        return __interceptor_aligned_alloc (alignment, size);
    return __libc_memalign (alignment, size);
}

ZV_UNINSTRUMENTED void* memalign (std::size_t alignment, std::size_t size) noexcept
{
    noteAllocation();
    return realMemalign (alignment, size);
}

ZV_UNINSTRUMENTED int posix_memalign (void** out, std::size_t alignment, std::size_t size) noexcept
{
    noteAllocation();
    if (__interceptor_posix_memalign != nullptr)
        return __interceptor_posix_memalign (out, alignment, size);

    // The rule for alignments: at least a pointer's size and a power of two. 16 & 15 is 0 and
    // passes; 24 & 23 is 16 and is refused.
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* p = __libc_memalign (alignment, size);
    // Failure is told by the return value; out is written only on success.
    if (p == nullptr)
        return ENOMEM;
    *out = p;
    return 0;
}

ZV_UNINSTRUMENTED int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    noteLock();
    // A lookup made here is not stored, so early calls repeat it until realMutexLock has been
    // initialised.
    auto lock = realMutexLock != nullptr ? realMutexLock : findRealMutexLock();
    return lock (mutex);
}

// Counts after the call, since only the result tells whether the mutex was busy; a successful try
// is not counted.
ZV_UNINSTRUMENTED int pthread_mutex_trylock (pthread_mutex_t* mutex) noexcept
{
    auto tryLock = realMutexTryLock != nullptr ? realMutexTryLock : findRealMutexTryLock();
    const int result = tryLock (mutex);
    if (result == EBUSY)
        noteBusyTryLock();
    return result;
}

// Without noexcept, unlike the others: write is a cancellation point, and glibc cancels a thread
// by unwinding its stack.
ZV_UNINSTRUMENTED ssize_t write (int fd, const void* data, std::size_t size)
{
    noteWrite();
    auto realWriteNow = realWrite != nullptr ? realWrite : findRealWrite();
    return realWriteNow (fd, data, size);
}
}

//==============================================================================
// The C++ allocation functions, for the whole test program.
void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
// The nothrow forms turn the bad_alloc into null; the attempt has been counted by then.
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
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
// The sized forms ignore the size, as free needs only the pointer.
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
