// The recorder's cost per device block while it records, with what the audio thread
// allocates counted (it must stay 0).
//
// A soak run, not part of the benchmark runs: with ZV_RECORDER_SOAK_SECONDS set (and
// ZV_RECORDER_SOAK_RATE, 48000 by default; ZV_RECORDER_SOAK_FOLDER, the temporary folder by
// default) the program also registers BM_RecorderSoak, which records that many seconds of
// blocks paced in real time and reports the FIFO's high-water mark, the dropped blocks and the
// writer thread's CPU time. Run it alone:
//   ZV_RECORDER_SOAK_SECONDS=60 ZV_RECORDER_SOAK_RATE=96000 app_bench --benchmark_filter=Soak

#include "app/AudioRecorder.h"
#include "support/AllocationGuard.h"
#include "support/OfflineAudioRig.h"
#include "support/TestSignals.h"

#include "BenchSupport.h"

#include <sys/resource.h>

#include <atomic>
#include <cstdlib>

namespace
{
constexpr int fifoSamples = 32768;

juce::File recordingFolder()
{
    const char* given = std::getenv ("ZV_RECORDER_SOAK_FOLDER");
    auto folder = given != nullptr ? juce::File (juce::CharPointer_UTF8 (given))
                                   : juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zv-recorder-bench");
    folder.createDirectory();
    return folder;
}

/** A recorder on a started offline device, recording into a fresh file that goes at the end. */
struct RecordingBench
{
    RecordingBench (double rate, int block)
    {
        spec.sampleRate = rate;
        spec.blocks = zvtest::BlockSizes::regular (block);
        recorder.audioDeviceAboutToStart (&device);
        juce::String name ("bench.wav");
        file = recorder.startRecording (juce::URL (recordingFolder()), name).getLocalFile();
    }

    ~RecordingBench()
    {
        recorder.stopRecording();
        (void) file.deleteFile();
    }

    /** The writer's backlog in samples: handed over, not yet written. */
    juce::int64 backlog() { return recorder.getRecordedSampleCount() - recorder.getThumbnail().getNumSamplesFinished(); }

    juce::ScopedJuceInitialiser_GUI gui;
    zvtest::RenderSpec spec;
    zvtest::OfflineAudioDevice device { spec };
    AudioRecorder recorder;
    juce::File file;
};

void BM_RecorderBlockWhileRecording (benchmark::State& state)
{
    const int block = (int) state.range (0);
    RecordingBench bench (48000.0, block);
    auto input = zvtest::TestSignals::sine (440.0, 48000.0, block, 0.5f, 2);
    juce::AudioBuffer<float> output (2, block);
    std::int64_t allocations = 0;

    for (auto _ : state)
    {
        {
            const zvtest::AllocationGuard guard;
            bench.recorder.audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 2, output.getArrayOfWritePointers(),
                                                             2, block, {});
            allocations += guard.allocations();
        }

        // A device's pace leaves the writer time; the loop does not, so it waits untimed.
        if (bench.backlog() > fifoSamples / 2)
        {
            state.PauseTiming();
            while (bench.backlog() > fifoSamples / 4)
                juce::Thread::sleep (1);
            state.ResumeTiming();
        }
    }

    state.counters["allocations"] = (double) allocations;
    state.counters["dropped_blocks"] = (double) bench.recorder.getDroppedBlockCount();
    zvbench::reportRealTimeFactor (state, block, 48000.0);
}

/** Samples the CPU time of the thread it runs on, the recorder's writer thread. */
struct ThreadCpuProbe final : public juce::TimeSliceClient
{
    int useTimeSlice() override
    {
        rusage usage {};
        getrusage (RUSAGE_THREAD, &usage);
        const auto micros = [] (const timeval& t) { return (double) t.tv_sec * 1.0e6 + (double) t.tv_usec; };
        cpuMicros.store (micros (usage.ru_utime) + micros (usage.ru_stime));
        return 100;
    }

    std::atomic<double> cpuMicros { 0.0 };
};

void BM_RecorderSoak (benchmark::State& state)
{
    const double seconds = std::atof (std::getenv ("ZV_RECORDER_SOAK_SECONDS"));
    const char* givenRate = std::getenv ("ZV_RECORDER_SOAK_RATE");
    const double rate = givenRate != nullptr ? std::atof (givenRate) : 48000.0;
    const int block = (int) state.range (0);

    for (auto _ : state)
    {
        RecordingBench bench (rate, block);
        ThreadCpuProbe probe;
        bench.recorder.getWriterThread().addTimeSliceClient (&probe);

        const auto frames = (int) (seconds * rate);
        const auto input = zvtest::TestSignals::sine (440.0, rate, block, 0.5f);
        const auto startMs = juce::Time::getMillisecondCounterHiRes();
        juce::AudioBuffer<float> output (2, block);

        for (int first = 0; first < frames; first += block)
        {
            while (juce::Time::getMillisecondCounterHiRes() < startMs + 1000.0 * first / rate)
                juce::Thread::sleep (1);

            bench.recorder.audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 1, output.getArrayOfWritePointers(),
                                                             2, block, {});
        }

        bench.recorder.stopRecording();
        bench.recorder.getWriterThread().removeTimeSliceClient (&probe);
        state.counters["fifo_high_water"] = bench.recorder.getFifoHighWaterMark();
        state.counters["dropped_blocks"] = (double) bench.recorder.getDroppedBlockCount();
        state.counters["writer_cpu_ms"] = probe.cpuMicros.load() / 1000.0;
        state.counters["recorded_s"] = (double) bench.recorder.getRecordedSampleCount() / rate;
    }
}

[[maybe_unused]] const bool soakRegistered = []
{
    if (std::getenv ("ZV_RECORDER_SOAK_SECONDS") != nullptr)
        benchmark::RegisterBenchmark ("BM_RecorderSoak", BM_RecorderSoak)->Arg (256)->Iterations (1)->Unit (benchmark::kSecond);

    return true;
}();
} // namespace

BENCHMARK (BM_RecorderBlockWhileRecording)->Arg (256)->Arg (1024);
