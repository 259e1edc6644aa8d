/*
 * Builds flex items by passing the component, nested-box and empty variants through one function,
 * so a rule changed there reaches them all.
 */
#include "pages/common/FlexItems.h"

namespace FlexItems
{

juce::FlexItem item (juce::FlexItem base, float grow, float minW, float maxW, float minH, float maxH, float margin)
{
    base = base.withFlex (grow).withMinWidth (minW).withMinHeight (minH).withMargin (margin);

    // A maximum of 0 isn't passed on, so the item keeps JUCE's unlimited default.
    if (maxW > 0.0f) base = base.withMaxWidth (maxW);
    if (maxH > 0.0f) base = base.withMaxHeight (maxH);

    return base;
}

juce::FlexItem item (juce::Component& c, float grow, float minW, float maxW, float minH, float maxH, float margin)
{
    return item (juce::FlexItem (c), grow, minW, maxW, minH, maxH, margin);
}

juce::FlexItem item (juce::FlexBox& b, float grow, float minW, float maxW, float minH, float maxH, float margin)
{
    // The item refers to the box by pointer, so the box must live until the layout has run.
    return item (juce::FlexItem (b), grow, minW, maxW, minH, maxH, margin);
}

juce::FlexItem spacer (float grow, float minW, float minH)
{
    return item (juce::FlexItem(), grow, minW, 0.0f, minH, 0.0f);
}

juce::FlexBox box (juce::FlexBox::Direction direction)
{
    juce::FlexBox b;
    b.flexDirection = direction;
    return b;
}

} // namespace FlexItems
