/*
 * Puts a newly created tone generator page for one play type into a window.
 */
#include "shell/SoundWindow.h"

#include "pages/tonegen/ToneGenPage.h"

SoundWindow::SoundWindow (int type, juce::Rectangle<int> bounds)
    : PageWindow (juce::translate ("Sound")), page (new ToneGenPage (ViewContext::program(), type, true, true)), playType (type)
{
    holdPage (page, true, bounds);
    page->visibilityChanged();
}

void SoundWindow::relayoutContent()
{
    const auto b = page->getBounds();
    // Setting unchanged bounds would not call resized(), so the size has to change first.
    page->setBounds (b.getX() + 1, b.getY() + 1, juce::jmax (0, b.getWidth() - 2), juce::jmax (0, b.getHeight() - 2));
    page->setBounds (b);
}
