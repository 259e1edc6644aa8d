/*
 * Opens a tone generator page of its own, so it borrows nothing from the main window's tabs.
 */
#include "app/shell/SoundWindow.h"

#include "pages/tonegen/ToneGenPage.h"

namespace
{
// A free function, as the title is needed before the base class is constructed. Any type not
// listed gets "Pitch Wheel".
juce::String titleFor (int playType)
{
    switch (playType)
    {
        case tonePlayStrings:  return TRANS ("String Tuner");
        case tonePlayKeyboard: return TRANS ("Keyboard");
        case tonePlayGrid:     return TRANS ("Pitch Grid");
        default:               return TRANS ("Pitch Wheel");
    }
}
} // namespace

SoundWindow::SoundWindow (int type, juce::Rectangle<int> bounds)
    : PageWindow (titleFor (type), bounds), playType (type)
{
    holdPage (new ToneGenPage (type, true, true), true);
}
