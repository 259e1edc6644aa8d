#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ZvContent
{

/** The program's picture palette: a few colours that sit with the look-and-feel's dark
    scheme (its blue fill, its on-green and held-orange, its light text grey). */
namespace Palette
{
    inline const juce::Colour white { 0xffffffff }, light { 0xffe9e9e9 }, grey { 0xff9a9a9a },
        dim { 0xff5c5c5c }, dark { 0xff262626 }, black { 0xff101010 },
        blue { 0xff42a2c8 }, sky { 0xff66ccff }, deepBlue { 0xff3d70c8 }, green { 0xff3fbf5f },
        red { 0xffe8453c }, orange { 0xffd2691e }, amber { 0xfff0a030 }, yellow { 0xfff5d33d },
        violet { 0xff9a7ac8 }, skin { 0xfff2c79a }, wood { 0xffa0683a };
}

/** A drawing surface for the program's pictures. Every drawing is made in design units:
    the shorter side of the picture is 100 units, the longer one in proportion, so strokes,
    radii and shapes keep one visual weight whatever the pixel size.

    The house style: round caps and joins, line weight `stroke` (thin lines `thin`), corner
    radius `radius`, one colour per shape and no gradients on icons.
*/
class PictureCanvas
{
public:
    /** Draws into image, which must be ARGB and stay alive as long as the canvas. */
    explicit PictureCanvas (juce::Image& image);

    static constexpr float stroke = 8.0f, thin = 5.0f, radius = 10.0f;

    juce::Image& image;
    juce::Graphics g;
    float width, height;                   // design units
    float centreX() const  { return width * 0.5f; }
    float centreY() const  { return height * 0.5f; }

    void colour (juce::Colour c)  { g.setColour (c); }

    void line (float x1, float y1, float x2, float y2, float weight = stroke);
    void polyline (std::initializer_list<juce::Point<float>> points, float weight = stroke, bool closed = false);
    void strokePath (const juce::Path& p, float weight = stroke);
    /** A pen stroke whose width changes along the path: widths are spread evenly from the
        path's start to its end and interpolated in between, as an engraver's line swells. */
    void brushPath (const juce::Path& p, std::initializer_list<float> widths);
    void fillPath (const juce::Path& p)  { g.fillPath (p); }
    void circle (float cx, float cy, float r, float weight = stroke);
    void disc (float cx, float cy, float r);
    void box (float x, float y, float w, float h, float weight = stroke, float corner = radius);
    void block (float x, float y, float w, float h, float corner = radius);
    void arc (float cx, float cy, float r, float fromRadians, float toRadians, float weight = stroke);
    /** A line with a filled arrow head at its end. */
    void arrow (float x1, float y1, float x2, float y2, float weight = stroke, float head = 18.0f);
    /** Centred text in the program's sans-serif font, height in design units. */
    void text (const juce::String& s, float cx, float cy, float h, bool bold = true);

    /** Copies a picture drawn elsewhere, pixel for pixel, to the top left corner. */
    void paste (const juce::Image& picture);

    /** Clears the pixels under a shape, for cut-outs and the gaps that separate overlapping shapes. */
    void erase (const juce::Path& p);
    void eraseDisc (float cx, float cy, float r);
    void eraseLine (float x1, float y1, float x2, float y2, float weight);

    static juce::Path ellipse (float cx, float cy, float rx, float ry);
    static juce::Path roundedBox (float x, float y, float w, float h, float corner = radius);
    static juce::Path regularStar (float cx, float cy, int points, float outer, float inner, float rotation = 0.0f);

private:
    float scale;
};

} // namespace ZvContent
