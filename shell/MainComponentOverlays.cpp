// MainComponent: the full-window statistics overlays (statistics, session, practice streaks)
// with their fades, and the pitch-stretch call-out of the record sidebar.

#include "shell/MainComponent.h"

#include "app/AppState.h"
#include "pages/recording/PitchStretchView.h"
#include "pages/stats/SessionPage.h"
#include "pages/stats/StatsPage.h"
#include "pages/stats/StreaksOnboardView.h"
#include "widgets/QuorCallOutBox.h"

namespace
{
// Shared by the fade in and the fade out, so both take the same time.
constexpr int overlayFadeMs = 300;
} // namespace

void MainComponent::fadeInOverlay (juce::Component& overlay)
{
    // Already showing and opaque: a fade would only flicker.
    if (overlay.isVisible() && overlay.getAlpha() >= 1.0f)
        return;

    // Made transparent before it becomes visible, otherwise it would flash at full strength first.
    // An overlay caught half faded also starts again from 0.
    overlay.setAlpha (0.0f);
    overlay.setVisible (true);
    // Start and end bounds are the same, so only the alpha changes. Callers therefore have to set
    // the bounds before they call this.
    juce::Desktop::getInstance().getAnimator().animateComponent (&overlay, overlay.getBounds(), 1.0f, overlayFadeMs,
                                                                 false, 1.0, 1.0);
}

// Takes an overlay off this component without deleting it. The callers own the overlays and reset
// their pointers directly afterwards, which is why the fade out cannot run on the overlay itself.
void MainComponent::removeOverlay (juce::Component& overlay, bool animate)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    // Ends a fade in that may still be running. False keeps the alpha reached so far instead of
    // jumping to the end.
    animator.cancelAnimation (&overlay, false);

    // The proxy goes on fading after the overlay itself is deleted.
    if (animate && overlay.isShowing())
        animator.animateComponent (&overlay, overlay.getBounds(), 0.0f, overlayFadeMs, true, 1.0, 1.0);

    // Comes after the animation has been started, because the proxy is made from the overlay as it
    // stands in its parent.
    overlay.setVisible (false);
    removeChildComponent (&overlay);
}

//==============================================================================
void MainComponent::showStatsPage (bool show, bool animate)
{
    // Closing destroys the page rather than hiding it, so the next opening builds a new one. A
    // page that is merely hidden behind the session page is kept and used again.
    if (! show)
    {
        if (statsPage != nullptr)
        {
            removeOverlay (*statsPage, animate);
            statsPage = nullptr;
        }

        return;
    }

    if (statsPage == nullptr)
    {
        statsPage = std::make_unique<StatsPage> (ViewContext::program(), 0);
        statsPage->onClose = [safe = juce::Component::SafePointer<MainComponent> (this)]
        {
            if (safe != nullptr)
                safe->showStatsPage (false, true);
        };
        // Added without being shown, because fadeInOverlay() returns early for an overlay that is
        // already visible and opaque.
        addChildComponent (*statsPage);
    }

    statsPage->setBounds (getLocalBounds());
    statsPage->toFront (true);

    if (animate)
        fadeInOverlay (*statsPage);
    else
        statsPage->setVisible (true);

    // Has to follow the lines that make the page visible, as a component that is not showing
    // cannot take the focus.
    statsPage->grabKeyboardFocus();
}

bool MainComponent::isStatsPageVisible() const
{
    // False also while the page exists but is hidden behind the session page.
    return statsPage != nullptr && statsPage->isVisible();
}

void MainComponent::showSessionPage (SessionTimeRange range, bool liveSession, juce::int64 timedEventId)
{
    if (sessionPage == nullptr)
    {
        sessionPage = std::make_unique<SessionPage> (ViewContext::program(), range, timedEventId, true);
        const juce::Component::SafePointer<MainComponent> safe (this);
        sessionPage->onActivity = [safe]
        {
            if (safe != nullptr)
            {
                // The statistics are shown before the session page goes, so there is no moment
                // without an overlay. hideSessionPage() then finds them visible and skips its own
                // way back.
                safe->showStatsPage (true, false);
                safe->hideSessionPage (false);
            }
        };
        sessionPage->onClose = [safe]
        {
            if (safe != nullptr)
                safe->hideSessionPage (true);
        };
        addChildComponent (*sessionPage);
    }

    // An existing page still holds the values of its last use, so range, event and live state are
    // set on every call, before reloadData() fetches for them.
    sessionPage->setTimeRange (range);
    sessionPage->setEventId (timedEventId);
    sessionPage->setLive (liveSession);

    sessionPage->setBounds (getLocalBounds());
    sessionPage->toFront (true);
    sessionPage->reloadData();

    // From the statistics overlay the session page takes its place at once; the statistics
    // stay, hidden, for the way back.
    if (isStatsPageVisible())
    {
        // An earlier fade may have left the page partly transparent, so full alpha is set
        // outright.
        sessionPage->setAlpha (1.0f);
        sessionPage->setVisible (true);
        statsPage->setVisible (false);
    }
    else
    {
        fadeInOverlay (*sessionPage);
    }

    sessionPage->focusViewSwitch();
}

