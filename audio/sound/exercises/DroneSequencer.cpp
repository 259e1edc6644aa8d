#include "audio/sound/exercises/DroneSequencer.h"

#include "audio/metronome/engine/Metronome.h"
#include "audio/metronome/engine/MetronomeMath.h"
#include "audio/pitch/TemperamentStore.h"

#include <algorithm>
#include <cmath>

namespace QuorAudio
{

namespace
{
    double positiveFmod (double x, double m) noexcept
    {
        const double r = std::fmod (x, m);
        return r < 0.0 ? r + m : r;
    }

    using MetronomeMath::positiveMod;

    /** The published key of base key + offset, truncated: raised into 0 ... 11 when
        negative (by the positive modulo, never by a loop), and for a value beyond the range
        of an int, or no number at all, its pitch class. */
    int keyOf (int baseKey, float offset) noexcept
    {
        const double k = std::trunc ((double) baseKey + (double) offset);
        if (! std::isfinite (k))
            return 0;
        if (k < 0.0 || k > 1.0e6)
        {
            const double pitchClass = std::fmod (k, 12.0);
            return (int) (pitchClass < 0.0 ? pitchClass + 12.0 : pitchClass);
        }
        return (int) k;
    }

    SequencePosition fromBeats (double beats, int beatsPerBar) noexcept
    {
        SequencePosition p;
        p.addBeats (beats, beatsPerBar);
        return p;
    }

    float velocityToDb (float velocity) noexcept   { return velocity * 40.0f - 40.0f - 3.0f; }

    /** Loop length of a sequence: its own loop length, else the length of its notes. */
    double loopLength (const DroneSequence& s, int beatsPerBar, int& bars) noexcept
    {
        if (s.loop_length_beats > 0.0)
        {
            // A loop length read from a file may be anything: keep the bar count an int.
            bars = (int) juce::jlimit (1.0, 1.0e9, std::ceil (s.loop_length_beats / beatsPerBar));
            return s.loop_length_beats;
        }

        const double length = s.getLengthInBeats (beatsPerBar, bars);
        bars = juce::jmax (1, bars);
        return length;
    }
}

/** What one block step works with. */
struct DroneSequencer::Block
{
    const DroneSequence* playing = nullptr;
    const DroneSequence* tracking = nullptr;
    int X = 4;                          // beats per bar of the positions
    double samplesPerBeat = 1.0;
    SequencePosition start, end;
    SequencePosition blockStart;        // the start before the count-in and the loop move it
    bool presetChange = false;
    bool countInDroneMode = false;
    bool countInEnded = false;
    bool countInNext = false;           // the metronome announces a count-in
    bool countInOver = false;           // all beats of the running count-in are played
    bool transposeChanged = false;
    float transposeChange = 0.0f;
    float dynamicsLevel = -1.0f;

    // What the metronome was doing when the block began
    int currentPreset = 0;
    bool countInEnabled = false;
    bool inCountIn = false;
    bool startRequested = false;
    int meterBeats = 1;

    // The preset followed and whether its drone may sound
    int followed = 0;
    bool sequencing = false;
    bool allowed = true;

    // Loop lengths in beats of the playing and the tracking sequence, and the window's fold
    double L = 0.0, Lt = 0.0;
    double foldLength = 0.0;
    int foldBars = 0;

    // The key in force at the window start
    KeyChange keyChange;
    bool hasKeyChange = false;
    int baseKey = 0;

    double roundBeat (double beat) const noexcept
    {
        return std::nearbyint (beat * samplesPerBeat) / samplesPerBeat;
    }

    float offsetFor (const SequenceNote& n, float transpose) const noexcept
    {
        return n.fermata && playing->auto_trans_ignore_fermata ? 0.0f : transpose;
    }

    bool countingIn() const noexcept   { return countInEnabled && inCountIn; }

