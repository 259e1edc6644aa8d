/*
 * Wraps one options page of the given page type in a navigation controller and paints a black
 * rounded panel behind it.
 */
#include "pages/tuner/TargetOptionsViewNav.h"

#include "pages/tuner/TargetOptionsView.h"

TargetOptionsViewNav::TargetOptionsViewNav (ViewContext c, int type)
    : ConfigNavigationController (c, juce::translate ("Target Options")),
      pageType (type)
{
    pushView (nullptr, new TargetOptionsView (context, type));
}

TargetOptionsViewNav::~TargetOptionsViewNav() = default;

TargetOptionsView* TargetOptionsViewNav::getOptionsView() const noexcept
{
    // An empty stack gives null without asking for a current view, and so does a view of another
    // type.
    return dynamic_cast<TargetOptionsView*> (getNumViews() > 0 ? getCurrentView() : nullptr);
}

void TargetOptionsViewNav::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff000000));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 8.0f);
}
