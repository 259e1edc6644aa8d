// The practice-streaks panel's looks: the fonts and colours of the panel and of the share
// picture, the portrait and landscape trees and when they are rebuilt, the growth limits on a
// tall window, the share picture's title band read back from a rendered image, the tap area
// that follows the circle and the start line, and on a real window that a press in it darkens
// the rounded rectangle behind the circle. The panel runs over a record of its own without a
// store or a controller: the layout does not depend on the figures.

#include "PageTestWindow.h"

#include "app/AppState.h"
#include "pages/stats/StreaksOnboardView.h"
#include "widgets/DrawableHolder.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
using Item = StreaksOnboardView::Item;

struct Panel
{
    explicit Panel (int width, int height, std::function<void()> onClose = {})
        : view (ViewContext (record), std::move (onClose), [] { return 1767225600.0; })
    {
        view.setAnimate (false);   // the breathing circle would move what is measured
        view.setSize (width, height);
    }

    juce::Rectangle<int> bounds (Item item)  { return view.getItem (item).getBounds(); }

    juce::Rectangle<int> tapShapeRectangle()
    {
        auto& holder = dynamic_cast<DrawableHolder&> (view.getItem (Item::tapShape));
        auto* shape = dynamic_cast<juce::DrawableRectangle*> (holder.getDrawable());
        return shape != nullptr ? shape->getRectangle().getBoundingBox().toNearestInt() : juce::Rectangle<int>();
    }

    juce::Image render()
    {
        return view.createComponentSnapshot (view.getLocalBounds(), true, 1.0f);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    AppState record;   // no store, no controller
    StreaksOnboardView view;
};

bool near (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance && a.getAlpha() == b.getAlpha();
}
} // namespace

TEST (StreaksOnboardViewLayout, StylesEachModeWithItsHeightsFontsAndColours)
{
    Panel panel (400, 700);
    auto& view = panel.view;

    const struct
    {
        bool share;
        float title, value, small, tiny, product, platforms;
        juce::uint32 titleColour, text, todayCaption, product_, platforms_;
    } modes[] = {
        { false, 34, 26, 20, 14, 24, 20, 0xff00ea00, 0xffcccccc, 0xff919191, 0xd9cccccc, 0xcccccccc },
        { true, 128, 90, 46, 40, 40, 34, 0xff00ff44, 0xffffffff, 0xffb6b6b6, 0xd9ffffff, 0xccffffff },
    };

    const auto colourOf = [&] (Item item) { return view.getLabel (item).findColour (juce::Label::textColourId).getARGB(); };
    const auto heightOf = [&] (Item item) { return view.getLabel (item).getFont().getHeight(); };

    for (const auto& m : modes)
    {
        view.setShareMode (m.share);
        SCOPED_TRACE (m.share ? "share picture" : "panel");

        EXPECT_FLOAT_EQ (heightOf (Item::title), m.title);
        for (auto item : { Item::currentValue, Item::bestValue, Item::currentCaption, Item::bestCaption })
            EXPECT_FLOAT_EQ (heightOf (item), m.value);
        for (auto item : { Item::todayTime, Item::lastTime, Item::date, Item::time })
            EXPECT_FLOAT_EQ (heightOf (item), m.small);
        for (auto item : { Item::daysAgo, Item::dailyGoalCaption, Item::todayCaption })
            EXPECT_FLOAT_EQ (heightOf (item), m.tiny);
        EXPECT_FLOAT_EQ (heightOf (Item::product), m.product);
        EXPECT_FLOAT_EQ (heightOf (Item::platforms), m.platforms);
        // The same in both modes.
        EXPECT_FLOAT_EQ (heightOf (Item::greeting), 38.0f);
        EXPECT_FLOAT_EQ (heightOf (Item::start), 30.0f);
        EXPECT_FLOAT_EQ (heightOf (Item::encouragement), 18.0f);

        const auto& title = view.getLabel (Item::title).getFont();
        EXPECT_TRUE (title.isBold() && title.isItalic());
        EXPECT_EQ (title.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
        const auto& product = view.getLabel (Item::product).getFont();
        EXPECT_TRUE (product.isBold() && ! product.isItalic());
        for (auto item : { Item::greeting, Item::start })
        {
            const auto& font = view.getLabel (item).getFont();
            EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSerifFontName());
            EXPECT_FALSE (font.isBold() || font.isItalic());
        }
        EXPECT_FALSE (view.getLabel (Item::currentValue).getFont().isBold());

        EXPECT_EQ (colourOf (Item::title), m.titleColour);
        for (auto item : { Item::currentValue, Item::bestValue, Item::currentCaption, Item::bestCaption, Item::daysAgo,
                           Item::date, Item::time, Item::todayTime })
            EXPECT_EQ (colourOf (item), m.text);
        EXPECT_EQ (colourOf (Item::todayCaption), m.todayCaption);
        EXPECT_EQ (colourOf (Item::product), m.product_);
        EXPECT_EQ (colourOf (Item::platforms), m.platforms_);
        EXPECT_EQ (colourOf (Item::dailyGoalCaption), 0xff6ae781u);
        EXPECT_EQ (colourOf (Item::greeting), 0xccffff57u);
        EXPECT_EQ (colourOf (Item::start), 0xccffff57u);
        EXPECT_EQ (colourOf (Item::encouragement), 0xffa8ecb4u);
        EXPECT_EQ (colourOf (Item::showPageCaption), 0x80ccccccu);
    }
}

