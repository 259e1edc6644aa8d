// Button faces: transport, editing, files, lists and navigation. White line icons on a
// transparent background (state variants in the palette's accent colours), 96 pixels
// unless the pages that show them fix another size.

#include "tools/content/AppPictures.h"

namespace ZvContent
{

namespace
{
    using C = PictureCanvas;
    namespace P = Palette;
    constexpr float pi = juce::MathConstants<float>::pi;

    // Spans from cx - 0.42 to cx + 0.5 of the size, so cx is close to, but not quite, the middle.
    // play_white passes 54, 50 and 60, which puts the left edge at 28.8 and the tip at 84. The
    // stroke on top of the fill thickens the outline.
    void playTriangle (C& c, float cx, float cy, float size)
    {
        juce::Path p;
        p.addTriangle (cx - size * 0.42f, cy - size * 0.5f, cx - size * 0.42f, cy + size * 0.5f, cx + size * 0.5f, cy);
        c.fillPath (p);
        c.strokePath (p, C::thin);
    }

    // The ends are taken from the canvas size, so the two bars run corner to corner on a picture
    // that is not square as well.
    void cross (C& c, float inset, float weight)
    {
        c.line (inset, inset, c.width - inset, c.height - inset, weight);
        c.line (c.width - inset, inset, inset, c.height - inset, weight);
    }

    // The second arrow is the first turned half a circle about (50, 50): (22, 60) becomes (78,
    // 40), and so on. Change both together. Each head's base lies 4 units behind the end of its
    // line, so no gap shows between them.
    void loopArrows (C& c)
    {
        // Two arrows chasing each other round a rounded rectangle.
        c.polyline ({ { 22, 60 }, { 22, 42 }, { 30, 32 }, { 70, 32 } }, C::stroke);
        c.polyline ({ { 78, 40 }, { 78, 58 }, { 70, 68 }, { 30, 68 } }, C::stroke);
        juce::Path a, b;
        a.addTriangle (66, 20, 66, 44, 84, 32);
        b.addTriangle (34, 56, 34, 80, 16, 68);
        c.fillPath (a);
        c.fillPath (b);
    }

    // The tab's top edge ends at 34 percent of the width and slopes down 10 units by 44 percent.
    // Corners and slope have fixed sizes, so the outline folds over itself when w is below about
    // 24 or h below 26. For (12, 20, 76, 60) the tab ends near x = 37.8 and the body's top lies at
    // y = 30.
    juce::Path folderShape (float x, float y, float w, float h)
    {
        juce::Path p;
        p.startNewSubPath (x, y + 8);
        p.quadraticTo (x, y, x + 8, y);
        p.lineTo (x + w * 0.34f, y);
        p.lineTo (x + w * 0.44f, y + 10);
        p.lineTo (x + w - 8, y + 10);
        p.quadraticTo (x + w, y + 10, x + w, y + 18);
        p.lineTo (x + w, y + h - 8);
        p.quadraticTo (x + w, y + h, x + w - 8, y + h);
        p.lineTo (x + 8, y + h);
        p.quadraticTo (x, y + h, x, y + h - 8);
        p.closeSubPath();
        return p;
    }

    // Measures are shares of w and h, in the current colour. The cradle is wider than w, reaching
    // 0.86 w to each side, so callers need to leave room for it. With cx 50, top 10, w 26 and h 80
    // the capsule ends at 54.8, the cradle spans 27.6 to 72.4 and the foot lies at 83.6.
    void microphone (C& c, float cx, float top, float w, float h, float weight)
    {
        // Capsule, cradle, stem and foot.
        c.block (cx - w * 0.5f, top, w, h * 0.56f, w * 0.5f);
        juce::Path cradle;
        // JUCE measures arc angles clockwise from the top, so a quarter to three quarters of a
        // turn passes through the bottom and gives a U. Its lowest point, 0.36 h + 0.3 h = 0.66 h,
        // is where the stem starts.
        cradle.addCentredArc (cx, top + h * 0.36f, w * 0.86f, h * 0.3f, 0.0f, juce::MathConstants<float>::halfPi,
                              juce::MathConstants<float>::halfPi * 3.0f, true);
        c.strokePath (cradle, weight);
        c.line (cx, top + h * 0.66f, cx, top + h * 0.9f, weight);
        c.line (cx - w * 0.6f, top + h * 0.92f, cx + w * 0.6f, top + h * 0.92f, weight);
    }

    // Call it after microphone() and with the same cx, top, w and h, or the slots miss the
    // capsule. They lie at 0.14, 0.26 and 0.38 of the height, above the capsule's lower end at
    // 0.56.
    void grille (C& c, float cx, float top, float w, float h)
    {
        // The capsule's grille slots, cut out so the icon reads at small sizes.
        for (int i = 1; i <= 3; ++i)
            c.eraseLine (cx - w * 0.22f, top + h * 0.12f * (float) i + h * 0.02f, cx + w * 0.22f, top + h * 0.12f * (float) i + h * 0.02f, 3.0f);
    }

    void headphones (C& c, float weight)
    {
        // Half a circle over the top, from x = 16 to x = 84 at y = 56. The ear cups below start at
        // y = 54 and cover both ends of the band.
        c.arc (50, 56, 34, -juce::MathConstants<float>::halfPi * 1.0f, juce::MathConstants<float>::halfPi * 1.0f, weight);
        c.block (12, 54, 18, 32, 7);
        c.block (70, 54, 18, 32, 7);
    }

