// The polyrhythm page's layout: a fixed header over a scrolling content column.

#include "pages/metronome/MetroPolyrhythmConfigView.h"

#include "app/ViewContext.h"

namespace
{
// Wraps a component as a flex item whose size is given as a minimum, with a margin of 1 on each
// side unless margin is false. Only items with a grow factor take up spare width.
juce::FlexItem item (juce::Component& c, float w, float h, bool margin = true, float grow = 0.0f)
{
    return juce::FlexItem (c).withMinWidth (w).withMinHeight (h).withMargin (margin ? 1.0f : 0.0f).withFlex (grow);
}

// An item without a component: fixed empty space, or stretching space when grow is above 0.
juce::FlexItem spacer (float w, float h, float grow = 0.0f)
{
    return juce::FlexItem().withMinWidth (w).withMinHeight (h).withFlex (grow);
}

/** A row of the content column: a FlexBox row placed as an item of the given height and margin. */
struct Row
{
    juce::FlexBox box;
    float height, margin;
};
} // namespace

// Lays the page out in two passes: the header and viewport in the page's bounds, then the content
// column, whose height follows from the rows the settings call for. Components of a switched-off
// section are not placed and keep their old bounds, as visibility is not touched here.
void MetroPolyrhythmConfigView::resized()
{
    // Read before the content is put back at 0, 0 below, which would otherwise lose the scroll
    // position.
    const int viewY = viewport.getViewPositionY();
    const auto& c = settings();
    const bool P = c.polybeat_enabled, C = c.polymeter_by_count, S = c.polysubdiv_enabled;

    // Header over the viewport.
    juce::FlexBox header;
    header.flexDirection = juce::FlexBox::Direction::row;
    header.items.add (item (doneButton, 50, 40));
    header.items.add (item (titleLabel, 60, 40, true, 1.0f));
    header.items.add (item (metroToggleButton, 50, 40));

    // The flex items refer to the header box rather than copying it, so the header has to stay
    // alive until performLayout has run.
    juce::FlexBox outer;
    outer.flexDirection = juce::FlexBox::Direction::column;
    outer.items.add (juce::FlexItem (header).withMinWidth (160).withMinHeight (40).withMargin (2));
    outer.items.add (spacer (0, 4));
    outer.items.add (juce::FlexItem (viewport).withFlex (1.0f).withMinWidth (160).withMinHeight (40));
    outer.items.add (spacer (0, 8));
    outer.performLayout (getLocalBounds());

    // Content column.
    std::vector<std::unique_ptr<Row>> rows;   // rows must stay put while the column refers to them
    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    // Builds the row on the heap and gives the column an item that points at its box. Growing the
    // vector then moves the pointers, not the boxes.
    auto addRow = [&] (float height, float margin, std::initializer_list<juce::FlexItem> items)
    {
        auto r = std::make_unique<Row>();
        r->box.flexDirection = juce::FlexBox::Direction::row;
        for (const auto& i : items)
            r->box.items.add (i);
        r->height = height;
        r->margin = margin;
        column.items.add (juce::FlexItem (r->box).withMinWidth (100).withMinHeight (height).withMargin (margin));
        rows.push_back (std::move (r));
    };
    auto addSpace = [&] (float h) { column.items.add (spacer (0, h)); };
    auto addComponent = [&] (juce::Component& comp, float h) { column.items.add (juce::FlexItem (comp).withMinHeight (h)); };

    addRow (40, 3, { spacer (10, 20), item (beatUnitLabel, 100, 20), item (beatUnitButton, 120, 20) });
    addComponent (meterSeparator, 10);
    addSpace (4);
    if (P)
        addRow (40, 2, { spacer (6, 20), item (meterPolySwitch, 60, 20), item (meterSectionLabel, 80, 20, true, 1.0f),
                         item (countButton, 50, 20, false), item (meterModeButton, 50, 20, false), spacer (4, 20) });
    else
        addRow (40, 2, { spacer (6, 20), item (meterPolySwitch, 60, 20), item (meterSectionLabel, 80, 20, true, 1.0f), spacer (4, 20) });

    // Declared outside the block because the column keeps pointing at this box until its layout
    // runs at the end.
    juce::FlexBox grids;
    if (P)
    {
        addSpace (2);
        // By count, two sliders with the ratio between them set the beats; otherwise there is a
        // meter button for each side.
        if (C)
            addRow (40, 2, { spacer (2, 20), item (beatsASlider, 120, 20, true, 1.0f), item (ratioLabel, 15, 20, false),
                             item (beatsBSlider, 120, 20, true, 1.0f), spacer (2, 20) });
        else
            addRow (40, 2, { spacer (2, 20), item (meterAButton, 120, 20, true, 1.0f), spacer (10, 20),
                             item (meterBButton, 120, 20, true, 1.0f), spacer (2, 20) });
        addSpace (6);
        addRow (32, 2, { spacer (2, 20), item (meterMix[0], 60, 20), item (meterMixSlider, 120, 20, true, 1.0f),
                         item (meterMix[1], 60, 20), spacer (2, 20) });
        addRow (32, 2, { spacer (2, 20), item (meterSoundA, 80, 20), spacer (10, 20, 1.0f), item (meterMix[2], 60, 20),
                         spacer (10, 20, 1.0f), item (meterSoundB, 80, 20), spacer (2, 20) });
        addSpace (3);

        grids.flexDirection = juce::FlexBox::Direction::column;
        grids.items.add (item (gridCaptionA, 60, 20));
        grids.items.add (item (beatGridA, 120, 90));
        grids.items.add (spacer (10, 8));
        grids.items.add (item (gridCaptionB, 60, 20));
        grids.items.add (item (beatGridB, 120, 90));
        // The height is the sum of the items with their margins: 22 + 92 + 8 + 22 + 92 = 236. It
        // has to follow any change to the captions, grids or spacer above.
        column.items.add (juce::FlexItem (grids).withMinWidth (100).withMinHeight (236).withMargin (2));
    }
    addComponent (subdivSeparator, 10);
    addSpace (4);
    addRow (40, 2, { spacer (6, 20), item (subdivPolySwitch, 60, 20), item (subdivSectionLabel, 120, 20, true, 1.0f), spacer (4, 20) });
    if (S)
    {
        addSpace (2);
        addRow (40, 2, { spacer (2, 20), item (subdivAButton, 120, 20, true, 1.0f), spacer (10, 20),
                         item (subdivBButton, 120, 20, true, 1.0f), spacer (2, 20) });
        addSpace (6);
        addRow (32, 2, { spacer (2, 20), item (subdivMix[0], 60, 20), item (subdivMixSlider, 120, 20, true, 1.0f),
                         item (subdivMix[1], 60, 20), spacer (2, 20) });
        addRow (32, 2, { spacer (2, 20), item (subdivSoundA, 80, 20), spacer (10, 20, 1.0f), item (subdivMix[2], 60, 20),
                         spacer (10, 20, 1.0f), item (subdivSoundB, 80, 20), spacer (2, 20) });
    }

    // Adds up minimum heights and margins, so each column item must state its height as a minimum.
    // With both sections off this gives 46 + 10 + 4 + 44 + 10 + 4 + 44 = 162.
    float h = 0.0f;
    for (const auto& i : column.items)
        h += i.minHeight + i.margin.top + i.margin.bottom;
    const int H = juce::roundToInt (h);

    // Room for the scroll bar is taken off only when the content is taller than the viewport; at
    // equal height the full width is used.
    const int width = viewport.getWidth() - (H > viewport.getHeight() ? viewport.getScrollBarThickness() : 0);
    content.setBounds (0, 0, juce::jmax (0, width), H);
    column.performLayout (content.getLocalBounds());

    viewport.setViewPosition (0, viewY);
    // Of the 58, the header with its margins takes 44 and the two spacers 4 and 8. A content
    // height of 162 thus asks for 220.
    preferredHeight = H + 58;
    touchOverlay.setBounds (getLocalBounds());
}

// Fills the area from 4 pixels below the metronome button down. It relies on resized having placed
// that button, and the limit to the page height keeps the rectangle from getting a negative
// height.
void MetroPolyrhythmConfigView::paint (juce::Graphics& g)
{
    const int top = juce::jmin (metroToggleButton.getBottom() + 4, getHeight());
    g.setColour (juce::Colour (0xff0f0f0f));
    g.fillRect (0, top, getWidth(), getHeight() - top);
}
