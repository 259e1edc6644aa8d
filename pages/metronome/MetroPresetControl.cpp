#include "pages/metronome/MetroPresetControl.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/engine/Metronome.h"

namespace
{
    AppState& state()          { return *AppState::getInstance(); }
    ZVConfig& config()         { return state().config; }
    ActionBridge* bridge()     { return state().actionBridge; }
    QuorAudio::Metronome* metronome() { return state().metronome; }

    bool singlePresetHold = false;
}

namespace MetroPresetControl
{
QuorAudio::MetronomePresetGroup& currentGroup()
{
    return config().getCurrentMetronomePresetGroup();
}

QuorAudio::MetronomePreset& mainPreset()
{
    return config().use_basic_met ? config().basicAutomatePreset : config().automatePreset;
}

bool isAutoAdvance()                 { return config().presetAutoAdvance; }
bool isSinglePresetHold()            { return singlePresetHold; }
void setSinglePresetHold (bool hold) { singlePresetHold = hold; }

void setAutoAdvance (bool on)
{
    singlePresetHold = false;

    if (auto* b = bridge())
    {
        b->setAutoAdvance (on);
        return;
    }

    config().presetAutoAdvance = on;
}

void setPresetAutoAdvance (bool autoAdvance, bool holdCurrentPreset)
{
    if (auto* m = metronome())
        m->repeatCurrentPreset = holdCurrentPreset;

    if (auto* b = bridge())
        b->setPresetAutoAdvance (autoAdvance, config().presetLoop);
}

int getCurrentPresetIndex()
{
    if (auto* m = metronome())
        return m->currentPreset;
    return currentGroup().currentPreset;
}

int getRequestedPresetIndex()
{
    if (auto* m = metronome())
        return m->presetChangePending ? (int) m->pendingPreset : (int) m->currentPreset;
    return currentGroup().currentPreset;
}

bool isPresetChangePending()
{
    auto* m = metronome();
    return m != nullptr && (bool) m->presetChangePending;
}

void setCurrentPresetIndex (int index)
{
    if (index < 0 || index >= currentGroup().getNumPresets())
        return;

    if (auto* b = bridge())
        b->setCurrentPresetIndex (index);
    else
        currentGroup().currentPreset = index;
}

void selectMetronomePreset (int index)
{
    auto& group = currentGroup();

    if (index < 0 || index >= group.getNumPresets())
        return;

    if (auto* b = bridge())
    {
        b->selectMetronomePreset (index);
        return;
    }

    // Without the controller the main settings take the preset's tempo and meter.
    group.currentPreset = index;
    const auto& preset = group.getPreset (index);

    if (preset.usetempo && ! preset.tempoMap.empty() && preset.tempoMap.front().tempo > 0.0)
        config().tempo = preset.tempoMap.front().tempo;

    if (! preset.meterMap.empty())
    {
        config().metro_meter_code = preset.meterMap.front().meter;
        config().metro_subdiv_code = preset.meterMap.front().subdiv;
    }
}

int getNumGroups()
{
    return (int) config().metronomeGroups.size();
}

void selectMetronomePresetGroup (int index)
{
    if (index < 0 || index >= getNumGroups())
        return;

    if (auto* b = bridge())
        b->selectMetronomePresetGroup (index);
    else
        config().setCurrentMetronomePresetGroup (index);
}

void loadPresetRangeIntoMetronome (int first, int count)
{
    if (auto* b = bridge())
        b->loadPresetRangeIntoMetronome (first, count);
}

void reloadAllPresetsIntoMetronome()
{
    if (auto* b = bridge())
        b->reloadAllPresetsIntoMetronome();
}

void setDroneAutoTranspose (bool on)
{
    if (auto* b = bridge())
        b->setDroneAutoTranspose (on);
    else
        config().droneAutoTranspose = on;
}

void applyCountInSettings()
{
    if (auto* b = bridge(); b != nullptr && metronome() != nullptr)
        b->applyCountInSettings();
}

void applyMainMetronomeSettings()
{
    if (auto* b = bridge(); b != nullptr && metronome() != nullptr)
        b->applyMainMetronomeSettings();
}

bool isMetronomeRunning()
{
    auto* b = bridge();
    return b != nullptr && b->isMetronomeRunning();
}

void setMetronomeRunning (bool run)
{
    if (auto* b = bridge())
        b->setMetronomeRunning (run);
}

void notifyMetronomeStateChanged()
{
    if (auto* b = bridge())
        b->notifyMetronomeStateChanged();
}
}
