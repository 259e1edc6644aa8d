#pragma once

#include <juce_core/juce_core.h>

namespace ZvContent
{
struct PatchWriter
{
    static juce::Result writePresets (const juce::File& folder, const juce::File& defaultPatch);
};
}
