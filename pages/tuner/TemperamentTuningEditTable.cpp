/*
 * Edits twelve offsets through list rows, holding semitones in the working copy and showing cents
 * on the sliders. update() loads a row's slider from the copy, and the slider's Value listener
 * writes changes back through setOffset. The list reuses row components, so a row acts on the
 * index given by its latest update(). Changes to the temperament or the editable flag reach the
 * visible rows through refresh().
 */
#include "pages/tuner/TemperamentTuningEditTable.h"

#include "widgets/NumericEntryView.h"

// The array index is both the row number and the offset index, so the order must not change.
const char* const TemperamentTuningEditTable::rowNames[12] {
    "1 (P1)", "2 (m2)", "3 (M2)", "4 (m3)", "5 (M3)", "6 (P4)",
    "7 (T)", "8 (P5)", "9 (m6)", "10 (M6)", "11 (m7)", "12 (M7)"
};

namespace
{
    const juce::Colour sharedText { 0xffe8eef4 };
    const juce::Colour sharedLabelBackground { 0xff262a30 };
}

TemperamentTuningEditTable::TuningItemRow::TuningItemRow (TemperamentTuningEditTable& owner) : table (owner)
{
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setColour (juce::Label::backgroundColourId, sharedLabelBackground);
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);

    slider.setSliderStyle (juce::Slider::IncDecButtons);
    // The text box is read-only; a value is entered through the keypad or the step buttons.
    slider.setTextBoxStyle (juce::Slider::TextBoxLeft, true, 70, 36);
    slider.setRange (-100.0, 100.0, 0.0001);
    slider.setValue (0.0, juce::dontSendNotification);
    slider.setTitle (juce::translate ("cents"));
    slider.setWantsKeyboardFocus (true);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::black);
    slider.setColour (juce::Slider::textBoxTextColourId, sharedText);
    slider.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xff808080));
    // Passing true also delivers events from the slider's child components, which mouseUp relies
    // on.
    slider.addMouseListener (this, true);
    // Listening to the Value rather than the slider also catches what the keypad writes, since it
    // is handed this same Value.
    slider.getValueObject().addListener (this);
    addAndMakeVisible (slider);
    setInterceptsMouseClicks (false, true);
}

TemperamentTuningEditTable::TuningItemRow::~TuningItemRow()
{
    slider.getValueObject().removeListener (this);
    slider.removeMouseListener (this);
}

void TemperamentTuningEditTable::TuningItemRow::update (int row)
{
    // Set before the slider, because a changed value comes back through valueChanged, which stores
    // it under rowIndex.
    rowIndex = row;
    label.setText (table.getNameForRow (row), juce::dontSendNotification);
    // Semitones become cents: an offset of 0.035 shows as 3.5.
    slider.setValue (table.working.getOffset (row) * 100.0, juce::sendNotificationAsync);
    slider.setEnabled (table.editable);
}

void TemperamentTuningEditTable::TuningItemRow::resized()
{
    label.setBounds (0, 0, getWidth() - 170, getHeight());
    slider.setBounds (getWidth() - 170, 0, 170, getHeight());
}

// The row takes no clicks itself; these events come from the slider and its children, and
// eventComponent tells which one was hit.
void TemperamentTuningEditTable::TuningItemRow::mouseUp (const juce::MouseEvent& e)
{
    // The value box opens the keypad; the step buttons step as usual.
    if (table.editable && slider.isEnabled() && dynamic_cast<juce::Button*> (e.eventComponent) == nullptr)
        NumericEntryView::launchInCallOut (table.context, slider.getValueObject(), slider, true, false, true);
}

void TemperamentTuningEditTable::TuningItemRow::valueChanged (juce::Value&)
{
    // The reverse of update(): 3.5 cents are stored as 0.035 semitones.
    table.setOffset (rowIndex, (float) ((double) slider.getValue() * 0.01));
}

//==============================================================================
TemperamentTuningEditTable::TemperamentTuningEditTable (const ViewContext& viewContext)
    : context (viewContext)
{
    setName ("temperamentTuningTable");
    list.setModel (this);
    list.setRowHeight (40);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colour::fromFloatRGBA (0.1f, 0.12f, 0.1f, 1.0f));
    list.setColour (juce::ListBox::outlineColourId, juce::Colour::fromFloatRGBA (0.0f, 0.0f, 0.0f, 0.8f));
    list.setColour (juce::ListBox::textColourId, sharedText.withAlpha ((juce::uint8) 0xcc));
    list.setOutlineThickness (1);
    list.getViewport()->setScrollBarsShown (true, false);
    list.getViewport()->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    list.getViewport()->setSingleStepSizes (20, 40);
    addAndMakeVisible (list);
}

TemperamentTuningEditTable::~TemperamentTuningEditTable()
{
    // Detaches the list first, since working is declared after it and is destroyed before it.
    list.setModel (nullptr);
}

void TemperamentTuningEditTable::setTemperament (const QuorAudio::PitchTemperament& t)
{
    // Reads exactly twelve values, so the source must hold at least that many. The root is carried
    // over with the names.
    working = QuorAudio::PitchTemperament (t.getName(), t.getShortName(),
                                           juce::Array<float> (t.getOffsets().data(), 12), t.getRoot());
    refresh();
}

void TemperamentTuningEditTable::setEditable (bool on)
{
    editable = on;
    refresh();
}

void TemperamentTuningEditTable::setOffset (int row, float semitones)
{
    working.setOffset (row, semitones);
}

TemperamentTuningEditTable::TuningItemRow* TemperamentTuningEditTable::getRowComponent (int row) const
{
    return dynamic_cast<TuningItemRow*> (list.getComponentForRowNumber (row));
}

juce::String TemperamentTuningEditTable::getNameForRow (int row)
{
    return row >= 0 && row < 12 ? juce::String (rowNames[row]) : juce::String();
}

// The list hands over ownership of existing, so it must be either returned or deleted here.
juce::Component* TemperamentTuningEditTable::refreshComponentForRow (int row, bool, juce::Component* existing)
{
    auto* item = dynamic_cast<TuningItemRow*> (existing);

    // The list may ask for rows past the last one to fill empty space; those get no component.
    if (row < 0 || row >= 12)
    {
        delete existing;
        return nullptr;
    }

    if (item == nullptr)
    {
        // Reached with null or with a component of another type; deleting null does nothing.
        delete existing;
        item = new TuningItemRow (*this);
    }

    item->update (row);
    return item;
}

void TemperamentTuningEditTable::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void TemperamentTuningEditTable::resized()
{
    list.setBounds (getLocalBounds().reduced (2));
}
