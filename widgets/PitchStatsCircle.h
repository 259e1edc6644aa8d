#pragma once

#include "widgets/QuorSmiley.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The shares of time in tune, out of tune and far out of tune as a green disc inside an
    orange and a red ring. The upper and lower halves of the rings are weighted separately (the
    time spent off on either side of the note): the dominant side reaches the edge, the other
    is drawn in proportion. At 80 % in tune and more the circle becomes a smiling face.

    Passive: the owner clears hidden, then writes the values.
*/
class PitchStatsCircle : public juce::Component
{
public:
    PitchStatsCircle();
    ~PitchStatsCircle() override;

    /** The shares (each limited to at most 1), two values kept but not drawn, and the weights of
        the upper and lower half. Redraws only when something changed. */
    void setValues (float inTune, float outOfTune, float farOut, float extraA, float extraB,
                    int upperWeight, int lowerWeight);

    /** While hidden nothing updates; hiding also hides the disc, the face and the rings. */
    void setHidden (bool shouldBeHidden);

    /** Rebuilds the disc, the four half rings and the face from the current values. */
    void updateDrawing();

    void paint (juce::Graphics&) override;
    void resized() override;

    QuorSmiley& getSmiley() noexcept                 { return smiley; }
    juce::DrawablePath& getDisc() noexcept           { return disc; }
    juce::DrawablePath& getUpperOutArc() noexcept    { return upperOutArc; }
    juce::DrawablePath& getUpperFarArc() noexcept    { return upperFarArc; }
    juce::DrawablePath& getLowerOutArc() noexcept    { return lowerOutArc; }
    juce::DrawablePath& getLowerFarArc() noexcept    { return lowerFarArc; }
    juce::Component& getRingHolder() noexcept        { return ringHolder; }

    juce::Colour inTuneColour = juce::Colour::fromFloatRGBA (0.2f, 0.7f, 0.2f, 1.0f);
    juce::Colour outOfTuneColour = juce::Colour::fromFloatRGBA (0.8f, 0.5f, 0.1f, 1.0f);
    juce::Colour farOutColour = juce::Colour::fromFloatRGBA (0.7f, 0.2f, 0.2f, 1.0f);
    float inTuneRatio = 0.0f, outOfTuneRatio = 0.0f, farOutRatio = 0.0f;
    float extraA = 0.0f, extraB = 0.0f;
    int lowerWeight = 0, upperWeight = 0;
    bool hidden = false;
    float centreX = 0.0f, centreY = 0.0f;

    /** The emphasis of the last drawing: opacities of the disc, the out-of-tune and the
        far-out arcs. */
    float discOpacity = 1.0f, outOpacity = 1.0f, farOpacity = 1.0f;

private:
    juce::Component ringHolder;
    juce::DrawablePath disc, upperOutArc, upperFarArc, lowerOutArc, lowerFarArc;
    QuorSmiley smiley;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchStatsCircle)
};
