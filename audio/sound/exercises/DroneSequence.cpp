/*
 * Edits and queries a sequence of notes, key changes and dynamics stored in maps ordered by
 * position, and works out how far each repeat is transposed. Positions are compared as absolute
 * beats for the given beatsPerBar, because two different keys can name the same beat; callers must
 * therefore pass the same beatsPerBar throughout. Edits keep held notes (fermatas) from running
 * past the next one, and lookups walk the ordered maps and stop once they pass the requested beat.
 */
#include "audio/sound/exercises/DroneSequence.h"

#include "audio/metronome/engine/MetronomeMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace QuorAudio
{

namespace
{
    SequencePosition normalised (SequencePosition p, int beatsPerBar) noexcept
    {
        p.addBeats (0.0, beatsPerBar);
        return p;
    }

    using MetronomeMath::positiveMod;
}

// Returns end() when no note starts at or after the position. Stepping back from the lower bound
// also makes it the first of several notes on the same beat.
DroneSequence::NoteMap::const_iterator DroneSequence::firstNoteAtOrAfter (SequencePosition position, int beatsPerBar) const
{
    const double target = position.absoluteBeats (beatsPerBar);
    auto it = notes.lower_bound (normalised (position, beatsPerBar));

    // Keys that were not stored normalised can sit just before the search key.
    while (it != notes.begin() && std::prev (it)->first.absoluteBeats (beatsPerBar) >= target)
        --it;

    return it;
}

// Ignores a note whose beat, pitch and fermata flag match a stored one. An ordinary note keeps its
// given length; a fermata's length is replaced by one derived from its neighbours.
void DroneSequence::addNote (SequencePosition position, SequenceNote note, int beatsPerBar)
{
    const double at = position.absoluteBeats (beatsPerBar);

    for (auto it = firstNoteAtOrAfter (position, beatsPerBar);
         it != notes.end() && it->first.absoluteBeats (beatsPerBar) == at; ++it)
        if (it->second.fermata == note.fermata && it->second.note == note.note)
            return;

    if (! note.fermata)
    {
        notes.emplace_hint (notes.upper_bound (position), position, note);
        return;
    }

    // Without a later fermata the note stays open. With one at beat 8, a fermata added at beat 4
    // gets 4 beats.
    note.lenBar = 0;
    note.lenBeat = openFermataBeats;

    for (auto it = firstNoteAtOrAfter (position, beatsPerBar); it != notes.end(); ++it)
    {
        if (! it->second.fermata)
            continue;

        const double other = it->first.absoluteBeats (beatsPerBar);

        if (other > at)
        {
            note.lenBeat = other - at;
        }
        else
        {
            // A fermata on the same beat is part of the same held chord, so the new one takes over
            // its length and they end together.
            note.lenBar = it->second.lenBar;
            note.lenBeat = it->second.lenBeat;
        }
        break;
    }

    notes.emplace_hint (notes.upper_bound (position), position, note);

    // Earlier fermatas that would sound past the new one are cut to end where it starts: one held
    // from beat 0 to 8 becomes 4 beats long when another is added at 4.
    for (auto& [pos, held] : notes)
    {
        const double start = pos.absoluteBeats (beatsPerBar);

        if (start >= at)
            break;

        if (held.fermata && start + held.lengthInBeats (beatsPerBar) > at)
        {
            held.lenBar = 0;
            held.lenBeat = at - start;
        }
    }
}

bool DroneSequence::getKeyChangeAt (SequencePosition position, int beatsPerBar, KeyChange& result) const
{
    if (key_changes.empty())
        return false;

    const double at = position.absoluteBeats (beatsPerBar);
    // Before the first change, the first change already applies, so a lone change at beat 8 also
    // answers for beat 0.
    const KeyChange* found = &key_changes.begin()->second;

    for (const auto& [pos, change] : key_changes)
    {
        if (pos.absoluteBeats (beatsPerBar) > at)
            break;

        found = &change;
    }

    result = *found;
    return true;
}

void DroneSequence::setKeyChangeAt (SequencePosition position, int beatsPerBar, const KeyChange& change)
{
    const double at = position.absoluteBeats (beatsPerBar);

    for (auto& [pos, existing] : key_changes)
    {
        if (pos.absoluteBeats (beatsPerBar) == at)
        {
            existing = change;
            return;
        }
    }

    // A change equal to the key already in force is not stored, since lookups would give the same
    // answer without it.
    KeyChange inForce;

    if (getKeyChangeAt (position, beatsPerBar, inForce) && inForce == change)
        return;

    key_changes[position] = change;
}

bool DroneSequence::getDynamicAt (SequencePosition position, int beatsPerBar, DynamicChange& result, float& level) const
{
    const double at = position.absoluteBeats (beatsPerBar);
    const DynamicChange* found = nullptr;
    double start = 0.0;

    for (const auto& [pos, change] : dynamics)
    {
        const double p = pos.absoluteBeats (beatsPerBar);

        if (p > at)
            break;

        found = &change;
        start = p;
    }

    if (found == nullptr)
        return false;

    result = *found;
    level = found->value;

    // Inside the ramp the level moves linearly: from 40 to 80 over 4 beats, it is 60 after 2.
    // Requiring a positive duration also prevents a division by zero.
    if (found->duration > 0.0 && at >= start && at < start + found->duration)
        level = (float) (found->value + (at - start) / found->duration * (found->endvalue - found->value));

    return true;
}

// The last non-fermata note in map order decides the length. With 4 beats per bar, a 2-beat note
// at bar 2, beat 3 gives 4 bars and 16 beats, or 13 beats when pos_mode is 1; bars is 4 either
// way.
double DroneSequence::getLengthInBeats (int beatsPerBar, int& bars) const
{
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
    {
        if (it->second.fermata)
            continue;

        const auto& pos = it->first;
        const auto& n = it->second;
        const float perBar = (float) beatsPerBar;

        // Rounding to float before ceil absorbs tiny errors in the beat sums that would otherwise
        // add a whole bar.
        const double span = (double) std::ceil ((float) (pos.beat + n.lenBeat) / perBar + (float) n.lenBar);
        bars = (int) juce::jlimit (-1.0e9, 1.0e9, pos.bar + span);

        if (pos_mode == 1)
        {
            const double end = (pos.bar + n.lenBar) * (double) beatsPerBar + pos.beat + n.lenBeat;
            return (double) std::ceil ((float) end);
        }

        return (double) bars * beatsPerBar;
    }

    bars = 0;
    return 0.0;
}

float DroneSequence::getAutoTransposeOffset (int repeatIndex) const
{
    // The limits come from imported files: keep the products in range.
    const std::int64_t octaves = std::clamp (auto_trans_octlimit, -1000, 1000);

    switch (auto_trans_mode)
    {
        case 1:
        {
            // A value of 5 over 2 octaves gives 24 / 5 = 4 steps: 0, 5, 10, 15, then 0 again. A
            // negative value runs downwards, and the lower bound of 1 avoids dividing by zero.
            std::int64_t steps = 12 * octaves / std::max<std::int64_t> (1, std::abs ((std::int64_t) auto_trans_value));

            if (auto_trans_countlimit > 0 && auto_trans_countlimit < steps)
                steps = auto_trans_countlimit;

            if (steps <= 0)
                return 0.0f;

            return (float) (positiveMod<std::int64_t> (repeatIndex, steps) * auto_trans_value);
        }

        case 2:
        {
            const auto& asc = auto_trans_scale.intervals;
            const auto& desc = auto_trans_scale.descIntervals;
            const auto n = (std::int64_t) asc.size();

            if (n < 2)
                return 0.0f;

            // The last interval spans the octave and counts as the next octave's first degree.
            // Intervals 0, 400, 700, 1200 over one octave give k = 3 and a cycle of 4, where the
            // extra step reaches the top: 0, 4, 7, 12.
            const std::int64_t k = n - 1;
            std::int64_t cycle = k * octaves + 1;

            if (auto_trans_countlimit > 0 && auto_trans_countlimit < cycle)
                cycle = auto_trans_countlimit;

            if (cycle <= 0)
                return 0.0f;

            const auto i = positiveMod<std::int64_t> (repeatIndex, cycle);
            const auto octave = i / k;
            const auto degree = (size_t) (i % k);
            const double whole = (double) octave * asc.back() * 0.01;

            // Only the sign of auto_trans_value matters here: it picks the ascending or descending
            // intervals.
            if (auto_trans_value >= 0)
                return (float) (asc[degree] * 0.01 + whole);

            if (degree >= desc.size())
                return 0.0f;

            return (float) (-(desc[degree] * 0.01) - whole);
        }

        case 3:
        {
            std::int64_t i = repeatIndex;

            if (auto_trans_countlimit > 0)
                i = positiveMod<std::int64_t> (i, auto_trans_countlimit);

            const std::int64_t range = 12 * octaves;

            if (range <= 0)
                return 0.0f;

            // Moves in fifths folded into the range: one octave gives 0, 7, 2, 9, 4 and so on,
            // visiting all 12 semitones before repeating.
            const auto offset = (float) positiveMod<std::int64_t> (i * 7, range);
            return auto_trans_value < 0 ? -offset : offset;
        }

        default:
            return 0.0f;
    }
}

} // namespace QuorAudio
