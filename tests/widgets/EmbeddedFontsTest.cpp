// The embedded fonts as the CJK interface draws with them: every character of texts that mix
// Chinese or Japanese with Latin letters, digits and music signs is drawn from a font that has
// it, never as a missing-glyph box.

#include "resources/EmbeddedResources.h"
#include "widgets/EmbeddedFonts.h"
#include "widgets/FallbackTypeface.h"

#include <gtest/gtest.h>

namespace
{
juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

juce::String outlineOf (juce::Typeface& typeface, int glyph)
{
    juce::Path path;
    typeface.getOutlineForGlyph (glyph, path);
    return path.toString();
}

/** The glyph a typeface gives a single character. */
int glyphFor (juce::Typeface& typeface, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);
    return glyphs.isEmpty() ? -1 : glyphs.getFirst();
}

// Read-outs and labels of the Japanese and Chinese pages, and the Japanese note names.
const char* const mixedTexts[] = {
    "A = 442.0Hz", "110.0 Hz", "-47.1", "+12 cET", "120 BPM", "-60.0 dB", "1/4", "C4",
    "調: C", "移調: C", "レ♭", "ファ♯", "ド♯4", "シ♭3", "嬰ハ", "変ロ",
    "メトロノーム", "チューナー", "节拍器 120", "調音器", "第 3 拍", "(♯)", "(♭)", "%",
};
} // namespace

TEST (EmbeddedFonts, TheCoveragesAreTheFontsCharacterMaps)
{
    // Why one face cannot draw the CJK pages alone: the CJK font has no Latin letters,
    // digits or music signs, the Latin font no kana or ideographs.
    struct Case { juce::juce_wchar character; bool latin, cjk; };
    const Case cases[] = {
        { 'A', true, false }, { '4', true, false }, { '=', true, false },
        { 0x266f, true, false }, { 0x266d, true, false },   // sharp, flat
        { 0x30c9, false, true }, { 0x8282, false, true },  // katakana do, an ideograph
        { 0x0378, false, false },                            // unassigned
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String::toHexString ((int) c.character).toStdString());
        EXPECT_EQ (latinFontCoverage().covers (c.character), c.latin);
        EXPECT_EQ (cjkFontCoverage().covers (c.character), c.cjk);
    }

    EXPECT_GT (latinFontCoverage().size(), 3000u);
    EXPECT_GT (cjkFontCoverage().size(), 20000u);
}

TEST (EmbeddedFonts, CjkTypefaceDrawsEachCharacterFromTheFontThatHasIt)
{
    const auto latin = createLatinTypeface();
    const auto cjkOnly = juce::Typeface::createSystemTypefaceFor (EmbeddedResources::GoNotoCurrentRegular_ttf,
                                                                  (size_t) EmbeddedResources::GoNotoCurrentRegular_ttfSize);
    const auto typeface = createCjkTypeface();
    EXPECT_EQ (typeface->getName(), cjkOnly->getName());

    // The missing-glyph boxes of both fonts, drawn for a character neither has.
    const juce::juce_wchar missing = 0x0378;
    const auto latinBox = outlineOf (*latin, glyphFor (*latin, missing));
    const auto cjkBox = outlineOf (*cjkOnly, glyphFor (*cjkOnly, missing));
    ASSERT_TRUE (latinBox.isNotEmpty());
    ASSERT_TRUE (cjkBox.isNotEmpty());

    for (auto* text : mixedTexts)
    {
        SCOPED_TRACE (text);
        const auto string = utf8 (text);

        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface->getGlyphPositions (string, glyphs, offsets);
        ASSERT_EQ (glyphs.size(), string.length());
        ASSERT_EQ (offsets.size(), glyphs.size() + 1);
        EXPECT_NEAR (offsets.getLast(), typeface->getStringWidth (string), 1.0e-4f);

        for (int i = 0; i < glyphs.size(); ++i)
        {
            const auto c = string[i];
            SCOPED_TRACE (juce::String::charToString (c).toStdString());
            EXPECT_LT (offsets[i], offsets[i + 1]) << "every character advances";

            if (c == ' ')
                continue;

            const auto drawn = outlineOf (*typeface, glyphs[i]);
            EXPECT_NE (drawn, latinBox) << "drawn as the Latin font's missing-glyph box";
            EXPECT_NE (drawn, cjkBox) << "drawn as the CJK font's missing-glyph box";

            auto& expectedFace = latinFontCoverage().covers (c) ? *latin : *cjkOnly;
            EXPECT_EQ (drawn, outlineOf (expectedFace, glyphFor (expectedFace, c)));
        }
    }
}

TEST (EmbeddedFonts, RunsOfEachFontKeepTheirOwnAdvances)
{
    // "ド♯4": a CJK run, then a Latin run, laid out one after the other.
    const auto latin = createLatinTypeface();
    const auto cjkOnly = juce::Typeface::createSystemTypefaceFor (EmbeddedResources::GoNotoCurrentRegular_ttf,
                                                                  (size_t) EmbeddedResources::GoNotoCurrentRegular_ttfSize);
    const auto typeface = createCjkTypeface();

    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions (utf8 ("ド♯4"), glyphs, offsets);
    ASSERT_EQ (offsets.size(), 4);

    const float doWidth = cjkOnly->getStringWidth (utf8 ("ド"));
    EXPECT_NEAR (offsets[1], doWidth, 1.0e-4f);
    EXPECT_NEAR (offsets[3], doWidth + latin->getStringWidth (utf8 ("♯4")), 1.0e-4f);
    EXPECT_FLOAT_EQ (typeface->getAscent(), latin->getAscent());
}
