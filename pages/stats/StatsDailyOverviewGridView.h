#pragma once

#include "app/ViewContext.h"
#include "pages/stats/SessionStatsCircle.h"
#include "pages/stats/StatsSetPracticeGoalButton.h"
#include "pages/stats/StatsTotalTimeLabel.h"

/** The summary block of the statistics overview for one range of days: the dates, the number
    of sessions, the total practice time, the overall daily goal and the large practice circle
    with its goal rings. The circle is half transparent while the range holds no practice.

    Filled from a StatsPeriodSummary; it queries nothing itself. Message thread only.
*/
class StatsDailyOverviewGridView : public juce::Component
{
public:
    explicit StatsDailyOverviewGridView (ViewContext context);

    /** Shows the range's figures. */
    void setData (const StatsPeriodSummary& data);

    const juce::Label& getDateLabel() const noexcept              { return dateLabel; }
    const juce::Label& getSessionsLabel() const noexcept          { return sessionsLabel; }
    const StatsTotalTimeLabel& getTotalTimeLabel() const noexcept { return totalTime; }
    StatsSetPracticeGoalButton& getGoalButton() noexcept          { return goalButton; }
    SessionStatsCircle& getCircle() noexcept                      { return circle; }

    void resized() override;

private:
    juce::Label dateLabel, sessionsLabel;
    StatsTotalTimeLabel totalTime;
    StatsSetPracticeGoalButton goalButton;
    SessionStatsCircle circle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatsDailyOverviewGridView)
};
