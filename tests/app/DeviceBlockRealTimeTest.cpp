// A whole device block of the running program allocates nothing: listening chain with the
// live tuner, input monitor, utility source starting the metronome, mixing chain with the
// synthesiser (16 voices) and the clicking metronome.

#include "app/ActionBridgePassthroughCallback.h"
#include "app/ActionBridgeUtilityCallback.h"
#include "app/AppState.h"
#include "app/AudioDeviceCallbackChain.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/synth/SynthEngine.h"
#include "support/AllocationGuard.h"
#include "support/OfflineAudioRig.h"
#include "support/TestSignals.h"
#include "synth/SynthTestSupport.h"

#include <gtest/gtest.h>

TEST (DeviceBlock, AllocatesNothingWithEveryEngineRunning)
{
    constexpr double rate = 48000.0;
    constexpr int block = 256;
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
    ASSERT_TRUE (metronome.loadClickSounds (0, sounds, 0.0f));
    metronome.setTempo (180.0);

    ActionBridgeUtilityCallback utility (appState);
    utility.noiseEnabled = 1;
    ActionBridgePassthroughCallback monitor;
    monitor.targetGain = 1.0f;
    monitor.targetPan = 0.3f;
    juce::AudioSourcePlayer synthPlayer, metronomePlayer, utilityPlayer;
    synthPlayer.setSource (&synth);
    metronomePlayer.setSource (&metronome);
    utilityPlayer.setSource (&utility);

    AudioDeviceCallbackChain listening, mixing;
    mixing.listenOnly = false;
    listening.addCallback (&tuner);
    mixing.addCallback (&synthPlayer);
    mixing.addCallback (&metronomePlayer);

    std::array<juce::AudioIODeviceCallback*, 4> order { &listening, &monitor, &utilityPlayer, &mixing };
    for (auto* c : order)
        c->audioDeviceAboutToStart (&device);

    for (int i = 0; i < 16; ++i)
        synth.getSynthesiser().noteOn (1 + i, 40 + 2 * i, 0.7f);
    metronome.requestStart();
    utility.startRequest = 1;

    auto input = zvtest::TestSignals::sine (440.0, rate, block, 0.3f, 1);
    juce::AudioBuffer<float> output (2, block), temp (2, block);
    float peak = 0.0f;

    for (int b = 0; b < 400; ++b)
    {
        const zvtest::AllocationGuard guard;
        order[0]->audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 1, output.getArrayOfWritePointers(), 2, block, {});
        for (size_t k = 1; k < order.size(); ++k)
        {
            order[k]->audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 1, temp.getArrayOfWritePointers(), 2, block, {});
            output.addFrom (0, 0, temp, 0, 0, block);
        }
        ASSERT_EQ (guard.allocations(), 0) << "block " << b;
        peak = std::max (peak, output.getMagnitude (0, 0, block));
    }

    EXPECT_TRUE (metronome.running);
    EXPECT_GT (peak, 0.1f);

    for (auto* c : order)
        c->audioDeviceStopped();
    appState.liveTuner = nullptr;
    appState.synthEngine = nullptr;
    appState.metronome = nullptr;
}
