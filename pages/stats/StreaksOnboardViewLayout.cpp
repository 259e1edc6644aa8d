#include "pages/stats/StreaksOnboardView.h"

// Placeholder: the styles, the two layout trees and the painting come next.

void StreaksOnboardView::applyStyle() {}
void StreaksOnboardView::layoutPanel() {}
void StreaksOnboardView::layoutSharePicture() {}

void StreaksOnboardView::updateLayout()
{
    if (shareMode)
        layoutSharePicture();
    else
        layoutPanel();
}

void StreaksOnboardView::updateTapShape() {}

void StreaksOnboardView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void StreaksOnboardView::resized()
{
    touchOverlay.setBounds (getLocalBounds());
}
