#pragma once

/** What the pitch wheel tells its owner. Every operation has an empty default. */
class ToneWheelListener
{
public:
    virtual ~ToneWheelListener() = default;

    /** The wheel's octave changed while it started or retuned a note. */
    virtual void toneWheelOctaveChanged (int /*octave*/) {}

    /** A press started a tone (the wheel passes 0). */
    virtual void toneWheelNoteStarted (int /*value*/) {}

    /** Never called by the wheel. */
    virtual void toneWheelUnused() {}

    /** A press began, before anything sounds. */
    virtual void toneWheelTouchBegan() {}

    /** A release began. */
    virtual void toneWheelTouchEnded() {}
};
