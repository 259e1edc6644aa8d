#pragma once

#include "app/ViewContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** The small overlay of a running metronome count-in: a caption, the current count as a
    large number or spoken word, and a bar through the count-in. It keeps no timer: its hosts
    poll it (updateCountIn) from their display timers. A tap hides it until the next count-in.
*/
class CountInView : public juce::Component
{
public:
    /** Shows the count-in of the context's metronome. */
    explicit CountInView (ViewContext context);
    ~CountInView() override;

    /** What the overlay shows of the metronome's count-in. */
    struct CountInState
    {
        bool wanted = false;       ///< the visual count-in is on, the metronome runs and its count-in plays
        int beat = 0;              ///< the count-in beat now playing, from 1
        int beatsPerBar = 4;
        int kind = 0;              ///< 0: bars, 1: beats, 2: eighths
        int bars = 1, beats = 4, altBeats = 8;
        std::vector<int> voiceCodes;
    };

    /** The polling entry point: reads the metronome and shows, updates or hides the overlay. */
    void updateCountIn();
    /** The same step with a given state (the metronome's, or a test's). */
    void updateCountIn (const CountInState& state);

    void setProgress (float fraction);
    float getProgress() const noexcept { return progress; }
    juce::Label& getCountLabel() noexcept { return *countLabel; }
    juce::Component& getProgressFill() noexcept { return *progressFillComponent; }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** The engine's state as the overlay reads it. */
    static CountInState readMetronome (const ViewContext& context);

private:
    const ViewContext context;
    std::unique_ptr<juce::Label> titleLabel, countLabel;
    std::unique_ptr<juce::Component> progressArea, progressTrackComponent, progressFillComponent;
    juce::FlexBox layout;
    int lastCountIndex = -1;
    bool dismissedByTap = false;
    float progress = 0.0f;
};
