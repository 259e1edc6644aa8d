/*
 * Stacks a caption with a stopwatch over a formatted duration and centres the pair. The value
 * stays empty until setTotalTime is called.
 */
#include "pages/stats/StatsTotalTimeLabel.h"
#include "app/stats/StatsCountText.h"

StatsTotalTimeLabel::StatsTotalTimeLabel()
    : caption ({}, juce::translate ("Total ZV"))
{
    caption.setFont (juce::Font (16.0f));
    caption.setJustificationType (juce::Justification::centred);
    caption.setMinimumHorizontalScale (1.0f);   // never squeezed
    value.setFont (juce::Font (18.0f));
    value.setJustificationType (juce::Justification::centred);

    // The cast gives both list entries one pointer type; without it the list's element type could
    // not be deduced.
    for (auto* label : { static_cast<juce::Label*> (&caption), &value })
    {
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }
}

void StatsTotalTimeLabel::setTotalTime (double seconds)
{
    value.setText (formatDuration (seconds), juce::dontSendNotification);
}

void StatsTotalTimeLabel::resized()
{
    juce::FlexBox box;
    box.flexDirection = juce::FlexBox::Direction::column;
    box.justifyContent = juce::FlexBox::JustifyContent::center;
    box.items.add (juce::FlexItem (caption).withMinWidth (100.0f).withMinHeight (28.0f));
    box.items.add (juce::FlexItem (value).withMinWidth (100.0f).withMinHeight (24.0f));
    // The two items keep their minimum heights, 28 + 24 = 52, so a height of 72 leaves 10 pixels
    // above and below.
    box.performLayout (getLocalBounds());
}
