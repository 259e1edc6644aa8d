#pragma once

#include "shell/CustomLayoutView.h"

#include <memory>
#include <utility>

/** One node of a custom layout view's split-pane tree: a leaf holding one pane, or a split
    node holding two child nodes (first: top or left, second: bottom or right) and the drag
    bar between them. Every node is owned by its parent node, the root by the view; the panes
    and bars are child components of the view itself, which the nodes only own.
*/
class CustomLayoutView::PaneTree
{
public:
    class DragBar;

    PaneTree();
    ~PaneTree();

    /** Lays the subtree out in area. Each product is a float and each conversion to int
        truncates; topLeft marks the pane reached from here through first children alone. */
    void layout (juce::Rectangle<int> area, bool topLeft);

    /** The smallest width and the smallest height of the subtree's panes, each on its own. */
    std::pair<int, int> getSmallestPaneSize() const;

    /** Splits the pane in two (refused when it is not over 640 pixels along the axis cut):
        the pane stays as first, a new empty pane becomes second. Called on the root. */
    void splitPane (bool vertical, Pane* pane);

    /** Closes the pane; its sibling's subtree takes the space of both halves. The only pane
        cannot be closed. Called on the root. */
    void closePane (Pane* pane);

    /** Removes and deletes every pane and bar of the subtree; leaves an empty leaf. */
    void clear (juce::Component& owner);

    /** A new empty pane, added to the owner; children and bar are dropped. */
    void makeSinglePane (juce::Component& owner);

    CustomWindowLayoutState getState() const;

    /** Rebuilds the subtree from the state, adding its panes and bars to the owner. */
    void restore (const CustomWindowLayoutState& state, juce::Component& owner);

    /** Tells each hosted page, depth first, that its visibility changed. */
    void notifyVisibilityChanged();

    bool isLeaf() const noexcept { return first == nullptr || second == nullptr; }

    /** The leaf that holds the pane, or null. */
    PaneTree* findLeaf (const Pane* target);
    /** The split node one of whose children holds the pane, or null. */
    PaneTree* findParentOf (const Pane* target);
    /** Whether node lies on this node's chain of first children (this node included). */
    bool isOnFirstChain (const PaneTree* node) const noexcept;

    std::unique_ptr<Pane> pane;
    std::unique_ptr<PaneTree> first;
    std::unique_ptr<PaneTree> second;
    std::unique_ptr<DragBar> dragBar;
    bool isVertical = false;
    float splitRatio = 0.5f;
    juce::Rectangle<int> bounds;
    int barThickness = 8;

private:
    JUCE_DECLARE_NON_COPYABLE (PaneTree)
};
