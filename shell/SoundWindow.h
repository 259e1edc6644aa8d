#pragma once

#include "shell/PageWindow.h"

class ToneGenPage;

/** A detached Sound mode (pitch wheel, string tuner, keyboard or pitch grid): a window with a
    tone generator page of its own in that play type. */
class SoundWindow final : public PageWindow
{
public:
    SoundWindow (int playType, juce::Rectangle<int> bounds);

    int getPlayType() const noexcept { return playType; }

    /** Lays the page out again while keeping its bounds (shrinks it by a pixel and back). */
    void relayoutContent();

    ToneGenPage* page;

private:
    int playType;
};
