/*
 * Turns page and label sizes into layout figures and font heights, and times and semitones into
 * short texts. The functions keep no state and touch no component, so a result depends only on the
 * arguments. The layout calls compute() first in each pass and reads the figures from it
 * afterwards, while the font heights need label sizes that exist only once the boxes are placed.
 */
#include "pages/tuner/TunerPageMetrics.h"

#include "pages/common/QuickTransposeButtons.h"

#include <cmath>

namespace
{
    /** Nearest integer, halves to the even neighbour. */
    int nearestEven (float x) noexcept  { return (int) std::nearbyint (x); }
}

TunerPageMetrics TunerPageMetrics::compute (int w, int h, bool sidebarOpen, bool showTimeStreaks, bool showQuickTranspose) noexcept
{
    TunerPageMetrics m;
    m.portrait = w < h;
    m.tall = h > 500;
    // Capping the inset at the page width keeps the content width, w minus inset, from going
    // negative.
    m.inset = sidebarOpen ? juce::jmin (w, 44) : 0;
    m.headerHeight = m.tall ? 72 : 60;
    m.statsHeight = showTimeStreaks ? 70 : 50;
    // The limits are strict and depend on the orientation: 768 by 1024 passes in portrait, 600 by
    // 900 doesn't.
    m.quickShown = showQuickTranspose && w > (m.portrait ? 600 : 700) && h > (m.portrait ? 790 : 580);
    return m;
}

int TunerPageMetrics::noteNameFontHeight (int width, int height) noexcept
{
    return nearestEven (juce::jmin ((float) juce::jmax (12, width), 0.8f * (float) height));
}

int TunerPageMetrics::sharpFlatFontHeight (int n) noexcept  { return nearestEven (0.65f * (float) n); }
int TunerPageMetrics::octaveFontHeight (int n) noexcept     { return nearestEven (0.5f * (float) n); }

int TunerPageMetrics::centsFontHeight (int width, int height) noexcept
{
    // A label of 150 by 40 gives min(50, 30) = 30, and one of 60 by 40 gives 20.
    return (int) std::nearbyint (juce::jmin (juce::jmax (6.0, (double) width / 3.0), 0.75 * (double) height));
}

int TunerPageMetrics::centsStaticFontHeight (int height) noexcept  { return nearestEven (0.8f * (float) height); }
int TunerPageMetrics::smallLabelFontHeight (int height) noexcept   { return nearestEven (0.75f * (float) height); }
int TunerPageMetrics::hertzFontHeight (int height) noexcept        { return nearestEven (0.82f * (float) height); }

juce::String TunerPageMetrics::recordingTimeText (double t)
{
    const int hours = (int) (t / 3600.0);
    const int minutes = ((int) (t / 60.0)) % 60;
    const double s = std::fmod (t, 60.0);

    if (hours >= 1)   return juce::String::formatted ("%dh%dm%ds", hours, minutes, (int) s);
    if (minutes >= 1) return juce::String::formatted ("%dm%ds", minutes, (int) s);
    // Tenths appear only up to and including 3 seconds: 3.0 gives "3.0s", 3.2 gives "3s".
    if (s > 3.0)      return juce::String::formatted ("%ds", (int) s);
    return juce::String::formatted ("%.1fs", s);
}

juce::String TunerPageMetrics::practiceTimeText (int t)
{
    t = juce::jmax (0, t);
    const int hours = t / 3600, minutes = (t / 60) % 60, s = t % 60;

    if (hours >= 1)   return juce::String::formatted ("%dh%dm%ds", hours, minutes, s);
    if (minutes >= 1) return juce::String::formatted ("%dm%ds", minutes, s);
    return juce::String::formatted ("%ds", s);
}

juce::String TunerPageMetrics::quickTransposeName (int semitones)
{
    static const char* const names[] { "C", "D\xe2\x99\xad", "D", "E\xe2\x99\xad", "E", "F", "F\xe2\x99\xaf",
                                       "G", "A\xe2\x99\xad", "A", "B\xe2\x99\xad", "B" };
    // The second remainder handles sums below zero: -3 gives 57 % 12 = 9, "A", while -61 gives -1,
    // then 11, "B".
    const int pitchClass = (((semitones + 60) % 12) + 12) % 12;
    return juce::String (juce::CharPointer_UTF8 (names[pitchClass]));
}

bool TunerPageMetrics::quickTransposeMatches (int slot, int current) noexcept
{
    return QuickTransposeButtons::matches (slot, current);
}
