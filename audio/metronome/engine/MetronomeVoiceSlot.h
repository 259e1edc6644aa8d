#pragma once

#include <memory>

namespace QuorAudio
{

/** One playable copy of one sample: the metronome's click, number and word sounds.

    The slot holds (and its copies share) a plain float copy of the sample's first channel followed by 64 zero
    samples, so rendering interpolates without ever reading past the data. Triggering and
    stopping only set counters; nothing here allocates except load().
*/
class MetronomeVoiceSlot
{
public:
    static constexpr int guardSamples = 64;

    MetronomeVoiceSlot() = default;
    MetronomeVoiceSlot (MetronomeVoiceSlot&&) noexcept = default;
    MetronomeVoiceSlot& operator= (MetronomeVoiceSlot&&) noexcept = default;
    /** A copy shares the sound data (never allocates); the audio thread copies slots from
        a published snapshot this way, which keeps the data alive until it is freed. */
    MetronomeVoiceSlot (const MetronomeVoiceSlot&) noexcept = default;
    MetronomeVoiceSlot& operator= (const MetronomeVoiceSlot&) noexcept = default;

    /** Makes the slot hold a copy of numSourceSamples samples at rate sampleRate with a
        linear gain (message thread). An empty or null source leaves the slot empty. */
    void load (const float* source, int numSourceSamples, int sampleRate, float linearGain, bool chokes);

    /** This slot shares another one's sound with gainFactor times its gain. */
    void copyFrom (const MetronomeVoiceSlot& other, float gainFactor);

    /** Frees the data; the slot is empty afterwards. */
    void clear() noexcept;

    bool isEmpty() const noexcept          { return numSamples <= 0 || data == nullptr; }
    bool isSounding() const noexcept       { return remaining > 0 && ! isEmpty(); }

    /** Starts the sound from its beginning at the given output rate. */
    void trigger (int outputRate) noexcept;

    /** Silences the slot at once. */
    void stop() noexcept                   { remaining = 0; fadeOut = false; fadeTotal = fadeDone = 0; }

    /** Adds up to count samples of the sound times gain into bus (linear interpolation,
        resampled from sourceRate to outputRate); a slot marked fadeOut fades to silence
        and stops: over these samples, or over fadeLength output samples when that is set,
        however many renders they take. */
    void render (float* bus, int count, int outputRate, float gain) noexcept;

    std::shared_ptr<float[]> data;   ///< the sample followed by guardSamples zeros (shared by copies)
    int playedSamples = 0;           ///< output samples rendered since the trigger
    float position = 0.0f;           ///< read position in source samples
    int remaining = 0;               ///< output samples still to render; 0 = silent
    int numSamples = 0;              ///< source samples; 0 = empty slot
    int sourceRate = 44100;
    float gain = 1.0f;
    bool choke = false;              ///< as an accent or bar click it replaces the beat click
    bool fadeOut = false;            ///< the next render fades the slot out
    int fadeLength = 0;              ///< output samples of a fade-out; 0 = the length of one render
    int fadeTotal = 0, fadeDone = 0; ///< the fade-out under way: its length and the samples done
};

} // namespace QuorAudio
