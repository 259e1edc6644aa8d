// Music pictures: notes, clefs, accidentals, metronomes, instruments, single strings and
// the tone wheel.

#include "tools/content/AppPictures.h"
#include "tools/content/RhythmPictures.h"

namespace ZvContent
{

namespace
{
    using C = PictureCanvas;
    namespace P = Palette;
    constexpr float pi = juce::MathConstants<float>::pi;

    /** A rhythm drawing (white) laid into the canvas, tinted when asked. */
    void pattern (C& c, const juce::String& text, float x, float y, float w, float h, juce::Colour ink = P::white)
    {
        // Pixels per canvas unit. The rhythm is rendered at the pixel size it will fill, so it is
        // not enlarged from a smaller bitmap: at 2 pixels a unit, a width of 60 asks for 120
        // pixels.
        const float unit = (float) c.image.getWidth() / c.width;
        auto img = RhythmPictures::drawPattern (text, juce::roundToInt (w * unit), juce::roundToInt (h * unit));
        c.g.setColour (ink);
        // The final true uses the drawing's alpha as a stencil for the current colour, which is
        // why the ink is set just before and the drawing's own white doesn't matter.
        c.g.drawImage (img, { x, y, w, h }, juce::RectanglePlacement::stretchToFit, true);
    }

    // Returns the outline without painting it, so the caller picks the colour. The turn of -0.35
    // radians, about 20 degrees anticlockwise, raises the right end of the head.
    juce::Path noteHead (float cx, float cy, float rx, float ry)
    {
        auto p = C::ellipse (cx, cy, rx, ry);
        p.applyTransform (juce::AffineTransform::rotation (-0.35f, cx, cy));
        return p;
    }

    // Uses whatever colour the caller has set. The hole is cut after the oval is filled, so
    // anything already painted under the hole goes too.
    void wholeNote (C& c, float cx, float cy, float rx, float ry)
    {
        c.fillPath (C::ellipse (cx, cy, rx, ry));
        // The hole's longest half-axis must stay below ry, or the tilted hole could break through
        // the rim. At 24 by 16 it is 12, which fits at any angle.
        auto hole = C::ellipse (cx, cy, rx * 0.5f, ry * 0.62f);
        hole.applyTransform (juce::AffineTransform::rotation (0.9f, cx, cy));
        c.erase (hole);
    }

    // Clefs, drawn in a box 100 wide; the staff line the clef names lies at y = ref, the
    // staff space is `space` units.
    void trebleClef (C& c, float x, float y, float s)
    {
        // s: staff space. The curl centres on the G line at (x, y).
        juce::Path p;
        // Every offset is a multiple of s, so the clef grows and shrinks about (x, y) and that
        // point stays on the line it names. The path is one continuous stroke, from inside the
        // curl to the foot of the stem.
        p.startNewSubPath (x + 0.15f * s, y + 0.1f * s);
        p.cubicTo (x - 0.7f * s, y + 0.1f * s, x - 0.6f * s, y - 1.0f * s, x + 0.3f * s, y - 0.95f * s);
        p.cubicTo (x + 1.35f * s, y - 0.9f * s, x + 1.45f * s, y + 0.9f * s, x + 0.15f * s, y + 1.0f * s);
        p.cubicTo (x - 1.2f * s, y + 1.1f * s, x - 1.6f * s, y - 0.5f * s, x - 0.8f * s, y - 1.5f * s);
        p.cubicTo (x - 0.1f * s, y - 2.4f * s, x + 0.9f * s, y - 3.0f * s, x + 0.85f * s, y - 4.3f * s);
        p.cubicTo (x + 0.8f * s, y - 5.3f * s, x + 0.1f * s, y - 5.4f * s, x - 0.15f * s, y - 4.5f * s);
        p.cubicTo (x - 0.35f * s, y - 3.8f * s, x - 0.1f * s, y - 2.5f * s, x + 0.1f * s, y - 1.0f * s);
        // The straight stem, which runs down from above the G line, crosses the curl and leans
        // slightly to the right.
        p.lineTo (x + 0.45f * s, y + 2.2f * s);
        p.cubicTo (x + 0.55f * s, y + 3.0f * s, x - 0.1f * s, y + 3.3f * s, x - 0.55f * s, y + 2.8f * s);
        // Thin in the curl, heavy round the bowl, light over the top loop, firm down the stem.
        c.brushPath (p, { 0.14f * s, 0.2f * s, 0.3f * s, 0.42f * s, 0.3f * s, 0.2f * s, 0.14f * s, 0.16f * s,
                          0.24f * s, 0.26f * s, 0.22f * s, 0.2f * s });
        // The ball sits over the stroke's end at (x - 0.55s, y + 2.8s). That point is 0.25s from
        // the centre, inside the 0.42s radius, so the stroke's end is hidden.
        c.disc (x - 0.4f * s, y + 2.6f * s, s * 0.42f);
    }

