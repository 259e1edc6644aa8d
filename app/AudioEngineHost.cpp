// The host's life (its callbacks, the teardown, the device tick), the routing of the chains
// and the settings it hands to the callbacks.

#include "app/AudioEngineHost.h"

#include "app/AppState.h"
#include "app/AudioRecorder.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/synth/SynthEngine.h"

namespace
{
    /** Requests a new window and step divisor when either differs from the tuner's. */
    void sizeTuner (QuorAudio::AudioTuner& tuner, int window, int stepDivisor)
    {
        // Compares against the rounded size because that is what gets stored; comparing the raw
        // window would request a change on each call whenever it is not a power of two.
        if (tuner.pendingFrameSize == QuorAudio::AudioTuner::nextPowerOfTwo (window) && tuner.hopsPerFrame == stepDivisor)
            return;

        tuner.pendingFrameSize = QuorAudio::AudioTuner::nextPowerOfTwo (window);
        tuner.hopsPerFrame = stepDivisor;
        // Cleared only after both new values are stored.
        tuner.prepared.store (false);
    }
}

//==============================================================================
AudioEngineHost::AudioEngineHost (AppState& state) : appState (state)
{
    deviceTick.tick = [this]
    {
        followDefaultDevice();
        tellPagesOfLinkPeerChange();
    };
    linkRefresh.tick = [this]
    {
        // Stopping the timer within its own tick makes it fire once per start.
        linkRefresh.stopTimer();
        appState.metronomeStateBroadcaster.sendChangeMessage();
    };
}

AudioEngineHost::~AudioEngineHost()
{
    // teardown detaches the players from their sources, so it must run before releaseCallbacks
    // deletes the callbacks.
    teardown();
    releaseCallbacks();
}

void AudioEngineHost::createCallbacks()
{
    utilityCallback = std::make_unique<ActionBridgeUtilityCallback> (appState);
    passthroughCallback = std::make_unique<ActionBridgePassthroughCallback>();
    // The lambda holds a bare this, so the host must outlive the passthrough callback.
    passthroughCallback->clockSync = [this] (double hostSeconds, int numSamples) { syncLinkClock (hostSeconds, numSamples); };
}

// Takes everything apart from the device inwards: callbacks leave the device, the chains are
// emptied, the players drop their sources, and only then are the objects deleted. Null tests let
// it run again from the destructor after an earlier call.
void AudioEngineHost::teardown()
{
    if (auto* window = audioSettingsWindow.getComponent())
        delete window;

    // Must precede the manager's deletion, because the listened device type belongs to the
    // manager.
    if (deviceFollower != nullptr)
        deviceFollower->detach();

    if (deviceManager != nullptr)
    {
        deviceManager->removeChangeListener (deviceFollower.get());
        deviceManager->removeAudioCallback (listeningChain.get());
        // mixingSlot still needs hostingRecorder and mixingChain here to name the callback that
        // was registered; both are cleared further down.
        deviceManager->removeAudioCallback (mixingSlot());
        deviceManager->removeAudioCallback (&utilityPlayer);
        deviceManager->removeAudioCallback (passthroughCallback.get());
        deviceManager->removeAudioCallback (&transportPlayer);
        deviceManager->closeAudioDevice();
    }

    for (auto* chain : { listeningChain.get(), mixingChain.get() })
        if (chain != nullptr)
        {
            // juce::CriticalSection is re-entrant, so removeCallback can take the same lock again
            // inside this scope.
            const juce::ScopedLock sl (chain->getLock());
            while (chain->getNumCallbacks() > 0)
                chain->removeCallback (chain->getCallback (0));
            chain->setMainCallback (nullptr);
        }

    for (auto* player : { &synthPlayer, &metronomePlayer, &transportPlayer, &utilityPlayer })
        player->setSource (nullptr);

    deviceManager.reset();
    deviceFollower.reset();
    // The recorder lets go of its internal sound callback before mixingChain is deleted below.
    releaseHostingRecorder();
    listeningChain.reset();
    mixingChain.reset();
    stopDeviceTick();
    // A new chain starts without members. A flag left true would make the next
    // setOutputTunerListening (true) return early and leave the tuner out.
    outputTunerListening = outputTunerFollowsInput = false;
}

// Names the callback that stands at the device for the mixed sound: the hosting recorder if there
// is one, otherwise the mixing chain, which may be null.
juce::AudioIODeviceCallback* AudioEngineHost::mixingSlot() const noexcept
{
    if (hostingRecorder != nullptr)
        return hostingRecorder;

    return mixingChain.get();
}

void AudioEngineHost::releaseHostingRecorder() noexcept
{
    // Waits for a block that may still run the chain.
    if (hostingRecorder != nullptr)
        hostingRecorder->setInternalSoundCallback (nullptr);

    hostingRecorder = nullptr;
}

void AudioEngineHost::releaseCallbacks()
{
    utilityCallback.reset();
    passthroughCallback.reset();
}

void AudioEngineHost::startDeviceTick()  { deviceTick.startTimer (1000); }
void AudioEngineHost::stopDeviceTick()   { deviceTick.stopTimer(); }

