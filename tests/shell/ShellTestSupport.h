#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace shelltest
{
    /** The framework's GUI state is set up once for the whole test program, before the first
        test and shut down after the last (while the framework's own statics still live). */
    inline void initialiseGui() {}
}
