#pragma once

#include <juce_core/juce_core.h>

class ZVConfig;

/** The kinds of daily practice goal: the overall goal and the four activity goals, each an
    int setting of the configuration where 0 means no goal.

    Every function that maps a kind throws std::runtime_error ("unknown goal enum value") for
    a value outside 0 to 4; the views only ever construct valid kinds.
*/
namespace StatsGoalKind
{
    enum Kind : int
    {
        Daily = 0,      ///< minutes of practice
        Metronome = 1,  ///< minutes of metronome use
        Sound = 2,      ///< minutes of tone-generator use
        Recording = 3,  ///< a number of recordings
        Analysis = 4    ///< minutes on the analysis page
    };

    constexpr bool isValid (int kind) noexcept  { return kind >= Daily && kind <= Analysis; }

    /** The steps the goal chooser offers: 1 for Recording, 5 (minutes) for the others. */
    int goalStep (int kind);

    /** The value, a blank and its translated unit, singular when the value is exactly 1:
        "15 mins" (shortUnits), "15 minutes", "1 recording" (recordings have no short form). */
    juce::String formatGoal (int kind, int value, bool shortUnits);

    /** The goal's setting in config, by reference. */
    int& goalSetting (int kind, ZVConfig& config);
    const int& goalSetting (int kind, const ZVConfig& config);
}
