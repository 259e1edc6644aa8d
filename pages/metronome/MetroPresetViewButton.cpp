/*
 * Shows one metronome preset as a button and turns presses on it into listener calls and drone
 * tones. setPreset turns the preset into label texts and keeps its drone notes and volume; resized
 * then arranges the labels by which texts are empty. A left press starts a polling timer that ends
 * in a menu request, unless the press moves or is released first; the release goes on to
 * handleTap, which can play the kept notes. Listeners may delete the button while being told, so
 * each notification is the last thing its handler does.
 */
#include "pages/metronome/MetroPresetViewButton.h"

#include "app/ToneSlotEngine.h"
#include "app/ViewContext.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "pages/metronome/MetroPresetControl.h"

#include <cmath>

namespace
{
    // Shared label setup. The labels let mouse clicks through, so a press on a text still reaches
    // the button underneath.
    void setUpLabel (juce::Label& label, float height, juce::Colour colour, juce::Justification justification, float minScale)
    {
        label.setFont (juce::Font (height));
        label.setColour (juce::Label::textColourId, colour);
        label.setJustificationType (justification);
        label.setMinimumHorizontalScale (minScale);
        label.setInterceptsMouseClicks (false, false);
    }

    // Rounds to the nearest whole number; in the default rounding mode halves go to the even
    // neighbour, so 120.5 gives 120 and 121.5 gives 122.
    int rounded (double v) { return (int) std::nearbyint (v); }

    // Gives a pointer into the preset's own drone, valid only as long as that preset keeps it, or
    // null when the drone is of another kind.
    const QuorAudio::DroneSequence* droneSequenceOf (const QuorAudio::MetronomePreset& preset)
    {
        if (auto* drone = preset.drone.as<QuorAudio::DroneSequencePreset>())
            return &drone->sequence;
        return nullptr;
    }
}

MetroPresetViewButton::MetroPresetViewButton (ViewContext c)
    : QuorTextButton ({}), context (c)
{
    const auto grey = [] (float alpha) { return juce::Colour::fromFloatRGBA (0.8f, 0.8f, 0.8f, alpha); };
    setUpLabel (nameLabel, 15.0f, grey (0.7f), juce::Justification::centred, 0.5f);
    setUpLabel (meterLabel, 15.0f, grey (0.9f), juce::Justification::centred, 0.3f);
    setUpLabel (tempoLabel, 12.0f, grey (0.7f), juce::Justification::centred, 0.3f);
    setUpLabel (timeLabel, 11.0f, juce::Colour::fromFloatRGBA (0.85f, 0.85f, 0.5f, 0.7f), juce::Justification::centredRight, 0.3f);
    setUpLabel (droneLabel, 11.0f, juce::Colour::fromFloatRGBA (0.5f, 0.95f, 0.5f, 0.7f), juce::Justification::centredLeft, 0.3f);

    for (auto* l : { &nameLabel, &meterLabel, &tempoLabel, &timeLabel, &droneLabel })
        addAndMakeVisible (l);

    progressBar.setPercentageDisplay (false);
    progressBar.setColour (juce::ProgressBar::backgroundColourId, juce::Colour::fromFloatRGBA (0.75f, 0.75f, 0.75f, 0.1f));
    progressBar.setColour (juce::ProgressBar::foregroundColourId, juce::Colour (0xff52ca61));
    progressBar.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (progressBar);

    setColour (dronePlayColourId, juce::Colour (0xffd2691e));
    setColour (QuorTextButton::outlineColourId, juce::Colours::transparentBlack);
    applyColours();

    onRightClick = [this] { notifyMenuRequested (this); };
}

// Both timers are stopped before the members go, so no tick reaches a button that is being
// destroyed.
MetroPresetViewButton::~MetroPresetViewButton()
{
    timers.stopTimer (pressTimer);
    timers.stopTimer (blinkTimer);
}

