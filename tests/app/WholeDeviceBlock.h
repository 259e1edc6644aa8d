#pragma once

// One whole device block of the running program, as the device manager runs it: the
// listening chain with the live tuner and the output tuner hearing analysed playback (a tone
// as the chain's main callback), the input monitor with the host's Link sync (its session
// kept off the network, on a device clock that follows the blocks), the utility source (noise
// on, its start byte starting the metronome, the drone sequencer stepping) and the recorder,
// which runs the mixing chain with the synthesiser (16 voices on a looping sine) and the
// clicking metronome and records what it plays. Every source plays through the host's
// SourcePlayer. Shared by the real-time test and the benchmark.

#include "app/ActionBridgePassthroughCallback.h"
#include "app/ActionBridgeUtilityCallback.h"
#include "app/AppState.h"
#include "app/AudioDeviceCallbackChain.h"
#include "app/AudioEngineHost.h"
#include "app/AudioRecorder.h"
#include "app/SourcePlayer.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/sound/exercises/DroneSequencer.h"
#include "audio/sound/synth/SynthEngine.h"
#include "support/OfflineAudioRig.h"
#include "synth/SynthTestSupport.h"

#include <array>
#include <cstdint>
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

        // The host's tempo session, synchronised by the input monitor. It stays off the
        // network: a peer anywhere on the machine (another test, another program) would move
        // the run onto its bar grid and tempo, and what the blocks play would depend on it.
        // Alone in a session the sync does the same work in every block.
        appState.config.ableton_link_enabled = false;
        host.createLinkSession();
        monitor.clockSync = [this] (double hostSeconds, int numSamples) { host.syncLinkClock (hostSeconds, numSamples); };

        mixing.listenOnly = false;
        listening.addCallback (&tuner);
        listening.addCallback (&outputTuner);
        listening.setMainCallback (&transportPlayer);   // analysed playback
        mixing.addCallback (&synthPlayer);
        mixing.addCallback (&metronomePlayer);
        recorder.setInternalSoundCallback (&mixing);

        for (auto* c : order)
            c->audioDeviceAboutToStart (&device);

        recorder.setSource (AudioRecorder::Source::internalSound);
        juce::String name ("take.wav");
        recording = ! recorder.startRecording (juce::URL (takeFolder), name).isEmpty();

        for (int i = 0; i < 16; ++i)
            synth.getSynthesiser().noteOn (1 + i, 40 + 2 * i, 0.7f);
        metronome.requestStart();
        utility.startRequest = 1;
    }

    ~WholeDeviceBlock()
    {
        for (auto* c : order)
            c->audioDeviceStopped();
        recorder.stopRecording();
        recorder.setInternalSoundCallback (nullptr);
        takeFolder.deleteRecursively();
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
        // The device's clock advances by the blocks, whatever the wall clock does.
        const auto hostTimeNs = (std::uint64_t) ((double) samplesDone * 1.0e9 / rate) + firstHostTimeNs;
        samplesDone += block;
        juce::AudioIODeviceCallbackContext context;
        context.hostTimeNs = &hostTimeNs;

        order[0]->audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 1, output.getArrayOfWritePointers(), 2,
                                                    block, context);
        for (size_t k = 1; k < order.size(); ++k)
        {
            order[k]->audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), 1, temp.getArrayOfWritePointers(), 2,
                                                        block, context);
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
    SourcePlayer synthPlayer, metronomePlayer, utilityPlayer, transportPlayer;
    AudioDeviceCallbackChain listening, mixing;
    const juce::File takeFolder = makeTakeFolder();
    AudioRecorder recorder;
    // In the device manager's running order: the recorder stands in the mixing chain's place.
    std::array<juce::AudioIODeviceCallback*, 4> order { &listening, &monitor, &utilityPlayer, &recorder };
    juce::AudioBuffer<float> output, temp;

private:
    static constexpr std::uint64_t firstHostTimeNs = 1000000000;   // a second after the clock's origin
    std::int64_t samplesDone = 0;

    static juce::File makeTakeFolder()
    {
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zv-whole-block", {}, false);
        (void) folder.createDirectory();
        return folder;
    }

    static RenderSpec makeSpec (int blockSize)
    {
        RenderSpec spec;
        spec.blocks = BlockSizes::regular (blockSize);
        return spec;
    }
};
} // namespace zvtest
