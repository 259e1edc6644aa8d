// Engine creation and teardown (the audio engine host plays them), and the tuners' set-up from
// the configuration.

#include "app/ActionBridge.h"

#include "app/AppState.h"
#include "app/ZvtTransportSource.h"
#include "app/stats/StatsManager.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/ScaleManager.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/exercises/DroneSequencer.h"
#include "audio/sound/samples/ESFAudioFormat.h"
#include "audio/sound/synth/SynthEngine.h"

#include <cmath>

namespace
{
    constexpr double tunerCreationRate = 44100.0;
    constexpr int liveWindow = 8192;

    QuorAudio::AudioTuner* makeTuner (int inputChannel, QuorAudio::PitchStatsHandler* statsHandler)
    {
        auto* tuner = new QuorAudio::AudioTuner (tunerCreationRate);
        tuner->pendingFrameSize = QuorAudio::AudioTuner::nextPowerOfTwo (liveWindow);
        tuner->hopsPerFrame = 4;
        tuner->prepared.store (false);
        tuner->inputChannel = inputChannel;
        tuner->statsHandler = statsHandler;
        return tuner;
    }
}

//==============================================================================
void ActionBridge::createEngine()
{
    auto& config = appState.config;

    // 1-3: the synthesiser and the format manager with the program's own sample format.
    auto* synth = new QuorAudio::SynthEngine();
    appState.synthEngine = synth;
    ownsEngines = true;

    auto* formats = new juce::AudioFormatManager();
    formats->registerBasicFormats();
    formats->registerFormat (new QuorAudio::ESFAudioFormat(), false);
    appState.audioFormatManager = formats;

    synth->addListener (this);
    synth->setSampleSetManager (appState.sampleSetManager);
    synth->setAudioFormatManager (formats);

    // The stored automatic vibrato, so that a saved "VIB" is what the synthesiser plays.
    synth->setVibratoStartDelay (config.autovib_onset_delay);
    synth->setVibratoDepth (config.autovib_depth);
    synth->setVibratoRate (config.autovib_rate);
    synth->setVibratoAutoAdjustWithPitch (config.autovib_rate_auto);
    synth->setAutoVibratoEnabled (config.autovib_enabled);

    // 4-5: the two tuners. Only the live tuner keeps statistics: the output tuner hears the
    // same input while it listens, so its groups would store every note a second time.
    appState.liveTuner = makeTuner (config.input_channel, appState.statsManager);
    configureTuner (*appState.liveTuner);
    appState.outputTuner = makeTuner (config.input_channel, nullptr);
    configureTuner (*appState.outputTuner);
    updateStatsStampSettings();

    // 7: the playback transport; the device plays it from set-up on.
    createPlaybackTransport();

    // 8: the current scale.
    appState.currentScaleIndex = appState.scaleManager != nullptr ? appState.scaleManager->getScaleIndex (config.scale_name) : 0;

    // 9: the metronome from the configuration.
    auto* metronome = new QuorAudio::Metronome();
    appState.metronome = metronome;
    metronome->applyChangesImmediately = ! config.quantize_metro_changes;
    metronome->setTempoRatio (1.0);
    if (config.tempo > 0.0 && std::isfinite (config.tempo))
        metronome->setTempo (config.tempo);
    metronome->setSubdivision (config.metro_subdiv, false);
    metronome->setMeter (config.metro_meter, false);
    metronome->setPolyBeats (metronome->pendingPolyBeats, false);
    metronome->setBeatScale (config.metro_beat_scale > 0.0 ? config.metro_beat_scale : 1.0, false, 0.0f);
    metronome->subdivisionUsesBeatSound = config.subdiv_beat_sound;
    metronome->setMasterGain (config.metro_gain);
    metronome->setPan (config.metro_pan, true);
    metronome->setAudioFormatManager (formats);

    // 10: the main preset's bar and beat silencing.
    const auto& preset = config.use_basic_met ? config.basicAutomatePreset : config.automatePreset;
    metronome->setBarSilence (preset.bar_silence_enabled ? preset.bar_silence_mode : 0,
                              preset.bar_silence_audible_bars, preset.bar_silence_silent_bars,
                              preset.bar_silence_audible_bars_min, preset.bar_silence_silent_bars_min);
    metronome->setRandomBeatSilence (preset.random_beat_silence, preset.random_beat_silence_ratio,
                                     preset.never_silence_downbeat);

    // 11-12: the main metronome's meter and the note names.
    applyMainMetronomeSettings();
    QuorAudio::setCurrentNamingSystem (config.notation_type);

    // 13: the drone sequencer.
    auto* drones = new QuorAudio::DroneSequencer();
    appState.droneSequencer = drones;
    drones->setSequence (config.dronePreset.sequence);
    drones->setTemperamentStore (appState.temperamentStore);
    drones->use_temperament = config.use_custom_temperament;

    // 14-15: the utility source and the input monitor, then the device.
    engineHost.createCallbacks();
    auto& droneTones = engineHost.getUtilityCallback()->droneTones;
    droneTones.startTone = [this] (float note, float level) { return startDroneTone (note, level); };
    droneTones.stopTone = [this] (int slot) { stopDroneTone (slot); };
    droneTones.stopMetronome = [this] { stopMetronomeAtSequenceEnd(); };
    // The sequencer starts tones only with the drones on, and asks for a stop only at the end
    // of an auto-transposing exercise; with neither, a running metronome needs no poll.
    droneTones.isSequencerLive = [this]
    {
        const auto* sequencer = appState.droneSequencer;
        return isMetronomeRunning() && sequencer != nullptr
            && ((bool) sequencer->active || appState.config.droneAutoTranspose);
    };

    setInputMonitorPan (config.inputmon_pan);
    setInputMonitorLevel (config.inputmon_level);
    setInputMonitorEnabled (config.inputmon_enabled);
    applyBluetoothSilenceMitigation();
    setUpAudioDevice();

    // 17: the Ableton Link session, when the user has switched it on.
    setLinkEnabled (config.ableton_link_enabled);

    // 18-19: bend range and the stored instrument level.
    setMidiBendRange (appState.midiBendRange);
    appState.masterVolumeDb = config.instrument_level;
    setMasterVolumeDb (config.instrument_level);
    applyReferenceFrequency();

    // 20: following the default device once a second; the deferred work finishes the start.
    engineCreated = true;
    engineHost.startDeviceTick();
    engineCreatedRequest = true;
    triggerAsyncUpdate();
}

