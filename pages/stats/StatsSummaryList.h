#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Rows of a caption and a value under a title, on the program's dark background: the body of
    the statistics overlays. */
class StatsSummaryList : public juce::Component
{
public:
    struct Row
    {
        juce::String caption, value;
    };

    void setRows (const juce::String& title, juce::Array<Row> rows);
    const juce::Array<Row>& getRows() const noexcept { return rows; }
    const juce::String& getTitle() const noexcept { return title; }

    /** The height that shows every row. */
    int getContentHeight() const noexcept;

    void paint (juce::Graphics&) override;

    static constexpr int titleHeight = 44, rowHeight = 30;

private:
    juce::String title;
    juce::Array<Row> rows;
};

/** A duration as "1:02:05", "12:05" or "0:05". */
juce::String formatStatsDuration (double seconds);
