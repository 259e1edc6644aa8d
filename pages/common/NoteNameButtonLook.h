#pragma once

#include "widgets/ZVTBigTextLookAndFeel.h"

/** The big-text look for buttons named after notes (the quick-transposition buttons): while
    notes are named in a Japanese system the text takes the embedded CJK typeface, since the
    interface font of a Latin-script language has no katakana; otherwise the big-text font. */
class NoteNameButtonLook final : public ZVTBigTextLookAndFeel
{
public:
    using ZVTBigTextLookAndFeel::ZVTBigTextLookAndFeel;

    /** The big-text font's height, on the CJK typeface while the names are Japanese. */
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
};
