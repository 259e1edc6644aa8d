/*
 * Fills a titled page window with a newly created tuner page.
 */
#include "app/shell/TunerWindow.h"

#include "pages/tuner/TunerPage.h"

TunerWindow::TunerWindow (juce::Rectangle<int> bounds) : PageWindow (TRANS ("Target Tuner"), bounds)
{
    holdPage (new TunerPage (true), true);
}
