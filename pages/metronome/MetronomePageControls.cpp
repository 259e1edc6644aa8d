// What the metronome page's buttons do: start/stop, the toggles, count-in, tap tempo with
// its statistics and feedback pictures, and touches on the beat grid.

#include "pages/metronome/MetronomePage.h"

#include "app/ActionBridge.h"
#include "app/ViewContext.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetronomeBeatMath.h"

//==============================================================================
void MetronomePage::buttonClicked (juce::Button* b)
{
    // The accent and eighth branches write straight into the engine, so without one a click
    // changes nothing, not even the stored settings.
    if (engine() == nullptr)
        return;

    auto& config = settings();
    auto& group = config.getCurrentMetronomePresetGroup();

    // These three need the bridge as well. The mode button passes this check and is handled in the
    // chain further down, while start/stop and tap finish here.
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
        // The accent flag is flipped from its stored value, whereas the eighth setting below
        // copies the button's toggle state. Both go to the preset group and the engine, which must
        // stay equal.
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
        // The switch comes first because the relayout reads use_basic_met to decide which controls
        // show and which boxes are filled.
        bridge()->notifyMetronomeStateChanged();
        updateMetronomeMode();
        resized();
        updateFromState (true);
    }
    else if (b == &visualMetButton)
        showVisualFlashChooser();
    else if (b == modeButtons[0].get() || b == modeButtons[1].get() || b == modeButtons[2].get())
    {
        // A click that leaves the button off picks no mode.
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

    // Holds the state from before the flip, so a true value further down means the metronome has
    // just been stopped and the tap pictures must go.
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
    // This method does its own null checks and doesn't lean on those in buttonClicked.
    if (engine() == nullptr || bridge() == nullptr)
        return;

    if (optionsCallOut != nullptr && optionsCallOut->isVisible())
        return;

    auto& group = settings().getCurrentMetronomePresetGroup();
    group.do_countin = ! group.do_countin;
    // Type 0 is replaced by 1 when the count-in goes on. Another type is kept, and switching off
    // leaves the type alone, so it is still there the next time.
    if (group.do_countin && group.countin_type == 0)
        group.countin_type = 1;

    // The bridge call takes no arguments, so the group has to hold the new values before it.
    bridge()->applyCountInSettings();
    bridge()->notifyMetronomeStateChanged();
    updateFromState (false);
}

//==============================================================================
// Tap tempo

void MetronomePage::tap()
{
    // A tap while the options are open closes them and isn't passed on as a tap.
    if (tapOptionsCallOut != nullptr && tapOptionsCallOut->isVisible())
    {
        tapOptionsCallOut->dismiss();
        return;
    }

    if (settings().tap_tempo_measure_only)
    {
        // Both labels share one place under the tap button, so one is hidden as the other appears.
        // A further tap starts the four seconds again.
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

    // Without a valid report the statistics keep their last text, though the labels and the tempo
    // above have already been refreshed.
    const auto& report = metronome->tapTempoReport;
    if (! report.valid)
        return;

    tapTempoStatLabel.setText (report.tapDeviation == 0 ? juce::String ("==") : juce::String::formatted ("%+d", report.tapDeviation),
                               juce::dontSendNotification);
    const double d = report.tapDeviationRatio * 100.0;
    // Below 0.75 percent one decimal is shown, otherwise a whole number: a ratio of 0.005 gives
    // +0.5 and 0.034 gives +3. The percent sign stands on a line of its own above.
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
        // Restarts the timer that setTapStatsVisible also uses, so pictures and statistics share
        // one time span. It is needed here too because the circle may be switched off.
        startTimer (tapStatsTimer, 4000);
    }
}

// Swaps the tap statistics with the bar and elapsed time labels, which lie on the same spots of
// the start button. Alpha does the swap, so exactly one set can be seen.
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

    // The full refresh runs on a real change, not on repeated taps that merely extend the display.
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
    // The sign is ignored and the limits belong to the better band: 0.02 gives picture 0, -0.03
    // gives picture 1 and 0.05 gives picture 2.
    auto* chosen = &tapPictures[magnitude <= 0.02f ? 0 : (magnitude <= 0.04f ? 1 : 2)];

    // The old picture vanishes at once, so two never overlap. A tap in the same band keeps its
    // picture.
    if (chosen != currentTapPicture)
    {
        if (currentTapPicture != nullptr)
            currentTapPicture->setAlpha (0.0f);
        currentTapPicture = chosen;
    }

    tapOverlay.setVisible (true);
    tapOverlay.toFront (false);
    // A picture that is already opaque isn't faded in again. The false above keeps the overlay
    // from taking the keyboard focus.
    if (chosen->getAlpha() < 1.0f)
        juce::Desktop::getInstance().getAnimator().fadeIn (chosen, 300);
}

void MetronomePage::hideTapFeedback()
{
    // Alpha goes back to zero so that the next showTapFeedback fades in from nothing.
    for (auto& p : tapPictures)
        p.setAlpha (0.0f);
    tapOverlay.setVisible (false);
    currentTapPicture = nullptr;
}

//==============================================================================
// Beat grid touches

bool MetronomePage::beatToggleGridPressed (BeatToggleGrid& grid, int padIndex, const juce::MouseEvent&)
{
    // In preset mode a press opens the preset options instead of changing a beat. Otherwise a
    // negative pad index, or another grid, toggles nothing.
    if (isPresetMode (settings()))
        showPresetOptions (grid);
    else if (&grid == &beatGrid && padIndex >= 0)
        toggleBeat (padIndex);
    return true;
}

bool MetronomePage::beatToggleGridDragged (BeatToggleGrid& grid, int fromPad, int toPad, const juce::MouseEvent&)
{
    // Dragging from pad 2 to 3 toggles 3, while a move within 3 toggles nothing, so a pad doesn't
    // flicker under the finger.
    if (! isPresetMode (settings()) && &grid == &beatGrid && toPad >= 0 && toPad != fromPad)
        toggleBeat (toPad);
    return true;
}