    void bassClef (C& c, float x, float y, float s)
    {
        // (x, y): the F line, where the clef's head sits.
        c.disc (x, y, s * 0.42f);
        // The curve is filled between an outer and an inner edge, so it swells on the right
        // and tapers to a point at its tail.
        juce::Path p;
        // The outer edge goes from the head to the tail and the inner edge comes back. Both begin
        // and end within the head's 0.42s radius, so the join there does not show.
        p.startNewSubPath (x - 0.38f * s, y - 0.1f * s);
        p.cubicTo (x - 0.25f * s, y - 1.35f * s, x + 2.1f * s, y - 1.5f * s, x + 2.15f * s, y + 0.1f * s);
        p.cubicTo (x + 2.2f * s, y + 1.75f * s, x + 1.0f * s, y + 2.75f * s, x - 0.7f * s, y + 3.3f * s);
        // The tail's blunt end, only about 0.15s across. On the right, by contrast, the edges
        // stand at 2.15s and 1.45s, which makes the stroke 0.7s thick.
        p.lineTo (x - 0.74f * s, y + 3.16f * s);
        p.cubicTo (x + 0.55f * s, y + 2.45f * s, x + 1.5f * s, y + 1.5f * s, x + 1.45f * s, y + 0.05f * s);
        p.cubicTo (x + 1.4f * s, y - 1.0f * s, x + 0.15f * s, y - 1.05f * s, x + 0.05f * s, y - 0.2f * s);
        p.closeSubPath();
        c.fillPath (p);
        // The two dots lie half a space above and below the F line. Their left edge is at 2.4s,
        // and the curve's control points go no further than 2.2s, so they never touch.
        c.disc (x + 2.6f * s, y - 0.5f * s, s * 0.2f);
        c.disc (x + 2.6f * s, y + 0.5f * s, s * 0.2f);
    }

    void cClef (C& c, float x, float y, float s)
    {
        // (x, y): the left edge at the C line.
        c.g.fillRect (x, y - 2.0f * s, s * 0.55f, 4.0f * s);
        // The thick bar ends at 0.55s and this thin one starts at 0.8s, leaving a quarter-space
        // gap. Both bars are four spaces high, the height of a five-line staff.
        c.g.fillRect (x + 0.8f * s, y - 2.0f * s, s * 0.18f, 4.0f * s);
        // The lower half is the upper one mirrored: dir flips each vertical offset. Both halves
        // start at (x + 1.0s, y), so they meet exactly on the C line.
        for (float dir : { -1.0f, 1.0f })
        {
            juce::Path p;
            p.startNewSubPath (x + 1.0f * s, y);
            p.lineTo (x + 1.3f * s, y + dir * 0.25f * s);
            p.cubicTo (x + 1.5f * s, y + dir * 0.6f * s, x + 1.6f * s, y + dir * 0.7f * s, x + 1.7f * s, y + dir * 0.35f * s);
            p.cubicTo (x + 2.7f * s, y + dir * 0.4f * s, x + 2.8f * s, y + dir * 2.1f * s, x + 1.9f * s, y + dir * 2.0f * s);
            p.cubicTo (x + 1.45f * s, y + dir * 1.95f * s, x + 1.3f * s, y + dir * 1.75f * s, x + 1.35f * s, y + dir * 1.55f * s);
            c.strokePath (p, s * 0.22f);
            // Covers the end of the curl, which stops 0.2s to the left of the ball's centre,
            // within its 0.28s radius.
            c.disc (x + 1.55f * s, y + dir * 1.55f * s, s * 0.28f);
        }
    }

    // Here top is the y of the uppermost line, and the lowest lies at top + 4s. The clef icons use
    // top 22 and s 14, so their lines fall at 22, 36, 50, 64 and 78.
    void staffLines (C& c, float x0, float x1, float top, float s, float weight)
    {
        for (int i = 0; i < 5; ++i)
            c.line (x0, top + (float) i * s, x1, top + (float) i * s, weight);
    }

    void sharp (C& c, float cx, float cy, float s)
    {
        // The left upright sits 0.1s lower than the right one, in keeping with the crossbars,
        // which climb 0.4s from left to right.
        c.line (cx - 0.35f * s, cy - 1.6f * s, cx - 0.35f * s, cy + 1.7f * s, s * 0.14f);
        c.line (cx + 0.35f * s, cy - 1.7f * s, cx + 0.35f * s, cy + 1.6f * s, s * 0.14f);
        juce::Path a, b;
        // The second crossbar is this one moved down by 0.9s. Change the slope or the 0.4s
        // thickness in both, or the bars stop being parallel.
        a.addQuadrilateral (cx - 0.8f * s, cy - 0.35f * s, cx + 0.8f * s, cy - 0.75f * s, cx + 0.8f * s, cy - 0.35f * s, cx - 0.8f * s, cy + 0.05f * s);
        b.addQuadrilateral (cx - 0.8f * s, cy + 0.55f * s, cx + 0.8f * s, cy + 0.15f * s, cx + 0.8f * s, cy + 0.55f * s, cx - 0.8f * s, cy + 0.95f * s);
        c.fillPath (a);
        c.fillPath (b);
    }

    // The sign reaches 2.4s above cy but only 0.9s below, so cy marks the bowl and not the middle
    // of the sign. A caller that wants it centred must place cy below the picture's centre.
    void flat (C& c, float cx, float cy, float s)
    {
        c.line (cx - 0.45f * s, cy - 2.4f * s, cx - 0.45f * s, cy + 0.9f * s, s * 0.14f);
        juce::Path bowl;
        // The bowl leaves the foot of the stem and comes back to it at cy - 0.25s, so its thin
        // ends merge into the stem.
        bowl.startNewSubPath (cx - 0.45f * s, cy + 0.9f * s);
        bowl.cubicTo (cx + 0.4f * s, cy + 0.3f * s, cx + 1.0f * s, cy - 0.3f * s, cx + 0.5f * s, cy - 0.6f * s);
        bowl.cubicTo (cx + 0.1f * s, cy - 0.85f * s, cx - 0.3f * s, cy - 0.4f * s, cx - 0.45f * s, cy - 0.25f * s);
        c.brushPath (bowl, { 0.12f * s, 0.26f * s, 0.34f * s, 0.2f * s, 0.12f * s });
    }

