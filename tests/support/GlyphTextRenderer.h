#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zvtest
{
/** A software renderer that keeps the characters of the glyphs it draws, so a test can read
    the text a component painted (the program's embedded typefaces number glyphs by character). */
struct GlyphTextRenderer final : juce::LowLevelGraphicsSoftwareRenderer
{
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    void drawGlyph (int glyph, const juce::AffineTransform& transform) override
    {
        drawn += juce::String::charToString ((juce::juce_wchar) glyph);
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyph, transform);
    }

    juce::String drawn;
};
} // namespace zvtest
