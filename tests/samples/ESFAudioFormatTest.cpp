/*
 * Tests the reading of enciphered ESF sample files and the encoder that makes them. Most reader
 * tests build a plain WAV in memory, encipher it, open it through openEsf and compare the decoded
 * frames with the original samples, for whole files, seeks, reads past the end and truncated data.
 * Others feed in damaged or crafted headers, which must give no reader, and check who owns the
 * stream after a failed open. The encoder tests go through files on disk and end with the command
 * line tool and a seeded run of random corruptions.
 */
#include "SampleTestFiles.h"

#include "audio/sound/samples/ESFAudioFormat.h"
#include "audio/sound/samples/ESFAudioFormatReader.h"
#include "audio/sound/samples/ESFEncoder.h"
#include "audio/sound/samples/WavCrypt.h"
#include "support/AllocationGuard.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace sampletest;
using QuorAudio::ESFAudioFormat;

namespace
{
// Returns null when the format refuses the bytes. Passing true makes the format delete the stream
// on failure, so the raw pointer does not leak. The format object is a temporary that is gone
// before the reader is used.
std::unique_ptr<juce::AudioFormatReader> openEsf (const juce::MemoryBlock& bytes)
{
    // (JUCE's copy of an empty block passes null to memcpy, so an empty file gets no copy.)
    auto* stream = bytes.isEmpty() ? new juce::MemoryInputStream (nullptr, 0, false) : new juce::MemoryInputStream (bytes, true);
    return std::unique_ptr<juce::AudioFormatReader> (ESFAudioFormat().createReaderFor (stream, true));
}

// Reads frames [start, start + count) in blocks of blockSize, as 16-bit values per channel.
std::vector<std::int16_t> readInterleaved (juce::AudioFormatReader& reader, int start, int count, int blockSize)
{
    const int channels = (int) reader.numChannels;
    // Prefilled with a value that decodes to 32767, so a frame the reader leaves unwritten does
    // not pass for silence.
    std::vector<std::vector<int>> planes ((std::size_t) channels, std::vector<int> ((std::size_t) count, 0x7fffffff));
    for (int done = 0; done < count; done += blockSize)
    {
        // The last block is cut to what remains, so 3000 frames in blocks of 512 end with one of
        // 440.
        const int n = std::min (blockSize, count - done);
        std::vector<int*> dest;
        for (auto& p : planes)
            dest.push_back (p.data() + done);
        // The destination pointers are already advanced by done, so the offset into them stays 0
        // while the file position moves.
        reader.readSamples (dest.data(), channels, 0, start + done, n);
    }

    std::vector<std::int16_t> out;
    // JUCE hands out integer samples in the top bits of an int, so the shift by 16 brings the
    // stored value back: -131072 becomes -2.
    for (int i = 0; i < count; ++i)
        for (int ch = 0; ch < channels; ++ch)
            out.push_back ((std::int16_t) (planes[(std::size_t) ch][(std::size_t) i] >> 16));
    return out;
}

// Counts in frames, not values: in stereo, start 3 and count 10 give the values 6 to 25. The range
// has to lie inside s, as nothing is clamped.
std::vector<std::int16_t> slice (const std::vector<std::int16_t>& s, int channels, int start, int count)
{
    return { s.begin() + (std::ptrdiff_t) start * channels, s.begin() + (std::ptrdiff_t) (start + count) * channels };
}
} // namespace

TEST (ESFAudioFormat, DescribesItselfAsA16BitReadOnlyFormat)
{
    ESFAudioFormat format;
    EXPECT_EQ (format.getFormatName(), "ESF file");
    EXPECT_TRUE (format.canHandleFile (juce::File ("/tmp/Piano_C4.esf")));
    EXPECT_EQ (format.getPossibleBitDepths(), juce::Array<int> { 16 });
    EXPECT_TRUE (format.getPossibleSampleRates().contains (48000));
    EXPECT_TRUE (format.canDoMono() && format.canDoStereo());
    juce::MemoryOutputStream out;
    // Null here also means that the stream, a local variable, is not taken over by a writer.
    EXPECT_EQ (format.createWriterFor (&out, 48000.0, 2, 16, {}, 0), nullptr);
}

