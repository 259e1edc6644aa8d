#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zvtest
{

/** The first descendant of root, depth first, with the component ID, or null: how tests and
    gallery shots find the control a help bubble points at. */
inline juce::Component* findById (juce::Component& root, const juce::String& id)
{
    for (auto* child : root.getChildren())
    {
        if (child->getComponentID() == id)
            return child;
        if (auto* found = findById (*child, id))
            return found;
    }
    return nullptr;
}

} // namespace zvtest
