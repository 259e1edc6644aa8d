// Which octave the tuner reads when a tone's partials fit more than one period.

#include "TunerTestSupport.h"

#include <gtest/gtest.h>

using namespace tunertest;

namespace
{
struct OctaveReading
{
    int frames = 0;      // frames after the first full frame
    int wrong = 0;       // of them, unpitched or more than half a semitone off
    double worstCents = 0.0;
};

OctaveReading readFrames (const juce::AudioBuffer<float>& tone, double rate, double hz)
{
    auto tuner = makeOfflineTuner (rate);
    feed (*tuner, tone, rate);

    const auto points = rawPoints (*tuner);
    OctaveReading r;
    for (size_t i = 4; i < points.size(); ++i)   // from the first frame that is all signal
    {
        ++r.frames;
        const double cents = 100.0 * (points[i].note - exactNote (hz));
        if (points[i].note <= 0.0f || std::abs (cents) > 50.0)
            ++r.wrong;
        else
            r.worstCents = std::max (r.worstCents, std::abs (cents));
    }
    return r;
}

float fromDb (float db)  { return std::pow (10.0f, db / 20.0f); }

/** An organ note with a rank sounding a fifth above: partials at 1, 1.5, 2, 3 and 4 times
    the note, built as the harmonics 2, 3, 4, 6 and 8 of half its frequency. */
juce::AudioBuffer<float> organTone (double hz, double rate, float fifthDb, float octaveDb)
{
    const float a = 0.15f / (1.0f + fromDb (fifthDb) + fromDb (octaveDb));   // peaks below full scale
    return harmonicTone (hz / 2.0, rate, (int) rate,
                         { 0.0f, a, a * fromDb (fifthDb), a * fromDb (octaveDb), 0.0f, a * fromDb (-3.0f), 0.0f,
                           a * fromDb (-6.0f) });
}
} // namespace

TEST (TunerOctave, OrganTonesWithAFifthAboveReadInTheirOwnOctave)
{
    // Levels against the note as the rendered church organ shows them: the fifth from
    // 12 dB under the note to 14 dB over it while its ranks beat, the octave from 7 dB
    // under to 10 dB over.
    struct Case { float fifthDb, octaveDb; };
    const Case cases[] = { { -12.0f, 0.5f }, { -6.0f, 4.6f }, { -3.0f, 2.5f }, { 0.0f, -1.0f },
                           { 3.0f, 10.0f }, { 7.0f, -7.0f }, { 14.0f, 3.0f } };
    for (const double rate : { 44100.0, 48000.0 })
        for (const auto& c : cases)
            for (double hz = 500.0; hz <= 2100.0; hz *= 1.19)
            {
                const auto r = readFrames (organTone (hz, rate, c.fifthDb, c.octaveDb), rate, hz);
                EXPECT_EQ (r.wrong, 0) << rate << " Hz rate, " << hz << " Hz, fifth " << c.fifthDb
                                       << " dB, octave " << c.octaveDb << " dB";
                EXPECT_LT (r.worstCents, 1.0) << rate << " Hz rate, " << hz << " Hz";
            }
}

TEST (TunerOctave, AWeakButPresentFundamentalStillReadsAsTheNote)
{
    // Low strings and a bass: the fundamental well under the second harmonic, the odd
    // harmonics above it all present.
    struct Case { double hz; float fundamentalDb; };
    const Case cases[] = { { 41.2, -12.0f }, { 55.0, -15.0f }, { 82.4, -12.0f }, { 110.0, -15.0f },
                           { 146.8, -12.0f }, { 220.0, -10.0f } };
    const double rate = 48000.0;
    for (const auto& c : cases)
    {
        const float a = 0.2f;
        const auto tone = harmonicTone (c.hz, rate, (int) rate,
                                        { a * fromDb (c.fundamentalDb), a, a * 0.8f, a * 0.5f, a * 0.4f, a * 0.3f,
                                          a * 0.2f, a * 0.1f });
        const auto r = readFrames (tone, rate, c.hz);
        EXPECT_EQ (r.wrong, 0) << c.hz << " Hz, fundamental " << c.fundamentalDb << " dB";
        EXPECT_LT (r.worstCents, 1.0) << c.hz << " Hz";
    }
}
