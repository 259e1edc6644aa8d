#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The look-and-feel the main window installs as the program's default. */
std::unique_ptr<juce::LookAndFeel> createShellLookAndFeel();
