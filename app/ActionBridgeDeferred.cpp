// Deferred work: the asynchronous update served by request flags, posted messages, the
// multi-timer and timed practice events.

#include "app/ActionBridge.h"
#include "app/ActionBridgeUtilityCallback.h"
#include "app/AppState.h"
#include "app/MidiSettingsManager.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/PitchFunctions.h"
#include "audio/pitch/ScaleManager.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/samples/SampleSet.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/PatchConfigManager.h"
#include "audio/sound/synth/SynthEngine.h"

#include <cmath>

namespace
{
    // Calendar time in seconds, 1500 ms giving 1.5. It can jump when the system clock is set, so
    // it only dates stored events; elapsed time is measured with another clock.
    double wallClockSeconds() { return (double) juce::Time::currentTimeMillis() * 0.001; }

    // Slots 0 and 1 are taken by the two named click sets, which leaves 2 to 47 for random ones:
    // 46 sets.
    constexpr int highestClickSlot = 47;

    // Longer than two refresh ticks of the framework's painting at 60 Hz.
    constexpr int frameHandOverMs = 40;
}

// Runs on the message thread. Several triggers may be merged into one call, so every flag is
// tested each time. The order matters: finished unpacking raises the flags tested next, so the
// engine can be built in the same pass.
void ActionBridge::handleAsyncUpdate()
{
    // Each request is cleared before it is served: one set again meanwhile is served next time.
    if (unpackFinishedRequest.exchange (false))
        serveUnpackFinished();

    // While the window holds the engine back, the request stays set, and releaseEngineHold
    // triggers another update to serve it. The resources flag is not cleared here, so a later
    // request needs only the first one.
    if (createEngineRequest && resourcesReadyRequest && ! engineHeldForWindow)
    {
        createEngineRequest = false;
        createEngine();
    }

    if (engineCreatedRequest.exchange (false))
        serveEngineCreated();

    // The exchange comes first, so the flag is cleared even when there is no current patch;
    // nothing is sent then.
    if (instrumentLoadedRequest.exchange (false) && appState.currentPatch != nullptr)
    {
        const auto& patch = *appState.currentPatch;
        // Retriggering patches do not glide. For others the time is limited to 0 to 1, which keeps
        // the square root below valid.
        const double glide = patch.drag_pitch_mode == QuorAudio::PatchConfig::dragRetrigger ? 0.0 : juce::jlimit (0.0, 1.0, (double) patch.glide_time);

        // MIDI controllers keep their value until changed, so zeros are sent as well: otherwise a
        // patch would inherit hold (69), legato (68), pan (10) or portamento time (5) from the one
        // before.
        sendControllerToAllChannels (69, patch.ignore_release ? 127 : 0);
        sendControllerToAllChannels (68, 0);
        sendControllerToAllChannels (10, 64);
        // The square root gives short glides more of the controller's range: 0.04 becomes 0.2 and
        // is sent as 25, where a linear scale would send 5.
        sendControllerToAllChannels (5, juce::jlimit (0, 127, juce::roundToInt (std::sqrt (glide) * 127.0)));
        sendControllerToAllChannels (68, 0);

        if (instrumentLoaded)
            instrumentLoaded();
    }

    servePendingPlaybackAndMessage();

    // Called on every update, whatever the flags say.
    toneSlotEngine.drainMidiQueue();
}

void ActionBridge::requestPlayback (const juce::String& path)
{
    {
        // The string is also swapped out by the message thread, and a juce::String must not be
        // written and read at once. The lock ends before the update is triggered.
        const juce::ScopedLock sl (pendingHandOverLock);
        // Only the latest path is kept: a second request before the update replaces the first.
        pendingPlaybackPath = path;
    }
    triggerAsyncUpdate();
}

// Lets any thread show a bubble, since the update does it on the message thread. A later text
// replaces one not yet shown, and an empty text shows nothing.
void ActionBridge::requestBubbleMessage (const juce::String& text)
{
    {
        const juce::ScopedLock sl (pendingHandOverLock);
        pendingBubbleText = text;
    }
    triggerAsyncUpdate();
}

