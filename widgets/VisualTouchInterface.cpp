/*
 * Tracks presses reported by other components and paints a translucent disc at the last one. The
 * mouse handlers update a position and a flag and ask for a repaint, and painting reads both. A
 * pushed view clears the flag through the shared broadcaster, with which the overlay is registered
 * for its whole life.
 */
#include "widgets/VisualTouchInterface.h"

VisualTouchInterface::VisualTouchInterface (ViewContext c) : context (c)
{
    setInterceptsMouseClicks (false, false);
    context.shared().viewPushedBroadcaster.addChangeListener (this);
}

VisualTouchInterface::~VisualTouchInterface()
{
    context.shared().viewPushedBroadcaster.removeChangeListener (this);
}

bool VisualTouchInterface::isEnabledInSettings() const
{
    return context.config().enable_visual_touches;
}

void VisualTouchInterface::moveIndicator (const juce::MouseEvent& e)
{
    if (! isEnabledInSettings())
        return;

    // The event may come from a nested child, so it is converted to this component's coordinates.
    // The stored point is the disc's top-left corner: a press at (100, 60) gives (80, 40).
    const auto p = e.getEventRelativeTo (this).position;
    const double half = diameter * 0.5;
    indicatorX = (float) (p.x - half);
    indicatorY = (float) (p.y - half);
    indicatorShown = true;
    repaint();
}

void VisualTouchInterface::mouseDown (const juce::MouseEvent& e)  { moveIndicator (e); }
void VisualTouchInterface::mouseDrag (const juce::MouseEvent& e)  { moveIndicator (e); }

void VisualTouchInterface::mouseUp (const juce::MouseEvent&)
{
    if (! isEnabledInSettings())
        return;

    indicatorShown = false;
    repaint();
}

void VisualTouchInterface::mouseMove (const juce::MouseEvent&)
{
    if (isEnabledInSettings())
        repaint();
}

void VisualTouchInterface::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &context.shared().viewPushedBroadcaster)
        return;

    // A new view covers the press that showed the disc.
    indicatorShown = false;
    repaint();
}

void VisualTouchInterface::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);

    // Testing the setting here as well hides a disc still flagged as shown once the setting is
    // off.
    if (indicatorShown && isEnabledInSettings())
    {
        g.setColour (juce::Colour (0xffffc0cb).withMultipliedAlpha (0.5f));
        g.fillEllipse (indicatorX, indicatorY, (float) diameter, (float) diameter);
    }
}
