#pragma once

#include "app/ViewContext.h"
#include "widgets/QuorSlider.h"

/** The "Pitch Stats Options" panel: how quickly the tuner's pitch and duration tracker resets
    when no playing is detected. Two presets, Fast and Slow, each keep their own reset time;
    the slider edits the time of the preset in use.

    It edits its context's ZVConfig in place ("pitch_stats_fast_reset", "pitch_stats_fast_reset_time",
    "pitch_stats_slow_reset_time") and hands every change to the live tuner at once
    (TunerSettingsHooks). It keeps no copy and has no close button of its own: its call-out
    box closes it.
*/
class PitchStatsOptionsView : public juce::Component,
                              private juce::Button::Listener,
                              private juce::Slider::Listener
{
public:
    explicit PitchStatsOptionsView (ViewContext context);
    ~PitchStatsOptionsView() override;

    /** Re-reads the settings into the buttons and the slider. */
    void updateState();

    /** The panel's size in a main component of this size. */
    static juce::Rectangle<int> getSizeFor (juce::Rectangle<int> mainComponentBounds);

    void resized() override;
    void paint (juce::Graphics&) override {}

    juce::TextButton& getFastButton() noexcept      { return fastButton; }
    juce::TextButton& getSlowButton() noexcept      { return slowButton; }
    QuorSlider& getSlider() noexcept                { return slider; }
    const juce::TextEditor& getExplanation() const  { return explanation; }

private:
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    ZVConfig& config() const noexcept  { return context.config(); }

    const ViewContext context;

    juce::Label title, heading;
    juce::TextButton fastButton, slowButton;
    QuorSlider slider;
    juce::TextEditor explanation;
    juce::FlexBox mainColumn, titleRow, presetRow, sliderRow, textRow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchStatsOptionsView)
};
