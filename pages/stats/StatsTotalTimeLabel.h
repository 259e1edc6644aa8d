#pragma once

#include "pages/stats/StopwatchIconLabel.h"

/** The total practice time of the summary block: the caption "Total ZV" with its stopwatch
    over the duration, the two centred one above the other.
*/
class StatsTotalTimeLabel : public juce::Component
{
public:
    StatsTotalTimeLabel();

    /** Shows the duration as formatDuration writes it. */
    void setTotalTime (double seconds);

    const juce::Label& getCaption() const noexcept  { return caption; }
    const juce::Label& getValue() const noexcept    { return value; }

    void resized() override;

private:
    StopwatchIconLabel caption;
    juce::Label value;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatsTotalTimeLabel)
};
