/*
 * Shows the device selector above a toggle in a window that owns both through its content
 * component. A click on the toggle goes straight to the caller's callback; nothing is stored here.
 */
#include "app/AudioSettingsWindow.h"

class AudioSettingsWindow::Content final : public juce::Component
{
public:
    Content (juce::AudioDeviceManager& manager, bool followDefault, std::function<void (bool)> onChange)
        : selector (manager, 1, 1, 2, 2, false, false, false, false)
    {
        followToggle.setButtonText (TRANS ("Use System Default Devices Only"));
        // Sets the initial state without a notification, so opening the window does not report a
        // change.
        followToggle.setToggleState (followDefault, juce::dontSendNotification);
        followToggle.onClick = [this, onChange]
        {
            if (onChange)
                onChange (followToggle.getToggleState());
        };
        addAndMakeVisible (selector);
        addAndMakeVisible (followToggle);
    }

    void resized() override
    {
        auto r = getLocalBounds().reduced (8);
        // The toggle takes its strip first and the selector gets the rest: a height of 400 leaves
        // 384 inside the margins and 356 for the selector.
        followToggle.setBounds (r.removeFromBottom (28));
        selector.setBounds (r);
    }

private:
    juce::AudioDeviceSelectorComponent selector;
    juce::ToggleButton followToggle;
};

AudioSettingsWindow::AudioSettingsWindow (juce::AudioDeviceManager& manager, juce::Rectangle<int> bounds,
                                          bool followDefault, std::function<void (bool)> onFollowDefaultChanged)
    : juce::DocumentWindow (TRANS ("Audio Settings"), juce::Colours::darkgrey, juce::DocumentWindow::closeButton)
{
    setUsingNativeTitleBar (true);
    setContentOwned (new Content (manager, followDefault, std::move (onFollowDefaultChanged)), false);
    setBounds (bounds);
    setResizable (true, false);
    setVisible (true);
}

void AudioSettingsWindow::closeButtonPressed()
{
    // Requires a window created with new; nothing may touch it afterwards.
    delete this;
}
