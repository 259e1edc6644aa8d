#pragma once

#include "app/AppState.h"

/** What a page or widget works with, handed to it when it is made.

    A view reads and writes the configuration and the preferences, calls the controller and
    looks at the engines through its context instead of reaching for the process-wide record,
    so whoever builds the view decides what it sees: the shell hands every page the program's
    own context, and a test builds a page over a record of its own (its own configuration,
    no controller, no engines) without starting the application.

    A context is one pointer to a record, cheap to copy; views keep it by value. The record
    must outlive every view made with it. The engine accessors read the record each time,
    because the engines are created after the first window is painted: a null answer means
    "not (yet) there" and every caller tests it. Message thread only, like the views.
*/
class ViewContext
{
public:
    /** A context over the given record (a test's own, or the program's). */
    explicit ViewContext (AppState& record) noexcept : state (&record) {}

    /** The program's context: the process-wide record the shell builds its pages with. */
    static ViewContext program() { return ViewContext (*AppState::getInstance()); }

    //==============================================================================
    /** The stored configuration the views show and change. */
    ZVConfig& config() const noexcept                     { return state->config; }

    /** The user's preferences. */
    ZVTPrefs& prefs() const noexcept                      { return state->prefs; }

    /** The controller, or null where none runs (a view tested on its own). */
    ActionBridge* controller() const noexcept             { return state->actionBridge; }

    //==============================================================================
    QuorAudio::Metronome* metronome() const noexcept                    { return state->metronome; }
    QuorAudio::DroneSequencer* droneSequencer() const noexcept          { return state->droneSequencer; }
    QuorAudio::SynthEngine* synthEngine() const noexcept                { return state->synthEngine; }
    QuorAudio::SampleSetManager* sampleSetManager() const noexcept      { return state->sampleSetManager; }
    QuorAudio::PatchConfigManager* patchConfigManager() const noexcept  { return state->patchConfigManager; }
    QuorAudio::PatchConfig* currentPatch() const noexcept               { return state->currentPatch; }
    QuorAudio::ScaleManager* scaleManager() const noexcept              { return state->scaleManager; }
    QuorAudio::AudioTuner* liveTuner() const noexcept                   { return state->liveTuner; }
    QuorAudio::AudioTuner* outputTuner() const noexcept                 { return state->outputTuner; }
    QuorAudio::RhythmVocabulary* rhythmVocabulary() const noexcept      { return state->rhythmVocabulary; }
    TemperamentStore* temperamentStore() const noexcept                 { return state->temperamentStore; }
    StatsManager* statsManager() const noexcept                         { return state->statsManager; }
    AudioRecorder* audioRecorder() const noexcept                       { return state->audioRecorder; }
    ZvtTransportSource* transportSource() const noexcept                { return state->transportSource; }
    juce::AudioFormatManager* audioFormatManager() const noexcept       { return state->audioFormatManager; }
    MidiSettingsManager* midiSettingsManager() const noexcept           { return state->midiSettingsManager; }

    //==============================================================================
    /** The shared values and change broadcasters (pitch settings, metronome state, tones, the
        compact layout flag, the playback rate...) that views listen to or send.
    */
    AppState& shared() const noexcept                     { return *state; }

    /** True when both contexts look at the same record. */
    bool operator== (const ViewContext& other) const noexcept { return state == other.state; }

private:
    AppState* state;
};
