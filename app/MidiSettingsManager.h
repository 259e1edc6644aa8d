#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>
#include <vector>

/** The program's MIDI connections: every available MIDI input is opened and delivers to one
    callback (the controller), and notes can be sent to the opened outputs. The device lists
    are polled, as the framework reports no changes on this platform: a list that changes
    reopens the connections.
*/
class MidiSettingsManager final : private juce::Timer
{
public:
    /** callback receives every message of every opened input (on the MIDI thread). */
    explicit MidiSettingsManager (juce::MidiInputCallback* callback);
    ~MidiSettingsManager() override;

    /** Lists the outputs (true) or the inputs and opens the ones not yet open, closing the
        ones that went away. */
    void refreshMidiDevices (bool outputs);

    /** Sends the message to every open MIDI output. */
    void sendToMidiOutputs (const juce::MidiMessage& message);

    /** No virtual ports on this platform: closes any that are open. */
    void updateVirtualMidiPorts() {}

    /** How often the device lists are compared with the last seen ones. */
    void startPolling (int intervalMs = 2000) { startTimer (intervalMs); }

    int getNumOpenInputs() const noexcept  { return (int) inputs.size(); }
    int getNumOpenOutputs() const noexcept { return (int) outputs.size(); }

    bool velocityEnabled = true;     ///< note-on velocity reaches the synthesiser
    bool pitchWheelEnabled = true;   ///< an external pitch wheel bends the tones
    int outputChannel = 1;           ///< 1-based channel of echoed notes
    bool virtualPortsEnabled = false;
    bool virtualPortsActive = false;
    bool sendToOutputs = false;      ///< open the outputs (echo the on-screen keyboard)

private:
    void timerCallback() override;

    juce::MidiInputCallback* inputCallback;
    std::vector<std::unique_ptr<juce::MidiInput>> inputs;
    std::vector<std::unique_ptr<juce::MidiOutput>> outputs;
    juce::Array<juce::MidiDeviceInfo> lastInputs, lastOutputs;
};
