// The click sets, counting voice and count-in words load through the sample-set library and
// the metronome's own loaders, with every role and sample name the metronome asks for.

#include "ContentFixture.h"

#include "audio/metronome/engine/CountInWords.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/samples/SampleSet.h"

#include <gtest/gtest.h>

using namespace contenttest;
using QuorAudio::Metronome;

namespace
{
// The lookup's return value is not used here, so a category that yields nothing shows up only as
// an empty list. Callers check the size themselves, since a loop over no names would pass without
// testing anything.
std::vector<std::string> clickSetNames()
{
    std::vector<std::string> names;
    Content::get().sets.getSampleSetNamesInCategory ("Metronome", names);
    return names;
}

/** Checks one loaded sound: crisp onset, headroom, no DC, silent ending. */
void expectCleanSound (const juce::AudioBuffer<float>& audio, double rate, double onsetSeconds, const juce::String& what)
{
    // A fatal assertion in a helper leaves only the helper, so the calling test goes on to its
    // next sample. It has to come first because the reads of the first and last sample below need
    // at least one sample.
    ASSERT_GT (audio.getNumSamples(), 0) << what;
    // The peak must lie above -20 dB and at most at -1 dB, which is about 0.1 to 0.89 of full
    // scale.
    EXPECT_LE (peakDb (audio), -1.0f) << what;
    EXPECT_GT (peakDb (audio), -20.0f) << what;
    EXPECT_LT (std::abs (mean (audio)), 1.0e-3) << what;
    // The time limit becomes a sample count, with the fraction dropped: 0.001 s at 44100 Hz allows
    // 44 samples, 0.1 s allows 4410.
    EXPECT_LE (onset (audio, -20.0f), (int) (rate * onsetSeconds)) << what;

    const auto* d = audio.getReadPointer (0);
    // A jump from silence straight to a large value is heard as a click, so the first channel has
    // to begin and end near zero. The end is held to a limit ten times tighter than the start.
    EXPECT_LT (std::abs (d[0]), 0.01f) << what << " starts with a step";
    EXPECT_LT (std::abs (d[audio.getNumSamples() - 1]), 0.001f) << what << " ends with a step";
}
} // namespace

TEST (ClickSets, AtLeastEightSetsIncludingTheDefaults)
{
    const auto names = clickSetNames();
    EXPECT_GE (names.size(), 8u);
    EXPECT_NE (std::find (names.begin(), names.end(), "Default Click"), names.end());
    EXPECT_NE (std::find (names.begin(), names.end(), "Digital"), names.end());
}

TEST (ClickSets, EverySetFillsEveryRoleWithItsOwnSound)
{
    const auto names = clickSetNames();
    ASSERT_FALSE (names.empty());

    // One metronome takes all the sets in turn, each loaded into slot 0.
    Metronome metronome;
    metronome.setAudioFormatManager (&Content::get().formats);

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        ASSERT_TRUE (metronome.setClickSampleSet (Content::get().info (name), 0));
        // The size must be 4 after every load, so a load that added to the previous set instead of
        // replacing it would fail from the second name on.
        EXPECT_EQ (metronome.getClickSetSize (0), 4);

        // Every one of the four roles has a sample of its own, at full gain (no 0.7 copy).
        for (int role = 0; role < Metronome::numClickRoles; ++role)
        {
            const auto& slot = metronome.getClickSlot (role, 0);
            EXPECT_FALSE (slot.isEmpty()) << "role " << role;
            EXPECT_FLOAT_EQ (slot.gain, 1.0f) << "role " << role;
        }

        // Bar and accent are louder than the beat, the subdivision softer.
        const auto* set = metronome.getClickSampleSet (0);
        // Stops the test before the null pointer would be dereferenced in the loop below.
        ASSERT_NE (set, nullptr);
        std::map<std::string, float> peaks;
        for (const auto& sample : set->samples)
        {
            ASSERT_NE (sample.audio, nullptr) << sample.label;
            expectCleanSound (*sample.audio, sample.sample_rate, 0.001, sample.label);
            // A click has to end within 0.85 s, which is 37485 samples at 44100 Hz.
            EXPECT_LT (sample.audio->getNumSamples(), sample.sample_rate * 0.85) << sample.label;
            peaks[sample.label] = peakDb (*sample.audio);
        }
        EXPECT_GT (peaks["bar"], peaks["beat"]);
        EXPECT_GT (peaks["accent"], peaks["beat"]);
        EXPECT_LT (peaks["subdiv"], peaks["beat"]);
    }
}

