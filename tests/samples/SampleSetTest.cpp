/*
 * Loads complete sets and checks what SampleSet derives from them: base notes, key ranges, sustain
 * regions, the layout, the MIDI map and the audio. A SetFixture writes the sound files and the
 * ".wrak" text into a folder and returns an info with the path; loaded() gives a new set the
 * format manager and calls loadFromInfo, and the tests then read the set's public tables. The
 * sound files must be written before the load, because lengths and some notes come from them.
 * Other tests cover entries that are skipped, loads that fail and numbers that are not finite.
 */
#include "SampleTestFiles.h"

#include "audio/sound/samples/SampleSet.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace sampletest;
using QuorAudio::SampleSet;
using QuorAudio::SampleSetInfo;

namespace
{
// A set folder in scratch: the ".wrak" text and the sound files it names.
struct SetFixture
{
    // The name picks the folder, so each test needs one of its own to keep its files apart from
    // the others'.
    explicit SetFixture (const juce::String& name) : folder (scratchFolder ("sets/" + name)) {}

    // Each call overwrites the same "set.wrak". Only the path and the percussion flag of the info
    // are filled in; everything else must come from the file when it is loaded.
    SampleSetInfo write (const juce::String& xml, bool percussion = false) const
    {
        const auto file = folder.getChildFile ("set.wrak");
        file.replaceWithText (xml);
        SampleSetInfo info;
        info.pathname = file.getFullPathName().toStdString();
        info.is_percussion = percussion;
        return info;
    }

    void sound (const juce::String& name, int frames = 1000, int channels = 1, const juce::StringPairArray& meta = {}) const
    {
        writeEsf (folder.getChildFile (name), frames, channels, 44100, meta);
    }

    juce::File folder;
};

// readFiles lets the load open the sound files for their length and metadata; audio also keeps
// their samples in memory. A failed load is recorded but the set is still returned, so callers
// assert the number of samples before they index into it.
std::unique_ptr<SampleSet> loaded (const SampleSetInfo& info, bool readFiles = true, bool audio = false)
{
    auto set = std::make_unique<SampleSet>();
    set->setFormatManager (&formats());
    EXPECT_TRUE (set->loadFromInfo (info, readFiles, 0, audio));
    return set;
}

std::vector<int> keyRange (const QuorAudio::Sample& s) { return { s.low_note, s.high_note }; }
} // namespace

// Where a sample's base note comes from: attribute, then file name, then sampler metadata.
TEST (SampleSet, BaseNotesComeFromAttributeFileNameOrMetadata)
{
    SetFixture set ("notes");
    for (auto name : { "Piano_A4.esf", "Piano_Gs3.esf", "Piano_Bb3.esf", "Piano_4.esf" })
        set.sound (name);

    juce::StringPairArray meta;
    meta.set ("MidiUnityNote", "60");
    // 2147483648 is 2^31, half of the fraction's 2^32 range, so the metadata's note is 60.5. The
    // loop from 100 to 599 includes its end and is 500 frames long.
    meta.set ("MidiPitchFraction", "2147483648");
    meta.set ("NumSampleLoops", "1");
    meta.set ("Loop0Type", "0");
    meta.set ("Loop0Start", "100");
    meta.set ("Loop0End", "599");
    set.sound ("Meta_C4.esf", 1000, 1, meta);

    const auto info = set.write (R"(<SampleSet><Samples>
        <Sample file="Piano_A4.esf"/><Sample file="Piano_Gs3.esf"/><Sample file="Piano_Bb3.esf"/>
        <Sample file="Piano_4.esf"/><Sample file="Meta_C4.esf"/>
        <Sample file="Meta_C4.esf" base_note="61"/>
      </Samples></SampleSet>)");
    const auto s = loaded (info);

    ASSERT_EQ (s->samples.size(), 6u);
    // "Bb3" and "4" are no usable names, so those samples fall back to 60. The last two entries
    // share one file: the metadata's 60.5 wins over the C4 in its name, and a base_note attribute
    // wins over both.
    const std::vector<float> expected { 69.0f, 56.0f, 60.0f, 60.0f, 60.5f, 61.0f };
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_FLOAT_EQ (s->samples[i].base_note, expected[i]) << i;
        // The id is the sample's position in the set.
        EXPECT_EQ (s->samples[i].id, (int) i);
        EXPECT_EQ (s->samples[i].num_samples, 1000);
        EXPECT_EQ (s->samples[i].sample_rate, 44100);
    }

    // The metadata loop is taken only when the metadata gave the note.
    EXPECT_TRUE (s->samples[4].looping);
    EXPECT_EQ (s->samples[4].sustain_offset, 100);
    EXPECT_EQ (s->samples[4].sustain_length, 500);
    // Same file as sample 4, but its note came from the attribute. The loop is ignored and the
    // sustain region covers the whole sound.
    EXPECT_FALSE (s->samples[5].looping);
    EXPECT_EQ (s->samples[5].sustain_offset, 0);
    EXPECT_EQ (s->samples[5].sustain_length, 1000);

    // 60.5 rounds to the even neighbour 60.
    EXPECT_EQ (s->notes, (std::vector<int> { 69, 56, 60, 61 }));
    // Runs parallel to notes, which lists each note once in file order. Three samples land on note
    // 60, and the value kept is the first one's 60.0, not 60.5.
    EXPECT_EQ (s->noteValues, (std::vector<float> { 69.0f, 56.0f, 60.0f, 61.0f }));
    EXPECT_EQ (s->info.pathname, info.pathname);
}

