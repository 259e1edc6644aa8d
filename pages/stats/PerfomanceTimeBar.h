#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The performance-time column of a session list row: a bar filled to the note's share of the
    range between the shortest and the longest note, with the time written across it.
*/
class PerfomanceTimeBar : public juce::Component
{
public:
    PerfomanceTimeBar() = default;

    /** Stores the time and the fill fraction (0..1) and repaints. The text is "<1 s" under a
        second, else the seconds rounded to the nearest integer (halves to even) and " s". */
    void setValues (float seconds, float fraction);

    float getFraction() const noexcept           { return fraction; }
    float getSeconds() const noexcept            { return seconds; }
    const juce::String& getText() const noexcept { return text; }

    /** The colour of the filled part. */
    static constexpr juce::uint32 barColour = 0xb266ccff;

    void paint (juce::Graphics&) override;

private:
    float fraction = 1.0f;
    float seconds = 0.0f;
    juce::String text { "<1 s" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerfomanceTimeBar)
};
