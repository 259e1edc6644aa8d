#include "BenchSupport.h"

#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "audio/sound/exercises/DroneSequencer.h"

#include <cmath>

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

    /** Steps the sequencer block by block while a metronome clock moves on as the renderer
        would publish it, so only the sequencer's work is timed. */
    void stepSequencer (benchmark::State& state, bool tempered)
    {
        const int blockSize = (int) state.range (0);
        Metronome metronome;
        metronome.sampleRate = (int) rate;
        metronome.tempo = 120.0;
        metronome.beatsPerBar = 1;
        metronome.running = true;

        TemperamentStore store;
        DroneSequencer sequencer;
        sequencer.setSequence (scaleExercise());
        sequencer.temperament_store = &store;
        sequencer.use_temperament = tempered;

        int voices = 0;
        DroneTriggerCallbacks callbacks;
        callbacks.start = [&voices] (float, float, float) { return voices++; };
        callbacks.stop = [] (int) {};

        const double samplesPerBar = rate * 60.0 / 120.0;
        std::int64_t frame = 0;
        metronome.startRequested.set();

        for (auto _ : state)
        {
            sequencer.processBlock (metronome, true, callbacks, blockSize);
            metronome.startRequested.clear();

            frame += blockSize;
            const double bars = (double) frame / samplesPerBar;
            metronome.barCounter = 1 + (int) std::floor (bars);
            metronome.barPhase = 1.0 - (bars - std::floor (bars));
        }

        state.counters["starts"] = (double) voices;
        zvbench::reportRealTimeFactor (state, blockSize, rate);
    }
}

static void BM_DroneSequencerScaleExercise (benchmark::State& state)   { stepSequencer (state, false); }
static void BM_DroneSequencerTempered (benchmark::State& state)        { stepSequencer (state, true); }

BENCHMARK (BM_DroneSequencerScaleExercise)->Arg (64)->Arg (512);
BENCHMARK (BM_DroneSequencerTempered)->Arg (512);
