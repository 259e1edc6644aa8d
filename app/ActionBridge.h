#pragma once

#include "app/ActionBridgePassthroughCallback.h"
#include "app/ActionBridgeUtilityCallback.h"
#include "app/AudioDeviceCallbackChain.h"
#include "app/AudioDeviceFollower.h"
#include "app/PulseGrid.h"
#include "audio/sound/synth/SynthEngineListener.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace QuorAudio
{
    class AudioTuner;
    class MetronomeCountIn;
    class MetronomePreset;
    struct MetronomePresetState;
}

class AppState;

/** The engine controller: it turns the configuration and the user's presets into what the
    engines play, and carries every engine operation the pages ask for.

    All of its methods run on the message thread. It reaches the engines and the configuration
    through AppState; engine setters store the configuration value first and touch an engine
    only when it exists.
*/
class ActionBridge
{
public:
    /** Works on the given state (normally AppState::getInstance()). */
    explicit ActionBridge (AppState& state);
    virtual ~ActionBridge();

    //==============================================================================
    // Metronome playing states

    /** Fills grid (which holds the caller's initial values) from a meter code and a
        subdivision code. Codes the tables do not list leave the initial values. */
    static void buildPulseGrid (PulseGrid& grid, int meterCode, int subdivisionCode);

    /** Builds the metronome's playing state of one preset: its meter states from the pulse grids
        of its meter map, its tempo segments, drones, limits, levels and silencing. With
        usemetbeats the preset's beat masks are written back with the silent beats of their grids
        cleared. The count-in and counting lists are left to the caller. */
    void preparePresetState (QuorAudio::MetronomePresetState& state, QuorAudio::MetronomePreset& preset);

    /** Builds the main metronome's state from the configuration (meter, subdivision, masks,
        polyrhythm, and the main preset's silencing, limits and, when it brings one, tempo) and
        hands it to the metronome: at once when it is stopped, at the next bar while it runs.
        The main beat and accent masks, metro_subdiv, metro_meter and metro_beat_scale (0 for
        the default of the meter) are written back to the configuration; the counting voice and
        the count-in follow. */
    void applyMainMetronomeSettings();

    /** The count-in of the current preset group, in the main metronome's meter and tempo, into
        the metronome: its length, flags, kind, level and spoken codes. */
    void applyCountInSettings();

    /** The counting voice of the current group and the main metronome state into the metronome:
        the codes spoken while it runs, whether it counts, and the counting level. */
    void applyCountingVoiceSettings();

    /** Fills out (cleared first) with one spoken-count value per counted position of countIn,
        with the preset's first tempo-map and meter-map entries: the number (+100 voice accent,
        +200 accent), negated where the beat mask clicks; -1000 or -2000 for a click without
        voice; 700 to 1000 between the spoken groups of a fast compound bar. Lists end at the
        metronome's capacity of codes. */
    void buildVoiceValueList (std::vector<int>& out, const QuorAudio::MetronomeCountIn& countIn,
                              const QuorAudio::MetronomePreset& preset) const;

    /** The change mode of the last subdivision change, carried into the main state
        (non-zero: a new subdivision waits for the bar). */
    int lastSubdivisionChangeMode = 0;

    /** The count-in as the count-in overlay shows it: every position voiced and clicked.
        Rebuilt by applyCountInSettings. */
    std::vector<int> displayedCountInCodes;

private:
    /** preparePresetState, with the group-accent flag of the first meter entry (the main
        metronome's own setting; stored presets have none). */
    void prepareState (QuorAudio::MetronomePresetState& state, QuorAudio::MetronomePreset& preset,
                       bool firstEntryGroupAccent);

    /** A one-bar 4/4 preset carrying the configured tempo and the main metronome's meter,
        subdivision, beat mask and accent mask in its first entries. */
    QuorAudio::MetronomePreset makeMainMeterPreset() const;

    AppState& appState;

    //==============================================================================
    // Audio device and engines
public:
    /** Builds the synthesiser, the format manager, the two tuners, the metronome and the drone
        sequencer, stores them in AppState, wires them together, opens the audio device and
        registers its callbacks, then applies the saved settings. Runs once, on the message
        thread, after the resource scan. */
    void createEngine();

    /** Closes the device, removes every callback and deletes the engines (the reverse of
        createEngine); safe to call when they were never created, and twice. */
    void destroyEngines();

    bool isEngineCreated() const noexcept  { return engineCreated; }

    /** Copies the tuner settings of the configuration into one tuner. */
    void configureTuner (QuorAudio::AudioTuner& tuner);

    /** Sizes both tuners' analysis for the device's rate and block size (48 kHz and 1,024
        samples without a device). */
    void applyDeviceFormatToTuners();

    /** Adds the output tuner to the listening chain (on) or removes it. */
    void setOutputTunerListening (bool on);
    /** Re-sizes the tuners for the device and then listens with the output tuner (on) or not. */
    void setOutputTunerFollowsInput (bool on);
    bool isOutputTunerListening() const noexcept  { return outputTunerListening; }

