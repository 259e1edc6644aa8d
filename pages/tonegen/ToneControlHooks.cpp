#include "pages/tonegen/ToneControlHooks.h"

std::function<void (bool)>& ToneControlHooks::refreshAllPages()
{
    static std::function<void (bool)> hook;
    return hook;
}
