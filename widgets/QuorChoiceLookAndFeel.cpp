/*
 * Gives call-out boxes one fixed border size, whichever box is asked about.
 */
#include "QuorChoiceLookAndFeel.h"

int QuorChoiceLookAndFeel::getCallOutBoxBorderSize (const juce::CallOutBox&)
{
    return 40;
}
