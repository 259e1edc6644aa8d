/*
 * Swaps a label's typeface, reading the height first because setFont replaces the whole font.
 */
#include "pages/common/NoteNameFont.h"

#include "widgets/EmbeddedFonts.h"

void applyNoteNameTypeface (juce::Label& label, bool japaneseNames)
{
    const float height = label.getFont().getHeight();
    label.setFont (japaneseNames ? makeCjkFont().withHeight (height)
                                 : juce::Font (height).withTypefaceStyle ("Regular"));
}