    // The metronome: a pyramid case, its scale, and the pendulum with its weight.
    void metronome (C& c, juce::Colour body, juce::Colour rod, float swing, bool plus = false)
    {
        c.colour (body);
        juce::Path casing;
        casing.startNewSubPath (37, 8);
        casing.lineTo (63, 8);
        casing.lineTo (86, 90);
        casing.lineTo (14, 90);
        casing.closeSubPath();
        c.fillPath (casing.createPathWithRoundedCorners (7));
        // The front opening in which the pendulum swings, then the pendulum with its weight.
        juce::Path window;
        window.startNewSubPath (42, 18);
        window.lineTo (58, 18);
        window.lineTo (72, 70);
        window.lineTo (28, 70);
        window.closeSubPath();
        // The window is cut before the pendulum is drawn. In the other order the cut would take
        // the pendulum with it, and where body and rod share a colour this opening is what makes
        // the rod visible.
        c.erase (window.createPathWithRoundedCorners (4));
        // The swing is in radians from upright, positive to the right. At 0.32 the tip lands near
        // (63.2, 34.1) and the weight near (58.2, 49.3), on the same line from the pivot.
        const juce::Point<float> pivot (50, 74), tip (50 + 42.0f * std::sin (swing), 74 - 42.0f * std::cos (swing)),
            weight (50 + 26.0f * std::sin (swing), 74 - 26.0f * std::cos (swing));
        c.colour (rod);
        c.line (pivot.x, pivot.y, tip.x, tip.y, 5);
        juce::Path w;
        w.addRoundedRectangle (-8, -5, 16, 10, 2.5f);
        // The weight is built round the origin, so it must be rotated before it is moved. Moved
        // first, it would swing round the canvas corner instead of tilting on the rod.
        w.applyTransform (juce::AffineTransform::rotation (swing).translated (weight));
        c.fillPath (w);
        if (plus)
        {
            // Clears a disc of radius 17 behind a plus whose arms are 11 long, so a gap separates
            // the plus from the casing.
            c.eraseDisc (79, 22, 17);
            c.colour (P::sky);
            c.line (79, 11, 79, 33, 6);
            c.line (68, 22, 90, 22, 6);
        }
    }

    // The metronome mascot of the beat display: a round-shouldered metronome with a lamp.
    void mascot (C& c, juce::Colour lamp, float swing, bool asleep)
    {
        // The parts are layered, so their order matters: casing, pendulum, face panel, eyes and
        // mouth, then the lamp.
        c.colour (P::light);
        juce::Path casing;
        casing.startNewSubPath (36, 14);
        casing.lineTo (64, 14);
        casing.lineTo (86, 90);
        casing.lineTo (14, 90);
        casing.closeSubPath();
        c.fillPath (casing.createPathWithRoundedCorners (10));
        // The pendulum swings behind the face, its tip showing above it.
        const juce::Point<float> pivot (50, 70), tip (50 + 44.0f * std::sin (swing), 70 - 44.0f * std::cos (swing));
        c.colour (P::grey);
        c.line (pivot.x, pivot.y, tip.x, tip.y, 4);
        c.colour (P::dark);
        c.fillPath (C::roundedBox (30, 44, 40, 34, 8));
        // Eyes: open ovals, or closed arcs while asleep.
        c.colour (P::white);
        if (asleep)
        {
            c.arc (42, 56, 5, pi * 0.6f, pi * 1.4f, 3);
            c.arc (58, 56, 5, pi * 0.6f, pi * 1.4f, 3);
        }
        else
        {
            c.disc (42, 56, 4.5f);
            c.disc (58, 56, 4.5f);
        }
        // The mouth is drawn in both states, in the white set before the eyes. Only the eyes and
        // the two letters below depend on asleep.
        c.arc (50, 64, 7, pi * 0.65f, pi * 1.35f, 3);
        c.colour (lamp);
        c.disc (50, 21, 6.5f);
        // Drawn last and in its own colour, so the sleep marks lie over the casing wherever they
        // meet it.
        if (asleep)
        {
            c.colour (P::sky);
            c.text ("z", 80, 22, 18);
            c.text ("z", 90, 10, 12);
        }
    }

    void tuningFork (C& c)
    {
        juce::Path fork;
        // One open path makes both prongs and the bend. The two curves meet at (50, 64), where the
        // handle begins, so the three strokes join without a gap.
        fork.startNewSubPath (38, 10);
        fork.lineTo (38, 50);
        fork.quadraticTo (38, 64, 50, 64);
        fork.quadraticTo (62, 64, 62, 50);
        fork.lineTo (62, 10);
        c.strokePath (fork, C::stroke);
        c.line (50, 64, 50, 90, C::stroke);
        // The sound marks use the same angles with opposite signs, which makes the left and right
        // arcs mirror images. Change them as a pair.
        c.arc (50, 28, 26, -pi * 0.38f, -pi * 0.18f, C::thin - 2);
        c.arc (50, 28, 26, pi * 0.18f, pi * 0.38f, C::thin - 2);
    }

