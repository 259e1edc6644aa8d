/*
 * Brings the buttons' names and lit states in line with the configuration.
 */
#include "pages/common/QuickTransposeButtons.h"

#include "app/ZVConfig.h"

bool QuickTransposeButtons::matches (int slot, int current) noexcept
{
    // A current value of 9 matches 9 and -3; 0 matches 0 and -12.
    return slot == current || slot == (current >= 0 ? current - 12 : current + 12);
}

void QuickTransposeButtons::refresh (std::vector<std::unique_ptr<QuorTextButton>>& buttons, const ZVConfig& config,
                                     juce::String (*nameOf) (int semitones))
{
    const int current = config.transpose_note;

    // Stops at the shorter sequence, so missing buttons or slots are never indexed.
    for (size_t i = 0; i < buttons.size() && i < config.quick_transpose.size(); ++i)
    {
        const int slot = config.quick_transpose[i];
        auto& button = *buttons[i];
        button.setButtonText (nameOf (slot));
        button.setToggleState (matches (slot, current), juce::dontSendNotification);
    }
}
