/*
 * Lays out the goal rings from the inside out: drawGoalArcs carries the radius from ring to ring
 * and moves it on only when drawActivityGoalArc reports that it drew one, using a temporary
 * GoalArc.
 */
#include "pages/stats/GoalArcs.h"

#include "pages/stats/PracticeGoal.h"

void initGoalArc (GoalArc& arc, int goal, float radius, float width, bool showIcon)
{
    arc.icon = activityIcon (goal);
    arc.colour = goalArcStartColour (goal);
    arc.radius = radius;
    arc.width = width;
    arc.showIcon = showIcon;
    arc.goal = goal;
}

bool drawActivityGoalArc (const GoalArcSizes& sizes, juce::Graphics& g, int goal, float radius,
                          const StatsPeriodSummary& summary, const ZVConfig& config, juce::Point<float> centre)
{
    if (! (goalFraction (goal, summary, config) > 0.0f))
        return false;

    GoalArc arc;
    initGoalArc (arc, goal, radius, sizes[1], true);
    arc.valid = true;
    arc.draw (g, summary, config, centre);
    return true;
}

void drawGoalArcs (const GoalArcSizes& sizes, juce::Graphics& g, const StatsPeriodSummary& summary,
                   const ZVConfig& config, juce::Point<float> centre)
{
    constexpr int order[] = { PracticeGoal::Sound, PracticeGoal::Recording, PracticeGoal::Metronome,
                              PracticeGoal::Analysis, PracticeGoal::Total };
    // With a circle of 100 and rings of 10 this is 57: the first ring covers 52 to 62, and the
    // next, at 69, begins at 64.
    float radius = 0.5f * sizes[0] + 0.5f * sizes[1] + 2.0f;

    for (const int goal : order)
        if (drawActivityGoalArc (sizes, g, goal, radius, summary, config, centre))
            radius += sizes[1] + 2.0f;
}
