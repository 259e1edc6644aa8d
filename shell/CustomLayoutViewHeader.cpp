// CustomLayoutView: the header's texts, timers and actions (temperament, metronome, statistics,
// practice time, the "Presets" menu and the layout manager).

#include "shell/CustomLayoutView.h"

#include "app/ActionBridge.h"
#include "app/PracticeSessionClerk.h"
#include "app/AppState.h"
#include "shell/MainComponent.h"
#include "shell/PresetTabComponent.h"
#include "pages/common/MetronomeButtonTip.h"
#include "pages/tonegen/KeyTemperamentNavView.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/PitchFunctions.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "widgets/DrawableHolder.h"
#include "widgets/GenericTextEntryView.h"
#include "widgets/PitchStatsBar.h"
#include "widgets/QuorTextButton.h"

#include <cmath>

namespace
{
enum { tickTimer = 0 };

// Hands out the shared configuration by reference, so a write through it, as in
// toggleCustomTemperament, changes what other users of AppState read.
ZVConfig& config() { return AppState::getInstance()->config; }
ActionBridge* bridge() { return AppState::getInstance()->actionBridge; }
juce::uint32 nowMs() { return juce::Time::getMillisecondCounter(); }
} // namespace

//==============================================================================
juce::String CustomLayoutView::formatPracticeTime (double x)
{
    // The casts drop fractions, and minutes wrap at 60 while hours do not. 3725.9 s gives 1 hour,
    // 62 % 60 = 2 minutes and 5 seconds, shown as "1h2m5s". Parts are not padded with zeros.
    const int hours = (int) (x / 3600.0);
    const int minutes = ((int) (x / 60.0)) % 60;
    const int seconds = (int) std::fmod ((float) x, 60.0f);

    if (hours >= 1)
        return juce::String (hours) + "h" + juce::String (minutes) + "m" + juce::String (seconds) + "s";

    if (minutes >= 1)
        return juce::String (minutes) + "m" + juce::String (seconds) + "s";

    return juce::String (seconds) + "s";
}

juce::String CustomLayoutView::timedEventText (double elapsed, double duration)
{
    // The countdown reads whole seconds up: a 4 s event starts at 4 and reads 1 in its last second.
    return PracticeSessionClerk::formatElapsedTime (elapsed, false, false) + " (-"
         + formatPracticeTime (std::ceil (duration - elapsed)) + ")";
}

int CustomLayoutView::keyNoteFor (float keyNote, int transposeNote)
{
    // Adding an octave from 6 upwards keeps the shown note near the key: for transpositions 0 to
    // 11 the shift runs from -5 to +6. Key 0 with transposition 2 gives -2, with transposition 10
    // it gives 0 + 12 - 10 = 2.
    const float note = transposeNote < 6 ? keyNote - (float) transposeNote : keyNote + 12.0f - (float) transposeNote;
    return (int) note;
}

// Copies configuration and engine state into the header and writes nothing back. Labels and
// toggles are set with dontSendNotification, so a refresh does not reach listeners as if the user
// had clicked. It can therefore be called as often as needed.
void CustomLayoutView::updateHeaderLabels()
{
    auto& cfg = config();
    auto* state = AppState::getInstance();

    const auto tempoText = juce::String ((int) std::nearbyint ((float) cfg.tempo)) + " " + juce::translate ("BPM");
    tempoLabel->setText (tempoText, juce::dontSendNotification);
    metronomeToggle->setTitle (juce::translate ("Metronome") + tempoText);

    // Without a metronome or a bridge there is no running state to ask for, and the toggle keeps
    // the state it had.
    if (state->metronome != nullptr && bridge() != nullptr)
        metronomeToggle->setToggleState (bridge()->isMetronomeRunning(), juce::dontSendNotification);

    temperamentButton->setToggleState (cfg.use_custom_temperament, juce::dontSendNotification);

    // The text stays empty when a custom temperament is on but there is no store, or the store
    // reports no name. "Equal" is shown only while the toggle is off.
    juce::String temperamentText;
    if (temperamentButton->getToggleState())
    {
        if (state->temperamentStore != nullptr)
            if (const auto name = state->temperamentStore->getCurrentTemperamentName(); name.isNotEmpty())
                temperamentText = juce::translate (name);
    }
    else
    {
        temperamentText = juce::translate ("Equal");
    }

    temperamentLabel->setText (temperamentText, juce::dontSendNotification);
    temperamentButton->setTitle (juce::translate ("Temperament Toggle") + temperamentText + juce::translate ("Temperament"));

    const int note = keyNoteFor (cfg.key_note, cfg.transpose_note);
    keyNoteLabel->setText (juce::translate ("Key:") + " " + QuorAudio::getEnglishNoteName (note, cfg.key_note_sharp ? 2 : 1),
                           juce::dontSendNotification);
}

