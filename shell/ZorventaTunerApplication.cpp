#include "shell/ZorventaTunerApplication.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/DisplayRefreshRate.h"
#include "shell/MainComponent.h"
#include "shell/MainWindow.h"
#include "app/LatestVersionCheckerAndUpdater.h"
#include "shell/TerminationSignalWatcher.h"
#include "shell/UpdateFlow.h"
#include "widgets/TunerSettingsHooks.h"

juce::ApplicationCommandTarget*
ZorventaTunerApplication::ZorventaTunerCommandManager::getFirstCommandTarget (juce::CommandID)
{
    return AppState::getInstance()->mainComponent;
}

ZorventaTunerApplication::ZorventaTunerApplication() = default;

ZorventaTunerApplication::~ZorventaTunerApplication()
{
    // The menu-bar model stops watching before the command manager (a member) goes.
    setApplicationCommandManagerToWatch (nullptr);
    saveLayoutDialog = nullptr;
    mainWindow = nullptr;
}

void ZorventaTunerApplication::initialise (const juce::String&)
{
    // A kill while start-up goes on (the window is up before it ends) must not end the
    // program unsaved: it is kept and acted on once start-up is done.
    TerminationSignalWatcher::getInstance().catchSignals();

    auto* state = AppState::getInstance();
    state->application = this;

    LatestVersionCheckerAndUpdater::defaultCheck() = &UpdateFlow::runCheck;
    state->actionBridge = new ActionBridge (*state);

    // The tuner's settings panels hand their changes to the live tuner through the controller.
    TunerSettingsHooks::applyInstrumentMode() = [state] (int mode, int damping, int range)
    {
        if (auto* bridge = state->actionBridge)
            bridge->applyTunerInstrumentMode (mode, damping, range);
    };

    DisplayRefreshRate::assumeCommonRateWhereUnknown();
    mainWindow = std::make_unique<MainWindow>();

    juce::Desktop::setScreenSaverEnabled (! state->config.keep_screen_on);

    commandManager.registerAllCommandsForTarget (this);

    if (state->mainComponent != nullptr)
        commandManager.registerAllCommandsForTarget (state->mainComponent);

    setApplicationCommandManagerToWatch (&commandManager);
    state->commandManager = &commandManager;

    if (state->mainComponent != nullptr)
        mainWindow->addKeyListener (commandManager.getKeyMappings());

    if (state->mainComponent != nullptr)
        state->mainComponent->setMenuBarModel (this);

    // A home folder the program cannot write: it runs, but nothing the user changes is kept.
    if (state->dataFolder != juce::File() && ! state->dataFolder.hasWriteAccess())
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, TRANS ("Settings cannot be saved"),
                                                TRANS ("This folder cannot be written, so your settings and presets will not be kept:")
                                                    + "\n" + state->dataFolder.getFullPathName());

        // The saves that fail from now on add no second message.
        if (state->actionBridge != nullptr)
            state->actionBridge->getSaveProblemNotice().toldElsewhere();
    }

    // A plain kill (SIGTERM, SIGINT, SIGHUP) quits as the close button does, settings saved.
    TerminationSignalWatcher::getInstance().start ([this] { systemRequestedQuit(); });
}

bool ZorventaTunerApplication::mustKeepAudioWhileSuspended()
{
    auto* state = AppState::getInstance();
    auto* bridge = state->actionBridge;

    if (bridge == nullptr)
        return false;

    const bool droneSounds = state->config.allow_background_drone && bridge->countActiveToneSlots() > 0
                             && bridge->isSustainOn();
    const bool metronomeRuns = state->metronome != nullptr && bridge->isMetronomeRunning();
    const bool recording = ActionBridge::isRecording() || bridge->isRecordingInternalSound();
    return droneSounds || metronomeRuns || recording;
}

void ZorventaTunerApplication::suspended()
{
    auto* state = AppState::getInstance();
    state->suspended = true;

    auto* bridge = state->actionBridge;
    const bool keepAudio = mustKeepAudioWhileSuspended();

    if (bridge != nullptr)
    {
        bridge->setAppSuspended (! keepAudio);
        bridge->saveAllSettings();

        if (keepAudio)
            bridge->detachListeningChain();
        else
            bridge->closeAudioDevice();
    }

    state->suspendedBroadcaster.sendChangeMessage();
    juce::Desktop::setScreenSaverEnabled (true);
}

void ZorventaTunerApplication::resumed()
{
    // After a wake-up the sound comes back: reopen what suspend closed or detached, and
    // honour the screen-saver setting again.
    auto* state = AppState::getInstance();

    if (! state->suspended)
        return;

    state->suspended = false;

    if (auto* bridge = state->actionBridge)
    {
        if (bridge->isAudioDeviceRunning())
            bridge->attachListeningChain();
        else
            bridge->reopenAudioDevice (false);
    }

    // The pages that stopped listening at the suspend start again.
    state->suspendedBroadcaster.sendChangeMessage();
    juce::Desktop::setScreenSaverEnabled (! state->config.keep_screen_on);
}

void ZorventaTunerApplication::systemRequestedQuit()
{
    if (auto* bridge = AppState::getInstance()->actionBridge)
        bridge->saveAllSettings();

    quit();
}

void ZorventaTunerApplication::anotherInstanceStarted (const juce::String& commandLine)
{
    if (mainWindow == nullptr)
        return;

    auto* bridge = AppState::getInstance()->actionBridge;
    const auto path = commandLine.unquoted().trim();

    if (bridge != nullptr && juce::File::isAbsolutePath (path))
        bridge->requestImport (juce::URL (juce::File (path)), false);

    mainWindow->toFront (true);
}

void ZorventaTunerApplication::shutdown()
{
    TunerSettingsHooks::applyInstrumentMode() = nullptr;

    TerminationSignalWatcher::getInstance().stop();

    auto* state = AppState::getInstance();

    if (auto* bridge = state->actionBridge)
    {
        bridge->endPracticeSession();

        if (bridge->countActiveToneSlots() == 0)
        {
            bridge->flushToneNoteHistory (0);
            bridge->flushToneNoteHistory (2);
        }

        bridge->clearBackgroundSession();
    }

    mainWindow = nullptr;

    delete state->actionBridge;
    state->actionBridge = nullptr;

    AppState::deleteInstance();
}

