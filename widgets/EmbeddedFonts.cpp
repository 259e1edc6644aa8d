/*
 * Builds the interface typefaces from font bytes linked into the program and records which
 * characters those fonts have. The combined CJK typeface keeps references to the two coverages,
 * which live in function statics until the program ends.
 */
#include "EmbeddedFonts.h"

#include "FallbackTypeface.h"
#include "resources/EmbeddedResources.h"

juce::Typeface::Ptr createLatinTypeface()
{
    return juce::Typeface::createSystemTypefaceFor (EmbeddedResources::DejaVuSans_ttf,
                                                    (size_t) EmbeddedResources::DejaVuSans_ttfSize);
}

juce::Typeface::Ptr createCjkTypeface()
{
    auto cjk = juce::Typeface::createSystemTypefaceFor (EmbeddedResources::GoNotoCurrentRegular_ttf,
                                                        (size_t) EmbeddedResources::GoNotoCurrentRegular_ttfSize);
    return new FallbackTypeface (createLatinTypeface(), latinFontCoverage(), std::move (cjk), cjkFontCoverage());
}

juce::Font makeCjkFont()
{
    // Building the typeface completes both coverage statics first, so at exit this static's
    // reference is released before they are destroyed.
    static const juce::Typeface::Ptr typeface = createCjkTypeface();
    return juce::Font (typeface);
}

const FontCoverage& latinFontCoverage()
{
    static const FontCoverage coverage (EmbeddedResources::DejaVuSans_ttf,
                                        (size_t) EmbeddedResources::DejaVuSans_ttfSize);
    return coverage;
}

const FontCoverage& cjkFontCoverage()
{
    static const FontCoverage coverage (EmbeddedResources::GoNotoCurrentRegular_ttf,
                                        (size_t) EmbeddedResources::GoNotoCurrentRegular_ttfSize);
    return coverage;
}
