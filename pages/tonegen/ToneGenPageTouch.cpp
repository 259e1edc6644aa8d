// The Sound page's own touch areas and hints: a tap on the readouts opens the transposition
// chooser, a tap on the statistics box the practice menus, a swipe from the left edge opens or
// closes the page's record/play strip, and two hints slide in when the page is shown.

#include "pages/tonegen/ToneGenPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "pages/tonegen/CustomPianoKeyboardWrapper.h"
#include "pages/tonegen/ToneControlHooks.h"
#include "pages/tonegen/ToneWheel.h"
#include "pages/tonegen/KeyStringGrid.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    // The desktop's animator is shared by the whole application, so each call below names the one
    // component it moves or cancels.
    juce::ComponentAnimator& animator()  { return juce::Desktop::getInstance().getAnimator(); }
}

// Must run before the other methods here, which use the strip, the browser and both hints without
// a null check. Children added with addChildComponent start hidden; updateRecordPlayVisibility
// shows the strip, and the hints appear when they are animated.
void ToneGenPage::createTouchChildren()
{
    makeUniqueRecordPlaySidebar (context, recordPlaySidebar);
    recordPlaySidebar->setComponentID ("recordPlaySidebar");
    recordPlaySidebar->addListener (this);
    // The hook is looked up at each click, so one installed after the page was built still works,
    // and an empty one makes the click do nothing.
    recordPlaySidebar->onTempoPitch = [] (juce::Component* source)
    {
        if (auto& hook = ToneControlHooks::showPitchStretchCallout())
            hook (source);
    };
    // The Sound page records what it plays too.
    recordPlaySidebar->showRecordInstrumentsButton();
    recordPlaySidebar->rebuildLayout();
    recordPlaySidebar->updateButtonStates();
    addChildComponent (*recordPlaySidebar);

    // The recordings browser waits hidden in the content area.
    makeUniqueRecordPlaybackView (recordPlaybackView, false, true, context);
    recordPlaybackView->setName ("playRecView");
    recordPlaybackView->setComponentID ("playRecView");
    recordPlaybackView->setRecordInstrumentsButtonVisible (true);
    addChildComponent (*recordPlaybackView);

    makeLabel (recHintLabel, "recHintLabel", juce::String (juce::CharPointer_UTF8 ("\xe2\x97\x8f >")), 24, 33,
               juce::Colour::fromFloatRGBA (0.8f, 0.1f, 0.1f, 1.0f), false);
    recHintLabel->setColour (juce::TextEditor::textColourId, juce::Colour::fromFloatRGBA (0.8f, 0.1f, 0.1f, 1.0f));
    // The hint slides over the page's left edge during a swipe; letting clicks through keeps it
    // from taking presses meant for what lies beneath.
    recHintLabel->setInterceptsMouseClicks (false, false);

    hintImage = std::make_unique<juce::ImageComponent> ("hintImage");
    hintImage->setComponentID ("hintImage");
    hintImage->setImage (EmbeddedPictures::get ("mixer_icon_left_png"));
    hintImage->setInterceptsMouseClicks (false, false);
    addChildComponent (*hintImage);
}

//==============================================================================
void ToneGenPage::updateRecordPlayVisibility()
{
    auto* state = &context.shared();
    const auto& config = state->config;
    // Does nothing unless the strip was shown through this method, so repeated calls cause no
    // further layout. The flag is cleared before resized(), which therefore runs with the new
    // state.
    const auto hide = [this]
    {
        if (! recordSidebarShown)
            return;
        recordSidebarShown = false;
        recordPlaySidebar->setVisible (false);
        recordPlaybackView->setVisible (false);
        resized();
    };

    // The shell shows its own strip on every page then.
    if (! state->compactLayout && config.recordingSidebarAlwaysOn)
    {
        hide();
        return;
    }

    if (config.recordingSidebarState != 0)
    {
        // Both the component and the flag must say hidden, so calling this again while the strip
        // is open neither refreshes its buttons nor lays the page out again.
        if (! recordPlaySidebar->isVisible() && ! recordSidebarShown)
        {
            recordSidebarShown = true;
            recordPlaySidebar->updateButtonStates();
            recordPlaySidebar->setVisible (true);
            resized();
        }
        return;
    }

    if (recordPlaySidebar->isVisible())
        hide();
}

void ToneGenPage::recordPlayStateChanged (RecordPlaySidebar*)
{
    // A running recording keeps the strip open, so that it can be stopped.
    if (ActionBridge::isRecording())
        return;

    // The configuration has to change first: updateRecordPlayVisibility reads it, and with a
    // nonzero state it would keep the strip open.
    context.config().recordingSidebarState = 0;
    updateRecordPlayVisibility();
}

