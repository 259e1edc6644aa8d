// Faces, hands and feet of the beat displays, the particle sprites, the activity spinner,
// the light bulbs, the streak bolt and the program's icon.

#include "tools/content/AppPictures.h"

namespace ZvContent
{

namespace
{
    using C = PictureCanvas;
    namespace P = Palette;
    // Arc angles in this code count clockwise from straight up, so pi points down: a span centred
    // on pi curves like a smile and one centred on 0 like a rainbow.
    constexpr float pi = juce::MathConstants<float>::pi;

    const juce::Colour faceYellow { 0xfff7c948 }, faceEdge { 0xffd99a1e }, features { 0xff4a2c10 };

    // Picks the whole expression, not just the mouth: asleep also replaces the open eyes with
    // closed lids, and thinking adds an eyebrow and a hand.
    enum class Mouth { smile, wide, flat, thinking, asleep };

    // Draws from back to front: skin, rim, eyes, mouth. Every measure is a fraction of r, so the
    // features keep their proportions at any size. The thinking case leaves a skin shade as the
    // current colour, so a caller that draws more must set its own.
    void face (C& c, float cx, float cy, float r, Mouth mouth, juce::Colour skin, juce::Colour edge, juce::Colour ink)
    {
        c.colour (skin);
        c.disc (cx, cy, r);
        c.colour (edge);
        // The stroke is centred slightly inside the disc so that its outer edge lands on r. With r
        // = 46 the radius is 44.16 and the width 3.68, which reaches 44.16 + 1.84 = 46.
        c.circle (cx, cy, r - r * 0.04f, r * 0.08f);
        c.colour (ink);
        const float eyeY = cy - r * 0.22f, eyeDx = r * 0.34f, w = r * 0.11f;
        if (mouth == Mouth::asleep)
        {
            // Closed lids: the span from 0.6 pi to 1.4 pi is the lower part of a small circle, so
            // each eye sags downwards.
            c.arc (cx - eyeDx, eyeY, r * 0.14f, pi * 0.6f, pi * 1.4f, w);
            c.arc (cx + eyeDx, eyeY, r * 0.14f, pi * 0.6f, pi * 1.4f, w);
        }
        else
        {
            c.fillPath (C::ellipse (cx - eyeDx, eyeY, r * 0.1f, r * 0.15f));
            c.fillPath (C::ellipse (cx + eyeDx, eyeY, r * 0.1f, r * 0.15f));
        }
        switch (mouth)
        {
            case Mouth::smile:
                c.arc (cx, cy + r * 0.02f, r * 0.5f, pi * 0.68f, pi * 1.32f, w);
                break;
            case Mouth::wide:
            {
                juce::Path grin;
                grin.startNewSubPath (cx - r * 0.55f, cy + r * 0.12f);
                grin.quadraticTo (cx, cy + r * 0.18f, cx + r * 0.55f, cy + r * 0.12f);
                // The control points of both lower curves share the y of the lowest point, so the
                // halves meet there with a level tangent and no corner.
                grin.quadraticTo (cx + r * 0.45f, cy + r * 0.72f, cx, cy + r * 0.72f);
                grin.quadraticTo (cx - r * 0.45f, cy + r * 0.72f, cx - r * 0.55f, cy + r * 0.12f);
                grin.closeSubPath();
                c.fillPath (grin);
                break;
            }
            case Mouth::flat:
                c.line (cx - r * 0.3f, cy + r * 0.4f, cx + r * 0.3f, cy + r * 0.4f, w);
                break;
            case Mouth::thinking:
                // The mouth and eyebrow must come before the colour changes below, as they rely on
                // the ink colour set above.
                c.line (cx - r * 0.35f, cy + r * 0.42f, cx + r * 0.1f, cy + r * 0.34f, w);
                // An eyebrow raised, and a hand at the chin.
                c.line (cx + eyeDx - r * 0.15f, eyeY - r * 0.3f, cx + eyeDx + r * 0.15f, eyeY - r * 0.36f, w * 0.8f);
                c.colour (skin.darker (0.12f));
                c.fillPath (C::roundedBox (cx + r * 0.12f, cy + r * 0.56f, r * 0.5f, r * 0.34f, r * 0.15f));
                c.colour (edge);
                c.strokePath (C::roundedBox (cx + r * 0.12f, cy + r * 0.56f, r * 0.5f, r * 0.34f, r * 0.15f), r * 0.06f);
                c.colour (skin.darker (0.12f));
                // The finger is drawn after the hand's outline and starts inside the hand (0.6 r,
                // where the hand's top is at 0.56 r), so it covers the outline there and looks
                // joined on.
                c.line (cx + r * 0.22f, cy + r * 0.6f, cx + r * 0.3f, cy + r * 0.3f, r * 0.13f);
                break;
            case Mouth::asleep:
                c.disc (cx, cy + r * 0.42f, r * 0.12f);
                break;
        }
    }

