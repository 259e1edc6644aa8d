/*
 * Takes a controller through its stack of pages and checks header, back button, viewport and page
 * sizes after pushes and pops. The controller owns the pages pushed onto it, keeps the lowest one,
 * and treats going back from that one as closing. How closing ends depends on the surroundings: a
 * plain parent, a modal dialog or a call-out box. The close request is a static flag shared by all
 * controllers, so the tests that close one lower the flag again at the end.
 */
#include "WidgetTestSupport.h"

#include "widgets/ConfigNavigationController.h"

#include <gtest/gtest.h>

using widgettest::pump;
using widgettest::TestWindow;

namespace
{
// A name such as "Root" gives the title "Root title" for the header and the short title "Root" for
// the back button of the page above. The flag behind deletedFlag must outlive the page, because
// the destructor writes to it.
struct Page : ConfigBaseView
{
    Page (const juce::String& name, int numRows, bool fills = false, bool* deletedFlag = nullptr)
        : ConfigBaseView (ViewContext::program()), fillsWholeViewport (fills), deleted (deletedFlag)
    {
        title = name + " title";
        shortTitle = name;
        for (int i = 0; i < numRows; ++i)
            addClickableRow (i, name + " " + juce::String (i));
    }
    ~Page() override
    {
        if (deleted != nullptr)
            *deleted = true;
    }
    bool fillsViewport() override { return fillsWholeViewport; }
    void updateState() override { ++stateUpdates; }

    bool fillsWholeViewport;
    bool* deleted;
    int stateUpdates = 0;
};

struct CountingController : ConfigNavigationController
{
    CountingController() : ConfigNavigationController (ViewContext::program(), "Options") {}
    void closed() override { ++closedCount; }
    int closedCount = 0;
};
} // namespace

TEST (ConfigNavigationController, HeaderAndBackButtonFollowTheStackAndTheFlags)
{
    ConfigNavigationController controller (ViewContext::program(), "Options");
    EXPECT_EQ (controller.getPreferredHeight(), 120);
    EXPECT_EQ (controller.getBackButton().getButtonText(), "Done");

    auto* root = new Page ("Root", 5);
    controller.pushView (nullptr, root);
    controller.setSize (320, 400);
    EXPECT_EQ (controller.getPreferredHeight(), 5 * 36 + 48);
    EXPECT_TRUE (controller.getBackButton().isVisible());
    EXPECT_EQ (controller.getBackButton().getButtonText(), "Done");
    EXPECT_EQ (controller.getTitleLabel().getText(), "Root title");
    EXPECT_GT (root->stateUpdates, 0);
    EXPECT_EQ (controller.getViewport().getY(), 2 + 40 + 2);

    controller.doneButtonEnabled = false;
    // The flag is a plain field, so setting it changes nothing on screen until the header is
    // updated.
    controller.updateHeader();
    EXPECT_FALSE (controller.getBackButton().isVisible());
    // The result false tells that there was nothing to do: no page lies below and closing is
    // switched off.
    EXPECT_FALSE (controller.goBack());

    // Without the header at the root the viewport takes the whole height.
    controller.showHeaderAtRoot = false;
    controller.updateLayout();
    controller.updateHeader();
    // The controller's size stays the same here, so resized() is called by hand; setting an
    // unchanged size would not trigger it.
    controller.resized();
    EXPECT_EQ (controller.getViewport().getBounds(), controller.getLocalBounds());
    EXPECT_FALSE (controller.getTitleLabel().isVisible());

    // A second page brings the header back; the back button names the page below.
    root->pushView (new Page ("Second", 3));
    EXPECT_EQ (controller.getNumViews(), 2);
    // Both flags are still false, but they count only at the root: with two pages the viewport
    // starts at 2 + 40 + 2 = 44 again and the back button shows.
    EXPECT_EQ (controller.getViewport().getY(), 44);
    EXPECT_TRUE (controller.getBackButton().isVisible());
    EXPECT_EQ (controller.getBackButton().getButtonText(), "< Root");
    EXPECT_EQ (controller.getTitleLabel().getText(), "Second title");

    controller.getCurrentView()->pushView (new Page ("Third", 3));
    EXPECT_EQ (controller.getBackButton().getButtonText(), "< Second");
    EXPECT_EQ (controller.getTitleLabel().getText(), "Third title");

    EXPECT_TRUE (controller.goBack());
    EXPECT_EQ (controller.getBackButton().getButtonText(), "< Root");
    EXPECT_EQ (controller.getTitleLabel().getText(), "Second title");
}

TEST (ConfigNavigationController, PagesOutsideAControllerDoNotPushOrGoBack)
{
    bool deleted = false;
    Page lonely ("Lonely", 2);
    // Ownership stays in the unique_ptr, since a page without a controller has nobody to hand it
    // to. Had pushView taken or deleted the page, the reset below would delete it a second time.
    auto sub = std::make_unique<Page> ("Sub", 1, false, &deleted);
    lonely.pushView (sub.get());
    lonely.goBack();
    EXPECT_EQ (sub->getParentComponent(), nullptr);
    sub.reset();
    EXPECT_TRUE (deleted);
}

