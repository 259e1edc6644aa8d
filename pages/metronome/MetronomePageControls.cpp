// What the metronome page does when it is touched: start/stop, tempo steps with their
// auto-repeat, the tempo keypad, volume, tap tempo, the toggles and the choosers.

#include "pages/metronome/MetronomePage.h"

#include "app/ActionBridge.h"
#include "app/ViewContext.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetronomeBeatMath.h"
#include "pages/metronome/MetroPolyrhythmConfigView.h"
#include "pages/metronome/MetroPresetControl.h"
#include "pages/metronome/MetronomeOptionsView.h"
#include "pages/metronome/TapTempoOptionsViewNav.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/NumericEntryView.h"

//==============================================================================
void MetronomePage::buttonClicked (juce::Button* b)
{
    if (engine() == nullptr)
        return;

    auto& config = settings();
    auto& group = config.getCurrentMetronomePresetGroup();

    if (b == &startStopButton || b == &tapButton || b == &metmodeButton)
    {
        if (bridge() == nullptr)
            return;
        if (b == &startStopButton)
            startStop();
        else if (b == &tapButton)
            tap();
    }

    if (b == &startStopButton || b == &tapButton)
        return;
    else if (b == &accentButton)
    {
        group.accent_allowed = ! group.accent_allowed;
        engine()->accentsEnabled = group.accent_allowed;
        updateFromState (false);
    }
    else if (b == &eighthIsEighthButton)
    {
        group.eighth_equals_eighth = eighthIsEighthButton.getToggleState();
        engine()->eighthEqualsEighth = group.eighth_equals_eighth;
        updateFromState (false);
    }
    else if (b == &metmodeButton)
    {
        if (config.use_basic_met)
            bridge()->switchToAdvancedMetronome();
        else
            bridge()->switchToBasicMetronome();
        bridge()->notifyMetronomeStateChanged();
        updateMetronomeMode();
        resized();
        updateFromState (true);
    }
    else if (b == &visualMetButton)
        showVisualFlashChooser();
    else if (b == modeButtons[0].get() || b == modeButtons[1].get() || b == modeButtons[2].get())
    {
        if (b->getToggleState())
            chooseTempoPopupMode (b == modeButtons[0].get() ? 0 : (b == modeButtons[1].get() ? 1 : 2));
    }
    else if (b == &masterTempoAdjButton)
        showTempoAdjustment();
    else if (b == &configMetButton)
        showMetronomeOptions();
    else if (b == &soundButton)
        showSoundOptions();
    else if ((b == &meterButton || b == &subdivButton || b == &polyButton) && isPresetMode (settings()))
        showPresetOptions (*b);
    else if (b == &meterButton)
        showMeterChooser();
    else if (b == &subdivButton)
        showSubdivisionChooser();
    else if (b == &polyButton)
        showPolyrhythmSettings();
}

void MetronomePage::startStop()
{
    lastBeatShown = -2;
    lastBeatPosition = 1000000.0;

    const bool running = bridge()->isMetronomeRunning();
    bridge()->setMetronomeRunning (! running);
    bridge()->notifyMetronomeStateChanged();

    if (running)
        hideTapFeedback();

    updateFromState (false);
    updateRunningState();
}

void MetronomePage::toggleCountIn()
{
    if (engine() == nullptr || bridge() == nullptr)
        return;

    if (optionsCallOut != nullptr && optionsCallOut->isVisible())
        return;

    auto& group = settings().getCurrentMetronomePresetGroup();
    group.do_countin = ! group.do_countin;
    if (group.do_countin && group.countin_type == 0)
        group.countin_type = 1;

    bridge()->applyCountInSettings();
    bridge()->notifyMetronomeStateChanged();
    updateFromState (false);
}

//==============================================================================
// Tempo steps and the tempo pop-ups. In "Auto" mode "-" and "+" step on the press and
// repeat while held; with the wheel or the slider a short press steps on release and a
// long one (500 ms) opens the pop-up, which the drag then turns.

