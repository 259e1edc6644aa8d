/*
 * Turns a window layout into an XML element and back, and stores layouts under a name. One table
 * of tags and members drives both directions for the page windows, so they cannot drift apart.
 * Single windows missing from the element keep their present state, while the two window lists are
 * rebuilt from scratch.
 */
#include "app/WindowLayoutState.h"
#include "app/SettingsFile.h"

namespace
{
    // The page windows with their element tags, in the order they are written.
    struct WindowSlot
    {
        // The tag is what saved layouts are searched by. After a rename, older elements no longer
        // match and that window silently keeps the state it had.
        const char* tag;
        // A pointer to member rather than to an object, so the same constant table serves the
        // state being filled and the const state being written.
        WindowState WindowLayoutState::* member;
    };

    constexpr WindowSlot windowSlots[] = {
        { "TunerWindowState",         &WindowLayoutState::tunerWindow },
        { "SoundWheelWindowState",    &WindowLayoutState::soundWheelWindow },
        { "SoundStringWindowState",   &WindowLayoutState::soundStringWindow },
        { "SoundGridWindowState",     &WindowLayoutState::soundGridWindow },
        { "SoundKeysWindowState",     &WindowLayoutState::soundKeysWindow },
        { "PreferencesWindowState",   &WindowLayoutState::preferencesWindow },
        { "LayoutManagerWindowState", &WindowLayoutState::layoutManagerWindow },
        { "MetronomeWindowState",     &WindowLayoutState::metronomeWindow },
    };

    void setBounds (juce::XmlElement& e, int left, int top, int width, int height)
    {
        e.setAttribute ("left", left);
        e.setAttribute ("top", top);
        e.setAttribute ("width", width);
        e.setAttribute ("height", height);
    }
}

void WindowLayoutState::readFromXml (const juce::XmlElement* element, WindowLayoutState& state)
{
    if (element == nullptr)
        return;

    // A missing child arrives as null, which WindowState::readFromXml ignores.
    for (const auto& slot : windowSlots)
        WindowState::readFromXml (SettingsFile::findChild (*element, slot.tag), state.*(slot.member));

    if (auto* detail = SettingsFile::findChild (*element, "CustomLayoutDetailState"))
        CustomWindowLayoutState::readFromXml (detail, state.customLayoutDetail);
    else
        state.customLayoutDetail = CustomWindowLayoutState();

    state.mainWindowTab = element->getIntAttribute ("mainWindowTab", state.mainWindowTab);

    // Cleared before the lookup, so that reading into a state already in use does not append to
    // its old windows.
    state.analysisWindows.clear();
    if (auto* list = SettingsFile::findChild (*element, "AnalysisWindowStates"))
    {
        for (auto* item : list->getChildIterator())
        {
            // Tested before the append: with 16 entries stored, the 17th item ends the loop.
            if ((int) state.analysisWindows.size() >= maxStoredWindows)
                break;

            // A fresh entry for each item; attributes the item lacks read as 0 or false, unlike
            // mainWindowTab above, which falls back to its present value.
            AnalysisWindowState w;
            w.plotType = item->getIntAttribute ("plotType");
            w.maximised = item->getBoolAttribute ("plotMaximised");
            w.left = item->getIntAttribute ("left");
            w.top = item->getIntAttribute ("top");
            w.width = item->getIntAttribute ("width");
            w.height = item->getIntAttribute ("height");
            state.analysisWindows.push_back (w);
        }
    }

    state.customLayoutWindows.clear();
    if (auto* list = SettingsFile::findChild (*element, "CustomLayoutWindowStates"))
    {
        for (auto* item : list->getChildIterator())
        {
            if ((int) state.customLayoutWindows.size() >= maxStoredWindows)
                break;

            CustomLayoutWindowState w;
            // The item itself is the root of the pane tree and also carries the bounds, matching
            // how toXml writes it.
            CustomWindowLayoutState::readFromXml (item, w.layout);
            w.left = item->getIntAttribute ("left");
            w.top = item->getIntAttribute ("top");
            w.width = item->getIntAttribute ("width");
            w.height = item->getIntAttribute ("height");
            state.customLayoutWindows.push_back (w);
        }
    }

    // Without this element the main window's bounds stay as they were, but an element that lacks
    // one attribute sets that value to 0.
    if (auto* bounds = SettingsFile::findChild (*element, "MainWindowBounds"))
    {
        state.mainLeft = bounds->getIntAttribute ("left");
        state.mainTop = bounds->getIntAttribute ("top");
        state.mainWidth = bounds->getIntAttribute ("width");
        state.mainHeight = bounds->getIntAttribute ("height");
    }
}

// Children are handed to the parent element, which then owns and deletes them, so the caller frees
// only the returned root.
juce::XmlElement* WindowLayoutState::toXml (const WindowLayoutState& state, const std::string& presetName)
{
    auto* element = new juce::XmlElement ("WindowLayout");
    element->setAttribute ("presetName", juce::String::fromUTF8 (presetName.c_str()));
    element->setAttribute ("mainWindowTab", state.mainWindowTab);

    auto* bounds = element->createNewChildElement ("MainWindowBounds");
    setBounds (*bounds, state.mainLeft, state.mainTop, state.mainWidth, state.mainHeight);

    for (const auto& slot : windowSlots)
        element->addChildElement (WindowState::toXml (state.*(slot.member), slot.tag));

    element->addChildElement (CustomWindowLayoutState::toXml (state.customLayoutDetail, "CustomLayoutDetailState"));

    // The list element is written even when there are no windows. The limit of maxStoredWindows is
    // applied on reading, not here: 20 windows are all written and the first 16 come back.
    auto* analysis = element->createNewChildElement ("AnalysisWindowStates");
    for (const auto& w : state.analysisWindows)
    {
        auto* item = analysis->createNewChildElement ("Item");
        item->setAttribute ("plotType", w.plotType);
        item->setAttribute ("plotMaximised", w.maximised ? 1 : 0);
        setBounds (*item, w.left, w.top, w.width, w.height);
    }

    auto* custom = element->createNewChildElement ("CustomLayoutWindowStates");
    for (const auto& w : state.customLayoutWindows)
    {
        // The bounds go onto the element that toXml has just made for the pane tree, not into a
        // child of it.
        auto* item = CustomWindowLayoutState::toXml (w.layout, "Layout");
        setBounds (*item, w.left, w.top, w.width, w.height);
        custom->addChildElement (item);
    }

    return element;
}

// Searches from the front and replaces the first match in place, so a preset saved again keeps its
// position in the list.
void storeWindowLayoutPreset (std::vector<WindowLayoutPreset>& presets, std::string name, WindowLayoutState state)
{
    for (auto& preset : presets)
    {
        if (preset.name == name)
        {
            preset.state = std::move (state);
            return;
        }
    }

    presets.push_back ({ std::move (name), std::move (state) });
}
