#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ZvContent
{

/** Encodes pictures as PNG: grey with alpha when every pixel is a grey (the white and grey
    icons, the rhythm pictures), otherwise RGBA. The output depends only on the pixels, so
    every build writes the same bytes. */
class PngWriter
{
public:
    static juce::MemoryBlock encode (const juce::Image& image);
};

} // namespace ZvContent
