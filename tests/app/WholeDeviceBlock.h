#pragma once

// One whole device block of the running program, as the device manager runs it: the
// listening chain with the live tuner, the output tuner and the recorder hearing analysed
// playback (a tone as the chain's main callback), the input monitor with the host's Link
// sync, the utility source (noise on, its start byte starting the metronome, the drone
// sequencer stepping) and the mixing chain with the synthesiser (16 voices on a looping
// sine) and the clicking metronome. Every source plays through the host's SourcePlayer.
// Shared by the real-time test and the benchmark.

#include "app/ActionBridgePassthroughCallback.h"
#include "app/ActionBridgeUtilityCallback.h"
#include "app/AppState.h"
#include "app/AudioDeviceCallbackChain.h"
#include "app/AudioEngineHost.h"
#include "app/PracticeRecorder.h"
#include "app/SourcePlayer.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/exercises/DroneSequencer.h"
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
        : block (blockSize), device (makeSpec (blockSize)), tuner (rate), outputTuner (rate), utility (appState),
          output (2, blockSize), temp (2, blockSize)
    {
        appState.liveTuner = &tuner;
        appState.synthEngine = &synth;
        appState.metronome = &metronome;
        appState.outputTuner = &outputTuner;
        appState.droneSequencer = &drones;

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
        playback.setFrequency (330.0);
        playback.setAmplitude (0.2f);
        transportPlayer.setSource (&playback);

        // A drone of one note a beat, looping on its bar.
        QuorAudio::DroneSequence notes;
        for (int beat = 0; beat < 4; ++beat)
        {
            QuorAudio::SequenceNote n;
            n.note = 60.0f + (float) beat;
            n.lenBeat = 1.0;
            notes.addNote ({ 0, (double) beat }, n, 4);
        }
        drones.setSequence (notes);
        drones.setActive (true);

        // The host's tempo session, switched on, synchronised by the input monitor.
        appState.config.ableton_link_enabled = true;
        host.createLinkSession();
        monitor.clockSync = [this] (double hostSeconds, int numSamples) { host.syncLinkClock (hostSeconds, numSamples); };

        mixing.listenOnly = false;
        listening.addCallback (&tuner);
        listening.addCallback (&outputTuner);
        listening.setMainCallback (&transportPlayer);   // analysed playback
        mixing.addCallback (&synthPlayer);
        mixing.addCallback (&metronomePlayer);

        for (auto* c : order)
            c->audioDeviceAboutToStart (&device);

        recording = recorder.start (take.getFile(), rate, 1);
        listening.addCallback (&recorder);

        for (int i = 0; i < 16; ++i)
            synth.getSynthesiser().noteOn (1 + i, 40 + 2 * i, 0.7f);
        metronome.requestStart();
        utility.startRequest = 1;
    }

    ~WholeDeviceBlock()
    {
        for (auto* c : order)
            c->audioDeviceStopped();
        listening.removeCallback (&recorder);
        (void) recorder.stop();
        appState.liveTuner = nullptr;
        appState.outputTuner = nullptr;
        appState.droneSequencer = nullptr;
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
    bool recording = false;
    std::vector<float> click = std::vector<float> (480, 0.5f);

    OfflineAudioDevice device;
    AppState appState;
    QuorAudio::AudioTuner tuner, outputTuner;
    QuorAudio::SynthEngine synth;
    QuorAudio::Metronome metronome;
    QuorAudio::DroneSequencer drones;
    AudioEngineHost host { appState };   // opens no device: its Link session only
    ActionBridgeUtilityCallback utility;
    ActionBridgePassthroughCallback monitor;
    juce::ToneGeneratorAudioSource playback;
    juce::TemporaryFile take { ".wav" };
    PracticeRecorder recorder;
    SourcePlayer synthPlayer, metronomePlayer, utilityPlayer, transportPlayer;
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
