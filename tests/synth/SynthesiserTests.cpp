/*
 * Checks the synthesiser's note handling without an engine: which sound a note picks, glides,
 * choke groups, pedals, MPE zones, parameter numbers, voice stealing and event timing. Most tests
 * send messages straight to a TestSynth and then look at its voices, so no audio has to be
 * rendered; the last ones render blocks to check sample positions and memory use. Most of the
 * sounds have a release, which keeps a released voice active long enough to be told apart from a
 * held one.
 */
#include "SynthTestSupport.h"

#include "support/AllocationGuard.h"
#include "support/BlockSizes.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

using namespace synthtest;
using QuorAudio::QuorSamplerVoice;
using QuorAudio::Sample;

namespace
{
    juce::MidiMessage on (int note, int velocity = 127, int channel = 1) { return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity); }
    juce::MidiMessage off (int note, int channel = 1) { return juce::MidiMessage::noteOff (channel, note); }
    juce::MidiMessage cc (int number, int value, int channel = 1) { return juce::MidiMessage::controllerEvent (channel, number, value); }

    // Returns the first match by voice index, released voices included, or null when none plays
    // the note. After a repeated note two voices match, so a test must keep the pointer to the
    // first one beforehand.
    QuorSamplerVoice* voiceOn (TestSynth& t, int note, int channel = 1)
    {
        for (auto* v : t.activeVoices())
            if (v->currentNote == note && v->currentChannel == channel)
                return v;
        return nullptr;
    }

    /** A sound that holds while its key is down: looping, with a release. */
    juce::ReferenceCountedObjectPtr<QuorAudio::QuorSamplerSound> heldSound (int low = 0, int high = 127, Sample record = loopingRecord (48000))
    {
        // Loops over the full 48000 samples whatever the record said, so a record that only sets
        // group or choke needs no loop points. Whether it loops at all is left to the caller.
        record.sustain_offset = 0;
        record.sustain_length = 48000;
        // The half-second release matters: with none, a voice would stop at its note-off and could
        // not be seen in its release.
        return makeSound (constant (48000), 48000.0, low, high, 60.0f, record, 0.0, 0.5);
    }

    // Both helpers return false for a missing voice, so a voice that was stolen or has ended is
    // neither released nor holding, and one is not the opposite of the other.
    bool released (QuorSamplerVoice* v) { return v != nullptr && v->isInRelease; }
    bool holding (QuorSamplerVoice* v)  { return v != nullptr && v->isVoiceActive() && ! v->isInRelease; }
}

TEST (Synthesiser, TheLastAddedMatchingSoundPlays)
{
    TestSynth t;
    Sample soft, loud;
    soft.max_velocity = 0.5f;
    loud.min_velocity = 0.5f;
    // Matches every note and velocity but is added first, so it must lose to the two later sounds
    // wherever they match.
    auto a = makeSound (constant (1000), 48000.0, 0, 127, 60.0f);
    auto softSound = makeSound (constant (1000), 48000.0, 0, 127, 60.0f, soft);
    auto loudSound = makeSound (constant (1000), 48000.0, 0, 127, 60.0f, loud);
    t.synth.addSound (a.get());
    t.synth.addSound (softSound.get());
    t.synth.addSound (loudSound.get());

    // Velocity 0.3 lies outside the loud sound's range, so the search falls back to the soft one;
    // 0.8 lies outside the soft one's.
    t.synth.noteOn (1, 60, 0.3f);
    t.synth.noteOn (1, 61, 0.8f);
    EXPECT_EQ (voiceOn (t, 60)->currentSound.get(), softSound.get());
    EXPECT_EQ (voiceOn (t, 61)->currentSound.get(), loudSound.get());
    EXPECT_EQ (t.activeVoices().size(), 2u);                // one sound per note-on

    t.synth.clearSounds();
    t.synth.noteOn (1, 62, 1.0f);                            // nothing covers it now
    // Still the two earlier voices: clearing the list does not stop notes that are already
    // sounding, and note 62 started none.
    EXPECT_EQ (t.activeVoices().size(), 2u);
}

