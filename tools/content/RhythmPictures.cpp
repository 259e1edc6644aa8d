/*
 * Draws note and rest pictures from short text patterns and writes them as PNG files. A pattern is
 * parsed into groups of symbols, the picture's size and total symbol count fix all measures, and
 * each group is then drawn in two passes: heads, dots, stems and rests first, then beams or flags,
 * with the tuplet number last. Symbols share one even spacing across all groups, but beams and
 * tuplet marks stay inside their group. The writer walks the vocabulary's picture list, finds a
 * pattern for each name and stops at the first failure.
 */
#include "tools/content/RhythmPictures.h"

#include "audio/metronome/RhythmVocabulary.h"

#include <map>
#include <vector>

namespace ZvContent
{

namespace
{
    // One note or rest. A larger value is a shorter length, and the drawing code relies on that
    // order: up to 2 the head is hollow, from 2 on there is a stem, from 8 on there are flags or
    // beams.
    struct Symbol
    {
        int value = 4;        // 1 whole ... 64 sixty-fourth
        bool rest = false, dotted = false;
    };

    // Symbols that may be beamed together. A tuplet of 0 means that no number is drawn.
    struct Group
    {
        int tuplet = 0;
        std::vector<Symbol> symbols;
    };

    // Groups are separated by '|', and a number before ':' marks a tuplet. In each group the
    // letters give the lengths, a capital makes a rest and a final '.' adds a dot. "3:Q q q"
    // becomes one group with tuplet 3, holding a quarter rest and two quarter notes.
    std::vector<Group> parse (const juce::String& pattern)
    {
        std::vector<Group> groups;
        for (auto part : juce::StringArray::fromTokens (pattern, "|", {}))
        {
            Group group;
            part = part.trim();
            if (part.containsChar (':'))
            {
                group.tuplet = part.upToFirstOccurrenceOf (":", false, false).getIntValue();
                part = part.fromFirstOccurrenceOf (":", false, false);
            }
            for (auto token : juce::StringArray::fromTokens (part, " ", {}))
            {
                // Two spaces in a row give an empty token, which has no first letter to read.
                if (token.isEmpty())
                    continue;
                const auto c = token[0];
                Symbol s;
                s.rest = juce::CharacterFunctions::isUpperCase (c);
                switch (juce::CharacterFunctions::toLowerCase (c))
                {
                    case 'w': s.value = 1; break;
                    case 'h': s.value = 2; break;
                    case 'q': s.value = 4; break;
                    case 'e': s.value = 8; break;
                    case 's': s.value = 16; break;
                    case 't': s.value = 32; break;
                    case 'x': s.value = 64; break;
                    // This continues the token loop, so an unknown letter is dropped without an
                    // error and takes no room in the picture.
                    default: continue;
                }
                s.dotted = token.endsWithChar ('.');
                group.symbols.push_back (s);
            }
            groups.push_back (group);
        }
        return groups;
    }

    // Also the number of beams a note needs and of hooks on a rest: 16 gives 2, while quarters and
    // longer give 0.
    int flagsOf (int value)
    {
        return value >= 64 ? 4 : value >= 32 ? 3 : value >= 16 ? 2 : value >= 8 ? 1 : 0;
    }

    /** Measures of one drawing, all derived from the picture's size and symbol count. */
    struct Metrics
    {
        float headW, headH, stemLength, beam, beamGap, line, baseline;
    };

    // The head takes its width from the tighter of two limits, room per symbol or height. At 200
    // by 100 with 4 symbols the spacing is 50, so min (31, 20) gives a head 20 wide and 14.4 high;
    // with 8 symbols it is 15.5 wide. The lower bounds keep beams and lines visible in tiny
    // pictures, and a count of 0 is treated as 1 to avoid dividing by zero.
    Metrics metricsFor (float width, float height, int count)
    {
        const float spacing = width / (float) juce::jmax (1, count);
        const float headW = juce::jmin (spacing * 0.62f, height * 0.2f);
        return { headW, headW * 0.72f, height * 0.5f, juce::jmax (2.0f, height * 0.055f),
                 juce::jmax (2.0f, height * 0.045f), juce::jmax (1.5f, headW * 0.14f), height * 0.8f };
    }

