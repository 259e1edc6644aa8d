#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The labels that the tuner pages lay over their header and mode buttons, placed from the
    button's bounds (integer divisions truncate). */
namespace ButtonLabelPlacement
{
    /** "Metronome" over the upper half (2 px down), the tempo over the lower half. */
    void placeMetronomeLabels (juce::Rectangle<int> button, juce::Label& title, juce::Label& tempo);

    /** Three rows of max(16, height / 3): "Temperament", the temperament (10 px short of the
        right edge) and the key note (0.6 of the width, 1 px in). */
    void placeTemperamentLabels (juce::Rectangle<int> button, juce::Label& title, juce::Label& temperament,
                                 juce::Label& keyNote);

    /** The instrument mode over the upper half and the range over the lower, each 4 px short. */
    void placeSkillLabels (juce::Rectangle<int> button, juce::Label& mode, juce::Label& range);
}
