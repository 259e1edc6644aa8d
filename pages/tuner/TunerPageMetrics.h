#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The figures the tuner page's layout and labels are built from, kept apart from the
    components so that they can be checked on their own.
*/
struct TunerPageMetrics
{
    bool portrait = false;      ///< width < height (a square page is landscape)
    bool tall = false;          ///< height > 500
    int inset = 0;              ///< room left of the content for the open record/play sidebar
    int headerHeight = 60;      ///< 72 when tall
    int statsHeight = 50;       ///< 70 with the practice time and streak row
    bool quickShown = false;    ///< the four quick-transpose buttons fit and are wanted

    /** The figures of a w x h page. */
    static TunerPageMetrics compute (int w, int h, bool sidebarOpen, bool showTimeStreaks, bool showQuickTranspose) noexcept;

    /** Font heights of the readout labels from their laid-out sizes (halves round to even). */
    static int noteNameFontHeight (int width, int height) noexcept;
    static int sharpFlatFontHeight (int noteHeight) noexcept;
    static int octaveFontHeight (int noteHeight) noexcept;
    static int centsFontHeight (int width, int height) noexcept;
    static int centsStaticFontHeight (int height) noexcept;
    static int smallLabelFontHeight (int height) noexcept;   ///< temperament title, transposition, reference
    static int hertzFontHeight (int height) noexcept;

    /** The status of a running recording of t seconds: "1h2m3s", "1m15s", "5s" or "2.5s". */
    static juce::String recordingTimeText (double seconds);
    /** Practice time of whole seconds: "1h2m3s", "1m15s" or "5s". */
    static juce::String practiceTimeText (int seconds);

    /** The name of a quick-transpose button's transposition (C, D♭, D, E♭, E, F, F♯, G, A♭, A, B♭, B). */
    static juce::String quickTransposeName (int semitones);
    /** Whether a button of transposition slot is on while the page transposes by current,
        an octave either way counting as the same. */
    static bool quickTransposeMatches (int slot, int current) noexcept;
};
