/*
 * Shows a borrowed metronome page, which must outlive its stay here.
 */
#include "app/shell/MetronomeWindow.h"

#include "pages/metronome/MetronomePage.h"

MetronomeWindow::MetronomeWindow (MetronomePage& page, juce::Rectangle<int> bounds)
    : PageWindow (TRANS ("Metronome"), bounds)
{
    holdPage (&page, false);
}
