#include "EmbeddedFonts.h"

#include "resources/EmbeddedResources.h"

juce::Typeface::Ptr createLatinTypeface()
{
    return juce::Typeface::createSystemTypefaceFor (EmbeddedResources::DejaVuSans_ttf,
                                                    (size_t) EmbeddedResources::DejaVuSans_ttfSize);
}

juce::Typeface::Ptr createCjkTypeface()
{
    return juce::Typeface::createSystemTypefaceFor (EmbeddedResources::GoNotoCurrentRegular_ttf,
                                                    (size_t) EmbeddedResources::GoNotoCurrentRegular_ttfSize);
}

juce::Font makeCjkFont()
{
    static const juce::Typeface::Ptr typeface = createCjkTypeface();
    return juce::Font (typeface);
}
