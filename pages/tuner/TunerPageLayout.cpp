// The tuner page's layout: flex boxes for the header, the visual tuner and the readouts
// (portrait: readouts under the tuner; landscape: beside it), then the controls placed by
// hand around what the boxes produced, the readout fonts and the touch areas.

#include "pages/tuner/TunerPage.h"

#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"
#include "pages/common/ButtonLabelPlacement.h"
#include "pages/common/FlexItems.h"
#include "widgets/EmbeddedFonts.h"

namespace
{
    using Item = juce::FlexItem;

    using FlexItems::box;
    using FlexItems::item;
    using FlexItems::spacer;

    /** Nearest integer, halves to the even neighbour. */
    float nearestEven (float x) noexcept  { return (float) (int) std::nearbyint (x); }

    // Changes only the height and keeps the label's typeface and style. The floor of 1 covers
    // labels that still have no size, whose computed height would be 0.
    void setFontHeight (juce::Label& label, float height)
    {
        label.setFont (label.getFont().withHeight (juce::jmax (1.0f, height)));
    }
}

/** The flex boxes of one layout pass: an item of one box points at the boxes it holds, so
    they live together until the pass has placed everything. */
struct TunerPage::LayoutBoxes
{
    juce::FlexBox streakRow, statsBox, accidentalColumn, noteBox, centsBox, referenceBox, quickBox,
                  referenceColumn, optionBox, headerRow, column, row, readoutRow, readoutColumn;
};

// Runs in a fixed order: the metrics first, since the build methods read them, then the boxes,
// then one flex pass. Fonts, hand-placed controls and touch areas come last because they read the
// bounds that pass produced.
void TunerPage::resized()
{
    const auto& config = context.config();
    const int W = getWidth(), H = getHeight();

    metrics = TunerPageMetrics::compute (W, H, sidebarShown, config.show_time_streaks, config.show_transpose_quick);
    const bool portrait = metrics.portrait;
    const float hh = (float) metrics.headerHeight, sh = (float) metrics.statsHeight;

    if (sidebarShown)
        recordSidebar.setBounds (0, 0, metrics.inset, H);

    tunerStyleShown = config.tuner_page_tuner_style;
    optionView.setTunerStyle (tunerStyleShown, false);

    // Hidden buttons are also left out of the flex boxes, as buildReferenceBoxes() tests the same
    // flag, so the two can't disagree within a pass.
    for (auto& button : quickTransposeButtons)
        button->setVisible (metrics.quickShown);

    const auto content = juce::Rectangle<int> (metrics.inset, 0, W - metrics.inset, H);

    LayoutBoxes b;
    buildStatsBox (b, config.show_time_streaks);
    buildNoteAndCentsBoxes (b);
    buildReferenceBoxes (b, portrait);
    b.optionBox = box (juce::FlexBox::Direction::row);
    b.optionBox.items.add (item (optionView, 1.0f, 50.0f, 0.0f, 50.0f, 0.0f, 3.0f));
    buildHeaderRow (b, portrait, hh, sh);

    b.column = box (juce::FlexBox::Direction::column);
    b.row = box (juce::FlexBox::Direction::row);
    b.readoutRow = box (juce::FlexBox::Direction::row);
    b.readoutColumn = box (juce::FlexBox::Direction::column);
    b.column.items.add (item (b.headerRow, 0.0f, 80.0f, 0.0f, hh, hh));

    Item* statsItem = nullptr;
    Item* noteItem = nullptr;
    // Item 0 is the reference box alone, so the transposition touch area doesn't take in the quick
    // buttons. The pointer stays good only while nothing more is added to referenceColumn, since a
    // growing array may move its items.
    Item* referenceItem = &b.referenceColumn.items.getReference (0);

    if (portrait)
    {
        b.column.items.add (item (b.optionBox, 5.0f, 100.0f, 0.0f, 100.0f, 0.0f, 4.0f));
        b.column.items.add (spacer (0.0f, 100.0f, 30.0f));
        b.readoutRow.items.add (item (b.noteBox, 1.4f, 95.0f, 0.0f, 60.0f, 0.0f, 2.0f));
        b.readoutRow.items.add (item (b.centsBox, 1.0f, 80.0f, 0.0f, 60.0f, 0.0f, 2.0f));
        b.readoutRow.items.add (item (b.referenceColumn, 1.0f, 80.0f, 0.0f, 62.0f, 0.0f, 2.0f));
        b.column.items.add (item (b.readoutRow, 1.0f, 100.0f, 0.0f, 60.0f, 180.0f, 4.0f));
        // In portrait the statistics sit in the header after a spacer, and after the temperament
        // button when that is shown, hence item 2 or item 1. Adding an item in front of them in
        // buildHeaderRow() means changing these numbers.
        statsItem = &b.headerRow.items.getReference (showHeaderControls ? 2 : 1);
        // The pointers are taken after the last add to each array and refer to the items
        // themselves, not copies, because the flex pass writes currentBounds into the originals.
        noteItem = &b.readoutRow.items.getReference (0);
    }
    else
    {
        b.row.items.add (item (b.optionBox, 0.65f, 60.0f, 0.0f, 100.0f, 0.0f, 10.0f));
        b.readoutColumn.items.add (item (b.centsBox, 1.0f, 80.0f, 0.0f, 60.0f, 0.0f, 2.0f));
        b.readoutColumn.items.add (item (b.noteBox, 1.0f, 100.0f, 0.0f, 60.0f, 0.0f, 2.0f).withAlignSelf (Item::AlignSelf::stretch));
        b.readoutColumn.items.add (item (b.referenceColumn, 1.0f, 80.0f, 0.0f, 62.0f, 0.0f, 2.0f));
        b.row.items.add (item (b.readoutColumn, 0.15f, 60.0f, 200.0f, 60.0f, 0.0f, 4.0f));
        b.row.items.add (item (b.statsBox, 0.2f, 60.0f, 120.0f, sh, sh, 8.0f).withAlignSelf (Item::AlignSelf::center));
        // Landscape keeps the statistics in the row, after the tuner and the readouts, and the
        // note second in its column. Both indexes follow the order of the adds above.
        statsItem = &b.row.items.getReference (2);
        noteItem = &b.readoutColumn.items.getReference (1);
    }

    // Both boxes get the whole content area. In portrait the row is empty and its pass does
    // nothing; in landscape the column holds only the header, which shares the top of the area
    // with the row.
    b.column.performLayout (content);
    b.row.performLayout (content);

    applyReadoutFonts();
    layoutHandPlaced (content);
    keepTouchAreas (statsItem->currentBounds, noteItem->currentBounds, referenceItem->currentBounds);
}

