/*
 * Draws simple shapes on an image in units where the shorter side is always 100, so one drawing
 * fits any picture size. Most calls go through g, whose transform turns units into pixels; paste
 * and erase work on the image's pixels directly and have to deal with the scale themselves.
 * Strokes made through strokePath get rounded ends and joints.
 */
#include "tools/content/PictureCanvas.h"

namespace ZvContent
{

PictureCanvas::PictureCanvas (juce::Image& target)
    : image (target), g (target)
{
    const int pixelWidth = image.getWidth(), pixelHeight = image.getHeight();
    // An 800 x 400 image gives scale 4, width 200 and height 100.
    scale = (float) juce::jmin (pixelWidth, pixelHeight) / 100.0f;
    width = (float) pixelWidth / scale;
    height = (float) pixelHeight / scale;
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
}

void PictureCanvas::line (float x1, float y1, float x2, float y2, float weight)
{
    juce::Path p;
    p.startNewSubPath (x1, y1);
    p.lineTo (x2, y2);
    strokePath (p, weight);
}

void PictureCanvas::polyline (std::initializer_list<juce::Point<float>> points, float weight, bool closed)
{
    juce::Path p;
    bool first = true;
    for (auto pt : points)
    {
        if (first)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
        first = false;
    }
    // Joins the last point to the first with a proper joint, which repeating the first point would
    // not give.
    if (closed)
        p.closeSubPath();
    strokePath (p, weight);
}

void PictureCanvas::strokePath (const juce::Path& p, float weight)
{
    g.strokePath (p, juce::PathStrokeType (weight, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Strokes a path with varying thickness: widths are spread evenly along its length and
// interpolated between. No widths, or a path without length, draws nothing.
void PictureCanvas::brushPath (const juce::Path& p, std::initializer_list<float> widths)
{
    const std::vector<float> w (widths);
    const float length = p.getLength();
    if (w.empty() || length <= 0.0f)
        return;
    // Discs along the path, filled as one shape so their overlaps do not darken the edges.
    juce::Path shape;
    // One disc about every 0.25 units, close enough to look continuous: a length of 10 gives 40
    // steps and 41 discs.
    const int steps = juce::jmax (2, (int) (length / 0.25f));
    for (int i = 0; i <= steps; ++i)
    {
        const float t = (float) i / (float) steps;
        const float at = t * (float) (w.size() - 1);
        const auto k = juce::jmin ((size_t) at, w.size() - 1);
        // With widths 1, 3, 1 at t = 0.25, at is 0.5 and k is 0, giving 2. At the end k is the
        // last index, with no neighbour to blend towards, so its width is used as it is.
        const float width = k + 1 < w.size() ? w[k] + (w[k + 1] - w[k]) * (at - (float) k) : w[k];
        const auto pt = p.getPointAlongPath (t * length);
        shape.addEllipse (pt.x - width * 0.5f, pt.y - width * 0.5f, width, width);
    }
    g.fillPath (shape);
}

void PictureCanvas::circle (float cx, float cy, float r, float weight)
{
    g.drawEllipse (cx - r, cy - r, 2 * r, 2 * r, weight);
}

void PictureCanvas::disc (float cx, float cy, float r)
{
    g.fillEllipse (cx - r, cy - r, 2 * r, 2 * r);
}

void PictureCanvas::box (float x, float y, float w, float h, float weight, float corner)
{
    g.drawRoundedRectangle (x, y, w, h, corner, weight);
}

void PictureCanvas::block (float x, float y, float w, float h, float corner)
{
    g.fillRoundedRectangle (x, y, w, h, corner);
}

void PictureCanvas::arc (float cx, float cy, float r, float fromRadians, float toRadians, float weight)
{
    juce::Path p;
    // Angles run clockwise from the top, so 0 to pi/2 goes from top to right. The final true
    // starts a new sub-path; otherwise a line would lead in to the arc's start.
    p.addCentredArc (cx, cy, r, r, 0.0f, fromRadians, toRadians, true);
    strokePath (p, weight);
}

void PictureCanvas::arrow (float x1, float y1, float x2, float y2, float weight, float head)
{
    const juce::Point<float> a (x1, y1), b (x2, y2);
    // Unit direction; the lower bound avoids dividing by zero when both ends coincide.
    const auto dir = (b - a) / juce::jmax (0.001f, a.getDistanceFrom (b));
    const juce::Point<float> normal (-dir.y, dir.x);
    const auto base = b - dir * head;
    // The shaft runs 2 units into the head so no gap shows between them. From (0, 0) to (10, 0)
    // with head 4, the base is at x = 6 and the shaft ends at 8.
    line (x1, y1, base.x + dir.x * 2.0f, base.y + dir.y * 2.0f, weight);
    juce::Path tip;
    tip.addTriangle (b, base + normal * head * 0.62f, base - normal * head * 0.62f);
    g.fillPath (tip);
    // A thin outline rounds the corners of the filled head.
    g.strokePath (tip, juce::PathStrokeType (weight * 0.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void PictureCanvas::text (const juce::String& s, float cx, float cy, float h, bool bold)
{
    g.setFont (juce::Font (h, bold ? juce::Font::bold : juce::Font::plain));
    // The box is centred on (cx, cy) and far wider than usual text, so it serves only to centre;
    // no ellipsis is added when text is too long.
    g.drawText (s, juce::Rectangle<float> (cx - 200.0f, cy - h, 400.0f, 2 * h), juce::Justification::centred, false);
}

void PictureCanvas::paste (const juce::Image& picture)
{
    // A fresh context without the unit scale, so the picture lands pixel for pixel at the top left
    // instead of being enlarged.
    juce::Graphics direct (image);
    direct.drawImageAt (picture, 0, 0);
}

void PictureCanvas::erase (const juce::Path& p)
{
    // The framework has no "clear under a shape" mode, so the shape is drawn as a coverage
    // mask and every covered pixel loses that share of its (premultiplied) colour.
    juce::Image mask (juce::Image::SingleChannel, image.getWidth(), image.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics mg (mask);
        // The same scale as the canvas, so p is given in canvas units and mask pixels match image
        // pixels one to one.
        mg.addTransform (juce::AffineTransform::scale (scale));
        mg.setColour (juce::Colours::white);
        mg.fillPath (p);
    }
    const juce::Image::BitmapData m (mask, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData d (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
        {
            const int cover = *m.getPixelPointer (x, y);
            if (cover == 0)
                continue;
            // The cast relies on the target image being in ARGB format.
            auto* px = reinterpret_cast<juce::PixelARGB*> (d.getPixelPointer (x, y));
            // Scales alpha and colour together, which keeps the pixel validly premultiplied. Cover
            // 255 clears it, 128 leaves about half, so edges stay smooth.
            px->multiplyAlpha (255 - cover);
        }
}

void PictureCanvas::eraseDisc (float cx, float cy, float r)
{
    erase (ellipse (cx, cy, r, r));
}

void PictureCanvas::eraseLine (float x1, float y1, float x2, float y2, float weight)
{
    juce::Path p, stroked;
    p.startNewSubPath (x1, y1);
    p.lineTo (x2, y2);
    // erase fills its path, so the line is first turned into the outline of its stroke.
    juce::PathStrokeType (weight, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (stroked, p);
    erase (stroked);
}

juce::Path PictureCanvas::ellipse (float cx, float cy, float rx, float ry)
{
    juce::Path p;
    p.addEllipse (cx - rx, cy - ry, 2 * rx, 2 * ry);
    return p;
}

juce::Path PictureCanvas::roundedBox (float x, float y, float w, float h, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (x, y, w, h, corner);
    return p;
}

juce::Path PictureCanvas::regularStar (float cx, float cy, int points, float outer, float inner, float rotation)
{
    juce::Path p;
    // addStar takes the inner radius before the outer, the reverse of this method's order.
    p.addStar ({ cx, cy }, points, inner, outer, rotation);
    return p;
}

} // namespace ZvContent