//==============================================================================
juce::String MetroPresetViewButton::tempoMapText (const QuorAudio::MetronomePreset& preset)
{
    juce::String text;
    const auto& map = preset.tempoMap;
    int counted = 0;

    for (size_t i = 0; i < map.size() && counted < 2; ++i)
    {
        const auto& e = map[i];
        bool counts = false;

        if (e.transition == 0)
        {
            if (e.tempo_style == 1)
            {
                if (e.tempo > 0.0)
                {
                    text << juce::String::formatted ("%d", rounded (e.tempo));
                    counts = true;
                }
            }
            else if (e.tempo_style == 2)
            {
                text << juce::String::formatted ("%+d", rounded (e.tempo_adj));
                counts = true;
            }
            else
            {
                // Other tempo styles add no number but still count, so when more entries follow
                // they leave a bare ">".
                counts = true;
            }
        }
        else if (e.tempo_style == 2)
        {
            text << juce::String::formatted ("%+d", rounded (e.tempo_adj));
            counts = true;
        }
        else
        {
            // A gradual change in the first entry also shows where it starts: from 100 to 140
            // reads "100>140". Later entries show their target alone, since the text before them
            // already gives the start.
            if (i == 0)
            {
                if (e.starting_tempo > 0.0)
                    text << juce::String::formatted ("%d", rounded (e.starting_tempo));
                text << ">";
            }
            if (e.tempo > 0.0)
            {
                text << juce::String::formatted ("%d", rounded (e.tempo));
                counts = true;
            }
        }

        if (counts)
        {
            // The separator depends on the map having another entry, not on that entry being
            // shown.
            ++counted;
            if (i + 1 < map.size())
                text << ">";
        }
    }

    return text;
}

// Drops fractions of a second and leaves out leading units that are zero: 3725 s gives 1 hour, 62
// % 60 = 2 minutes and 5 seconds, so "1h2m5s". Units after the first stay even at zero, as in
// "1h0m0s".
juce::String MetroPresetViewButton::timeLimitText (double seconds)
{
    const int s = (int) seconds;
    const int hours = (int) (seconds / 3600.0);
    const int minutes = ((int) (seconds / 60.0)) % 60;
    const int secs = s % 60;

    if (hours >= 1)
        return juce::String::formatted ("%dh%dm%ds", hours, minutes, secs);
    if (minutes >= 1)
        return juce::String::formatted ("%dm%ds", minutes, secs);
    return juce::String::formatted ("%ds", secs);
}

// Rebuilds the texts and the drone data from the preset. It reads the preset only during the call,
// keeping copies of what later taps need. Without a rhythm vocabulary it returns at once and the
// button keeps its former contents.
void MetroPresetViewButton::setPreset (const QuorAudio::MetronomePresetGroup& group, const QuorAudio::MetronomePreset& preset)
{
    auto* vocabulary = context.rhythmVocabulary();

    if (vocabulary == nullptr)
        return;

    const auto& c = config();
    const bool autoAdvance = MetroPresetControl::isAutoAdvance (context);

    // Meter
    juce::String meterText;
    if (! preset.meterMap.empty())
    {
        // Both meters are named only when the preset uses the poly beat and has a poly meter;
        // otherwise the first main meter stands alone. An empty meter map leaves the label blank.
        if (preset.usePolybeat && ! preset.polyMeterMap.empty())
            meterText = vocabulary->getMeterPairName (preset.meterMap.front(), preset.polyMeterMap.front(), ! c.polymeter_by_count);
        else
            meterText = vocabulary->getMeterName (preset.meterMap.front());
    }
    meterLabel.setText (meterText, juce::dontSendNotification);

    // Drone: the first note's name, "+" when there are more
    juce::String droneText;
    droneNotes.clear();
    const auto* sequence = droneSequenceOf (preset);

    // Collects the notes a tap will play, leaving out muted ones and those with a negative note
    // value.
    if (sequence != nullptr)
        for (const auto& [position, note] : sequence->notes)
            if (note.note >= 0.0f && ! note.muted)
                droneNotes.push_back (note.note);

    if (preset.usedrone && sequence != nullptr && ! sequence->notes.empty())
    {
        const int n = rounded (sequence->notes.begin()->second.note) - c.transpose_note;
        // The second remainder keeps the pitch class in 0..11 when transposing takes n below zero:
        // -1 % 12 is -1 in C++, and (-1 + 12) % 12 gives 11.
        const int pitchClass = ((n % 12) + 12) % 12;
        const bool natural = pitchClass == 0 || pitchClass == 2 || pitchClass == 4 || pitchClass == 5
                          || pitchClass == 7 || pitchClass == 9 || pitchClass == 11;
        int spelling = 0;

        if (! natural)
        {
            QuorAudio::KeyChange key;
            // Only notes outside the natural ones need a spelling: 2 when a key is found at the
            // start and it is sharp, 1 when it is not sharp or no key is found.
            spelling = sequence->getKeyChangeAt ({}, 4, key) && key.sharp ? 2 : 1;
        }

        droneText = QuorAudio::getNoteNameInCurrentSystem (n, true, spelling);
        if (sequence->notes.size() > 1)
            droneText << "+";
    }
    droneLabel.setText (droneText, juce::dontSendNotification);
    // The drone text stays readable but dimmed when the group's drone is off.
    droneLabel.setAlpha (group.drone_enabled ? 1.0f : 0.4f);

    // Tempo
    const juce::String tempoText = c.restore_preset_tempo && preset.usetempo ? tempoMapText (preset) : juce::String();
    tempoLabel.setText (tempoText, juce::dontSendNotification);

    // The component title is what accessibility clients read out; the label texts are gathered
    // into it.
    setTitle (juce::translate ("Preset") + meterText + droneText + "@" + tempoText + "b p m");

    // Time limit or bars
    juce::String timeText;
    // A time limit takes precedence over the bar count. A single bar is worth showing only while
    // presets advance, so without auto-advance "x1" is left out.
    if (preset.usetimelimit)
        timeText = timeLimitText (preset.timelimit);
    else if (preset.totalBars > 1 || autoAdvance)
        timeText = juce::String::formatted ("x%d", preset.totalBars);
    timeLabel.setText (timeText, juce::dontSendNotification);

    // Name, or the starting bar while presets advance
    if (preset.name.isEmpty() && autoAdvance)
        nameLabel.setText (juce::String::formatted ("| %d |", (int) preset.startBar), juce::dontSendNotification);
    else
        nameLabel.setText (preset.name, juce::dontSendNotification);

    // Kept for handleTap and playDroneNotes, which run later without the preset at hand.
    presetUsesDrone = preset.usedrone;
    droneVolume = preset.drone_volume;
    // The layout depends on which labels have text, so it has to run again after the texts change,
    // even at the same size.
    resized();
}

