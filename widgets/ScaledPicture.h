#pragma once

#include <juce_graphics/juce_graphics.h>

/** A picture that is resampled (and faded) once for the size, pixel scale and opacity it is
    drawn at, so that the repeated paints of a live view copy pixels instead of resampling the
    picture every time.
*/
class ScaledPicture
{
public:
    ScaledPicture() = default;
    explicit ScaledPicture (juce::Image picture) : source (std::move (picture)) {}

    /** Draws the picture placed within area (snapped to whole device pixels) at the given
        opacity; nothing for an empty picture. */
    void draw (juce::Graphics& g, juce::Rectangle<float> area, juce::RectanglePlacement placement, float opacity = 1.0f);

    const juce::Image& getSource() const noexcept  { return source; }

private:
    juce::Image source, scaled;
    float scaledOpacity = 1.0f;
};
