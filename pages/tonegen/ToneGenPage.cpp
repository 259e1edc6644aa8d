#include "pages/tonegen/ToneGenPage.h"

namespace
{
const char* titleFor (int playType)
{
    switch (playType)
    {
        case tonePlayStrings:  return "String Tuner";
        case tonePlayKeyboard: return "Keyboard";
        case tonePlayGrid:     return "Pitch Grid";
        default:               return "Pitch Wheel";
    }
}
} // namespace

ToneGenPage::ToneGenPage (int type, bool, bool)
    : PlaceholderPage ("toneGenPage", titleFor (type)), playType (type)
{
}

void ToneGenPage::setPlayType (int newPlayType)
{
    playType = newPlayType;
    setTitle (titleFor (newPlayType));
}
