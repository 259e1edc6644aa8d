#include "tools/content/RhythmPictures.h"
namespace ZvContent
{
juce::Result RhythmPictures::writeAll (const juce::File&) { return juce::Result::ok(); }
}