//==============================================================================
void TunerPage::buildStatsBox (LayoutBoxes& b, bool showTimeStreaks)
{
    // The statistics: practice time and streak, the in-tune bar and the group duration.
    b.streakRow = box (juce::FlexBox::Direction::row);
    b.statsBox = box (juce::FlexBox::Direction::column);

    // This row is 20 high, the same amount by which statsHeight grows from 50 to 70 when the
    // streaks are shown. Without it the three components are in no box and keep their earlier
    // bounds.
    if (showTimeStreaks)
    {
        b.streakRow.items.add (item (timeCounterLabel, 1.0f, 34.0f, 0.0f, 18.0f, 0.0f));
        b.streakRow.items.add (item (streakIcon, 0.0f, 11.0f, 0.0f, 18.0f, 0.0f));
        b.streakRow.items.add (item (streakDaysLabel, 0.2f, 34.0f, 0.0f, 18.0f, 0.0f));
        b.statsBox.items.add (item (b.streakRow, 1.0f, 36.0f, 0.0f, 20.0f, 20.0f));
    }

    b.statsBox.items.add (item (statsBar, 1.0f, 36.0f, 0.0f, 22.0f, 22.0f));
    b.statsBox.items.add (item (totalDurationLabel, 1.0f, 36.0f, 0.0f, 18.0f, 18.0f, 2.0f));
}

