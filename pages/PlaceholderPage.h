#pragma once

#include "pages/ZorventaTunerPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A page that is not built yet: it shows its title on the program's dark background.
    Each page class derives from it until the page itself exists, so the tabs, windows and
    layouts of the shell work with every page kind.
*/
class PlaceholderPage : public juce::Component,
                        public ZorventaTunerPage
{
public:
    /** title is passed through juce::translate. */
    PlaceholderPage (const juce::String& componentName, const char* title);

    void paint (juce::Graphics& g) override;

    /** Replaces the title shown (passed through juce::translate). */
    void setTitle (const char* newTitle);

private:
    juce::String title;
};
