/*
 * Arranges the tone generator page by building trees of JUCE flex boxes and then placing captions
 * and overlays by hand. A resize first settles the shape flags and visibility, then takes either
 * the wheel path or the path shared by keyboard, grid and strings, each with a tall and a wide
 * arrangement. Those paths give playArea its bounds, and the control of the current play type is
 * then laid over it. Captions, fonts and hints come last because they read bounds that the flex
 * layout has written. Flex items hold pointers to nested boxes, so each box must outlive the
 * performLayout call that reaches it.
 */
#include "pages/tonegen/ToneGenPage.h"

#include "app/AppState.h"
#include "pages/tonegen/CustomPianoKeyboardWrapper.h"
#include "pages/tonegen/KeyStringGrid.h"
#include "pages/tonegen/ToneGridView.h"
#include "pages/tonegen/ToneWheel.h"
#include "audio/pitch/NoteNaming.h"
#include "widgets/EmbeddedFonts.h"

#include <cmath>

namespace
{
    using Item = juce::FlexItem;

    // The sizes given here become the item's minimum width and height as well as its starting
    // size, so withFlex lets an item grow from them. The item keeps a pointer to the component or
    // box, not a copy, which is why boxes can still be filled after they have been added to a
    // parent.
    Item item (float w, float h, juce::Component& c)             { return Item (w, h, c); }
    Item item (float w, float h, juce::FlexBox& box)             { return Item (w, h, box); }
    Item spacer (float w, float h)                               { return Item (w, h); }

    juce::FlexBox row()
    {
        juce::FlexBox b;
        b.flexDirection = juce::FlexBox::Direction::row;
        return b;
    }

    juce::FlexBox column()
    {
        juce::FlexBox b;
        b.flexDirection = juce::FlexBox::Direction::column;
        return b;
    }

    /** Sum of the items' minimum heights and vertical margins. */
    float contentHeight (const juce::FlexBox& box)
    {
        // Meaningful only for a column, since heights are added up. It reads only the direct
        // items, so it must be called after the last one is added, and a nested box counts with
        // the minimum height given to its item, not with its own contents.
        float h = 0.0f;
        for (auto& i : box.items)
            h += i.minHeight + i.margin.top + i.margin.bottom;
        return h;
    }

    // Rounds in the current floating-point mode, which by default sends halves to the even
    // neighbour: 12.5 gives 12 and 13.5 gives 14.
    int nearestInt (float x) noexcept  { return (int) std::nearbyint (x); }
}

// Returns the row by value, but its statistics item points at statsColumnFlex, which in turn
// points at streakRowFlex. Both are members for that reason: as locals they would be gone before
// the caller lays the row out.
juce::FlexBox ToneGenPage::topRow()
{
    auto top = row();

    // An embedded page has no top row. The empty box tells keepStatsBoxArea that there is no
    // statistics box.
    if (! isFullPage)
        return top;

    const auto& config = context.config();
    const float h = heightOver500 ? 72.0f : 60.0f;

    // The statistics box: practice time and streak over the in-tune bar and the total time.
    streakRowFlex = row();
    // The member box is replaced with a fresh row at each layout, as otherwise its items would
    // pile up from one resize to the next.
    streakRowFlex.items.add (item (34, 18, *timeCounterLabel).withFlex (1));
    streakRowFlex.items.add (item (11, 18, *streakImage));
    streakRowFlex.items.add (item (34, 18, *streakDaysLabel).withFlex (0.2f));

    statsColumnFlex = column();
    if (config.show_time_streaks)
        statsColumnFlex.items.add (item (36, 20, streakRowFlex).withMaxHeight (20).withFlex (1));
    statsColumnFlex.items.add (item (36, 22, *pitchStatsBar).withMaxHeight (22).withFlex (1));
    statsColumnFlex.items.add (item (36, 18, *totalDurationLabel).withMaxHeight (18).withFlex (1).withMargin (2));
    // Room for the rows with a little to spare: 20 + 22 + 18 plus 4 of margin is 64 of the 70, and
    // without the streak row 44 of the 50. Only the tall arrangement uses this value.
    const float statsHeight = config.show_time_streaks ? 70.0f : 50.0f;

    // Both branches must keep the statistics column as their third item, because keepStatsBoxArea
    // finds it by that index.
    if (tallLayout)
    {
        top.items.add (item (80, 40, *temperamentButton).withMaxWidth (120).withMaxHeight (h).withFlex (1));
        top.items.add (spacer (2, 40).withFlex (0.25f));
        top.items.add (item (36, statsHeight, statsColumnFlex).withMaxWidth (200).withMaxHeight (statsHeight).withFlex (2).withMargin (2));
        top.items.add (spacer (2, 40).withFlex (0.25f));
        top.items.add (item (80, 40, *metronomeToggleButton).withMaxWidth (120).withMaxHeight (h).withFlex (1));
    }
    else
    {
        top.items.add (item (60, 40, *temperamentButton).withMaxWidth (120).withFlex (1));
        top.items.add (spacer (10, 40).withFlex (1));
        top.items.add (item (50, 40, statsColumnFlex).withMaxHeight (50).withFlex (0.35f).withMargin (2));
        top.items.add (item (60, 40, *metronomeToggleButton).withMaxWidth (120).withFlex (1));
    }

    return top;
}

// Builds the row without deciding whether it is shown. The callers add it to their layout only
// when there is room and set the buttons' visibility to match.
juce::FlexBox ToneGenPage::quickTransposeRow()
{
    auto quick = row();
    // A button takes at least 44 across, 40 plus a margin of 2 on either side. The callers
    // multiply the same 44 by the number of buttons to reserve the width, so the two figures must
    // change together.
    for (auto& b : quickTransposeButtons)
        quick.items.add (item (40, 32, *b).withFlex (1).withMargin (2));
    return quick;
}

