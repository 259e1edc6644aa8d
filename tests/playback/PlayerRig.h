#pragma once

#include "audio/playback/StretchingFilePlayer.h"
#include "support/TestScratch.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <vector>

namespace zvtest
{
/** Writes a sine of frequency Hz lasting seconds as a 16-bit WAV or AIFF (by the extension). */
inline bool writeTone (const juce::File& file, double frequency, double seconds, double sampleRate,
                       int channels = 1, float level = 0.5f)
{
    file.deleteFile();
    std::unique_ptr<juce::AudioFormat> format;
    if (file.hasFileExtension ("aif;aiff"))
        format = std::make_unique<juce::AiffAudioFormat>();
    else if (file.hasFileExtension ("flac"))
        format = std::make_unique<juce::FlacAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();

    auto stream = file.createOutputStream();
    if (stream == nullptr)
        return false;

    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate, (unsigned int) channels, 16, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();

    const auto total = (juce::int64) std::llround (seconds * sampleRate);
    juce::AudioBuffer<float> block (channels, 4096);

    for (juce::int64 start = 0; start < total; start += block.getNumSamples())
    {
        const auto n = (int) juce::jmin ((juce::int64) block.getNumSamples(), total - start);
        for (int i = 0; i < n; ++i)
        {
            const auto value = level * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (double) (start + i) / sampleRate);
            for (int c = 0; c < channels; ++c)
                block.setSample (c, i, value);
        }
        if (! writer->writeFromAudioSampleBuffer (block, 0, n))
            return false;
    }

    return true;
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
            if (player.processStereo (interleaved.data(), block, 1.0f))
            {
                for (int i = 0; i < block; ++i)
                {
                    left.push_back (interleaved[(size_t) (2 * i)]);
                    if (right != nullptr)
                        right->push_back (interleaved[(size_t) (2 * i + 1)]);
                }
                done += block;
                lastProgress = juce::Time::getMillisecondCounterHiRes();
                continue;
            }

            if (endSeen || ! player.isPlaying())
                return;
            if (juce::Time::getMillisecondCounterHiRes() - lastProgress > 20000.0)
                return;
            juce::Thread::sleep (1);
        }
    }

    /** Renders to the end of the file (or until maxFrames) and returns the left channel. */
    std::vector<float> renderToEnd (int maxFrames)
    {
        std::vector<float> left;
        render (maxFrames, left);
        return left;
    }

    bool endSeen = false;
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
