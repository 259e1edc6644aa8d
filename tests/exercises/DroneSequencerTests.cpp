#include "DroneSequencerRig.h"

#include "audio/pitch/TemperamentStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <thread>

using namespace QuorAudio;
using zvtest::DroneSequencerRig;
using zvtest::ToneEvent;

namespace
{
    // 120 bpm at 48 kHz: 24,000 samples a beat, 50 blocks of 480.
    constexpr int beat = 24000;
    constexpr int blocksPerBeat = 50;

    SequenceNote note (float pitch, double beats = 1.0)
    {
        SequenceNote n;
        n.note = pitch;
        n.lenBeat = beats;
        return n;
    }

    /** One bar of 4/4: 60 62 64 65, a beat each. */
    DroneSequence fourNotes()
    {
        DroneSequence s;
        const float pitches[] = { 60, 62, 64, 65 };
        for (int i = 0; i < 4; ++i)
            s.notes.emplace (SequencePosition { 0, (double) i }, note (pitches[i]));
        return s;
    }

    void setUp (DroneSequencerRig& rig, const DroneSequence& s)
    {
        rig.metronome.setTempo (120.0);
        rig.metronome.setMeter (4, true);
        rig.sequencer.setSequence (s);
        rig.requestStart();
    }
}

TEST (DroneSequencer, NotesStartAndStopOnTheirBlocksAndLoop)
{
    DroneSequencerRig rig;
    setUp (rig, fourNotes());
    rig.render (beat * 5);

    // Each note starts in the block whose window holds its beat and stops in the block whose
    // window ends past it; the second pass starts again from the loop start.
    std::vector<ToneEvent> want;
    const float pitches[] = { 60, 62, 64, 65, 60 };
    int voice = 0;
    for (int i = 0; i < 5; ++i)
    {
        const int b = i * blocksPerBeat;
        if (i == 4)
            want.push_back ({ b - 1, false, voice - 1 });       // the loop end folds into the next pass
        else if (i > 0)
            want.push_back ({ b, false, voice - 1 });
        want.push_back ({ b, true, voice++, pitches[i], 1.0f });
    }
    EXPECT_EQ (rig.log, want);
    EXPECT_EQ (rig.allocations, 0);
    EXPECT_EQ (rig.lockWaits, 0);
    EXPECT_FALSE (rig.sequencer.finished);
    EXPECT_EQ (rig.sequencer.pass, 1);
}

TEST (DroneSequencer, BlocksCrossingTheLoopEndStartOnlyTheNewPass)
{
    // Odd block sizes put loop crossings inside blocks.
    for (auto blocks : { zvtest::BlockSizes::regular (512), zvtest::BlockSizes::regular (4096),
                         zvtest::BlockSizes::cycle ({ 1, 13, 700, 3001 }), zvtest::BlockSizes::random (7, 1, 8192) })
    {
        DroneSequencerRig rig;
        setUp (rig, fourNotes());
        rig.render (beat * 12 + 100, blocks);

        std::vector<float> started;
        for (const auto& e : rig.starts())
            started.push_back (e.note);
        EXPECT_EQ (started, (std::vector<float> { 60, 62, 64, 65, 60, 62, 64, 65, 60, 62, 64, 65, 60 }));
        EXPECT_LE (rig.soundingVoices().size(), 1u);
        EXPECT_EQ (rig.allocations, 0);
        EXPECT_EQ (rig.lockWaits, 0);
    }
}

