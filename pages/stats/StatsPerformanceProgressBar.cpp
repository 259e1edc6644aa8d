/*
 * Shows how well a span of practice was in tune, as a bar between two rows of text, and opens the
 * session page for that span. The owner pushes figures in through setSummary, which also keeps the
 * span; the base class turns a release over the card into a call of tapped, which hands the stored
 * span to the controller. Until the first setSummary the labels hold placeholder texts and the
 * span is 0 to 0.
 */
#include "pages/stats/StatsPerformanceProgressBar.h"

#include "app/ActionBridge.h"
#include "app/stats/StatsCountText.h"

StatsPerformanceProgressBar::StatsPerformanceProgressBar (ViewContext c, bool thisSession)
    : context (c), isThisSession (thisSession),
      titleLabel ({}, thisSession ? juce::translate ("This Session Active Performance") : juce::translate ("All Active Performance")),
      durationLabel ({}, "14s"),
      countLabel ({}, "20 tuned passages"),
      hintLabel ({}, juce::translate ("Tap for details"))
{
    titleLabel.setFont (juce::Font (18.0f));
    titleLabel.setJustificationType (juce::Justification::bottomLeft);
    durationLabel.setFont (juce::Font (16.0f));
    durationLabel.setJustificationType (juce::Justification::bottomRight);

    for (auto* label : { &countLabel, &hintLabel })
    {
        label->setFont (juce::Font (13.0f));
        label->setColour (juce::Label::textColourId, juce::Colour (0xffbdbdbd));
    }

    countLabel.setJustificationType (juce::Justification::topLeft);
    hintLabel.setJustificationType (juce::Justification::topRight);

    addClickThroughChildren ({ &titleLabel, &durationLabel, &pitchBar, &countLabel, &hintLabel });
}

void StatsPerformanceProgressBar::setSummary (const TuneHistorySummary& summary, double newStart, double newEnd)
{
    pitchBar.setRatios (summary.in_tune_ratio, summary.out_tune_ratio, summary.far_out_tune_ratio);
    pitchBar.updateSegments();
    countLabel.setText (formatCountPlural (summary.group_count, "tuned passage"), juce::dontSendNotification);
    durationLabel.setText (formatDuration (summary.active_duration), juce::dontSendNotification);
    start = newStart;
    end = newEnd;
}

// With the chevron invisible, the base class's paint drops the pressed highlight. A release still
// reaches tapped, where the page check decides whether something opens.
void StatsPerformanceProgressBar::hideTapHint()
{
    hintLabel.setVisible (false);
    chevron.setVisible (false);
    repaint();
}

void StatsPerformanceProgressBar::resized()
{
    using Track = juce::Grid::TrackInfo;
    using juce::operator""_fr;
    using juce::operator""_px;

    const int w = getWidth(), h = getHeight();

    juce::Grid grid;
    grid.templateColumns = { Track (2_fr), Track (1_fr) };
    grid.templateRows = { Track (24_px), Track (1_fr), Track (16_px) };
    grid.rowGap = juce::Grid::Px (4);
    grid.columnGap = juce::Grid::Px (0);
    grid.items = {
        juce::GridItem (titleLabel).withArea (1, 1),
        juce::GridItem (durationLabel).withArea (1, 2),
        juce::GridItem (pitchBar).withArea (2, 1, 3, 3),
        juce::GridItem (countLabel).withArea (3, 1),
        juce::GridItem (hintLabel).withArea (3, 2)
    };
    // A card of 320 by 80 gives the grid 288 by 76: columns of 192 and 96 pixels, and 76 - 24 - 16
    // - 2 * 4 = 28 pixels for the bar's row.
    grid.performLayout ({ 16, 2, juce::jmax (w - 32, 0), juce::jmax (h - 4, 0) });

    // Placed outside the grid and 8 pixels into it: the grid ends at w - 16, the chevron starts at
    // w - 24.
    chevron.setBounds (w - 24, h / 2 - 12, 24, 24);
}

// Does nothing unless the controller and both handlers are there. The final 0 stands where the
// timed event card passes its event's id.
void StatsPerformanceProgressBar::tapped()
{
    // Only the statistics page opens the session page from here: on the session page
    // itself the card is what that page shows.
    if (auto* controller = context.controller())
        if (controller->statsPageShowingHandler && controller->statsPageShowingHandler() && controller->sessionPageHandler)
            controller->sessionPageHandler (start, end, isThisSession, 0);
}
