/*
 * Paints a legend of five horizontal stripes on black, with two translated labels laid over its
 * upper and lower halves. The constructor sets the labels up once, and from then on stripes and
 * labels are placed from the current height, so no size is kept between calls.
 */
#include "pages/analysis/ColourKey.h"

namespace
{
    void setUpKeyLabel (juce::Label& label, const char* name, const char* text, const char* title)
    {
        label.setName (name);
        label.setComponentID (name);
        label.setText (juce::translate (text), juce::dontSendNotification);
        label.setTitle (juce::translate (title));
        label.setFont (juce::Font (12.0f).withTypefaceStyle ("Regular"));
        label.setJustificationType (juce::Justification::centred);
        label.setEditable (false, false, false);
        label.setColour (juce::Label::textColourId, juce::Colours::white);
    }
}

ColourKey::ColourKey()
{
    setName ("colourKey");
    setComponentID ("colourKey");
    setUpKeyLabel (sharpLabel, "sharpLabel", NEEDS_TRANS ("sharp"), NEEDS_TRANS ("Sharp"));
    setUpKeyLabel (flatLabel, "flatLabel", NEEDS_TRANS ("flat"), NEEDS_TRANS ("Flat"));
    addAndMakeVisible (sharpLabel);
    addAndMakeVisible (flatLabel);
}

void ColourKey::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);

    // At a height of 100 the stripes start at rows 0, 24, 49, 74 and 98.
    const int h = getHeight();
    const float width = (float) getWidth();

    // Stripes 2 pixels high from the top edge to the bottom one, as the trace colours run.
    const std::pair<juce::uint32, int> stripes[] {
        { farSharpColour, 0 },
        { sharpColour,    juce::roundToInt (h * 0.25) - 1 },
        { inTuneColour,   juce::roundToInt (h * 0.5) - 1 },
        { flatColour,     juce::roundToInt (h * 0.75) - 1 },
        { farFlatColour,  h - 2 },
    };

    for (const auto& [colour, y] : stripes)
    {
        g.setColour (juce::Colour (colour));
        // A one-pixel outline of a two-pixel-high rectangle leaves no gap inside, so the stripe
        // comes out solid.
        g.drawRect (juce::Rectangle<float> (0.0f, (float) y, width, 2.0f), 1.0f);
    }
}

void ColourKey::resized()
{
    const int h = getHeight();
    // An odd height leaves the middle row to neither label: 25 gives 12 rows each.
    const int k = juce::jmin (h, h / 2);
    sharpLabel.setBounds (0, 0, getWidth(), k);
    flatLabel.setBounds (0, h - k, getWidth(), k);
}
