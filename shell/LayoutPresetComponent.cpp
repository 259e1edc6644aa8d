/*
 * Builds and lays out one row of a preset list and reports what the user does through two
 * callbacks that get the row's index. The row changes neither its index nor its selected state by
 * itself: the index is fixed at construction, and the selection comes from setSelected().
 */
#include "shell/LayoutPresetComponent.h"

#include "widgets/EmbeddedPictures.h"

LayoutPresetComponent::LayoutPresetComponent (const juce::String& name, int rowIndex, std::function<void (int)> onSwitch,
                                              std::function<void (int)> onRename)
    : dragHandle ("drag", juce::DrawableButton::ImageOnButtonBackground),
      switchButton (juce::translate ("Switch To")),
      switchCallback (std::move (onSwitch)), renameCallback (std::move (onRename)), index (rowIndex)
{
    dragHandle.setComponentID ("drag-handle");

    if (auto icon = EmbeddedPictures::getDrawable ("menustack_svg"))
        dragHandle.setImages (icon.get());

    nameLabel.setText (name, juce::dontSendNotification);
    // A single click does nothing, a double-click edits, and losing the focus keeps the typed
    // text.
    nameLabel.setEditable (false, true, false);
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (0xffe9e9e9));
    nameLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xffe9e9e9));
    nameLabel.addListener (this);

    switchButton.addListener (this);

    addAndMakeVisible (dragHandle);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (switchButton);
}

LayoutPresetComponent::~LayoutPresetComponent()
{
    nameLabel.removeListener (this);
}

void LayoutPresetComponent::setSelected (bool shouldBeSelected)
{
    selected = shouldBeSelected;
    repaint();
}

void LayoutPresetComponent::paint (juce::Graphics& g)
{
    if (selected)
        g.fillAll (juce::Colour (0xff5578c2));
}

void LayoutPresetComponent::resized()
{
    // At 400 by 40, a is 50 and s is 120: the handle spans x 5 to 45, the name 55 to 275, the
    // button 285 to 395. The limits keep sizes from going negative in a narrow row.
    const int w = getWidth();
    const int h = getHeight();
    const int a = juce::jmin (w, 50);
    const int s = juce::jmin (w - a, 120);

    dragHandle.setBounds (5, 5, juce::jmax (0, a - 10), juce::jmax (0, h - 10));
    switchButton.setBounds (a + 5 + (w - a) - s, 5, juce::jmax (0, s - 10), juce::jmax (0, h - 10));
    nameLabel.setBounds (a + 5, 5, juce::jmax (0, w - a - s - 10), juce::jmax (0, h - 10));
}

void LayoutPresetComponent::buttonClicked (juce::Button* button)
{
    if (button == &switchButton && switchCallback)
        switchCallback (index);
}

// The label already holds the new text; the callback gets just the index.
void LayoutPresetComponent::labelTextChanged (juce::Label* label)
{
    if (label == &nameLabel && renameCallback)
        renameCallback (index);
}
