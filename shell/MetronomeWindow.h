#pragma once

#include "shell/PageWindow.h"

class MetronomePage;

/** The detached metronome window. It borrows the main component's page and hands it back when
    it closes; the page may be deleted first, which the window only finds gone. */
class MetronomeWindow final : public PageWindow
{
public:
    MetronomeWindow (MetronomePage& page, juce::Rectangle<int> bounds);
};
