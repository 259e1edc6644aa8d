// The stopwatch symbol and the duration label that carries it, painted into images with the
// software renderer: the symbol's box in small components and its colour, where the label puts
// the symbol for each justification and how its text ends 5 pixels before it, shortened with an
// ellipsis when the label is too narrow; and the total-time block of the summary.

#include "support/GlyphTextRenderer.h"

#include "pages/stats/StatsTotalTimeLabel.h"
#include "pages/stats/StopwatchIcon.h"
#include "pages/stats/StopwatchIconLabel.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace
{
// Pure red, so that text can be told from the symbol by colour alone in a finished image;
// isTextPixel accepts this hue at partial coverage too.
constexpr juce::uint32 textRed = 0xffff0000;

/** The columns and rows of the pixels that pass a test. */
struct Extent
{
    // Empty until the first matching pixel, so a picture with nothing painted differs from one
    // with a pixel at the origin.
    std::optional<juce::Rectangle<int>> box;

    void add (int x, int y)
    {
        const juce::Rectangle<int> p (x, y, 1, 1);
        // Grows by the union with a 1 x 1 rectangle, so right and bottom are exclusive: pixels (3,
        // 4) and (7, 5) give x 3, y 4, width 5, height 2, and getRight() is 8.
        box = box.has_value() ? box->getUnion (p) : p;
    }
};

// Red blended over black stays red but darker: coverage of 40% gives red 102 and counts, a third
// gives 85 and is dropped as a faint edge.
bool isTextPixel (juce::Colour c)  { return c.getRed() > 90 && c.getGreen() < 60 && c.getBlue() < 60; }
// Takes pixels with red close to green and leaves blue unchecked. Its green must exceed 60 where
// text needs less than 60, so no pixel passes both tests.
bool isIconPixel (juce::Colour c)  { return c.getGreen() > 60 && std::abs (c.getRed() - c.getGreen()) < 12; }

struct Painted
{
    juce::Image image;
    juce::String drawn;
    Extent text, icon;
};

// Renders the component with its children over opaque black, then sorts the pixels into text and
// symbol extents. The renderer also records the glyphs it was asked to draw, which gives the text
// itself and not just its position.
Painted paint (juce::Component& c)
{
    // At least 1 x 1, since a component without a size would otherwise ask for an empty image.
    Painted p { juce::Image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true,
                             juce::SoftwareImageType()), {}, {}, {} };
    {
        zvtest::GlyphTextRenderer renderer (p.image);
        {
            // The inner scope ends the Graphics before the renderer it draws through, and the
            // record is copied out while the renderer still exists.
            juce::Graphics g (renderer);
            g.fillAll (juce::Colours::black);
            c.paintEntireComponent (g, true);
        }
        p.drawn = renderer.drawn;
    }

    for (int y = 0; y < p.image.getHeight(); ++y)
        for (int x = 0; x < p.image.getWidth(); ++x)
        {
            const auto colour = p.image.getPixelAt (x, y);
            if (isTextPixel (colour))
                p.text.add (x, y);
            else if (isIconPixel (colour))
                p.icon.add (x, y);
        }

    return p;
}

std::unique_ptr<StopwatchIconLabel> makeLabel (const juce::String& text, juce::Justification j, int w, int h)
{
    auto label = std::make_unique<StopwatchIconLabel> ("duration", text);
    label->setFont (juce::Font (16.0f));
    label->setJustificationType (j);
    label->setColour (juce::Label::textColourId, juce::Colour (textRed));
    label->setSize (w, h);
    return label;
}

// The unrounded width of the whole text, even when the label is too narrow to show it; the
// expected positions truncate only after adding the gap.
float textWidth (const StopwatchIconLabel& label)  { return label.getFont().getStringWidthFloat (label.getText()); }
} // namespace

