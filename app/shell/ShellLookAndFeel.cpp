/*
 * Creates JUCE's dark V4 look-and-feel, owned by the caller.
 */
#include "app/shell/ShellLookAndFeel.h"

std::unique_ptr<juce::LookAndFeel> createShellLookAndFeel()
{
    return std::make_unique<juce::LookAndFeel_V4> (juce::LookAndFeel_V4::getDarkColourScheme());
}
