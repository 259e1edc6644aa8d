#pragma once

#include "audio/sound/synth/QuorSynthesiserSound.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace QuorAudio
{

/** One voice of the synthesiser: plays one note of one sound at a time.

    The synthesiser fills the public fields when it starts a note (the channel's pedal,
    portamento and legato state, the glide to make) and reads them to find voices to stop or
    steal. All of it runs on the audio thread, which alone touches the voices.
*/
class QuorSynthesiserVoice
{
public:
    QuorSynthesiserVoice() = default;
    virtual ~QuorSynthesiserVoice() = default;

    QuorSynthesiserVoice (const QuorSynthesiserVoice&) = delete;
    QuorSynthesiserVoice& operator= (const QuorSynthesiserVoice&) = delete;

    /** True when this voice can play the sound. */
    virtual bool canPlaySound (QuorSynthesiserSound* sound) = 0;

    /** Starts a note. pitchWheel is the channel's 14-bit wheel value; volume, expression and
        pan are 0 to 1 (pan 0.5 is the centre).
    */
    virtual void startNote (int note, float velocity, QuorSynthesiserSound* sound, int pitchWheel,
                            float volume, float expression, float pan) = 0;

    /** Stops the note: with tail-off the release runs, without it the voice must call
        clearCurrentNote at once.
    */
    virtual void stopNote (float velocity, bool allowTailOff) = 0;

    /** True while a note is sounding. */
    virtual bool isVoiceActive() const { return currentNote >= 0; }

    virtual void pitchWheelMoved (int value) = 0;
    virtual void controllerMoved (int controller, int value) = 0;
    virtual void aftertouchChanged (int /*value*/) {}
    virtual void channelPressureChanged (int /*value*/) {}

    /** Adds the voice's output for the region into the buffer. Must not allocate. */
    virtual void renderNextBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) = 0;

    virtual void setCurrentPlaybackSampleRate (double newRate) { sampleRate = newRate; }
    virtual void setPitchBendRange (float semitones) { bendRange = semitones; }

    /** Returns the voice to idle and drops its sound. */
    virtual void clearCurrentNote();

    bool isPlayingChannel (int channel) const noexcept { return currentChannel == channel; }

    /** True when this voice's note started before the other's (stamps compared unsigned). */
    bool wasStartedBefore (const QuorSynthesiserVoice& other) const noexcept { return noteOnTime < other.noteOnTime; }

    /** Active, with neither its key nor the sustain or sostenuto pedal holding it. */
    bool isPlayingButReleased() const noexcept
    {
        return isVoiceActive() && ! (keyIsDown || sustainPedalDown || sostenutoPedalDown);
    }

    double sampleRate = 44100.0;
    int currentNote = -1;
    int currentChannel = -1;
    std::uint32_t noteOnTime = 0;
    QuorSynthesiserSound::Ptr currentSound;
    bool keyIsDown = false;
    bool sustainPedalDown = false;
    bool sostenutoPedalDown = false;
    bool hold2PedalDown = false;
    bool portamentoOn = false;
    bool legatoOn = false;
    int glideFromNote = -1;
    float glideTime = 0.0f;
    float bendRange = 12.0f;
};

} // namespace QuorAudio
