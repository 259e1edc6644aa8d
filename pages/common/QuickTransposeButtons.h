#pragma once

#include "widgets/QuorTextButton.h"

#include <memory>
#include <vector>

class ZVConfig;

/** The four quick-transposition buttons that the tuner and analysis pages show: each named
    after its slot's transposition and on while the page transposes by it.
*/
namespace QuickTransposeButtons
{
    /** Whether a slot's transposition is the current one, an octave either way counting as
        the same (-3 matches -3 and 9). */
    bool matches (int slot, int current) noexcept;

    /** Names button i after quick_transpose[i] (the name of that many semitones from C) and
        turns on the ones that match transpose_note, without notification. */
    void refresh (std::vector<std::unique_ptr<QuorTextButton>>& buttons, const ZVConfig& config,
                  juce::String (*nameOf) (int semitones));
}