// The caller owns all three boxes, since the items added here point at choiceRow and mainArea. The
// tall and the wide arrangement share this method.
void ToneGenPage::addStringsControls (juce::FlexBox& controls, juce::FlexBox& choiceRow, juce::FlexBox& mainArea)
{
    // The strings play area over microphone, instrument, string tuning and range.
    choiceRow.items.add (item (60, 50, *micButton).withMargin (2));
    choiceRow.items.add (item (50, 50, *chooseInstrumentButton).withFlex (1).withMargin (2));
    choiceRow.items.add (item (50, 50, *chooseStringTuningButton).withFlex (1).withMargin (2));
    choiceRow.items.add (item (60, 50, *modeButton).withMargin (2));
    controls.items.add (item (80, 20, mainArea).withFlex (1));
    // The 50 high buttons with their margins need 54, so a height of 56 holds them; the play area
    // above takes all the growth.
    controls.items.add (item (80, 56, choiceRow));
}

// Shared by both arrangements of the keyboard and the grid: the tall one passes 47 by 30 with no
// minimum gap, the wide one 60 by 36 with gaps of at least 10. The caller appends whatever follows
// the last gap.
void ToneGenPage::addPadToggles (juce::FlexBox& row, float buttonWidth, float buttonHeight, float gap)
{
    // Sustain and chord hold, a flexible gap, scroll lock, the exercise creator (always 30
    // high) and, on the grid, live statistics, then another flexible gap.
    row.items.add (item (buttonWidth, buttonHeight, *susButton).withMargin (2));
    // Flex layout does not look at visibility, so this button keeps its slot while it is hidden.
    // The buttons after it therefore stay put when sustain is switched on or off.
    row.items.add (item (buttonWidth, buttonHeight, *chordHoldButton).withMargin (2));
    row.items.add (spacer (gap, gap).withFlex (1));
    row.items.add (item (buttonWidth, buttonHeight, *scrollLockButton).withMargin (2));
    row.items.add (item (buttonWidth, 30, *exerciseCreatorButton).withMargin (2));
    if (playType == tonePlayGrid)
        row.items.add (item (buttonWidth, buttonHeight, *liveStatsButton).withMargin (2));
    row.items.add (spacer (gap, gap).withFlex (1));
}

// Must run after the layout that contains the top row, because currentBounds holds only the item's
// initial size until then. Afterwards it is in page coordinates, as nested boxes are laid out
// within their parent's final bounds.
void ToneGenPage::keepStatsBoxArea (const juce::FlexBox& top)
{
    // The third item of the top row is the statistics box (see topRow).
    statsBoxArea = top.items.size() > 2 ? top.items[2].currentBounds : juce::Rectangle<float>();
}

// Decides visibility from the play type, the settings and tallLayout, so resized calls it after
// that flag is updated. Some layout steps that run later change visibility too, such as those for
// the quick transpose buttons and placeCaptions outside a full page.
void ToneGenPage::setPlayTypeVisibility()
{
    auto& config = context.config();
    const bool wheel = playType == tonePlayWheel;
    const bool keys = playType == tonePlayKeyboard, grid = playType == tonePlayGrid, strings = playType == tonePlayStrings;

    // The element type is spelled out because the list mixes pointers to different component
    // classes, from which no common type could be deduced.
    for (auto* c : std::initializer_list<juce::Component*> { sustainButton.get(), sustainStaticLabel.get(), octaveDownButton.get(),
                                                              octaveUpButton.get(), octaveButtonNumLabel.get(), pitchTargetView.get(),
                                                              octaveStaticLabel.get(), noteNameLabel.get(), sharpFlatLabel.get(),
                                                              octaveNumLabel.get() })
        c->setVisible (wheel);

    // Only ever hidden here. On the wheel its present state is left alone, so a resize does not
    // make it appear or vanish.
    if (! wheel)
        octaveHoldLabel->setVisible (false);

    centsStaticLabel->setVisible (wheel && config.show_cents_display);
    transposeInfoLabel->setVisible (! wheel);
    susButton->setVisible (keys || grid);
    // Chord hold is offered on the keyboard alone, and only while the sustain toggle is on.
    chordHoldButton->setVisible (keys && susButton->getToggleState());
    scrollLockButton->setVisible (keys || grid);
    // Hidden away from the keyboard and when the hint value is 0; otherwise the label keeps
    // whatever state it had.
    if (! keys || keyDragHintValue == 0)
        keyDragLabel->setVisible (false);
    liveStatsButton->setVisible (grid);
    transpositionButton->setVisible (! strings);
    transposeLabel->setVisible (! strings);
    transpositionStaticLabel->setVisible (! strings);
    chooseStringTuningButton->setVisible (strings);
    tuningLabel->setVisible (strings);
    tuningStaticLabel->setVisible (strings);
    pitchTunerBar->setVisible (! wheel && showTunerDisplay);
    // Hidden only for the keyboard and the grid in the wide arrangement, whose control row has no
    // place for it.
    micButton->setVisible (tallLayout || wheel || strings);
    playArea->setVisible (! wheel || showTunerDisplay);

    // The wide keyboard shows neither statistics nor streaks, whatever the settings say. The other
    // cases still need a full page and the matching setting.
    const bool stats = isFullPage && config.show_percent_intune && (tallLayout || ! keys);
    pitchStatsBar->setVisible (stats);
    totalDurationLabel->setVisible (stats);
    tapStatsLabel->setVisible (stats);
    const bool streaks = isFullPage && config.show_time_streaks && (tallLayout || ! keys);
    timeCounterLabel->setVisible (streaks);
    streakDaysLabel->setVisible (streaks);
    streakImage->setVisible (streaks);
}

