#pragma once

#include "app/stats/StatsRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The "Current Streak" row of the statistics overview: the caption, a lightning symbol, the
    streak's length in days and a disclosure chevron on a dark rounded band, inset by 12 % of
    the width on each side.

    A release of the mouse anywhere after a press on the row (also outside it) calls onClick;
    no child takes clicks, so a press on the labels, the symbol or the chevron counts too.
    Message thread only.
*/
class StatsStreakCounterView : public juce::Component
{
public:
    StatsStreakCounterView();

    /** Called on every mouse release of a press on the row; the overview opens the streaks panel. */
    std::function<void()> onClick;

    /** Whether the row belongs on screen: the shown range starts no earlier than the current
        streak. Set by setStreak; the overview reads it when it lays out. */
    bool showStreak = false;

    /** Takes the streak and the range's start from the figures: sets showStreak and the days
        text ("1 Day", "12 Days"). */
    void setStreak (const StatsPeriodSummary& data);

    const juce::Label& getCaption() const noexcept            { return caption; }
    const juce::Label& getDaysLabel() const noexcept          { return daysLabel; }
    const juce::ImageComponent& getStreakIcon() const noexcept { return streakIcon; }
    const juce::ImageComponent& getChevron() const noexcept   { return chevron; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    juce::Label caption;
    juce::ImageComponent streakIcon;
    juce::Label daysLabel;
    juce::ImageComponent chevron;
    const float sideInset = 0.12f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatsStreakCounterView)
};
