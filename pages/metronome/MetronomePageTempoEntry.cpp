// How the tempo is entered on the metronome page: "-" and "+" with their auto-repeat, the
// wheel and slider pop-ups, the page's mouse handlers (which also time the tap and count-in
// long presses), the tempo keypads and the sliders.

#include "pages/metronome/MetronomePage.h"

#include "app/ActionBridge.h"
#include "app/ViewContext.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetronomeBeatMath.h"
#include "pages/metronome/MetroPresetControl.h"
#include "widgets/NumericEntryView.h"

//==============================================================================
// Tempo steps and the tempo pop-ups. In "Auto" mode "-" and "+" step on the press and
// repeat while held; with the wheel or the slider a short press steps on release and a
// long one (500 ms) opens the pop-up, which the drag then turns.

void MetronomePage::stepTempo (int direction)
{
    // One press in "Auto" mode: the tempo steps at once and the repeat is armed. After 300 ms
    // timerCallback starts the repeat timer at 400 ms, so the first repeated step comes about 700
    // ms after the press.
    auto* metronome = engine();
    if (metronome == nullptr || bridge() == nullptr)
        return;

    const int increment = MetronomeBeatMath::stepFromIncrement (settings().metro_increment_value);
    // In preset mode a press moves the ratio by one percent, whatever the increment setting is.
    if (isPresetMode (settings()))
        commitTempoRatio (steppedTempoRatio (currentTempoRatio(), direction));
    else
        bridge()->setTempo (MetronomeBeatMath::steppedTempo (metronome->pendingTempo.load(), increment, direction));
    // Read back from the engine, as the preset branch has no tempo of its own to show.
    showTempo (metronome->pendingTempo.load());

    // The sign carries the direction. When the repeat starts, timerCallback multiplies this by
    // ten, so an increment of 1 on "-" goes from -1 to -10.
    repeatStepSize = direction * increment;
    repeatReleased = false;

    // A second press within the 300 ms leaves the running timer alone. A release does not stop
    // that timer either; repeatReleased makes its callback start nothing.
    if (! repeatArmed)
    {
        startTimer (repeatStartTimer, 300);
        repeatArmed = true;
    }

    // Marks the tempo as being handled, which isTempoInteractionActive reports until the release
    // clears it.
    tempoPopupArmed = true;
}

void MetronomePage::stepOnce (int direction)
{
    // The short press of the wheel and slider modes, called on release. It leaves the repeat state
    // untouched.
    auto* metronome = engine();
    if (metronome == nullptr || bridge() == nullptr)
        return;

    if (isPresetMode (settings()))
    {
        commitTempoRatio (steppedTempoRatio (currentTempoRatio(), direction));
        updateFromState (false);
        return;
    }

    const double t = MetronomeBeatMath::steppedTempo (metronome->pendingTempo.load(), settings().metro_increment_value, direction);
    bridge()->setTempo (t);
    showTempo (t);
}

void MetronomePage::repeatStep()
{
    auto* metronome = engine();
    if (metronome == nullptr || bridge() == nullptr)
        return;

    // Each tick starts from the engine's or the preset's current value, not from a running total
    // kept here.
    if (isPresetMode (settings()))
        commitTempoRatio (repeatedTempoRatio (currentTempoRatio(), repeatStepSize));
    else
        bridge()->setTempo (MetronomeBeatMath::repeatedTempo (metronome->pendingTempo.load(), repeatStepSize));
    showTempo (metronome->pendingTempo.load());

    // The interval begins at 400 ms and is recomputed after each step while above 100. Once it is
    // 100 or less, the timer is set to a steady 100 ms and the interval to 0, so later ticks skip
    // both branches and the timer runs on by itself.
    if (repeatInterval > 100.0)
    {
        repeatInterval = MetronomeBeatMath::nextRepeatInterval (repeatInterval);
        startTimer (repeatTimer, (int) repeatInterval);
    }
    else if (repeatInterval > 0.0)
    {
        startTimer (repeatTimer, 100);
        repeatInterval = 0.0;
    }
}

bool MetronomePage::isTempoControl (const juce::Component* c) const
{
    return c == &decreaseButton || c == &increaseButton || c == &tempoLabel;
}

void MetronomePage::showModeRow()
{
    // Clamped because it indexes modeButtons: a stored 7 selects button 2 and -1 selects button 0.
    const int mode = juce::jlimit (0, 2, settings().tempo_popup_mode);
    modeButtons[(size_t) mode]->setToggleState (true, juce::dontSendNotification);
    // A close still pending from an earlier interaction would hide the row just shown.
    stopTimer (tempoPopupCloseTimer);
    modeRow.setVisible (true);
    modeRow.toFront (false);
}