// Any stretch of a file, read in any block size, equals the same stretch of the plain data.
TEST (ESFAudioFormat, ReadsAnyStretchOfMonoStereoRiffAndRf64Files)
{
    constexpr int frames = 12000;

    for (const bool rf64 : { false, true })
        for (const int channels : { 1, 2 })
        {
            SCOPED_TRACE (testing::Message() << (rf64 ? "RF64 " : "RIFF ") << channels << " channels");
            // A different seed for each combination, so a reader cannot pass by returning the
            // frames of another case.
            const auto samples = noiseFrames (frames, channels, (std::uint32_t) (channels + (rf64 ? 10 : 0)));
            const auto plain = plainWav (samples, channels, 44100, rf64);
            const auto esf = encipher (plain);

            // The stored data really is scrambled.
            int same = 0;
            // The samples are the last bytes of the file, two per value, so the loop starts that
            // far from the end and leaves the header out.
            for (std::size_t i = plain.getSize() - samples.size() * 2; i < plain.getSize(); ++i)
                same += plain[i] == esf[i];
            // Unrelated bytes still agree about once in 256. For 24000 bytes of mono that is
            // roughly 94 matches, against a limit of 240.
            EXPECT_LT (same, (int) samples.size() * 2 / 100);

            auto reader = openEsf (esf);
            ASSERT_NE (reader, nullptr);
            EXPECT_EQ (reader->lengthInSamples, frames);
            EXPECT_EQ ((int) reader->numChannels, channels);
            EXPECT_EQ (reader->sampleRate, 44100.0);
            EXPECT_EQ (reader->bitsPerSample, 16u);
            EXPECT_EQ (dynamic_cast<QuorAudio::ESFAudioFormatReader*> (reader.get())->isRF64, rf64);

            for (const int start : { 0, 1, 1000, 2879, 2880, 11999 })
                for (const int block : { 1, 7, 512, 5000 })
                {
                    // Near the end the count shrinks to what exists: start 11999 leaves a single
                    // frame. Reading past the end has its own test.
                    const int count = std::min (frames - start, 3000);
                    ASSERT_EQ (readInterleaved (*reader, start, count, block), slice (samples, channels, start, count))
                        << "start " << start << ", block " << block;
                }

            // Going back after reading further on restarts the keystream correctly.
            EXPECT_EQ (readInterleaved (*reader, 5000, 10, 10), slice (samples, channels, 5000, 10));
            EXPECT_EQ (readInterleaved (*reader, 3, 10, 10), slice (samples, channels, 3, 10));
        }
}

TEST (ESFAudioFormat, ReadPastTheEndClearsTheWholeRequestThenFillsWhatExists)
{
    const auto samples = noiseFrames (100, 2);
    auto reader = openEsf (encipher (plainWav (samples, 2, 48000)));
    ASSERT_NE (reader, nullptr);

    // Filled with a marker value, so that untouched entries can be told apart from cleared ones.
    std::vector<int> left (50, 12345), right (50, 12345);
    int* dest[] { left.data(), right.data() };
    // Asks for 40 frames from frame 80 of 100, to be stored from index 10. Frames 80 to 99 land at
    // 10 to 29, the rest of the request at 30 to 49 is cleared, and 0 to 9 must keep the marker.
    reader->readSamples (dest, 2, 10, 80, 40);

    for (int i = 0; i < 50; ++i)
    {
        const bool filled = i >= 10 && i < 30;
        // Index 10 maps to frame 80, whose left value is samples[160] and right value
        // samples[161]. Multiplying by 65536 moves the 16-bit value to the top of the int without
        // shifting a negative number.
        EXPECT_EQ (left[(std::size_t) i], filled ? samples[(std::size_t) (80 + i - 10) * 2] * 65536 : (i < 10 ? 12345 : 0)) << i;
        EXPECT_EQ (right[(std::size_t) i], filled ? samples[(std::size_t) (80 + i - 10) * 2 + 1] * 65536 : (i < 10 ? 12345 : 0)) << i;
    }
}