TEST (SampleSet, KeyRangesReachHalfwayAndVelocityLayersShareThem)
{
    SetFixture set ("ranges");
    // The entries are out of order on purpose of the check: ranges must follow the notes, not the
    // file. The two samples at 60 are velocity layers of one key.
    const juce::String xml = R"(<SampleSet><Samples>
        <Sample file="a.esf" base_note="72"/><Sample file="a.esf" base_note="60" max_velocity="0.5"/>
        <Sample file="a.esf" base_note="48.4"/><Sample file="a.esf" base_note="60" min_velocity="0.5"/>
      </Samples></SampleSet>)";
    set.sound ("a.esf");

    const auto s = loaded (set.write (xml));
    ASSERT_EQ (s->samples.size(), 4u);
    // The middle between 60 and 72 is 66, so the lower sample ends there and the upper one starts
    // at 67. Between 48.4 and 60 it is 54.2, which splits the keys at 54 and 55. The outermost
    // samples reach to 0 and 127.
    EXPECT_EQ (keyRange (s->samples[0]), (std::vector<int> { 67, 127 }));
    EXPECT_EQ (keyRange (s->samples[1]), (std::vector<int> { 55, 66 }));
    EXPECT_EQ (keyRange (s->samples[2]), (std::vector<int> { 0, 54 }));
    EXPECT_EQ (keyRange (s->samples[3]), (std::vector<int> { 55, 66 }));

    const std::vector<std::pair<const int, int>> order (s->noteToSample.begin(), s->noteToSample.end());
    // Sorted by rounded note, so 48.4 is filed under 48. Samples on the same note keep their file
    // order, here 1 before 3.
    EXPECT_EQ (order, (std::vector<std::pair<const int, int>> { { 48, 2 }, { 60, 1 }, { 60, 3 }, { 72, 0 } }));
    EXPECT_EQ (s->notes, (std::vector<int> { 72, 60, 48 }));

    // The same text loaded as percussion: a sample answers its own note only and does not spread
    // to its neighbours.
    const auto percussion = loaded (set.write (xml, true));
    EXPECT_EQ (keyRange (percussion->samples[2]), (std::vector<int> { 48, 48 }));
    EXPECT_EQ (keyRange (percussion->samples[0]), (std::vector<int> { 72, 72 }));
}

