#pragma once

#include "pages/stats/StatsGoalKind.h"

#include <juce_gui_basics/juce_gui_basics.h>

struct StatsPeriodSummary;
class ZVConfig;

/** The five daily practice goals, as the int the statistics views pass around; any other
    value is not a goal.

    The facts of each goal (its setting in the configuration, the practised amount it reads
    from a period's summary, its ring colours and its icon) are the free functions below.
    Message thread only.
*/
namespace PracticeGoal
{
    /** The goal kinds are StatsGoalKind's; Total is this code's name for its Daily. */
    using Kind = StatsGoalKind::Kind;
    using enum StatsGoalKind::Kind;
    inline constexpr Kind Total = StatsGoalKind::Daily;   ///< all practice: minutes of the sessions

    using StatsGoalKind::isValid;
}

/** How far the period's practice has come towards the goal: the practised seconds over the
    goal's minutes (for Recording, the recordings over the goal count). Not limited to 1.
    -1 for a value that is no goal, or a goal whose setting is 0 or less (not set). */
float goalFraction (int goal, const StatsPeriodSummary& summary, const ZVConfig& config);

/** How many of the activity goals (Sound, Recording, Metronome and Analysis; not Total) have
    a fraction above 0: 0 to 4. */
int countActivitiesWithProgress (const StatsPeriodSummary& summary, const ZVConfig& config);

/** The colour a goal's ring starts with; a value that is no goal gets Total's. */
juce::Colour goalArcStartColour (int goal) noexcept;

/** The colour a goal's ring reaches after one full turn; a value that is no goal gets Total's. */
juce::Colour goalArcEndColour (int goal) noexcept;

/** The goal's icon from the program's pictures, decoded once and then served from the image
    cache; a null image for a value that is no goal. */
juce::Image activityIcon (int goal);
