/*
 * Plays one in-memory sample as a note, resampling it by linear interpolation and adding the
 * result to the output buffer. Starting a note resets position, glide, vibrato, gains and
 * envelope; each rendered block then advances them. Note, bend, glide and vibrato offsets are
 * summed in semitones and meet in one pitch ratio, which must be recomputed whenever one of them
 * changes. Controllers only set target gains, and the next block ramps to them. Vibrato settings
 * arrive through atomics with a change flag, picked up at a note's start or at the top of a block.
 */
#include "audio/sound/synth/QuorSamplerVoice.h"

#include "audio/sound/synth/VibratoPitchTable.h"

#include <cmath>

namespace QuorAudio
{

namespace
{
    // The natural logarithm of 1000. Envelopes run between 0.001 and 1, a span of 60 dB, so this
    // is the total exponent an attack or release has to cover.
    constexpr float ln1000 = 6.907755279f;
    constexpr float twoPi = 6.283185307f;

    // Pan law: -3 dB for both sides at the centre, 1 and 0 at the ends.
    const float panLawC = 2.0f - 4.0f * std::pow (10.0f, -0.15f);

    constexpr auto relaxed = std::memory_order_relaxed;

    // Far above any audible ratio; keeps the read position a finite number.
    constexpr double maxPitchRatio = 1.0e6;

    /** The recording and its forward loop, as one block of a held note reads them. */
    struct HeldLoop
    {
        const float* src0;
        const float* src1;   // null for a mono recording
        double maxReadPosition, loopStart, loopEnd, loopLength;
    };

