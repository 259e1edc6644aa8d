#include "ConfigurationRowView.h"

#include "EmbeddedPictures.h"

namespace
{
const juce::Colour secondaryTextColour = juce::Colour::fromFloatRGBA (0.9f, 0.9f, 0.9f, 0.6f);

juce::FlexItem item (juce::Component& c, float minWidth, float minHeight, float margin, float grow)
{
    return juce::FlexItem (c).withMinWidth (minWidth).withMinHeight (minHeight).withMargin (margin).withFlex (grow, 1.0f);
}
} // namespace

ConfigurationRowView::ConfigurationRowView (const juce::String& text, int id, juce::Component* ownedControl,
                                            int spacer, int height, bool useToggle, bool overControl)
    : control (ownedControl), textOverControl (overControl), rowId (id), spacerBefore (spacer), rowHeight (height),
      withToggle (useToggle)
{
    prepareLabels();
    if (withToggle)
    {
        toggle.setButtonText (text);
        toggle.setTitle (text);
        addAndMakeVisible (toggle);
    }
    else
    {
        label.setText (text, juce::dontSendNotification);
        addAndMakeVisible (label);
        setWantsKeyboardFocus (true);
        if (control != nullptr)
            label.setAccessible (false);
    }
    if (control != nullptr)
    {
        addAndMakeVisible (*control);
        if (textOverControl)
            label.toFront (false);
    }
    accessoryImage.setImage (EmbeddedPictures::getDisclosure(), juce::RectanglePlacement::centred);
    addAndMakeVisible (accessoryImage);
    updateStyle();
    updateLayout();
}

ConfigurationRowView::ConfigurationRowView (const juce::String& text, int type, int height)
    : textFraction (1.0f), clickable (false), accessoryType (noAccessory), rowType (type), rowHeight (height)
{
    prepareLabels();
    label.setText (text, juce::dontSendNotification);
    label.setAccessible (false);
    addAndMakeVisible (label);
    setTitle (text);
    setWantsKeyboardFocus (true);
    updateStyle();
    updateLayout();
}

ConfigurationRowView::~ConfigurationRowView() = default;

void ConfigurationRowView::prepareLabels()
{
    // Texts and the accessory let presses through to the row (and, over a slider, to the bar).
    for (juce::Component* c : { (juce::Component*) &label, (juce::Component*) &detailLabel,
                                (juce::Component*) &valueLabel, (juce::Component*) &accessoryImage })
        c->setInterceptsMouseClicks (false, false);
    detailLabel.setVisible (false);
    valueLabel.setVisible (false);
}

juce::Font ConfigurationRowView::fontWithHeight (float height) const
{
    return (font ? *font : juce::Font()).withHeight (juce::jlimit (0.1f, 10000.0f, height));
}

void ConfigurationRowView::setText (const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    toggle.setButtonText (text);
}

void ConfigurationRowView::setTextHeight (float height)
{
    textHeight = height;
    label.setFont (fontWithHeight (height));
}

void ConfigurationRowView::setAccessoryType (int type)
{
    accessoryType = type;
    switch (type)
    {
        case disclosureAccessory: accessoryImage.setImage (EmbeddedPictures::getDisclosure(), juce::RectanglePlacement::centred); break;
        case checkMarkAccessory:  accessoryImage.setImage (EmbeddedPictures::getCheckmark(), juce::RectanglePlacement::centred); break;
        case linkAccessory:       accessoryImage.setImage (EmbeddedPictures::getLinkWhite(), juce::RectanglePlacement::centred); break;
        default: break;
    }
    updateStyle();
}

void ConfigurationRowView::setTicked (bool shouldBeTicked)
{
    ticked = shouldBeTicked;
    updateStyle();
}

void ConfigurationRowView::setClickable (bool shouldBeClickable)
{
    clickable = shouldBeClickable;
    updateStyle();
    updateLayout();
}

void ConfigurationRowView::setValueText (const juce::String& text)
{
    valueLabel.setText (text, juce::dontSendNotification);
    valueLabel.setVisible (text.isNotEmpty());
    updateStyle();
    updateLayout();
    resized();
}

void ConfigurationRowView::setValueLabelVisible (bool shouldBeVisible)
{
    if (shouldBeVisible == showValueLabel)
        return;
    showValueLabel = shouldBeVisible;
    updateStyle();
    updateLayout();
    resized();
}

void ConfigurationRowView::setDetailText (const juce::String& text)
{
    detailLabel.setText (text, juce::dontSendNotification);
    detailLabel.setVisible (text.isNotEmpty());
    updateStyle();
    updateLayout();
    resized();
}

void ConfigurationRowView::setTextFraction (float fraction)
{
    textFraction = fraction;
    updateLayout();
    resized();
}

void ConfigurationRowView::removeMinTextWidth()
{
    minTextWidth = 0;
    updateLayout();
    resized();
}