TEST (StopwatchIcon, ItsBoxShrinksWithSmallComponentsAndKeepsTheSymbolsProportions)
{
    // e is the smallest of width, height and 20. The box is centred by halving component and box
    // separately in whole numbers: for 10 x 30, x = 5 - 4 = 1 and y = 15 - 5 = 10. Without any
    // width the box is empty but still sits at half the height.
    const struct { int w, h; juce::Rectangle<int> box; } cases[] = {
        { 20, 20, { 2, 0, 16, 20 } },     // e = 20, width 20 / 1.2 = 16
        { 40, 40, { 12, 10, 16, 20 } },   // never above 20 high
        { 10, 30, { 1, 10, 8, 10 } },     // e = 10: width 8
        { 40, 12, { 15, 0, 10, 12 } },    // e = 12: width 10
        { 7, 7, { 1, 0, 5, 7 } },         // e = 7: width 5 (5.83 truncated), 3 - 2 = 1
        { 0, 30, { 0, 15, 0, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (StopwatchIcon::symbolBox (c.w, c.h), c.box) << c.w << " x " << c.h;
}

TEST (StopwatchIcon, PaintsThePictureAsAStencilInItsColourInsideItsBox)
{
    // Declared first so that it is destroyed last, after the components and images of the test.
    juce::ScopedJuceInitialiser_GUI gui;

    for (const auto size : { juce::Point<int> (40, 40), juce::Point<int> (30, 12) })
    {
        StopwatchIcon icon (juce::Colour (0xff00c0ff));
        icon.setSize (size.x, size.y);
        juce::Image image (juce::Image::ARGB, size.x, size.y, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);
            icon.paintEntireComponent (g, true);
        }

        const auto box = StopwatchIcon::symbolBox (size.x, size.y);
        // offColour counts pixels whose channels are not a blend of the icon's colour with black.
        // At half coverage blue is 128 and green 128 * 192 / 255 = 96; the tolerance of 3 absorbs
        // rounding.
        int inside = 0, outside = 0, offColour = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
            {
                const auto c = image.getPixelAt (x, y);
                if (c == juce::Colours::black)
                    continue;
                // The conditional yields the counter itself, so the increment lands on the one
                // chosen.
                ++(box.contains (x, y) ? inside : outside);
                // The colour at any coverage: no red, green at 3/4 of blue.
                if (c.getRed() > 2 || std::abs (c.getGreen() - c.getBlue() * 192 / 255) > 3)
                    ++offColour;
            }

        SCOPED_TRACE (size.toString());
        EXPECT_GT (inside, box.getWidth() * box.getHeight() / 5) << "the symbol fills a good part of its box";
        EXPECT_EQ (outside, 0);
        EXPECT_EQ (offColour, 0) << "only the picture's alpha counts";
    }
}

TEST (StopwatchIconLabel, PlacesTheSymbolByTheJustificationAndEndsTheText5PixelsBeforeIt)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const int w = 200, h = 40;

    const struct { const char* what; juce::Justification j; int iconY; } cases[] = {
        { "left",          juce::Justification::centredLeft,   9 },    // h / 2 - 11
        { "centred",       juce::Justification::centred,       9 },
        { "right",         juce::Justification::centredRight,  9 },
        { "top left",      juce::Justification::topLeft,       0 },
        { "bottom right",  juce::Justification::bottomRight,   19 },   // h - 21
        { "centred top",   juce::Justification::centredTop,    0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto label = makeLabel ("12m 5s", c.j, w, h);
        const float tw = textWidth (*label);
        const auto icon = label->getIcon().getBounds();
        const auto p = paint (*label);

        // The computed place and the child component's actual bounds must agree.
        EXPECT_EQ (label->iconBounds(), icon);
        EXPECT_EQ (icon.getY(), c.iconY);
        EXPECT_EQ (icon.getWidth(), 20);
        EXPECT_EQ (icon.getHeight(), 20);
        EXPECT_EQ (p.drawn, "12m5s") << "the glyphs drawn (spaces draw none)";

        // Asserted, not expected: the boxes are dereferenced below, so the test has to stop here
        // if nothing was painted.
        ASSERT_TRUE (p.text.box.has_value());
        ASSERT_TRUE (p.icon.box.has_value());
        const auto text = *p.text.box;
        EXPECT_TRUE (icon.contains (*p.icon.box)) << p.icon.box->toString() << " outside " << icon.toString();
        EXPECT_LE (text.getRight(), icon.getX() - 5) << "the text ends 5 pixels before the symbol";
        // Up to 3 pixels of slack, because the last glyph's ink can stop short of its advance
        // width and faint edge pixels are not counted.
        EXPECT_GE (text.getRight(), icon.getX() - 8);

        const auto horizontal = c.j.getOnlyHorizontalFlags();
        if (horizontal == juce::Justification::left)
        {
            // Text starts at the left edge, so the symbol follows its width and the gap,
            // truncated: a width of 40.6 puts it at 45.
            EXPECT_EQ (icon.getX(), (int) (tw + 5.0f));
            EXPECT_LE (text.getX(), 2);
        }
        else if (horizontal == juce::Justification::right)
        {
            EXPECT_EQ (icon.getRight(), w);
        }
        else
        {
            // Text, gap and symbol together in the middle.
            EXPECT_NEAR (text.getX(), w - icon.getRight(), 3);
        }

        // The text sits in the same band as the symbol.
        if (c.j.getOnlyVerticalFlags() == juce::Justification::top)
            EXPECT_LT (text.getY(), 6);
        else if (c.j.getOnlyVerticalFlags() == juce::Justification::bottom)
            EXPECT_GT (text.getBottom(), h - 6);
        else
            EXPECT_NEAR (text.getCentreY(), h / 2, 3);
    }
}

TEST (StopwatchIconLabel, ANarrowLabelKeepsTheSymbolsPlaceAndShortensTheText)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::String longText ("1h 22m 35s of practice");

    for (const auto j : { juce::Justification::centredRight, juce::Justification::centred, juce::Justification::centredLeft })
    {
        auto label = makeLabel (longText, j, 90, 30);
        const float tw = textWidth (*label);
        // 25 is the gap of 5 plus the symbol's 20.
        ASSERT_GT (tw + 25.0f, 90.0f) << "the fixture's text must not fit";
        const auto icon = label->getIcon().getBounds();
        const auto p = paint (*label);
        SCOPED_TRACE (p.drawn);

        if (j == juce::Justification::centredRight)
            EXPECT_EQ (icon.getX(), 70);
        else if (j == juce::Justification::centred)
            EXPECT_EQ (icon.getX(), (int) (45.0f - (tw + 25.0f) / 2.0f + tw + 5.0f));
        else
            EXPECT_EQ (icon.getX(), (int) (tw + 5.0f)) << "beyond the edge: the symbol follows the whole text";

        // The text has the room up to 5 pixels before the symbol. With a text width of 150, right
        // justification leaves 65 and centring 107 (symbol at 112), so both shorten; left
        // justification puts the symbol at 155, leaving the full 150, and the text keeps its
        // glyphs though the label cuts them off at 90.
        const bool shortened = icon.getX() - 5 < (int) tw;
        EXPECT_EQ (p.drawn.endsWith ("..."), shortened);
        if (shortened)
        {
            // Without its three dots, what was drawn must be a beginning of the text; spaces are
            // removed first because the renderer records none.
            EXPECT_TRUE (longText.removeCharacters (" ").startsWith (p.drawn.dropLastCharacters (3)));
            ASSERT_TRUE (p.text.box.has_value());
            // When centred, the symbol can lie beyond the right edge, where the image's 90 pixels
            // are the tighter limit.
            EXPECT_LE (p.text.box->getRight(), juce::jmin (90, icon.getX() - 5));
        }
    }
}

TEST (StopwatchIconLabel, TheSymbolFollowsANewText)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto label = makeLabel ("5s", juce::Justification::centredLeft, 200, 30);
    const int before = label->getIcon().getX();

    // The symbol has to move even when listeners are not told of the change.
    label->setText ("1h 2m 5s", juce::dontSendNotification);
    EXPECT_EQ (label->getIcon().getX(), (int) (textWidth (*label) + 5.0f));
    EXPECT_GT (label->getIcon().getX(), before + 20);

    // Returning to the first text restores the first position, so nothing accumulates from one
    // text to the next.
    label->setText ("5s", juce::sendNotificationSync);
    EXPECT_EQ (label->getIcon().getX(), before);
}