TEST (ESFAudioFormat, ATruncatedFileReadsMissingFramesAsZeros)
{
    const auto samples = noiseFrames (1000, 1);
    auto esf = encipher (plainWav (samples, 1, 48000));
    // Mono 16-bit frames take two bytes each. The header is left alone and still promises 1000
    // frames, so the reader has to cope with a file shorter than it claims.
    esf.setSize (esf.getSize() - 600);   // 300 frames gone

    auto reader = openEsf (esf);
    ASSERT_NE (reader, nullptr);
    const auto read = readInterleaved (*reader, 0, 1000, 256);
    EXPECT_EQ (slice (read, 1, 0, 700), slice (samples, 1, 0, 700));
    EXPECT_EQ (slice (read, 1, 700, 300), std::vector<std::int16_t> (300, 0));
}

TEST (ESFAudioFormat, DataBeforeTheFormatChunkGivesNoFrames)
{
    juce::MemoryOutputStream fmt;
    // A consistent PCM description: mono, 48000 Hz, 2 bytes per frame and hence 96000 bytes per
    // second, 16 bits. Only the order of the chunks is unusual.
    fmt.writeShort (1); fmt.writeShort (1); fmt.writeInt (48000); fmt.writeInt (96000); fmt.writeShort (2); fmt.writeShort (16);
    // Would be 100 frames if the data chunk were read with the format that follows it.
    juce::MemoryBlock data (200, true);

    juce::MemoryOutputStream body;
    body.write ("WAVE", 4);
    body << chunk ("data", data) << chunk ("fmt ", fmt.getMemoryBlock());
    juce::MemoryOutputStream file;
    file.write ("RIFF", 4);
    file.writeInt ((int) body.getDataSize());
    file << body.getMemoryBlock();

    auto reader = openEsf (file.getMemoryBlock());
    // The file still opens; it just has no length, since the frame size was unknown when the data
    // chunk came up.
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->lengthInSamples, 0);
}

