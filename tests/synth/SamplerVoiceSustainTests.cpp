// A held looping note, past its attack and with steady gains, is the drones' usual state: its
// samples must be the interpolated recording times the gains, to the last bit, whatever path
// the voice takes to render them.

#include "SynthTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace synthtest;
using QuorAudio::QuorSamplerVoice;
using QuorAudio::Sample;

namespace
{
    /** Two channels that differ, so that a swapped or shared channel shows. */
    juce::AudioBuffer<float> twoTones (int frames)
    {
        juce::AudioBuffer<float> b (2, frames);
        for (int i = 0; i < frames; ++i)
        {
            b.setSample (0, i, (float) std::sin (0.031 * i) * 0.7f);
            b.setSample (1, i, (float) std::cos (0.047 * i) * 0.4f);
        }
        return b;
    }

    /** One block of the voice as the plain formula gives it, from the voice's state at its start. */
    juce::AudioBuffer<float> expectedBlock (const QuorSamplerVoice& v, const QuorAudio::QuorSamplerSound& sound,
                                            int frames, double& position)
    {
        // Position is both input and output: the caller's value moves on by one block, so
        // successive calls join up without reading the voice's own position. Gains, direction and
        // pitch ratio come from the voice and must stay constant over the block.
        const auto& data = *sound.data;
        const float* src0 = data.getReadPointer (0);
        const float* src1 = data.getNumChannels() > 1 ? data.getReadPointer (1) : nullptr;
        const int length = sound.length;
        const double loopStart = juce::jlimit (0, length, sound.sample.sustain_offset);
        const double loopEnd = juce::jmin ((double) length, loopStart + (double) sound.sample.sustain_length);

        juce::AudioBuffer<float> out (2, frames);
        out.clear();

        for (int s = 0; s < frames; ++s)
        {
            const double readPosition = juce::jlimit (0.0, (double) length, position);
            // In a loop the position stays below length, so i + 1 is at most length and the data
            // needs one frame after the last: a loop over 2,000 frames reads frame 2000 at
            // position 1999.5.
            const int i = (int) readPosition;
            const float f = (float) (readPosition - (double) i);
            // The order of these float operations counts, as the results are compared exactly: a +
            // f * (b - a) can round differently.
            const float left = (1.0f - f) * src0[i] + f * src0[i + 1];
            const float right = src1 != nullptr ? (1.0f - f) * src1[i] + f * src1[i + 1] : left;
            out.setSample (0, s, left * v.leftGain);
            out.setSample (1, s, right * v.rightGain);

            position += v.direction * v.getPitchRatio();
            if (position >= loopEnd)
            {
                // With a loop from 100 to 103, a position of 109.35 first becomes 106.35, still
                // past the end; the second fmod, taken from the loop start, brings it to 100.35. A
                // step shorter than the loop needs just the first.
                position = loopStart + std::fmod (position, loopEnd);
                if (position >= loopEnd)
                    position = loopStart + std::fmod (position - loopStart, loopEnd - loopStart);
            }
        }

        return out;
    }
}

TEST (SamplerVoiceSustain, AHeldLoopRendersTheInterpolatedRecordingExactly)
{
    struct Case { const char* what; int channels, frames, offset, length, note, pan; };
    const Case cases[] = {
        { "stereo recording, odd ratio",  2, 4000, 500, 3000, 63, 64 },
        { "mono recording, panned",       1, 4000, 500, 3000, 58, 20 },
        { "loop of the whole recording",  2, 2000,   0, 2000, 71, 100 },
        { "step longer than the loop",    2,  300, 100,    3, 96, 64 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Sample record ("loop.wav", 60.0f);
        record.looping = true;
        record.sustain_offset = c.offset;
        record.sustain_length = c.length;

        auto audio = twoTones (c.frames);
        // Passing true keeps the samples, so the mono case is the first tone alone.
        audio.setSize (c.channels, c.frames, true);
        auto sound = makeSound (std::move (audio), 44100.0, 0, 127, 60.0f, record);

        TestSynth t (1);
        t.synth.addSound (sound.get());
        t.send (juce::MidiMessage::controllerEvent (1, 10, c.pan));
        t.send (juce::MidiMessage::noteOn (1, c.note, (juce::uint8) 100));
        t.render (256);   // past the gain ramp of the start

        auto& v = t.voice (0);
        ASSERT_TRUE (v.isVoiceActive());
        ASSERT_FALSE (v.isInAttack || v.isInRelease || v.gainsChanged);
        double position = v.position;

        // Sizes 1 and 37 move the block starts to odd places in the loop. The 4096 block wraps in
        // each case: the slowest reads about 0.82 frames per sample, some 3,350 frames against a
        // loop of 3,000.
        for (const int block : { 256, 1, 37, 512, 4096 })
        {
            SCOPED_TRACE (block);
            const auto expected = expectedBlock (v, *sound, block, position);
            const auto got = t.render (block);

            for (int ch = 0; ch < 2; ++ch)
                for (int s = 0; s < block; ++s)
                    ASSERT_EQ (got.getSample (ch, s), expected.getSample (ch, s)) << "channel " << ch << ", sample " << s;

            // Adding the ratio once per sample and adding block * ratio in one go round
            // differently, so this also checks how the position accumulates.
            ASSERT_EQ (v.position, position);
        }
    }
}
