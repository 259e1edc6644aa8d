#include "shell/DisplayRefreshRate.h"

#include <juce_gui_basics/juce_gui_basics.h>

void DisplayRefreshRate::assumeCommonRateWhereUnknown()
{
    // The display list is the desktop's own (not a constant object); only the missing rates of
    // its entries change. A later refresh of the list (a screen change) brings back what the
    // system reports.
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());

    for (auto& display : displays.displays)
        if (! (display.verticalFrequencyHz.value_or (0.0) >= 1.0))
            display.verticalFrequencyHz = assumedHz;
}
