/*
 * Fills a navigation container with a single options page when it is built and paints an opaque
 * black background behind it; layout, header and button handling are passed on to the base class
 * unchanged.
 */
#include "pages/tonegen/VibratoOptionsViewNav.h"

#include "pages/tonegen/VibratoOptionsView.h"

VibratoOptionsViewNav::VibratoOptionsViewNav (const ViewContext& context)
    : ConfigNavigationController (context, TRANS ("Vibrato Options"))
{
    pushView (nullptr, new VibratoOptionsView (context));
}

VibratoOptionsViewNav::~VibratoOptionsViewNav() = default;

void VibratoOptionsViewNav::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void VibratoOptionsViewNav::updateLayout()   { ConfigNavigationController::updateLayout(); }
void VibratoOptionsViewNav::updateHeader()   { ConfigNavigationController::updateHeader(); }
void VibratoOptionsViewNav::buttonClicked (juce::Button* b)  { ConfigNavigationController::buttonClicked (b); }
