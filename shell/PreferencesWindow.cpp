/*
 * Hosts a borrowed page in a window, then calls its visibilityChanged by hand.
 */
#include "shell/PreferencesWindow.h"

#include "pages/preferences/PreferencesView.h"

PreferencesWindow::PreferencesWindow (PreferencesView& page, juce::Rectangle<int> bounds)
    : PageWindow (juce::translate ("Preferences"))
{
    holdPage (&page, false, bounds);
    page.visibilityChanged();
}
