/*
 * Assembles a pad from its own shapes and at most one borrowed component, which it attaches and
 * detaches but never deletes. Whether that component shows is settled in resized(), which is why
 * setExtraComponentVisible calls it.
 */
#include "widgets/BeatPad.h"

BeatPad::BeatPad (juce::Component* extra, int tagToUse)
    : tag (tagToUse)
{
    setInterceptsMouseClicks (false, false);

    // Later children lie in front, so this order puts the label above the highlight and the
    // background behind both.
    for (auto* c : { (juce::Component*) &background, (juce::Component*) &highlight, (juce::Component*) &label })
    {
        c->setInterceptsMouseClicks (false, false);
        addChildComponent (c);
    }

    background.setVisible (true);

    if (extra != nullptr)
        setExtraComponent (extra, tagToUse);
}

BeatPad::~BeatPad()
{
    if (extraComponent != nullptr)
        removeChildComponent (extraComponent);
}

void BeatPad::setExtraComponent (juce::Component* component, int tagToUse)
{
    if (component != extraComponent)
    {
        // The component may have been given another parent since, and must then be left there.
        if (extraComponent != nullptr && extraComponent->getParentComponent() == this)
            removeChildComponent (extraComponent);

        extraComponent = component;

        if (component != nullptr)
        {
            component->setVisible (true);
            addAndMakeVisible (component);
        }
    }

    tag = tagToUse;
}

void BeatPad::setExtraComponentVisible (bool shouldShow)
{
    if (showExtra != shouldShow)
    {
        showExtra = shouldShow;
        resized();
    }
}

void BeatPad::resized()
{
    if (extraComponent != nullptr)
    {
        extraComponent->setBoundsRelative (0.05f, 0.35f, 0.9f, 0.6f);
        extraComponent->setVisible (showExtra);
        extraComponent->setAlwaysOnTop (true);
    }
}