void MetronomePage::openTempoPopup()
{
    // The press timer may fire after the mode has changed, so a mode without a view opens nothing.
    const int mode = settings().tempo_popup_mode;
    if (mode != 1 && mode != 2)
        return;

    const double tempo = engine() != nullptr ? engine()->pendingTempo.load() : settings().tempo;
    tempoWheel.tempo = tempo;
    // In preset sequence mode the wheel turns the presets' tempo-adjust percentage.
    tempoWheel.adjustMode = isPresetMode (settings());
    tempoWheel.adjustMax = maxTempoPercent;
    // A ratio of 1.05 is shown as 5 percent.
    tempoWheel.adjustPercent = (currentTempoRatio() - 1.0) * 100.0;
    tempoSlider.setTempo (tempo);
    // The slider turns the percentage there too.
    tempoSlider.adjustMode = tempoWheel.adjustMode;
    tempoSlider.adjustMax = maxTempoPercent;
    tempoSlider.setAdjustPercent (tempoWheel.adjustPercent);
    tempoWheel.setVisible (mode == 1);
    tempoSlider.setVisible (mode == 2);
    (mode == 1 ? (juce::Component&) tempoWheel : (juce::Component&) tempoSlider).toFront (false);
    // Both views receive the tempo and the press point, though just one of them is visible.
    tempoWheel.beginDrag (pressPoint);
    tempoSlider.beginDrag (pressPoint);
    hideTapFeedback();

    if (! isPanel)
        showModeRow();

    // Must be set here as well, since in these modes the press did not go through stepTempo.
    tempoPopupArmed = true;
    resized();
}

void MetronomePage::closeTempoPopup()
{
    // Both views are hidden whichever was open, so the mode may have changed in between.
    tempoWheel.setVisible (false);
    tempoSlider.setVisible (false);
    modeRow.setVisible (false);
    tempoPopupArmed = false;
    tempoViewPressed = false;
    // Dragging writes the label directly; closing puts the engine's pending tempo back in it.
    if (engine() != nullptr)
        showTempo (engine()->pendingTempo.load());
}

void MetronomePage::chooseTempoPopupMode (int mode)
{
    auto& config = settings();
    // Read before the mode is overwritten, because the old mode decides which view holds the tempo
    // last dragged to.
    const double carried = config.tempo_popup_mode == 2 ? tempoSlider.tempo
                         : config.tempo_popup_mode == 1 ? tempoWheel.tempo : config.tempo;
    config.tempo_popup_mode = mode;

    if (mode == 1 || mode == 2)
    {
        tempoWheel.setVisible (mode == 1);
        tempoSlider.setVisible (mode == 2);
        (mode == 1 ? (juce::Component&) tempoWheel : (juce::Component&) tempoSlider).toFront (false);
        tempoWheel.tempo = carried;
        tempoSlider.setTempo (carried);
        tempoWheel.beginDrag (pressPoint);
        tempoSlider.beginDrag (pressPoint);
        modeRow.toFront (false);
    }
    else
    {
        tempoWheel.setVisible (false);
        tempoSlider.setVisible (false);
        modeRow.setVisible (false);
        tempoPopupArmed = false;
    }

    // Without this a button still held would go on stepping underneath the chosen view. The flag
    // also covers a start timer that is about to fire.
    stopTimer (repeatTimer);
    stopTimer (repeatStartTimer);
    repeatReleased = true;
    // While "-" or "+" is held, the release closes the pop-up in mouseUp; otherwise it closes by
    // itself after two seconds.
    if (! decreaseButton.isMouseButtonDown() && ! increaseButton.isMouseButtonDown())
        startTimer (tempoPopupCloseTimer, 2000);
    resized();
}

