#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The program's application object: it fixes the order of start-up and shutdown, owns the
    main window and the command manager, and routes the system's quit and suspend events.

    Start-up gets AppState, creates ActionBridge and then the main window (whose MainComponent
    runs ActionBridge's start-up). Quit saves every settings file and ends the message loop;
    shutdown closes the practice session and deletes the main window, ActionBridge and
    AppState in that order.
*/
class ZorventaTunerApplication final : public juce::JUCEApplication,
                                       private juce::Timer,
                                       public juce::MenuBarModel
{
public:
    class MainWindow;

    /** The command manager: MainComponent is offered every command first. */
    class ZorventaTunerCommandManager final : public juce::ApplicationCommandManager
    {
    public:
        juce::ApplicationCommandTarget* getFirstCommandTarget (juce::CommandID) override;
    };

    ZorventaTunerApplication();
    ~ZorventaTunerApplication() override;

    const juce::String getApplicationName() override    { return "ZorventaTuner"; }
    const juce::String getApplicationVersion() override { return "2.0.7"; }
    bool moreThanOneInstanceAllowed() override          { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    void suspended() override;
    void resumed() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;

    /** The application's own commands (none yet besides the framework's quit). */
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    /** The main window, or null before start-up and after shutdown. */
    MainWindow* getMainWindow() const noexcept { return mainWindow.get(); }

    /** Whether the audio device must stay open while suspended: a drone allowed to sound on,
        the metronome running or a recording in progress. */
    static bool mustKeepAudioWhileSuspended();

private:
    void timerCallback() override {}

    ZorventaTunerCommandManager commandManager;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<juce::Component> saveLayoutDialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZorventaTunerApplication)
};
