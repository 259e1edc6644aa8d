#pragma once

#include "shell/PageWindow.h"

class TunerPage;

/** The detached target tuner: a window with a tuner page of its own, whose tuner-type switch
    is hidden. */
class TunerWindow final : public PageWindow
{
public:
    explicit TunerWindow (juce::Rectangle<int> bounds);

    TunerPage* page;
};
