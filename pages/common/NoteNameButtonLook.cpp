#include "pages/common/NoteNameButtonLook.h"

#include "audio/pitch/NoteNaming.h"
#include "widgets/EmbeddedFonts.h"

juce::Font NoteNameButtonLook::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    const auto font = ZVTBigTextLookAndFeel::getTextButtonFont (button, buttonHeight);

    // Read at every paint: a change of naming system shows without touching the buttons.
    return QuorAudio::isJapaneseNamingSystem() ? makeCjkFont().withHeight (font.getHeight()) : font;
}