//==============================================================================
void MetroPresetViewButton::applyColours()
{
    setColour (juce::TextButton::buttonColourId, selected ? selectedColour : normalColour);
    setColour (juce::TextButton::buttonOnColourId, selected ? selectedOnColour : normalOnColour);
}

void MetroPresetViewButton::setSelected (bool shouldBeSelected)
{
    // An unchanged selection returns before applyColours, so repeating the call does not wipe the
    // drone colour.
    if (shouldBeSelected == selected)
        return;

    selected = shouldBeSelected;
    applyColours();
    repaint();
}

// Starts blinking with the given state showing first, or stops and leaves the button in that
// state. Neither case sends a click notification.
void MetroPresetViewButton::setBlinking (bool blink, bool on)
{
    if (blink)
    {
        blinkOn = on;
        setToggleState (on, juce::dontSendNotification);
        timers.startTimer (blinkTimer, 300);
    }
    else
    {
        timers.stopTimer (blinkTimer);
        setToggleState (on, juce::dontSendNotification);
    }

    blinking = blink;
    repaint();
}

// Shows the bar at once; the next paint hides it and resets the progress if the button is not
// toggled on.
void MetroPresetViewButton::setProgress (double newProgress)
{
    progress = newProgress;
    progressBar.setVisible (true);
}

void MetroPresetViewButton::addListener (MetroPresetViewButtonListener* listener)
{
    listeners.add (listener);   // a listener already present is not added again
    listenerAdded = true;
}

void MetroPresetViewButton::removeListener (MetroPresetViewButtonListener* listener)
{
    listeners.remove (listener);
}

// Calls one listener method, given as a member pointer, on the listeners of the button. A null
// button or one that never had a listener is ignored.
void MetroPresetViewButton::notifyListeners (MetroPresetViewButton* button,
                                             void (MetroPresetViewButtonListener::*operation) (MetroPresetViewButton*))
{
    if (button == nullptr || ! button->listenerAdded)
        return;

    // A listener may rebuild the strip and so delete this button.
    const juce::Component::BailOutChecker checker (button);
    // callChecked looks at the checker between listeners and stops once the button is gone, so the
    // remaining listeners are not called with a dangling pointer.
    button->listeners.callChecked (checker, [button, operation] (MetroPresetViewButtonListener& l) { (l.*operation) (button); });
}

void MetroPresetViewButton::notifyMenuRequested (MetroPresetViewButton* button)
{
    notifyListeners (button, &MetroPresetViewButtonListener::presetButtonMenuRequested);
}

//==============================================================================
bool MetroPresetViewButton::enclosingViewportIsScrolling() const
{
    auto* viewport = findParentComponentOfClass<juce::Viewport>();
    return viewport != nullptr && viewport->isCurrentlyScrollingOnDrag();
}