TEST (StreaksOnboardViewLayout, TurningTheWindowRebuildsTheTreeOnceAndStacksOrPairsTheHalves)
{
    Panel panel (800, 400);
    auto& view = panel.view;
    auto& dateLabel = view.getItem (Item::date);

    const auto expectSideBySide = [&]
    {
        EXPECT_FALSE (view.isPortrait());
        const auto title = panel.bounds (Item::title), circle = panel.bounds (Item::circle);
        EXPECT_LT (title.getRight(), circle.getX());
        EXPECT_LT (circle.getY(), title.getBottom());
        // Both halves grow: the streak half (title plus its margins) and the circle's half
        // (circle plus margins) share the width evenly.
        EXPECT_NEAR (title.getWidth() + 4, circle.getWidth() + 2, 2);
        EXPECT_GT (title.getWidth(), view.getWidth() / 3);
    };

    expectSideBySide();

    // A rebuild hides the date again; a layout alone leaves it as it is.
    dateLabel.setVisible (true);
    view.setSize (900, 420);
    EXPECT_TRUE (dateLabel.isVisible()) << "a resize in the same orientation rebuilt the tree";

    view.setSize (400, 800);
    EXPECT_TRUE (view.isPortrait());
    EXPECT_FALSE (dateLabel.isVisible()) << "turning the window did not rebuild the tree";

    const auto title = panel.bounds (Item::title), share = panel.bounds (Item::shareButton);
    const auto circle = panel.bounds (Item::circle), start = panel.bounds (Item::start);
    EXPECT_LT (title.getBottom(), share.getY());
    EXPECT_LT (share.getBottom(), circle.getY());
    EXPECT_LT (circle.getBottom(), start.getY());
    // Stacked, the streak box keeps the height of its children and the circle's box takes the rest.
    EXPECT_EQ (title.getHeight(), 34 + 6);
    EXPECT_EQ (share.getHeight(), 40);

    dateLabel.setVisible (true);
    view.setSize (420, 820);
    EXPECT_TRUE (dateLabel.isVisible()) << "a resize in the same orientation rebuilt the tree";

    view.setSize (800, 400);
    EXPECT_FALSE (dateLabel.isVisible());
    expectSideBySide();

    // A square window counts as portrait.
    view.setSize (600, 600);
    EXPECT_TRUE (view.isPortrait());
}

