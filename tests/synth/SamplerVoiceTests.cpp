/*
 * Plays generated recordings through a small synth and checks both the rendered samples and the
 * voice's own fields. A recording of constant value makes the output equal to the gain, so levels,
 * ramps and envelopes can be read straight from the samples. Controllers sent before a note shape
 * its start, while those sent during it act on the sounding voice, so the order of the sends is
 * part of what is tested. Pitch, looping, legato and vibrato are followed through the read
 * position, the pitch ratio and the offsets that feed it. The last test checks the note-dependent
 * vibrato factors on their own.
 */
#include "SynthTestSupport.h"

#include "audio/sound/synth/VibratoPitchTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace synthtest;
using QuorAudio::QuorSamplerVoice;
using QuorAudio::Sample;

namespace
{
    // This is 10^(-3/20), about 0.708: the gain of each channel at centre pan.
    const float minus3dB = std::pow (10.0f, -0.15f);

    // The cast selects JUCE's 0 to 127 velocity overload; the other one takes a float from 0 to 1.
    juce::MidiMessage on (int note, int velocity = 127, int channel = 1) { return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity); }
    juce::MidiMessage off (int note, int channel = 1) { return juce::MidiMessage::noteOff (channel, note); }
    juce::MidiMessage cc (int number, int value, int channel = 1) { return juce::MidiMessage::controllerEvent (channel, number, value); }
}

TEST (SamplerVoice, RenderedNoteSoundsAtItsPitch)
{
    // A 440 Hz recording at 44.1 kHz with root A4, played as E5 and as A5 on a 48 kHz device.
    struct Case { int note; double a4; double expectedHz; };
    // E5 is 7 semitones above the root, so 440 Hz becomes about 659.3 Hz. The last row plays the
    // root itself and moves only the reference, which shifts the pitch by 442 / 440.
    const Case cases[] = { { 76, 440.0, 440.0 * std::pow (2.0, 7.0 / 12.0) },
                           { 81, 440.0, 880.0 },
                           { 69, 442.0, 442.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.note);
        TestSynth t (4, 48000.0);
        // The sound does not loop, so it must outlast the render: the highest note reads 24000 * 2
        // * 44100 / 48000 = 44,100 of the 88,200 frames.
        t.synth.addSound (makeSound (sine (440.0, 44100.0, 88200), 44100.0, 0, 127, 69.0f).get());

        for (int i = 0; i < 4; ++i)
            t.voice (i).referenceA4 = c.a4;

        t.send (on (c.note));
        const auto out = t.render (24000);
        // The first 1,000 samples are left out of the measurement. The tolerance of 0.02 % is
        // about a third of a cent.
        EXPECT_NEAR (measureFrequency (out.getReadPointer (0) + 1000, 22000, 48000.0), c.expectedHz, c.expectedHz * 2e-4);
    }
}

TEST (SamplerVoice, PitchRatioFollowsNoteRootRatesAndReference)
{
    TestSynth t (1, 44100.0);
    t.synth.addSound (makeSound (constant (1000), 44100.0, 0, 127, 60.0f).get());
    t.send (on (72));
    EXPECT_DOUBLE_EQ (t.voice (0).getPitchRatio(), 2.0);

    t.voice (0).referenceA4 = 442.0;
    // 8192 is the wheel's centre, so the message adds no bend and the ratio changes only through
    // the new reference, to about 2.0091.
    t.send (juce::MidiMessage::pitchWheel (1, 8192));   // any pitch change recomputes
    EXPECT_NEAR (t.voice (0).getPitchRatio(), 2.0 * 442.0 / 440.0, 1e-12);
}

