/*
 * Reads a font's character map with FreeType into sorted ranges, then answers lookups by binary
 * search; the font bytes are not needed after construction.
 */
#include "FontCoverage.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

FontCoverage::FontCoverage (const void* fontData, size_t size)
{
    FT_Library library = nullptr;
    if (fontData == nullptr || FT_Init_FreeType (&library) != 0)
        return;

    FT_Face face = nullptr;
    if (FT_New_Memory_Face (library, static_cast<const FT_Byte*> (fontData), (FT_Long) size, 0, &face) == 0)
    {
        // The character map the framework's typefaces read glyphs through.
        if (FT_Select_Charmap (face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
            FT_Set_Charmap (face, face->charmaps[0]);

        std::vector<juce::uint32> characters;
        FT_UInt glyph = 0;
        // A glyph index of 0 marks the end of the map.
        for (auto c = FT_Get_First_Char (face, &glyph); glyph != 0; c = FT_Get_Next_Char (face, c, &glyph))
            characters.push_back ((juce::uint32) c);

        // The merging below needs ascending, distinct codes: 65, 66, 67, 70 become (65, 67) and
        // (70, 70), while a repeated code would start an overlapping range.
        std::sort (characters.begin(), characters.end());
        characters.erase (std::unique (characters.begin(), characters.end()), characters.end());
        count = characters.size();

        for (auto c : characters)
        {
            if (! ranges.empty() && ranges.back().second + 1 == c)
                ranges.back().second = c;
            else
                ranges.emplace_back (c, c);
        }

        FT_Done_Face (face);
    }

    FT_Done_FreeType (library);
}

bool FontCoverage::covers (juce::juce_wchar character) const noexcept
{
    const auto c = (juce::uint32) character;
    // Finds the first range that starts beyond c, so only the one before it can hold c: with (65,
    // 67) and (70, 70), 68 is tested against (65, 67) and fails.
    auto after = std::upper_bound (ranges.begin(), ranges.end(), c,
                                   [] (juce::uint32 value, const auto& range) { return value < range.first; });
    return after != ranges.begin() && c <= std::prev (after)->second;
}