TEST (StreaksOnboardViewLayout, OnATallWindowTheMainBoxStopsAt550AndTheCircleAt240)
{
    Panel panel (400, 1400);
    auto& view = panel.view;

    // The main box runs from the streak box's outer margin above the title (2 + 2) to the
    // circle box's outer margin below the start line (1 + 10).
    const auto mainBoxHeight = [&]
    {
        return (panel.bounds (Item::start).getBottom() + 11) - (panel.bounds (Item::title).getY() - 4);
    };

    EXPECT_NEAR (mainBoxHeight(), 550, 2);

    // What the main box leaves goes below it: the rows under it keep their minimum heights.
    const auto goal = panel.bounds (Item::goalButton), showMode = panel.bounds (Item::showModeButton);
    EXPECT_GT (goal.getY(), panel.bounds (Item::start).getBottom() + 11);
    EXPECT_EQ (goal.getHeight(), 20 + 6);
    EXPECT_EQ (showMode.getHeight(), 40);
    EXPECT_LE (showMode.getBottom(), view.getHeight());

    // Side by side the circle's box is as high as the main box, and the circle stops at 240
    // while the greeting and the start line take the rest.
    view.setSize (1400, 1000);
    ASSERT_FALSE (view.isPortrait());
    EXPECT_NEAR (mainBoxHeight(), 550, 2);
    EXPECT_EQ (panel.bounds (Item::circle).getHeight(), 240);
    EXPECT_GT (panel.bounds (Item::greeting).getHeight(), 38 + 4);

    // Below the limits the main box fills what the other rows leave.
    view.setSize (700, 500);
    EXPECT_LT (mainBoxHeight(), 550);
    EXPECT_LT (panel.bounds (Item::circle).getHeight(), 240);
}

TEST (StreaksOnboardViewLayout, ShareButtonIsAsWideAsItsTextNeedsAndCentred)
{
    Panel panel (400, 700);
    auto& share = dynamic_cast<juce::TextButton&> (panel.view.getItem (Item::shareButton));
    const auto title = panel.bounds (Item::title);

    EXPECT_EQ (share.getWidth(), share.getBestWidthForHeight (40));
    EXPECT_GT (share.getWidth(), 100);
    EXPECT_NEAR (share.getBounds().getCentreX(), title.getCentreX(), 1);
}

TEST (StreaksOnboardViewLayout, SharePictureBandEndsTenPixelsBelowTheTwoLineTitle)
{
    Panel panel (400, 700);
    auto& view = panel.view;
    view.setShareMode (true);
    view.setSize (StreaksOnboardView::shareSize, StreaksOnboardView::shareSize);

    const auto title = panel.bounds (Item::title);
    EXPECT_GE (title.getHeight(), 2 * 128) << "no room for the title's two lines";

    const int bandEnd = title.getBottom() + 10;
    ASSERT_LT (bandEnd, view.getHeight());

    const auto image = panel.render();
    const juce::Colour band (0xff430069), start (0xff59337a), end (0xff2433bf);
    const juce::ColourGradient gradient (start, 0.0f, 1200.0f, end, 1200.0f, 0.0f, false);

    // The left edge has no text on it: the band, then the gradient from the bottom-left corner
    // to the top-right one.
    const auto gradientAt = [&] (int x, int y)
    {
        const float along = ((float) x * 1200.0f + (1200.0f - (float) y) * 1200.0f) / (2.0f * 1200.0f * 1200.0f);
        return gradient.getColourAtPosition (along);
    };

    for (int y : { 0, title.getY() + 5, bandEnd - 1 })
        EXPECT_EQ (image.getPixelAt (2, y), band) << "y " << y;

    for (int y : { bandEnd, bandEnd + 40, 1199 })
    {
        const auto pixel = image.getPixelAt (2, y);
        EXPECT_NE (pixel, band) << "y " << y;
        EXPECT_TRUE (near (pixel, gradientAt (2, y))) << "y " << y << ": " << pixel.toString();
    }

    EXPECT_TRUE (near (image.getPixelAt (0, 1199), start, 4));
    EXPECT_TRUE (near (image.getPixelAt (1199, bandEnd), gradientAt (1199, bandEnd)));

    // The picture's own children: the date, the circle and today's time side by side under
    // the streaks, the product and the platforms at the foot.
    const auto date = panel.bounds (Item::date), circle = panel.bounds (Item::circle);
    const auto today = panel.bounds (Item::todayTime), product = panel.bounds (Item::product);
    const auto platforms = panel.bounds (Item::platforms), best = panel.bounds (Item::bestValue);
    EXPECT_LT (best.getBottom(), circle.getY());
    EXPECT_LT (date.getRight(), circle.getX());
    EXPECT_LT (circle.getRight(), today.getX());
    EXPECT_LE (circle.getWidth(), 360);
    EXPECT_NEAR (circle.getCentreX(), 600, 2);
    EXPECT_LT (circle.getBottom(), product.getY());
    EXPECT_LT (product.getBottom(), platforms.getY());
    EXPECT_NEAR (platforms.getBottom(), 1200 - 8 - 32, 2);   // its margin and the closing spacer
    EXPECT_TRUE (view.getItem (Item::date).isVisible());
    EXPECT_FALSE (view.getItem (Item::shareButton).isVisible());
    EXPECT_FALSE (view.getItem (Item::tapShape).isVisible());

    // Back in panel mode the background is plain black again.
    view.setShareMode (false);
    view.setSize (400, 700);
    EXPECT_EQ (panel.render().getPixelAt (2, 2), juce::Colours::black);
}

