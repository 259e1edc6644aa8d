#include "audio/playback/StretchingFilePlayer.h"

#include "BenchSupport.h"
#include "playback/ToneFiles.h"

#include <rubberband/RubberBandStretcher.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
constexpr int deviceRate = 48000;
constexpr int period = 256;
constexpr double fileSeconds = 60.0;

using Clock = std::chrono::steady_clock;

double microsecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::micro> (Clock::now() - start).count();
}

juce::File toneFilePath()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zv-playback-bench-tone.wav");
}

/** A minute of a 440 Hz stereo tone at the device rate, written once per run and removed at exit. */
const juce::File& toneFile()
{
    static const juce::File file = []
    {
        auto f = toneFilePath();
        zvtest::writeTone (f, 440.0, fileSeconds, deviceRate, 2);
        std::atexit ([] { toneFilePath().deleteFile(); });
        return f;
    }();
    return file;
}

/** The samples of the tone file, which the bare stretcher is fed from. */
const juce::AudioBuffer<float>& toneSamples()
{
    static const juce::AudioBuffer<float> samples = []
    {
        juce::AudioBuffer<float> buffer (2, deviceRate * 10);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // Quantised as the 16-bit file the player reads holds it.
            const auto value = (float) std::round (0.5 * std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / deviceRate) * 32767.0) / 32768.0f;
            buffer.setSample (0, i, value);
            buffer.setSample (1, i, value);
        }
        return buffer;
    }();
    return samples;
}

/** A player with its disk thread and an opened file. */
struct OpenedPlayer
{
    explicit OpenedPlayer (const juce::File& file)
    {
        disk.startThread();
        player.open (file.getFullPathName());
        while (player.getLatestEvent() == QuorAudio::StretchingFilePlayer::noEvent)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    ~OpenedPlayer() { disk.stopThread (10000); }

    /** One period from the player, waiting for it when it is not ready; starts over at the end. */
    double renderPeriod (float* out)
    {
        for (;;)
        {
            const auto start = Clock::now();
            if (player.processStereo (out, period, 1.0f))
                return microsecondsSince (start);

            if (player.eofHasBeenReached() || ! player.isPlaying())
            {
                player.setPosition (0.0, false);
                player.play();
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }

    juce::TimeSliceThread disk { "Bench disk" };
    QuorAudio::StretchingFilePlayer player { disk, deviceRate };
};

/** Seconds of output rendered by the player as fast as its stretching thread goes, timed by
    the process's CPU time (the stretching and disk threads' work; the waiting test thread adds
    little). */
void playerRender (benchmark::State& state, double rate, int cents)
{
    OpenedPlayer rig (toneFile());
    rig.player.setPlaybackRate (rate);
    rig.player.setPitchShiftCents (cents);
    rig.player.play();

    std::vector<float> out (2 * period);
    double worst = 0.0;
    for (auto _ : state)
        for (int done = 0; done < deviceRate; done += period)
            worst = juce::jmax (worst, rig.renderPeriod (out.data()));

    state.counters["worst_callback_us"] = worst;
    zvbench::reportRealTimeFactor (state, deviceRate, deviceRate);
}

/** The same output from a stretcher fed directly, timed the same way; the worst single
    process() call as a counter. */
void bareStretcher (benchmark::State& state, double rate, int cents)
{
    using Stretcher = RubberBand::RubberBandStretcher;
    Stretcher stretcher (deviceRate, 2, Stretcher::OptionProcessRealTime | Stretcher::OptionEngineFiner);
    stretcher.setMaxProcessSize (4096);
    stretcher.setTimeRatio (1.0 / rate);
    stretcher.setPitchScale (std::pow (2.0, cents / 1200.0));

    const auto& source = toneSamples();
    juce::AudioBuffer<float> output (2, 8192);
    int readPosition = 0;
    double worst = 0.0;

    for (auto _ : state)
    {
        for (int done = 0; done < deviceRate;)
        {
            if (const auto available = stretcher.available(); available > 0)
            {
                done += (int) stretcher.retrieve (output.getArrayOfWritePointers(), (size_t) juce::jmin (available, 8192));
                continue;
            }

            const auto wanted = juce::jlimit (1, 4096, (int) stretcher.getSamplesRequired());
            if (readPosition + wanted > source.getNumSamples())
                readPosition = 0;
            const float* input[2] = { source.getReadPointer (0, readPosition), source.getReadPointer (1, readPosition) };
            const auto start = Clock::now();
            stretcher.process (input, (size_t) wanted, false);
            worst = juce::jmax (worst, microsecondsSince (start));
            readPosition += wanted;
        }
    }

    state.counters["worst_process_us"] = worst;
    zvbench::reportRealTimeFactor (state, deviceRate, deviceRate);
}

/** The player at the device's pace: a period every 256 frames' time; counts periods it could
    not fill once playing had started. */
void playerOnDevicePace (benchmark::State& state, double rate, int cents)
{
    OpenedPlayer rig (toneFile());
    rig.player.setPlaybackRate (rate);
    rig.player.setPitchShiftCents (cents);
    rig.player.play();

    std::vector<float> out (2 * period);
    const auto periodTime = std::chrono::duration<double> ((double) period / deviceRate);
    double worst = 0.0;
    int misses = 0, periods = 0;

    for (auto _ : state)
    {
        rig.renderPeriod (out.data());
        auto next = Clock::now();
        for (int i = 0; i < 3 * deviceRate / period; ++i)
        {
            next += std::chrono::duration_cast<Clock::duration> (periodTime);
            std::this_thread::sleep_until (next);
            const auto start = Clock::now();
            misses += rig.player.processStereo (out.data(), period, 1.0f) ? 0 : 1;
            worst = juce::jmax (worst, microsecondsSince (start));
            ++periods;
        }
    }

    state.counters["missed_periods"] = misses;
    state.counters["periods"] = periods;
    state.counters["worst_callback_us"] = worst;
}

/** Onsets of 20 ms bursts of 440 Hz every 100 ms: a tempo change shows in their spacing. */
juce::File burstFile()
{
    auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zv-playback-bursts", ".wav");
    auto stream = file.createOutputStream();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.release(), deviceRate, 1, 16, {}, 0));
    juce::AudioBuffer<float> audio (1, deviceRate * 10);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, (i % (deviceRate / 10)) < deviceRate / 50
                                   ? 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / deviceRate) : 0.0f);
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    return file;
}

