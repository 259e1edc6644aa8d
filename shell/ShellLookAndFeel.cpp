/*
 * Creates the look-and-feel object and passes its ownership to the caller.
 */
#include "shell/ShellLookAndFeel.h"

#include "widgets/ZVTLookAndFeel.h"

std::unique_ptr<juce::LookAndFeel> createShellLookAndFeel()
{
    return std::make_unique<ZVTLookAndFeel>();
}