// The accidental column is nested in the note box, so the box's bounds, which become the pitch
// wheel touch area, cover the note name, accidental and octave together.
void TunerPage::buildNoteAndCentsBoxes (LayoutBoxes& b)
{
    // Note name with its accidental and octave.
    b.accidentalColumn = box (juce::FlexBox::Direction::column);
    b.accidentalColumn.items.add (item (sharpFlatLabel, 1.0f, 20.0f, 0.0f, 20.0f, 0.0f));
    b.accidentalColumn.items.add (item (octaveNumLabel, 1.0f, 20.0f, 0.0f, 20.0f, 0.0f));
    b.noteBox = box (juce::FlexBox::Direction::row);
    b.noteBox.items.add (item (noteNameLabel, 4.0f, 60.0f, 0.0f, 60.0f, 0.0f));
    b.noteBox.items.add (item (b.accidentalColumn, 1.5f, 35.0f, 120.0f, 60.0f, 0.0f, 2.0f));

    b.centsBox = box (juce::FlexBox::Direction::column);
    b.centsBox.items.add (item (centsOffsetLabel, 3.0f, 20.0f, 0.0f, 30.0f, 0.0f));
    b.centsBox.items.add (item (centsStaticLabel, 1.0f, 20.0f, 0.0f, 12.0f, 24.0f));
    b.centsBox.items.add (item (equalCentsOffsetLabel, 1.0f, 20.0f, 0.0f, 12.0f, 18.0f));
    b.centsBox.items.add (spacer (1.0f, 20.0f, 5.0f));
}

void TunerPage::buildReferenceBoxes (LayoutBoxes& b, bool portrait)
{
    // Frequency, reference, temperament and transposition: the transposition area.
    b.referenceBox = box (juce::FlexBox::Direction::column);
    // Equal spacers at the top and bottom keep the four labels in the middle of the box.
    b.referenceBox.items.add (spacer (2.0f, 20.0f, 0.0f));
    b.referenceBox.items.add (item (hertzLabel, 1.0f, 20.0f, 0.0f, 20.0f, 22.0f, 1.0f));

    for (auto* l : { &aRefLabel, &topTemperamentLabel, &transposeLabel })
        b.referenceBox.items.add (item (*l, 1.0f, 20.0f, 0.0f, 15.0f, 20.0f, 1.0f));

    b.referenceBox.items.add (spacer (2.0f, 20.0f, 0.0f));

    // Quick transpositions, under the reference in portrait and beside it in landscape.
    b.quickBox = box (portrait ? juce::FlexBox::Direction::row : juce::FlexBox::Direction::column);
    // This item takes up no room but is item 0, so the buttons start at item 1.
    b.quickBox.items.add (Item().withWidth (0.0f).withMaxWidth (0.0f).withHeight (0.0f).withMaxHeight (0.0f).withFlex (0.0f, 0.0f));

    for (auto& button : quickTransposeButtons)
        b.quickBox.items.add (item (*button, 1.0f, 40.0f, 0.0f, 32.0f, 50.0f, 2.0f));

    b.referenceColumn = box (portrait ? juce::FlexBox::Direction::column : juce::FlexBox::Direction::row);
    // The reference box has to be added first, because resized() reads item 0 of this column as
    // the transposition area.
    b.referenceColumn.items.add (portrait ? item (b.referenceBox, 2.0f, 80.0f, 0.0f, 68.0f, 0.0f)
                                          : item (b.referenceBox, 1.0f, 80.0f, 0.0f, 62.0f, 0.0f));

    // When the buttons don't fit or aren't wanted, the quick box is built but joins no other box,
    // so it is never laid out.
    if (metrics.quickShown)
    {
        if (portrait)
        {
            b.referenceColumn.items.add (spacer (0.0f, 4.0f, 3.0f));
            b.referenceColumn.items.add (item (b.quickBox, 1.0f, 176.0f, 0.0f, 38.0f, 50.0f));
            b.referenceColumn.items.add (spacer (0.0f, 4.0f, 4.0f));
        }
        else
        {
            b.quickBox.items.add (spacer (1.0f, 2.0f, 0.0f));
            b.referenceColumn.items.add (spacer (0.0f, 4.0f, 4.0f));
            b.referenceColumn.items.add (item (b.quickBox, 0.0f, 50.0f, 0.0f, 32.0f, 0.0f));
        }
    }
}

