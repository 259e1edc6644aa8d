#include "app/RecordingFileOperations.h"

namespace RecordingFileOperations
{
bool isUsableName (const juce::String&)                                        { return false; }
juce::File sideFileOf (const juce::File& recording)                              { return recording; }
juce::File freeTargetIn (const juce::File& folder, const juce::String&, const juce::String&) { return folder; }
juce::Result rename (const juce::File&, const juce::String&, juce::File&)       { return juce::Result::fail ("not yet"); }
juce::StringArray moveInto (const juce::StringArray& paths, const juce::File&)   { return paths; }
juce::StringArray remove (const juce::Array<juce::File>&)                        { return {}; }
juce::Result createFolder (const juce::File&, const juce::String&, juce::File&)  { return juce::Result::fail ("not yet"); }
}
