/*
 * Paints a dark page with a centred title, which is translated when it is set, so a later language
 * change shows only after another setTitle.
 */
#include "pages/PlaceholderPage.h"

PlaceholderPage::PlaceholderPage (const juce::String& componentName, const char* pageTitle)
    : title (juce::translate (pageTitle))
{
    setName (componentName);
    setComponentID (componentName);
    // Holds because paint fills the whole bounds with a colour of full alpha.
    setOpaque (true);
}

void PlaceholderPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff101317));
    g.setColour (juce::Colour (0xff66ccff));
    g.setFont (juce::Font (22.0f));
    g.drawFittedText (title, getLocalBounds().reduced (12), juce::Justification::centred, 2);
}

void PlaceholderPage::setTitle (const char* newTitle)
{
    title = juce::translate (newTitle);
    repaint();
}
