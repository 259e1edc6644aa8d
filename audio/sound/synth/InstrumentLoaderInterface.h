#pragma once

#include <juce_core/juce_core.h>

namespace QuorAudio
{

/** Something that loads the instrument (a sample set, by name) that the synthesiser plays. */
class InstrumentLoaderInterface
{
public:
    virtual ~InstrumentLoaderInterface() = default;

    /** Requests the named sample set. With async the load runs on a loader thread; without
        force a set that is already loaded is not loaded again. Returns true when a queued
        load was started or a load on the calling thread succeeded.
    */
    virtual bool loadInstrument (const juce::String& sampleSetName, bool async, bool force) = 0;
};

} // namespace QuorAudio
