#pragma once

#include "widgets/ZVTLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A horizontal bar of three segments, green, orange and red, whose widths are the shares of
    time spent in tune, out of tune and far out of tune, with the percentages written into the
    segments wide enough to hold them.

    Passive: the owner writes the shares (from the tuner's running ratios or stored statistics)
    and asks for an update.
*/
class PitchStatsBar : public juce::Component
{
public:
    PitchStatsBar();
    ~PitchStatsBar() override;

    /** Stores the three shares (any non-negative values; they are normalised) and updates. */
    void setRatios (float inTune, float outOfTune, float farOut);

    /** Stores whether wide segments show their percentage and updates. */
    void setShowPercentages (bool show);

    /** Sizes and labels the three segments from the current shares. */
    void updateSegments();

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label& getInTuneLabel() noexcept      { return inTuneLabel; }
    juce::Label& getOutOfTuneLabel() noexcept   { return outOfTuneLabel; }
    juce::Label& getFarOutLabel() noexcept      { return farOutLabel; }

    bool showPercentages = true;
    float inTuneRatio = 0.0f, outOfTuneRatio = 0.0f, farOutRatio = 0.0f;
    juce::Colour inTuneColour = juce::Colour::fromFloatRGBA (0.2f, 0.7f, 0.2f, 0.8f);
    juce::Colour outOfTuneColour = juce::Colour::fromFloatRGBA (0.8f, 0.5f, 0.1f, 0.8f);
    juce::Colour farOutColour = juce::Colour::fromFloatRGBA (0.7f, 0.2f, 0.2f, 0.8f);

private:
    ZVTLookAndFeel lookAndFeel;
    juce::Label inTuneLabel, outOfTuneLabel, farOutLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchStatsBar)
};
