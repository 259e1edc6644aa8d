// Audio-thread rules: no allocation while rendering, a busy message thread costs no click,
// and sample sets load from disk through the hand-over.

#include "MetronomeTestKit.h"
#include "support/AllocationGuard.h"
#include "support/TestSignals.h"

#include "audio/sound/samples/SampleSet.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include "support/TestScratch.h"

using namespace QuorAudio;
using namespace zvtest;
using Role = MetronomeSoundRole;

// Switches on many features at once, so that the guarded blocks pass through as many paths of the
// renderer as possible; loading and preparing come first because they may allocate.
TEST (MetronomeRealTime, RenderingAllocatesNothing)
{
    Metronome m;
    loadDefaultSounds (m);
    const auto voice = countingVoice();
    const auto words = countInWords();
    m.loadCountingVoiceSounds (voice.sounds, 0.0f);
    m.loadCountInWordSounds (words.sounds, 0.0f);
    const auto set = fullClickSet();
    // Indexes 2 to 4 get three sets, as many as the random sound modes are told to use.
    for (int i = 2; i < 5; ++i)
        m.loadClickSounds (i, set.sounds, 0.0f);

    m.setRandomSoundModes (true, true, false, false);
    m.setNumRandomSoundSets (3);
    m.setSubdivision (3, false);
    m.setPolyBeats (5, true);
    m.setPolySubdivision (2, false);
    m.setPolyRhythmOn (true, true);
    m.countInEnabled = true;
    m.countInEachPreset = true;
    m.countBarNumbers = true;
    m.setVoiceCounting (true);
    m.setBarSilence (2, 3, 2, 1, 1);
    m.setRandomBeatSilence (true, 0.3f, true);

    // A group whose presets bring meters, tempo maps, voice codes and poly maps.
    std::vector<MetronomePresetState> states (3);
    for (size_t i = 0; i < states.size(); ++i)
    {
        auto& s = states[i];
        s.tempo = 100.0 + 20.0 * static_cast<double> (i);
        s.totalBars = 3;
        MetronomeMeterState a, b;
        // Two bars of four beats and one of three make up the three bars of totalBars. The poly
        // map holds the same meters in reverse order, so main and poly differ within the state.
        a.beatsPerBar = 4; a.barCount = 2; a.accentedBeats = { 0, 2 }; a.pulsesPerBeat = 2;
        b.beatsPerBar = 3; b.barCount = 1; b.subdivisionRests = { 1 };
        s.meterMap = { a, b };
        s.polyMeterMap = { b, a };
        s.polyBeatsOn = true;
        MetronomeTempoSegment ramp;
        ramp.kind = MetronomeTempoSegment::gradualToTempo;
        ramp.startTempo = s.tempo;
        ramp.tempo = s.tempo + 30.0;
        // The ramp ends after 6 of the state's 4 + 4 + 3 = 11 beats, so both the changing and the
        // settled tempo are rendered.
        ramp.lengthBeats = 6;
        s.tempoMap = { ramp };
        // The lists mix kinds of code: plain numbers, 510 for the word at index 10, -4 for a
        // number that keeps its click, and 101 for an accented number.
        s.countInCodes = { 1, 2, 510, -4 };
        s.voiceCodes = { 101, 2, 3, 4 };
        s.useVoice = true;
    }
    m.setNumPresetStates (3);
    m.setPresetStates (0, states);
    m.setPresetMode (true);
    m.selectPresetState (0, false);

    // 8192 is also the largest block drawn below and the size of the output buffer; a larger block
    // would overrun that buffer.
    m.prepareToPlay (8192, 48000.0);
    startRun (m);

    auto blocks = BlockSizes::random (3, 1, 8192);
    juce::AudioBuffer<float> out (2, 8192);
    std::int64_t allocations = 0, frees = 0, lockWaits = 0;
    bool changed = false;
    for (int done = 0; done < 48000 * 40;)
    {
        const int n = blocks.next();
        {
            // The guard's scope holds the audio callback alone, and its counts are read before it
            // ends. Drawing the block size and publishing new states stay outside, where
            // allocating is allowed.
            const AllocationGuard guard;   // the audio thread's block
            m.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, 0, n));
            allocations += guard.allocations();
            frees += guard.frees();
            lockWaits += guard.lockWaits();
        }
        done += n;

        // What the controller does meanwhile: the group again, a jump, a tempo.
        if (done > 48000 * 20 && ! changed)
        {
            // Happens once, halfway through the 40 seconds, so the following guarded blocks have
            // to take over new states, a jump and a tempo in mid-run.
            changed = true;
            m.setPresetStates (0, states);
            m.selectPresetState (1, false);
            m.setTempo (140.0);
        }
    }

    // No allocation, no release and no lock that can wait, preset states included.
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (frees, 0);
    EXPECT_EQ (lockWaits, 0);
    // Guards against an empty success: a run that played next to nothing would also count zero
    // allocations.
    EXPECT_GT (m.triggerLog.getTriggers().size(), 100u);
    EXPECT_GT (m.barsPlayed, 10);
}

