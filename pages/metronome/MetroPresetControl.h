#pragma once

namespace QuorAudio
{
    class MetronomePreset;
    class MetronomePresetGroup;
}

/** The preset-sequence operations the metronome widgets ask of the engine controller, in one
    place: preset auto-advance, the current preset and group, the group's presets and range
    in the metronome, and the main metronome preset.

    Each forwards to ActionBridge and the metronome where they exist; without an engine
    controller or a metronome the configuration alone changes, so the widgets can be driven
    before the engines exist (and in tests).
*/
namespace MetroPresetControl
{
    /** The group the strip shows (the basic group while "use_basic_met"). */
    QuorAudio::MetronomePresetGroup& currentGroup();

    /** The preset the main metronome plays from: the basic metronome's while
        "use_basic_met" is on, else the one kept as "AutomateMetroPreset". */
    QuorAudio::MetronomePreset& mainPreset();

    bool isAutoAdvance();
    /** Sets preset auto-advance, clears the single-preset hold, reloads all presets into the
        metronome when on, switches the metronome's preset sequencing and notifies. */
    void setAutoAdvance (bool on);

    /** The metronome stays on its current preset (set by the preset editor while playing). */
    bool isSinglePresetHold();
    void setSinglePresetHold (bool hold);

    /** The preset sequencing alone (with the hold flag), without a reload. */
    void setPresetAutoAdvance (bool autoAdvance, bool holdCurrentPreset);

    /** The current preset index: the group's and the metronome's (at the next bar while a
        sequence runs). */
    int getCurrentPresetIndex();
    void setCurrentPresetIndex (int index);

    /** The metronome's requested preset and whether a change to it is pending. */
    int getRequestedPresetIndex();
    bool isPresetChangePending();

    /** Applies preset index of the current group to the main metronome. */
    void selectMetronomePreset (int index);

    /** Makes group index current (when it is in the list) and applies its count-in and sounds. */
    void selectMetronomePresetGroup (int index);
    int getNumGroups();

    /** The playing states of presets first .. first + count - 1 of the current group into the
        metronome, sized to the group, with the group's range; (0, 0) sizes and copies the
        range only. */
    void loadPresetRangeIntoMetronome (int first, int count);
    void reloadAllPresetsIntoMetronome();

    void setDroneAutoTranspose (bool on);
    void applyCountInSettings();
    void applyMainMetronomeSettings();
    bool isMetronomeRunning();
    void setMetronomeRunning (bool run);
    void notifyMetronomeStateChanged();
}
