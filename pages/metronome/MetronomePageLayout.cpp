// The metronome page's two arrangements (standard and landscape) and its hand placements.

#include "pages/metronome/MetronomePage.h"

#include "pages/metronome/MasterTempoAdjustController.h"

#include "app/ViewContext.h"

namespace
{
// Width and height are minimums, not fixed sizes. With grow 0 the item takes no share of spare
// room, and the margin applies to all four sides.
juce::FlexItem item (juce::Component& c, float w, float h, float grow = 0.0f, float margin = 0.0f)
{
    return juce::FlexItem (c).withMinWidth (w).withMinHeight (h).withFlex (grow).withMargin (margin);
}

// The item keeps a pointer to the nested box, so that box must outlive the layout pass. This is
// why the layouts use the boxes member and not local ones.
juce::FlexItem box (juce::FlexBox& b, float w, float h, float grow = 0.0f, float margin = 0.0f)
{
    return juce::FlexItem (b).withMinWidth (w).withMinHeight (h).withFlex (grow).withMargin (margin);
}

juce::FlexItem spacer (float w, float h, float grow = 0.0f)
{
    return juce::FlexItem (w, h).withFlex (grow);
}

// The same boxes serve both arrangements and are refilled on each pass. Without clearing, items
// would pile up, and a direction or centring set by the other arrangement would linger.
juce::FlexBox& reset (juce::FlexBox& b, juce::FlexBox::Direction d)
{
    b.items.clearQuick();
    b.flexDirection = d;
    b.flexWrap = juce::FlexBox::Wrap::noWrap;
    b.alignContent = juce::FlexBox::AlignContent::stretch;
    b.alignItems = juce::FlexBox::AlignItems::stretch;
    b.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    return b;
}
} // namespace

// The first call gets through whatever its argument, since isPanel is still false. It refills the
// boxes, but the components move when resized() performs the layout.
void MetronomePage::setPanelLayout (bool portrait)
{
    if (! isPanel || panelPortrait != portrait)
    {
        isPanel = true;
        panelPortrait = portrait;
        updateLayoutMode();
    }
}

void MetronomePage::updateLayoutMode()
{
    const int w = getWidth(), h = getHeight();
    bool landscape;

    if (! isPanel)
    {
        // Landscape needs a page that is wider than high and under 600 high: 900 by 500 qualifies,
        // 900 by 700 gets the standard arrangement. Both count as wide. A panel leaves wide and
        // tall at their earlier values.
        landscape = h < w && h < 600;
        wide = w > 800;
        tall = h > 800;
    }
    else
    {
        landscape = ! panelPortrait;
    }

    // Visibility is settled before the layouts run, because their button rows skip components that
    // are hidden.
    const bool simple = settings().use_basic_met;
    meterButton.setVisible (! simple);
    polyButton.setVisible (! simple);
    meterStaticLabel.setVisible (! simple);
    eighthIsEighthButton.setVisible (! simple);
    visualMetButton.setVisible (! simple);
    countInButton.setVisible (simple);
    beatGrid.setVisible (! isPanel);
    presetsView->setVisible (! simple);
    // While the presets hint shows, the caption keeps out of sight.
    presetStaticLabel.setVisible (! simple && ! presetHintShowing);
    presetStaticLabel.setAlpha (presetHintShowing ? 0.0f : 1.0f);
    if (simple)
        presetInfoStaticLabel.setVisible (false);

    // Either call just fills boxes. Nothing gets its bounds until resized() lays out boxes[0],
    // which reaches the nested ones.
    if (landscape)
        layoutLandscape();
    else
        layoutStandard();
}