TEST (DroneSequencer, TranspositionAtLoopCrossingsAndPublishedKey)
{
    auto s = fourNotes();
    s.auto_trans_mode = 1;
    s.auto_trans_value = 2;
    s.key_changes[{}] = KeyChange { 0, true, false, 0 };

    DroneSequencerRig rig;
    setUp (rig, s);
    rig.render (beat * 4 + 480 * 2);
    auto starts = rig.starts();
    ASSERT_EQ (starts.size(), 5u);
    EXPECT_EQ (starts[4].note, 62.0f);      // the second pass sounds a tone higher
    EXPECT_EQ (starts[4].block, 4 * blocksPerBeat);
    EXPECT_EQ (rig.sequencer.key.load(), 2);
    EXPECT_FLOAT_EQ (rig.sequencer.transpose_offset, 2.0f);

    s.auto_trans_lock_key = true;
    DroneSequencerRig locked;
    setUp (locked, s);
    locked.render (beat * 4 + 480 * 2);
    EXPECT_EQ (locked.starts().back().note, 62.0f);
    EXPECT_EQ (locked.sequencer.key.load(), 0);

    // A negative sum is published in 0-11; a positive one is not reduced.
    struct Case { int key, value, want; };
    for (auto c : { Case { 0, -1, 11 }, Case { 11, -12, 11 }, Case { 12, 2, 14 } })
    {
        auto t = fourNotes();
        t.auto_trans_mode = 1;
        t.auto_trans_value = c.value;
        t.key_changes[{}] = KeyChange { c.key, false, false, 0 };
        DroneSequencerRig r;
        setUp (r, t);
        r.render (beat * 4 + 480 * 2);
        EXPECT_EQ (r.sequencer.key.load(), c.want) << c.key << " " << c.value;
    }
}

TEST (DroneSequencer, DronesKeepTheirVoiceAcrossPassesUnlessTransposed)
{
    auto s = fourNotes();
    s.addNote ({ 0, 0.0 }, [] { auto d = note (48); d.fermata = true; return d; }(), 4);

    DroneSequencerRig rig;
    setUp (rig, s);
    rig.render (beat * 9);
    int droneStarts = 0;
    for (const auto& e : rig.starts())
        droneStarts += e.note == 48.0f ? 1 : 0;
    EXPECT_EQ (droneStarts, 1);
    EXPECT_EQ (rig.soundingVoices().front(), 1);   // the drone's voice, started after the 60 at beat 0

    // Transposed each pass, the drone is restarted a tone higher; ignoring drones keeps it.
    s.auto_trans_mode = 1;
    s.auto_trans_value = 2;
    DroneSequencerRig moving;
    setUp (moving, s);
    moving.render (beat * 9);
    std::vector<float> drones;
    for (const auto& e : moving.starts())
        if (std::abs (e.note - 48.0f) < 6.0f)
            drones.push_back (e.note);
    EXPECT_EQ (drones, (std::vector<float> { 48, 50, 52 }));
    EXPECT_EQ (moving.soundingVoices().size(), 2u);

    s.auto_trans_ignore_fermata = true;
    DroneSequencerRig still;
    setUp (still, s);
    still.render (beat * 9);
    drones.clear();
    for (const auto& e : still.starts())
        if (std::abs (e.note - 48.0f) < 6.0f)
            drones.push_back (e.note);
    EXPECT_EQ (drones, (std::vector<float> { 48 }));
    EXPECT_EQ (still.starts().back().note, 64.0f);   // the melody still moves
}

TEST (DroneSequencer, FinishesAfterTheRepeatCount)
{
    auto s = fourNotes();
    s.repeat_forever = false;
    s.repeat_count = 2;

    DroneSequencerRig rig;
    setUp (rig, s);
    rig.render (beat * 8 - 480);
    EXPECT_FALSE (rig.sequencer.finished);
    rig.render (480 * 3);   // the block ending at beat 8 reaches pass 2

    EXPECT_TRUE (rig.sequencer.finished);
    EXPECT_TRUE (rig.soundingVoices().empty());
    EXPECT_EQ (rig.starts().size(), 8u);
    EXPECT_EQ (rig.log.back().start, false);
}

TEST (DroneSequencer, RestsMutedNotesDynamicsAndVelocities)
{
    DroneSequence s;
    s.notes.emplace (SequencePosition { 0, 0.0 }, note (-1));
    auto muted = note (62);
    muted.muted = true;
    s.notes.emplace (SequencePosition { 0, 1.0 }, muted);
    s.notes.emplace (SequencePosition { 0, 2.0 }, note (64));
    auto loud = note (65);
    loud.velocity = 0.9f;
    s.notes.emplace (SequencePosition { 0, 3.0 }, loud);
    s.dynamics[{ 0, 2.0 }] = DynamicChange { 0.25f, 0.25f, 0.0 };

    DroneSequencerRig rig;
    setUp (rig, s);
    rig.render (beat * 4);
    const auto starts = rig.starts();
    ASSERT_EQ (starts.size(), 2u);
    EXPECT_EQ (starts[0].note, 64.0f);
    EXPECT_FLOAT_EQ (starts[0].velocity, 0.25f);
    EXPECT_FLOAT_EQ (starts[1].velocity, 0.9f);

    DroneSequence rests;
    rests.notes.emplace (SequencePosition { 0, 0.0 }, note (-1, 2));
    rests.notes.emplace (SequencePosition { 0, 2.0 }, note (-1, 2));
    DroneSequencerRig quiet;
    setUp (quiet, rests);
    quiet.render (beat * 9);
    EXPECT_TRUE (quiet.log.empty());
}

