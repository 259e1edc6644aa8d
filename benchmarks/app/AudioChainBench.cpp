// The cost of the device callback chain per block: the chain alone, and the whole block of
// the running program (listening chain with the live tuner, input monitor, utility source,
// mixing chain with 16 synthesiser voices and a running metronome).

#include "app/AudioDeviceCallbackChain.h"
#include "app/WholeDeviceBlock.h"
#include "support/OfflineAudioRig.h"
#include "support/TestSignals.h"

#include "BenchSupport.h"

namespace
{
constexpr double rate = 48000.0;

/** A member that only clears what it is given, so the chain's own work is what is timed. */
struct SilentMember final : juce::AudioIODeviceCallback
{
    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* out, int numOut, int n,
                                           const juce::AudioIODeviceCallbackContext&) override
    {
        for (int ch = 0; ch < numOut; ++ch)
            juce::FloatVectorOperations::clear (out[ch], n);
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}
};

void BM_CallbackChainOwnCost (benchmark::State& state)
{
    const int block = (int) state.range (0);
    zvtest::RenderSpec spec;
    spec.blocks = zvtest::BlockSizes::regular (block);
    zvtest::OfflineAudioDevice device (spec);

    AudioDeviceCallbackChain chain;
    chain.listenOnly = false;
    SilentMember a, b;
    chain.addCallback (&a);
    chain.addCallback (&b);
    chain.audioDeviceAboutToStart (&device);

    auto input = zvtest::TestSignals::noise (block, 0.5f, 1);
    juce::AudioBuffer<float> output (2, block);

    for (auto _ : state)
    {
        chain.audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 1, output.getArrayOfWritePointers(), 2,
                                                block, {});
        benchmark::DoNotOptimize (output.getReadPointer (0));
    }
    zvbench::reportRealTimeFactor (state, block, rate);
}

void BM_WholeDeviceBlock (benchmark::State& state)
{
    zvtest::WholeDeviceBlock program ((int) state.range (0));
    auto input = zvtest::TestSignals::sine (440.0, rate, program.block, 0.3f, 1);

    for (auto _ : state)
    {
        program.process (input);
        benchmark::DoNotOptimize (program.output.getReadPointer (0));
    }
    zvbench::reportRealTimeFactor (state, program.block, rate);
}
} // namespace

BENCHMARK (BM_CallbackChainOwnCost)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK (BM_WholeDeviceBlock)->Arg (256)->Arg (1024);
