#pragma once

#include "audio/sound/samples/Sample.h"
#include "audio/sound/synth/QuorSynthesiserSound.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace QuorAudio
{

/** One sample of the loaded instrument: its audio in memory with its key range, root note,
    velocity window, envelope times and a copy of its sample record.

    The record's looping, pan, gain, offsets, loop region, velocity window and gains, group
    and choke are used by the voice; its pitched, loop_choke and pitch_offset are not.
*/
class QuorSamplerSound : public QuorSynthesiserSound
{
public:
    /** Reads at most maxLengthSeconds of audio (the first one or two channels) from frame 0
        of the reader. A reader without frames or rate gives a sound of length 0 and no data.
        The caller keeps and closes the reader.
    */
    QuorSamplerSound (const juce::String& name, juce::AudioFormatReader& reader, const juce::BigInteger& notes,
                      float rootNote, double attackSeconds, double releaseSeconds,
                      double maxLengthSeconds, const Sample& record);

    ~QuorSamplerSound() override;

    bool appliesToNote (int note, float velocity) override;
    bool appliesToChannel (int channel) override;
    bool isLooping() override { return sample.looping; }
    int getGroup() override { return sample.group; }
    int getChokeGroup() override { return sample.choke; }

    /** The audio: length + 4 frames (frames past the file's end are silence), or null. */
    const juce::AudioBuffer<float>* getAudioData() const noexcept { return data.get(); }

    juce::String name;
    std::unique_ptr<juce::AudioBuffer<float>> data;
    double sourceSampleRate = 0.0;
    juce::BigInteger midiNotes;
    int length = 0;
    int attackSamples = 0;
    int releaseSamples = 0;
    float midiRootNote = 60.0f;
    Sample sample;

    /** Frames past length that data holds, so interpolation may read one frame ahead. */
    static constexpr int guardFrames = 4;
};

} // namespace QuorAudio
