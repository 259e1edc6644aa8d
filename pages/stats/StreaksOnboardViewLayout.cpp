/*
 * Styles, arranges and paints one panel for two outputs, the live page and the square share
 * picture, with shareMode choosing the variant in styling, layout and painting. applyStyle stores
 * the text heights that both tree builders read while adding items, so new heights reach the
 * layout only when updateLayout rebuilds the tree afterwards. The builders merely describe nested
 * boxes; resized turns them into component bounds with one performLayout on rootBox. The tap area
 * and the title band in paint are computed from those bounds, so they depend on a finished layout
 * pass.
 */
#include "pages/stats/StreaksOnboardView.h"

#include <initializer_list>
#include <tuple>

namespace
{
using Flex = juce::FlexItem;

// Every item of both trees shrinks, starts from a zero basis and keeps its source order: the
// FlexItem defaults. Only the minimum size, the growth and the margin differ.
Flex sized (Flex item, float minWidth, float minHeight, float grow, float margin)
{
    return item.withMinWidth (minWidth).withMinHeight (minHeight).withFlex (grow).withMargin (margin);
}

// An item with neither a component nor a box only reserves room. With the default growth of 0 it
// stays at its minimum size.
Flex spacer (float minWidth, float minHeight, float margin, float grow = 0.0f)
{
    return sized (Flex(), minWidth, minHeight, grow, margin);
}

Flex item (juce::Component& c, float minWidth, float minHeight, float margin, float grow = 0.0f)
{
    return sized (Flex (c), minWidth, minHeight, grow, margin);
}

// The FlexItem refers to the box and does not copy it. The box must therefore outlive the tree,
// and its items are read when the layout runs, not when it is added here.
Flex item (juce::FlexBox& box, float minWidth, float minHeight, float margin, float grow = 0.0f)
{
    return sized (Flex (box), minWidth, minHeight, grow, margin);
}

/** Empties the boxes of a tree; rows and columns get their direction back. */
void resetBoxes (std::initializer_list<juce::FlexBox*> rows, std::initializer_list<juce::FlexBox*> columns)
{
    // The builders only append, so items left from an earlier build would place the same component
    // twice.
    for (auto* box : rows)
    {
        box->items.clear();
        box->flexDirection = juce::FlexBox::Direction::row;
    }

    for (auto* box : columns)
    {
        box->items.clear();
        // Needed because the share layout turns circleBox into a row, while the panel layout
        // relies on finding it as a column.
        box->flexDirection = juce::FlexBox::Direction::column;
    }
}

// Replaces the colour's alpha instead of multiplying it, rounding to the nearest step: 0.85 gives
// 216.75 and so 217, 0.8 gives 204. Alpha must lie within 0 to 1 to fit the byte.
juce::Colour withAlphaRounded (juce::Colour colour, float alpha)
{
    return colour.withAlpha ((juce::uint8) juce::roundToInt (alpha * 255.0f));
}

// Darkens the channels and leaves alpha alone. The cast cuts the fraction off: 204 * 0.7142857 is
// 145.7 and becomes 145. A factor above 1 could exceed the byte range.
juce::Colour scaledRgb (juce::Colour colour, float factor)
{
    const auto scale = [factor] (juce::uint8 v) { return (juce::uint8) ((float) v * factor); };
    return juce::Colour (scale (colour.getRed()), scale (colour.getGreen()), scale (colour.getBlue()), colour.getAlpha());
}
} // namespace

