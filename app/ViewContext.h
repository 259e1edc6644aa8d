#pragma once

#include "app/AppState.h"

class DroneFollower;
class MetronomeConductor;
class PracticeSessionClerk;
class ToneSlotEngine;

/** What a page or widget works with, handed to it when it is made.

    A view reads and writes the configuration and the preferences, calls the controller and
    looks at the engines through its context instead of reaching for the process-wide record,
    so whoever builds the view decides what it sees: the shell hands every page the program's
    own context, and a test builds a page over a record of its own (its own configuration,
    no controller, no engines) without starting the application.

    A context is one pointer to a record, cheap to copy; views keep it by value. A record of
    one's own must outlive every view made with it. The engine accessors read the record each time,
    because the engines are created after the first window is painted: a null answer means
    "not (yet) there" and every caller tests it. Message thread only, like the views.
*/
class ViewContext
{
public:
    /** A context over the given record (a test's own, or the program's). */
    explicit ViewContext (AppState& record) noexcept : state (&record) {}

    /** The program's context: the process-wide record the shell builds its pages with. It
        looks the record up at each use, because the program makes that record again after
        its teardown when something still asks for it: a view that outlives the teardown (a
        call-out still open at quit, deleted by the framework afterwards) then finds a fresh
        record instead of a freed one. */
    static ViewContext program() noexcept { return ViewContext(); }

    //==============================================================================
    /** The stored configuration the views show and change. */
    ZVConfig& config() const noexcept                     { return resolve().config; }

    /** The user's preferences. */
    ZVTPrefs& prefs() const noexcept                      { return resolve().prefs; }

    /** The controller, or null where none runs (a view tested on its own). */
    ActionBridge* controller() const noexcept             { return resolve().actionBridge; }

    /** The controller's parts, each null where no controller runs. A view that needs only a
        part includes that part's header, not the whole controller's. */
    ToneSlotEngine* toneSlots() const noexcept;
    DroneFollower* follower() const noexcept;
    MetronomeConductor* metronomeConductor() const noexcept;
    PracticeSessionClerk* practice() const noexcept;

    /** The controller's pool for background jobs (the statistics queries), or null. */
    juce::ThreadPool* threadPool() const noexcept;

    //==============================================================================
    QuorAudio::Metronome* metronome() const noexcept                    { return resolve().metronome; }
    QuorAudio::DroneSequencer* droneSequencer() const noexcept          { return resolve().droneSequencer; }
    QuorAudio::SynthEngine* synthEngine() const noexcept                { return resolve().synthEngine; }
    QuorAudio::SampleSetManager* sampleSetManager() const noexcept      { return resolve().sampleSetManager; }
    QuorAudio::PatchConfigManager* patchConfigManager() const noexcept  { return resolve().patchConfigManager; }
    QuorAudio::PatchConfig* currentPatch() const noexcept               { return resolve().currentPatch; }
    QuorAudio::ScaleManager* scaleManager() const noexcept              { return resolve().scaleManager; }
    QuorAudio::AudioTuner* liveTuner() const noexcept                   { return resolve().liveTuner; }
    QuorAudio::AudioTuner* outputTuner() const noexcept                 { return resolve().outputTuner; }
    QuorAudio::RhythmVocabulary* rhythmVocabulary() const noexcept      { return resolve().rhythmVocabulary; }
    TemperamentStore* temperamentStore() const noexcept                 { return resolve().temperamentStore; }
    StatsManager* statsManager() const noexcept                         { return resolve().statsManager; }
    AudioRecorder* audioRecorder() const noexcept                       { return resolve().audioRecorder; }
    ZvtTransportSource* transportSource() const noexcept                { return resolve().transportSource; }
    juce::AudioFormatManager* audioFormatManager() const noexcept       { return resolve().audioFormatManager; }
    MidiSettingsManager* midiSettingsManager() const noexcept           { return resolve().midiSettingsManager; }

    //==============================================================================
    /** The shared values and change broadcasters (pitch settings, metronome state, tones, the
        compact layout flag, the playback rate...) that views listen to or send.
    */
    AppState& shared() const noexcept                     { return resolve(); }

    /** True when both contexts look at the same record. */
    bool operator== (const ViewContext& other) const noexcept { return &resolve() == &other.resolve(); }

private:
    ViewContext() noexcept = default;

    AppState& resolve() const noexcept { return state != nullptr ? *state : *AppState::getInstance(); }

    AppState* state = nullptr;   // null: the process-wide record
};
