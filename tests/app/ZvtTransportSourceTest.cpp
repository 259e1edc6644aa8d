// The playback transport over real files: the loop taking the file's length, loop ranges that
// keep or move the playhead, the end of the file, a refused file and a later load, the
// channels it fills and its gain, and a render that allocates nothing.
#include "AppTestSupport.h"

#include "app/ZvtTransportSource.h"
#include "support/AllocationGuard.h"
#include "support/PumpUntil.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
// The tone files are written and the transport is prepared at this one rate, so a block of 512
// frames stands for about 10.7 ms of file time in the counts below.
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int patience = 60000;   // ms: a loaded machine is slow, a working one is not waited for

// An ASSERT in here returns from this helper alone, and the calling test goes on. The old file
// goes first because a FileOutputStream opened on an existing file writes after its end.
void writeStereoTone (const juce::File& file, double seconds, float leftLevel, float rightLevel)
{
    file.deleteFile();
    auto out = std::make_unique<juce::FileOutputStream> (file);
    ASSERT_TRUE (out->openedOk());
    juce::WavAudioFormat wav;
    // The writer owns the stream only once it has been created, so the pointer is lent here and
    // released after the null check. Releasing it earlier would leak the stream on failure, and
    // never releasing it would delete it twice.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (out.get(), rate, 2, 16, {}, 0));
    ASSERT_NE (writer, nullptr);
    (void) out.release();

    const int numSamples = (int) (seconds * rate);
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto s = (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / rate);
        buffer.setSample (0, i, leftLevel * s);
        buffer.setSample (1, i, rightLevel * s);
    }
    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (buffer, 0, numSamples));
}
} // namespace

// Holds one transport on a disk thread of its own. A test writes a tone, loads it and pulls blocks
// by hand on the message thread. The GUI initialiser is the first member because members are
// destroyed in reverse, which keeps JUCE's message manager alive until the others are gone.
class ZvtTransportSourceTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    juce::TimeSliceThread disk { "test playback disk" };
    std::unique_ptr<ZvtTransportSource> transport;
    juce::File folder = apptest::freshFolder();

    void SetUp() override
    {
        disk.startThread();
        transport = std::make_unique<ZvtTransportSource> (disk);
        transport->prepareToPlay (blockSize, rate);
    }

    void TearDown() override
    {
        // The transport was given a reference to the disk thread, so it is destroyed while that
        // thread still runs and exists.
        transport.reset();
        (void) disk.stopThread (10000);
    }

    juce::File tone (const juce::String& name, double seconds, float left = 0.2f, float right = 0.6f)
    {
        const auto file = folder.getChildFile (name);
        writeStereoTone (file, seconds, left, right);
        return file;
    }

    void load (const juce::File& file)
    {
        // A true result means only that the request was taken: the broken file below gets it too.
        // The wait therefore ends on either outcome, and a refusal shows its text at once instead
        // of using up the minute.
        ASSERT_TRUE (transport->loadFile (file.getFullPathName()));
        ASSERT_TRUE (zvtest::pumpUntil ([this] { return transport->isLoaded() || transport->hasOpenFailed(); }, patience));
        ASSERT_TRUE (transport->isLoaded()) << transport->getOpenFailureText();
    }

    /** Renders blocks as a device would, letting the message thread run between them, until
        the condition holds; the peak of each output channel over the blocks that held sound. */
    bool renderUntil (const std::function<bool()>& condition, juce::AudioBuffer<float>& block,
                      std::vector<float>* peaks = nullptr, int timeoutMs = patience)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        // The condition is asked before each block and once more for the result, so one that
        // counts its calls has to stay true after it first turned true. If it holds at the start,
        // nothing is rendered.
        while (! condition() && juce::Time::getMillisecondCounter() < deadline)
        {
            block.clear();
            transport->getNextAudioBlock (juce::AudioSourceChannelInfo (block));
            if (peaks != nullptr)
            {
                peaks->resize ((size_t) block.getNumChannels());
                for (int ch = 0; ch < block.getNumChannels(); ++ch)
                    (*peaks)[(size_t) ch] = juce::jmax ((*peaks)[(size_t) ch], block.getMagnitude (ch, 0, block.getNumSamples()));
            }
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
        return condition();
    }
};

