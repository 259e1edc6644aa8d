// The metronome page's construction, its teardown and its full refresh from the settings.

#include "pages/metronome/MetronomePage.h"

#include "pages/metronome/MasterTempoAdjustController.h"
#include "pages/metronome/MetroPolyrhythmConfigView.h"

#include "app/ActionBridge.h"
#include "app/PracticeSessionClerk.h"
#include "app/ViewContext.h"
#include "app/stats/StatsCalendar.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetronomeBeatMath.h"
#include "pages/metronome/MetroPresetControl.h"
#include "pages/metronome/MetronomeOptionsView.h"
#include "pages/metronome/TapTempoOptionsViewNav.h"

#include <cmath>

//==============================================================================
MetronomePage::MetronomePage (ViewContext c)
    : context (c),
      tapButton ("TAP TEMPO", {}),
      decreaseButton ("Tempo Decrease"),
      increaseButton ("Tempo Increase"),
      meterButton ("Meter"),
      masterTempoAdjButton ("masterTempoAdj"),
      subdivButton ("Subdivision", juce::DrawableButton::ImageOnButtonBackground),
      startStopButton ("metronomeToggleButton", juce::DrawableButton::ImageOnButtonBackground),
      eighthIsEighthButton ("eighthIsEighthButton", juce::DrawableButton::ImageFitted),
      accentButton ("accentButton", juce::DrawableButton::ImageAboveTextLabel),
      visualMetButton ("visualMetButton", juce::DrawableButton::ImageFitted),
      configMetButton ("configMetButton", juce::DrawableButton::ImageAboveTextLabel),
      soundButton ("soundButton", juce::DrawableButton::ImageAboveTextLabel),
      metmodeButton ("metmodeButton", juce::DrawableButton::ImageOnButtonBackground),
      polyButton ("Polyrhythms", juce::DrawableButton::ImageOnButtonBackground),
      countInButton ("Count-In")
{
    setName ("metronomePage");
    // Recorded before updateLayoutMode runs below, so the mode the page is built in already counts
    // as the one it was laid out for.
    shownBasicMode = settings().use_basic_met;
    bigTempoLook.setDefaultSansSerifTypefaceName (juce::Font::getDefaultSansSerifFontName());
    buildChildren();
    setSize (600, 400);
    lastBeatShown = -2;
    lastBeatPosition = 1000000.0;
    updateLayoutMode();
    hideTapFeedback();
}

// The order matters. Timers and listeners go first, so that nothing calls back into a
// half-destroyed page. The call-out boxes follow, then the contents they show, and last the
// look-and-feel pointers. The members themselves go afterwards, in reverse order of declaration.
MetronomePage::~MetronomePage()
{
    pauseLiveUpdates();
    stopTimer (repeatStartTimer);
    stopTimer (tempoPopupTimer);
    stopTimer (countInHintTimer);
    stopTimer (timeCounterTimer);
    stopTimer (tapOptionsTimer);
    stopTimer (lockedTimer);
    stopTimer (tapStatsTimer);
    stopTimer (presetHintTimer);
    stopTimer (presetHintEndTimer);

    // A broadcaster keeps a plain pointer to its listener, so a page that is still registered has
    // to leave all three before it disappears.
    if (listeningRegistered)
    {
        auto* state = &context.shared();
        state->suspendedBroadcaster.removeChangeListener (this);
        state->metronomeStateBroadcaster.removeChangeListener (this);
        state->tapTempoBroadcaster.removeChangeListener (this);
    }

    tempoEntryValue.removeListener (this);
    // The keypad is held by a SafePointer, which turns null when the call-out has already been
    // deleted, so only one that is still open is deleted here.
    if (auto* keypad = keypadCallOut.getComponent())
        delete keypad;

    // The page owns each call-out box and its content: boxes go before what they show.
    numericTempoSlider.getValueObject().removeListener (this);
    // polyCallOut is not in this list. It is declared after polyView, so member destruction
    // removes that box before its content. A new call-out needs either an entry here or the same
    // order of declaration.
    for (auto* box : { &meterCallOut, &subdivCallOut, &visualCallOut, &optionsCallOut, &tapOptionsCallOut, &presetModeCallOut,
                       &tempoAdjustCallOut })
        box->reset();
    tempoAdjust = nullptr;
    presetsView->removeListener (this);
    optionsView = nullptr;
    tapOptions = nullptr;

    // JUCE requires that no component still uses a LookAndFeel when it is destroyed, so these
    // controls drop their pointers to the page's own looks.
    for (auto* b : { &decreaseButton, &increaseButton })
        b->setLookAndFeel (nullptr);
    numericTempoSlider.setLookAndFeel (nullptr);
}

