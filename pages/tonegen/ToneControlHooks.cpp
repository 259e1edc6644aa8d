#include "pages/tonegen/ToneControlHooks.h"

std::function<void (bool)>& ToneControlHooks::refreshAllPages()
{
    static std::function<void (bool)> hook;
    return hook;
}

std::function<ConfigBaseView* ()>& ToneControlHooks::makeTemperamentChooser()
{
    static std::function<ConfigBaseView* ()> hook;
    return hook;
}