TEST (Synthesiser, RepeatedNoteReleasesTheOldVoice)
{
    TestSynth t;
    // The pointer returned by heldSound lasts only to the end of this line; from then on the
    // synthesiser's own reference keeps the sound alive.
    t.synth.addSound (heldSound().get());
    t.send (on (60));
    auto* first = voiceOn (t, 60);
    t.send (on (60));

    ASSERT_EQ (t.activeVoices().size(), 2u);
    EXPECT_TRUE (released (first));
    for (auto* v : t.activeVoices())
    {
        if (v != first)
        {
            EXPECT_TRUE (holding (v));
        }
    }
}

TEST (Synthesiser, PortamentoSourcesForTheNextNote)
{
    TestSynth t;
    t.synth.addSound (heldSound().get());

    // Controller 84 with the portamento switch off: a glide for the next note only.
    t.sendAll ({ cc (84, 50), on (60), on (62) });
    EXPECT_EQ (voiceOn (t, 60)->glideFromNote, 50);
    // Controller 84 was used up by note 60, and with the switch off note 62 does not glide from
    // its predecessor.
    EXPECT_EQ (voiceOn (t, 62)->glideFromNote, -1);

    // Portamento on: every note glides from the one before, over (value / 127)^2 seconds.
    t.sendAll ({ cc (65, 127), cc (5, 64), on (64), on (67) });
    // Note 62 was played before the switch went on, so it is no source for 64; 64 is the first
    // note that can be one.
    EXPECT_EQ (voiceOn (t, 64)->glideFromNote, -1);
    EXPECT_EQ (voiceOn (t, 67)->glideFromNote, 64);
    // A value of 64 gives 0.504 squared, about 0.254 seconds.
    EXPECT_FLOAT_EQ (voiceOn (t, 67)->glideTime, (64.0f / 127.0f) * (64.0f / 127.0f));

    // Note 64 is still held, but the glide does not fall back to it: only the latest note counts.
    t.sendAll ({ off (67), on (69) });                       // released note: no source left
    EXPECT_EQ (voiceOn (t, 69)->glideFromNote, -1);

    t.sendAll ({ cc (65, 0), on (71) });                     // switched off
    EXPECT_EQ (voiceOn (t, 71)->glideFromNote, -1);
}

TEST (Synthesiser, ChokeGroupsStopTheirMembers)
{
    TestSynth t;
    Sample member = loopingRecord (48000), choker = loopingRecord (48000), other = loopingRecord (48000);
    member.group = 3;
    // The choker stops group 3 without belonging to it, so its own voice is not affected.
    choker.choke = 3;
    other.group = 2;
    t.synth.addSound (heldSound (0, 39, member).get());
    t.synth.addSound (heldSound (40, 49, other).get());
    t.synth.addSound (heldSound (50, 127, choker).get());

    // Keys 30 and 35 play members of group 3, 45 plays group 2, and 60 plays the choker, which
    // comes last so that it finds the others sounding.
    t.sendAll ({ on (30), on (35), on (45), on (60) });
    EXPECT_TRUE (released (voiceOn (t, 30)));
    EXPECT_TRUE (released (voiceOn (t, 35)));
    EXPECT_TRUE (holding (voiceOn (t, 45)));
    EXPECT_TRUE (holding (voiceOn (t, 60)));
}

