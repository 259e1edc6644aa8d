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

    /** The application's own commands: 1 to 18 and the framework's quit. */
    enum CommandIDs
    {
        aboutCmd = 1,
        preferencesCmd = 2,
        importAudioCmd = 3,
        importPresetsCmd = 4,
        copyCmd = 5,
        pasteCmd = 6,
        saveLayoutCmd = 7,
        layoutManagerCmd = 8,
        audioSetupCmd = 9,
        chooseInstrumentCmd = 10,
        recordMicCmd = 11,
        recordInternalCmd = 12,
        metronomeOnOffCmd = 13,
        metronomeOptionsCmd = 14,
        usersGuideCmd = 17,
        feedbackCmd = 18
    };

    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    /** Sets the main window to a phone-like size at its top-left corner (portrait 460 x 860,
        landscape 860 x 460, within the display less 40 px of height) and hides the recording
        sidebar. */
    void setPhoneLikeLayout (bool portrait);

    /** The phone-like window size for a display area (empty: no display found). */
    static juce::Rectangle<int> phoneLikeSize (bool portrait, juce::Rectangle<int> displayArea);

    /** Whether a user-guide file may be handed to the system's viewer: a regular file with a
        document extension inside the program's data folder. */
    static bool isOpenableUserGuide (const juce::File& guide, const juce::File& dataFolder);

    /** Opens the "Save Layout" dialog (replacing one already open). */
    void showSaveLayoutDialog();

    /** The open "Save Layout" dialog, or null. */
    juce::AlertWindow* getSaveLayoutDialog() const noexcept { return saveLayoutDialog.get(); }

    /** Saves the current window arrangement as a layout preset under the name (made unique),
        then refreshes the layout lists and the menus; as the dialog's "Ok" does. */
    void saveLayoutNamed (const juce::String& name);

    /** The command manager (for tests and the shell's windows). */
    juce::ApplicationCommandManager& getCommandManager() noexcept { return commandManager; }

    /** The main window, or null before start-up and after shutdown. */
    MainWindow* getMainWindow() const noexcept { return mainWindow.get(); }

    /** Whether the audio device must stay open while suspended: a drone allowed to sound on,
        the metronome running or a recording in progress. */
    static bool mustKeepAudioWhileSuspended();

private:
    void timerCallback() override {}

    ZorventaTunerCommandManager commandManager;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<juce::AlertWindow> saveLayoutDialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZorventaTunerApplication)
};
