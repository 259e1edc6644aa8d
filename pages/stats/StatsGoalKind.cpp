/*
 * Maps a goal kind to its step, its text and its configuration field, throwing the same error for
 * unknown kinds. Reading and writing a setting share one switch, so a new kind needs a case there
 * as well as a wider isValid.
 */
#include "pages/stats/StatsGoalKind.h"

#include "app/ZVConfig.h"

#include <stdexcept>
#include <utility>

namespace
{
    // Being noreturn, it can end the default case of goalSetting, which has no reference to
    // return.
    [[noreturn]] void unknownKind()
    {
        throw std::runtime_error ("unknown goal enum value");
    }
} // namespace

int StatsGoalKind::goalStep (int kind)
{
    if (! isValid (kind))
        unknownKind();

    return kind == Recording ? 1 : 5;
}

juce::String StatsGoalKind::formatGoal (int kind, int value, bool shortUnits)
{
    if (! isValid (kind))
        unknownKind();

    // Zero counts as plural: "0 mins".
    const bool one = value == 1;

    // The tables look texts up ignoring case, and "Recording" (a recording running) is taken:
    // the single recording is translated with its number.
    if (kind == Recording)
        return one ? juce::translate ("1 recording") : juce::String (value) + " " + juce::translate ("recordings");

    const auto unit = shortUnits ? (one ? juce::translate ("min") : juce::translate ("mins"))
                                 : (one ? juce::translate ("minute") : juce::translate ("minutes"));
    return juce::String (value) + " " + unit;
}

const int& StatsGoalKind::goalSetting (int kind, const ZVConfig& config)
{
    switch (kind)
    {
        case Daily:      return config.daily_goal_minutes_new;
        case Metronome:  return config.daily_met_goal_minutes;
        case Sound:      return config.daily_sound_goal_minutes;
        case Recording:  return config.daily_record_goal_count;
        case Analysis:   return config.daily_analysis_goal_minutes;
        default:         unknownKind();
    }
}

// as_const selects the const overload; without it this would call itself endlessly. The cast only
// removes the const added here, as config came in writable.
int& StatsGoalKind::goalSetting (int kind, ZVConfig& config)
{
    return const_cast<int&> (goalSetting (kind, std::as_const (config)));
}