void ToneGenPage::showFilesRequested (RecordPlaySidebar*)
{
    if (auto& hook = ToneControlHooks::showFiles())
        hook();
}

// Closes one layer per press, an open call-out before the strip, and returns true when it used the
// press. False leaves the press to the caller.
bool ToneGenPage::handleBackButton()
{
    if (activeCallOut != nullptr)
    {
        activeCallOut->dismiss();
        activeCallOut = nullptr;
        return true;
    }

    if (! recordSidebarShown)
        return false;

    auto* state = &context.shared();
    // Unlike recordPlayStateChanged, which leaves the strip open during a recording, this stops
    // the recording first and then closes the strip.
    if (ActionBridge::isRecording())
        if (auto* bridge = state->actionBridge)
            bridge->stopRecording();

    state->config.recordingSidebarState = 0;
    updateRecordPlayVisibility();
    return true;
}

//==============================================================================
void ToneGenPage::placeHints()
{
    if (isFullPage && temperamentButton != nullptr)
    {
        const auto t = temperamentButton->getBounds();
        recHintShownBounds = playType == tonePlayStrings
                                 ? juce::Rectangle<int> (4, targetTunerButton->getBottom() + 2, 55, 48)
                                 : juce::Rectangle<int> (4, t.getBottom() + 35, 55, 48);
        hintImageShownBounds = { getWidth() - 52, t.getBottom() + 45, 48, 48 };
    }
    else
    {
        // An empty rectangle means there is no place for the hint; startShowHints tests for this
        // and skips the picture.
        recHintShownBounds = {};
        hintImageShownBounds = {};
    }

    // Sixty pixels are enough to leave the page: the record hint goes from x 4 to -56 and, being
    // 55 wide, ends at -1, while the picture goes from width - 52 to width + 8.
    recHintHiddenBounds = recHintShownBounds.translated (-60, 0);
    hintImageHiddenBounds = hintImageShownBounds.translated (60, 0);

    // A hint on its way (or a swipe under way) keeps its place until it is done.
    if (! recHintLabel->isVisible() && ! animator().isAnimating (recHintLabel.get()))
        recHintLabel->setBounds (recHintHiddenBounds);
    if (! animator().isAnimating (hintImage.get()))
        hintImage->setBounds (hintImageHiddenBounds);

    if (playType == tonePlayKeyboard)
    {
        const auto k = pianoKeyboard->getBounds();
        keyDragLabel->setBounds (k.getX(), k.getY(), k.getWidth(), juce::jmin (36, k.getHeight()));
    }
}

// The picture's way out is timed from the start of its way in, not from the end. The target bounds
// are read when each call fires, so a layout made during the wait is respected.
void ToneGenPage::startShowHints()
{
    if (! hintImageShownBounds.isEmpty())
    {
        delayedCalls.callAfter (hintDelayMs, [this]
        {
            hintImage->toFront (false);
            animator().animateComponent (hintImage.get(), hintImageShownBounds, 1.0f, hintSlideMs, false, 1.0, 1.0);

            delayedCalls.callAfter (hintDelayMs, [this]
            {
                animator().animateComponent (hintImage.get(), hintImageHiddenBounds, 1.0f, hintSlideMs, false, 1.0, 1.0);
            });
        });
    }

    if (playType == tonePlayKeyboard && ! keyDragLabel->isVisible() && keyDragHintPending)
    {
        keyDragLabel->setVisible (true);
        keyDragLabel->toFront (false);
        // Zero means that no hint is due, so a sum that wraps round to exactly 0 is raised to 1.
        keyDragHintValue = juce::jmax ((juce::uint32) 1, juce::Time::getMillisecondCounter() + keyDragHintMs);
        keyDragHintPending = false;
    }
}

void ToneGenPage::hideKeyDragHintIfDue()
{
    // The signed difference survives the counter's wrap: with a deadline of 5, a counter of
    // 4294967290 gives -11, not yet due, and a counter of 6 gives 1, due.
    if (keyDragHintValue != 0 && (juce::int32) (juce::Time::getMillisecondCounter() - keyDragHintValue) >= 0)
    {
        keyDragLabel->setVisible (false);
        keyDragHintValue = 0;
    }
}

void ToneGenPage::setRecHintHidden()
{
    // Passing false stops the label where it is instead of jumping to its target. The animation
    // must end before the bounds are set, or its next step would move the label again.
    animator().cancelAnimation (recHintLabel.get(), false);
    recHintLabel->setVisible (false);
    recHintLabel->setBounds (recHintHiddenBounds);
}

