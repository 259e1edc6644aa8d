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

            // The controller's tone slots are not part of this build yet: nothing sounds.
            juce::ignoreUnused (note, level, slot, releaseLatch, slotLimit, fromSequencer);
            return -1;
        }

        void stopToneSlot (int slot, bool keepKeyboard) override
        {
            auto* bridge = AppState::getInstance()->actionBridge;

            if (bridge == nullptr)
                return;

            juce::ignoreUnused (slot, keepKeyboard);
        }
    };
}

ToneSlotTarget& ToneSlotTarget::controller()
{
    static ControllerToneSlots target;
    return target;
}