// The order matters: flags, then visibility, then the flex layout, then everything placed relative
// to its results. Moving a later step forward would make it work from the bounds of the previous
// layout.
void ToneGenPage::resized()
{
    const int w = getWidth(), h = getHeight();
    // One of three conditions is enough for the tall arrangement. 800 by 650 is tall because 650
    // exceeds 600, and 500 by 300 because it is narrower than 590, while 1000 by 600 is wide. The
    // whole page is measured, before the sidebar takes its share.
    const bool tall = h >= 700 || (float) h > 0.75f * (float) w || w < 590;
    const bool over500 = h > 500;

    if (! layoutDone || tall != tallLayout || over500 != heightOver500)
    {
        tallLayout = tall;
        heightOver500 = over500;
        layoutDone = true;
    }

    auto area = getLocalBounds();
    // Cleared first because not every path fills them again. The readout area stays empty on the
    // wheel and whenever the tuner display is off; the statistics area stays empty outside a full
    // page.
    readoutBoxArea = {};
    statsBoxArea = {};

    // The sidebar is cut from the left edge, and everything that receives area afterwards works
    // with what remains. The width is capped so that a narrow page cannot give away more than it
    // has.
    if (recordSidebarShown)
        recordPlaySidebar->setBounds (area.removeFromLeft (juce::jmin (sidebarWidth, area.getWidth())));

    recordPlaybackView->setBounds (area);

    setPlayTypeVisibility();

    if (playType == tonePlayWheel)
        layoutWheel (area);
    else
        layoutOtherTypes (area);

    // The play type's own control takes the place the arrangement kept for it; the wheel is
    // the largest square there.
    const auto place = playArea->getBounds();
    toneWheel->setVisible (playType == tonePlayWheel && showTunerDisplay);
    keyStringGrid->setVisible (playType == tonePlayStrings);
    pianoKeyboard->setVisible (playType == tonePlayKeyboard);
    toneGridView->setVisible (playType == tonePlayGrid);
    // The shorter side decides: in a place of 400 by 300 the wheel is 300 square, with 50 free on
    // its left and right.
    const int side = juce::jmin (place.getWidth(), place.getHeight());
    toneWheel->setBounds (juce::Rectangle<int> (side, side).withCentre (place.getCentre()));
    // The hidden controls receive their bounds as well, so all of them match the current place and
    // not just the visible one.
    keyStringGrid->setBounds (place);
    pianoKeyboard->setBounds (place);
    toneGridView->setBounds (place);

    placeCaptions (area);
    // Font heights are derived from label bounds, so this has to follow both the flex layout and
    // placeCaptions.
    rescaleFonts();
    placeHints();
}

// Builds the outer column and the wheel's box, lets the tall or wide method complete and perform
// the layout, and then fits the readouts inside the resulting circle. The local boxes stay alive
// here while those methods use them by reference.
void ToneGenPage::layoutWheel (juce::Rectangle<int> area)
{
    auto main = column();
    const float topH = heightOver500 ? 72.0f : 60.0f;
    auto top = topRow();

    // With equal minimum and maximum heights the top row stays at topH while its neighbours
    // stretch.
    if (isFullPage)
        main.items.add (item (80, topH, top).withMaxHeight (topH));

    auto wheelBox = column();
    wheelBox.items.add (item (100, 100, *playArea).withFlex (1));

    if (tallLayout)
        layoutWheelTall (area, main, top, wheelBox);
    else
        layoutWheelWide (area, main, top, wheelBox);

    // The centre of the wheel holds sustain, the readouts and the octave buttons.
    const int side = juce::jmin (playArea->getWidth(), playArea->getHeight());
    const auto wheelBounds = juce::Rectangle<int> (side, side).withCentre (playArea->getBounds().getCentre());
    // Taking 23 percent off every side leaves about 54 percent of the wheel for the centre. A
    // wheel of 400 loses 92 per side and keeps a square of 216.
    const auto inner = wheelBounds.reduced ((int) (wheelBounds.getWidth() * 0.23f), (int) (wheelBounds.getHeight() * 0.23f));

    layoutWheelCentre (inner);
    // Set on every pass because the keyboard and the grid align the same label to the left.
    topInfoLabel->setJustificationType (juce::Justification::centred);
    placeWheelCentreCaptions (inner);
    placeWheelInfoAndExerciseButton (area, wheelBounds);
}

// Stacks everything in the one column main, including the exercise panel, which the wide
// arrangement puts inside the wheel's box instead. wheelBox and the local rows must exist until
// performLayout returns.
void ToneGenPage::layoutWheelTall (juce::Rectangle<int> area, juce::FlexBox& main, const juce::FlexBox& top, juce::FlexBox& wheelBox)
{
    // The wheel over microphone and mode, the reference and frequency, and the choosers.
    const bool exerciseShown = exercisePanel != nullptr && exercisePanel->isVisible();
    // Measured on the area left beside the sidebar, so opening the sidebar can be enough to drop
    // the quick buttons.
    const bool showQuick = context.config().show_transpose_quick && area.getWidth() > 590 && area.getHeight() > 500;
    auto quick = quickTransposeRow();
    const float quickWidth = 44.0f * (float) quickTransposeButtons.size();

    auto controlRow = row();
    controlRow.items.add (item (60, 50, *micButton).withMargin (2));
    controlRow.items.add (spacer (10, 10).withFlex (1));
    controlRow.items.add (item (60, 50, *modeButton).withMargin (2));

    auto refRow = row();
    // The reference and the frequency sit at opposite ends of this row, so they are aligned
    // outwards. The other arrangements align the same two labels differently, and each must set
    // its own choice.
    aRefLabel->setJustificationType (juce::Justification::centredLeft);
    hertzLabel->setJustificationType (juce::Justification::centredRight);
    refRow.items.add (item (80, 18, *aRefLabel).withFlex (1).withMargin (2));
    refRow.items.add (spacer (10, 10).withFlex (1));
    refRow.items.add (item (80, 20, *hertzLabel).withFlex (1).withMargin (2));

    auto choiceRow = row();
    choiceRow.items.add (item (50, 50, *chooseInstrumentButton).withFlex (2).withMargin (2));
    choiceRow.items.add (item (50, 50, *transpositionButton).withFlex (1).withMargin (2));
    if (showQuick)
        choiceRow.items.add (item (quickWidth, 32, quick));

    auto controls = column();
    controls.alignItems = juce::FlexBox::AlignItems::stretch;
    controls.items.add (item (80, 50, controlRow));
    controls.items.add (spacer (80, 3));
    controls.items.add (item (80, 22, refRow));
    controls.items.add (spacer (80, 3));
    controls.items.add (item (80, 56, choiceRow));

    if (showTunerDisplay)
        main.items.add (item (100, 100, wheelBox).withFlex (5).withMargin (4));
    if (exerciseShown)
        main.items.add (item (100, 120, *exercisePanel).withMaxHeight (140).withFlex (2));
    // The controls add up to 50 + 3 + 22 + 3 + 56 = 134. With no flex factor they stay at that
    // height and leave the spare height to the wheel and the exercise panel.
    main.items.add (item (100, contentHeight (controls), controls).withMaxHeight (300).withMargin (4));

    // Hiding matters as much as showing: when the row was left out, the buttons still have the
    // bounds of an earlier layout and would appear there.
    for (auto& b : quickTransposeButtons)
        b->setVisible (showQuick);

    main.performLayout (area);
    keepStatsBoxArea (top);
}

