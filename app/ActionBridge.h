#pragma once

#include "app/AppFolders.h"
#include "app/AudioEngineHost.h"
#include "app/AudioRecorder.h"
#include "app/DroneFollower.h"
#include "app/FileExchange.h"
#include "app/MetronomeConductor.h"
#include "app/PracticeSessionClerk.h"
#include "app/PulseGrid.h"
#include "app/SaveProblemNotice.h"
#include "app/ToneSlotEngine.h"
#include "audio/sound/synth/SynthEngineListener.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace juce { class URL; }

namespace QuorAudio
{
    class AudioTuner;
    class DroneSequence;
    class DroneSequencePreset;
    class Metronome;
    class MetronomeCountIn;
    class MetronomePreset;
    class PatchConfig;
    class PatchConfigManager;
    class RhythmVocabulary;
    class SampleSetManager;
    class ScaleManager;
    struct MetronomeMeterMapInfo;
    struct MetronomePresetState;
}

class AppState;
class LatestVersionCheckerAndUpdater;
class MidiSettingsManager;
class SettingsAutoSave;
class StatsManager;
class TemperamentStore;
class ZVConfig;
class ZvtTransportSource;

/** The engine controller: it turns the configuration and the user's presets into what the
    engines play, and carries every engine operation the pages ask for.

    All of its methods run on the message thread. It reaches the engines and the configuration
    through AppState; engine setters store the configuration value first and touch an engine
    only when it exists.

    Life: constructed (no engines, no device) -> initialiseEngine() creates the managers, works
    out the folders, loads the settings files and queues the resource-pack unpacking -> when the
    packs are unpacked and the libraries rescanned (and, for the main window, once it has shown
    its first frame), the deferred-work handler creates the engines -> the destructor tears
    everything down in order.
*/
class ActionBridge : public juce::ChangeListener,
                     public juce::AsyncUpdater,
                     public juce::MessageListener,
                     public QuorAudio::SynthEngineListener,
                     public juce::MultiTimer
{
public:
    /** Works on the given state (normally AppState::getInstance()). Creates no engine and
        opens no device. */
    explicit ActionBridge (AppState& state);

    /** Stops the jobs and timers, destroys the engines and then the managers it created
        (nulling them in AppState), in that order. */
    ~ActionBridge() override;

    //==============================================================================
    // Start-up

    /** The start-up sequence: managers, folders, settings files, the unpack job and the
        update-check timer. Called once, by MainComponent, on the message thread. */
    void initialiseEngine();

    /** The base locations the folders are derived from; the platform's own unless set
        before initialiseEngine (the tests use scratch folders). */
    void setFolderBases (const AppFolders::Bases& bases) { folderBases = bases; }
    const AppFolders::Bases& getFolderBases() const noexcept { return folderBases; }

    /** The one-thread pool of the unpack, share and trim jobs; null before start-up. */
    juce::ThreadPool* getThreadPool() const noexcept { return threadPool.get(); }

    /** Asks for the rescan of the libraries that follows unpacking (and then engine creation). */
    void requestRescanAfterUnpack();

    /** Creates the engines, opens the audio device and registers the callbacks; run by the
        deferred-work handler once the packs are unpacked and the libraries scanned. Ends by
        setting the engine-created request. */
    void createEngine();

    /** Closes the device, removes the callbacks, stops and deletes the engines; the first
        step of teardown. Safe when no engine exists. */
    void destroyEngines();

    /** The audio device manager while the engine has one, else null. */
    juce::AudioDeviceManager* getAudioDeviceManager() const;

    /** True when engine creation has finished. */
    bool isEngineCreated() const noexcept { return engineCreated; }

    /** True when the deferred-work handler has served the end of unpacking. */
    bool areResourcesReady() const noexcept { return resourcesReady; }

    /** Keeps the engine from being built until the window has shown its first frame: building
        it keeps the message thread busy for a while, and the window would stay empty until
        then. A window that never paints gets its engine after a second all the same. Called by
        the main window before the message loop runs. */
    void holdEngineUntilWindowPainted();

    /** The window painted a frame while showing; the first one lets the engine be built. */
    void windowPainted();

    /** True while the engine waits for the window's first frame. */
    bool isEngineHeldForWindow() const noexcept { return engineHeldForWindow; }

    //==============================================================================
    // Deferred work

    /** Posted by a finished sample-set download: its folder's sets and patches are taken in. */
    class DownloadFinishMessage : public juce::Message
    {
    public:
        DownloadFinishMessage (const juce::String& folder, bool ok) : folderPath (folder), success (ok) {}
        juce::String folderPath;
        bool success;
    };

    /** Posted while a download's description arrives; ignored. */
    class DownloadMetadataMessage : public juce::Message
    {
    };

    void handleAsyncUpdate() override;
    void handleMessage (const juce::Message& message) override;
    void timerCallback (int timerID) override;

    /** Writes a trimmed copy of a recording on the pool thread (app/ActionBridgeTrimFileJob.h). */
    class TrimFileJob;

    /** Any thread: the deferred-work handler tells the recordings' listeners and opens path
        for playback, read again; a request not yet served is replaced by a newer one. */
    void requestPlayback (const juce::String& path);

    /** Any thread: the deferred-work handler shows text as a bubble message. */
    void requestBubbleMessage (const juce::String& text);

private:
    void servePendingPlaybackAndMessage();

    // Held only while the strings are swapped, never across file work.
    juce::CriticalSection pendingHandOverLock;
    juce::String pendingPlaybackPath, pendingBubbleText;

public:

    /** Timer ids of the controller's multi-timer. */
    enum TimerIds
    {
        followTimerId = 0,       ///< 100 ms: the follow-mode tick
        timedEventTimerId = 5,   ///< 1 s: ends a timed practice event at its duration
        updateCheckTimerId = 7,  ///< 5 s once: the automatic update check
        metronomeNotifyTimerId = 8,  ///< 500 ms once: pages look again after a start or stop
        sessionStartTimerId = 9,     ///< 400 ms once: the practice session opens
        settingsSaveTimerId = 11,    ///< 2 s: writes the settings files that changed
        sessionCommitTimerId = 12,   ///< 30 s: stores the open practice session's time so far
        engineHoldTimerId = 13       ///< once: ends the wait for the window's first frame
    };

    /** Starts a timed practice event of the given length in seconds (0: open-ended); a running
        one is dropped without being stored. */
    void startTimedEvent (double durationSeconds);

    /** Ends the running timed event and stores it; returns its row id, or 0 when none runs. */
    juce::int64 finishTimedEvent();

    /** Drops the running timed event without storing it. */
    void cancelTimedEvent();

    /** Chimes and shows a message: the running timed event has just reached its length. */
    void announceTimedEventEnd();

    void stopTimedEventTimer();
    void restartTimedEventTimer();
    bool isTimedEventRunning() const noexcept { return timedEventStart > 0.0; }
    double getTimedEventElapsed() const;
    double getTimedEventDuration() const noexcept { return timedEventDuration; }

    /** The row id of the last stored timed event, -1 before the first. */
    juce::int64 getLastTimedEventId() const noexcept { return lastTimedEventId; }

    /** Set when the metronome start lets an exercise drive the drones. */
    bool timedEventExerciseDrone = false;

    /** Opens the unpacked user guide with the system's viewer (an existing, non-executable file,
        through xdg-open without a shell); nothing when there is none. */
    void openUserGuide() const;

    //==============================================================================
    // Settings files (all in AppState's data folder). A load that fails leaves its record as
    // it was; every file is replaced whole, so a failed save leaves the old one.

    bool loadPrefsRecord();
    bool savePrefsRecord();
    bool loadTemperaments();
    bool saveTemperaments();
    bool loadConfig();
    bool saveConfig();
    bool loadDronePresets();
    bool saveDronePresets();
    bool loadMetronomePresets();
    bool saveMetronomePresets();
    bool loadStatsPrefs();
    bool saveStatsPrefs();

    /** Reads ".audiosetup.xml", whatever its root, into the kept device state. */
    bool loadAudioSetup();

    /** Refreshes the kept device state from the device manager and writes it; false without a
        device manager or applied settings. */
    bool saveAudioSetup();

    /** The last known state of the audio device manager, or null. */
    const juce::XmlElement* getKeptDeviceState() const noexcept { return engineHost.getKeptDeviceState(); }

    /** Writes each settings file of save-all whose content changed since it was read or last
        written (timer 11), so a program that does not end by quitting keeps its settings.
        Files that fail to save are told through the save-problem notice. */
    void saveChangedSettings();

    /** Saves, in order: the default patch, the playback loop file, ".qxprefs",
        ".drone_presets.xml", ".temperaments.json", ".stats_prefs.xml", ".met_presets.xml",
        ".config.xml", ".audiosetup.xml". Each is tried; those that fail (a full or read-only
        disk) keep their last good file and are told through the save-problem notice. True
        when every file, the device state included, was written. */
    bool saveAllSettings();

    /** Tells the user, once per stretch of failures, that files could not be written. */
    SaveProblemNotice& getSaveProblemNotice() noexcept { return saveProblems; }

    /** Makes "stats.db" in the data folder, a consistent copy of the statistics database, for
        export, off the message thread; onExported is told on the message thread whether the
        copy was made. */
    void exportStatsDatabase (std::function<void (bool)> onExported = {});

    /** Starts the version check (mode 0 automatic, 1 asked for by the user) unless one runs. */
    void checkForUpdates (int mode);

    /** The version checker, made by the first checkForUpdates; null before. */
    LatestVersionCheckerAndUpdater* getVersionChecker() const noexcept;

    /** The translated name of an update or streak frequency mode: 0 "Never", 1 "Every Launch",
        2 "Once a Day", 3 "Once a Week"; empty for any other. */
    static juce::String getUpdateFrequencyName (int mode);

    /** Choosers list the modes as "Every Launch", "Once a Day", "Once a Week", "Never". */
    static int updateFrequencyModeForRow (int row);
    static int updateFrequencyRowForMode (int mode);

    //==============================================================================
    // Tone slots and MIDI routing: the controller's ToneSlotEngine (documented there), whose
    // functions it carries under the same names (message thread).

private:
    ToneSlotEngine toneSlotEngine;

public:
    ToneSlotEngine& getToneSlotEngine() noexcept             { return toneSlotEngine; }
    const ToneSlotEngine& getToneSlotEngine() const noexcept { return toneSlotEngine; }

    static constexpr int numToneSlots = ToneSlotEngine::numToneSlots;

    int startTone (float note, float level, int slot, bool releaseLatch, int slotLimit, bool fromSequencer)
    {
        return toneSlotEngine.startTone (note, level, slot, releaseLatch, slotLimit, fromSequencer);
    }
    void stopToneSlot (int slot, bool keepKeyboard)         { toneSlotEngine.stopToneSlot (slot, keepKeyboard); }
    void stopToneForNote (int note, bool keepKeyboard)      { toneSlotEngine.stopToneForNote (note, keepKeyboard); }
    bool stopAllTones()                                     { return toneSlotEngine.stopAllTones(); }
    void setSustain (bool on)                               { toneSlotEngine.setSustain (on); }
    bool isSustainOn() const noexcept                       { return toneSlotEngine.isSustainOn(); }
    void shiftAllTones (float semitones)                    { toneSlotEngine.shiftAllTones (semitones); }
    void shiftToneSlot (int slot, float semitones, bool notify) { toneSlotEngine.shiftToneSlot (slot, semitones, notify); }
    void stepScaleTone (int direction)                      { toneSlotEngine.stepScaleTone (direction); }
    void wrapScaleStepIndex()                               { toneSlotEngine.wrapScaleStepIndex(); }
    void setDronesPlaying (bool on)                         { toneSlotEngine.setDronesPlaying (on); }
    bool areDronesPlaying() const noexcept                  { return toneSlotEngine.areDronesPlaying(); }
    bool isNotePlaying (float note) const                   { return toneSlotEngine.isNotePlaying (note); }
    bool isAnyToneActive() const                            { return toneSlotEngine.isAnyToneActive(); }
    int countActiveToneSlots() const                        { return toneSlotEngine.countActiveToneSlots(); }
    int countActiveToneNotes() const                        { return toneSlotEngine.countActiveToneNotes(); }
    juce::MidiKeyboardState& getKeyboardState() noexcept    { return toneSlotEngine.keyboardState; }
    const ToneSlot& getToneSlot (int slot) const            { return toneSlotEngine.getToneSlot (slot); }
    void setToneSlotOwner (int slot, int owner)             { toneSlotEngine.setToneSlotOwner (slot, owner); }
    float untransposeNote (float note) const                { return toneSlotEngine.untransposeNote (note); }
    void flushToneNoteHistory (int outputType)              { toneSlotEngine.flushToneNoteHistory (outputType); }
    static std::optional<float> recogniseChordRoot (std::vector<float> pitches)
    {
        return ToneSlotEngine::recogniseChordRoot (std::move (pitches));
    }
    void sendMidiToSynth (const juce::MidiMessage& message, bool stampNow) { toneSlotEngine.sendMidiToSynth (message, stampNow); }
    void sendPitchBend (int channel, float semitones, double timestamp)    { toneSlotEngine.sendPitchBend (channel, semitones, timestamp); }
    void handleSynthMidiMessage (const juce::MidiMessage& message)         { toneSlotEngine.handleSynthMidiMessage (message); }
    void sendToAllChannels (const juce::MidiMessage& message)              { toneSlotEngine.sendToAllChannels (message); }
    void refreshMidiConnections()                                          { toneSlotEngine.refreshMidiConnections(); }

    //==============================================================================
    // File import, sharing and export: the controller's FileExchange (documented there),
    // whose functions it carries under the same names (message thread).

private:
    FileExchange fileExchange;

public:
    FileExchange& getFileExchange() noexcept { return fileExchange; }

    bool importFile (const juce::File& file, bool deleteSource)             { return fileExchange.importFile (file, deleteSource); }
    void showImportChooser (const juce::String& wildcard)                   { fileExchange.showImportChooser (wildcard); }
    void showStatsDatabaseImportChooser()                                   { fileExchange.showStatsDatabaseImportChooser(); }
    void requestImport (const juce::URL& location, bool deleteSource)       { fileExchange.requestImport (location, deleteSource); }
    void shareFiles (const juce::StringArray& paths, const juce::String& kind) { fileExchange.shareFiles (paths, kind); }
    /** Offers the file in a save dialog; a temporary file goes when the dialog is cancelled and
        at exit. */
    void exportWithSaveDialog (const juce::String& path, const juce::String& mimeType, bool temporary = false)
    {
        fileExchange.exportWithSaveDialog (path, mimeType, temporary);
    }

    /** Shows a short message to the user (through the main window; nothing without one). */
    void showBubbleMessage (const juce::String& text, int milliseconds = 2000, int width = 100);

    /** Where bubble messages go: set by the main component, and by tests. */
    std::function<void (const juce::String& text, int milliseconds, int width)> bubbleMessageHandler;

    /** Opens the session page for a span of practice (seconds since 1970): the running
        session's figures when liveSession, the timed event of that row id when not 0. Set
        by the main component; empty without a main window. */
    std::function<void (double start, double end, bool liveSession, juce::int64 timedEventId)> sessionPageHandler;

    /** Whether the statistics page is on screen. Set by the main component; empty without one. */
    std::function<bool()> statsPageShowingHandler;

    /** Opens (show) or closes the statistics page. Set by the main component; empty without one. */
    std::function<void (bool show, bool animate)> statsPageHandler;

    /** Whether a page covers the whole window (the streaks panel, the statistics or the session
        page); the pages' delayed hint bubbles wait meanwhile. Set by the main component. */
    std::function<bool()> overlayShowingHandler;
    bool isOverlayShowing() const { return overlayShowingHandler && overlayShowingHandler(); }

    //==============================================================================
    // Pitch settings

    /** The reference frequency, corrected when the temperament is locked to it, into the
        tuners and the synthesiser that exist. */
    void applyReferenceFrequency();

    /** The correction factor applied with the reference (1 unless the temperament is locked). */
    double getReferenceCorrection() const noexcept { return referenceCorrection; }

    /** The pitch-bend range: stored in AppState and the preferences, then in the synthesiser. */
    void setMidiBendRange (float semitones);

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void synthInstrumentLoaded (bool success) override;

    /** Any thread: a device type's list changed (AudioEngineHost::audioDeviceListChanged). */
    void audioDeviceListChanged();

    //==============================================================================
    // Services of the application shell

    /** Detaches only the listening chain from the device (the tuners stop hearing the input
        while the sound goes on), or attaches it again. */
    void detachListeningChain();
    void attachListeningChain();
    /** The metronome plays or its count-in runs. */
    bool isMetronomeRunning() const  { return metronomeConductor.isMetronomeRunning(); }
    /** A recording runs (the recorder has an active writer). */
    static bool isRecording();
    /** A recording runs and takes the program's own sound (the mixing chain's output). */
    bool isRecordingInternalSound() const;
    /** Start a recording of the microphone (input_channel) or of the program's own sound into
        a new file of the recordings folder, named after the local time; a running recording is
        stopped and saved first. False, with a message saying why, when nothing records. */
    bool startMicRecording();
    bool startInternalSoundRecording();
    /** Ends the running recording: tells the saved file's name, opens it for playback, tells
        the recordings' listeners and stores the recording's statistics. Nothing when no
        recording runs. */
    void stopRecording();
    /** What a record button or command does: stops the running recording of either kind, or
        else starts one of the microphone (false) or of the program's own sound (true). */
    void toggleRecording (bool internalSound);
    /** Where recordings are written and kept; the location is stored as defRecLocation. */
    void setRecordingLocation (const juce::URL& location);
    AudioRecorder& getRecorder() noexcept { return *recording.recorder; }
    /** The file of the latest recording that started (empty before any). */
    const juce::String& getLastRecordingPath() const noexcept { return lastRecordingPath; }
    /** Wall-clock start of the running recording in seconds since 1970; 0 when none is pending. */
    double getRecordingStartTime() const noexcept { return recordingStartTime; }

    //==============================================================================
    // File playback (app/ActionBridgePlayback.cpp): the transport, the open file and its loop
    // side file (".<file name>.json" beside it).

    /** Opens an audio file in the transport: writes the loop side file of the file open before,
        reads path's own, and loads it with tempo and pitch back at 0; playback resumes once it
        has loaded when the file before was playing. False, changing nothing, without a
        transport or when path is open already and reload is false (reload reads it again,
        as after a trim replaced it). */
    bool openPlaybackFile (const juce::String& path, bool reload);
    /** Writes the open file's loop side file, closes it and returns playback to the device. */
    void closePlaybackFile();
    /** Starts the open file; through the tuners first while analyze_playback is set. */
    void startFilePlayback();
    /** Pauses; the position stays. Playback goes back to the device. */
    void stopFilePlayback();
    /** The transport exists and plays. */
    bool isFilePlaying() const;
    /** The file open in the transport (empty when none). */
    const juce::String& getPlaybackFilePath() const noexcept { return playbackFilePath; }

    /** Tempo change in percent (AppState's playbackRate) and the two parts of the
        transposition (half-steps and cents); each stores the value and applies it. */
    void setPlaybackRate (double percent);
    void setPlaybackPitchSemitones (double semitones);
    void setPlaybackPitchCents (double cents);

    /** Stores loop_playback and switches the transport's looping. */
    void setPlaybackLooping (bool on);
    /** The open file's loop range in seconds; the setter also hands it to the transport. */
    void getPlaybackLoopRange (double& start, double& length) const noexcept { start = playbackLoopStart; length = playbackLoopLength; }
    void setPlaybackLoopRange (double start, double length);
    /** Moves playback to the loop start while loop_playback is set, else to 0. */
    void rewindPlayback();
    /** Stores file_playback_level and hands it to the transport. */
    void setFilePlaybackLevel (float level);

    /** Writes (reads) the open file's loop side file; false when no file is open or it could
        not be written (read). Writing waits until the file has loaded or its loop was set. */
    bool writePlaybackLoopFile();
    bool readPlaybackLoopFile();
    /** The loop side file of an audio file: ".<name>.json" in its folder. */
    static juce::File loopSideFileFor (const juce::File& audioFile);

    /** Opens a local file (a URL's text or a path) with the system's default application:
        only an existing, non-executable file, through xdg-open without a shell. */
    static void launchDocument (const juce::String& fileUrl);
    /** Stores the analysis tab's safe drawing mode. */
    void setOpenGLMitigation (bool on);
    void setAppSuspended (bool suspendFully);

    //==============================================================================
    // Metronome sounds

    /** Loads the click, poly and random sound sets and the count-in voices of the current
        preset group into the metronome (sets the sample-set manager does not know are skipped). */
    void loadMetronomeSoundsOfCurrentGroup();

    //==============================================================================
    juce::ChangeBroadcaster tunerStyleBroadcaster;     ///< the tuner page's tuner style changed
    juce::ChangeBroadcaster analysisStyleBroadcaster;  ///< the analysis page's tuner style changed
    juce::ChangeBroadcaster volumeCentreBroadcaster;   ///< volume-centre display options changed
    juce::ChangeBroadcaster autoStopBroadcaster;       ///< the metronome stopped at the end of a timed run

private:
    class UnpackResourceJob;

    void createManagers();
    void createStatsManager();
    void destroyStatsManager();

    /** Hands the statistics store the settings it stamps into tuning and tone records; after
        engine creation and every change of the pitch settings or the instrument. */
    void updateStatsStampSettings();
    /** Reports the live tuner's open tuning group now, as the settings stamped on it stand. */
    void endLiveTuningGroup();

    /** Stores a finished timed event through the statistics store; its row id, -1 on failure. */
    juce::int64 storeTimedEvent (double start, double end, double targetDuration);

    /** Writes a consistent copy of the statistics database, with every record queued before
        the call, to target on the store's worker; onCopied is told on the message thread
        whether it was made (never once the controller has gone). */
    void copyStatsDatabase (const juce::File& target, std::function<void (bool)> onCopied);

    /** Expires with the controller: posted reports check it on the message thread. */
    std::shared_ptr<int> lifeToken = std::make_shared<int> (0);

    void locateFolders();
    void loadSettingsFiles();
    void serveUnpackFinished();
    void serveEngineCreated();
    void findUserGuide();
    void releaseEngineHold();

    /** Sends a controller message to the synthesiser on all 16 channels. */
    void sendControllerToAllChannels (int controller, int value);

    AppState& appState;
    AppFolders::Bases folderBases;

    // The managers start-up creates; AppState holds plain pointers to them.
    std::unique_ptr<QuorAudio::SampleSetManager> sampleSetManager;
    std::unique_ptr<QuorAudio::PatchConfigManager> patchConfigManager;
    std::unique_ptr<QuorAudio::PatchConfig> currentPatch;
    std::unique_ptr<TemperamentStore> temperamentStore;
    std::unique_ptr<StatsManager> statsManager;
    std::unique_ptr<QuorAudio::ScaleManager> scaleManager;
    std::unique_ptr<QuorAudio::RhythmVocabulary> rhythmVocabulary;
    std::unique_ptr<LatestVersionCheckerAndUpdater> versionChecker;

    std::unique_ptr<juce::ThreadPool> threadPool;
    std::unique_ptr<juce::TimeSliceThread> playbackDiskThread;

    // Deferred-work requests: set by their producer before it triggers the update.
    std::atomic<bool> unpackFinishedRequest { false };
    std::atomic<bool> resourcesReadyRequest { false };
    std::atomic<bool> createEngineRequest { false };
    std::atomic<bool> engineCreatedRequest { false };
    std::atomic<bool> instrumentLoadedRequest { false };

    bool engineCreated = false;
    bool resourcesReady = false;
    bool engineHeldForWindow = false;

    // Timed practice event.
    juce::int64 lastTimedEventId = -1;
    double timedEventStart = 0.0;       // wall clock, seconds since 1970
    double timedEventStartClock = 0.0;  // millisecond clock, seconds
    double timedEventDuration = 0.0;    // 0: open-ended

    double referenceCorrection = 1.0;

    std::unique_ptr<MidiSettingsManager> midiSettingsManager;

    /** The settings files as saveChangedSettings watches them; made after they were read. */
    std::unique_ptr<SettingsAutoSave> settingsAutoSave;
    void watchSettingsFiles();

    SaveProblemNotice saveProblems { [this] (const juce::String& text) { showBubbleMessage (text, 15000, 300); } };
public:
    //==============================================================================
    // Audio device and engines

    /** Copies the tuner settings of the configuration into one tuner. */
    void configureTuner (QuorAudio::AudioTuner& tuner);

    /** Sizes both tuners' analysis for the device's rate and block size (48 kHz and 1,024
        samples without a device). */
    void applyDeviceFormatToTuners();

    /** Adds the output tuner to the listening chain (on) or removes it. */
    void setOutputTunerListening (bool on);
    /** Re-sizes the tuners for the device and then listens with the output tuner (on) or not. */
    void setOutputTunerFollowsInput (bool on);
    bool isOutputTunerListening() const noexcept  { return engineHost.isOutputTunerListening(); }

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
    void requestMetronomeStart (double linkStartTime = 0.0);

private:
    /** The utility callback has a start request the audio thread has not taken over yet. */
    bool isStartHandOffPending() const noexcept;

public:

    AudioDeviceCallbackChain* getListeningChain() const noexcept  { return engineHost.getListeningChain(); }
    AudioDeviceCallbackChain* getMixingChain() const noexcept     { return engineHost.getMixingChain(); }
    ActionBridgeUtilityCallback* getUtilityCallback() const noexcept       { return engineHost.getUtilityCallback(); }
    ActionBridgePassthroughCallback* getPassthroughCallback() const noexcept  { return engineHost.getPassthroughCallback(); }
    SourcePlayer& getTransportPlayer() noexcept  { return engineHost.getTransportPlayer(); }

    /** Replaces the kept device state (as loading ".audiosetup.xml" does). */
    void setKeptDeviceState (std::unique_ptr<juce::XmlElement> state)  { engineHost.setKeptDeviceState (std::move (state)); }

    /** The part that holds the device, its callbacks and the tempo session. */
    AudioEngineHost& getAudioEngineHost() noexcept              { return engineHost; }
    const AudioEngineHost& getAudioEngineHost() const noexcept  { return engineHost; }

    //==============================================================================
    // Pitch reference, temperament and instrument settings

    void setReferenceFrequency (double hz);
    void setUseCustomTemperament (bool on);
    void followDroneSequencerKey();
    void applyTunerInstrumentMode (int mode, int dampIndex, int skillIndex);
    /** Loads a patch by name into the current patch and the synthesiser (the empty name:
        "default.wrakpatch", else "Clarinet Full Range"), keeping the key with
        keep_current_scale; then the reverb, master volume and pan. */
    void loadInstrument (const juce::String& patchName);
    /** loadInstrument with the empty name; the loaded patch's name becomes patchname. */
    void loadDefaultInstrument();
    /** The root a new patch takes to keep the old key's pitch class: its own root moved by
        the old root's pitch-class distance folded into -6..+6. */
    static float keptScaleRoot (float oldRoot, float newRoot);
    /** Called on the message thread once the synthesiser has loaded an instrument (after its
        controllers are sent), so that the shell refreshes its pages and fits the Sound page
        to the new instrument's note range. */
    std::function<void()> instrumentLoaded;
    /** Called right after the metronome is asked to start, so that displays that sleep while
        it is stopped (the count-in overlay's poll) wake in time for its first beat. */
    std::function<void()> metronomeStartRequested;
    void applyReverbSettings();
    void setInstrumentPan (float pan);
    float getInstrumentPan() const;
    static float getInputMonitorPan();
    void setMasterVolumeDb (float dB);
    /** MIDI controller value of an instrument pan (0-1): pan x 128, halves to even, 0..127. */
    static int panToController (float pan);

private:
    int startDroneTone (float note, float level);
    void stopDroneTone (int slot);
    void stopMetronomeAtSequenceEnd();

    enum class RecordingEnd { stopped, writeFailed };

    bool startRecording (bool internalSound);
    void createRecordingsFolder();
    void stampRecordingStart (const juce::URL& file, bool internalSound);
    void endRecording (RecordingEnd why);
    void announceRecordingEnd (RecordingEnd why);
    void storeRecordingStats();

    /** The recorder, published in AppState for its whole life. Declared before the engine host,
        so that it outlives every device callback that runs it. */
    struct PublishedRecorder
    {
        PublishedRecorder (AppState& state, std::function<void()> onWriteFailed);
        ~PublishedRecorder();

        AppState& appState;
        const std::unique_ptr<AudioRecorder> recorder;

        JUCE_DECLARE_NON_COPYABLE (PublishedRecorder)
    };

    PublishedRecorder recording { appState, [this] { endRecording (RecordingEnd::writeFailed); } };
    juce::String lastRecordingPath;
    double recordingStartClock = 0.0;   // monotonic clock, seconds
    double recordingStartTime = 0.0;    // wall clock, seconds since 1970; 0: no statistics pending
    int recordingMode = 0;              // 0 microphone, 1 the program's own sound
    juce::String playbackFilePath;
    double playbackLoopStart = 0.0, playbackLoopLength = 0.0;
    bool resumePlaybackAfterLoad = false;
    bool playbackEndHandled = false;     // the transport's end is handled once each time
    bool playbackFailureShown = false;   // a refused file is told once
    bool playbackLoopWorthKeeping = false;  // the open file loaded, or its loop was set: a side file may be written

    void createPlaybackTransport();
    void releasePlaybackTransport();
    void returnPlaybackToDevice (ZvtTransportSource& transport);
    void resetPlaybackAdjustments();
    void handleTransportChange (ZvtTransportSource& transport);
    void takeLoadedFile (ZvtTransportSource& transport);
    void handlePlaybackEnd (ZvtTransportSource& transport);
    void reportRefusedPlaybackFile (ZvtTransportSource& transport);
    AudioEngineHost engineHost { appState };
    bool ownsEngines = false;

public:
    //==============================================================================
    // Metronome runs, tempo, tap tempo, presets, meter and count-in: the controller's
    // MetronomeConductor (documented there), whose functions and fields it carries under the
    // same names (message thread).

private:
    MetronomeConductor metronomeConductor;

public:
    MetronomeConductor& getMetronomeConductor() noexcept             { return metronomeConductor; }
    const MetronomeConductor& getMetronomeConductor() const noexcept { return metronomeConductor; }

    using TapTempoAnalysis = MetronomeConductor::TapTempoAnalysis;

    void setMetronomeRunning (bool run, int unused1 = 0, int unused2 = 0, bool exerciseMode = false)
    {
        metronomeConductor.setMetronomeRunning (run, unused1, unused2, exerciseMode);
    }
    void setTempo (double bpm)                                  { metronomeConductor.setTempo (bpm); }
    void tapTempo()                                             { metronomeConductor.tapTempo(); }
    void notifyMetronomeStateChanged()                          { metronomeConductor.notifyMetronomeStateChanged(); }
    double getRunStartStamp() const noexcept                    { return metronomeConductor.getRunStartStamp(); }
    const TapTempoAnalysis& getTapTempoAnalysis() const noexcept { return metronomeConductor.getTapTempoAnalysis(); }

    void loadPresetRangeIntoMetronome (int first, int count)    { metronomeConductor.loadPresetRangeIntoMetronome (first, count); }
    void reloadAllPresetsIntoMetronome()                        { metronomeConductor.reloadAllPresetsIntoMetronome(); }
    void setCurrentPresetIndex (int index)                      { metronomeConductor.setCurrentPresetIndex (index); }
    void setPresetAutoAdvance (bool on, bool loop)              { metronomeConductor.setPresetAutoAdvance (on, loop); }
    void selectMetronomePreset (int index)                      { metronomeConductor.selectMetronomePreset (index); }
    void selectMetronomePresetGroup (int index)                 { metronomeConductor.selectMetronomePresetGroup (index); }
    void commitTempoToPresets (double ratio)                    { metronomeConductor.commitTempoToPresets (ratio); }
    void notifyPresetListChanged()                              { metronomeConductor.notifyPresetListChanged(); }
    bool isPresetSequenceActive() const                         { return metronomeConductor.isPresetSequenceActive(); }

    void setMeter (int meterCode, bool apply, double beatScale, int noteBase, bool keepMasks)
    {
        metronomeConductor.setMeter (meterCode, apply, beatScale, noteBase, keepMasks);
    }
    void setSubdivisionCode (int code, int changeMode, bool apply) { metronomeConductor.setSubdivisionCode (code, changeMode, apply); }
    void applyMeterChoice (const QuorAudio::MetronomeMeterMapInfo& choice, bool keepMasks)
    {
        metronomeConductor.applyMeterChoice (choice, keepMasks);
    }
    void setPolySubdivisionMix (float level)                    { metronomeConductor.setPolySubdivisionMix (level); }
    void setPolyBeatMix (float level)                           { metronomeConductor.setPolyBeatMix (level); }
    void setAutoAdvance (bool on)                               { metronomeConductor.setAutoAdvance (on); }
    void switchToBasicMetronome()                               { metronomeConductor.switchToBasicMetronome(); }
    void switchToAdvancedMetronome()                            { metronomeConductor.switchToAdvancedMetronome(); }

    void preparePresetState (QuorAudio::MetronomePresetState& state, QuorAudio::MetronomePreset& preset)
    {
        metronomeConductor.preparePresetState (state, preset);
    }
    void applyMainMetronomeSettings()                           { metronomeConductor.applyMainMetronomeSettings(); }
    void applyCountInSettings()                                 { metronomeConductor.applyCountInSettings(); }
    void applyCountingVoiceSettings()                           { metronomeConductor.applyCountingVoiceSettings(); }
    void buildVoiceValueList (std::vector<int>& out, const QuorAudio::MetronomeCountIn& countIn,
                              const QuorAudio::MetronomePreset& preset) const
    {
        metronomeConductor.buildVoiceValueList (out, countIn, preset);
    }

    /** The conductor's own fields, under their old names. */
    std::function<double()>& tapClock { metronomeConductor.tapClock };
    std::function<void()>& metronomeModeChanged { metronomeConductor.metronomeModeChanged };
    int& lastSubdivisionChangeMode { metronomeConductor.lastSubdivisionChangeMode };
    std::vector<int>& displayedCountInCodes { metronomeConductor.displayedCountInCodes };

    //==============================================================================
    // Exercise sequences

    /** Builds the exercise of the tone settings into the main preset's drone and fits the main
        preset's bars (and clicks) to it; the drone becomes the configuration's drone. */
    void buildDroneExerciseSequence();

    void setMainPresetSequence (bool on, bool applyCountIn, bool exerciseMode)
    {
        metronomeConductor.setMainPresetSequence (on, applyCountIn, exerciseMode);
    }

    void setDroneAutoTranspose (bool on);

    /** Reloads the preset being played, or hands the configuration's drone to the sequencer. */
    void restartDroneSequence();

    /** current_seq_group, for an index of an existing collection. */
    void setCurrentSequenceGroupIndex (int index);

    /** The largest note-length code of an exercise (at least 2); a list stores its largest
        back as note_length_id. */
    static int largestNoteLength (QuorAudio::DroneSequencePreset& drone);

    /** The keys an auto-transposing exercise passes through. */
    static int exerciseKeyCount (const QuorAudio::DroneSequence& sequence)  { return MetronomeConductor::exerciseKeyCount (sequence); }

    bool isMainStateAppended() const noexcept { return metronomeConductor.isMainStateAppended(); }

public:
    //==============================================================================
    // Practice session and daily goal: the controller's PracticeSessionClerk (documented
    // there), whose functions it carries under the same names; its flags are the clerk's (message thread).

private:
    PracticeSessionClerk practiceSession;

public:
    PracticeSessionClerk& getPracticeSession() noexcept             { return practiceSession; }
    const PracticeSessionClerk& getPracticeSession() const noexcept { return practiceSession; }

    void startPracticeSession()                 { practiceSession.startPracticeSession(); }
    void endPracticeSession()                   { practiceSession.endPracticeSession(); }
    void commitPracticeSession()                { practiceSession.commitPracticeSession(); }
    void clearBackgroundSession()               { practiceSession.clearBackgroundSession(); }
    double getTodayPracticeSeconds() const      { return practiceSession.getTodayPracticeSeconds(); }
    double getTotalPracticeSeconds()            { return practiceSession.getTotalPracticeSeconds(); }
    void checkDailyGoal()                       { practiceSession.checkDailyGoal(); }
    double getSessionStart() const noexcept     { return practiceSession.getSessionStart(); }
    double getSessionSavedTime() const noexcept { return practiceSession.getSessionSavedTime(); }
    int getStreakDays() const noexcept          { return practiceSession.getStreakDays(); }

    double getOpenMetronomeRunSeconds() const   { return metronomeConductor.getOpenMetronomeRunSeconds(); }

private:

    //==============================================================================
    // Ableton Link session
public:
    /** The tempo session, carried out by the audio engine host (see AudioEngineHost for each
        call's thread: syncLinkClock is the audio thread's, the rest the message thread's). */
    void setLinkEnabled (bool on);
    void createLinkSession();
    void syncLinkClock (double hostSeconds, int numSamples) noexcept;
    void pushLinkTempo (double bpm) noexcept;
    LinkSession* getLinkSession() const noexcept  { return engineHost.getLinkSession(); }
    bool isLinkConnected() const noexcept;
    double getLinkTempo() const noexcept;
    double getLinkBarStartTime() const noexcept;

    //==============================================================================
    // Follow mode: the controller's DroneFollower (documented there), whose functions it
    // carries under the same names (message thread). Its ticks run on timer 0.

private:
    DroneFollower droneFollower;

public:
    DroneFollower& getDroneFollower() noexcept             { return droneFollower; }
    const DroneFollower& getDroneFollower() const noexcept { return droneFollower; }

    void setAnalyzeOutput (bool on)                    { droneFollower.setAnalyzeOutput (on); }
    bool isAnalyzeOutput() const noexcept              { return droneFollower.isAnalyzeOutput(); }
    void followTick()                                  { droneFollower.followTick(); }
    void followTick (double nowSeconds)                { droneFollower.followTick (nowSeconds); }
    void setReferenceDroneEnabled (int index, bool on) { droneFollower.setReferenceDroneEnabled (index, on); }
    void setReferenceDroneInterval (int index, float semitones) { droneFollower.setReferenceDroneInterval (index, semitones); }

    JUCE_DECLARE_NON_COPYABLE (ActionBridge)
};
