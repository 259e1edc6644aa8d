#pragma once

/** What a page keeps for its TunerOptionView across rebuilds of the view: the wheel's octave,
    the tuner style shown (0 none, 1 target, 2 bar) and the times (seconds) of the wheel's
    last touch and of the start of the current touch (0: none). */
struct TunerOptionViewManager
{
    int octave = 4;
    int tunerStyle = 1;
    double lastTouchTime = 0.0;
    double touchStartTime = 0.0;
};