TEST (CountingVoice, FemaleFillsAllEightyNumberSlots)
{
    Metronome metronome;
    metronome.setAudioFormatManager (&Content::get().formats);
    ASSERT_TRUE (metronome.setCountingVoiceSampleSet (Content::get().info ("Female")));

    // Banks and the loop index count from 0, but getNumberSlot takes the spoken number, which
    // starts at 1; hence the + 1 here and in the message.
    for (int bank = 0; bank < Metronome::numNumberBanks; ++bank)
        for (int number = 0; number < Metronome::numNumbers; ++number)
            EXPECT_FALSE (metronome.getNumberSlot (bank, number + 1).isEmpty()) << "bank " << bank << " number " << number + 1;

    std::vector<std::string> voices;
    ASSERT_TRUE (Content::get().sets.getSampleSetNamesInCategory ("MetronomeCount", voices));
    EXPECT_NE (std::find (voices.begin(), voices.end(), "Female"), voices.end());
    EXPECT_EQ (std::find (voices.begin(), voices.end(), "WordsFemale"), voices.end())
        << "the words are no counting voice";
}

TEST (CountingVoice, CountsStartOnTheBeatAndFastCountsAreShorter)
{
    Metronome metronome;
    metronome.setAudioFormatManager (&Content::get().formats);
    ASSERT_TRUE (metronome.setCountingVoiceSampleSet (Content::get().info ("Female")));
    const auto* set = metronome.getCountingVoiceSampleSet();
    ASSERT_NE (set, nullptr);

    // The map holds pointers into the set owned by the metronome, so they are good only while that
    // set stays loaded. Nothing in this test loads another.
    std::map<std::string, const QuorAudio::Sample*> byName;
    for (const auto& sample : set->samples)
    {
        ASSERT_NE (sample.audio, nullptr) << sample.label;
        byName[sample.label] = &sample;
        // Speech may begin with a soft consonant ("six", "thirteen"): its first sound comes
        // within 5 ms, its vowel within 100 ms.
        expectCleanSound (*sample.audio, sample.sample_rate, 0.1, sample.label);
        EXPECT_LE (onset (*sample.audio, -40.0f), (int) (sample.sample_rate * 0.005)) << sample.label;
    }

    double plain = 0.0, fast = 0.0;
    for (int i = 1; i <= 20; ++i)
    {
        const auto n = std::to_string (i);
        // Each number has four samples: its bare label and the same digits after "v", "a" and "V".
        // Keys are case-sensitive, so "v7" and "V7" are two entries. All four are checked before
        // byName is indexed, because operator[] would insert a null pointer for an absent label
        // and the lines below would dereference it.
        ASSERT_TRUE (byName.count (n) && byName.count ("v" + n) && byName.count ("a" + n) && byName.count ("V" + n)) << n;
        plain += byName[n]->num_samples;
        fast += byName["v" + n]->num_samples;
        EXPECT_GT (peakDb (*byName["a" + n]->audio), peakDb (*byName[n]->audio)) << "accented " << n;
    }
    // The limit applies to the totals over all twenty numbers, so a single fast count may exceed
    // 80 percent of its plain one if others make up for it.
    EXPECT_LT (fast, plain * 0.8);
}

TEST (CountInWords, WordsFemaleFillsAllThirteenWords)
{
    Metronome metronome;
    metronome.setAudioFormatManager (&Content::get().formats);
    ASSERT_TRUE (metronome.setCountInWordsSampleSet (Content::get().info ("WordsFemale")));

    // Word slots are indexed from 0, unlike the number slots of the counting voice.
    for (int word = 0; word < QuorAudio::numCountInWords; ++word)
        EXPECT_FALSE (metronome.getWordSlot (word).isEmpty()) << QuorAudio::countInWordName (word);

    // Words are speech too, so they get the same 0.1 s onset allowance as the spoken numbers.
    for (const auto& sample : metronome.getCountInWordsSampleSet()->samples)
        expectCleanSound (*sample.audio, sample.sample_rate, 0.1, sample.label);
}