TEST_F (ZvtTransportSourceTest, ALoopLengthOfZeroBecomesTheFilesLengthOnceLoaded)
{
    transport->setLoopRangeSeconds (0.5, 0.0);
    load (tone ("two seconds.wav", 2.0));

    double start = -1.0, length = -1.0;
    transport->getLoopRangeSeconds (start, length);
    EXPECT_EQ (start, 0.5);
    // The loop gets the whole file's 2.0 s, not the 1.5 s that remain after its start at 0.5.
    EXPECT_NEAR (length, 2.0, 0.01);
    EXPECT_NEAR (transport->getLengthSeconds(), 2.0, 0.01);

    // A loop length that was set stays.
    transport->setLoopRangeSeconds (0.25, 1.0);
    load (tone ("three seconds.wav", 3.0));
    transport->getLoopRangeSeconds (start, length);
    EXPECT_EQ (start, 0.25);
    EXPECT_EQ (length, 1.0);
}

TEST_F (ZvtTransportSourceTest, ALoopRangeAroundThePlayheadKeepsItAndOneBesideItMovesIt)
{
    load (tone ("four seconds.wav", 4.0));
    transport->setLooping (true);
    transport->setLoopRangeSeconds (0.0, 4.0);
    transport->play();

    juce::AudioBuffer<float> block (2, blockSize);
    // Half a second is 24000 frames, about 47 blocks. A playhead just past 0.5 s lies inside the
    // first new range, 0.25 to 1.75 s, and outside the second, 2.5 to 3.0 s.
    ASSERT_TRUE (renderUntil ([this] { return transport->getPositionSeconds() >= 0.5; }, block));
    transport->pause();
    const double at = transport->getPositionSeconds();

    transport->setLoopRangeSeconds (0.25, 1.5);
    EXPECT_NEAR (transport->getPositionSeconds(), at, 0.05);

    transport->setLoopRangeSeconds (2.5, 0.5);
    EXPECT_NEAR (transport->getPositionSeconds(), 2.5, 0.05);
    EXPECT_TRUE (transport->isPlaying()) << "the jump plays from the loop's start";
}

TEST_F (ZvtTransportSourceTest, TheEndIsNoticedAndTheNextPlayStartsAgain)
{
    struct Listener : juce::ChangeListener
    {
        int count = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    } listener;
    transport->addChangeListener (&listener);

    load (tone ("short.wav", 0.4));
    transport->play();
    EXPECT_TRUE (transport->isPlaying());

    juce::AudioBuffer<float> block (2, blockSize);
    ASSERT_TRUE (renderUntil ([this] { return transport->hasReachedEnd(); }, block));
    EXPECT_FALSE (transport->isPlaying());
    // Change messages arrive asynchronously, so those already posted are delivered before the
    // count is noted. The wait after the second play then needs a fresh one.
    EXPECT_TRUE (zvtest::pumpPostedMessages());
    const int told = listener.count;

    transport->setPositionSeconds (0.0, false);
    transport->play();
    EXPECT_FALSE (transport->hasReachedEnd());
    EXPECT_TRUE (transport->isPlaying());
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return listener.count > told; }, patience));
    // The listener is local to the test while the transport lives until TearDown, so it must be
    // taken off before it goes out of scope.
    transport->removeChangeListener (&listener);
}

