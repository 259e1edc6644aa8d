#pragma once

#include "audio/pitch/tuner/TunerRecords.h"

#include <vector>

namespace QuorAudio
{

/** What a scrolling display needs of a tuner: its per-frame history and its sample rate. */
class AudioTunerHistorySource
{
public:
    virtual ~AudioTunerHistorySource() = default;

    /** Appends every unread history point to points (the raw ring when raw is true, else the
        smoothed one), consumes as many points of both rings, and returns how many. */
    virtual int readHistory (std::vector<TunerHistoryPoint>& points, bool raw) = 0;

    /** Samples per second of the analysed stream. */
    virtual double getSampleRate() const = 0;
};

} // namespace QuorAudio
