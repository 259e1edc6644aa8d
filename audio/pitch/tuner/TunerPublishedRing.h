#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace QuorAudio
{

/** The tuner's ring of published results (history points, note events): one writer, the
    worker, that never waits, and one reader, the message thread.

    Element i (counted since the ring was made) lives in slot i & mask; the counts only
    grow and wrap at 2^32, which every capacity (a power of two) divides. The writer owns
    the write count and the slots, the reader owns the read count: the writer never moves
    it. When the reader falls behind by more than the capacity, the writer simply goes on
    overwriting the oldest elements; the reader then finds only the newest `capacity`
    elements (the older ones were dropped), which is what a reader of a full ring sees.

    The writer may also rewrite an element still in the ring (the tuner revises its newest
    history points and note event). Every slot carries a version that is odd while its
    slot is being written and the index of the element it holds, and the element itself is
    kept in atomic words: a reader copies a slot and keeps the copy only when the version
    is even and unchanged across the copy and the index is the one it wanted, so it never
    keeps a torn element, and a slot overwritten while it copied counts as dropped.
*/
template <typename Element>
class TunerPublishedRing
{
    static_assert (std::is_trivially_copyable_v<Element>, "elements are copied as words");

public:
    /** Makes a ring of capacity elements (rounded up to a power of two). */
    explicit TunerPublishedRing (int capacityToUse)
    {
        int c = 1;
        while (c < capacityToUse)
            c <<= 1;
        capacity = c;
        mask = c - 1;
        slots = std::make_unique<Slot[]> ((size_t) c);
    }

    int getCapacity() const noexcept  { return capacity; }

    //==============================================================================
    // Writer

    std::uint32_t getWriteCount() const noexcept  { return writeCount.load (std::memory_order_acquire); }

    /** Writes element getWriteCount() (overwriting the oldest one of a full ring) and
        publishes it. */
    void push (const Element& e) noexcept
    {
        const auto index = writeCount.load (std::memory_order_relaxed);
        store (index, e);
        writeCount.store (index + 1, std::memory_order_release);
    }

    /** Writes element index again, when it is still in the ring. */
    void rewrite (std::uint32_t index, const Element& e) noexcept
    {
        const auto written = writeCount.load (std::memory_order_relaxed);
        if (written - index - 1 < (std::uint32_t) capacity)
            store (index, e);
    }

    /** The writer's own view of element index (it is the only thread that writes the
        slots, so the copy is always whole); false when it is no longer in the ring. */
    bool peek (std::uint32_t index, Element& out) const noexcept
    {
        const auto written = writeCount.load (std::memory_order_relaxed);
        if (written - index - 1 >= (std::uint32_t) capacity)
            return false;
        load (slot (index), out);
        return true;
    }

    //==============================================================================
    // Reader

    std::uint32_t getReadCount() const noexcept  { return readCount.load (std::memory_order_acquire); }

    /** The first element still to read: the read count, or the oldest element still in the
        ring when the writer has overwritten the elements after the read count. */
    std::uint32_t firstUnread() const noexcept
    {
        const auto w = getWriteCount();
        const auto r = getReadCount();
        const auto waiting = (std::int32_t) (w - r);
        if (waiting <= 0)
            return r;
        return waiting > capacity ? w - (std::uint32_t) capacity : r;
    }

    /** Elements written and not yet read, 0 ... capacity. */
    int getNumReady() const noexcept
    {
        const auto w = getWriteCount();
        const auto n = (std::int32_t) (w - getReadCount());
        return n <= 0 ? 0 : (n > capacity ? capacity : (int) n);
    }

    /** Copies element index when it is in the ring and whole; false when it was not
        written yet, or is overwritten (dropped). A copy that meets the writer inside the
        slot is tried again a few times. */
    bool read (std::uint32_t index, Element& out) const noexcept
    {
        const auto& s = slot (index);
        for (int attempt = 0; attempt < 16; ++attempt)
        {
            const auto before = s.version.load (std::memory_order_acquire);
            if ((before & 1u) != 0)
                continue;
            const auto held = s.index.load (std::memory_order_acquire);
            Element copy;
            load (s, copy);   // acquire loads: the version is read again after them
            if (s.version.load (std::memory_order_relaxed) != before)
                continue;
            if (held != index || before == 0)
                return false;
            out = copy;
            return true;
        }
        return false;
    }

    /** Marks every element before index as read (the reader only); never moves back. */
    void setReadCount (std::uint32_t index) noexcept
    {
        if ((std::int32_t) (index - getReadCount()) > 0)
            readCount.store (index, std::memory_order_release);
    }

    /** Reads everything written so far. */
    void consumeAll() noexcept                        { setReadCount (getWriteCount()); }

    /** Elements from first up to end, when end lies after first (0 otherwise). */
    static int span (std::uint32_t first, std::uint32_t end) noexcept
    {
        const auto n = (std::int32_t) (end - first);
        return n > 0 ? (int) n : 0;
    }

private:
    static constexpr size_t numWords = (sizeof (Element) + sizeof (std::uint64_t) - 1) / sizeof (std::uint64_t);

    struct Slot
    {
        std::atomic<std::uint32_t> version { 0 };
        std::atomic<std::uint32_t> index { 0 };
        std::array<std::atomic<std::uint64_t>, numWords> words {};
    };

    Slot& slot (std::uint32_t index) noexcept              { return slots[(size_t) (index & (std::uint32_t) mask)]; }
    const Slot& slot (std::uint32_t index) const noexcept  { return slots[(size_t) (index & (std::uint32_t) mask)]; }

    void store (std::uint32_t index, const Element& e) noexcept
    {
        std::array<std::uint64_t, numWords> w {};
        std::memcpy (w.data(), &e, sizeof (Element));

        // The odd version goes first: a reader that sees any of the new words (they are
        // stored with release, read with acquire) sees it too, or the even one after.
        auto& s = slot (index);
        const auto v = s.version.load (std::memory_order_relaxed);
        s.version.store (v + 1, std::memory_order_relaxed);
        s.index.store (index, std::memory_order_release);
        for (size_t i = 0; i < numWords; ++i)
            s.words[i].store (w[i], std::memory_order_release);
        s.version.store (v + 2, std::memory_order_release);
    }

    static void load (const Slot& s, Element& out) noexcept
    {
        std::array<std::uint64_t, numWords> w {};
        for (size_t i = 0; i < numWords; ++i)
            w[i] = s.words[i].load (std::memory_order_acquire);
        std::memcpy (static_cast<void*> (&out), w.data(), sizeof (Element));
    }

    std::unique_ptr<Slot[]> slots;
    int capacity = 1, mask = 0;
    std::atomic<std::uint32_t> writeCount { 0 }, readCount { 0 };
};

} // namespace QuorAudio
