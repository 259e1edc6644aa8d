/*
 * Provides the shared behaviour of windows that hold a single page, owned or borrowed. Subclasses
 * call holdPage from their constructors, and closing is left entirely to onCloseButton.
 */
#include "app/shell/PageWindow.h"

PageWindow::PageWindow (const juce::String& title, juce::Rectangle<int> bounds)
    : DocumentWindow (title, juce::Colour (0xff000000), DocumentWindow::allButtons, true)
{
    setUsingNativeTitleBar (true);
    setResizable (true, false);
    setResizeLimits (200, 200, 10000, 10000);
    setBounds (bounds);
    setVisible (true);
}

PageWindow::~PageWindow()
{
    // A borrowed page goes back to its owner untouched; an owned one is deleted here.
    clearContentComponent();
}

void PageWindow::holdPage (juce::Component* page, bool owned)
{
    const auto bounds = getBounds();

    if (owned)
        setContentOwned (page, false);
    else
        setContentNonOwned (page, false);

    // A borrowed page may arrive hidden, because its tab container hides it along with the tab.
    if (page != nullptr)
        page->setVisible (true);

    // Restores the window's bounds in case taking in the page changed them.
    setBounds (bounds);
}

void PageWindow::closeButtonPressed()
{
    // With no callback set, the close button does nothing.
    if (onCloseButton)
        onCloseButton();
}