TEST (DroneSequencer, NeverStartsAToneItCannotStop)
{
    // 40 notes at once: 32 get slots, the rest are not started, and all stop at the end.
    DroneSequence s;
    for (int i = 0; i < 40; ++i)
        s.notes.emplace (SequencePosition { 0, 0.0 }, note ((float) (40 + i), 2.0));
    s.notes.emplace (SequencePosition { 0, 3.0 }, note (90));

    DroneSequencerRig rig;
    setUp (rig, s);
    rig.render (beat * 3 + 480);
    EXPECT_EQ (rig.starts().size(), 33u);
    EXPECT_EQ (rig.soundingVoices().size(), 1u);
    EXPECT_EQ (rig.allocations, 0);
    EXPECT_EQ (rig.lockWaits, 0);
}

TEST (DroneSequencer, StopsEverythingWhenTheRunEnds)
{
    DroneSequencerRig rig;
    setUp (rig, fourNotes());
    rig.render (beat / 2);
    ASSERT_EQ (rig.soundingVoices().size(), 1u);

    rig.metronome.requestStop();
    rig.render (480);
    EXPECT_TRUE (rig.soundingVoices().empty());
}

TEST (DroneSequencer, ABusyMessageThreadCostsNoNote)
{
    TemperamentStore store;
    ASSERT_TRUE (store.selectTemperament (store.getBuiltInTemperament (0)->getName()));
    auto s = fourNotes();
    s.key_changes[{}] = KeyChange { 0, true, false, 0 };
    auto prepare = [&] (DroneSequencerRig& rig)
    {
        rig.sequencer.setTemperamentStore (&store);
        rig.sequencer.use_temperament = true;
        setUp (rig, s);
    };

    DroneSequencerRig quiet;
    prepare (quiet);
    quiet.render (beat * 16);
    ASSERT_GE (quiet.starts().size(), 16u);

    // The same run on an audio thread while the message thread hands over settings and
    // reads the metronome without a pause, as the pages and the controller do.
    DroneSequencerRig rig;
    prepare (rig);
    std::vector<MetronomePresetState> states (2);
    std::atomic<bool> done { false };
    std::thread audio ([&] { rig.render (beat * 16); done = true; });
    int publishes = 0;
    while (! done)
    {
        rig.sequencer.setTemperamentStore (&store);
        rig.metronome.setSilentBeats ({});
        rig.metronome.setPresetStates (0, states);
        (void) rig.metronome.getPlayedSilentBeats();
        ++publishes;
    }
    audio.join();

    EXPECT_GT (publishes, 0);
    EXPECT_EQ (rig.log, quiet.log);
    EXPECT_EQ (rig.allocations, 0);
    EXPECT_EQ (rig.lockWaits, 0);
}

TEST (DroneSequencer, NotesAreTemperedWithTheSelectedTemperament)
{
    TemperamentStore store;
    ASSERT_TRUE (store.selectTemperament (store.getBuiltInTemperament (0)->getName()));

    auto s = fourNotes();
    s.key_changes[{}] = KeyChange { 0, true, false, 0 };
    DroneSequencerRig rig;
    rig.sequencer.setTemperamentStore (&store);
    rig.sequencer.use_temperament = true;
    setUp (rig, s);
    rig.render (beat * 4);

    const auto starts = rig.starts();
    ASSERT_EQ (starts.size(), 4u);
    EXPECT_FLOAT_EQ (starts[2].note, store.getTemperedNote (64.0f, 0.0f));
    EXPECT_NE (starts[2].note, 64.0f);
    EXPECT_EQ (rig.allocations, 0);
    EXPECT_EQ (rig.lockWaits, 0);

    // A key change may switch the temperament off.
    s.key_changes[{}].temp_over = 1;
    DroneSequencerRig off;
    off.sequencer.setTemperamentStore (&store);
    off.sequencer.use_temperament = true;
    setUp (off, s);
    off.render (beat * 4);
    EXPECT_EQ (off.starts()[2].note, 64.0f);
    EXPECT_FALSE (off.sequencer.use_temperament);
}

