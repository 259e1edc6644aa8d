#include "pages/analysis/ColourKey.h"

ColourKey::ColourKey() {}

void ColourKey::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void ColourKey::resized() {}