namespace
{
    /** A run with clicks on most blocks: tempo 240, four pulses a beat, a poly of three. */
    void setUpBusyRun (Metronome& m)
    {
        loadDefaultSounds (m);
        m.setTempo (240.0);
        m.setSubdivision (4, true);
        m.setPolyBeats (3, true);
        m.setPolyRhythmOn (true, true);
        m.setAccents ({ 0, 2 }, true);
        // Beats count from 0, so 3 is the last beat of a four-beat bar.
        m.setSilentBeats ({ 3 });
        startRun (m);
    }

    /** What the pages and the controller do all the time: publish the same patterns, lists
        and preset states again and read what the audio thread plays. */
    MetronomeBeatSet publishAndRead (Metronome& m, const std::vector<MetronomePresetState>& states)
    {
        // Accents and silent beats repeat what setUpBusyRun set, and that run uses no voice
        // counting, count-in or preset mode. Publishing must therefore change nothing audible; a
        // different value here would break the comparison with the quiet run.
        m.setAccents ({ 0, 2 }, false);
        m.setSilentBeats ({ 3 });
        m.setSubdivisionRests ({});
        m.setRunVoiceSequence ({ 1, 2, 3, 4 });
        m.setCountInVoiceSequence ({ 1, 2, 3, 4 });
        m.setPresetStates (0, states);
        return m.getPlayedSilentBeats();
    }
}

TEST (MetronomeRealTime, ABusyMessageThreadCostsNoClick)
{
    constexpr int frames = 48000 * 8;
    const auto blocks = BlockSizes::regular (256);

    // The reference is rendered first, on this thread and with nothing else touching the
    // metronome.
    Metronome quiet;
    setUpBusyRun (quiet);
    const auto expectedAudio = render (quiet, frames, blocks, 48000.0);
    const auto expected = triggerKeys (quiet);
    ASSERT_GT (expected.size(), 150u);

    // The same run rendered on an audio thread while the message thread never pauses.
    Metronome m;
    setUpBusyRun (m);
    std::vector<MetronomePresetState> states (2);
    std::atomic<bool> done { false };
    juce::AudioBuffer<float> audio;
    std::thread audioThread ([&]
    {
        audio = render (m, frames, blocks, 48000.0);
        done = true;
    });
    int publishes = 0;
    // Loops without a pause to make the two threads collide as often as possible. The audio buffer
    // belongs to the other thread until the join; only the atomic flag is read before it.
    while (! done)
    {
        publishAndRead (m, states);
        ++publishes;
    }
    audioThread.join();

    EXPECT_GT (publishes, 0);
    EXPECT_EQ (publishAndRead (m, states).toSet(), std::set<int> { 3 });
    EXPECT_EQ (triggerKeys (m), expected);
    ASSERT_EQ (audio.getNumSamples(), expectedAudio.getNumSamples());
    // Samples are compared exactly, without a tolerance, and counted, so a mismatch gives one
    // failure with its extent instead of one per sample.
    int differing = 0;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            differing += audio.getSample (ch, i) != expectedAudio.getSample (ch, i) ? 1 : 0;
    EXPECT_EQ (differing, 0);
}