TEST_F (ZvtTransportSourceTest, ARefusedFileStopsThePollAndALaterLoadStartsIt)
{
    const auto broken = folder.getChildFile ("broken.wav");
    apptest::writeText (broken, "no audio in here");

    ASSERT_TRUE (transport->loadFile (broken.getFullPathName()));
    ASSERT_TRUE (zvtest::pumpUntil ([this] { return transport->hasOpenFailed(); }, patience));
    EXPECT_FALSE (transport->isLoaded());
    EXPECT_TRUE (transport->getOpenFailureText().contains ("broken.wav")) << transport->getOpenFailureText();

    juce::AudioBuffer<float> block (2, blockSize);
    block.setSample (0, 0, 1.0f);
    transport->getNextAudioBlock (juce::AudioSourceChannelInfo (block));
    EXPECT_EQ (block.getMagnitude (0, blockSize), 0.0f) << "silence";

    load (tone ("good.wav", 1.0));
    EXPECT_FALSE (transport->hasOpenFailed());
}

TEST_F (ZvtTransportSourceTest, FillsTwoChannelsAndOneChannelGetsTheRightAfterTheLeft)
{
    load (tone ("sides.wav", 3.0, 0.2f, 0.6f));
    transport->play();

    struct Case { int channels; std::vector<float> low, high; };
    // The tone peaks at 0.2 on the left and 0.6 on the right. For one output channel only the
    // right alone fits 0.5 to 0.7: the left gives 0.2, an average 0.4 and a sum 0.8. A third
    // channel must stay at exactly 0.
    const Case cases[] = { { 2, { 0.15f, 0.5f }, { 0.25f, 0.7f } },
                           { 3, { 0.15f, 0.5f, 0.0f }, { 0.25f, 0.7f, 0.0f } },
                           { 1, { 0.5f }, { 0.7f } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channels);
        juce::AudioBuffer<float> block (c.channels, blockSize);
        std::vector<float> peaks;
        int blocksWithSound = 0;
        // Peaks build up, so after the first block with sound each later check adds one, and a
        // case takes 41 such blocks, about 0.44 s. The three cases play on through the same 3 s
        // file and need about 1.3 s of it.
        ASSERT_TRUE (renderUntil ([&] { return (blocksWithSound += (! peaks.empty() && peaks[0] > 0.1f)) > 40; }, block, &peaks));

        for (int ch = 0; ch < c.channels; ++ch)
        {
            EXPECT_GE (peaks[(size_t) ch], c.low[(size_t) ch]) << ch;
            EXPECT_LE (peaks[(size_t) ch], c.high[(size_t) ch]) << ch;
        }
    }
}

TEST_F (ZvtTransportSourceTest, TheGainScalesTheNextBlocksAndTheRenderAllocatesNothing)
{
    load (tone ("level.wav", 3.0, 0.6f, 0.6f));
    transport->play();
    juce::AudioBuffer<float> block (2, blockSize);
    ASSERT_TRUE (renderUntil ([&] { return block.getMagnitude (0, 0, blockSize) > 0.4f; }, block));

    transport->setGain (0.5f);
    EXPECT_EQ (transport->getGain(), 0.5f);
    std::vector<float> peaks;
    int blocks = 0;
    // The peaks start afresh after the gain change: 0.6 times 0.5 is 0.3, the middle of the
    // limits. A single block still at the old level would pass 0.35, so the new gain has to hold
    // from the first of the 40 blocks.
    ASSERT_TRUE (renderUntil ([&] { return ++blocks > 40; }, block, &peaks));
    EXPECT_GE (peaks[0], 0.25f);
    EXPECT_LE (peaks[0], 0.35f);

    // A block as long as prepared, and one four times longer (rendered in pieces).
    for (const int frames : { blockSize, 4 * blockSize })
    {
        juce::AudioBuffer<float> longer (2, frames);
        const juce::AudioSourceChannelInfo info (longer);
        // The buffer and its info exist before the guard starts, so their own allocation is not
        // counted.
        zvtest::AllocationGuard guard;
        for (int i = 0; i < 20; ++i)
            transport->getNextAudioBlock (info);
        EXPECT_EQ (guard.allocations(), 0) << frames;
        EXPECT_EQ (guard.lockWaits(), 0) << frames;
    }
}