void CustomLayoutView::refreshTunerStatsDisplay()
{
    auto* tuner = AppState::getInstance()->liveTuner;

    if (! config().show_percent_intune || tuner == nullptr || tuner->sampleRate <= 0.0)
        return;

    // Samples over rate give the length of the current group in seconds; the check above rules out
    // a division by zero. At 44100 Hz, 132300 samples are 3 s and show the bar, while 22050
    // samples are 0.5 s and bring back the tap hint.
    const double seconds = tuner->groupTotalSamples / tuner->sampleRate;

    if (seconds > 0.8)
    {
        statsBar->setRatios (tuner->groupInTuneRatio, tuner->groupOutOfTuneRatio, tuner->groupFarOutRatio);
        totalDurationLabel->setText (juce::String::formatted ("%2d ", juce::roundToInt (seconds)) + juce::translate ("sec"),
                                     juce::dontSendNotification);

        // The alpha of totalDurationLabel doubles as the record of which display is up. The switch
        // runs only when that alpha has not reached its end value, so the 50 ms tick does not set
        // the same alphas again and again. Change the three alphas and the percentages flag
        // together, here and in the opposite branch.
        if (totalDurationLabel->getAlpha() < 1.0f)
        {
            statsBar->setAlpha (0.9f);
            totalDurationLabel->setAlpha (1.0f);
            tapStatsLabel->setAlpha (0.0f);
            statsBar->setShowPercentages (true);
        }
    }
    else if (totalDurationLabel->getAlpha() > 0.0f)
    {
        statsBar->setAlpha (0.6f);
        totalDurationLabel->setAlpha (0.0f);
        tapStatsLabel->setAlpha (0.8f);
        statsBar->setShowPercentages (false);
    }
}

void CustomLayoutView::updatePracticeTimeLabels()
{
    auto* b = bridge();
    const double now = QuorAudio::currentTimeSeconds();

    // The tick comes every 50 ms, so most calls end here. A session start of 0 means there is
    // nothing to count from, and the labels keep their texts. These exits leave
    // lastPracticeTimeUpdate alone, so the next tick tries again at once.
    if (b == nullptr || now <= lastPracticeTimeUpdate + 0.5 || b->getSessionStart() == 0.0)
        return;

    juce::String text;

    if (! b->isTimedEventRunning())
    {
        // The session start is compared with wall-clock seconds, hence the milliseconds times
        // 0.001. The clock in "now" serves only to space the updates.
        text = formatPracticeTime (juce::Time::currentTimeMillis() * 0.001 - b->getSessionStart());
    }
    else
    {
        const double elapsed = juce::jmax (0.0, b->getTimedEventElapsed());
        const double duration = b->getTimedEventDuration();

        // An event without a positive duration has no end to count down to, so only its elapsed
        // time is shown.
        if (duration <= 0.0)
            text = formatPracticeTime (elapsed);
        else
            text = timedEventText (elapsed, duration);
    }

    // The timer can also run for a held button while the view is not showing; the daily goal is
    // checked from here only when the view can be seen.
    if (isShowing())
        b->checkDailyGoal();

    timeCounterLabel->setText (text, juce::dontSendNotification);
    streakDaysLabel->setText (juce::String (b->getStreakDays()) + " " + juce::translate ("d"), juce::dontSendNotification);
    lastPracticeTimeUpdate = now;
}

