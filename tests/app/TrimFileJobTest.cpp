// Trimming a recording: the samples and format of the copy, its name, replacing the recording
// (WAV and other formats), failures that leave everything as it was, a very long recording,
// the hand-over to playback and a controller that goes while a trim runs.
#include "AppTestSupport.h"
#include "StartupTestSupport.h"

#include "app/ActionBridgeTrimFileJob.h"
#include "app/AppState.h"
#include "app/ZvtTransportSource.h"
#include "support/FileSizeLimit.h"
#include "support/PumpUntil.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <fstream>
#include <functional>
#include <optional>
#include <unistd.h>

namespace
{
constexpr double rate = 48000.0;

/** A value for every sample that differs from its neighbours', so an offset of one shows. */
float patternSample (int channel, juce::int64 index, int bits)
{
    const auto steps = (juce::int64) 1 << (bits - 1);
    const auto value = (index * 7 + channel * 1001) % (2 * steps) - steps;
    return (float) value / (float) steps;
}

void writeSource (const juce::File& file, juce::AudioFormat& format, int channels, int bits, juce::int64 numSamples)
{
    file.deleteFile();
    auto out = std::make_unique<juce::FileOutputStream> (file);
    ASSERT_TRUE (out->openedOk());
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (out.get(), rate, (unsigned int) channels, bits, {}, 0));
    ASSERT_NE (writer, nullptr) << format.getFormatName();
    (void) out.release();

    juce::AudioBuffer<float> block (channels, 4096);
    for (juce::int64 start = 0; start < numSamples; start += block.getNumSamples())
    {
        const int n = (int) juce::jmin ((juce::int64) block.getNumSamples(), numSamples - start);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i)
                block.setSample (c, i, patternSample (c, start + i, juce::jmin (bits, 24)));
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (block, 0, n));
    }
}

void writeWav (const juce::File& file, int channels, int bits, juce::int64 numSamples)
{
    juce::WavAudioFormat wav;
    writeSource (file, wav, channels, bits, numSamples);
}

std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (file));
}

/** The copy holds exactly the source's samples first..first+count-1. */
void expectSamplesOf (const juce::File& copy, const juce::File& source, juce::int64 first, juce::int64 count)
{
    auto trimmed = openReader (copy);
    auto original = openReader (source);
    ASSERT_NE (trimmed, nullptr) << copy.getFullPathName();
    ASSERT_NE (original, nullptr) << source.getFullPathName();
    ASSERT_EQ (trimmed->lengthInSamples, count);
    ASSERT_EQ (trimmed->numChannels, original->numChannels);
    EXPECT_EQ (trimmed->sampleRate, original->sampleRate);

    const int channels = (int) trimmed->numChannels;
    juce::AudioBuffer<float> got (channels, (int) count), expected (channels, (int) count);
    ASSERT_TRUE (trimmed->read (&got, 0, (int) count, 0, true, true));
    ASSERT_TRUE (original->read (&expected, 0, (int) count, first, true, true));

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < (int) count; ++i)
            if (got.getSample (c, i) != expected.getSample (c, i))
                FAIL() << "channel " << c << " sample " << i << ": " << got.getSample (c, i) << " instead of " << expected.getSample (c, i);
}

juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false))
        names.add (f.getFileName());
    names.sort (false);
    return names;
}

/** The peak resident memory of the process in kB, from its status. */
juce::int64 peakResidentKb()
{
    const auto status = juce::File ("/proc/self/status").loadFileAsString();
    const auto line = status.fromFirstOccurrenceOf ("VmHWM:", false, false).upToFirstOccurrenceOf ("\n", false, false);
    return line.trim().getLargeIntValue();
}