TEST (SampleSet, SustainRegionsAreClampedToTheSound)
{
    SetFixture set ("sustain");
    set.sound ("a.esf", 1000);
    const auto s = loaded (set.write (R"(<SampleSet><Samples>
        <Sample file="a.esf" base_note="60"/>
        <Sample file="a.esf" base_note="60" sustain_offset="2000"/>
        <Sample file="a.esf" base_note="60" sustain_offset="100" sustain_length="5000"/>
        <Sample file="a.esf" base_note="60" sustain_offset="-50" sustain_length="300"/>
        <Sample file="a.esf" base_note="60" sustain_offset="2147483647" sustain_length="-2147483648"/>
      </Samples></SampleSet>)"));

    // An offset past the end moves to the last frame, 999, with nothing left to sustain. From
    // offset 100 at most 1000 - 100 = 900 frames remain. A negative offset becomes 0 but the
    // length of 300 is kept. The last entry uses the limits of int, where careless sums could
    // overflow.
    const std::vector<std::pair<int, int>> expected { { 0, 1000 }, { 999, 0 }, { 100, 900 }, { 0, 300 }, { 999, 0 } };
    ASSERT_EQ (s->samples.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (std::make_pair (s->samples[i].sustain_offset, s->samples[i].sustain_length), expected[i]) << i;

    // Without reading the files: no length, so an empty region and no base note.
    const auto unread = loaded (set.write (R"(<SampleSet><Samples><Sample file="a.esf" sustain_offset="5"/></Samples></SampleSet>)"), false);
    ASSERT_EQ (unread->samples.size(), 1u);
    EXPECT_EQ (unread->samples[0].num_samples, 0);
    EXPECT_EQ (unread->samples[0].sustain_offset, 0);
    EXPECT_EQ (unread->samples[0].sustain_length, 0);
    // Neither the attributes nor the file name give a note, and the fallback to 60 seen for files
    // that were read does not apply. The unset value stays and even appears in the note list.
    EXPECT_EQ (unread->samples[0].base_note, -1024.0f);
    EXPECT_EQ (unread->notes, std::vector<int> { -1024 });
}

TEST (SampleSet, NoteLayoutHiddenSamplesDiscreteNotesAndMidiMap)
{
    SetFixture set ("layout");
    set.sound ("a.esf");
    const auto s = loaded (set.write (R"(<SampleSet>
      <Samples>
        <Sample file="a.esf" base_note="60" colfactor="1"/>
        <Sample file="a.esf" base_note="62" colfactor="3"/>
        <Sample file="a.esf" base_note="64" hidden="1"/>
        <Sample file="a.esf" base_note="67" row="1" rowfactor="0.5" rowxoffset="1" colfactor="2" repeat_factor="2"/>
        <Other file="a.esf" base_note="70"/>
      </Samples>
      <MidiNoteMap>
        <Note in="36" target="60"/><Note in="37" target="60"/><Note in="36" target="62"/><Note in="38"/>
      </MidiNoteMap>
      <midinotemap><Note in="1" target="2"/></midinotemap>
    </SampleSet>)"));

    // The "Other" element is no sample and is passed over.
    ASSERT_EQ (s->samples.size(), 4u);
    EXPECT_EQ (s->notes, (std::vector<int> { 60, 62, 67 }));   // the hidden note is playable but not listed
    EXPECT_EQ (s->noteToSample.count (64), 1u);
    ASSERT_EQ (s->noteLayout.size(), 3u);

    const auto& a = s->noteLayout[0];
    const auto& b = s->noteLayout[1];
    const auto& c = s->noteLayout[2];
    // Row 0 has column factors 1 and 3, a total of 4, so the cells are 1/4 and 3/4 wide. The
    // hidden sample must not count, or its default factor of 1 would raise the total to 5.
    EXPECT_FLOAT_EQ (a.x, 0.0f);  EXPECT_FLOAT_EQ (a.width, 0.25f);
    EXPECT_FLOAT_EQ (b.x, 0.25f); EXPECT_FLOAT_EQ (b.width, 0.75f);
    EXPECT_EQ (b.column, 1);
    // Row 1: offset 1 then width 2 of a total width 3; heights 1 and 0.5 of 1.5.
    EXPECT_EQ (c.row, 1);
    // Columns are counted afresh in each row.
    EXPECT_EQ (c.column, 0);
    EXPECT_FLOAT_EQ (c.x, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ (c.width, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ (a.y, 0.0f);  EXPECT_FLOAT_EQ (a.height, 1.0f / 1.5f);
    EXPECT_FLOAT_EQ (c.y, 1.0f / 1.5f);
    EXPECT_FLOAT_EQ (c.height, 0.5f / 1.5f);
    EXPECT_FLOAT_EQ (c.repeat, 2.0f);

    // Input 36 is listed twice and the later target wins; the entry without a target is dropped.
    // Only the first map element is read, so 1 to 2 is missing.
    EXPECT_EQ (s->midiNoteMap, (std::map<int, int> { { 36, 62 }, { 37, 60 } }));
    // In this direction the first entry wins: 60 stays with 36 although 37 names it too, and
    // although 36 itself now leads to 62.
    EXPECT_EQ (s->reverseNoteMap, (std::map<int, int> { { 60, 36 }, { 62, 36 } }));

    // "DiscreteNotes" replaces the note list; a note no sample has gets a unit cell in the last row.
    const auto d = loaded (set.write (R"(<SampleSet>
      <Samples><Sample file="a.esf" base_note="60"/><Sample file="a.esf" base_note="64" hidden="1" row="9"/></Samples>
      <DiscreteNotes><Note note="64"/><Note note="60.5"/><Note/><Note note="61"/></DiscreteNotes>
    </SampleSet>)"));
    // The note is the integer part, while noteValues keeps the 60.5. The entry without a note
    // attribute adds nothing. Note 64 is listed even though its sample is hidden.
    EXPECT_EQ (d->notes, (std::vector<int> { 64, 60, 61 }));
    EXPECT_EQ (d->noteValues, (std::vector<float> { 64.0f, 60.5f, 61.0f }));
    ASSERT_EQ (d->noteLayout.size(), 3u);
    // Row 9 is outside the grid: the whole square.
    EXPECT_FLOAT_EQ (d->noteLayout[0].x, 0.0f);
    EXPECT_FLOAT_EQ (d->noteLayout[0].width, 1.0f);
    EXPECT_FLOAT_EQ (d->noteLayout[0].height, 1.0f);
    // The cell of 60 and the unit cell made for 61 share the row. With a total width of 2 each
    // takes half, so 61 starts at 0.5.
    EXPECT_FLOAT_EQ (d->noteLayout[1].width, 0.5f);
    EXPECT_FLOAT_EQ (d->noteLayout[2].x, 0.5f);
    EXPECT_FLOAT_EQ (d->noteLayout[2].width, 0.5f);
}

TEST (SampleSet, LoadsAudioWholeWithMonoAndStereoFiles)
{
    SetFixture set ("audio");
    set.sound ("mono.esf", 700, 1);
    set.sound ("stereo.esf", 900, 2);
    const auto s = loaded (set.write (R"(<SampleSet><Samples>
        <Sample file="mono.esf" base_note="60"/><Sample file="stereo.esf" base_note="62"/>
      </Samples></SampleSet>)"), true, true);

    ASSERT_EQ (s->samples.size(), 2u);
    // One stereo file is enough to set this; the mono sample still keeps a single channel.
    EXPECT_TRUE (s->isStereo);
    for (const auto& [index, frames, channels] : { std::tuple { 0, 700, 1 }, std::tuple { 1, 900, 2 } })
    {
        const auto& audio = s->samples[(std::size_t) index].audio;
        ASSERT_NE (audio, nullptr);
        EXPECT_EQ (audio->getNumSamples(), frames);
        EXPECT_EQ (audio->getNumChannels(), channels);
        // The test sound is a ramp from -0.5 to 0.49 that repeats every 100 frames, with the
        // second channel inverted, so swapped channels or shifted frames would be noticed. The
        // tolerance is one 16-bit step.
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < frames; ++i)
                ASSERT_NEAR (audio->getSample (ch, i), (float) ((i % 100) - 50) / 100.0f * (ch == 0 ? 1.0f : -1.0f), 1.0f / 32768.0f);
    }

    // Copies share the audio; clearing frees the set's hold on it.
    auto copy = s->samples[0];
    s->clearSamples();
    EXPECT_TRUE (s->samples.empty() && s->notes.empty() && s->noteLayout.empty());
    // The copy is now the only owner. A higher count would mean that something else still held the
    // audio after the set was cleared.
    EXPECT_EQ (copy.audio.use_count(), 1);
}

// A sample's file may not leave its set's folder, and bad sound files are skipped.
TEST (SampleSet, SkipsUnsafePathsAndUnusableSoundFilesButLoadsTheRest)
{
    SetFixture set ("unsafe");
    set.sound ("good_C4.esf");
    set.sound ("sub/inner_D4.esf");
    // A real, playable file just outside the set's folder. If one of the paths below led out to
    // it, it would load and show up as an extra sample.
    const auto outside = set.folder.getParentDirectory().getChildFile ("outside_E4.esf");
    writeEsf (outside, 100);
    // This link lies inside the folder but points out of it, so comparing path text alone would
    // not catch it.
    ASSERT_TRUE (outside.createSymbolicLink (set.folder.getChildFile ("link_F4.esf"), true));
    set.sound ("quad.esf", 100, 4);
    writeFile (set.folder.getChildFile ("garbage.esf"), juce::MemoryBlock ("RIFF....WAVEfmt junk", 20));

    // A header that claims 2^30 frames in a tiny file.
    auto huge = encipher (plainWav (noiseFrames (10, 1), 1, 48000));
    // The sound is 10 mono frames of 2 bytes, so the 4-byte data size starts 24 bytes before the
    // end. The bytes are 0x80000000 in little-endian order: 2^31 bytes, or 2^30 frames. A claim of
    // that size drops the sample.
    huge.copyFrom ("\x00\x00\x00\x80", (int) huge.getSize() - 24, 4);
    writeFile (set.folder.getChildFile ("huge.esf"), huge);

    const auto s = loaded (set.write (R"(<SampleSet><Samples>
        <Sample file="good_C4.esf"/>
        <Sample file="../outside_E4.esf"/>
        <Sample file="sub/../../outside_E4.esf"/>
        <Sample file=")" + outside.getFullPathName() + R"("/>
        <Sample file="~/outside_E4.esf"/>
        <Sample file="C:\outside_E4.esf"/>
        <Sample file="link_F4.esf"/>
        <Sample file="sub\inner_D4.esf"/>
        <Sample file="missing_G4.esf"/>
        <Sample file=""/>
        <Sample file="quad.esf"/>
        <Sample file="garbage.esf"/>
        <Sample file="huge.esf"/>
      </Samples></SampleSet>)"), true, true);

    ASSERT_EQ (s->samples.size(), 2u);
    EXPECT_EQ (s->samples[0].file, "good_C4.esf");
    // The backslash is treated as a folder separator when the file is looked up, but the sample
    // keeps the text as it was written.
    EXPECT_EQ (s->samples[1].file, "sub\\inner_D4.esf");
    EXPECT_EQ (s->notes, (std::vector<int> { 60, 62 }));

    EXPECT_EQ (SampleSet::resolveSampleFile ("sub/inner_D4.esf", set.folder.getChildFile ("set.wrak").getFullPathName().toStdString()),
               set.folder.getChildFile ("sub/inner_D4.esf"));
    // With a relative set path there is no fixed folder to resolve against, so the result is an
    // empty File.
    EXPECT_EQ (SampleSet::resolveSampleFile ("x.esf", "relative/set.wrak"), juce::File());
}

// A header may claim far more frames than its file holds: the length is cut to the data
// that is there, so a set naming such a file many times allocates next to nothing. Hostile
// WAV headers are left out.
TEST (SampleSet, LengthsAreCutToTheDataInTheFile)
{
    SetFixture set ("claims");
    // Returns a copy of the bytes with another size in the "data" chunk. The search starts after
    // the 12-byte RIFF header, and the bound i + 8 keeps both the chunk's name and its size inside
    // the block. Without such a chunk the bytes come back unchanged.
    const auto withDataSize = [] (juce::MemoryBlock bytes, std::uint32_t size) {
        const auto* text = static_cast<const char*> (bytes.getData());
        for (std::size_t i = 12; i + 8 <= bytes.getSize(); ++i)
            if (std::memcmp (text + i, "data", 4) == 0)
            {
                const std::uint8_t le[4] { (std::uint8_t) size, (std::uint8_t) (size >> 8), (std::uint8_t) (size >> 16), (std::uint8_t) (size >> 24) };
                bytes.copyFrom (le, (int) i + 4, 4);
                break;
            }
        return bytes;
    };

    // 2^24 stereo frames claimed (within maxSampleFrames), 10 present.
    const auto claimed = withDataSize (encipher (plainWav (noiseFrames (10, 2), 2, 48000)), 1u << 26);
    // A stereo frame of 16-bit samples takes 4 bytes, so the claimed 2^26 bytes amount to 2^24
    // frames.
    writeFile (set.folder.getChildFile ("claims.esf"), claimed);
    writeFile (set.folder.getChildFile ("claims.wav"), withDataSize (plainWav (noiseFrames (10, 2), 2, 48000), 1u << 26));

    // A channel count of 0x8000 or more, which JUCE's WAV reader turns into a huge unsigned number.
    auto manyChannels = plainWav (noiseFrames (10, 1), 1, 48000);
    // Bytes 22 and 23 hold the channel count, low byte first: 0x9a01, or 39425.
    manyChannels[22] = 0x01;
    manyChannels[23] = (char) 0x9a;
    writeFile (set.folder.getChildFile ("channels.wav"), manyChannels);

    // A plain WAV file gets the header checks of ESF files: JUCE's reader would loop for
    // ever on this iXML chunk.
    writeFile (set.folder.getChildFile ("pi.wav"),
               plainWav (noiseFrames (10, 1), 1, 48000, false, chunk ("iXML", juce::MemoryBlock ("<a><?p?>x</a>", 13))));

    juce::String samples;
    for (int i = 0; i < 12; ++i)
        samples << "<Sample file=\"claims.esf\" base_note=\"" << 40 + i << "\"/>";
    samples << "<Sample file=\"claims.wav\" base_note=\"70\"/><Sample file=\"channels.wav\" base_note=\"71\"/>"
               "<Sample file=\"pi.wav\" base_note=\"72\"/>";

    const auto s = loaded (set.write ("<SampleSet><Samples>" + samples + "</Samples></SampleSet>"), true, true);
    // Of the fifteen entries, channels.wav and pi.wav drop out. The twelve uses of claims.esf and
    // the one of claims.wav stay, with their lengths cut.
    ASSERT_EQ (s->samples.size(), 13u);
    for (const auto& sample : s->samples)
    {
        // The bound divides the size of the whole file, header included, by 4 bytes a frame. It
        // leaves some room above the 10 real frames but is far below the claimed 2^24.
        EXPECT_LE (sample.num_samples, (int) claimed.getSize() / 4) << sample.file;
        ASSERT_NE (sample.audio, nullptr);
        // The buffer has to be as long as num_samples says, or code that trusts the length would
        // read past the audio.
        EXPECT_EQ (sample.audio->getNumSamples(), sample.num_samples);
    }
}

TEST (SampleSet, AFailedLoadLeavesThePreviousSet)
{
    SetFixture set ("failures");
    set.sound ("a.esf");
    auto s = loaded (set.write (R"(<sampleset><samples><sample file="a.esf" base_note="60"/></samples></sampleset>)"));
    ASSERT_EQ (s->samples.size(), 1u);   // element names in any case

    // A root of another name, a set without "Samples", XML that is cut off, and text that is no
    // XML.
    for (const juce::String xml : { "<Other><Samples/></Other>", "<SampleSet><Info name='x'/></SampleSet>", "<SampleSet><Samples>",
                                    "not xml at all" })
    {
        // This overwrites the file the set was loaded from, so the old tables can survive only in
        // memory. The load must therefore find the error before it clears anything.
        EXPECT_FALSE (s->loadFromInfo (set.write (xml), true, 0, false)) << xml;
        EXPECT_EQ (s->samples.size(), 1u) << xml;
        EXPECT_EQ (s->notes, std::vector<int> { 60 }) << xml;
    }

    SampleSetInfo missing;
    missing.pathname = set.folder.getChildFile ("none.wrak").getFullPathName().toStdString();
    EXPECT_FALSE (s->loadFromInfo (missing, true, 0, false));
    EXPECT_EQ (s->samples.size(), 1u);

    // Without a format manager no sound file can be read: an empty set, still a success.
    SampleSet noManager;
    // Samples that can't be read are skipped one by one, which does not make the load fail even
    // when none is left.
    EXPECT_TRUE (noManager.loadFromInfo (set.write (R"(<SampleSet><Samples><Sample file="a.esf"/></Samples></SampleSet>)"), true, 0, true));
    EXPECT_TRUE (noManager.samples.empty());
    EXPECT_FALSE (noManager.isLooping());
}

// Numbers that are no finite float (infinities, NaN, values beyond the float range) are not
// taken from a set file: the field keeps its value, as for a missing attribute.
TEST (SampleSet, NumbersThatAreNotFiniteFloatsKeepTheFieldsValue)
{
    // "1e999" is already infinite as a double, while "1e300" is a finite double that only
    // overflows as a float. A check made on the double alone would let the latter through.
    for (auto text : { "inf", "-inf", "nan", "1e999", "1e300", "-1e300" })
    {
        SCOPED_TRACE (text);
        const juce::String t (text);
        const auto e = juce::parseXML ("<Sample file=\"a.esf\" base_note=\"" + t + "\" gain=\"" + t
                                       + "\" default_pan=\"" + t + "\" min_velocity=\"" + t
                                       + "\" max_velocity=\"" + t + "\" min_gain=\"" + t + "\" max_gain=\"" + t
                                       + "\" attack_time=\"" + t + "\" release_time=\"" + t
                                       + "\" colfactor=\"" + t + "\" rowfactor=\"" + t + "\" rowxoffset=\"" + t
                                       + "\" rowspan=\"" + t + "\" repeat_factor=\"" + t
                                       + "\" pitch_offset=\"" + t + "\"/>");
        ASSERT_NE (e, nullptr);

        // The base note is given as 62 so that keeping it can be told from falling back to some
        // default. The other fields are expected at the values a new sample has.
        QuorAudio::Sample s ({}, 62.0f);
        s.readFromXml (*e);
        EXPECT_EQ (s.base_note, 62.0f);
        EXPECT_EQ (s.gain, 0.0f);
        EXPECT_EQ (s.default_pan, 0.0f);
        EXPECT_EQ (s.min_velocity, 0.0f);
        EXPECT_EQ (s.max_velocity, 1.0f);
        EXPECT_EQ (s.min_gain, -80.0f);
        EXPECT_EQ (s.max_gain, 0.0f);
        EXPECT_EQ (s.attack_time, -1.0f);
        EXPECT_EQ (s.release_time, -1.0f);
        EXPECT_EQ (s.colfactor, 1.0f);
        EXPECT_EQ (s.rowfactor, 1.0f);
        EXPECT_EQ (s.rowxoffset, 0.0f);
        EXPECT_EQ (s.rowspan, 1.0f);
        EXPECT_EQ (s.repeat_factor, 1.0f);
        EXPECT_EQ (s.pitch_offset, 0.0f);
        // The lowest key follows the base note. Converting a NaN to int is undefined in C++, so
        // the bad value must be dropped before this is worked out.
        EXPECT_EQ (s.low_note, 62);

        const auto i = juce::parseXML ("<Info gain_offset=\"" + t + "\" glide_switch_delta=\"" + t
                                       + "\" velocity_dynamic_range=\"" + t + "\"/>");
        ASSERT_NE (i, nullptr);
        SampleSetInfo info;
        info.readFromXml (*i);
        EXPECT_EQ (info.gain_offset, 0.0f);
        EXPECT_EQ (info.glide_switch_delta, 0.0f);
        EXPECT_EQ (info.velocity_dynamic_range, 15.0f);
    }

    // A base note of NaN in the file does not end up in the note list either.
    SetFixture set ("nonfinite");
    set.sound ("Piano_A4.esf");
    const auto s = loaded (set.write (R"(<SampleSet><Samples>
        <Sample file="Piano_A4.esf" base_note="nan" gain="inf"/></Samples></SampleSet>)"));
    ASSERT_EQ (s->samples.size(), 1u);
    // A base_note of "nan" counts as a missing attribute, so the A4 in the file name supplies the
    // note.
    EXPECT_EQ (s->samples[0].base_note, 69.0f);
    EXPECT_EQ (s->samples[0].gain, 0.0f);
    EXPECT_EQ (s->noteValues, (std::vector<float> { 69.0f }));

    // A listed note that is no finite float keeps its integer part as its value.
    const auto d = loaded (set.write (R"(<SampleSet><Samples><Sample file="Piano_A4.esf"/></Samples>
        <DiscreteNotes><Note note="nan"/><Note note="62e999"/><Note note="64e300"/><Note note="65.5"/></DiscreteNotes>
        </SampleSet>)"));
    // The integer is read from the leading digits: "nan" has none and gives 0, and "62e999" stops
    // at the "e". The fraction of 65.5 is cut off, not rounded, but its value is finite and is
    // kept in noteValues.
    EXPECT_EQ (d->notes, (std::vector<int> { 0, 62, 64, 65 }));
    EXPECT_EQ (d->noteValues, (std::vector<float> { 0.0f, 62.0f, 64.0f, 65.5f }));
}
