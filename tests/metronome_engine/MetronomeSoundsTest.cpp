// Sound loading into voice slots, slot rendering, random sound choice.

#include "MetronomeTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QuorAudio;
using namespace zvtest;
using Role = MetronomeSoundRole;

// Sounds get different lengths here, so a slot's numSamples tells which sound was loaded into it.
TEST (MetronomeSounds, ClickSetRolesFallBackToTheBeat)
{
    Metronome m;

    // Only a "beat": every other role is the beat at 0.7 of its gain.
    SoundBank beatOnly;
    beatOnly.add ("beat", 100, 1.0f, 44100, -6.0f);
    ASSERT_TRUE (m.loadClickSounds (0, beatOnly.sounds, 0.0f));
    // Decibels become a linear factor as 10^(dB / 20): -6 dB gives 10^-0.3, about 0.501, so the
    // six roles in the loop below expect about 0.351.
    const float beatGain = std::pow (10.0f, -6.0f * 0.05f);
    EXPECT_NEAR (m.getClickSlot (Metronome::beatRole, 0).gain, beatGain, 1e-6f);
    EXPECT_NEAR (m.getClickSlot (Metronome::polyBeatRole, 0).gain, beatGain, 1e-6f);
    for (int role : { Metronome::barRole, Metronome::subdivisionRole, Metronome::accentRole,
                      Metronome::polyBarRole, Metronome::polyAccentRole, Metronome::polySubdivisionRole })
    {
        EXPECT_EQ (m.getClickSlot (role, 0).numSamples, 100) << role;
        EXPECT_NEAR (m.getClickSlot (role, 0).gain, 0.7f * beatGain, 1e-6f) << role;
    }

    // No "beat": the first sample plays all eight roles at full gain.
    SoundBank unnamed;
    // Neither name matches a role, so the load takes the first sound instead of failing, and
    // length 40 must turn up in every slot.
    unnamed.add ("one", 40).add ("two", 80);
    ASSERT_TRUE (m.loadClickSounds (3, unnamed.sounds, 0.0f));
    for (int role = 0; role < Metronome::numClickRoles; ++role)
    {
        EXPECT_EQ (m.getClickSlot (role, 3).numSamples, 40) << role;
        EXPECT_FLOAT_EQ (m.getClickSlot (role, 3).gain, 1.0f) << role;
    }

    // Named roles, set gain offset, choke and the -90 dB floor.
    SoundBank named;
    named.add ("beat", 10, 1.0f, 48000, 0.0f).add ("bar", 20, 1.0f, 48000, 0.0f, 1)
         .add ("accent", 30, 1.0f, 48000, -84.0f).add ("subdiv", 40);
    // The set's -6 dB is added to each sound's own gain before conversion: "beat" ends at -6 dB,
    // "accent" at -84 - 6 = -90 dB, which is cut to exactly 0 instead of becoming 10^-4.5.
    ASSERT_TRUE (m.loadClickSounds (5, named.sounds, -6.0f));
    EXPECT_EQ (m.getClickSlot (Metronome::barRole, 5).numSamples, 20);
    // A poly role without a sound of its own takes that of its main counterpart, here "bar" for
    // polyBar and further down "subdiv" for polySubdivision.
    EXPECT_EQ (m.getClickSlot (Metronome::polyBarRole, 5).numSamples, 20);
    EXPECT_TRUE (m.getClickSlot (Metronome::barRole, 5).choke);
    EXPECT_FALSE (m.getClickSlot (Metronome::beatRole, 5).choke);
    EXPECT_NEAR (m.getClickSlot (Metronome::beatRole, 5).gain, std::pow (10.0f, -0.3f), 1e-6f);
    EXPECT_EQ (m.getClickSlot (Metronome::accentRole, 5).gain, 0.0f);
    EXPECT_EQ (m.getClickSlot (Metronome::polySubdivisionRole, 5).numSamples, 40);
    EXPECT_EQ (m.getClickSetSize (5), 4);
}

TEST (MetronomeSounds, BadIndexAndEmptySets)
{
    Metronome m;
    const auto set = fullClickSet();
    ASSERT_TRUE (m.loadClickSounds (2, set.sounds, 0.0f));

    EXPECT_FALSE (m.loadClickSounds (48, set.sounds, 0.0f));
    EXPECT_FALSE (m.loadClickSounds (-1, set.sounds, 0.0f));
    EXPECT_EQ (m.getClickSetSize (2), 4);

    // A set without samples fails and leaves its slots empty.
    EXPECT_FALSE (m.loadClickSounds (2, {}, 0.0f));
    // Unlike a rejected index, a failed load into a valid one is destructive: the full set that
    // index 2 held is gone.
    for (int role = 0; role < Metronome::numClickRoles; ++role)
        EXPECT_TRUE (m.getClickSlot (role, 2).isEmpty());
    EXPECT_EQ (m.getClickSetSize (2), 0);
}

