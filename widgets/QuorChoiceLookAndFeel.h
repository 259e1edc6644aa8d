#pragma once

#include "ZVTLookAndFeel.h"

/** ZVTLookAndFeel whose call-out boxes keep a border of 40 pixels; each QuorChoiceButton
    owns one. */
class QuorChoiceLookAndFeel : public ZVTLookAndFeel
{
public:
    QuorChoiceLookAndFeel() = default;

    int getCallOutBoxBorderSize (const juce::CallOutBox&) override;
};
