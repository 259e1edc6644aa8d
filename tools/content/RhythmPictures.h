#pragma once

#include <juce_core/juce_core.h>

namespace ZvContent
{
struct RhythmPictures
{
    static juce::Result writeAll (const juce::File& folder);
};
}