void CustomLayoutView::updateTimedEventHighlight()
{
    auto* b = bridge();
    const float alpha = b != nullptr && b->isTimedEventRunning() ? 1.0f : 0.0f;

    if (highlight->getAlpha() != alpha)
        highlight->setAlpha (alpha);
}

//==============================================================================
void CustomLayoutView::timerCallback (int timerID)
{
    if (timerID != tickTimer)
        return;

    refreshTunerStatsDisplay();
    updatePracticeTimeLabels();

    // The long press acts while the button is still held, on the first tick at or after the
    // deadline, so up to about 50 ms late. The deadline is cleared first so that the next tick
    // does not fire again, and longPressFired tells buttonClicked to ignore the release that
    // follows.
    if (longPressDeadline != 0 && nowMs() >= longPressDeadline)
    {
        longPressDeadline = 0;
        longPressFired = true;
        runTemperamentAction (true);
    }

    // Comes last because the action above may have ended the only reason for the timer to run, a
    // held press in a view that is not showing.
    updateTick();
}

// Starts or stops the refresh to match the present state; call it after a change to
// longPressDeadline or to whether the view shows. A running timer is left alone, since starting it
// again would restart its interval and delay the next tick.
void CustomLayoutView::updateTick()
{
    if (! isShowing() && longPressDeadline == 0)
        stopTimer (tickTimer);
    else if (! isTimerRunning (tickTimer))
        startTimer (tickTimer, 50);
}

void CustomLayoutView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updateTimedEventHighlight();
    updateHeaderLabels();
}

void CustomLayoutView::mouseDown (const juce::MouseEvent& e)
{
    // The position is converted to this view's coordinates, because the event may have been
    // reported relative to another component, while getTapArea is in the view's own.
    const auto p = e.getEventRelativeTo (this).getPosition();

    if (getTapArea().contains (p) && ! isCurrentlyBlockedByAnotherModalComponent())
        pressedInTapArea = true;
}

void CustomLayoutView::mouseUp (const juce::MouseEvent& e)
{
    const auto p = e.getEventRelativeTo (this).getPosition();

    // The menu needs a press and a release that both lie in the tap area. The click count keeps
    // the second release of a double click from asking for the menu again.
    if (getTapArea().contains (p) && pressedInTapArea && e.getNumberOfClicks() == 1)
        if (auto* main = AppState::getInstance()->mainComponent)
            main->showPracticeTimerMenu (statsBar.get());

    // Cleared whatever the outcome, so a press that ended elsewhere cannot pair up with a later
    // release.
    pressedInTapArea = false;
}

void CustomLayoutView::buttonStateChanged (juce::Button* button)
{
    if (button != temperamentButton.get())
        return;

    if (button->getState() == juce::Button::buttonDown)
    {
        // A press at 10000 ms gets the deadline 10750. Further "down" reports during the same
        // press do not push it back. Zero stands for "no press", so a sum that wraps round to 0 is
        // raised to 1.
        if (longPressDeadline == 0)
            longPressDeadline = juce::jmax ((juce::uint32) 1, nowMs() + (juce::uint32) longPressMs);
    }
    else
    {
        // Letting go or dragging off the button cancels the wait. On a short tap this happens
        // before buttonClicked, which then runs the tap action.
        longPressDeadline = 0;
    }

    updateTick();
}

// The comparison covers both settings: with the setting off the roles swap, so a tap (false ==
// false) opens the popup and a long press (true != false) toggles.
void CustomLayoutView::runTemperamentAction (bool longPress)
{
    // With "tap_switch_temperament" a tap switches and a long press opens the popup.
    if (longPress == config().tap_switch_temperament)
        showKeyTemperamentPopup();
    else
        toggleCustomTemperament();
}

