/*
 * Builds, fills and lays out the card of one activity. The kind given to the constructor never
 * changes, and it decides the title, the type of the time label and which part of a summary
 * setData reads. Until the first setData the labels show placeholder texts, while the goal button
 * gets its kind once and takes nothing from the summary. Painting goes through the static
 * paintCard, so other components can draw the same background without owning a row.
 */
#include "pages/stats/StatsAggregatedResultsRow.h"

#include "app/stats/StatsCountText.h"
#include "pages/stats/StatsGoalKind.h"

#include <stdexcept>

namespace
{
    // Daily has no case here, so it throws like an unknown number. As this runs in the
    // constructor's initialiser list, a row of any other kind than the four activities is never
    // built.
    juce::String titleOf (int kind)
    {
        switch (kind)
        {
            case StatsGoalKind::Metronome:  return juce::translate ("Metronome");
            case StatsGoalKind::Sound:      return juce::translate ("Sound");
            case StatsGoalKind::Recording:  return juce::translate ("Record");
            case StatsGoalKind::Analysis:   return juce::translate ("Analysis");
            default:                        throw std::runtime_error ("unknown goal enum value");
        }
    }

    // Must not throw, so the last activity is the default; titleOf has already refused every kind
    // that is not an activity.
    int accessoryOf (int kind) noexcept
    {
        switch (kind)
        {
            case StatsGoalKind::Metronome:  return SessionStatsCircle::metronome;
            case StatsGoalKind::Sound:      return SessionStatsCircle::sound;
            case StatsGoalKind::Recording:  return SessionStatsCircle::recording;
            default:                        return SessionStatsCircle::analysis;
        }
    }
} // namespace

StatsAggregatedResultsRow::StatsAggregatedResultsRow (ViewContext context, int goalKind)
    : kind (goalKind),
      titleLabel ({}, titleOf (goalKind)),
      // Recordings are counted where the other rows show a duration: no stopwatch there.
      timeLabel (goalKind == StatsGoalKind::Recording ? std::make_unique<juce::Label>() : std::make_unique<StopwatchIconLabel>()),
      countLabel ({}, "10 uses"),
      goalButton (context, 1, goalKind),
      circle (context.config(), true, goalKind, false)
{
    titleLabel.setFont (juce::Font (18.0f));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    timeLabel->setFont (juce::Font (16.0f));
    timeLabel->setJustificationType (juce::Justification::centredRight);
    timeLabel->setText ("2m 17s", juce::dontSendNotification);
    countLabel.setFont (juce::Font (14.0f));
    countLabel.setJustificationType (juce::Justification::topLeft);

    // Every activity's circle wears its accessory, even on a day without that activity.
    circle.setForcedAccessories (true);
    circle.setAccessoryFlags (accessoryOf (kind));

    // Later children lie in front, so the time label is painted over the title label, whose cells
    // it shares. The row keeps ownership of all five.
    for (auto* c : std::initializer_list<juce::Component*> { &circle, &titleLabel, timeLabel.get(), &countLabel, &goalButton })
        addAndMakeVisible (c);
}

void StatsAggregatedResultsRow::setData (const StatsPeriodSummary& data)
{
    circle.setData (data);
    circle.setAccessoryFlags (accessoryOf (kind));
    circle.updateLayout();

    // Both start empty: the analysis case sets no count, which clears the "10 uses" placeholder
    // from that row.
    juce::String time, count;

    switch (kind)
    {
        case StatsGoalKind::Metronome:
            time = formatDuration (data.metronome.total_duration);
            count = formatCountPlural (data.metronome.run_count, "use");
            break;
        case StatsGoalKind::Sound:
            time = formatDuration (data.tones.duration);
            count = formatCountPlural (data.tones.group_count, "use");
            break;
        case StatsGoalKind::Recording:
            time = formatCountPlural (data.recordings.recording_count, "recording");
            count = formatDuration (data.recordings.total_duration);
            break;
        // Only Analysis gets here, since the constructor throws for anything else.
        default:
            time = formatDuration (data.sessions.analysis_page_duration);
            break;
    }

    timeLabel->setText (time, juce::dontSendNotification);
    countLabel.setText (count, juce::dontSendNotification);
}

// The corners outside the 8 px radius stay unpainted, so a component using this as its whole
// background must not be declared opaque.
void StatsAggregatedResultsRow::paintCard (juce::Graphics& g, juce::Rectangle<float> bounds, bool highlighted)
{
    constexpr float cornerRadius = 8.0f;
    g.setColour (juce::Colour (highlighted ? 0xff2a2a4a : 0xff1a1a1a));
    g.fillRoundedRectangle (bounds, cornerRadius);
    g.setColour (juce::Colour (0xff333333));
    g.drawRoundedRectangle (bounds, cornerRadius, 1.0f);
}

void StatsAggregatedResultsRow::paint (juce::Graphics& g)
{
    paintCard (g, getLocalBounds().toFloat(), false);
}

void StatsAggregatedResultsRow::resized()
{
    using Track = juce::Grid::TrackInfo;
    using juce::operator""_fr;
    using juce::operator""_px;

    juce::Grid grid;
    grid.templateColumns = { Track (80_px), Track (1_fr), Track (100_px) };
    grid.templateRows = { Track (20_px), Track (1_fr) };
    grid.columnGap = grid.rowGap = juce::Grid::Px (6);
    // Areas are given as start row, start column, end row, end column, counted from 1 with the end
    // excluded. The circle fills both rows of column 1. Title and time both span columns 2 and 3
    // of the first row and stay apart only by their left and right justification.
    grid.items = {
        juce::GridItem (circle).withArea (1, 1, 3, 2),
        juce::GridItem (titleLabel).withArea (1, 2, 2, 4),
        juce::GridItem (*timeLabel).withArea (1, 2, 2, 4),
        juce::GridItem (countLabel).withArea (2, 2),
        juce::GridItem (goalButton).withArea (2, 3)
    };

    // 4 px in at the sides, 6 at top and bottom, and 8 more off the right.
    const int w = juce::jmax (getWidth() - 8, 0), h = juce::jmax (getHeight() - 12, 0);
    // A card of 300 by 80 gives w = 292 and h = 68, so the grid covers x 4 to 288 and y 6 to 74,
    // and the middle column gets 284 - 80 - 100 - 12 = 92. The clamps keep a tiny card from
    // producing negative sizes.
    grid.performLayout ({ 4, 6, juce::jmax (w - 8, 0), h });
}