    void drawHead (juce::Graphics& g, float cx, float cy, const Metrics& m, bool hollow, bool whole)
    {
        juce::Path head;
        const float w = whole ? m.headW * 1.25f : m.headW, h = m.headH;
        head.addEllipse (-w * 0.5f, -h * 0.5f, w, h);
        // The ellipse was built around the origin, so the rotation turns it about its own centre
        // before it is moved into place.
        head.applyTransform (juce::AffineTransform::rotation (whole ? 0.0f : -0.35f).translated (cx, cy));
        if (! hollow)
        {
            g.fillPath (head);
            return;
        }
        // A hollow head: the ring between the outline and a slimmer inner ellipse.
        juce::Path inner;
        inner.addEllipse (-w * 0.32f, -h * 0.3f, w * 0.64f, h * 0.6f);
        inner.applyTransform (juce::AffineTransform::rotation (whole ? 0.9f : 0.6f).translated (cx, cy));
        // Even-odd filling turns the inner ellipse into a hole. With non-zero winding both
        // ellipses, running the same way, would fill as one solid shape.
        head.setUsingNonZeroWinding (false);
        head.addPath (inner);
        g.fillPath (head);
    }

    void drawDot (juce::Graphics& g, float cx, float cy, const Metrics& m)
    {
        const float r = m.headH * 0.2f;
        g.fillEllipse (cx + m.headW * 0.75f - r, cy - m.headH * 0.25f - r, 2 * r, 2 * r);
    }

    // Stems, flags, beams and the right end of tuplet marks all take their x from here, so they
    // stay aligned. 0.44 is a little less than half the head's width, which makes the stem overlap
    // the head.
    float stemX (float cx, const Metrics& m)  { return cx + m.headW * 0.44f; }

    void drawFlags (juce::Graphics& g, float x, float top, int flags, const Metrics& m)
    {
        for (int f = 0; f < flags; ++f)
        {
            // Flags step down by the same distance as stacked beams.
            const float y = top + f * (m.beam + m.beamGap);
            juce::Path flag;
            flag.startNewSubPath (x, y);
            flag.cubicTo (x + m.headW * 0.2f, y + m.headH * 0.9f, x + m.headW * 1.0f, y + m.headH * 1.1f, x + m.headW * 0.7f, y + m.headH * 2.2f);
            flag.cubicTo (x + m.headW * 0.8f, y + m.headH * 1.4f, x + m.headW * 0.2f, y + m.headH * 1.3f, x, y + m.headH * 1.2f);
            flag.closeSubPath();
            g.fillPath (flag);
        }
    }