/** Where the level first passes half the bursts' after at least 10 ms below it. */
std::vector<double> onsetSeconds (const std::vector<float>& left)
{
    std::vector<double> onsets;
    auto lastLoud = -(std::int64_t) deviceRate;
    for (size_t i = 0; i < left.size(); ++i)
    {
        if (std::abs (left[i]) <= 0.25f)
            continue;
        if ((std::int64_t) i - lastLoud > deviceRate / 100)
            onsets.push_back ((double) i / deviceRate);
        lastLoud = (std::int64_t) i;
    }
    return onsets;
}

/** How long after a change from rate 1 to rate 0.5 the sound follows it: a burst at source time
    s after the change is heard at T + 2 (s - T) - delay, where T is when the change was made. */
void tempoChangeDelay (benchmark::State& state)
{
    const auto file = burstFile();
    double delayMs = 0.0;

    for (auto _ : state)
    {
        OpenedPlayer rig (file);
        rig.player.play();
        std::vector<float> out (2 * period), left;
        const auto changeFrames = deviceRate * 2 + 2 * period * 7;

        for (int done = 0; done < deviceRate * 6; done += period)
        {
            if (done == changeFrames)
                rig.player.setPlaybackRate (0.5);
            rig.renderPeriod (out.data());
            for (int i = 0; i < period; ++i)
                left.push_back (out[(size_t) (2 * i)]);
        }

        const auto changeAt = (double) changeFrames / deviceRate;
        const auto onsets = onsetSeconds (left);
        const auto firstAtHalf = changeAt + 0.5;
        for (size_t k = 0; k < onsets.size(); ++k)
            if (onsets[k] > firstAtHalf)
            {
                // Burst k+i of the file sits at (k+i) * 0.1 s; onsets are counted from burst 0.
                const auto source = (double) k * 0.1;
                delayMs = (changeAt + 2.0 * (source - changeAt) - onsets[k]) * 1000.0;
                break;
            }
    }

    file.deleteFile();
    state.counters["tempo_change_delay_ms"] = delayMs;
}
} // namespace

BENCHMARK_CAPTURE (bareStretcher, rate_0_25, 0.25, 0)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE (playerRender, rate_0_25, 0.25, 0)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE (bareStretcher, rate_0_5, 0.5, 0)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE (playerRender, rate_0_5, 0.5, 0)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE (bareStretcher, rate_0_75, 0.75, 0)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE (playerRender, rate_0_75, 0.75, 0)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE (bareStretcher, rate_1_up_2_semitones, 1.0, 200)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE (playerRender, rate_1_up_2_semitones, 1.0, 200)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE (bareStretcher, rate_2, 2.0, 0)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE (playerRender, rate_2, 2.0, 0)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE (playerOnDevicePace, rate_0_25, 0.25, 0)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (1);
BENCHMARK_CAPTURE (playerOnDevicePace, rate_2, 2.0, 0)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (1);
BENCHMARK (tempoChangeDelay)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (1);