// Records the state a left press needs and starts polling for a long press. Other buttons get the
// base class handling only.
void MetroPresetViewButton::mouseDown (const juce::MouseEvent& e)
{
    QuorTextButton::mouseDown (e);

    if (! e.mods.isLeftButtonDown())
        return;

    mouseDownTime = juce::Time::getMillisecondCounterHiRes() * 0.001;
    longPressFired = dragNotified = moved = false;
    // The resting place, from which mouseDrag computes the shifted position and to which mouseUp
    // returns the button.
    savedBounds = getBounds();
    setViewportIgnoreDragFlag (false);
    // In drone button mode 2 a click toggles the button; in the other modes the toggle state
    // changes only by explicit calls.
    setClickingTogglesState (config().metro_drone_button_mode == 2);
    // Polls every 100 ms rather than firing once, so the menu opens on the first tick after the
    // long-press time has passed with the viewport at rest.
    timers.startTimer (pressTimer, 100);
}

void MetroPresetViewButton::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown() || enclosingViewportIsScrolling())
        return;

    // Measured on the screen: the button itself follows the pointer.
    const int dy = juce::roundToInt (e.getScreenPosition().y - e.getMouseDownScreenPosition().y);
    // Parent coordinates stay put while the button moves; positions relative to the button itself
    // would shift with each setBounds and feed back into the drag.
    const auto inParent = getParentComponent() != nullptr ? e.getEventRelativeTo (getParentComponent()).getPosition()
                                                          : e.getScreenPosition();

    if (! moved)
    {
        // Below the threshold the press is still a possible click, so the base class goes on
        // receiving the drag.
        if (std::abs (dy) < moveThreshold)
        {
            QuorTextButton::mouseDrag (e);
        }
        else
        {
            moved = true;
            // A moving press can no longer become a long press, and the viewport is told to leave
            // the drag to the button.
            timers.stopTimer (pressTimer);
            setViewportIgnoreDragFlag (true);
            // Taken where the threshold was crossed, not where the press began, so the button
            // starts from a shift of zero instead of jumping.
            pressPosition = inParent;
            // A moved press is a gesture, not a click.
            setState (juce::Button::buttonNormal);
        }
    }

    if (moved)
    {
        // The button follows the pointer up and down only, and by no more than dragThreshold from
        // its resting place.
        const int shift = juce::jlimit (-dragThreshold, dragThreshold, inParent.y - pressPosition.y);
        setBounds (savedBounds.translated (0, shift));
    }

    // Reported once per press, when the vertical distance first exceeds the drag threshold;
    // mouseDown sets the flag back.
    if (! dragNotified && std::abs (dy) > dragThreshold)
    {
        dragNotified = true;
        notifyListeners (this, &MetroPresetViewButtonListener::presetButtonDragged);
    }
}

// Serves both timers: the press timer checks for a long press, the blink timer flips the toggle
// state.
void MetroPresetViewButton::timerFired (int id)
{
    if (id == pressTimer)
    {
        if (! enclosingViewportIsScrolling()
            && juce::Time::getMillisecondCounterHiRes() * 0.001 - mouseDownTime > longPressSeconds)
        {
            // Stopped before the listeners are called, so one press asks for the menu once, and no
            // member is touched after a callback that may delete the button.
            timers.stopTimer (pressTimer);
            longPressFired = true;
            // The release after the menu opened selects nothing.
            setState (juce::Button::buttonNormal);
            notifyMenuRequested (this);
        }
    }
    else if (id == blinkTimer)
    {
        blinkOn = ! blinkOn;
        setToggleState (blinkOn, juce::dontSendNotification);
    }
}

void MetroPresetViewButton::mouseUp (const juce::MouseEvent& e)
{
    // The base class may run click handlers that delete this button, so the checker is set up
    // before that call and asked before any member is used.
    const juce::Component::BailOutChecker checker (this);
    const bool left = e.mods.isLeftButtonDown();
    QuorTextButton::mouseUp (e);

    if (checker.shouldBailOut() || ! left)
        return;

    timers.stopTimer (pressTimer);
    setViewportIgnoreDragFlag (false);

    // Puts a shifted button back in its place whether or not the drag was reported.
    if (moved)
        setBounds (savedBounds);

    handleTap (true);
}

void MetroPresetViewButton::mouseDoubleClick (const juce::MouseEvent&)
{
    notifyListeners (this, &MetroPresetViewButtonListener::presetButtonDoubleClicked);
}

//==============================================================================
float MetroPresetViewButton::droneNoteGain (float volume, int numNotes)
{
    // The logarithm has no value at zero, so silence is put at -160 dB, which the cut-off at -100
    // dB turns into a gain of exactly 0.
    float dB = volume > 0.0f ? 20.0f * std::log10 (volume) : -160.0f;
    if (numNotes > 1)
        dB -= (float) (numNotes - 1) * 1.5f;
    return dB <= -100.0f ? 0.0f : std::pow (10.0f, dB * 0.05f);
}

