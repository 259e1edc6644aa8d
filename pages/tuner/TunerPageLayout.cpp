// The tuner page's layout: flex boxes for the header, the visual tuner and the readouts
// (portrait: readouts under the tuner; landscape: beside it), then the controls placed by
// hand around what the boxes produced, the readout fonts and the touch areas.

#include "pages/tuner/TunerPage.h"

#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"
#include "widgets/EmbeddedFonts.h"

namespace
{
    using Item = juce::FlexItem;

    /** An item with grow g, width minW..maxW and height minH..maxH (0 max: none). */
    Item item (Item base, float g, float minW, float maxW, float minH, float maxH, float margin = 0.0f)
    {
        base = base.withFlex (g).withMinWidth (minW).withMinHeight (minH).withMargin (margin);

        if (maxW > 0.0f) base = base.withMaxWidth (maxW);
        if (maxH > 0.0f) base = base.withMaxHeight (maxH);

        return base;
    }

    Item item (juce::Component& c, float g, float minW, float maxW, float minH, float maxH, float margin = 0.0f)
    {
        return item (Item (c), g, minW, maxW, minH, maxH, margin);
    }

    Item item (juce::FlexBox& b, float g, float minW, float maxW, float minH, float maxH, float margin = 0.0f)
    {
        return item (Item (b), g, minW, maxW, minH, maxH, margin);
    }

    Item spacer (float g, float minW, float minH)  { return item (Item(), g, minW, 0.0f, minH, 0.0f); }

    juce::FlexBox box (juce::FlexBox::Direction direction)
    {
        juce::FlexBox b;
        b.flexDirection = direction;
        return b;
    }

    /** Nearest integer, halves to the even neighbour. */
    float nearestEven (float x) noexcept  { return (float) (int) std::nearbyint (x); }

    void setFontHeight (juce::Label& label, float height)
    {
        label.setFont (label.getFont().withHeight (juce::jmax (1.0f, height)));
    }
}