//==============================================================================
void StreaksOnboardView::applyStyle()
{
    // The share picture is read at 1200 px square, so its texts are much larger.
    if (shareMode)
        heights = { 128, 90, 38, 30, 46, 40, 18, 40, 34 };
    else
        heights = { 34, 26, 38, 30, 20, 14, 18, 24, 20 };

    const auto sans = juce::Font::getDefaultSansSerifFontName();
    const auto serif = juce::Font::getDefaultSerifFontName();
    // Names no typeface, so these labels use JUCE's default font, unlike the four above the loops
    // that ask for the sans or serif face.
    const auto plain = [] (int height) { return juce::Font ((float) height); };

    titleLabel.setFont (juce::Font (sans, (float) heights.title, juce::Font::bold | juce::Font::italic));
    productLabel.setFont (juce::Font (sans, (float) heights.product, juce::Font::bold));
    greetingLabel.setFont (juce::Font (serif, (float) heights.greeting, juce::Font::plain));
    startLabel.setFont (juce::Font (serif, (float) heights.start, juce::Font::plain));

    for (auto* label : { &currentValueLabel, &bestValueLabel, &currentCaptionLabel, &bestCaptionLabel })
        label->setFont (plain (heights.value));
    for (auto* label : { &todayTimeLabel, &lastTimeLabel, &dateLabel, &timeLabel })
        label->setFont (plain (heights.small));
    for (auto* label : { &daysAgoLabel, &dailyGoalCaptionLabel, &todayCaptionLabel })
        label->setFont (plain (heights.tiny));
    encouragementLabel.setFont (plain (heights.encouragement));
    platformsLabel.setFont (plain (heights.platforms));

    const juce::Colour text (shareMode ? 0xffffffff : 0xffcccccc);
    const auto setColour = [] (juce::Label& label, juce::Colour colour) { label.setColour (juce::Label::textColourId, colour); };

    setColour (titleLabel, juce::Colour (shareMode ? 0xff00ff44 : 0xff00ea00));
    for (auto* label : { &currentValueLabel, &bestValueLabel, &currentCaptionLabel, &bestCaptionLabel, &daysAgoLabel,
                         &dateLabel, &timeLabel, &todayTimeLabel })
        setColour (*label, text);
    // A dimmer grey derived from the text colour: 145 per channel on the panel, 182 in the share
    // picture. It stays opaque, whereas the two labels after it are dimmed through their alpha.
    setColour (todayCaptionLabel, scaledRgb (text, 0.7142857f));
    setColour (productLabel, withAlphaRounded (text, 0.85f));
    setColour (platformsLabel, withAlphaRounded (text, 0.8f));
    setColour (dailyGoalCaptionLabel, juce::Colour (0xff6ae781));
    // The leading byte is alpha: 0xcc is 204 of 255, or 80 percent, so the background shows
    // through a little.
    setColour (greetingLabel, juce::Colour (0xccffff57));
    setColour (startLabel, juce::Colour (0xccffff57));
    setColour (encouragementLabel, juce::Colour (0xffa8ecb4));
    setColour (showPageCaptionLabel, juce::Colour (0x80cccccc));
}

