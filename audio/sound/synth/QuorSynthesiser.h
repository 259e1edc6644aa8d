#pragma once

#include "audio/sound/synth/QuorSynthesiserVoice.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

namespace QuorAudio
{

/** The polyphonic core of the synthesiser: splits each block at its MIDI events, turns the
    events into voice actions and keeps each channel's controller, pedal, portamento, RPN and
    MPE state.

    It owns its voices. The sounds are reference-counted and shared: the list holds one
    reference, each voice playing a sound another, and the synth engine keeps sounds that
    left the list until no voice plays them, so none is freed on the audio thread. The synth
    engine owns the synthesiser (and the engine controller, ActionBridge, the engine).

    One sound starts per note-on (the last added that covers note and velocity). Channel
    volume, pan, expression and glide time are handed to a voice when it starts. Voice
    stealing takes the oldest voice but protects the lowest and highest held notes.

    Threads: the voices and the channel state belong to the thread that renders. Call
    renderNextBlock, the note and controller handlers and the setters on it (or while no
    block renders); other threads send MIDI through the synth engine's queue, which the
    render drains. The voice list is built before rendering starts and never changes after.

    The sound list may change from any other thread while blocks render: each change
    publishes a new immutable list by atomic pointer, and the old list is released by the
    thread that changed it once no note-on still reads it. Rendering takes no lock, waits
    for nothing and allocates nothing.
*/
class QuorSynthesiser
{
public:
    static constexpr int numChannels = 16;

    QuorSynthesiser();
    virtual ~QuorSynthesiser();

    QuorSynthesiser (const QuorSynthesiser&) = delete;
    QuorSynthesiser& operator= (const QuorSynthesiser&) = delete;

    //==============================================================================
    /** Adds a voice and takes ownership of it. Only before rendering starts (it allocates). */
    QuorSynthesiserVoice* addVoice (QuorSynthesiserVoice* newVoice);

    /** The voice at an index, or null when out of range. */
    QuorSynthesiserVoice* getVoice (int index) const;

    int getNumVoices() const;

    /** Publishes a list of the current sounds and this one. Not for the rendering thread
        (it allocates, and may wait for a note-on under way on it). */
    QuorSynthesiserSound* addSound (const QuorSynthesiserSound::Ptr& newSound);

    /** Publishes an empty list; sounding voices keep their sounds. Not for the rendering
        thread. */
    void clearSounds();

    /** Makes newSounds the sound list in one step: the audio thread sees the old list or
        the new one, never one in between. newSounds receives the old list, for the caller
        to release. Not for the rendering thread. */
    void replaceSounds (juce::ReferenceCountedArray<QuorSynthesiserSound>& newSounds);

    /** The published list's size. Not for the rendering thread. */
    int getNumSounds() const;

    /** The sound at an index of the published list, or null when out of range. Not for
        the rendering thread. */
    QuorSynthesiserSound::Ptr getSound (int index) const;

    //==============================================================================
    /** Renders numSamples samples from startSample, handling each MIDI event of the buffer at
        its own sample (no minimum sub-block). Events at negative positions or at or beyond
        the block's end are ignored. Voices add into the buffer.
    */
    void renderNextBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi,
                          int startSample, int numSamples);

    //==============================================================================
    virtual void noteOn (int channel, int note, float velocity);
    virtual void noteOff (int channel, int note, float velocity, bool allowTailOff);

    /** Stops every active voice on the channel (every channel when channel <= 0) and clears
        the sustain pedal bits.
    */
    virtual void allNotesOff (int channel, bool allowTailOff);

    virtual void handlePitchWheel (int channel, int value);
    virtual void handleController (int channel, int controller, int value);
    virtual void handleAftertouch (int channel, int note, int value);
    virtual void handleChannelPressure (int channel, int value);
    virtual void handleSustainPedal (int channel, bool isDown);
    virtual void handleSostenutoPedal (int channel, bool isDown);
    virtual void handleHold2Pedal (int channel, bool isDown);
    virtual void handleSoftPedal (int channel, bool isDown);
    virtual void handleRPN (int channel, int parameterMSB, int parameterLSB, int valueMSB, int valueLSB);
    virtual void handleNRPN (int channel, int parameterMSB, int parameterLSB, int valueMSB, int valueLSB);

