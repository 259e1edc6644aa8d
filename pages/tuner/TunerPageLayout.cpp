// The tuner page's two layouts (portrait: readouts above the face; landscape: readouts
// beside it) and its painting.

#include "pages/tuner/TunerPage.h"

#include "app/AppState.h"

namespace
{
    constexpr int margin = 10;
    constexpr int footerHeight = 34;

    juce::Font boldFont (float height)  { return juce::Font (height, juce::Font::bold); }
}

void TunerPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff101317));

    if (! readoutPanel.isEmpty())
    {
        g.setColour (juce::Colour (0xff1a2028));
        g.fillRoundedRectangle (readoutPanel, 10.0f);
        g.setColour (juce::Colour (0xff2a3440));
        g.drawRoundedRectangle (readoutPanel.reduced (0.5f), 10.0f, 1.0f);
    }
}

void TunerPage::layoutReadouts (juce::Rectangle<int> area, bool landscape)
{
    readoutPanel = area.toFloat();
    auto inner = area.reduced (margin, margin / 2);

    // Note name with its accidental and octave to the right; cents below (portrait) or
    // beside (landscape) with its unit; then frequency and equal-tempered offset.
    auto noteRow = landscape ? inner.removeFromTop (inner.getHeight() * 45 / 100)
                             : inner.removeFromLeft (inner.getWidth() * 52 / 100);
    const int noteHeight = juce::jmin (noteRow.getHeight(), noteRow.getWidth() * 3 / 4);
    auto noteArea = noteRow.withSizeKeepingCentre (noteRow.getWidth(), noteHeight);
    auto suffix = noteArea.removeFromRight (noteArea.getWidth() * 30 / 100);
    noteNameLabel.setBounds (noteArea);
    const int n = TunerPageMetrics::noteNameFontHeight (noteArea.getWidth(), noteArea.getHeight());
    noteNameLabel.setFont (boldFont ((float) n));
    sharpFlatLabel.setBounds (suffix.removeFromTop (suffix.getHeight() / 2).withTrimmedTop (noteHeight / 10));
    octaveNumLabel.setBounds (suffix.withTrimmedBottom (noteHeight / 10));
    // The accidental and octave follow the note name's size, not their own boxes.
    sharpFlatLabel.setFont (boldFont ((float) TunerPageMetrics::sharpFlatFontHeight (n)));
    octaveNumLabel.setFont (juce::Font ((float) TunerPageMetrics::octaveFontHeight (n)));

    auto details = inner;
    const int lineHeight = juce::jlimit (14, 26, details.getHeight() / 4);
    auto smallRow = details.removeFromBottom (lineHeight);
    auto centsRow = details;
    const int centsHeight = juce::jmin (centsRow.getHeight(), centsRow.getWidth() / 3);
    centsRow = centsRow.withSizeKeepingCentre (centsRow.getWidth(), centsHeight);
    centsOffsetLabel.setBounds (centsRow.removeFromLeft (centsRow.getWidth() * 68 / 100));
    centsOffsetLabel.setFont (boldFont ((float) TunerPageMetrics::centsFontHeight (centsOffsetLabel.getWidth(), centsOffsetLabel.getHeight())));
    centsStaticLabel.setBounds (centsRow.withTrimmedLeft (6).withSizeKeepingCentre (centsRow.getWidth() - 6, juce::jlimit (12, 24, centsHeight / 3)));
    centsStaticLabel.setFont (juce::Font ((float) TunerPageMetrics::centsStaticFontHeight (centsStaticLabel.getHeight())));

    hertzLabel.setBounds (smallRow.removeFromLeft (smallRow.getWidth() / 2).withTrimmedRight (8));
    hertzLabel.setFont (juce::Font ((float) TunerPageMetrics::hertzFontHeight (hertzLabel.getHeight())));
    equalCentsOffsetLabel.setBounds (smallRow.withTrimmedLeft (8));
    equalCentsOffsetLabel.setFont (juce::Font ((float) TunerPageMetrics::smallLabelFontHeight (equalCentsOffsetLabel.getHeight())));
}

