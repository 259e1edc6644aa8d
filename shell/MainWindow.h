#pragma once

#include "shell/ZorventaTunerApplication.h"

#include <memory>

class ZVTLookAndFeel;

/** The program's one top-level window. It holds MainComponent, makes the program's
    look-and-feel the default of every component, restores its saved bounds fitted to the
    display and asks before quitting while page windows are detached.
*/
class ZorventaTunerApplication::MainWindow final : public juce::DocumentWindow,
                                                   private juce::Timer
{
public:
    MainWindow();
    ~MainWindow() override;

    void closeButtonPressed() override;

    /** Saved bounds fitted into a display's user area: scaled down with their proportions and
        centred when larger than the area, else pulled back left and up to end inside it.
        Bounds beyond the left or top edge stay where they are. */
    static juce::Rectangle<int> fitToUserArea (juce::Rectangle<int> saved, juce::Rectangle<int> area);

    /** Whether every page window is in the main window and no analysis window is open, so
        that closing needs no question. */
    static bool allPagesAttached();

private:
    void timerCallback() override {}

    std::unique_ptr<juce::LookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