void MetronomePage::stepTempo (int direction)
{
    auto* metronome = engine();
    if (metronome == nullptr || bridge() == nullptr)
        return;

    const int increment = MetronomeBeatMath::stepFromIncrement (settings().metro_increment_value);
    if (isPresetMode (settings()))
        commitTempoRatio (steppedTempoRatio (currentTempoRatio(), direction));
    else
        bridge()->setTempo (MetronomeBeatMath::steppedTempo (metronome->pendingTempo.load(), increment, direction));
    showTempo (metronome->pendingTempo.load());

    repeatStepSize = direction * increment;
    repeatReleased = false;

    if (! repeatArmed)
    {
        startTimer (repeatStartTimer, 300);
        repeatArmed = true;
    }

    tempoPopupArmed = true;
}

void MetronomePage::stepOnce (int direction)
{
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

    if (isPresetMode (settings()))
        commitTempoRatio (repeatedTempoRatio (currentTempoRatio(), repeatStepSize));
    else
        bridge()->setTempo (MetronomeBeatMath::repeatedTempo (metronome->pendingTempo.load(), repeatStepSize));
    showTempo (metronome->pendingTempo.load());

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
    const int mode = juce::jlimit (0, 2, settings().tempo_popup_mode);
    modeButtons[(size_t) mode]->setToggleState (true, juce::dontSendNotification);
    stopTimer (tempoPopupCloseTimer);
    modeRow.setVisible (true);
    modeRow.toFront (false);
}

void MetronomePage::openTempoPopup()
{
    const int mode = settings().tempo_popup_mode;
    if (mode != 1 && mode != 2)
        return;

    const double tempo = engine() != nullptr ? engine()->pendingTempo.load() : settings().tempo;
    tempoWheel.tempo = tempo;
    // In preset sequence mode the wheel turns the presets' tempo-adjust percentage.
    tempoWheel.adjustMode = isPresetMode (settings());
    tempoWheel.adjustMax = maxTempoPercent;
    tempoWheel.adjustPercent = (currentTempoRatio() - 1.0) * 100.0;
    tempoSlider.setTempo (tempo);
    // The slider turns the percentage there too.
    tempoSlider.adjustMode = tempoWheel.adjustMode;
    tempoSlider.adjustMax = maxTempoPercent;
    tempoSlider.setAdjustPercent (tempoWheel.adjustPercent);
    tempoWheel.setVisible (mode == 1);
    tempoSlider.setVisible (mode == 2);
    (mode == 1 ? (juce::Component&) tempoWheel : (juce::Component&) tempoSlider).toFront (false);
    tempoWheel.beginDrag (pressPoint);
    tempoSlider.beginDrag (pressPoint);
    hideTapFeedback();

    if (! isPanel)
        showModeRow();

    tempoPopupArmed = true;
    resized();
}

void MetronomePage::closeTempoPopup()
{
    tempoWheel.setVisible (false);
    tempoSlider.setVisible (false);
    modeRow.setVisible (false);
    tempoPopupArmed = false;
    tempoViewPressed = false;
    if (engine() != nullptr)
        showTempo (engine()->pendingTempo.load());
}

void MetronomePage::chooseTempoPopupMode (int mode)
{
    auto& config = settings();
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

    stopTimer (repeatTimer);
    stopTimer (repeatStartTimer);
    repeatReleased = true;
    if (! decreaseButton.isMouseButtonDown() && ! increaseButton.isMouseButtonDown())
        startTimer (tempoPopupCloseTimer, 2000);
    resized();
}

void MetronomePage::dragTempo (const juce::MouseEvent& e)
{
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
            if (std::abs (ratio - currentTempoRatio()) > 0.00001 && engine() != nullptr)
            {
                commitTempoRatio (ratio);
                showTempo (engine()->pendingTempo.load());
            }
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

    if (tempo > 0.0 && tempo != settings().tempo && bridge() != nullptr && engine() != nullptr)
    {
        bridge()->setTempo (tempo);
        tempoLabel.setText (juce::String::formatted ("%.4g", tempo), juce::dontSendNotification);
    }
}

void MetronomePage::mouseDown (const juce::MouseEvent& e)
{
    auto* c = e.eventComponent;
    const bool popupModes = settings().tempo_popup_mode == 1 || settings().tempo_popup_mode == 2;

    if (isTempoControl (c))
    {
        pressPoint = e.getEventRelativeTo (this).position;
        if (popupModes)
            startTimer (tempoPopupTimer, 500);
        else if (c != &tempoLabel)
            stepTempo (c == &decreaseButton ? -1 : 1);
    }
    else if (c == &tempoWheel || c == &tempoSlider || tempoWheel.isParentOf (c) || tempoSlider.isParentOf (c))
    {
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
        if (! countInButton.getToggleState())
            juce::Desktop::getInstance().getAnimator().fadeIn (&countInHintLabel, 300);
    }
}