TEST (DroneSequencer, WaitsForTheCountInThenStartsFromTheLoopStart)
{
    DroneSequencerRig rig;
    rig.metronome.countInEnabled = true;
    rig.metronome.setCountInUnit (0, rig.metronome.countInBeats);
    rig.metronome.countInBars = 1;
    setUp (rig, fourNotes());
    rig.render (beat * 6);

    const auto starts = rig.starts();
    ASSERT_GE (starts.size(), 2u);
    EXPECT_EQ (starts[0].note, 60.0f);
    EXPECT_EQ (starts[1].note, 62.0f);
    // The sequencer follows the metronome's state of the previous block, so the first note
    // comes one block after the count-in's last; the rest keep the metronome's beat.
    EXPECT_EQ (starts[0].block, 4 * blocksPerBeat + 1);
    EXPECT_EQ (starts[1].block, 5 * blocksPerBeat);
    for (const auto& e : rig.log)
        EXPECT_GT (e.block, 4 * blocksPerBeat) << e;   // nothing during the count-in
    EXPECT_EQ (rig.allocations, 0);
    EXPECT_EQ (rig.lockWaits, 0);
}

TEST (DroneSequencer, FollowsTheDronesOfAPresetSequence)
{
    auto droneOf = [] (float pitch)
    {
        auto s = std::make_shared<DroneSequence>();
        auto d = note (pitch);
        d.fermata = true;
        s->addNote ({}, d, 4);
        s->notes.emplace (SequencePosition { 0, 0.0 }, note (pitch + 12, 1.0));
        return s;
    };

    DroneSequencerRig rig;
    std::vector<MetronomePresetState> states (2);
    for (int i = 0; i < 2; ++i)
    {
        states[(size_t) i].tempo = 120.0;
        states[(size_t) i].meterMap.resize (1);
        states[(size_t) i].drone = droneOf (48.0f + (float) (2 * i));
        states[(size_t) i].droneOn = true;
    }

    rig.metronome.setTempo (120.0);
    rig.metronome.setMeter (4, true);
    rig.metronome.setNumPresetStates (2);
    rig.metronome.setPresetStates (0, states);
    rig.metronome.selectPresetState (0, true);
    rig.metronome.setPresetMode (true);
    rig.requestStart();
    rig.render (beat * 12 + 480);

    // Each preset's drone sounds for its bar and gives way to the next at the bar line; the
    // melody of each drone loops on its own one-beat length.
    std::vector<std::pair<int, float>> drones;
    std::vector<float> melody;
    for (const auto& e : rig.starts())
    {
        if (e.note < 55.0f)
            drones.push_back ({ e.block, e.note });
        else
            melody.push_back (e.note);
    }
    EXPECT_EQ (drones, (std::vector<std::pair<int, float>> { { 0, 48.0f }, { 200, 50.0f }, { 400, 48.0f }, { 600, 50.0f } }));
    EXPECT_EQ (std::vector<float> (melody.begin(), melody.begin() + 9),
               (std::vector<float> { 60, 60, 60, 60, 62, 62, 62, 62, 60 }));
    EXPECT_EQ (rig.soundingVoices().size(), 2u);
    EXPECT_EQ (rig.allocations, 0);
    EXPECT_EQ (rig.lockWaits, 0);
    EXPECT_FALSE (rig.sequencer.finished);
}

