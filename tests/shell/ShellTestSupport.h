#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace shelltest
{
    /** The framework's GUI state, once for the whole test program. */
    inline void initialiseGui()
    {
        static juce::ScopedJuceInitialiser_GUI gui;
    }
}