void TunerPage::layoutHeader (juce::Rectangle<int>& area)
{
    // The metronome button sits in the top-right corner, the flasher behind the whole header.
    auto header = area.removeFromTop (metrics.headerHeight);
    auto mb = header.removeFromRight (juce::jlimit (60, 120, header.getWidth() / 5));
    header.removeFromRight (6);
    metronomeButton.setBounds (mb);
    metroStaticLabel.setBounds (mb.getX(), mb.getY() + 2, mb.getWidth(), mb.getHeight() / 2);
    metroTempoLabel.setBounds (mb.getX(), mb.getY() + mb.getHeight() / 2, mb.getWidth(), mb.getHeight() / 2);
    tempoFlasher.setBounds (metrics.inset, 0, getWidth(), mb.getBottom());

    const int gap = 6;
    auto styleArea = header.removeFromRight (juce::jmin (90, header.getWidth() / 6));
    styleButton.setBounds (styleArea.withTrimmedLeft (gap));
    const int w = header.getWidth() / 4;
    referenceButton.setBounds (header.removeFromLeft (w).withTrimmedRight (gap));
    transposeButton.setBounds (header.removeFromLeft (w).withTrimmedRight (gap));
    temperamentButton.setBounds (header.removeFromLeft (w).withTrimmedRight (gap));
    modeButton.setBounds (header.withTrimmedRight (gap));
    area.removeFromTop (margin);
}

void TunerPage::layoutQuickTranspose (juce::Rectangle<int> row)
{
    const int w = row.getWidth() / 4;

    for (auto& b : quickTransposeButtons)
        b->setBounds (row.removeFromLeft (w).reduced (2));
}

void TunerPage::resized()
{
    const auto& config = AppState::getInstance()->config;
    metrics = TunerPageMetrics::compute (getWidth(), getHeight(), sidebarShown, showHeaderControls && config.show_time_streaks,
                                         config.show_transpose_quick);

    for (auto& b : quickTransposeButtons)
        b->setVisible (metrics.quickShown);

    if (sidebarShown)
        recordSidebar.setBounds (0, 0, metrics.inset, getHeight());

    recordingInfoLabel.setBounds (metrics.inset + 30, getHeight() - 18, getWidth() - metrics.inset - 60, 16);

    auto area = getLocalBounds().withTrimmedLeft (metrics.inset).reduced (margin);

    if (area.isEmpty())
        return;

    const bool landscape = ! metrics.portrait;

    if (showHeaderControls)
        layoutHeader (area);

    // The recording hint peeks in under the header and rests just off the left edge.
    recHintPeekBounds = { 4, styleButton.getBottom() + 2, 55, 48 };
    recHintRestBounds = recHintPeekBounds.translated (-60, 0);

    if (! recHintLabel.isVisible())
        recHintLabel.setBounds (recHintRestBounds);

    // Footer: in-tune statistics with the group duration, and the level.
    auto footer = area.removeFromBottom (footerHeight);
    levelLabel.setFont (juce::Font (15.0f));
    levelLabel.setBounds (footer.removeFromRight (70));
    totalDurationLabel.setFont (juce::Font (15.0f));
    totalDurationLabel.setBounds (footer.removeFromRight (64).withTrimmedLeft (8));
    statsBar.setBounds (footer.reduced (0, 6));
    tapStatsLabel.setFont (juce::Font (13.0f));
    tapStatsLabel.setBounds (statsBar.getBounds());
    area.removeFromBottom (margin / 2);

    if (timeCounterLabel.isVisible())
    {
        // Practice time and streak under the statistics (the row only exists with the header).
        auto practice = area.removeFromBottom (metrics.statsHeight - 50);
        streakDaysLabel.setBounds (practice.removeFromRight (juce::jmax (34, practice.getWidth() / 6)));
        timeCounterLabel.setBounds (practice);
    }

    if (metrics.quickShown)
    {
        layoutQuickTranspose (area.removeFromBottom (44));
        area.removeFromBottom (margin / 2);
    }

    if (! showHeaderControls)
    {
        settingsLabel.setFont (juce::Font (14.0f));
        settingsLabel.setBounds (area.removeFromBottom (22));
    }

    juce::Rectangle<int> face;

    if (landscape)
    {
        auto readouts = area.removeFromLeft (area.getWidth() * 42 / 100);
        area.removeFromLeft (margin);
        layoutReadouts (readouts, true);
        face = area;
    }
    else
    {
        auto readouts = area.removeFromTop (juce::jmax (110, area.getHeight() * 30 / 100));
        area.removeFromTop (margin);
        layoutReadouts (readouts, false);
        face = area;
    }

    targetView.setBounds (face);

    // The bar keeps a playable height in the middle of the face area.
    tunerBar.setBounds (face.withSizeKeepingCentre (face.getWidth(), juce::jmin (face.getHeight(), juce::jmax (120, face.getHeight() / 2))));
    tunerBar.updateLayout();
}
