#pragma once

#include "app/ViewContext.h"

#include <memory>

/** Where a widget that sounds notes sends them: the tone slots of the engine controller.

    The default target is the controller of the widget's context; while there is none it
    sounds nothing. Tests and other owners hand a widget a target of their own.
*/
class ToneSlotTarget
{
public:
    virtual ~ToneSlotTarget() = default;

    /** Starts a sustained note (a fractional MIDI note) in a tone slot; slot -1 picks a free
        slot among the first slotLimit. Returns the slot used, or -1 when nothing sounded. */
    virtual int startTone (float note, float level, int slot, bool releaseLatch, int slotLimit, bool fromSequencer) = 0;

    /** Stops the note of one slot. */
    virtual void stopToneSlot (int slot, bool keepKeyboard) = 0;

    /** A target that reaches the engine controller of the context (looked up at each note, as
        the controller may come and go). */
    static std::unique_ptr<ToneSlotTarget> controllerOf (ViewContext context);
};
