#pragma once

#include <atomic>
#include <utility>

namespace QuorAudio
{

/** Hands immutable snapshots from the message thread to the audio thread without a lock.

    The message thread builds a whole new snapshot and publishes it; the audio thread takes
    the latest one at a point of its own choosing (the start of a block) and plays from it
    until it takes the next. Every snapshot is allocated and freed on the message thread:
    one the audio thread never took is freed when a newer one replaces it, and the ones it
    played before go on a retired list that the message thread empties at its next publish
    (or collect). Taking never fails for want of room, so the newest state always arrives
    and the audio thread never waits or skips a block for the hand-over.

    The caller's adopt function sees the new snapshot while the one before is still alive,
    so whatever the audio thread copied out of the old one (shared sound data) is released
    there without ever dropping the last reference.
*/
template <typename Snapshot>
class SnapshotHandOff
{
public:
    /** Any thread, before the audio thread starts: a default snapshot is current at once. */
    SnapshotHandOff() : current (new Node()) {}

    /** Message thread, after the audio thread has stopped. */
    ~SnapshotHandOff()
    {
        delete pending.exchange (nullptr);
        collect();
        delete current;
    }

    SnapshotHandOff (const SnapshotHandOff&) = delete;
    SnapshotHandOff& operator= (const SnapshotHandOff&) = delete;

    /** Message thread: builds the snapshot the audio thread takes next from args. The one it
        replaces, if the audio thread never took it, and the retired ones are freed here. */
    template <typename... Args>
    void publish (Args&&... args)
    {
        auto* fresh = new Node (std::forward<Args> (args)...);
        delete pending.exchange (fresh, std::memory_order_acq_rel);
        collect();
    }

    /** Message thread: frees the snapshots the audio thread has finished with. */
    void collect()
    {
        for (auto* node = retired.exchange (nullptr, std::memory_order_acquire); node != nullptr;)
            delete std::exchange (node, node->nextRetired);
    }

    /** Message thread: whether a published snapshot still waits for the audio thread. */
    bool isPending() const noexcept   { return pending.load (std::memory_order_acquire) != nullptr; }

    /** Audio thread: makes the latest published snapshot current, calling adopt (fresh,
        previous) first, then retires the previous one. Returns false, keeping the current
        one, when nothing new waits. Never allocates, frees or waits. */
    template <typename Adopt>
    bool take (Adopt&& adopt) noexcept
    {
        auto* fresh = pending.exchange (nullptr, std::memory_order_acq_rel);
        if (fresh == nullptr)
            return false;

        adopt (std::as_const (fresh->value), std::as_const (current->value));

        // A push onto the retired list; the message thread only ever empties it whole.
        auto* old = std::exchange (current, fresh);
        old->nextRetired = retired.load (std::memory_order_relaxed);
        while (! retired.compare_exchange_weak (old->nextRetired, old,
                                                std::memory_order_release, std::memory_order_relaxed))
        {
        }
        return true;
    }

    bool take() noexcept   { return take ([] (const Snapshot&, const Snapshot&) {}); }

    /** Audio thread: the snapshot it plays from. */
    const Snapshot& get() const noexcept   { return current->value; }

private:
    struct Node
    {
        template <typename... Args>
        explicit Node (Args&&... args) : value (std::forward<Args> (args)...) {}

        const Snapshot value;
        Node* nextRetired = nullptr;
    };

    std::atomic<Node*> pending { nullptr };
    std::atomic<Node*> retired { nullptr };
    Node* current;
};

} // namespace QuorAudio
