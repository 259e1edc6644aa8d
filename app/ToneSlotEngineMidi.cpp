// MIDI routing: the input queue drained on the message thread into remote control and the
// tone slots, the keyboard echo to the MIDI outputs, and the device rescans.

#include "app/ToneSlotEngine.h"
#include "app/AppState.h"
#include "app/MidiSettingsManager.h"

// Carries MIDI input to the synth in two stages: a callback only queues the message under a lock
// and wakes the message thread, and a later drain handles the batch in arrival order. Notes start
// and stop tone slots, with the sustain latch deciding whether a released key also ends its tone.
// The pitch wheel bends the channel of each slot. The queue and its pending flag are touched under
// midiQueueLock, since input and draining can run on different threads.
void ToneSlotEngine::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    queueMidiMessage (message);
}

// The configured channel is forced into 1 to 16, and the velocity is scaled from 0..1 to 0..127:
// 0.8 gives 101.6, sent as 102.
void ToneSlotEngine::handleNoteOn (juce::MidiKeyboardState*, int, int midiNoteNumber, float velocity)
{
    // The mirror of the tone slots: its notes are echoed to the MIDI outputs, not played again.
    if (auto* midi = appState.midiSettingsManager)
        midi->sendToMidiOutputs (juce::MidiMessage::noteOn (juce::jlimit (1, 16, midi->outputChannel), midiNoteNumber,
                                                            (juce::uint8) juce::jmin (127, juce::roundToInt (velocity * 127.0f))));
}

void ToneSlotEngine::handleNoteOff (juce::MidiKeyboardState*, int, int, float)
{
}

void ToneSlotEngine::queueMidiMessage (const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (midiQueueLock);
        midiQueue.add (message);
        midiPending = true;
    }

    if (host.wakeMessageThread)
        host.wakeMessageThread();
}

void ToneSlotEngine::drainMidiQueue()
{
    juce::Array<juce::MidiMessage> messages;
    {
        const juce::ScopedLock sl (midiQueueLock);
        if (! midiPending)
            return;

        // The swap takes the whole batch in one short step. Handling it after the lock is released
        // lets input go on queuing, and what arrives meanwhile sets midiPending again for the next
        // drain.
        messages.swapWith (midiQueue);
        midiPending = false;
    }

    for (const auto& message : messages)
        handleSynthMidiMessage (message);
}

void ToneSlotEngine::handleSynthMidiMessage (const juce::MidiMessage& message)
{
    const auto* raw = message.getRawData();
    const int channel = raw[0] >= 0xf0 ? 0 : message.getChannel();
    auto remote = [this, channel] (int type, int value, int controller)
    {
        if (remoteControlMidiHandler)
            (void) remoteControlMidiHandler (type, channel, value, controller);
    };

    // JUCE counts a note-on with velocity 0 as a note-off, so it skips this branch and is handled
    // as a release below.
    if (message.isNoteOn())
    {
        remote (0, message.getNoteNumber(), 0);

        // Under the latch, the first key pressed with no other key down replaces the sounding
        // chord: play and release C and E, and a following G stops both. Had C still been down, G
        // would join them.
        const bool keyHeld = std::any_of (toneSlots.begin(), toneSlots.end(),
                                          [] (const ToneSlot& s) { return s.active && s.holdState >= 0; });
        if (sustainLatch && ! keyHeld && appState.config.piano_sustain_mode == 0)
            stopAllTones();

        const auto* midi = appState.midiSettingsManager;
        const float level = midi == nullptr || midi->velocityEnabled ? message.getFloatVelocity() : 1.0f;
        const int slot = startTone ((float) message.getNoteNumber(), level, -1, false, numToneSlots, false);

        if (slot >= 0)
            toneSlots[(size_t) slot].holdState = 1;
        return;
    }

    if (message.isNoteOff())
    {
        // The latched tone sounds on; -1 only records that its key is up, which the keyHeld test
        // above relies on.
        if (sustainLatch)
        {
            for (auto& s : toneSlots)
                if (s.requestedNote == message.getNoteNumber())
                    s.holdState = -1;
        }
        else
            stopToneForNote (message.getNoteNumber(), false);
        return;
    }

    // Both pedal tests must precede isController, which is also true for pedal messages and would
    // pass them to the remote handler.
    if (message.isSustainPedalOn())
    {
        if (sustainLatch)
            setSustain (false);
        else
            sustainLatch = true;

        appState.tonesBroadcaster.sendChangeMessage();
        pedalDownTime = juce::Time::getMillisecondCounter();
        return;
    }

    if (message.isSustainPedalOff())
    {
        // A short tap leaves the latch as the pedal-down set it; a held pedal releases on lift.
        if (juce::Time::getMillisecondCounter() - pedalDownTime >= 750)
        {
            setSustain (false);
            appState.tonesBroadcaster.sendChangeMessage();
        }
        return;
    }

    if (message.isProgramChange())
    {
        remote (2, message.getProgramChangeNumber(), 0);
        return;
    }

    if (message.isController())
    {
        remote (1, message.getControllerValue(), message.getControllerNumber());
        return;
    }

    if (message.isPitchWheel())
    {
        const auto* midi = appState.midiSettingsManager;

        if (! midiPitchWheelEnabled || (midi != nullptr && ! midi->pitchWheelEnabled))
            return;

        lastPitchWheel = message.getPitchWheelValue();
        // The 14-bit wheel value rests at 8192, so 12288 gives half of midiBendRange upward. Each
        // slot's own bendFraction is added because the wheel would otherwise overwrite it.
        const float wheel = (float) (lastPitchWheel - 8192) / 8192.0f * appState.midiBendRange;

        for (int i = 0; i < numToneSlots; ++i)
            sendPitchBend (toneChannel (i), wheel + toneSlots[(size_t) i].bendFraction, 0.0);
    }
}

void ToneSlotEngine::sendToAllChannels (const juce::MidiMessage& message)
{
    for (int channel = 1; channel <= 16; ++channel)
    {
        auto copy = message;
        copy.setChannel (channel);
        sendMidiToSynth (copy, true);
    }
}

void ToneSlotEngine::refreshMidiConnections()
{
    auto* midi = appState.midiSettingsManager;

    if (midi == nullptr)
        return;

    midi->refreshMidiDevices (true);
    midi->refreshMidiDevices (false);
    midi->virtualPortsActive = midi->virtualPortsEnabled;
    midi->updateVirtualMidiPorts();
    midi->refreshMidiDevices (true);
    midi->refreshMidiDevices (false);
}
