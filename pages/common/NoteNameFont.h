#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Gives a note-name label the embedded CJK typeface while notes are named in Japanese, and
    a plain regular font otherwise, keeping the label's font height (the layout sets it). */
void applyNoteNameTypeface (juce::Label& label, bool japaneseNames);
