#pragma once

#include "QuorCallOutBox.h"

/** Owns a launched call-out box and its content; the modal manager deletes it when the
    box's modal state ends, which deletes the box first, then the content. */
class QuorCallOutBoxCallback : public juce::ModalComponentManager::Callback
{
public:
    QuorCallOutBoxCallback (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area,
                            juce::Component* parent);

    void modalStateFinished (int result) override;

    std::unique_ptr<juce::Component> content;
    QuorCallOutBox box;
};
