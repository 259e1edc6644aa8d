#pragma once

#include <juce_graphics/juce_graphics.h>

/** A new typeface on the embedded Latin interface font (DejaVu Sans). */
juce::Typeface::Ptr createLatinTypeface();

/** A new typeface on the embedded wide-coverage font for Chinese, Japanese and Korean. */
juce::Typeface::Ptr createCjkTypeface();

/** A font on the embedded CJK typeface, whatever the interface language. The typeface is
    made on the first call (from any thread) and shared for the rest of the run. */
juce::Font makeCjkFont();