    /** A held looping note with steady gains: no envelope, glide or ramp to follow, so the
        read position and gains stay in registers (the output could otherwise alias the voice's
        own floats). The same arithmetic, in the same order, as the general loop. */
    void renderHeldLoop (const HeldLoop& loop, float* out0, float* out1, int n, double& position,
                         double step, float leftGain, float rightGain) noexcept
    {
        double p = position;

        for (int s = 0; s < n; ++s)
        {
            // The clamp allows a position equal to the sound's length, so the interpolation reads
            // at most frame length + 1, which the guard frames cover.
            const double readPosition = juce::jlimit (0.0, loop.maxReadPosition, p);
            const int i = (int) readPosition;
            const float f = (float) (readPosition - (double) i);

            const float left = (1.0f - f) * loop.src0[i] + f * loop.src0[i + 1];
            const float right = loop.src1 != nullptr ? (1.0f - f) * loop.src1[i] + f * loop.src1[i + 1] : left;
            out0[s] += left * leftGain;
            out1[s] += right * rightGain;

            p += step;

            if (p >= loop.loopEnd)
            {
                // The overshoot is kept, so the loop stays in tune at fractional steps. With a
                // loop from 100 to 200, position 200.5 becomes 100.5.
                p = loop.loopStart + std::fmod (p, loop.loopEnd);

                // With the same loop, position 350 first becomes 100 + 150 = 250, still past the
                // end; the second wrap gives 100 + 50 = 150.
                if (p >= loop.loopEnd)   // a step longer than the loop
                    p = loop.loopStart + std::fmod (p - loop.loopStart, loop.loopLength);
            }
        }

        position = p;
    }
}

QuorSamplerVoice::QuorSamplerVoice() = default;
QuorSamplerVoice::~QuorSamplerVoice() = default;

bool QuorSamplerVoice::canPlaySound (QuorSynthesiserSound* sound)
{
    // startNote and renderSoundingBlock make the same cast to reach the sample's fields, so a
    // sound of another class can't be played here.
    return dynamic_cast<QuorSamplerSound*> (sound) != nullptr;
}

void QuorSamplerVoice::setVibratoParams (float rate, float depth, float startDelay)
{
    vibratoRate.store (rate, relaxed);
    vibratoDepth.store (depth, relaxed);
    vibratoStartDelay.store (startDelay, relaxed);
    // Set last, with release order: whoever takes the flag with acquire order also sees the values
    // stored before it.
    vibratoSettingsChanged.store (true, std::memory_order_release);
}

void QuorSamplerVoice::setVibratoFlags (bool enabled, bool autoAdjust)
{
    autoVibratoEnabled.store (enabled, relaxed);
    vibratoAutoAdjust.store (autoAdjust, relaxed);
    vibratoSettingsChanged.store (true, std::memory_order_release);
}

void QuorSamplerVoice::applyVibratoSettings() noexcept
{
    // The target is scaled for the note as at the note's start, so that a vibrating voice,
    // or one still waiting for its vibrato, does not ramp to the unscaled depth.
    const bool adjust = vibratoAutoAdjust.load (relaxed);
    const float depth = vibratoDepth.load (relaxed) * (adjust ? VibratoPitchTable::depthFactor (playingNote) : 1.0f);
    vibratoDepthTarget = depth;

    // A vibrato that is already sounding jumps to the new depth at once. A depth of 0 means it has
    // not begun, and then only the target changes.
    if (vibratoDepthNow > 0.0f)
    {
        vibratoDepthNow = depth;
        vibratoRateNow.store (vibratoRate.load (relaxed) * (adjust ? VibratoPitchTable::speedFactor (playingNote) : 1.0f),
                              relaxed);
    }

    // With vibrato off, advanceVibrato is no longer called, so the last offset would stay in the
    // pitch as a detune unless it is removed here.
    if (! autoVibratoEnabled.load (relaxed) && vibratoOffset != 0.0f)
    {
        vibratoOffset = 0.0f;
        computePitchRatio();
    }
}

void QuorSamplerVoice::computePitchRatio() noexcept
{
    const double semitones = (double) playingNote + bendOffset + glideOffset + vibratoOffset - rootNote;
    // Octaves times the rate ratio times the tuning. Note 72 on root 60, a 44100 Hz file, 48000 Hz
    // output and A4 at 440 give 2 * 0.91875 = 1.8375 source frames per output frame. The negated
    // test below also catches NaN, which fails every ordered comparison.
    pitchRatio = std::exp2 (semitones / 12.0) * sourceRate / sampleRate * referenceA4.load (relaxed) / 440.0;

    // Root notes and rates come from files: a ratio that is not a finite, non-negative
    // number would carry the read position out of the audio.
    if (! (pitchRatio >= 0.0))
        pitchRatio = 0.0;
    else if (pitchRatio > maxPitchRatio)
        pitchRatio = maxPitchRatio;
}

float QuorSamplerVoice::panFromController (float value) const noexcept
{
    // The centre value stands for "the sample's own pan".
    return value == 0.5f ? defaultPan * 0.5f + 0.5f : value;
}

//==============================================================================
void QuorSamplerVoice::startNote (int note, float noteVelocity, QuorSynthesiserSound* s, int pitchWheel,
                                  float channelVolume, float channelExpression, float channelPan)
{
    auto* sound = dynamic_cast<QuorSamplerSound*> (s);

    if (sound == nullptr)
        return;

    // playingNote is still the previous note here. That does no harm, because the depth, rate,
    // offset and pitch set by this call are all recomputed below; taking the flag now spares the
    // next block the work.
    if (vibratoSettingsChanged.exchange (false, std::memory_order_acquire))
        applyVibratoSettings();

    const auto& record = sound->sample;
    const bool continuesSameSound = legatoOn && currentSound.get() == s;
    // Saved before position is reset, for a legato note that carries on in the same sound.
    const double previousPosition = position;

    rootNote = sound->midiRootNote;
    sourceRate = sound->sourceSampleRate;
    defaultPan = record.default_pan;
    minVelocity = record.min_velocity;
    maxVelocity = record.max_velocity;
    minGain = record.min_gain;
    maxGain = record.max_gain;

    playingNote = note;
    vibratoOffset = 0.0f;
    // Wheel value 8192 is the centre and gives 0; value 0 gives the full bendRange downwards.
    bendOffset = (float) (pitchWheel - 8192) / 8192.0f * bendRange;

    // The glide starts at the old pitch, as a distance from the new note, and runs to 0. From note
    // 60 to 64 in 0.5 seconds, the offset is -4 and the slope 8 semitones per second. A negative
    // glideFromNote means no glide.
    glideOffset = glideFromNote >= 0 ? (double) (glideFromNote - note) : 0.0;

    if (glideTime > 0.0f)
    {
        glideSlope = -glideOffset / glideTime;
    }
    else
    {
        // No glide time: the first sample is at the new pitch, however far the jump.
        glideSlope = glideOffset > 0.0 ? -100000.0 : 100000.0;
        glideOffset = 0.0;
    }

    computePitchRatio();

    position = record.attack_offset;
    samplesPlayed = 0;
    direction = 1;
    int attackLength = sound->attackSamples;

    // A legato note skips the sample's onset. In the same sound it goes on from the old position
    // without an attack; in another sound it enters further in, where a sudden start at full level
    // could click, so a sound without an attack gets a short fade-in of 5 or 20 ms.
    if (legatoOn)
    {
        if (continuesSameSound)
        {
            position = previousPosition;
            attackLength = 0;
        }
        else if (record.legato_offset >= 0)
        {
            position = record.legato_offset;
            if (attackLength == 0)
                attackLength = (int) (sourceRate * 0.005);
        }
        else
        {
            position = record.num_samples / 16;
            if (attackLength == 0)
                attackLength = (int) (sourceRate * 0.02);
        }
    }

    // Offsets come from files: keep the read position inside the sound's audio.
    position = juce::jlimit (0.0, (double) juce::jmax (0, sound->length), position);

    volume = channelVolume;
    expression = channelExpression;
    velocity = noteVelocity;
    pan = panFromController (channelPan);
    // A sample gain of -100 dB or less counts as silence.
    sampleGain = record.gain > -100.0f ? std::pow (10.0f, record.gain / 20.0f) : 0.0f;

    vibratoPhase = 0.0f;
    vibratoDepthNow = 0.0f;
    vibratoValue = 0.0f;
    float rateNow = vibratoRate.load (relaxed);
    vibratoDepthTarget = vibratoDepth.load (relaxed);

    if (vibratoAutoAdjust.load (relaxed))
    {
        rateNow *= VibratoPitchTable::speedFactor (note);
        vibratoDepthTarget *= VibratoPitchTable::depthFactor (note);
    }

    vibratoRateNow.store (rateNow, relaxed);

    updateVoiceGains();
    // A new note starts at its own level. Without these copies and the cleared flag, the first
    // block would ramp from the gains of the previous note.
    leftGain = targetLeftGain;
    rightGain = targetRightGain;

    isInAttack = attackLength > 0;
    isInRelease = false;
    gainsChanged = false;

    // Envelope lengths count source frames, but the envelope advances once per output frame; this
    // ratio converts between the two.
    const float r = (float) (sourceRate / sampleRate);

    if (isInAttack)
    {
        // Growing by this factor per frame takes the envelope from 0.001 to 1 in about
        // attackLength / r output frames, as ln(1 + x) is close to x for small x.
        attackFactor = 1.0f + ln1000 * r / (float) attackLength;
        envelope = 0.001f;
    }
    else
    {
        envelope = 1.0f;
    }

    // The same approximation downwards, from 1 to 0.001. A factor of 0 ends the note on the first
    // release frame.
    releaseFactor = sound->releaseSamples > 0 ? 1.0f - ln1000 * r / (float) sound->releaseSamples : 0.0f;
}

void QuorSamplerVoice::updateVoiceGains() noexcept
{
    // Levels are added in dB. A volume of 0.5 gives about -12 dB and an expression of 0.5 about -9
    // dB. Zero has no logarithm and counts as -120 dB, which is below the -100 dB cut-off for
    // silence further down.
    const float volumeDb = volume > 0.0f ? 40.0f * std::log10 (volume) : -120.0f;
    const float expressionDb = expression > 0.0f ? 30.0f * std::log10 (expression) : -120.0f;
    const float velocityDb = velocityDynamicRange.load (relaxed) * (velocity - 1.0f);
    float total = volumeDb + expressionDb + velocityDb;

    // A sample with a narrowed velocity window fades from minGain to maxGain across it: for a
    // window of 0.5 to 1 with gains of -6 and 0 dB, velocity 0.75 adds -3 dB. Equal limits are
    // left out because they would divide by zero.
    if ((minVelocity > 0.0f || maxVelocity < 1.0f) && maxVelocity != minVelocity)
        total += minGain + (juce::jmin (velocity, maxVelocity) - minVelocity) / (maxVelocity - minVelocity) * (maxGain - minGain);

    gain = total > -100.0f ? std::pow (10.0f, total / 20.0f) : 0.0f;

    const float level = gain * sampleGain;
    // At pan 0.5 both sides get a factor of about 0.708; at pan 0 the left gets 1 and the right 0.
    targetLeftGain = ((1.0f - pan) * panLawC + 1.0f - panLawC) * (1.0f - pan) * level;
    targetRightGain = (pan * panLawC + 1.0f - panLawC) * pan * level;
    gainsChanged = true;
}

void QuorSamplerVoice::stopNote (float, bool allowTailOff)
{
    if (allowTailOff)
    {
        // The render loop tests the attack before the release, so an attack left running would
        // hold the release back.
        isInAttack = false;
        isInRelease = true;   // falls from the current envelope value
    }
    else
    {
        clearCurrentNote();
    }
}

void QuorSamplerVoice::pitchWheelMoved (int value)
{
    // A releasing note keeps its pitch while the wheel moves on for later notes.
    if (isInRelease)
        return;

    bendOffset = (float) (value - 8192) / 8192.0f * bendRange;
    computePitchRatio();
}

void QuorSamplerVoice::controllerMoved (int controller, int value)
{
    switch (controller)
    {
        case 7:  volume = (float) value / 127.0f; break;
        case 11: expression = (float) value / 127.0f; break;
        // Divided by 128, not 127, so that the centre value 64 gives exactly 0.5, the value
        // panFromController compares with.
        case 10: pan = panFromController ((float) value / 128.0f); break;
        default: return;
    }

    updateVoiceGains();   // ramped over the next block
}

//==============================================================================
void QuorSamplerVoice::advanceVibrato (int n) noexcept
{
    const float k = (float) (2.0 / sampleRate);   // depth rises by 2 per second

    // Depth 0 marks a vibrato still waiting for its start delay. The delay is checked once per
    // block, so the vibrato begins on a block boundary.
    if (vibratoDepthNow == 0.0f)
    {
        if ((double) samplesPlayed >= (double) vibratoStartDelay.load (relaxed) * sampleRate)
            vibratoDepthNow = (float) n * k;
    }
    else
    {
        if (vibratoDepthTarget > vibratoDepthNow)
            vibratoDepthNow = juce::jmin (vibratoDepthNow + (float) n * k, vibratoDepthTarget);

        // The rate is in radians per second, as the phase wraps at twoPi.
        vibratoPhase += vibratoRateNow.load (relaxed) * (float) n / (float) sampleRate;

        if (vibratoPhase >= twoPi)
            vibratoPhase = std::fmod (vibratoPhase, twoPi);

        vibratoValue = std::sin (vibratoPhase) * vibratoDepthNow;
    }

    vibratoOffset = vibratoDepthNow * vibratoValue;
    computePitchRatio();
}

void QuorSamplerVoice::renderNextBlock (juce::AudioBuffer<float>& buffer, int startSample, int n)
{
    // The plain load comes first so that a block with nothing pending avoids the costlier
    // exchange.
    if (vibratoSettingsChanged.load (relaxed) && vibratoSettingsChanged.exchange (false, std::memory_order_acquire))
        applyVibratoSettings();

    if (! isVoiceActive() || n <= 0)
        return;

    renderSoundingBlock (buffer, startSample, n);
}

void QuorSamplerVoice::renderSoundingBlock (juce::AudioBuffer<float>& buffer, int startSample, int n)
{
    auto* sound = dynamic_cast<QuorSamplerSound*> (currentSound.get());

    if (sound == nullptr || sound->data == nullptr || sound->length <= 0)
    {
        clearCurrentNote();   // nothing to play
        return;
    }

    // Must come before the loops below: the held loop takes the pitch ratio as a fixed step for
    // the whole block.
    if (autoVibratoEnabled.load (relaxed))
        advanceVibrato (n);

    const auto& data = *sound->data;
    const float* src0 = data.getReadPointer (0);
    const float* src1 = data.getNumChannels() > 1 ? data.getReadPointer (1) : nullptr;
    float* out0 = buffer.getWritePointer (0, startSample);
    float* out1 = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1, startSample) : nullptr;

