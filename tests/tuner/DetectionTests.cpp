// The analysis: key maxima, note conversion, the clarity, level and range gates.

#include "TunerTestSupport.h"

#include <gtest/gtest.h>

using namespace tunertest;
using QuorAudio::AudioTuner;

TEST (TunerKeyMaxima, FindsOneMaximumPerPositiveLobeAndTheHighest)
{
    struct Case
    {
        std::vector<float> values;
        std::vector<int> positions;
        int best;
    };
    const Case cases[] = {
        // first lobe skipped, then lobes with maxima at 4 and 8 (the higher)
        { { 1.0f, 0.5f, -0.2f, 0.3f, 0.6f, 0.2f, -0.1f, 0.4f, 0.8f, 0.3f, -0.5f, -0.5f }, { 4, 8 }, 8 },
        // two equal maxima: the earlier (shorter lag) is the best
        { { 1.0f, -0.5f, 0.2f, 0.7f, 0.1f, -0.3f, 0.4f, 0.7f, 0.2f, -0.1f, -0.1f, -0.1f }, { 3, 7 }, 3 },
        // within one lobe the larger of two local maxima is its key maximum
        { { 1.0f, -0.1f, 0.3f, 0.5f, 0.4f, 0.6f, 0.2f, -0.2f, -0.2f, -0.2f }, { 5 }, 5 },
        // nothing positive after the first lobe
        { { 1.0f, 0.8f, -0.2f, -0.4f, -0.3f, -0.1f, -0.2f, -0.3f, -0.1f }, {}, 0 },
        // a lobe still open at the end counts too
        { { 1.0f, -0.3f, -0.1f, 0.2f, 0.5f, 0.7f, 0.6f, 0.5f }, { 5 }, 5 },
    };
    for (const auto& c : cases)
    {
        std::vector<int> positions (c.values.size());
        int count = -1;
        const int best = AudioTuner::findKeyMaxima (c.values.data(), (int) c.values.size(), positions.data(), &count);
        ASSERT_EQ (count, (int) c.positions.size());
        for (int i = 0; i < count; ++i)
            EXPECT_EQ (positions[(size_t) i], c.positions[(size_t) i]);
        EXPECT_EQ (best, c.best);
    }
}

TEST (TunerDetection, FrequencyToNoteUsesTheReferenceAndFloorsNonPositiveFrequencies)
{
    AudioTuner tuner (44100.0);
    tuner.stopButlerThread();
    EXPECT_NEAR (tuner.frequencyToNote (440.0), 69.0, 1e-9);
    EXPECT_NEAR (tuner.frequencyToNote (220.0), 57.0, 1e-9);
    EXPECT_LT (tuner.frequencyToNote (0.0), -400.0);
    EXPECT_LT (tuner.frequencyToNote (-5.0), -400.0);
    tuner.referenceFrequency = 442.0;
    EXPECT_NEAR (tuner.frequencyToNote (442.0), 69.0, 1e-9);
}

TEST (TunerDetection, TonesAreDetectedAtEveryDeviceRate)
{
    struct Case { double rate; double hz; };
    const Case cases[] = { { 44100.0, 440.0 }, { 48000.0, 220.0 }, { 96000.0, 110.0 },
                           { 8000.0, 220.0 }, { 8000.0, 440.0 }, { 8000.0, 880.0 } };
    for (const auto& c : cases)
    {
        auto tuner = makeOfflineTuner (c.rate);
        feed (*tuner, harmonicTone (c.hz, c.rate, (int) c.rate, { 0.3f, 0.2f, 0.1f }), c.rate);
        EXPECT_EQ (tuner->frameSize.get(), c.rate > 8000.0 ? 8192 : 4096);
        EXPECT_NEAR (tuner->detectedNote.get(), exactNote (c.hz), 0.01) << c.rate << " " << c.hz;
        EXPECT_NE (tuner->getHarmonicCount(), 0);
        EXPECT_GT (tuner->clarity.get(), 0.9f);
    }
}

TEST (TunerDetection, SilenceAndNoiseCarryNoPitch)
{
    for (double rate : { 48000.0, 8000.0 })
    {
        auto silent = makeOfflineTuner (rate);
        feed (*silent, zvtest::TestSignals::silence ((int) rate), rate);
        EXPECT_EQ (silent->frameLevelDb.get(), -90.0f);
        EXPECT_EQ (silent->getHarmonicCount(), 0);
        EXPECT_EQ (silent->brightness.get(), -1.0f);

        auto noisy = makeOfflineTuner (rate);
        feed (*noisy, zvtest::TestSignals::noise (2 * (int) rate, 0.5f), rate);
        for (const auto& p : rawPoints (*noisy))
            ASSERT_EQ (p.note, 0.0f);
        EXPECT_LT (noisy->clarity.get(), 0.6f);
    }
}

