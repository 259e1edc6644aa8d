/*
 * Checks three ways a sample can get its note: parsing a note name, taking the name from the end
 * of a file name, and reading the sampler chunks of a sound file. The first two tests run tables
 * of inputs against expected notes. The third builds small WAV files in memory with hand-made
 * chunks, enciphers them, opens them through the "esf" format and passes the reader to
 * applySamplerMetadata. A lookup that fails must return false and leave the note as it was.
 */
#include "SampleTestFiles.h"

#include "audio/sound/samples/SampleNotes.h"

#include <gtest/gtest.h>

using QuorAudio::Sample;

TEST (SampleNotes, ParsesNoteNamesWithSharpsInAnyCase)
{
    // The note is 12 * (octave + 1) plus the semitone, so "gs3" is 48 + 8 = 56. Octaves may have
    // two digits, text after them is ignored, and results above 127 pass: "D10x" gives 132 + 2 =
    // 134.
    const std::vector<std::pair<const char*, float>> good {
        { "C4", 60.0f }, { "A4", 69.0f }, { "CS4", 61.0f }, { "C#4", 61.0f }, { "gs3", 56.0f },
        { "Fs0", 18.0f }, { "B9", 131.0f }, { "C0", 12.0f }, { "a#2", 46.0f }, { "D10x", 134.0f },
    };
    for (const auto& [token, expected] : good)
    {
        float note = -1.0f;
        EXPECT_TRUE (QuorAudio::parseSampleNoteName (token, note)) << token;
        EXPECT_EQ (note, expected) << token;
    }

    for (const char* token : { "", "C", "Bb3", "H4", "C-1", "X4", "4", "CSS4", "Db4", "C 4" })
    {
        // No valid name gives -7, so the check below shows that a failed parse does not write its
        // output.
        float note = -7.0f;
        EXPECT_FALSE (QuorAudio::parseSampleNoteName (token, note)) << token;
        EXPECT_EQ (note, -7.0f) << token;
    }
}

TEST (SampleNotes, TakesTheNoteAfterTheLastUnderscoreOfTheFileName)
{
    // Here -1024 has to equal Sample::unsetBaseNote, the value each sample starts with.
    const std::vector<std::pair<const char*, float>> cases {
        { "Piano_A4.esf", 69.0f },
        { "Piano_Gs3.esf", 56.0f },
        { "Grand_Piano_c#5.esf", 73.0f },
        { "sub/dir_x/Soft_E2.wav", 40.0f },
        { "sub\\dir_x\\Soft_E2.wav", 40.0f },
        { "Piano_Bb3.esf", -1024.0f },       // no flat names
        { "Piano_4.esf", -1024.0f },         // one character after the underscore
        { "Piano_X.esf", -1024.0f },
        { "PianoC4.esf", -1024.0f },         // no underscore
        { "dir_C4/Piano.esf", -1024.0f },    // only the file's own name counts
    };
    for (const auto& [file, expected] : cases)
    {
        Sample sample (file, Sample::unsetBaseNote);
        EXPECT_EQ (QuorAudio::noteFromSampleFileName (sample), expected != -1024.0f) << file;
        EXPECT_EQ (sample.base_note, expected) << file;
    }
}