//==============================================================================
void StreaksOnboardView::layoutPanel()
{
    // Must come before anything is added. dateColumn is emptied too, although this layout does not
    // use it, so nothing from a share layout stays in it.
    resetBoxes ({ &mainBox, &currentRow, &bestRow, &infoRow, &activityRow, &showPageRow },
                { &rootBox, &streakBox, &circleBox, &goalColumn, &lastDayColumn, &todayColumn, &dateColumn });

    const auto h = [] (int height) { return (float) height; };

    // The reset has just made mainBox a row, so the orientation has to be applied after it.
    mainBox.flexDirection = portrait ? juce::FlexBox::Direction::column : juce::FlexBox::Direction::row;

    // The tuples hold pointers to the members, so the copies made by the loop still fill the real
    // rows and labels.
    for (auto [row, caption, value] : { std::tuple { &currentRow, &currentCaptionLabel, &currentValueLabel },
                                        std::tuple { &bestRow, &bestCaptionLabel, &bestValueLabel } })
    {
        row->items.add (item (*caption, 60.0f, 36.0f, 1.0f, 1.0f));
        row->items.add (item (*value, 60.0f, 36.0f, 1.0f, 1.0f));
    }

    // The share button is as wide as its text needs at the height it gets.
    const auto shareWidth = (float) shareButton.getBestWidthForHeight (40);

    streakBox.items.add (item (titleLabel, 100.0f, h (heights.title + 6), 2.0f));
    streakBox.items.add (item (currentRow, 60.0f, h (heights.value + 4), 1.0f));
    streakBox.items.add (item (bestRow, 60.0f, h (heights.value + 4), 1.0f));
    streakBox.items.add (spacer (40.0f, 6.0f, 0.0f));
    // Centring also stops the column from stretching the button across its full width, which is
    // what keeps it at shareWidth.
    streakBox.items.add (item (shareButton, shareWidth, 40.0f, 1.0f).withAlignSelf (Flex::AlignSelf::center));

    circleBox.items.add (spacer (40.0f, 10.0f, 1.0f));
    // The circle takes most of the spare height, with growth 3 against 0.5 and 0.3 for the two
    // labels below, until it reaches the cap of 240.
    circleBox.items.add (item (circle, 60.0f, 20.0f, 1.0f, 3.0f).withMaxHeight (240.0f));
    circleBox.items.add (item (greetingLabel, 60.0f, h (heights.greeting + 4), 1.0f, 0.5f));
    circleBox.items.add (item (startLabel, 60.0f, h (heights.start + 4), 1.0f, 0.3f));

    // Side by side both halves share the width; one above the other the streaks keep their height.
    mainBox.items.add (item (streakBox, 100.0f, h (heights.title + 2 * heights.value + 68), 2.0f, portrait ? 0.0f : 1.0f));
    mainBox.items.add (item (circleBox, 100.0f, 150.0f, 10.0f, 1.0f));

    // Stacks a caption over its value, so the three columns share the same line heights and their
    // texts line up across the row.
    const auto fillInfoColumn = [&] (juce::FlexBox& column, juce::Component& caption, juce::Component& value)
    {
        column.items.add (item (caption, 60.0f, h (heights.tiny + 4), 1.0f));
        column.items.add (item (value, 60.0f, h (heights.small + 6), 1.0f));
    };

    fillInfoColumn (goalColumn, dailyGoalCaptionLabel, goalButton);
    fillInfoColumn (lastDayColumn, daysAgoLabel, lastTimeLabel);
    fillInfoColumn (todayColumn, todayCaptionLabel, todayTimeLabel);

    activityRow.items.add (item (activityButton, 60.0f, 40.0f, 2.0f, 1.0f));

    for (auto* box : { &goalColumn, &lastDayColumn, &todayColumn, &activityRow })
        infoRow.items.add (item (*box, 60.0f, 40.0f, 1.0f, 1.0f));

    showPageRow.items.add (item (showPageCaptionLabel, 60.0f, 40.0f, 2.0f, 1.0f));
    // Aligned to the start, the button keeps its minimum height at the top of the row instead of
    // stretching with it.
    showPageRow.items.add (item (showModeButton, 120.0f, 40.0f, 2.0f).withAlignSelf (Flex::AlignSelf::flexStart));
    showPageRow.items.add (spacer (5.0f, 5.0f, 1.0f, 0.8f));

    rootBox.items.add (spacer (10.0f, 10.0f, 1.0f));
    rootBox.items.add (item (mainBox, 100.0f, 24.0f, 2.0f, 1.0f).withMaxHeight (550.0f));
    rootBox.items.add (spacer (10.0f, 8.0f, 1.0f));
    // The 14 is what fillInfoColumn adds to the two text heights: 4 and 6 of padding plus four
    // margins of 1.
    rootBox.items.add (item (infoRow, 60.0f, h (heights.tiny + heights.small + 14), 1.0f));
    rootBox.items.add (spacer (10.0f, 2.0f, 0.0f));
    rootBox.items.add (item (encouragementLabel, 100.0f, 22.0f, 1.0f));
    // Besides mainBox this is the only root item with growth. Once mainBox stands at its cap of
    // 550, further height can open up only here, above the show page row.
    rootBox.items.add (spacer (10.0f, 2.0f, 1.0f, 0.05f));
    rootBox.items.add (item (showPageRow, 100.0f, 40.0f, 4.0f));

    // The date and the time belong to the share picture only.
    dateLabel.setVisible (false);
    timeLabel.setVisible (false);
}

