/*
 * Hosts one component as window content, keeping a second pointer only when it must also delete
 * it; closing is left to a callback, and each resize closes call-outs left outside.
 */
#include "shell/PageWindow.h"

#include "widgets/CallOutsInWindow.h"

PageWindow::PageWindow (const juce::String& title, int buttons)
    : DocumentWindow (title, juce::Colour (0xff000000), buttons, true)
{
    setUsingNativeTitleBar (true);
    setResizable (true, false);
}

PageWindow::~PageWindow()
{
    // A borrowed page goes back to its owner untouched; an owned one is deleted here.
    clearContentComponent();
    ownedPage = nullptr;
}

void PageWindow::holdPage (juce::Component* page, bool owned, juce::Rectangle<int> bounds, bool giveContentBounds)
{
    if (owned)
        ownedPage.reset (page);

    if (page != nullptr && giveContentBounds)
        page->setBounds (bounds);

    // This also sizes the window to the page, so the wanted bounds are set after it.
    setContentNonOwned (page, true);
    setBounds (bounds);
    setVisible (true);
    toFront (true);
}

void PageWindow::closeButtonPressed()
{
    if (onCloseButton)
        onCloseButton();
}

void PageWindow::resized()
{
    juce::DocumentWindow::resized();
    CallOutsInWindow::closeThoseOutside (*this);
}
