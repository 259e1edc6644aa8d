#pragma once

class AppState;
class ZVConfig;

namespace QuorAudio
{
    class MetronomePreset;
    struct MetronomePresetState;
}

/** Turns metronome presets and the main metronome's settings into the playing states the
    metronome engine takes. It never touches the engine: the controller hands the states over.

    It reads the scale library through AppState (a drone read from a file may name its scale
    without holding it); everything else comes in as arguments.

    Threads: every function runs on the message thread (the static ones are pure and may run on
    any thread).
*/
class MetronomeStateBuilder
{
public:
    /** Reads state.scaleManager at each build (it is made after the controller). */
    explicit MetronomeStateBuilder (const AppState& state) : appState (state) {}

    /** Builds the playing state of one preset: its meter states from the pulse grids of its
        meter map, its tempo segments, drones, limits, levels and silencing. With usemetbeats
        the preset's beat masks are written back with the silent beats of their grids cleared;
        firstEntryGroupAccent also adds the group accents of the first entry to its accent
        mask (the main metronome's own setting; stored presets have none). The count-in and
        counting lists are left to the caller. */
    void preparePresetState (QuorAudio::MetronomePresetState& state, QuorAudio::MetronomePreset& preset,
                             bool firstEntryGroupAccent) const;

    /** The main metronome's state from the configuration: meter, subdivision, masks,
        polyrhythm, and the main preset's silencing, limits and, when it brings one, tempo; the
        count-in pulse of the current group. The main preset is kept in step with the main
        metronome, and the main beat and accent masks, metro_subdiv, metro_meter and
        metro_beat_scale (0 for the default of the meter) are written back; mainGroupAccent is
        used up. subdivisionWaitsForBar goes into the state. */
    QuorAudio::MetronomePresetState buildMainState (ZVConfig& config, bool subdivisionWaitsForBar) const;

    /** A one-bar 4/4 preset carrying the configured tempo and the main metronome's meter,
        subdivision, beat mask and accent mask in its first entries. */
    static QuorAudio::MetronomePreset makeMainMeterPreset (const ZVConfig& config);

private:
    const AppState& appState;
};
