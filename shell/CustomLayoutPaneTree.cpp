/*
 * Keeps the tree of splits and panes and turns it into component bounds. Splitting and closing
 * rewrite a node in place, so that pointers from its parent stay valid, while panes and bars
 * remain children of the view throughout. These changes set no bounds, so the caller has to lay
 * the tree out afterwards, as the view does through resized. getState and restore convert between
 * the live tree and a CustomWindowLayoutState by the same recursion.
 */
#include "shell/CustomLayoutPaneTree.h"

#include "shell/CustomLayoutDragBar.h"
#include "shell/CustomLayoutPane.h"

#include <iostream>

CustomLayoutView::PaneTree::PaneTree() = default;

CustomLayoutView::PaneTree::~PaneTree()
{
    // The bar goes before the children whose node it divides.
    dragBar = nullptr;
}

void CustomLayoutView::PaneTree::layout (juce::Rectangle<int> area, bool topLeft)
{
    // Kept for DragBar, which lays this subtree out again in the same area and measures drags
    // against it.
    bounds = area;

    if (isLeaf())
    {
        if (pane != nullptr)
        {
            pane->setBounds (area);
            pane->setTopLeft (topLeft);
        }

        return;
    }

    const int L = isVertical ? area.getHeight() : area.getWidth();
    const int o = isVertical ? area.getY() : area.getX();
    const float r = splitRatio;
    const float half = (float) (barThickness / 2);

    // The second half gets the share r and the bar sits over the cut. With L 1000, o 0 and r 0.25,
    // first gets 1000 - 254 = 746, the bar covers 746 to 754 and second starts at 754 with 246.
    // The jmin calls keep both extents from going below zero when the area is narrower than the
    // bar.
    const int firstExtent = L - juce::jmin (L, (int) ((float) L * r + half));
    const int c = juce::jmin (L, (int) ((float) L * (1.0f - r) + half));
    const float p = (float) (o + L) * (1.0f - r) + (float) o * r;
    const int a = (int) (p - half);
    const int b = (int) (p + half);

    if (isVertical)
    {
        first->layout (area.withHeight (firstExtent), topLeft);
        second->layout ({ area.getX(), o + c, area.getWidth(), L - c }, false);

        if (dragBar != nullptr)
            dragBar->setBounds (area.getX(), juce::jmin (a, b), area.getWidth(), b - juce::jmin (a, b));
    }
    else
    {
        first->layout (area.withWidth (firstExtent), topLeft);
        second->layout ({ o + c, area.getY(), L - c, area.getHeight() }, false);

        if (dragBar != nullptr)
            dragBar->setBounds (juce::jmin (a, b), area.getY(), b - juce::jmin (a, b), area.getHeight());
    }
}

// The two numbers may come from different panes: 300 by 900 beside 800 by 200 gives 300 and 200. A
// leaf without a pane counts as 0 by 0.
std::pair<int, int> CustomLayoutView::PaneTree::getSmallestPaneSize() const
{
    if (isLeaf())
        return pane != nullptr ? std::pair { pane->getWidth(), pane->getHeight() } : std::pair { 0, 0 };

    const auto [w1, h1] = first->getSmallestPaneSize();
    const auto [w2, h2] = second->getSmallestPaneSize();
    return { juce::jmin (w1, w2), juce::jmin (h1, h2) };
}

CustomLayoutView::PaneTree* CustomLayoutView::PaneTree::findLeaf (const Pane* target)
{
    // Without this check a null target would match a leaf that has no pane.
    if (target == nullptr)
        return nullptr;

    if (isLeaf())
        return pane.get() == target ? this : nullptr;

    if (auto* found = first->findLeaf (target))
        return found;

    return second->findLeaf (target);
}

CustomLayoutView::PaneTree* CustomLayoutView::PaneTree::findParentOf (const Pane* target)
{
    if (target == nullptr || isLeaf())
        return nullptr;

    // The split node is returned rather than the leaf, because closing a pane replaces the whole
    // split. A pane held by the root itself has no such node.
    if ((first->isLeaf() && first->pane.get() == target) || (second->isLeaf() && second->pane.get() == target))
        return this;

    if (auto* found = first->findParentOf (target))
        return found;

    return second->findParentOf (target);
}

bool CustomLayoutView::PaneTree::isOnFirstChain (const PaneTree* node) const noexcept
{
    for (auto* n = this; n != nullptr; n = n->first.get())
        if (n == node)
            return true;

    return false;
}

