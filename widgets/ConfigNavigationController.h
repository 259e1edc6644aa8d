#pragma once

#include "ConfigBaseView.h"
#include "QuorTextButton.h"
#include "VisualTouchInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Shows a stack of options pages one at a time in a scrolling viewport, under a header with
    a back button and the top page's title.

    The controller owns every page pushed onto it; whoever creates a controller pushes its
    first page at once. The back button reads "< " + the short title of the page below, and on
    the first page "Done", which closes the controller: it ends an enclosing dialog window with
    result 1, else dismisses an enclosing call-out box, else hides itself. Each page gets back
    the scroll position it had when a sub-page covered it.

    Subclasses extend the layout and header operations and call the versions here.
*/
class ConfigNavigationController : public juce::Component,
                                   public juce::Button::Listener
{
public:
    /** title is shown as given (callers translate it); the pages pushed later work in the
        same context. */
    ConfigNavigationController (ViewContext context, const juce::String& title);
    ~ConfigNavigationController() override;

    /** Pushes subView (taking ownership) and shows it, telling the context that a view was
        pushed; fromView is not used. */
    virtual void pushView (ConfigBaseView* fromView, ConfigBaseView* subView);
    /** Pops and deletes the top page; with fewer than two pages nothing happens. */
    virtual void popView();
    virtual void updateLayout();
    /** Refreshes the top page's state, the title and the back button. */
    virtual void updateHeader();
    /** Pops, or closes on the first page while the back button shows; false when neither. */
    virtual bool goBack();
    /** Called after every pop and when the controller closes itself; raises the
        remote-control close request. */
    virtual void notifyViewClosed();
    /** Called last when the controller has closed itself. */
    virtual void closed() {}
    /** The top page's content height + 48; 120 without a page. */
    virtual int getPreferredHeight();

    ConfigBaseView* getCurrentView() const noexcept { return viewStack.getLast(); }
    int getNumViews() const noexcept { return viewStack.size(); }

    void resized() override;
    void buttonClicked (juce::Button*) override;

    /** The close request that the remote-control commands page watches: raised by
        notifyViewClosed, cleared by that page. Message thread only. */
    static bool isCloseRequested() noexcept { return closeRequested; }
    static void setCloseRequested (bool requested) noexcept { closeRequested = requested; }

    /** Show "Done" on the first page. */
    bool doneButtonEnabled = true;
    /** Show the header row while only one page is on the stack. */
    bool showHeaderAtRoot = true;

    juce::Label& getTitleLabel() noexcept { return *titleLabel; }
    QuorTextButton& getBackButton() noexcept { return *backButton; }
    juce::Viewport& getViewport() noexcept { return *viewport; }

protected:
    void close();

    const ViewContext context;
    void applyScrolling (ConfigBaseView& page);

    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<QuorTextButton> backButton;
    juce::OwnedArray<ConfigBaseView> viewStack;
    std::unique_ptr<juce::Viewport> viewport;
    juce::FlexBox layoutBox;
    juce::FlexBox headerBox;
    std::unique_ptr<VisualTouchInterface> touchOverlay;

private:
    static inline bool closeRequested = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfigNavigationController)
};
