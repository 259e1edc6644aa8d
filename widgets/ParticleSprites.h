#pragma once

#include <juce_graphics/juce_graphics.h>

/** The process-wide sprite images of the particle burst, decoded on first use from the embedded
    pictures and kept until release(). Indexes follow ParticleSystem::Sprite. A sprite whose
    picture is not embedded is drawn as a plain white shape of the picture's size.
*/
namespace ParticleSprites
{
    /** The image of sprite index (0 smiley, 1 smiley with hat, 2 beamed eighths, 3 dot, 4 star,
        5 short bar); an empty image for other indexes. */
    juce::Image get (int index);

    /** Drops every shared image. */
    void release();
}