//==============================================================================
void AudioEngineHost::detachListeningChain()
{
    if (deviceManager != nullptr && listeningChain != nullptr)
        deviceManager->removeAudioCallback (listeningChain.get());
}

void AudioEngineHost::attachListeningChain()
{
    // The chain outputs silence, so its place among the callbacks does not change the sound.
    if (deviceManager != nullptr && listeningChain != nullptr)
    {
        // The device manager ignores an add for a callback it already holds, so removing first is
        // what gives the chain a new audioDeviceAboutToStart.
        deviceManager->removeAudioCallback (listeningChain.get());
        deviceManager->addAudioCallback (listeningChain.get());
    }
}

// Moves the transport player between the device and the listening chain. As the chain's main
// callback it still reaches the outputs, and the chain's members hear playback instead of the
// input.
void AudioEngineHost::setAnalyzePlayback (bool on)
{
    if (deviceManager == nullptr || listeningChain == nullptr)
        return;

    if (on)
    {
        // Removed before it joins the chain, and on the way back cleared before it is added, so
        // the player is not rendered twice in one block.
        deviceManager->removeAudioCallback (&transportPlayer);
        listeningChain->setMainCallback (&transportPlayer);
    }
    else
    {
        listeningChain->setMainCallback (nullptr);
        deviceManager->addAudioCallback (&transportPlayer);
    }
}

//==============================================================================
void AudioEngineHost::applyDeviceFormatToTuners()
{
    double rate = 48000.0;
    int block = 1024;

    if (deviceManager != nullptr)
        if (auto* device = deviceManager->getCurrentAudioDevice())
        {
            rate = device->getCurrentSampleRate();
            block = device->getCurrentBufferSizeSamples();
            // Also keeps the division of the window by the block below from dividing by zero.
            if (block < 1)
                block = 1024;
        }

    if (auto* live = appState.liveTuner)
        sizeTuner (*live, rate > 8000.0 ? 8192 : 4096, rate > 8000.0 ? 4 : 8);

    if (auto* output = appState.outputTuner)
    {
        // The divisor makes one step about one block long: 2048 / 1024 gives 2. A 4096 block gives
        // 0, raised to 1; 8192 / 256 gives 32, cut to 16.
        const int window = appState.config.inputFollowActive ? 8192 : 2048;
        // At least one step: a block longer than the window would otherwise ask for none.
        sizeTuner (*output, window, juce::jlimit (1, 16, window / block));
    }
}

void AudioEngineHost::setOutputTunerListening (bool on)
{
    if (on == outputTunerListening)
        return;

    outputTunerListening = on;

    if (listeningChain != nullptr && appState.outputTuner != nullptr)
    {
        if (on)
            listeningChain->addCallback (appState.outputTuner);
        else
            listeningChain->removeCallback (appState.outputTuner);
    }
}

void AudioEngineHost::setOutputTunerFollowsInput (bool on)
{
    if (on == outputTunerFollowsInput)
        return;

    outputTunerFollowsInput = on;
    // Sized before the tuner joins the chain. The window depends on config.inputFollowActive, not
    // on the argument, so that setting must be current before this call.
    applyDeviceFormatToTuners();
    setOutputTunerListening (on);
}

//==============================================================================
void AudioEngineHost::setInputMonitorPan (float pan)
{
    appState.config.inputmon_pan = pan;
    if (passthroughCallback != nullptr)
        passthroughCallback->targetPan.store (pan, std::memory_order_relaxed);
}

void AudioEngineHost::setInputMonitorLevel (float level)
{
    // The level is kept even while monitoring is off: setting 0.5 then leaves the target gain at
    // 0, and setInputMonitorEnabled (true) later sends 0.5.
    appState.config.inputmon_level = level;
    if (passthroughCallback != nullptr)
        passthroughCallback->targetGain.store (appState.config.inputmon_enabled ? level : 0.0f, std::memory_order_relaxed);
}

void AudioEngineHost::setInputMonitorEnabled (bool on)
{
    appState.config.inputmon_enabled = on;
    if (passthroughCallback != nullptr)
        passthroughCallback->targetGain.store (on ? appState.config.inputmon_level : 0.0f, std::memory_order_relaxed);
}

void AudioEngineHost::applyBluetoothSilenceMitigation()
{
    // Passes the stored setting back through the setter, which brings a newly created utility
    // callback into line with the configuration.
    setBluetoothSilenceMitigation (appState.config.allow_bt_silence_mitigation);
    storeLinkOutputLatency();
}

void AudioEngineHost::setBluetoothSilenceMitigation (bool on)
{
    appState.config.allow_bt_silence_mitigation = on;

    // The atomic is written only when the state really changes.
    if (utilityCallback != nullptr && (utilityCallback->noiseEnabled.load() != 0) != on)
        utilityCallback->noiseEnabled.exchange (on ? 1 : 0);
}

void AudioEngineHost::storeLinkOutputLatency() noexcept
{
    // The cast drops any fraction of a microsecond; the latency must not be negative, as the
    // target is unsigned.
    linkOutputLatencyMicros.store ((std::uint64_t) (deviceLatencySeconds * microsPerSecond));
}
