#pragma once

#include "app/shell/PageWindow.h"

/** The detached target tuner: a window with a tuner page of its own. */
class TunerWindow final : public PageWindow
{
public:
    explicit TunerWindow (juce::Rectangle<int> bounds);
};
