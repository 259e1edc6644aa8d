#pragma once

#include "app/MetronomeStateBuilder.h"
#include "audio/pitch/RunCumulantor.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <set>
#include <vector>

class AppState;

namespace QuorAudio
{
    class DroneSequence;
    class Metronome;
    class MetronomeCountIn;
    class MetronomePreset;
    struct MetronomeMeterMapInfo;
    struct MetronomePresetState;
}

/** The metronome's side of the controller: it starts and stops runs (writing one usage record
    per run), sets the tempo and measures tap tempo, turns the configuration's preset groups,
    meter, count-in and counting voice into the metronome's playing states, and plays the main
    preset as one state after the group's.

    It reads and writes the configuration and reaches the metronome through AppState; setters
    store the configuration value first and touch the metronome only when it exists. The audio
    device, the tempo session, the drones and the sounds stay with the owner, which it asks
    through Host.

    Threads: every function runs on the message thread.
*/
class MetronomeConductor
{
public:
    /** What the conductor asks of its owner; each may be empty (then nothing happens, and a
        question gets false or 0). All are called on the message thread. */
    struct Host
    {
        std::function<bool()> isStartHandOffPending;           ///< the audio thread has not yet taken a start request over
        std::function<void (double linkStartTime)> requestStart;   ///< the audio thread's half of a start
        std::function<void (int milliseconds)> notifyStateLater;   ///< call notifyMetronomeStateChanged once after this delay
        std::function<void (double bpm)> pushLinkTempo;        ///< a new tempo for the tempo session
        std::function<bool()> isLinkConnected;                 ///< the tempo session has peers
        std::function<double()> getLinkBarStartTime;           ///< where the session's next bar starts
        std::function<void (bool)> setDroneAutoTranspose;      ///< exercises transpose the drones (or not)
        std::function<void()> restartDroneSequence;            ///< after a preset's drone became the main drone
        std::function<void()> loadSoundsOfCurrentGroup;        ///< the current group's sound sets into the metronome
    };

    /** The conductor of the controller state.actionBridge, or null without one (message
        thread). Defined with the controller, which owns it. */
    static MetronomeConductor* ofController (const AppState& state);

    /** Works on the given state, which must outlive it. Starts nothing. */
    MetronomeConductor (AppState& state, Host host);

    /** The keys an auto-transposing exercise passes through (at least one). */
    static int exerciseKeyCount (const QuorAudio::DroneSequence& sequence);

    //==============================================================================
    // Runs, tempo and tap tempo

    /** Starts (run true) or stops the metronome and what runs with it. A start resets the run,
        rebuilds the counting voice and the count-in, sets the run's time or bar limit from the
        main preset, opens the run for the statistics and asks the audio thread to start; a
        stop writes one metronome usage record for the open run (none when no run is open) and
        asks the audio thread to stop. Both notify the metronome state 500 ms later. The two
        integers are unused; exerciseMode plays the main preset as an exercise. */
    void setMetronomeRunning (bool run, int unused1 = 0, int unused2 = 0, bool exerciseMode = false);

    /** The metronome plays or its count-in runs. */
    bool isMetronomeRunning() const;

    /** Hands a positive tempo to the metronome and the configuration (other values do
        nothing, as does a missing metronome), and to the Link session; while running with a
        counting group, crossing the counting-tempo threshold rebuilds the counting voice. */
    void setTempo (double bpm);

    /** One tap of tap tempo: averages the tapped tempo, sorts the deviation from the set tempo
        into its categories, sets the tempo (unless taps only measure) and publishes the
        report in the metronome's tapTempoReport. Nothing without a metronome. */
    void tapTempo();

    /** One asynchronous notification on AppState's metronome-state broadcaster (merged with
        any still pending). */
    void notifyMetronomeStateChanged();

    /** Wall-clock start (seconds since 1970) of the open run, 0 when none is open. */
    double getRunStartStamp() const noexcept { return runStartStamp; }

    /** Seconds of the metronome run still going (not stored yet); 0 when none runs. */
    double getOpenMetronomeRunSeconds() const;

    /** The clock of tap tempo, in seconds (the high-resolution counter; tests replace it). */
    std::function<double()> tapClock;

    /** The running averages of tap tempo. */
    struct TapTempoAnalysis
    {
        double lowerLimit = -90.0, upperLimit = 300.0;   ///< percent, for preset scaling
        stats::RunCumulantor1D tempo, deviation, onTarget, slightlySlow, slightlyFast, farSlow, farFast;
        int tapCounter = 0;
        double lastTap = 0.0;
    };

    const TapTempoAnalysis& getTapTempoAnalysis() const noexcept { return tapAnalysis; }

    //==============================================================================
    // Presets and groups

    /** Builds the playing states of presets first .. first + count - 1 of the current group
        (with their count-ins and counting voices) and stores those that have a place in the
        metronome's list, which is sized to the group; then the group's range and
        eighth-equals-eighth. A negative first index stands for the default preset. */
    void loadPresetRangeIntoMetronome (int first, int count);

    /** Sizes the metronome's list to the group and loads every preset. */
    void reloadAllPresetsIntoMetronome();

    /** The preset the metronome plays: at once while stopped or outside preset sequencing,
        else from the next bar. Also the group's remembered preset. */
    void setCurrentPresetIndex (int index);

