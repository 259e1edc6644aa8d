/*
 * Shows one timed event on a card and opens the session page for it. setEvent fills the labels and
 * the bar from the record and keeps the event's span and id; a release over the card reaches
 * tapped through the base class, which passes those three on. Before setEvent the card holds
 * placeholder texts, an empty span and the id 0.
 */
#include "pages/stats/StatsTimedEventBar.h"

#include "app/ActionBridge.h"
#include "app/stats/StatsCalendar.h"
#include "app/stats/StatsCountText.h"

StatsTimedEventBar::StatsTimedEventBar (ViewContext c)
    : context (c),
      titleLabel ({}, juce::translate ("Timed Event")),
      durationLabel ({}, "14s"),
      timeLabel ({}, "20 tuned passages"),
      hintLabel ({}, juce::translate ("Tap for details"))
{
    titleLabel.setFont (juce::Font (15.0f));
    titleLabel.setJustificationType (juce::Justification::bottomLeft);
    durationLabel.setFont (juce::Font (14.0f));
    durationLabel.setJustificationType (juce::Justification::bottomRight);
    timeLabel.setFont (juce::Font (14.0f));
    timeLabel.setJustificationType (juce::Justification::topLeft);
    hintLabel.setFont (juce::Font (16.0f));
    hintLabel.setJustificationType (juce::Justification::topRight);

    for (auto* label : { &timeLabel, &hintLabel })
        label->setColour (juce::Label::textColourId, juce::Colour (0xffbdbdbd));

    addClickThroughChildren ({ &titleLabel, &durationLabel, &pitchBar, &timeLabel });

    // The hint stays hidden: the start time takes the whole bottom row.
    hintLabel.setInterceptsMouseClicks (false, false);
    addChildComponent (hintLabel);
}

void StatsTimedEventBar::setEvent (const TimedEventRecord& event)
{
    // An event without a name falls back to the general title.
    titleLabel.setText (event.name.empty() ? juce::translate ("Timed Event") : juce::String (event.name), juce::dontSendNotification);

    pitchBar.setRatios (event.tuning.in_tune_ratio, event.tuning.out_tune_ratio, event.tuning.far_out_tune_ratio);
    pitchBar.updateSegments();

    // An event that ends on another day (of any year) than it started says which day.
    const juce::Time started ((juce::int64) (event.start_timestamp * 1000.0));
    // The second taken off the end keeps an event that stops exactly at midnight on its starting
    // day: 23:00:00 to 00:00:00 compares 23:59:59 and shows the time alone. An end at 00:00:01
    // already falls on the next day and adds the date.
    const bool sameDay = StatsCalendar::localDate (event.end_timestamp - 1.0) == StatsCalendar::localDate (event.start_timestamp);
    timeLabel.setText (started.formatted (sameDay ? "%X" : "%x %X"), juce::dontSendNotification);

    durationLabel.setText (formatDuration (event.tuning.active_duration), juce::dontSendNotification);

    start = event.start_timestamp;
    end = event.end_timestamp;
    eventId = event.id;
}

void StatsTimedEventBar::resized()
{
    using Track = juce::Grid::TrackInfo;
    using juce::operator""_fr;
    using juce::operator""_px;

    const int w = getWidth(), h = getHeight();

    juce::Grid grid;
    grid.templateColumns = { Track (2_fr), Track (1_fr) };
    grid.templateRows = { Track (20_px), Track (1_fr), Track (16_px) };
    grid.rowGap = juce::Grid::Px (4);
    // The hint is left out of the grid, and the start time spans both columns of the last row,
    // which leaves room for a date.
    grid.items = {
        juce::GridItem (titleLabel).withArea (1, 1),
        juce::GridItem (durationLabel).withArea (1, 2),
        juce::GridItem (pitchBar).withArea (2, 1, 3, 3),
        juce::GridItem (timeLabel).withArea (3, 1, 4, 3)
    };
    // A card of 320 by 80 gives the grid 304 by 76, of which 76 - 20 - 16 - 2 * 4 = 32 pixels go
    // to the bar's row.
    grid.performLayout ({ 8, 2, juce::jmax (w - 16, 0), juce::jmax (h - 4, 0) });

    chevron.setBounds (w - 18, h / 2 - 9, 18, 18);
}

// Unlike the performance card, this one does not ask which page is showing. The false marks the
// span as not being the running session.
void StatsTimedEventBar::tapped()
{
    if (auto* controller = context.controller())
        if (controller->sessionPageHandler)
            controller->sessionPageHandler (start, end, false, eventId);
}
