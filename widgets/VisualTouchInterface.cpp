#include "widgets/VisualTouchInterface.h"

#include "app/AppState.h"

VisualTouchInterface::VisualTouchInterface()
{
    setInterceptsMouseClicks (false, false);
    AppState::getInstance()->viewPushedBroadcaster.addChangeListener (this);
}

VisualTouchInterface::~VisualTouchInterface()
{
    AppState::getInstance()->viewPushedBroadcaster.removeChangeListener (this);
}

bool VisualTouchInterface::isEnabled()
{
    return AppState::getInstance()->config.enable_visual_touches;
}

void VisualTouchInterface::moveTo (const juce::MouseEvent& e)
{
    const auto p = e.getEventRelativeTo (this).position;
    const double half = diameter * 0.5;
    indicatorX = (float) (p.x - half);
    indicatorY = (float) (p.y - half);
    indicatorShown = true;
    repaint();
}

void VisualTouchInterface::mouseDown (const juce::MouseEvent& e)
{
    if (isEnabled())
        moveTo (e);
}

void VisualTouchInterface::mouseDrag (const juce::MouseEvent& e)
{
    if (isEnabled())
        moveTo (e);
}

void VisualTouchInterface::mouseUp (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    indicatorShown = false;
    repaint();
}

void VisualTouchInterface::mouseMove (const juce::MouseEvent&)
{
    if (isEnabled())
        repaint();
}

void VisualTouchInterface::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &AppState::getInstance()->viewPushedBroadcaster)
        return;

    indicatorShown = false;
    repaint();
}

void VisualTouchInterface::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);

    if (indicatorShown && isEnabled())
    {
        g.setColour (juce::Colour (0xffffc0cb).withAlpha (0.5f));
        g.fillEllipse (getIndicatorBounds());
    }
}

std::unique_ptr<VisualTouchInterface> makeVisualTouchInterface()
{
    return std::make_unique<VisualTouchInterface>();
}
