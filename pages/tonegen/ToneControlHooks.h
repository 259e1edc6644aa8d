#pragma once

#include <functional>

class ConfigBaseView;

/** What the tone controls ask of the application shell, which installs the hooks at start-up.
    Until then, and in tests, they do nothing.
*/
struct ToneControlHooks
{
    /** Refreshes every page and detached window (with relayout, each is laid out again). */
    static std::function<void (bool relayout)>& refreshAllPages();

    /** A new alternate-temperament chooser page ("Alternate Temperament"), or null. */
    static std::function<ConfigBaseView* ()>& makeTemperamentChooser();
};
