#include "pages/stats/SessionListCell.h"

#include "audio/pitch/NoteNaming.h"

SessionListCell::SessionListCell()
{
    noteButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
    noteButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff333366));
    noteButton.addListener (this);
    // The row hears the button's presses itself, so that the preview starts at mouse-down.
    noteButton.addMouseListener (this, false);
    addAndMakeVisible (noteButton);

    // Drawn only once a refill gives it a note's figures.
    circle.setHidden (true);
    addAndMakeVisible (circle);
    addAndMakeVisible (timeBar);
}

SessionListCell::~SessionListCell()
{
    noteButton.removeMouseListener (this);
    noteButton.removeListener (this);
}

void SessionListCell::setNote (int newNote)
{
    if (newNote == note)
        return;

    note = newNote;
    noteButton.setButtonText (QuorAudio::getNoteNameWithOctave (note, 0));
}

void SessionListCell::resized()
{
    layout.items.clear();
    layout.flexDirection = juce::FlexBox::Direction::row;

    layout.items.add (juce::FlexItem (noteButton).withMinWidth (100.0f).withMinHeight (20.0f).withFlex (0.0f, 1.0f));
    layout.items.add (juce::FlexItem (circle).withMinWidth (100.0f).withMinHeight (20.0f).withFlex (0.0f, 1.0f)
                          .withMargin (juce::FlexItem::Margin (3.0f)));
    layout.items.add (juce::FlexItem (timeBar).withMinWidth (100.0f).withMinHeight (20.0f).withFlex (1.0f, 1.0f));

    layout.performLayout (getLocalBounds());
}

void SessionListCell::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent == &noteButton && onPress)
        onPress (note);
}

void SessionListCell::mouseUp (const juce::MouseEvent& e)
{
    if (e.eventComponent == &noteButton && onRelease)
        onRelease (note);
}