//==============================================================================
// Refresh

void MetronomePage::updateFromState (bool force)
{
    // Nothing is refreshed without a metronome, so the rest of the method can use the pointer
    // unchecked. Controls are written with dontSendNotification where they take it: a notification
    // would come back through the page's own listeners as if the user had made the change.
    auto* metronome = engine();
    if (metronome == nullptr)
        return;

    auto& config = settings();
    const auto& group = config.getCurrentMetronomePresetGroup();

    showTempo (metronome->pendingTempo.load());
    updateSubdivisionButton();
    updateMeterButton();
    updateBeatGrid();

    const bool running = bridge() != nullptr && bridge()->isMetronomeRunning();
    if (running != startStopButton.getToggleState() || force)
        startStopButton.setToggleState (running, juce::dontSendNotification);

    // The stored gain is linear and the slider is in decibels: 1.0 gives 0 dB and 0.5 about -6 dB.
    // The logarithm of 0 is minus infinity, so a gain of 0 or less is set to -90 dB instead.
    volumeSlider.setValue (config.metro_gain > 0.0f ? 20.0 * std::log10 (config.metro_gain) : -90.0,
                           juce::dontSendNotification);
    // The title reads the value back from the slider, so it announces what the slider really holds
    // after applying its range and step, not the raw result of the conversion.
    volumeSlider.setTitle (TRANS ("Metronome Volume") + juce::String (volumeSlider.getValue()) + TRANS ("dB"));

    eighthIsEighthButton.setToggleState (group.eighth_equals_eighth, juce::dontSendNotification);
    metmodeButton.setToggleState (config.use_basic_met, juce::dontSendNotification);
    // The title names the mode a press would switch to, the opposite of modeInfoLabel in
    // updateMetronomeMode, which names the mode in force.
    metmodeButton.setTitle (config.use_basic_met ? TRANS ("Advanced Metronome") : TRANS ("Simple Metronome"));

    visualMetButton.setToggleState (config.metro_visual_beat, juce::dontSendNotification);
    visualMetButton.setColour (juce::DrawableButton::backgroundOnColourId,
                               config.metro_visual_bar ? flashBarsColour : flashBeatsColour);

    countInButton.setToggleState (group.do_countin, juce::dontSendNotification);
    tempoFlasher.updateFromSettings();
    accentButton.setToggleState (group.accent_allowed, juce::dontSendNotification);

    updatePresetCaption();
    // The hint appears only on the change from off to on, not at every refresh. lastPresetMode
    // starts as false, so a first refresh with preset mode already on shows it too.
    if (const bool presetMode = isPresetMode (settings()); presetMode != lastPresetMode)
    {
        lastPresetMode = presetMode;
        if (presetMode)
            showPresetHint();
    }

    // The bar label: transparent while stopped; the bar count while running.
    if (! running)
        barLabel.setAlpha (0.0f);
    else
    {
        const int bar = metronome->barCounter.load();
        // The text is rewritten only when the bar number changes. Counts below 1 give an empty
        // label.
        if (bar != shownBar)
            barLabel.setText (bar >= 1 ? juce::String (bar) : juce::String(), juce::dontSendNotification);
        // The tap statistics take the place of this label, so it stays transparent while they
        // show, though its text keeps following the bar.
        barLabel.setAlpha (tapStatsShown ? 0.0f : 1.0f);
        shownBar = bar;
    }
}

// In preset mode a ratio other than 1 is applied to the tempo, and the adjustment button shows the
// base tempo with the percentage. With bpm 120 and ratio 1.1 the tempo shown is 132 and the button
// reads "120" over "+10%". Otherwise bpm is shown as it is and the button is hidden.
double MetronomePage::showTempo (double bpm)
{
    double shown = bpm;
    const double ratio = currentTempoRatio();

    // The tolerance keeps a ratio that differs from 1 only by floating-point error from bringing
    // up a "+0%" button.
    if (isPresetMode (settings()) && std::abs (ratio - 1.0) > 0.00001)
    {
        shown = bpm * ratio;
        const auto text = juce::String::formatted ("%d\n%+d%%", (int) std::nearbyint (bpm),
                                                   (int) std::nearbyint ((ratio - 1.0) * 100.0));
        masterTempoAdjButton.setButtonText (text);
        masterTempoAdjButton.setTitle (text);
        // The page is laid out again only when the button appears or disappears, since this method
        // also runs on every full refresh.
        if (! adjustButtonShown)
        {
            masterTempoAdjButton.setVisible (true);
            adjustButtonShown = true;
            resized();
        }
    }
    else if (adjustButtonShown)
    {
        masterTempoAdjButton.setVisible (false);
        adjustButtonShown = false;
        resized();
    }

    tempoLabel.setColour (juce::Label::backgroundColourId, isPresetMode (settings()) ? presetModeTempoColour : tempoLabelColour);
    // "%.4g" keeps four significant digits and drops trailing zeros. shownTempo below keeps the
    // value before this formatting.
    tempoLabel.setText (juce::String::formatted ("%.4g", MetronomeBeatMath::tempoForText (shown)), juce::dontSendNotification);
    shownTempo = shown;
    return shown;
}