// Lays out two trees over the same area: main, holding just the top row if there is one, and side,
// holding the rest. The wheel can thus use the full height between the buttons of the top row.
void ToneGenPage::layoutWheelWide (juce::Rectangle<int> area, juce::FlexBox& main, const juce::FlexBox& top, juce::FlexBox& wheelBox)
{
    // The microphone, the wheel and a column of the mode, the choosers and the readouts.
    const bool exerciseShown = exercisePanel != nullptr && exercisePanel->isVisible();
    const bool showQuick = context.config().show_transpose_quick && area.getWidth() > 650 && area.getHeight() > 450;
    auto quick = quickTransposeRow();
    const float quickWidth = 44.0f * (float) quickTransposeButtons.size();

    auto controls = column();
    controls.alignItems = juce::FlexBox::AlignItems::center;
    aRefLabel->setJustificationType (juce::Justification::centred);
    hertzLabel->setJustificationType (juce::Justification::centred);
    // Since the side row also covers the top row's strip, this spacer keeps at least 56 free above
    // the mode button.
    controls.items.add (spacer (80, 56).withFlex (1));
    controls.items.add (item (60, 40, *modeButton).withMaxWidth (60).withMargin (2));
    controls.items.add (item (120, 40, *transpositionButton).withMaxWidth (140).withMargin (1));
    if (showQuick)
        controls.items.add (item (quickWidth, 40, quick));
    controls.items.add (spacer (80, 2));
    controls.items.add (item (80, 18, *aRefLabel));
    controls.items.add (item (80, 20, *hertzLabel));
    controls.items.add (spacer (80, 0).withFlex (1));
    controls.items.add (item (80, 18, *topInfoLabel).withMargin (2));
    controls.items.add (item (80, 44, *chooseInstrumentButton).withMargin (2).withAlignSelf (Item::AlignSelf::stretch));

    // The panel shares the wheel's box and takes height from it, so it is added only on pages over
    // 500 high. This has to come before side is laid out, as wheelBox is reached through a
    // pointer.
    if (showTunerDisplay && exerciseShown && heightOver500)
        wheelBox.items.add (item (100, 120, *exercisePanel).withMaxHeight (140).withFlex (2));

    auto side = row();
    side.items.add (item (60, 44, *micButton).withAlignSelf (Item::AlignSelf::flexEnd).withMargin (2));
    if (showTunerDisplay)
        side.items.add (item (60, 100, wheelBox).withFlex (0.66f).withMargin (10));
    side.items.add (item (100, contentHeight (controls), controls).withFlex (0.3f).withMargin (4));

    for (auto& b : quickTransposeButtons)
        b->setVisible (showQuick);

    main.performLayout (area);
    keepStatsBoxArea (top);
    // The wheel, the microphone and the controls get their bounds only here; main knows nothing of
    // them.
    side.performLayout (area);
}

// Splits the inner square into sustain, readouts and octave buttons. Each band starts at 20 and
// the rest is shared 3 to 4 to 3: for a square of 216, the 156 left over give bands of about 67,
// 82 and 67.
void ToneGenPage::layoutWheelCentre (juce::Rectangle<int> inner)
{
    // Half the width of the inner square is the radius of the circle it encloses, so the outer
    // edges of the three buttons can follow one common curve.
    for (auto* b : { octaveDownButton.get(), octaveUpButton.get(), sustainButton.get() })
        b->setArcRadius ((float) inner.getWidth() * 0.5f);

    auto noteColumn = column();
    noteColumn.items.add (item (15, 20, *sharpFlatLabel).withFlex (1));
    noteColumn.items.add (item (15, 20, *octaveNumLabel).withFlex (1));
    auto noteBlock = row();
    noteBlock.items.add (item (30, 40, *noteNameLabel).withFlex (2));
    noteBlock.items.add (item (20, 40, noteColumn).withMaxWidth (100).withFlex (1).withMargin (2));

    auto centsColumn = column();
    centsColumn.items.add (item (20, 20, *centsOffsetLabel).withFlex (2));
    centsColumn.items.add (item (20, 12, *centsStaticLabel).withMaxHeight (24).withFlex (1));
    centsColumn.items.add (item (20, 12, *equalCentsOffsetLabel).withMaxHeight (18).withFlex (1));
    centsColumn.items.add (spacer (20, 5).withFlex (1));

    auto readoutRow = row();
    readoutRow.items.add (item (20, 30, noteBlock).withFlex (1));
    readoutRow.items.add (item (20, 30, *pitchTargetView).withFlex (1));
    readoutRow.items.add (item (20, 30, centsColumn).withFlex (1));

    // Equal minimum widths and flex factors give both buttons the same width, which
    // placeWheelCentreCaptions relies on.
    auto octaveRow = row();
    octaveRow.items.add (item (20, 20, *octaveDownButton).withFlex (1));
    octaveRow.items.add (item (20, 20, *octaveUpButton).withFlex (1));

    auto centre = column();
    centre.items.add (item (50, 20, *sustainButton).withFlex (0.3f));
    centre.items.add (item (50, 20, readoutRow).withFlex (0.4f));
    centre.items.add (item (50, 20, octaveRow).withFlex (0.3f));
    centre.performLayout (inner);
}

