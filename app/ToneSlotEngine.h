#pragma once

#include "app/ToneSlot.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class AppState;

/** The tone slots with their MIDI routing: every sustained note the program sounds through
    the synthesiser, and the way MIDI input reaches them.

    It owns the 29 slots, the sustain latch, the drone voices and scale stepping, the on-screen
    keyboard's note state, the history of played notes sent to the statistics and the queue that
    carries MIDI input from the MIDI thread to the message thread. It reaches the configuration,
    the synthesiser, the scales, the temperament, the patch, the MIDI settings and the statistics
    through AppState; what it needs of the rest of the controller it asks through Host.

    Threads: queueMidiMessage and handleIncomingMidiMessage are called on the MIDI thread (or
    any other); every other function runs on the message thread only.
*/
class ToneSlotEngine : private juce::MidiKeyboardState::Listener,
                       public juce::MidiInputCallback
{
public:
    static constexpr int numToneSlots = 29;

    /** What the engine asks of its owner; each may be empty. All are called on the message
        thread, except wakeMessageThread, which the MIDI thread calls after queueing. */
    struct Host
    {
        std::function<bool()> synthReady;            ///< the synthesiser may be sent to (empty: never)
        std::function<bool()> metronomeRunning;      ///< the metronome plays or counts in
        std::function<void()> applyReferenceFrequency;   ///< after a scale step moved the key
        std::function<void()> wakeMessageThread;     ///< arrange a drainMidiQueue on the message thread
    };

    /** The tone slots of the controller state.actionBridge, or null without one (message
        thread): for the views that sound tones and need nothing else of the controller.
        Defined with the controller, which owns them. */
    static ToneSlotEngine* ofController (const AppState& state);

    /** Works on the given state; sends nothing until host.synthReady says so. */
    ToneSlotEngine (AppState& state, Host host);
    ~ToneSlotEngine() override;

    //==============================================================================
    // Tones (message thread)

    /** Starts a tone (a fractional MIDI note before the notation shift) and returns its slot,
        or -1 when none sounded. slot -1 chooses among the first slotLimit slots (a busy set
        gives up its first slot); a given slot is replaced. Unless fromSequencer, the key logic
        (double tap, chord recognition) and the sustain latch apply and the keyboard mirrors it. */
    int startTone (float note, float level, int slot, bool releaseLatch, int slotLimit, bool fromSequencer);

    /** Stops one slot (0-28; others do nothing), keeping its note for the statistics. */
    void stopToneSlot (int slot, bool keepKeyboard);

    /** Stops each of slots 0-15 that was asked for this note. */
    void stopToneForNote (int note, bool keepKeyboard);

    /** Stops slots 0-15; true when any was sounding. */
    bool stopAllTones();

    /** The sustain latch; switching it off releases every slot no held key keeps. */
    void setSustain (bool on);
    bool isSustainOn() const noexcept { return sustainLatch; }

    /** Moves every sounding slot by the interval (0 retunes them in place). */
    void shiftAllTones (float semitones);

    /** Moves one slot, folded by octaves into the instrument's range. */
    void shiftToneSlot (int slot, float semitones, bool notify);

    /** Steps the drone voices one scale degree (or the transposition interval) up or down. */
    void stepScaleTone (int direction);

    /** Folds the scale step into the current scale and stores the next step's size in
        tone_transpose_interval. */
    void wrapScaleStepIndex();

    /** Starts the drone (and chord) of the current key, or stops it. */
    void setDronesPlaying (bool on);
    bool areDronesPlaying() const noexcept { return ! droneVoices.empty(); }

    bool isNotePlaying (float note) const;
    bool isAnyToneActive() const;
    int countActiveToneSlots() const;
    int countActiveToneNotes() const;
    const ToneSlot& getToneSlot (int slot) const { return toneSlots[(size_t) juce::jlimit (0, numToneSlots - 1, slot)]; }

    /** Marks who holds an active slot (a touch or key index, -1 nobody): a held slot keeps
        sounding when the sustain latch is released. Other slots are ignored. */
    void setToneSlotOwner (int slot, int owner);

    /** note minus the notation shift, so that a later startTone adds it back. */
    float untransposeNote (float note) const;

    /** Sends the played notes of one history (2: the drone slots 13-28, else 0-12) to the
        statistics as one record and empties it. */
    void flushToneNoteHistory (int outputType);

    /** The root of the chord the pitches form (by the interval tables), or nothing. */
    static std::optional<float> recogniseChordRoot (std::vector<float> pitches);

    //==============================================================================
    // MIDI (message thread unless stated)

    /** The single way into the synthesiser; dropped while the synthesiser is not ready. With
        stampNow the message carries the high-resolution clock's time in seconds. */
    void sendMidiToSynth (const juce::MidiMessage& message, bool stampNow);

    /** A pitch bend on channel 1-16 by semitones within the bend range. */
    void sendPitchBend (int channel, float semitones, double timestamp);

    /** A copy of a channel message on each of the 16 channels, stamped now. */
    void sendToAllChannels (const juce::MidiMessage& message);

    /** One MIDI input message: remote control first, then notes into tone slots, the sustain
        pedal as a latch, the pitch wheel on every slot; other controllers reach only remote
        control. */
    void handleSynthMidiMessage (const juce::MidiMessage& message);

    /** MIDI thread (or any): appends a message to the queue and wakes the message thread. */
    void queueMidiMessage (const juce::MidiMessage& message);

    /** MIDI thread: a MIDI device's input, queued. */
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;

    /** Handles the queued messages in their order; the queue is swapped out under its lock and
        handled outside it, so a slow handler never holds up the MIDI thread. */
    void drainMidiQueue();

    /** Rescans the MIDI devices through the MIDI settings manager. */
    void refreshMidiConnections();

    /** The notes held by the on-screen keyboard and the tone slots; its note-ons are echoed to
        the MIDI outputs, not played again. */
    juce::MidiKeyboardState keyboardState;

    /** Where MIDI input goes first (type 0 note, 1 controller, 2 program change; channel 1-16 or
        0 for system messages; value; controller number): set by the remote-control manager. */
    std::function<bool (int type, int channel, int value, int controller)> remoteControlMidiHandler;

    /** Sees every message handed to sendMidiToSynth, sent or dropped (tests). */
    std::function<void (const juce::MidiMessage&)> synthMidiObserver;

    /** Pause that ends a playing spell, in seconds. */
    double toneGroupGap = 5.0;

    /** The MIDI settings' pitch-wheel switch: an external wheel bends the tones. */
    bool midiPitchWheelEnabled = true;

private:
    void handleNoteOn (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity) override;

    // The steps of startTone (message thread).
    struct KeyChange
    {
        bool consumed = false;   ///< the tone is not to sound
        bool retune = false, keyChanged = false;
        float shift = 0.0f;      ///< semitones the sounding tones move by when retuned
    };

    void followKeyOfTone (float note, int roundedNote, int numActive, juce::uint32 now, KeyChange&);
    bool followChordRoot (int roundedNote, KeyChange&);
    void makeToneTheKey (float note, int roundedNote, int numActive, KeyChange&);
    bool releaseLatchedTone (int roundedNote, bool releaseLatch);
    int chooseFreeSlot (int slotLimit, bool fromSequencer);
    int limitLoudnessOfActiveSlots (int numActive);
    void sendToneToSlot (int slot, int midiNote, float fraction, float level, int volume, bool fromSequencer);
    void noteToneStarted (double seconds);

    void sendSlotPitchBend (int slot, float fraction);
    void sendSlotExpression (int slot, int value);
    void releaseSlotSilently (int slot, bool keepKeyboard);
    float temperedNote (float note) const;
    bool isMetronomeRunning() const { return host.metronomeRunning && host.metronomeRunning(); }
    static int toneChannel (int slot) noexcept { return (slot % 16) + 1; }

    AppState& appState;
    Host host;

    std::array<ToneSlot, numToneSlots> toneSlots {};
    bool sustainLatch = false;
    juce::uint32 pedalDownTime = 0;
    juce::uint32 lastToneTime = 0;
    int lastToneNote = -1;
    int lastPitchWheel = 8192;
    std::vector<PlayedNote> toneHistory, droneHistory;
    double lastToneOffTime = 0.0, lastToneOnTime = 0.0;
    std::vector<std::pair<int, float>> droneVoices;
    int scaleStep = 0, scaleOctaveSteps = 0, scaleDirection = 1, scaleRootNote = 0;

    juce::Array<juce::MidiMessage> midiQueue;
    juce::CriticalSection midiQueueLock;   // guards midiQueue and midiPending
    bool midiPending = false;

    JUCE_DECLARE_NON_COPYABLE (ToneSlotEngine)
};