TEST (Synthesiser, PedalsHoldAndRelease)
{
    TestSynth t;
    // Looping notes lie below key 100 and one-shot notes from 100 up, so the note number selects
    // the kind of sound.
    auto looping = heldSound (0, 99);
    Sample oneShot;
    auto nonLooping = makeSound (constant (48000), 48000.0, 100, 127, 60.0f, oneShot, 0.0, 0.5);
    t.synth.addSound (looping.get());
    t.synth.addSound (nonLooping.get());

    // Releasing sustain ends every key-up voice, including one the sostenuto holds.
    t.sendAll ({ on (62), cc (66, 127), off (62) });
    EXPECT_TRUE (holding (voiceOn (t, 62)));
    t.sendAll ({ cc (64, 127), on (64), off (64) });
    EXPECT_TRUE (holding (voiceOn (t, 64)));
    // The sostenuto pedal is still down here, yet 62 is released together with 64.
    t.send (cc (64, 0));
    EXPECT_TRUE (released (voiceOn (t, 62)));
    EXPECT_TRUE (released (voiceOn (t, 64)));

    // Sostenuto holds only the notes down when it was pressed.
    t.sendAll ({ cc (66, 0), on (70), cc (66, 127), on (72), off (70), off (72) });
    EXPECT_TRUE (holding (voiceOn (t, 70)));
    EXPECT_TRUE (released (voiceOn (t, 72)));
    // Note 70 has been held by the sostenuto alone since its key went up, so lifting the pedal
    // releases it.
    t.send (cc (66, 0));
    EXPECT_TRUE (released (voiceOn (t, 70)));

    // Hold 2 keeps non-looping notes; lifting it lets them ring out; looping notes aren't held.
    t.sendAll ({ cc (69, 127), on (110), on (50), off (110), off (50) });
    EXPECT_TRUE (holding (voiceOn (t, 110)));
    EXPECT_TRUE (released (voiceOn (t, 50)));
    // Lifting Hold 2 does not start a release, unlike the other two pedals: the one-shot note
    // plays on to its own end.
    t.send (cc (69, 0));
    EXPECT_TRUE (holding (voiceOn (t, 110)));
}

TEST (Synthesiser, MPEZoneAndBendRangesByRPN)
{
    TestSynth t (8);
    t.synth.addSound (heldSound().get());
    // One note on the later master channel, one on a member channel and two outside the zone,
    // started before the zone exists.
    t.sendAll ({ on (60, 127, 1), on (61, 127, 2), on (62, 127, 7), on (63, 127, 16) });

    // RPN 0/6 = 5 on channel 1: master 1, members 2 to 6; voices on 7 to 16 released.
    t.sendAll ({ cc (101, 0), cc (100, 6), cc (6, 5) });
    EXPECT_EQ (t.synth.getMPEMasterChannel(), 1);
    EXPECT_EQ (t.synth.getMPEMemberCount(), 5);
    EXPECT_TRUE (holding (voiceOn (t, 60, 1)));
    EXPECT_TRUE (holding (voiceOn (t, 61, 2)));
    EXPECT_TRUE (released (voiceOn (t, 62, 7)));
    EXPECT_TRUE (released (voiceOn (t, 63, 16)));
    // 48 semitones is the member channels' range until it is set; the voice that is already
    // sounding gets it as soon as the zone is made.
    EXPECT_FLOAT_EQ (voiceOn (t, 61, 2)->bendRange, 48.0f);

    // RPN 0/0 on the first member channel sets the member range, elsewhere the ordinary one.
    t.sendAll ({ cc (101, 0, 2), cc (100, 0, 2), cc (6, 24, 2) });
    EXPECT_FLOAT_EQ (t.synth.getMPEMemberBendRange(), 24.0f);
    EXPECT_FLOAT_EQ (voiceOn (t, 61, 2)->bendRange, 24.0f);
    // The member range and the ordinary range are stored apart, so a change on channel 2 leaves
    // this one at its default of 12.
    EXPECT_FLOAT_EQ (t.synth.getPitchBendRange(), 12.0f);

    // Now on channel 1, the master: the ordinary range changes, also for the sounding voice on
    // that channel, and the member voice keeps its 24.
    t.sendAll ({ cc (101, 0), cc (100, 0), cc (6, 7) });
    EXPECT_FLOAT_EQ (t.synth.getPitchBendRange(), 7.0f);
    EXPECT_FLOAT_EQ (voiceOn (t, 60, 1)->bendRange, 7.0f);
    EXPECT_FLOAT_EQ (voiceOn (t, 61, 2)->bendRange, 24.0f);

    // Volume on the master channel reaches the member channels' next notes.
    t.sendAll ({ cc (7, 0), on (64, 127, 3) });
    // The controller came on channel 1 and the note on channel 3, so the zone has to pass the
    // value on.
    EXPECT_EQ (voiceOn (t, 64, 3)->volume, 0.0f);
}

