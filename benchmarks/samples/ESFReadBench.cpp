#include "BenchSupport.h"

#include "audio/sound/samples/ESFAudioFormat.h"
#include "audio/sound/samples/ESFEncoder.h"
#include "audio/sound/samples/WavCrypt.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <random>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int frames = 48000 * 10;

// Ten seconds of stereo noise as a plain 16-bit WAV file and as its ".esf" form.
const juce::MemoryBlock& plainWav()
{
    static const juce::MemoryBlock wav = [] {
        juce::AudioBuffer<float> audio (2, frames);
        std::mt19937 rng (1);
        std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < frames; ++i)
                audio.setSample (ch, i, dist (rng));

        juce::MemoryBlock block;
        {
            std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
                new juce::MemoryOutputStream (block, false), sampleRate, 2, 16, {}, 0));
            writer->writeFromAudioSampleBuffer (audio, 0, frames);
        }
        return block;
    }();
    return wav;
}

const juce::MemoryBlock& esfFile()
{
    static const juce::MemoryBlock esf = [] {
        auto block = plainWav();
        QuorAudio::ESFEncoder::encipherWav (block);
        return block;
    }();
    return esf;
}

// Reads the whole file block by block into float buffers, as a set load or playback would.
void readWhole (benchmark::State& state, juce::AudioFormat& format, const juce::MemoryBlock& bytes)
{
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (new juce::MemoryInputStream (bytes, false), true));
    const int block = (int) state.range (0);
    juce::AudioBuffer<float> buffer (2, block);

    for (auto _ : state)
    {
        for (int pos = 0; pos < frames; pos += block)
            reader->read (&buffer, 0, std::min (block, frames - pos), pos, true, true);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    zvbench::reportRealTimeFactor (state, frames, sampleRate);
}

void BM_ReadEsf (benchmark::State& state)
{
    QuorAudio::ESFAudioFormat format;
    readWhole (state, format, esfFile());
}

void BM_ReadPlainWav (benchmark::State& state)
{
    juce::WavAudioFormat format;
    readWhole (state, format, plainWav());
}

// A read starting in the middle of the file: the keystream is positioned from the start.
void BM_ReadEsfFromMiddle (benchmark::State& state)
{
    QuorAudio::ESFAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (new juce::MemoryInputStream (esfFile(), false), true));
    juce::AudioBuffer<float> buffer (2, 512);

    for (auto _ : state)
    {
        reader->read (&buffer, 0, 512, frames / 2, true, true);
        reader->read (&buffer, 0, 512, 0, true, true);   // go back, so the next read seeks again
    }
    zvbench::reportRealTimeFactor (state, 1024, sampleRate);
}

BENCHMARK (BM_ReadEsf)->Arg (512)->Arg (8192);
BENCHMARK (BM_ReadPlainWav)->Arg (512)->Arg (8192);
BENCHMARK (BM_ReadEsfFromMiddle);
} // namespace
