/*
 * Tints a stopwatch picture with one colour and draws it in a centred box computed from the
 * component's size.
 */
#include "pages/stats/StopwatchIcon.h"
#include "widgets/EmbeddedPictures.h"

#include <algorithm>

StopwatchIcon::StopwatchIcon (juce::Colour c)
    : colour (c), image (EmbeddedPictures::get ("stopwatch_black_png"))
{
    setInterceptsMouseClicks (false, false);
}

// For 100 by 30, e is 20 and the width 16 (16.67 truncated), giving a box at 42, 5. A side of 0
// gives an empty box, for which paint draws nothing.
juce::Rectangle<int> StopwatchIcon::symbolBox (int w, int h)
{
    const int e = std::min ({ w, h, 20 });
    const int iw = (int) (e / 1.2);
    return { w / 2 - iw / 2, h / 2 - e / 2, iw, e };
}

void StopwatchIcon::paint (juce::Graphics& g)
{
    const auto box = symbolBox (getWidth(), getHeight());

    if (box.isEmpty() || ! image.isValid())
        return;

    // Only the picture's alpha counts: drawn with fillAlphaChannelWithCurrentBrush it takes
    // the icon's colour.
    g.setColour (colour);
    g.drawImageWithin (image, box.getX(), box.getY(), box.getWidth(), box.getHeight(),
                       juce::RectanglePlacement::centred, true);
}
