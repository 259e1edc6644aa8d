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
    - Reads the kernel's sound card list (/proc/asound/cards) on each tick and, when its text
      changed, rescans every device type and runs the device-list check: the framework's ALSA
      type never looks again by itself, so a card plugged in later would stay unseen.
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

    /** Watches another file than /proc/asound/cards for the list of sound cards; its text
        now is the one later ticks compare against. */
    void watchSoundCardList (const juce::File& cardList);

    /** Rescans every device type of the device manager (a rescannable type with a fresh
        scan; an open JACK device's type is left alone, its server reports its own changes). */
    void rescanDeviceTypes();

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void audioDeviceListChanged() override;

private:
    void handleAsyncUpdate() override;
    void timerCallback() override;
    bool soundCardListChanged();

    AudioEngineHost& host;
    juce::File soundCardList { "/proc/asound/cards" };
    juce::String lastSoundCards;
    juce::StringArray lastDeviceNames;
};
