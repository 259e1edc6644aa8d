#pragma once

/** The refresh rate the window's repaints are paced by. JUCE on Linux repaints a window on a
    timer at its display's refresh rate, and at 100 Hz when the display reports none (virtual
    and remote displays such as Xvfb or some VNC servers): a hundred wake-ups a second with
    nothing to draw. Displays without a rate are given the common 60 Hz instead; displays that
    report one keep it.
*/
struct DisplayRefreshRate
{
    static constexpr double assumedHz = 60.0;

    /** Gives every display the framework knows without a rate assumedHz. Call before windows
        are created (each window reads the rate when it is made and when it moves). */
    static void assumeCommonRateWhereUnknown();
};
