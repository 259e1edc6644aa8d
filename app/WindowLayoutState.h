#pragma once

#include "app/CustomWindowLayoutState.h"
#include "app/WindowState.h"

#include <list>
#include <string>
#include <vector>

/** One open analysis window: the kind of plot it shows (numbered by the analysis page), its
    bounds and whether it is maximised.
*/
struct AnalysisWindowState
{
    int plotType = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximised = false;

    bool operator== (const AnalysisWindowState&) const = default;
};

/** One open custom layout window: its pane tree and its bounds. */
struct CustomLayoutWindowState
{
    CustomWindowLayoutState layout;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator== (const CustomLayoutWindowState&) const = default;
};

/** The arrangement of every window of the program: the main window's bounds, each detachable
    page window, the analysis windows, the custom layout windows with their pane trees, the pane
    tree of the custom layout tab and the selected main tab.

    Stored as a "WindowLayout" element inside ".config.xml". Copies share the pane trees.
*/
class WindowLayoutState
{
public:
    WindowLayoutState() = default;
    WindowLayoutState (const WindowLayoutState&) = default;
    WindowLayoutState& operator= (const WindowLayoutState&) = default;

    /** Fills the state from a "WindowLayout" element; what the element lacks keeps its value,
        except that a missing "CustomLayoutDetailState" gives a leaf of page type 0 and the
        analysis and custom window lists are rebuilt from the element (empty when absent).
        A null element leaves the state unchanged. Each window list keeps at most
        maxStoredWindows entries (each is a window opened at start-up); later ones are dropped.
    */
    static void readFromXml (const juce::XmlElement* element, WindowLayoutState& state);

    /** The most analysis or custom layout windows a stored layout opens, each list. */
    static constexpr int maxStoredWindows = 16;

    /** A "WindowLayout" element with the given "presetName". The caller owns it. */
    static juce::XmlElement* toXml (const WindowLayoutState& state, const std::string& presetName);

    bool operator== (const WindowLayoutState&) const = default;

    int mainLeft = 0;
    int mainTop = 0;
    int mainWidth = 0;
    int mainHeight = 0;
    WindowState tunerWindow;
    WindowState soundWheelWindow;
    WindowState soundGridWindow;
    WindowState soundStringWindow;
    WindowState soundKeysWindow;
    std::list<AnalysisWindowState> analysisWindows;
    WindowState metronomeWindow;
    WindowState preferencesWindow;
    WindowState layoutManagerWindow;
    CustomWindowLayoutState customLayoutDetail;
    std::list<CustomLayoutWindowState> customLayoutWindows;
    int mainWindowTab = 0;
};

/** A named window layout that the user saved; names are compared byte for byte. */
struct WindowLayoutPreset
{
    std::string name;
    WindowLayoutState state;
};

/** A named pane tree of the custom layout view; names may repeat. */
struct LayoutPreset
{
    /** Replaces the stored tree, keeping the name. */
    void setLayout (const CustomWindowLayoutState& newLayout) { layout = newLayout; }

    CustomWindowLayoutState layout;
    juce::String name;
};

/** Moves the preset at from so that it ends up at index to; indices outside the list change
    nothing. */
void moveWindowLayoutPreset (std::vector<WindowLayoutPreset>& presets, int from, int to);

/** Replaces the state of the preset of that name, or appends a new preset at the end. */
void storeWindowLayoutPreset (std::vector<WindowLayoutPreset>& presets, std::string name,
                              WindowLayoutState state);
