#include "shell/WindowFrame.h"

juce::Rectangle<int> WindowFrame::boundsToKeep (const juce::Component& window)
{
    auto bounds = window.getBounds();

    if (auto* peer = window.isOnDesktop() ? window.getPeer() : nullptr)
        if (const auto frame = peer->getFrameSizeIfPresent())
            bounds.setPosition (bounds.getX() - frame->getLeft(), bounds.getY() - frame->getTop());

    return bounds;
}

juce::Rectangle<int> WindowFrame::boundsToApply (const juce::Component& window, juce::Rectangle<int> kept)
{
    if (auto* peer = window.isOnDesktop() ? window.getPeer() : nullptr)
        if (const auto frame = peer->getFrameSizeIfPresent())
            kept.translate (frame->getLeft(), frame->getTop());

    return kept;
}
