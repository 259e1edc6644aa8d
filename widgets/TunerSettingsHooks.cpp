/*
 * Each accessor returns a reference to its own static function object, which starts empty, so
 * callers must test it before calling.
 */
#include "widgets/TunerSettingsHooks.h"

std::function<void (int, int, int)>& TunerSettingsHooks::applyInstrumentMode()
{
    static std::function<void (int, int, int)> hook;
    return hook;
}

std::function<void()>& TunerSettingsHooks::applyPitchStatsResetTime()
{
    static std::function<void()> hook;
    return hook;
}
