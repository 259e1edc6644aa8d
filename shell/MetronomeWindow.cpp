/*
 * Makes a borrowed page visible, hosts it in a window, then calls its visibilityChanged.
 */
#include "shell/MetronomeWindow.h"

#include "pages/metronome/MetronomePage.h"

MetronomeWindow::MetronomeWindow (MetronomePage& page, juce::Rectangle<int> bounds)
    : PageWindow ("Metronome")
{
    page.setVisible (true);
    holdPage (&page, false, bounds);
    page.visibilityChanged();
}