void MetronomePage::mouseDrag (const juce::MouseEvent& e)
{
    auto* c = e.eventComponent;
    const bool viewShown = tempoWheel.isVisible() || tempoSlider.isVisible();
    const bool onView = c == &tempoWheel || c == &tempoSlider || tempoWheel.isParentOf (c) || tempoSlider.isParentOf (c);

    if ((viewShown && isTempoControl (c)) || onView)
        dragTempo (e);
}

void MetronomePage::mouseUp (const juce::MouseEvent& e)
{
    auto* c = e.eventComponent;

    if (isTempoControl (c))
    {
        stopTimer (tempoPopupTimer);
        const bool viewShown = tempoWheel.isVisible() || tempoSlider.isVisible();
        const bool popupModes = settings().tempo_popup_mode == 1 || settings().tempo_popup_mode == 2;

        if (! popupModes)
        {
            stopTimer (repeatTimer);
            repeatReleased = true;
            tempoPopupArmed = false;
            modeRow.setVisible (false);
        }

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
                if (getTempoAdjustmentCallOut() != nullptr)
                {
                    tempoAdjustCallOut->dismiss();
                    return;
                }
                const auto& group = MetroPresetControl::currentGroup (context);
                const int index = MetroPresetControl::getCurrentPresetIndex (context);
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
        startTimer (tempoPopupCloseTimer, 700);
    }
    else if (c == &tapButton)
        stopTimer (tapOptionsTimer);
    else if (c == &countInButton)
    {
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
    if (keypadCallOut != nullptr)
        return;

    tempoEntryValue.removeListener (this);
    tempoEntryValue = engine() != nullptr ? engine()->pendingTempo.load() : settings().tempo;
    tempoEntryValue.addListener (this);
    keypadCallOut = NumericEntryView::launchInCallOut (tempoEntryValue, tempoLabel, false, true, true);
}

void MetronomePage::openNumericTempoKeypad()
{
    if (keypadCallOut != nullptr)
        return;

    // The keypad edits the slider's own value: the slider's handler stores the tempo.
    auto& value = numericTempoSlider.getValueObject();
    value.removeListener (this);
    value.addListener (this);
    keypadCallOut = NumericEntryView::launchInCallOut (value, numericTempoSlider, false, true, true);
}

void MetronomePage::valueChanged (juce::Value& v)
{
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
    tempoEntryValue.removeListener (this);

    if (tempo > 0.0)
    {
        settings().tempo = tempo;
        if (engine() != nullptr && bridge() != nullptr)
        {
            bridge()->setTempo (tempo);
            bridge()->notifyMetronomeStateChanged();
        }
    }

    showTempo (engine() != nullptr ? engine()->pendingTempo.load() : settings().tempo);
}

void MetronomePage::sliderValueChanged (juce::Slider* s)
{
    auto* metronome = engine();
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

    const float gain = MetronomeBeatMath::gainForDecibels (volumeSlider.getValue());
    settings().metro_gain = gain;
    metronome->setMasterGain (gain);
    volumeSlider.setTitle (TRANS ("Metronome Volume") + juce::String (volumeSlider.getValue()) + TRANS ("dB"));
}

//==============================================================================
// Tap tempo

void MetronomePage::tap()
{
    if (tapOptionsCallOut != nullptr && tapOptionsCallOut->isVisible())
    {
        tapOptionsCallOut->dismiss();
        return;
    }

    if (settings().tap_tempo_measure_only)
    {
        tapTempoLongPressLabel.setVisible (false);
        tapTempoStatusLabel.setVisible (true);
        startTimer (lockedTimer, 4000);
    }

    bridge()->tapTempo();
}

void MetronomePage::onTapReport()
{
    auto* metronome = engine();
    if (metronome == nullptr)
        return;

    auto& config = settings();
    const bool locked = config.tap_tempo_measure_only;
    tapTempoStatusLabel.setVisible (locked);
    tapTempoLongPressLabel.setVisible (! locked);
    if (! locked)
        showTempo (metronome->pendingTempo.load());

    const auto& report = metronome->tapTempoReport;
    if (! report.valid)
        return;

    tapTempoStatLabel.setText (report.tapDeviation == 0 ? juce::String ("==") : juce::String::formatted ("%+d", report.tapDeviation),
                               juce::dontSendNotification);
    const double d = report.tapDeviationRatio * 100.0;
    tapTempoStatPercentLabel.setText (std::abs (report.tapDeviationRatio) < 0.0075f
                                          ? juce::String::formatted ("%%\n%+5.1f", d)
                                          : juce::String::formatted ("%%\n%+d", (int) MetronomeBeatMath::roundHalfEven (d)),
                                      juce::dontSendNotification);

    if (config.tap_tempo_show_circle && report.detailValid)
    {
        tapCircle.setValues (report.onTempoShare, report.nearTempoShare, report.offTempoShare,
                             report.fastDeviation, report.slowDeviation, (float) report.fastTaps, (float) report.slowTaps);
        setTapStatsVisible (true);
    }

    if (config.tap_tempo_show_vantor)
    {
        showTapFeedback (report.tapDeviationRatio);
        startTimer (tapStatsTimer, 4000);
    }
}

void MetronomePage::setTapStatsVisible (bool show)
{
    const bool wasShown = tapStatsShown;
    tapStatsShown = show;

    for (auto* c : { (juce::Component*) &tapCircle, (juce::Component*) &tapTempoStatLabel, (juce::Component*) &tapTempoStatPercentLabel })
        c->setAlpha (show ? 1.0f : 0.0f);
    for (auto* c : { &barLabel, &elapsedTimeLabel })
        c->setAlpha (show ? 0.0f : 1.0f);

    if (show)
        startTimer (tapStatsTimer, 4000);
    else
    {
        stopTimer (tapStatsTimer);
        hideTapFeedback();
    }

    if (wasShown != show)
        updateFromState (true);
}

void MetronomePage::showTapFeedback (float deviation)
{
    if (! settings().show_vantor_met)
    {
        hideTapFeedback();
        return;
    }

    const auto magnitude = std::abs (deviation);
    auto* chosen = &tapPictures[magnitude <= 0.02f ? 0 : (magnitude <= 0.04f ? 1 : 2)];

    if (chosen != currentTapPicture)
    {
        if (currentTapPicture != nullptr)
            currentTapPicture->setAlpha (0.0f);
        currentTapPicture = chosen;
    }

    tapOverlay.setVisible (true);
    tapOverlay.toFront (false);
    if (chosen->getAlpha() < 1.0f)
        juce::Desktop::getInstance().getAnimator().fadeIn (chosen, 300);
}

void MetronomePage::hideTapFeedback()
{
    for (auto& p : tapPictures)
        p.setAlpha (0.0f);
    tapOverlay.setVisible (false);
    currentTapPicture = nullptr;
}

//==============================================================================
// Beat grid touches

bool MetronomePage::beatToggleGridPressed (BeatToggleGrid& grid, int padIndex, const juce::MouseEvent&)
{
    if (isPresetMode (settings()))
        showPresetOptions (grid);
    else if (&grid == &beatGrid && padIndex >= 0)
        toggleBeat (padIndex);
    return true;
}

bool MetronomePage::beatToggleGridDragged (BeatToggleGrid& grid, int fromPad, int toPad, const juce::MouseEvent&)
{
    if (! isPresetMode (settings()) && &grid == &beatGrid && toPad >= 0 && toPad != fromPad)
        toggleBeat (toPad);
    return true;
}

//==============================================================================
// Choosers and option call-outs

bool MetronomePage::passesMainControls (const juce::Component* c) const
{
    for (const juce::Component* main : { (const juce::Component*) &startStopButton, (const juce::Component*) &decreaseButton,
                                          (const juce::Component*) &increaseButton, (const juce::Component*) &tapButton,
                                          (const juce::Component*) &tempoLabel })
        if (c == main || (c != nullptr && main->isParentOf (c)))
            return true;
    return false;
}

void MetronomePage::toggleCallOut (std::unique_ptr<QuorCallOutBox>& box, juce::Component& content,
                                   juce::Component& anchor, QuorCallOutBox::EventFilter filter)
{
    if (box != nullptr && box->isVisible())
    {
        box->dismiss();
        return;
    }

    // Only one of the page's call-outs is open at a time.
    for (auto* other : { &meterCallOut, &subdivCallOut, &visualCallOut, &optionsCallOut, &tapOptionsCallOut, &polyCallOut,
                         &presetModeCallOut, &tempoAdjustCallOut })
        if (other != &box && *other != nullptr && (*other)->isVisible())
            (*other)->setVisible (false);

    auto* top = getTopLevelComponent();
    const auto area = top->getLocalArea (&anchor, anchor.getLocalBounds());

    if (box == nullptr)
    {
        box = std::make_unique<QuorCallOutBox> (content, area, top, filter);
        box->setDismissalMouseClicksAreAlwaysConsumed (true);
    }

    box->modalEventFilter = std::move (filter);
    box->updatePosition (area, top->getLocalBounds());
    box->setVisible (true);
    box->toFront (true);
    box->enterModalState (true, nullptr, false);
}

void MetronomePage::showMeterChooser()
{
    auto* vocabulary = context.rhythmVocabulary();
    if (vocabulary == nullptr)
        return;

    juce::Array<GenericItemChooserItem> items;
    meterCodesShown.clearQuick();
    for (int code : vocabulary->getAllMeterCodes())
    {
        meterCodesShown.add (code);
        items.add (GenericItemChooserItem (vocabulary->getMeterCodeName (code)));
    }

    if (meterChooser == nullptr)
    {
        meterChooser = std::make_unique<GenericItemChooser> (context, items, 1);
        meterChooser->setName ("meterChooser");
        meterChooser->addListener (this);
    }
    else
        meterChooser->setItems (items);

    meterChooser->setRowHeight (32);
    meterChooser->setMaxHeight (juce::jmax (120, getTopLevelComponent()->getHeight() - 120));
    meterChooser->setSize (200, meterChooser->getHeight());
    meterChooser->setCurrentIndex (meterCodesShown.indexOf (settings().metro_meter_code));

    toggleCallOut (meterCallOut, *meterChooser, meterButton, [this] (const juce::Component* c)
    {
        return passesMainControls (c) || c == &subdivButton || subdivButton.isParentOf (c);
    });
}

void MetronomePage::showSubdivisionChooser()
{
    auto* vocabulary = context.rhythmVocabulary();
    if (vocabulary == nullptr)
        return;

    const auto& config = settings();
    juce::Array<GenericItemChooserItem> items;
    subdivCodesShown.clearQuick();
    for (int code : vocabulary->getSubdivisionCodes (config.metro_meter_code))
    {
        subdivCodesShown.add (code);
        items.add (GenericItemChooserItem (vocabulary->getSubdivisionName (code), vocabulary->createSubdivisionImage (code)));
    }

    if (subdivChooser == nullptr)
    {
        subdivChooser = std::make_unique<GenericItemChooser> (context, items, 2);
        subdivChooser->setName ("subdivList");
        subdivChooser->addListener (this);
    }
    else
        subdivChooser->setItems (items);

    subdivChooser->setRowHeight (40);
    subdivChooser->setMaxHeight (juce::jmax (120, getTopLevelComponent()->getHeight() - 120));
    subdivChooser->setSize (juce::jmin (250, juce::jmax (160, subdivButton.getWidth())), subdivChooser->getHeight());
    subdivChooser->setCurrentIndex (subdivCodesShown.indexOf (config.metro_subdiv_code));

    toggleCallOut (subdivCallOut, *subdivChooser, subdivButton, [this] (const juce::Component* c)
    {
        return passesMainControls (c) || c == &meterButton;
    });
}

void MetronomePage::showVisualFlashChooser()
{
    if (visualChooser == nullptr)
    {
        juce::Array<GenericItemChooserItem> items;
        items.add (GenericItemChooserItem (TRANS ("Visual Flash OFF"), EmbeddedPictures::get ("bulb_png")));
        items.add (GenericItemChooserItem (TRANS ("Visual Flash Beats"), EmbeddedPictures::get ("bulb_lit_png")));
        items.add (GenericItemChooserItem (TRANS ("Visual Flash Bars"), EmbeddedPictures::get ("bulb_lit_png")));
        items.add (GenericItemChooserItem (TRANS ("Show Current Beat"), {}, nullptr, true));
        visualChooser = std::make_unique<GenericItemChooser> (context, items, 2, true);
        visualChooser->setName ("visualFlashChooser");
        visualChooser->addListener (this);
    }

    visualChooser->setRowHeight (isMobileLayoutMode() ? 42 : 32);
    visualChooser->setSize (220, visualChooser->getHeight());
    updateVisualFlashRows();
    toggleCallOut (visualCallOut, *visualChooser, visualMetButton, {});
    updateFromState (false);
}

void MetronomePage::updateVisualFlashRows()
{
    const auto& config = settings();
    juce::SparseSet<int> rows;
    rows.addRange ({ ! config.metro_visual_beat ? 0 : (config.metro_visual_bar ? 2 : 1), 1 });
    if (config.metro_curr_beat)
        rows.addRange ({ 3, 4 });
    if (visualChooser != nullptr)
        visualChooser->setSelectedRows (rows, false);
}

void MetronomePage::itemChosen (GenericItemChooser* chooser, int index)
{
    if (chooser == presetModeChooser.get())
    {
        presetOptionChosen (index);
        return;
    }

    if (chooser == visualChooser.get())
    {
        auto& config = settings();
        switch (index)
        {
            case 0:  config.metro_visual_beat = false; config.metro_visual_bar = false; break;
            case 1:  config.metro_visual_beat = true;  config.metro_visual_bar = false; break;
            case 2:  config.metro_visual_beat = true;  config.metro_visual_bar = true;  break;
            case 3:  config.metro_curr_beat = ! config.metro_curr_beat; break;
            default: return;
        }
        updateVisualFlashRows();
        visualMetButton.setColour (juce::DrawableButton::backgroundOnColourId, config.metro_visual_bar ? flashBarsColour : flashBeatsColour);
        visualMetButton.setToggleState (config.metro_visual_beat, juce::dontSendNotification);
        visualMetButton.repaint();
        tempoFlasher.updateFromSettings();
        if (visualCallOut != nullptr)
            visualCallOut->dismiss();
        return;
    }

    if (chooser == meterChooser.get() && juce::isPositiveAndBelow (index, meterCodesShown.size()))
    {
        chooseMeter (meterCodesShown[index]);
        if (settings().auto_hide_meter && meterCallOut != nullptr)
            meterCallOut->dismiss();
    }
    else if (chooser == subdivChooser.get() && juce::isPositiveAndBelow (index, subdivCodesShown.size()))
    {
        chooseSubdivision (subdivCodesShown[index]);
        if (subdivCallOut != nullptr)
            subdivCallOut->dismiss();
    }
}

void MetronomePage::showPolyrhythmSettings()
{
    if (polyCallOut != nullptr && polyCallOut->isVisible())
    {
        polyCallOut->dismiss();
        return;
    }

    if (polyView == nullptr)
    {
        polyView = std::make_unique<MetroPolyrhythmConfigView> (context);
        polyView->onContentChanged = [this] { updatePolyrhythmBounds(); };
        polyView->onDone = [this] { if (polyCallOut != nullptr) polyCallOut->dismiss(); };
        polyView->onSettingsApplied = [this] { updateFromState (true); };
        polyView->setSize (300, 300);
    }

    polyView->updateFromSettings();
    updatePolyrhythmBounds();
    toggleCallOut (polyCallOut, *polyView, polyButton, [this] (const juce::Component* c)
    {
        // A second press on the button reaches it and closes the call-out.
        return passesMainControls (c) || c == &polyButton || polyButton.isParentOf (c);
    });
    polyCallOut->onHidden = [safe = juce::Component::SafePointer<MetroPolyrhythmConfigView> (polyView.get())]
    {
        if (safe != nullptr)
            safe->clearBeatHighlights();
    };
}

void MetronomePage::updatePolyrhythmBounds()
{
    if (polyView == nullptr)
        return;

    const auto safe = getSafeDisplayArea (*getTopLevelComponent());
    const int w = safe.getWidth(), h = safe.getHeight();
    polyView->setSize (juce::jmin (360, (int) (0.8 * w)),
                       juce::jmax (juce::jmin (h - 40, 400), juce::jmin ((int) (0.8 * h), polyView->getPreferredHeight())));

    if (polyCallOut != nullptr && polyCallOut->isVisible())
    {
        auto* top = getTopLevelComponent();
        polyCallOut->updatePosition (top->getLocalArea (&polyButton, polyButton.getLocalBounds()), top->getLocalBounds());
    }
}

void MetronomePage::showMetronomeOptions()
{
    if (optionsView == nullptr)
        optionsView = std::make_unique<MetronomeOptionsView> (context, MetronomeOptionsView::mainPage);
    else if (optionsCallOut != nullptr && optionsCallOut->isVisible() && optionsView->getFirstPageKind() == MetronomeOptionsView::mainPage)
    {
        optionsCallOut->dismiss();
        return;
    }

    optionsView->showFirstPage (MetronomeOptionsView::mainPage);
    auto safe = getSafeDisplayArea (*getTopLevelComponent());
    optionsView->setSize (juce::jmin (280, (int) (0.8 * safe.getWidth())),
                          juce::jmin ((int) (0.8 * safe.getHeight()), optionsView->getPreferredHeight()));
    if (optionsCallOut != nullptr)
        optionsCallOut->setVisible (false);
    toggleCallOut (optionsCallOut, *optionsView, configMetButton, {});
}

void MetronomePage::showSoundOptions()
{
    if (optionsView == nullptr)
        optionsView = std::make_unique<MetronomeOptionsView> (context, MetronomeOptionsView::soundPage);
    else if (optionsCallOut != nullptr && optionsCallOut->isVisible() && optionsView->getFirstPageKind() == MetronomeOptionsView::soundPage)
    {
        optionsCallOut->dismiss();
        return;
    }

    optionsView->showFirstPage (MetronomeOptionsView::soundPage);
    auto safe = getSafeDisplayArea (*getTopLevelComponent());
    optionsView->setSize (juce::jmin (280, (int) (0.8 * safe.getWidth())),
                          juce::jmin ((int) (0.8 * safe.getHeight()), optionsView->getPreferredHeight()));
    if (optionsCallOut != nullptr)
        optionsCallOut->setVisible (false);
    toggleCallOut (optionsCallOut, *optionsView, soundButton, {});
}

void MetronomePage::showCountInOptions()
{
    juce::Desktop::getInstance().getAnimator().fadeOut (&countInHintLabel, 300);

    if (optionsView == nullptr)
        optionsView = std::make_unique<MetronomeOptionsView> (context, MetronomeOptionsView::countInPage);

    optionsView->showFirstPage (MetronomeOptionsView::countInPage);
    auto safe = getSafeDisplayArea (*getTopLevelComponent());
    optionsView->setSize (juce::jmin (280, (int) (0.8 * safe.getWidth())),
                          juce::jmin ((int) (0.8 * safe.getHeight()), optionsView->getPreferredHeight()));
    if (optionsCallOut != nullptr)
        optionsCallOut->setVisible (false);
    toggleCallOut (optionsCallOut, *optionsView, countInButton, [this] (const juce::Component* c) { return passesMainControls (c); });
}

void MetronomePage::showTapTempoOptions (bool show)
{
    if (show && (tapOptionsCallOut == nullptr || ! tapOptionsCallOut->isVisible()))
    {
        auto* top = getTopLevelComponent();
        if (tapOptions == nullptr)
            tapOptions = std::make_unique<TapTempoOptionsViewNav> (context);
        tapOptions->setSize (juce::jmin (250, top->getWidth() - 10),
                             juce::jmin (top->getHeight() - 24, tapOptions->getPreferredHeight()));
        tapOptions->updateHeader();
        toggleCallOut (tapOptionsCallOut, *tapOptions, tapButton, {});
    }
    else if (tapOptionsCallOut != nullptr)
        tapOptionsCallOut->dismiss();
}

juce::CallOutBox* MetronomePage::getMeterCallOut() const
{
    return meterCallOut != nullptr && meterCallOut->isVisible() ? meterCallOut.get() : nullptr;
}

juce::CallOutBox* MetronomePage::getSubdivisionCallOut() const
{
    return subdivCallOut != nullptr && subdivCallOut->isVisible() ? subdivCallOut.get() : nullptr;
}

juce::CallOutBox* MetronomePage::getPolyrhythmCallOut() const
{
    return polyCallOut != nullptr && polyCallOut->isVisible() ? polyCallOut.get() : nullptr;
}

juce::CallOutBox* MetronomePage::getOptionsCallOut() const
{
    return optionsCallOut != nullptr && optionsCallOut->isVisible() ? optionsCallOut.get() : nullptr;
}
