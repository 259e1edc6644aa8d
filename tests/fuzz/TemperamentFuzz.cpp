// User temperament lists (JSON).
#include "FuzzSupport.h"

#include "audio/pitch/TemperamentStore.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static TemperamentStore store;
    const auto file = zvfuzz::writeInput ("t.json", data, size);
    if (loadUserTemperaments (store, file.getFullPathName(), false))
        saveUserTemperaments (store, zvfuzz::scratchFolder().getChildFile ("out.json").getFullPathName());
    return 0;
}