/** Starts a new peak at the present resident size (false where the kernel does not allow it). */
bool resetPeakResident()
{
    std::ofstream clear ("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

/** A WAV header for numBytes of mono 16-bit data at 48 kHz, the data left as a hole. */
void writeSparseWav (const juce::File& file, juce::uint32 numBytes)
{
    juce::MemoryOutputStream header;
    header.write ("RIFF", 4);
    header.writeInt ((int) (36 + numBytes));
    header.write ("WAVEfmt ", 8);
    header.writeInt (16);
    header.writeShort (1);   // PCM
    header.writeShort (1);
    header.writeInt ((int) rate);
    header.writeInt ((int) rate * 2);
    header.writeShort (2);
    header.writeShort (16);
    header.write ("data", 4);
    header.writeInt ((int) numBytes);
    ASSERT_TRUE (file.replaceWithData (header.getData(), header.getDataSize()));
    ASSERT_EQ (::truncate (file.getFullPathName().toRawUTF8(), (off_t) (header.getDataSize() + numBytes)), 0);
}
} // namespace

class TrimFileJobTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    ActionBridge bridge { state };
    juce::ThreadPool pool { 1 };
    // The hand-over opens the trimmed file in the playback transport.
    juce::TimeSliceThread disk { "test playback disk" };
    std::unique_ptr<ZvtTransportSource> transport;
    juce::File folder = apptest::freshFolder();
    juce::StringArray bubbles;

    struct BroadcastCount : juce::ChangeListener
    {
        int count = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    } recordingsChanged;

    void SetUp() override
    {
        bridge.bubbleMessageHandler = [this] (const juce::String& text, int, int) { bubbles.add (text); };
        state.recordingsBroadcaster.addChangeListener (&recordingsChanged);
        disk.startThread();
        transport = std::make_unique<ZvtTransportSource> (disk);
        state.transportSource = transport.get();
    }

    void TearDown() override
    {
        state.recordingsBroadcaster.removeChangeListener (&recordingsChanged);
        state.transportSource = nullptr;
        transport.reset();
        (void) disk.stopThread (10000);
    }

    /** Runs one trim on the pool and serves what it handed over. */
    void trim (const juce::File& source, double start, double length, bool replace)
    {
        pool.addJob (new ActionBridge::TrimFileJob (bridge, source.getFullPathName(), start, length, replace), true);
        ASSERT_TRUE (zvtest::pumpUntil ([this] { return pool.getNumJobs() == 0; }, 120000));
        // Once for the controller's update, once more for the change message it sends.
        ASSERT_TRUE (zvtest::pumpPostedMessages());
        ASSERT_TRUE (zvtest::pumpPostedMessages());
    }
};

TEST_F (TrimFileJobTest, CopiesTheRangeIntoANumberedTrimFile)
{
    const auto source = folder.getChildFile ("Session_2025-03-03_12.05.09.wav");
    writeWav (source, 1, 16, 4 * (juce::int64) rate);
    const auto sourceBytes = source.loadFileAsString();

    trim (source, 1.5, 2.0, false);
    const auto first = folder.getChildFile ("Session_2025-03-03_12.05.09-trim.wav");
    expectSamplesOf (first, source, 72000, 96000);
    EXPECT_EQ (openReader (first)->bitsPerSample, 16u);
    EXPECT_EQ (bridge.getPlaybackFilePath(), first.getFullPathName());
    EXPECT_EQ (recordingsChanged.count, 1);
    EXPECT_TRUE (bubbles.isEmpty()) << bubbles.joinIntoString ("|");

    // A second trim never touches the first: it gets the next number.
    trim (source, 1.5, 2.0, false);
    const auto second = folder.getChildFile ("Session_2025-03-03_12.05.09-trim(2).wav");
    expectSamplesOf (second, source, 72000, 96000);
    expectSamplesOf (first, source, 72000, 96000);
    EXPECT_EQ (bridge.getPlaybackFilePath(), second.getFullPathName());
    EXPECT_EQ (recordingsChanged.count, 2);
    EXPECT_EQ (source.loadFileAsString(), sourceBytes);
}

TEST_F (TrimFileJobTest, KeepsChannelsAndDepthAndClipsAtTheEnd)
{
    struct Case { int channels, bits; unsigned int expectedBits; };
    for (const auto& c : { Case { 2, 24, 24 }, Case { 1, 8, 16 }, Case { 2, 32, 32 } })
    {
        SCOPED_TRACE (juce::String (c.channels) + " channels, " + juce::String (c.bits) + " bits");
        const auto source = folder.getChildFile ("take" + juce::String (c.channels) + "x" + juce::String (c.bits) + ".wav");
        writeWav (source, c.channels, c.bits, 3 * (juce::int64) rate);

        // Two seconds from 2.5 s reach past the end: the copy stops there.
        trim (source, 2.5, 2.0, false);
        const auto copy = folder.getChildFile (source.getFileNameWithoutExtension() + "-trim.wav");
        expectSamplesOf (copy, source, 120000, 24000);
        auto reader = openReader (copy);
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->bitsPerSample, c.expectedBits);
        EXPECT_EQ ((int) reader->numChannels, c.channels);
    }
}