TEST (MetronomeRealTime, LoadsSampleSetsFromDisk)
{
    const juce::File dir = zvtest::testScratch().getChildFile ("ClickSet");
    // Clears what an earlier run may have left, so only the files written below are in the folder.
    dir.deleteRecursively();
    ASSERT_TRUE (dir.createDirectory());

    // Different lengths and first samples (300 frames at 0.5, 500 at 0.25) tell later which file
    // landed in which slot.
    juce::AudioBuffer<float> beat (1, 300), bar (1, 500);
    beat.clear();
    bar.clear();
    beat.setSample (0, 0, 0.5f);
    bar.setSample (0, 0, 0.25f);
    ASSERT_TRUE (TestSignals::writeWav (beat, 44100.0, dir.getChildFile ("beat.wav")));
    ASSERT_TRUE (TestSignals::writeWav (bar, 44100.0, dir.getChildFile ("bar.wav")));

    const juce::File wrak = dir.getChildFile ("Click.wrak");
    ASSERT_TRUE (wrak.replaceWithText (
        "<SampleSet name=\"Click\"><Info name=\"Click\" gain_offset=\"-6\"/>"
        "<Samples>"
        "<Sample file=\"beat.wav\" label=\"beat\" base_note=\"60\" gain=\"0\"/>"
        "<Sample file=\"bar.wav\" label=\"bar\" base_note=\"60\" choke=\"1\"/>"
        "</Samples></SampleSet>"));

    // Declared before the metronome that is given its address, so it is destroyed after it.
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    Metronome m;
    m.setAudioFormatManager (&formats);
    SampleSetInfo info;
    info.pathname = wrak.getFullPathName().toStdString();
    info.gain_offset = -6.0f;

    ASSERT_TRUE (m.setClickSampleSet (info, 0));
    EXPECT_EQ (m.getClickSetSize (0), 2);
    EXPECT_EQ (m.getClickSlot (Metronome::beatRole, 0).numSamples, 300);
    EXPECT_EQ (m.getClickSlot (Metronome::beatRole, 0).sourceRate, 44100);
    // 10^-0.3 is -6 dB, about 0.501. Both the info and the file's Info element carry -6, and it
    // must count once; twice would give about 0.251.
    EXPECT_NEAR (m.getClickSlot (Metronome::beatRole, 0).gain, std::pow (10.0f, -0.3f), 1e-5f);
    EXPECT_NEAR (m.getClickSlot (Metronome::beatRole, 0).data[0], 0.5f, 1e-4f);
    EXPECT_EQ (m.getClickSlot (Metronome::barRole, 0).numSamples, 500);
    EXPECT_TRUE (m.getClickSlot (Metronome::barRole, 0).choke);
    // The set has no accent file, yet the accent slot is filled, at 0.7 times the set's gain:
    // about 0.351.
    EXPECT_NEAR (m.getClickSlot (Metronome::accentRole, 0).gain, 0.7f * std::pow (10.0f, -0.3f), 1e-5f);
    ASSERT_NE (m.getClickSampleSet (0), nullptr);

    // A set that can't be read changes nothing.
    SampleSetInfo missing;
    missing.pathname = dir.getChildFile ("Nope.wrak").getFullPathName().toStdString();
    EXPECT_FALSE (m.setClickSampleSet (missing, 0));
    EXPECT_FALSE (m.setCountingVoiceSampleSet (missing));
    EXPECT_FALSE (m.setCountInWordsSampleSet (missing));
    EXPECT_EQ (m.getClickSlot (Metronome::beatRole, 0).numSamples, 300);
    // The same info loaded well at index 0, so it is the index 48 that is refused.
    EXPECT_FALSE (m.setClickSampleSet (info, 48));

    // The same files serve as a (tiny) counting voice when labelled as numbers.
    ASSERT_TRUE (wrak.replaceWithText (
        "<SampleSet name=\"Voice\"><Samples>"
        "<Sample file=\"beat.wav\" label=\"1\" base_note=\"60\"/>"
        "<Sample file=\"bar.wav\" label=\"a2\" base_note=\"60\"/>"
        "</Samples></SampleSet>"));
    // The info still names the rewritten file. Label "1" fills plain number 1, and the prefix in
    // "a2" puts that sound among the accented numbers as 2.
    ASSERT_TRUE (m.setCountingVoiceSampleSet (info));
    EXPECT_EQ (m.getNumberSlot (Metronome::plainNumbers, 1).numSamples, 300);
    EXPECT_EQ (m.getNumberSlot (Metronome::accentedNumbers, 2).numSamples, 500);
}

