#pragma once

#include "app/ViewContext.h"
#include "pages/stats/SessionStatsCircle.h"
#include "pages/stats/StatsSetPracticeGoalButton.h"
#include "pages/stats/StopwatchIconLabel.h"

#include <memory>

/** One activity's card of the statistics overview: the practice circle wearing that
    activity's accessory and ring, the activity's name, the time spent, the number of uses and
    the activity's daily goal. The Record row shows the number of recordings where the others
    show their time, and the recorded time below it; the Analysis row shows no count.

    Filled from a StatsPeriodSummary; it queries nothing itself. Message thread only.
*/
class StatsAggregatedResultsRow : public juce::Component
{
public:
    /** kind: StatsGoalKind::Metronome, Sound, Recording or Analysis. */
    StatsAggregatedResultsRow (ViewContext context, int kind);

    /** Shows the range's figures of the row's activity. */
    void setData (const StatsPeriodSummary& data);

    int getKind() const noexcept                          { return kind; }
    const juce::Label& getTitleLabel() const noexcept     { return titleLabel; }
    const juce::Label& getTimeLabel() const noexcept      { return *timeLabel; }
    const juce::Label& getCountLabel() const noexcept     { return countLabel; }
    StatsSetPracticeGoalButton& getGoalButton() noexcept  { return goalButton; }
    SessionStatsCircle& getCircle() noexcept              { return circle; }

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The card look the overview's rows and bars share: a dark rounded rectangle with a
        thin outline, lighter while highlighted. */
    static void paintCard (juce::Graphics& g, juce::Rectangle<float> bounds, bool highlighted);

private:
    const int kind;
    juce::Label titleLabel;
    std::unique_ptr<juce::Label> timeLabel;
    juce::Label countLabel;
    StatsSetPracticeGoalButton goalButton;
    SessionStatsCircle circle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatsAggregatedResultsRow)
};
