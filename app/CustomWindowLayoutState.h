#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <tuple>

/** One node of a split-pane tree of the custom layout view.

    A leaf shows one page (pageType, numbered by the custom layout view). A node with a split is a
    divided pane: its two children, whether the division is vertical and the split ratio. Copies
    share the split tree through the shared pointer. ZVConfig names this type
    ZVConfig::CustomWindowLayoutState.
*/
class CustomWindowLayoutState
{
public:
    /** (first, second, isVertical, splitRatio) */
    using Split = std::tuple<CustomWindowLayoutState, CustomWindowLayoutState, bool, float>;

    CustomWindowLayoutState() = default;
    explicit CustomWindowLayoutState (int leafPageType) : pageType (leafPageType) {}

    /** A divided pane of the two given nodes. */
    static CustomWindowLayoutState makeSplit (const CustomWindowLayoutState& first,
                                              const CustomWindowLayoutState& second,
                                              bool isVertical, float splitRatio);

    bool isLeaf() const noexcept { return split == nullptr; }

    /** Reads a node element.
        A null element gives a leaf of page type 0, and so does every node below
        maxStoredDepth levels and every node after the first maxStoredNodes (in reading
        order, first child before second), so that a hostile file can make the tree neither
        arbitrarily deep nor arbitrarily wide.
        A split's "splitRatio" is limited to 0..1 (NaN reads as 0.5). An element with a "first" child is a split and
        needs a "second" child too, else the node is left unchanged; a split keeps its page type.
        Any other element becomes a leaf of its "pageType" attribute (0 when missing).
    */
    static void readFromXml (const juce::XmlElement* element, CustomWindowLayoutState& state);

    /** The deepest tree a stored layout can give: nodes further down read as empty leaves. */
    static constexpr int maxStoredDepth = 16;

    /** The most nodes a stored tree gives (127 nodes: 64 panes); later ones read as empty leaves. */
    static constexpr int maxStoredNodes = 127;

    /** A stored split ratio made usable: NaN gives 0.5, anything else is limited to 0..1. */
    static float sanitiseRatio (double storedRatio) noexcept;

    /** Writes the node under the given tag: a leaf as "pageType", a split as "isVertical",
        "splitRatio" and the children "first" and "second". The caller owns the element.
    */
    static juce::XmlElement* toXml (const CustomWindowLayoutState& state, const juce::String& tagName);

    /** Deep comparison of the two trees. */
    bool operator== (const CustomWindowLayoutState& other) const;

    int pageType = 0;
    std::shared_ptr<Split> split;

private:
    static void readFromXml (const juce::XmlElement* element, CustomWindowLayoutState& state, int depth, int& nodesLeft);
};
