#pragma once

#include <juce_core/juce_core.h>

namespace ZvContent
{
struct InstrumentRenderer
{
    static juce::Result writeInstrument (const juce::File& folder, const juce::String& id, const juce::String& fluidsynth,
                                         const juce::File& soundFont, const juce::File& scratch);
};
}
