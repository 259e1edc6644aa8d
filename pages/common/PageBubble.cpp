/*
 * Translates the text once, then sends it down one of two routes, the hook coming first.
 */
#include "pages/common/PageBubble.h"

#include "app/ActionBridge.h"

void showPageBubble (const ViewContext& context, const PageBubbleHook& hook, const char* text,
                     int milliseconds, juce::Component* target)
{
    constexpr int bubbleWidth = 100;
    const auto translated = juce::translate (text);

    // Only the hook learns the target; the controller call has no argument for it.
    if (hook)
        hook (translated, milliseconds, target, bubbleWidth);
    else if (auto* bridge = context.controller())
        bridge->showBubbleMessage (translated, milliseconds, bubbleWidth);
}
