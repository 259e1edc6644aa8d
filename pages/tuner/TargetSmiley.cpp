/*
 * Paints a translucent green disc in the middle of the component and lays a smiling picture over
 * it while the note is in tune. The cents, hold progress and size are stored beforehand, and paint
 * combines them; applyFaceSettings supplies the half-widths that isInTune compares with.
 */
#include "pages/tuner/TargetSmiley.h"

#include "widgets/EmbeddedPictures.h"
#include "widgets/TunerModeThresholds.h"

#include <cmath>

TargetSmiley::TargetSmiley (ViewContext c)
    : context (c),
      smileImage (EmbeddedPictures::get ("smiley_png")),
      wideSmileImage (EmbeddedPictures::get ("smiley_wide_png"))
{
    setInterceptsMouseClicks (false, false);
}

TargetSmiley::~TargetSmiley() = default;

void TargetSmiley::applyFaceSettings (const ZVConfig& config, int instrumentMode)
{
    const auto mode = TunerModeThresholds::of (config, instrumentMode);
    rangeIndex = mode.rangeIndex;
    thresholds = mode.face;
}

bool TargetSmiley::isInTune (float c) const noexcept
{
    // Keeps the array index in range. With the initial thresholds, index 2 has a half-width of
    // 1.05: -1.0 is in tune, 1.05 is not.
    const auto index = (rangeIndex >= 1 && rangeIndex <= 3) ? rangeIndex : 0;
    return std::abs (c) < thresholds[(size_t) index];
}

void TargetSmiley::setFaceSize (float diameter)
{
    faceSize = diameter;
    repaint();
}

bool TargetSmiley::wantsFace() const
{
    // The switch is read from the configuration on each call, so a change shows at the next paint.
    return enabled && isInTune (cents) && context.config().show_smile;
}

void TargetSmiley::dotDiameterChanged (float previous)
{
    // The face lies over the whole target; the dot grows on every tick of a held note.
    if (faceSize > 0.0f)
        repaint();
    else
        repaint (discArea (previous).getUnion (discArea (dotDiameter)));
}

juce::Rectangle<int> TargetSmiley::discArea (float diameter) const noexcept
{
    // getUnion ignores an empty rectangle, so a dot growing from 0 repaints just its new area.
    if (diameter <= 0.0f)
        return {};

    // In a 100 by 100 component a diameter of 21 spans 39.5 to 60.5, is rounded out to 39 to 61
    // and widened to 38 to 62.
    return juce::Rectangle<float> ((float) getWidth() * 0.5f - diameter * 0.5f, (float) getHeight() * 0.5f - diameter * 0.5f,
                                   diameter, diameter)
        .getSmallestIntegerContainer()
        .expanded (1);
}

void TargetSmiley::paint (juce::Graphics& g)
{
    // Until the owner sets a size, the target view's dot gives it.
    const float size = faceSize > 0.0f ? faceSize : dotDiameter;
    if (size <= 0.0f)
        return;

    const juce::Rectangle<float> square ((float) getWidth() * 0.5f - size * 0.5f,
                                         (float) getHeight() * 0.5f - size * 0.5f,
                                         size, size);
    g.setColour (juce::Colour (0xcc00ff00));
    g.fillEllipse (square);

    if (! wantsFace())
        return;

    auto& picture = showsWideSmile() ? wideSmileImage : smileImage;
    picture.draw (g, square, juce::RectanglePlacement::stretchToFit);
}
