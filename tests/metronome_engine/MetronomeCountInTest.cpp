// Count-ins, spoken counts and words, bar and beat silencing.

#include "MetronomeTestKit.h"

#include <gtest/gtest.h>

using namespace QuorAudio;
using namespace zvtest;
using Role = MetronomeSoundRole;

namespace
{
    constexpr int beat120 = 24000;   // one beat at 120 bpm, 48 kHz

    void loadVoices (Metronome& m)
    {
        loadDefaultSounds (m);
        const auto voice = countingVoice();
        const auto words = countInWords();
        m.loadCountingVoiceSounds (voice.sounds, 0.0f);
        m.loadCountInWordSounds (words.sounds, 0.0f);
    }

    bool isNumber (Role r)
    {
        return r == Role::number || r == Role::accentedNumber || r == Role::fastNumber || r == Role::fastAccentedNumber;
    }

    /** The numbers spoken, in order. */
    std::vector<int> spokenNumbers (const Metronome& m)
    {
        std::vector<int> numbers;
        for (const auto& t : m.triggerLog.getTriggers())
            if (isNumber (t.role))
                numbers.push_back (t.index);
        return numbers;
    }

    /** A count-in run at 120 bpm in the given meter. */
    void countInRun (Metronome& m, int meter, int bars, const std::vector<int>& codes, int frames)
    {
        m.setTempo (120.0);
        m.setMeter (meter, true);
        m.setAccents ({ 0 }, true);
        m.countInEnabled = true;
        m.countInBars = bars;
        m.setCountInVoiceSequence (codes);
        startRun (m);
        render (m, frames, BlockSizes::regular (600), 48000.0);
    }
}

