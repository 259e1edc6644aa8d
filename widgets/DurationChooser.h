#pragma once

#include "DurationListModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** Picks a duration as hours (0-23), minutes and seconds (0-59) from three narrow scrolling
    lists, each followed by its unit. A click in a list reports the whole duration in seconds;
    the chooser never yields zero (all zeros become 1 second). */
class DurationChooser : public juce::Component
{
public:
    DurationChooser();
    ~DurationChooser() override;

    /** Shows a duration (below 1 second shows 1 second) without reporting it. */
    void setDuration (double seconds);
    /** Reads the three lists after a click and reports the duration. */
    void updateFromLists();

    double getDuration() const noexcept { return durationSeconds; }
    juce::ListBox& getHoursList() noexcept { return hoursList; }
    juce::ListBox& getMinutesList() noexcept { return minutesList; }
    juce::ListBox& getSecondsList() noexcept { return secondsList; }

    void paint (juce::Graphics&) override {}
    void resized() override;

    /** Told the new duration in seconds after a click. */
    std::function<void (double)> onDurationChanged;
    int hours = 0, minutes = 0, seconds = 0;

private:
    double durationSeconds = 0.0;
    juce::ListBox secondsList, minutesList, hoursList;
    juce::Label secLabel, minLabel, hourLabel;
    std::unique_ptr<DurationListModel> secondsModel, minutesModel, hoursModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DurationChooser)
};
