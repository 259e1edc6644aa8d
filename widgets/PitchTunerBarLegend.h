#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The cents scale along the top and bottom edges of the tuner bar: tick marks from the centre
    outwards and signed cent labels where the spacing leaves room for them.

    The bar that owns it sets the two cent values for its display mode and repaints it with itself.
*/
class PitchTunerBarLegend : public juce::Component
{
public:
    PitchTunerBarLegend();

    void paint (juce::Graphics&) override;

    /** The number of divisions on each side of the centre for a legend of this width (1 to 4):
        as many as keep the ticks at least 24 pixels apart. */
    static int getDivisionsPerSide (float width);

    /** The value of tick j (1 = first tick away from the centre) on the right-hand side. */
    float getTickValue (int j, int divisions) const;

    /** Whether tick j of n carries labels with this spacing in pixels. */
    static bool isTickLabelled (int j, int divisions, float spacing);

    float outerCents = 40.0f;   ///< value shown at the outermost tick
    float innerCents = 4.0f;    ///< value of the first tick away from the centre, less one step
    float noteSquareDiameter = 0.0f;  ///< pixels; written by the bar
    juce::Font labelFont { 12.0f };
    juce::Colour labelColour = juce::Colour::fromFloatRGBA (0.8f, 0.8f, 0.8f, 1.0f);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchTunerBarLegend)
};
