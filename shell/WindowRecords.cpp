#include "shell/WindowRecords.h"

#include "shell/WindowFrame.h"

juce::Rectangle<int> WindowRecords::boundsOf (const WindowState& state)
{
    return { state.left, state.top, state.width, state.height };
}

void WindowRecords::storeBounds (WindowState& state, juce::Component* window)
{
    if (window == nullptr)
        return;

    const auto b = WindowFrame::boundsToKeep (*window);
    state.left = b.getX();
    state.top = b.getY();
    state.width = b.getWidth();
    state.height = b.getHeight();
}