// Without the header controls only spacers, and in portrait the statistics, are left. The row
// still keeps its height hh, so what follows it in the column doesn't move up.
void TunerPage::buildHeaderRow (LayoutBoxes& b, bool portrait, float hh, float sh)
{
    // The header: temperament button left, metronome button right (the statistics between
    // them in portrait).
    b.headerRow = box (juce::FlexBox::Direction::row);

    if (showHeaderControls)
        b.headerRow.items.add (portrait ? item (temperamentButton, 1.0f, 80.0f, 120.0f, 60.0f, hh)
                                        : item (temperamentButton, 1.0f, 60.0f, 120.0f, 60.0f, 0.0f));

    if (portrait)
    {
        b.headerRow.items.add (spacer (0.25f, 2.0f, 60.0f));
        b.headerRow.items.add (item (b.statsBox, 2.0f, 36.0f, 200.0f, sh, sh, 2.0f));
        b.headerRow.items.add (spacer (0.25f, 2.0f, 60.0f));
    }
    else
    {
        b.headerRow.items.add (spacer (2.0f, 10.0f, 60.0f));
    }

    if (showHeaderControls)
        b.headerRow.items.add (portrait ? item (metronomeButton, 1.0f, 80.0f, 120.0f, 60.0f, hh)
                                        : item (metronomeButton, 1.0f, 60.0f, 120.0f, 60.0f, 0.0f));
}

// Needs the labels' new sizes, so it runs after the flex pass. A note label of 100 by 50 gives n =
// min(100, 40) = 40, and from it 26 for the accidental and 20 for the octave; a width under 12
// counts as 12.
void TunerPage::applyReadoutFonts()
{
    // Readout fonts follow their new boxes; the accidental and octave follow the note name.
    const float n = nearestEven (juce::jmin ((float) juce::jmax (12, noteNameLabel.getWidth()), 0.8f * (float) noteNameLabel.getHeight()));

    // setFontHeight() would keep the label's present typeface, so the Japanese names get the CJK
    // font set outright, with the same floor of 1.
    if (isJapaneseNamingSystem())
        noteNameLabel.setFont (makeCjkFont().withHeight (juce::jmax (1.0f, n)));
    else
        setFontHeight (noteNameLabel, n);

    setFontHeight (sharpFlatLabel, nearestEven (0.65f * n));
    setFontHeight (octaveNumLabel, nearestEven (0.5f * n));
    setFontHeight (centsOffsetLabel, (float) TunerPageMetrics::centsFontHeight (centsOffsetLabel.getWidth(), centsOffsetLabel.getHeight()));
    setFontHeight (centsStaticLabel, nearestEven (0.8f * (float) centsStaticLabel.getHeight()));

    for (auto* l : { &topTemperamentLabel, &transposeLabel, &aRefLabel })
        setFontHeight (*l, nearestEven (0.75f * (float) l->getHeight()));

    setFontHeight (hertzLabel, nearestEven (0.82f * (float) hertzLabel.getHeight()));
}

void TunerPage::keepTouchAreas (juce::Rectangle<float> practice, juce::Rectangle<float> pitchWheel,
                                juce::Rectangle<float> transposition)
{
    // The practice highlight is drawn behind the statistics.
    if (practice != practiceArea)
    {
        // The old area is repainted before it is overwritten and the new one after, so no trace of
        // the highlight stays behind. The integer container rounds outwards to cover partly
        // touched pixels.
        repaint (practiceArea.getSmallestIntegerContainer());
        practiceArea = practice;
        repaint (practiceArea.getSmallestIntegerContainer());
    }

    pitchWheelArea = pitchWheel;
    transpositionArea = transposition;
}

bool TunerPage::isJapaneseNamingSystem() const
{
    const int system = context.shared().config.notation_type;
    // Both ends belong to the range: 17 and 22 pass, 16 and 23 don't.
    return system >= 17 && system <= 22;
}

