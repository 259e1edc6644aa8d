#pragma once

#include "app/PulseGrid.h"

#include <vector>

namespace juce { class URL; }

namespace QuorAudio
{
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
    // Services of the application shell

    void initialiseEngine();
    void saveAllSettings();
    void closeAudioDevice();
    void reopenAudioDevice (bool useSystemDefaults);
    bool isAudioDeviceOpen() const;
    void detachListeningChain();
    void attachListeningChain();
    int countActiveToneSlots() const;
    bool isSustainOn() const;
    bool isMetronomeRunning() const;
    static bool isRecording();
    bool isRecordingInternalSound() const;
    void setAppSuspended (bool suspendFully);
    void endPracticeSession();
    void flushToneNoteHistory (int outputType);
    void clearBackgroundSession();
    void requestOpenFile (const juce::URL& url, bool deleteSource);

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
};
