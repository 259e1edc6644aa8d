#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <functional>

/** The audio device settings window: the framework's device selector (one input, two
    outputs) and the toggle "Use System Default Devices Only". It deletes itself when closed. */
class AudioSettingsWindow final : public juce::DocumentWindow
{
public:
    /** onFollowDefaultChanged gets the toggle's new state (the owner stores it and restarts
        the device). */
    AudioSettingsWindow (juce::AudioDeviceManager& manager, juce::Rectangle<int> bounds,
                         bool followDefault, std::function<void (bool)> onFollowDefaultChanged);

    void closeButtonPressed() override;

private:
    class Content;
};
