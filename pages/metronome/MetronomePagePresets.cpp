// The metronome page in preset sequence mode: the preset strip's notifications, the
// preset-mode menu and tempo changes committed to the presets as a tempo-adjust ratio.

#include "pages/metronome/MetronomePage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetroPresetControl.h"

#include <cmath>

bool MetronomePage::isPresetMode()
{
    return AppState::getInstance()->config.presetAutoAdvance;
}

double MetronomePage::steppedTempoRatio (double ratio, double deltaPercent)
{
    const double p = juce::jlimit (minTempoPercent, maxTempoPercent, (ratio - 1.0) * 100.0 + deltaPercent);
    return std::nearbyint (p) * 0.01 + 1.0;
}

double MetronomePage::repeatedTempoRatio (double ratio, double stepPercent)
{
    const double step = juce::jmax (1.0, std::abs (stepPercent));
    double p = (ratio - 1.0) * 100.0 + (stepPercent < 0.0 ? -step : step);
    p = std::nearbyint (p / step) * step;
    return std::nearbyint (juce::jlimit (minTempoPercent, maxTempoPercent, p)) * 0.01 + 1.0;
}

double MetronomePage::currentTempoRatio() const
{
    const auto& group = MetroPresetControl::currentGroup();
    const int index = MetroPresetControl::getCurrentPresetIndex();
    if (juce::isPositiveAndBelow (index, group.getNumPresets()))
        return group.getPreset (index).tempo_adjust_ratio;
    return 1.0;
}

void MetronomePage::commitTempoRatio (double ratio)
{
    if (auto* b = AppState::getInstance()->actionBridge)
        b->commitTempoToPresets (ratio);
}

void MetronomePage::metroPresetSelected (MetroPresetsViewComponent*, int)
{
    updateFromState (false);
}

void MetronomePage::showPresetOptions (juce::Component& source)
{
    if (presetModeChooser == nullptr)
    {
        juce::Array<GenericItemChooserItem> items;
        items.add (GenericItemChooserItem (TRANS ("Edit Active Preset")));
        items.add (GenericItemChooserItem (TRANS ("Turn Off Preset Sequence Mode")));
        presetModeChooser = std::make_unique<GenericItemChooser> (items, 1);
        presetModeChooser->setName ("presetModeChooser");
        presetModeChooser->addListener (this);
    }

    presetModeChooser->setRowHeight (isMobileLayoutMode() ? 42 : 32);
    presetModeChooser->setSize (260, presetModeChooser->getHeight());
    toggleCallOut (presetModeCallOut, *presetModeChooser, source, {});
}

juce::CallOutBox* MetronomePage::getPresetModeCallOut() const
{
    return presetModeCallOut != nullptr && presetModeCallOut->isVisible() ? presetModeCallOut.get() : nullptr;
}

void MetronomePage::presetOptionChosen (int index)
{
    if (presetModeCallOut != nullptr)
        presetModeCallOut->dismiss();

    if (index == 0)
    {
        presetsView->openPresetEditor (MetroPresetControl::getCurrentPresetIndex());
    }
    else if (index == 1)
    {
        MetroPresetControl::setAutoAdvance (false);
        presetsView->refresh();
        updateFromState (false);
    }
}