void CustomLayoutView::PaneTree::splitPane (bool vertical, Pane* target)
{
    auto* leaf = findLeaf (target);

    if (leaf == nullptr || leaf->pane == nullptr)
        return;

    if (vertical ? ! target->canSplitVertically() : ! target->canSplitHorizontally())
        return;

    auto* owner = target->getParentComponent();

    // The leaf itself becomes the split node. The existing pane only changes its owning node and
    // stays a child of the view, so just the new pane and the bar are added to the view below.
    leaf->isVertical = vertical;
    leaf->first = std::make_unique<PaneTree>();
    leaf->first->pane = std::move (leaf->pane);
    leaf->second = std::make_unique<PaneTree>();
    leaf->second->pane = std::make_unique<Pane>();
    leaf->dragBar = std::make_unique<DragBar> (*leaf);

    if (owner != nullptr)
    {
        owner->addAndMakeVisible (*leaf->second->pane);
        owner->addAndMakeVisible (*leaf->dragBar);
    }
}

void CustomLayoutView::PaneTree::closePane (Pane* target)
{
    if (isLeaf())
    {
        if (pane != nullptr && pane.get() == target)
            std::cout << "Warning: cannot close pane on self\n" << std::flush;

        return;
    }

    auto* node = findParentOf (target);

    if (node == nullptr)
        return;

    // Both children are moved out before the node is rewritten. Otherwise assigning to node->first
    // or node->second could delete the sibling while its members are still being read.
    const bool closingFirst = node->first->isLeaf() && node->first->pane.get() == target;
    auto closedLeaf = std::move (closingFirst ? node->first : node->second);
    auto sibling = std::move (closingFirst ? node->second : node->first);

    if (auto* parent = target->getParentComponent())
        parent->removeChildComponent (target);

    // The node takes the sibling's place: its pane, or its split with bar and children.
    node->dragBar = nullptr;
    // If the sibling is a leaf, the node becomes a leaf with that pane. If it is a split, the node
    // takes over its bar, direction, ratio and children: closing A beside B over C leaves B over
    // C, with their ratio, in the whole area.
    node->pane = std::move (sibling->pane);
    node->dragBar = std::move (sibling->dragBar);
    node->isVertical = sibling->isVertical;
    node->splitRatio = sibling->splitRatio;
    node->first = std::move (sibling->first);
    node->second = std::move (sibling->second);

    // The bar still points to the sibling, which is deleted below.
    if (node->dragBar != nullptr)
        node->dragBar->setNode (*node);

    // This deletes the closed pane, whose own button click may have led here, so target must not
    // be used from here on.
    closedLeaf = nullptr;
    sibling = nullptr;
}

void CustomLayoutView::PaneTree::clear (juce::Component& owner)
{
    if (dragBar != nullptr)
        owner.removeChildComponent (dragBar.get());

    dragBar = nullptr;

    if (pane != nullptr)
        owner.removeChildComponent (pane.get());

    pane = nullptr;

    // The children take their panes and bars off the owner before they are deleted. The node then
    // has the values of a new one, ready for makeSinglePane or restore.
    for (auto* child : { first.get(), second.get() })
        if (child != nullptr)
            child->clear (owner);

    first = nullptr;
    second = nullptr;
    isVertical = false;
    splitRatio = 0.5f;
}

void CustomLayoutView::PaneTree::makeSinglePane (juce::Component& owner)
{
    dragBar = nullptr;
    first = nullptr;
    second = nullptr;
    pane = std::make_unique<Pane>();
    owner.addAndMakeVisible (*pane);
}

CustomWindowLayoutState CustomLayoutView::PaneTree::getState() const
{
    // A leaf saves just its kind; what is set inside the hosted page is not part of the state. A
    // node with neither a pane nor two children gives a default state.
    if (first == nullptr && second == nullptr && pane != nullptr)
        return CustomWindowLayoutState (pane->getPageType());

    if (first != nullptr && second != nullptr)
        return CustomWindowLayoutState::makeSplit (first->getState(), second->getState(), isVertical, splitRatio);

    return {};
}

void CustomLayoutView::PaneTree::restore (const CustomWindowLayoutState& state, juce::Component& owner)
{
    // Kind 0 leaves the new pane empty with its centred chooser. The caller clears the tree first,
    // because that is what takes old panes and bars off the owner.
    if (state.split == nullptr)
    {
        makeSinglePane (owner);
        pane->setDisplay (state.pageType);
        return;
    }

    const auto& [firstState, secondState, vertical, ratio] = *state.split;
    isVertical = vertical;
    // Trees built in code or read from a file alike never lay out outside 0..1.
    splitRatio = CustomWindowLayoutState::sanitiseRatio ((double) ratio);
    first = std::make_unique<PaneTree>();
    second = std::make_unique<PaneTree>();
    dragBar = std::make_unique<DragBar> (*this);
    owner.addAndMakeVisible (*dragBar);
    pane = nullptr;
    first->restore (firstState, owner);
    second->restore (secondState, owner);
}

void CustomLayoutView::PaneTree::notifyVisibilityChanged()
{
    if (pane != nullptr)
        if (auto* page = pane->getContent())
            page->visibilityChanged();

    for (auto* child : { first.get(), second.get() })
        if (child != nullptr)
            child->notifyVisibilityChanged();
}