void MetronomePage::dragTempo (const juce::MouseEvent& e)
{
    // The event may come from a button, the label or a child of a view, so its position is
    // converted to page coordinates.
    const auto p = e.getEventRelativeTo (this).position;
    pressPoint = { std::round (p.x), std::round (p.y) };

    const int mode = settings().tempo_popup_mode;
    double tempo = 0.0;
    if (mode == 1)
    {
        tempoWheel.dragTo (pressPoint);
        if (tempoWheel.adjustMode)
        {
            const double ratio = tempoWheel.adjustPercent * 0.01 + 1.0;
            // Mouse moves that leave the ratio unchanged commit nothing. The tolerance of 0.00001
            // is a thousandth of a percent and absorbs the rounding of the percentage conversion.
            if (std::abs (ratio - currentTempoRatio()) > 0.00001 && engine() != nullptr)
            {
                commitTempoRatio (ratio);
                showTempo (engine()->pendingTempo.load());
            }
            // In adjust mode the view's plain tempo must not reach setTempo below.
            return;
        }
        tempo = tempoWheel.tempo;
    }
    else if (mode == 2)
    {
        tempoSlider.dragTo (pressPoint);
        if (tempoSlider.adjustMode)
        {
            const double ratio = tempoSlider.adjustPercent * 0.01 + 1.0;
            if (std::abs (ratio - currentTempoRatio()) > 0.00001 && engine() != nullptr)
            {
                commitTempoRatio (ratio);
                showTempo (engine()->pendingTempo.load());
            }
            return;
        }
        tempo = tempoSlider.tempo;
    }
    else
        return;

    // A drag that lands on the stored tempo sends nothing, and a zero tempo is ignored.
    if (tempo > 0.0 && tempo != settings().tempo && bridge() != nullptr && engine() != nullptr)
    {
        bridge()->setTempo (tempo);
        // Four significant digits without trailing zeros: 120.0 reads 120 and 92.5 reads 92.5.
        tempoLabel.setText (juce::String::formatted ("%.4g", MetronomeBeatMath::tempoForText (tempo)), juce::dontSendNotification);
    }
}

void MetronomePage::mouseDown (const juce::MouseEvent& e)
{
    // The component that was pressed, which can be a child of one of the pop-up views.
    auto* c = e.eventComponent;
    const bool popupModes = settings().tempo_popup_mode == 1 || settings().tempo_popup_mode == 2;

    if (isTempoControl (c))
    {
        pressPoint = e.getEventRelativeTo (this).position;
        // Nothing steps yet: the release decides between a short press and the pop-up.
        if (popupModes)
            startTimer (tempoPopupTimer, 500);
        else if (c != &tempoLabel)
            stepTempo (c == &decreaseButton ? -1 : 1);
    }
    else if (c == &tempoWheel || c == &tempoSlider || tempoWheel.isParentOf (c) || tempoSlider.isParentOf (c))
    {
        // The view must not close while it is held; mouseUp starts the close timer again.
        stopTimer (tempoPopupCloseTimer);
        tempoViewPressed = true;
        pressPoint = e.getEventRelativeTo (this).position;
        tempoWheel.beginDrag (pressPoint);
        tempoSlider.beginDrag (pressPoint);
    }
    else if (c == &tapButton)
        startTimer (tapOptionsTimer, 800);
    else if (c == &countInButton)
    {
        // The hint appears just when the count-in is off at the moment of the press.
        if (! countInButton.getToggleState())
            juce::Desktop::getInstance().getAnimator().fadeIn (&countInHintLabel, 300);
    }
}

void MetronomePage::mouseDrag (const juce::MouseEvent& e)
{
    auto* c = e.eventComponent;
    const bool viewShown = tempoWheel.isVisible() || tempoSlider.isVisible();
    const bool onView = c == &tempoWheel || c == &tempoSlider || tempoWheel.isParentOf (c) || tempoSlider.isParentOf (c);

    // JUCE keeps sending drags to the component that was pressed, so a drag begun on "-", "+" or
    // the label still turns the view once it has opened. Before that the movement is ignored.
    if ((viewShown && isTempoControl (c)) || onView)
        dragTempo (e);
}

void MetronomePage::mouseUp (const juce::MouseEvent& e)
{
    auto* c = e.eventComponent;

    if (isTempoControl (c))
    {
        // A release before 500 ms cancels the pop-up and so counts as a short press.
        stopTimer (tempoPopupTimer);
        // Sampled before anything is closed, since closeTempoPopup hides both views.
        const bool viewShown = tempoWheel.isVisible() || tempoSlider.isVisible();
        const bool popupModes = settings().tempo_popup_mode == 1 || settings().tempo_popup_mode == 2;

        if (! popupModes)
        {
            stopTimer (repeatTimer);
            repeatReleased = true;
            tempoPopupArmed = false;
            modeRow.setVisible (false);
        }

        // The long press has done its work in the pop-up, so its release neither steps the tempo
        // nor opens the keypad.
        if (viewShown)
        {
            closeTempoPopup();
            return;
        }

        if (popupModes && c != &tempoLabel)
            stepOnce (c == &decreaseButton ? -1 : 1);

        if (c == &tempoLabel)
        {
            // In preset sequence mode the label opens the tempo adjustment of presets that
            // bring their own tempo.
            if (isPresetMode (settings()))
            {
                // A second click on the label closes the panel instead of opening it again.
                if (getTempoAdjustmentCallOut() != nullptr)
                {
                    tempoAdjustCallOut->dismiss();
                    return;
                }
                const auto& group = MetroPresetControl::currentGroup (context);
                const int index = MetroPresetControl::getCurrentPresetIndex (context);
                // A preset without its own tempo, or no valid preset, falls through to the keypad.
                if (juce::isPositiveAndBelow (index, group.getNumPresets()) && group.getPreset (index).usetempo)
                {
                    showTempoAdjustment();
                    return;
                }
            }
            openKeypad();
        }
    }
    else if (c == &numericTempoSlider || numericTempoSlider.isParentOf (c))
        openNumericTempoKeypad();
    else if (c == &tempoWheel || c == &tempoSlider || tempoWheel.isParentOf (c) || tempoSlider.isParentOf (c))
    {
        tempoViewPressed = false;
        // A grace period of 700 ms lets the user take hold of the view again before it closes.
        startTimer (tempoPopupCloseTimer, 700);
    }
    else if (c == &tapButton)
        stopTimer (tapOptionsTimer);
    else if (c == &countInButton)
    {
        // The hint stays up while the options call-out is visible.
        if (optionsCallOut == nullptr || ! optionsCallOut->isVisible())
            startTimer (countInHintTimer, 2000);
    }
}

