/*
 * Draws a toggle switch as a rounded track with a child circle that slides along it. Painting is
 * what starts a slide: paintButton compares the knob's bounds with the target for the toggle state
 * and animates if they differ. resized instead stops the slide and places the knob at once.
 */
#include "SwitchButton.h"

#include "Rounding.h"

namespace
{
void installDefaultColours()
{
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    const std::pair<int, juce::Colour> defaults[] = {
        { SwitchButton::knobColourId, juce::Colour (0xffdddddd) },
        { SwitchButton::trackOnColourId, juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f) },
        { SwitchButton::trackOffColourId, juce::Colour (0xff202020) },
    };
    // This runs for each button built, so colours already set on the default look-and-feel are
    // left alone.
    for (auto& [id, colour] : defaults)
        if (! lookAndFeel.isColourSpecified (id))
            lookAndFeel.setColour (id, colour);
}
} // namespace

void SwitchButton::SwitchCircle::paint (juce::Graphics& g)
{
    g.setColour (findColour (knobColourId));
    g.fillEllipse (getLocalBounds().toFloat());
}

SwitchButton::SwitchButton (const juce::String& name) : juce::Button (name)
{
    installDefaultColours();
    setClickingTogglesState (true);
    // Clicks on the knob go to the button behind it.
    knob.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (knob);
}

SwitchButton::~SwitchButton()
{
    // Ends a running slide where it is, before the knob is destroyed.
    animator.cancelAllAnimations (false);
}

juce::Rectangle<float> SwitchButton::track() const
{
    return { 4.0f, 4.0f, (float) juce::jmax (0, getWidth() - 8), (float) juce::jmax (0, getHeight() - 8) };
}

juce::Rectangle<int> SwitchButton::getKnobTarget (bool on) const
{
    const auto t = track();
    const int size = roundHalfEven (juce::jmax (0.0, (double) t.getHeight() - 2.0));
    // A 60 by 28 button has a 52 by 20 track and a knob of 18. On gives 38.5, rounded to the even
    // 38; off gives 3.5, rounded to 4.
    const int x = on ? roundHalfEven (t.getWidth() + 4.0 + 1.5 - t.getHeight() + 1.0) : roundHalfEven (2.5 + 1.0);
    return { x, 5, size, size };
}

juce::Rectangle<int> SwitchButton::getKnobRestingBounds (bool on) const
{
    const auto t = track();
    const int size = roundHalfEven (juce::jmax (0.0, (double) t.getHeight() - 2.0));
    // For that same button this gives 37 and 5, a pixel from the slide targets, so the next paint
    // slides the knob the rest of the way.
    const int x = on ? roundHalfEven (t.getWidth() + 4.0 - t.getHeight() + 1.0) : 5;
    return { x, 5, size, size };
}

void SwitchButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto t = track();
    const float radius = t.getHeight() / 2.0f;
    g.setColour (juce::Colours::black.withAlpha (0.1f));
    g.drawRoundedRectangle (t, radius, 2.0f);
    g.setColour (findColour (getToggleState() ? trackOnColourId : trackOffColourId));
    g.fillRoundedRectangle (t, radius);

    // Each paint heads the knob for the current state's place. A slide already under way to
    // the same place is left to finish rather than restarted, so the repaints the moving
    // knob causes do not keep the animation going.
    const auto target = getKnobTarget (getToggleState());
    if (knob.getBounds() != target && ! (target == slideTarget && animator.isAnimating (&knob)))
    {
        slideTarget = target;
        animator.animateComponent (&knob, target, 1.0f, animationMs, false, 0.5, 0.5);
    }
}

void SwitchButton::resized()
{
    // Cancelled first, or a running slide would carry the knob on to the place worked out for the
    // old size.
    animator.cancelAnimation (&knob, false);
    knob.setBounds (getKnobRestingBounds (getToggleState()));
}
