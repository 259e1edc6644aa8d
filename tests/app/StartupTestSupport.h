#pragma once

// A scratch home for starting the controller: HOME and the XDG folders point into the test's
// own folder, the common folder is absent, and the executable folder is one the test picks
// (the build folder, beside whose "ZorventaResources" the generated packs lie).

#include "app/ActionBridge.h"
#include "app/AppState.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace apptest
{
    class ScratchHome
    {
    public:
        ScratchHome (const juce::File& root, const juce::File& executableFolder) : home (root.getChildFile ("home"))
        {
            home.getChildFile (".config").createDirectory();
            home.getChildFile ("Music").createDirectory();
            remember ("HOME", home);
            remember ("XDG_CONFIG_HOME", home.getChildFile (".config"));
            remember ("XDG_MUSIC_DIR", home.getChildFile ("Music"));

            bases = AppFolders::systemBases();
            bases.commonApplicationData = root.getChildFile ("common");   // never created
            bases.executableFolder = executableFolder;
        }

        ~ScratchHome()
        {
            for (int i = saved.size(); --i >= 0;)
            {
                const auto& name = saved.getAllKeys()[i];
                if (saved[name] == "<unset>")
                    unsetenv (name.toRawUTF8());
                else
                    setenv (name.toRawUTF8(), saved[name].toRawUTF8(), 1);
            }
        }

        juce::File dataFolder() const { return home.getChildFile (".config/Zorventa"); }

        juce::File home;
        AppFolders::Bases bases;

    private:
        juce::StringPairArray saved;

        void remember (const char* name, const juce::File& value)
        {
            const char* old = getenv (name);
            saved.set (name, old != nullptr ? juce::String (old) : juce::String ("<unset>"));
            setenv (name, value.getFullPathName().toRawUTF8(), 1);
        }
    };

    /** One run of the program's controller: AppState, ActionBridge, start-up. */
    struct ProgramRun
    {
        std::chrono::steady_clock::time_point constructed = std::chrono::steady_clock::now();
        AppState state;
        ActionBridge bridge { state };
        double secondsToEngine = 0.0;

        explicit ProgramRun (const AppFolders::Bases& bases) { bridge.setFolderBases (bases); }

        /** Starts up and serves the deferred work until the engine exists; secondsToEngine
            counts from the construction of the controller. */
        bool startAndWaitForEngine (int timeoutMs = 300000)
        {
            bridge.initialiseEngine();

            auto* messages = juce::MessageManager::getInstance();
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

            while (! bridge.isEngineCreated() && juce::Time::getMillisecondCounter() < deadline)
                (void) messages->runDispatchLoopUntil (5);

            secondsToEngine = std::chrono::duration<double> (std::chrono::steady_clock::now() - constructed).count();
            return bridge.isEngineCreated();
        }
    };
}
