// The colour key beside the pitch trace: where its two labels sit and the stripes it paints.

#include "pages/analysis/ColourKey.h"

#include <gtest/gtest.h>

namespace
{
TEST (AnalysisPageColourKey, LabelsTakeTheTopAndBottomHalves)
{
    // Declared before the key, so JUCE's GUI state is there when the component is built and
    // outlives it.
    juce::ScopedJuceInitialiser_GUI gui;
    ColourKey key;
    EXPECT_EQ (key.getSharpLabel().getText(), juce::translate ("sharp"));
    EXPECT_EQ (key.getFlatLabel().getText(), juce::translate ("flat"));

    // A half is the height divided by two, rounded down, and the flat label is set against the
    // bottom edge. At height 7 both labels get 3 rows, the flat one starts at 7 - 3 = 4, and row 3
    // belongs to neither.
    struct Case { int width, height; juce::Rectangle<int> sharp, flat; };

    for (const auto& c : { Case { 20, 40, { 0, 0, 20, 20 }, { 0, 20, 20, 20 } },
                           Case { 30, 7, { 0, 0, 30, 3 }, { 0, 4, 30, 3 } },
                           Case { 12, 1, { 0, 0, 12, 0 }, { 0, 1, 12, 0 } },
                           Case { 12, 0, { 0, 0, 12, 0 }, { 0, 0, 12, 0 } } })
    {
        key.setSize (c.width, c.height);
        EXPECT_EQ (key.getSharpLabel().getBounds(), c.sharp) << c.width << " x " << c.height;
        EXPECT_EQ (key.getFlatLabel().getBounds(), c.flat) << c.width << " x " << c.height;
    }
}

TEST (AnalysisPageColourKey, PaintsFiveStripesFromSharpToFlatOnBlack)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::uint32 black = 0xff000000;

    struct Case { int height; std::vector<juce::uint32> rows; };

    // At height 8 the stripes start at rows 0, 1, 3, 5 and 6, so row 1 goes to the second stripe
    // and row 6 to the last.
    const Case cases[] {
        // Stripes two rows high at 0, round (h / 4) - 1, round (h / 2) - 1, round (3h / 4) - 1 and h - 2.
        { 40, { ColourKey::farSharpColour, ColourKey::farSharpColour, black, black, black, black, black, black, black,
                ColourKey::sharpColour, ColourKey::sharpColour, black, black, black, black, black, black, black, black,
                ColourKey::inTuneColour, ColourKey::inTuneColour, black, black, black, black, black, black, black, black,
                ColourKey::flatColour, ColourKey::flatColour, black, black, black, black, black, black, black,
                ColourKey::farFlatColour, ColourKey::farFlatColour } },
        // So small that the stripes overlap: the later one wins.
        { 8, { ColourKey::farSharpColour, ColourKey::sharpColour, ColourKey::sharpColour, ColourKey::inTuneColour,
               ColourKey::inTuneColour, ColourKey::flatColour, ColourKey::farFlatColour, ColourKey::farFlatColour } },
    };

    for (const auto& c : cases)
    {
        ColourKey key;
        key.setSize (16, c.height);
        // The image starts out transparent, so the opaque black rows show that paint fills the
        // background too.
        juce::Image image (juce::Image::ARGB, 16, c.height, true);

        {
            // The inner block ends the Graphics before the pixels are read, so drawing it may
            // still hold back has reached the image.
            juce::Graphics g (image);
            key.paint (g);
        }

        // Stops here on a wrong table, before the loop could index past its end.
        ASSERT_EQ ((int) c.rows.size(), c.height);

        for (int y = 0; y < c.height; ++y)
            for (const int x : { 0, 8, 15 })
                EXPECT_EQ (image.getPixelAt (x, y).getARGB(), c.rows[(size_t) y]) << "height " << c.height << ", row " << y << ", column " << x;
    }
}
} // namespace