TEST (ConfigNavigationController, PoppingDeletesThePageAndRestoresTheScrollPosition)
{
    ConfigNavigationController controller (ViewContext::program(), "Options");
    auto* root = new Page ("Root", 30);
    controller.pushView (nullptr, root);
    controller.setSize (300, 400);

    // A tall page leaves room for the scroll bar; a short one gets the full width.
    auto& viewport = controller.getViewport();
    EXPECT_EQ (root->getWidth(), 300 - (viewport.getScrollBarThickness() + 4));
    EXPECT_EQ (root->getHeight(), 30 * 36);

    viewport.setViewPosition (0, 300);
    bool subDeleted = false;
    root->pushView (new Page ("Short", 2, false, &subDeleted));
    // The scroll position is kept in the page that gets covered, and the new page starts at the
    // top. Its two rows of 36 fit without scrolling, hence the full width.
    EXPECT_EQ (root->savedScrollY, 300);
    EXPECT_EQ (controller.getCurrentView()->getWidth(), 300);
    EXPECT_EQ (viewport.getViewPositionY(), 0);

    controller.popView();
    EXPECT_TRUE (subDeleted);
    EXPECT_EQ (controller.getCurrentView(), root);
    EXPECT_EQ (viewport.getViewedComponent(), root);
    EXPECT_EQ (viewport.getViewPositionY(), 300);

    // One page left: popping does nothing.
    controller.popView();
    EXPECT_EQ (controller.getNumViews(), 1);
}

TEST (ConfigNavigationController, AFillingPageHasTheViewportsSizeAndNoScrolling)
{
    ConfigNavigationController controller (ViewContext::program(), "Options");
    auto* root = new Page ("Root", 30);
    controller.pushView (nullptr, root);
    controller.setSize (300, 400);
    auto& viewport = controller.getViewport();
    EXPECT_TRUE (viewport.isVerticalScrollBarShown());

    root->pushView (new Page ("Editor", 1, true));
    auto* editor = controller.getCurrentView();
    // One row would need only 36 pixels, yet the page takes the viewport's whole size, so there is
    // nothing to scroll.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, viewport.getWidth(), viewport.getHeight()));
    EXPECT_FALSE (viewport.isVerticalScrollBarShown());
    EXPECT_FALSE (viewport.isHorizontalScrollBarShown());
    EXPECT_EQ (viewport.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::never);

    // The scroll settings belong to the one viewport that the pages share, so popping has to put
    // them back for the tall root page.
    controller.popView();
    EXPECT_TRUE (viewport.isVerticalScrollBarShown());
    EXPECT_FALSE (viewport.isHorizontalScrollBarShown());
    EXPECT_EQ (viewport.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all);
}

TEST (ConfigNavigationController, DoneOutsideAnyBoxHidesTheControllerAndRaisesTheCloseRequest)
{
    juce::Component holder;
    holder.setSize (300, 300);
    CountingController controller;
    controller.pushView (nullptr, new Page ("Root", 3));
    controller.setBounds (holder.getLocalBounds());
    holder.addAndMakeVisible (controller);
    TestWindow window (holder);

    // Popping raises the request too.
    controller.getCurrentView()->pushView (new Page ("Sub", 2));
    ConfigNavigationController::setCloseRequested (false);
    // The controller fills the holder from 0, 0, so the button's bounds in it serve as window
    // coordinates unchanged.
    window.click (controller.getBackButton().getBounds().getCentre().toFloat());
    pump (20);
    EXPECT_EQ (controller.getNumViews(), 1);
    EXPECT_TRUE (ConfigNavigationController::isCloseRequested());
    EXPECT_TRUE (controller.isVisible());

    ConfigNavigationController::setCloseRequested (false);
    window.click (controller.getBackButton().getBounds().getCentre().toFloat());
    pump (20);
    EXPECT_FALSE (controller.isVisible());
    EXPECT_TRUE (ConfigNavigationController::isCloseRequested());
    // One call for two clicks: the first only popped a page.
    EXPECT_EQ (controller.closedCount, 1);
    ConfigNavigationController::setCloseRequested (false);
}

TEST (ConfigNavigationController, DoneEndsAnEnclosingDialogWithResultOneOrDismissesACallOut)
{
    // In a modal dialog window.
    {
        auto* controller = new CountingController();
        controller->pushView (nullptr, new Page ("Root", 3));
        controller->setSize (300, 300);
        juce::DialogWindow dialog ("Options", juce::Colours::black, false, false);
        dialog.setUsingNativeTitleBar (false);
        dialog.setContentOwned (controller, true);
        dialog.addToDesktop (0);
        dialog.setVisible (true);
        int result = -1;
        // The last argument is false because the dialog lives on the stack and must not delete
        // itself. The callback writes to result, which starts at -1 so that the expected 1 can
        // only come from the dialog.
        dialog.enterModalState (false, juce::ModalCallbackFunction::create ([&result] (int r) { result = r; }), false);
        pump (30);
        EXPECT_TRUE (controller->goBack());
        // The modal callback comes through the message loop, so result is read only after pumping.
        pump (50);
        EXPECT_EQ (result, 1);
        EXPECT_FALSE (dialog.isCurrentlyModal());
        EXPECT_EQ (controller->closedCount, 1);
    }

    // In a call-out box: a real click on "Done" closes the box.
    juce::Component holder;
    holder.setSize (500, 500);
    TestWindow window (holder);
    auto controller = std::make_unique<ConfigNavigationController> (ViewContext::program(), "Options");
    controller->pushView (nullptr, new Page ("Root", 3));
    controller->setSize (300, 250);
    // Weak pointers are needed because the box and its content go by themselves: the move empties
    // the unique_ptr, and a plain pointer would dangle after the click.
    juce::Component::SafePointer<ConfigNavigationController> alive (controller.get());
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (controller), { 200, 10, 40, 20 }, &window.getWindow());
    juce::Component::SafePointer<juce::CallOutBox> boxAlive (&box);
    pump (50);
    ASSERT_NE (alive, nullptr);
    auto& done = alive->getBackButton();
    window.click (window.getWindow().getLocalPoint (&done, done.getLocalBounds().getCentre()).toFloat());
    pump (150);
    EXPECT_EQ (boxAlive, nullptr) << "the call-out box stayed open";
    EXPECT_EQ (alive, nullptr);
    ConfigNavigationController::setCloseRequested (false);
}