void ActionBridge::servePendingPlaybackAndMessage()
{
    // Swapping with empty strings takes and clears both requests in one step. Showing and opening
    // happen after the lock is released, so requesting threads do not wait for them.
    juce::String path, text;
    {
        const juce::ScopedLock sl (pendingHandOverLock);
        path.swapWith (pendingPlaybackPath);
        text.swapWith (pendingBubbleText);
    }

    if (text.isNotEmpty())
        showBubbleMessage (text, 4000, 200);

    if (path.isNotEmpty())
    {
        // Listeners are told asynchronously, so they hear of it after this method has returned.
        appState.recordingsBroadcaster.sendChangeMessage();
        // The file may have been replaced under the same name: it is read again.
        openPlaybackFile (path, true);
    }
}

// Rereads the lists from disk before raising the engine flags, so the engine is created with the
// new contents known. Each manager may be null and is then skipped.
void ActionBridge::serveUnpackFinished()
{
    if (sampleSetManager != nullptr)
        sampleSetManager->rescanSampleSets();
    if (patchConfigManager != nullptr)
        patchConfigManager->rescanPatches();
    // The result is dropped: a failed load does not hold up the engine.
    if (temperamentStore != nullptr)
        (void) temperamentStore->loadStringTunings();
    if (scaleManager != nullptr)
        scaleManager->reloadScales();

    resourcesReady = true;
    resourcesReadyRequest = true;
    createEngineRequest = true;

    findUserGuide();
}

void ActionBridge::holdEngineUntilWindowPainted()
{
    engineHeldForWindow = true;
    // The fallback: if no paint is reported, the engine is released after one second anyway.
    startTimer (engineHoldTimerId, 1000);
}

// May be called for every paint. The first finds the interval at 1000 and shortens it to 40; later
// ones find 40 and leave the timer alone, since restarting it each time would put the engine off
// for as long as painting goes on.
void ActionBridge::windowPainted()
{
    // The framework hands the painted frame to the display server at its next refresh tick:
    // the engine is built after that, so that the frame is not held back behind it.
    if (engineHeldForWindow && getTimerInterval (engineHoldTimerId) != frameHandOverMs)
        startTimer (engineHoldTimerId, frameHandOverMs);
}

void ActionBridge::releaseEngineHold()
{
    // These timers repeat until stopped.
    stopTimer (engineHoldTimerId);
    engineHeldForWindow = false;
    // A creation request may have been left waiting by the hold; this update serves it.
    triggerAsyncUpdate();
}

void ActionBridge::findUserGuide()
{
    // A default File names no folder, so there is nothing to search.
    if (appState.userContentFolder == juce::File())
        return;

    auto folders = appState.userContentFolder.findChildFiles (juce::File::findDirectories | juce::File::ignoreHiddenFiles,
                                                              false, "docs*");
    // The loop below does not stop at the first hit, so the last folder in sorted order wins: with
    // a guide in both docs1 and docs2, the one in docs2 is used. With no hit the earlier value
    // stays.
    folders.sort();

    for (const auto& folder : folders)
    {
        const auto guide = folder.getChildFile ("UsersGuideAndroid.html");
        if (guide.existsAsFile())
            appState.userGuideFile = guide;
    }
}

void ActionBridge::serveEngineCreated()
{
    engineCreated = true;

    // MIDI keyboards play from here on; the device list is polled for ones plugged in later.
    refreshMidiConnections();
    if (appState.midiSettingsManager != nullptr)
        appState.midiSettingsManager->startPolling();

    loadDefaultInstrument();
    loadMetronomeSoundsOfCurrentGroup();
    applyReferenceFrequency();

    // Without a sound card the program still runs; the user should know why it is silent.
    if (! isAudioDeviceRunning())
        showBubbleMessage (TRANS ("No audio device could be opened: connect one and choose it in the audio settings."), 6000, 220);
}