// Handles the drone preview, which exists only in button mode 2, with the metronome stopped, and
// for a tap that comes from a mouse release. In any other case it just restores the colours.
void MetroPresetViewButton::handleTap (bool fromMouseUp)
{
    applyColours();

    if (config().metro_drone_button_mode != 2 || MetroPresetControl::isMetronomeRunning (context) || ! fromMouseUp)
        return;

    dronePlaying = ! dronePlaying;

    // Tones are silenced on each such tap, whether it switches the drone on or off, so a new
    // preview does not sound over an older one.
    if (auto* slots = context.toneSlots())
        slots->stopAllTones();

    if (longPressFired || dragNotified)
        return;

    if (presetUsesDrone && dronePlaying)
    {
        playDroneNotes();

        if (droneStarted)
        {
            setColour (juce::TextButton::buttonColourId, findColour (dronePlayColourId));
            setColour (juce::TextButton::buttonOnColourId, findColour (dronePlayColourId));
        }
    }

    notifyListeners (this, &MetroPresetViewButtonListener::presetButtonTapped);
}

void MetroPresetViewButton::playDroneNotes()
{
    // Stays false when the preset has no playable notes, and handleTap then keeps the normal
    // colours.
    droneStarted = false;
    const int n = (int) droneNotes.size();

    if (n == 0)
        return;

    // The chord size is known before the first tone starts, so all notes share one gain.
    const float gain = droneNoteGain (droneVolume, n);
    auto* slots = context.toneSlots();

    for (float note : droneNotes)
    {
        droneStarted = true;
        // Within the slots that stopping all tones reaches, so the next tap silences them.
        if (slots != nullptr)
            slots->startTone (note, gain, -1, false, 16, false);
    }
}

// Resets the flag and the colours only; it stops no tones. The next tap then counts as switching
// the drone on.
void MetroPresetViewButton::clearDronePlay()
{
    dronePlaying = false;
    applyColours();
    repaint();
}

//==============================================================================
void MetroPresetViewButton::resized()
{
    QuorTextButton::resized();   // rebuilds the shape paths

    const bool hasName = nameLabel.getText().isNotEmpty();
    // With a name, the meter shrinks and the name takes the spare height; without one, the meter
    // is larger and takes it.
    meterLabel.setFont (juce::Font (hasName ? 12.0f : 15.0f));

    row.items.clear();
    row.flexDirection = juce::FlexBox::Direction::row;
    droneLabel.setVisible (droneLabel.getText().isNotEmpty());
    timeLabel.setVisible (timeLabel.getText().isNotEmpty());
    // Empty drone and time labels are left out of the row, so the tempo label, the only one that
    // grows, gets their width.
    if (droneLabel.isVisible())
        row.items.add (juce::FlexItem (droneLabel).withMinWidth (22.0f));
    row.items.add (juce::FlexItem (tempoLabel).withFlex (1.0f));
    if (timeLabel.isVisible())
        row.items.add (juce::FlexItem (timeLabel).withMinWidth (22.0f));

    column.items.clear();
    column.flexDirection = juce::FlexBox::Direction::column;
    column.items.add (juce::FlexItem().withMinHeight (2.0f));
    column.items.add (juce::FlexItem (nameLabel).withMinHeight (hasName ? 14.0f : 4.0f).withFlex (hasName ? 1.0f : 0.0f));
    column.items.add (juce::FlexItem (meterLabel).withMinHeight (12.0f).withFlex (hasName ? 0.0f : 1.0f));
    // The column item points at the row member, so the row has to be filled before performLayout
    // places both.
    column.items.add (juce::FlexItem (row).withMinHeight (12.0f));
    column.items.add (juce::FlexItem().withMinHeight (2.0f));
    column.performLayout (getLocalBounds());

    progressBar.setVisible (MetroPresetControl::isAutoAdvance (context));
    progressBar.setBounds (6, 1, getWidth() - 12, 2);
}

// Ties the progress bar to the toggle state: a button that is not toggled on hides the bar and
// starts again from zero when it is next switched on.
void MetroPresetViewButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    QuorTextButton::paintButton (g, highlighted, down);

    if (getToggleState())
    {
        progressBar.setVisible (true);
    }
    else
    {
        progressBar.setVisible (false);
        progress = 0.0;
    }
}