TEST (DroneSequencer, LoopsOnWholeBarsOrOnTheExactLength)
{
    // Notes to beat 7 of 4/4: loop on 8 beats with pos_mode 0, on 7 with pos_mode 1.
    for (int posMode : { 0, 1 })
    {
        DroneSequence s;
        s.pos_mode = posMode;
        s.notes.emplace (SequencePosition { 0, 0.0 }, note (60));
        s.notes.emplace (SequencePosition { 1, 2.0 }, note (67));

        DroneSequencerRig rig;
        setUp (rig, s);
        rig.render (beat * 15);

        std::vector<std::pair<int, float>> starts;
        for (const auto& e : rig.starts())
            starts.push_back ({ e.block, e.note });
        const int loop = posMode == 0 ? 8 : 7;
        starts.resize (4);
        EXPECT_EQ (starts, (std::vector<std::pair<int, float>> { { 0, 60.0f }, { 6 * blocksPerBeat, 67.0f },
                                                                 { loop * blocksPerBeat, 60.0f },
                                                                 { (loop + 6) * blocksPerBeat, 67.0f } }))
            << "pos_mode " << posMode;
        EXPECT_EQ (rig.sequencer.loop_bars, 2);
    }
}

TEST (DroneSequencer, LevelsFollowTheNoteEnvelope)
{
    DroneSequence s;
    auto swell = note (60, 4.0);
    swell.velocity = 0.2f;
    swell.endVelocity = 1.0f;
    s.notes.emplace (SequencePosition { 0, 0.0 }, swell);

    DroneSequencerRig rig;
    setUp (rig, s);
    rig.render (beat * 2 - 480);
    ASSERT_EQ (rig.sequencer.getNumSounding(), 1);
    EXPECT_FLOAT_EQ (rig.starts().front().velocity, 0.2f);

    const auto& slot = *std::find_if (rig.sequencer.slots.begin(), rig.sequencer.slots.end(),
                                      [] (const DroneNoteSlot& d) { return ! d.isFree(); });
    const float elapsed = (2.0f - 0.02f) / 4.0f;   // of the note, at the end of the last block
    EXPECT_NEAR (slot.levelDb, (0.2f + 0.8f * elapsed) * 40.0f - 43.0f, 0.001f);
}

TEST (DroneSequencer, PlaysTheCountInDroneDuringTheCountIn)
{
    auto sequenceOf = [] (float pitch)
    {
        auto s = std::make_shared<DroneSequence>();
        for (int i = 0; i < 4; ++i)
            s->notes.emplace (SequencePosition { 0, (double) i }, note (pitch + (float) i));
        return s;
    };

    std::vector<MetronomePresetState> states (1);
    states[0].tempo = 120.0;
    states[0].meterMap.resize (1);
    states[0].drone = sequenceOf (60.0f);
    states[0].droneOn = true;
    states[0].countInDrone = sequenceOf (40.0f);
    states[0].countInDroneOn = true;

    auto run = [&] (zvtest::BlockSizes blocks, DroneSequencerRig& rig)
    {
        rig.metronome.setTempo (120.0);
        rig.metronome.setMeter (4, true);
        rig.metronome.countInEnabled = true;
        rig.metronome.setCountInUnit (0, rig.metronome.countInBeats);
        rig.metronome.countInBars = 1;
        rig.metronome.setNumPresetStates (1);
        rig.metronome.setPresetStates (0, states);
        rig.metronome.selectPresetState (0, true);
        rig.metronome.setPresetMode (true);
        rig.requestStart();
        rig.render (beat * 8 - 480, blocks);
    };

    // The count-in drone follows the count-in's beats, then the preset's drone begins; no
    // note is started twice at the start or at the hand-over.
    DroneSequencerRig rig;
    run (zvtest::BlockSizes::regular (480), rig);
    std::vector<std::pair<int, float>> starts;
    for (const auto& e : rig.starts())
        starts.push_back ({ e.block, e.note });
    EXPECT_EQ (starts, (std::vector<std::pair<int, float>> { { 0, 40.0f }, { 50, 41.0f }, { 100, 42.0f }, { 150, 43.0f },
                                                             { 201, 60.0f }, { 250, 61.0f }, { 300, 62.0f }, { 350, 63.0f } }));
    EXPECT_EQ (rig.allocations, 0);
    EXPECT_EQ (rig.lockWaits, 0);

    for (auto blocks : { zvtest::BlockSizes::regular (512), zvtest::BlockSizes::random (3, 64, 2048) })
    {
        DroneSequencerRig other;
        run (blocks, other);
        std::vector<float> notes;
        for (const auto& e : other.starts())
            notes.push_back (e.note);
        EXPECT_EQ (notes, (std::vector<float> { 40, 41, 42, 43, 60, 61, 62, 63 }));
    }
}

