#include "app/PrivateTempFolder.h"

#include <cstdlib>
#include <vector>

PrivateTempFolder::PrivateTempFolder (const juce::String& prefix, const juce::File& parent)
{
    if (! parent.isDirectory())
        return;

    // mkdtemp picks the name from the system's random source, makes the folder 0700 and
    // fails rather than reuse anything already there.
    const auto pattern = parent.getChildFile (prefix + "XXXXXX").getFullPathName().toStdString();
    std::vector<char> path (pattern.begin(), pattern.end());
    path.push_back ('\0');

    if (::mkdtemp (path.data()) != nullptr)
        folder = juce::File (juce::CharPointer_UTF8 (path.data()));
}

PrivateTempFolder::~PrivateTempFolder()
{
    if (isValid())
        (void) folder.deleteRecursively (false);
}