    // r is the radius to the tips of the teeth, and hole is a share of r, not a length: 40 and
    // 0.34 cut a hole of radius 13.6.
    void gear (C& c, float cx, float cy, float r, int teeth, float hole)
    {
        juce::Path p;
        const float outer = r, inner = r * 0.78f;
        for (int i = 0; i < teeth * 4; ++i)
        {
            const float a = juce::MathConstants<float>::twoPi * (float) i / (float) (teeth * 4);
            // Four points per tooth, two on the outer and two on the inner radius, so teeth and
            // gaps are equally wide. With 8 teeth there are 32 points 11.25 degrees apart: 0 and
            // 11.25 lie outside, 22.5 and 33.75 inside.
            const float rr = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
            const juce::Point<float> pt (cx + rr * std::sin (a), cy - rr * std::cos (a));
            if (i == 0)
                p.startNewSubPath (pt);
            else
                p.lineTo (pt);
        }
        p.closeSubPath();
        p = p.createPathWithRoundedCorners (r * 0.06f);
        c.fillPath (p);
        // Has to follow the fill. It clears whatever lies there, including anything drawn earlier
        // beneath the gear.
        c.eraseDisc (cx, cy, r * hole);
    }

    // A made-up signal through 65 points from x0 to x1. The weights 0.7 and 0.3 add up to 1, so
    // the line stays within amp of cy.
    void waveform (C& c, float x0, float x1, float cy, float amp, float weight)
    {
        juce::Path p;
        for (int i = 0; i <= 64; ++i)
        {
            const float t = (float) i / 64.0f, x = x0 + (x1 - x0) * t;
            // Zero at both ends and one in the middle, so the trace starts and stops on the centre
            // line. The two sines run through about 3.5 and 8.1 cycles, leaving some 8 points for
            // each cycle of the faster one.
            const float env = std::sin (t * juce::MathConstants<float>::pi);
            const float y = cy - amp * env * (0.7f * std::sin (t * 22.0f) + 0.3f * std::sin (t * 51.0f));
            if (i == 0)
                p.startNewSubPath (x, y);
            else
                p.lineTo (x, y);
        }
        c.strokePath (p, weight);
    }

    // Outline only, with the top right corner cut from (58, 14) to (78, 34) and the fold drawn
    // inside it. The space below the fold stays free; callers put a waveform there, between y = 48
    // and y = 76.
    void document (C& c)
    {
        juce::Path p;
        p.startNewSubPath (22, 14);
        p.lineTo (58, 14);
        p.lineTo (78, 34);
        p.lineTo (78, 86);
        p.lineTo (22, 86);
        p.closeSubPath();
        c.strokePath (p.createPathWithRoundedCorners (5), C::thin + 1);
        c.polyline ({ { 58, 14 }, { 58, 34 }, { 78, 34 } }, C::thin);
    }

    // When closed, both legs of the shackle stand on the body at y = 46. When open, the bow rises
    // by 12: the left leg gets longer and the right end hangs free above the body.
    void padlock (C& c, bool open)
    {
        c.block (24, 46, 52, 40, 8);
        juce::Path shackle;
        const float lift = open ? 12.0f : 0.0f;
        shackle.startNewSubPath (34, 46);
        shackle.lineTo (34, 34 - lift);
        shackle.addCentredArc (50, 34 - lift, 16, 16, 0, -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi);
        if (! open)
            shackle.lineTo (66, 46);
        else
            shackle.lineTo (66, 30 - lift);
        c.strokePath (shackle, C::stroke);
        // The keyhole is cut from the filled body, so it has to come after the block.
        c.eraseDisc (50, 62, 5);
        c.eraseLine (50, 64, 50, 74, 4);
    }

    // The tick's points are shares of s, so it scales with the box. For a box of 34 at (12, 12) it
    // runs from about (19.5, 29.7) through (26.3, 36.5) to (39.2, 21.5).
    void checkBox (C& c, float x, float y, float s, bool ticked)
    {
        c.box (x, y, s, s, C::thin, 6);
        if (ticked)
            c.polyline ({ { x + s * 0.22f, y + s * 0.52f }, { x + s * 0.42f, y + s * 0.72f }, { x + s * 0.8f, y + s * 0.28f } }, C::thin + 1);
    }

    void faders (C& c)
    {
        // knobs holds the centre height of each handle. y grows downwards, so the middle one, at
        // 34, is the highest.
        const float xs[] = { 26, 50, 74 }, knobs[] = { 60, 34, 50 };
        for (int i = 0; i < 3; ++i)
        {
            c.line (xs[i], 16, xs[i], 84, C::thin - 1);
            c.block (xs[i] - 10, knobs[i] - 6, 20, 12, 4);
        }
    }

    // Sets its own colours, unlike most helpers here. The ink must be set before the microphone or
    // speaker is drawn, because they use the current colour.
    void recordFace (C& c, bool out, bool active)
    {
        // Record from the microphone, or record what the program itself plays (a speaker).
        const auto ink = active ? P::white : P::grey;
        c.colour (ink);
        if (out)
        {
            juce::Path spk;
            spk.startNewSubPath (16, 38);
            spk.lineTo (28, 38);
            spk.lineTo (44, 24);
            spk.lineTo (44, 76);
            spk.lineTo (28, 62);
            spk.lineTo (16, 62);
            spk.closeSubPath();
            c.fillPath (spk.createPathWithRoundedCorners (3));
            // The angles add up to about pi, so the sound wave is symmetric about a quarter turn
            // and opens to the right of the speaker.
            c.arc (46, 50, 14, 0.5f, 2.64f, C::thin);
        }
        else
        {
            microphone (c, 34, 14, 22, 72, C::thin);
            grille (c, 34, 14, 22, 72);
        }
        // The idle dot stays a dull, darker red and does not turn grey, so both states still read
        // as record buttons.
        c.colour (active ? P::red : P::red.withSaturation (0.35f).withBrightness (0.55f));
        c.disc (72, 64, 16);
    }

