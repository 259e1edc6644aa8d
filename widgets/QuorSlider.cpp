/*
 * Supplies the value text and the snapping that the base slider asks for through its virtual
 * methods.
 */
#include "QuorSlider.h"

#include "Rounding.h"

#include <cstdio>

juce::String QuorSlider::getTextFromValue (double value)
{
    // With no decimal places to display, five significant digits are used: 1234.567 becomes
    // 1234.6.
    const int digits = getNumDecimalPlacesToDisplay() > 0 ? getNumDecimalPlacesToDisplay() : 5;
    char text[64];
    std::snprintf (text, sizeof (text), "%.*g", digits, value);
    return juce::String (text) + getTextValueSuffix();
}

double QuorSlider::snapValue (double attemptedValue, DragMode)
{
    return snapToWholeNumbers ? (double) roundHalfEven (attemptedValue) : attemptedValue;
}