// Places everything the flex boxes don't hold, measured from components they have just placed: the
// two header buttons, the note name, the statistics bar and the tuner view. Later lines also build
// on earlier ones here, so their order matters.
void TunerPage::layoutHandPlaced (const juce::Rectangle<int>& content)
{
    const int W = getWidth(), H = getHeight(), inset = content.getX();
    const bool portrait = metrics.portrait;
    const auto mb = metronomeButton.getBounds();
    const auto tb = temperamentButton.getBounds();

    if (showHeaderControls)
    {
        tempoFlasher.setBounds (inset, 0, W, mb.getHeight());
        // The right edge lands 4 inside the page, at W - 52 + 48 = W - 4. The mode button below
        // ends at the same place, W - 60 + 56.
        showPlayRecButton.setBounds (W - 52, mb.getBottom() + 8, 48, 48);
        ButtonLabelPlacement::placeMetronomeLabels (mb, metroStaticLabel, metroTempoLabel);
        ButtonLabelPlacement::placeTemperamentLabels (tb, temperamentStaticLabel, temperamentLabel, keyNoteLabel);
    }

    // Leaves 30 free on both sides of the content: with W = 400 and an inset of 44 the label runs
    // from 74 to 370.
    recordingInfoLabel.setBounds (inset + 30, H - 18, W - inset - 60, 16);
    playRecView.setBounds (content);

    // In portrait the 48 high buttons end exactly at the top of the note name; in landscape they
    // stand 10 above the bottom of the page.
    const int y0 = portrait ? noteNameLabel.getY() - 48 : H - 58;
    modeButton.setBounds (W - 60, y0, 56, 48);
    pitchRefButton.setBounds (inset + 4, y0, 48, 48);
    const auto pr = pitchRefButton.getBounds();

    if (showHeaderControls)
        tunerModeButton.setBounds (inset + 4, tb.getBottom() + (portrait ? 16 : 6), 48, 48);

    // Sits above the pitch reference button with a gap of 1, as it is 40 high and starts 41
    // higher.
    holdFirstButton.setBounds (pr.getX(), pr.getY() - 41, pr.getWidth(), 40);
    const auto hf = holdFirstButton.getBounds();

    auto intervals = juce::FlexBox();
    intervals.flexDirection = juce::FlexBox::Direction::row;

    for (auto& b : intervalButtons)
        intervals.items.add (juce::FlexItem (b).withFlex (1.0f).withMinWidth (20.0f).withMinHeight (20.0f));

    // The three buttons share 144 equally, 48 each. Taking 15 off the height leaves 33, so the
    // info label fits below: 33 + 1 + 12 = 46 of the 48.
    intervals.performLayout (juce::Rectangle<int> (pr.getRight(), pr.getY(), 144, pr.getHeight() - 15));
    const auto i1 = intervalButtons[0].getBounds(), i3 = intervalButtons[2].getBounds();
    intervalInfoLabel.setBounds (i1.getX(), i1.getBottom() + 1, 2 * (i3.getRight() - i1.getX()), 12);
    keyFollowButton.setBounds (hf.getRight(), hf.getY(), 50, hf.getHeight());
    // Counted from the left edge of pr, the key-follow button ends at 98, this image runs from 108
    // to 128, and the label beside it starts at 128.
    headphoneImage.setBounds (pr.getX() + 60 + hf.getWidth(), pr.getY() - 24, 20, 20);
    recommendedLabel.setBounds (pr.getX() + 80 + hf.getWidth(), pr.getY() - 20, 90, 20);

    // The recording hint hangs from tunerModeButton, so this has to follow the placing of that
    // button above.
    placeHints();

    ButtonLabelPlacement::placeSkillLabels (modeButton.getBounds(), skillModeLabel, skillRangeLabel);
    tapStatsLabel.setBounds (statsBar.getBounds());
    touchOverlay.setBounds (getLocalBounds());
    // The target view's bounds are relative to optionView, so they are converted to page
    // coordinates.
    smiley.setBounds (getLocalArea (&optionView, optionView.getTargetView().getBounds()));
    particles.setBounds (getLocalBounds());
}

void TunerPage::placeHints()
{
    // The recording hint peeks in under the tuner-mode button and rests just off the left
    // edge; the mixer hint slides in from the right under the metronome.
    recHintPeekBounds = { 4, tunerModeButton.getBottom() + 2, 55, 48 };
    // Moving by 60 puts the hint at x = -56, and with a width of 55 its right edge is at -1, just
    // out of sight.
    recHintRestBounds = recHintPeekBounds.translated (-60, 0);

    // A hint that is on show keeps its place, so a layout pass doesn't pull it away; only the
    // stored bounds change.
    if (! recHintLabel.isVisible())
        recHintLabel.setBounds (recHintRestBounds);

    if (showHeaderControls)
        mixerHintShownBounds = { getWidth() - 52, temperamentButton.getBottom() + 45, 48, 48 };

    // The resting place starts at W - 52 + 60 = W + 8, beyond the right edge.
    mixerHintRestBounds = mixerHintShownBounds.translated (60, 0);

    // A running animation is left to finish. Otherwise the hint stays only if it is visible and
    // already at the shown bounds worked out above; in other cases it goes to rest.
    if (! juce::Desktop::getInstance().getAnimator().isAnimating (&mixerHint))
        mixerHint.setBounds (mixerHint.isVisible() && mixerHint.getBounds() == mixerHintShownBounds ? mixerHintShownBounds
                                                                                                      : mixerHintRestBounds);
}
