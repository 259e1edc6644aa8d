#pragma once

#include "app/ViewContext.h"
#include "pages/stats/StatsOverlayFrame.h"

#include <functional>

/** The practice-streaks panel: the current and the longest streak, and a start line that
    closes the panel. */
class StreaksOnboardView : public StatsOverlayFrame
{
public:
    /** A panel over the context's controller and statistics store. */
    StreaksOnboardView (ViewContext context, std::function<void()> onClose);

    /** The panel is shown for the first time at start-up. */
    bool firstTime = false;
    /** The closing line at the bottom; its text is set by whoever shows the panel. */
    juce::Label startLabel;

    /** Reads the streaks again: on the controller's job pool, shown when they come back. */
    void reloadData();
    void resized() override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    /** Shows the rows; the longest streak when the store could tell it (days, else < 0). */
    void showStreaks (int longestDays);

    const ViewContext context;
};
