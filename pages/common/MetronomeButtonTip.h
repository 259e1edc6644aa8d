#pragma once

#include <functional>

class ZVConfig;
class ActionBridge;

/** The first click ever on a metronome button explains where the full metronome controls
    are instead of starting it; later clicks toggle the metronome.
*/
namespace MetronomeButtonTip
{
    /** Shows the tip, given untranslated, as the caller places its bubbles. */
    using ShowTip = std::function<void (const char* untranslatedTip)>;

    /** While config.shown_met_tip is unset, sets it, hands the tip to showTip and returns
        true: the click is used up. Returns false once the tip has been shown. */
    bool explainOnce (ZVConfig& config, const ShowTip& showTip);

    /** Answers a click on a page's metronome button: the first explains (explainOnce), later
        ones toggle the metronome through the controller, if there is one. Returns true when
        it toggled the metronome, so the caller can update what shows its state.
    */
    bool click (ZVConfig& config, ActionBridge* controller, const ShowTip& showTip);
}
