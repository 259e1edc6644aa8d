// User temperament lists (JSON). What the store read must save to a file that reads back with
// the same names.
#include "FuzzSupport.h"

#include "audio/pitch/TemperamentStore.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static TemperamentStore store;
    const auto file = zvfuzz::writeInput ("t.json", data, size);
    if (! loadUserTemperaments (store, file.getFullPathName(), false))
        return 0;

    const auto out = zvfuzz::scratchFolder().getChildFile ("out.json").getFullPathName();
    if (! saveUserTemperaments (store, out))
        return 0;

    TemperamentStore back;
    juce::StringArray names, namesBack;
    store.getUserTemperamentNames (names);
    if (! loadUserTemperaments (back, out, false))
        std::abort();

    back.getUserTemperamentNames (namesBack);
    if (names != namesBack)
        std::abort();

    return 0;
}