void TunerPage::resized()
{
    auto* state = &context.shared();
    const auto& config = state->config;
    const int W = getWidth(), H = getHeight();

    metrics = TunerPageMetrics::compute (W, H, sidebarShown, config.show_time_streaks, config.show_transpose_quick);
    const bool portrait = metrics.portrait;
    const float hh = (float) metrics.headerHeight, sh = (float) metrics.statsHeight;

    if (sidebarShown)
        recordSidebar.setBounds (0, 0, metrics.inset, H);

    tunerStyleShown = config.tuner_page_tuner_style;
    optionView.setTunerStyle (tunerStyleShown, false);

    for (auto& b : quickTransposeButtons)
        b->setVisible (metrics.quickShown);

    const auto content = juce::Rectangle<int> (metrics.inset, 0, W - metrics.inset, H);

    // The statistics: practice time and streak, the in-tune bar and the group duration.
    auto streakRow = box (juce::FlexBox::Direction::row);
    auto statsBox = box (juce::FlexBox::Direction::column);

    if (config.show_time_streaks)
    {
        streakRow.items.add (item (timeCounterLabel, 1.0f, 34.0f, 0.0f, 18.0f, 0.0f));
        streakRow.items.add (item (streakIcon, 0.0f, 11.0f, 0.0f, 18.0f, 0.0f));
        streakRow.items.add (item (streakDaysLabel, 0.2f, 34.0f, 0.0f, 18.0f, 0.0f));
        statsBox.items.add (item (streakRow, 1.0f, 36.0f, 0.0f, 20.0f, 20.0f));
    }

    statsBox.items.add (item (statsBar, 1.0f, 36.0f, 0.0f, 22.0f, 22.0f));
    statsBox.items.add (item (totalDurationLabel, 1.0f, 36.0f, 0.0f, 18.0f, 18.0f, 2.0f));

    // Note name with its accidental and octave.
    auto accidentalColumn = box (juce::FlexBox::Direction::column);
    accidentalColumn.items.add (item (sharpFlatLabel, 1.0f, 20.0f, 0.0f, 20.0f, 0.0f));
    accidentalColumn.items.add (item (octaveNumLabel, 1.0f, 20.0f, 0.0f, 20.0f, 0.0f));
    auto noteBox = box (juce::FlexBox::Direction::row);
    noteBox.items.add (item (noteNameLabel, 4.0f, 60.0f, 0.0f, 60.0f, 0.0f));
    noteBox.items.add (item (accidentalColumn, 1.5f, 35.0f, 120.0f, 60.0f, 0.0f, 2.0f));

    auto centsBox = box (juce::FlexBox::Direction::column);
    centsBox.items.add (item (centsOffsetLabel, 3.0f, 20.0f, 0.0f, 30.0f, 0.0f));
    centsBox.items.add (item (centsStaticLabel, 1.0f, 20.0f, 0.0f, 12.0f, 24.0f));
    centsBox.items.add (item (equalCentsOffsetLabel, 1.0f, 20.0f, 0.0f, 12.0f, 18.0f));
    centsBox.items.add (spacer (1.0f, 20.0f, 5.0f));

    // Frequency, reference, temperament and transposition: the transposition area.
    auto referenceBox = box (juce::FlexBox::Direction::column);
    referenceBox.items.add (spacer (2.0f, 20.0f, 0.0f));
    referenceBox.items.add (item (hertzLabel, 1.0f, 20.0f, 0.0f, 20.0f, 22.0f, 1.0f));

    for (auto* l : { &aRefLabel, &topTemperamentLabel, &transposeLabel })
        referenceBox.items.add (item (*l, 1.0f, 20.0f, 0.0f, 15.0f, 20.0f, 1.0f));

    referenceBox.items.add (spacer (2.0f, 20.0f, 0.0f));

    // Quick transpositions, under the reference in portrait and beside it in landscape.
    auto quickBox = box (portrait ? juce::FlexBox::Direction::row : juce::FlexBox::Direction::column);
    quickBox.items.add (Item().withWidth (0.0f).withMaxWidth (0.0f).withHeight (0.0f).withMaxHeight (0.0f).withFlex (0.0f, 0.0f));

    for (auto& b : quickTransposeButtons)
        quickBox.items.add (item (*b, 1.0f, 40.0f, 0.0f, 32.0f, 50.0f, 2.0f));

    auto referenceColumn = box (portrait ? juce::FlexBox::Direction::column : juce::FlexBox::Direction::row);
    referenceColumn.items.add (portrait ? item (referenceBox, 2.0f, 80.0f, 0.0f, 68.0f, 0.0f)
                                        : item (referenceBox, 1.0f, 80.0f, 0.0f, 62.0f, 0.0f));

    if (metrics.quickShown)
    {
        if (portrait)
        {
            referenceColumn.items.add (spacer (0.0f, 4.0f, 3.0f));
            referenceColumn.items.add (item (quickBox, 1.0f, 176.0f, 0.0f, 38.0f, 50.0f));
            referenceColumn.items.add (spacer (0.0f, 4.0f, 4.0f));
        }
        else
        {
            quickBox.items.add (spacer (1.0f, 2.0f, 0.0f));
            referenceColumn.items.add (spacer (0.0f, 4.0f, 4.0f));
            referenceColumn.items.add (item (quickBox, 0.0f, 50.0f, 0.0f, 32.0f, 0.0f));
        }
    }

    auto optionBox = box (juce::FlexBox::Direction::row);
    optionBox.items.add (item (optionView, 1.0f, 50.0f, 0.0f, 50.0f, 0.0f, 3.0f));

    // The header: temperament button left, metronome button right (the statistics between
    // them in portrait).
    auto headerRow = box (juce::FlexBox::Direction::row);

    if (showHeaderControls)
        headerRow.items.add (portrait ? item (temperamentButton, 1.0f, 80.0f, 120.0f, 60.0f, hh)
                                      : item (temperamentButton, 1.0f, 60.0f, 120.0f, 60.0f, 0.0f));

    if (portrait)
    {
        headerRow.items.add (spacer (0.25f, 2.0f, 60.0f));
        headerRow.items.add (item (statsBox, 2.0f, 36.0f, 200.0f, sh, sh, 2.0f));
        headerRow.items.add (spacer (0.25f, 2.0f, 60.0f));
    }
    else
    {
        headerRow.items.add (spacer (2.0f, 10.0f, 60.0f));
    }

    if (showHeaderControls)
        headerRow.items.add (portrait ? item (metronomeButton, 1.0f, 80.0f, 120.0f, 60.0f, hh)
                                      : item (metronomeButton, 1.0f, 60.0f, 120.0f, 60.0f, 0.0f));

    auto column = box (juce::FlexBox::Direction::column);
    auto row = box (juce::FlexBox::Direction::row);
    auto readoutRow = box (juce::FlexBox::Direction::row);
    auto readoutColumn = box (juce::FlexBox::Direction::column);
    column.items.add (item (headerRow, 0.0f, 80.0f, 0.0f, hh, hh));

    Item* statsItem = nullptr;
    Item* noteItem = nullptr;
    Item* referenceItem = &referenceColumn.items.getReference (0);

    if (portrait)
    {
        column.items.add (item (optionBox, 5.0f, 100.0f, 0.0f, 100.0f, 0.0f, 4.0f));
        column.items.add (spacer (0.0f, 100.0f, 30.0f));
        readoutRow.items.add (item (noteBox, 1.4f, 95.0f, 0.0f, 60.0f, 0.0f, 2.0f));
        readoutRow.items.add (item (centsBox, 1.0f, 80.0f, 0.0f, 60.0f, 0.0f, 2.0f));
        readoutRow.items.add (item (referenceColumn, 1.0f, 80.0f, 0.0f, 62.0f, 0.0f, 2.0f));
        column.items.add (item (readoutRow, 1.0f, 100.0f, 0.0f, 60.0f, 180.0f, 4.0f));
        statsItem = &headerRow.items.getReference (showHeaderControls ? 2 : 1);
        noteItem = &readoutRow.items.getReference (0);
    }
    else
    {
        row.items.add (item (optionBox, 0.65f, 60.0f, 0.0f, 100.0f, 0.0f, 10.0f));
        readoutColumn.items.add (item (centsBox, 1.0f, 80.0f, 0.0f, 60.0f, 0.0f, 2.0f));
        readoutColumn.items.add (item (noteBox, 1.0f, 100.0f, 0.0f, 60.0f, 0.0f, 2.0f).withAlignSelf (Item::AlignSelf::stretch));
        readoutColumn.items.add (item (referenceColumn, 1.0f, 80.0f, 0.0f, 62.0f, 0.0f, 2.0f));
        row.items.add (item (readoutColumn, 0.15f, 60.0f, 200.0f, 60.0f, 0.0f, 4.0f));
        row.items.add (item (statsBox, 0.2f, 60.0f, 120.0f, sh, sh, 8.0f).withAlignSelf (Item::AlignSelf::center));
        statsItem = &row.items.getReference (2);
        noteItem = &readoutColumn.items.getReference (1);
    }

    column.performLayout (content);
    row.performLayout (content);

    // Readout fonts follow their new boxes; the accidental and octave follow the note name.
    const float n = nearestEven (juce::jmin ((float) juce::jmax (12, noteNameLabel.getWidth()), 0.8f * (float) noteNameLabel.getHeight()));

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

    layoutHandPlaced (content);

    // The touch areas, and the practice highlight drawn behind the statistics.
    const auto newPractice = statsItem->currentBounds;

    if (newPractice != practiceArea)
    {
        repaint (practiceArea.getSmallestIntegerContainer());
        practiceArea = newPractice;
        repaint (practiceArea.getSmallestIntegerContainer());
    }

    pitchWheelArea = noteItem->currentBounds;
    transpositionArea = referenceItem->currentBounds;
}