TEST (TunerDetection, DigitalSilenceBetweenTwoTonesLeavesNothingOfTheFirst)
{
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    feed (*tuner, harmonicTone (330.0, rate, 48000, { 0.3f, 0.2f }), rate);
    ASSERT_NEAR (tuner->detectedNote.get(), exactNote (330.0), 0.01);

    feed (*tuner, zvtest::TestSignals::silence (48000), rate);
    EXPECT_EQ (tuner->frameLevelDb.get(), -90.0f);
    EXPECT_EQ (tuner->getHarmonicCount(), 0);
    int bins = 0;
    const float* spectrum = tuner->getSpectrum (bins);
    ASSERT_GT (bins, 0);
    for (int i = 0; i < bins; ++i)
        ASSERT_EQ (spectrum[i], 0.0f) << "bin " << i;

    feed (*tuner, harmonicTone (220.0, rate, 48000, { 0.3f, 0.2f }), rate);
    EXPECT_NEAR (tuner->detectedNote.get(), exactNote (220.0), 0.01);
    EXPECT_NE (tuner->getHarmonicCount(), 0);
}

TEST (TunerDetection, TheNoiseFloorIsLearntAndRaisesTheLevelGate)
{
    // A quiet hiss (frame level below 0 dB) teaches the floor; a tone as quiet as the
    // hiss then stays below the margin, a louder one is accepted.
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    feed (*tuner, zvtest::TestSignals::noise (3 * 48000, 0.01f, 1, 3), rate);
    const float floorDb = tuner->noiseFloorDb.get();
    EXPECT_LT (floorDb, 0.0f);
    EXPECT_GT (floorDb, -30.0f);
    EXPECT_LT (tuner->noiseFloorMin.get(), floorDb + 15.1f);

    feed (*tuner, zvtest::TestSignals::sine (440.0, rate, 48000, 0.004f), rate);
    EXPECT_EQ (tuner->getHarmonicCount(), 0);
    feed (*tuner, zvtest::TestSignals::sine (440.0, rate, 48000, 0.2f), rate);
    EXPECT_NEAR (tuner->detectedNote.get(), 69.0, 0.01);
}

TEST (TunerDetection, ANoteHeardWithoutSilenceFirstReadsAsWellAsAfterSilence)
{
    // A tuner started on a note has heard no floor to gate against: the note itself has to
    // show it. Quiet or fading frames of the note are read then as they are after a second of
    // silence, and the floor it shows lies below the note.
    struct Case { double rate; double midiNote; float amplitude; double fadeDbPerSecond; };
    const Case cases[] = {
        { 48000.0, 57.0, 0.02f, 0.0 },    // steady and quiet: every frame just below 0 dB
        { 44100.0, 64.0, 0.3f, 16.0 },    // plucked: fades 48 dB in three seconds
        { 96000.0, 45.0, 0.015f, 4.0 },   // low, quiet and fading slowly
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, note " << c.midiNote << ", amplitude " << c.amplitude
                                         << ", fading " << c.fadeDbPerSecond << " dB/s");
        const int length = (int) (3.0 * c.rate);
        const float a = c.amplitude;
        auto note = harmonicTone (exactFrequency (c.midiNote), c.rate, length, { a, 0.6f * a, 0.4f * a, 0.2f * a });
        for (int i = 0; i < length; ++i)
            note.setSample (0, i, note.getSample (0, i) * (float) std::pow (10.0, -c.fadeDbPerSecond * i / c.rate / 20.0));
        addNoise (note, 0.0003f, 11);

        auto countRead = [&] (int silence)
        {
            auto tuner = makeOfflineTuner (c.rate);
            auto quiet = zvtest::TestSignals::silence (silence);
            addNoise (quiet, 0.0003f, 12);
            feed (*tuner, join ({ quiet, note }), c.rate);
            EXPECT_LT (tuner->noiseFloorDb.get(), tuner->frameLevelDb.get() - 10.0f);

            const double firstFull = silence + tuner->frameSize.get() / 2.0;
            int frames = 0, read = 0;
            for (const auto& p : rawPoints (*tuner))
                if (p.time >= firstFull)
                {
                    ++frames;
                    read += std::abs (p.note - c.midiNote) < 0.5 ? 1 : 0;
                }
            EXPECT_GT (frames, 0);
            return std::pair { read, frames };
        };
        // Every frame that lies wholly in the note reads it, after silence as on the note.
        const auto [readAfterSilence, framesAfterSilence] = countRead ((int) c.rate);
        EXPECT_EQ (readAfterSilence, framesAfterSilence);
        const auto [readOnNote, frames] = countRead (0);
        EXPECT_EQ (readOnNote, frames);
    }
}

