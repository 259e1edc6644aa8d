/*
 * Supplies small particle pictures by index, building each on its first request and keeping it. A
 * request takes the lock, looks in the cache, then tries the embedded picture and finally falls
 * back on a drawing. Releasing empties the cache, and later requests fill it again; a juce::Image
 * is a reference-counted handle, so pictures already handed out stay valid.
 */
#include "widgets/ParticleSprites.h"

#include "widgets/EmbeddedPictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <mutex>

namespace
{
    constexpr int numSprites = 6;

    struct SpriteSize { int w, h; };
    // Indexed like resourceNames and the cases of drawSprite, so the three must keep the same
    // order. Only drawn sprites use these sizes.
    constexpr std::array<SpriteSize, numSprites> sizes { { { 64, 64 }, { 64, 100 }, { 80, 88 }, { 8, 8 }, { 64, 64 }, { 64, 8 } } };

    constexpr std::array<const char*, numSprites> resourceNames {
        "Particles_smiley_png", "Particles_smiley_hat_png", "subdiv_EE_png",
        "Particles_nubbin_png", "Particles_star4_png", "Particles_barshorter_png" };

    juce::Image loadEmbedded (int index)
    {
        return EmbeddedPictures::get (resourceNames[(size_t) index]);
    }

    /** White shapes of each sprite's size, drawn while the program carries no sprite pictures;
        only the hue of the tint colours them, so white keeps the tint's full brightness.
    */
    juce::Image drawSprite (int index)
    {
        const auto size = sizes[(size_t) index];
        juce::Image image (juce::Image::ARGB, size.w, size.h, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        auto area = image.getBounds().toFloat();

        switch (index)
        {
            case 0:
            case 1:
            {
                // The face takes the bottom 64 pixels. For sprite 0 that is the whole height; for
                // sprite 1, 100 high, it leaves 36 in area for the hat.
                auto faceArea = area.removeFromBottom (64.0f).reduced (2.0f);
                g.fillEllipse (faceArea);

                if (index == 1)
                {
                    g.fillRect (area.withSizeKeepingCentre (36.0f, area.getHeight()).withTrimmedBottom (2.0f));
                    // The brim covers y 28 to 34 and so ends level with the crown, whose 36 pixels
                    // are trimmed by 2.
                    g.fillRect (area.withSizeKeepingCentre (56.0f, 6.0f).withY (area.getBottom() - 8.0f));
                }

                g.setColour (juce::Colours::black);
                g.fillEllipse (faceArea.getX() + 18.0f, faceArea.getY() + 18.0f, 7.0f, 7.0f);
                g.fillEllipse (faceArea.getRight() - 25.0f, faceArea.getY() + 18.0f, 7.0f, 7.0f);
                juce::Path smile;
                // Angles run clockwise from the top, so 0.6 pi to 1.4 pi (108 to 252 degrees)
                // passes through the bottom and the mouth curves upwards at its ends.
                smile.addCentredArc (faceArea.getCentreX(), faceArea.getCentreY() + 4.0f, 18.0f, 14.0f, 0.0f,
                                     juce::MathConstants<float>::pi * 0.6f, juce::MathConstants<float>::pi * 1.4f, true);
                g.strokePath (smile, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                break;
            }
            case 2:
            {
                g.setColour (juce::Colour (0xffb0b0b0));
                g.fillEllipse (6.0f, 64.0f, 24.0f, 18.0f);
                g.fillEllipse (48.0f, 64.0f, 24.0f, 18.0f);
                g.fillRect (26.0f, 10.0f, 5.0f, 64.0f);
                g.fillRect (68.0f, 10.0f, 5.0f, 64.0f);
                // The beam spans x 26 to 73, from the left edge of one stem to the right edge of
                // the other.
                g.fillRect (26.0f, 8.0f, 47.0f, 10.0f);
                break;
            }
            case 3:  g.fillEllipse (area); break;
            case 4:
            {
                juce::Path star;
                // Tips of radius 30 around the centre at 32 stay 2 pixels inside the picture.
                star.addStar (area.getCentre(), 4, 8.0f, 30.0f);
                g.fillPath (star);
                break;
            }
            default: g.fillRoundedRectangle (area, 3.0f); break;
        }

        return image;
    }

    // Guards images in both get and release. It is held while a picture is built, so two threads
    // cannot build the same one at once.
    std::mutex spriteLock;
    std::array<juce::Image, numSprites> images;
}

juce::Image ParticleSprites::get (int index)
{
    // An index out of range yields a null image, which callers can detect with isValid.
    if (! juce::isPositiveAndBelow (index, numSprites))
        return {};

    std::lock_guard<std::mutex> l (spriteLock);
    auto& image = images[(size_t) index];

    if (! image.isValid())
        image = loadEmbedded (index);

    // Still invalid when no embedded picture was obtained; the drawing is then cached in its
    // place.
    if (! image.isValid())
        image = drawSprite (index);

    return image;
}

void ParticleSprites::release()
{
    std::lock_guard<std::mutex> l (spriteLock);

    for (auto& image : images)
        image = {};
}
