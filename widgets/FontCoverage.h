#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

/** The characters a font file maps to glyphs of its own (its Unicode character map), read
    once from the file's bytes. A character outside it is drawn as the font's missing-glyph
    box, which is how a text drawn in a font that lacks its characters shows boxes. */
class FontCoverage
{
public:
    /** Reads the character map of the TrueType or OpenType data; data that FreeType cannot
        open gives an empty coverage. */
    FontCoverage (const void* fontData, size_t size);

    bool covers (juce::juce_wchar character) const noexcept;

    /** Number of characters covered. */
    size_t size() const noexcept { return count; }

private:
    std::vector<std::pair<juce::uint32, juce::uint32>> ranges;   // sorted, inclusive, disjoint
    size_t count = 0;
};
