#pragma once

#include "app/AppState.h"
#include "shell/MainComponent.h"
#include "shell/ZorventaTunerApplication.h"

#include "support/PumpUntil.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace shelltest
{
    /** Runs a short command and returns its standard output. */
    inline juce::String outputOf (const juce::StringArray& args)
    {
        juce::ChildProcess process;

        if (! process.start (args, juce::ChildProcess::wantStdOut))
            return {};

        const auto output = process.readAllProcessOutput();
        (void) process.waitForProcessToFinish (5000);
        return output;
    }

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

    /** Points the program's home, configuration, data and music folders into a folder of the
        test's own under scratch, emptied first unless keep is set, and returns it. */
    inline juce::File useScratchHome (const juce::File& scratch, const juce::String& name, bool keep = false)
    {
        auto home = scratch.getChildFile (name);

        if (! keep)
            home.deleteRecursively();

        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_DATA_HOME", home.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_MUSIC_DIR", home.getChildFile ("Music").getFullPathName().toRawUTF8(), 1);
        return home;
    }

    using zvtest::pumpUntil;

    /** Runs a program (xdotool on the test's display, say) to its end while the message loop
        keeps going, so the windows answer it; its exit code, or -1 when it did not start or
        had not ended after ten seconds. */
    inline int runWhilePumping (const juce::StringArray& command)
    {
        juce::ChildProcess process;

        if (! process.start (command, 0))
            return -1;

        for (int waited = 0; process.isRunning() && waited < 10000; waited += 10)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        return process.isRunning() ? -1 : (int) process.getExitCode();
    }

    /** Runs the message loop until the main component has put back the last page, which it does
        half a second after start-up (later on a loaded or instrumented build): a tab a test
        chooses before then is taken back. False if it has not happened within the time. */
    inline bool waitForStartupPage (const MainComponent& main, int timeoutMs = 10000)
    {
        for (int waited = 0; main.isStartupTabPending() && waited < timeoutMs; waited += 20)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        return ! main.isStartupTabPending();
    }

    /** Builds and starts the real application as the framework does, then waits for the
        start-up page; its main component, or nullptr when there is none or the page did not
        come back in time. */
    inline MainComponent* startProgram (std::unique_ptr<ZorventaTunerApplication>& app)
    {
        initialiseGui();
        app = std::make_unique<ZorventaTunerApplication>();
        app->initialise ({});
        auto* main = AppState::getInstance()->mainComponent;
        return main != nullptr && waitForStartupPage (*main) ? main : nullptr;
    }
}
