#pragma once

#include "audio/playback/StretchingFilePlayer.h"
#include "support/AllocationGuard.h"
#include "support/TestScratch.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <vector>

namespace zvtest
{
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
    file.deleteFile();
    const auto format = formatFor (file);
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        return false;

    const auto quality = format->getQualityOptions().size() - 1;
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate, (unsigned int) channels,
                                                                              16, {}, juce::jmax (0, quality)));
    if (writer == nullptr)
        return false;
    stream.release();

    const auto each = (juce::int64) std::llround (secondsEach * sampleRate);
    const auto total = each * (juce::int64) frequencies.size();
    juce::AudioBuffer<float> block (channels, 4096);

    for (juce::int64 start = 0; start < total; start += block.getNumSamples())
    {
        const auto n = (int) juce::jmin ((juce::int64) block.getNumSamples(), total - start);
        for (int i = 0; i < n; ++i)
        {
            const auto at = start + i;
            const auto frequency = frequencies[(size_t) (at / each)];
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
    lame.readAllProcessOutput();
    return lame.waitForProcessToFinish (60000) && lame.getExitCode() == 0 && mp3.getSize() > 0;
}

/** A player on a running disk thread, driven by the test thread as if it were the audio thread. */
struct PlayerRig
{
    explicit PlayerRig (int outputRate = 48000) : player (disk, outputRate)
    {
        disk.startThread();
    }

    ~PlayerRig()
    {
        disk.stopThread (10000);
    }

    /** Opens path and waits (generously) for the one event it reports. */
    int openAndWait (const juce::File& file)
    {
        player.open (file.getFullPathName());
        return waitForEvent();
    }

    int waitForEvent()
    {
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + 30000.0;
        while (juce::Time::getMillisecondCounterHiRes() < deadline)
        {
            if (const auto event = player.getLatestEvent(); event != QuorAudio::StretchingFilePlayer::noEvent)
                return event;
            juce::Thread::sleep (2);
        }
        return QuorAudio::StretchingFilePlayer::noEvent;
    }

    /** Renders until frames stereo frames are out, the end is reported or nothing comes for
        a long while; appends the left channel to left (and the right one to right). */
    void render (int frames, std::vector<float>& left, std::vector<float>* right = nullptr, int block = 256)
    {
        std::vector<float> interleaved ((size_t) block * 2);
        auto lastProgress = juce::Time::getMillisecondCounterHiRes();

        for (int done = 0; done < frames;)
        {
            const auto n = juce::jmin (block, frames - done);
            if (player.processStereo (interleaved.data(), n, 1.0f))
            {
                for (int i = 0; i < n; ++i)
                {
                    left.push_back (interleaved[(size_t) (2 * i)]);
                    if (right != nullptr)
                        right->push_back (interleaved[(size_t) (2 * i + 1)]);
                }
                done += n;
                lastProgress = juce::Time::getMillisecondCounterHiRes();
                continue;
            }

            if (! player.isPlaying())
                return;
            if (juce::Time::getMillisecondCounterHiRes() - lastProgress > 20000.0)
                return;
            juce::Thread::sleep (1);
        }
    }

    juce::TimeSliceThread disk { "Playback test disk" };
    QuorAudio::StretchingFilePlayer player;
};

/** The frequency of a steady sine in samples [from, to) at rate, from its rising zero
    crossings placed between samples by linear interpolation. */
inline double measureFrequency (const std::vector<float>& samples, size_t from, size_t to, double rate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;

    for (size_t i = from + 1; i < to && i < samples.size(); ++i)
    {
        const auto a = samples[i - 1], b = samples[i];
        if (a < 0.0f && b >= 0.0f)
        {
            const auto at = (double) (i - 1) + (double) (-a / (b - a));
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    }

    return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0.0;
}

inline double centsBetween (double frequency, double reference)
{
    return 1200.0 * std::log2 (frequency / reference);
}

/** The frames that hold sound (above a small threshold), from the first to the last. */
inline size_t soundingLength (const std::vector<float>& samples, float threshold = 0.01f)
{
    size_t first = samples.size(), last = 0;
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::abs (samples[i]) > threshold)
        {
            first = juce::jmin (first, i);
            last = i;
        }
    return last >= first ? last - first + 1 : 0;
}

inline juce::File playbackScratch (const juce::String& name)
{
    auto folder = testScratch().getChildFile ("playback");
    folder.createDirectory();
    return folder.getChildFile (name);
}
} // namespace zvtest