TEST (Synthesiser, RPNParserRules)
{
    TestSynth t;

    t.send (cc (6, 3));                                       // no parameter chosen: ignored
    EXPECT_FLOAT_EQ (t.synth.getPitchBendRange(), 12.0f);

    t.sendAll ({ cc (101, 0), cc (100, 0), cc (6, 5) });
    EXPECT_FLOAT_EQ (t.synth.getPitchBendRange(), 5.0f);

    // Moves the range away from 5, so that the next check can see whether the parameter is sent
    // again.
    t.synth.setPitchBendRange (12.0f);
    // The fine data byte arrives alone. The chosen parameter and the coarse value 5 are still
    // remembered, so together they set the range to 5 once more.
    t.send (cc (38, 0));                                      // the state is kept: sent again
    EXPECT_FLOAT_EQ (t.synth.getPitchBendRange(), 5.0f);

    // Controllers 99 and 98 choose a different kind of parameter and replace the earlier choice,
    // so the 9 must not reach the bend range.
    t.sendAll ({ cc (99, 0), cc (98, 0), cc (6, 9) });        // NRPN 0/0 does nothing
    EXPECT_FLOAT_EQ (t.synth.getPitchBendRange(), 5.0f);

    t.sendAll ({ cc (101, 1), cc (100, 0), cc (6, 9) });      // parameters with MSB 1 are ignored
    EXPECT_FLOAT_EQ (t.synth.getPitchBendRange(), 5.0f);

    // The parameter is chosen on channel 1 but the value arrives on channel 5. The parser's state
    // is kept for each channel, so the value finds nothing chosen there.
    t.sendAll ({ cc (101, 0), cc (100, 0), cc (6, 2, 5) });   // another channel's parser is unset
    EXPECT_FLOAT_EQ (t.synth.getPitchBendRange(), 5.0f);
}

TEST (Synthesiser, ARateChangeStopsEveryVoiceAtOnce)
{
    TestSynth t;
    t.synth.addSound (heldSound().get());
    t.sendAll ({ on (60), on (64), on (67) });
    t.synth.setCurrentPlaybackSampleRate (48000.0);          // unchanged: nothing happens
    EXPECT_EQ (t.activeVoices().size(), 3u);
    t.synth.setCurrentPlaybackSampleRate (44100.0);
    // Stopped without a release, although the sound has one of half a second.
    EXPECT_TRUE (t.activeVoices().empty());
    EXPECT_EQ (t.voice (0).sampleRate, 44100.0);
}

TEST (Synthesiser, StealingAt64VoicesProtectsTheOuterNotes)
{
    TestSynth t (64);
    t.synth.addSound (heldSound().get());

    // Notes 30 to 93 in rising order fill all 64 voices, which makes the lowest note also the
    // oldest.
    for (int note = 30; note < 94; ++note)
        t.send (on (note));

    ASSERT_EQ (t.activeVoices().size(), 64u);

    // The oldest voice (lowest note) and the highest note are kept; the next oldest goes.
    auto* second = voiceOn (t, 31);
    t.send (on (100));
    EXPECT_EQ (second->currentNote, 100);
    EXPECT_TRUE (holding (voiceOn (t, 30)));
    EXPECT_TRUE (holding (voiceOn (t, 93)));

    // A released voice goes before older held ones.
    auto* releasedVoice = voiceOn (t, 50);
    // The voice is still sounding its release, so all 64 voices are busy and note 101 has to steal
    // one. Note 32 would be next by age.
    t.send (off (50));
    t.send (on (101));
    EXPECT_EQ (releasedVoice->currentNote, 101);
    EXPECT_TRUE (holding (voiceOn (t, 32)));

    // Without stealing a note that finds no voice is dropped.
    t.synth.shouldStealNotes = false;
    t.send (on (102));
    EXPECT_EQ (voiceOn (t, 102), nullptr);
}

