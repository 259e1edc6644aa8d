// The record commands and the record/play sidebars of the running program on a real audio
// device: "Record Instruments" on each of the three sidebars records the program's own sound
// and is lit while it does, and either command stops whatever records.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "pages/recording/RecordPlaySidebar.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tuner/TunerPage.h"
#include "shell/MainComponent.h"

#include "ApplicationOnJackFixture.h"
#include "ShellTestSupport.h"

namespace
{
// Starts the program for every test and keeps the bridge that is asked about the recording. A test
// can act by command through invoke or by button through press, and both return only after the
// message loop has run for a while.
class RecordCommandsOnJack : public shelltest::ApplicationOnJack
{
protected:
    void SetUp() override
    {
        startApplication (engineAndDeviceLaunch ("record-commands-home"));
        // A fatal assertion inside startApplication leaves only that function, so SetUp has to
        // look for it before it uses state, which a failed start may not have set.
        if (HasFatalFailure())
            return;

        bridge = state->actionBridge;
    }

    bool invoke (int command)
    {
        // The false asks for a synchronous call, so the command has been performed when this
        // returns, and done is false if no target took it.
        const bool done = app->getCommandManager().invokeDirectly (command, false);
        shelltest::pump (20);
        return done;
    }

    /** Clicks the button as the user would and lets the program answer. */
    static void press (juce::Button& button)
    {
        // triggerClick only posts the click as a message; without the pump after it the button
        // would not have acted yet.
        button.triggerClick();
        shelltest::pump (50);
    }

    ActionBridge* bridge = nullptr;
};

RecordPlaySidebar* sidebarWithID (juce::Component* page, const char* id)
{
    // A missing page, an unknown ID and a child of another class all end as nullptr, which the
    // test asserts against. Only direct children of the page are searched.
    return page != nullptr ? dynamic_cast<RecordPlaySidebar*> (page->findChildWithID (id)) : nullptr;
}
} // namespace

TEST_F (RecordCommandsOnJack, EachSidebarsRecordInstrumentsButtonRecordsTheProgramsSoundAndIsLitMeanwhile)
{
    struct Host
    {
        const char* name;
        RecordPlaySidebar* sidebar;
    };

    const Host hosts[] { { "main window", main->getRecordSidebar() },
                         { "tuner page", sidebarWithID (main->getTunerPage(), "recordSidebar") },
                         { "sound page", sidebarWithID (main->getSoundPage(), "recordPlaySidebar") } };

    // Each round ends with the recording stopped. The next one relies on that, since its first
    // press would otherwise stop a recording instead of starting one.
    for (const auto& host : hosts)
    {
        SCOPED_TRACE (host.name);
        ASSERT_NE (host.sidebar, nullptr);
        auto& instruments = host.sidebar->getRecordInstrumentsButton();
        auto& mic = host.sidebar->getRecordMicButton();
        EXPECT_TRUE (instruments.isEnabled());

        press (instruments);
        ASSERT_TRUE (ActionBridge::isRecording());
        EXPECT_TRUE (bridge->isRecordingInternalSound());
        // Read while the recording runs, so that the message and the file checked after the stop
        // belong to this very take.
        const juce::File file (bridge->getLastRecordingPath());
        EXPECT_TRUE (file.getFileName().startsWith ("ToneSession_")) << file.getFileName();
        host.sidebar->updateButtonStates();
        EXPECT_TRUE (instruments.getToggleState());
        EXPECT_FALSE (mic.getToggleState());

        shelltest::pump (300);
        press (instruments);
        EXPECT_FALSE (ActionBridge::isRecording());
        EXPECT_FALSE (instruments.getToggleState());
        EXPECT_EQ (main->getLastBubbleText(), "Saved file " + file.getFileName());
        EXPECT_TRUE (file.existsAsFile());
    }
}

TEST_F (RecordCommandsOnJack, EitherCommandStopsWhatRecordsAndOtherwiseStartsItsOwnKind)
{
    // The rows build on each other, each starting from the state the one before left: nothing,
    // microphone, nothing, internal sound, nothing. They cannot be reordered or run singly.
    struct Step
    {
        int command;
        bool recordsAfter, internalAfter;
        const char* savedPrefix;   // the recording it ends, or nothing
    };

    // Command 12 during a microphone recording stops it; each starts its own kind when nothing records.
    const Step steps[] { { ZorventaTunerApplication::recordMicCmd, true, false, nullptr },
                         { ZorventaTunerApplication::recordInternalCmd, false, false, "Session_" },
                         { ZorventaTunerApplication::recordInternalCmd, true, true, nullptr },
                         { ZorventaTunerApplication::recordMicCmd, false, false, "ToneSession_" } };

    auto* sidebar = main->getRecordSidebar();
    ASSERT_NE (sidebar, nullptr);

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.command);
        // A start must leave the message alone. In the third step it therefore still names the
        // file saved by the second.
        const auto bubbleBefore = main->getLastBubbleText();
        ASSERT_TRUE (invoke (step.command));
        shelltest::pump (200);

        EXPECT_EQ (ActionBridge::isRecording(), step.recordsAfter);
        EXPECT_EQ (bridge->isRecordingInternalSound(), step.internalAfter);
        // The microphone button is lit only for a recording that is not internal: after the first
        // step true and not false gives lit, after the third true and not true gives unlit.
        EXPECT_EQ (sidebar->getRecordMicButton().getToggleState(), step.recordsAfter && ! step.internalAfter);
        EXPECT_EQ (sidebar->getRecordInstrumentsButton().getToggleState(), step.internalAfter);

        // The prefix is compared right after "Saved file ", so a ToneSession_ file cannot pass for
        // a Session_ one although its name contains that text.
        if (step.savedPrefix != nullptr)
            EXPECT_TRUE (main->getLastBubbleText().startsWith (juce::String ("Saved file ") + step.savedPrefix)) << main->getLastBubbleText();
        else
            EXPECT_EQ (main->getLastBubbleText(), bubbleBefore);

        // Asked after each step, so both commands are seen to stay enabled whether the step
        // started or ended a recording.
        juce::ApplicationCommandInfo info (step.command);
        app->getCommandInfo (step.command, info);
        EXPECT_EQ ((info.flags & juce::ApplicationCommandInfo::isDisabled), 0);
    }
}
