/*
 * Checks where a sliding switch puts its knob, how the knob follows the toggle state, and which
 * colours the track takes. Layout places the knob at its resting bounds with no animation, whereas
 * a later state change slides it to the target bounds, and that slide needs a window that paints
 * and a pumped message loop.
 */
#include "WidgetTestSupport.h"

#include "widgets/SwitchButton.h"

#include <gtest/gtest.h>

using widgettest::pump;

TEST (SwitchButton, KnobPlacesForSizeAndState)
{
    struct Case { int w, h; juce::Rectangle<int> offTarget, onTarget, offRest, onRest; };
    // Resting bounds lie one pixel further in than the targets: off 4 + 1 = 5, on 36 - 1 = 35. The
    // same holds at 8 x 8, where both come to 5.
    const Case cases[] = {
        // 60 x 30: track (4, 4, 52, 22); 36.5 rounds to the even 36.
        { 60, 30, { 4, 5, 20, 20 }, { 36, 5, 20, 20 }, { 5, 5, 20, 20 }, { 35, 5, 20, 20 } },
        // 8 x 8 and smaller: no track and no knob.
        { 8, 8, { 4, 5, 0, 0 }, { 6, 5, 0, 0 }, { 5, 5, 0, 0 }, { 5, 5, 0, 0 } },
    };
    for (auto& c : cases)
    {
        SwitchButton button ("s");
        button.setSize (c.w, c.h);
        EXPECT_EQ (button.getKnobTarget (false), c.offTarget) << c.w;
        EXPECT_EQ (button.getKnobTarget (true), c.onTarget) << c.w;
        EXPECT_EQ (button.getKnobRestingBounds (false), c.offRest) << c.w;
        EXPECT_EQ (button.getKnobRestingBounds (true), c.onRest) << c.w;
        EXPECT_EQ (button.getKnob().getBounds(), c.offRest) << c.w;
        EXPECT_TRUE (button.getKnob().getBounds().isEmpty() == (c.w <= 8));
    }
}

TEST (SwitchButton, ClickTogglesAndTheKnobSlidesOnTheNextPaint)
{
    juce::Component page;
    page.setSize (60, 30);
    SwitchButton button ("s");
    button.setBounds (0, 0, 60, 30);
    page.addAndMakeVisible (button);
    widgettest::TestWindow window (page);

    window.click ({ 30.0f, 15.0f });
    EXPECT_TRUE (button.getToggleState());
    pump (300);
    // After a slide the knob sits at the target, x 36, not at the x 35 that a fresh layout gives.
    EXPECT_EQ (button.getKnob().getBounds(), button.getKnobTarget (true));

    // A change from code slides back as well.
    button.setToggleState (false, juce::dontSendNotification);
    pump (300);
    EXPECT_EQ (button.getKnob().getBounds(), button.getKnobTarget (false));

    // At rest, repaints leave the knob where it is.
    button.repaint();
    pump (100);
    EXPECT_EQ (button.getKnob().getBounds(), button.getKnobTarget (false));
}

TEST (SwitchButton, ColoursComeFromTheLookAndFeelWithDefaultsInstalled)
{
    SwitchButton first ("s");
    auto& defaults = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_EQ (defaults.findColour (SwitchButton::knobColourId).getARGB(), 0xffddddddu);
    EXPECT_EQ (defaults.findColour (SwitchButton::trackOffColourId).getARGB(), 0xff202020u);
    EXPECT_EQ (defaults.findColour (SwitchButton::trackOnColourId), juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f));

    juce::LookAndFeel_V4 custom;
    custom.setColour (SwitchButton::trackOnColourId, juce::Colours::red);
    custom.setColour (SwitchButton::trackOffColourId, juce::Colours::blue);
    for (bool on : { true, false })
    {
        SwitchButton button ("s");
        button.setLookAndFeel (&custom);
        // The state is set before the size, so the layout already puts the knob where that state
        // wants it. When on, it covers x 35 to 55 and the probe is at 12; when off, it covers 5 to
        // 25 and the probe is at 48.
        button.setToggleState (on, juce::dontSendNotification);
        button.setSize (60, 30);
        // A point of the track clear of the knob.
        const auto pixel = widgettest::paintToImage (button).getPixelAt (on ? 12 : 48, 15);
        EXPECT_EQ (pixel, on ? juce::Colours::red : juce::Colours::blue);
        button.setLookAndFeel (nullptr);
    }
}