// Stacks mode row, beat grid, presets, transport and option buttons in one column. The transport
// nests three deep: f2 holds f3 between the two large buttons, and f3 holds the tempo row f4 above
// the minus/plus row f5.
void MetronomePage::layoutStandard()
{
    const bool simple = settings().use_basic_met;
    auto& f0 = reset (boxes[0], juce::FlexBox::Direction::column);
    auto& f2 = reset (boxes[2], juce::FlexBox::Direction::row);
    auto& f3 = reset (boxes[3], juce::FlexBox::Direction::column);
    auto& f4 = reset (boxes[4], juce::FlexBox::Direction::row);
    auto& f5 = reset (boxes[5], juce::FlexBox::Direction::row);
    auto& f6 = reset (boxes[6], juce::FlexBox::Direction::row);
    auto& f7 = reset (boxes[7], juce::FlexBox::Direction::row);
    auto& f8 = reset (boxes[8], juce::FlexBox::Direction::row);
    auto& f9 = reset (boxes[9], juce::FlexBox::Direction::column);
    auto& f10 = reset (boxes[10], juce::FlexBox::Direction::row);
    auto& f11 = reset (boxes[11], juce::FlexBox::Direction::column);

    presetsView->useTwoRowLayout();
    f9.items.add (item (presetStaticLabel, 100, 19));
    f9.items.add (item (*presetsView, 100, 80, 1));

    f2.items.add (item (tapButton, 80, 74, 1, 4));
    f2.items.add (box (f3, 90, 74, 1, 4));
    f2.items.add (item (startStopButton, 80, 74, 1, 4));

    // Must come before the tempo label is added, as the order of the items is their order on
    // screen.
    addTempoAdjustment (f4);
    f4.items.add (item (tempoLabel, 40, 35, 1));
    f5.items.add (item (decreaseButton, 30, 35, 1));
    f5.items.add (spacer (3, 3));
    f5.items.add (item (increaseButton, 30, 35, 1));
    f3.items.add (box (f4, 30, 36, 1));
    f3.items.add (spacer (3, 3));
    f3.items.add (box (f5, 30, 36, 1));

    f6.items.add (spacer (40, 16));
    fillModeRow (f7, 16, true);

    f11.items.add (item (volumeSlider, 40, 40, 1));
    f11.items.add (item (volumeStaticLabel, 40, 12));

    f10.justifyContent = juce::FlexBox::JustifyContent::center;
    // The simple metronome hides the eighth and visual buttons, so they leave no gap here. Widths
    // stop at 50, and the centring shares out what is left on a wide page.
    for (auto* b : { (juce::Component*) &configMetButton, (juce::Component*) &eighthIsEighthButton,
                     (juce::Component*) &accentButton, (juce::Component*) &visualMetButton, (juce::Component*) &soundButton })
        if (b->isVisible())
            f10.items.add (item (*b, 40, 40, 1, 4).withMaxWidth (50));
    f10.items.add (box (f11, 40, 48, 1, 4).withMaxWidth (50));

    // The last argument caps the beat grid's height at three quarters of the page width, with the
    // fraction dropped: 401 gives 300.
    addModeAndBeatRows (f0, f6, f7, f8, (float) (int) (getWidth() * 0.75));
    if (! simple)
        f0.items.add (box (f9, 0, tall ? 140.0f : 130.0f, 0, 2));
    f0.items.add (box (f2, 0, tall ? 140.0f : (isPanel ? 80.0f : 100.0f), 0, 2));
    f0.items.add (box (f10, 0, isPanel ? 48.0f : 60.0f, 0, 2));
    f0.items.add (spacer (5, 4));

    // placeByHand reads this flag to find the transport and place the tempo wheel, so it must
    // match the boxes just filled.
    standardLayout = true;
}

