/*
 * Builds the rows for the automatic vibrato and keeps three places in step: the controls, the
 * settings and the synthesiser. A user's change is written to the settings first and then passed
 * to the engine if there is one. In the other direction, updateState fills the controls from the
 * settings without notifying, so it does not set off another round of changes.
 */
#include "pages/tonegen/VibratoOptionsView.h"

#include "audio/sound/synth/SynthEngine.h"

VibratoOptionsView::VibratoOptionsView (const ViewContext& viewContext)
    : ConfigBaseView (viewContext), context (viewContext)
{
    title = shortTitle = TRANS ("Vibrato Options");
    addDescriptionRow (TRANS ("AUTO VIBRATO"), 26);

    // The row id here is also how sliderValueChanged tells the sliders apart. Depth is shown as a
    // percentage but stored as a fraction, so its default of 0.27 appears as 27.
    struct SliderRow { int id; const char* text; double maximum, step, defaultValue; const char* suffix; };
    const SliderRow sliders[] {
        { startDelayRow, NEEDS_TRANS ("Start Delay"), 2.0,  0.1, (double) autovibDefaultOnsetDelay,         " s" },
        { depthRow,      NEEDS_TRANS ("Depth"),       50.0, 1.0, (double) autovibDefaultDepth * 100.0,      "" },
        { rateRow,       NEEDS_TRANS ("Rate"),        50.0, 1.0, (double) autovibDefaultRate,               "" },
    };

    for (auto& s : sliders)
    {
        // NEEDS_TRANS only marks the text for translation; the lookup happens here.
        auto* slider = addSliderRow (s.id, TRANS (s.text), 1);
        slider->setSliderStyle (juce::Slider::LinearBar);
        slider->setTextBoxIsEditable (false);
        slider->setRange (0.0, s.maximum, s.step);
        slider->setTextValueSuffix (s.suffix);
        slider->setDoubleClickReturnValue (true, s.defaultValue);
    }

    addToggleRow (autoAdjustRow, TRANS ("Auto-adjust with pitch"), 1);
    addClickableRow (resetRow, TRANS ("Reset to Default"), 12, 0);

    // Needs the rows above, because it finds the controls by row id.
    updateState();
    ConfigBaseView::updateLayout();
}

VibratoOptionsView::~VibratoOptionsView() = default;

juce::Slider* VibratoOptionsView::getSlider (int rowId)
{
    auto* row = getRow (rowId);
    // Null when the row is absent or holds another kind of control, so callers have to check.
    return row != nullptr ? dynamic_cast<juce::Slider*> (row->control.get()) : nullptr;
}

juce::Button* VibratoOptionsView::getSwitch()
{
    auto* row = getRow (autoAdjustRow);
    return row != nullptr ? dynamic_cast<juce::Button*> (row->control.get()) : nullptr;
}

void VibratoOptionsView::updateState()
{
    const auto& c = context.config();

    if (auto* s = getSlider (startDelayRow)) s->setValue (c.autovib_onset_delay, juce::dontSendNotification);
    // The stored fraction times 100, the reverse of the step in sliderValueChanged.
    if (auto* s = getSlider (depthRow))      s->setValue (c.autovib_depth * 100.0, juce::dontSendNotification);
    if (auto* s = getSlider (rateRow))       s->setValue (c.autovib_rate, juce::dontSendNotification);
    if (auto* b = getSwitch())               b->setToggleState (c.autovib_rate_auto, juce::dontSendNotification);
}

void VibratoOptionsView::updateLayout()
{
    ConfigBaseView::updateLayout();
}

void VibratoOptionsView::sliderValueChanged (juce::Slider* slider)
{
    auto& c = context.config();
    const auto value = (float) slider->getValue();

    if (slider == getSlider (startDelayRow))
    {
        c.autovib_onset_delay = value;
        if (auto* s = context.synthEngine()) s->setVibratoStartDelay (value);
    }
    else if (slider == getSlider (depthRow))
    {
        // A slider at 27 is stored as 0.27, and the engine gets that same fraction.
        c.autovib_depth = value * 0.01f;
        if (auto* s = context.synthEngine()) s->setVibratoDepth (c.autovib_depth);
    }
    else if (slider == getSlider (rateRow))
    {
        c.autovib_rate = value;
        if (auto* s = context.synthEngine()) s->setVibratoRate (value);
    }
}

void VibratoOptionsView::buttonClicked (juce::Button* button)
{
    if (button != getSwitch())
        return;

    context.config().autovib_rate_auto = button->getToggleState();

    if (auto* s = context.synthEngine())
        s->setVibratoAutoAdjustWithPitch (button->getToggleState());
}

void VibratoOptionsView::rowClicked (ConfigurationRowView* row)
{
    // Clicks on the other rows need no action, as their controls report changes themselves.
    if (row == nullptr || row->rowId != resetRow)
        return;

    // Restores the three slider values; the pitch-following switch keeps its setting.
    auto& c = context.config();
    c.autovib_onset_delay = autovibDefaultOnsetDelay;
    c.autovib_depth = autovibDefaultDepth;
    c.autovib_rate = autovibDefaultRate;

    // The engine has to be told here, because updateState moves the sliders silently and
    // sliderValueChanged will not run.
    if (auto* s = context.synthEngine())
    {
        s->setVibratoStartDelay (c.autovib_onset_delay);
        s->setVibratoDepth (c.autovib_depth);
        s->setVibratoRate (c.autovib_rate);
    }

    updateState();
}