bool MetronomePage::isTempoInteractionActive() const
{
    return tempoPopupArmed || volumeSlider.isMouseButtonDown();
}

//==============================================================================
// Keypad and sliders

void MetronomePage::openKeypad()
{
    // Both keypads share this pointer, so one cannot open over the other.
    if (keypadCallOut != nullptr)
        return;

    // The current tempo is filled in with no listener attached, so that it is not reported back as
    // a typed entry.
    tempoEntryValue.removeListener (this);
    tempoEntryValue = engine() != nullptr ? engine()->pendingTempo.load() : settings().tempo;
    tempoEntryValue.addListener (this);
    keypadCallOut = NumericEntryView::launchInCallOut (context, tempoEntryValue, tempoLabel, false, true, true);
}

void MetronomePage::openNumericTempoKeypad()
{
    if (keypadCallOut != nullptr)
        return;

    // The keypad edits the slider's own value: the slider's handler stores the tempo.
    auto& value = numericTempoSlider.getValueObject();
    // Removed first so that the page is registered once, however often the keypad opens.
    value.removeListener (this);
    value.addListener (this);
    keypadCallOut = NumericEntryView::launchInCallOut (context, value, numericTempoSlider, false, true, true);
}

void MetronomePage::valueChanged (juce::Value& v)
{
    // JUCE passes listeners a copy of the Value, so the source is compared rather than the
    // address. For the slider's value just the display is refreshed here, as sliderValueChanged
    // stores the tempo.
    if (v.refersToSameSourceAs (numericTempoSlider.getValueObject()))
    {
        numericTempoSlider.getValueObject().removeListener (this);
        showTempo (engine() != nullptr ? engine()->pendingTempo.load() : settings().tempo);
        return;
    }

    if (! v.refersToSameSourceAs (tempoEntryValue))
        return;

    // A typed tempo is bounded before it is stored: nothing, zero or a huge number must not
    // end up in the settings file.
    const double tempo = MetronomeBeatMath::sanitiseKeypadTempo ((double) v.getValue());
    // The listener serves one entry; openKeypad attaches it again.
    tempoEntryValue.removeListener (this);

    // A result of zero means no usable entry: nothing is stored, and the last line shows the
    // current tempo again.
    if (tempo > 0.0)
    {
        settings().tempo = tempo;
        if (engine() != nullptr && bridge() != nullptr)
        {
            bridge()->setTempo (tempo);
            // Sent after setTempo so that listeners reading the tempo find the new one.
            bridge()->notifyMetronomeStateChanged();
        }
    }

    showTempo (engine() != nullptr ? engine()->pendingTempo.load() : settings().tempo);
}

void MetronomePage::sliderValueChanged (juce::Slider* s)
{
    auto* metronome = engine();
    // Without an engine neither slider stores anything in the settings.
    if (metronome == nullptr)
        return;

    if (s == &numericTempoSlider)
    {
        // Straight into the metronome: this box bypasses the controller.
        settings().tempo = numericTempoSlider.getValue();
        metronome->setTempo (settings().tempo);
        return;
    }

    if (s != &volumeSlider)
        return;

    // The slider works in decibels, while the settings and the engine take a gain factor.
    const float gain = MetronomeBeatMath::gainForDecibels (volumeSlider.getValue());
    settings().metro_gain = gain;
    metronome->setMasterGain (gain);
    // JUCE exposes the title to screen readers, so it is rebuilt with the level at each change.
    volumeSlider.setTitle (TRANS ("Metronome Volume") + juce::String (volumeSlider.getValue()) + TRANS ("dB"));
}