// Needs the button bounds set by layoutWheelCentre and lays the captions over them.
void ToneGenPage::placeWheelCentreCaptions (juce::Rectangle<int> inner)
{
    const auto down = octaveDownButton->getBounds();
    // Twice the width of the down button spans the pair. The caption takes the upper half and the
    // octave number the lower half, while the hold label straddles the upper edge, 6 above and 6
    // below.
    octaveStaticLabel->setBounds (down.getX(), down.getY(), down.getWidth() * 2, down.getHeight() / 2);
    octaveHoldLabel->setBounds (octaveStaticLabel->getX(), octaveStaticLabel->getY() - 6, octaveStaticLabel->getWidth(), 12);
    octaveButtonNumLabel->setBounds (down.getX(), down.getCentreY(), down.getWidth() * 2, down.getHeight() / 2);
    const auto sus = sustainButton->getBounds();
    sustainStaticLabel->setBounds (sus.getX(), sus.getY() + sus.getHeight() / 3, sus.getWidth(), sus.getHeight() / 2);
    hiddenInfoLabel->setBounds (inner.reduced (10));
}

// Places what lies outside the wheel's flex boxes. In the wide arrangement topInfoLabel is already
// part of the controls column, so only the tall branch positions it.
void ToneGenPage::placeWheelInfoAndExerciseButton (juce::Rectangle<int> area, juce::Rectangle<int> wheelBounds)
{
    if (tallLayout)
    {
        recordingInfoLabel->setBounds (area.getX(), wheelBounds.getBottom() + 2, area.getWidth(), 16);
        if (isFullPage)
            topInfoLabel->setBounds (temperamentButton->getBounds().getCentreX(), temperamentButton->getBottom() - 10,
                                     area.getWidth() - temperamentButton->getWidth(), 14);
        // The button ends level with the right edge of the mode button and sits above the exercise
        // panel, or above the mode button when no panel is visible. With that edge at y 600 it
        // runs from 550 to 594.
        exerciseCreatorButton->setBounds (modeButton->getRight() - 50,
                                          (exercisePanel != nullptr && exercisePanel->isVisible() ? exercisePanel->getY() : modeButton->getY()) - 50,
                                          50, 44);
    }
    else
    {
        // Fills the gap between the microphone and the instrument chooser, with 2 free on either
        // side. If they end at 70 and begin at 700, the label starts at 72 and is 626 wide; the
        // lower bound of 0 prevents a negative width when they meet.
        recordingInfoLabel->setBounds (micButton->getRight() + 2, area.getBottom() - 18,
                                       juce::jmax (0, chooseInstrumentButton->getX() - 2 - (micButton->getRight() + 2)), 16);
        exerciseCreatorButton->setBounds (chooseInstrumentButton->getX() - 54, chooseInstrumentButton->getY(), 50,
                                          chooseInstrumentButton->getHeight());
    }
}

// The counterpart of layoutWheel for keyboard, grid and strings. It prepares the parts both
// arrangements share, keeps them alive during the layout and finally places the labels that depend
// on the tuner bar.
void ToneGenPage::layoutOtherTypes (juce::Rectangle<int> area)
{
    const bool strings = playType == tonePlayStrings;
    const float topH = heightOver500 ? 72.0f : 60.0f;
    auto main = column();
    auto top = topRow();

    if (isFullPage)
        main.items.add (item (80, topH, top).withMaxHeight (topH));

    auto centsColumn = column();
    auto infoColumn = column();
    fillReadoutColumns (centsColumn, infoColumn);

    auto mainArea = column();
    // The play area takes all the growth, starting from 60 for strings and 80 for the others, and
    // the recording line below keeps a fixed height.
    mainArea.items.add (item (80, strings ? 60.0f : 80.0f, *playArea).withFlex (1).withMargin (2));
    mainArea.items.add (item (80, tallLayout ? 16.0f : 14.0f, *recordingInfoLabel).withMargin (tallLayout ? 2.0f : 1.0f));

    if (tallLayout)
        layoutOtherTypesTall (area, main, top, centsColumn, infoColumn, mainArea);
    else
        layoutOtherTypesWide (area, main, top, centsColumn, infoColumn, mainArea);

    placeOtherTypesInfo();
}

// Both columns are owned by layoutOtherTypes and are put into a tuner row by the method for the
// chosen arrangement.
void ToneGenPage::fillReadoutColumns (juce::FlexBox& centsColumn, juce::FlexBox& infoColumn)
{
    centsColumn.items.add (item (20, 12, *equalCentsOffsetLabel).withMaxHeight (18).withFlex (1));
    centsColumn.items.add (item (20, 20, *centsOffsetLabel).withFlex (3));

    // The equal spacers at the two ends keep the three lines together in the middle. The lines
    // stop growing at 20 each, and any further height goes to the spacers.
    infoColumn.items.add (spacer (20, 0).withFlex (2));
    infoColumn.items.add (item (20, 20, *hertzLabel).withMaxHeight (20).withFlex (1).withMargin (1));
    infoColumn.items.add (item (20, 14, *transposeInfoLabel).withMaxHeight (20).withFlex (1).withMargin (1));
    infoColumn.items.add (item (20, 14, *aRefLabel).withMaxHeight (20).withFlex (1).withMargin (1));
    infoColumn.items.add (spacer (20, 0).withFlex (2));
    aRefLabel->setJustificationType (juce::Justification::centredRight);
    hertzLabel->setJustificationType (juce::Justification::centredRight);
}