    // Everything scales with r, and the button's top reaches 1.5 r above the centre, so the centre
    // has to sit low. With cy 56 and r 30 the top lies at 11; on the taller 100 by 120 picture, 70
    // and 38 put it at 13.
    void stopwatch (C& c, float cx, float cy, float r, juce::Colour ink)
    {
        c.colour (ink);
        c.circle (cx, cy, r, r * 0.2f);
        c.block (cx - r * 0.22f, cy - r * 1.5f, r * 0.44f, r * 0.3f, r * 0.08f);
        c.line (cx, cy - r * 1.25f, cx, cy - r * 1.05f, r * 0.2f);
        c.line (cx + r * 0.8f, cy - r * 0.95f, cx + r * 0.98f, cy - r * 1.13f, r * 0.18f);
        c.line (cx, cy, cx + r * 0.42f, cy - r * 0.5f, r * 0.14f);
        // Drawn last, so the hub covers the lower end of the hand.
        c.disc (cx, cy, r * 0.12f);
    }

    void calendar (C& c)
    {
        c.colour (P::sky.withBrightness (0.95f));
        c.block (12, 18, 76, 70, 10);
        c.colour (P::deepBlue);
        c.block (12, 18, 76, 20, 10);
        // The header block rounds all four corners. This plain strip over its lower 8 units
        // squares off the ones that meet the page.
        c.g.fillRect (12.0f, 30.0f, 76.0f, 8.0f);
        c.colour (P::white);
        c.block (26, 10, 8, 18, 4);
        c.block (66, 10, 8, 18, 4);
        c.colour (P::deepBlue.withAlpha (0.8f));
        // Cells lie 16 apart across and 13 apart down. The last one ends at (78, 80), inside the
        // page that ends at (88, 88).
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                c.block (20.0f + (float) col * 16.0f, 46.0f + (float) row * 13.0f, 10, 8, 2);
        c.colour (P::red);
        // Paints over the cell in row 1, column 1: 20 + 16 = 36 and 46 + 13 = 59. A change to the
        // grid has to be repeated here.
        c.block (36, 59, 10, 8, 2);
    }

