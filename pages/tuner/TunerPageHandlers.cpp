// The tuner page's buttons and the pop-ups they open: mode and range, key and temperament,
// the reference tones and their intervals, and the transposition chooser.

#include "pages/tuner/TunerPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/DroneFollower.h"
#include "pages/tonegen/KeyTemperamentNavView.h"
#include "pages/common/TransposeChooser.h"
#include "widgets/ModeRangeView.h"
#include "widgets/QuorCallOutBox.h"

#include <cmath>

// The button is told apart by its address, and one that matches no branch is ignored. The toggle
// branches read the button's own state and pass it on, so nothing here flips a second copy.
void TunerPage::buttonClicked (juce::Button* button)
{
    auto* state = &context.shared();

    if (button == &showPlayRecButton)
    {
        setSidebarShown (! sidebarShown);
    }
    else if (button == &modeButton)
    {
        showModeRangeView();
    }
    else if (button == &pitchRefButton)
    {
        // The engine follows the button, so that a page hidden while it is on always ends it.
        if (auto* follower = context.follower())
            follower->setAnalyzeOutput (pitchRefButton.getToggleState());

        updateLabels();
    }
    else if (button == &holdFirstButton)
    {
        if (auto* follower = context.follower())
            follower->setHoldFirst (holdFirstButton.getToggleState());
    }
    else if (button == &tunerModeButton)
    {
        if (onStringTunerRequested)
            onStringTunerRequested();

        updateLabels();
    }
    else if (button == &keyFollowButton)
    {
        state->config.listen_key_follow = keyFollowButton.getToggleState();
    }
}

//==============================================================================
void TunerPage::showInCallOut (std::unique_ptr<juce::Component> content, juce::Rectangle<int> pageArea)
{
    // One box at a time: a newer one replaces the old.
    if (auto* open = callOut.getComponent())
        open->dismiss();

    // The box is placed inside the top-level component, so the page area has to be converted to
    // that component's coordinates first.
    auto* top = getTopLevelComponent();
    const auto area = top->getLocalArea (this, pageArea);
    auto& box = QuorCallOutBox::launchAsynchronously (std::move (content), area, top, {});
    // The click that closes the box goes no further, so it doesn't also press whatever lies under
    // it.
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    callOut = &box;
}

void TunerPage::showInCallOut (std::unique_ptr<juce::Component> content, juce::Component& target)
{
    showInCallOut (std::move (content), getLocalArea (&target, target.getLocalBounds()));
}

void TunerPage::showTransposeChooser (juce::Point<int> at)
{
    auto chooser = std::make_unique<TransposeChooser> (context);
    // The floor of 200 is applied last and wins on a low page: a page height of 320 gives 294, 150
    // gives 200, and from 386 up the chooser stays at 360.
    chooser->setSize (300, juce::jmax (200, juce::jmin (getHeight() - 26, 360)));
    chooser->updateFromSettings();
    showInCallOut (std::move (chooser), juce::Rectangle<int> (5, 5).withCentre (at));
}

// ModeRangeView opens its own box, so the steps of showInCallOut() are repeated here: close the
// old box, consume the closing click and remember the new box in callOut, which the temperament
// tap and hold test.
void TunerPage::showModeRangeView()
{
    if (auto* open = callOut.getComponent())
        open->dismiss();

    auto& box = ModeRangeView::launchInCallOut (context, modeButton, getHeight());
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    callOut = &box;
}

void TunerPage::showKeyTemperamentPopup()
{
    // The popup points at temperamentButton, which the layout places only when the header controls
    // are shown.
    if (! showHeaderControls)
        return;

    auto view = makeKeyTemperamentNavView (context);

    if (view == nullptr)
        return;

    view->setSize (juce::jmin (getWidth() - 20, 300), juce::jmin (getHeight() - 26, view->getPreferredHeight()));
    showInCallOut (std::move (view), temperamentButton);
}

void TunerPage::onTemperamentTap()
{
    if (callOut != nullptr)
        return;

    auto& config = context.shared().config;

    // The very first tap explains the button instead.
    if (! config.shown_temp_tip)
    {
        // The flag is set and the method returns, so the tap that shows the tip leaves the
        // temperament unchanged. A hold doesn't go through this step.
        config.shown_temp_tip = true;
        showBubble ("This button toggles between Equal temperament and an alternative temperament. To choose the alternative temperament and key press and hold the button. Also, set the root key double-tapping the note on the pitch wheel.",
                    20000, &temperamentButton);
        return;
    }

    config.tap_switch_temperament ? toggleTemperament() : showKeyTemperamentPopup();
}

void TunerPage::onTemperamentHold()
{
    if (callOut != nullptr)
        return;

    // This is the tap's choice reversed: with tap_switch_temperament on, a tap toggles and a hold
    // opens the popup; with it off, the tap opens and the hold toggles.
    context.shared().config.tap_switch_temperament ? showKeyTemperamentPopup() : toggleTemperament();
}

void TunerPage::toggleTemperament()
{
    auto* state = &context.shared();
    const bool on = ! state->config.use_custom_temperament;

    if (state->actionBridge != nullptr)
        state->actionBridge->setUseCustomTemperament (on);
    else
        state->config.use_custom_temperament = on;

    announcePitchSettings();
}

//==============================================================================
void TunerPage::toggleReferenceDrone (int index)
{
    auto& b = intervalButtons[(size_t) juce::jlimit (0, 2, index)];
    const bool on = ! b.getToggleState();

    if (auto* follower = context.follower())
        follower->setReferenceDroneEnabled (index, on);

    // No notification is sent, so setting the state from code doesn't come back as a button click.
    b.setToggleState (on, juce::dontSendNotification);
}

void TunerPage::showIntervalChooser (int index)
{
    index = juce::jlimit (0, 2, index);
    auto chooser = std::make_unique<IntervalChooser> (context);
    chooser->listeners.add (this);
    chooser->refreshIntervalList();
    chooser->tag = index;
    // The stored interval is a float and the chooser works in whole semitones, so a fraction would
    // be cut off towards zero.
    chooser->setCurrentInterval ((int) context.config().getReferenceDrone (index).interval);
    chooser->selectCurrentIntervalRow();
    chooser->setSize (70, 250);
    // The raw pointer is taken before the move below, which leaves chooser empty.
    openIntervalChooser = chooser.get();
    showInCallOut (std::move (chooser), intervalButtons[(size_t) index]);
}

void TunerPage::intervalChosen (IntervalChooser* chooser, int index, int semitones)
{
    if (auto* follower = context.follower())
        follower->setReferenceDroneInterval (index, (float) semitones);

    if (chooser != nullptr)
    {
        // The page stops listening before the box is dismissed. The box is found by walking up the
        // parents, so a chooser outside a call-out is simply left in place.
        chooser->listeners.remove (this);

        if (auto* box = chooser->findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
    }

    updateLabels();
}