TEST (MetronomeCountIn, TwoBarsOfThreeFourPlayAsOneBarOfSix)
{
    Metronome m;
    loadVoices (m);
    countInRun (m, 3, 2, {}, beat120 * 10);

    EXPECT_EQ (spokenNumbers (m), (std::vector<int> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ (startsOf (m, Role::number),
               (std::vector<std::int64_t> { 0, beat120, 2 * beat120, 3 * beat120, 4 * beat120, 5 * beat120 }));

    // The run's first bar starts right after it, in 3/4 again.
    // (The count-in's own bar click is silenced by the spoken "1".)
    EXPECT_EQ (startsOf (m, Role::bar), (std::vector<std::int64_t> { 6 * beat120, 9 * beat120 }));
    EXPECT_EQ (m.beatsPerBar, 3);
    EXPECT_FALSE (m.inCountIn);
    EXPECT_EQ (m.barCounter, 2);
}

TEST (MetronomeCountIn, SpokenCodesDecideTheClicks)
{
    struct Case
    {
        const char* name;
        std::vector<int> codes;
        bool barNumbers;
        std::vector<int> numbers;      // spoken during the count-in
        size_t beatClicks;             // beat clicks heard during the count-in
    };
    const Case cases[] {
        { "empty list speaks and silences", {}, false, { 1, 2, 3, 4, 5, 6, 7, 8 }, 0 },
        { "bar numbers", { 1, 2, 3, 4 }, true, { 1, 2, 3, 4, 2, 2, 3, 4 }, 0 },
        { "negative codes keep the clicks", { -1, -2, -3, -4 }, false, { 1, 2, 3, 4, 1, 2, 3, 4 }, 8 },
        { "zero silences without a voice", { 0, 0, 0, 0, 0, 0, 0, 0 }, false, {}, 0 },
        { "large codes keep the clicks", { 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000 }, false, {}, 8 },
    };

    for (const auto& c : cases)
    {
        Metronome m;
        loadVoices (m);
        m.countBarNumbers = c.barNumbers;
        countInRun (m, 4, 2, c.codes, beat120 * 8 - 100);
        EXPECT_EQ (spokenNumbers (m), c.numbers) << c.name;
        EXPECT_EQ (startsOf (m, Role::beat).size(), c.beatClicks) << c.name;
    }
}

TEST (MetronomeCountIn, WordsBarClicksAndAccentedVoice)
{
    Metronome m;
    loadVoices (m);
    m.countInAccents = false;
    countInRun (m, 4, 1, { 510, -201, 101, 2000 }, beat120 * 4 - 100);

    const auto triggers = m.triggerLog.getTriggers();
    std::vector<std::pair<std::int64_t, Role>> heard;
    for (const auto& t : triggers)
        heard.emplace_back (t.sample, t.role);

    using H = std::vector<std::pair<std::int64_t, Role>>;
    EXPECT_EQ (heard, (H { { 0, Role::word },                                    // "go", clicks silenced
                           { beat120, Role::beat }, { beat120, Role::number },      // -201: "1" with the bar click
                           { beat120, Role::bar },
                           { 2 * beat120, Role::number },                           // 101 without count-in accents
                           { 3 * beat120, Role::beat }, { 3 * beat120, Role::bar } }));   // 2000: bar click, no voice
    EXPECT_EQ (triggers[0].index, 10);

    Metronome accented;
    loadVoices (accented);
    accented.countInAccents = true;
    countInRun (accented, 4, 1, { 101, 2, 3, 4 }, beat120 - 100);
    EXPECT_EQ (startsOf (accented, Role::accentedNumber), (std::vector<std::int64_t> { 0 }));
}

TEST (MetronomeCountIn, FastVoiceAboveTheFastTempo)
{
    for (double bpm : { 239.0, 240.0 })
    {
        Metronome m;
        loadVoices (m);
        m.setTempo (bpm);
        m.countInEnabled = true;
        m.countInBars = 1;
        startRun (m);
        render (m, 50000, BlockSizes::regular (512), 48000.0);
        const Role expected = bpm > 239.0 ? Role::fastNumber : Role::number;
        EXPECT_EQ (startsOf (m, expected).size(), 4u) << bpm;
    }
}

TEST (MetronomeCountIn, CountInOnlyFinishesTheRun)
{
    Metronome m;
    loadVoices (m);
    m.countInOnly = true;
    countInRun (m, 4, 1, {}, beat120 * 12);
    EXPECT_TRUE (m.finished);
    EXPECT_EQ (spokenNumbers (m).size(), 4u);
    for (const auto& t : m.triggerLog.getTriggers())
        EXPECT_LT (t.sample, 4 * beat120);
}

TEST (MetronomeCountIn, CountInInBeatsAndEighths)
{
    Metronome beats;
    loadVoices (beats);
    beats.setCountInUnit (1, 3);
    countInRun (beats, 4, 1, {}, beat120 * 5);
    EXPECT_EQ (spokenNumbers (beats), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ (startsOf (beats, Role::bar), (std::vector<std::int64_t> { 3 * beat120 }));

    // Eighths: twice the beat scale, so the count comes twice as fast (and, at 240, in the
    // fast voice); the scale goes back to 1 after it.
    Metronome eighths;
    loadVoices (eighths);
    eighths.setCountInUnit (2, eighths.countInBeats);
    eighths.countInEighths = 4;
    countInRun (eighths, 4, 1, {}, beat120 * 3);
    EXPECT_EQ (startsOf (eighths, Role::fastNumber),
               (std::vector<std::int64_t> { 0, beat120 / 2, beat120, 3 * beat120 / 2 }));
    EXPECT_EQ (startsOf (eighths, Role::bar), (std::vector<std::int64_t> { 2 * beat120 }));
    EXPECT_EQ (eighths.beatScale, 1.0);
}

TEST (MetronomeCountIn, VoiceCountingSpeaksTheBeatsOfEveryBar)
{
    Metronome m;
    loadVoices (m);
    m.setTempo (120.0);
    m.setVoiceCounting (true);
    m.setRunVoiceSequence ({ 1, 2, -3, 4 });
    m.setBarSilence (1, 1, 1, 1, 1);
    startRun (m);
    render (m, beat120 * 8 - 100, BlockSizes::regular (500), 48000.0);

    // Bar 1 counts, bar 2 is silenced: no voice and no clicks.
    EXPECT_EQ (spokenNumbers (m), (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ (startsOf (m, Role::beat), (std::vector<std::int64_t> { 2 * beat120 }));
}

TEST (MetronomeCountIn, BarSilencingCycles)
{
    Metronome m;
    loadDefaultSounds (m);
    m.setTempo (120.0);
    m.setMeter (1, true);
    m.setBarSilence (1, 2, 1, 1, 1);
    startRun (m);
    render (m, beat120 * 9 - 100, BlockSizes::regular (512), 48000.0);

    // Bars 1, 2 sound, 3 is silent, 4, 5 sound, 6 silent ...
    EXPECT_EQ (startsOf (m, Role::beat),
               (std::vector<std::int64_t> { 0, beat120, 3 * beat120, 4 * beat120, 6 * beat120, 7 * beat120 }));
}

TEST (MetronomeCountIn, RandomBeatSilenceAtCertainty)
{
    struct Case { int meter; bool neverDownbeat; size_t beatsHeard; };
    const Case cases[] { { 4, true, 2 }, { 1, true, 0 }, { 4, false, 0 } };

    for (const auto& c : cases)
    {
        Metronome m;
        loadDefaultSounds (m);
        m.setTempo (120.0);
        m.setMeter (c.meter, true);
        m.setRandomBeatSilence (true, 1.0f, c.neverDownbeat);
        startRun (m);
        render (m, beat120 * 8 - 100, BlockSizes::regular (512), 48000.0);
        EXPECT_EQ (startsOf (m, Role::beat).size(), c.beatsHeard) << c.meter;
        if (c.beatsHeard > 0)
        {
            EXPECT_EQ (startsOf (m, Role::beat), (std::vector<std::int64_t> { 0, 4 * beat120 }));
        }
    }

    Metronome never;
    loadDefaultSounds (never);
    never.setTempo (120.0);
    never.setRandomBeatSilence (true, 0.0f, false);
    startRun (never);
    render (never, beat120 * 8 - 100, BlockSizes::regular (512), 48000.0);
    EXPECT_EQ (startsOf (never, Role::beat).size(), 8u);
}

// The count-in mutes the polyrhythm; the bar after it brings the poly pulse back at its
// balance level within the same chunk, so the output does not depend on the block size.
TEST (MetronomeCountIn, PolyrhythmReturnsAtItsLevelInTheChunkThatEndsTheCountIn)
{
    for (float mix : { 0.5f, 0.75f })
    {
        auto run = [mix] (int block)
        {
            Metronome m;
            loadDefaultSounds (m);
            m.setTempo (120.0);
            m.setMeter (4, true);
            m.setPan (0.0f, true);   // left carries everything at gain 1
            m.setPolyBeats (3, true);
            m.setPolyRhythmOn (true, m.polySubdivisionOn);
            m.setPolyBeatMix (mix);
            m.countInEnabled = true;
            m.countInBars = 1;
            m.setCountInVoiceSequence ({ -1, -2, -3, -4 });
            startRun (m);
            return render (m, 5 * beat120, BlockSizes::regular (block), 48000.0);
        };

        const auto reference = run (1);
        const float main = mix > 0.5f ? std::pow (0.5f, 1.3f) : 1.0f;
        EXPECT_NEAR (reference.getSample (0, 4 * beat120 + 5), main + 1.0f, 0.001f) << mix;

        for (int block : { 512, 4096, 8192 })
        {
            const auto out = run (block);
            for (int i : { 3 * beat120 + 5, 4 * beat120 + 5, 4 * beat120 + 40 })
                EXPECT_NEAR (out.getSample (0, i), reference.getSample (0, i), 0.001f)
                    << "mix " << mix << " block " << block << " sample " << i;
        }
    }
}

// A number still speaking when the next one starts fades out over a short time of its own,
// not over whatever is left of the audio block: no hard cut, and the same at every block size.
TEST (MetronomeCountIn, SpokenNumberFadesOverAFixedTimeWhateverTheBlockSize)
{
    auto run = [] (int block)
    {
        Metronome m;
        loadDefaultSounds (m);
        SoundBank voice;
        for (int n = 1; n <= 4; ++n)
            voice.add (std::to_string (n), beat120 + 6000, 0.5f);   // longer than a beat
        m.loadCountingVoiceSounds (voice.sounds, 0.0f);
        m.setTempo (120.0);
        m.setPan (0.0f, true);
        m.setVoiceCounting (true);
        m.setRunVoiceSequence ({ 1, 2, 3, 4 });
        startRun (m);
        return render (m, 3 * beat120, BlockSizes::regular (block), 48000.0);
    };

    const auto reference = run (1);
    EXPECT_GT (reference.getSample (0, beat120 + 1), 0.9f);          // the old number is still fading
    EXPECT_NEAR (reference.getSample (0, beat120 + 2000), 0.5f, 1e-6f);   // and then gone

    for (int block : { 7, 512, 4096 })
    {
        const auto out = run (block);
        for (int i = beat120 - 10; i < beat120 + 2000; ++i)
            ASSERT_NEAR (out.getSample (0, i), reference.getSample (0, i), 1e-5f) << "block " << block << " sample " << i;
    }
}

// A count in eighths speaks with the fast voice (twice the beat scale); its last number
// goes on speaking into the first bar, where the beat scale falls back below the fast tempo.
TEST (MetronomeCountIn, LastCountPlaysOutWhenTheVoiceSpeedChangesAtTheBar)
{
    Metronome m;
    loadDefaultSounds (m);
    SoundBank voice;
    for (int n = 1; n <= 4; ++n)
        for (const char* prefix : { "", "v" })
            voice.add (prefix + std::to_string (n), 20000, 0.5f);
    m.loadCountingVoiceSounds (voice.sounds, 0.0f);
    m.setTempo (120.0);
    m.setPan (0.0f, true);
    m.countInEnabled = true;
    m.setCountInUnit (2, m.countInBeats);
    m.countInEighths = 4;
    startRun (m);
    const auto out = render (m, 3 * beat120, BlockSizes::regular (512), 48000.0);

    ASSERT_EQ (startsOf (m, Role::fastNumber).size(), 4u);
    EXPECT_EQ (startsOf (m, Role::fastNumber).back(), 3 * beat120 / 2);
    EXPECT_EQ (m.beatScale, 1.0);
    EXPECT_NEAR (out.getSample (0, 2 * beat120 - 100), 0.5f, 1e-6f);
    EXPECT_NEAR (out.getSample (0, 2 * beat120 + 1000), 0.5f, 1e-6f);   // "4" still speaking
    EXPECT_EQ (out.getSample (0, 2 * beat120 + 9000), 0.0f);             // and then over
}

// Subdivision pulses of a count-in without countInSubdivisions are muted; the last one is
// not kept back to sound on the first downbeat after the count-in.
TEST (MetronomeCountIn, MutedCountInSubdivisionDoesNotSoundOnTheDownbeat)
{
    for (int unit : { 0, 2 })
    {
        Metronome m;
        loadDefaultSounds (m);
        m.setTempo (120.0);
        m.setMeter (4, true);
        m.setAccents ({ 0 }, true);
        m.setSubdivision (2, false);
        m.setPan (0.0f, true);
        m.countInEnabled = true;
        m.setCountInUnit (unit, m.countInBeats);
        m.countInBars = 1;
        m.countInEighths = 4;
        m.setCountInVoiceSequence ({ -1, -2, -3, -4 });
        startRun (m);
        const int downbeat = unit == 0 ? 4 * beat120 : 2 * beat120;
        const auto out = render (m, downbeat + 1000, BlockSizes::regular (512), 48000.0);

        EXPECT_EQ (m.barCounter, 1) << unit;
        EXPECT_NEAR (out.getSample (0, downbeat + 5), 2.0f, 1e-5f) << unit;   // bar and beat only
    }
}