// Slot 0 takes the group's main clicks, slot 1 the poly clicks and slots from 2 on the random
// sets. A set whose name is not found is skipped, leaving its slot as it was.
void ActionBridge::loadMetronomeSoundsOfCurrentGroup()
{
    auto* metronome = appState.metronome;
    auto* sets = appState.sampleSetManager;

    if (metronome == nullptr || sets == nullptr)
        return;

    auto findSet = [sets] (const juce::String& name, QuorAudio::SampleSetInfo& info)
    {
        return sets->getSampleSetInfo (name.toStdString(), info);
    };

    // A set already in its slot is not read again: group changes come often, files are slow.
    auto holds = [] (const QuorAudio::SampleSet* loaded, const QuorAudio::SampleSetInfo& info)
    {
        return loaded != nullptr && loaded->info.name == info.name && loaded->info.pathname == info.pathname;
    };

    auto loadClicks = [&] (const juce::String& name, int slot)
    {
        QuorAudio::SampleSetInfo info;
        // Random set 45 goes to slot 47; set 46 would be 48 and is put into 47 as well.
        slot = juce::jmin (slot, highestClickSlot);
        if (findSet (name, info) && ! holds (metronome->getClickSampleSet (slot), info))
            (void) metronome->setClickSampleSet (info, slot);
    };

    const auto& group = appState.config.getCurrentMetronomePresetGroup();
    loadClicks (group.samplesetName.isEmpty() ? juce::String ("Default Click") : group.samplesetName, 0);
    loadClicks (group.polySamplesetName.isEmpty() ? juce::String ("Digital") : group.polySamplesetName, 1);

    for (int i = 0; i < group.randomSampleSets.size(); ++i)
        loadClicks (group.randomSampleSets[i], 2 + i);

    // Sent for an empty list too, so the count of the previous group does not remain.
    metronome->setNumRandomSoundSets (group.randomSampleSets.size());

    // Unlike the first two click sets, the voice and the words have no fallback name.
    QuorAudio::SampleSetInfo voice, words;
    if (findSet (group.countIn.sampleset_name, voice) && ! holds (metronome->getCountingVoiceSampleSet(), voice))
        (void) metronome->setCountingVoiceSampleSet (voice);
    if (findSet (group.countIn.word_sampleset_name, words) && ! holds (metronome->getCountInWordsSampleSet(), words))
        (void) metronome->setCountInWordsSampleSet (words);
}

void ActionBridge::sendControllerToAllChannels (int controller, int value)
{
    auto* synth = appState.synthEngine;
    if (synth == nullptr)
        return;

    // The collector places messages by this clock, in seconds, and expects a time stamp other than
    // zero. One reading serves all 16 channels, so they change together.
    const double now = juce::Time::getMillisecondCounterHiRes() * 0.001;

    for (int channel = 1; channel <= 16; ++channel)
    {
        auto message = juce::MidiMessage::controllerEvent (channel, controller, value);
        message.setTimeStamp (now);
        synth->midiCollector.addMessageToQueue (message);
    }
}

//==============================================================================
void ActionBridge::synthInstrumentLoaded (bool)
{
    // Set before the trigger, so the update it causes is certain to see the flag. The work is left
    // to the message thread.
    instrumentLoadedRequest = true;
    triggerAsyncUpdate();
}

//==============================================================================
void ActionBridge::handleMessage (const juce::Message& message)
{
    // Messages of other types give null here and are ignored.
    if (auto* finished = dynamic_cast<const DownloadFinishMessage*> (&message))
    {
        if (finished->folderPath.isEmpty() || ! finished->success)
            return;

        // Both managers are offered the same folder, and their results are not used.
        if (appState.sampleSetManager != nullptr)
            (void) appState.sampleSetManager->addSampleSetFolder (finished->folderPath.toStdString());
        if (appState.patchConfigManager != nullptr)
            (void) appState.patchConfigManager->loadPatchesFromFolder (finished->folderPath.toStdString());
    }
}

