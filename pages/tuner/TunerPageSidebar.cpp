// The tuner page's own record/play sidebar, opened by a swipe from the left edge when the
// application shell does not show its sidebar on every page.

#include "pages/tuner/TunerPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"

void TunerPage::updateRecordSidebarVisibility()
{
    const auto& config = AppState::getInstance()->config;
    setSidebarShown (! config.recordingSidebarAlwaysOn && config.recordingSidebarState != 0);
}

void TunerPage::setSidebarShown (bool shouldBeShown)
{
    if (shouldBeShown == sidebarShown)
        return;

    sidebarShown = shouldBeShown;

    if (sidebarShown)
        recordSidebar.updateButtonStates();

    recordSidebar.setVisible (sidebarShown);
    resized();
}

void TunerPage::recordPlayStateChanged (RecordPlaySidebar*)
{
    // A running recording keeps the sidebar open, so that it can be stopped.
    if (ActionBridge::isRecording())
        return;

    AppState::getInstance()->config.recordingSidebarState = 0;
    updateRecordSidebarVisibility();
}

void TunerPage::showFilesRequested (RecordPlaySidebar*)
{
    if (onShowFilesRequested)
        onShowFilesRequested();
}

//==============================================================================
void TunerPage::mouseDown (const juce::MouseEvent& e)
{
    const auto& config = AppState::getInstance()->config;
    const int edge = showHeaderControls ? temperamentButton.getX() + 80 : 0;
    swipeTracking = ! config.recordingSidebarAlwaysOn && showHeaderControls && e.x < edge
                    && juce::Component::getCurrentlyModalComponent() == nullptr;

    if (swipeTracking && ! sidebarShown)
    {
        recHintLabel.setBounds (recHintPeekBounds);
        recHintLabel.setVisible (true);
        recHintLabel.toFront (false);
    }
}

void TunerPage::mouseDrag (const juce::MouseEvent& e)
{
    if (! swipeTracking)
        return;

    auto& config = AppState::getInstance()->config;
    const int dx = e.getDistanceFromDragStartX();

    if (sidebarShown)
    {
        // A recording in progress keeps the sidebar open.
        if (dx < -30 && ! ActionBridge::isRecording())
        {
            config.recordingSidebarState = 0;
            updateRecordSidebarVisibility();
            swipeTracking = false;
        }

        return;
    }

    if (dx > 3)
        recHintLabel.setTopLeftPosition (recHintPeekBounds.getX() + juce::jlimit (0, sidebarSwipeOpenDistance, dx),
                                         recHintPeekBounds.getY());

    if (dx >= sidebarSwipeOpenDistance)
    {
        config.recordingSidebarState = 1;
        updateRecordSidebarVisibility();
        recHintLabel.setBounds (recHintRestBounds);
        recHintLabel.setVisible (false);
        swipeTracking = false;
    }
}

void TunerPage::mouseUp (const juce::MouseEvent&)
{
    if (swipeTracking)
    {
        recHintLabel.setBounds (recHintRestBounds);
        recHintLabel.setVisible (false);
    }

    swipeTracking = false;
}
