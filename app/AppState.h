#pragma once

#include "app/AppFolders.h"
#include "app/ZVConfig.h"
#include "app/ZVTPrefs.h"

#include <juce_events/juce_events.h>

namespace juce
{
    class ApplicationCommandManager;
    class AudioFormatManager;
}

namespace QuorAudio
{
    class AudioTuner;
    class DroneSequencer;
    class Metronome;
    class PatchConfig;
    class PatchConfigManager;
    class RhythmVocabulary;
    class SampleSetManager;
    class ScaleManager;
    class SynthEngine;
}

class ActionBridge;
class AudioRecorder;
class MainComponent;
class MidiSettingsManager;
class RemoteControlManager;
class StatsManager;
class TemperamentStore;
class ZvtTransportSource;

/** The one process-wide record of the program.

    Every page, manager and engine object reaches the shared objects through it: the application,
    MainComponent, ActionBridge, the engines and managers (raw pointers that AppState does not
    own: ActionBridge owns the engines and managers, declared in dependency order, and its
    teardown closes the audio device, stops the worker threads, deletes the engines and then
    the managers), the preferences and the configuration, the folders, a few shared values and
    the change broadcasters.

    Created by the first getInstance call, which the application makes on the message thread
    before any other thread starts; later callers on any thread only read the pointer. Engine
    pointers stay null until the engines are created: every reader tests them. There is no lock.
*/
class AppState
{
public:
    /** The record, created on first use. */
    static AppState* getInstance();

    /** Deletes the record at shutdown (after ActionBridge); the next getInstance makes a new one. */
    static void deleteInstance();

    AppState();
    ~AppState();

    /** Stores the folders worked out at start-up; the recordings location follows the
        recordings folder.
    */
    void setFolders (const AppFolders& folders);

    //==============================================================================
    juce::JUCEApplicationBase* application = nullptr;
    MainComponent* mainComponent = nullptr;
    ActionBridge* actionBridge = nullptr;
    QuorAudio::SynthEngine* synthEngine = nullptr;
    QuorAudio::SampleSetManager* sampleSetManager = nullptr;
    juce::AudioFormatManager* audioFormatManager = nullptr;
    QuorAudio::PatchConfigManager* patchConfigManager = nullptr;
    TemperamentStore* temperamentStore = nullptr;
    QuorAudio::PatchConfig* currentPatch = nullptr;
    QuorAudio::ScaleManager* scaleManager = nullptr;
    QuorAudio::AudioTuner* liveTuner = nullptr;     ///< fed by the device input
    QuorAudio::AudioTuner* outputTuner = nullptr;   ///< the second tuner (output or analysed playback)
    QuorAudio::Metronome* metronome = nullptr;
    QuorAudio::DroneSequencer* droneSequencer = nullptr;
    StatsManager* statsManager = nullptr;
    RemoteControlManager* remoteControlManager = nullptr;
    MidiSettingsManager* midiSettingsManager = nullptr;
    AudioRecorder* audioRecorder = nullptr;
    ZvtTransportSource* transportSource = nullptr;

    ZVTPrefs prefs;
    ZVConfig config;

    juce::ApplicationCommandManager* commandManager = nullptr;

    juce::URL recordingsLocation;     ///< home of the recordings; imported audio is copied here
    juce::File dataFolder;            ///< every settings file lives here
    juce::File userContentFolder;     ///< the same path as dataFolder
    juce::File resourcesFolder;       ///< holds the resource packs
    juce::File builtInContentFolder;  ///< the same path as resourcesFolder
    juce::URL recordingsFolder;       ///< where recordings are written
    juce::File exportFolder;          ///< where exported and shared files are assembled
    juce::File userGuideFile;         ///< set when the user guide has been unpacked

    QuorAudio::RhythmVocabulary* rhythmVocabulary = nullptr;

    float masterVolumeDb = -6.0f;     ///< engine creation sets -8
    float midiBendRange = 12.0f;      ///< mirror of prefs.midi_bendrange once loaded or set

    juce::ChangeBroadcaster suspendedBroadcaster;       ///< the application was suspended or resumed (see suspended)
    juce::ChangeBroadcaster pitchSettingsBroadcaster;   ///< reference, temperament, key, transposition or instrument
    juce::ChangeBroadcaster metronomeStateBroadcaster;  ///< run, tempo, meter, preset or Link state
    juce::ChangeBroadcaster presetGroupsBroadcaster;    ///< the list of metronome preset groups
    juce::ChangeBroadcaster spareBroadcaster;           ///< never sent
    juce::ChangeBroadcaster recordingsBroadcaster;      ///< the set of recordings
    juce::ChangeBroadcaster tonesBroadcaster;           ///< the set or level of sounding tones
    juce::ChangeBroadcaster tapTempoBroadcaster;        ///< a tap-tempo tap was analysed
    juce::ChangeBroadcaster viewPushedBroadcaster;      ///< a view was pushed or an overlay shown
    juce::ChangeBroadcaster playbackRateBroadcaster;    ///< playback rate or pitch

    bool suspended = false;
    double linkInitialTempo = 120.0;  ///< tempo of a new Ableton Link session
    double playbackRate = 0.0;        ///< playback tempo change in percent
    double playbackPitchSemitones = 0.0;
    double playbackPitchCents = 0.0;
    bool compactLayout = false;
    int currentScaleIndex = -1;

private:
    JUCE_DECLARE_NON_COPYABLE (AppState)
};
