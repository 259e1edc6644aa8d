#include "app/ViewContext.h"
#include "app/PracticeSessionClerk.h"
#include "app/ToneSlotEngine.h"

ToneSlotEngine* ViewContext::toneSlots() const noexcept
{
    return ToneSlotEngine::ofController (resolve());
}

PracticeSessionClerk* ViewContext::practice() const noexcept
{
    return PracticeSessionClerk::ofController (resolve());
}
