#include "app/ViewContext.h"
#include "app/ToneSlotEngine.h"

ToneSlotEngine* ViewContext::toneSlots() const noexcept
{
    return ToneSlotEngine::ofController (resolve());
}