// Headers that are garbage, cut short or crafted to force huge work give no reader.
TEST (ESFAudioFormat, RefusesBadAndHostileHeaders)
{
    const auto good = plainWav (noiseFrames (64, 1), 1, 48000);
    // Overwrites bytes of a copy, so the good file stays intact for the next case. The offsets
    // used below are those of the standard WAV header: form type at 8, format tag 20, channels 22,
    // sample rate 24, bytes per second 28, bits per sample 34.
    const auto patched = [&good] (std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
        juce::MemoryBlock b (good);
        for (auto v : bytes)
            b[offset++] = (char) v;
        return b;
    };
    // Adds a chunk whose header claims claimedSize bytes while only four follow, so the claim has
    // to be checked against the file before it is used to allocate or read.
    const auto withChunkAfterData = [] (const char* id, std::uint32_t claimedSize) {
        juce::MemoryOutputStream extra;
        extra.write (id, 4);
        extra.writeInt ((int) claimedSize);
        extra.writeInt (0);
        return plainWav (noiseFrames (64, 1), 1, 48000, false, extra.getMemoryBlock());
    };
    const auto withXmlChunk = [] (const char* id, const juce::String& xml) {
        return plainWav (noiseFrames (64, 1), 1, 48000, false, chunk (id, juce::MemoryBlock (xml.toRawUTF8(), xml.getNumBytesAsUTF8())));
    };
    // Takes the bytes as they are, because going through juce::String could alter text that is not
    // valid UTF-8.
    const auto withRawXmlChunk = [] (const char* id, const char* bytes) {
        return plainWav (noiseFrames (64, 1), 1, 48000, false, chunk (id, juce::MemoryBlock (bytes, std::strlen (bytes))));
    };
    // Frame sizes from bytes per second over the rate (more than 64 bits a sample): INT_MIN
    // over -1 traps in the division, and wide values overflow 32 bits.
    const auto wideFrames = [&patched] (std::initializer_list<std::uint8_t> rate, std::initializer_list<std::uint8_t> bytesPerSec) {
        // Stores 0x0080, that is 128 bits per sample, which leads to the division described above.
        auto b = patched (34, { 0x80, 0x00 });
        // Rate and bytes per second are both little-endian, so { 0, 0, 0, 0x80 } is INT_MIN and
        // four 0xff bytes are -1 when read as signed.
        for (auto [offset, bytes] : { std::pair { 24, rate }, std::pair { 28, bytesPerSec } })
            for (auto v : bytes)
                b[(std::size_t) offset++] = (char) v;
        return b;
    };
    // The entity contains itself, so a parser that expands it blindly would not come to an end.
    const juce::String selfEntity ("<!DOCTYPE a [<!ENTITY a \"x&a;\">]><ebuCoreMain>&a;</ebuCoreMain>");
    // Deep enough to exhaust the stack of a parser that recurses once per element.
    const auto deepXml = juce::String::repeatedString ("<a>", 200000) + juce::String::repeatedString ("</a>", 200000);
    auto rf64 = plainWav (noiseFrames (64, 1), 1, 48000, true);
    auto rf64ShortDs64 = rf64;
    // The low byte of the ds64 chunk size, which follows the RIFF header and the chunk id. 20
    // bytes cannot hold the three 64-bit sizes and the table length, 28 bytes in all.
    rf64ShortDs64[16] = 20;
    auto rf64NoDs64 = rf64;
    // Renames the chunk in place, so every size and offset stays right and only the ds64 is
    // missing.
    rf64NoDs64.copyFrom ("junk", 12, 4);

    struct Case { const char* name; juce::MemoryBlock bytes; };
    const std::vector<Case> cases {
        { "empty", {} },
        { "garbage", juce::MemoryBlock ("hello, this is not a sound file at all", 38) },
        { "header cut short", juce::MemoryBlock (good.getData(), 20) },
        { "no WAVE form", patched (8, { 'A', 'V', 'I', ' ' }) },
        { "65535 channels", patched (22, { 0xff, 0xff }) },
        { "zero sample rate", patched (24, { 0, 0, 0, 0 }) },
        { "ADPCM format tag", patched (20, { 2, 0 }) },
        { "zero bits", patched (34, { 0, 0 }) },
        { "RF64 without ds64", rf64NoDs64 },
        { "RF64 with a short ds64", rf64ShortDs64 },
        { "bext chunk claiming 4 GB", withChunkAfterData ("bext", 0xfffffff0u) },
        { "smpl chunk longer than the file", withChunkAfterData ("smpl", 100000u) },
        { "LIST chunk longer than the file", withChunkAfterData ("LIST", 0x7fffffffu) },
        { "axml with a self-referencing entity", withXmlChunk ("axml", selfEntity) },
        { "iXML with a self-referencing entity", withXmlChunk ("iXML", selfEntity) },
        { "axml nested 200000 deep", withXmlChunk ("axml", deepXml) },
        { "axml that is not UTF-8", withRawXmlChunk ("axml", "<a\xc9") },
        { "iXML with a processing instruction", withRawXmlChunk ("iXML", "<a><?p?>x</a>") },
        { "rate INT_MIN, bytes per second -1", wideFrames ({ 0, 0, 0, 0x80 }, { 0xff, 0xff, 0xff, 0xff }) },
        { "rate -1, bytes per second INT_MIN", wideFrames ({ 0xff, 0xff, 0xff, 0xff }, { 0, 0, 0, 0x80 }) },
        { "rate 1, bytes per second INT_MAX", wideFrames ({ 1, 0, 0, 0 }, { 0xff, 0xff, 0xff, 0x7f }) },
    };

    // These files are passed in without enciphering, as they have to be refused for their headers
    // or metadata. The case name is printed, since the bytes alone would say little.
    for (const auto& c : cases)
        EXPECT_EQ (openEsf (c.bytes), nullptr) << c.name;

    // The counterpart to the refusals: a well-formed axml chunk must open, so the cases above fail
    // for their content and not because the chunk is there at all.
    EXPECT_NE (openEsf (encipher (withXmlChunk ("axml", "<ebuCoreMain><identifier>x</identifier></ebuCoreMain>"))), nullptr);
}