    /** An open hand, palm towards the viewer; mirrored for the left hand. */
    void hand (C& c, bool left, juce::Colour fill)
    {
        // Palm, fingers and thumb are gathered in one path, so a single mirror and a single fill
        // serve them all.
        juce::Path p;
        p.addRoundedRectangle (28, 46, 46, 44, 16);
        // Left positions and heights of the fingers. Each rectangle ends at y = 64 whatever its
        // height, well inside the palm that starts at 46. The second finger, for example, runs
        // from 56 - 42 = 14 down to 64.
        const float fx[] = { 30, 42, 54, 66 }, fh[] = { 34, 42, 40, 30 };
        for (int i = 0; i < 4; ++i)
            p.addRoundedRectangle (fx[i] - 1, 56 - fh[i], 11, fh[i] + 8, 5.5f);
        juce::Path thumb;
        thumb.addRoundedRectangle (-5.5f, -22, 11, 28, 5.5f);
        // The thumb is built around the origin because the rotation turns about that point. It
        // tilts to the left first and is then moved to the palm's edge; the other order would
        // swing it away from the hand.
        thumb.applyTransform (juce::AffineTransform::rotation (-0.9f).translated (26, 68));
        p.addPath (thumb);
        if (left)
            p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (100, 0));
        c.colour (fill);
        c.fillPath (p);
        c.colour (fill.darker (0.5f));
        for (int i = 0; i < 3; ++i)
        {
            // The creases are not part of the path, so they repeat the mirror by hand. The first
            // lies at 30 + 11 = 41, where the second finger begins, or at 59 on a left hand.
            const float x = left ? 100.0f - (fx[i] + 11.0f) : fx[i] + 11.0f;
            c.line (x, 50, x, 58, 1.6f);
        }
    }

    // The sole goes on after the upper and is 2 units wider at each end. The laces reuse its
    // white, so they must follow that colour change.
    void shoe (C& c, juce::Colour fill)
    {
        juce::Path p;
        p.startNewSubPath (14, 40);
        p.lineTo (38, 40);
        p.quadraticTo (46, 56, 66, 58);
        p.quadraticTo (90, 60, 90, 74);
        p.lineTo (90, 80);
        p.lineTo (12, 80);
        p.closeSubPath();
        c.colour (fill);
        c.fillPath (p.createPathWithRoundedCorners (6));
        c.colour (P::white);
        c.g.fillRoundedRectangle (10, 80, 82, 8, 3);
        c.line (44, 52, 52, 46, 2.5f);
        c.line (50, 56, 58, 50, 2.5f);
    }

    // Both states share the glass outline and the base. Lit fills the glass, while unlit only
    // strokes it and leaves the inside unpainted.
    void bulb (C& c, bool lit)
    {
        juce::Path glass;
        glass.startNewSubPath (38, 68);
        glass.cubicTo (38, 56, 22, 50, 22, 36);
        glass.cubicTo (22, 20, 35, 10, 50, 10);
        glass.cubicTo (65, 10, 78, 20, 78, 36);
        glass.cubicTo (78, 50, 62, 56, 62, 68);
        glass.closeSubPath();
        if (lit)
        {
            // The halo has to come before the glass, or it would veil it.
            c.colour (P::yellow.withAlpha (0.25f));
            c.disc (50, 38, 37);
            c.colour (P::yellow);
            c.fillPath (glass);
            c.colour (juce::Colours::white.withAlpha (0.8f));
            c.arc (50, 36, 18, -pi * 0.45f, -pi * 0.1f, 4);
        }
        else
        {
            c.colour (P::grey);
            c.strokePath (glass, C::thin);
        }
        c.colour (lit ? P::light : P::grey);
        c.block (38, 72, 24, 6, 2);
        c.block (40, 80, 20, 6, 2);
        c.block (44, 88, 12, 5, 2);
    }