TEST (SamplerVoice, PitchWheelBendsUntilTheRelease)
{
    TestSynth t (1);
    // The release of 1 s keeps the voice sounding after the note-off, so the second wheel message
    // meets a voice in release and not an idle one.
    t.synth.addSound (makeSound (constant (48000), 48000.0, 0, 127, 60.0f, Sample(), 0.0, 1.0).get());
    t.synth.setPitchBendRange (2.0f);
    t.send (on (60));
    t.send (juce::MidiMessage::pitchWheel (1, 16383));
    // The wheel's top value lies 8,191 steps above the centre, out of 8,192, so the bend stops
    // just short of 2 semitones, at about 1.99976.
    EXPECT_FLOAT_EQ (t.voice (0).bendOffset, 2.0f * 8191.0f / 8192.0f);

    t.send (off (60));
    ASSERT_TRUE (t.voice (0).isInRelease);
    // On a held note this would bend to -2 semitones; a released voice keeps the bend it had.
    t.send (juce::MidiMessage::pitchWheel (1, 0));
    EXPECT_FLOAT_EQ (t.voice (0).bendOffset, 2.0f * 8191.0f / 8192.0f);
}

TEST (SamplerVoice, GlideMovesLinearlyAndStopsAtZero)
{
    TestSynth t (2);
    t.synth.addSound (makeSound (constant (200000), 48000.0, 0, 127, 60.0f, loopingRecord (200000)).get());
    // Portamento and its time have to be set before the second note, whose start fixes the glide:
    // from 55 to 60 it begins 5 semitones low.
    t.sendAll ({ cc (65, 127), cc (5, 127), on (55), on (60) });

    QuorSamplerVoice* gliding = nullptr;
    for (auto* v : t.activeVoices())
        if (v->currentNote == 60)
            gliding = v;

    ASSERT_NE (gliding, nullptr);
    EXPECT_EQ (gliding->glideFromNote, 55);
    EXPECT_EQ (gliding->glideOffset, -5.0);

    t.render (4800);
    // 4,800 samples are 0.1 s at 48 kHz, so a glide of 5 semitones per second has covered 0.5 of
    // them.
    EXPECT_NEAR (gliding->glideOffset, -4.5, 1e-9);   // 5 / rate per sample

    t.render (48000);
    // 52,800 samples have passed by now, more than the 48,000 the glide needs. The exact
    // comparison shows that the offset is held at zero and neither overshoots nor keeps a rounding
    // remainder.
    EXPECT_EQ (gliding->glideOffset, 0.0f);
    EXPECT_NEAR (gliding->getPitchRatio(), 1.0, 1e-12);

    // Without a glide time the new pitch is there from the first sample.
    t.sendAll ({ cc (5, 0), on (72) });
    for (auto* v : t.activeVoices())
    {
        if (v->currentNote == 72)
        {
            EXPECT_NEAR (v->getPitchRatio(), 2.0, 1e-12);
        }
    }
}

