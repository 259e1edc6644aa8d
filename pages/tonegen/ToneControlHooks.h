#pragma once

#include "app/ViewContext.h"

#include <functional>

class ConfigBaseView;

namespace juce { class Component; }

/** What the tone controls ask of the application shell, which installs the hooks at start-up.
    Until then, and in tests, they do nothing.
*/
struct ToneControlHooks
{
    /** Refreshes every page and detached window (with relayout, each is laid out again). */
    static std::function<void (bool relayout)>& refreshAllPages();

    /** A new alternate-temperament chooser page ("Alternate Temperament") in the given
        context, or null. */
    static std::function<ConfigBaseView* (ViewContext)>& makeTemperamentChooser();

    /** Opens the recordings ("Show Files" of a page's record/play strip). */
    static std::function<void()>& showFiles();

    /** The tempo and pitch options at the source ("Tempo + Pitch" of the record/play strip). */
    static std::function<void (juce::Component* source)>& showPitchStretchCallout();

    /** The statistics box of a Sound page was tapped: the practice timer menu at the source. */
    static std::function<void (juce::Component* source)>& showPracticeTimerMenu();

    /** The statistics box of a Sound page was held: the statistics options at the source. */
    static std::function<void (juce::Component* source)>& showPitchStatsOptions();
};
