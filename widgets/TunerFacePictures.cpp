/*
 * Paints simple pictures in code and serves them by resource name, for use when no embedded
 * picture exists. A request goes through the picture store with a drawing callback. The callback
 * sorts the name into sign, bullseye or face, makes a cleared image of the size for that group,
 * and lets one of the helpers paint into it. The helpers work in fractions of the area they are
 * given, so they keep no state and do not depend on pixel sizes.
 */
#include "widgets/TunerFacePictures.h"

#include "widgets/EmbeddedPictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;

    const juce::Colour skin { 0xfff7c948 }, edge { 0xffd99a1e }, ink { 0xff4a2c10 };

    enum class Mouth { smile, wide, flat, thinking };

    // Everything is measured from the radius r, which is 0.46 of the width, so a 128 pixel image
    // gives r of about 58.9 and leaves a margin of about 5 pixels on each side. Only the width is
    // used, so the area is expected to be square.
    void drawFace (juce::Graphics& g, juce::Rectangle<float> area, Mouth mouth,
                   juce::Colour fill, juce::Colour rim, juce::Colour features)
    {
        const auto c = area.getCentre();
        const float r = area.getWidth() * 0.46f;
        g.setColour (fill);
        g.fillEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c));
        g.setColour (rim);
        // The rim is 0.08 r thick and its centre line is inset by half of that, so its outer edge
        // meets the edge of the filled disc instead of spilling over it.
        g.drawEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c).reduced (r * 0.04f), r * 0.08f);

        g.setColour (features);
        const float eyeY = c.y - r * 0.22f, eyeDx = r * 0.34f, w = r * 0.11f;
        g.fillEllipse (c.x - eyeDx - r * 0.1f, eyeY - r * 0.15f, r * 0.2f, r * 0.3f);
        g.fillEllipse (c.x + eyeDx - r * 0.1f, eyeY - r * 0.15f, r * 0.2f, r * 0.3f);

        const juce::PathStrokeType pen (w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        juce::Path p;

        switch (mouth)
        {
            case Mouth::smile:
                // Arc angles run clockwise from the top, so 0.68 pi to 1.32 pi (about 122 to 238
                // degrees) passes through the bottom of the circle and the corners of the mouth
                // turn up.
                p.addCentredArc (c.x, c.y + r * 0.02f, r * 0.5f, r * 0.5f, 0.0f, pi * 0.68f, pi * 1.32f, true);
                g.strokePath (p, pen);
                break;
            case Mouth::wide:
                p.startNewSubPath (c.x - r * 0.55f, c.y + r * 0.12f);
                p.quadraticTo (c.x, c.y + r * 0.18f, c.x + r * 0.55f, c.y + r * 0.12f);
                p.quadraticTo (c.x + r * 0.45f, c.y + r * 0.72f, c.x, c.y + r * 0.72f);
                p.quadraticTo (c.x - r * 0.45f, c.y + r * 0.72f, c.x - r * 0.55f, c.y + r * 0.12f);
                p.closeSubPath();
                g.fillPath (p);
                break;
            case Mouth::flat:
                p.startNewSubPath (c.x - r * 0.3f, c.y + r * 0.4f);
                p.lineTo (c.x + r * 0.3f, c.y + r * 0.4f);
                g.strokePath (p, pen);
                break;
            case Mouth::thinking:
                p.startNewSubPath (c.x - r * 0.35f, c.y + r * 0.42f);
                p.lineTo (c.x + r * 0.1f, c.y + r * 0.34f);
                // The slanted brow is a second sub-path of the same path, so a single stroke
                // paints it together with the mouth in the feature colour. That has to happen
                // before the colour is changed for the rounded patch below.
                p.startNewSubPath (c.x + eyeDx - r * 0.15f, eyeY - r * 0.3f);
                p.lineTo (c.x + eyeDx + r * 0.15f, eyeY - r * 0.36f);
                g.strokePath (p, pen);
                g.setColour (fill.darker (0.12f));
                g.fillRoundedRectangle (c.x + r * 0.12f, c.y + r * 0.56f, r * 0.5f, r * 0.34f, r * 0.15f);
                g.setColour (rim);
                g.drawRoundedRectangle (c.x + r * 0.12f, c.y + r * 0.56f, r * 0.5f, r * 0.34f, r * 0.15f, r * 0.06f);
                break;
        }
    }

    // Each disc covers the middle of the one before, so the order must run from large to small. At
    // width 256 the diameters are 256, 204.8, 153.6, 102.4 and 51.2, and the alternating colours
    // make both the outermost ring and the centre red.
    void drawBullseye (juce::Graphics& g, juce::Rectangle<float> area)
    {
        const juce::Colour rings[] = { juce::Colour (0xffd23c28), juce::Colour (0xfff08c28) };
        const auto c = area.getCentre();

        for (int i = 0; i < 5; ++i)
        {
            const float d = area.getWidth() * (1.0f - 0.2f * (float) i);
            g.setColour (rings[i % 2]);
            g.fillEllipse (juce::Rectangle<float> (d, d).withCentre (c));
        }
    }

    void drawSharp (juce::Graphics& g, juce::Rectangle<float> a)
    {
        const float w = a.getWidth(), h = a.getHeight();
        g.setColour (juce::Colours::white);
        g.fillRect (a.getX() + 0.32f * w, a.getY() + 0.12f * h, 0.08f * w, 0.76f * h);
        // The right stem sits 0.04 of the height above the left one, in keeping with the rising
        // bars.
        g.fillRect (a.getX() + 0.60f * w, a.getY() + 0.08f * h, 0.08f * w, 0.76f * h);

        for (float y : { 0.36f, 0.60f })
        {
            juce::Path bar;
            // Each bar rises to the right by 0.08 of the height: in a 100 by 160 area the upper
            // one runs from (14, 64) to (86, 51.2).
            bar.startNewSubPath (a.getX() + 0.14f * w, a.getY() + (y + 0.04f) * h);
            bar.lineTo (a.getX() + 0.86f * w, a.getY() + (y - 0.04f) * h);
            g.strokePath (bar, juce::PathStrokeType (0.07f * h));
        }
    }

    void drawFlat (juce::Graphics& g, juce::Rectangle<float> a)
    {
        const float w = a.getWidth(), h = a.getHeight();
        g.setColour (juce::Colours::white);
        g.fillRect (a.getX() + 0.26f * w, a.getY() + 0.08f * h, 0.08f * w, 0.82f * h);

        juce::Path bowl;
        // The bowl starts and ends at 0.30 of the width, the middle of the stem, so its rounded
        // ends are hidden in the stem.
        bowl.startNewSubPath (a.getX() + 0.30f * w, a.getY() + 0.88f * h);
        bowl.cubicTo (a.getX() + 0.95f * w, a.getY() + 0.60f * h, a.getX() + 0.80f * w, a.getY() + 0.38f * h,
                      a.getX() + 0.30f * w, a.getY() + 0.58f * h);
        g.strokePath (bowl, juce::PathStrokeType (0.07f * w + 0.03f * h, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::rounded));
    }
}

