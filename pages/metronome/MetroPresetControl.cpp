/*
 * Routes the metronome widgets' preset operations to the engine controller, or to the
 * configuration when there is no controller. Reads of the preset position prefer the metronome's
 * own state and fall back to the current group's. Index arguments for a single preset or group are
 * checked before either route, so an index out of range changes nothing. Apart from the
 * single-preset hold, which lives in this file, state stays in the objects reached through the
 * context.
 */
#include "pages/metronome/MetroPresetControl.h"

#include "app/ActionBridge.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/engine/Metronome.h"

namespace
{
    // One flag for the whole program, shared by every context.
    bool singlePresetHold = false;
}

namespace MetroPresetControl
{
QuorAudio::MetronomePresetGroup& currentGroup (const ViewContext& context)
{
    return context.config().getCurrentMetronomePresetGroup();
}

// Returns a reference into the configuration, so writes through it change the stored preset. Which
// preset it is can differ between calls when use_basic_met changes.
QuorAudio::MetronomePreset& mainPreset (const ViewContext& context)
{
    return context.config().use_basic_met ? context.config().basicAutomatePreset : context.config().automatePreset;
}

bool isAutoAdvance (const ViewContext& context) { return context.config().presetAutoAdvance; }
bool isSinglePresetHold()            { return singlePresetHold; }
void setSinglePresetHold (bool hold) { singlePresetHold = hold; }

void setAutoAdvance (const ViewContext& context, bool on)
{
    // Cleared before the routes part, so switching auto-advance either way ends a hold with or
    // without a controller.
    singlePresetHold = false;

    if (auto* b = context.controller())
    {
        b->setAutoAdvance (on);
        return;
    }

    context.config().presetAutoAdvance = on;
}

// The hold is written to the metronome first, so it is in place when the controller switches the
// sequencing. The loop setting is passed along from the configuration.
void setPresetAutoAdvance (const ViewContext& context, bool autoAdvance, bool holdCurrentPreset)
{
    if (auto* m = context.metronome())
        m->repeatCurrentPreset = holdCurrentPreset;

    if (auto* b = context.controller())
        b->setPresetAutoAdvance (autoAdvance, context.config().presetLoop);
}

int getCurrentPresetIndex (const ViewContext& context)
{
    if (auto* m = context.metronome())
        return m->currentPreset;
    return currentGroup (context).currentPreset;
}

// While a change waits, this is the preset to come: with 2 playing and 5 pending it gives 5,
// whereas getCurrentPresetIndex still gives 2.
int getRequestedPresetIndex (const ViewContext& context)
{
    if (auto* m = context.metronome())
        return m->presetChangePending ? (int) m->pendingPreset : (int) m->currentPreset;
    return currentGroup (context).currentPreset;
}

bool isPresetChangePending (const ViewContext& context)
{
    auto* m = context.metronome();
    return m != nullptr && (bool) m->presetChangePending;
}

// Moves the current index only; selectMetronomePreset is the call that also takes over tempo and
// meter.
void setCurrentPresetIndex (const ViewContext& context, int index)
{
    if (index < 0 || index >= currentGroup (context).getNumPresets())
        return;

    if (auto* b = context.controller())
        b->setCurrentPresetIndex (index);
    else
        currentGroup (context).currentPreset = index;
}

void selectMetronomePreset (const ViewContext& context, int index)
{
    auto& group = currentGroup (context);

    // Checked before getPreset, which is then reached only with an index inside the group. An
    // empty group refuses every index.
    if (index < 0 || index >= group.getNumPresets())
        return;

    if (auto* b = context.controller())
    {
        b->selectMetronomePreset (index);
        return;
    }

    // Without the controller the main settings take the preset's tempo and meter.
    group.currentPreset = index;
    const auto& preset = group.getPreset (index);

    // The tempo is taken from the first map entry, and only when the preset uses tempo and the
    // entry holds a positive value; otherwise the current tempo stays.
    if (preset.usetempo && ! preset.tempoMap.empty() && preset.tempoMap.front().tempo > 0.0)
        context.config().tempo = preset.tempoMap.front().tempo;

    if (! preset.meterMap.empty())
    {
        context.config().metro_meter_code = preset.meterMap.front().meter;
        context.config().metro_subdiv_code = preset.meterMap.front().subdiv;
    }
}

int getNumGroups (const ViewContext& context)
{
    return (int) context.config().metronomeGroups.size();
}

void selectMetronomePresetGroup (const ViewContext& context, int index)
{
    if (index < 0 || index >= getNumGroups (context))
        return;

    if (auto* b = context.controller())
        b->selectMetronomePresetGroup (index);
    else
        context.config().setCurrentMetronomePresetGroup (index);
}

// Works on the engines alone: there is no configuration value to change, so without a controller
// nothing happens.
void loadPresetRangeIntoMetronome (const ViewContext& context, int first, int count)
{
    if (auto* b = context.controller())
        b->loadPresetRangeIntoMetronome (first, count);
}

void reloadAllPresetsIntoMetronome (const ViewContext& context)
{
    if (auto* b = context.controller())
        b->reloadAllPresetsIntoMetronome();
}

void setDroneAutoTranspose (const ViewContext& context, bool on)
{
    if (auto* b = context.controller())
        b->setDroneAutoTranspose (on);
    else
        context.config().droneAutoTranspose = on;
}

// Needs both the controller and the metronome, as does applyMainMetronomeSettings; with either
// absent the call does nothing.
void applyCountInSettings (const ViewContext& context)
{
    if (auto* b = context.controller(); b != nullptr && context.metronome() != nullptr)
        b->applyCountInSettings();
}

void applyMainMetronomeSettings (const ViewContext& context)
{
    if (auto* b = context.controller(); b != nullptr && context.metronome() != nullptr)
        b->applyMainMetronomeSettings();
}

// Without a controller the answer is false, so callers treat the metronome as stopped.
bool isMetronomeRunning (const ViewContext& context)
{
    auto* b = context.controller();
    return b != nullptr && b->isMetronomeRunning();
}

void setMetronomeRunning (const ViewContext& context, bool run)
{
    if (auto* b = context.controller())
        b->setMetronomeRunning (run);
}

void notifyMetronomeStateChanged (const ViewContext& context)
{
    if (auto* b = context.controller())
        b->notifyMetronomeStateChanged();
}
}
