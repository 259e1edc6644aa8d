#pragma once

#include "FontCoverage.h"

#include <juce_graphics/juce_graphics.h>

/** A new typeface on the embedded Latin interface font (DejaVu Sans). */
juce::Typeface::Ptr createLatinTypeface();

/** A new typeface for Chinese, Japanese and Korean text: the characters the Latin interface
    font has (Latin letters, digits, punctuation, music signs) come from it, the others from
    the embedded wide-coverage CJK font, which has no Latin letters or digits of its own. */
juce::Typeface::Ptr createCjkTypeface();

/** A font on the embedded CJK typeface, whatever the interface language. The typeface is
    made on the first call (from any thread) and shared for the rest of the run. */
juce::Font makeCjkFont();

/** The characters of the embedded Latin and CJK fonts, read once (from any thread). */
const FontCoverage& latinFontCoverage();
const FontCoverage& cjkFontCoverage();
