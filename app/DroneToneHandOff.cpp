#include "app/DroneToneHandOff.h"

DroneToneHandOff::DroneToneHandOff()
{
    slotOfId.fill (-1);
    callbacks.start = [this] (float note, float, float velocity) { return startFromAudio (note, velocity); };
    callbacks.stop = [this] (int id) { stopFromAudio (id); };
}

DroneToneHandOff::~DroneToneHandOff()
{
    stopTimer();
}

bool DroneToneHandOff::push (const Request& r) noexcept
{
    const auto scope = fifo.write (1);

    if (scope.blockSize1 + scope.blockSize2 < 1)
        return false;

    ring[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)] = r;
    return true;
}

int DroneToneHandOff::startFromAudio (float note, float velocity) noexcept
{
    const auto held = reservedIds.load (std::memory_order_relaxed);

    for (int id = 0; id < numVoiceIds; ++id)
    {
        const auto bit = std::uint32_t (1) << id;

        if ((held & bit) != 0)
            continue;

        if (! push ({ true, id, note, velocity }))
            return -1;

        reservedIds.store (held | bit, std::memory_order_relaxed);
        return id;
    }
    return -1;
}

void DroneToneHandOff::stopFromAudio (int id) noexcept
{
    if (id < 0 || id >= numVoiceIds)
        return;

    const auto bit = std::uint32_t (1) << id;
    const auto held = reservedIds.load (std::memory_order_relaxed);

    // The id is freed only once its stop is queued, so a later start cannot take it first.
    if ((held & bit) != 0 && push ({ false, id, 0.0f, 0.0f }))
        reservedIds.store (held & ~bit, std::memory_order_relaxed);
}

bool DroneToneHandOff::requestMetronomeStop() noexcept
{
    return ! metronomeStopPending.exchange (true, std::memory_order_acq_rel);
}

int DroneToneHandOff::getNumReservedIds() const noexcept
{
    auto bits = reservedIds.load (std::memory_order_relaxed);
    int n = 0;
    for (; bits != 0; bits &= bits - 1)
        ++n;
    return n;
}

void DroneToneHandOff::drain()
{
    for (;;)
    {
        Request r;
        {
            const auto scope = fifo.read (1);
            if (scope.blockSize1 + scope.blockSize2 < 1)
                break;
            r = ring[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
        }

        auto& slot = slotOfId[(size_t) r.id];

        if (r.start)
        {
            slot = startTone ? startTone (r.note, r.level) : -1;
        }
        else
        {
            if (slot >= 0 && stopTone)
                stopTone (slot);
            slot = -1;
        }
    }

    if (metronomeStopPending.load (std::memory_order_acquire))
    {
        if (stopMetronome)
            stopMetronome();
        metronomeStopPending.store (false, std::memory_order_release);
    }
}

void DroneToneHandOff::wake()
{
    if (! isTimerRunning())
        startTimer (10);
}

void DroneToneHandOff::timerCallback()
{
    drain();

    const bool idle = reservedIds.load (std::memory_order_relaxed) == 0 && fifo.getNumReady() == 0
                      && ! metronomeStopPending.load (std::memory_order_acquire);

    if (idle && ! (isMetronomeRunning && isMetronomeRunning()))
        stopTimer();
}
