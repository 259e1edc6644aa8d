#pragma once

#include "pages/stats/StatsSummaryList.h"

#include <functional>

/** The common frame of the full-window statistics overlays: an opaque page with a "Done"
    button at the top right and a scrolling summary below it. */
class StatsOverlayFrame : public juce::Component
{
public:
    StatsOverlayFrame();
    ~StatsOverlayFrame() override;

    /** The "Done" button (and the Escape key) ask the owner to take the overlay away. */
    std::function<void()> onClose;

    juce::Viewport& getScrollArea() noexcept { return scrollArea; }
    StatsSummaryList& getSummary() noexcept { return summary; }
    juce::TextButton& getDoneButton() noexcept { return doneButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    /** Asks the owner (onClose) to take the overlay away, once the current event is over. */
    void requestClose();

protected:
    /** Lays the summary out again after its rows changed. */
    void summaryChanged();

private:
    juce::TextButton doneButton;
    juce::Viewport scrollArea;
    StatsSummaryList summary;
};