TEST (DroneSequencer, ASustainedNoteIsTransposedOncePerPass)
{
    // One note filling the loop, a tone higher each pass: one start per pass, whether a block
    // ends on the loop end or a block crosses it.
    auto s = DroneSequence();
    s.notes.emplace (SequencePosition {}, note (60, 4.0));
    s.auto_trans_mode = 1;
    s.auto_trans_value = 2;

    for (int mode : { 0, 1 })
    {
        s.auto_trans_mode = mode;
        const auto want = mode == 0 ? std::vector<float> { 60, 60, 60, 60 } : std::vector<float> { 60, 62, 64, 66 };

        for (auto blocks : { zvtest::BlockSizes::regular (480), zvtest::BlockSizes::regular (512),
                             zvtest::BlockSizes::random (11, 32, 4096) })
        {
            DroneSequencerRig rig;
            setUp (rig, s);
            rig.render (beat * 12 + 4096, blocks);

            std::vector<float> notes;
            for (const auto& e : rig.starts())
                notes.push_back (e.note);
            EXPECT_EQ (notes, want) << "mode " << mode;
            EXPECT_EQ (rig.soundingVoices().size(), 1u) << "mode " << mode;   // the old pass's voice always ends
        }
    }
    s.auto_trans_mode = 1;

    DroneSequencerRig aligned;
    setUp (aligned, s);
    aligned.render (beat * 8 + 480);
    std::vector<int> blocks;
    for (const auto& e : aligned.starts())
        blocks.push_back (e.block);
    EXPECT_EQ (blocks, (std::vector<int> { 0, 4 * blocksPerBeat, 8 * blocksPerBeat }));
}

TEST (DroneSequencer, PresetChangesRestartTheTransposition)
{
    DroneSequencerRig rig;
    std::vector<MetronomePresetState> states (2);
    for (int i = 0; i < 2; ++i)
    {
        auto s = std::make_shared<DroneSequence>();
        s->notes.emplace (SequencePosition {}, note (60.0f + (float) (2 * i)));
        s->auto_trans_mode = 1;
        s->auto_trans_value = 2;
        states[(size_t) i].tempo = 120.0;
        states[(size_t) i].meterMap.resize (1);
        states[(size_t) i].drone = s;
        states[(size_t) i].droneOn = true;
    }

    rig.metronome.setTempo (120.0);
    rig.metronome.setMeter (4, true);
    rig.metronome.setNumPresetStates (2);
    rig.metronome.setPresetStates (0, states);
    rig.metronome.selectPresetState (0, true);
    rig.metronome.setPresetMode (true);
    rig.requestStart();
    rig.render (beat * 12 + 480);

    // A tone higher on every beat (each drone loops on one beat), from its own pitch again
    // whenever the next preset takes over at the bar line.
    std::vector<std::pair<int, float>> starts;
    for (const auto& e : rig.starts())
        starts.push_back ({ e.block, e.note });
    std::vector<std::pair<int, float>> want;
    for (int b = 0; b <= 12; ++b)
        want.push_back ({ b * blocksPerBeat, (float) (60 + 2 * ((b / 4) % 2) + 2 * (b % 4)) });
    EXPECT_EQ (starts, want);
    EXPECT_EQ (rig.soundingVoices().size(), 1u);
    EXPECT_EQ (rig.allocations, 0);
    EXPECT_EQ (rig.lockWaits, 0);

    // The steps are the sequencer's own run state: the shared drones are never written.
    for (const auto& state : states)
        EXPECT_EQ (state.drone->transpose_step, 0);
}

