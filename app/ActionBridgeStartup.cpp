// Start-up: the managers, the folders, the settings files, the unpack job and the timers.

#include "app/ActionBridge.h"
#include "resources/EmbeddedResources.h"
#include "app/MidiSettingsManager.h"
#include "app/ActionBridgeUnpackJob.h"
#include "app/AppState.h"
#include "audio/metronome/MetronomePreset.h"
#include "audio/metronome/MetronomeDrone.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/pitch/ScaleManager.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/PatchConfigManager.h"

namespace
{
    /** Remakes a drone made before the exercise model was installed as an exercise. */
    void remake (QuorAudio::MetronomeDrone& drone)
    {
        if (drone.as<QuorAudio::DroneSequencePreset>() != nullptr)
            return;

        QuorAudio::MetronomeDrone exercise;
        if (auto element = drone.writeToXml(); element != nullptr && exercise.readFromXml (*element))
            drone = std::move (exercise);
    }

    void remakeDrones (QuorAudio::MetronomePreset& preset)
    {
        remake (preset.drone);
        remake (preset.countInDrone);
    }

    /** The configuration's own presets were made with AppState, before the model existed. */
    void remakeDrones (ZVConfig& config)
    {
        remakeDrones (config.automatePreset);
        remakeDrones (config.basicAutomatePreset);

        for (auto& group : config.metronomeGroups)
            for (auto& preset : group.presets)
                remakeDrones (preset);

        for (auto& preset : config.presetClipboard)
            remakeDrones (preset);
    }
}

void ActionBridge::initialiseEngine()
{
    // Presets hold their drones as exercises from now on, the configuration's defaults too.
    QuorAudio::MetronomeDrone::useModel<QuorAudio::DroneSequencePreset>();
    remakeDrones (appState.config);

    if (playbackDiskThread != nullptr)
    {
        playbackDiskThread->signalThreadShouldExit();
        playbackDiskThread->notify();
        (void) playbackDiskThread->waitForThreadToExit (-1);
    }
    playbackDiskThread = std::make_unique<juce::TimeSliceThread> ("playback disk thread");

    createManagers();

    if (threadPool != nullptr)
        (void) threadPool->removeAllJobs (true, -1);
    threadPool.reset();
    threadPool = std::make_unique<juce::ThreadPool> (1);

    if (! playbackDiskThread->isThreadRunning())
        (void) playbackDiskThread->startThread();

    locateFolders();
    loadSettingsFiles();
    applyReferenceFrequency();

    threadPool->addJob (new UnpackResourceJob (*this), true);

    appState.pitchSettingsBroadcaster.addChangeListener (this);

    midiSettingsManager = std::make_unique<MidiSettingsManager> (&toneSlotEngine);
    appState.midiSettingsManager = midiSettingsManager.get();

    startTimer (updateCheckTimerId, 5000);
    practiceSession.schedulePracticeSessionStart();

    // A program that is killed or crashes keeps its settings and its practice time.
    watchSettingsFiles();
    startTimer (settingsSaveTimerId, 2000);
    startTimer (sessionCommitTimerId, 30000);
}

void ActionBridge::createManagers()
{
    sampleSetManager = std::make_unique<QuorAudio::SampleSetManager>();
    appState.sampleSetManager = sampleSetManager.get();

    patchConfigManager = std::make_unique<QuorAudio::PatchConfigManager>();
    appState.patchConfigManager = patchConfigManager.get();
    currentPatch = std::make_unique<QuorAudio::PatchConfig> (std::string {});
    appState.currentPatch = currentPatch.get();

    temperamentStore = std::make_unique<TemperamentStore>();
    appState.temperamentStore = temperamentStore.get();

    createStatsManager();

    scaleManager = std::make_unique<QuorAudio::ScaleManager>();
    appState.scaleManager = scaleManager.get();
    patchConfigManager->sampleSetManager = sampleSetManager.get();

    // The rhythm pictures are compiled into the program, under their file names' identifiers
    // ("beat_half.png" is beat_half_png).
    rhythmVocabulary = std::make_unique<QuorAudio::RhythmVocabulary> ([] (const char* name, int& size) -> const void*
    {
        const auto id = juce::String (name).replaceCharacter ('.', '_');
        return EmbeddedResources::getNamedResource (id.toRawUTF8(), size);
    });
    appState.rhythmVocabulary = rhythmVocabulary.get();
}

void ActionBridge::locateFolders()
{
    appState.setFolders (AppFolders::locate (folderBases, true));

    // Packs unpack into the user content folder; the libraries look there, the string tunings
    // and built-in scales beside the packs.
    const auto content = appState.userContentFolder.getFullPathName();
    sampleSetManager->builtInFolder = content.toStdString();
    patchConfigManager->primaryFolder = content;
    temperamentStore->setResourcesFolder (appState.builtInContentFolder);
    scaleManager->setFolders (appState.dataFolder, appState.builtInContentFolder);
}

void ActionBridge::loadSettingsFiles()
{
    // No result stops the start-up: a file that does not load leaves its record's defaults.
    (void) loadPrefsRecord();
    (void) loadTemperaments();
    (void) loadConfig();
    (void) loadAudioSetup();
    (void) loadDronePresets();
    (void) loadMetronomePresets();
    (void) loadStatsPrefs();
}
