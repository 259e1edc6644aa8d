/*
 * Connects three sliders to the shared playback rate, semitone and cent values. A user's move goes
 * through sliderValueChanged into the record and on to the controller. A change announced by the
 * record comes back through updateState, which sets the sliders silently so that the two paths
 * don't feed each other. The navigation class wraps the page and paints the background that the
 * page itself leaves out.
 */
#include "pages/recording/PitchStretchView.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"

PitchStretchView::PitchStretchView (const ViewContext& viewContext)
    : ConfigBaseView (viewContext), context (viewContext)
{
    title = TRANS ("Tempo + Pitch");
    shortTitle = title;

    addDescriptionRow (TRANS ("Tempo Adjust"));
    speed = &addValueSlider (speedRow, TRANS ("Speed"), 1, -75.0, 100.0);
    addDescriptionRow (TRANS ("Pitch Adjust"));
    halfSteps = &addValueSlider (halfStepsRow, TRANS ("Half-Steps"), 12, -12.0, 12.0);
    fineTune = &addValueSlider (fineTuneRow, TRANS ("Fine Tune"), 12, -100.0, 100.0);
    addSectionHeader (TRANS ("Double-tap any slider to reset"));

    // Registered only after the sliders exist, because the callback dereferences all three
    // pointers.
    context.shared().playbackRateBroadcaster.addChangeListener (this);
    updateLayout();
    updateState();
}

PitchStretchView::~PitchStretchView()
{
    // The broadcaster sits in the shared record and would keep a dangling pointer if the page went
    // without unregistering.
    context.shared().playbackRateBroadcaster.removeChangeListener (this);
}

juce::Slider& PitchStretchView::addValueSlider (int rowId, const juce::String& text, int spacerBefore, double lowest, double highest)
{
    auto& slider = *addSliderRow (rowId, text, spacerBefore);
    // Steps are whole units, so a stored speed of 33.4 shows as 33, while the record keeps 33.4
    // until the user moves the slider.
    slider.setRange (lowest, highest, 1.0);

    slider.setDoubleClickReturnValue (true, 0.0);
    slider.setTextBoxIsEditable (false);
    slider.setWantsKeyboardFocus (true);

    auto* row = getRow (rowId);
    row->setTextFraction (0.5f);
    row->setTextHeight (14.0f);
    return slider;
}

juce::Slider& PitchStretchView::getSlider (int rowId) const
{
    // Any id other than the first two gives the fine-tune slider; there is no range check.
    return rowId == speedRow ? *speed : (rowId == halfStepsRow ? *halfSteps : *fineTune);
}

void PitchStretchView::updateState()
{
    const auto& state = context.shared();
    speed->setValue (state.playbackRate, juce::dontSendNotification);
    halfSteps->setValue (state.playbackPitchSemitones, juce::dontSendNotification);
    fineTune->setValue (state.playbackPitchCents, juce::dontSendNotification);
}

void PitchStretchView::sliderValueChanged (juce::Slider* slider)
{
    // The record is written before the controller is called, and also when there is no controller,
    // so the value is kept either way.
    auto& state = context.shared();
    auto* bridge = context.controller();
    const double value = slider->getValue();

    if (slider == speed)
    {
        state.playbackRate = value;
        if (bridge != nullptr)
            bridge->setPlaybackRate (value);
    }
    else if (slider == halfSteps)
    {
        state.playbackPitchSemitones = value;
        if (bridge != nullptr)
            bridge->setPlaybackPitchSemitones (value);
    }
    else if (slider == fineTune)
    {
        state.playbackPitchCents = value;
        if (bridge != nullptr)
            bridge->setPlaybackPitchCents (value);
    }
}

void PitchStretchView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updateState();
}

//==============================================================================
PitchStretchViewNav::PitchStretchViewNav (const ViewContext& context)
    : ConfigNavigationController (context, TRANS ("Pitch Stretch Options"))
{
    pushView (nullptr, new PitchStretchView (context));
}

PitchStretchView* PitchStretchViewNav::getPitchStretchView() const
{
    // Null when the stack is empty or its first view is of another type.
    return viewStack.isEmpty() ? nullptr : dynamic_cast<PitchStretchView*> (viewStack.getFirst());
}

void PitchStretchViewNav::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff000000));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 8.0f);
}

void makeUniquePitchStretchViewNav (const ViewContext& context, std::unique_ptr<PitchStretchViewNav>& out)
{
    out = std::make_unique<PitchStretchViewNav> (context);
}
