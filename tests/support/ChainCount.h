#pragma once

#include "app/AudioDeviceCallbackChain.h"

namespace zvtest
{
/** How often a callback stands in a listening chain: a display must be in it once while it
    shows and not at all once it has gone. */
inline int timesInChain (const AudioDeviceCallbackChain& chain, const juce::AudioIODeviceCallback* callback)
{
    int n = 0;

    for (int i = 0; i < chain.getNumCallbacks(); ++i)
        if (chain.getCallback (i) == callback)
            ++n;

    return n;
}
} // namespace zvtest
