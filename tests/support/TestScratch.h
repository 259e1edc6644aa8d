#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace zvtest
{

/** The folder a test keeps its scratch files in.

    Under CTest each test runs in a fresh folder of its own (own_scratch.sh names it in
    ZV_TEST_SCRATCH_ROOT and removes it once the test passes), so the tests of one program can
    run side by side; the test's child processes inherit the variable and share the folder.
    A test program started by hand uses its build folder's scratch/<program> folder. Only for
    the test programs, which define ZV_TEST_SCRATCH_DIR.
*/
inline juce::File testScratch()
{
    if (const char* given = std::getenv ("ZV_TEST_SCRATCH_ROOT"); given != nullptr && *given != 0)
        return juce::File (juce::String::fromUTF8 (given));
    return juce::File (ZV_TEST_SCRATCH_DIR);
}

} // namespace zvtest