TEST_F (TrimFileJobTest, ReplacingAWavKeepsItsNameAndDropsItsLoopFile)
{
    const auto source = folder.getChildFile ("take.wav");
    const auto loopFile = folder.getChildFile (".take.wav.json");
    const auto otherLoopFile = folder.getChildFile (".other.wav.json");
    writeWav (source, 1, 16, 4 * (juce::int64) rate);
    const auto original = folder.getChildFile ("original.wav");
    ASSERT_TRUE (source.copyFileTo (original));
    apptest::writeText (loopFile, "{\"loop_start\": 1.0}");
    apptest::writeText (otherLoopFile, "{}");

    trim (source, 1.0, 1.5, true);

    expectSamplesOf (source, original, 48000, 72000);
    EXPECT_FALSE (loopFile.exists());
    EXPECT_TRUE (otherLoopFile.exists());
    EXPECT_EQ (namesIn (folder), juce::StringArray ({ ".other.wav.json", "original.wav", "take.wav" }));
    EXPECT_EQ (bridge.getPlaybackFilePath(), source.getFullPathName());
    EXPECT_EQ (recordingsChanged.count, 1);
}

TEST_F (TrimFileJobTest, OtherFormatsGiveWavFilesAndAreReplacedOnlyByANewName)
{
    juce::FlacAudioFormat flac;
    juce::AiffAudioFormat aiff;

    for (auto* format : std::initializer_list<juce::AudioFormat*> { &flac, &aiff })
    {
        SCOPED_TRACE (format->getFormatName());
        const auto here = folder.getChildFile (format->getFileExtensions()[0].substring (1));
        ASSERT_TRUE (here.createDirectory().wasOk());
        const auto source = here.getChildFile ("lesson" + format->getFileExtensions()[0]);
        writeSource (source, *format, 1, 16, 3 * (juce::int64) rate);
        const auto original = here.getChildFile ("original" + format->getFileExtensions()[0]);
        ASSERT_TRUE (source.copyFileTo (original));

        // A copy is WAV data under a WAV name.
        trim (source, 0.5, 1.0, false);
        const auto copy = here.getChildFile ("lesson-trim.wav");
        expectSamplesOf (copy, source, 24000, 48000);
        EXPECT_EQ (openReader (copy)->getFormatName(), "WAV file");

        // Replacing: "lesson.wav" is taken by a file of the user's, which stays as it was.
        const auto taken = here.getChildFile ("lesson.wav");
        apptest::writeText (taken, "the user's own file");
        apptest::writeText (ActionBridge::TrimFileJob::loopSideFileOf (source), "{}");

        trim (source, 1.0, 1.0, true);
        const auto result = here.getChildFile ("lesson(2).wav");
        expectSamplesOf (result, original, 48000, 48000);
        EXPECT_EQ (apptest::readText (taken), "the user's own file");
        EXPECT_FALSE (source.exists());
        EXPECT_FALSE (ActionBridge::TrimFileJob::loopSideFileOf (source).exists());
        EXPECT_EQ (bridge.getPlaybackFilePath(), result.getFullPathName());
        // The first copy was open for playback: it has a side file once it had loaded before
        // the second one opened, which the test does not wait for.
        juce::StringArray expected { "lesson(2).wav", "lesson-trim.wav", "lesson.wav" };
        expected.add (original.getFileName());
        expected.sort (false);
        auto names = namesIn (here);
        names.removeString (".lesson-trim.wav.json");
        EXPECT_EQ (names, expected);
        EXPECT_TRUE (bubbles.isEmpty()) << bubbles.joinIntoString ("|");
    }
}

