/*
 * Shows a borrowed preferences page, which is not deleted with the window.
 */
#include "app/shell/PreferencesWindow.h"

#include "pages/preferences/PreferencesView.h"

PreferencesWindow::PreferencesWindow (PreferencesView& page, juce::Rectangle<int> bounds)
    : PageWindow (TRANS ("Preferences"), bounds)
{
    holdPage (&page, false);
}
