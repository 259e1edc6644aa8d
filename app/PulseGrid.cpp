// The pulse grid of a meter code and a subdivision code: a pure table lookup.
#include "app/PulseGrid.h"
#include "audio/metronome/MetronomeMeterMapInfo.h"

#include <initializer_list>

namespace
{
using MeterClass = PulseGrid::MeterClass;

// One subdivision: the code it is looked up by, the pulses in a beat and the zero-based positions
// among them that rest. Row 112, for instance, has three pulses and rests pulse 2, so each beat
// sounds twice and then pauses. The list does not own its numbers, so rows belong in static tables
// like those below; a row built as a temporary and kept would point at numbers that no longer
// exist.
struct SubdivisionRow
{
    int code;
    int pulses;
    std::initializer_list<int> rests;
};

// Subdivisions whose pulses and rests are the same in every meter class.
const SubdivisionRow commonSubdivisions[] = {
    { 100, 1, {} }, { 102, 1, {} }, { 104, 1, {} }, { 105, 1, {} },
    { 106, 2, {} }, { 107, 2, { 0 } },
    { 110, 3, {} }, { 112, 3, { 2 } }, { 113, 3, { 1 } }, { 114, 3, { 0 } }, { 115, 3, { 0, 1 } },
    { 159, 2, { 0 } }, { 160, 4, {} },
    { 218, 4, { 0, 2 } }, { 219, 4, { 3 } }, { 220, 4, { 1 } }, { 221, 4, { 1, 2 } },
    { 222, 4, { 2, 3 } }, { 223, 4, { 2 } }, { 224, 4, { 0, 2, 3 } }, { 225, 4, { 0, 1, 3 } },
    { 226, 4, { 0, 1, 2 } }, { 228, 4, { 0 } },
    { 300, 3, {} }, { 301, 3, { 1 } }, { 302, 3, { 0 } }, { 303, 3, { 2 } }, { 306, 3, { 0, 1 } },
    { 310, 6, {} }, { 311, 6, { 1, 4 } }, { 312, 6, { 0, 3 } }, { 313, 6, { 2, 5 } },
    { 314, 6, { 0, 1, 3, 4 } },
    { 460, 1, {} }, { 465, 1, {} }, { 468, 1, {} },
    { 504, 8, {} }, { 505, 1, {} },
    { 518, 8, { 0, 2, 4, 6 } }, { 519, 8, { 3, 7 } }, { 520, 8, { 1, 5 } }, { 521, 8, { 1, 2, 5, 6 } },
    { 522, 8, { 2, 3, 6, 7 } }, { 523, 8, { 2, 6 } }, { 524, 8, { 0, 2, 3, 4, 6, 7 } },
    { 525, 8, { 0, 1, 3, 4, 5, 7 } }, { 526, 8, { 0, 1, 2, 4, 5, 6 } },
    { 602, 8, { 4, 5, 6, 7 } },
    { 700, 5, {} }, { 701, 5, {} }, { 710, 7, {} }, { 711, 7, {} }, { 720, 9, {} }, { 721, 9, {} },
};

// Subdivisions whose result depends on the meter class: x/2 and x/4, eighth-based, x/16.
struct ClassSubdivisionRow
{
    // One subdivision code with a separate result for each kind of beat. Code 216 gives 4 pulses
    // in the quarters column, 2 in the eighths column and 1 in the sixteenths column, as the beat
    // itself gets shorter.
    int code;
    SubdivisionRow quarters, eighths, sixteenths;  // the code field of each is unused
};

// No code here is also in commonSubdivisions. build searches that table first and stops at a
// match, so a code listed in both would never reach its row here.
const ClassSubdivisionRow classSubdivisions[] = {
    { 158, { 0, 2, {} }, { 0, 1, {} }, { 0, 2, {} } },
    { 216, { 0, 4, {} }, { 0, 2, {} }, { 0, 1, {} } },
    { 217, { 0, 4, { 1, 2 } }, { 0, 2, { 0, 1, 2 } }, { 0, 4, { 1, 2 } } },
    { 400, { 0, 2, {} }, { 0, 1, {} }, { 0, 2, {} } },
    { 401, { 0, 3, { 1 } }, { 0, 1, { 1 } }, { 0, 3, { 1 } } },
    { 402, { 0, 3, { 1 } }, { 0, 1, { 1 } }, { 0, 3, { 1 } } },
    { 450, { 0, 6, {} }, { 0, 3, {} }, { 0, 6, {} } },
    { 451, { 0, 6, { 1, 4 } }, { 0, 3, { 1, 4 } }, { 0, 6, { 1, 4 } } },
    { 452, { 0, 6, { 0, 3 } }, { 0, 3, { 0, 3 } }, { 0, 6, { 0, 3 } } },
    { 453, { 0, 6, { 2, 5 } }, { 0, 3, { 2, 5 } }, { 0, 6, { 2, 5 } } },
    { 454, { 0, 6, { 0, 1, 3, 4 } }, { 0, 3, { 0, 1, 3, 4 } }, { 0, 6, { 0, 1, 3, 4 } } },
    { 500, { 0, 4, {} }, { 0, 2, {} }, { 0, 4, {} } },
    { 501, { 0, 1, {} }, { 0, 2, { 1 } }, { 0, 1, {} } },
    { 502, { 0, 1, {} }, { 0, 2, {} }, { 0, 1, {} } },
    { 503, { 0, 1, {} }, { 0, 2, { 0 } }, { 0, 1, {} } },
    { 600, { 0, 8, {} }, { 0, 4, {} }, { 0, 2, {} } },
    { 601, { 0, 8, { 0, 1, 2, 3 } }, { 0, 8, { 0, 1, 2, 3 } }, { 0, 2, { 0, 1, 2, 3 } } },
    { 603, { 0, 1, {} }, { 0, 1, {} }, { 0, 2, {} } },
    { 604, { 0, 1, {} }, { 0, 1, {} }, { 0, 2, { 0 } } },
    { 620, { 0, 1, {} }, { 0, 1, {} }, { 0, 3, {} } },
    { 621, { 0, 1, {} }, { 0, 1, {} }, { 0, 3, { 0 } } },
    { 622, { 0, 1, {} }, { 0, 1, {} }, { 0, 3, { 1 } } },
    { 623, { 0, 1, {} }, { 0, 1, {} }, { 0, 3, { 2 } } },
    { 624, { 0, 1, {} }, { 0, 1, {} }, { 0, 3, { 0, 1 } } },
    { 650, { 0, 16, {} }, { 0, 8, {} }, { 0, 4, {} } },
};

// Eighth-based meters: group accents and the silent beats that the subdivisions
// 105 "DotQuarter", 401 "E R E" and 402 "E R E E R" give.
struct EighthMeterRow
{
    // Beats count from 0 within the bar. Beat 0 is in none of the lists: it always starts the bar
    // and is never silenced by a subdivision.
    int code;
    std::initializer_list<int> groupAccents, silentDotQuarter, silentERE, silentERER;
};

// This table also decides which codes are eighth-based, because classOf searches it. Rows 418 and
// 419 carry empty lists but still put their codes in that class. Meter and subdivision codes are
// numbered separately: 400 to 402 occur as both, and the two must not be mixed up. A new row also
// needs a beat count from beatsPerBarForMeterCode.
const EighthMeterRow eighthMeters[] = {
    { 300, {}, { 1, 2 }, { 1 }, { 1 } },
    { 301, { 3 }, { 1, 2, 4, 5 }, { 1, 4 }, { 1, 4 } },
    { 302, { 3, 6 }, { 1, 2, 4, 5, 7, 8 }, { 1, 4, 7 }, { 1, 4, 7 } },
    { 303, { 3, 6, 9 }, { 1, 2, 4, 5, 7, 8, 10, 11 }, { 1, 4, 7, 10 }, { 1, 4, 7, 10 } },
    { 396, {}, { 1, 3, 4 }, { 3 }, { 1, 3 } },
    { 398, {}, { 1, 2, 4, 6 }, { 1 }, { 1, 4, 6 } },
    { 400, { 3 }, { 1, 2, 4 }, { 1 }, { 1, 4 } },
    { 401, { 2 }, { 1, 3, 4 }, { 3 }, { 1, 3 } },
    { 402, { 3, 5 }, { 1, 2, 4, 6 }, { 1 }, { 1, 4, 6 } },
    { 403, { 2, 4 }, { 1, 3, 5, 6 }, { 5 }, { 1, 3, 5 } },
    { 404, { 2, 5 }, { 1, 3, 4, 6 }, { 3 }, { 1, 3, 6 } },
    { 405, { 2, 4, 6 }, { 1, 3, 5, 7, 8 }, { 7 }, { 1, 3, 5, 7 } },
    { 406, { 2, 4, 7 }, { 1, 3, 5, 6, 8 }, { 5 }, { 1, 3, 5, 8 } },
    { 407, { 2, 5, 7 }, { 1, 3, 4, 6, 8 }, { 3 }, { 1, 3, 6, 8 } },
    { 408, { 3, 5, 7 }, { 1, 2, 4, 6, 8 }, { 1 }, { 1, 4, 6, 8 } },
    { 418, {}, {}, {}, {} },
    { 419, {}, {}, {}, {} },
    { 420, {}, { 1, 3 }, { 3 }, { 1, 3 } },
    { 430, {}, { 1, 2, 4, 5, 7 }, { 1, 4, 7 }, { 1, 4, 7 } },
    { 450, {}, { 1, 2, 4, 5, 7, 9 }, { 1 }, { 1, 4, 7, 9 } },
    { 460, {}, { 1, 2, 4, 5, 7, 8, 10, 11 }, { 1 }, { 1, 4, 7, 10 } },
    { 462, {}, { 1, 2, 4, 5, 7, 8, 10, 11, 13, 14 }, { 1 }, { 1, 4, 7, 10, 13 } },
    { 463, {}, { 1, 2, 4, 5, 7, 8, 10, 11, 13, 14 }, { 1 }, { 1, 4, 7, 10, 13 } },
    { 464, {}, { 1, 2, 4, 5, 7, 8, 10, 11, 13, 14 }, { 1 }, { 1, 4, 7, 10, 13 } },
    { 465, {}, { 1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17 }, { 1 }, { 1, 4, 7, 10, 13, 16 } },
};

// The pulse count is replaced, but rests are only added to those the grid already holds.
void applySubdivision (PulseGrid& grid, const SubdivisionRow& row)
{
    grid.pulsesPerBeat = row.pulses;
    grid.rests.insert (row.rests.begin(), row.rests.end());
}
} // namespace

