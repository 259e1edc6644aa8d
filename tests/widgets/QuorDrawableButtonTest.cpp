/*
 * Checks a button that shows an image, with or without text, at three levels: the image rectangle
 * it computes, the side its label lands on, and the colour that ends up in its middle. The first
 * test only asks for bounds, so it needs no painting. The other two paint the button into an image
 * through a ZVTLookAndFeel and probe pixels, with the language fixed to English while they run.
 */
#include "WidgetTestSupport.h"

#include "widgets/QuorDrawableButton.h"
#include "widgets/ZVTLookAndFeel.h"

#include <gtest/gtest.h>

TEST (QuorDrawableButton, ImageBoundsByStyleAndRatio)
{
    using B = QuorDrawableButton;
    struct Case { B::ButtonStyle style; float ratio; juce::Rectangle<float> expected; };
    // The text's share is cut off first and the 3 px edge indent then comes off what is left: with
    // the image left of the text, 75 px are kept and x runs from 3 to 72, which is 69 wide. The
    // ratio 0.75 leaves the fitted and stretched rectangles as they are.
    const Case cases[] = {
        { B::ImageOnButtonBackground, 0.75f, { 12, 5, 76, 30 } },   // 12.5 rounds to 12
        { B::ImageOnButtonBackground, 1.0f, { 3, 3, 94, 34 } },     // edge indent only
        { B::ImageLeftOfTextLabel, 0.75f, { 3, 3, 69, 34 } },       // 75 px kept for the image
        { B::ImageRightOfTextLabel, 0.75f, { 28, 3, 69, 34 } },
        { B::ImageAboveTextLabel, 0.75f, { 3, 3, 94, 26 } },        // 8 px of text below
        { B::ImageBelowTextLabel, 0.75f, { 3, 13, 94, 24 } },       // 10 px of text above
        { B::ImageFitted, 0.75f, { 3, 3, 94, 34 } },
        { B::ImageStretched, 0.75f, { 0, 0, 100, 40 } },
    };
    for (auto& c : cases)
    {
        QuorDrawableButton button ("b", c.style);
        button.setForegroundImageRatio (c.ratio);
        button.setSize (100, 40);
        EXPECT_EQ (button.getImageBounds(), c.expected) << c.style << " ratio " << c.ratio;
    }
}

TEST (QuorDrawableButton, SideTextIsDrawnBesideTheImage)
{
    widgettest::ScopedUiLanguage language ("en");
    ZVTLookAndFeel lookAndFeel;
    using B = QuorDrawableButton;
    // 100 x 40 with ratio 0.75: 25 px of text at the right (left-of-text) or the left.
    struct Case { B::ButtonStyle style; juce::Rectangle<int> textSide, imageSide; };
    const Case cases[] = {
        { B::ImageLeftOfTextLabel, { 72, 8, 24, 24 }, { 8, 8, 50, 24 } },
        { B::ImageRightOfTextLabel, { 3, 8, 24, 24 }, { 40, 8, 50, 24 } },
    };
    for (auto& c : cases)
    {
        QuorDrawableButton button ("MMMM", c.style);
        button.setLookAndFeel (&lookAndFeel);
        button.setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
        button.setColour (juce::DrawableButton::textColourId, juce::Colours::white);
        // With outline and background transparent and no image set, the label is what the pixel
        // checks below pick up.
        lookAndFeel.setColour (ZVTLookAndFeel::drawableButtonOutlineColourId, juce::Colours::transparentBlack);
        button.setSize (100, 40);
        const auto image = widgettest::paintToImage (button);
        EXPECT_TRUE (widgettest::anyPainted (image, c.textSide)) << c.style;
        EXPECT_FALSE (widgettest::anyPainted (image, c.imageSide)) << c.style;
        button.setLookAndFeel (nullptr);
    }
}

TEST (QuorDrawableButton, BackgroundDrawableShowsWhereTheBackgroundIsTransparent)
{
    widgettest::ScopedUiLanguage language ("en");
    ZVTLookAndFeel lookAndFeel;
    QuorDrawableButton button ("b", QuorDrawableButton::ImageFitted);
    button.setLookAndFeel (&lookAndFeel);
    auto square = std::make_unique<juce::DrawableRectangle>();
    square->setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 10, 10)));
    square->setFill (juce::Colours::red);
    button.backgroundDrawable = std::move (square);
    button.setSize (40, 40);

    button.setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
    // The square is only 10 x 10, so red at (20, 20) shows that the drawable was fitted to the
    // button and not painted at its own size in the corner.
    EXPECT_EQ (widgettest::paintToImage (button).getPixelAt (20, 20), juce::Colours::red);
    button.setColour (juce::DrawableButton::backgroundColourId, juce::Colours::blue);
    EXPECT_EQ (widgettest::paintToImage (button).getPixelAt (20, 20), juce::Colours::blue);
    button.setLookAndFeel (nullptr);
}
