#include "pages/stats/StreaksOnboardView.h"

// Placeholder: the share picture comes next.

void StreaksOnboardView::shareStreakPicture() {}

juce::Image StreaksOnboardView::renderSharePicture (ViewContext, Clock)
{
    return {};
}

juce::File StreaksOnboardView::writeSharePicture (const juce::Image&)
{
    return {};
}