    /** A changed rate stops every note at once and is passed to every voice. */
    virtual void setCurrentPlaybackSampleRate (double rate);

    /** The bend range of every channel outside the MPE zone. */
    virtual void setPitchBendRange (float semitones);

    /** Sets the MPE zone (master 1 to 15, 0 to 15 member channels; 0 members: no zone) and
        stops every voice outside it.
    */
    virtual void setMPEZone (int masterChannel, int memberCount);

    /** The bend range of the MPE member channels. */
    virtual void setMPEMemberBendRange (float semitones);

    double getSampleRate() const noexcept { return sampleRate; }
    float getPitchBendRange() const noexcept { return bendRange; }
    float getMPEMemberBendRange() const noexcept { return mpeMemberBendRange; }
    int getMPEMasterChannel() const noexcept { return mpeMasterChannel; }
    int getMPEMemberCount() const noexcept { return mpeMemberCount; }

    /** True when channel c is a member channel of the MPE zone. */
    bool isMPEMemberChannel (int channel) const noexcept;

    /** When false, a note that finds no free voice is dropped instead of stealing one. */
    bool shouldStealNotes = true;

protected:
    virtual void renderVoices (juce::AudioBuffer<float>& buffer, int startSample, int numSamples);
    virtual QuorSynthesiserVoice* findFreeVoice (QuorSynthesiserSound* sound, int channel, int note, bool stealIfAllBusy);
    virtual QuorSynthesiserVoice* findVoiceToSteal (QuorSynthesiserSound* sound, int channel, int note);
    virtual void handleMidiEvent (const juce::MidiMessage& message);

    void startVoice (QuorSynthesiserVoice* voice, QuorSynthesiserSound* sound, int channel, int note, float velocity);
    void stopVoice (QuorSynthesiserVoice* voice, float velocity, bool allowTailOff);

    struct RPNState
    {
        int parameterMSB = -1, parameterLSB = -1, valueMSB = -1, valueLSB = -1;
        bool isRPN = false;
    };

    static bool isChannel (int channel) noexcept { return channel >= 1 && channel <= numChannels; }

    using SoundList = juce::ReferenceCountedArray<QuorSynthesiserSound>;

    juce::OwnedArray<QuorSynthesiserVoice> voices;

    // Per-channel state, entry c - 1 for MIDI channel c.
    std::array<int, numChannels> lastPitchWheelValues;
    std::array<int, numChannels> channelVolume;
    std::array<int, numChannels> channelPan;
    std::array<int, numChannels> channelExpression;
    std::array<int, numChannels> portamentoNote;
    std::array<float, numChannels> glideTimes;

    float bendRange = 12.0f;
    int mpeMasterChannel = 0;
    int mpeMemberCount = 0;
    float mpeMemberBendRange = 48.0f;
    std::array<RPNState, numChannels> rpnStates;

    double sampleRate = 44100.0;
    std::uint32_t lastNoteOnCounter = 0;

    // Bit c for MIDI channel c.
    std::bitset<numChannels + 1> sustainPedalsDown, hold2PedalsDown, legatoPedalsDown, portamentoSwitches;

private:
    void handleRPNController (int channel, int controller, int value);
    QuorSynthesiserSound* findSound (int channel, int note, float velocity) const noexcept;

    /** Publishes next as the sound list (holding soundsLock) and hands back the list it
        replaces once no note-on reads it any more. */
    std::unique_ptr<SoundList> publishSounds (std::unique_ptr<SoundList> next);

    // Taken by the threads that change or read the list, never by the rendering thread.
    juce::CriticalSection soundsLock;
    std::atomic<SoundList*> sounds { nullptr };   // owned; null is an empty list

    // Odd while a note-on on the rendering thread reads the list.
    std::atomic<std::uint32_t> soundReadEdges { 0 };

    // Candidates for stealing, kept at the voice count so that stealing never allocates.
    std::vector<QuorSynthesiserVoice*> stealCandidates;
};

} // namespace QuorAudio
