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
        const auto bit = IdMask (1) << id;

        if ((held & bit) != 0)
            continue;

        if (! push ({ id, note, velocity }))
            return -1;

        // The message thread clears other bits meanwhile: only this one is set here.
        reservedIds.fetch_or (bit, std::memory_order_relaxed);
        return id;
    }
    return -1;
}

void DroneToneHandOff::stopFromAudio (int id) noexcept
{
    if (id < 0 || id >= numVoiceIds)
        return;

    const auto bit = IdMask (1) << id;

    // Released after the id's start was queued, so the drain that takes the stop reads it too.
    if ((reservedIds.load (std::memory_order_relaxed) & bit) != 0)
        stopIds.fetch_or (bit, std::memory_order_release);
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

void DroneToneHandOff::stopServed (int id)
{
    auto& slot = slotOfId[(size_t) id];
    if (slot >= 0 && stopTone)
        stopTone (slot);
    slot = -1;

    const auto bit = IdMask (1) << id;
    servedIds &= ~bit;
    reservedIds.fetch_and (~bit, std::memory_order_relaxed);
}

void DroneToneHandOff::drain()
{
    // The stops are taken before the ring is read, so every start they belong to is read too.
    // Each bit is dropped once served: a freed id may be started again before the ring is empty.
    auto stops = stopIds.exchange (0, std::memory_order_acquire);

    // Notes started in an earlier drain ended before anything queued began: stopping them
    // first frees their tone slots for the new notes (a full tone engine takes a sounding
    // slot, which must not be one a later stop still points at).
    for (int id = 0; id < numVoiceIds; ++id)
    {
        const auto bit = IdMask (1) << id;
        if ((stops & servedIds & bit) != 0)
        {
            stops &= ~bit;
            stopServed (id);
        }
    }

    for (;;)
    {
        Request r;
        {
            const auto scope = fifo.read (1);
            if (scope.blockSize1 + scope.blockSize2 < 1)
                break;
            r = ring[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
        }

        const auto bit = IdMask (1) << r.id;
        slotOfId[(size_t) r.id] = startTone ? startTone (r.note, r.level) : -1;
        servedIds |= bit;

        // Started and stopped while this thread was away: it ends where it begins.
        if ((stops & bit) != 0)
        {
            stops &= ~bit;
            stopServed (r.id);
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
                      && stopIds.load (std::memory_order_acquire) == 0
                      && ! metronomeStopPending.load (std::memory_order_acquire);

    if (idle && ! (isSequencerLive && isSequencerLive()))
        stopTimer();
}
