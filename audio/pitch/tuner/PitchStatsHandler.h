#pragma once

#include "audio/pitch/tuner/TuneGroupRecord.h"

namespace QuorAudio
{

/** Receives the tuning groups a tuner has finished (the statistics store implements it).

    handlePitchStats is called synchronously on the tuner's worker thread. It must return
    quickly: it may complete and copy the record and queue it for its own thread, but must
    never wait for a database or a lock held for long.
*/
class PitchStatsHandler
{
public:
    virtual ~PitchStatsHandler() = default;

    /** Called once per finished group; the record is the tuner's and may be modified. */
    virtual void handlePitchStats (TuneGroupRecord& record) = 0;
};

} // namespace QuorAudio
