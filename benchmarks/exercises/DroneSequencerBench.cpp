/*
 * Times one step of the drone sequencer per block of a scale exercise, with and without
 * temperament. Each iteration lets the metronome follow its run request, times processBlock with a
 * steady clock, and then renders the metronome outside the timed span so that the next step meets
 * a later clock position. The measured seconds are handed to the benchmark library by hand, which
 * is why the registrations need UseManualTime. The trigger callbacks only count, so no sound
 * generation enters the figure.
 */
#include "BenchSupport.h"

#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "audio/sound/exercises/DroneSequencer.h"

#include <chrono>
#include <cmath>
#include <vector>

using namespace QuorAudio;

namespace
{
    constexpr double rate = 48000.0;

    /** A two-octave scale exercise in eighths with two drones, as the generators write it
        (one beat per bar). */
    DroneSequence scaleExercise()
    {
        DroneSequencePreset p;
        p.scale.intervals = { 0, 200, 400, 500, 700, 900, 1100, 1200 };
        p.scale.descIntervals = { 0, 100, 300, 500, 700, 800, 1000, 1200 };
        p.scale.use_count = p.scale.use_desc_count = 7;
        p.octaves = 2;
        p.note_length_id = 3;
        p.enable_drones = true;
        p.DroneIntervalList = { 0, 7 };
        p.generateScaleExercise (true, 2);
        p.sequence.auto_trans_mode = 1;
        p.sequence.auto_trans_value = 5;
        return p.sequence;
    }

    /** Steps the sequencer block by block in the audio chain of the program (the
        sequencer, then the metronome's render, which moves the clock on); only the
        sequencer's step is timed. */
    void stepSequencer (benchmark::State& state, bool tempered)
    {
        const int blockSize = (int) state.range (0);
        Metronome metronome;
        std::vector<float> click (64, 0.5f);
        // Holds a raw pointer into click, so click must not be resized or destroyed while that
        // pointer is in use.
        MetronomeSound beat;
        beat.name = "beat";
        beat.samples = click.data();
        beat.numSamples = (int) click.size();
        beat.sampleRate = (int) rate;
        metronome.loadClickSounds (0, { beat }, 0.0f);
        metronome.prepareToPlay (blockSize, rate);
        // A beat lasts 24000 samples, or 375 blocks of 64, so the mean time covers many blocks in
        // which no beat begins.
        metronome.setTempo (120.0);
        metronome.setMeter (1, true);
        metronome.requestStart();

        // Declared before the sequencer, which receives its address, so that it is destroyed after
        // it. Both benchmarks set the store; only the use_temperament flag differs between them.
        TemperamentStore store;
        DroneSequencer sequencer;
        sequencer.setSequence (scaleExercise());
        sequencer.setTemperamentStore (&store);
        sequencer.use_temperament = tempered;

        int voices = 0;
        DroneTriggerCallbacks callbacks;
        // Returns a new number for each start (0, 1, 2 and so on), so voices ends as the total of
        // starts over the whole run, not per iteration.
        callbacks.start = [&voices] (float, float, float) { return voices++; };
        callbacks.stop = [] (int) {};

        juce::AudioBuffer<float> out (2, blockSize);
        double timed = 0.0;

        for (auto _ : state)
        {
            metronome.followRunRequest();
            const auto t0 = std::chrono::steady_clock::now();
            sequencer.processBlock (metronome, true, callbacks, blockSize);
            const auto t1 = std::chrono::steady_clock::now();
            metronome.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, 0, blockSize));

            const double seconds = std::chrono::duration<double> (t1 - t0).count();
            state.SetIterationTime (seconds);
            timed += seconds;
        }

        state.counters["starts"] = (double) voices;
        // Audio time divided by the time of the sequencer's steps alone: a block of 64 is 1.33 ms
        // of audio, so a mean step of 1 microsecond gives about 1333. The test avoids a division
        // by zero when no time was measured.
        state.counters["rtf"] = timed > 0.0 ? (double) blockSize * (double) state.iterations() / rate / timed : 0.0;
    }
}

static void BM_DroneSequencerScaleExercise (benchmark::State& state)   { stepSequencer (state, false); }
static void BM_DroneSequencerTempered (benchmark::State& state)        { stepSequencer (state, true); }

BENCHMARK (BM_DroneSequencerScaleExercise)->Arg (64)->Arg (512)->UseManualTime();
BENCHMARK (BM_DroneSequencerTempered)->Arg (512)->UseManualTime();
