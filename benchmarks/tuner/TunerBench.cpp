// Real-time factors of the tuner: the worker's analysis per hop and the device callback.

#include "BenchSupport.h"

#include "audio/pitch/tuner/AudioTuner.h"
#include "support/TestSignals.h"

namespace
{
// Stops the tuner's own thread before writing the settings, so they do not change under a running
// analysis. The caller must then drive the analysis itself, through analyseBlock or
// processWaitingInput.
std::unique_ptr<QuorAudio::AudioTuner> makeTuner (double rate, int frame, int hops)
{
    auto tuner = std::make_unique<QuorAudio::AudioTuner> (44100.0);
    tuner->stopButlerThread();   // the benchmark thread analyses
    tuner->setSampleRate (rate);
    tuner->pendingFrameSize = frame;
    tuner->hopsPerFrame = hops;
    tuner->prepared = false;
    tuner->levelMarginDb = 2.0f;
    tuner->heldLevelMarginDb = 1.0f;
    tuner->setMaxFrequency (10000.0f);
    return tuner;
}

/** One hop of a held harmonic tone per iteration, through analyseBlock in 512-sample blocks. */
void analyseHops (benchmark::State& state, double rate, int frame, int hops)
{
    auto tuner = makeTuner (rate, frame, hops);
    const int hop = frame / hops;
    // A frame of 8192 with 4 hops gives a hop of 2048, hence 4 blocks per iteration; 4096 with 8
    // hops gives 512, hence one. The lower bound keeps a hop shorter than a block from doing no
    // work.
    const int blocks = std::max (1, hop / QuorAudio::AudioTuner::blockSize);
    const int length = 1 << 17;
    auto tone = zvtest::TestSignals::sine (196.0, rate, length, 0.4f);
    // Adds the octave at half the level. The sum peaks at 0.6 at most, so it stays within full
    // scale.
    tone.addFrom (0, 0, zvtest::TestSignals::sine (392.0, rate, length, 0.2f), 0, 0, length);
    const float* samples = tone.getReadPointer (0);

    int pos = 0;
    for (auto _ : state)
    {
        for (int b = 0; b < blocks; ++b)
        {
            tuner->analyseBlock (QuorAudio::AudioTuner::blockSize, samples + pos);
            // Keeps pos below length - blockSize, so a whole block can always be read from samples
            // + pos without passing the end of the tone.
            pos = (pos + QuorAudio::AudioTuner::blockSize) % (length - QuorAudio::AudioTuner::blockSize);
        }
    }
    benchmark::DoNotOptimize (tuner->detectedNote.get());
    // Based on the samples really analysed, blocks times the block size: 2048 samples at 48 kHz
    // stand for about 42.7 ms of audio.
    zvbench::reportRealTimeFactor (state, (double) blocks * QuorAudio::AudioTuner::blockSize, rate);
}
} // namespace

// The names give rate, frame size and hop size, whereas the last argument is the number of hops
// per frame: 8192 / 4 = 2048.
static void BM_AnalysisHop48k_8192_2048 (benchmark::State& state) { analyseHops (state, 48000.0, 8192, 4); }
static void BM_AnalysisHop44k_8192_2048 (benchmark::State& state) { analyseHops (state, 44100.0, 8192, 4); }
static void BM_AnalysisHop8k_4096_512 (benchmark::State& state)   { analyseHops (state, 8000.0, 4096, 8); }
static void BM_AnalysisHop48k_2048_512 (benchmark::State& state)  { analyseHops (state, 48000.0, 2048, 4); }
BENCHMARK (BM_AnalysisHop48k_8192_2048);
BENCHMARK (BM_AnalysisHop44k_8192_2048);
BENCHMARK (BM_AnalysisHop8k_4096_512);
BENCHMARK (BM_AnalysisHop48k_2048_512);

/** The device callback of one 512-sample block (the ring is drained without analysis). */
static void BM_DeviceCallback512 (benchmark::State& state)
{
    auto tuner = makeTuner (48000.0, 2, 1);   // a frame below 4 samples: draining only
    auto input = zvtest::TestSignals::sine (440.0, 48000.0, 512);
    std::vector<float> out (512);
    const float* ins[] = { input.getReadPointer (0) };
    // Both output channels point at one buffer, as nothing here reads what the callback writes.
    float* outs[] = { out.data(), out.data() };

    for (auto _ : state)
    {
        tuner->audioDeviceIOCallbackWithContext (ins, 1, outs, 2, 512, {});
        state.PauseTiming();
        // Takes out the 512 samples the callback has just queued, so input does not build up from
        // one iteration to the next. The clock is paused because this is the worker's share, not
        // the callback's.
        tuner->processWaitingInput();
        state.ResumeTiming();
    }
    zvbench::reportRealTimeFactor (state, 512.0, 48000.0);
}
BENCHMARK (BM_DeviceCallback512);
