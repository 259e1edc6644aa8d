#pragma once

#include "audio/playback/StretchingFilePlayer.h"
#include "playback/ToneFiles.h"
#include "support/AllocationGuard.h"
#include "support/TestScratch.h"

#include <cmath>
#include <vector>

namespace zvtest
{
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
