#pragma once

namespace QuorAudio
{

/** Told when a request to load an instrument has settled.

    Called on the thread that did the load, which for a queued load is the engine's loader
    thread: a listener that touches the user interface must post to the message thread.
*/
class SynthEngineListener
{
public:
    virtual ~SynthEngineListener() = default;

    /** success: the requested instrument is (now, or already) the one that sounds. */
    virtual void synthInstrumentLoaded (bool success) = 0;
};

} // namespace QuorAudio
