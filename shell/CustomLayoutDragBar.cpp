/*
 * Turns mouse drags into changes of the node's split ratio. The press records the starting ratio,
 * and each drag step derives a new ratio from it and lays the node's subtree out at once, because
 * the pane sizes can be checked only after a layout. A step that fails the check is undone by a
 * second layout with the previous ratio.
 */
#include "shell/CustomLayoutDragBar.h"

#include "shell/CustomLayoutPane.h"

namespace
{
const juce::Colour normalFill = juce::Colour::fromHSV (0.0f, 0.0f, 0.25f, 1.0f);
const juce::Colour highlightFill = juce::Colour::fromHSV (0.0f, 0.0f, 0.5f, 1.0f);
} // namespace

CustomLayoutView::PaneTree::DragBar::DragBar (PaneTree& n) : node (&n), rectangleHolder (rectangle)
{
    addAndMakeVisible (rectangleHolder);
    applyFill (false);
}

CustomLayoutView::PaneTree::DragBar::~DragBar() = default;

juce::Colour CustomLayoutView::PaneTree::DragBar::getFillColour() const
{
    return rectangle.getFill().colour;
}

void CustomLayoutView::PaneTree::DragBar::applyFill (bool highlighted)
{
    rectangle.setFill (highlighted ? highlightFill : normalFill);
}

void CustomLayoutView::PaneTree::DragBar::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    applyFill (true);
}

void CustomLayoutView::PaneTree::DragBar::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (getParentComponent() != nullptr ? getParentComponent()->getMouseCursor() : juce::MouseCursor());
    applyFill (false);
}

void CustomLayoutView::PaneTree::DragBar::mouseDown (const juce::MouseEvent&)
{
    ratioAtMouseDown = node->splitRatio;
}

void CustomLayoutView::PaneTree::DragBar::mouseDrag (const juce::MouseEvent& e)
{
    const auto offset = e.getOffsetFromDragStart();
    dragBy (node->isVertical ? offset.y : offset.x);
}

// A drag does not go through CustomLayoutView::resized, so whether this node reaches the top left
// pane is worked out here. Passing false for that pane would drop the wide gap in its control row.
void CustomLayoutView::PaneTree::DragBar::layoutNode()
{
    bool topLeft = false;

    if (auto* view = dynamic_cast<CustomLayoutView*> (getParentComponent()))
        topLeft = view->getRoot().isOnFirstChain (node);

    node->layout (node->bounds, topLeft);
}

// splitRatio is the share of the second half, hence the minus below: 100 pixels right or down over
// an extent of 1000 takes 0.5 to 0.4. The distance counts from the mouse press, not from the last
// step.
void CustomLayoutView::PaneTree::DragBar::dragBy (int distance)
{
    const auto before = node->getSmallestPaneSize();
    const int extent = node->isVertical ? node->bounds.getHeight() : node->bounds.getWidth();

    // A node without extent has no ratio to move.
    if (extent <= 0)
        return;

    const float previous = node->splitRatio;
    // Kept inside 0..1 as stored ratios are: beyond, a half would get a negative size.
    node->splitRatio = juce::jlimit (0.0f, 1.0f, ratioAtMouseDown - (float) distance / (float) extent);
    layoutNode();

    const auto after = node->getSmallestPaneSize();
    // A dimension blocks the step only if it was at or under the limit before: 330 may become 300,
    // but 300 may not become 290.
    const bool widthShrank = before.first <= smallPaneLimit && after.first < before.first;
    const bool heightShrank = before.second <= smallPaneLimit && after.second < before.second;

    if (widthShrank || heightShrank)
    {
        node->splitRatio = previous;
        layoutNode();
    }
}

void CustomLayoutView::PaneTree::DragBar::resized()
{
    const juce::Rectangle<float> area (2.0f, 2.0f, (float) getWidth() - 4.0f, (float) getHeight() - 4.0f);
    rectangleHolder.setBounds (getLocalBounds());

    if (area != shownArea)
    {
        shownArea = area;
        rectangle.setRectangle (juce::Parallelogram<float> (area));
    }
}
