#pragma once

#include "shell/CustomLayoutPaneTree.h"
#include "widgets/DrawableHolder.h"

/** The bar between the two halves of a split node. Dragging it moves the split; a pane that
    is already at most 320 pixels along a dimension is never made smaller by a drag step.
*/
class CustomLayoutView::PaneTree::DragBar final : public juce::Component
{
public:
    explicit DragBar (PaneTree& node);
    ~DragBar() override;

    PaneTree& getNode() const noexcept { return *node; }
    /** Re-points the bar to the node that has taken it over. */
    void setNode (PaneTree& newNode) noexcept { node = &newNode; }

    /** One drag step of a distance in pixels along the node's split axis (what a mouse drag
        does, from the ratio at mouse-down). */
    void dragBy (int distance);

    juce::Colour getFillColour() const;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void resized() override;

    static constexpr int smallPaneLimit = 320;

private:
    void applyFill (bool highlighted);
    void layoutNode();

    PaneTree* node;
    float ratioAtMouseDown = 0.5f;
    juce::DrawableRectangle rectangle;
    DrawableHolder rectangleHolder;
    juce::Rectangle<float> shownArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragBar)
};
