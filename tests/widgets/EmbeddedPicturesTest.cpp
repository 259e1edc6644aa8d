// The one loader of the built-in pictures: bitmaps decoded once and shared, vector drawings
// parsed, stand-ins drawn once for pictures the program does not carry.
#include "widgets/EmbeddedPictures.h"

#include <gtest/gtest.h>

TEST (EmbeddedPictures, BitmapsAreSharedVectorDrawingsParsedAndUnknownNamesEmpty)
{
    juce::ScopedJuceInitialiser_GUI gui;

    const auto play = EmbeddedPictures::get ("play_white_png");
    ASSERT_TRUE (play.isValid());
    EXPECT_EQ (EmbeddedPictures::get ("play_white_png"), play);   // one decoded image for every view

    auto bitmap = EmbeddedPictures::getDrawable ("play_white_png");
    ASSERT_NE (bitmap, nullptr);
    ASSERT_NE (dynamic_cast<juce::DrawableImage*> (bitmap.get()), nullptr);
    EXPECT_EQ (static_cast<juce::DrawableImage&> (*bitmap).getImage(), play);

    auto vector = EmbeddedPictures::getDrawable ("menustack_svg");
    ASSERT_NE (vector, nullptr);
    EXPECT_EQ (dynamic_cast<juce::DrawableImage*> (vector.get()), nullptr);
    EXPECT_FALSE (vector->getDrawableBounds().isEmpty());

    for (const char* name : { "no_such_picture_png", "no_such_picture_svg", "" })
    {
        EXPECT_FALSE (EmbeddedPictures::get (name).isValid()) << name;
        EXPECT_EQ (EmbeddedPictures::getDrawable (name), nullptr) << name;
    }
}

TEST (EmbeddedPictures, AStandInIsDrawnOnceAndACarriedPictureNeedsNone)
{
    juce::ScopedJuceInitialiser_GUI gui;
    int drawn = 0;
    const auto draw = [&drawn]
    {
        ++drawn;
        return juce::Image (juce::Image::ARGB, 8, 8, true);
    };

    const auto first = EmbeddedPictures::getOrDraw ("stand_in_only_png", draw);
    const auto second = EmbeddedPictures::getOrDraw ("stand_in_only_png", draw);
    EXPECT_TRUE (first.isValid());
    EXPECT_EQ (first, second);
    EXPECT_EQ (drawn, 1);

    EXPECT_EQ (EmbeddedPictures::getOrDraw ("play_white_png", draw), EmbeddedPictures::get ("play_white_png"));
    EXPECT_EQ (drawn, 1);

    // A stand-in that draws nothing is handed back but not kept, so the next call tries again.
    int empty = 0;
    const auto none = [&empty] { ++empty; return juce::Image(); };
    EXPECT_FALSE (EmbeddedPictures::getOrDraw ("stand_in_empty_png", none).isValid());
    EXPECT_FALSE (EmbeddedPictures::getOrDraw ("stand_in_empty_png", none).isValid());
    EXPECT_EQ (empty, 2);
}
