#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A window that holds one page outside the main window. It opens at the given bounds,
    unchanged, and its close button runs onCloseButton (the owner decides what closing means:
    attach the page again, delete or hide the window). The owner deletes it.
*/
class PageWindow : public juce::DocumentWindow
{
public:
    PageWindow (const juce::String& title, juce::Rectangle<int> bounds);
    ~PageWindow() override;

    void closeButtonPressed() override;

    /** Hands the page to the window: owned pages are deleted with it, borrowed ones only
        taken out. */
    void holdPage (juce::Component* page, bool owned);

    /** The page shown, or null. */
    juce::Component* getPage() const { return getContentComponent(); }

    std::function<void()> onCloseButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageWindow)
};