void ConfigurationRowView::updateStyle()
{
    const bool showAccessory = clickable
                               && (accessoryType == disclosureAccessory || accessoryType == linkAccessory
                                   || (accessoryType == checkMarkAccessory && ticked));
    accessoryImage.setVisible (showAccessory);

    if (rowType == descriptionRow || rowType == sectionHeaderRow)
    {
        label.setFont (fontWithHeight (rowType == descriptionRow ? 13.0f : 12.0f));
        label.setJustificationType (rowType == descriptionRow ? juce::Justification::bottomLeft
                                                              : juce::Justification::topLeft);
        label.setColour (juce::Label::textColourId, juce::Colour::fromFloatRGBA (0.9f, 0.9f, 0.9f, 0.5f));
        label.setMinimumHorizontalScale (0.9f);
    }
    else
    {
        label.setFont (fontWithHeight (textHeight));
    }

    if (detailLabel.getText().isNotEmpty())
    {
        detailLabel.setFont (fontWithHeight (12.0f));
        detailLabel.setJustificationType (juce::Justification::topLeft);
        detailLabel.setColour (juce::Label::textColourId, secondaryTextColour);
        detailLabel.setMinimumHorizontalScale (0.7f);
        addAndMakeVisible (detailLabel);
        // The two lines meet at the middle of the row.
        label.setJustificationType (juce::Justification::bottomLeft);
    }

    if (valueLabel.getText().isNotEmpty())
    {
        valueLabel.setFont (fontWithHeight (12.0f));
        valueLabel.setJustificationType (juce::Justification::centred);
        valueLabel.setColour (juce::Label::textColourId, secondaryTextColour);
        valueLabel.setMinimumHorizontalScale (0.7f);
        addAndMakeVisible (valueLabel);
    }
}

void ConfigurationRowView::updateLayout()
{
    rowBox.items.clear();
    rowBox.flexDirection = juce::FlexBox::Direction::row;
    outerBox.items.clear();
    outerBox.flexDirection = juce::FlexBox::Direction::column;

    if (withToggle)
        rowBox.items.add (juce::FlexItem().withMinWidth (8.0f).withMinHeight (4.0f).withFlex (0.0f, 1.0f));
    if (! (textOverControl && control != nullptr))
        rowBox.items.add (item (withToggle ? (juce::Component&) toggle : (juce::Component&) label,
                                (float) minTextWidth, 4.0f, 4.0f, textFraction));
    if (control != nullptr)
        rowBox.items.add (item (*control, 90.0f, 4.0f, 4.0f, 1.0f - textFraction));
    // A value text set by the page takes its place even when no place was reserved for it.
    if (showValueLabel || valueLabel.isVisible())
        rowBox.items.add (item (valueLabel, 40.0f, 4.0f, 2.0f, 0.0f));
    if (clickable)
    {
        auto accessory = item (accessoryImage, 24.0f, 4.0f, 2.0f, 0.0f);
        if (accessoryType == linkAccessory)
            accessory = accessory.withMaxHeight (16.0f);
        rowBox.items.add (accessory);
    }
    outerBox.items.add (juce::FlexItem (rowBox).withMinWidth ((float) minTextWidth).withMinHeight (8.0f).withFlex (1.0f, 1.0f));

    if (detailLabel.isVisible())
    {
        detailBox.items.clear();
        detailBox.flexDirection = juce::FlexBox::Direction::row;
        detailBox.items.add (juce::FlexItem().withMinWidth (8.0f).withMinHeight (4.0f).withFlex (0.0f, 1.0f));
        detailBox.items.add (item (detailLabel, (float) minTextWidth, 16.0f, 0.0f, 1.0f));
        outerBox.items.add (juce::FlexItem (detailBox).withMinWidth ((float) minTextWidth).withMinHeight (16.0f)
                                .withMargin (2.0f).withFlex (0.0f, 1.0f));
    }
}

void ConfigurationRowView::resized()
{
    outerBox.performLayout (getLocalBounds());
    if (textOverControl && control != nullptr)
    {
        label.setBounds (control->getBounds());
        if (auto* slider = dynamic_cast<juce::Slider*> (control.get()))
            slider->setMouseDragSensitivity (juce::jmax (1, slider->getWidth()));
    }
}

void ConfigurationRowView::paint (juce::Graphics& g)
{
    if (rowType != normalRow)
        return;   // headers and descriptions let the page show through
    g.fillAll (findColour (pressed && clickable ? selectedBackgroundColourId : backgroundColourId));
}

void ConfigurationRowView::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void ConfigurationRowView::mouseDrag (const juce::MouseEvent&) {}

void ConfigurationRowView::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    // The viewport's drag scroller hears the release only after the row, so it still says
    // whether this press scrolled the list.
    auto* viewport = findParentComponentOfClass<juce::Viewport>();
    if (clickable && (viewport == nullptr || ! viewport->isCurrentlyScrollingOnDrag()))
    {
        juce::Component::BailOutChecker checker (this);
        listeners.callChecked (checker, [this] (Listener& l) { l.rowClicked (this); });
        if (checker.shouldBailOut())
            return;
    }
    repaint();
}
