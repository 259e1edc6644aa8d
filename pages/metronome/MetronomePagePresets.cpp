// The metronome page in preset sequence mode: the preset strip's notifications, the
// preset-mode menu, the presets hint, the tempo adjustment panel and tempo changes committed
// to the presets as a tempo-adjust ratio.

#include "pages/metronome/MetronomePage.h"

#include "app/ActionBridge.h"
#include "app/ViewContext.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MasterTempoAdjustController.h"
#include "pages/metronome/MetroPresetControl.h"

#include <cmath>

// Tempo changes in preset sequence mode are kept as a ratio around 1.0 and handled as percentages,
// so 1.05 means 5 percent faster. Two pure helpers work out the next ratio, currentTempoRatio
// reads the one stored in the current preset, and commitTempoRatio hands a new one to the bridge.
// The menu and the tempo adjustment panel are built on first use and then reused in call-outs. The
// presets hint swaps two labels in place and is driven by the page's timers.
bool MetronomePage::isPresetMode (const ZVConfig& config)
{
    return config.presetAutoAdvance;
}

// The limits are in percent and apply before rounding. Rounding to a whole percent stops
// floating-point error from building up over many steps: 1.05 with +1 gives 6 percent, hence 1.06.
double MetronomePage::steppedTempoRatio (double ratio, double deltaPercent)
{
    const double p = juce::jlimit (minTempoPercent, maxTempoPercent, (ratio - 1.0) * 100.0 + deltaPercent);
    return std::nearbyint (p) * 0.01 + 1.0;
}

double MetronomePage::repeatedTempoRatio (double ratio, double stepPercent)
{
    // A step of at least 1 keeps the division below away from zero. The result snaps to a multiple
    // of the step: 1.03 with step 10 goes 3, 13, then 10 percent, hence 1.10.
    const double step = juce::jmax (1.0, std::abs (stepPercent));
    double p = (ratio - 1.0) * 100.0 + (stepPercent < 0.0 ? -step : step);
    p = std::nearbyint (p / step) * step;
    return std::nearbyint (juce::jlimit (minTempoPercent, maxTempoPercent, p)) * 0.01 + 1.0;
}

double MetronomePage::currentTempoRatio() const
{
    const auto& group = MetroPresetControl::currentGroup (context);
    const int index = MetroPresetControl::getCurrentPresetIndex (context);
    // With an empty group or no valid index the ratio is 1.0, so stepping starts from 0 percent.
    if (juce::isPositiveAndBelow (index, group.getNumPresets()))
        return group.getPreset (index).tempo_adjust_ratio;
    return 1.0;
}

void MetronomePage::commitTempoRatio (double ratio)
{
    if (auto* b = bridge())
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
        // The order of these items fixes the indices that presetOptionChosen tests: 0 edits, 1
        // turns the mode off.
        items.add (GenericItemChooserItem (TRANS ("Edit Active Preset")));
        items.add (GenericItemChooserItem (TRANS ("Turn Off Preset Sequence Mode")));
        presetModeChooser = std::make_unique<GenericItemChooser> (context, items, 1);
        presetModeChooser->setName ("presetModeChooser");
        presetModeChooser->addListener (this);
    }

    // Set at each opening because the layout mode may have changed since the chooser was built.
    presetModeChooser->setRowHeight (isMobileLayoutMode (context) ? 42 : 32);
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
        presetsView->openPresetEditor (MetroPresetControl::getCurrentPresetIndex (context));
    }
    else if (index == 1)
    {
        MetroPresetControl::setAutoAdvance (context, false);
        presetsView->refresh();
        updateFromState (false);
    }
}

//==============================================================================
void MetronomePage::showPresetHint()
{
    // The simple metronome shows no hint, so no end timer is started either.
    if (settings().use_basic_met)
        return;

    auto& animator = juce::Desktop::getInstance().getAnimator();
    if (presetStaticLabel.isVisible())
    {
        // JUCE fades a snapshot of the label, so the label itself can be hidden at once.
        animator.fadeOut (&presetStaticLabel, 300);
        presetStaticLabel.setVisible (false);
    }
    presetStaticLabel.setAlpha (0.0f);
    presetInfoStaticLabel.setBounds (presetStaticLabel.getBounds());
    // fadeIn does nothing for a component already visible at full alpha, so both are reset first.
    presetInfoStaticLabel.setAlpha (0.0f);
    presetInfoStaticLabel.setVisible (false);
    animator.fadeIn (&presetInfoStaticLabel, 300);
    presetHintShowing = true;
    startTimer (presetHintEndTimer, 5000);
}

void MetronomePage::endPresetHint()
{
    // Stopped before the early return, since the timer would otherwise keep firing in simple mode.
    stopTimer (presetHintEndTimer);
    presetHintShowing = false;
    if (settings().use_basic_met)
        return;

    auto& animator = juce::Desktop::getInstance().getAnimator();
    presetStaticLabel.setAlpha (0.0f);
    presetStaticLabel.setVisible (false);
    animator.fadeIn (&presetStaticLabel, 300);
    if (presetInfoStaticLabel.isVisible())
        animator.fadeOut (&presetInfoStaticLabel, 300);
    presetInfoStaticLabel.setVisible (false);
    presetInfoStaticLabel.setAlpha (0.0f);
}

//==============================================================================
juce::CallOutBox* MetronomePage::getTempoAdjustmentCallOut() const
{
    return tempoAdjustCallOut != nullptr && tempoAdjustCallOut->isVisible() ? tempoAdjustCallOut.get() : nullptr;
}

void MetronomePage::showTempoAdjustment()
{
    if (tempoAdjust == nullptr)
        tempoAdjust = std::make_unique<MasterTempoAdjustController> (context);

    juce::Component& anchor = masterTempoAdjButton.isVisible() ? (juce::Component&) masterTempoAdjButton
                                                                : (juce::Component&) tempoLabel;
    auto* top = getTopLevelComponent();
    const auto safe = getSafeDisplayArea (*top);
    // In portrait the panel gets the space above its anchor: with the anchor's top at 400, at most
    // 360. Otherwise the safe display height bounds it.
    const int h = getWidth() < getHeight() ? top->getLocalArea (&anchor, anchor.getLocalBounds()).getY() - 40
                                           : safe.getHeight() - 10;
    // The floor of 60 wins even when the anchor sits close to the top.
    tempoAdjust->setSize (250, juce::jmax (60, juce::jmin (tempoAdjust->getPreferredHeight() + 10, h)));
    tempoAdjust->updateApplyToButtons();
    toggleCallOut (tempoAdjustCallOut, *tempoAdjust, anchor, {});
}
