/*
 * Keeps the open MIDI inputs and outputs in step with the system's device lists. A refresh stores
 * the new list, drops connections whose device is gone and opens listed devices not yet open,
 * leaving the rest running. The timer compares the stored lists with fresh ones and refreshes the
 * side that differs.
 */
#include "app/MidiSettingsManager.h"

MidiSettingsManager::MidiSettingsManager (juce::MidiInputCallback* callback) : inputCallback (callback)
{
}

MidiSettingsManager::~MidiSettingsManager()
{
    stopTimer();

    for (auto& in : inputs)
        in->stop();

    inputs.clear();
    outputs.clear();
}

void MidiSettingsManager::refreshMidiDevices (bool listOutputs)
{
    if (listOutputs)
    {
        // Stored before the sendToOutputs check, so the timer sees no difference and does not
        // refresh on each tick while sending is off.
        lastOutputs = juce::MidiOutput::getAvailableDevices();

        if (! sendToOutputs)
        {
            outputs.clear();
            return;
        }

        // Close outputs that went away, open the new ones.
        outputs.erase (std::remove_if (outputs.begin(), outputs.end(), [this] (auto& out)
        {
            return ! lastOutputs.contains (out->getDeviceInfo());
        }), outputs.end());

        for (auto& info : lastOutputs)
            if (std::none_of (outputs.begin(), outputs.end(), [&info] (auto& out) { return out->getIdentifier() == info.identifier; }))
                if (auto out = juce::MidiOutput::openDevice (info.identifier))
                    outputs.push_back (std::move (out));
        return;
    }

    // With A and B open and B and C now listed, A is stopped and erased, B keeps running and C is
    // opened.
    lastInputs = juce::MidiInput::getAvailableDevices();

    inputs.erase (std::remove_if (inputs.begin(), inputs.end(), [this] (auto& in)
    {
        const bool gone = ! lastInputs.contains (in->getDeviceInfo());
        if (gone)
            in->stop();
        return gone;
    }), inputs.end());

    // Without a callback the list is still stored for the timer, but no input is opened.
    if (inputCallback == nullptr)
        return;

    for (auto& info : lastInputs)
        if (std::none_of (inputs.begin(), inputs.end(), [&info] (auto& in) { return in->getIdentifier() == info.identifier; }))
            if (auto in = juce::MidiInput::openDevice (info.identifier, inputCallback))
            {
                // An opened input delivers no messages until it is started.
                in->start();
                inputs.push_back (std::move (in));
            }
}

void MidiSettingsManager::sendToMidiOutputs (const juce::MidiMessage& message)
{
    for (auto& out : outputs)
        out->sendMessageNow (message);
}

void MidiSettingsManager::timerCallback()
{
    if (juce::MidiInput::getAvailableDevices() != lastInputs)
        refreshMidiDevices (false);

    if (juce::MidiOutput::getAvailableDevices() != lastOutputs)
        refreshMidiDevices (true);
}
