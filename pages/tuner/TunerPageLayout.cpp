// The tuner page's two layouts (portrait: readouts above the face; landscape: readouts
// beside it) and its painting.

#include "pages/tuner/TunerPage.h"

namespace
{
    constexpr int margin = 10;
    constexpr int headerHeight = 40;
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
    noteNameLabel.setFont (boldFont ((float) noteHeight * 0.92f));
    noteNameLabel.setBounds (noteArea);
    sharpFlatLabel.setFont (boldFont ((float) noteHeight * 0.42f));
    sharpFlatLabel.setBounds (suffix.removeFromTop (suffix.getHeight() / 2).withTrimmedTop (noteHeight / 10));
    octaveNumLabel.setFont (juce::Font ((float) noteHeight * 0.36f));
    octaveNumLabel.setBounds (suffix.withTrimmedBottom (noteHeight / 10));

    auto details = inner;
    const int lineHeight = juce::jlimit (14, 26, details.getHeight() / 4);
    auto smallRow = details.removeFromBottom (lineHeight);
    auto centsRow = details;
    const int centsHeight = juce::jmin (centsRow.getHeight(), centsRow.getWidth() / 3);
    centsRow = centsRow.withSizeKeepingCentre (centsRow.getWidth(), centsHeight);
    centsOffsetLabel.setFont (boldFont ((float) centsHeight * 0.8f));
    centsOffsetLabel.setBounds (centsRow.removeFromLeft (centsRow.getWidth() * 68 / 100));
    centsStaticLabel.setFont (juce::Font ((float) centsHeight * 0.32f));
    centsStaticLabel.setBounds (centsRow.withTrimmedLeft (6));

    hertzLabel.setFont (juce::Font ((float) lineHeight * 0.9f));
    hertzLabel.setBounds (smallRow.removeFromLeft (smallRow.getWidth() / 2).withTrimmedRight (8));
    equalCentsOffsetLabel.setFont (juce::Font ((float) lineHeight * 0.9f));
    equalCentsOffsetLabel.setBounds (smallRow.withTrimmedLeft (8));
}

void TunerPage::resized()
{
    auto area = getLocalBounds().reduced (margin);

    if (area.isEmpty())
        return;

    const bool landscape = getWidth() > getHeight() * 6 / 5;

    if (showHeaderControls)
    {
        auto header = area.removeFromTop (headerHeight);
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
