/*
 * Reads and writes one page window's attached flag and bounds as attributes of a single element,
 * using the same five names in both directions.
 */
#include "app/WindowState.h"

void WindowState::readFromXml (const juce::XmlElement* element, WindowState& state)
{
    if (element == nullptr)
        return;

    // An element without "attached" gives a detached window, although a newly made WindowState is
    // attached.
    state.attached = element->getIntAttribute ("attached") != 0;
    state.left = element->getIntAttribute ("left");
    state.top = element->getIntAttribute ("top");
    state.width = element->getIntAttribute ("width");
    state.height = element->getIntAttribute ("height");
}

juce::XmlElement* WindowState::toXml (const WindowState& state, const juce::String& tagName)
{
    auto* element = new juce::XmlElement (tagName);
    element->setAttribute ("attached", state.attached ? 1 : 0);
    element->setAttribute ("left", state.left);
    element->setAttribute ("top", state.top);
    element->setAttribute ("width", state.width);
    element->setAttribute ("height", state.height);
    return element;
}