TEST (SamplerVoice, VelocityVolumeAndPanLaws)
{
    struct Case
    {
        const char* what;
        float velocity;
        int pan;               // controller 10 before the note, -1 for none
        int volume;            // controller 7, -1 for none
        float defaultPan, minVelocity, minGain, gainDb;
        float left, right;
    };

    // Velocity costs 15 dB times its distance from 1: 7.5 dB at 0.5 and 3.75 dB at 0.75.
    const float vel50 = std::pow (10.0f, -7.5f / 20.0f);
    const float vol64 = std::pow (64.0f / 127.0f, 2.0f);         // 40 log10 (v) dB
    // Velocity 0.75 is halfway through a window from 0.5 to 1, so half of the -12 dB minimum gain
    // applies, on top of the 3.75 dB of the velocity law: -9.75 dB in total, a factor of about
    // 0.325.
    const float window = std::pow (10.0f, (-6.0f - 3.75f) / 20.0f);
    const float gain6 = std::pow (10.0f, -6.0f / 20.0f);

    // Controller 10 at 64 gives way to the recording's default pan, while other values replace it:
    // 0 wins over a default of hard right. With a min_velocity of 0 the min_gain of -80 dB plays
    // no part, or velocity 0.5 would lose far more than 7.5 dB.
    const Case cases[] = {
        { "centre",             1.0f,  -1, -1,  0.0f, 0.0f,   -80.0f,  0.0f, minus3dB, minus3dB },
        { "velocity 0.5",       0.5f,  -1, -1,  0.0f, 0.0f,   -80.0f,  0.0f, minus3dB * vel50, minus3dB * vel50 },
        { "default pan left",   1.0f,  64, -1, -1.0f, 0.0f,   -80.0f,  0.0f, 1.0f, 0.0f },
        { "pan 0.25",           1.0f,  32, -1,  0.0f, 0.0f,   -80.0f,  0.0f, 0.9060f, 0.4060f },
        { "controller 0 left",  1.0f,   0, -1,  1.0f, 0.0f,   -80.0f,  0.0f, 1.0f, 0.0f },  // 0 is not the centre
        { "volume 64",          1.0f,  -1, 64,  0.0f, 0.0f,   -80.0f,  0.0f, minus3dB * vol64, minus3dB * vol64 },
        { "velocity window",    0.75f, -1, -1,  0.0f, 0.5f,   -12.0f,  0.0f, minus3dB * window, minus3dB * window },
        { "sample gain -6 dB",  1.0f,  -1, -1,  0.0f, 0.0f,   -80.0f, -6.0f, minus3dB * gain6, minus3dB * gain6 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Sample record;
        record.default_pan = c.defaultPan;
        record.min_velocity = c.minVelocity;
        record.min_gain = c.minGain;
        record.gain = c.gainDb;

        TestSynth t (1);
        t.synth.addSound (makeSound (constant (48000), 48000.0, 0, 127, 60.0f, record).get());

        // The controllers go ahead of the note so that it starts at these gains; on a sounding
        // voice they would start a ramp.
        if (c.pan >= 0)
            t.send (cc (10, c.pan));
        if (c.volume >= 0)
            t.send (cc (7, c.volume));

        // The synth is called directly because a MIDI velocity cannot express 0.5 exactly: it
        // would be 63.5 of 127.
        t.synth.noteOn (1, 60, c.velocity);
        auto& v = t.voice (0);
        EXPECT_NEAR (v.leftGain, c.left, 2e-4f);
        EXPECT_NEAR (v.rightGain, c.right, 2e-4f);

        const auto out = t.render (16);
        EXPECT_NEAR (out.getSample (0, 10), c.left, 2e-4f);
        EXPECT_NEAR (out.getSample (1, 10), c.right, 2e-4f);
    }
}

TEST (SamplerVoice, ControllersRampTheGainsOverTheNextBlock)
{
    TestSynth t (1);
    t.synth.addSound (makeSound (constant (48000), 48000.0, 0, 127, 60.0f).get());
    t.send (on (60));
    t.send (cc (10, 0));                      // hard left while sounding

    const auto out = t.render (100);
    // The ramp takes its first step before the first sample: over 100 samples the right gain
    // starts at 99 % of 0.708, about 0.701, and so reaches its target on sample 99 and not one
    // later.
    EXPECT_NEAR (out.getSample (1, 0), minus3dB * 0.99f, 0.01f);   // starts from the centre
    EXPECT_NEAR (out.getSample (1, 99), 0.0f, 1e-5f);               // arrives by the block's end
    EXPECT_NEAR (out.getSample (0, 99), 1.0f, 1e-5f);
}

TEST (SamplerVoice, AttackReachesFullLevelAndReleaseEnds)
{
    TestSynth t (1, 44100.0);
    t.synth.addSound (makeSound (constant (44100), 44100.0, 0, 127, 60.0f, loopingRecord (44100), 0.01, 0.1).get());
    t.send (on (60));

    const auto attack = t.render (600);
    int firstFull = -1;
    for (int i = 0; i < 600 && firstFull < 0; ++i)
        if (std::abs (attack.getSample (0, i) - minus3dB) < 1e-6f)
            firstFull = i;

    // The attack multiplies a level of 0.001 by 1 + 6.907755 / 441 per sample. ln (1000) / ln
    // (1.015664) is about 444.4, so the first full sample is 445, slightly later than the nominal
    // 441 frames.
    EXPECT_EQ (firstFull, 445);
    EXPECT_NEAR (attack.getSample (0, 0), 0.001f * minus3dB, 1e-7f);

    // The release falls 60 dB over its 4,410 frames, then the voice is idle.
    t.send (off (60));
    const auto release = t.render (5000);
    int lastSounding = -1;
    for (int i = 0; i < 5000; ++i)
        if (release.getSample (0, i) != 0.0f)
            lastSounding = i;

    // Searching for the last nonzero sample relies on the voice writing nothing once it has ended.
    // The 5,000 frames leave room after the release for that silence.
    EXPECT_NEAR (lastSounding, 4407, 3);
    EXPECT_FALSE (t.voice (0).isVoiceActive());
}

TEST (SamplerVoice, EnvelopeTimesTooLongForAnIntAreHeldAtTheLongest)
{
    // A sample set's attack_time of "1e12" s: far more frames than an int holds.
    auto sound = makeSound (constant (1000), 48000.0, 0, 127, 60.0f, loopingRecord (1000), 1.0e12, 1.0e12);
    // 1e12 s at 48 kHz is 4.8e16 frames. Converting a double outside int's range is undefined in
    // C++, so the limit has to be applied before the conversion; negative times go to 0 in the
    // same way.
    EXPECT_EQ (sound->attackSamples, std::numeric_limits<int>::max());
    EXPECT_EQ (sound->releaseSamples, std::numeric_limits<int>::max());

    auto negative = makeSound (constant (1000), 48000.0, 0, 127, 60.0f, loopingRecord (1000), -1.0e12, -1.0e12);
    EXPECT_EQ (negative->attackSamples, 0);
    EXPECT_EQ (negative->releaseSamples, 0);

    TestSynth t (1);
    t.synth.addSound (sound.get());
    t.send (on (60));
    EXPECT_TRUE (t.voice (0).isInAttack);   // an endless fade-in, not a note at full level
    // The fade starts at 0.001 and hardly rises in 64 samples, so the output stays near 0.0007,
    // well under this bound.
    EXPECT_LT (t.render (64).getMagnitude (0, 0, 64), 0.01f);
}

TEST (SamplerVoice, AReleaseOfZeroEndsOnTheFirstSample)
{
    TestSynth t (1);
    t.synth.addSound (makeSound (constant (48000), 48000.0, 0, 127, 60.0f).get());
    t.send (on (60));
    // Some samples are rendered first so that the note-off meets a voice already sounding; the
    // silence below is then the release's doing.
    t.render (10);
    t.send (off (60));
    const auto out = t.render (10);
    EXPECT_EQ (out.getMagnitude (0, 0, 10), 0.0f);
    EXPECT_FALSE (t.voice (0).isVoiceActive());
}

TEST (SamplerVoice, LoopsStayInsideTheirRegion)
{
    struct Case { const char* what; bool pingpong; int offset, length, soundFrames, note; };
    // Note 67 steps about 1.5 frames per sample and note 96 steps 8, four times the loop of 2
    // frames. The region past the end has to be cut at frame 100.
    const Case cases[] = {
        { "forward",                 false, 20,    40,  100, 67 },
        { "ping-pong",               true,  20,    40,  100, 67 },
        { "region past the end",     false, 50, 10000,  100, 60 },
        { "step longer than loop",   false, 50,     2,  100, 96 },
        { "ping-pong, long step",    true,  50,     2,  100, 96 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Sample record ("loop.wav", 60.0f);
        record.looping = true;
        record.pingpong = c.pingpong;
        record.sustain_offset = c.offset;
        record.sustain_length = c.length;

        TestSynth t (1);
        t.synth.addSound (makeSound (constant (c.soundFrames), 48000.0, 0, 127, 60.0f, record).get());
        t.send (on (c.note));
        auto& v = t.voice (0);

        const double loopEnd = std::min (c.offset + c.length, c.soundFrames);
        const double loopLength = loopEnd - c.offset;
        bool reversedAtEnd = false, reversedAtStart = false;

        // Rendering one sample at a time exposes each single step of the position, including the
        // one that wraps or turns. 400 steps take the slower notes round their loops several
        // times.
        for (int i = 0; i < 400; ++i)
        {
            const double before = v.position;
            const int direction = v.direction;
            t.render (1);
            ASSERT_TRUE (v.isVoiceActive());
            const double stepped = before + direction * v.getPitchRatio();
            ASSERT_LT (v.position, loopEnd + 1e-9);
            // The bound is 0 and not the loop start, because a note first plays what lies ahead of
            // the loop.
            ASSERT_GE (v.position, 0.0);

            if (! c.pingpong)
            {
                // One subtraction predicts the wrap only while the step is shorter than the loop:
                // 59.5 + 1.498 passes 60 and lands on 20.998. For longer steps only the range
                // above is checked.
                if (stepped >= loopEnd && v.getPitchRatio() < loopLength)
                {
                    EXPECT_NEAR (v.position, stepped - loopLength, 1e-9);   // the overshoot is kept
                }
                else if (stepped < loopEnd)
                {
                    EXPECT_NEAR (v.position, stepped, 1e-9);
                }
            }
            else if (v.direction != direction)
            {
                // A turning step changes the direction and leaves the position alone: at 59.5 the
                // next step would pass 60, so the voice stays at 59.5 and moves down from there on
                // the following sample.
                EXPECT_NEAR (v.position, before, 1e-9);
                (direction > 0 ? reversedAtEnd : reversedAtStart) = true;
            }
        }

        if (c.pingpong)
        {
            EXPECT_TRUE (reversedAtEnd);
            EXPECT_TRUE (reversedAtStart);
        }
    }
}

TEST (SamplerVoice, ANonFiniteRootNoteKeepsTheReadPositionInsideTheSound)
{
    // A sample set's base note of "-1e39" reads as minus infinity: the pitch ratio is then
    // not a number, and the read position must still stay inside the audio.
    const float inf = std::numeric_limits<float>::infinity();
    for (const float root : { -inf, inf, std::numeric_limits<float>::quiet_NaN() })
    {
        for (const int style : { 0, 1, 2 })   // forward loop, ping-pong loop, no loop
        {
            SCOPED_TRACE (juce::String (root) + " " + juce::String (style));
            Sample record = style == 2 ? Sample() : loopingRecord (1000);
            record.pingpong = style == 1;

            TestSynth t (1);
            t.synth.addSound (makeSound (constant (1000), 48000.0, 0, 127, root, record).get());
            t.send (on (60));
            const auto out = t.render (64);

            auto& v = t.voice (0);
            EXPECT_TRUE (std::isfinite (v.getPitchRatio()));
            EXPECT_TRUE (std::isfinite (out.getMagnitude (0, 0, 64)));
            // A voice that has ended has no read position to check. For one still active, a NaN
            // position fails these comparisons too, since NaN compares false with everything.
            if (v.isVoiceActive())
            {
                EXPECT_GE (v.position, 0.0);
                // The length itself is allowed, as the position may be held at the end of the
                // audio.
                EXPECT_LE (v.position, 1000.0);
            }
        }
    }
}

TEST (SamplerVoice, NonLoopingAndEmptySoundsEnd)
{
    TestSynth t (2);
    // The key ranges choose the sound: note 60 plays the recording, note 70 the empty buffer.
    t.synth.addSound (makeSound (constant (1000), 48000.0, 0, 63, 60.0f).get());
    t.synth.addSound (makeSound (juce::AudioBuffer<float> (1, 0), 48000.0, 64, 127, 60.0f).get());

    t.send (on (60));
    const auto out = t.render (1200);
    EXPECT_GT (out.getMagnitude (0, 990, 10), 0.0f);
    // At the root note and equal rates one frame is read per sample, so 1,000 frames give exactly
    // 1,000 samples and silence must begin at sample 1000.
    EXPECT_EQ (out.getMagnitude (0, 1000, 200), 0.0f);
    EXPECT_FALSE (t.voice (0).isVoiceActive() || t.voice (1).isVoiceActive());

    t.send (on (70));                              // no audio: ends in its first block
    EXPECT_EQ (t.activeVoices().size(), 1u);
    EXPECT_EQ (t.render (64).getMagnitude (0, 0, 64), 0.0f);
    EXPECT_TRUE (t.activeVoices().empty());
}

TEST (SamplerVoice, LegatoContinuesOrEntersPartWay)
{
    // Two sounds: the one added last covers only note 60.
    TestSynth t (4);
    auto wide = makeSound (constant (48000), 48000.0, 0, 127, 60.0f, loopingRecord (48000));
    auto narrow = makeSound (constant (32000), 48000.0, 60, 60, 60.0f, loopingRecord (32000));
    t.synth.addSound (wide.get());
    t.synth.addSound (narrow.get());

    t.sendAll ({ cc (65, 127), cc (68, 127), on (62) });
    auto* first = t.activeVoices().at (0);
    EXPECT_TRUE (first->isInAttack);                     // idle voice under legato: 20 ms attack,
    EXPECT_DOUBLE_EQ (first->position, 48000 / 16);      // one sixteenth into the sample
    t.render (1000);
    // Kept for the comparison after the next note: a takeover must neither restart the recording
    // nor jump a sixteenth in again.
    const double reached = first->position;

    // Same sound: the voice is taken over, no new attack, position kept.
    t.send (on (64));
    ASSERT_EQ (t.activeVoices().size(), 1u);
    EXPECT_EQ (first->currentNote, 64);
    EXPECT_FALSE (first->isInAttack);
    EXPECT_DOUBLE_EQ (first->position, reached);

    // Another sound: a new voice one sixteenth in with a 20 ms attack; the previous note is released.
    t.send (on (60));
    QuorSamplerVoice* second = nullptr;
    for (auto* v : t.activeVoices())
        if (v->currentNote == 60)
            second = v;

    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->currentSound.get(), narrow.get());
    EXPECT_DOUBLE_EQ (second->position, 32000 / 16);
    // 20 ms are 960 samples, and 6.907755 is ln (1000): multiplying by about 1.0072 for 960
    // samples raises the level roughly a thousandfold, from -60 dB to full.
    EXPECT_NEAR (second->attackFactor, 1.0f + 6.907755f / (48000 * 0.02f), 1e-6f);
    EXPECT_TRUE (first->isInRelease);
}

TEST (SamplerVoice, AutoVibratoWaitsThenFadesIn)
{
    TestSynth t (1);
    t.synth.addSound (makeSound (constant (48000), 48000.0, 0, 127, 60.0f, loopingRecord (48000)).get());
    auto& v = t.voice (0);
    v.setVibratoFlags (true, true);
    v.setVibratoParams (30.0f, 0.27f, 0.5f);
    t.send (on (72));

    EXPECT_NEAR (v.vibratoDepthTarget, 0.20f, 1e-6f);    // 0.27 x 0.20 / 0.27
    EXPECT_NEAR (v.vibratoRateNow.load(), 31.0f, 1e-5f); // 30 x 31 / 30

    // 50 blocks of 480 samples are 24,000, exactly the delay of 0.5 s, so depth and offset must
    // still be zero after the last of them.
    for (int block = 0; block < 50; ++block)
    {
        t.render (480);
        ASSERT_EQ (v.vibratoDepthNow, 0.0f);
        ASSERT_EQ (v.vibratoOffset, 0.0f);
    }

    t.render (480);                                      // 0.5 s reached: depth rises 2 per second
    // One block is 10 ms, so at 2 per second the depth gains 0.02 per block; the five blocks that
    // follow bring it to 0.12.
    EXPECT_NEAR (v.vibratoDepthNow, 0.02f, 1e-6f);
    t.render (480 * 5);
    EXPECT_NEAR (v.vibratoDepthNow, 0.12f, 1e-5f);
    EXPECT_NE (v.vibratoOffset, 0.0f);
    t.render (480 * 10);
    // Ten more blocks would take an unlimited ramp to 0.32.
    EXPECT_NEAR (v.vibratoDepthNow, 0.20f, 1e-6f);       // held at the target
    EXPECT_LE (std::abs (v.vibratoOffset), 0.2f * 0.2f + 1e-6f);

    // Switching it off takes the offset away at the next block.
    v.setVibratoFlags (false, true);
    t.render (16);
    EXPECT_EQ (v.vibratoOffset, 0.0f);
    EXPECT_NEAR (v.getPitchRatio(), 2.0, 1e-12);
}

TEST (SamplerVoice, AVibratoChangeDuringANoteKeepsItsNoteScaling)
{
    // Note 72 vibrates at 0.27 x 0.20 / 0.27 = 0.20; a settings change while it sounds, or
    // while it still waits for its vibrato, must not let the depth ramp to the unscaled 0.27.
    for (const float delay : { 0.0f, 0.2f })
    {
        SCOPED_TRACE (delay);
        TestSynth t (1);
        t.synth.addSound (makeSound (constant (48000), 48000.0, 0, 127, 60.0f, loopingRecord (48000)).get());
        auto& v = t.voice (0);
        v.setVibratoFlags (true, true);
        v.setVibratoParams (30.0f, 0.27f, delay);
        t.send (on (72));

        // Without a delay, these 0.2 s let the depth reach its target before the settings change.
        // With a delay the change comes straight after the note-on, while the note is still
        // waiting.
        if (delay == 0.0f)
            for (int block = 0; block < 20; ++block)
                t.render (480);

        // The values are the same as before, so a different depth or rate afterwards can only come
        // from losing the note's scaling.
        v.setVibratoParams (30.0f, 0.27f, delay);
        // 0.4 s cover the longer delay of 0.2 s and the ramp, which takes 0.1 s to 0.20 and 0.135
        // s to 0.27, so a wrong target would have been reached as well.
        for (int block = 0; block < 40; ++block)
            t.render (480);

        EXPECT_NEAR (v.vibratoDepthNow, 0.20f, 1e-6f);
        EXPECT_NEAR (v.vibratoRateNow.load(), 31.0f, 1e-5f);
    }
}

TEST (VibratoPitchTable, FactorsInterpolateBetweenNotesAndHoldAtTheEnds)
{
    using QuorAudio::VibratoPitchTable;
    struct Case { double note; float depth, speed; };
    // The factors are relative to a depth of 0.27 and a rate of 30. Without rounding, 60.4 would
    // lie a fifth of the way from 60 to 62 and give a depth factor below 1.
    const Case cases[] = {
        { 60.0,  1.0f,                    1.0f },
        { 60.4,  1.0f,                    1.0f },            // rounded to the nearest note first
        { 61.0,  0.265f / 0.27f,          1.0f },            // halfway between 60 and 62
        { 42.0,  0.27f / 0.27f,           26.5f / 30.0f },   // halfway between 41 and 43
        { 72.0,  0.20f / 0.27f,           31.0f / 30.0f },
        { 10.0,  0.26f / 0.27f,           26.0f / 30.0f },   // below the table
        { 120.0, 0.17f / 0.27f,           35.0f / 30.0f },   // above it
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.note);
        EXPECT_NEAR (VibratoPitchTable::depthFactor (c.note), c.depth, 1e-5f);
        EXPECT_NEAR (VibratoPitchTable::speedFactor (c.note), c.speed, 1e-5f);
    }
}
