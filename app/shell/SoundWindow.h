#pragma once

#include "app/shell/PageWindow.h"

/** A detached Sound mode (pitch wheel, string tuner, keyboard or pitch grid): a window with a
    tone generator page of its own in that play type. */
class SoundWindow final : public PageWindow
{
public:
    SoundWindow (int playType, juce::Rectangle<int> bounds);

    int getPlayType() const noexcept { return playType; }

private:
    int playType;
};
