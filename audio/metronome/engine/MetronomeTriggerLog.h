#pragma once

#include <cstdint>
#include <vector>

namespace QuorAudio
{

/** What a logged sound start was. */
enum class MetronomeSoundRole : std::uint8_t
{
    beat, bar, subdivision, accent,
    polyBeat, polyBar, polyAccent, polySubdivision,
    number, accentedNumber, fastNumber, fastAccentedNumber,
    word
};

/** One sound started by the renderer. */
struct MetronomeTrigger
{
    std::int64_t sample = 0;                 ///< frame of the run, counted from its first chunk
    MetronomeSoundRole role = MetronomeSoundRole::beat;
    int index = 0;                           ///< click set, or the number (1-20) or word index
    float gain = 0.0f;                       ///< the slot's own linear gain
    bool cancelled = false;                  ///< stopped again on the same frame: never heard
};

/** A fixed ring of the sound starts of a run, written by the audio thread with no allocation.

    Off by default, and then it holds no storage. Tests and diagnostics turn it on (which
    allocates the ring, so do it off the audio thread), render, and read the starts with
    getTriggers(); the ring keeps the latest `capacity` of them.
*/
class MetronomeTriggerLog
{
public:
    static constexpr int capacity = 16384;

    void setEnabled (bool on)
    {
        if (on && entries.empty())
            entries.resize (capacity);
        enabled = on;
    }
    bool isEnabled() const noexcept              { return enabled; }

    /** Forgets every entry (the renderer does this at the start of a run). */
    void reset() noexcept                        { written = 0; }

    /** Adds an entry and returns its handle for cancel(), or -1 when logging is off. */
    std::int64_t add (std::int64_t sample, MetronomeSoundRole role, int index, float gain) noexcept
    {
        if (! enabled)
            return -1;
        entries[static_cast<size_t> (written % capacity)] = { sample, role, index, gain, false };
        return written++;
    }

    /** Marks an entry as stopped before it sounded, when it is still in the ring and started
        on the given frame. */
    void cancel (std::int64_t handle, std::int64_t sample) noexcept
    {
        if (handle < 0 || handle >= written || written - handle > capacity || entries.empty())
            return;
        auto& entry = entries[static_cast<size_t> (handle % capacity)];
        if (entry.sample == sample)
            entry.cancelled = true;
    }

    /** The kept entries, oldest first; cancelled ones only when asked for (not for the audio thread). */
    std::vector<MetronomeTrigger> getTriggers (bool includeCancelled = false) const
    {
        std::vector<MetronomeTrigger> result;
        const std::int64_t first = written > capacity ? written - capacity : 0;
        for (std::int64_t i = first; i < written; ++i)
        {
            const auto& entry = entries[static_cast<size_t> (i % capacity)];
            if (includeCancelled || ! entry.cancelled)
                result.push_back (entry);
        }
        return result;
    }

private:
    std::vector<MetronomeTrigger> entries;
    std::int64_t written = 0;
    bool enabled = false;
};

} // namespace QuorAudio
