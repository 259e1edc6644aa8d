#include "widgets/ToneSlotTarget.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"

namespace
{
    /** Forwards to the engine controller when it exists. */
    struct ControllerToneSlots final : ToneSlotTarget
    {
        int startTone (float note, float level, int slot, bool releaseLatch, int slotLimit, bool fromSequencer) override
        {
            auto* bridge = AppState::getInstance()->actionBridge;

            if (bridge == nullptr)
                return -1;

            return bridge->startTone (note, level, slot, releaseLatch, slotLimit, fromSequencer);
        }

        void stopToneSlot (int slot, bool keepKeyboard) override
        {
            auto* bridge = AppState::getInstance()->actionBridge;

            if (bridge == nullptr)
                return;

            bridge->stopToneSlot (slot, keepKeyboard);
        }
    };
}

ToneSlotTarget& ToneSlotTarget::controller()
{
    static ControllerToneSlots target;
    return target;
}
