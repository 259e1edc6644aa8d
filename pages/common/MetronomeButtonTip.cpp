/*
 * Splits clicks on a metronome button between a one-time tip and the toggle, with
 * config.shown_met_tip carrying the state from click to click.
 */
#include "pages/common/MetronomeButtonTip.h"

#include "app/ActionBridge.h"
#include "app/ZVConfig.h"

bool MetronomeButtonTip::explainOnce (ZVConfig& config, const ShowTip& showTip)
{
    if (config.shown_met_tip)
        return false;

    // Set even when showTip is empty, so that click uses up the tip as well.
    config.shown_met_tip = true;

    if (showTip)
        showTip (NEEDS_TRANS ("To access a full metronome control panel for easy changes, swipe down from the metronome "
                              "button or near the top of any page. Swipe back up to dismiss it quickly."));

    return true;
}

bool MetronomeButtonTip::click (ZVConfig& config, ActionBridge* controller, const ShowTip& showTip)
{
    if (explainOnce (config, showTip) || controller == nullptr)
        return false;

    controller->setMetronomeRunning (! controller->isMetronomeRunning());
    return true;
}
