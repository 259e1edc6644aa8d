/*
 * Builds the panel's controls, fills them from the settings and writes edits straight back. A
 * click or a slider move passes through a listener callback into the config and then to the
 * tuner's hook, so the config is up to date when the hook runs. In the other direction updateState
 * copies the config into the controls without notifying, which keeps a refresh from being taken
 * for an edit. The fast-reset flag decides which preset's time the slider shows and changes.
 */
#include "widgets/PitchStatsOptionsView.h"

#include "widgets/TunerSettingsHooks.h"

namespace
{
    // The hook takes no arguments, so callers store the new value first. While the hook is empty,
    // the change simply stays in the config.
    void applyToTuner()
    {
        if (auto& apply = TunerSettingsHooks::applyPitchStatsResetTime())
            apply();
    }

    // Takes a component or a nested FlexBox. The item refers to it rather than copying it, so it
    // must outlive the layout.
    template <typename Thing>
    juce::FlexItem item (Thing& c, float w, float h, float margin, float grow = 0.0f)
    {
        return juce::FlexItem (c).withMinWidth (w).withMinHeight (h).withMargin (margin).withFlex (grow);
    }

    juce::FlexItem spacer (float w, float h, float margin)
    {
        return juce::FlexItem().withMinWidth (w).withMinHeight (h).withMargin (margin);
    }
}

PitchStatsOptionsView::PitchStatsOptionsView (ViewContext c)
    : context (c),
      fastButton (juce::translate ("Fast")),
      slowButton (juce::translate ("Slow"))
{
    title.setText (juce::translate ("Pitch Stats Options"), juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    heading.setText (juce::translate ("Reset Time"), juce::dontSendNotification);
    heading.setJustificationType (juce::Justification::left);

    fastButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    slowButton.setConnectedEdges (juce::Button::ConnectedOnLeft);

    for (auto* b : { &fastButton, &slowButton })
    {
        // The shared group id makes the buttons exclusive, and clicking the one already on leaves
        // it on, so a preset stays chosen.
        b->setRadioGroupId (1);
        b->setClickingTogglesState (true);
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (0x9c333333));
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff58beff));
        b->setColour (juce::TextButton::textColourOffId, juce::Colour (0xc9dfdfdf));
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff111111));
        b->addListener (this);
    }

    slider.setName (juce::translate ("Reset Time"));
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    // A stored time outside 0.2 to 3 seconds shows at the nearer end, and the config keeps its
    // value until the slider is moved.
    slider.setRange (0.2, 3.0, 0.1);
    slider.setNumDecimalPlacesToDisplay (2);
    slider.setTextBoxStyle (juce::Slider::TextBoxRight, true, 50, 20);
    slider.setTextValueSuffix (" sec");
    slider.setColour (juce::Slider::backgroundColourId, juce::Colour (0x8f3b3535));
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xff5b7897));
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0x7f8989ff));
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0x66eeebeb));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xfffdfdfd));
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x00ffffff));
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x47808080));
    slider.setWantsKeyboardFocus (true);
    slider.addListener (this);

    explanation.setMultiLine (true, true);
    explanation.setText (juce::translate ("This defines how quickly the pitch and duration tracker will reset when no playing is detected.  You can set the preferred time for both the Fast and Slow presets"),
                         false);
    explanation.setEnabled (false);
    explanation.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));

    for (auto* c : std::initializer_list<juce::Component*> { &title, &heading, &fastButton, &slowButton, &slider, &explanation })
        addAndMakeVisible (c);

    updateState();
}

PitchStatsOptionsView::~PitchStatsOptionsView() = default;

juce::Rectangle<int> PitchStatsOptionsView::getSizeFor (juce::Rectangle<int> main)
{
    // An 800 by 600 main component gives the full 256 by 200; one of 200 by 150 gives 180 by 124.
    return { juce::jmin (256, main.getWidth() - 20), juce::jmin (200, main.getHeight() - 26) };
}

void PitchStatsOptionsView::updateState()
{
    const bool fast = config().pitch_stats_fast_reset;
    fastButton.setToggleState (fast, juce::dontSendNotification);
    slowButton.setToggleState (! fast, juce::dontSendNotification);
    slider.setValue (fast ? config().pitch_stats_fast_reset_time : config().pitch_stats_slow_reset_time,
                     juce::dontSendNotification);
}

void PitchStatsOptionsView::buttonClicked (juce::Button* b)
{
    // Choosing Slow switches Fast off through the radio group, which reports Fast's click.
    if (b != &fastButton)
        return;

    // Picking Fast arrives here as on, picking Slow as off. With times of 0.5 s for Fast and 2 s
    // for Slow, choosing Slow clears the flag, and updateState then moves the slider to 2.
    config().pitch_stats_fast_reset = fastButton.getToggleState();
    updateState();
    applyToTuner();
}

void PitchStatsOptionsView::sliderValueChanged (juce::Slider* s)
{
    if (s != &slider)
        return;

    auto& c = config();
    (c.pitch_stats_fast_reset ? c.pitch_stats_fast_reset_time : c.pitch_stats_slow_reset_time) = slider.getValue();
    applyToTuner();
}

void PitchStatsOptionsView::resized()
{
    // The boxes keep their items between layouts, so without this a second resize would add the
    // controls again.
    for (auto* box : { &mainColumn, &titleRow, &presetRow, &sliderRow, &textRow })
        box->items.clear();

    mainColumn.flexDirection = juce::FlexBox::Direction::column;
    // The rows are still empty here, which works because nothing is placed until performLayout. At
    // 200 pixels high the first three rows take 28, 34 and 34 with their margins, and the growing
    // text row gets the remaining 104.
    mainColumn.items.add (item (titleRow, 100, 24, 2));
    mainColumn.items.add (item (presetRow, 100, 30, 2));
    mainColumn.items.add (item (sliderRow, 100, 30, 2));
    mainColumn.items.add (item (textRow, 100, 30, 2, 1));

    titleRow.flexDirection = juce::FlexBox::Direction::row;
    titleRow.items.add (spacer (40, 20, 1));
    titleRow.items.add (item (title, 60, 20, 1, 1));
    titleRow.items.add (spacer (60, 20, 1));

    presetRow.flexDirection = juce::FlexBox::Direction::row;
    presetRow.items.add (item (heading, 60, 20, 0, 1));
    presetRow.items.add (item (fastButton, 60, 20, 0));
    presetRow.items.add (item (slowButton, 60, 20, 0));

    sliderRow.flexDirection = juce::FlexBox::Direction::row;
    sliderRow.items.add (item (slider, 60, 20, 1, 1));

    textRow.flexDirection = juce::FlexBox::Direction::row;
    textRow.items.add (item (explanation, 100, 50, 1, 1));

    mainColumn.performLayout (juce::Rectangle<int> (0, 0, getWidth(), getHeight()));
}
