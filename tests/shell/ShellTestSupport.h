#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace shelltest
{
    /** The framework's GUI state, once for the whole test program. It counts as a standalone
        application, as the real program does, so the X connection gets the framework's own
        error handling and the application object can be built by a test. */
    inline void initialiseGui()
    {
        // Shut down when the tests end, before static destruction: objects the framework
        // deletes at shutdown may be registered in a list that exit() destroys first.
        struct GuiEnvironment final : ::testing::Environment
        {
            void TearDown() override { gui = nullptr; }
            std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        };

        static bool initialised = false;

        if (initialised)
            return;

        initialised = true;

        if (juce::JUCEApplicationBase::createInstance == nullptr)
            juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

        ::testing::AddGlobalTestEnvironment (new GuiEnvironment());
    }
}