// The three ranges and the codes in eighthMeters do not overlap, so the order of the tests does
// not affect the result.
PulseGrid::MeterClass PulseGrid::classOf (int code) noexcept
{
    if (code >= 100 && code <= 115) return MeterClass::halves;
    if (code >= 200 && code <= 215) return MeterClass::quarters;
    if (code >= 501 && code <= 516) return MeterClass::sixteenths;

    for (const auto& row : eighthMeters)
        if (row.code == code)
            return MeterClass::eighths;
    return MeterClass::none;
}

// Nothing is cleared first, so a grid filled once before keeps its old rests, accents and silent
// beats; pass a fresh one for each pair of codes. Example: meter 301 with subdivision 105 gets one
// pulse per beat from the common table, note factor 3, a group accent on beat 3 and silence on
// beats 1, 2, 4 and 5, which leaves beats 0 and 3 clicking.
void PulseGrid::build (PulseGrid& grid, int meterCode, int subdivisionCode)
{
    const auto meterClass = PulseGrid::classOf (meterCode);

    // 1. Subdivision: pulses per beat and rests.
    bool found = false;
    for (const auto& row : commonSubdivisions)
        if (row.code == subdivisionCode)
        {
            applySubdivision (grid, row);
            found = true;
            break;
        }

    // Without a meter class there is no column to choose, so such a subdivision leaves the pulses
    // and rests as the caller set them. Subdivisions from the common table apply even to an
    // unknown meter.
    if (! found && meterClass != MeterClass::none)
        for (const auto& row : classSubdivisions)
            if (row.code == subdivisionCode)
            {
                // Halves and quarters share the last column; the class none cannot get here.
                applySubdivision (grid, meterClass == MeterClass::eighths      ? row.eighths
                                        : meterClass == MeterClass::sixteenths ? row.sixteenths
                                                                               : row.quarters);
                break;
            }

    // 2. Meter: beats per bar and the note factor.
    switch (meterClass)
    {
        // Code 100 means 1 beat and 115 means 16; the quarters below run the same way from 200 to
        // 215.
        case MeterClass::halves:   grid.beatsPerBar = meterCode - 99; break;
        case MeterClass::quarters: grid.beatsPerBar = meterCode - 199; break;
        case MeterClass::eighths:
        case MeterClass::sixteenths:
            // These codes do not follow a simple offset, so the beat count comes from the
            // metronome's own meter lookup.
            grid.beatsPerBar = QuorAudio::beatsPerBarForMeterCode (meterCode);
            grid.noteFactor = 3.0f;
            break;
        case MeterClass::none: break;
    }

    // 3. Eighth-based meters: group accents and the silent beats of grouped subdivisions.
    if (meterClass == MeterClass::eighths)
        for (const auto& row : eighthMeters)
            if (row.code == meterCode)
            {
                grid.groupAccents.insert (row.groupAccents.begin(), row.groupAccents.end());
                // The other subdivisions silence no beats and get an empty list. Choosing a list
                // copies only a view of it; the numbers stay in the static table, so they are
                // still there for the insert below.
                const auto& silent = subdivisionCode == 105 ? row.silentDotQuarter
                                   : subdivisionCode == 401 ? row.silentERE
                                   : subdivisionCode == 402 ? row.silentERER
                                                            : std::initializer_list<int> {};
                grid.silentBeats.insert (silent.begin(), silent.end());
                break;
            }
}
