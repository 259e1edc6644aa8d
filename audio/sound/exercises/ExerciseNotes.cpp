/*
 * Turns numeric exercise codes into note data: rhythm patterns, harmonic-series pitches and key
 * signatures. A rhythm code is looked up as a list of sounding and silent elements measured in
 * quarters, which is then rescaled to beats and given a pitch. The harmonic and key functions read
 * fixed tables of semitone offsets and accidental counts. Nothing here keeps state between calls,
 * and codes or indices outside the tables yield a neutral result instead of an error.
 */
#include "audio/sound/exercises/ExerciseNotes.h"

#include <array>
#include <cstdlib>
#include <initializer_list>

namespace QuorAudio
{

namespace
{
    // One element of a rhythm pattern: its length in quarters and whether it sounds.
    struct Element { double quarters; bool sounds; };

    // Lengths in quarters: three thirds or six sixths fill one quarter.
    constexpr double third = 1.0 / 3.0;
    constexpr double sixth = 1.0 / 6.0;

    std::vector<Element> quarterGrid (std::initializer_list<bool> sounding)
    {
        std::vector<Element> out;
        for (auto s : sounding)
            out.push_back ({ 0.25, s });
        return out;
    }

    std::vector<Element> tripletGrid (std::initializer_list<bool> sounding)
    {
        std::vector<Element> out;
        for (auto s : sounding)
            out.push_back ({ third, s });
        return out;
    }

    // Codes 0 to 6 give a single sounding note of that length; every other listed code fills
    // exactly one quarter, so a new pattern should add up to 1.0 as well. An unlisted code gives
    // an empty pattern.
    std::vector<Element> patternFor (int code)
    {
        constexpr bool n = true, r = false;

        switch (code)
        {
            case 0:   return { { 4.0, n } };
            case 1:   return { { 2.0, n } };
            case 2:   return { { 1.0, n } };
            case 3:   return { { 0.5, n } };
            case 4:   return { { third, n } };
            case 5:   return { { 0.25, n } };
            case 6:   return { { sixth, n } };
            case 158: return { { 0.5, n }, { 0.5, n } };
            case 159: return { { 0.5, r }, { 0.5, n } };
            case 161: return { { 0.5, n }, { 0.5, r } };
            case 170: return { { 0.75, n }, { 0.25, r } };
            case 216: return quarterGrid ({ n, n, n, n });
            case 218: return quarterGrid ({ r, n, r, n });
            case 219: return quarterGrid ({ n, n, n, r });
            case 220: return quarterGrid ({ n, r, n, n });
            case 221: return quarterGrid ({ n, r, r, n });
            case 222: return quarterGrid ({ n, n, r, r });
            case 223: return quarterGrid ({ n, n, r, n });
            case 224: return quarterGrid ({ r, n, r, r });
            case 225: return quarterGrid ({ r, r, n, r });
            case 226: return quarterGrid ({ r, r, r, n });
            case 227: return quarterGrid ({ n, r, r, r });
            case 300: return tripletGrid ({ n, n, n });
            case 301: return tripletGrid ({ n, r, n });
            case 302: return tripletGrid ({ r, n, n });
            case 303: return tripletGrid ({ n, n, r });
            case 304: return tripletGrid ({ n, r, r });
            case 305: return tripletGrid ({ r, n, r });
            case 306: return tripletGrid ({ r, r, n });
            case 307: return { { 2.0 * third, n }, { third, r } };
            case 550: return { { 0.5, n }, { 0.25, n }, { 0.25, n } };
            case 551: return { { 0.25, n }, { 0.25, n }, { 0.5, n } };
            case 552: return { { 0.25, n }, { 0.5, n }, { 0.25, n } };
            case 553: return { { 0.75, n }, { 0.25, n } };
            case 554: return { { 0.25, n }, { 0.75, n } };
            case 555: return { { 2.0 * third, n }, { third, n } };
            case 556: return { { third, n }, { 2.0 * third, n } };
            default:  return {};
        }
    }
}

// The default covers code 2 and also the one-quarter patterns, whose total is 1.0. An unknown code
// gets 1.0 too, although patternFor() returns nothing for it.
double ExerciseNotes::noteLengthInQuarters (int code) noexcept
{
    switch (code)
    {
        case 0:  return 4.0;
        case 1:  return 2.0;
        case 3:  return 0.5;
        case 4:  return third;
        case 5:  return 0.25;
        case 6:  return sixth;
        default: return 1.0;
    }
}

// unit is the length of one beat in quarters and must not be zero. With unit 0.5, code 170 becomes
// a note of 1.5 beats followed by a rest of 0.5.
std::vector<SequenceNote> ExerciseNotes::buildNoteLengthPattern (int code, double unit, float pitch)
{
    std::vector<SequenceNote> out;

    for (const auto& e : patternFor (code))
    {
        SequenceNote n;
        // A rest stays in the list with pitch -1, so its length still delays the notes after it.
        n.note = e.sounds ? pitch : -1.0f;
        n.lenBeat = e.quarters / unit;
        out.push_back (n);
    }

    return out;
}

// partial counts from 0, the fundamental: 2 is the third harmonic, 19 semitones up. Offsets are
// whole semitones, and an index outside 0 to 15 gives 0, the same as the fundamental.
int ExerciseNotes::harmonicOffset (int partial) noexcept
{
    static constexpr std::array<int, 16> offsets { 0, 12, 19, 24, 28, 31, 34, 36, 38, 40, 42, 43, 44, 46, 47, 48 };
    return partial >= 0 && partial < (int) offsets.size() ? offsets[(size_t) partial] : 0;
}

// Appends to pitches without clearing it and returns how many were added.
int ExerciseNotes::buildHarmonicSeriesNotes (float fundamental, const std::vector<int>& partials,
                                             bool intermediate, std::vector<float>& pitches)
{
    const auto before = pitches.size();

    if (partials.size() < 2)
        return 0;

    if (! intermediate)
    {
        for (auto p : partials)
            pitches.push_back (fundamental + (float) harmonicOffset (p));

        return (int) (pitches.size() - before);
    }

    for (size_t i = 0; i + 1 < partials.size(); ++i)
    {
        const int a = partials[i], b = partials[i + 1];
        const int step = b >= a ? 1 : -1;
        // Each pair leaves out its end, because the next pair begins with it; only the last pair
        // adds its own. Partials 0, 2, 1 thus give 0, 1, 2, 1, with no turning point doubled.
        const bool lastPair = i + 2 == partials.size();

        for (int p = a; p != b; p += step)
            pitches.push_back (fundamental + (float) harmonicOffset (p));

        if (lastPair)
            pitches.push_back (fundamental + (float) harmonicOffset (b));
    }

    return (int) (pitches.size() - before);
}

// Positive results count sharps, negative ones flats: key 2 gives 2 in major and -1 in minor.
int ExerciseNotes::keySignature (int key, bool minor) noexcept
{
    static constexpr std::array<int, 12> majorKeys { 0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5 };
    // Not simply the major table shifted by three semitones: entries 3 and 8 use the flat
    // spelling, -6 and -7, where the relative major entries hold 6 and 5.
    static constexpr std::array<int, 12> minorKeys { -3, 4, -1, -6, 1, -4, 3, -2, -7, 0, -5, 2 };

    const int pc = key % 12;

    // The remainder takes the sign of key, so a negative one must not reach the tables. Key -1
    // returns 0 here, while -12 leaves remainder 0 and is looked up normally.
    if (pc < 0)
        return 0;

    return minor ? minorKeys[(size_t) pc] : majorKeys[(size_t) pc];
}

} // namespace QuorAudio
