#include "tools/content/PatchWriter.h"
namespace ZvContent
{
juce::Result PatchWriter::writePresets (const juce::File&, const juce::File&) { return juce::Result::ok(); }
}