void CustomLayoutView::buttonClicked (juce::Button* button)
{
    if (button == temperamentButton.get())
    {
        // The timer has already acted on this press, so its closing click is used up here. Without
        // this a long press would run both actions.
        if (longPressFired)
        {
            longPressFired = false;
            return;
        }

        runTemperamentAction (false);
    }
    else if (button == metronomeToggle.get())
    {
        onMetronomeToggleClicked();
    }
    else if (button == presetsButton.get())
    {
        // Row order is a contract with itemChosen: rows 0 and 1 are the fixed commands and preset
        // i sits in row i + 2. A new command here means changing the offset there.
        juce::Array<GenericItemChooserItem> items;
        items.add (GenericItemChooserItem (juce::translate ("Save Preset")));
        items.add (GenericItemChooserItem (juce::translate ("Layout Manager")));

        const auto& presets = config().customViewLayoutPresets;
        for (size_t i = 0; i < presets.size(); ++i)
            items.add (GenericItemChooserItem (presets[i].name, {}, nullptr, i == 0));

        // The listener and options are set before the move, after which the call-out box owns the
        // chooser and this pointer is empty.
        auto chooser = std::make_unique<GenericItemChooser> (ViewContext::program(), items, 0, false);
        chooser->addListener (this);
        chooser->dismissOnChoice = true;
        chooser->setRowHeight (isMobileLayoutMode (ViewContext::program()) ? 42 : 32);
        auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser), presetsButton->getScreenBounds(), nullptr);
        box.setDismissalMouseClicksAreAlwaysConsumed (true);
    }
}

void CustomLayoutView::itemChosen (GenericItemChooser*, int index)
{
    if (index == 0)
    {
        showSavePresetDialog();
    }
    else if (index == 1)
    {
        showLayoutManager();
    }
    else if (index >= 2)
    {
        // Works on a copy, so the layout passed on stays valid even if the configured list changes
        // while the tree is rebuilt. Row 3 selects presets[1]; the range check covers a list that
        // became shorter while the menu was open.
        const auto presets = config().customViewLayoutPresets;

        if (juce::isPositiveAndBelow (index - 2, (int) presets.size()))
            setLayoutState (presets[(size_t) (index - 2)].layout);
    }
}

//==============================================================================
void CustomLayoutView::toggleCustomTemperament()
{
    // The new state is the opposite of what the button shows, not of the configuration, and the
    // button is switched at once. The configuration is written directly only when no bridge is
    // there to take the change.
    const bool on = ! temperamentButton->getToggleState();
    temperamentButton->setToggleState (on, juce::dontSendNotification);

    if (auto* b = bridge())
        b->setUseCustomTemperament (on);
    else
        config().use_custom_temperament = on;
}

void CustomLayoutView::showKeyTemperamentPopup()
{
    auto content = makeKeyTemperamentNavView (ViewContext::program());
    if (content == nullptr || temperamentButton == nullptr)
        return;

    // Keeps the popup inside the view: a view 280 wide gives 260, one 400 wide gives the full 300.
    // The button's bounds are used as they are because the box gets this view as its parent.
    content->setSize (juce::jmin (getWidth() - 20, 300), juce::jmin (getHeight() - 26, content->getPreferredHeight()));
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), temperamentButton->getBounds(), this);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
}

void CustomLayoutView::onMetronomeToggleClicked()
{
    const auto showTip = [this] (const char* tip)
    {
        if (auto* main = AppState::getInstance()->mainComponent)
            main->showBubbleMessage (juce::translate (tip), 20000, metronomeToggle.get(), 100);
    };

    // A true result ends the click here, with the metronome left as it was.
    if (MetronomeButtonTip::explainOnce (config(), showTip))
        return;

    if (auto* b = bridge(); b != nullptr && AppState::getInstance()->metronome != nullptr)
        b->setMetronomeRunning (! b->isMetronomeRunning(), 0);

    // Sets the toggle from the bridge's actual running state, so the button does not stay lit when
    // the metronome did not start.
    updateHeaderLabels();
}