// Puts the readouts, the tuner bar and the controls into main, so a single performLayout places
// them all. That call must come before the two areas are read back.
void ToneGenPage::layoutOtherTypesTall (juce::Rectangle<int> area, juce::FlexBox& main, const juce::FlexBox& top,
                                        juce::FlexBox& centsColumn, juce::FlexBox& infoColumn, juce::FlexBox& mainArea)
{
    // The readouts and the tuner bar over the playing controls.
    const bool strings = playType == tonePlayStrings;
    const bool showQuick = ! strings && context.config().show_transpose_quick && area.getWidth() > 700 && area.getHeight() > 500;

    auto tunerRow = row();
    tunerRow.items.add (spacer (20, 120).withFlex (1));
    tunerRow.items.add (item (20, 32, centsColumn).withFlex (1));
    tunerRow.items.add (item (20, 42, infoColumn).withFlex (1.3f));
    auto tunerBlock = column();
    tunerBlock.items.add (item (100, 60, tunerRow));
    tunerBlock.items.add (spacer (5, 7));
    tunerBlock.items.add (item (100, 50, *pitchTunerBar).withFlex (1));

    auto quick = quickTransposeRow();
    auto controlRow = row();
    auto choiceRow = row();
    auto controls = column();
    controls.alignItems = juce::FlexBox::AlignItems::stretch;

    if (strings)
        addStringsControls (controls, choiceRow, mainArea);
    else
        addTallPadControls (controls, controlRow, choiceRow, mainArea, quick, showQuick);

    // The block needs 60 + 7 + 50 = 117, which is above the floor of 70. Its flex factor of 0.5
    // against 8 for the controls gives it a small share of the spare height: of 170 extra, 10 go
    // here and 160 to the controls.
    if (showTunerDisplay)
        main.items.add (item (100, juce::jmax (70.0f, contentHeight (tunerBlock)), tunerBlock).withFlex (0.5f).withMargin (2));
    main.items.add (item (100, 80, controls).withFlex (8).withMargin (2));

    for (auto& b : quickTransposeButtons)
        b->setVisible (showQuick);

    main.performLayout (area);
    keepStatsBoxArea (top);

    // Index 2 is the info column, after the spacer and the cents column. It is read only when the
    // tuner block was part of the layout, as its bounds mean nothing otherwise.
    if (showTunerDisplay)
        readoutBoxArea = tunerRow.items[2].currentBounds;
}

// Only fills the boxes; the caller performs the layout and sets the visibility of the quick
// buttons from the same showQuick.
void ToneGenPage::addTallPadControls (juce::FlexBox& controls, juce::FlexBox& controlRow, juce::FlexBox& choiceRow,
                                      juce::FlexBox& mainArea, juce::FlexBox& quick, bool showQuick)
{
    // The pad toggles and the mode over the play area, over microphone, instrument and transposition.
    addPadToggles (controlRow, 47, 30, 0);
    controlRow.items.add (item (54, 30, *modeButton).withMargin (2));

    choiceRow.items.add (item (60, 50, *micButton).withMargin (2));
    choiceRow.items.add (item (50, 50, *chooseInstrumentButton).withFlex (2).withMargin (2));
    choiceRow.items.add (item (50, 50, *transpositionButton).withFlex (1).withMargin (2));
    // The quick row may grow with the page but stops at 480, leaving further width to the two
    // choosers.
    if (showQuick)
        choiceRow.items.add (item (44.0f * (float) quickTransposeButtons.size(), 50, quick).withFlex (1).withMaxWidth (480));

    controls.items.add (item (80, 50, controlRow).withMargin (2));
    controls.items.add (item (80, 50, mainArea).withFlex (1).withMargin (2));
    controls.items.add (item (80, 56, choiceRow));
}

// Uses two separate trees: main carries the top row and sideBox the area below it. Strings keep
// their tuner bar under the readouts, while the other types put both on one line to save height
// for the play area.
void ToneGenPage::layoutOtherTypesWide (juce::Rectangle<int> area, juce::FlexBox& main, const juce::FlexBox& top,
                                        juce::FlexBox& centsColumn, juce::FlexBox& infoColumn, juce::FlexBox& mainArea)
{
    // A side box under the top row: the readouts and the tuner bar over the controls.
    const bool strings = playType == tonePlayStrings;
    const float topH = heightOver500 ? 72.0f : 60.0f;
    const bool showQuick = ! strings && context.config().show_transpose_quick && area.getWidth() > 1000;

    auto tunerRow = row();
    auto tunerLine = row();
    auto tunerBlock = column();
    auto quick = quickTransposeRow();
    auto controlRow = row();
    auto choiceRow = row();
    auto controls = column();
    controls.alignItems = juce::FlexBox::AlignItems::stretch;
    auto sideBox = column();

    if (strings)
    {
        fillStringsTunerBlock (tunerRow, tunerLine, tunerBlock, centsColumn, infoColumn);
        if (showTunerDisplay)
            sideBox.items.add (item (60, 110, tunerBlock).withMargin (10));

        addStringsControls (controls, choiceRow, mainArea);
        sideBox.items.add (item (100, 120, controls).withFlex (1).withMargin (4));
    }
    else
    {
        // Replaces the empty column made above with a finished row. The item added next points at
        // this local variable, not at the box that was returned.
        tunerBlock = padsTunerBlock (tunerRow, centsColumn, infoColumn);
        if (showTunerDisplay)
            sideBox.items.add (item (60, 65, tunerBlock).withMargin (5));

        addWidePadControls (controls, controlRow, mainArea, quick, showQuick);
        sideBox.items.add (item (100, 120, controls).withFlex (1).withMargin (2));
    }

    for (auto& b : quickTransposeButtons)
        b->setVisible (showQuick);

    main.performLayout (area);
    keepStatsBoxArea (top);
    // Main and sideBox do not know of each other, so the height of the top row is cut off here. An
    // embedded page has no such row and keeps the full area.
    sideBox.performLayout (area.withTrimmedTop (isFullPage ? (int) topH : 0));

    // The info column stands at index 1 for strings, behind a spacer, and at index 0 for the
    // others. Reordering either tuner row means changing the index here.
    if (showTunerDisplay)
        readoutBoxArea = tunerRow.items[strings ? 1 : 0].currentBounds;
}