juce::Image TunerFacePictures::drawStandIn (const juce::String& name)
{
    const bool sign = name == "bigsharp_png" || name == "bigflat_png";
    const bool bullseye = name == "tuner_bullseye_redorange_png";
    const bool face = name == "smiley_png" || name == "smiley_wide_png" || name == "thinkingface_png"
                      || name == "msfphantomin_png" || name == "msfphantomout_png";

    // An unknown name leaves here with a null image. The final else further down relies on this
    // check: a face name added to the list above without a branch of its own would be drawn as the
    // flat-mouthed phantom.
    if (! (sign || bullseye || face))
        return {};

    // The image must start out cleared, because the corners are never painted and the phantom
    // faces are translucent, so leftover pixels would show through.
    juce::Image image (juce::Image::ARGB, sign ? 100 : (bullseye ? 256 : 128), sign ? 160 : (bullseye ? 256 : 128), true);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();

    if (name == "bigsharp_png")
        drawSharp (g, area);
    else if (name == "bigflat_png")
        drawFlat (g, area);
    else if (bullseye)
        drawBullseye (g, area);
    else if (name == "smiley_png")
        drawFace (g, area, Mouth::smile, skin, edge, ink);
    else if (name == "smiley_wide_png")
        drawFace (g, area, Mouth::wide, skin, edge, ink);
    else if (name == "thinkingface_png")
        drawFace (g, area, Mouth::thinking, skin, edge, ink);
    else if (name == "msfphantomin_png")
        drawFace (g, area, Mouth::smile, juce::Colours::white.withAlpha (0.18f), juce::Colours::white.withAlpha (0.55f),
                  juce::Colours::white.withAlpha (0.7f));
    else
        drawFace (g, area, Mouth::flat, juce::Colours::white.withAlpha (0.12f), juce::Colours::white.withAlpha (0.4f),
                  juce::Colours::white.withAlpha (0.5f));

    return image;
}

// The callback captures the bare pointer, so the name's characters must stay valid until it has
// run.
juce::Image TunerFacePictures::get (const char* resourceName)
{
    // Stand-ins are cached under their name, so every face shares one drawing.
    return EmbeddedPictures::getOrDraw (resourceName, [resourceName] { return drawStandIn (juce::String (resourceName)); });
}