TEST (MetronomeSounds, CountingVoiceAndWordsPickSamplesByName)
{
    Metronome m;
    SoundBank voice;
    // The prefix picks the bank (none is plain, "a" accented, "v" fast, "V" fast accented) and the
    // number picks the slot. "21" and "x" fit no slot and are passed over without failing the
    // load.
    voice.add ("1", 11).add ("a1", 12).add ("v12", 13).add ("V20", 14).add ("21", 15).add ("x", 16);
    ASSERT_TRUE (m.loadCountingVoiceSounds (voice.sounds, 0.0f));
    EXPECT_EQ (m.getNumberSlot (Metronome::plainNumbers, 1).numSamples, 11);
    EXPECT_EQ (m.getNumberSlot (Metronome::accentedNumbers, 1).numSamples, 12);
    EXPECT_EQ (m.getNumberSlot (Metronome::fastNumbers, 12).numSamples, 13);
    EXPECT_EQ (m.getNumberSlot (Metronome::fastAccentedNumbers, 20).numSamples, 14);
    // Scanning all banks also catches a sound that lands in a second or wrong slot: six went in,
    // and only the four checked above may be found.
    int filled = 0;
    for (int bank = 0; bank < Metronome::numNumberBanks; ++bank)
        for (int n = 1; n <= 20; ++n)
            filled += m.getNumberSlot (bank, n).isEmpty() ? 0 : 1;
    EXPECT_EQ (filled, 4);

    SoundBank words;
    words.add ("go", 21).add ("rest", 22).add ("Go", 23).add ("later", 24);
    ASSERT_TRUE (m.loadCountInWordSounds (words.sounds, 0.0f));
    // Slots follow the word, not the load order: "go" came first yet sits at 10, "rest" came
    // second and sits at 8. Length 21 also shows that the later "Go" did not replace "go".
    EXPECT_EQ (m.getWordSlot (10).numSamples, 21);
    EXPECT_EQ (m.getWordSlot (8).numSamples, 22);
    EXPECT_TRUE (m.getWordSlot (0).isEmpty());
}

TEST (MetronomeSounds, SlotResamplesAndNeverReadsPastItsData)
{
    std::vector<float> ramp (100);
    // Each value equals its index, so an output value divided by the gain is the source position
    // that was read: frame 20 reads position 20 * 24000 / 48000 = 10.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float> (i);

    MetronomeVoiceSlot slot;
    slot.load (ramp.data(), 100, 24000, 0.5f, false);
    slot.trigger (48000);
    EXPECT_EQ (slot.remaining, 200);   // twice as many output samples at twice the rate

    std::vector<float> bus (300, 0.0f);
    slot.render (bus.data(), 300, 48000, 2.0f);
    EXPECT_FLOAT_EQ (bus[0], 0.0f);
    EXPECT_FLOAT_EQ (bus[1], 0.5f);        // halfway between source 0 and 1, gain 2 * 0.5
    EXPECT_FLOAT_EQ (bus[20], 10.0f);
    EXPECT_EQ (bus[199], 0.0f);            // interpolation stops at the last source pair
    EXPECT_EQ (slot.remaining, 0);

    // A fade-out falls from 1 - 1/n to nothing within the render and silences the slot.
    slot.trigger (24000);
    slot.fadeOut = true;
    std::vector<float> faded (10, 0.0f);
    slot.render (faded.data(), 10, 24000, 1.0f);
    // At the source's own rate 100 frames were pending, yet ten rendered frames end the sound: the
    // fade spans the render call, not what is left of the sound.
    EXPECT_EQ (slot.remaining, 0);
    EXPECT_FALSE (slot.fadeOut);
    // Frame 1 of 10 has the fade factor 1 - 2/10 = 0.8, applied to ramp value 1 and slot gain 0.5;
    // frame 9 has 1 - 10/10 = 0.
    EXPECT_NEAR (faded[1], 1.0f * 0.8f * 0.5f, 1e-6f);
    EXPECT_NEAR (faded[9], 9.0f * 0.0f, 1e-6f);
}

