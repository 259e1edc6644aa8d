#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace QuorAudio
{

/** The tuner's fixed-capacity input ring: single producer (the audio thread), single
    consumer (the worker).

    Element i (counted since the ring was made or cleared) lives in slot i & mask. The two
    counts only grow and wrap at 2^32, which stays correct because every capacity is a
    power of two and divides 2^32. The storage never moves.

    The writer stores its elements and then publishes the write count (release); the reader
    reads the write count (acquire) before it copies, and publishes the read count after it
    has copied (release), which the writer reads (acquire) before it writes into freed
    slots. Only the writer moves the write count and only the reader the read count; a full
    ring takes nothing more (the published results, which drop their oldest elements, use
    TunerPublishedRing).
*/
template <typename Element>
class TunerRing
{
public:
    /** Makes a ring of capacity elements (rounded up to a power of two), each set to initial. */
    explicit TunerRing (int capacityToUse, const Element& initial = Element())
    {
        int c = 1;
        while (c < capacityToUse)
            c <<= 1;
        capacity = c;
        mask = c - 1;
        storage = std::make_unique<Element[]> ((size_t) c);
        reset (initial);
    }

    /** Sets every slot to initial and both counts to 0. Not safe against a concurrent writer. */
    void reset (const Element& initial = Element()) noexcept
    {
        for (int i = 0; i < capacity; ++i)
            storage[(size_t) i] = initial;
        clearCounts();
    }

    /** Sets both counts to 0, so the ring reads as empty. */
    void clearCounts() noexcept
    {
        readCount.store (0, std::memory_order_relaxed);
        writeCount.store (0, std::memory_order_release);
    }

    int getCapacity() const noexcept  { return capacity; }
    int getMask() const noexcept      { return mask; }

    std::uint32_t getWriteCount() const noexcept { return writeCount.load (std::memory_order_acquire); }
    std::uint32_t getReadCount() const noexcept  { return readCount.load (std::memory_order_acquire); }

    /** Elements written and not yet consumed, 0 ... capacity. */
    int getNumReady() const noexcept
    {
        const auto w = getWriteCount();
        const auto r = getReadCount();
        const auto n = (std::int32_t) (w - r);
        return n < 0 ? 0 : (n > capacity ? capacity : (int) n);
    }

    /** Slots that can be written without dropping anything. */
    int getFreeSpace() const noexcept  { return capacity - getNumReady(); }

    /** The slot of element index (a count, wrapped by the mask). */
    Element& slot (std::uint32_t index) noexcept              { return storage[(size_t) (index & (std::uint32_t) mask)]; }
    const Element& slot (std::uint32_t index) const noexcept  { return storage[(size_t) (index & (std::uint32_t) mask)]; }

    /** Publishes n more written elements (after they are stored). */
    void advanceWrite (std::uint32_t n) noexcept  { writeCount.fetch_add (n, std::memory_order_release); }

    /** Consumes n elements (after they are copied). */
    void advanceRead (std::uint32_t n) noexcept   { readCount.fetch_add (n, std::memory_order_acq_rel); }

private:
    std::unique_ptr<Element[]> storage;
    int capacity = 1, mask = 0;
    std::atomic<std::uint32_t> writeCount { 0 }, readCount { 0 };
};

} // namespace QuorAudio