TEST (StreaksOnboardViewLayout, TapAreaFollowsTheCircleAndTheStartLineOnEveryLayout)
{
    Panel panel (400, 700);
    auto& view = panel.view;

    const struct { int width, height; } sizes[] = { { 400, 700 }, { 900, 500 }, { 360, 1400 }, { 1200, 800 }, { 500, 500 } };

    for (const auto& s : sizes)
    {
        view.setSize (s.width, s.height);
        SCOPED_TRACE (juce::String (s.width) + "x" + juce::String (s.height));

        const auto circle = panel.bounds (Item::circle), start = panel.bounds (Item::start);
        const auto tap = panel.bounds (Item::tapArea);
        EXPECT_EQ (tap, juce::Rectangle<int> (circle.getX(), circle.getY() - 15, circle.getWidth(),
                                              start.getBottom() - circle.getY() + 20));
        EXPECT_EQ (tap.getY(), circle.getY() - 15);
        EXPECT_EQ (tap.getBottom(), start.getBottom() + 5);
        EXPECT_EQ (panel.tapShapeRectangle(), tap);
    }
}

TEST (StreaksOnboardViewLayout, PressInTheTapAreaDarkensTheRoundedRectangleAndReleaseRestoresIt)
{
    int closes = 0;
    Panel panel (400, 700, [&closes] { ++closes; });
    auto& view = panel.view;
    pagetest::TestWindow window (view);

    const auto tap = panel.bounds (Item::tapArea);
    // Inside the rounded corner's curve, above the circle.
    const juce::Point<int> probe (tap.getX() + 8, tap.getY() + 6);
    const auto pixel = [&] { return panel.render().getPixelAt (probe.x, probe.y); };

    EXPECT_EQ (view.getTapShapeFill(), juce::Colour (0xff141414));
    EXPECT_TRUE (near (pixel(), juce::Colour (0xff141414), 1)) << pixel().toString();

    const auto inside = window.getWindow().getLocalPoint (&view, tap.getCentre()).toFloat();
    window.send (inside, {});
    window.pressAt (inside);
    pagetest::pump (20);
    EXPECT_EQ (view.getTapShapeFill(), juce::Colour (0xff262626));
    EXPECT_TRUE (near (pixel(), juce::Colour (0xff262626), 1)) << pixel().toString();

    window.releaseAt (inside);
    pagetest::pump (20);
    EXPECT_EQ (view.getTapShapeFill(), juce::Colour (0xff141414));
    EXPECT_TRUE (near (pixel(), juce::Colour (0xff141414), 1)) << pixel().toString();
    EXPECT_EQ (closes, 1);

    // A press at the tap area's lowest row, below the start line, counts too.
    const auto lowest = window.getWindow().getLocalPoint (&view, juce::Point<int> (tap.getCentreX(), tap.getBottom() - 1)).toFloat();
    window.send (lowest, {});
    window.pressAt (lowest);
    pagetest::pump (20);
    EXPECT_EQ (view.getTapShapeFill(), juce::Colour (0xff262626));
    window.releaseAt (lowest);
    pagetest::pump (20);
    EXPECT_EQ (closes, 2);
}