    /** Preset sequencing on the metronome (with the playing preset's tempo ratio) or off. */
    void setPresetAutoAdvance (bool on, bool loop);

    /** Copies a preset (the default one for a bad index) into the main metronome: meter,
        subdivision, patterns, polyrhythm, its tempo (or, sequencing, the tempo the sequence
        reaches at it) and its drone; then applies the main settings. */
    void selectMetronomePreset (int index);

    /** Makes a group current (-1 or a bad index keeps current_met_group: the basic group while
        use_basic_met): its count-in, counting voice, sounds, flags and presets. A change of
        group starts again at its first preset. */
    void selectMetronomePresetGroup (int index);

    /** Gives a tempo ratio to the presets tempo_adjust_commit_mode names (0 the playing one,
        1 the selected range, 2 all), reloads them, and to the metronome. */
    void commitTempoToPresets (double ratio);

    /** One asynchronous notification on AppState's preset-groups broadcaster. */
    void notifyPresetListChanged();

    /** The metronome is asked to play a preset sequence. */
    bool isPresetSequenceActive() const;

    //==============================================================================
    // Meter, subdivision and basic metronome

    /** Sets the main meter. noteBase 0: the meter's own; beatScale 0: the meter's default.
        A new meter or beat scale resets the beat and accent patterns (unless keepMasks) and,
        with a new note value, the subdivision; with eighth-equals-eighth the tempo keeps the
        shared note's length. With apply the main settings go to the metronome. */
    void setMeter (int meterCode, bool apply, double beatScale, int noteBase, bool keepMasks);

    /** Sets the main subdivision; changeMode (non-zero: it waits for the bar) goes with the
        next main state. */
    void setSubdivisionCode (int code, int changeMode, bool apply);

    /** A meter chooser's row: its meter, bar length, note value and beat count, applied. */
    void applyMeterChoice (const QuorAudio::MetronomeMeterMapInfo& choice, bool keepMasks);

    /** The poly mixes, limited to 0..1; the metronome hears them through their mix modes. */
    void setPolySubdivisionMix (float level);
    void setPolyBeatMix (float level);

    /** Preset auto-advance on or off (looping off). */
    void setAutoAdvance (bool on);

    /** Stop the metronome and switch to the one-beat basic metronome with its own group, or
        back to the advanced one with its meter, subdivision and auto-advance. */
    void switchToBasicMetronome();
    void switchToAdvancedMetronome();

    /** Called after either switch, for the main component's tab icons and layout. */
    std::function<void()> metronomeModeChanged;

    //==============================================================================
    // Playing states, count-in and counting voice

    /** The playing state of one stored preset (MetronomeStateBuilder::preparePresetState). */
    void preparePresetState (QuorAudio::MetronomePresetState& state, QuorAudio::MetronomePreset& preset);

    /** Builds the main metronome's state (MetronomeStateBuilder::buildMainState) and hands it
        to the metronome: at once when it is stopped, at the next bar while it runs (or, while
        the main preset plays as a sequence state, rebuilds that); the counting voice and the
        count-in follow. */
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

    //==============================================================================
    // The main preset as a sequence state

    /** Appends the main preset (or, with exerciseMode, the exercise over all its keys) as one
        state after the group's presets and plays it; off removes it again and restores the
        group or the main metronome. applyCountIn also sets the metronome's count-in. */
    void setMainPresetSequence (bool on, bool applyCountIn, bool exerciseMode);

    /** The metronome holds the main preset's state after the group's. */
    bool isMainStateAppended() const noexcept { return mainStateAppended; }

private:
    void writeUsageRecordOfRun();
    void scheduleMetronomeNotification();

    /** Removes the main state from the metronome and plays the group or the main settings again. */
    void endMainPresetSequence();
    /** The main preset as it plays after the group's: an exercise over all its keys, with the
        bars where its key changes in sectionStarts, or else the first meter entry alone. */
    QuorAudio::MetronomePreset mainSequencePreset (bool exerciseMode, std::set<int>& sectionStarts) const;
    /** The main state's tempo: from the metronome for a tempo exercise (with the count-in), the
        preset's own, or the main tempo where the preset has none. */
    void applyMainSequenceTempo (QuorAudio::Metronome& metronome, QuorAudio::MetronomePresetState& state,
                                 const QuorAudio::MetronomePreset& copy, bool applyCountIn, bool loopExercise);

    /** Fills the bar a count-in counts (meter, beats, spoken values) from a meter entry. */
    static void countBarOf (const QuorAudio::MetronomeMeterMapInfo& entry, QuorAudio::MetronomeCountIn& counting);
    /** The counting voice of a preset's first meter entry, counted in unit. */
    QuorAudio::MetronomeCountIn makeCountingCountIn (const QuorAudio::MetronomePreset& preset, int unit) const;

    AppState& appState;
    Host host;
    MetronomeStateBuilder metronomeStates;

    double runStartStamp = 0.0, runStartClock = 0.0;
    bool exerciseActive = false;
    bool mainStateAppended = false;
    TapTempoAnalysis tapAnalysis;

    JUCE_DECLARE_NON_COPYABLE (MetronomeConductor)
};
