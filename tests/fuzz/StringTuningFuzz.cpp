// The string tunings file ("StringTunings.json").
#include "FuzzSupport.h"

#include "audio/pitch/TemperamentStore.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // One store serves all inputs, so each load also runs over what the previous one left.
    static TemperamentStore store;
    zvfuzz::writeInput ("StringTunings.json", data, size);
    store.setResourcesFolder (zvfuzz::scratchFolder());
    store.loadStringTunings();
    // Both bounds come from the store, so every index asked for is one it reports.
    for (int g = 0; g < store.getNumTuningGroups(); ++g)
        for (int i = 0; i < store.getNumStringTunings (g); ++i)
            (void) store.getStringTuning (g, i);
    return 0;
}