    void hourglassTimer (C& c)
    {
        // A practice timer: a clock face with a sweep to the set time.
        c.circle (50, 54, 34, C::stroke);
        juce::Path sweep;
        // The box is centred on the clock at (50, 54) with radius 24, which leaves a gap to the
        // ring at 34. The wedge runs clockwise from the top for 0.3 of a turn, or 108 degrees, and
        // the inner size 0 makes it reach the centre. The hand is then drawn along its starting
        // edge.
        sweep.addPieSegment (26, 30, 48, 48, 0.0f, juce::MathConstants<float>::twoPi * 0.3f, 0.0f);
        c.fillPath (sweep);
        c.line (50, 54, 50, 32, C::thin);
        c.block (42, 6, 16, 8, 3);
        c.line (50, 14, 50, 20, C::thin);
    }
}

// Each entry is a file name, a size in pixels and a drawing that render() runs later on a fresh
// canvas. The drawings capture nothing and share no state, so each sets its ink itself unless its
// helper does. Coordinates are units, with 100 to the short side: in the 72 pixel pause_white, x =
// 78 falls at about pixel 56. The order here is the order of these pictures in the written list.
void AppPictures::addControls (std::vector<Png>& out)
{
    out.push_back ({ "play_white.png", 92, 92, [] (C& c) { c.colour (P::white); playTriangle (c, 54, 50, 60); } });
    out.push_back ({ "pause_white.png", 72, 72, [] (C& c)
    {
        c.colour (P::white);
        c.block (22, 18, 18, 64, 6);
        c.block (60, 18, 18, 64, 6);
    } });
    out.push_back ({ "stop_white.png", 96, 96, [] (C& c) { c.colour (P::white); c.block (22, 22, 56, 56, 8); } });
    out.push_back ({ "rewind_white.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        c.block (16, 24, 10, 52, 4);
        juce::Path a, b;
        // The tips point left. The second triangle starts at 54, 2 units inside the first, which
        // ends at 56, so the pair reads as one shape.
        a.addTriangle (28, 50, 56, 26, 56, 74);
        b.addTriangle (54, 50, 82, 26, 82, 74);
        c.fillPath (a.createPathWithRoundedCorners (3));
        c.fillPath (b.createPathWithRoundedCorners (3));
    } });
    out.push_back ({ "x_white.png", 92, 92, [] (C& c) { c.colour (P::white); cross (c, 24, C::stroke + 2); } });
    out.push_back ({ "plus_white.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        c.line (50, 18, 50, 82, C::stroke + 2);
        c.line (18, 50, 82, 50, C::stroke + 2);
    } });
    out.push_back ({ "checkmark.png", 36, 36, [] (C& c)
    {
        c.colour (P::sky);
        // At 36 pixels a unit is only 0.36 of a pixel, so the 4 extra units add about 1.4 pixels
        // of weight.
        c.polyline ({ { 16, 52 }, { 40, 76 }, { 86, 24 } }, C::stroke + 4);
    } });
    out.push_back ({ "disclosure.png", 86, 83, [] (C& c)
    {
        c.colour (P::light);
        // The short side is the height of 83 pixels, so the canvas is about 103.6 units wide. The
        // chevron from 38 to 66 is centred at 52, its middle.
        c.polyline ({ { 38, 20 }, { 66, 50 }, { 38, 80 } }, C::stroke + 2);
    } });
    out.push_back ({ "hamburger.png", 120, 120, [] (C& c)
    {
        c.colour (P::white);
        for (float y : { 28.0f, 50.0f, 72.0f })
            c.line (18, y, 82, y, C::stroke + 1);
    } });
    out.push_back ({ "link_white.png", 30, 30, [] (C& c)
    {
        // Two chain links at 45 degrees.
        c.colour (P::white);
        juce::Path a, b;
        // The links are laid flat first, 8 to 60 and 40 to 92, so they share 20 units and lie
        // evenly about x = 50. A corner radius of 14 is half the height and makes the ends round.
        // Only the outlines are stroked, so the overlap stays open.
        a.addRoundedRectangle (8, 36, 52, 28, 14);
        b.addRoundedRectangle (40, 36, 52, 28, 14);
        const auto t = juce::AffineTransform::rotation (-pi * 0.25f, 50, 50);
        a.applyTransform (t);
        b.applyTransform (t);
        c.strokePath (a, C::stroke + 2);
        c.strokePath (b, C::stroke + 2);
    } });
    out.push_back ({ "expand_icon.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        c.polyline ({ { 18, 40 }, { 18, 18 }, { 40, 18 } }, C::stroke);
        c.polyline ({ { 60, 18 }, { 82, 18 }, { 82, 40 } }, C::stroke);
        c.polyline ({ { 82, 60 }, { 82, 82 }, { 60, 82 } }, C::stroke);
        c.polyline ({ { 40, 82 }, { 18, 82 }, { 18, 60 } }, C::stroke);
        c.line (24, 24, 40, 40, C::thin);
        c.line (76, 24, 60, 40, C::thin);
        c.line (76, 76, 60, 60, C::thin);
        c.line (24, 76, 40, 60, C::thin);
    } });
    out.push_back ({ "edit_icon2100.png", 100, 100, [] (C& c)
    {
        // A pencil over a writing line.
        c.colour (P::white);
        juce::Path pencil;
        // The pencil is drawn upright about the origin and placed by the transform below.
        pencil.addRoundedRectangle (-8, -40, 16, 62, 3);
        juce::Path tip;
        // The body ends at y = 22 and the tip begins at 26. The gap of 4 separates the point from
        // the shaft.
        tip.addTriangle (-8, 26, 8, 26, 0, 42);
        juce::Path p;
        p.addPath (pencil);
        // Turns by 45 degrees first and then moves. The other order would swing the pencil about
        // the canvas corner. The point at (0, 42) lands near (24, 72), above the writing line at
        // 86.
        const auto t = juce::AffineTransform::rotation (pi * 0.25f).translated (54, 42);
        p.applyTransform (t);
        tip.applyTransform (t);
        c.fillPath (p);
        c.fillPath (tip);
        juce::Path ferrule;
        ferrule.addRectangle (-9, -24, 18, 4);
        ferrule.applyTransform (t);
        // One unit wider than the body on each side, so the cut goes right through its edges. It
        // needs the same transform and has to follow the fill.
        c.erase (ferrule);
        c.line (18, 86, 82, 86, C::thin);
    } });
    out.push_back ({ "trash_icon.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        c.line (18, 26, 82, 26, C::stroke);
        c.polyline ({ { 40, 24 }, { 42, 14 }, { 58, 14 }, { 60, 24 } }, C::thin);
        juce::Path can;
        can.startNewSubPath (26, 34);
        can.lineTo (74, 34);
        can.lineTo (70, 86);
        can.lineTo (30, 86);
        can.closeSubPath();
        c.fillPath (can.createPathWithRoundedCorners (6));
        for (float x : { 40.0f, 50.0f, 60.0f })
            c.eraseLine (x, 44, x, 76, 4);
    } });
    out.push_back ({ "copy_icon.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        c.box (16, 14, 46, 56, C::thin + 1, 8);
        // The front sheet is solid and drawn second, so it hides the corner of the outlined sheet
        // behind it.
        c.block (36, 32, 48, 56, 8);
    } });
    out.push_back ({ "paste_icon.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        c.box (20, 18, 60, 70, C::thin + 1, 8);
        c.block (36, 10, 28, 16, 5);
        for (float y : { 44.0f, 58.0f, 72.0f })
            c.line (34, y, 66, y, C::thin);
    } });
    out.push_back ({ "folder.png", 96, 96, [] (C& c)
    {
        c.colour (P::sky.withAlpha (0.9f));
        c.fillPath (folderShape (12, 20, 76, 60));
    } });
    out.push_back ({ "folder_add.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        // A folder with a plus badge at its corner.
        c.fillPath (folderShape (8, 16, 72, 58));
        // Clears a margin round the badge. This has to happen between the folder and the plus:
        // earlier it would cut nothing, later it would wipe the plus, whose arms reach 14 of the
        // 22 units.
        c.eraseDisc (74, 72, 22);
        c.line (74, 58, 74, 86, C::stroke);
        c.line (60, 72, 88, 72, C::stroke);
    } });
    out.push_back ({ "folder_exercise_icon.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        c.fillPath (folderShape (10, 18, 80, 64));
        // An eighth note cut out of the folder.
        c.erase (PictureCanvas::ellipse (44, 66, 9, 7));
        // The stem at x = 52 starts inside the note head, which reaches to 53, so the cut-outs
        // join into one note.
        c.eraseLine (52, 64, 52, 38, 5);
        c.eraseLine (52, 38, 64, 46, 5);
    } });
    out.push_back ({ "import_icon_white.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        c.arrow (50, 12, 50, 62, C::stroke, 22);
        c.polyline ({ { 16, 58 }, { 16, 84 }, { 84, 84 }, { 84, 58 } }, C::stroke);
    } });
    out.push_back ({ "list_icon1.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        for (float y : { 26.0f, 50.0f, 74.0f })
        {
            c.disc (20, y, 6);
            c.line (36, y, 84, y, C::stroke);
        }
    } });
    out.push_back ({ "grid_icon1.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        // Cells of 21 at a pitch of 25 leave gaps of 4 and fill 14 to 85.
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                c.block (14.0f + (float) k * 25.0f, 14.0f + (float) r * 25.0f, 21, 21, 5);
    } });
    out.push_back ({ "selectall.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        checkBox (c, 12, 12, 34, true);
        checkBox (c, 54, 12, 34, true);
        checkBox (c, 12, 54, 34, true);
        checkBox (c, 54, 54, 34, true);
    } });
    out.push_back ({ "select_none.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        checkBox (c, 12, 12, 34, false);
        checkBox (c, 54, 12, 34, false);
        checkBox (c, 12, 54, 34, false);
        checkBox (c, 54, 54, 34, false);
    } });
    out.push_back ({ "clear_selection_icon.png", 96, 99, [] (C& c)
    {
        // Auto-hide: a dashed frame whose content fades away.
        c.colour (P::white);
        // Four dashes on each side, 8 long with gaps of 10, starting at 16, 34, 52 and 70.
        for (int i = 0; i < 4; ++i)
        {
            const float a = 16.0f + (float) i * 18.0f;
            c.line (a, 16, a + 8, 16, C::thin);
            c.line (a, 84, a + 8, 84, C::thin);
            c.line (16, a, 16, a + 8, C::thin);
            c.line (84, a, 84, a + 8, C::thin);
        }
        c.colour (P::white.withAlpha (0.85f));
        c.block (30, 30, 40, 40, 6);
        // The cut starts and ends 4 units outside the block at 30 to 70, so it splits the block
        // completely and still stays clear of the frame.
        c.eraseLine (26, 74, 74, 26, C::stroke + 4);
    } });
    out.push_back ({ "scroll_locked.png", 96, 96, [] (C& c) { c.colour (P::white); padlock (c, false); } });
    out.push_back ({ "scroll_unlocked.png", 96, 96, [] (C& c) { c.colour (P::white); padlock (c, true); } });
    out.push_back ({ "loop_button2x.png", 120, 120, [] (C& c) { c.colour (P::white); loopArrows (c); } });
    // The same shape in another ink, so changing the state does not move the picture.
    out.push_back ({ "loop_button_selected2x.png", 120, 120, [] (C& c) { c.colour (P::sky); loopArrows (c); } });
    out.push_back ({ "auto_advance.png", 96, 96, [] (C& c)
    {
        // Step on to the next preset: "skip to next".
        c.colour (P::white);
        juce::Path a, b;
        a.addTriangle (12, 24, 12, 76, 44, 50);
        b.addTriangle (42, 24, 42, 76, 74, 50);
        c.fillPath (a.createPathWithRoundedCorners (3));
        c.fillPath (b.createPathWithRoundedCorners (3));
        // Stands 2 units to the right of the second tip, which ends at 74.
        c.block (76, 24, 11, 52, 4);
    } });
    out.push_back ({ "auto_advance_single.png", 96, 96, [] (C& c)
    {
        // Hold the current preset: repeat this one.
        c.colour (P::white);
        // From 54 to 351 degrees clockwise, which leaves a gap of 63 degrees at the top right for
        // the arrow head.
        c.arc (50, 50, 34, pi * 0.3f, pi * 1.95f, C::stroke);
        juce::Path tip;
        tip.addTriangle (62, 4, 62, 30, 80, 17);
        // The head is drawn pointing right and then turned by about 20 degrees about the middle of
        // its base, so it dips with the circle.
        tip.applyTransform (juce::AffineTransform::rotation (0.35f, 62, 17));
        c.fillPath (tip.createPathWithRoundedCorners (2));
        c.text ("1", 50, 52, 38);
    } });
    out.push_back ({ "accent.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        c.polyline ({ { 18, 26 }, { 82, 50 }, { 18, 74 } }, C::stroke + 2);
    } });
    out.push_back ({ "accent_green.png", 96, 96, [] (C& c)
    {
        c.colour (P::green);
        // Repeats the points of accent.png; keep the two alike so that they can be exchanged in
        // place.
        c.polyline ({ { 18, 26 }, { 82, 50 }, { 18, 74 } }, C::stroke + 2);
    } });
    out.push_back ({ "gearwhite120.png", 120, 120, [] (C& c) { c.colour (P::white); gear (c, 50, 50, 40, 8, 0.34f); } });
    out.push_back ({ "gears_icon.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        // The centres are about 46.9 apart and the radii add up to 50, so the rims reach into each
        // other by some 3 units. The hole cut for the second gear has a radius of 6.8 and does not
        // touch the first.
        gear (c, 38, 58, 30, 8, 0.36f);
        gear (c, 74, 28, 20, 7, 0.34f);
    } });
    out.push_back ({ "lightdark_icon.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        c.circle (50, 50, 34, C::thin + 1);
        juce::Path half;
        // The same centre and radius as the ring, from the top clockwise to the bottom, so the
        // right half is filled.
        half.addPieSegment (16, 16, 68, 68, 0.0f, juce::MathConstants<float>::pi, 0.0f);
        c.fillPath (half);
    } });
    out.push_back ({ "calendar_icon.png", 64, 64, [] (C& c) { calendar (c); } });
    out.push_back ({ "timer_icon.png", 96, 96, [] (C& c) { c.colour (P::white); hourglassTimer (c); } });
    out.push_back ({ "stopwatch_icon.png", 96, 96, [] (C& c) { stopwatch (c, 50, 56, 30, P::white); } });
    out.push_back ({ "stopwatch_black.png", 100, 120, [] (C& c) { stopwatch (c, 50, 70, 38, P::dark); } });
    out.push_back ({ "glasses_white.png", 40, 22, [] (C& c)
    {
        // Designed for a wide picture: the short side is 100 units.
        c.colour (P::white);
        // 40 by 22 pixels make the canvas about 181.8 units wide. The lenses cover 14 to 78 and
        // 104 to 168, evenly about the middle near 91, which is also where the bridge has its
        // highest pull.
        c.box (14, 24, 64, 52, C::stroke + 2, 22);
        c.box (104, 24, 64, 52, C::stroke + 2, 22);
        juce::Path bridge;
        bridge.startNewSubPath (78, 42);
        bridge.quadraticTo (91, 30, 104, 42);
        c.strokePath (bridge, C::stroke);
    } });
    out.push_back ({ "headphone_icon_white.png", 96, 96, [] (C& c) { c.colour (P::white); headphones (c, C::stroke); } });
    out.push_back ({ "hp_icon_black.png", 52, 52, [] (C& c) { c.colour (P::dark); headphones (c, C::stroke + 2); } });
    out.push_back ({ "mic_white.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        microphone (c, 50, 10, 26, 80, C::stroke - 1);
        grille (c, 50, 10, 26, 80);
    } });
    out.push_back ({ "mic_white_little.png", 28, 50, [] (C& c)
    {
        c.colour (P::white);
        // The width of 28 pixels is the short side, so the canvas is about 178.6 units high and
        // the 150 fit. grille() is left out; its 3 unit slots would be less than a pixel wide
        // here.
        microphone (c, 50, 14, 44, 150, C::stroke + 4);
    } });
    out.push_back ({ "microphone_red.png", 96, 96, [] (C& c)
    {
        c.colour (P::red);
        microphone (c, 50, 10, 26, 80, C::stroke - 1);
        // The same measures as mic_white.png, and the slots have to match the microphone call
        // above.
        grille (c, 50, 10, 26, 80);
    } });
    out.push_back ({ "input_control.png", 96, 96, [] (C& c)
    {
        // The input: a microphone with its level meter.
        c.colour (P::white);
        microphone (c, 36, 12, 24, 76, C::thin + 1);
        c.colour (P::grey);
        // Counts upwards from the lowest bar: y is 74, 58, 42 and 26. The active variant uses the
        // same places.
        for (int i = 0; i < 4; ++i)
            c.block (70, 74.0f - (float) i * 16.0f, 18, 10, 3);
    } });
    out.push_back ({ "input_control_active.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        microphone (c, 36, 12, 24, 76, C::thin + 1);
        // Index 0 is the lowest bar, so the colours go from green at the bottom to red at the top.
        const juce::Colour levels[] = { P::green, P::green, P::yellow, P::red };
        for (int i = 0; i < 4; ++i)
        {
            c.colour (levels[i]);
            c.block (70, 74.0f - (float) i * 16.0f, 18, 10, 3);
        }
    } });
    out.push_back ({ "mixer_icon_left.png", 96, 96, [] (C& c) { c.colour (P::white); faders (c); } });
    out.push_back ({ "playrec_faded.png", 96, 96, [] (C& c)
    {
        c.colour (P::grey.withAlpha (0.8f));
        playTriangle (c, 34, 50, 40);
        c.disc (72, 50, 16);
    } });
    out.push_back ({ "playrec_normal.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        // The triangle ends at x = 54 and the dot begins at 56, so the two sit side by side. The
        // faded variant uses the same places in one ink.
        playTriangle (c, 34, 50, 40);
        c.colour (P::red);
        c.disc (72, 50, 16);
    } });
    out.push_back ({ "background_theme.png", 64, 64, [] (C& c)
    {
        // The plot's background switch: a frame, light on one side of its diagonal, dark on the other.
        c.colour (P::light);
        juce::Path lightHalf;
        // The two triangles share the diagonal from (86, 14) to (14, 86) and together fill the
        // frame, which is stroked last to cover their outer edges.
        lightHalf.addTriangle (14, 14, 86, 14, 14, 86);
        c.fillPath (lightHalf);
        c.colour (P::black);
        juce::Path darkHalf;
        darkHalf.addTriangle (86, 14, 86, 86, 14, 86);
        c.fillPath (darkHalf);
        c.colour (P::white);
        c.box (14, 14, 72, 72, C::thin, 4);
    } });
    out.push_back ({ "page_corner.png", 120, 120, [] (C& c)
    {
        // The top right corner of a page, turned down towards the plot to show there is more behind.
        c.colour (P::dim);
        juce::Path page;
        // The page lacks its top right corner, cut from (30, 2) to (98, 70).
        page.startNewSubPath (30, 2);
        page.lineTo (98, 70);
        page.lineTo (98, 98);
        page.lineTo (2, 98);
        page.lineTo (2, 2);
        page.closeSubPath();
        c.colour (P::grey.withAlpha (0.35f));
        c.fillPath (page);
        juce::Path fold;
        // The fold is the missing corner mirrored across the cut: (98, 2) lands on (30, 70). If
        // the cut moves, this point has to move with it.
        fold.addTriangle (30, 2, 98, 70, 30, 70);
        c.colour (P::light);
        c.fillPath (fold);
        c.colour (P::white);
        c.polyline ({ { 30, 2 }, { 30, 70 }, { 98, 70 } }, C::thin);
        c.line (30, 2, 98, 70, C::thin);
    } });
    // The arguments are out and active, in that order: the microphone face at rest, then lit, then
    // the speaker face in the same two states.
    out.push_back ({ "new_record_inactive.png", 96, 96, [] (C& c) { recordFace (c, false, false); } });
    out.push_back ({ "new_record_active.png", 96, 96, [] (C& c) { recordFace (c, false, true); } });
    out.push_back ({ "new_record_out_inactive.png", 96, 96, [] (C& c) { recordFace (c, true, false); } });
    out.push_back ({ "new_record_out_active.png", 96, 96, [] (C& c) { recordFace (c, true, true); } });
    // The record/play sidebar's playback buttons: grey at rest, lit while held or switched on.
    out.push_back ({ "sidebar_play.png", 96, 96, [] (C& c) { c.colour (P::grey); playTriangle (c, 52, 50, 44); } });
    out.push_back ({ "sidebar_play_down.png", 96, 96, [] (C& c) { c.colour (P::green); playTriangle (c, 52, 50, 44); } });
    out.push_back ({ "sidebar_analyze.png", 96, 96, [] (C& c)
    {
        c.colour (P::grey);
        document (c);
        waveform (c, 30, 70, 62, 14, C::thin - 1);
    } });
    out.push_back ({ "sidebar_analyze_down.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        document (c);
        c.colour (P::sky);
        // The waveform keeps the place it has in the resting button; only the inks differ.
        waveform (c, 30, 70, 62, 14, C::thin - 1);
    } });
    out.push_back ({ "analyze_file_icon.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        document (c);
        c.colour (P::sky);
        waveform (c, 30, 70, 62, 14, C::thin - 1);
    } });
    out.push_back ({ "analyze_mic_icon.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        microphone (c, 30, 14, 20, 72, C::thin);
        c.colour (P::sky);
        // Starts at 54, to the right of the cradle, which reaches 30 + 0.86 * 20 = 47.2.
        waveform (c, 54, 90, 44, 18, C::thin - 1);
    } });
    out.push_back ({ "waveform2_icon.png", 96, 96, [] (C& c) { c.colour (P::white); waveform (c, 10, 90, 50, 32, C::thin + 1); } });
    out.push_back ({ "specplot_icon_clear.png", 96, 96, [] (C& c)
    {
        // A spectrum: bars rising to a peak and falling off.
        c.colour (P::white);
        // Heights, not positions: each bar starts at 86 - h, so they all stand on y = 86. The
        // tallest, 70, reaches up to 16. A pitch of 8.6 with bars 6 wide leaves gaps of 2.6.
        const float h[] = { 18, 30, 56, 70, 44, 30, 38, 22, 14 };
        for (int i = 0; i < 9; ++i)
            c.block (12.0f + (float) i * 8.6f, 86.0f - h[i], 6, h[i], 2);
        c.line (8, 90, 92, 90, C::thin - 2);
    } });
    out.push_back ({ "partials_icon_clear.png", 96, 96, [] (C& c)
    {
        // The harmonic series: partials at whole multiples, falling in strength.
        c.colour (P::white);
        for (int k = 1; k <= 6; ++k)
        {
            // Strength falls as 1 / k, and the extra 6 keeps the weak ones visible: the first
            // partial is 78 high, the second 42 and the sixth 18. Equal steps of 13.5 stand for
            // whole multiples.
            const float x = 4.0f + (float) k * 13.5f, h = 72.0f / (float) k + 6.0f;
            c.line (x, 86, x, 86 - h, C::thin + 1);
            c.disc (x, 86 - h, 4.5f);
        }
        c.line (8, 88, 92, 88, C::thin - 2);
    } });
    out.push_back ({ "wavepitch_icon_clear.png", 96, 96, [] (C& c)
    {
        // A pitch trace over note lines.
        c.colour (P::grey);
        for (float y : { 26.0f, 50.0f, 74.0f })
            c.line (10, y, 90, y, 2);
        c.colour (P::sky);
        juce::Path p;
        // The trace settles on the note lines at 50 and 26. The control points on both sides of
        // each join lie on one line, which keeps the curve free of kinks; move them in pairs.
        p.startNewSubPath (10, 70);
        p.cubicTo (24, 72, 26, 50, 38, 50);
        p.cubicTo (48, 50, 50, 52, 58, 48);
        p.cubicTo (66, 44, 66, 26, 76, 26);
        p.lineTo (90, 27);
        c.strokePath (p, C::thin + 1);
    } });
    out.push_back ({ "pitchcircle_icon.png", 96, 96, [] (C& c)
    {
        // Live note statistics: a circle of the twelve notes with hits near the top.
        c.colour (P::white);
        c.circle (50, 50, 36, C::thin - 1);
        for (int i = 0; i < 12; ++i)
        {
            // Steps of 30 degrees clockwise from the top, so index 0 lies at (50, 14) and index 4
            // near (81, 68).
            const float a = juce::MathConstants<float>::twoPi * (float) i / 12.0f;
            const float r = (i == 0 || i == 7) ? 8.0f : (i == 4 ? 6.0f : 3.0f);
            c.colour (i == 0 ? P::green : (i == 7 || i == 4 ? P::sky : P::light));
            // Size and colour depend on the same indices: 0 is largest and green, 7 as large in
            // sky, 4 a little smaller, and the rest are small and light.
            c.disc (50 + 36 * std::sin (a), 50 - 36 * std::cos (a), r);
        }
        c.colour (P::white);
        c.disc (50, 50, 5);
    } });
    out.push_back ({ "interval_icon.png", 96, 96, [] (C& c)
    {
        // Two notes a fifth apart, joined by a bracket.
        c.colour (P::white);
        for (float y : { 30.0f, 42.0f, 54.0f, 66.0f, 78.0f })
            c.line (8, y, 92, y, 2);
        // Staff lines are 12 apart, so one step of the scale is 6. From 72 to 48 is 24 units, or
        // four steps, which is a fifth.
        juce::Path a = PictureCanvas::ellipse (36, 72, 9, 6.5f), b = PictureCanvas::ellipse (66, 48, 9, 6.5f);
        // Each head turns about its own centre, so it tilts without leaving its place on the
        // staff.
        a.applyTransform (juce::AffineTransform::rotation (-0.35f, 36, 72));
        b.applyTransform (juce::AffineTransform::rotation (-0.35f, 66, 48));
        c.fillPath (a);
        c.fillPath (b);
        c.colour (P::sky);
        c.polyline ({ { 36, 20 }, { 36, 12 }, { 66, 12 }, { 66, 20 } }, C::thin - 1);
        c.arrow (40, 60, 60, 52, 3, 8);
    } });
    out.push_back ({ "transposeseq_icon.png", 96, 96, [] (C& c)
    {
        // Transpose the exercise: notes with an up and a down arrow.
        c.colour (P::white);
        for (auto pt : { juce::Point<float> (22, 66), juce::Point<float> (44, 52) })
        {
            juce::Path h = PictureCanvas::ellipse (pt.x, pt.y, 8, 6);
            h.applyTransform (juce::AffineTransform::rotation (-0.35f, pt.x, pt.y));
            c.fillPath (h);
            // The stem stands at 7 of the head's 8 units, so it touches the head at its right
            // side.
            c.line (pt.x + 7, pt.y, pt.x + 7, pt.y - 34, 4);
        }
        // The beam joins the stem tops: (22 + 7, 66 - 34) is (29, 32) and (44 + 7, 52 - 34) is
        // (51, 18). It has to follow any change to the notes.
        c.line (29, 32, 51, 18, 6);
        c.colour (P::sky);
        c.arrow (74, 58, 74, 14, C::thin, 14);
        c.arrow (86, 42, 86, 86, C::thin, 14);
    } });
    out.push_back ({ "key_icon.png", 96, 96, [] (C& c)
    {
        // Change key: a key whose bow holds a sharp.
        c.colour (P::white);
        c.circle (30, 40, 20, C::stroke);
        // The shaft starts on the ring, about 20.6 from its centre, and both teeth begin on the
        // shaft.
        c.line (48, 50, 88, 72, C::stroke);
        c.line (74, 64, 68, 76, C::stroke);
        c.line (84, 70, 80, 80, C::stroke);
        // Two upright and two slanted strokes form the sharp. They stay within the ring of radius
        // 20 round (30, 40).
        c.line (26, 30, 26, 52, 3);
        c.line (34, 28, 34, 50, 3);
        c.line (20, 38, 40, 34, 4);
        c.line (20, 46, 40, 42, 4);
    } });
    out.push_back ({ "staff_icon_clear.png", 96, 96, [] (C& c)
    {
        c.colour (P::white);
        for (float y : { 26.0f, 38.0f, 50.0f, 62.0f, 74.0f })
            c.line (8, y, 92, y, 2.5f);
        // Heads in three neighbouring spaces, rising from left to right: 68 is halfway between the
        // lines at 62 and 74, and each next one is 12 higher.
        const float ys[] = { 68, 56, 44 };
        for (int i = 0; i < 3; ++i)
        {
            const float x = 30.0f + (float) i * 22.0f;
            juce::Path h = PictureCanvas::ellipse (x, ys[i], 7.5f, 5.5f);
            h.applyTransform (juce::AffineTransform::rotation (-0.35f, x, ys[i]));
            c.fillPath (h);
            c.line (x + 6.5f, ys[i], x + 6.5f, ys[i] - 32, 3);
        }
    } });
    out.push_back ({ "aec_icon.png", 96, 96, [] (C& c)
    {
        // The exercise creator: a rising scale with a spark.
        c.colour (P::white);
        for (int i = 0; i < 4; ++i)
        {
            // Each note goes 18 right and 12 up, from (16, 80) to (70, 44). The thin line drawn
            // afterwards runs just below the heads' centres.
            const float x = 16.0f + (float) i * 18.0f, y = 80.0f - (float) i * 12.0f;
            juce::Path h = PictureCanvas::ellipse (x, y, 7, 5);
            h.applyTransform (juce::AffineTransform::rotation (-0.35f, x, y));
            c.fillPath (h);
        }
        c.line (10, 86, 86, 40, 2);
        c.colour (P::yellow);
        c.fillPath (PictureCanvas::regularStar (76, 24, 4, 18, 5));
    } });
}

} // namespace ZvContent
