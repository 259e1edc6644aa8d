#pragma once

// One whole device block of the running program, as the device manager runs it: the
// listening chain with the live tuner, the input monitor, the utility source (noise on, its
// start byte starting the metronome) and the mixing chain with the synthesiser (16 voices on
// a looping sine) and the clicking metronome. Shared by the real-time test and the benchmark.

#include "app/ActionBridgePassthroughCallback.h"
#include "app/ActionBridgeUtilityCallback.h"
#include "app/AppState.h"
#include "app/AudioDeviceCallbackChain.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/synth/SynthEngine.h"
#include "support/OfflineAudioRig.h"
#include "synth/SynthTestSupport.h"

#include <array>
#include <vector>

namespace zvtest
{
class WholeDeviceBlock
{
public:
    static constexpr double rate = 48000.0;

    explicit WholeDeviceBlock (int blockSize)
        : block (blockSize), device (makeSpec (blockSize)), tuner (rate), utility (appState),
          output (2, blockSize), temp (2, blockSize)
    {
        appState.liveTuner = &tuner;
        appState.synthEngine = &synth;
        appState.metronome = &metronome;

        synth.getSynthesiser().addSound (synthtest::makeSound (synthtest::sine (220.0, 44100.0, 88200), 44100.0, 0, 127,
                                                               57.0f, synthtest::loopingRecord (88200)));
        std::vector<QuorAudio::MetronomeSound> sounds { { "beat", click.data(), (int) click.size(), 48000 } };
        clickLoaded = metronome.loadClickSounds (0, sounds, 0.0f);
        metronome.setTempo (180.0);

        utility.noiseEnabled = 1;
        monitor.targetGain = 1.0f;
        monitor.targetPan = 0.3f;
        synthPlayer.setSource (&synth);
        metronomePlayer.setSource (&metronome);
        utilityPlayer.setSource (&utility);

        mixing.listenOnly = false;
        listening.addCallback (&tuner);
        mixing.addCallback (&synthPlayer);
        mixing.addCallback (&metronomePlayer);

        for (auto* c : order)
            c->audioDeviceAboutToStart (&device);

        for (int i = 0; i < 16; ++i)
            synth.getSynthesiser().noteOn (1 + i, 40 + 2 * i, 0.7f);
        metronome.requestStart();
        utility.startRequest = 1;
    }

    ~WholeDeviceBlock()
    {
        for (auto* c : order)
            c->audioDeviceStopped();
        appState.liveTuner = nullptr;
        appState.synthEngine = nullptr;
        appState.metronome = nullptr;
    }

    /** Runs one block on the given mono input; the first callback writes the outputs, the
        others are summed into them. */
    void process (const juce::AudioBuffer<float>& input)
    {
        order[0]->audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 1, output.getArrayOfWritePointers(), 2,
                                                    block, {});
        for (size_t k = 1; k < order.size(); ++k)
        {
            order[k]->audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 1, temp.getArrayOfWritePointers(), 2,
                                                        block, {});
            output.addFrom (0, 0, temp, 0, 0, block);
            output.addFrom (1, 0, temp, 1, 0, block);
        }
    }

    const int block;
    bool clickLoaded = false;
    std::vector<float> click = std::vector<float> (480, 0.5f);

    OfflineAudioDevice device;
    AppState appState;
    QuorAudio::AudioTuner tuner;
    QuorAudio::SynthEngine synth;
    QuorAudio::Metronome metronome;
    ActionBridgeUtilityCallback utility;
    ActionBridgePassthroughCallback monitor;
    juce::AudioSourcePlayer synthPlayer, metronomePlayer, utilityPlayer;
    AudioDeviceCallbackChain listening, mixing;
    // In the device manager's running order.
    std::array<juce::AudioIODeviceCallback*, 4> order { &listening, &monitor, &utilityPlayer, &mixing };
    juce::AudioBuffer<float> output, temp;

private:
    static RenderSpec makeSpec (int blockSize)
    {
        RenderSpec spec;
        spec.blocks = BlockSizes::regular (blockSize);
        return spec;
    }
};
} // namespace zvtest
