#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Closes a panel that closes itself: ends the nearest enclosing dialog window's modal state
    with result 1, else dismisses the nearest enclosing call-out box (asynchronously), else
    hides the panel. The panel is still alive when this returns. */
void closeEnclosingPanel (juce::Component& panel);