TEST (MetronomeSounds, RandomSoundsWithoutRandomSetsKeepTheGroupSets)
{
    Metronome m;
    loadDefaultSounds (m);
    m.setRandomSoundModes (true, true, false, false);
    m.setNumRandomSoundSets (3);   // none of sets 2-4 is loaded
    EXPECT_EQ (m.randomSetCount, 0);
    EXPECT_EQ (m.mainSoundSet, 0);
    EXPECT_EQ (m.polySoundSet, 1);

    m.setTempo (240.0);
    m.setPolyBeats (3, true);
    m.setPolyRhythmOn (true, m.polySubdivisionOn);
    startRun (m);
    render (m, 48000, BlockSizes::regular (512), 48000.0);
    for (const auto& t : m.triggerLog.getTriggers())
        EXPECT_EQ (t.index, t.role == Role::polyBeat || t.role == Role::polyBar ? 1 : 0);
    // With an empty log the loop above would pass without checking anything.
    EXPECT_FALSE (startsOf (m, Role::beat).empty());
}

TEST (MetronomeSounds, RandomSetCountStartsAtSetTwoAndStopsAtAGap)
{
    Metronome m;
    loadDefaultSounds (m);
    const auto set = fullClickSet();
    m.loadClickSounds (2, set.sounds, 0.0f);
    m.loadClickSounds (3, set.sounds, 0.0f);
    m.loadClickSounds (5, set.sounds, 0.0f);

    m.setRandomSoundModes (true, false, false, true);
    m.setNumRandomSoundSets (4);
    EXPECT_EQ (m.randomSetCount, 2);    // sets 2 and 3; set 4 is empty
    render (m, 512, BlockSizes::regular (512), 48000.0);   // the audio thread moves the set in use
    EXPECT_EQ (m.mainSoundSet, 2);      // 0 mod 2 + 2

    // The count is the smaller of the request and the unbroken run of loaded sets from 2 on:
    // asking for 4 gave 2, as set 5 lies behind the gap, and asking for 1 gives 1.
    m.setNumRandomSoundSets (1);
    EXPECT_EQ (m.randomSetCount, 1);
}

TEST (MetronomeSounds, InOrderCyclesMoveThroughTheRandomSets)
{
    Metronome m;
    loadDefaultSounds (m);
    const auto set = fullClickSet();
    for (int i = 2; i <= 4; ++i)
        m.loadClickSounds (i, set.sounds, 0.0f);

    m.setRandomSoundModes (true, true, false, true);
    m.setNumRandomSoundSets (3);
    m.setTempo (240.0);
    // One-beat bars make every beat a downbeat, and a single poly pulse does the same for the poly
    // group. At 240 BPM a bar is 12000 frames, so the render holds seven cycles.
    m.setMeter (1, true);
    m.setPolyBeats (1, true);
    m.setPolyRhythmOn (true, m.polySubdivisionOn);
    startRun (m);
    render (m, 12000 * 7, BlockSizes::regular (480), 48000.0);

    std::vector<int> mainSets, polySets;
    for (const auto& t : m.triggerLog.getTriggers())
    {
        if (t.role == Role::beat)     mainSets.push_back (t.index);
        if (t.role == Role::polyBeat) polySets.push_back (t.index);
    }
    // The set moves on before the downbeat sounds, so the first click already plays set 3, not 2;
    // after set 4 it wraps to 2.
    EXPECT_EQ (mainSets, (std::vector<int> { 3, 4, 2, 3, 4, 2, 3 }));
    EXPECT_EQ (polySets, (std::vector<int> { 4, 2, 3, 4, 2, 3, 4 }));   // from set 3, where the load put it
}

TEST (MetronomeSounds, RandomChoiceAtTheDownbeatCoversItsBarClick)
{
    Metronome m;
    loadDefaultSounds (m);
    const auto set = fullClickSet();
    for (int i = 2; i <= 4; ++i)
        m.loadClickSounds (i, set.sounds, 0.0f);
    m.setRandomSoundModes (true, false, false, false);
    m.setNumRandomSoundSets (3);
    m.setAccents ({ 0 }, true);
    m.setTempo (240.0);
    startRun (m);
    render (m, 48000 * 8, BlockSizes::regular (512), 48000.0);

    const auto triggers = m.triggerLog.getTriggers();
    int bars = 0;
    for (const auto& bar : triggers)
    {
        if (bar.role != Role::bar)
            continue;
        ++bars;
        bool matched = false;
        // A bar click and the beat click on the same frame must share one set, which holds only if
        // the set is chosen before either of them is triggered. No seed is set, so this has to
        // hold for whatever is drawn.
        for (const auto& beat : triggers)
            matched = matched || (beat.role == Role::beat && beat.sample == bar.sample && beat.index == bar.index);
        EXPECT_TRUE (matched) << bar.sample;
        EXPECT_GE (bar.index, 2);
    }
    // Eight seconds at 240 BPM are 32 beats, or eight 4/4 bars.
    EXPECT_EQ (bars, 8);
}