TEST (ESFAudioFormat, AFailedOpenLeavesTheStreamToTheCallerWhenAsked)
{
    // The counter lives outside the stream, so a deletion can still be seen once the object is
    // gone.
    struct CountingStream : juce::MemoryInputStream
    {
        CountingStream (int& d) : juce::MemoryInputStream ("nothing", 7, false), deleted (d) {}
        ~CountingStream() override { ++deleted; }
        int& deleted;
    };

    int deleted = 0;
    auto* kept = new CountingStream (deleted);
    EXPECT_EQ (ESFAudioFormat().createReaderFor (kept, false), nullptr);
    EXPECT_EQ (deleted, 0);
    // Raises the counter to 1. The next call, told to delete its stream on failure, makes it 2; a
    // leak would leave 1.
    delete kept;

    EXPECT_EQ (ESFAudioFormat().createReaderFor (new CountingStream (deleted), true), nullptr);
    EXPECT_EQ (deleted, 2);
}

TEST (ESFAudioFormat, ReadingAllocatesNothing)
{
    auto reader = openEsf (encipher (plainWav (noiseFrames (20000, 2), 2, 48000)));
    ASSERT_NE (reader, nullptr);
    std::vector<int> l (4096), r (4096);
    int* dest[] { l.data(), r.data() };
    // A first small read outside the guard, so that anything set up on first use is not counted.
    reader->readSamples (dest, 2, 0, 0, 16);

    zvtest::AllocationGuard guard;
    // Four full blocks, from 16, 4112, 8208 and 12304; a fifth would pass the end of the file.
    for (int start = 16; start + 4096 <= 20000; start += 4096)
        reader->readSamples (dest, 2, 0, start, 4096);
    reader->readSamples (dest, 2, 0, 100, 1000);   // a seek back
    EXPECT_EQ (guard.allocations(), 0);
}