TEST (TunerDetection, NotesOutsideTheRangeAreDiscarded)
{
    const double rate = 48000.0;
    const auto tone = zvtest::TestSignals::sine (440.0, rate, 48000);

    auto high = makeOfflineTuner (rate);
    high->maxNote = 68.9f;
    feed (*high, tone, rate);
    EXPECT_EQ (high->getHarmonicCount(), 0);

    auto low = makeOfflineTuner (rate);
    low->minNote = 69.5f;
    feed (*low, tone, rate);
    EXPECT_EQ (low->getHarmonicCount(), 0);

    auto inside = makeOfflineTuner (rate);
    inside->minNote = 68.5f;
    inside->maxNote = 69.5f;
    feed (*inside, tone, rate);
    EXPECT_NE (inside->getHarmonicCount(), 0);
}

TEST (TunerDetection, AFrameSizeChangeStartsAFreshFrameOneHopLater)
{
    const double rate = 48000.0;
    auto tuner = makeOfflineTuner (rate);
    feed (*tuner, zvtest::TestSignals::sine (440.0, rate, 24576), rate);
    const auto before = tuner->sampleClock.get();
    rawPoints (*tuner);

    tuner->setFrameSize (4096);   // hop 1,024 with four hops per frame
    feed (*tuner, zvtest::TestSignals::sine (440.0, rate, 1024), rate);
    EXPECT_EQ (tuner->frameSize.get(), 4096);
    EXPECT_EQ (tuner->sampleClock.get(), before + 1024);
    EXPECT_EQ (rawPoints (*tuner).size(), 1u);
}

TEST (TunerDetection, TheLastBitsOfAFadingNoteCarryNoPitchWhileASoftNoteInARoomReads)
{
    // A 16-bit recording's fading note ends in a few steps that repeat clearly enough to pass
    // the clarity gate, and digital silence before it teaches a floor far below them.
    auto inSixteenBitSteps = [] (juce::AudioBuffer<float> b, bool rounded)
    {
        for (int i = 0; i < b.getNumSamples(); ++i)
        {
            const float x = b.getSample (0, i) * 32768.0f;
            b.setSample (0, i, (rounded ? std::round (x) : std::floor (x)) / 32768.0f);
        }
        return b;
    };
    auto fromDb = [] (float db) { return std::pow (10.0f, db / 20.0f); };

    // A sine's peak in 16-bit steps, truncated (a flicker between 0 and -1) or rounded (-1, 0, 1).
    struct Case { double rate; double hz; float steps; bool rounded; };
    const Case lastBits[] = { { 44100.0, 1760.0, 0.6f, false }, { 44100.0, 440.0, 0.9f, false },
                              { 48000.0, 110.0, 0.9f, false }, { 48000.0, 3520.0, 1.0f, true },
                              { 44100.0, 220.0, 1.0f, true } };
    for (const auto& c : lastBits)
        for (const int silence : { 0, (int) c.rate })
        {
            const auto steps = inSixteenBitSteps (
                zvtest::TestSignals::sine (c.hz, c.rate, 2 * (int) c.rate, c.steps / 32768.0f), c.rounded);
            auto tuner = makeOfflineTuner (c.rate);
            feed (*tuner, join ({ zvtest::TestSignals::silence (silence), steps }), c.rate);
            int pitched = 0;
            for (const auto& p : rawPoints (*tuner))
                pitched += p.note > 0.0f ? 1 : 0;
            EXPECT_EQ (pitched, 0) << c.hz << " Hz, " << c.steps << " steps, after " << silence << " samples of silence";
        }

    // A soft note over a room's hiss, and a very quiet one through a quiet interface.
    struct Soft { float noteDb, roomDb; };   // mean power per sample, dB full scale
    const Soft soft[] = { { -50.0f, -70.0f }, { -75.0f, -95.0f } };
    const double rate = 48000.0;
    for (const auto& c : soft)
    {
        auto room = zvtest::TestSignals::silence (3 * (int) rate);
        addNoise (room, fromDb (c.roomDb) * std::sqrt (3.0f), 21);   // uniform noise: peak = sqrt 3 x rms
        auto tone = zvtest::TestSignals::sine (440.0, rate, 2 * (int) rate, fromDb (c.noteDb) * std::sqrt (2.0f));
        room.addFrom (0, (int) rate, tone, 0, 0, tone.getNumSamples());

        auto tuner = makeOfflineTuner (rate);
        feed (*tuner, room, rate);
        const double first = rate + tuner->frameSize.get(), last = 3.0 * rate - tuner->frameSize.get();
        int frames = 0, read = 0;
        for (const auto& p : rawPoints (*tuner))
            if (p.time >= first && p.time <= last)
            {
                ++frames;
                read += std::abs (p.note - 69.0f) < 0.1f ? 1 : 0;
            }
        EXPECT_GT (frames, 10);
        EXPECT_EQ (read, frames) << "note " << c.noteDb << " dB, room " << c.roomDb << " dB";
    }
}
