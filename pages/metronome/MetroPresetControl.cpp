#include "pages/metronome/MetroPresetControl.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/metronome/engine/MetronomePresetState.h"

#include <vector>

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
    config().presetAutoAdvance = on;
    singlePresetHold = false;

    if (on)
        reloadAllPresetsIntoMetronome();

    setPresetAutoAdvance (on, false);
    notifyMetronomeStateChanged();
}

void setPresetAutoAdvance (bool autoAdvance, bool holdCurrentPreset)
{
    if (auto* m = metronome())
    {
        m->repeatCurrentPreset = holdCurrentPreset;
        m->setPresetMode (autoAdvance);
    }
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
    auto& group = currentGroup();

    if (index < 0 || index >= group.getNumPresets())
        return;

    if (index == getCurrentPresetIndex() && index == getRequestedPresetIndex())
        return;

    group.currentPreset = index;

    if (auto* m = metronome())
        m->selectPresetState (index, ! (isMetronomeRunning() && isAutoAdvance()));
}

void selectMetronomePreset (int index)
{
    auto& group = currentGroup();

    if (index < 0 || index >= group.getNumPresets())
        return;

    group.currentPreset = index;
    const auto& preset = group.getPreset (index);

    if (preset.usetempo && ! preset.tempoMap.empty() && preset.tempoMap.front().tempo > 0.0)
        config().tempo = preset.tempoMap.front().tempo;

    if (! preset.meterMap.empty())
    {
        config().metro_meter_code = preset.meterMap.front().meter;
        config().metro_subdiv_code = preset.meterMap.front().subdiv;
    }

    if (auto* b = bridge(); b != nullptr && metronome() != nullptr)
        b->applyMainMetronomeSettings();
}

int getNumGroups()
{
    return (int) config().metronomeGroups.size();
}

void selectMetronomePresetGroup (int index)
{
    if (index < 0 || index >= getNumGroups())
        return;

    config().setCurrentMetronomePresetGroup (index);

    if (auto* b = bridge(); b != nullptr && metronome() != nullptr)
    {
        b->applyCountInSettings();
        b->loadMetronomeSoundsOfCurrentGroup();
    }
}

void loadPresetRangeIntoMetronome (int first, int count)
{
    auto* m = metronome();
    auto* b = bridge();
    auto& group = currentGroup();

    if (m == nullptr || b == nullptr)
        return;

    const int n = group.getNumPresets();
    m->setNumPresetStates (n);

    if (count > 0 && first >= 0 && first < n)
    {
        std::vector<QuorAudio::MetronomePresetState> states ((size_t) juce::jmin (count, n - first));
        for (size_t i = 0; i < states.size(); ++i)
            b->preparePresetState (states[i], group.getPreset (first + (int) i));
        m->setPresetStates (first, states);
    }

    m->setLoopStart (group.rangeStart);
    m->setLoopEnd (group.rangeEnd);
    m->loopPresets = group.loop_presets;
}

void reloadAllPresetsIntoMetronome()
{
    loadPresetRangeIntoMetronome (0, currentGroup().getNumPresets());
}

void setDroneAutoTranspose (bool on)
{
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
