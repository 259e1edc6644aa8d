// Everything the controller asks of the statistics store.

#include "app/ActionBridge.h"
#include "app/AppState.h"

void ActionBridge::createStatsManager()
{
}

void ActionBridge::destroyStatsManager()
{
}

bool ActionBridge::loadStatsPrefs()
{
    return true;
}

bool ActionBridge::saveStatsPrefs()
{
    return false;
}

juce::int64 ActionBridge::storeTimedEvent (double, double, double)
{
    return -1;
}

bool ActionBridge::copyStatsDatabase (const juce::File&)
{
    return false;
}
