/*
 * Lays out and draws text with two typefaces by choosing a face for each character.
 * drawsFromSecond() makes that choice for the rest: forEachRun() uses it to cut a string into runs
 * that are measured and positioned by their own face, and faceFor() repeats it when a glyph is
 * later drawn. Since glyph numbers are character codes, both stages arrive at the same face.
 */
#include "FallbackTypeface.h"

// The base class is initialised before the members, so secondFace is still set when its name and
// style are read and is moved from only afterwards.
FallbackTypeface::FallbackTypeface (juce::Typeface::Ptr firstFace, const FontCoverage& firstFaceCoverage,
                                    juce::Typeface::Ptr secondFace, const FontCoverage& secondFaceCoverage)
    : juce::Typeface (secondFace->getName(), secondFace->getStyle()),
      first (std::move (firstFace)),
      second (std::move (secondFace)),
      firstCoverage (firstFaceCoverage),
      secondCoverage (secondFaceCoverage)
{
}

bool FallbackTypeface::drawsFromSecond (juce::juce_wchar character) const noexcept
{
    // Control characters stay with the first face, which lays out line breaks and tabs as
    // the framework expects.
    return character >= 0x20 && ! firstCoverage.covers (character) && secondCoverage.covers (character);
}

bool FallbackTypeface::covers (juce::juce_wchar character) const noexcept
{
    // Below 0x20 only the first face's coverage counts.
    return drawsFromSecond (character) || firstCoverage.covers (character);
}

juce::Typeface& FallbackTypeface::faceFor (juce::juce_wchar character) const noexcept
{
    return drawsFromSecond (character) ? *second : *first;
}

template <typename Visitor>
void FallbackTypeface::forEachRun (const juce::String& text, Visitor&& visit) const
{
    auto runStart = text.getCharPointer();
    bool runFromSecond = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto here = p;
        const bool fromSecond = drawsFromSecond (p.getAndAdvance());

        // True for the first character alone, since later the run start lies behind the current
        // position.
        if (here == runStart)
            runFromSecond = fromSecond;
        else if (fromSecond != runFromSecond)
        {
            visit (runFromSecond ? *second : *first, juce::String (runStart, here));
            runStart = here;
            runFromSecond = fromSecond;
        }
    }

    // The loop reports a run only when the face changes, so the last one is still pending here;
    // empty text reports none.
    if (! runStart.isEmpty())
        visit (runFromSecond ? *second : *first, juce::String (runStart));
}

float FallbackTypeface::getAscent() const { return first->getAscent(); }
float FallbackTypeface::getDescent() const { return first->getDescent(); }
float FallbackTypeface::getHeightToPointsFactor() const { return first->getHeightToPointsFactor(); }

float FallbackTypeface::getStringWidth (const juce::String& text)
{
    float width = 0.0f;
    forEachRun (text, [&] (juce::Typeface& face, const juce::String& run) { width += face.getStringWidth (run); });
    return width;
}

void FallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs,
                                          juce::Array<float>& xOffsets)
{
    // As the framework's typefaces do: one offset before the first glyph, one after each.
    xOffsets.add (0.0f);
    float x = 0.0f;

    forEachRun (text, [&] (juce::Typeface& face, const juce::String& run)
    {
        juce::Array<int> runGlyphs;
        juce::Array<float> runOffsets;
        face.getGlyphPositions (run, runGlyphs, runOffsets);

        // A run's offsets count from its own start: with x at 20 and run offsets 0, 5, 11, the
        // offsets 25 and 31 are added, and x becomes 31 for the next run.
        for (int i = 0; i < runGlyphs.size(); ++i)
        {
            glyphs.add (runGlyphs.getUnchecked (i));
            xOffsets.add (x + runOffsets[i + 1]);
        }

        x += runOffsets[runGlyphs.size()];
    });
}

bool FallbackTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    return faceFor ((juce::juce_wchar) glyphNumber).getOutlineForGlyph (glyphNumber, path);
}

juce::EdgeTable* FallbackTypeface::getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform,
                                                         float fontHeight)
{
    return faceFor ((juce::juce_wchar) glyphNumber).getEdgeTableForGlyph (glyphNumber, transform, fontHeight);
}