namespace
{
// The stream keeps its own copy of the bytes because esf is gone when this returns; the reader
// then owns the stream.
std::unique_ptr<juce::AudioFormatReader> readerWithChunks (const juce::MemoryBlock& chunks)
{
    const auto esf = sampletest::encipher (sampletest::plainWav (sampletest::noiseFrames (2000, 1), 1, 48000, false, chunks));
    return std::unique_ptr<juce::AudioFormatReader> (
        sampletest::formats().findFormatForFileExtension ("esf")->createReaderFor (new juce::MemoryInputStream (esf, true), true));
}

// Nine 32-bit little-endian words, then six for each loop. The unity note and its fraction are the
// fourth and fifth words, the loop count the eighth.
juce::MemoryBlock smplChunk (std::uint32_t unityNote, std::uint32_t fraction, int loops, std::uint32_t start, std::uint32_t end)
{
    juce::MemoryOutputStream out;
    for (std::uint32_t v : { 0u, 0u, 20833u, unityNote, fraction, 0u, 0u, (std::uint32_t) loops, 0u })
        out.writeInt ((int) v);
    for (int i = 0; i < loops; ++i)
        for (std::uint32_t v : { 0u, 0u, start, end, 0u, 0u })
            out.writeInt ((int) v);
    return sampletest::chunk ("smpl", out.getMemoryBlock());
}

juce::MemoryBlock instChunk (int note, int detune, int lowVel, int highVel)
{
    const char bytes[] { (char) note, (char) detune, 0, 0, 127, (char) lowVel, (char) highVel };
    return sampletest::chunk ("inst", juce::MemoryBlock (bytes, sizeof (bytes)));
}
} // namespace

TEST (SampleNotes, SamplerMetadataGivesNoteLoopAndVelocityWindow)
{
    {
        // The fraction counts in units of 1/2^32 semitone, so 0x80000000 adds 0.5 to note 60.
        auto reader = readerWithChunks (smplChunk (60, 0x80000000u, 1, 100, 1099));
        Sample s ("x.esf", 72.0f);
        EXPECT_TRUE (QuorAudio::applySamplerMetadata (*reader, s));
        EXPECT_FLOAT_EQ (s.base_note, 60.5f);
        EXPECT_TRUE (s.looping);
        EXPECT_EQ (s.sustain_offset, 100);
        EXPECT_EQ (s.sustain_length, 1000);   // the loop end is inclusive
    }
    {
        auto reader = readerWithChunks (smplChunk (64, 0, 0, 0, 0));
        Sample s ("x.esf", 72.0f);
        EXPECT_TRUE (QuorAudio::applySamplerMetadata (*reader, s));
        EXPECT_EQ (s.base_note, 64.0f);
        EXPECT_FALSE (s.looping);
        EXPECT_EQ (s.sustain_offset, -1);
    }
    {
        // A partial velocity layer: the window and a 0 dB gain window.
        auto reader = readerWithChunks (instChunk (57, -25, 64, 127));
        Sample s ("x.esf", 72.0f);
        EXPECT_TRUE (QuorAudio::applySamplerMetadata (*reader, s));
        // The detune is in cents and is subtracted: 57 - (-25 / 100) = 57.25.
        EXPECT_FLOAT_EQ (s.base_note, 57.25f);
        EXPECT_FLOAT_EQ (s.min_velocity, 64.0f / 127.0f);
        EXPECT_FLOAT_EQ (s.max_velocity, 1.0f);
        EXPECT_EQ (s.min_gain, 0.0f);
        EXPECT_EQ (s.max_gain, 0.0f);
    }
    {
        // Both chunks: the instrument chunk's note wins; a full velocity range keeps the gains.
        juce::MemoryOutputStream both;
        both << smplChunk (60, 0x40000000u, 0, 0, 0) << instChunk (50, 10, 0, 127);
        auto reader = readerWithChunks (both.getMemoryBlock());
        Sample s ("x.esf", 72.0f);
        EXPECT_TRUE (QuorAudio::applySamplerMetadata (*reader, s));
        // 50 - 10 / 100 = 49.9, where the "smpl" chunk alone would have given 60.25.
        EXPECT_FLOAT_EQ (s.base_note, 49.9f);
        EXPECT_EQ (s.min_gain, -80.0f);
    }
    {
        auto reader = readerWithChunks ({});
        Sample s ("x.esf", 72.0f);
        EXPECT_FALSE (QuorAudio::applySamplerMetadata (*reader, s));
        EXPECT_EQ (s.base_note, 72.0f);
    }
}