// Puts the transport in a column at the right, with the mode row, beat grid and presets in the
// growing column f1. Outside a panel the option buttons form a column between them; in a panel
// they become a row at the foot of f1.
void MetronomePage::layoutLandscape()
{
    const bool simple = settings().use_basic_met;
    auto& f0 = reset (boxes[0], juce::FlexBox::Direction::row);
    auto& f1 = reset (boxes[1], juce::FlexBox::Direction::column);
    auto& f2 = reset (boxes[2], juce::FlexBox::Direction::column);
    auto& f3 = reset (boxes[3], juce::FlexBox::Direction::column);
    auto& f4 = reset (boxes[4], juce::FlexBox::Direction::row);
    auto& f5 = reset (boxes[5], juce::FlexBox::Direction::row);
    auto& f6 = reset (boxes[6], juce::FlexBox::Direction::row);
    auto& f7 = reset (boxes[7], juce::FlexBox::Direction::row);
    auto& f8 = reset (boxes[8], juce::FlexBox::Direction::row);
    auto& f9 = reset (boxes[9], juce::FlexBox::Direction::column);
    auto& f10 = reset (boxes[10], isPanel ? juce::FlexBox::Direction::row : juce::FlexBox::Direction::column);
    auto& f11 = reset (boxes[11], juce::FlexBox::Direction::column);

    if (isPanel)
        presetsView->useTwoRowLayout();
    else
        presetsView->useSingleRowLayout();
    f9.items.add (item (presetStaticLabel, 100, 19));
    f9.items.add (item (*presetsView, 100, 52, 1));

    // Start goes on top and tap at the bottom. placeByHand spans the transport from the one to the
    // other, so a new order here needs a change there.
    f2.items.add (item (startStopButton, 80, 70, 1, 4));
    f2.items.add (box (f3, 80, 74, 1, 4));
    f2.items.add (item (tapButton, 80, 70, 1, 4));

    addTempoAdjustment (f4);
    f4.items.add (item (tempoLabel, 40, 35, 1, 1));
    f5.items.add (item (decreaseButton, 30, 35, 1, 1));
    f5.items.add (item (increaseButton, 30, 35, 1, 1));
    f3.items.add (box (f4, 30, 36, 1, 4));
    f3.items.add (box (f5, 30, 36, 1, 1));

    f6.items.add (spacer (40, 5));
    fillModeRow (f7, 4, false);

    f11.items.add (item (volumeSlider, 50, 40, 1, 1));
    f11.items.add (item (volumeStaticLabel, 50, 12, 0, 1));

    f10.justifyContent = juce::FlexBox::JustifyContent::center;
    for (auto* b : { (juce::Component*) &eighthIsEighthButton, (juce::Component*) &accentButton,
                     (juce::Component*) &visualMetButton, (juce::Component*) &soundButton })
        if (b->isVisible())
            f10.items.add (item (*b, 50, 40, 0, 4));
    f10.items.add (box (f11, 50, 52, 0, 4));
    // A panel has no place for this button, and left visible it would stay at its old bounds.
    configMetButton.setVisible (! isPanel);
    if (! isPanel)
        f10.items.add (item (configMetButton, 50, 40, 0, 4));

    // Stands roughly for the two side columns, 150 or 100 for the transport plus 54 for the
    // buttons. A wide page of 1000 thus caps the beat grid at (1000 - 200) * 0.75 = 600.
    const float c = wide ? 200.0f : 150.0f;
    addModeAndBeatRows (f1, f6, f7, f8, (float) (int) ((getWidth() - c) * 0.75f));
    if (! simple)
        f1.items.add (box (f9, 0, isPanel ? 120.0f : (tall ? 100.0f : 74.0f), 0, 2));
    if (isPanel)
        f1.items.add (box (f10, 0, 50, 0, 2));

    f0.items.add (box (f1, 100, 0, 1, 2));
    if (! isPanel)
        f0.items.add (box (f10, 54, 0, 0, 2));
    f0.items.add (box (f2, wide ? 150.0f : 100.0f, 0, 0, 2));

    standardLayout = false;
}

void MetronomePage::fillModeRow (juce::FlexBox& row, float gapHeight, bool centreCountIn)
{
    // Mode, polyrhythm, meter and subdivision; the simple metronome shows its count-in instead
    // of the polyrhythm and meter.
    const bool simple = settings().use_basic_met;
    row.items.add (item (metmodeButton, 50, 40, 0, 4));
    if (simple)
        row.items.add (spacer (10, gapHeight, 0.1f));
    else
    {
        row.items.add (item (polyButton, 50, 40, 0, 4));
        row.items.add (item (meterButton, 80, 40, 0.4f, 4));
    }
    // Meter and subdivision share spare width two to three: when the meter gains 40, this gains
    // 60, until it reaches its limit of 300.
    row.items.add (item (subdivButton, 80, 40, 0.6f, 4).withMaxWidth (300));
    if (simple)
    {
        // The row can be 70 high while this button stops at 46, so the standard arrangement asks
        // for it to be centred.
        auto countIn = item (countInButton, 50, 40, 0, 2).withMaxHeight (46);
        row.items.add (spacer (4, gapHeight, 0.1f));
        row.items.add (centreCountIn ? countIn.withAlignSelf (juce::FlexItem::AlignSelf::center) : countIn);
    }
}

void MetronomePage::addModeAndBeatRows (juce::FlexBox& column, juce::FlexBox& gapRow, juce::FlexBox& modeRow,
                                        juce::FlexBox& beatRow, float beatGridMaxHeight)
{
    // The gap row, the mode row and, outside a panel, the beat grid with room around it.
    const bool simple = settings().use_basic_met;
    // The beat row is filled in a panel too, but not added to the column there; updateLayoutMode
    // has hidden the grid by then.
    beatRow.items.add (spacer (6, 2));
    beatRow.items.add (item (beatGrid, 100, 60, 1));
    beatRow.items.add (spacer (6, 2));

    // This empty strip leaves room for the captions that placeByHand sets above the mode row's
    // buttons.
    column.items.add (box (gapRow, 0, 16));
    column.items.add (box (modeRow, 0, tall ? 70.0f : (isPanel ? 44.0f : 52.0f), 0, 2));
    if (! isPanel)
    {
        // The spacers grow at a tenth of the grid's rate, so the grid gets most of the spare
        // height until it meets its cap.
        column.items.add (spacer (5, simple ? 8.0f : 2.0f, 0.1f));
        column.items.add (box (beatRow, 0, 60, 1).withMaxHeight (beatGridMaxHeight));
        column.items.add (spacer (5, simple ? 8.0f : 2.0f, 0.1f));
    }
}

