/*
 * Builds split-pane trees, compares them, and turns them into XML and back. Reading puts a new
 * split into a node instead of changing the old one, so copies that share the old tree keep it.
 * Reading carries a depth and a node budget down the tree; writing and comparing recurse as deep
 * as the tree goes.
 */
#include "app/CustomWindowLayoutState.h"
#include "app/SettingsFile.h"
#include "audio/pitch/SafeNumber.h"

#include <cmath>

CustomWindowLayoutState CustomWindowLayoutState::makeSplit (const CustomWindowLayoutState& first,
                                                            const CustomWindowLayoutState& second,
                                                            bool isVertical, float splitRatio)
{
    CustomWindowLayoutState node;
    node.split = std::make_shared<Split> (first, second, isVertical, splitRatio);
    return node;
}

float CustomWindowLayoutState::sanitiseRatio (double storedRatio) noexcept
{
    // A ratio outside 0..1 gives negative pane sizes, and NaN has no integer size at all.
    if (std::isnan (storedRatio))
        return 0.5f;

    return (float) juce::jlimit (0.0, 1.0, storedRatio);
}

void CustomWindowLayoutState::readFromXml (const juce::XmlElement* element, CustomWindowLayoutState& state)
{
    // One counter serves the whole tree by reference, so nodes used up in the first branch are
    // gone for the second.
    int nodesLeft = maxStoredNodes;
    readFromXml (element, state, 0, nodesLeft);
}

void CustomWindowLayoutState::readFromXml (const juce::XmlElement* element, CustomWindowLayoutState& state, int depth,
                                           int& nodesLeft)
{
    // A null or too deep element ends this test before the budget is charged. Depths 0 to 15 are
    // read, and the 128th node finds the counter at 0.
    if (element == nullptr || depth >= maxStoredDepth || nodesLeft-- <= 0)
    {
        state = CustomWindowLayoutState();
        return;
    }

    if (auto* firstElement = SettingsFile::findChild (*element, "first"))
    {
        auto* secondElement = SettingsFile::findChild (*element, "second");

        if (secondElement == nullptr)
            return; // half a split: keep what the node held

        const bool isVertical = element->getBoolAttribute ("isVertical", false);
        const auto ratio = sanitiseRatio (QuorAudio::SafeNumber::attribute (*element, "splitRatio", 0.0));

        // Both start as leaves of page type 0, which is what a child holding only half a split
        // stays.
        CustomWindowLayoutState first, second;
        readFromXml (firstElement, first, depth + 1, nodesLeft);
        readFromXml (secondElement, second, depth + 1, nodesLeft);
        state.split = std::make_shared<Split> (first, second, isVertical, ratio);
        return;
    }

    state.pageType = element->getIntAttribute ("pageType", 0);
    state.split.reset();
}

juce::XmlElement* CustomWindowLayoutState::toXml (const CustomWindowLayoutState& state, const juce::String& tagName)
{
    auto* element = new juce::XmlElement (tagName);

    if (state.split == nullptr)
    {
        element->setAttribute ("pageType", state.pageType);
        return element;
    }

    const auto& [first, second, isVertical, ratio] = *state.split;
    element->setAttribute ("isVertical", isVertical ? 1 : 0);
    // The framework's plain double text: 0.5 stays "0.5".
    element->setAttribute ("splitRatio", juce::String ((double) ratio));
    // The parent element takes ownership of its children, so deleting the root frees them too.
    element->addChildElement (toXml (first, "first"));
    element->addChildElement (toXml (second, "second"));
    return element;
}

bool CustomWindowLayoutState::operator== (const CustomWindowLayoutState& other) const
{
    // Past this test both pointers are set or both are null, so checking one is enough below.
    if ((split == nullptr) != (other.split == nullptr))
        return false;

    if (split == nullptr)
        return pageType == other.pageType;

    // The children compare recursively and the ratios exactly. A split's own page type does not
    // count, just as toXml does not write it.
    return std::get<0> (*split) == std::get<0> (*other.split)
        && std::get<1> (*split) == std::get<1> (*other.split)
        && std::get<2> (*split) == std::get<2> (*other.split)
        && std::get<3> (*split) == std::get<3> (*other.split);
}