void ToneGenPage::fillStringsTunerBlock (juce::FlexBox& tunerRow, juce::FlexBox& tunerLine, juce::FlexBox& tunerBlock,
                                         juce::FlexBox& centsColumn, juce::FlexBox& infoColumn)
{
    // The readouts over a tuner bar kept clear of the page's edges.
    tunerRow.items.add (spacer (100, 0));
    tunerRow.items.add (item (20, 52, infoColumn).withFlex (0.8f));
    tunerRow.items.add (item (20, 32, centsColumn).withFlex (1));
    tunerRow.items.add (spacer (10, 0).withFlex (1.2f));
    tunerRow.items.add (spacer (100, 0));
    // With its margins each spacer takes 64, so the bar starts and ends that far inside the line.
    tunerLine.items.add (spacer (60, 20).withMargin (2));
    tunerLine.items.add (item (100, 45, *pitchTunerBar).withFlex (1));
    tunerLine.items.add (spacer (60, 20).withMargin (2));
    // The two lines need 60 + 45 = 105 of the 110 the caller reserves; the bar's line takes the
    // rest.
    tunerBlock.items.add (item (100, 60, tunerRow));
    tunerBlock.items.add (item (100, 45, tunerLine).withFlex (1));
}

juce::FlexBox ToneGenPage::padsTunerBlock (juce::FlexBox& tunerRow, juce::FlexBox& centsColumn, juce::FlexBox& infoColumn)
{
    // The readouts beside the tuner bar, on one line; the block refers to tunerRow, not to itself,
    // so it may be returned by value.
    tunerRow.items.add (item (20, 52, infoColumn).withFlex (1));
    tunerRow.items.add (item (20, 32, centsColumn).withFlex (1));
    auto block = row();
    block.items.add (spacer (110, 0));
    // The bar grows twice as fast as the readouts. In a block 1000 wide, 574 remain after the
    // spacers and minimum widths, which makes the readouts about 291 wide and the bar about 483.
    block.items.add (item (100, 45, tunerRow).withFlex (1));
    block.items.add (item (100, 45, *pitchTunerBar).withFlex (2));
    block.items.add (spacer (116, 0));
    return block;
}

// Everything shares one row to leave the height to the play area. There is no microphone in it,
// matching the condition in setPlayTypeVisibility that hides that button here.
void ToneGenPage::addWidePadControls (juce::FlexBox& controls, juce::FlexBox& controlRow, juce::FlexBox& mainArea,
                                      juce::FlexBox& quick, bool showQuick)
{
    // One row of the pad toggles, the choosers and the mode over the play area.
    controlRow.items.add (spacer (50, 10));
    addPadToggles (controlRow, 60, 36, 10);
    controlRow.items.add (item (60, 36, *chooseInstrumentButton).withFlex (2).withMargin (2));
    controlRow.items.add (item (60, 36, *transpositionButton).withFlex (1).withMargin (2));
    if (showQuick)
    {
        controlRow.items.add (item (44.0f * (float) quickTransposeButtons.size(), 36, quick).withFlex (1).withMaxWidth (480));
        controlRow.items.add (spacer (3, 10));
    }
    controlRow.items.add (item (60, 36, *modeButton).withMargin (2));

    controls.items.add (item (80, 44, controlRow).withMargin (2));
    controls.items.add (item (80, 12, mainArea).withFlex (1).withMargin (1));
}

// Runs after the layout because it reads the new bounds of the tuner bar and of the sustain
// button.
void ToneGenPage::placeOtherTypesInfo()
{
    hiddenInfoLabel->setBounds (pitchTunerBar->getBounds());

    // Strings are left out because their layout does not place the sustain button, so its bounds
    // would be no guide for the label.
    if (playType != tonePlayStrings)
    {
        topInfoLabel->setJustificationType (juce::Justification::centredLeft);
        // Starts at the sustain button and reaches to the middle of the tuner bar, or has no width
        // if the button lies to the right of it.
        topInfoLabel->setBounds (susButton->getX(), susButton->getY() - 16,
                                 juce::jmax (0, pitchTunerBar->getBounds().getCentreX() - susButton->getX()), 14);
    }

    // Either button may be absent, in which case nothing is shown or moved.
    if (keyboardOptionsButton != nullptr && temperamentButton != nullptr)
    {
        const bool show = tallLayout && playType == tonePlayKeyboard;
        keyboardOptionsButton->setVisible (show);
        keyboardOptionsButton->setBounds (temperamentButton->getX() + 2, temperamentButton->getBottom() + 10, 40, 40);
    }
}

