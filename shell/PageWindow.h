#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** A window that holds one page outside the main window, with the system's own title bar.
    It opens at the stored bounds, unchanged (also off screen), and its close button runs
    onCloseButton: the owner decides what closing means (attach the page again, delete or
    hide the window). The owner deletes it.
*/
class PageWindow : public juce::DocumentWindow
{
public:
    /** buttons: the title bar's buttons (DocumentWindow::TitleBarButtons flags). */
    explicit PageWindow (const juce::String& title, int buttons = DocumentWindow::allButtons);
    ~PageWindow() override;

    void closeButtonPressed() override;

    /** Lays the page out, then closes the call-outs that the new size leaves outside. */
    void resized() override;

    /** Shows the page in the window at bounds: the page gets the bounds first (unless
        giveContentBounds is false), becomes the content, the window takes the bounds, shows
        and comes to front with the keyboard focus. Owned pages are deleted with the window,
        borrowed ones only taken out. The caller then lets the page refresh. */
    void holdPage (juce::Component* page, bool owned, juce::Rectangle<int> bounds, bool giveContentBounds = true);

    /** The page shown, or null. */
    juce::Component* getPage() const { return getContentComponent(); }

    std::function<void()> onCloseButton;

private:
    std::unique_ptr<juce::Component> ownedPage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageWindow)
};
