#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Flex items and boxes as the pages' layouts describe them: a grow factor, a minimum and a
    maximum width and height (a maximum of 0: none) and a margin on every side. */
namespace FlexItems
{
    juce::FlexItem item (juce::FlexItem base, float grow, float minW, float maxW, float minH, float maxH, float margin = 0.0f);
    juce::FlexItem item (juce::Component&, float grow, float minW, float maxW, float minH, float maxH, float margin = 0.0f);
    juce::FlexItem item (juce::FlexBox&, float grow, float minW, float maxW, float minH, float maxH, float margin = 0.0f);

    /** An empty item that only takes room. */
    juce::FlexItem spacer (float grow, float minW, float minH);

    /** An empty box of that direction (wrap, alignment and justification at their defaults). */
    juce::FlexBox box (juce::FlexBox::Direction);
}