TEST (ESFEncoder, EncodesFilesKeepingSamplerMetadataAndReplacesOnlyOnSuccess)
{
    const auto folder = scratchFolder ("encoder");
    const auto source = folder.getChildFile ("Piano_C4.wav");
    const auto audio = zvtest::TestSignals::noise (5000, 0.8f, 2, 3);

    juce::StringPairArray meta;
    meta.set ("MidiUnityNote", "62");
    // One above the largest signed 32-bit int, so the value comes back unchanged only if it is
    // handled as unsigned on the way.
    meta.set ("MidiPitchFraction", "2147483648");
    meta.set ("NumSampleLoops", "1");
    meta.set ("Loop0Type", "0");
    meta.set ("Loop0Start", "1000");
    meta.set ("Loop0End", "3999");
    {
        auto out = source.createOutputStream();
        ASSERT_NE (out, nullptr);
        // The writer takes over the released stream and completes the header when it is destroyed
        // at the end of this scope. The encoder must not open the file before that.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            juce::WavAudioFormat().createWriterFor (out.release(), 48000.0, 2, 24, meta, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }

    // The test does not create the sets folder itself, so the encoder has to manage without it.
    const auto destination = folder.getChildFile ("sets/Piano_C4.esf");
    ASSERT_TRUE (QuorAudio::ESFEncoder::encodeFile (source, destination).wasOk());

    // Goes through the shared format list instead of naming the ESF format, so this also checks
    // that the file is recognised there.
    std::unique_ptr<juce::AudioFormatReader> reader (formats().createReaderFor (destination));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->getFormatName(), "ESF file");
    EXPECT_EQ (reader->bitsPerSample, 16u);
    EXPECT_EQ (reader->lengthInSamples, 5000);
    EXPECT_EQ (reader->metadataValues["MidiUnityNote"], "62");
    EXPECT_EQ (reader->metadataValues["MidiPitchFraction"], "2147483648");
    EXPECT_EQ (reader->metadataValues["Loop0Start"], "1000");
    EXPECT_EQ (reader->metadataValues["Loop0End"], "3999");

    juce::AudioBuffer<float> decoded (2, 5000);
    reader->read (&decoded, 0, 5000, 0, true, true);
    // The tolerance is half a 16-bit step for the encoder's rounding, about 1.5e-5, plus two
    // 24-bit steps for the source file.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 5000; ++i)
            ASSERT_NEAR (decoded.getSample (ch, i), audio.getSample (ch, i), 0.5f / 32768.0f + 2.0f / 8388608.0f) << ch << " " << i;
    // Closes the destination before it becomes the target of another encode.
    reader.reset();

    // A source that can't be read leaves the existing file as it was.
    const auto before = destination.loadFileAsString();
    const auto bad = folder.getChildFile ("broken.wav");
    bad.replaceWithText ("RIFF but not really");
    EXPECT_TRUE (QuorAudio::ESFEncoder::encodeFile (bad, destination).failed());
    EXPECT_EQ (destination.loadFileAsString(), before);

    // More than two channels is refused.
    const auto quad = folder.getChildFile ("quad.wav");
    ASSERT_TRUE (zvtest::TestSignals::writeWav (zvtest::TestSignals::noise (100, 0.5f, 4), 48000.0, quad, 16));
    EXPECT_TRUE (QuorAudio::ESFEncoder::encodeFile (quad, folder.getChildFile ("quad.esf")).failed());
    // A refused source must not leave an empty or partial output behind either.
    EXPECT_FALSE (folder.getChildFile ("quad.esf").exists());
}

// The tool's command line: pairs of input and output, every pair tried.
TEST (ESFEncoder, CommandLineToolEncodesEveryPair)
{
    // The tool is a separate build target, so its absence skips the test instead of failing it.
    const juce::File tool (juce::String (ZV_BINARY_DIR) + "/tools/zv_esfencode");
    if (! tool.existsAsFile())
        GTEST_SKIP() << "zv_esfencode is not built";

    const auto folder = scratchFolder ("tool");
    const auto a = folder.getChildFile ("a.wav"), b = folder.getChildFile ("b.wav");
    ASSERT_TRUE (zvtest::TestSignals::writeWav (zvtest::TestSignals::sine (440.0, 48000.0, 480), 48000.0, a, 16));
    ASSERT_TRUE (zvtest::TestSignals::writeWav (zvtest::TestSignals::sine (880.0, 48000.0, 960, 0.5f, 2), 48000.0, b, 16));

    // Gives the exit code of the tool, or -1 if it did not start and -2 if it was still running
    // after 30 seconds. The negative values cannot be mistaken for the codes 1 and 2 expected
    // below.
    const auto run = [&tool] (juce::StringArray args) {
        args.insert (0, tool.getFullPathName());
        juce::ChildProcess process;
        if (! process.start (args, juce::ChildProcess::wantStdErr))
            return -1;
        // Empties the pipe before waiting, as a tool stuck on a full pipe would not end.
        process.readAllProcessOutput();
        if (! process.waitForProcessToFinish (30000))   // the exit code is only known once it has ended
            return -2;
        return (int) process.getExitCode();
    };

    // The pair that fails stands in the middle, so b.esf exists only if the tool carries on after
    // an error, while the exit code still reports it as 1.
    EXPECT_EQ (run ({ a.getFullPathName(), folder.getChildFile ("a.esf").getFullPathName(),
                      folder.getChildFile ("missing.wav").getFullPathName(), folder.getChildFile ("m.esf").getFullPathName(),
                      b.getFullPathName(), folder.getChildFile ("b.esf").getFullPathName() }), 1);
    // An input without an output is a usage error, with a code of its own.
    EXPECT_EQ (run ({ a.getFullPathName() }), 2);

    for (const auto& [name, frames, channels] : { std::tuple { "a.esf", 480, 1 }, std::tuple { "b.esf", 960, 2 } })
    {
        std::unique_ptr<juce::AudioFormatReader> reader (formats().createReaderFor (folder.getChildFile (name)));
        ASSERT_NE (reader, nullptr) << name;
        EXPECT_EQ (reader->lengthInSamples, frames);
        EXPECT_EQ ((int) reader->numChannels, channels);
    }
    EXPECT_FALSE (folder.getChildFile ("m.esf").exists());
}

