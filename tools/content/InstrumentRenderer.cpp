#include "tools/content/InstrumentRenderer.h"
namespace ZvContent
{
juce::Result InstrumentRenderer::writeInstrument (const juce::File&, const juce::String&, const juce::String&,
                                                  const juce::File&, const juce::File&) { return juce::Result::ok(); }
}