    // The weight sets the outline and scales the pegs and their buttons with it, while the strings
    // keep a fixed width of 1.5.
    void headstock (C& c, float weight)
    {
        // A guitar headstock seen from the front, three pegs a side.
        juce::Path head;
        head.startNewSubPath (40, 92);
        head.lineTo (38, 60);
        head.quadraticTo (30, 34, 36, 10);
        head.lineTo (64, 10);
        head.quadraticTo (70, 34, 62, 60);
        head.lineTo (60, 92);
        c.strokePath (head, weight);
        for (int i = 0; i < 3; ++i)
        {
            // The pegs sit at y = 22, 38 and 54, on the part of the head above its narrowing into
            // the neck at y = 60.
            const float y = 22.0f + (float) i * 16.0f;
            c.line (34, y, 20, y, weight * 0.8f);
            c.line (66, y, 80, y, weight * 0.8f);
            c.disc (16, y, weight * 0.9f);
            c.disc (84, y, weight * 0.9f);
        }
        for (float x : { 45.0f, 50.0f, 55.0f })
            c.line (x, 24, x, 92, 1.5f);
    }

    // Draws the keyboard in a single colour: one solid block, with the gaps between keys cut out
    // of it. The caller sets the colour, and the cuts also remove anything painted beneath.
    void pianoKeys (C& c, float x, float y, float w, float h, int whites)
    {
        const float kw = w / (float) whites;
        c.block (x, y, w, h, 5);
        // The cuts stop 2 units short of the top and bottom, so the block keeps an unbroken edge.
        for (int i = 1; i < whites; ++i)
            c.eraseLine (x + kw * (float) i, y + 2, x + kw * (float) i, y + h - 2, 2.5f);
        // Says whether a black key follows each white key, counting from C: none after E or B. The
        // index wraps at seven, so wider keyboards repeat the octave.
        static const bool blackAfter[] = { true, true, false, true, true, true, false };
        // Stops before the last white key, so no black key hangs over the right edge. Seven whites
        // give black keys after 0, 1, 3, 4 and 5, five in total.
        for (int i = 0; i < whites - 1; ++i)
            if (blackAfter[i % 7])
            {
                // A black key runs from 0.65 to 1.35 of a white key's width past key i's left
                // edge, so it is centred on the line between keys i and i + 1.
                const auto r = juce::Rectangle<float> (x + kw * ((float) i + 0.65f), y, kw * 0.7f, h * 0.6f);
                // A border 2 units wide is cut first, then the key is filled in the same colour.
                // Without that border the black key would vanish into the block.
                c.erase (C::roundedBox (r.getX() - 2, r.getY() - 2, r.getWidth() + 4, r.getHeight() + 4, 2));
                c.block (r.getX(), r.getY(), r.getWidth(), r.getHeight(), 2);
            }
    }

    void guitar (C& c)
    {
        juce::Path body;
        body.addEllipse (18, 50, 44, 40);
        // The two ovals overlap within one path, which fills as a single shape and gives the body
        // its waist.
        body.addEllipse (26, 30, 30, 28);
        c.fillPath (body);
        c.eraseDisc (40, 58, 7);
        juce::Path neck;
        neck.addRoundedRectangle (-4, -40, 8, 44, 2);
        // The neck is built upright round the origin, turned 45 degrees and then moved. Its top at
        // (0, -40) ends near (82.3, 15.7), close to (84, 14) where the head is placed, so the two
        // overlap.
        neck.applyTransform (juce::AffineTransform::rotation (pi * 0.25f).translated (54, 44));
        c.fillPath (neck);
        juce::Path head;
        head.addRoundedRectangle (-6, -12, 12, 16, 3);
        head.applyTransform (juce::AffineTransform::rotation (pi * 0.25f).translated (84, 14));
        c.fillPath (head);
        // The bridge, a cut across the lower body at right angles to the neck.
        c.eraseLine (26, 76, 36, 66, 3);
    }

    /** One string as a string tuner's pad shows it, running the picture's height: plain
        steel, round-wound (a fine winding), flat-wound (smooth, darker) or a cello string
        with its coloured silk at the ends. */
    enum class StringKind { plain, wound, flat, cello };

    // Paints from back to front: dark edge, metal, highlight, winding, silk. The gauge is the
    // metal's width in canvas units, and silk is read only for the cello kind. Its default is
    // transparent, so a cello string needs a colour passed in.
    void singleString (C& c, StringKind kind, float gauge, juce::Colour silk = {})
    {
        const float cx = c.centreX(), h = c.height;
        const auto metal = kind == StringKind::flat ? juce::Colour (0xffb7b2a8) : juce::Colour (0xffd9d9d9);
        const juce::Colour edge (0xff6a6a6a);
        c.colour (edge);
        // The edge band is 1.5 wider than the metal on each side, so a gauge of 8 gives a band of
        // 11 with 1.5 showing left and right.
        c.g.fillRect (cx - gauge * 0.5f - 1.5f, 0.0f, gauge + 3.0f, h);
        c.colour (metal);
        c.g.fillRect (cx - gauge * 0.5f, 0.0f, gauge, h);
        // A highlight down one side gives the string its roundness.
        c.colour (juce::Colours::white.withAlpha (0.7f));
        c.g.fillRect (cx - gauge * 0.28f, 0.0f, gauge * 0.18f, h);
        if (kind == StringKind::wound || kind == StringKind::cello)
        {
            c.colour (edge.withAlpha (0.55f));
            // Slanted lines every 3.2 units, each dropping 1.6 across the string, suggest the
            // turns of the winding. The spacing is the same for every gauge.
            for (float y = 0; y < h; y += 3.2f)
                c.line (cx - gauge * 0.5f, y, cx + gauge * 0.5f, y + 1.6f, 0.9f);
        }
        if (kind == StringKind::cello)
        {
            // The silk comes last so that it hides the winding at both ends. It takes 8% of the
            // height at the top and bottom, and it spans the dark edge as well.
            c.colour (silk);
            c.g.fillRect (cx - gauge * 0.5f - 1.5f, 0.0f, gauge + 3.0f, h * 0.08f);
            c.g.fillRect (cx - gauge * 0.5f - 1.5f, h * 0.92f, gauge + 3.0f, h * 0.08f);
        }
    }