//==============================================================================
void ToneGenPage::mouseDown (const juce::MouseEvent& e)
{
    // A press that ends a running tone does nothing else: it arms no area and starts no swipe.
    if (tapToneActive)
    {
        stopTapTone();
        return;
    }

    // The event may come from a child component, so its position is converted to the page's
    // coordinates before it is compared with the areas.
    const auto p = e.getEventRelativeTo (this).getPosition();
    const auto pf = p.toFloat();
    const bool blocked = isCurrentlyBlockedByAnotherModalComponent();
    const auto& config = context.config();

    // The first match wins: statistics box, readouts, left edge, then note names. The first two
    // only note the press, and mouseUp acts on it.
    if (! statsBoxArea.isEmpty() && statsBoxArea.contains (pf) && ! blocked)
    {
        statsAreaPressed = true;
    }
    else if (! readoutBoxArea.isEmpty() && readoutBoxArea.contains (pf) && ! blocked)
    {
        transposeAreaPressed = true;
    }
    else if (! config.recordingSidebarAlwaysOn && isFullPage && temperamentButton != nullptr
             && p.x < temperamentButton->getX() + 80 && e.eventComponent != toneWheel.get())
    {
        // Arms the swipe for mouseDrag. With the temperament button at x 10, for example, presses
        // left of x 90 count as the edge.
        recHintDragging = true;

        const auto* source = e.eventComponent;
        const bool onControl = source == keyStringGrid.get() || source == targetTunerButton.get() || source == micButton.get()
                               || source == sustainButton.get() || source == susButton.get();

        // A press on one of these controls still arms the swipe; it just shows no hint. Animating
        // without a proxy also makes the label visible, so no setVisible call is needed.
        if (! recordPlaySidebar->isVisible() && ! onControl)
        {
            recHintLabel->toFront (false);
            animator().animateComponent (recHintLabel.get(), recHintShownBounds, 1.0f, hintSlideMs, false, 1.0, 1.0);
        }
    }
    else
    {
        noteNamePressed (p);
    }

    lastMouseDownMs = juce::Time::getMillisecondCounter();
}

void ToneGenPage::mouseDrag (const juce::MouseEvent& e)
{
    if (! recHintDragging)
        return;

    auto& config = context.config();
    const int dx = e.getDistanceFromDragStartX();

    if (recordPlaySidebar->isVisible())
    {
        // A recording in progress keeps the strip open.
        if (dx < -sidebarCloseSwipe && ! ActionBridge::isRecording())
        {
            config.recordingSidebarState = 0;
            updateRecordPlayVisibility();
            recHintDragging = false;
        }
        return;
    }

    // From here the finger moves the hint, so the slide-in is cancelled. Moves of up to 3 pixels
    // leave it running. A dx of 20 puts the hint 20 pixels right of its shown place, and the shift
    // stops at sidebarOpenSwipe.
    if (dx > 3)
    {
        animator().cancelAnimation (recHintLabel.get(), false);
        recHintLabel->setBounds (recHintShownBounds.withX (recHintShownBounds.getX() + juce::jlimit (0, sidebarOpenSwipe, dx)));
    }

    if (dx >= sidebarOpenSwipe)
    {
        config.recordingSidebarState = 1;
        updateRecordPlayVisibility();
        // The hint is put away here because mouseUp hides it only while recHintDragging is still
        // set, and the next line clears that.
        setRecHintHidden();
        recHintDragging = false;
    }
}

void ToneGenPage::mouseUp (const juce::MouseEvent& e)
{
    const auto p = e.getEventRelativeTo (this).getPosition();
    const auto pf = p.toFloat();

    // Press and release must both fall on the readouts, so sliding off cancels. The chooser gets a
    // small rectangle at the release point.
    if (transposeAreaPressed && readoutBoxArea.contains (pf))
        showTransposeChooser (juce::Rectangle<int> (p.x, p.y, 5, 5), true);

    if (! statsBoxArea.isEmpty() && statsBoxArea.contains (pf) && statsAreaPressed && e.getNumberOfClicks() == 1)
    {
        // A short press opens the practice timer menu, a longer one the pitch statistics options.
        // The unsigned subtraction stays right when the counter wraps, and the click count keeps
        // the second release of a double click from opening a menu again.
        const bool tap = juce::Time::getMillisecondCounter() - lastMouseDownMs <= statsTapMaxMs;
        if (auto& hook = tap ? ToneControlHooks::showPracticeTimerMenu() : ToneControlHooks::showPitchStatsOptions())
            hook (pitchStatsBar.get());
    }

    // The flag is still set when the swipe opened or closed nothing, so the hint goes back to its
    // hidden place.
    if (recHintDragging)
        setRecHintHidden();

    transposeAreaPressed = recHintDragging = statsAreaPressed = false;

    // A release within a second of the tone's start ends it. After a longer hold it is left
    // sounding, and a later press that finds it active stops it in mouseDown.
    if (tapToneActive && juce::Time::currentTimeMillis() - tapToneStartMs < 1000)
        stopTapTone();
}