    /** Creates the device manager, opens the device from the kept state or the defaults and
        registers the callbacks in their running order. */
    void setUpAudioDevice();
    /** Keeps the device state and closes the device; the manager and registrations stay. */
    void closeAudioDevice();
    /** Opens the device again on the existing manager (force: the default devices). */
    void reopenAudioDevice (bool force);
    /** A device manager exists and its current device is open. */
    bool isAudioDeviceRunning() const;
    /** Opens the audio settings window or brings it to the front. */
    void showAudioSettings();
    /** Stores the follow-the-default option, then closes and reopens the device. */
    void setAlwaysUseSystemDefaultDevice (bool on);
    /** The device-list check: reopens the default devices when the current device has gone,
        or follows a changed default device while that option is set. */
    void checkAudioDeviceList();
    /** One tick of the default-device follower (1 s, while the device is meant to be open). */
    void followSystemDefaultDevice();

    void applyBluetoothSilenceMitigation();
    void setBluetoothSilenceMitigation (bool on);
    /** Routes the playback player through the listening chain (true) or to the device. */
    void setAnalyzePlayback (bool on);

    void setInputMonitorPan (float pan);
    void setInputMonitorLevel (float level);
    void setInputMonitorEnabled (bool on);
    static bool isInputMonitorEnabled();

    /** The audio thread's half of a metronome start: raises the utility callback's start
        request (or, without it, sets the playing flag). The caller has written the run's
        start fields first. */
    void requestMetronomeStart();

    juce::AudioDeviceManager* getDeviceManager() const noexcept  { return deviceManager.get(); }
    AudioDeviceCallbackChain* getListeningChain() const noexcept  { return listeningChain.get(); }
    AudioDeviceCallbackChain* getMixingChain() const noexcept     { return mixingChain.get(); }
    ActionBridgeUtilityCallback* getUtilityCallback() const noexcept       { return utilityCallback.get(); }
    ActionBridgePassthroughCallback* getPassthroughCallback() const noexcept  { return passthroughCallback.get(); }
    juce::AudioSourcePlayer& getTransportPlayer() noexcept  { return transportPlayer; }

    /** The device manager's last known state ("DEVICESETUP"), possibly null: loaded from
        ".audiosetup.xml", refreshed at every close and by save-all, read by set-up and reopen. */
    std::unique_ptr<juce::XmlElement> keptDeviceState;

    double deviceSampleRate = 0.0;          ///< the rate the set-up asked for
    double deviceLatencySeconds = 0.0;      ///< input plus output latency of the open device
    std::uint64_t linkOutputLatencyMicros = 0;
    double microsPerSecond = 1000000.0;

    //==============================================================================
    // Pitch reference, temperament and instrument settings

    void applyReferenceFrequency();
    void setReferenceFrequency (double hz);
    void setUseCustomTemperament (bool on);
    void followDroneSequencerKey();
    void applyTunerInstrumentMode (int mode, int dampIndex, int skillIndex);
    void applyReverbSettings();
    void setInstrumentPan (float pan);
    float getInstrumentPan() const;
    static float getInputMonitorPan();
    void setMasterVolumeDb (float dB);
    void setMidiBendRange (float semitones);
    /** MIDI controller value of an instrument pan (0-1): pan x 128, halves to even, 0..127. */
    static int panToController (float pan);
    /** Both tuners get use_custom_temperament and key_note, the drone sequencer the flag, and
        the reference is applied again: what a pitch-settings change asks of the engines. */
    void pitchSettingsChanged();
    /** Set when the synthesiser reports a settled load (any thread). */
    std::atomic<bool> instrumentLoaded { false };

private:
    void registerDeviceCallbacks();
    void openDevice (bool useDefaults);
    void decideDeviceFormat();
    bool openedDevicesMatchKeptState() const;
    void listenToDeviceType();
    int startDroneTone (float note, float level);
    void stopDroneTone (int slot);
    void stopMetronomeAtSequenceEnd();

    std::unique_ptr<juce::AudioDeviceManager> deviceManager;
    juce::AudioSourcePlayer synthPlayer, metronomePlayer, utilityPlayer, transportPlayer;
    std::unique_ptr<ActionBridgeUtilityCallback> utilityCallback;
    std::unique_ptr<ActionBridgePassthroughCallback> passthroughCallback;
    std::unique_ptr<AudioDeviceCallbackChain> listeningChain, mixingChain;
    std::unique_ptr<AudioDeviceFollower> deviceFollower;
    juce::Component::SafePointer<juce::Component> audioSettingsWindow;
    bool engineCreated = false;
    bool firstDeviceSetUp = true;
    int rememberedBufferSize = 1024;
    int lastDefaultInputIndex = -1, lastDefaultOutputIndex = -1;
    juce::String lastDefaultInputName, lastDefaultOutputName;
    juce::AudioIODeviceType* listenedDeviceType = nullptr;
    bool outputTunerListening = false, outputTunerFollowsInput = false;
    int nextDroneChannel = 0;
    std::array<int, 16> droneNotes { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 };
    std::unique_ptr<QuorAudio::SynthEngineListener> instrumentListener;

    friend class AudioDeviceFollower;
};
