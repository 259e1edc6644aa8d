/*
 * Builds test audio as bytes in memory and puts it on disk. plainWav lays out a WAVE file by hand
 * with the help of chunk, while writeEsf has JUCE's WAV writer produce one, passes it through
 * encipher and hands the result to writeFile. The manager behind formats() is shared by all its
 * callers.
 */
#include "SampleTestFiles.h"

#include "audio/sound/samples/ESFAudioFormat.h"
#include "audio/sound/samples/ESFEncoder.h"

#include <random>
#include "support/TestScratch.h"

namespace sampletest
{

std::vector<std::int16_t> noiseFrames (int numFrames, int numChannels, std::uint32_t seed)
{
    std::mt19937 rng (seed);
    std::uniform_int_distribution<int> dist (-32768, 32767);
    std::vector<std::int16_t> samples ((std::size_t) numFrames * (std::size_t) numChannels);
    for (auto& s : samples)
        s = (std::int16_t) dist (rng);
    return samples;
}

juce::MemoryBlock chunk (const char* id, const juce::MemoryBlock& data)
{
    juce::MemoryOutputStream out;
    out.write (id, 4);
    out.writeInt ((int) data.getSize());
    out.write (data.getData(), data.getSize());
    // The size field leaves the pad out: 5 data bytes give a size of 5 but a chunk of 8 + 5 + 1 =
    // 14 bytes.
    if (data.getSize() & 1)
        out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock plainWav (const std::vector<std::int16_t>& samples, int numChannels, int sampleRate,
                            bool rf64, const juce::MemoryBlock& extraChunks)
{
    juce::MemoryOutputStream fmt;
    fmt.writeShort (1);
    fmt.writeShort ((short) numChannels);
    fmt.writeInt (sampleRate);
    fmt.writeInt (sampleRate * numChannels * 2);
    fmt.writeShort ((short) (numChannels * 2));
    fmt.writeShort (16);

    const auto dataBytes = (juce::int64) samples.size() * 2;
    juce::MemoryOutputStream body;
    body.write ("WAVE", 4);

    const auto fmtChunk = chunk ("fmt ", fmt.getMemoryBlock());
    // Counts all that follows the size field: "WAVE" (4), ds64 (8 header + 28 data), fmt, the data
    // header (8), samples and extras. 100 mono samples without extras give 4 + 24 + 8 + 200 = 236,
    // or 272 as RF64.
    const auto riffSize = 4 + (rf64 ? 36 : 0) + (juce::int64) fmtChunk.getSize() + 8 + dataBytes + (juce::int64) extraChunks.getSize();

    if (rf64)
    {
        juce::MemoryOutputStream ds64;
        ds64.writeInt64 (riffSize);
        ds64.writeInt64 (dataBytes);
        // Frames, not single samples, hence the division by the channel count.
        ds64.writeInt64 ((juce::int64) samples.size() / numChannels);
        ds64.writeInt (0);
        body << chunk ("ds64", ds64.getMemoryBlock());
    }

    body << fmtChunk;
    body.write ("data", 4);
    body.writeInt (rf64 ? -1 : (int) dataBytes);   // RF64 readers must take the ds64 size
    for (auto s : samples)
        body.writeShort (s);
    body << extraChunks;

    juce::MemoryOutputStream file;
    file.write (rf64 ? "RF64" : "RIFF", 4);
    file.writeInt (rf64 ? -1 : (int) riffSize);
    file << body.getMemoryBlock();
    return file.getMemoryBlock();
}

juce::MemoryBlock encipher (juce::MemoryBlock wav)
{
    // Works in place on the by-value parameter, so the caller's block keeps its plain WAV.
    const auto result = QuorAudio::ESFEncoder::encipherWav (wav);
    jassert (result.wasOk());
    juce::ignoreUnused (result);
    return wav;
}

juce::File scratchFolder (const juce::String& name)
{
    auto folder = zvtest::testScratch().getChildFile (name);
    folder.deleteRecursively (false);
    folder.createDirectory();
    return folder;
}

void writeFile (const juce::File& file, const juce::MemoryBlock& bytes)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.getData(), bytes.getSize());
}

void writeEsf (const juce::File& file, int numFrames, int numChannels, int sampleRate,
               const juce::StringPairArray& metadata)
{
    juce::MemoryBlock wav;
    {
        // The writer takes over the stream. Both must be gone before wav is read, because the
        // final header and block size are settled on destruction; the inner scope ensures that.
        auto* stream = new juce::MemoryOutputStream (wav, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (
            juce::WavAudioFormat().createWriterFor (stream, sampleRate, (unsigned) numChannels, 16, metadata, 0));
        juce::AudioBuffer<float> buffer (numChannels, numFrames);
        // A 100-frame ramp from -0.5 to 0.49, inverted in every channel but the first: frame 75 is
        // 0.25 in channel 0 and -0.25 in the others.
        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numFrames; ++i)
                buffer.setSample (ch, i, (float) ((i % 100) - 50) / 100.0f * (ch == 0 ? 1.0f : -1.0f));
        writer->writeFromAudioSampleBuffer (buffer, 0, numFrames);
    }
    writeFile (file, encipher (wav));
}

juce::AudioFormatManager& formats()
{
    static juce::AudioFormatManager manager;
    // The static initialiser runs once, so repeated calls don't register the formats again.
    static const bool registered = [] {
        manager.registerBasicFormats();
        manager.registerFormat (new QuorAudio::ESFAudioFormat(), false);
        return true;
    }();
    juce::ignoreUnused (registered);
    return manager;
}

} // namespace sampletest