TEST (StatsTotalTimeLabel, StacksTheCaptionWithItsSymbolOverTheDuration)
{
    juce::ScopedJuceInitialiser_GUI gui;
    StatsTotalTimeLabel block;
    block.setSize (160, 80);
    // 3725 = 1 * 3600 + 2 * 60 + 5.
    block.setTotalTime (3725.0);

    // 28 + 24 pixels centred in 80.
    EXPECT_EQ (block.getCaption().getBounds(), juce::Rectangle<int> (0, 14, 160, 28));
    // Starts where the caption ends, 14 + 28 = 42, and ends at 66, leaving the same 14 pixels
    // below as above.
    EXPECT_EQ (block.getValue().getBounds(), juce::Rectangle<int> (0, 42, 160, 24));
    EXPECT_EQ (block.getValue().getText(), "1h 2m 5s");
    EXPECT_EQ (block.getCaption().getText(), juce::translate ("Total ZV"));
    // A scale of 1 means the caption's text is not squeezed horizontally to fit.
    EXPECT_EQ (block.getCaption().getMinimumHorizontalScale(), 1.0f);

    // The caption, its gap and its symbol centred together.
    const auto& caption = dynamic_cast<const StopwatchIconLabel&> (block.getCaption());
    const float tw = caption.getFont().getStringWidthFloat (caption.getText());
    const auto icon = caption.getIcon().getBounds();
    // Relative to the caption, not the block: y is 28 / 2 - 11 = 3, and a text 60 wide would give
    // x = 80 - 42.5 + 65 = 102.5, truncated to 102.
    EXPECT_EQ (icon, juce::Rectangle<int> ((int) (80.0f - (tw + 25.0f) / 2.0f + tw + 5.0f), 3, 20, 20));

    // Zero still shows a unit instead of an empty text, and replaces the earlier duration
    // entirely.
    block.setTotalTime (0.0);
    EXPECT_EQ (block.getValue().getText(), "0s");
}