// Positions the labels and small buttons that are not in any flex box of the main layout, each
// relative to a control that is. Here area is the page without the sidebar.
void ToneGenPage::placeCaptions (juce::Rectangle<int> area)
{
    const auto caption = [] (juce::Component& button, juce::Label& top, juce::Label& value)
    {
        // The button is split at its middle and 4 are kept free at the top and the bottom. For a
        // button at y 100 with height 50, the caption runs from 104 to 125 and the value from 125
        // to 146.
        const auto b = button.getBounds();
        top.setBounds (b.getX(), b.getY() + 4, b.getWidth(), b.getHeight() / 2 - 4);
        value.setBounds (b.getX(), b.getCentreY(), b.getWidth(), b.getHeight() / 2 - 4);
    };

    caption (*chooseInstrumentButton, *instrumentStaticLabel, *instrumentLabel);
    caption (*transpositionButton, *transpositionStaticLabel, *transposeLabel);
    caption (*chooseStringTuningButton, *tuningStaticLabel, *tuningLabel);
    caption (*modeButton, *skillLabel, *rangeLabel);

    if (isFullPage)
    {
        const auto t = temperamentButton->getBounds();
        temperamentStaticLabel->setBounds (t.getX(), t.getY() + 4, t.getWidth(), t.getHeight() / 2 - 4);
        temperamentLabel->setBounds (t.getX(), t.getCentreY(), t.getWidth(), t.getHeight() / 2 - 4);
        const auto m = metronomeToggleButton->getBounds();
        // Starts at the page's own corner, not at area, so it spans the full width even beside an
        // open sidebar and reaches down to the lower edge of the metronome button.
        tempoFlasher->setBounds (0, 0, getWidth(), m.getBottom());
        metroStaticLabel->setBounds (m.getX(), m.getY() + 4, m.getWidth(), m.getHeight() / 2 - 4);
        tempoLabel->setBounds (m.getX(), m.getCentreY(), m.getWidth(), m.getHeight() / 2 - 4);
        keyNoteLabel->setBounds (t.getX() + 4, t.getBottom() + 2, juce::jmax (60, t.getWidth()), 16);

        if (tallLayout)
        {
            vibratoButton->setBounds (area.getRight() - 46, m.getBottom() + 10, 42, 42);
            targetTunerButton->setBounds (area.getX() + 4, t.getBottom() + 16, 48, 48);
        }
        else
        {
            vibratoButton->setBounds (area.getX() + 1, t.getBottom() + 40, 42, 42);
            targetTunerButton->setBounds (area.getX() + 4, t.getBottom() + 6, 48, 48);
        }

        tapStatsLabel->setBounds (pitchStatsBar->getBounds());
    }
    else
    {
        // These belong to the top row, which exists only on a full page. The loop runs after
        // setPlayTypeVisibility and so has the last word on the labels both of them touch.
        for (auto* c : std::initializer_list<juce::Component*> { temperamentLabel.get(), temperamentStaticLabel.get(), metroStaticLabel.get(),
                                                                  tempoLabel.get(), vibratoButton.get(), keyNoteLabel.get(),
                                                                  pitchStatsBar.get(), tapStatsLabel.get(), totalDurationLabel.get() })
            c->setVisible (false);
    }

    const auto mic = micButton->getBounds();
    // Sits directly above the microphone with 1 between them; the key follow button continues the
    // line to the right.
    holdFirstButton->setBounds (mic.getX(), mic.getY() - 41, mic.getWidth(), 40);
    keyFollowButton->setBounds (holdFirstButton->getRight(), holdFirstButton->getY(), 50, holdFirstButton->getHeight());

    auto intervals = row();
    for (auto& b : intervalButtons)
        intervals.items.add (item (20, 20, *b).withFlex (1));
    // The row leaves 15 free at the bottom for the info label. Beside a microphone 50 high the
    // buttons get 35, and the label begins 36 down and ends at 48.
    intervals.performLayout (juce::Rectangle<int> (mic.getRight(), mic.getY(), 144, juce::jmax (0, mic.getHeight() - 15)));
    // Reads the first and the third button, so at least three must exist. The label is twice as
    // wide as the span of those three.
    intervalInfoLabel->setBounds (intervalButtons[0]->getX(), intervalButtons[0]->getBottom() + 1,
                                  2 * (intervalButtons[2]->getRight() - intervalButtons[0]->getX()), 12);
    const int besideHold = mic.getX() + holdFirstButton->getWidth();
    // The key follow button takes the first 50 beyond the hold button, so an offset of 60 leaves
    // 10 between it and the image; the label follows right behind the image.
    recommendedImage->setBounds (besideHold + 60, mic.getY() - 30, 20, 20);
    recommendedLabel->setBounds (besideHold + 80, mic.getY() - 30, 90, 20);

    if (playType != tonePlayWheel)
    {
        // The readouts of these play types sit beside the tuner bar.
        sharpFlatLabel->setVisible (false);
    }
}

// Derives text sizes from the current label bounds, with the note name's size n also setting those
// of the accidental and the octave number.
void ToneGenPage::rescaleFonts()
{
    const auto height = [] (juce::Label& l, float h)
    {
        // Changes only the height on a copy of the label's font, which keeps its typeface and
        // style.
        auto f = l.getFont();
        f.setHeight ((float) nearestInt (h));
        l.setFont (f);
    };

    // The width sets the size, with a floor of 12, but the cap from the height is applied last and
    // wins. A label of 60 by 100 gives 72, from the smaller of 72 and 80; at a height of 10 the
    // size is 8 despite the floor.
    const float n = (float) nearestInt (juce::jmin (juce::jmax (1.2f * (float) noteNameLabel->getWidth(), 12.0f),
                                                    0.8f * (float) noteNameLabel->getHeight()));
    // The whole font is replaced, not just its height, so that the typeface follows the naming
    // system in use at each layout.
    if (QuorAudio::isJapaneseNamingSystem())
        noteNameLabel->setFont (makeCjkFont().withHeight (n));
    else
        noteNameLabel->setFont (juce::Font (n, juce::Font::plain));

    // Tied to n so the three parts of the note keep their proportions: with n at 72 these become
    // 47 and 36.
    height (*sharpFlatLabel, 0.65f * n);
    height (*octaveNumLabel, 0.5f * n);
    // A third of the width, but at least 6, and again capped by the height: 90 by 40 gives 30,
    // since the cap is 32.
    height (*centsOffsetLabel, juce::jmin (juce::jmax ((float) centsOffsetLabel->getWidth() / 3.0f, 6.0f),
                                           0.8f * (float) centsOffsetLabel->getHeight()));

    // For these the height alone counts, so a frequency label 20 high gets text of 16.
    for (auto* l : { equalCentsOffsetLabel.get(), centsStaticLabel.get(), topTemperamentLabel.get(), transposeInfoLabel.get(),
                     aRefLabel.get(), hertzLabel.get(), octaveButtonNumLabel.get() })
        height (*l, 0.8f * (float) l->getHeight());

    height (*octaveStaticLabel, 0.6f * (float) octaveStaticLabel->getHeight());
    height (*sustainStaticLabel, 0.7f * (float) sustainStaticLabel->getHeight());
}
