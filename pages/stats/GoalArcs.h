#pragma once

#include "pages/stats/GoalArc.h"

#include <array>

// The daily goal rings drawn around the statistics circle.

/** The sizes the rings are laid out by: the diameter of the inner circle, then the ring width
    (pixels). */
using GoalArcSizes = std::array<float, 2>;

/** Prepares a descriptor for one goal: its icon and start colour, the radius, width and
    whether the icon is shown. Leaves valid as it was: the caller sets it. */
void initGoalArc (GoalArc& arc, int goal, float radius, float width, bool showIcon);

/** Draws the goal's ring at that radius, sizes[1] wide with its icon, when its fraction in the
    summary is above 0; true when it was drawn. */
bool drawActivityGoalArc (const GoalArcSizes& sizes, juce::Graphics& g, int goal, float radius,
                          const StatsPeriodSummary& summary, const ZVConfig& config, juce::Point<float> centre);

/** Draws every goal with progress as a ring around the inner circle, from the inside out
    Sound, Recording, Metronome, Analysis and Total, 2 pixels apart; the first lies 2 pixels
    outside the circle, and a goal without progress takes no space. */
void drawGoalArcs (const GoalArcSizes& sizes, juce::Graphics& g, const StatsPeriodSummary& summary,
                   const ZVConfig& config, juce::Point<float> centre);