// Seeded corruptions of a file with every kind of metadata chunk: opening and reading never
// crashes and never reads more than the request (run under the sanitizers to see faults).
TEST (ESFAudioFormat, SurvivesCorruptedAndTruncatedFiles)
{
    juce::StringPairArray meta;
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>> {
             { "MidiUnityNote", "60" }, { "NumSampleLoops", "1" }, { "Loop0Start", "10" }, { "Loop0End", "100" },
             { "NumCuePoints", "1" }, { "Cue0Identifier", "1" }, { "Cue0Offset", "5" }, { "NumCueLabels", "1" },
             { "CueLabel0Identifier", "1" }, { "CueLabel0Text", "start" }, { "bwav description", "click" },
             { "LowNote", "0" }, { "HighNote", "127" }, { "LowVelocity", "1" }, { "HighVelocity", "127" } })
        meta.set (key, value);

    juce::MemoryBlock wav;
    {
        // The writer owns the memory stream. Leaving the scope destroys both, which completes the
        // header and trims wav to its real size; only then can it be enciphered.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            juce::WavAudioFormat().createWriterFor (new juce::MemoryOutputStream (wav, false), 48000.0, 2, 16, meta, 0));
        writer->writeFromAudioSampleBuffer (zvtest::TestSignals::noise (300, 0.5f, 2), 0, 300);
    }
    const auto esf = encipher (wav);
    // If the undamaged file did not open, every round below could end in a refusal and the test
    // would pass without reading anything.
    ASSERT_NE (openEsf (esf), nullptr);

    // A fixed seed makes a failing round come up again in the next run.
    juce::Random random (42);
    std::vector<int> left (400), right (400);
    int* dest[] { left.data(), right.data() };

    for (int round = 0; round < 3000; ++round)
    {
        juce::MemoryBlock bytes (esf);
        // Every third round also cuts the file to a random length, which may be 0.
        if (round % 3 == 0)
            bytes.setSize ((size_t) random.nextInt ((int) bytes.getSize()));
        // Changes one to four bytes: flips = 3 runs the body with 2, 1 and 0. The check for an
        // empty block keeps nextInt from being called with a range of 0.
        for (int flips = 1 + random.nextInt (4); --flips >= 0 && ! bytes.isEmpty();)
        {
            // Mostly the header and the metadata chunks, which follow the data.
            const int at = random.nextBool() ? random.nextInt (juce::jmin (64, (int) bytes.getSize()))
                                             : random.nextInt ((int) bytes.getSize());
            bytes[(size_t) at] = (char) random.nextInt (256);
        }

        // Refusing the file is as good an outcome as opening it, so a null reader is no failure.
        if (auto reader = openEsf (bytes))
        {
            EXPECT_LE ((int) reader->numChannels, 64);
            // A damaged header can claim any length, so the request is capped at the 400 entries
            // of the buffers. The comparison is done in 64 bits, before the cast to int could wrap
            // a huge length.
            const int n = (int) juce::jmin<juce::int64> (400, reader->lengthInSamples);
            reader->readSamples (dest, 2, 0, 0, n);
        }
    }
}
