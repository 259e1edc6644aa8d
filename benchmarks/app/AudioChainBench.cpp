// The cost of the device callback chain per block: the chain alone, and the whole block of
// the running program (listening chain with the live tuner, input monitor, utility source,
// mixing chain with 16 synthesiser voices and a running metronome).

#include "app/ActionBridgePassthroughCallback.h"
#include "app/ActionBridgeUtilityCallback.h"
#include "app/AppState.h"
#include "app/AudioDeviceCallbackChain.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/synth/SynthEngine.h"
#include "support/OfflineAudioRig.h"
#include "support/TestSignals.h"

#include "BenchSupport.h"
#include "synth/SynthTestSupport.h"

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
    const int block = (int) state.range (0);
    zvtest::RenderSpec spec;
    spec.blocks = zvtest::BlockSizes::regular (block);
    zvtest::OfflineAudioDevice device (spec);

    AppState appState;
    QuorAudio::AudioTuner tuner (rate);
    QuorAudio::SynthEngine synth;
    QuorAudio::Metronome metronome;
    appState.liveTuner = &tuner;
    appState.synthEngine = &synth;
    appState.metronome = &metronome;

    synth.getSynthesiser().addSound (synthtest::makeSound (synthtest::sine (220.0, 44100.0, 88200), 44100.0, 0, 127, 57.0f,
                                                           synthtest::loopingRecord (88200)));
    std::vector<float> click (480, 0.5f);
    std::vector<QuorAudio::MetronomeSound> sounds { { "beat", click.data(), 480, 48000 } };
    metronome.loadClickSounds (0, sounds, 0.0f);
    metronome.setTempo (180.0);

    ActionBridgeUtilityCallback utility (appState);
    ActionBridgePassthroughCallback monitor;
    monitor.targetGain = 1.0f;
    monitor.targetPan = 0.5f;
    juce::AudioSourcePlayer synthPlayer, metronomePlayer, utilityPlayer;
    synthPlayer.setSource (&synth);
    metronomePlayer.setSource (&metronome);
    utilityPlayer.setSource (&utility);

    AudioDeviceCallbackChain listening, mixing;
    mixing.listenOnly = false;
    listening.addCallback (&tuner);
    mixing.addCallback (&synthPlayer);
    mixing.addCallback (&metronomePlayer);

    // In the device manager's running order; the first writes the outputs, the others sum.
    std::array<juce::AudioIODeviceCallback*, 4> order { &listening, &monitor, &utilityPlayer, &mixing };
    for (auto* c : order)
        c->audioDeviceAboutToStart (&device);

    for (int i = 0; i < 16; ++i)
        synth.getSynthesiser().noteOn (1 + i, 40 + 2 * i, 0.7f);
    metronome.requestStart();
    utility.startRequest = 1;

    auto input = zvtest::TestSignals::sine (440.0, rate, block, 0.3f, 1);
    juce::AudioBuffer<float> output (2, block), temp (2, block);

    for (auto _ : state)
    {
        order[0]->audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 1, output.getArrayOfWritePointers(), 2, block, {});
        for (size_t k = 1; k < order.size(); ++k)
        {
            order[k]->audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 1, temp.getArrayOfWritePointers(), 2, block, {});
            output.addFrom (0, 0, temp, 0, 0, block);
            output.addFrom (1, 0, temp, 1, 0, block);
        }
        benchmark::DoNotOptimize (output.getReadPointer (0));
    }
    zvbench::reportRealTimeFactor (state, block, rate);

    for (auto* c : order)
        c->audioDeviceStopped();
    appState.liveTuner = nullptr;
    appState.synthEngine = nullptr;
    appState.metronome = nullptr;
}
} // namespace

BENCHMARK (BM_CallbackChainOwnCost)->Arg (64)->Arg (256)->Arg (1024);
BENCHMARK (BM_WholeDeviceBlock)->Arg (256)->Arg (1024);