void StreaksOnboardView::layoutSharePicture()
{
    resetBoxes ({ &mainBox, &currentRow, &bestRow, &infoRow, &activityRow, &showPageRow },
                { &rootBox, &streakBox, &circleBox, &goalColumn, &lastDayColumn, &todayColumn, &dateColumn });

    const auto h = [] (int height) { return (float) height; };

    for (auto [row, caption, value] : { std::tuple { &currentRow, &currentCaptionLabel, &currentValueLabel },
                                        std::tuple { &bestRow, &bestCaptionLabel, &bestValueLabel } })
    {
        // The caption gets a larger share of the spare width than the value, 1.8 to 1, where the
        // panel splits it evenly.
        row->items.add (item (*caption, 60.0f, 36.0f, 1.0f, 1.8f));
        row->items.add (spacer (14.0f, 30.0f, 0.0f));
        row->items.add (item (*value, 60.0f, 36.0f, 1.0f, 1.0f));
    }

    // The title has two lines here: "CHECK OUT MY" over the hashtag.
    streakBox.items.add (item (titleLabel, 100.0f, h (2 * heights.title + 6), 2.0f));
    streakBox.items.add (spacer (40.0f, 44.0f, 0.0f));
    streakBox.items.add (item (currentRow, 60.0f, h (heights.value + 4), 10.0f));
    streakBox.items.add (item (bestRow, 60.0f, h (heights.value + 4), 10.0f));

    dateColumn.items.add (item (dateLabel, 60.0f, h (heights.small + 8), 1.0f));
    dateColumn.items.add (item (timeLabel, 60.0f, h (heights.small + 8), 1.0f));
    todayColumn.items.add (item (todayCaptionLabel, 60.0f, h (heights.tiny + 8), 1.0f));
    todayColumn.items.add (item (todayTimeLabel, 60.0f, h (heights.small + 8), 1.0f));

    // The picture has no circle box; its box serves as the middle row.
    const auto sideHeight = h (2 * heights.small + 10);
    // An alias, not a copy: the direction set next changes circleBox itself, and the reset at the
    // start of layoutPanel turns it back.
    auto& middleRow = circleBox;
    middleRow.flexDirection = juce::FlexBox::Direction::row;
    middleRow.items.add (item (dateColumn, 60.0f, sideHeight, 1.0f, 1.0f).withAlignSelf (Flex::AlignSelf::center));
    // All three items grow equally. At a width of 1200 a third would be about 390, so the cap
    // holds and the side columns take the rest.
    middleRow.items.add (item (circle, 60.0f, 20.0f, 1.0f, 1.0f).withMaxWidth (360.0f));
    middleRow.items.add (item (todayColumn, 60.0f, sideHeight, 1.0f, 1.0f).withAlignSelf (Flex::AlignSelf::center));

    mainBox.flexDirection = juce::FlexBox::Direction::column;
    mainBox.items.add (item (streakBox, 100.0f, h (2 * heights.title + 2 * heights.value + 88), 2.0f));
    mainBox.items.add (item (middleRow, 100.0f, 150.0f, 10.0f, 1.0f));

    rootBox.items.add (spacer (10.0f, 38.0f, 1.0f));
    // No height cap here, and no other root item grows, so the streaks and the middle row receive
    // all the spare height.
    rootBox.items.add (item (mainBox, 100.0f, 24.0f, 2.0f, 1.0f));
    rootBox.items.add (spacer (10.0f, 10.0f, 1.0f));
    rootBox.items.add (item (productLabel, 100.0f, h (heights.product + 10), 10.0f));
    rootBox.items.add (item (platformsLabel, 100.0f, h (heights.platforms + 10), 8.0f));
    rootBox.items.add (spacer (10.0f, 30.0f, 1.0f));
}

// Rebuilds the tree but moves no component; the new arrangement shows only after
// rootBox.performLayout, which resized calls.
void StreaksOnboardView::updateLayout()
{
    if (shareMode)
        layoutSharePicture();
    else
        layoutPanel();
}

//==============================================================================
void StreaksOnboardView::updateTapShape()
{
    // The holder spans the panel, so the rounded rectangle is drawn in the panel's coordinates.
    tapShapeComponent.setBounds (getLocalBounds());

    const auto area = tapArea.getBounds().toFloat();

    // tapShapeBounds remembers the last rectangle applied, so a resize that leaves the area alone
    // does not rebuild the shape.
    if (area == tapShapeBounds)
        return;

    tapShapeBounds = area;
    tapShape.setRectangle (juce::Parallelogram<float> (area));
}

void StreaksOnboardView::paint (juce::Graphics& g)
{
    if (! shareMode)
    {
        g.fillAll (juce::Colours::black);
        return;
    }

    const int width = getWidth(), height = getHeight();
    // The clamp keeps the height of the lower fill from going negative: with a height of 300 and a
    // title ending at 295, the band ends at 300 and the gradient gets 0 rows.
    const int bandEnd = juce::jmin (height, titleLabel.getBottom() + 10);

    g.setColour (bandColour);
    g.fillRect (0, 0, width, bandEnd);

    // The gradient runs from the bottom left to the top right corner of the whole panel, so its
    // first colours do not depend on where the band ends.
    g.setGradientFill (juce::ColourGradient (gradientStartColour, 0.0f, (float) height,
                                             gradientEndColour, (float) width, 0.0f, false));
    g.fillRect (0, bandEnd, width, height - bandEnd);
}

void StreaksOnboardView::resized()
{
    // Only a turn of the window rebuilds the tree; other resizes just lay it out again.
    const bool tall = getHeight() >= getWidth();

    if (tall != portrait)
    {
        portrait = tall;
        updateLayout();
    }

    // Has to follow any rebuild and precede the tap area, which reads the bounds this call gives
    // the circle and the start label.
    rootBox.performLayout (getLocalBounds());

    if (! shareMode)
    {
        const auto c = circle.getBounds();
        // Reaches 15 above the circle and 5 below the start label. With the circle at y 100 and
        // the label ending at 400, it starts at 85, is 320 high and ends at 405.
        tapArea.setBounds (c.getX(), c.getY() - 15, c.getWidth(), startLabel.getBottom() - c.getY() + 20);
        updateTapShape();
    }

    touchOverlay.setBounds (getLocalBounds());
}
