/*
 * Turns a goal number into its facts: setting, practised amount, colours and icon, each with a
 * fallback for numbers that are no goal. goalFraction joins the setting from the config with the
 * amount from the summary, and a result above 0 is what counts as progress.
 */
#include "pages/stats/PracticeGoal.h"

#include "app/ZVConfig.h"
#include "app/stats/StatsRecords.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    int goalSetting (int goal, const ZVConfig& config)
    {
        // goalFraction reads 0 as not set, so an invalid number ends there without reaching
        // StatsGoalKind's lookup.
        return PracticeGoal::isValid (goal) ? StatsGoalKind::goalSetting (goal, config) : 0;
    }

    double practisedSeconds (int goal, const StatsPeriodSummary& summary) noexcept
    {
        switch (goal)
        {
            case PracticeGoal::Total:      return summary.sessions.duration;
            case PracticeGoal::Metronome:  return summary.metronome.total_duration;
            case PracticeGoal::Sound:      return (double) summary.tones.duration;
            case PracticeGoal::Analysis:   return summary.sessions.analysis_page_duration;
            // Recording lands here too: it is counted, not timed, and goalFraction deals with it
            // before calling this.
            default:                       return 0.0;
        }
    }

    struct GoalColours
    {
        juce::uint32 start, end;
    };

    GoalColours coloursOf (int goal) noexcept
    {
        switch (goal)
        {
            case PracticeGoal::Metronome:  return { 0xff104dff, 0xff3a84ff };
            case PracticeGoal::Sound:      return { 0xff3a84ff, 0xff00ffff };
            case PracticeGoal::Recording:  return { 0xffff0000, 0xffff5300 };
            case PracticeGoal::Analysis:   return { 0xff5800ff, 0xffa622ff };
            default:                       return { 0xfffff000, 0xffefff2e };
        }
    }
} // namespace

float goalFraction (int goal, const StatsPeriodSummary& summary, const ZVConfig& config)
{
    const int setting = goalSetting (goal, config);

    // -1 keeps a goal that is not set apart from 0, a goal that is set but has no progress yet.
    if (! PracticeGoal::isValid (goal) || setting <= 0)
        return -1.0f;

    // The casts come before the division, so 3 recordings towards a goal of 2 give 1.5 and not 1.
    if (goal == PracticeGoal::Recording)
        return (float) summary.recordings.recording_count / (float) setting;

    // A goal of 30 minutes with 900 s practised gives 900 / 1800 = 0.5.
    return (float) (practisedSeconds (goal, summary) / ((double) setting * 60.0));
}

int countActivitiesWithProgress (const StatsPeriodSummary& summary, const ZVConfig& config)
{
    int count = 0;

    // The same test as in drawActivityGoalArc, so the count matches the rings drawGoalArcs draws
    // besides Total's.
    for (const int goal : { PracticeGoal::Sound, PracticeGoal::Recording, PracticeGoal::Metronome, PracticeGoal::Analysis })
        if (goalFraction (goal, summary, config) > 0.0f)
            ++count;

    return count;
}

juce::Colour goalArcStartColour (int goal) noexcept  { return juce::Colour (coloursOf (goal).start); }
juce::Colour goalArcEndColour (int goal) noexcept    { return juce::Colour (coloursOf (goal).end); }

juce::Image activityIcon (int goal)
{
    switch (goal)
    {
        case PracticeGoal::Total:      return EmbeddedPictures::get ("stopwatch_black_png");
        case PracticeGoal::Metronome:  return EmbeddedPictures::get ("metronome_white_png");
        case PracticeGoal::Sound:      return EmbeddedPictures::get ("hp_icon_black_png");
        case PracticeGoal::Recording:  return EmbeddedPictures::get ("mic_white_little_png");
        case PracticeGoal::Analysis:   return EmbeddedPictures::get ("glasses_white_png");
        default:                       return {};
    }
}
