#pragma once

#include "app/ViewContext.h"

namespace QuorAudio
{
    class MetronomePreset;
    class MetronomePresetGroup;
}

/** The preset-sequence operations the metronome widgets ask of the engine controller, in one
    place: preset auto-advance, the current preset and group, the group's presets and range
    in the metronome, and the main metronome preset.

    Each works on the context's record: it forwards to the controller and the metronome where
    they exist; without a controller or a metronome the configuration alone changes, so the
    widgets can be driven before the engines exist (and in tests).
*/
namespace MetroPresetControl
{
    /** The group the strip shows (the basic group while "use_basic_met"). */
    QuorAudio::MetronomePresetGroup& currentGroup (const ViewContext& context);

    /** The preset the main metronome plays from: the basic metronome's while
        "use_basic_met" is on, else the one kept as "AutomateMetroPreset". */
    QuorAudio::MetronomePreset& mainPreset (const ViewContext& context);

    bool isAutoAdvance (const ViewContext& context);
    /** Sets preset auto-advance, clears the single-preset hold, reloads all presets into the
        metronome when on, switches the metronome's preset sequencing and notifies. */
    void setAutoAdvance (const ViewContext& context, bool on);

    /** The metronome stays on its current preset (set by the preset editor while playing). */
    bool isSinglePresetHold();
    void setSinglePresetHold (bool hold);

    /** The preset sequencing alone, without a reload; hold keeps the metronome on its preset. */
    void setPresetAutoAdvance (const ViewContext& context, bool autoAdvance, bool holdCurrentPreset);

    /** The current preset index: the group's and the metronome's (at the next bar while a
        sequence runs). */
    int getCurrentPresetIndex (const ViewContext& context);
    void setCurrentPresetIndex (const ViewContext& context, int index);

    /** The metronome's requested preset and whether a change to it is pending. */
    int getRequestedPresetIndex (const ViewContext& context);
    bool isPresetChangePending (const ViewContext& context);

    /** Applies preset index of the current group to the main metronome. */
    void selectMetronomePreset (const ViewContext& context, int index);

    /** Makes group index current (when it is in the list) and applies its count-in and sounds. */
    void selectMetronomePresetGroup (const ViewContext& context, int index);
    int getNumGroups (const ViewContext& context);

    /** The playing states of presets first .. first + count - 1 of the current group into the
        metronome, sized to the group, with the group's range; (0, 0) sizes and copies the
        range only. */
    void loadPresetRangeIntoMetronome (const ViewContext& context, int first, int count);
    void reloadAllPresetsIntoMetronome (const ViewContext& context);

    void setDroneAutoTranspose (const ViewContext& context, bool on);
    void applyCountInSettings (const ViewContext& context);
    void applyMainMetronomeSettings (const ViewContext& context);
    bool isMetronomeRunning (const ViewContext& context);
    void setMetronomeRunning (const ViewContext& context, bool run);
    void notifyMetronomeStateChanged (const ViewContext& context);
}
