/*
 * Builds the option rows, loads them from the settings in updateState and writes each change back
 * in the handlers. Tap options live in the configuration and are only stored, while the silencing
 * options live in the main metronome preset. The two silencing switches also go through
 * applySilencingChange, which hands the change to the metronome and reloads the controls. The
 * constructor does not load any values, so updateState has to run before the controls show the
 * settings.
 */
#include "pages/metronome/TapTempoOptionsView.h"

#include "app/ViewContext.h"
#include "audio/metronome/MetronomePreset.h"
#include "pages/metronome/MetroPresetControl.h"
#include "widgets/ConfigurationRowView.h"
#include "widgets/QuorChoiceButton.h"

#include <cmath>

TapTempoOptionsView::TapTempoOptionsView (ViewContext ctx) : ConfigBaseView (ctx), context (ctx)
{
    title = shortTitle = juce::translate ("Tap Tempo Options");

    addToggleRow (pacewellRow, juce::translate ("Pacewell Mode"), 1);
    addToggleRow (showCircleRow, juce::translate ("Show Consistency Circle"), 1);
    addToggleRow (showVantorRow, juce::translate ("Show VantorMet"), 1);
    addSectionHeader (juce::translate ("When Pacewell Mode is enabled the tempo is locked and will not change with taps."));

    auto* average = addChoiceRow (averageRow, juce::translate ("Average"), 12, false);
    // Item i sits at index i - 1, and the index is what gets stored: a tap_tempo_average of 3
    // means 4 beats.
    for (int i = 1; i <= 16; ++i)
        average->addItem (juce::String (i) + " " + (i == 1 ? juce::translate ("beat") : juce::translate ("beats")), i);

    addToggleRow (updateEveryBeatRow, juce::translate ("Update Every Beat"), 1);
    addToggleRow (randomSilenceRow, juce::translate ("Random Beat Silencing"), 12);

    auto* chance = addSliderRow (silenceChanceRow, juce::translate ("Silence Chance"), 1);
    chance->setRange (0.0, 100.0, 1.0);
    chance->setTextValueSuffix ("%");
    chance->setNumDecimalPlacesToDisplay (0);
    // One notification per drag, so sliderValueChanged stores the final value and not every step.
    chance->setChangeNotificationOnlyOnRelease (true);
    chance->setTextBoxIsEditable (false);
    chance->setTitle (juce::translate ("Silence Chance"));

    if (auto* row = getRow (silenceChanceRow))
    {
        row->textFraction = 0.35f;
        row->updateLayout();
        row->setTextHeight (14.0f);
    }

    addToggleRow (alwaysDownbeatsRow, juce::translate ("Always Play Downbeats"), 1);

    ConfigBaseView::updateLayout();
}

TapTempoOptionsView::~TapTempoOptionsView() = default;

void TapTempoOptionsView::updateLayout()
{
    ConfigBaseView::updateLayout();
}

// Null when the row is missing or its control is no toggle. In buttonClicked a null result just
// fails to match the clicked button.
juce::ToggleButton* TapTempoOptionsView::toggleOf (int rowId)
{
    if (auto* row = getRow (rowId))
        return dynamic_cast<juce::ToggleButton*> (row->control.get());
    return nullptr;
}

void TapTempoOptionsView::updateState()
{
    auto& c = context.config();

    if (auto* row = getRow (averageRow))
        if (auto* average = dynamic_cast<QuorChoiceButton*> (row->control.get()))
        {
            // A stored index outside the items leaves the selection as it was.
            if (c.tap_tempo_average >= 0 && c.tap_tempo_average < average->getNumItems())
                average->setSelectedIndex (c.tap_tempo_average);
        }

    auto set = [this] (int rowId, bool on)
    {
        // Without notification, so that loading a value does not come back through buttonClicked
        // as a user's change.
        if (auto* t = toggleOf (rowId))
            t->setToggleState (on, juce::dontSendNotification);
    };

    set (updateEveryBeatRow, c.tap_tempo_update_every);
    set (showCircleRow, c.tap_tempo_show_circle);
    set (showVantorRow, c.tap_tempo_show_vantor);
    set (pacewellRow, c.tap_tempo_measure_only);

    const auto& preset = MetroPresetControl::mainPreset (context);
    set (randomSilenceRow, preset.random_beat_silence);
    set (alwaysDownbeatsRow, preset.never_silence_downbeat);

    // The preset holds a fraction and the slider a percentage. Rounding hides float error: 0.29 as
    // a float times 100 is slightly below 29.
    if (auto* row = getRow (silenceChanceRow))
        if (auto* slider = dynamic_cast<juce::Slider*> (row->control.get()))
            slider->setValue (std::nearbyint (preset.random_beat_silence_ratio * 100.0), juce::dontSendNotification);
}

void TapTempoOptionsView::buttonClicked (juce::Button* b)
{
    auto& c = context.config();
    auto& preset = MetroPresetControl::mainPreset (context);

    if (b == toggleOf (updateEveryBeatRow))      c.tap_tempo_update_every = b->getToggleState();
    else if (b == toggleOf (showCircleRow))      c.tap_tempo_show_circle = b->getToggleState();
    else if (b == toggleOf (showVantorRow))      c.tap_tempo_show_vantor = b->getToggleState();
    else if (b == toggleOf (pacewellRow))        c.tap_tempo_measure_only = b->getToggleState();
    else if (b == toggleOf (randomSilenceRow))
    {
        // Stored before the call, because applySilencingChange reloads the switches from the
        // preset and would otherwise turn this one back.
        preset.random_beat_silence = b->getToggleState();
        applySilencingChange();
    }
    else if (b == toggleOf (alwaysDownbeatsRow))
    {
        preset.never_silence_downbeat = b->getToggleState();
        applySilencingChange();
    }
}

void TapTempoOptionsView::applySilencingChange()
{
    // With auto advance all presets are loaded into the metronome again; otherwise only the main
    // settings are applied.
    if (MetroPresetControl::isAutoAdvance (context))
        MetroPresetControl::reloadAllPresetsIntoMetronome (context);
    else
        MetroPresetControl::applyMainMetronomeSettings (context);

    updateState();
    MetroPresetControl::notifyMetronomeStateChanged (context);
}

void TapTempoOptionsView::sliderValueChanged (juce::Slider* s)
{
    // A slider value of 35 percent is stored as 0.35.
    if (auto* row = getRow (silenceChanceRow); row != nullptr && s == row->control.get())
        MetroPresetControl::mainPreset (context).random_beat_silence_ratio = (float) (s->getValue() * 0.01);
}

void TapTempoOptionsView::choiceButtonSelected (QuorChoiceButton* button, int index, int)
{
    if (auto* row = getRow (averageRow); row != nullptr && button == row->control.get())
        context.config().tap_tempo_average = index;
}