void CustomLayoutView::showSavePresetDialog()
{
    auto entry = std::make_unique<GenericTextEntryView> (juce::translate ("Save Preset"), juce::translate ("Save"));
    entry->getTextEditor().setTextToShowWhenEmpty (juce::translate ("Enter Name"), juce::Colour::fromFloatRGBA (0.6f, 0.6f, 0.6f, 0.7f));
    entry->setText (juce::translate ("My preset"));
    // The box lives on its own and may outlast this view, so the callback holds a SafePointer and
    // does nothing once the view is gone.
    entry->onAccept = [safe = juce::Component::SafePointer<CustomLayoutView> (this)] (const juce::String& text)
    {
        if (safe != nullptr)
            safe->saveLayoutPreset (text);
    };

    auto& box = juce::CallOutBox::launchAsynchronously (std::move (entry), presetsButton->getScreenBounds(), nullptr);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
}

void CustomLayoutView::saveLayoutPreset (const juce::String& name)
{
    // While a posted layout is still on its way, getLayoutState returns that one, so it is what
    // gets stored.
    config().storeLayoutPreset (name, getLayoutState(), true);
}

void CustomLayoutView::setLayoutManager (std::unique_ptr<PresetTabComponent> manager)
{
    // The box refers to the manager as its content without owning it, so it must go before the
    // manager is replaced.
    layoutManagerCallOut = nullptr;
    layoutManager = std::move (manager);
}

void CustomLayoutView::showLayoutManager()
{
    // A view smaller than 360 by 480 in either direction holds the manager as a child; from
    // exactly 360 by 480 upwards it opens in a call-out box of that size.
    if (getWidth() < 360 || getHeight() < 480)
    {
        setLayoutManager (std::make_unique<PresetTabComponent> (this, false, true, true,
                                                                [safe = juce::Component::SafePointer<CustomLayoutView> (this)]
                                                                {
                                                                    if (safe != nullptr)
                                                                        safe->closeLayoutManager();
                                                                }));
        addAndMakeVisible (*layoutManager);
        // Adding a child does not lay the view out by itself.
        resized();
        return;
    }

    auto manager = std::make_unique<PresetTabComponent> (this, false, true, false, nullptr);
    auto* raw = manager.get();
    setLayoutManager (std::move (manager));
    raw->setSize (360, 480);

    layoutManagerCallOut = std::make_unique<juce::CallOutBox> (*raw, presetsButton->getBounds(), this);
    layoutManagerCallOut->setDismissalMouseClicksAreAlwaysConsumed (true);

    // Can only be set now, because it needs the box, which in turn needed the finished manager.
    // The SafePointer covers a box that has already been deleted.
    raw->finishedCallback = [box = juce::Component::SafePointer<juce::CallOutBox> (layoutManagerCallOut.get())]
    {
        if (box != nullptr)
            box->dismiss();
    };

    layoutManagerCallOut->setVisible (true);
    // The box is not told to delete itself when dismissed, since layoutManagerCallOut owns it. It
    // stays allocated until setLayoutManager replaces it or the view goes.
    layoutManagerCallOut->enterModalState (true);
}

void CustomLayoutView::closeLayoutManager()
{
    if (layoutManager == nullptr)
        return;

    // Takes the manager off the screen at once, while its deletion waits for the message loop. The
    // shared_ptr makes the lambda copyable, as callAsync needs, and the empty body is enough:
    // dropping the lambda frees the manager.
    removeChildComponent (layoutManager.get());

    // The close button that asked is inside the manager: delete it after the click.
    juce::MessageManager::callAsync ([old = std::shared_ptr<PresetTabComponent> (std::move (layoutManager))] {});
}
