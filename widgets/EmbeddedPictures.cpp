/*
 * Turns resource names into images or drawables, with code-drawn images to fall back on for a few
 * interface pictures. Bitmap lookups go through get(), which leaves decoding and sharing to the
 * image cache. getOrDraw() adds a second lookup under a hash of the name and runs the drawing
 * function only when both fail. The disclosure, check mark and link pictures reach that path
 * through loadOrDraw() and differ just in name, size and strokes.
 */
#include "widgets/EmbeddedPictures.h"

#include "resources/EmbeddedResources.h"

namespace
{
juce::Image loadOrDraw (const char* resourceName, int width, int height, std::function<void (juce::Graphics&, juce::Rectangle<float>)> draw)
{
    return EmbeddedPictures::getOrDraw (resourceName, [&]
    {
        // The image starts cleared, so whatever the strokes leave out stays transparent; the inner
        // scope ends the drawing context before the image is returned.
        juce::Image image (juce::Image::ARGB, width, height, true);
        {
            juce::Graphics g (image);
            draw (g, image.getBounds().toFloat());
        }
        return image;
    });
}
} // namespace

juce::Image EmbeddedPictures::get (const char* resourceName)
{
    int size = 0;

    if (const auto* data = EmbeddedResources::getNamedResource (resourceName, size); data != nullptr && size > 0)
        return juce::ImageCache::getFromMemory (data, size);

    return {};
}

std::unique_ptr<juce::Drawable> EmbeddedPictures::getDrawable (const char* resourceName)
{
    // Vector data is parsed anew on each call and bypasses the image cache.
    if (juce::String (resourceName).endsWith ("_svg"))
    {
        int size = 0;

        if (const auto* data = EmbeddedResources::getNamedResource (resourceName, size); data != nullptr && size > 0)
            return juce::Drawable::createFromImageData (data, (size_t) size);

        return {};
    }

    auto image = get (resourceName);

    if (! image.isValid())
        return {};

    auto drawable = std::make_unique<juce::DrawableImage>();
    drawable->setImage (image);
    return drawable;
}

juce::Image EmbeddedPictures::getOrDraw (const char* resourceName, const std::function<juce::Image()>& drawStandIn)
{
    if (auto image = get (resourceName); image.isValid())
        return image;

    const auto key = (juce::int64) juce::String (resourceName).hashCode64();

    // While an entry is cached under this name, it is returned whatever drawing function the
    // caller passes.
    if (auto cached = juce::ImageCache::getFromHashCode (key); cached.isValid())
        return cached;

    auto image = drawStandIn();

    if (image.isValid())
        juce::ImageCache::addImageToCache (image, key);

    return image;
}

juce::Image EmbeddedPictures::getDisclosure()
{
    return loadOrDraw ("disclosure_png", 86, 83, [] (juce::Graphics& g, juce::Rectangle<float> r)
    {
        // The points scale with the image: at 86 x 83 the tip lies at about (55, 41.5), pointing
        // right.
        juce::Path chevron;
        chevron.startNewSubPath (r.getWidth() * 0.36f, r.getHeight() * 0.2f);
        chevron.lineTo (r.getWidth() * 0.64f, r.getHeight() * 0.5f);
        chevron.lineTo (r.getWidth() * 0.36f, r.getHeight() * 0.8f);
        g.setColour (juce::Colour (0xffb3b3b3));
        g.strokePath (chevron, juce::PathStrokeType (9.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    });
}

juce::Image EmbeddedPictures::getCheckmark()
{
    return loadOrDraw ("checkmark_png", 36, 36, [] (juce::Graphics& g, juce::Rectangle<float>)
    {
        // These coordinates are pixels of the 36 x 36 image and do not follow a change of its
        // size.
        juce::Path tick;
        tick.startNewSubPath (6.0f, 19.0f);
        tick.lineTo (14.0f, 27.0f);
        tick.lineTo (30.0f, 9.0f);
        g.setColour (juce::Colour (0xff66ccff));
        g.strokePath (tick, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    });
}

juce::Image EmbeddedPictures::getLinkWhite()
{
    return loadOrDraw ("link_white_png", 30, 30, [] (juce::Graphics& g, juce::Rectangle<float>)
    {
        g.setColour (juce::Colours::white);
        const juce::PathStrokeType pen (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        juce::Path box;
        box.startNewSubPath (14.0f, 6.0f);
        box.lineTo (6.0f, 6.0f);
        box.lineTo (6.0f, 24.0f);
        box.lineTo (24.0f, 24.0f);
        box.lineTo (24.0f, 16.0f);
        g.strokePath (box, pen);
        // The box outline ends at (14, 6) and (24, 16), leaving its top right corner open for this
        // arrow.
        juce::Path arrow;
        arrow.startNewSubPath (13.0f, 17.0f);
        arrow.lineTo (25.0f, 5.0f);
        arrow.startNewSubPath (18.0f, 5.0f);
        arrow.lineTo (25.0f, 5.0f);
        arrow.lineTo (25.0f, 12.0f);
        g.strokePath (arrow, pen);
    });
}