TEST_F (TrimFileJobTest, AFailedTrimLeavesNothingAndSaysSo)
{
    struct Case
    {
        const char* name;
        std::function<void (const juce::File&)> make;
        double start, length;
        rlim_t fileSizeLimit;
    };

    const auto fourSeconds = [] (const juce::File& f) { writeWav (f, 1, 16, 4 * (juce::int64) rate); };
    const Case cases[] = {
        { "text.wav", [] (const juce::File& f) { apptest::writeText (f, "not a recording at all"); }, 0.0, 1.0, 0 },
        // The header promises four seconds; the file ends after two.
        { "cut.wav", [] (const juce::File& f)
          {
              writeWav (f, 1, 16, 4 * (juce::int64) rate);
              ASSERT_EQ (::truncate (f.getFullPathName().toRawUTF8(), 44 + 2 * 96000), 0);
          }, 1.5, 2.0, 0 },
        { "past.wav", fourSeconds, 4.5, 1.0, 0 },
        { "nothing.wav", fourSeconds, 1.0, 0.0, 0 },
        { "missing.wav", [] (const juce::File&) {}, 0.0, 1.0, 0 },
        // The disk fills up while the copy is written.
        { "full.wav", fourSeconds, 0.0, 3.0, 100000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto here = folder.getChildFile (juce::File::createLegalFileName (c.name) + "-folder");
        ASSERT_TRUE (here.createDirectory().wasOk());
        const auto source = here.getChildFile (c.name);
        c.make (source);
        const auto before = namesIn (here);
        juce::MemoryBlock sourceBytes;
        (void) source.loadFileAsData (sourceBytes);
        bubbles.clearQuick();

        {
            std::optional<zvtest::FileSizeLimit> limit;
            if (c.fileSizeLimit > 0)
                limit.emplace (c.fileSizeLimit);
            trim (source, c.start, c.length, true);
        }

        EXPECT_EQ (namesIn (here), before);
        juce::MemoryBlock after;
        (void) source.loadFileAsData (after);
        // (an empty block must not reach the framework's compare: it passes null to memcmp)
        EXPECT_TRUE (after.getSize() == sourceBytes.getSize() && (after.isEmpty() || after == sourceBytes));
        EXPECT_EQ (bubbles, juce::StringArray ("Could not trim the recording"));
        EXPECT_EQ (bridge.getPlaybackFilePath(), juce::String());
        EXPECT_EQ (recordingsChanged.count, 0);
    }
}

TEST_F (TrimFileJobTest, AVeryLongRecordingTrimsWithLittleMemory)
{
    // About a gigabyte of audio, held as a hole on disk.
    const auto source = folder.getChildFile ("long.wav");
    writeSparseWav (source, 1u << 30);
    ASSERT_EQ (source.getSize(), 44 + ((juce::int64) 1 << 30));

    const bool peakReset = resetPeakResident();
    const auto peakBefore = peakResidentKb();

    trim (source, 5000.0, 2.0, false);

    const auto growthKb = peakResidentKb() - peakBefore;
    EXPECT_LT (growthKb, 50 * 1024) << (peakReset ? "" : "(the peak could not be reset)");

    const auto copy = folder.getChildFile ("long-trim.wav");
    auto reader = openReader (copy);
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->lengthInSamples, 96000);
    EXPECT_LT (copy.getSize(), 2 * 96000 + 1024) << "its samples and a header only";
    EXPECT_EQ (source.getSize(), 44 + ((juce::int64) 1 << 30));
}

TEST_F (TrimFileJobTest, TheJobIsNamedForThePool)
{
    ActionBridge::TrimFileJob job (bridge, "/nowhere.wav", 0.0, 1.0, false);
    EXPECT_EQ (job.getJobName(), "TrimFilesJob");
}

TEST (TrimFileJobShutdown, AControllerThatGoesStopsItsTrimCleanly)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto root = apptest::freshFolder();
    apptest::ScratchHome home (root, root.getChildFile ("program"));
    auto run = std::make_unique<apptest::ProgramRun> (home.bases);
    run->bridge.initialiseEngine();
    ASSERT_NE (run->bridge.getThreadPool(), nullptr);

    const auto recordings = root.getChildFile ("recordings");
    ASSERT_TRUE (recordings.createDirectory().wasOk());
    const auto source = recordings.getChildFile ("long.wav");
    writeSparseWav (source, 1u << 30);

    // Ten minutes to copy: the controller goes while the copy is being written.
    run->bridge.getThreadPool()->addJob (new ActionBridge::TrimFileJob (run->bridge, source.getFullPathName(), 60.0, 600.0, true), true);
    // Waited for without serving the controller's messages, so that no engine is built meanwhile.
    const auto copy = recordings.getChildFile ("long-trim.wav");
    auto* pool = run->bridge.getThreadPool();
    for (const auto deadline = juce::Time::getMillisecondCounter() + 120000u;
         ! copy.exists() && pool->getNumJobs() > 0 && juce::Time::getMillisecondCounter() < deadline;)
        juce::Thread::sleep (1);
    run.reset();

    // Stopped: what it wrote is gone and the recording is as it was. (Had it finished first,
    // the recording would be the whole ten minutes.)
    EXPECT_FALSE (copy.exists());
    EXPECT_TRUE (source.existsAsFile());
    const auto length = openReader (source)->lengthInSamples;
    EXPECT_TRUE (length == ((juce::int64) 1 << 29) || length == 600 * (juce::int64) rate) << length;
    EXPECT_TRUE (zvtest::pumpPostedMessages());
}
