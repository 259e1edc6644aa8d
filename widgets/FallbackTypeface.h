#pragma once

#include "FontCoverage.h"

#include <juce_graphics/juce_graphics.h>

/** A typeface made of two faces: each character is drawn from the first face whose font has
    it, so one string can mix Latin letters, digits and music signs from a Latin face with
    Chinese, Japanese and Korean characters from a CJK face, which lacks the former. A
    character neither font has is drawn as the first face's missing-glyph box.

    Both faces must number their glyphs by character, as the framework's FreeType typefaces
    do; this typeface numbers them the same way. Metrics (ascent, descent, point factor) are
    the first face's. The coverages must outlive the typeface.
*/
class FallbackTypeface : public juce::Typeface
{
public:
    /** Takes the name and style of the second face, which it stands in for. */
    FallbackTypeface (juce::Typeface::Ptr first, const FontCoverage& firstCoverage, juce::Typeface::Ptr second,
                      const FontCoverage& secondCoverage);

    /** Whether the character is drawn from the second face. */
    bool drawsFromSecond (juce::juce_wchar character) const noexcept;

    /** Whether the face the character is drawn from has a glyph of its own for it. */
    bool covers (juce::juce_wchar character) const noexcept;

    float getAscent() const override;
    float getDescent() const override;
    float getHeightToPointsFactor() const override;
    float getStringWidth (const juce::String& text) override;
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform&, float fontHeight) override;

private:
    juce::Typeface& faceFor (juce::juce_wchar character) const noexcept;

    /** Calls visit (face, run) for each longest run of characters drawn from one face, in order. */
    template <typename Visitor>
    void forEachRun (const juce::String& text, Visitor&& visit) const;

    juce::Typeface::Ptr first, second;
    const FontCoverage& firstCoverage;
    const FontCoverage& secondCoverage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FallbackTypeface)
};