void MainComponent::hideSessionPage (bool animate)
{
    if (sessionPage == nullptr)
        return;

    removeOverlay (*sessionPage, animate);
    sessionPage = nullptr;

    // Back to the statistics the session page was opened from.
    if (statsPage != nullptr && ! statsPage->isVisible())
    {
        // A statistics page that exists but is hidden can only have been set aside by
        // showSessionPage(), since closing it destroys it. That is what marks the way back.
        statsPage->setAlpha (1.0f);
        statsPage->setVisible (true);
        statsPage->grabKeyboardFocus();
    }
}

void MainComponent::showStreaksOnboarding (bool show, bool animate, bool firstTime)
{
    if (show)
    {
        // Kept beside the pointer, and isOverlayShowing() needs both. When hiding, it is cleared
        // before the panel is taken away.
        streaksPanelShown = true;

        if (streaksPanel == nullptr)
        {
            // Posted: the tap that closes the panel is still being delivered to it.
            streaksPanel = std::make_unique<StreaksOnboardView> (ViewContext::program(),
                [safe = juce::Component::SafePointer<MainComponent> (this)]
                {
                    juce::MessageManager::callAsync ([safe]
                    {
                        if (safe != nullptr)
                            safe->showStreaksOnboarding (false, true, false);
                    });
                });
            addChildComponent (*streaksPanel);
        }

        streaksPanel->setBounds (0, 0, getWidth(), getHeight());
        streaksPanel->setFirstTime (firstTime);
        streaksPanel->toFront (true);

        if (animate)
            fadeInOverlay (*streaksPanel);
        else
            streaksPanel->setVisible (true);

        return;
    }

    streaksPanelShown = false;

    if (streaksPanel != nullptr)
    {
        removeOverlay (*streaksPanel, animate);
        streaksPanel = nullptr;
        // Sent only if there was a panel to remove, and after the pointer is cleared, so listeners
        // that ask isOverlayShowing() no longer count it.
        AppState::getInstance()->viewPushedBroadcaster.sendChangeMessage();
    }
}

bool MainComponent::isOverlayShowing() const
{
    return (streaksPanelShown && streaksPanel != nullptr && streaksPanel->isVisible())
        || isStatsPageVisible()
        || (sessionPage != nullptr && sessionPage->isVisible());
}

//==============================================================================
void MainComponent::showPitchStretchCallout (juce::Component* source)
{
    if (source == nullptr)
        return;

    // The view is made once and lives on between call-outs. Each box only borrows it.
    if (pitchStretchNav == nullptr)
        makeUniquePitchStretchViewNav (ViewContext::program(), pitchStretchNav);

    // Leaves a margin of 20 across and 26 down, up to 256 by 300. A width of 276 gives 256 and 275
    // gives 255; a height of 326 gives 300 and 325 gives 299.
    pitchStretchNav->setSize (getWidth() >= 276 ? 256 : getWidth() - 20, getHeight() >= 326 ? 300 : getHeight() - 26);

    auto* top = source->getTopLevelComponent();
    // The box is placed in the top-level component, so the area has to be in that component's
    // coordinates.
    const auto area = top->getLocalArea (source, source->getLocalBounds());

    // Frees the shared view from the old box, so that the new one can take it.
    if (pitchStretchCallOut != nullptr)
        pitchStretchCallOut->removeChildComponent (pitchStretchNav.get());

    // Deletes the old box first. Assigning the new one directly would build it while the old one
    // still existed.
    pitchStretchCallOut = nullptr;
    pitchStretchCallOut = std::make_unique<QuorCallOutBox> (*pitchStretchNav, area, top, QuorCallOutBox::EventFilter());
    pitchStretchCallOut->setDismissalMouseClicksAreAlwaysConsumed (true);
    // The last argument is false because pitchStretchCallOut owns the box; a modal state that
    // deleted it on closing would free it twice.
    pitchStretchCallOut->enterModalState (true, nullptr, false);
}
