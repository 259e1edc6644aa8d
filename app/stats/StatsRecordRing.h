#pragma once

#include <array>
#include <atomic>
#include <cstdint>

/** A fixed ring of 32 record slots between one producing and one consuming thread.

    The slots are built once and reused by copy assignment. Only the producer advances the
    write counter and only the consumer the read counter; each publishes with release order
    and reads the other's with acquire order, so neither ever waits for the other. A full
    ring refuses the new record and counts it.
*/
template <typename Record>
class StatsRecordRing
{
public:
    static constexpr std::uint32_t capacity = 32;
    static constexpr std::uint32_t mask = capacity - 1;

    /** Producer: copies the record into the next slot; false (and counted) when full. */
    bool push (const Record& record)
    {
        const auto write = writeCount.load (std::memory_order_relaxed);
        const auto read = readCount.load (std::memory_order_acquire);

        if (write - read >= capacity)
        {
            refused.fetch_add (1, std::memory_order_relaxed);
            return false;
        }

        slots[write & mask] = record;
        writeCount.store (write + 1, std::memory_order_release);
        return true;
    }

    /** Consumer: the records waiting now (more may arrive meanwhile). */
    std::uint32_t size() const
    {
        return writeCount.load (std::memory_order_acquire) - readCount.load (std::memory_order_relaxed);
    }

    /** Any thread: a snapshot of the records waiting. */
    std::uint32_t pending() const
    {
        return writeCount.load (std::memory_order_acquire) - readCount.load (std::memory_order_acquire);
    }

    /** Consumer: the oldest waiting record; only valid while size() > 0. */
    const Record& front() const { return slots[readCount.load (std::memory_order_relaxed) & mask]; }

    /** Consumer: frees the oldest slot for the producer. */
    void pop() { readCount.store (readCount.load (std::memory_order_relaxed) + 1, std::memory_order_release); }

    /** Records the producer could not place since the ring was made (any thread). */
    std::uint64_t refusedCount() const { return refused.load (std::memory_order_relaxed); }

private:
    std::array<Record, capacity> slots {};
    std::atomic<std::uint32_t> writeCount { 0 };
    std::atomic<std::uint32_t> readCount { 0 };
    std::atomic<std::uint64_t> refused { 0 };
};
