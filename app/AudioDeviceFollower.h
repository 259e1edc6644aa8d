#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

class AudioEngineHost;

/** Keeps the audio host's device in step with the system.

    - Hears the device manager's change messages and moves its device-list listener to the
      manager's current device type.
    - Hears device-list changes (from any thread) and runs the host's device-list
      check on the message thread.
    - Ticks once a second while the device manager exists and polls the device list, because
      not every back end reports changes (ALSA never does; JACK says nothing when its server
      goes away). A lost device or a changed list runs the same device-list check; so does
      a change in the chosen device type's list while another type stands in for it.
*/
class AudioDeviceFollower final : public juce::ChangeListener,
                                  public juce::AudioIODeviceType::Listener,
                                  private juce::AsyncUpdater,
                                  private juce::Timer
{
public:
    explicit AudioDeviceFollower (AudioEngineHost& owner);
    ~AudioDeviceFollower() override;

    void start (int intervalMs = 1000)  { startTimer (intervalMs); }
    void stop()                         { stopTimer(); }
    bool isTicking() const              { return isTimerRunning(); }

    /** Stops listening to any device type (before the device manager goes away). */
    void detach();

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void audioDeviceListChanged() override;

private:
    void handleAsyncUpdate() override;
    void timerCallback() override;

    AudioEngineHost& host;
    juce::StringArray lastDeviceNames;
};
