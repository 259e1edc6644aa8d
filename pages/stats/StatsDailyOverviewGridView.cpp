/*
 * Passes one summary to the labels, the total time and the circle, and places them with the circle
 * at the left and the texts and goal button in a fixed column at the right. The goal button is set
 * up once for the daily goal and is not touched by setData.
 */
#include "pages/stats/StatsDailyOverviewGridView.h"

#include "app/stats/StatsCountText.h"
#include "pages/stats/StatsGoalKind.h"

namespace
{
    // Any one positive duration is enough, but tones also need at least one group. A session
    // counted with no time (session_count 1, duration 0) is not practice by itself.
    bool hasPractice (const StatsPeriodSummary& d) noexcept
    {
        return (d.tones.group_count > 0 && d.tones.duration > 0.0f)
            || d.sessions.analysis_page_duration > 0.0 || d.sessions.duration > 0.0
            || d.metronome.total_duration > 0.0 || d.recordings.total_duration > 0.0;
    }
} // namespace

StatsDailyOverviewGridView::StatsDailyOverviewGridView (ViewContext context)
    : goalButton (context, 0, StatsGoalKind::Daily),
      circle (context.config(), true, std::nullopt, true)
{
    dateLabel.setFont (juce::Font (18.0f, juce::Font::bold));
    dateLabel.setJustificationType (juce::Justification::centredBottom);
    sessionsLabel.setFont (juce::Font (15.0f));
    sessionsLabel.setJustificationType (juce::Justification::centredBottom);
    circle.setAccessoryFlags (SessionStatsCircle::noAccessory);

    for (auto* c : std::initializer_list<juce::Component*> { &dateLabel, &sessionsLabel, &totalTime, &goalButton, &circle })
        addAndMakeVisible (c);
}

void StatsDailyOverviewGridView::setData (const StatsPeriodSummary& data)
{
    dateLabel.setText (data.range.toString(), juce::dontSendNotification);
    sessionsLabel.setText (formatCountPlural (data.sessions.session_count, "Session"), juce::dontSendNotification);
    totalTime.setTotalTime (data.sessions.duration);
    circle.setAlpha (hasPractice (data) ? 1.0f : 0.5f);
    circle.setData (data);
}

void StatsDailyOverviewGridView::resized()
{
    using Track = juce::Grid::TrackInfo;
    using juce::operator""_fr;
    using juce::operator""_px;

    juce::Grid grid;
    grid.templateColumns = { Track (1_fr), Track (115_px) };
    grid.templateRows = { Track (35_px), Track (1_fr), Track (60_px) };
    grid.columnGap = grid.rowGap = juce::Grid::Px (8);
    grid.items = {
        juce::GridItem (dateLabel).withArea (1, 1),
        juce::GridItem (circle).withArea (2, 1, 4, 2),
        juce::GridItem (sessionsLabel).withArea (1, 2),
        juce::GridItem (totalTime).withArea (2, 2),
        juce::GridItem (goalButton).withArea (3, 2)
    };
    // At 400 by 300 the grid is 360 wide: the left column gets 360 - 115 - 8 = 237 and the middle
    // row 300 - 95 - 16 = 189.
    grid.performLayout ({ 20, 0, juce::jmax (getWidth() - 40, 0), juce::jmax (getHeight(), 0) });

    // The circle is inset by 12 px after the layout, which has just set its bounds afresh, so
    // repeated resizing does not shrink it further.
    const auto c = circle.getBounds();
    circle.setBounds (c.getX() + 12, c.getY() + 12, juce::jmax (c.getWidth() - 24, 0), juce::jmax (c.getHeight() - 24, 0));
}