    // height sets only the vertical middle of the rest; its size comes from the metrics, like that
    // of the notes.
    void drawRest (juce::Graphics& g, float cx, const Symbol& s, const Metrics& m, float height)
    {
        const float mid = height * 0.55f;
        if (s.value <= 2)
        {
            // Whole rest hangs below a line position, half rest sits on one.
            const float w = m.headW, h = m.headH * 0.6f;
            g.fillRect (cx - w * 0.5f, s.value == 1 ? mid - h : mid, w, h);
            g.fillRect (cx - w * 0.8f, s.value == 1 ? mid - h - m.line : mid + h - m.line * 0.5f, w * 1.6f, m.line);
        }
        else if (s.value == 4)
        {
            const float u = m.headH * 0.5f;
            juce::Path z;
            z.startNewSubPath (cx - u * 0.5f, mid - 3.4f * u);
            z.lineTo (cx + u * 0.7f, mid - 1.9f * u);
            z.lineTo (cx - u * 0.4f, mid - 0.6f * u);
            z.lineTo (cx + u * 0.7f, mid + 0.9f * u);
            z.quadraticTo (cx - u * 0.9f, mid + 0.4f * u, cx, mid + 2.4f * u);
            g.strokePath (z, juce::PathStrokeType (m.line * 1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
        }
        else
        {
            // Eighth and shorter rests: a slanted stroke with one hook per flag.
            const int flags = flagsOf (s.value);
            const float u = m.headH * 0.55f, top = mid - 1.6f * u;
            // The stroke grows by one u for each further hook, to make room for it.
            const float bottom = mid + 1.8f * u + (flags - 1) * u;
            g.drawLine (cx + u * 0.9f, top, cx - u * 0.2f, bottom, m.line * 1.2f);
            for (int f = 0; f < flags; ++f)
            {
                // Each hook starts lower and a little further left, following the slant of the
                // stroke.
                const float y = top + f * 1.1f * u, x = cx + u * 0.9f - f * 0.3f * u;
                g.fillEllipse (x - 1.7f * u, y - 0.1f * u, 0.9f * u, 0.9f * u);
                g.drawLine (x - 1.3f * u, y + 0.6f * u, x, y, m.line);
            }
        }
        if (s.dotted)
            drawDot (g, cx + m.headW * 0.3f, mid - m.headH, m);
    }

    // top is the lower limit of the mark: the number's box ends just above it. The bracket runs at
    // half the number's height, leaves a gap around the number and turns down at both ends.
    void drawTupletMark (juce::Graphics& g, int number, float left, float right, float top, const Metrics& m, bool bracket)
    {
        const float size = m.headH * 2.0f;
        g.setFont (juce::Font (size, juce::Font::bold | juce::Font::italic));
        const float cx = (left + right) * 0.5f;
        g.drawText (juce::String (number), juce::Rectangle<float> (cx - size, top - size * 1.05f, 2 * size, size),
                    juce::Justification::centred, false);
        if (bracket)
        {
            const float y = top - size * 0.5f, gap = size * 0.45f;
            g.drawLine (left, y + size * 0.3f, left, y, m.line);
            g.drawLine (left, y, cx - gap, y, m.line);
            g.drawLine (cx + gap, y, right, y, m.line);
            g.drawLine (right, y, right, y + size * 0.3f, m.line);
        }
    }
}

juce::Image RhythmPictures::drawPattern (const juce::String& pattern, int width, int height)
{
    // The image starts fully transparent. The software image type has JUCE's own renderer draw it
    // rather than the platform's.
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);

    const auto groups = parse (pattern);
    int count = 0;
    for (const auto& group : groups)
        count += (int) group.symbols.size();

    const bool tuplets = std::any_of (groups.begin(), groups.end(), [] (const Group& gr) { return gr.tuplet > 0; });
    // Any tuplet in the pattern reserves the top 14 percent for its number, and all groups shrink
    // alike. At a height of 100, h is 86 and top is 14, which puts the baseline at 82.8 and the
    // stem tops at 39.8.
    const float h = (float) height * (tuplets ? 0.86f : 1.0f);
    const float top = (float) height - h;
    auto m = metricsFor ((float) width, h, count);
    // The metrics count from the top of the reduced area, so the baseline has to be moved down by
    // top.
    m.baseline = top + h * 0.8f;
    const float spacing = (float) width / (float) juce::jmax (1, count);
    const float stemTop = m.baseline - m.stemLength;

    // Runs on across the groups, unlike the positions in xs, which start afresh for each group.
    int index = 0;
    for (const auto& group : groups)
    {
        std::vector<float> xs;
        for (const auto& s : group.symbols)
        {
            // The middle of the symbol's cell, moved slightly left to leave more room for stem,
            // flags and dot. With a spacing of 50 and a head width of 20, the first two centres
            // are 21 and 71.
            const float cx = spacing * ((float) index++ + 0.5f) - m.headW * 0.2f;
            // Rests are stored too, so that xs and group.symbols share their indices in the beam
            // code below.
            xs.push_back (cx);
            if (s.rest)
            {
                drawRest (g, cx, s, m, top + h * 1.05f);
                continue;
            }
            drawHead (g, cx, m.baseline, m, s.value <= 2, s.value == 1);
            if (s.dotted)
                drawDot (g, cx, m.baseline, m);
            // Whole notes have no stem. The others end a little above the head's centre, inside
            // the head.
            if (s.value >= 2)
                g.fillRect (stemX (cx, m) - m.line * 0.5f, stemTop, m.line, m.baseline - stemTop - m.headH * 0.2f);
        }

        // Beams join runs of consecutive beamable notes; a lone one gets flags.
        size_t i = 0;
        bool allBeamed = true;
        while (i < group.symbols.size())
        {
            const auto& s = group.symbols[i];
            if (s.rest || s.value < 8)
            {
                allBeamed = false;
                ++i;
                continue;
            }
            size_t j = i;
            // On exit j is the last note of the run, inclusive; j equal to i means a note with no
            // beamable neighbour.
            while (j + 1 < group.symbols.size() && ! group.symbols[j + 1].rest && group.symbols[j + 1].value >= 8)
                ++j;

            if (j == i)
            {
                drawFlags (g, stemX (xs[i], m), stemTop, flagsOf (s.value), m);
            }
            else
            {
                // Four levels match the largest result of flagsOf. Level 0 joins the whole run,
                // and deeper levels lie closer to the heads.
                for (int level = 0; level < 4; ++level)
                {
                    const float y = stemTop + level * (m.beam + m.beamGap);
                    auto has = [&] (size_t k) { return flagsOf (group.symbols[k].value) > level; };
                    // A segment needs both of its notes at this level. In "e s s" level 0 spans
                    // all three notes, and level 1 joins only the last two. Half a line is added
                    // at each end to cover the stems.
                    for (size_t k = i; k < j; ++k)
                        if (has (k) && has (k + 1))
                            g.fillRect (stemX (xs[k], m) - m.line * 0.5f, y, stemX (xs[k + 1], m) - stemX (xs[k], m) + m.line, m.beam);

                    // A note beamed deeper than both neighbours gets a short stub: towards the
                    // previous note at the end of the run, towards the next one elsewhere.
                    for (size_t k = i; k <= j; ++k)
                    {
                        // Skips notes that lack this level or already got a segment above. In "e.
                        // s" the second note has no partner on level 1, so it gets a stub to the
                        // left; in "s e." the first note's stub points right.
                        if (! has (k) || (k > i && has (k - 1)) || (k < j && has (k + 1)))
                            continue;
                        const float x = stemX (xs[k], m), stub = m.headW * 0.9f;
                        if (k == j)
                            g.fillRect (x - stub, y, stub + m.line * 0.5f, m.beam);
                        else
                            g.fillRect (x - m.line * 0.5f, y, stub, m.beam);
                    }
                }
            }
            i = j + 1;
        }

        // The bracket is left out only when one beam already shows what belongs together. Rests
        // and notes without beams clear allBeamed; a single flagged note does not, hence the extra
        // size test.
        if (group.tuplet > 0 && ! xs.empty())
            drawTupletMark (g, group.tuplet, xs.front() - m.headW * 0.4f, stemX (xs.back(), m) + m.line,
                            stemTop - m.line, m, ! allBeamed || group.symbols.size() < 2);
    }
    return image;
}

// All coordinates are fractions of size, so the icon keeps its proportions at any resolution.
juce::Image RhythmPictures::drawMetronomeIcon (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    const float s = (float) size;
    g.setColour (juce::Colour (0xff9a9a9a));

    juce::Path body;
    body.startNewSubPath (s * 0.38f, s * 0.08f);
    body.lineTo (s * 0.62f, s * 0.08f);
    body.lineTo (s * 0.84f, s * 0.92f);
    body.lineTo (s * 0.16f, s * 0.92f);
    body.closeSubPath();
    g.strokePath (body, juce::PathStrokeType (s * 0.06f, juce::PathStrokeType::curved));
    g.fillRect (s * 0.2f, s * 0.72f, s * 0.6f, s * 0.06f);

    // The pendulum, swung to the right, with its weight.
    g.drawLine (s * 0.5f, s * 0.75f, s * 0.7f, s * 0.22f, s * 0.05f);
    // Centred at about (0.63, 0.41), which lies on the rod; if the rod's ends change, this has to
    // move along.
    g.fillRoundedRectangle (s * 0.56f, s * 0.36f, s * 0.14f, s * 0.1f, s * 0.02f);
    return image;
}

// Gives an empty string for an unknown code, which writeAll reports as a failure. Several codes
// may share a drawing, as 227 and 550 do. The patterns follow the syntax of parse, which drops
// letters it does not know, so a typing error here shows up only as a missing note.
juce::String RhythmPictures::patternOfSubdivision (int code)
{
    static const std::map<int, const char*> patterns {
        { 102, "h" }, { 104, "q" }, { 105, "q." }, { 106, "q q" }, { 107, "Q q" },
        { 110, "3:q q q" }, { 112, "3:q q Q" }, { 113, "3:q Q q" }, { 114, "3:Q q q" },
        { 158, "e" }, { 159, "E e" }, { 160, "e e e e" }, { 161, "e. s" }, { 170, "s e." },
        { 216, "s s s s" }, { 218, "S s S s" }, { 219, "s s s S" }, { 220, "s S s s" }, { 221, "s S S s" },
        { 222, "s s S S" }, { 223, "s s S s" }, { 224, "S s S S" }, { 225, "S S s S" }, { 226, "S S S s" },
        { 227, "e s s" }, { 228, "S s s s" },
        { 300, "3:e e e" }, { 301, "3:e E e" }, { 302, "3:E e e" }, { 303, "3:e e E" }, { 304, "3:e E E" },
        { 305, "3:E e E" }, { 306, "3:E E e" }, { 307, "3:q e" },
        { 310, "3:e e e|3:e e e" }, { 311, "3:e E e|3:e E e" }, { 312, "3:E e e|3:E e e" },
        { 313, "3:e e E|3:e e E" }, { 314, "3:E E e|3:E E e" },
        { 400, "e e" }, { 401, "e E e" }, { 402, "e E e e E" },
        { 450, "3:s s s|3:s s s" }, { 451, "3:s S s|3:s S s" }, { 452, "3:S s s|3:S s s" },
        { 453, "3:s s S|3:s s S" }, { 454, "3:S S s|3:S S s" },
        { 460, "3:q q q" }, { 465, "3:h h h" }, { 468, "3:w w w" },
        { 500, "s s s s s s" }, { 501, "s s S S s s" }, { 502, "s s" }, { 503, "S s" },
        { 504, "s s s s|s s s s" }, { 505, "s" },
        { 518, "S s S s|S s S s" }, { 519, "s s s S|s s s S" }, { 520, "s S s s|s S s s" },
        { 521, "s S S s|s S S s" }, { 522, "s s S S|s s S S" }, { 523, "s s S s|s s S s" },
        { 524, "S s S S|S s S S" }, { 525, "S S s S|S S s S" }, { 526, "S S S s|S S S s" },
        { 527, "e s s|e s s" },
        { 550, "e s s" }, { 551, "s s e" }, { 552, "s e s" }, { 553, "E s s" }, { 554, "s s E" },
        { 555, "E e" }, { 556, "S s e" },
        { 600, "t t t t t t t t" }, { 601, "T T T T t t t t" }, { 602, "t t t t T T T T" },
        { 603, "t t" }, { 604, "T t" },
        { 620, "3:t t t" }, { 621, "3:T t t" }, { 622, "3:t T t" }, { 623, "3:t t T" }, { 624, "3:T T t" },
        { 650, "x x x x x x x x" }, { 651, "x x x x" },
        { 700, "5:e e e e e" }, { 701, "5:s s s s s" }, { 710, "7:e e e e e e e" }, { 711, "7:s s s s s s s" },
        { 720, "9:e e e e e e e e e" }, { 721, "9:s s s s s s s s s" },
    };
    const auto found = patterns.find (code);
    return found != patterns.end() ? juce::String (found->second) : juce::String();
}

// Existing files of the same name are replaced. After a failure the pictures already written stay
// in the folder.
juce::Result RhythmPictures::writeAll (const juce::File& folder)
{
    // Beat units and note lengths, in the vocabulary's order.
    static const std::map<juce::String, juce::String> singles {
        { "beat_whole.png", "w" }, { "beat_dotted_whole.png", "w." }, { "beat_half.png", "h" },
        { "beat_dotted_half.png", "h." }, { "beat_quarter.png", "q" }, { "beat_dotted_quarter.png", "q." },
        { "beat_eighth.png", "e" }, { "beat_dotted_eighth.png", "e." }, { "beat_sixteenth.png", "s" },
        { "note_whole.png", "w" }, { "note_half.png", "h" }, { "note_quarter.png", "q" }, { "note_eighth.png", "e" },
        { "note_eighth_triplet.png", "3:e e e" }, { "note_sixteenth.png", "s" },
        { "note_sixteenth_sextuplet.png", "6:s s s s s s" },
    };

    if (! folder.createDirectory())
        return juce::Result::fail ("could not create " + folder.getFullPathName());

    juce::PNGImageFormat png;
    for (const auto& picture : QuorAudio::RhythmVocabulary::getPictures())
    {
        const juce::String name (picture.resourceName);
        juce::Image image;

        // The icon is square, so only the width is used.
        if (name == "metronome_icon.png")
            image = drawMetronomeIcon (picture.width);
        else if (singles.count (name) > 0)
            image = drawPattern (singles.at (name), picture.width, picture.height);
        else
        {
            // Reading the number stops at the first character that is not a digit, so
            // "rhythm_113.png" gives 113. A name without the prefix gives 0, which has no pattern
            // and ends in the failure below.
            const int code = name.fromFirstOccurrenceOf ("rhythm_", false, false).getIntValue();
            const auto pattern = patternOfSubdivision (code);
            if (pattern.isEmpty())
                return juce::Result::fail ("no drawing for " + name);
            // These pictures use the fixed pattern size, not the size listed with the picture.
            image = drawPattern (pattern, patternWidth, patternHeight);
        }

        juce::MemoryOutputStream out;
        if (! png.writeImageToStream (image, out))
            return juce::Result::fail ("could not encode " + name);
        const auto file = folder.getChildFile (name);
        if (! file.replaceWithData (out.getData(), out.getDataSize()))
            return juce::Result::fail ("could not write " + file.getFullPathName());
    }
    return juce::Result::ok();
}

} // namespace ZvContent