TEST (Synthesiser, EventsTakeEffectOnTheirOwnSample)
{
    for (auto blocks : { zvtest::BlockSizes::regular (512), zvtest::BlockSizes::cycle ({ 1, 13, 64, 333 }),
                         zvtest::BlockSizes::random (7, 1, 300) })
    {
        // A new synthesiser for each block pattern, so no voice or pan setting carries over.
        TestSynth t (4);
        t.synth.addSound (makeSound (constant (48000), 48000.0, 0, 127, 60.0f, loopingRecord (48000)).get());

        // At sample 100 the pan comes before the note. Both share one position, so they must be
        // handled in the order they were added.
        const std::vector<std::pair<int, juce::MidiMessage>> events = { { 100, cc (10, 0) }, { 100, on (60) },
                                                                        { 700, off (60) } };
        juce::AudioBuffer<float> out (2, 1000);
        out.clear();

        for (int start = 0; start < 1000;)
        {
            // The last block is cut short, so that exactly 1000 samples are rendered.
            const int n = std::min (blocks.next(), 1000 - start);
            juce::MidiBuffer midi;
            for (const auto& [frame, message] : events)
                if (frame >= start && frame < start + n)
                    midi.addEvent (message, frame - start);
            t.synth.renderNextBlock (out, midi, start, n);
            start += n;
        }

        const auto onsets = zvtest::TestSignals::onsets (out, 0, 0.5f, 10);
        // Exactly one onset: a gap or a restart at a block boundary would show up as another.
        ASSERT_EQ (onsets.size(), 1);
        EXPECT_EQ (onsets[0], 100);
        EXPECT_EQ (out.getSample (1, 100), 0.0f);           // the pan sent just before, at the same sample
        EXPECT_GT (out.getSample (0, 699), 0.5f);
        EXPECT_EQ (out.getMagnitude (0, 700, 300), 0.0f);    // release 0: silent from the note-off
    }
}

TEST (Synthesiser, EventsOutsideTheBlockAreIgnored)
{
    TestSynth t;
    t.synth.addSound (heldSound().get());
    juce::AudioBuffer<float> out (2, 100);
    juce::MidiBuffer midi;
    midi.addEvent (on (60), -5);
    // Valid positions run from 0 to 99; 100 is already the first sample of the following block.
    midi.addEvent (on (61), 100);
    t.synth.renderNextBlock (out, midi, 0, 100);
    EXPECT_TRUE (t.activeVoices().empty());
}

TEST (Synthesiser, RenderingAllocatesNothing)
{
    TestSynth t (64);
    t.synth.addSound (heldSound().get());

    juce::MidiBuffer midi;
    for (int i = 0; i < 80; ++i)                              // more notes than voices: stealing too
        midi.addEvent (on (20 + i), i * 4);
    midi.addEvent (cc (64, 127), 330);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 12000), 340);
    midi.addEvent (cc (64, 0), 400);
    // The pedal and wheel events above fall after the last note, and this one still lies inside
    // the 512 samples, so all of them are handled under the guard.
    midi.addEvent (juce::MidiMessage::allNotesOff (1), 500);

    juce::AudioBuffer<float> out (2, 512);
    zvtest::AllocationGuard guard;
    t.synth.renderNextBlock (out, midi, 0, 512);
    // A second block without events, so that the voices' release is rendered under the guard as
    // well.
    t.synth.renderNextBlock (out, {}, 0, 512);
    EXPECT_EQ (guard.allocations(), 0);
}