void MetronomePage::updateMeterButton()
{
    auto& config = settings();
    juce::String caption;

    // In beats-only mode the caption is built from the two stored numbers, for example 7 and 8
    // give "7/8"; otherwise the vocabulary names the meter code. Without a vocabulary the caption
    // stays empty.
    if (auto* vocabulary = context.rhythmVocabulary())
        caption = config.met_use_beats_only ? juce::String (config.met_top_count) + "/" + juce::String (config.met_note_base)
                                            : vocabulary->getMeterCodeName (config.metro_meter_code);

    meterButton.setButtonText (caption);
    meterButton.setTitle (TRANS ("Meter") + caption);

    // The polyrhythm button shows the beat unit and is lit while either polyrhythm is on.
    if (auto* vocabulary = context.rhythmVocabulary())
    {
        auto unit = vocabulary->createMeterUnitImageScaled (MetroPolyrhythmConfigView::beatUnitPictureCode (config), config.metro_beat_scale);
        // If no valid picture comes back, the button keeps the one it had.
        if (unit.isValid())
        {
            juce::DrawableImage picture;
            picture.setImage (unit);
            polyButton.setImages (&picture);
        }
    }
    polyButton.setToggleState (config.polybeat_enabled || config.polysubdiv_enabled, juce::dontSendNotification);
}