TEST (DroneSequencer, AnUntransposedPresetKeepsOrDropsTheTransposition)
{
    // Preset 0 moves up a tone per beat; preset 1 does not transpose and either carries the
    // offset it finds on or, with auto_trans_ignore_when_off, drops it.
    for (bool ignoreWhenOff : { false, true })
    {
        DroneSequencerRig rig;
        std::vector<MetronomePresetState> states (2);
        for (int i = 0; i < 2; ++i)
        {
            auto s = std::make_shared<DroneSequence>();
            s->notes.emplace (SequencePosition {}, note (60.0f + (float) (12 * i)));
            s->auto_trans_mode = i == 0 ? 1 : 0;
            s->auto_trans_value = 2;
            s->auto_trans_ignore_when_off = ignoreWhenOff;
            states[(size_t) i].tempo = 120.0;
            states[(size_t) i].meterMap.resize (1);
            states[(size_t) i].drone = s;
            states[(size_t) i].droneOn = true;
        }

        rig.metronome.setTempo (120.0);
        rig.metronome.setMeter (4, true);
        rig.metronome.setNumPresetStates (2);
        rig.metronome.setPresetStates (0, states);
        rig.metronome.selectPresetState (0, true);
        rig.metronome.setPresetMode (true);
        rig.requestStart();
        rig.render (beat * 6 + 480);

        std::vector<float> notes;
        for (const auto& e : rig.starts())
            notes.push_back (e.note);
        // Carried on, the offset includes the step preset 0 takes at the bar line (+8).
        const float carried = ignoreWhenOff ? 72.0f : 80.0f;
        EXPECT_EQ (notes, (std::vector<float> { 60, 62, 64, 66, carried, carried, carried })) << ignoreWhenOff;
    }
}

// Keys come from imported files. A key far outside 0-11 is published as its pitch class at
// once: no loop that adds 12 until it is positive (2^31 / 12 rounds for INT_MIN), and no
// conversion of a sum beyond the range of an int.
TEST (DroneSequencer, KeysFarOutsideTheOctaveArePublishedAtOnce)
{
    struct Case { int key, value; };
    for (auto c : { Case { INT_MIN, 2 }, Case { INT_MIN + 1, -1 }, Case { INT_MAX, 2 }, Case { -13, 0 } })
    {
        DroneSequence s;
        s.notes.emplace (SequencePosition {}, note (60.0f));   // a one-beat loop: a new pass every beat
        s.auto_trans_mode = c.value != 0 ? 1 : 0;
        s.auto_trans_value = c.value;
        s.auto_trans_octlimit = 1000;
        s.key_changes[{}] = KeyChange { c.key, false, false, 0 };

        DroneSequencerRig rig;
        setUp (rig, s);
        const auto started = std::chrono::steady_clock::now();
        rig.render (beat * 200);   // 200 passes, each transposed
        const double seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count();

        EXPECT_LT (seconds, 5.0) << c.key;
        if (c.value != 0)
        {
            EXPECT_GE (std::abs (rig.sequencer.transpose_offset), 100.0f) << c.key;
        }

        // The pitch class of key + offset, worked out in 64 bits.
        const auto sum = (std::int64_t) c.key + (std::int64_t) rig.sequencer.transpose_offset;
        EXPECT_EQ (rig.sequencer.key.load(), (int) (((sum % 12) + 12) % 12)) << c.key;
    }
}

// The temperament is read with one attempt at the store's snapshot per block; a block that
// finds it busy keeps the one read before. The sequencer never frees a snapshot (the store
// does, on the message thread), never waits and never allocates.
TEST (DroneSequencer, TemperamentChangesWhileTheSequencerPlays)
{
    TemperamentStore store;
    const auto first = store.getBuiltInTemperament (0)->getName();
    const auto second = store.getBuiltInTemperament (1)->getName();
    ASSERT_TRUE (store.selectTemperament (first));

    DroneSequencerRig rig;
    rig.sequencer.setTemperamentStore (&store);
    rig.sequencer.use_temperament = true;
    setUp (rig, fourNotes());

    std::atomic<bool> done { false };
    std::thread audio ([&]
    {
        rig.render (beat * 40);
        done = true;
    });
    for (int round = 0; ! done.load(); ++round)
        store.selectTemperament (round % 2 == 0 ? second : first);
    audio.join();

    // Every note is tempered whole, in one temperament or the other.
    std::vector<float> tempered;
    for (const auto& name : { first, second })
    {
        ASSERT_TRUE (store.selectTemperament (name));
        for (float pitch : { 60.0f, 62.0f, 64.0f, 65.0f })
            tempered.push_back (store.getTemperedNote (pitch, 0.0f));
    }
    ASSERT_GE (rig.starts().size(), 40u);
    for (const auto& e : rig.starts())
    {
        EXPECT_NE (std::find (tempered.begin(), tempered.end(), e.note), tempered.end()) << e.note;
    }
    EXPECT_EQ (rig.allocations, 0);
    EXPECT_EQ (rig.lockWaits, 0);
}