    void readMetronome (Metronome& m, const Metronome::RenderState& render) noexcept
    {
        countInNext = m.countInNext;
        countInOver = m.inCountIn && m.countInLength > 0 && m.countInBeat >= m.countInLength;

        const double tempo = m.tempo > 0.0 ? m.tempo.load() : render.pendingTempo > 0.0 ? render.pendingTempo : 120.0;
        const double beatScale = m.beatScale > 0.0 ? m.beatScale.load() : 1.0;
        const double ratio = render.pendingTempoRatio > 0.0 ? render.pendingTempoRatio : 1.0;
        samplesPerBeat = juce::jmax (1.0e-6, m.sampleRate * 60.0 / (beatScale * tempo * ratio));

        countInEnabled = m.countInEnabled;
        inCountIn = m.inCountIn;
        startRequested = m.startRequested.isSet();
        meterBeats = juce::jmax (1, m.beatsPerBar.load());
        X = countInEnabled && inCountIn ? m.meterAfterCountIn.load() : meterBeats;
    }

    /** The followed preset's drone, or its count-in drone while a count-in runs or a run starts. */
    void choosePresetDrone (const MetronomePresetState& state) noexcept
    {
        if (countInEnabled && (inCountIn || startRequested))
        {
            if (state.countInDroneOn && state.countInDrone != nullptr)
            {
                playing = state.countInDrone.get();
                countInDroneMode = true;
            }
            else
            {
                allowed = false;
                if (state.drone != nullptr)
                    playing = state.drone.get();
            }
        }
        else if (state.droneOn && state.drone != nullptr)
        {
            playing = state.drone.get();
        }
        else
        {
            allowed = false;
        }
    }

    void placeOnCountInBeat (Metronome& m) noexcept
    {
        // The count-in drone is placed by the count-in's beat counter. On a beat boundary the
        // beat about to begin is not counted yet, so the beats played so far give the beat.
        start.bar = -1;
        start.beat = roundBeat (start.beat);
        if (start.beat != 0.0)
        {
            const double fraction = start.beat - std::floor (start.beat);
            start.beat = fraction > 0.0 ? fraction + juce::jmax (1, m.countInBeat.load()) - 1
                                        : (double) juce::jmax (0, m.countInBeat.load());
        }
    }

    /** A position folded into the loop, moved a loop back when it lies beyond the window end. */
    SequencePosition foldBeforeEnd (SequencePosition s) const noexcept
    {
        if (playing->pos_mode == 1 && foldLength > 0.0)
        {
            s = fromBeats (positiveFmod (s.absoluteBeats (X), foldLength), X);
            if (end.absoluteBeats (X) < s.absoluteBeats (X))
                s.addBeats (-foldLength, X);
        }
        else if (playing->pos_mode == 0)
        {
            s.bar = positiveMod (s.bar, foldBars);
            if (end.absoluteBeats (X) < s.absoluteBeats (X))
                s.bar -= foldBars;
        }
        return s;
    }

    void readKeyAndDynamics() noexcept
    {
        hasKeyChange = playing->getKeyChangeAt (start, X, keyChange);
        baseKey = hasKeyChange ? keyChange.key : playing->root_key;

        DynamicChange dynamic;
        float level = -1.0f;
        if (playing->getDynamicAt (start, X, dynamic, level))
            dynamicsLevel = level;
    }

