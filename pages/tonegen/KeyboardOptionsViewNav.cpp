/*
 * Wraps one KeyboardOptionsView, pushed at construction, in a navigation container with a rounded
 * black background; layout, header and clicks pass unchanged to the base class.
 */
#include "pages/tonegen/KeyboardOptionsViewNav.h"

#include "pages/tonegen/KeyboardOptionsView.h"

KeyboardOptionsViewNav::KeyboardOptionsViewNav (const ViewContext& context)
    : ConfigNavigationController (context, TRANS ("Keyboard Options"))
{
    pushView (nullptr, new KeyboardOptionsView (context));
}

KeyboardOptionsViewNav::~KeyboardOptionsViewNav() = default;

void KeyboardOptionsViewNav::paint (juce::Graphics& g)
{
    // The corners outside the 8-pixel radius stay unpainted, so whatever lies behind shows there.
    g.setColour (juce::Colour (0xff000000));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 8.0f);
}

void KeyboardOptionsViewNav::updateLayout()   { ConfigNavigationController::updateLayout(); }
void KeyboardOptionsViewNav::updateHeader()   { ConfigNavigationController::updateHeader(); }
void KeyboardOptionsViewNav::buttonClicked (juce::Button* b)  { ConfigNavigationController::buttonClicked (b); }
