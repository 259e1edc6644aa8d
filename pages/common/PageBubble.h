#pragma once

#include "app/ViewContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** How a page's owner shows a help bubble pointing at one of the page's controls. */
using PageBubbleHook = std::function<void (const juce::String& text, int milliseconds, juce::Component* target, int width)>;

/** Shows the translated text as a 100 px wide help bubble through the owner's hook, or,
    while the hook is unset, through the controller without a target (nothing without one). */
void showPageBubble (const ViewContext& context, const PageBubbleHook& hook, const char* text,
                     int milliseconds, juce::Component* target);
