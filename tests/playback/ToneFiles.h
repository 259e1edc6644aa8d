/*
 * Synthesises sine tones block by block and writes them through the JUCE format that the file
 * extension selects; a finished WAV can then go to the external lame program to become an MP3. The
 * writing functions delete their target first and report failure by returning false, which can
 * leave a partial file behind.
 */
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <memory>
#include <vector>

namespace zvtest
{
// An extension that matches none of the tests falls through to WAV, so a misspelt one still gives
// a valid format.
inline std::unique_ptr<juce::AudioFormat> formatFor (const juce::File& file)
{
    if (file.hasFileExtension ("aif;aiff"))
        return std::make_unique<juce::AiffAudioFormat>();
    if (file.hasFileExtension ("flac"))
        return std::make_unique<juce::FlacAudioFormat>();
    if (file.hasFileExtension ("ogg"))
        return std::make_unique<juce::OggVorbisAudioFormat>();
    return std::make_unique<juce::WavAudioFormat>();
}

/** Writes sines of the given frequencies one after the other, each lasting secondsEach, as a
    WAV, AIFF, FLAC or Ogg file (by the extension): 16 bits, or the best Ogg quality. */
inline bool writeTones (const juce::File& file, const std::vector<double>& frequencies, double secondsEach,
                        double sampleRate, int channels = 1, float level = 0.5f)
{
    // JUCE opens an existing file for writing at its end, so old content would stay in front of
    // the new header.
    file.deleteFile();
    const auto format = formatFor (file);
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        return false;

    // The last quality option is the highest index. A format without options gives 0 - 1 = -1,
    // which jmax lifts to 0 below.
    const auto quality = format->getQualityOptions().size() - 1;
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate, (unsigned int) channels,
                                                                              16, {}, juce::jmax (0, quality)));
    if (writer == nullptr)
        return false;
    // The writer now owns the stream; keeping it here too would delete it twice. On the failure
    // path above, the unique_ptr still frees it.
    stream.release();

    // Rounded once per tone, and total is a multiple of it, so at / each stays a valid index. Two
    // tones of 0.5 s at 44100 Hz give each = 22050 and total = 44100.
    const auto each = (juce::int64) std::llround (secondsEach * sampleRate);
    const auto total = each * (juce::int64) frequencies.size();
    juce::AudioBuffer<float> block (channels, 4096);

    for (juce::int64 start = 0; start < total; start += block.getNumSamples())
    {
        // The last block may be short: 10000 frames go out as 4096, 4096 and 1808.
        const auto n = (int) juce::jmin ((juce::int64) block.getNumSamples(), total - start);
        for (int i = 0; i < n; ++i)
        {
            const auto at = start + i;
            const auto frequency = frequencies[(size_t) (at / each)];
            // Phase counts from the start of the file, not of the tone, so a later tone need not
            // begin at zero.
            const auto value = level * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (double) at / sampleRate);
            for (int c = 0; c < channels; ++c)
                block.setSample (c, i, value);
        }
        if (! writer->writeFromAudioSampleBuffer (block, 0, n))
            return false;
    }

    return true;
}

inline bool writeTone (const juce::File& file, double frequency, double seconds, double sampleRate,
                       int channels = 1, float level = 0.5f)
{
    return writeTones (file, { frequency }, seconds, sampleRate, channels, level);
}

/** Encodes a WAV as MP3 with lame. */
inline bool encodeMp3 (const juce::File& wav, const juce::File& mp3)
{
    mp3.deleteFile();
    juce::ChildProcess lame;
    if (! lame.start (juce::StringArray { "lame", "--quiet", "-b", "256", wav.getFullPathName(), mp3.getFullPathName() }))
        return false;
    // Drains the pipe before waiting, since a child blocked on a full pipe would not exit.
    lame.readAllProcessOutput();
    return lame.waitForProcessToFinish (60000) && lame.getExitCode() == 0 && mp3.getSize() > 0;
}
} // namespace zvtest