bool TunerPage::isJapaneseNamingSystem() const
{
    const int system = context.shared().config.notation_type;
    return system >= 17 && system <= 22;
}

void TunerPage::layoutHandPlaced (const juce::Rectangle<int>& content)
{
    const int W = getWidth(), H = getHeight(), inset = content.getX();
    const bool portrait = metrics.portrait;
    const auto mb = metronomeButton.getBounds();
    const auto tb = temperamentButton.getBounds();

    if (showHeaderControls)
    {
        tempoFlasher.setBounds (inset, 0, W, mb.getHeight());
        showPlayRecButton.setBounds (W - 52, mb.getBottom() + 8, 48, 48);
        metroStaticLabel.setBounds (mb.getX(), mb.getY() + 2, mb.getWidth(), mb.getHeight() / 2);
        metroTempoLabel.setBounds (mb.getX(), mb.getY() + mb.getHeight() / 2, mb.getWidth(), mb.getHeight() / 2);
        const int t = juce::jmax (tb.getHeight() / 3, 16);
        temperamentStaticLabel.setBounds (tb.getX(), tb.getY(), tb.getWidth(), t);
        temperamentLabel.setBounds (tb.getX(), temperamentStaticLabel.getBottom(), tb.getWidth() - 10, t);
        keyNoteLabel.setBounds (tb.getX() + 1, temperamentLabel.getBottom(), (int) (tb.getWidth() * 0.6), t);
    }

    recordingInfoLabel.setBounds (inset + 30, H - 18, W - inset - 60, 16);

    const int y0 = portrait ? noteNameLabel.getY() - 48 : H - 58;
    modeButton.setBounds (W - 60, y0, 56, 48);
    pitchRefButton.setBounds (inset + 4, y0, 48, 48);
    const auto pr = pitchRefButton.getBounds();

    if (showHeaderControls)
        tunerModeButton.setBounds (inset + 4, tb.getBottom() + (portrait ? 16 : 6), 48, 48);

    holdFirstButton.setBounds (pr.getX(), pr.getY() - 41, pr.getWidth(), 40);
    const auto hf = holdFirstButton.getBounds();

    auto intervals = juce::FlexBox();
    intervals.flexDirection = juce::FlexBox::Direction::row;

    for (auto& b : intervalButtons)
        intervals.items.add (juce::FlexItem (b).withFlex (1.0f).withMinWidth (20.0f).withMinHeight (20.0f));

    intervals.performLayout (juce::Rectangle<int> (pr.getRight(), pr.getY(), 144, pr.getHeight() - 15));
    const auto i1 = intervalButtons[0].getBounds(), i3 = intervalButtons[2].getBounds();
    intervalInfoLabel.setBounds (i1.getX(), i1.getBottom() + 1, 2 * (i3.getRight() - i1.getX()), 12);
    keyFollowButton.setBounds (hf.getRight(), hf.getY(), 50, hf.getHeight());
    headphoneImage.setBounds (pr.getX() + 60 + hf.getWidth(), pr.getY() - 24, 20, 20);
    recommendedLabel.setBounds (pr.getX() + 80 + hf.getWidth(), pr.getY() - 20, 90, 20);

    placeHints();

    const auto md = modeButton.getBounds();
    skillModeLabel.setBounds (md.getX(), md.getY() + 4, md.getWidth(), md.getHeight() / 2 - 4);
    skillRangeLabel.setBounds (md.getX(), md.getY() + md.getHeight() / 2, md.getWidth(), md.getHeight() / 2 - 4);
    tapStatsLabel.setBounds (statsBar.getBounds());
    touchOverlay.setBounds (getLocalBounds());
    smiley.setBounds (getLocalArea (&optionView, optionView.getTargetView().getBounds()));
    particles.setBounds (getLocalBounds());
}

void TunerPage::placeHints()
{
    // The recording hint peeks in under the tuner-mode button and rests just off the left
    // edge; the mixer hint slides in from the right under the metronome.
    recHintPeekBounds = { 4, tunerModeButton.getBottom() + 2, 55, 48 };
    recHintRestBounds = recHintPeekBounds.translated (-60, 0);

    if (! recHintLabel.isVisible())
        recHintLabel.setBounds (recHintRestBounds);

    if (showHeaderControls)
        mixerHintShownBounds = { getWidth() - 52, temperamentButton.getBottom() + 45, 48, 48 };

    mixerHintRestBounds = mixerHintShownBounds.translated (60, 0);

    if (! juce::Desktop::getInstance().getAnimator().isAnimating (&mixerHint))
        mixerHint.setBounds (mixerHint.isVisible() && mixerHint.getBounds() == mixerHintShownBounds ? mixerHintShownBounds
                                                                                                      : mixerHintRestBounds);
}
