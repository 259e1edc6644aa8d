/*
 * Copies the start of a recording into memory and decides which notes and velocities it answers.
 * The constructor fixes the length first, since the buffer size depends on it, and turns the
 * envelope times into frames at the file's own rate. A voice later reads these fields directly
 * when it starts and renders a note.
 */
#include "audio/sound/synth/QuorSamplerSound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QuorAudio
{

namespace
{
    // Envelope times come from files: a time too long for an int (or negative) must not
    // reach the conversion, whose result would be undefined.
    int framesOf (double frames) noexcept
    {
        // NaN fails the comparison with 0 and so gives 0 frames too.
        const double rounded = std::nearbyint (frames);
        return rounded > 0.0 ? (int) std::min (rounded, (double) std::numeric_limits<int>::max()) : 0;
    }
}

QuorSamplerSound::QuorSamplerSound (const juce::String& soundName, juce::AudioFormatReader& reader,
                                    const juce::BigInteger& notes, float rootNote,
                                    double attackSeconds, double releaseSeconds,
                                    double maxLengthSeconds, const Sample& record)
    : name (soundName),
      sourceSampleRate (reader.sampleRate),
      midiNotes (notes),
      midiRootNote (rootNote),
      sample (record)
{
    if (sourceSampleRate > 0.0 && reader.lengthInSamples > 0 && reader.numChannels > 0)
    {
        const auto maxFrames = (juce::int64) (sourceSampleRate * maxLengthSeconds);
        // Stopping guardFrames short of the int maximum keeps length + guardFrames from
        // overflowing below. At 44100 Hz, a limit of 2 seconds gives at most 88200 frames.
        length = (int) juce::jmin (reader.lengthInSamples, maxFrames, (juce::int64) std::numeric_limits<int>::max() - guardFrames);

        const int channels = (int) juce::jmin (2u, reader.numChannels);
        data = std::make_unique<juce::AudioBuffer<float>> (channels, length + guardFrames);
        data->clear();
        reader.read (data.get(), 0, length + guardFrames, 0, true, channels > 1);

        attackSamples = framesOf (sourceSampleRate * attackSeconds);
        releaseSamples = framesOf (sourceSampleRate * releaseSeconds);
    }
}

QuorSamplerSound::~QuorSamplerSound() = default;

bool QuorSamplerSound::appliesToNote (int note, float velocity)
{
    if (note < 0 || ! midiNotes[note])
        return false;

    // A note-off's velocity of 0 always matches.
    if (velocity < 1.0f / 127.0f)
        return true;

    // The lower edge reaches 0.9 of a MIDI step down: a min_velocity of 64/127 accepts values
    // above 63.1/127, so step 64 matches despite rounding and step 63 does not.
    return velocity > sample.min_velocity - 0.9f / 127.0f && velocity <= sample.max_velocity;
}

bool QuorSamplerSound::appliesToChannel (int)
{
    return true;
}

} // namespace QuorAudio