    // The tone wheel: twelve note segments round a ring; its mask, selection and root selection
    // are drawn on the same geometry so they overlay exactly.
    constexpr float wheelOuter = 48.0f, wheelInner = 28.0f, wheelGap = 0.035f;

    // Segment 0 is centred at twelve o'clock and the index runs clockwise in steps of 30 degrees.
    // The overlays rely on calling this with the same index to land on the wheel's own segment.
    juce::Path wheelSegment (int index, float outer = wheelOuter, float inner = wheelInner)
    {
        const float step = juce::MathConstants<float>::twoPi / 12.0f;
        // The half step centres the segment on its angle, and the gap trims about 2 degrees from
        // each end. Segment 0 therefore runs from about -13 to +13 degrees, with 4 degrees between
        // neighbours.
        const float a0 = ((float) index - 0.5f) * step + wheelGap, a1 = ((float) index + 0.5f) * step - wheelGap;
        juce::Path p;
        // The last argument is the hole's size as a share of the outer size, not a radius: 28 / 48
        // is about 0.58.
        p.addPieSegment (50 - outer, 50 - outer, outer * 2, outer * 2, a0, a1, inner / outer);
        return p;
    }
}

// Appends one entry per picture: file name, pixel width and height, and a function that draws it.
// The functions are stored and outlive the loops below, so what they need from a loop is captured
// by value.
void AppPictures::addMusic (std::vector<Png>& out)
{
    // Single notes at display size.
    const std::pair<const char*, const char*> bigNotes[] = {
        { "big_whole.png", "w" }, { "big_half.png", "h" }, { "big_quarter.png", "q" }, { "big_eighth.png", "e" },
        { "big_sixteenth.png", "s" }, { "big_dot_whole.png", "w." }, { "big_dot_half.png", "h." },
        { "big_dot_quarter.png", "q." }, { "big_dot_eighth.png", "e." },
    };
    for (const auto& [file, text] : bigNotes)
    {
        // Copied into a String so that the stored function owns its text. The name bound by the
        // loop can't be captured directly in C++17.
        const juce::String t (text);
        if (t.startsWithChar ('w'))
            // A whole note has no stem to fill the height, so it is drawn at the size of the others' heads.
            out.push_back ({ file, 100, 150, [t] (C& c)
            {
                c.colour (P::white);
                // The head sits left of centre to leave room for the dot: its right edge is at 66,
                // and the dot starts at 74.
                wholeNote (c, 42, 120, 24, 16);
                if (t.endsWithChar ('.'))
                    c.disc (80, 112, 6);
            } });
        else
            out.push_back ({ file, 100, 150, [t] (C& c) { pattern (c, t, 0, 0, c.width, c.height); } });
    }

    out.push_back ({ "whole_note.png", 88, 88, [] (C& c) { c.colour (P::white); wholeNote (c, 50, 50, 26, 18); } });
    out.push_back ({ "whole_note_chord.png", 88, 88, [] (C& c)
    {
        c.colour (P::white);
        // The heads must not overlap, because each one cuts its own hole. With a half-height of
        // 11.5 and steps of 24 they span 14.5 to 37.5, 38.5 to 61.5 and 62.5 to 85.5.
        for (float y : { 26.0f, 50.0f, 74.0f })
            wholeNote (c, 50, y, 17, 11.5f);
    } });
    out.push_back ({ "metro_16th_6.png", 160, 88, [] (C& c) { pattern (c, "6:s s s s s s", 0, 0, c.width, c.height); } });
    out.push_back ({ "metro_16th_6_rest.png", 160, 88, [] (C& c) { pattern (c, "6:s S s s S s", 0, 0, c.width, c.height); } });
    out.push_back ({ "metro_8this8th2x.png", 176, 88, [] (C& c)
    {
        // "Eighth equals eighth": the beat unit stays while the meter changes.
        pattern (c, "e", 0, 0, 60, 100);
        c.colour (P::white);
        // The equals sign is centred on x = 100, midway between the note boxes at 0 to 60 and 140
        // to 200.
        c.line (86, 50, 114, 50, 6);
        c.line (86, 66, 114, 66, 6);
        pattern (c, "e", 140, 0, 60, 100);
    } });

    out.push_back ({ "bigsharp.png", 100, 160, [] (C& c) { c.colour (P::white); sharp (c, 50, 80, 38); } });
    // The flat's centre is set low, at y = 100, because most of the sign lies above it: at size 40
    // its stem runs from 4 to 136.
    out.push_back ({ "bigflat.png", 100, 160, [] (C& c) { c.colour (P::white); flat (c, 44, 100, 40); } });

    // Clefs: the big ones alone, placed so the line they name sits where it lies on a staff
    // that fills the picture; the icons on a short staff.
    struct ClefKind { const char* name; int kind; int line; };   // line: 0 top .. 4 bottom
    // Alto and tenor share the C clef shape and differ only in the line. With the icon's staff
    // they sit at y = 50 and y = 36, while treble sits at 64 and bass at 36.
    const ClefKind clefs[] = { { "treble", 0, 3 }, { "bass", 1, 1 }, { "alto", 2, 2 }, { "tenor", 2, 1 } };
    for (const auto& clef : clefs)
    {
        const int kind = clef.kind, line = clef.line;
        // Each clef function takes a different reference point: the curl, the head or the left
        // edge. The shifts to the left bring the three shapes to about the same place round x.
        const auto drawClef = [kind] (C& c, float x, float lineY, float s)
        {
            if (kind == 0)
                trebleClef (c, x, lineY, s);
            else if (kind == 1)
                bassClef (c, x - 0.9f * s, lineY, s);
            else
                cClef (c, x - 1.3f * s, lineY, s);
        };
        for (const auto& [suffix, ink] : { std::pair<const char*, juce::Colour> ("white", P::white), { "black", P::black } })
        {
            // A plain copy for the function to capture, since the loop's bound name can't be
            // captured in C++17.
            const auto colour = ink;
            out.push_back ({ juce::String (clef.name) + "_clef_big_" + suffix + ".png", 120, 240, [kind, colour] (C& c)
            {
                // Each clef at the largest size that fits the picture.
                c.colour (colour);
                // The position and size here depend on the shape alone, so the alto and tenor big
                // clefs come out identical. Only the icons show which line the clef names.
                if (kind == 0)
                    trebleClef (c, 52, 122, 20);
                else if (kind == 1)
                    bassClef (c, 22, 76, 25);
                else
                    cClef (c, 10, 100, 28);
            } });
        }
        out.push_back ({ juce::String (clef.name) + "clef_icon.png", 96, 96, [drawClef, line] (C& c)
        {
            // The staff is painted first in grey and the clef over it in white. Both use the same
            // top and s, which is what puts the clef on its line.
            const float s = 14.0f, top = 22.0f;
            c.colour (P::grey);
            staffLines (c, 6, 94, top, s, 2);
            c.colour (P::white);
            drawClef (c, 46, top + (float) line * s, s);
        } });
    }
    // The note staff's clefs: drawn 8.22 staff spaces high and centred on the staff's middle
    // line, so the line each clef names lies where the drawn staff has it (treble G one line
    // below the middle, bass F and tenor C one above, alto C on it).
    struct StaffClef { const char* name; int kind; float linesBelowMiddle; int width, height; };
    const StaffClef staffClefs[] = { { "treble", 0, 1.0f, 233, 621 }, { "bass", 1, -1.0f, 233, 621 },
                                     { "alto", 2, 0.0f, 234, 622 }, { "tenor", 2, -1.0f, 233, 621 } };
    for (const auto& clef : staffClefs)
    {
        for (const auto& [suffix, ink] : { std::pair<const char*, juce::Colour> ("white", P::white), { "black", P::black } })
        {
            const auto colour = ink;
            const int kind = clef.kind;
            const float linesBelowMiddle = clef.linesBelowMiddle;
            out.push_back ({ juce::String ("staff_") + clef.name + "_clef_" + suffix + ".png", clef.width, clef.height,
                             [kind, linesBelowMiddle, colour] (C& c)
            {
                // The line uses the full staff space, while the sizes below are slightly smaller,
                // so a clef can be resized without leaving its line. In pixels, a height of 621
                // gives a space of about 75.5, and the treble line lies that far below the middle.
                const float space = c.height / 8.22f, lineY = c.centreY() + linesBelowMiddle * space;
                c.colour (colour);
                if (kind == 0)
                    trebleClef (c, 52, lineY, 0.89f * space);
                else if (kind == 1)
                    bassClef (c, 24, lineY, 0.74f * space);
                else
                    cClef (c, 4, lineY, 0.98f * space);
            } });
        }
    }
    out.push_back ({ "treble_bass_clef.png", 96, 96, [] (C& c)
    {
        // The grand staff's two clefs side by side.
        c.colour (P::white);
        trebleClef (c, 30, 62, 10);
        bassClef (c, 60, 40, 10);
    } });

    out.push_back ({ "metro_icon.png", 96, 96, [] (C& c) { metronome (c, P::white, P::white, 0.32f); } });
    out.push_back ({ "metro_plus_icon.png", 96, 96, [] (C& c) { metronome (c, P::white, P::white, 0.32f, true); } });
    out.push_back ({ "metronome_white.png", 76, 76, [] (C& c) { metronome (c, P::white, P::white, 0.32f); } });
    out.push_back ({ "metronome_darker.png", 96, 96, [] (C& c) { metronome (c, P::dim, P::dim, 0.32f); } });
    // The off state differs by pose as well as colour: a swing of 0 leaves the pendulum upright.
    out.push_back ({ "metronome_off.png", 96, 96, [] (C& c) { metronome (c, P::grey, P::grey, 0.0f); } });
    out.push_back ({ "metronome_on.png", 96, 96, [] (C& c) { metronome (c, P::white, P::green, 0.32f); } });
    out.push_back ({ "vantor_met_icon.png", 96, 96, [] (C& c)
    {
        // The metronome assistant: the metronome with a guiding spark.
        metronome (c, P::white, P::white, -0.32f);
        // The casing is cut back before the star is drawn, so the yellow stands clear of the white
        // body. The pendulum leans left here, away from the star.
        c.eraseDisc (78, 22, 18);
        c.colour (P::yellow);
        c.fillPath (C::regularStar (78, 22, 4, 16, 4.5f));
    } });
    out.push_back ({ "VantorMet.png", 128, 128, [] (C& c) { mascot (c, P::green, 0.35f, false); } });
    out.push_back ({ "VantorMet_off.png", 128, 128, [] (C& c) { mascot (c, P::dim, -0.35f, false); } });
    out.push_back ({ "VantorMet_sleep.png", 128, 128, [] (C& c) { mascot (c, P::dim, 0.0f, true); } });
    // The green, orange and red versions share one pose and differ only in the lamp colour. The
    // off version also leans the other way, so the states can be told apart without colour.
    out.push_back ({ "VantorMet_green_small.png", 48, 48, [] (C& c) { mascot (c, P::green, 0.35f, false); } });
    out.push_back ({ "VantorMet_orange_small.png", 48, 48, [] (C& c) { mascot (c, P::amber, 0.35f, false); } });
    out.push_back ({ "VantorMet_red_small.png", 48, 48, [] (C& c) { mascot (c, P::red, 0.35f, false); } });
    out.push_back ({ "VantorMet_off_small.png", 48, 48, [] (C& c) { mascot (c, P::dim, -0.35f, false); } });

    out.push_back ({ "claves.png", 96, 96, [] (C& c)
    {
        // The metronome's sound: two crossed claves.
        c.colour (P::wood.brighter (0.4f));
        c.line (18, 78, 78, 26, 13);
        c.colour (P::wood.brighter (0.9f));
        // Cuts a band 21 wide before the 13 wide stick is drawn, which leaves a gap of 4 on each
        // side. That makes the second stick appear to lie over the first.
        c.eraseLine (22, 26, 82, 78, 21);
        c.line (22, 26, 82, 78, 13);
    } });
    out.push_back ({ "tuning_icon2.png", 96, 96, [] (C& c) { c.colour (P::white); tuningFork (c); } });
    out.push_back ({ "tuningpegs_mono.png", 96, 96, [] (C& c) { c.colour (P::white); headstock (c, C::thin); } });
    out.push_back ({ "tuningpegs_mono_big.png", 192, 192, [] (C& c) { c.colour (P::white); headstock (c, C::thin); } });
    out.push_back ({ "target_tuner_mono_icon.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        c.circle (50, 50, 38, C::thin);
        c.circle (50, 50, 24, C::thin);
        c.disc (50, 50, 9);
        // The upper and lower marks run across the outer circle, whose edge is 38 from the centre,
        // at y = 12 and y = 88.
        c.line (50, 4, 50, 18, C::thin - 1);
        c.line (50, 82, 50, 96, C::thin - 1);
    } });
    out.push_back ({ "tuner_bullseye_redorange.png", 128, 128, [] (C& c)
    {
        c.colour (P::red);
        // The discs go from largest to smallest, each covering the middle of the one before. What
        // stays visible of each is a ring, so a different order would hide the smaller ones.
        c.disc (50, 50, 46);
        c.colour (P::white);
        c.disc (50, 50, 35);
        c.colour (P::orange.brighter (0.2f));
        c.disc (50, 50, 24);
        c.colour (P::white);
        c.disc (50, 50, 13);
        c.colour (P::red);
        c.disc (50, 50, 6);
    } });
    out.push_back ({ "wheel2_icon.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        for (int i = 0; i < 12; ++i)
        {
            // The icon passes its own radii, 44 and 22, for a thicker ring that reads at small
            // size. Segment 0, at the top, is the one picked out in blue.
            auto seg = wheelSegment (i, 44, 22);
            c.colour (i == 0 ? P::sky : P::white);
            c.fillPath (seg);
        }
    } });
    out.push_back ({ "grandpiano_icon.png", 96, 96, [] (C& c)
    {
        // A grand piano from above: the curved case with its keyboard along the front.
        c.colour (P::white);
        juce::Path casing;
        casing.startNewSubPath (18, 70);
        casing.lineTo (18, 18);
        casing.quadraticTo (18, 10, 28, 10);
        casing.quadraticTo (48, 10, 52, 30);
        casing.quadraticTo (56, 46, 76, 50);
        casing.quadraticTo (84, 52, 84, 62);
        casing.lineTo (84, 70);
        casing.closeSubPath();
        c.fillPath (casing);
        c.eraseLine (26, 22, 72, 60, 2.5f);
        // The keyboard starts at y = 72 and the case ends at y = 70, so a gap of 2 keeps the two
        // white shapes apart.
        pianoKeys (c, 14, 72, 74, 18, 7);
    } });
    out.push_back ({ "pianobutton.png", 96, 96, [] (C& c) { c.colour (P::white); pianoKeys (c, 10, 22, 80, 56, 7); } });
    out.push_back ({ "instrument_icon_white.png", 96, 96, [] (C& c)
    {
        // The instrument strip: a keyboard with a note above it.
        c.colour (P::white);
        pianoKeys (c, 10, 56, 80, 34, 7);
        c.fillPath (noteHead (40, 40, 9, 6.5f));
        // The stem starts inside the right edge of the tilted head and rises to y = 8, where the
        // flag begins.
        c.line (48, 39, 48, 8, 4);
        c.polyline ({ { 48, 8 }, { 62, 16 }, { 62, 26 } }, 4);
    } });
    out.push_back ({ "guitar_icon.png", 96, 96, [] (C& c) { c.colour (P::white); guitar (c); } });

    // Single strings for the string tuner's pads, lightest to heaviest.
    out.push_back ({ "guitar_high.png", 64, 320, [] (C& c) { singleString (c, StringKind::plain, 4); } });
    // The gauges here set the drawn width in canvas units. They rise within each instrument, so
    // the lower string of a set looks the thicker one.
    out.push_back ({ "guitar_mid.png", 64, 320, [] (C& c) { singleString (c, StringKind::wound, 8); } });
    out.push_back ({ "guitar_low.png", 64, 320, [] (C& c) { singleString (c, StringKind::wound, 12); } });
    out.push_back ({ "bass_round_mid.png", 64, 320, [] (C& c) { singleString (c, StringKind::wound, 16); } });
    out.push_back ({ "bass_round_low.png", 64, 320, [] (C& c) { singleString (c, StringKind::wound, 22); } });
    out.push_back ({ "bass_flat_mid.png", 64, 320, [] (C& c) { singleString (c, StringKind::flat, 16); } });
    out.push_back ({ "bass_flat_low.png", 64, 320, [] (C& c) { singleString (c, StringKind::flat, 22); } });
    // The cello entries are the ones that pass a silk colour, which also tells the two strings
    // apart.
    out.push_back ({ "cello_hi.png", 64, 320, [] (C& c) { singleString (c, StringKind::cello, 9, juce::Colour (0xffc0392b)); } });
    out.push_back ({ "cello_mid.png", 64, 320, [] (C& c) { singleString (c, StringKind::cello, 14, juce::Colour (0xff2e86c1)); } });

    out.push_back ({ "tonewheel.png", 512, 512, [] (C& c)
    {
        c.colour (P::dark);
        // The backing disc is 1.5 larger than the segments, so it shows as a dark rim and through
        // the gaps between them.
        c.disc (50, 50, wheelOuter + 1.5f);
        for (int i = 0; i < 12; ++i)
        {
            // The natural notes light, the others a shade darker, as on a keyboard.
            const bool natural = juce::Array<int> { 0, 2, 4, 5, 7, 9, 11 }.contains (i);
            c.colour (natural ? juce::Colour (0xff3a4a54) : juce::Colour (0xff2c363d));
            c.fillPath (wheelSegment (i));
        }
        c.colour (P::blue.withAlpha (0.6f));
        // The thin circles lie just clear of the ring: radius 26 inside its inner edge of 28, and
        // 48.5 outside its outer edge of 48.
        c.circle (50, 50, wheelInner - 2.0f, 0.8f);
        c.circle (50, 50, wheelOuter + 0.5f, 0.8f);
    } });
    out.push_back ({ "tonewheel_mask.png", 512, 512, [] (C& c)
    {
        // Laid over the wheel while it rests: dims the ring but for a window on the current note.
        c.colour (juce::Colours::black.withAlpha (0.62f));
        juce::Path ring;
        // A full turn makes a closed ring. It reaches from radius 27 to 49.5, slightly beyond the
        // segments on both sides, so no bright edge of the wheel is left undimmed.
        ring.addPieSegment (50 - wheelOuter - 1.5f, 50 - wheelOuter - 1.5f, (wheelOuter + 1.5f) * 2, (wheelOuter + 1.5f) * 2,
                            0.0f, juce::MathConstants<float>::twoPi, (wheelInner - 1.0f) / (wheelOuter + 1.5f));
        c.fillPath (ring);
        // The window is segment 0 grown by 1 outwards and 0.5 inwards, so the note beneath shows
        // whole. It is cut before the outline is drawn, or the cut would remove the outline's
        // inner half.
        c.erase (wheelSegment (0, wheelOuter + 1.0f, wheelInner - 0.5f));
        c.colour (P::sky);
        c.strokePath (wheelSegment (0, wheelOuter + 1.0f, wheelInner - 0.5f), 0.9f);
    } });
    out.push_back ({ "tonewheel_selection.png", 512, 512, [] (C& c)
    {
        // Only segment 0 is painted and the rest of the picture stays transparent. The fill is 75%
        // opaque, so the wheel's own shade still shows through.
        c.colour (P::blue.withAlpha (0.75f));
        c.fillPath (wheelSegment (0));
        c.colour (P::sky);
        c.strokePath (wheelSegment (0), 1.0f);
    } });
    out.push_back ({ "tonewheel_root_selection.png", 512, 512, [] (C& c)
    {
        // The same segment and outline width as the plain selection, in amber and yellow, so
        // either picture can replace the other without a shift.
        c.colour (P::amber.withAlpha (0.75f));
        c.fillPath (wheelSegment (0));
        c.colour (P::yellow);
        c.strokePath (wheelSegment (0), 1.0f);
    } });
}

} // namespace ZvContent