void ActionBridge::destroyEngines()
{
    // A recording still running at the end is finished quietly: its file completed and its
    // statistics stored while the store still takes them (nobody is left to show a message).
    if (recording.recorder->isRecording())
    {
        recording.recorder->stopRecording();
        storeRecordingStats();
    }

    releasePlaybackTransport();
    engineHost.teardown();

    // Only what createEngine made is deleted: engines placed in AppState by others stay theirs.
    if (ownsEngines)
    {
        // Nothing feeds the tuners any more: a group still open goes to the statistics store,
        // which is destroyed after the engines and writes what it has queued.
        for (auto* tuner : { appState.liveTuner, appState.outputTuner })
            if (tuner != nullptr)
                tuner->stopAndEndTuningGroup();

        if (appState.synthEngine != nullptr)
            appState.synthEngine->removeListener (this);

        delete appState.synthEngine;        appState.synthEngine = nullptr;
        delete appState.liveTuner;          appState.liveTuner = nullptr;
        delete appState.outputTuner;        appState.outputTuner = nullptr;
        delete appState.metronome;          appState.metronome = nullptr;
        delete appState.droneSequencer;     appState.droneSequencer = nullptr;
        delete appState.audioFormatManager; appState.audioFormatManager = nullptr;
        delete appState.transportSource;    appState.transportSource = nullptr;
        ownsEngines = false;
    }

    // After the engines: the hooks and the drone hand-off may still name them until here.
    engineHost.releaseCallbacks();
    engineCreated = false;
}

void ActionBridge::createPlaybackTransport()
{
    if (playbackDiskThread == nullptr)
        playbackDiskThread = std::make_unique<juce::TimeSliceThread> ("playback disk thread");
    if (! playbackDiskThread->isThreadRunning())
        playbackDiskThread->startThread();

    auto* transport = new ZvtTransportSource (*playbackDiskThread);
    appState.transportSource = transport;
    transport->setLooping (appState.config.loop_playback);
    transport->setGain (appState.config.file_playback_level);
    transport->addChangeListener (this);
    engineHost.getTransportPlayer().setSource (transport);
}

void ActionBridge::releasePlaybackTransport()
{
    auto* transport = appState.transportSource;
    if (transport == nullptr)
        return;

    // The loop is kept, and the device stops calling the transport before anyone deletes it.
    (void) writePlaybackLoopFile();
    transport->stop();
    transport->removeChangeListener (this);
    engineHost.getTransportPlayer().setSource (nullptr);
}

//==============================================================================
void ActionBridge::configureTuner (QuorAudio::AudioTuner& tuner)
{
    const auto& config = appState.config;

    // The tuner works out its highest published bin from the maximum frequency itself.
    tuner.referenceFrequency = config.reference_freq;
    tuner.setMaxFrequency (10000.0f);

    const auto mode = config.getTunerModeSettings();
    tuner.instrumentMode = mode.instrumentMode;
    tuner.voiceSmoothing = mode.voiceDamping;
    tuner.stringSmoothing = mode.stringDamping;
    tuner.windSmoothing = mode.windDamping;
    tuner.steadyPitchLimitCents = mode.steadyPitchLimitCents;
    tuner.steadyTargetSeconds = mode.steadyTargetSeconds;
    tuner.steadyDelaySeconds = mode.steadyDelaySeconds;
    tuner.steadyToneLimit = mode.steadyToneLimit;
    tuner.activeSmoother = mode.modeCode;
    tuner.inTuneLimit = mode.inTuneLimit;
    tuner.outOfTuneLimit = mode.outOfTuneLimit;

    tuner.useCustomTemperament = config.use_custom_temperament;
    tuner.keyNote = config.key_note;
    tuner.temperamentStore = appState.temperamentStore;
}

//==============================================================================
int ActionBridge::startDroneTone (float note, float level)
{
    // Handed over from the audio thread: the sequencer's notes take tone slots like any other.
    return startTone (note, level, -1, false, numToneSlots, true);
}

void ActionBridge::stopDroneTone (int slot)
{
    stopToneSlot (slot, true);
}

void ActionBridge::stopMetronomeAtSequenceEnd()
{
    if (appState.metronome != nullptr)
        appState.metronome->requestStop();
}
