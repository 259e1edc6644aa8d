#pragma once

#include "app/ZVConfig.h"

#include <array>

/** The threshold arrays of one instrument mode (0 wind, 1 strings, 2 voice; any other counts
    as wind) and the in-tune range chosen for it, as the tuner faces read them.
*/
struct TunerModeThresholds
{
    const std::array<float, 4>& inTune;
    const std::array<float, 4>& face;
    const std::array<float, 4>& far;
    int rangeIndex;

    static TunerModeThresholds of (const ZVConfig& c, int mode)
    {
        switch (mode)
        {
            case 1:  return { c.stringInTuneLimits, c.stringInTuneView, c.stringOutOfTuneView, c.skill_mode_string };
            case 2:  return { c.voiceInTuneLimits, c.voiceInTuneView, c.voiceOutOfTuneView, c.skill_mode_voice };
            default: return { c.windInTuneLimits, c.windInTuneView, c.windOutOfTuneView, c.skill_mode };
        }
    }

    /** The configuration's arrays run Medium, Fine, Ultra-Fine, Wide; the faces' slots run
        Wide first. */
    static constexpr int configIndexForSlot[4] = { 3, 0, 1, 2 };
};
