#pragma once

/** The operating system's master output volume, through the ALSA simple mixer's "Master"
    control of the default card (the framework offers none on Linux).

    On a machine without such a control the volume is unavailable: the getter gives 0 and the
    setter fails, so the level mixer hides its system-volume row instead of showing a dead one.
*/
class SystemVolume
{
public:
    /** True when the default card has a playback "Master" control. */
    static bool isAvailable();

    /** The master volume as a gain from 0 to 1 (0 when unavailable). */
    static float getGain();

    /** Sets the master volume (clamped to 0..1); false when unavailable or refused. */
    static bool setGain (float gain);
};
