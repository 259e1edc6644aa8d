#pragma once

#include "app/ViewContext.h"
#include "app/stats/StatsRecords.h"
#include "pages/stats/StatsTappableCard.h"
#include "pages/stats/StopwatchIconLabel.h"
#include "widgets/PitchStatsBar.h"

/** One timed practice event's card of the statistics overview: its name, its tuning shares
    as a bar, its active time and when it started (the time of day, or date and time for an
    event that runs into another day). A tap opens the session page for the event.

    Message thread only.
*/
class StatsTimedEventBar : public StatsTappableCard
{
public:
    explicit StatsTimedEventBar (ViewContext context);

    /** Shows the event with its own tuning summary and remembers its span and row. */
    void setEvent (const TimedEventRecord& event);

    double getStart() const noexcept                        { return start; }
    double getEnd() const noexcept                          { return end; }
    juce::int64 getEventId() const noexcept                 { return eventId; }
    const juce::Label& getTitleLabel() const noexcept       { return titleLabel; }
    const juce::Label& getDurationLabel() const noexcept    { return durationLabel; }
    const juce::Label& getTimeLabel() const noexcept        { return timeLabel; }
    const PitchStatsBar& getPitchBar() const noexcept       { return pitchBar; }

    void resized() override;

private:
    void tapped() override;

    const ViewContext context;
    juce::Label titleLabel;
    StopwatchIconLabel durationLabel;
    PitchStatsBar pitchBar;
    juce::Label timeLabel, hintLabel;
    double start = 0.0, end = 0.0;
    juce::int64 eventId = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatsTimedEventBar)
};
