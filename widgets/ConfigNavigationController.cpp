#include "ConfigNavigationController.h"

#include "PanelClosing.h"

ConfigNavigationController::ConfigNavigationController (ViewContext c, const juce::String& title)
    : context (c)
{
    viewport = std::make_unique<juce::Viewport> (juce::String());
    viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    titleLabel = std::make_unique<juce::Label> (juce::String(), title);
    titleLabel->setJustificationType (juce::Justification::centred);
    backButton = std::make_unique<QuorTextButton> (juce::String());
    backButton->setButtonText (juce::translate ("Done"));
    backButton->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff000000));
    const auto blue = juce::Colour::fromFloatRGBA (0.4f, 0.8f, 1.0f, 1.0f);
    backButton->setColour (juce::TextButton::buttonOnColourId, blue);
    backButton->setColour (juce::TextButton::textColourOffId, blue);
    backButton->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff020202));
    backButton->setColour (QuorTextButton::outlineColourId, juce::Colours::transparentBlack);
    backButton->addListener (this);
    touchOverlay = std::make_unique<VisualTouchInterface> (context);

    addAndMakeVisible (*viewport);
    addAndMakeVisible (*titleLabel);
    addAndMakeVisible (*backButton);
    addAndMakeVisible (*touchOverlay);
    addMouseListener (touchOverlay.get(), true);
}

ConfigNavigationController::~ConfigNavigationController()
{
    removeMouseListener (touchOverlay.get());
    touchOverlay.reset();
    layoutBox.items.clear();
    headerBox.items.clear();
    viewport.reset();
    viewStack.clear (true);   // top page first
    backButton.reset();
    titleLabel.reset();
}

void ConfigNavigationController::applyScrolling (ConfigBaseView& page)
{
    if (page.fillsViewport())
    {
        viewport->setScrollBarsShown (false, false, false, false);
        viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    }
    else
    {
        viewport->setScrollBarsShown (true, false, false, false);
        viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    }
}

void ConfigNavigationController::pushView (ConfigBaseView*, ConfigBaseView* subView)
{
    if (subView == nullptr)
        return;
    if (auto* top = getCurrentView())
        top->savedScrollY = viewport->getViewPositionY();
    viewStack.add (subView);
    viewport->setViewedComponent (subView, false);
    applyScrolling (*subView);
    context.shared().viewPushedBroadcaster.sendChangeMessage();
    updateLayout();
    updateHeader();
    resized();
}

void ConfigNavigationController::popView()
{
    if (viewStack.size() < 2)
        return;
    auto* top = viewStack.getLast();
    auto* below = viewStack[viewStack.size() - 2];
    viewport->setViewedComponent (below, false);
    if (auto* header = top->getHeaderComponent(); header != nullptr && header->getParentComponent() == this)
        removeChildComponent (header);
    viewStack.removeLast (1, true);
    titleLabel->setText (below->getTitle(), juce::dontSendNotification);
    applyScrolling (*below);
    notifyViewClosed();
    updateLayout();
    updateHeader();
    resized();
    viewport->setViewPosition (viewport->getViewPositionX(), below->savedScrollY);
}

void ConfigNavigationController::updateLayout()
{
    layoutBox.items.clear();
    layoutBox.flexDirection = juce::FlexBox::Direction::column;
    auto* top = getCurrentView();
    if (viewStack.size() > 1 || showHeaderAtRoot)
    {
        headerBox.items.clear();
        headerBox.flexDirection = juce::FlexBox::Direction::row;
        auto sized = [] (juce::FlexItem item, float minWidth, float grow)
        { return item.withMinWidth (minWidth).withMinHeight (40.0f).withMargin (1.0f).withFlex (grow, 1.0f); };
        headerBox.items.add (sized (juce::FlexItem (*backButton), 80.0f, 0.0f));
        headerBox.items.add (sized (juce::FlexItem (*titleLabel), 60.0f, 1.0f));
        auto* header = top != nullptr ? top->getHeaderComponent() : nullptr;
        if (header != nullptr)
        {
            if (header->getParentComponent() != this)
                addAndMakeVisible (header);
            headerBox.items.add (sized (juce::FlexItem (*header), 80.0f, 0.0f));
        }
        else
        {
            // Keeps the title centred.
            headerBox.items.add (sized (juce::FlexItem(), 80.0f, 0.0f));
        }
        layoutBox.items.add (juce::FlexItem (headerBox).withMinWidth (100.0f).withMinHeight (40.0f).withMargin (2.0f).withFlex (0.0f, 1.0f));
    }
    layoutBox.items.add (juce::FlexItem (*viewport).withMinWidth (100.0f).withMinHeight (40.0f).withFlex (1.0f, 1.0f));
    if (top != nullptr)
        top->updateLayout();
}

void ConfigNavigationController::updateHeader()
{
    auto* top = getCurrentView();
    if (top == nullptr)
        return;
    top->updateState();
    titleLabel->setText (top->getTitle(), juce::dontSendNotification);
    if (viewStack.size() == 1)
    {
        const bool showDone = doneButtonEnabled && showHeaderAtRoot;
        if (showDone)
            backButton->setButtonText (juce::translate ("Done"));
        backButton->setVisible (showDone);
        titleLabel->setVisible (showHeaderAtRoot);
    }
    else
    {
        backButton->setButtonText ("< " + viewStack[viewStack.size() - 2]->getShortTitle());
        backButton->setVisible (true);
        titleLabel->setVisible (true);
    }
}

void ConfigNavigationController::resized()
{
    layoutBox.performLayout (getLocalBounds().toFloat());
    if (auto* top = getCurrentView())
    {
        if (top->fillsViewport())
        {
            top->setBounds (0, 0, viewport->getWidth(), viewport->getHeight());
        }
        else
        {
            const int height = top->getContentHeight();
            const int scrollBar = viewport->getHeight() < height ? viewport->getScrollBarThickness() + 4 : 0;
            top->setBounds (0, 0, getWidth() - scrollBar, height);
        }
        top->resized();
    }
    touchOverlay->setBounds (getLocalBounds());
}

void ConfigNavigationController::close()
{
    closeEnclosingPanel (*this);
    notifyViewClosed();
    closed();
}

bool ConfigNavigationController::goBack()
{
    if (viewStack.size() >= 2)
    {
        popView();
        return true;
    }
    if (viewStack.size() == 1 && backButton->isVisible())
    {
        close();
        return true;
    }
    return false;
}

void ConfigNavigationController::notifyViewClosed()
{
    setCloseRequested (true);
}

int ConfigNavigationController::getPreferredHeight()
{
    if (auto* top = getCurrentView())
        return top->getContentHeight() + 48;
    return 120;
}

void ConfigNavigationController::buttonClicked (juce::Button* button)
{
    if (button != backButton.get())
        return;
    if (viewStack.size() == 1)
        close();
    else
        popView();
}