void MetronomePage::addTempoAdjustment (juce::FlexBox& row)
{
    // The adjusted preset tempo's button leads the tempo label's row while it is shown.
    if (adjustButtonShown)
    {
        // Without a grow factor the button keeps its 44, and the label beside it gives up the
        // width.
        row.items.add (item (masterTempoAdjButton, 44, 35));
        row.items.add (spacer (2, 3));
    }
}

// The order matters: the boxes are filled, then laid out, and placeByHand works from the bounds
// that result.
void MetronomePage::resized()
{
    updateLayoutMode();
    boxes[0].performLayout (getLocalBounds());
    placeByHand();
}

void MetronomePage::placeByHand()
{
    const auto start = startStopButton.getBounds();
    // A sixth of the button's height, but at least 18 so the text fits: a height of 140 gives 23,
    // and 100 gives 18 instead of 16.
    const int k = juce::jmax (start.getHeight() / 6, 18);
    barLabel.setBounds (start.getX(), start.getY() + 3, start.getWidth(), k);
    tapTempoStatLabel.setBounds (barLabel.getBounds());
    elapsedTimeLabel.setBounds (start.getX(), start.getBottom() - k - 2, start.getWidth(), k);
    // Moved up by 8 and made 8 taller, so the bottom edge stays put and the second line of the
    // percentage gets room.
    tapTempoStatPercentLabel.setBounds (elapsedTimeLabel.getBounds().translated (0, -8).withHeight (k + 8));
    tapCircle.setBounds (start.reduced (10).withSizeKeepingCentre (juce::jmax (0, start.getWidth() - 20),
                                                                   juce::jmax (0, start.getHeight() - 20)));

    const auto tapArea = tapButton.getBounds();
    const int kt = juce::jmax (tapArea.getHeight() / 6, 18);
    tapTempoLongPressLabel.setBounds (tapArea.getX(), tapArea.getBottom() - kt - 2, tapArea.getWidth(), kt);
    tapTempoStatusLabel.setBounds (tapTempoLongPressLabel.getBounds());

    countInHintLabel.setBounds (getWidth() / 2, countInButton.getY() - 10, getWidth() / 2, 10);
    subdivStaticLabel.setBounds (subdivButton.getX(), subdivButton.getY() - 18, subdivButton.getWidth(), 16);
    meterStaticLabel.setBounds (meterButton.getX(), meterButton.getY() - 18, meterButton.getWidth(), 16);

    timeCounterLabel.setVisible (! isPanel && settings().show_time_streaks);
    // The polyrhythm button's width counts only while it shows, since a hidden button keeps its
    // old bounds. With both buttons 50 wide the counter gets 50 + 50 - 16 = 84.
    timeCounterLabel.setBounds (metmodeButton.getX() + 18, metmodeButton.getY() - 18,
                                juce::jmax (0, metmodeButton.getWidth() + (polyButton.isVisible() ? polyButton.getWidth() : 0) - 16), 16);

    presetInfoStaticLabel.setBounds (presetStaticLabel.getBounds());

    if (auto* box = getTempoAdjustmentCallOut(); box != nullptr && tempoAdjust != nullptr)
    {
        // The tempo adjustment follows its button and keeps within the window.
        auto* top = getTopLevelComponent();
        // With the adjustment button hidden, the call-out points at the tempo label instead.
        juce::Component& anchor = masterTempoAdjButton.isVisible() ? (juce::Component&) masterTempoAdjButton
                                                                    : (juce::Component&) tempoLabel;
        const auto anchorArea = top->getLocalArea (&anchor, anchor.getLocalBounds());
        // On an upright page the height is limited to the room above the anchor, less 40;
        // otherwise to the window's height less 10. An anchor at 300 leaves 260, which cuts a
        // preferred 300 + 10 down to 260. The minimum of 60 wins over a smaller limit.
        const int h = getWidth() < getHeight() ? anchorArea.getY() - 40 : top->getHeight() - 10;
        tempoAdjust->setSize (250, juce::jmax (60, juce::jmin (tempoAdjust->getPreferredHeight() + 10, h)));
        // Comes after setSize because the call-out box is fitted around its content's current
        // size.
        box->updatePosition (anchorArea, getSafeDisplayArea (*top));
    }

    const auto grid = beatGrid.getBounds();
    const bool simple = settings().use_basic_met;
    // The simple metronome shows the text above the grid with a gap of 4; otherwise it lies
    // inside, 16 below the grid's top.
    modeInfoLabel.setBounds (grid.getCentreX() - 100, simple ? grid.getY() - 34 : grid.getY() + 16, 200, 30);

    // The tap overlay sits over the transport, its pictures in a square beside or above it.
    const auto transport = standardLayout ? juce::Rectangle<int> (tapArea.getX(), tapArea.getY(), start.getRight() - tapArea.getX(), tapArea.getHeight())
                                          : juce::Rectangle<int> (start.getX(), start.getY(), start.getWidth(), tapArea.getBottom() - start.getY());
    // This test is separate from the choice of arrangement: a page or panel at least 600 high has
    // its pictures above the transport even if it is wider than high.
    const bool portrait = getWidth() < getHeight() || getHeight() >= 600;
    const float b = portrait ? juce::jmax (80.0f, transport.getHeight() * 1.5f) : juce::jmax (80.0f, transport.getWidth() * 1.5f);
    // Half the side length b is taken off, so the square's edge just touches the transport. A
    // transport 100 high gives a square of 150 above it.
    const auto centre = portrait ? juce::Point<float> (transport.getX() + transport.getWidth() / 2.0f, transport.getY() - b / 2.0f)
                                 : juce::Point<float> (transport.getX() - b / 2.0f, transport.getY() + transport.getHeight() / 2.0f);
    // Covers the whole page from its origin, so the pictures, which lie outside the transport, can
    // use page coordinates.
    tapOverlay.setBounds (getLocalBounds());

    tempoFlasher.setBounds (0, 0, getWidth(), tapArea.getBottom() + 4);
    tempoFlasher.toBack();

    // The tempo wheel (N square) and slider, and the mode row above the one in use.
    const int s = isPanel ? juce::jmin (getWidth(), getHeight()) : (standardLayout ? getWidth() : getHeight());
    // Three quarters of the reference side, kept within 100 to 400: 360 gives 270, and 800 stops
    // at 400.
    const int n = juce::jlimit (100, 400, (int) (s * 0.75));
    const int rowWidth = juce::jlimit (100, 300, (int) (getWidth() * 0.6));
    if (standardLayout)
    {
        // Centred across the page, with its lower edge 8 below the minus button. In landscape the
        // wheel lines up with the start button's right edge instead and is centred in height.
        tempoWheel.setBounds (getWidth() / 2 - n / 2, decreaseButton.getBottom() - n + 8, n, n);
        tempoSlider.setBounds (transport);
    }
    else
    {
        tempoWheel.setBounds (start.getRight() - n, getHeight() / 2 - n / 2, n, n);
        tempoSlider.setBounds (transport);
    }
    // Mode 1 means the wheel, and all other values use the slider. Both have their new bounds by
    // now, which the mode row needs.
    const auto& control = settings().tempo_popup_mode == 1 ? (juce::Component&) tempoWheel
                                                                                  : (juce::Component&) tempoSlider;
    // The row is 46 high and starts 52 above the control, which leaves a gap of 6.
    modeRow.setBounds (control.getBounds().getCentreX() - rowWidth / 2, control.getY() - 52, rowWidth, 46);
    modeRowBackdrop.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, (float) rowWidth, 46.0f)));
    // The strip is refilled on each resize, so old items have to go first.
    modeStrip.items.clearQuick();
    for (auto& b : modeButtons)
        modeStrip.items.add (juce::FlexItem (*b).withMinWidth (50).withMinHeight (24).withFlex (1));
    // These are coordinates within the mode row, inset by 8 on each side: a row 300 wide gives the
    // buttons 284 by 30.
    modeStrip.performLayout (juce::Rectangle<int> (8, 8, juce::jmax (0, rowWidth - 16), 30));
    for (auto& p : tapPictures)
        p.setBounds (juce::Rectangle<float> (b, b).withCentre (centre).toNearestInt());
}