    // Gain changes are spread evenly over the block to avoid a jump in level: from 0.2 to 0.6 over
    // 100 frames adds 0.004 per frame.
    const float leftStep = gainsChanged ? (targetLeftGain - leftGain) / (float) n : 0.0f;
    const float rightStep = gainsChanged ? (targetRightGain - rightGain) / (float) n : 0.0f;
    double glideStep = glideOffset != 0.0 ? glideSlope / sampleRate : 0.0;

    const auto& record = sound->sample;
    const int length = sound->length;
    const double maxReadPosition = (double) length;   // data holds guard frames past length

    // The loop region, kept inside the audio; an empty region plays the sample through.
    const double loopStart = juce::jlimit (0, length, record.sustain_offset);
    // With a length of 1000, an offset of 900 and a sustain length of 300, the loop ends at 1000
    // and is 100 frames long.
    const double loopEnd = juce::jmin ((double) length, loopStart + (double) record.sustain_length);
    const bool loops = record.looping && loopEnd - loopStart >= 1.0;
    const double loopLength = loopEnd - loopStart;

    // The fast path applies no envelope, which is right only outside attack and release. Anything
    // new that changes gain or pitch within a block must be excluded here too.
    if (loops && ! record.pingpong && out1 != nullptr && ! gainsChanged && glideStep == 0.0 && ! isInAttack && ! isInRelease)
    {
        renderHeldLoop ({ src0, src1, maxReadPosition, loopStart, loopEnd, loopLength }, out0, out1, n, position,
                        direction * pitchRatio, leftGain, rightGain);
        samplesPlayed += n;
        return;
    }

