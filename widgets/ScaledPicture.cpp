/*
 * Keeps a resampled copy of the picture and draws it with one image pixel to each device pixel. A
 * new pixel size or opacity makes a new copy; a change of position alone does not.
 */
#include "widgets/ScaledPicture.h"

void ScaledPicture::draw (juce::Graphics& g, juce::Rectangle<float> area, juce::RectanglePlacement placement, float opacity)
{
    if (! source.isValid())
        return;

    const auto target = placement.appliedTo (source.getBounds().toFloat(), area);
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int w = juce::roundToInt (target.getWidth() * scale), h = juce::roundToInt (target.getHeight() * scale);

    if (w <= 0 || h <= 0)
        return;

    if (scaled.getWidth() != w || scaled.getHeight() != h || scaledOpacity != opacity)
    {
        scaled = source.rescaled (w, h, juce::Graphics::highResamplingQuality);

        if (opacity < 1.0f)
            scaled.multiplyAllAlphas (opacity);

        scaledOpacity = opacity;
    }

    // Snaps to a device pixel: at scale 2, 10.3 becomes 21 / 2 = 10.5.
    const float x = (float) juce::roundToInt (target.getX() * scale) / scale;
    const float y = (float) juce::roundToInt (target.getY() * scale) / scale;
    juce::Graphics::ScopedSaveState saved (g);
    // The cached pixels already carry the opacity; applying it here would fade them twice.
    g.setOpacity (1.0f);
    g.drawImageTransformed (scaled, juce::AffineTransform::scale (1.0f / scale).translated (x, y));
}
