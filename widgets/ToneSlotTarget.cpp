/*
 * Passes notes to the tone slots that the stored context reports at that moment, asking it again
 * on each call rather than keeping the pointer.
 */
#include "widgets/ToneSlotTarget.h"

#include "app/ToneSlotEngine.h"

namespace
{
    /** Forwards to the context's controller's tone slots when it exists. */
    struct ControllerToneSlots final : ToneSlotTarget
    {
        explicit ControllerToneSlots (ViewContext c) : context (c) {}

        int startTone (float note, float level, int slot, bool releaseLatch, int slotLimit, bool fromSequencer) override
        {
            auto* slots = context.toneSlots();

            // With no slots the answer is -1, the same value the interface gives when nothing
            // sounded, so callers need no separate check.
            if (slots == nullptr)
                return -1;

            return slots->startTone (note, level, slot, releaseLatch, slotLimit, fromSequencer);
        }

        void stopToneSlot (int slot, bool keepKeyboard) override
        {
            auto* slots = context.toneSlots();

            if (slots == nullptr)
                return;

            slots->stopToneSlot (slot, keepKeyboard);
        }

        const ViewContext context;
    };
}

std::unique_ptr<ToneSlotTarget> ToneSlotTarget::controllerOf (ViewContext context)
{
    return std::make_unique<ControllerToneSlots> (context);
}