    for (int s = 0; s < n; ++s)
    {
        const double readPosition = juce::jlimit (0.0, maxReadPosition, position);
        const int i = (int) readPosition;
        const float f = (float) (readPosition - (double) i);

        float left = (1.0f - f) * src0[i] + f * src0[i + 1];
        float right = src1 != nullptr ? (1.0f - f) * src1[i] + f * src1[i + 1] : left;

        if (gainsChanged)
        {
            leftGain += leftStep;
            rightGain += rightStep;
        }

        left *= leftGain;
        right *= rightGain;

        if (glideStep != 0.0)
        {
            glideOffset += glideStep;

            // The sign of the step tells from which side 0 is reached; the overshoot is dropped so
            // the note lands exactly on pitch.
            if ((glideStep > 0.0 && glideOffset >= 0.0) || (glideStep < 0.0 && glideOffset <= 0.0))
            {
                glideOffset = 0.0;
                glideStep = 0.0;
            }

            // While gliding, the ratio is recomputed for each frame, so the pitch slides instead
            // of moving in block-sized steps.
            computePitchRatio();
        }

        if (isInAttack)
        {
            left *= envelope;
            right *= envelope;
            envelope *= attackFactor;

            if (envelope >= 1.0f)
            {
                envelope = 1.0f;
                isInAttack = false;
            }
        }
        else if (isInRelease)
        {
            left *= envelope;
            right *= envelope;
            envelope *= releaseFactor;

            // At 0.001 the note is 60 dB down and ends; the break leaves this frame and the rest
            // of the block without output from this voice.
            if (envelope <= 0.001f)
            {
                clearCurrentNote();
                break;
            }
        }

        if (out1 != nullptr)
        {
            out0[s] += left;
            out1[s] += right;
        }
        else
        {
            // A mono output gets the average of both sides.
            out0[s] += (left + right) * 0.5f;
        }

        position += direction * pitchRatio;

        if (loops)
        {
            if (! record.pingpong)
            {
                if (position >= loopEnd)
                {
                    position = loopStart + std::fmod (position, loopEnd);

                    if (position >= loopEnd)   // a step longer than the loop
                        position = loopStart + std::fmod (position - loopStart, loopLength);
                }
            }
            else if (direction > 0 && position >= loopEnd)
            {
                // Undoes the step that crossed the end, then turns round. At ratio 1 with the end
                // at 200, position 200 goes back to 199, so that frame sounds twice. The start of
                // the loop mirrors this.
                position -= pitchRatio;
                direction = -1;
            }
            else if (direction < 0 && position < loopStart)
            {
                position += pitchRatio;
                direction = 1;
            }
        }
        else if (position >= length)
        {
            clearCurrentNote();
            break;
        }
    }

    if (gainsChanged)
    {
        // Sets the exact targets, since the summed steps may miss them by rounding.
        leftGain = targetLeftGain;
        rightGain = targetRightGain;
        gainsChanged = false;
    }

    // Counts output frames since the note's start, which advanceVibrato compares with the start
    // delay.
    samplesPlayed += n;
}

} // namespace QuorAudio
