#pragma once

#include "audio/sound/synth/QuorSamplerSound.h"
#include "audio/sound/synth/QuorSynthesiserVoice.h"

#include <atomic>

namespace QuorAudio
{

/** A voice that plays a QuorSamplerSound.

    It resamples the sound's audio by linear interpolation at a pitch ratio made of the note,
    the pitch wheel, a glide from the previous note and an automatic vibrato; shapes it with
    an exponential attack and release (-60 dB to 0 dB and back over the given times); applies
    volume, expression, velocity and the sample's gain with a -3 dB-centre pan law; and loops
    the sample's sustain region forward or back and forth.

    The engine sets the vibrato settings, referenceA4 and velocityDynamicRange from the
    message thread while the voice renders: those are atomics, and vibrato changes are taken
    over by the voice at the start of its next block. Everything else runs on the audio
    thread, which alone touches the voices. Rendering allocates nothing.
*/
class QuorSamplerVoice : public QuorSynthesiserVoice
{
public:
    QuorSamplerVoice();
    ~QuorSamplerVoice() override;

    bool canPlaySound (QuorSynthesiserSound* sound) override;
    void startNote (int note, float velocity, QuorSynthesiserSound* sound, int pitchWheel,
                    float volume, float expression, float pan) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int value) override;
    void controllerMoved (int controller, int value) override;
    void renderNextBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) override;

    /** Vibrato speed in radians per second, depth (0 to 1; the swing in semitones is its
        square) and the seconds after a note's start before it fades in. A voice that is
        vibrating takes the new depth and speed at its next block.
    */
    void setVibratoParams (float rate, float depth, float startDelay);

    /** Switches the automatic vibrato, and whether its speed and depth follow the note. */
    void setVibratoFlags (bool enabled, bool autoAdjust);

    /** The current source frames advanced per output sample. */
    double getPitchRatio() const noexcept { return pitchRatio; }

    //==============================================================================
    // Set by the engine from the message thread.
    std::atomic<double> referenceA4 { 440.0 };
    std::atomic<float> velocityDynamicRange { 15.0f };

    //==============================================================================
    // Playing state, owned by the audio thread (public so that tests can inspect it).
    double pitchRatio = 1.0;
    int playingNote = 0;
    float bendOffset = 0.0f;
    double glideOffset = 0.0;    // double: a long glide adds many tiny steps
    double glideSlope = 0.0;
    double position = 0.0;
    float gain = 1.0f;
    float pan = 0.5f;
    float volume = 1.0f;
    float expression = 1.0f;
    float velocity = 1.0f;
    float sampleGain = 1.0f;
    float leftGain = 0.0f, rightGain = 0.0f;
    float targetLeftGain = 0.0f, targetRightGain = 0.0f;
    float envelope = 0.0f;
    float attackFactor = 1.0f;
    float releaseFactor = 0.0f;
    bool isInAttack = false, isInRelease = false, gainsChanged = false;
    float vibratoValue = 0.0f;
    float vibratoOffset = 0.0f;
    float vibratoPhase = 0.0f;
    float vibratoDepthNow = 0.0f;
    float vibratoDepthTarget = 0.0f;
    std::atomic<float> vibratoRateNow { 0.0f };
    int samplesPlayed = 0;
    int direction = 1;

private:
    /** The block of a voice that sounds; out of line, so that the idle voices' early return
        stays cheap. */
    void renderSoundingBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples);
    void computePitchRatio() noexcept;
    void updateVoiceGains() noexcept;
    void advanceVibrato (int numSamples) noexcept;
    void applyVibratoSettings() noexcept;
    float panFromController (float value) const noexcept;

    // Vibrato settings and switches, written by the engine.
    std::atomic<float> vibratoDepth { 0.27f };
    std::atomic<float> vibratoRate { 30.0f };
    std::atomic<float> vibratoStartDelay { 0.0f };
    std::atomic<bool> autoVibratoEnabled { false };
    std::atomic<bool> vibratoAutoAdjust { true };
    std::atomic<bool> vibratoSettingsChanged { false };

    // What the voice needs of its sound, taken at the note's start.
    float rootNote = 60.0f;
    double sourceRate = 0.0;
    float defaultPan = 0.0f;
    float minVelocity = 0.0f, maxVelocity = 1.0f, minGain = -80.0f, maxGain = 0.0f;
};

} // namespace QuorAudio