TEST (MetronomeRealTime, MessageThreadChangesWhileTheAudioThreadRenders)
{
    Metronome m;
    loadDefaultSounds (m);
    const auto voice = countingVoice();
    m.loadCountingVoiceSounds (voice.sounds, 0.0f);
    m.setTempo (300.0);
    m.setSubdivision (2, false);
    m.setPolyRhythmOn (true, m.polySubdivisionOn);
    m.setVoiceCounting (true);
    m.prepareToPlay (256, 48000.0);
    startRun (m);

    std::atomic<bool> done { false };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> out (2, 256);
        // 2000 blocks of 256 are 512000 frames, about 10.7 seconds of audio; the loop below runs
        // for as long as this takes.
        for (int i = 0; i < 2000; ++i)
        {
            m.getNextAudioBlock (juce::AudioSourceChannelInfo (&out, 0, 256));
            std::this_thread::sleep_for (std::chrono::microseconds (50));   // a device's pace, roughly
        }
        done = true;
    });

    // What the controller and the pages do meanwhile: settings, patterns, sounds, states.
    const auto set = fullClickSet();
    MetronomePresetState state;
    state.tempo = 200.0;
    state.meterMap.resize (1);
    int round = 0;
    while (! done)
    {
        ++round;
        m.setTempo (200.0 + round % 50);
        // The different moduli make odd combinations: round 9 sets a meter of 3 with beat 4
        // silenced, and round 4 lists accent 0 twice. The renderer has to cope with both.
        m.setMeter (3 + round % 3, false);
        m.setAccents ({ 0, round % 4 }, false);
        m.setSilentBeats ({ round % 5 });
        m.setRunVoiceSequence ({ 1, -2, 3, round % 7 });
        // Even rounds replace set 0 while its clicks may be sounding.
        m.loadClickSounds (round % 2, set.sounds, -1.0f);
        m.setNumPresetStates (1 + round % 3);
        // The count set just before is 1 to 3, never 0, so index 0 exists for this write and the
        // read after it.
        m.setPresetStates (0, { state });
        MetronomePresetState copy;
        m.getPresetState (0, copy);
        juce::ignoreUnused (m.beatIndex.load(), m.barPhase.load(), m.barCounter.load());
        std::this_thread::sleep_for (std::chrono::microseconds (500));
    }
    // Joining comes before the checks and before the metronome goes out of scope, as the thread
    // uses it by reference.
    audio.join();

    // Chunks that found the lock busy were silent but kept time; the rest played on.
    EXPECT_GT (round, 1);
    // At 200 bpm, the slowest tempo set, 10.7 seconds hold about 35 beats: seven bars even in the
    // longest meter, five beats.
    EXPECT_GT (m.barCounter, 5);
}