void MetronomePage::updateSubdivisionButton()
{
    auto& config = settings();
    auto* vocabulary = context.rhythmVocabulary();
    if (vocabulary == nullptr)
        return;

    auto image = vocabulary->createSubdivisionImage (config.metro_subdiv_code);
    const auto name = vocabulary->getSubdivisionName (config.metro_subdiv_code);

    // A code without a rhythm picture shows its name instead.
    if (! image.isValid())
    {
        image = juce::Image (juce::Image::ARGB, 160, 88, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (34.0f);
        g.drawFittedText (name, image.getBounds().reduced (4), juce::Justification::centred, 2);
    }

    juce::DrawableImage d;
    d.setImage (image);
    subdivButton.setImages (&d);
    subdivButton.setTitle (TRANS ("Subdivison") + name);
}

void MetronomePage::updatePresetCaption()
{
    const auto& group = MetroPresetControl::currentGroup (context);
    const int index = MetroPresetControl::getCurrentPresetIndex (context);
    juce::String text = TRANS ("Presets") + " - " + juce::translate (group.name) + " : ";

    // The index is checked before getPreset is called with it. A preset without a name is shown by
    // its number counted from 1, so index 2 reads "3".
    if (juce::isPositiveAndBelow (index, group.getNumPresets()) && group.getPreset (index).name.isNotEmpty())
        text << group.getPreset (index).name;
    else
        text << juce::String (index + 1);

    presetStaticLabel.setText (text, juce::dontSendNotification);
}

void MetronomePage::updateTimeCounter()
{
    const auto hms = [] (double seconds)
    {
        char text[48];
        return juce::String (MetronomeBeatMath::formatHms (seconds, text, (int) sizeof (text)));
    };

    auto* b = bridge();
    auto* session = context.practice();

    // The millisecond clock, kept from going back unless it jumped by more than a second.
    double now = juce::Time::getMillisecondCounter() * 0.001;
    if (now < lastCounterClock && now > lastCounterClock - 1.0)
        now = lastCounterClock;
    // Stored before the early return below, because scheduleTimeCounter works out its waiting time
    // from this clock even when the text was not rewritten.
    lastCounterClock = now;

    // The text is rewritten only when more than half a second has passed since the last time.
    // Without a controller or a started session the label is left as it is.
    if (now <= lastCounterUpdate + 0.5 || b == nullptr || session == nullptr || session->getSessionStart() <= 0.0)
        return;

    juce::String text;
    if (b->isTimedEventRunning() && b->getTimedEventDuration() > 0.0)
    {
        const double elapsed = b->getTimedEventElapsed();
        const double remaining = b->getTimedEventDuration() - elapsed;
        text = hms (elapsed);
        // A countdown reads whole seconds up: a 4 s timer starts at 4 and reads 1 in its last second.
        if (remaining > 0.0)
            text << " (-" << hms (std::ceil (remaining)) << ")";
    }
    else
    {
        // StatsCalendar::now() may lie before the session start, for example after the system
        // clock is set back; the time then reads zero rather than negative.
        text = hms (juce::jmax (0.0, StatsCalendar::now() - session->getSessionStart()));
        // The daily goal is checked along with the session time, so at most twice a second, only
        // while the page is showing and not during a practice timer.
        if (isShowing())
            session->checkDailyGoal();
    }

    timeCounterLabel.setText (text, juce::dontSendNotification);
    lastCounterUpdate = now;
}

// Returns the wait until the shown practice time next changes, following the same choice between
// practice timer and session as updateTimeCounter; the two must stay in step. With nothing to time
// it falls back to a fixed polling interval.
int MetronomePage::msUntilPracticeTimeChanges() const
{
    auto* b = bridge();
    auto* session = context.practice();
    if (b == nullptr || session == nullptr || session->getSessionStart() <= 0.0)
        return timeCounterPollMs;

    // The texts read whole seconds: the elapsed time turns over at whole seconds of the run,
    // a countdown's time left when it passes a whole second.
    if (b->isTimedEventRunning() && b->getTimedEventDuration() > 0.0)
    {
        const double elapsed = b->getTimedEventElapsed();
        const double remaining = b->getTimedEventDuration() - elapsed;
        const int untilElapsed = MetronomeBeatMath::msUntilNextWholeUnit (elapsed, 1.0);
        // Both numbers in the text can change, so the earlier one wins. The negated remaining time
        // rises like the elapsed time, so the same helper serves both. With 1.2 s elapsed of 4.5
        // s, the elapsed time turns over in about 800 ms and the remaining 3.3 s passes 3 in about
        // 300 ms, so the result is about 300.
        return remaining > 0.0 ? juce::jmin (untilElapsed, MetronomeBeatMath::msUntilNextWholeUnit (-remaining, 1.0))
                               : untilElapsed;
    }

    return MetronomeBeatMath::msUntilNextWholeUnit (StatsCalendar::now() - session->getSessionStart(), 1.0);
}

void MetronomePage::scheduleTimeCounter()
{
    // Just after the shown text turns over, and never before the twice-a-second limit of
    // updateTimeCounter lets it be rewritten.
    const int untilChange = msUntilPracticeTimeChanges() + timeCounterSlackMs;
    // Counted from the clock reading of the last updateTimeCounter call, so that call should come
    // just before this one. With an update at 10.0 s and the clock at 10.25 s, 250 ms are left,
    // plus 1 ms because the limit there must be exceeded, not just reached. A text change due in
    // 105 ms then waits for 251.
    const int untilRewritable = (int) std::ceil ((lastCounterUpdate + 0.5 - lastCounterClock) * 1000.0) + 1;
    // The second wait is negative when the last update is long past; the floor of 1 keeps the
    // interval positive.
    startTimer (timeCounterTimer, juce::jmax (untilChange, untilRewritable, 1));
}

void MetronomePage::updateMetronomeMode()
{
    presetsView->refresh();
    auto& config = settings();
    timeCounterLabel.setVisible (! isPanel && config.show_time_streaks);
    modeInfoLabel.setText (config.use_basic_met ? TRANS ("Simple Metronome") : TRANS ("Advanced Metronome"),
                           juce::dontSendNotification);
}

void MetronomePage::updateBeatGrid()
{
    auto* metronome = engine();
    auto& config = settings();
    const bool running = bridge() != nullptr && bridge()->isMetronomeRunning();

    // While running, the grid shows the bar the engine plays. A meter change reaches it at the
    // next bar, or at its next block when changes apply at once: until then the display tick
    // keeps trying.
    beatGridWaiting = metronome != nullptr && running
                      && metronome->pendingBeatsPerBar.load() != metronome->beatsPerBar.load();
    // The old grid stays as it is, pad states included, until the engine has taken over the new
    // bar length.
    if (beatGridWaiting)
        return;

    // While running, the engine's bar length counts. While stopped, the settings decide:
    // met_top_count in beats-only mode, otherwise the beat count of the meter code, or metro_meter
    // when that code is 0.
    int pads = running && metronome != nullptr ? metronome->beatsPerBar.load() : config.metro_meter;
    if (! config.met_use_beats_only && config.metro_meter_code != 0)
        if (! running)
            pads = QuorAudio::RhythmVocabulary::meterCodeBeatCount (config.metro_meter_code);
    if (config.met_use_beats_only && ! running)
        pads = config.met_top_count;

    // With these three subdivision codes one pad stands for three beats, so 12 beats give 4 pads.
    // The division drops any remainder.
    const int s = config.metro_subdiv_code;
    if (s == 460 || s == 465 || s == 468)
        pads /= 3;
    // The lower limit matters after the division above: 2 beats would otherwise leave no pad.
    pads = juce::jlimit (1, 64, pads);

    // One number for everything the grid's shape depends on, so the grid is rebuilt only when that
    // changes. 4 pads, meter code 10 and beats-only off give 400020. The last digit pair cannot
    // clash with the pad count while meter codes stay below 50000. gridKey starts at -1, so the
    // first call builds the grid.
    const int key = pads * 100000 + config.metro_meter_code * 2 + (config.met_use_beats_only ? 1 : 0);
    if (key != gridKey)
    {
        gridKey = key;
        beatGrid.setNumberOfPads (pads);
        if (config.met_use_beats_only)
        {
            int sizes[8] {};
            // Beats-only mode has no meter code to group by, so the rows come from the pad count
            // alone, eight at most because sizes holds eight.
            const int rows = MetronomeBeatMath::countedRows (pads, sizes, 8);
            beatGrid.setNumberOfSegments (rows);
            for (int r = 0; r < rows; ++r)
                beatGrid.setSegmentSize (sizes[r], r);
        }
        else
        {
            beatGrid.setGroupingForMeter (config.metro_meter_code, pads);
        }
        beatGrid.updateGrid (false);
    }

    // Pad states are written on every call, even when the shape is unchanged, because toggling a
    // beat changes only the masks and leaves the key alone.
    const auto& group = config.getCurrentMetronomePresetGroup();
    for (int i = 0; i < pads; ++i)
    {
        const auto bit = MetronomeBeatMath::padBit (i);
        beatGrid.setPadOn ((config.mainBeatMask & bit) != 0, i);
        // With accents turned off for the preset group no pad shows one, but the accent mask is
        // not touched, so the accents come back when they are allowed again.
        beatGrid.setPadAccent (group.accent_allowed && (config.mainAccentMask & bit) != 0, i);
        beatGrid.refreshPad (i);
    }
    beatGrid.repaint();
}

// Changes the stored masks first, then passes them to the metronome, then redraws from the same
// masks. Without a controller the stored beats still change. While a meter change is waiting the
// redraw is put off, and the new state shows once the grid is updated.
void MetronomePage::toggleBeat (int pad)
{
    auto& config = settings();
    MetronomeBeatMath::cycleBeat (config.mainBeatMask, config.mainAccentMask, pad);
    applyMainSettings();
    updateBeatGrid();
}

void MetronomePage::applyMainSettings()
{
    if (auto* b = bridge(); b != nullptr && engine() != nullptr)
    {
        // The settings are applied before the notice goes out, so that whoever refreshes on it
        // finds the new state.
        b->applyMainMetronomeSettings();
        b->notifyMetronomeStateChanged();
    }
}

void MetronomePage::chooseMeter (int meterCode)
{
    auto& config = settings();

    if (auto* b = bridge(); b != nullptr && engine() != nullptr)
    {
        b->setMeter (meterCode, true, 0.0, 0, false);
        b->notifyMetronomeStateChanged();
    }
    else
    {
        // Without the controller (pictures, tests) only the stored meter changes.
        config.metro_meter_code = meterCode;
        // Beats-only mode has to end here, or the meter button and the grid would go on using the
        // counted beats instead of the chosen code.
        config.met_use_beats_only = false;
        // metro_meter and met_note_base are derived from the code and must change with it, since
        // updateBeatGrid and others read the stored beat count directly.
        config.metro_meter = QuorAudio::RhythmVocabulary::meterCodeBeatCount (meterCode);
        config.met_note_base = QuorAudio::RhythmVocabulary::getNoteValue (meterCode);
    }

    updateFromState (false);
}

void MetronomePage::chooseSubdivision (int subdivCode)
{
    if (auto* b = bridge(); b != nullptr && engine() != nullptr)
    {
        b->setSubdivisionCode (subdivCode, settings().quantize_metro_changes ? 1 : 0, true);
        b->notifyMetronomeStateChanged();
    }
    else
        settings().metro_subdiv_code = subdivCode;

    // A full refresh rather than just the button, because the subdivision can also change the
    // number of pads in the grid.
    updateFromState (false);
}

void MetronomePage::paint (juce::Graphics& g)
{
    g.fillAll (isPanel ? juce::Colour (0xff171717) : juce::Colours::black);
}
