/*
 * Connects the parts of the engine controller when it is built and takes everything down in a
 * fixed order when it goes. The constructor hands each part the shared state and a set of
 * callbacks, so the parts reach timers, the pool and one another only through the controller. The
 * ofController functions lead the other way, from the state to a part. Work finished on other
 * threads is marked by a flag and then served by the asynchronous update on the message thread.
 */
#include "app/ActionBridge.h"
#include "app/MidiSettingsManager.h"
#include "app/SettingsAutoSave.h"
#include "app/AppState.h"
#include "app/LatestVersionCheckerAndUpdater.h"
#include "app/stats/StatsManager.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/pitch/ScaleManager.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/PatchConfigManager.h"

namespace
{
    /** Deletes an object the controller made, nulling AppState's pointer when it is that one. */
    template <typename Object, typename Pointer>
    void release (std::unique_ptr<Object>& owned, Pointer*& published)
    {
        // The published pointer is cleared before the delete, so code reading AppState while the
        // destructor runs finds null. A pointer to somebody else's object stays as it is.
        if (owned != nullptr && published == owned.get())
            published = nullptr;

        owned.reset();
    }
}

// The result points into the controller, so it is valid only while the controller lives; callers
// must handle null.
ToneSlotEngine* ToneSlotEngine::ofController (const AppState& state)
{
    return state.actionBridge != nullptr ? &state.actionBridge->getToneSlotEngine() : nullptr;
}

DroneFollower* DroneFollower::ofController (const AppState& state)
{
    return state.actionBridge != nullptr ? &state.actionBridge->getDroneFollower() : nullptr;
}

MetronomeConductor* MetronomeConductor::ofController (const AppState& state)
{
    return state.actionBridge != nullptr ? &state.actionBridge->getMetronomeConductor() : nullptr;
}

PracticeSessionClerk* PracticeSessionClerk::ofController (const AppState& state)
{
    return state.actionBridge != nullptr ? &state.actionBridge->getPracticeSession() : nullptr;
}

// Members are built in declaration order, which puts toneSlotEngine and fileExchange before
// appState; hence the parts take the parameter, not the member. The callbacks read members that
// may not exist yet, so no part may call one from its constructor.
ActionBridge::ActionBridge (AppState& state)
    : toneSlotEngine (state, { [this] { return engineCreated; },
                               [this] { return isMetronomeRunning(); },
                               [this] { applyReferenceFrequency(); },
                               [this] { triggerAsyncUpdate(); } }),
      fileExchange (state, { [this] (const juce::String& text, int ms, int width) { showBubbleMessage (text, ms, width); },
                             [this] { return threadPool.get(); } }),
      appState (state), folderBases (AppFolders::systemBases()),
      metronomeConductor (state, { [this] { return isStartHandOffPending(); },
                                   [this] (double linkStartTime) { requestMetronomeStart (linkStartTime); },
                                   [this] (int ms) { startTimer (metronomeNotifyTimerId, ms); },
                                   [this] (double bpm) { pushLinkTempo (bpm); },
                                   [this] { return isLinkConnected(); },
                                   [this] { return getLinkBarStartTime(); },
                                   [this] (bool on) { setDroneAutoTranspose (on); },
                                   [this] { restartDroneSequence(); },
                                   [this] { loadMetronomeSoundsOfCurrentGroup(); } }),
      practiceSession (state, { [this] (const juce::String& text, int ms, int width) { showBubbleMessage (text, ms, width); },
                                [this] { return getOpenMetronomeRunSeconds(); },
                                [this] (int ms) { startTimer (sessionStartTimerId, ms); },
                                [this] { return threadPool.get(); } }),
      droneFollower (state, toneSlotEngine, { [this] (bool on) { setOutputTunerFollowsInput (on); },
                                              [this] { applyDeviceFormatToTuners(); },
                                              [this] { applyReferenceFrequency(); },
                                              [this] (int milliseconds) { startTimer (followTimerId, milliseconds); },
                                              [this] { stopTimer (followTimerId); } })
{
}

// The parts held by value outlive this body and are destroyed after it in reverse order of
// declaration, droneFollower before the toneSlotEngine it refers to.
ActionBridge::~ActionBridge()
{
    // Nothing may call back into a controller that is going: timers first, then the pool's
    // jobs (the unpack job stops between entries), then any pending deferred work.
    for (int id : { followTimerId, timedEventTimerId, updateCheckTimerId, metronomeNotifyTimerId, sessionStartTimerId,
                    settingsSaveTimerId, sessionCommitTimerId })
        stopTimer (id);

    // MIDI input arrives on its own thread: close the devices before anything else goes.
    if (appState.midiSettingsManager == midiSettingsManager.get())
        appState.midiSettingsManager = nullptr;
    midiSettingsManager.reset();

    // The pool is null if start-up never ran. A time-out of -1 waits without limit, so a job that
    // ignores the request to exit would block here.
    if (threadPool != nullptr)
        (void) threadPool->removeAllJobs (true, -1);

    // Has to follow the wait for the jobs, since a running job could trigger another update after
    // an earlier cancel.
    cancelPendingUpdate();

    destroyEngines();

    // The broadcaster belongs to AppState and would otherwise keep a pointer to a deleted
    // listener.
    appState.pitchSettingsBroadcaster.removeChangeListener (this);

    release (sampleSetManager, appState.sampleSetManager);
    release (patchConfigManager, appState.patchConfigManager);
    release (temperamentStore, appState.temperamentStore);
    release (scaleManager, appState.scaleManager);
    destroyStatsManager();
    release (currentPatch, appState.currentPatch);
    release (rhythmVocabulary, appState.rhythmVocabulary);

    versionChecker.reset();

    if (playbackDiskThread != nullptr)
    {
        // Signal and wait: stopThread's time-out would kill the thread.
        playbackDiskThread->signalThreadShouldExit();
        // Wakes the thread if it is sleeping between slices, so that it sees the exit signal at
        // once.
        playbackDiskThread->notify();
        (void) playbackDiskThread->waitForThreadToExit (-1);
        playbackDiskThread.reset();
    }

    threadPool.reset();
}

void ActionBridge::requestRescanAfterUnpack()
{
    // Triggers are merged: two requests made before the handler runs give one callback and one
    // rescan.
    unpackFinishedRequest = true;
    triggerAsyncUpdate();
}
