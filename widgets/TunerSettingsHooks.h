#pragma once

#include <functional>

/** How the tuner's settings panels (ModeRangeView, PitchStatsOptionsView) hand a changed
    setting to the live tuner. The panels write ZVConfig themselves and then call these; the
    engine controller installs them at start-up (its applyTunerInstrumentMode and
    applyPitchStatsResetTime). Until then, and in tests, they do nothing.
*/
struct TunerSettingsHooks
{
    /** (instrument mode, damping level, in-tune range) of the mode now selected. */
    static std::function<void (int mode, int damping, int range)>& applyInstrumentMode();

    /** The reset time of the pitch-statistics preset in use. */
    static std::function<void()>& applyPitchStatsResetTime();
};