    void foldIntoOneBar() noexcept
    {
        start = { 0, positiveFmod (start.absoluteBeats (X), X) };
        end = { 0, positiveFmod (end.absoluteBeats (X), X) };
        if (start.beat > end.beat)
            start.beat -= X;
    }
};

DroneSequencer::DroneSequencer()
    : slots ((size_t) numSlots)
{
}

void DroneSequencer::setSequence (const DroneSequence& sequence)
{
    requested.sequence = sequence;
    ++requested.sequenceSerial;
    settings.publish (requested);
}

void DroneSequencer::setTemperamentStore (TemperamentStore* store)
{
    requested.store = store;
    requested.temperament = store != nullptr ? store->getSnapshot() : nullptr;
    ++requested.storeSerial;
    settings.publish (requested);
}

void DroneSequencer::takeSettings() noexcept
{
    settings.take ([this] (const DroneSequencerSettings& fresh, const DroneSequencerSettings& previous)
    {
        if (fresh.sequenceSerial != previous.sequenceSerial)
        {
            loop_bars = 1;
            ownTransposeStep = fresh.sequence.transpose_step;
        }
        if (fresh.storeSerial != previous.storeSerial)
        {
            // The store keeps every snapshot it handed out, so the one replaced here is never
            // freed on this thread.
            temperamentStore = fresh.store;
            temperament = fresh.temperament;
        }
    });
}

int DroneSequencer::getNumSounding() const noexcept
{
    int n = 0;
    for (const auto& s : slots)
        n += s.isFree() ? 0 : 1;
    return n;
}

void DroneSequencer::stopSlot (DroneNoteSlot& slot, const DroneTriggerCallbacks& callbacks) noexcept
{
    if (slot.isFree())
        return;

    if (callbacks.stop)
        callbacks.stop (slot.voice);

    slot = DroneNoteSlot {};
}

void DroneSequencer::stopAll (const DroneTriggerCallbacks& callbacks) noexcept
{
    for (auto& s : slots)
        stopSlot (s, callbacks);
}

float DroneSequencer::temper (float pitch) const noexcept
{
    if (! use_temperament || temperamentStore == nullptr || temperament == nullptr)
        return pitch;

    // A negative key makes the snapshot use the store's default root.
    return temperament->getTemperedNote (pitch, (float) key.load());
}

int DroneSequencer::transposeStepOf (const DroneSequence& sequence) const noexcept
{
    if (&sequence == &ownSequence())
        return ownTransposeStep;
    return &sequence == steppedDrone ? steppedDroneStep : 0;
}

int DroneSequencer::stepTransposition (const DroneSequence& sequence) noexcept
{
    if (&sequence == &ownSequence())
        return ++ownTransposeStep;

    // Every preset drone starts at step 0 when a run starts and at every preset change, and
    // only the tracking sequence steps on in between: the count of that one drone is all
    // the run state the preset drones have.
    if (&sequence != steppedDrone)
    {
        steppedDrone = &sequence;
        steppedDroneStep = 0;
    }
    return ++steppedDroneStep;
}

void DroneSequencer::resetPresetDroneSteps() noexcept
{
    steppedDrone = nullptr;
    steppedDroneStep = 0;
}

void DroneSequencer::processBlock (Metronome& m, bool run, const DroneTriggerCallbacks& callbacks, int numSamples)
{
    takeSettings();

    // The preset states the metronome plays stay alive until its next chunk takes a newer
    // snapshot, on this same thread.
    const auto& presets = m.getRenderPresetStates();
    const auto& render = m.getRenderState();

    // The selected temperament: one attempt at the store's snapshot, else the last one.
    if (use_temperament && temperamentStore != nullptr)
        temperamentStore->tryGetSnapshot (temperament);

    Block b;
    b.currentPreset = m.currentPreset;

    if (b.currentPreset < 0 || m.nextPreset < 0)
        return;

    b.readMetronome (m, render);
    chooseSequences (m, presets, b);
    placeBlockStart (m, b);
    measureBlock (b, numSamples);
    followPresetChange (b);
    countPasses (b);

    if (! b.countingIn())
        count_in_drone_running = false;

    if (! canPlay (m, run, b))
    {
        stopAll (callbacks);

        if (b.countingIn() && run)
            count_in_pending = true;

        return;
    }

    followCountIn (b, callbacks);
    foldIntoLoop (b);
    b.readKeyAndDynamics();

    if (b.playing->auto_trans_every_bar)
        b.foldIntoOneBar();

    autoTranspose (b);
    updateSlots (b, callbacks);
    publishKey (b);
    startNotes (b, callbacks);
}

void DroneSequencer::chooseSequences (Metronome& m, const MetronomePresetStates& presets, Block& b) const noexcept
{
    const int currentPreset = b.currentPreset;
    b.followed = currentPreset;

    if (m.presetModeRequested && ! m.presetChangePending && m.pendingPreset == currentPreset)
        b.followed = m.nextPreset;

    const int numStates = presets.count;
    b.sequencing = m.presetModeRequested && b.followed < numStates;
    b.playing = &ownSequence();
    b.tracking = &ownSequence();

    if (b.sequencing)
    {
        b.choosePresetDrone (presets.states[(size_t) b.followed]);

        if (currentPreset < numStates && ! presets.states[(size_t) currentPreset].meterMap.empty())
            b.X = presets.states[(size_t) currentPreset].meterMap.front().beatsPerBar;

        if (currentPreset < numStates)
        {
            const auto& current = presets.states[(size_t) currentPreset];
            if (current.droneOn && current.drone != nullptr)
                b.tracking = current.drone.get();
        }
    }

    b.X = juce::jmax (1, b.X);
}

void DroneSequencer::placeBlockStart (Metronome& m, Block& b) noexcept
{
    b.start = { b.sequencing ? m.publishedPresetBar.load() : m.barCounter - 1,
                (1.0 - m.barPhase) * b.meterBeats };

    if (b.startRequested)
        restartRun (m, b);

    if (b.countInDroneMode)
        b.placeOnCountInBeat (m);

    b.start.beat = b.roundBeat (b.start.beat);
    b.start.addBeats (0.0, b.X);
    b.blockStart = b.start;
}

void DroneSequencer::restartRun (Metronome& m, Block& b) noexcept
{
    const auto& playing = *b.playing;

    pass = previous_pass = 0;
    finished = false;
    transpose_offset = 0.0f;
    ownTransposeStep = 0;
    resetPresetDroneSteps();

    if (! playing.key_changes.empty())
    {
        const auto& first = playing.key_changes.begin()->second;
        key = first.key;
        sharp = first.sharp;
        minor = first.minor;
    }
    else
    {
        key = playing.root_key;
    }

    b.start = { m.startBar.load(), (double) m.startBeat.load() };

    if (b.countInEnabled && ! b.countInDroneMode)
        count_in_pending = true;
}

void DroneSequencer::measureBlock (Block& b, int numSamples) noexcept
{
    int trackingBars = 1;
    b.L = loopLength (*b.playing, b.X, loop_bars);
    b.Lt = loopLength (*b.tracking, b.X, trackingBars);

    b.end = b.start.movedBy (numSamples / b.samplesPerBeat, b.X);
    b.end.beat = b.roundBeat (b.end.beat);
    b.end.addBeats (0.0, b.X);
}

void DroneSequencer::followPresetChange (Block& b) noexcept
{
    if (b.sequencing && b.followed != followed_preset)
    {
        b.start = {};
        resetPresetDroneSteps();
        b.presetChange = true;
    }
    followed_preset = b.followed;
}

void DroneSequencer::countPasses (const Block& b) noexcept
{
    const auto& playing = *b.playing;

    if (playing.pos_mode == 0)
        pass = ((int) std::floor (b.end.beat / b.X) + b.end.bar) / loop_bars;
    else if (playing.pos_mode == 1 && b.L > 0.0)
        pass = (int) std::floor ((float) ((b.end.bar * (double) b.X + b.end.beat) / b.L));

    if (! b.sequencing && ! playing.repeat_forever && pass > previous_pass
        && playing.repeat_count > 0 && pass >= playing.repeat_count)
        finished = true;

    previous_pass = pass;
}

bool DroneSequencer::canPlay (Metronome& m, bool run, const Block& b) const noexcept
{
    return ! b.playing->notes.empty() && run && b.allowed
        && (! b.countingIn() || b.countInDroneMode)
        && ! finished && ! (m.sequenceEnding && ! b.startRequested);   // a new run ends no sequence
}

void DroneSequencer::followCountIn (Block& b, const DroneTriggerCallbacks& callbacks) noexcept
{
    // The block that starts a run belongs to its count-in, which the metronome enters only
    // when it renders that block.
    if (b.countInDroneMode && b.countInEnabled && (b.inCountIn || b.startRequested))
    {
        count_in_pending = true;
        b.start.bar = b.end.bar = 0;
        if (! count_in_drone_running)
            b.start.beat = 0.0;
        count_in_drone_running = true;
    }
    else
    {
        count_in_drone_running = false;
    }

    // In the block that starts a run the metronome has not entered its count-in yet: the
    // count-in is still to come, not over.
    if (count_in_pending && ! b.countInDroneMode && ! (b.startRequested && b.countInEnabled))
    {
        b.start = { b.presetChange ? 0 : b.blockStart.bar, 0.0 };
        count_in_pending = false;
        finished = false;
        pass = previous_pass = 0;
        stopAll (callbacks);
        b.countInEnded = true;
    }
}

void DroneSequencer::foldIntoLoop (Block& b) const noexcept
{
    const auto& playing = *b.playing;
    b.foldLength = b.presetChange && b.Lt > 0.0 ? b.Lt : b.L;
    b.foldBars = playing.pos_mode == 0 ? loop_bars : 0;

    if (playing.pos_mode == 1 && b.foldLength > 0.0)
    {
        b.end = fromBeats (positiveFmod (b.end.absoluteBeats (b.X), b.foldLength), b.X);
        b.start = b.foldBeforeEnd (b.start);
    }
    else if (playing.pos_mode == 0)
    {
        b.end.bar = positiveMod (b.end.bar, b.foldBars);
        b.start = b.foldBeforeEnd (b.start);
    }

    b.start.beat = b.roundBeat (b.start.beat);
}

void DroneSequencer::autoTranspose (Block& b) noexcept
{
    const auto& playing = *b.playing;
    const auto& tracking = *b.tracking;
    const double startBeats = b.start.absoluteBeats (b.X);
    const double endBeats = b.end.absoluteBeats (b.X);
    const bool crossesZero = startBeats < 0.0 && endBeats >= 0.0;
    const bool presetChangeCrosses = b.presetChange && b.foldBeforeEnd (b.blockStart).absoluteBeats (b.X) < 0.0;

    if (tracking.auto_trans_mode != 0 && b.Lt > 0.0 && (crossesZero || presetChangeCrosses)
        && ! b.countInDroneMode && ! b.countInEnded)
    {
        applyOffset (b, tracking.getAutoTransposeOffset (stepTransposition (tracking)), tracking);
    }

    if (b.presetChange)
    {
        if (playing.auto_trans_mode != 0)
            applyOffset (b, playing.getAutoTransposeOffset (transposeStepOf (playing)), playing);
        else if (playing.auto_trans_ignore_when_off)
            applyOffset (b, 0.0f, playing);
    }
}

void DroneSequencer::applyOffset (Block& b, float offset, const DroneSequence& s) noexcept
{
    b.transposeChange += offset - transpose_offset;
    b.transposeChanged = b.transposeChanged || offset != transpose_offset;
    transpose_offset = offset;

    if (! s.auto_trans_lock_key)
        key = keyOf (b.baseKey, offset);
}

void DroneSequencer::publishKey (const Block& b) noexcept
{
    const float offset = b.playing->auto_trans_lock_key ? 0.0f : transpose_offset;
    key = keyOf (b.baseKey, offset);
    sharp = b.hasKeyChange && b.keyChange.sharp;
    minor = b.hasKeyChange && b.keyChange.minor;

    if (b.hasKeyChange && b.keyChange.temp_over == 1)
        use_temperament = false;
    else if (b.hasKeyChange && b.keyChange.temp_over == 2)
        use_temperament = true;
}

void DroneSequencer::updateSlots (Block& b, const DroneTriggerCallbacks& callbacks) noexcept
{
    const auto& playing = *b.playing;
    const double startBeats = b.start.absoluteBeats (b.X);
    const double endBeats = b.end.absoluteBeats (b.X);

    const auto first = playing.notes.begin();
    const bool startsAtFirstNote = first != playing.notes.end()
                                && first->first.absoluteBeats (b.X) == startBeats;
    const auto inWindow = playing.firstNoteAtOrAfter (b.start, b.X);

    // A block that ends exactly on the loop end leaves the new pass to the next block, which
    // starts at the loop start and restarts the transposed notes itself; restarting them here
    // too would sound each of them twice.
    const bool endsOnLoopEnd = endBeats == 0.0 && startBeats < 0.0;

    // Every slot was started in an earlier block, so in the block that crosses into a new pass
    // all of them belong to the old pass. Notes end there (the new pass starts its own); only
    // drones are held across, since positions folded into the loop cannot tell the passes
    // apart and an old note would otherwise sound on beside its new instance.
    const bool crossesLoopStart = startBeats < 0.0 && endBeats >= 0.0;
    const bool windowHoldsNotes = inWindow != playing.notes.end() && inWindow->first.absoluteBeats (b.X) < endBeats;

    for (auto& slot : slots)
    {
        if (slot.isFree())
            continue;

        const double slotStart = slot.position.absoluteBeats (b.X);
        const double slotLength = slot.note.lengthInBeats (b.X);
        const double slotEnd = slotStart + slotLength;
        const bool ignoresTransposition = slot.note.fermata && playing.auto_trans_ignore_fermata;
        const float offset = ignoresTransposition ? 0.0f : transpose_offset;

        const bool restart = startsAtFirstNote && windowHoldsNotes
                          && (! slot.note.fermata || offset != 0.0f || b.presetChange);

        if (b.countInEnded || restart || (crossesLoopStart && ! slot.note.fermata)
            || endBeats > slotEnd || endBeats < slotStart)
        {
            stopSlot (slot, callbacks);
            continue;
        }

        if (b.transposeChanged && ! ignoresTransposition && ! endsOnLoopEnd)
        {
            if (callbacks.stop)
                callbacks.stop (slot.voice);

            const float pitch = temper (std::nearbyint (slot.note.note) + b.transposeChange);
            const int voice = callbacks.start ? callbacks.start (pitch, slot.levelDb, 1.0f) : -1;

            if (voice < 0)
            {
                slot = DroneNoteSlot {};
                continue;
            }

            slot.voice = voice;
            slot.note.note = pitch;
            continue;
        }

        // Level envelope. The ramp over the whole note serves only notes without a middle
        // level: with one, a whole-note ramp in the half that has no ramp of its own would make
        // the level jump at the middle.
        const auto& n = slot.note;
        const double f = slotLength > 0.0 ? (endBeats - slotStart) / slotLength : 0.0;
        const float from = n.velocity >= 0.0f ? n.velocity : 1.0f;
        float v = -1.0f;

        if (n.midVelocity >= 0.0f && std::abs (n.midVelocity - from) > 0.00001f && f < 0.5)
            v = from + (n.midVelocity - from) * (float) (f / 0.5);
        else if (n.midVelocity >= 0.0f && n.endVelocity >= 0.0f && std::abs (n.endVelocity - n.midVelocity) > 0.00001f && f >= 0.5)
            v = n.midVelocity + (n.endVelocity - n.midVelocity) * (float) ((f - 0.5) / 0.5);
        else if (n.midVelocity < 0.0f && n.endVelocity >= 0.0f && std::abs (n.endVelocity - from) > 0.00001f)
            v = from + (n.endVelocity - from) * (float) f;
        else if (b.dynamicsLevel >= 0.0f)
            v = b.dynamicsLevel;

        if (v >= 0.0f)
        {
            const float db = velocityToDb (juce::jlimit (0.0f, 1.0f, v));
            if (std::abs (db - slot.levelDb) > 0.0000001f)
                slot.levelDb = db;
        }
    }
}

void DroneSequencer::startNotes (Block& b, const DroneTriggerCallbacks& callbacks) noexcept
{
    const auto& playing = *b.playing;
    const auto last = playing.firstNoteAtOrAfter (b.end, b.X);
    const bool waitForCountIn = ! b.countInDroneMode && (count_in_pending || b.countInNext);

    // Every beat of the count-in has been played: it ends with the next sample, so the
    // count-in drone starts nothing more.
    if (b.countInDroneMode && b.countInOver)
        return;

    for (auto it = playing.firstNoteAtOrAfter (b.start, b.X); it != last && it != playing.notes.end(); ++it)
    {
        // Plain references, not a structured binding: the lambda below captures them.
        const SequencePosition& position = it->first;
        const SequenceNote& note = it->second;

        if (note.isRest() || note.muted)
            continue;

        if (waitForCountIn)
            break;

        const float pitch = temper (note.note + b.offsetFor (note, transpose_offset));

        SequencePosition folded { positiveMod (position.bar, loop_bars), positiveFmod (position.beat, b.X) };

        auto sameDrone = [&] (const DroneNoteSlot& s)
        {
            return ! s.isFree() && s.note.fermata && note.fermata && s.position == folded
                && s.note.note == pitch && s.note.lenBar == note.lenBar && s.note.lenBeat == note.lenBeat;
        };

        if (note.fermata && std::any_of (slots.begin(), slots.end(), sameDrone))
            continue;

        // Never start a tone without a slot to stop it from later.
        auto freeSlot = std::find_if (slots.begin(), slots.end(), [] (const DroneNoteSlot& s) { return s.isFree(); });

        if (freeSlot == slots.end() || ! callbacks.start)
            continue;

        const float velocity = note.velocity >= 0.0f ? note.velocity
                             : b.dynamicsLevel >= 0.0f ? b.dynamicsLevel : 1.0f;
        const float levelDb = velocityToDb (velocity);
        const int voice = callbacks.start (pitch, levelDb, velocity);

        if (voice < 0)
            continue;

        freeSlot->voice = voice;
        freeSlot->position = folded;
        freeSlot->note = note;
        freeSlot->note.note = pitch;
        freeSlot->levelDb = levelDb;
    }
}

} // namespace QuorAudio