// Timers repeat until stopped, so the one-shot cases stop theirs first; stopping before the work
// also lets that work start the same timer again.
void ActionBridge::timerCallback (int timerID)
{
    switch (timerID)
    {
        case followTimerId:
            followTick();
            break;

        case timedEventTimerId:
            // An event without a length has no end to check for.
            if (timedEventDuration > 0.0)
            {
                // Checked once a second; the last check waits for the very end, so that the
                // event is not up to a second late.
                const double remaining = timedEventDuration - getTimedEventElapsed();
                if (remaining <= 0.0)
                {
                    (void) finishTimedEvent();
                    // Announced only here: finishTimedEvent makes no sound itself, so an event
                    // ended by another caller is not announced.
                    announceTimedEventEnd();
                }
                else if (remaining < 1.0)
                {
                    // For a length of 10.25 s the check at 10 s leaves 0.25 and sets the timer to
                    // 250 ms. Rounding up avoids waking before the end, and the minimum of 1 keeps
                    // the interval valid.
                    startTimer (timedEventTimerId, juce::jmax (1, (int) std::ceil (remaining * 1000.0)));
                }
            }
            break;

        case updateCheckTimerId:
            stopTimer (updateCheckTimerId);
            if (appState.config.check_new_version)
                checkForUpdates (0);
            break;

        // One-shot delays run on the controller's own timers, which die with it: nothing
        // is left pending when the program ends.
        case metronomeNotifyTimerId:
            stopTimer (metronomeNotifyTimerId);
            notifyMetronomeStateChanged();
            break;

        case sessionStartTimerId:
            stopTimer (sessionStartTimerId);
            startPracticeSession();
            break;

        case settingsSaveTimerId:
            saveChangedSettings();
            break;

        case engineHoldTimerId:
            releaseEngineHold();
            break;

        case sessionCommitTimerId:
            commitPracticeSession();
            break;

        default:
            break;
    }
}

//==============================================================================
void ActionBridge::startTimedEvent (double durationSeconds)
{
    // A start clock above zero means that an event is running. It is dropped without being stored.
    if (timedEventStartClock > 0.0)
        cancelTimedEvent();

    // Two clocks are read: this one measures the elapsed time, the wall clock dates the stored
    // event.
    timedEventStartClock = QuorAudio::currentTimeSeconds();
    timedEventStart = wallClockSeconds();
    timedEventDuration = durationSeconds;

    // With length 0 no timer runs, and the event lasts until it is finished or cancelled.
    if (durationSeconds > 0.0)
        restartTimedEventTimer();

    appState.metronomeStateBroadcaster.sendChangeMessage();
}

// Returns the id of the stored event, or 0 when none is running, so a second call stores nothing.
juce::int64 ActionBridge::finishTimedEvent()
{
    if (timedEventStartClock <= 0.0)
        return 0;

    // Must come before the start times are cleared, as they are part of what is stored.
    lastTimedEventId = storeTimedEvent (timedEventStart, wallClockSeconds(), timedEventDuration);

    // Cleared before the metronome is stopped: should that lead back into this method, it finds no
    // running event and returns at once. The duration is kept, because the test below still needs
    // it.
    timedEventStart = 0.0;
    timedEventStartClock = 0.0;
    stopTimedEventTimer();

    // An event with a length ends the practice: the metronome and every sounding tone stop.
    if (timedEventDuration > 0.0)
    {
        if (isMetronomeRunning())
            setMetronomeRunning (false);

        stopAllTones();
        autoStopBroadcaster.sendChangeMessage();
    }

    appState.metronomeStateBroadcaster.sendChangeMessage();
    return lastTimedEventId;
}

void ActionBridge::announceTimedEventEnd()
{
    // The event often ends while the player looks at the music, not the screen: it is heard
    // as well as shown.
    if (auto* utility = getUtilityCallback())
        utility->endChime.trigger();
    showBubbleMessage (TRANS ("Timed event finished"), 5000, 160);
}

// Stores nothing, leaves metronome and tones alone and notifies nobody; startTimedEvent sends its
// own change message afterwards.
void ActionBridge::cancelTimedEvent()
{
    timedEventStart = 0.0;
    timedEventStartClock = 0.0;
    stopTimedEventTimer();
}

// Harmless for an event without a length, whose timer was never started.
void ActionBridge::stopTimedEventTimer()       { stopTimer (timedEventTimerId); }
void ActionBridge::restartTimedEventTimer()    { startTimer (timedEventTimerId, 1000); }

double ActionBridge::getTimedEventElapsed() const
{
    // Zero means no event is running.
    return timedEventStartClock <= 0.0 ? 0.0 : QuorAudio::currentTimeSeconds() - timedEventStartClock;
}

//==============================================================================
void ActionBridge::openUserGuide() const
{
    // Does nothing until findUserGuide has found a guide. The path is passed as a file URL.
    if (appState.userGuideFile != juce::File())
        launchDocument (juce::URL (appState.userGuideFile).toString (false));
}