    // Sizes follow from w, apart from the fixed brim thickness and corner radii; brimY is the
    // middle of the brim. With w = 78 and brimY = 62 the brim spans x 11 to 89 and the crown rises
    // to about y = 13.6.
    void topHat (C& c, float cx, float brimY, float w)
    {
        c.colour (juce::Colour (0xff404040));
        c.fillPath (C::roundedBox (cx - w * 0.5f, brimY - 5, w, 10, 5));
        c.fillPath (C::roundedBox (cx - w * 0.32f, brimY - w * 0.62f, w * 0.64f, w * 0.62f, 4));
        c.colour (P::white);
        c.g.fillRect (cx - w * 0.32f, brimY - w * 0.2f, w * 0.64f, w * 0.1f);
    }
}

// Appends one entry per picture: file name, pixel width and height, and a drawing function. The
// functions capture nothing, so they hold no reference to out or to anything local here.
void AppPictures::addFaces (std::vector<Png>& out)
{
    out.push_back ({ "smiley.png", 128, 128, [] (C& c) { face (c, 50, 50, 46, Mouth::smile, faceYellow, faceEdge, features); } });
    out.push_back ({ "smiley_wide.png", 128, 128, [] (C& c) { face (c, 50, 50, 46, Mouth::wide, faceYellow, faceEdge, features); } });
    out.push_back ({ "thinkingface.png", 128, 128, [] (C& c) { face (c, 50, 50, 46, Mouth::thinking, faceYellow, faceEdge, features); } });
    out.push_back ({ "sleepingface.png", 128, 128, [] (C& c)
    {
        // Smaller and shifted down to the left, which frees the upper right corner for the two
        // letters.
        face (c, 46, 54, 42, Mouth::asleep, faceYellow, faceEdge, features);
        c.colour (P::sky);
        c.text ("z", 82, 24, 20);
        c.text ("z", 94, 10, 14);
    } });
    // Faint faces that fade in and out over the target while a note starts and ends.
    out.push_back ({ "msfphantomin.png", 128, 128, [] (C& c)
    {
        // The rim lies on top of the translucent disc, so the two add up: 0.55 over 0.18 gives an
        // opacity of about 0.63.
        face (c, 50, 50, 46, Mouth::smile, juce::Colours::white.withAlpha (0.18f), juce::Colours::white.withAlpha (0.55f),
              juce::Colours::white.withAlpha (0.7f));
    } });
    out.push_back ({ "msfphantomout.png", 128, 128, [] (C& c)
    {
        face (c, 50, 50, 46, Mouth::flat, juce::Colours::white.withAlpha (0.12f), juce::Colours::white.withAlpha (0.4f),
              juce::Colours::white.withAlpha (0.5f));
    } });

    out.push_back ({ "left_hand_blue.png", 96, 96, [] (C& c) { hand (c, true, P::blue); } });
    out.push_back ({ "left_hand_green.png", 96, 96, [] (C& c) { hand (c, true, P::green); } });
    out.push_back ({ "right_hand_blue.png", 96, 96, [] (C& c) { hand (c, false, P::blue); } });
    out.push_back ({ "right_hand_blue_sleep.png", 96, 96, [] (C& c)
    {
        hand (c, false, P::blue.withSaturation (0.3f).withBrightness (0.45f));
        c.colour (P::sky);
        c.text ("z", 86, 16, 16);
    } });
    out.push_back ({ "shoe_blue_msf.png", 96, 96, [] (C& c) { shoe (c, P::blue); } });

    // Particle sprites: white with darker details, so a tint keeps their shading and outline.
    out.push_back ({ "Particles_smiley.png", 64, 64, [] (C& c)
    {
        face (c, 50, 50, 46, Mouth::smile, P::white, juce::Colour (0xff909090), juce::Colour (0xff303030));
    } });
    out.push_back ({ "Particles_smiley_hat.png", 64, 100, [] (C& c)
    {
        face (c, 50, 106, 46, Mouth::smile, P::white, juce::Colour (0xff909090), juce::Colour (0xff303030));
        // The hat follows the face because its brim, y 57 to 67, must cover the top of the head at
        // 106 - 46 = 60.
        topHat (c, 50, 62, 78);
    } });
    out.push_back ({ "Particles_nubbin.png", 8, 8, [] (C& c) { c.colour (P::white); c.disc (50, 50, 46); } });
    out.push_back ({ "Particles_star4.png", 64, 64, [] (C& c)
    {
        juce::Path star = C::regularStar (50, 50, 4, 48, 14);
        c.colour (P::white);
        c.fillPath (star);
        c.colour (juce::Colour (0xffb0b0b0));
        c.strokePath (star, 2.5f);
    } });
    // The length comes from c.width, since this picture is far wider than it is high. A radius of
    // 40 is half the height of 80, which makes the ends round.
    out.push_back ({ "Particles_barshorter.png", 64, 8, [] (C& c) { c.colour (P::white); c.block (4, 10, c.width - 8, 80, 40); } });

    out.push_back ({ "activity_spinner.png", 160, 160, [] (C& c)
    {
        // Twelve spokes fading round the circle; the page turns the picture.
        for (int i = 0; i < 12; ++i)
        {
            const float a = juce::MathConstants<float>::twoPi * (float) i / 12.0f;
            // Dividing by 11 lets the last spoke reach full opacity, while the angle divides by 12
            // so that it doesn't fall on the first. Spoke 3 points right with an opacity of about
            // 0.38.
            c.colour (P::white.withAlpha (0.15f + 0.85f * (float) i / 11.0f));
            c.line (50 + 24 * std::sin (a), 50 - 24 * std::cos (a), 50 + 42 * std::sin (a), 50 - 42 * std::cos (a), 8.5f);
        }
    } });
    out.push_back ({ "bulb.png", 96, 96, [] (C& c) { bulb (c, false); } });
    out.push_back ({ "bulb_lit.png", 96, 96, [] (C& c) { bulb (c, true); } });
    out.push_back ({ "lightning_color.png", 73, 100, [] (C& c)
    {
        juce::Path bolt;
        bolt.startNewSubPath (84, 4);
        bolt.lineTo (20, 74);
        bolt.lineTo (62, 74);
        bolt.lineTo (40, 134);
        bolt.lineTo (118, 52);
        bolt.lineTo (74, 52);
        bolt.lineTo (98, 4);
        // Closed before rounding, so that the starting corner is rounded like the others.
        bolt.closeSubPath();
        bolt = bolt.createPathWithRoundedCorners (3);
        // The gradient stays the current fill until the next colour call, so the bolt must be
        // filled before the outline's orange is set.
        c.g.setGradientFill (juce::ColourGradient (P::yellow, 60, 0, P::orange.brighter (0.3f), 60, 136, false));
        c.fillPath (bolt);
        c.colour (P::orange);
        c.strokePath (bolt, 3);
    } });
    out.push_back ({ "Icon144.png", 144, 144, [] (C& c)
    {
        // The program's icon: a tuning fork over the tuner's arc, on the front-tab blue.
        c.g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a5ea8), 50, 0, juce::Colour (0xff0b2a4f), 50, 100, false));
        c.fillPath (C::roundedBox (2, 2, 96, 96, 20));
        c.colour (P::sky.withAlpha (0.9f));
        c.arc (50, 58, 34, -pi * 0.42f, pi * 0.42f, 5);
        for (int i = -2; i <= 2; ++i)
        {
            // Ticks sit 0.16 pi apart, so the outer ones at 0.32 pi stay within the arc's end at
            // 0.42 pi.
            const float a = (float) i * pi * 0.16f;
            c.line (50 + 34 * std::sin (a), 58 - 34 * std::cos (a), 50 + 40 * std::sin (a), 58 - 40 * std::cos (a), 3);
        }
        c.colour (P::white);
        juce::Path fork;
        // The path is left open at the top, so the stroke gives two separate prongs. They stand at
        // x = 41 and 59, leaving the middle tick at x = 50 visible between them.
        fork.startNewSubPath (41, 18);
        fork.lineTo (41, 52);
        fork.quadraticTo (41, 62, 50, 62);
        fork.quadraticTo (59, 62, 59, 52);
        fork.lineTo (59, 18);
        c.strokePath (fork, 7);
        c.line (50, 62, 50, 86, 7);
    } });
}

} // namespace ZvContent
