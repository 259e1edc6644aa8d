#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A row of dots showing which of several pages is current. A tap left or right of the current
    dot steps one page; a drag (a 6-pixel move, or a press held 200 ms) lets the pages follow the
    pointer, with a dark rounded pill faded in behind the dots while it lasts.

    User changes are reported through onPageChanged; setCurrentPage never reports.
*/
class PageSelectorView : public juce::Component,
                         private juce::Timer
{
public:
    PageSelectorView();
    ~PageSelectorView() override;

    /** Called with the current page after user input (a tap reports even an unchanged page). */
    std::function<void (int)> onPageChanged;

    /** Selects a page (limited to the last one) without reporting it. */
    void setCurrentPage (int page);

    /** Sets the number of pages; the current page is limited to the new last one. */
    void setNumPages (int count);

    int getCurrentPage() const noexcept  { return currentPage; }
    int getNumPages() const noexcept     { return numPages; }
    bool isDragging() const noexcept     { return dragging; }

    /** Rebuilds the two dot paths from the size and the page count. */
    void updateDots();

    // Geometry of the last update
    int getDotSpacing() const noexcept    { return dotSpacing; }
    int getRowWidth() const noexcept      { return rowWidth; }
    float getFirstDotX() const noexcept   { return firstDotX; }
    juce::Rectangle<float> getPillBounds() const;
    const juce::Component& getPill() const noexcept  { return pill; }

    void resized() override;
    void paint (juce::Graphics&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    static constexpr int holdMs = 200;        ///< a press held this long starts a drag
    static constexpr int fadeMs = 200;
    static constexpr int dragThreshold = 6;   ///< pixels of horizontal move that start a drag

private:
    void timerCallback() override;
    void beginDrag (int anchorX);
    void rebuildPill();

    int numPages = 1;
    int currentPage = 0;
    int dotSize = 7;
    bool dragging = false;
    juce::DrawablePath otherDots, currentDot, pill;
    int dragAnchorX = 0, dragAnchorPage = 0, mouseDownX = 0;
    int dotSpacing = 0, rowWidth = 0;
    float firstDotX = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageSelectorView)
};
