/*
 * Plays generated sound files through a StretchingFilePlayer and judges what comes out by its
 * length, frequency, loudness and reported position. A test typically writes a tone into the
 * scratch folder, opens it on a PlayerRig, waits for the open event, sets rate, pitch, loop or
 * position, and collects samples with render. Since render returns early once the player stops,
 * asking for more frames than the file holds runs it to its end, and left.size() then gives the
 * real length. Events and the end flag are cleared by reading them, so each test reads them in a
 * fixed order.
 */
#include "PlayerRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

using QuorAudio::StretchingFilePlayer;

namespace
{
constexpr double toneHz = 440.0;
// Must match the default rate of PlayerRig, since the rigs here are built without an argument and
// lengths are converted back to seconds with this value.
constexpr int outputRate = 48000;

// Rounds to the nearest frame, so 0.05 s gives 2400 and 0.005 s gives 240 at 48 kHz. The result is
// unsigned, so seconds must not be negative, and callers of render cast it to int.
size_t frames (double seconds, int rate = outputRate) { return (size_t) std::llround (seconds * rate); }

/** The left channel's frequency over the steady middle of samples, leaving out margin at either end. */
double steadyFrequency (const std::vector<float>& samples, double marginSeconds, int rate = outputRate)
{
    // With a margin of 0.2 s at 48 kHz, 9600 frames are dropped at either end, so a 96000 frame
    // capture is measured from 9600 to 86400. The size check keeps the unsigned subtraction from
    // wrapping. A capture that is too short yields 0 Hz, which centsBetween turns into minus
    // infinity, so the caller's EXPECT_NEAR fails.
    const auto margin = frames (marginSeconds, rate);
    return samples.size() > 2 * margin ? zvtest::measureFrequency (samples, margin, samples.size() - margin, rate) : 0.0;
}

/** The largest step between neighbouring samples after skip: a sine at level 0.5 and 440 Hz
    steps by at most 0.029 at 48 kHz, a gap or a click by far more. */
float largestStep (const std::vector<float>& samples, size_t skip)
{
    float largest = 0.0f;
    // Starts one past skip so that the first pair compared is samples[skip] and its successor, and
    // nothing before skip counts.
    for (size_t i = skip + 1; i < samples.size(); ++i)
        largest = juce::jmax (largest, std::abs (samples[i] - samples[i - 1]));
    return largest;
}

/** The quietest 5 ms window after skip, by its peak: a gap shows as a window near 0. */
float quietestWindowPeak (const std::vector<float>& samples, size_t skip)
{
    // 240 frames at 48 kHz, while one cycle of 440 Hz takes about 109, so each window spans two
    // full cycles and its peak comes close to the tone's level wherever the window starts.
    const auto window = frames (0.005);
    float quietest = 1.0f;
    // Windows lie end to end and a shorter rest at the end is left out. With no full window the
    // result stays 1.0, so callers check the number of samples first.
    for (size_t start = skip; start + window <= samples.size(); start += window)
    {
        float peak = 0.0f;
        for (size_t i = start; i < start + window; ++i)
            peak = juce::jmax (peak, std::abs (samples[i]));
        quietest = juce::jmin (quietest, peak);
    }
    return quietest;
}

// Memory held in RAM by this process, read from Linux's procfs. The second field of statm counts
// resident pages, taken here as 4 KB each, so 2560 pages give 10240.
long residentKilobytes()
{
    const auto statm = juce::File ("/proc/self/statm").loadFileAsString();
    const auto pages = juce::StringArray::fromTokens (statm, " ", "")[1].getLargeIntValue();
    return (long) (pages * 4);
}
} // namespace

TEST (StretchingFilePlayer, OpensAWavAndReportsItOnce)
{
    const auto file = zvtest::playbackScratch ("open.wav");
    ASSERT_TRUE (zvtest::writeTone (file, toneHz, 2.0, 44100.0));

    zvtest::PlayerRig rig;
    EXPECT_FALSE (rig.player.isOpen());
    EXPECT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
    EXPECT_TRUE (rig.player.isOpen());
    EXPECT_NEAR (rig.player.getDurationMs(), 2000.0, 0.5);
    // The wait inside openAndWait has already taken the opened event, and taking it clears it, so
    // a second read must find nothing.
    EXPECT_EQ (rig.player.getLatestEvent(), StretchingFilePlayer::noEvent);
    EXPECT_DOUBLE_EQ (rig.player.getPositionMs(), 0.0);
    EXPECT_FALSE (rig.player.isPlaying());
    EXPECT_EQ (rig.player.getOpenFailureReason(), StretchingFilePlayer::OpenFailure::none);
}

TEST (StretchingFilePlayer, PlaysAtRateOneToTheEndAndReportsTheEndOnce)
{
    const auto file = zvtest::playbackScratch ("rate1.wav");
    ASSERT_TRUE (zvtest::writeTone (file, toneHz, 2.0, 44100.0));

    zvtest::PlayerRig rig;
    ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
    rig.player.play();

    std::vector<float> left;
    rig.render (outputRate, left);
    EXPECT_NEAR (rig.player.getPositionMs(), 1000.0, 20.0);

    // Asks for four seconds when only one is left. The call returns because isPlaying turns false
    // at the end, not because the frames were filled, and left then holds the whole file from both
    // calls.
    rig.render (outputRate * 4, left);
    EXPECT_TRUE (rig.player.eofHasBeenReached());
    // The first read cleared the flag. The play call further down must not raise it again while
    // the position is still at the end.
    EXPECT_FALSE (rig.player.eofHasBeenReached());
    EXPECT_FALSE (rig.player.isPlaying());
    EXPECT_NEAR (rig.player.getPositionMs(), 2000.0, 0.5);
    EXPECT_NEAR ((double) left.size() / outputRate, 2.0, 0.02);
    EXPECT_NEAR (zvtest::centsBetween (steadyFrequency (left, 0.2), toneHz), 0.0, 1.0);

    // At the end, play gives nothing until a seek.
    float out[512] = {};
    rig.player.play();
    EXPECT_FALSE (rig.player.processStereo (out, 256, 1.0f));
    EXPECT_FALSE (rig.player.eofHasBeenReached());

    // There is no second play call after this seek, so sound has to follow from the seek alone.
    // Exactly 24000 frames are then expected, because render shortens its last block to fit.
    rig.player.setPosition (0.0, false);
    std::vector<float> again;
    rig.render (outputRate / 2, again);
    EXPECT_EQ (again.size(), frames (0.5));
}

TEST (StretchingFilePlayer, EveryFormatPlaysTheToneAlike)
{
    const auto wav = zvtest::playbackScratch ("tone.wav");
    ASSERT_TRUE (zvtest::writeTone (wav, toneHz, 2.0, 44100.0, 2));
    // The MP3 is made from the WAV above, so that one has to be written first. The loop skips
    // writeTone for it and uses the encoded file.
    const auto mp3 = zvtest::playbackScratch ("tone.mp3");
    ASSERT_TRUE (zvtest::encodeMp3 (wav, mp3));

    struct Case { juce::String name; double fileRate; int channels; };
    // File rates below, at and above the output rate are covered, with one and two channels. The
    // right channel is measured for mono files as well, so they must fill both sides.
    const Case cases[] = { { "tone.wav", 44100.0, 2 }, { "tone.aiff", 44100.0, 1 }, { "tone.flac", 48000.0, 2 },
                           { "tone.ogg", 44100.0, 2 }, { "tone.mp3", 44100.0, 2 }, { "low.wav", 22050.0, 1 },
                           { "high.wav", 96000.0, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = zvtest::playbackScratch (c.name);
        if (! file.hasFileExtension ("mp3"))
        {
            ASSERT_TRUE (zvtest::writeTone (file, toneHz, 2.0, c.fileRate, c.channels));
        }

        zvtest::PlayerRig rig;
        ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
        // The MP3 encoder adds some silence at either end.
        const auto slack = file.hasFileExtension ("mp3") ? 0.1 : 0.02;
        EXPECT_NEAR (rig.player.getDurationMs() * 0.001, 2.0, slack);

        rig.player.play();
        std::vector<float> left, right;
        rig.render (outputRate * 4, left, &right);
        EXPECT_TRUE (rig.player.eofHasBeenReached());
        EXPECT_NEAR ((double) left.size() / outputRate, 2.0, slack);
        // The 0.3 s margin is wider than the 0.1 s of extra length allowed for MP3, which keeps
        // the encoder's silence out of the measured part.
        EXPECT_NEAR (zvtest::centsBetween (steadyFrequency (left, 0.3), toneHz), 0.0, 1.0);
        EXPECT_NEAR (zvtest::centsBetween (steadyFrequency (right, 0.3), toneHz), 0.0, 1.0);
    }
}

/** The stretch of samples louder than a tenth of the tone's level, in seconds. */
double audibleSeconds (const std::vector<float>& samples)
{
    const auto loud = [] (float x) { return std::abs (x) > 0.05f; };
    const auto first = std::find_if (samples.begin(), samples.end(), loud);
    const auto last = std::find_if (samples.rbegin(), samples.rend(), loud);
    // The base of a reverse iterator points one past the element it refers to, so the distance
    // includes the last loud sample. Where no sample is loud, 0 is returned.
    return first == samples.end() ? 0.0 : (double) (std::distance (first, last.base())) / outputRate;
}

// What was stretched ahead before a change made while paused is not heard: the whole tone
// plays at the new tempo, to its end.
TEST (StretchingFilePlayer, ATempoOrPitchSetWhilePausedIsHeardFromTheFirstFrame)
{
    const auto file = zvtest::playbackScratch ("paused-change.wav");
    ASSERT_TRUE (zvtest::writeTone (file, toneHz, 2.0, 44100.0));

    struct Case { double rate; int cents; double seconds; };
    for (const auto& c : { Case { 0.5, 0, 4.0 }, Case { 0.25, 0, 8.0 }, Case { 1.0, 300, 2.0 } })
    {
        SCOPED_TRACE ("rate " + juce::String (c.rate) + ", cents " + juce::String (c.cents));
        zvtest::PlayerRig rig;
        ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
        // The wait has to come before the setters: it gives the disk thread time to prepare audio
        // at rate 1 and 0 cents, which is the audio that must not be heard later.
        juce::Thread::sleep (300);   // the lead is stretched at the old settings meanwhile

        rig.player.setPlaybackRate (c.rate);
        rig.player.setPitchShiftCents (c.cents);
        rig.player.play();

        std::vector<float> left;
        rig.render ((int) frames (c.seconds * 2.0), left);
        EXPECT_TRUE (rig.player.eofHasBeenReached());
        // Measures the audible part instead of left.size(), so silence at either end cannot make
        // up for missing tone. At rate 0.25 the 2 s file must sound for 8 s.
        EXPECT_NEAR (audibleSeconds (left), c.seconds, 0.02);
        // Looks at frames 2400 to 12000, early enough for leftovers of the old pitch to show. For
        // 300 cents the expected value is 440 * 2^0.25, about 523.3 Hz. The short window gets a
        // wider tolerance of 5 cents.
        EXPECT_NEAR (zvtest::centsBetween (zvtest::measureFrequency (left, frames (0.05), frames (0.25), outputRate),
                                           toneHz * std::pow (2.0, c.cents / 1200.0)), 0.0, 5.0);
    }
}

TEST (StretchingFilePlayer, RatesChangeTheLengthButNotThePitch)
{
    const auto file = zvtest::playbackScratch ("rates.wav");
    ASSERT_TRUE (zvtest::writeTone (file, toneHz, 2.0, 44100.0));

    struct Case { double rate; int cents; double seconds; double frequency; };
    // The expected length is 2 s divided by the rate, whatever the cents, and the expected
    // frequency depends on the cents alone. The last case changes both: 2 / 0.75 is about 2.67 s,
    // at 220 Hz.
    const Case cases[] = { { 0.25, 0, 8.0, toneHz }, { 0.5, 0, 4.0, toneHz }, { 1.0, 0, 2.0, toneHz },
                           { 2.0, 0, 1.0, toneHz }, { 1.0, 200, 2.0, toneHz * std::pow (2.0, 200.0 / 1200.0) },
                           { 0.75, -1200, 2.0 / 0.75, toneHz / 2.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("rate " + juce::String (c.rate) + ", cents " + juce::String (c.cents));
        zvtest::PlayerRig rig;
        ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
        rig.player.setPlaybackRate (c.rate);
        rig.player.setPitchShiftCents (c.cents);
        rig.player.play();

        std::vector<float> left;
        rig.render ((int) frames (c.seconds / 2.0), left);
        // Half of the output has been played, which is the middle of the file at any rate. The
        // tolerance stands for 25 ms of output turned into file time: 6.25 ms at rate 0.25 and 50
        // ms at rate 2.
        EXPECT_NEAR (rig.player.getPositionMs(), 1000.0, 25.0 * c.rate);

        rig.render ((int) frames (c.seconds * 2.0), left);
        EXPECT_TRUE (rig.player.eofHasBeenReached());
        EXPECT_NEAR ((double) left.size() / outputRate, c.seconds, 0.03);
        EXPECT_NEAR (zvtest::centsBetween (steadyFrequency (left, 0.3), c.frequency), 0.0, 1.0);
    }
}

TEST (StretchingFilePlayer, AnyDeviceBlockSizeIsFilled)
{
    const auto file = zvtest::playbackScratch ("blocks.wav");
    ASSERT_TRUE (zvtest::writeTone (file, toneHz, 2.0, 44100.0));

    for (const auto block : { 64, 256, 1024, 4096, 8192 })
    {
        SCOPED_TRACE (block);
        zvtest::PlayerRig rig;
        ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
        rig.player.setPlaybackRate (0.5);
        rig.player.play();

        std::vector<float> left;
        rig.render (outputRate, left, nullptr, block);
        // One second does not divide evenly into the larger blocks: with 8192 it takes five full
        // ones and a last one of 7040. A block counts only when processStereo returns true for its
        // full size, so the total must be exact.
        EXPECT_EQ (left.size(), frames (1.0));
        EXPECT_NEAR (rig.player.getPositionMs(), 500.0, 15.0);
        EXPECT_NEAR (zvtest::centsBetween (steadyFrequency (left, 0.2), toneHz), 0.0, 1.0);
    }
}

TEST (StretchingFilePlayer, SettingsAreClamped)
{
    // No file is opened, so the settings must be kept and limited without one: rates to 0.25
    // through 2, pitch to two octaves either way.
    zvtest::PlayerRig rig;
    rig.player.setPlaybackRate (0.1);
    EXPECT_DOUBLE_EQ (rig.player.getPlaybackRate(), 0.25);
    rig.player.setPlaybackRate (3.0);
    EXPECT_DOUBLE_EQ (rig.player.getPlaybackRate(), 2.0);
    rig.player.setPitchShiftCents (-5000);
    EXPECT_EQ (rig.player.getPitchShiftCents(), -2400);
    rig.player.setPitchShiftCents (5000);
    EXPECT_EQ (rig.player.getPitchShiftCents(), 2400);
    rig.player.setOutputSampleRate (44100);
    EXPECT_EQ (rig.player.getOutputSampleRate(), 44100);
}

TEST (StretchingFilePlayer, LoopRepeatsWithoutGapsOrClicks)
{
    const auto file = zvtest::playbackScratch ("loop.wav");
    ASSERT_TRUE (zvtest::writeTone (file, toneHz, 3.0, 44100.0));

    zvtest::PlayerRig rig;
    ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
    // The arguments are start and length in milliseconds, so the loop runs from 1000 to 2000. The
    // call starts playback by itself and the position moves to the loop start before anything is
    // rendered.
    rig.player.loop (1000.0, 1000.0, true);
    EXPECT_TRUE (rig.player.isLooping());
    EXPECT_TRUE (rig.player.isPlaying());
    EXPECT_DOUBLE_EQ (rig.player.getPositionMs(), 1000.0);

    std::vector<float> left;
    double lowest = 1.0e9, highest = 0.0;
    int wraps = 0;
    double previous = rig.player.getPositionMs();

    // Runs 70 steps of 50 ms, 3.5 s in all. The position is read far more often than the 1 s loop
    // wraps, so each wrap shows as one step backwards: after 1, 2 and 3 s, which makes three.
    for (int block = 0; block < 3500 / 50; ++block)
    {
        rig.render ((int) frames (0.05), left);
        const auto now = rig.player.getPositionMs();
        lowest = juce::jmin (lowest, now);
        highest = juce::jmax (highest, now);
        wraps += now < previous ? 1 : 0;
        previous = now;
    }

    EXPECT_EQ (left.size(), frames (3.5));
    EXPECT_FALSE (rig.player.eofHasBeenReached());
    EXPECT_GE (lowest, 999.0);
    EXPECT_LE (highest, 2001.0);
    EXPECT_EQ (wraps, 3);
    // One second holds exactly 440 cycles, so the end and start of the loop meet in phase and a
    // correct join adds no step of its own. The limits leave room around 0.029 for the step and
    // 0.5 for the level, and the first 50 ms are left out.
    EXPECT_LT (largestStep (left, frames (0.05)), 0.045f);
    EXPECT_GT (quietestWindowPeak (left, frames (0.05)), 0.4f);

    rig.player.exitLoop();
    EXPECT_FALSE (rig.player.isLooping());
    // The loop was left at about 1500 ms, so some 1.5 s remain and the request for 3 s reaches the
    // end of the file.
    rig.render ((int) frames (3.0), left);
    EXPECT_TRUE (rig.player.eofHasBeenReached());
}

TEST (StretchingFilePlayer, SeekWhilePlayingShowsTheTargetAndPlaysFromThere)
{
    const auto file = zvtest::playbackScratch ("seek.wav");
    // Two tones of 2 s each in one file: 440 Hz up to 2000 ms, then 660 Hz up to 4000 ms. The
    // measured frequency therefore tells which part of the file is playing.
    ASSERT_TRUE (zvtest::writeTones (file, { 440.0, 660.0 }, 2.0, 44100.0));

    zvtest::PlayerRig rig;
    ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
    rig.player.play();

    std::vector<float> before;
    rig.render ((int) frames (0.5), before);
    EXPECT_NEAR (zvtest::centsBetween (steadyFrequency (before, 0.1), 440.0), 0.0, 1.0);

    rig.player.setPosition (3000.0, false);
    // Nothing has been rendered since the seek, so the position must show the target at once
    // instead of waiting for the audio to catch up.
    EXPECT_DOUBLE_EQ (rig.player.getPositionMs(), 3000.0);
    EXPECT_TRUE (rig.player.isPlaying());

    std::vector<float> after;
    rig.render ((int) frames (0.5), after);
    // Measured from the very first sample with no margin, so any 440 Hz audio left over from
    // before the seek would pull the result away from 660.
    EXPECT_NEAR (zvtest::centsBetween (zvtest::measureFrequency (after, 0, after.size(), outputRate), 660.0), 0.0, 1.0);
    EXPECT_NEAR (rig.player.getPositionMs(), 3500.0, 20.0);

    // With true as its second argument the seek also stops playback, while false above left it
    // running. Positions past the end are limited to the file's length.
    rig.player.setPosition (1000.0, true);
    EXPECT_DOUBLE_EQ (rig.player.getPositionMs(), 1000.0);
    EXPECT_FALSE (rig.player.isPlaying());
    float out[512] = {};
    EXPECT_FALSE (rig.player.processStereo (out, 256, 1.0f));

    rig.player.setPosition (99000.0, false);
    EXPECT_DOUBLE_EQ (rig.player.getPositionMs(), 4000.0);
}

TEST (StretchingFilePlayer, FilesNoReaderDecodesFailWithTheReason)
{
    using Reason = StretchingFilePlayer::OpenFailure;
    const auto good = zvtest::playbackScratch ("whole.wav");
    ASSERT_TRUE (zvtest::writeTone (good, toneHz, 1.0, 44100.0));
    juce::MemoryBlock wavBytes;
    ASSERT_TRUE (good.loadFileAsData (wavBytes));

    // A fixed seed makes the noise the same in each run.
    juce::Random random (7);
    juce::MemoryBlock noise (4096);
    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = (char) random.nextInt (256);

    const auto noFrames = zvtest::playbackScratch ("noframes.wav");
    ASSERT_TRUE (zvtest::writeTone (noFrames, toneHz, 0.0, 44100.0));

    struct Case { juce::String name; Reason reason; juce::MemoryBlock bytes; bool create; };
    // The create flag tells whether the loop writes the file. It is false for missing.wav, which
    // is deleted instead, and for noframes.wav, which was written above as a WAV with no sound in
    // it. The 30 bytes of short.wav end inside the WAV header, before any sample.
    const Case cases[] = {
        { "missing.wav", Reason::missing, {}, false },
        { "zero.wav", Reason::empty, {}, true },
        { "noframes.wav", Reason::empty, {}, false },
        { "song.m4a", Reason::unsupportedFormat, noise, true },
        { "take.caf", Reason::unsupportedFormat, noise, true },
        { "noise.wav", Reason::damaged, noise, true },
        { "noise.flac", Reason::damaged, noise, true },
        { "short.wav", Reason::damaged, juce::MemoryBlock (wavBytes.getData(), 30), true },
        { "words.mp3", Reason::damaged, juce::MemoryBlock ("These are words, not sound.\n", 28), true },
    };

    // One rig serves all cases, so each open also shows that the failure before it left nothing
    // behind that blocks the next.
    zvtest::PlayerRig rig;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = zvtest::playbackScratch (c.name);
        if (c.reason == Reason::missing)
            file.deleteFile();
        else if (c.create && c.bytes.isEmpty())
            file.replaceWithText ({});
        else if (c.create)
            file.replaceWithData (c.bytes.getData(), c.bytes.getSize());

        EXPECT_EQ (rig.openAndWait (file), StretchingFilePlayer::openFailed);
        EXPECT_EQ (rig.player.getOpenFailureReason(), c.reason);
        // The message has to name the file in quotes but must not reveal the folder it lies in.
        EXPECT_TRUE (rig.player.getOpenFailureText().contains ("\"" + c.name + "\""));
        EXPECT_FALSE (rig.player.getOpenFailureText().contains (file.getParentDirectory().getFullPathName()));
        EXPECT_FALSE (rig.player.isOpen());
        EXPECT_DOUBLE_EQ (rig.player.getDurationMs(), 0.0);
        rig.player.play();
        float out[512] = {};
        EXPECT_FALSE (rig.player.processStereo (out, 256, 1.0f));
        // Neither the failed open nor the play call after it may report a second event.
        EXPECT_EQ (rig.player.getLatestEvent(), StretchingFilePlayer::noEvent);
    }

    // A good file opens after the failures.
    EXPECT_EQ (rig.openAndWait (good), StretchingFilePlayer::opened);
}

TEST (StretchingFilePlayer, ThreeHourFileSeeksNearItsEndWithBoundedMemory)
{
    const auto file = zvtest::playbackScratch ("long.wav");
    const auto hours = 3.0;
    {
        // Output streams on an existing file append to it, so a leftover from an earlier run must
        // go first.
        file.deleteFile();
        auto stream = file.createOutputStream();
        ASSERT_NE (stream, nullptr);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.release(), 8000.0, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        // A minute of 200 Hz is 12000 whole cycles, so the same buffer can be written 180 times
        // and the copies join without a jump.
        juce::AudioBuffer<float> minute (1, 8000 * 60);
        for (int i = 0; i < minute.getNumSamples(); ++i)
            minute.setSample (0, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 200.0 * i / 8000.0));
        for (int m = 0; m < (int) (hours * 60); ++m)
            ASSERT_TRUE (writer->writeFromAudioSampleBuffer (minute, 0, minute.getNumSamples()));
    }

    // Taken after the writer's scope has closed, which finishes the file and releases the buffer,
    // so the later difference covers the player's work alone.
    const auto before = residentKilobytes();
    {
        zvtest::PlayerRig rig;
        ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
        EXPECT_NEAR (rig.player.getDurationMs(), hours * 3600000.0, 1.0);

        // Seeks to 10798000 ms, which leaves 2 s to play.
        rig.player.setPosition (hours * 3600000.0 - 2000.0, false);
        rig.player.play();
        std::vector<float> left;
        rig.render ((int) frames (4.0), left);
        EXPECT_TRUE (rig.player.eofHasBeenReached());
        EXPECT_NEAR ((double) left.size() / outputRate, 2.0, 0.03);
        EXPECT_NEAR (zvtest::centsBetween (steadyFrequency (left, 0.3), 200.0), 0.0, 1.0);
        // Checked while the rig is still alive. The file holds 86.4 million 16-bit frames, about
        // 173 MB, so loading it whole would exceed the 64 MB limit.
        EXPECT_LT (residentKilobytes() - before, 64 * 1024);
    }
    EXPECT_TRUE (file.deleteFile());
}

TEST (StretchingFilePlayer, AFileDeletedWhilePlayingPlaysOnToItsEnd)
{
    const auto file = zvtest::playbackScratch ("deleted.wav");
    ASSERT_TRUE (zvtest::writeTone (file, toneHz, 3.0, 44100.0));

    zvtest::PlayerRig rig;
    ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
    rig.player.play();
    std::vector<float> left;
    rig.render ((int) frames (0.5), left);
    // About 2.5 s are still unplayed here. On POSIX systems the data of a deleted file stays
    // readable through a handle that is already open.
    ASSERT_TRUE (file.deleteFile());

    rig.render ((int) frames (5.0), left);
    EXPECT_TRUE (rig.player.eofHasBeenReached());
    EXPECT_NEAR ((double) left.size() / outputRate, 3.0, 0.03);
}

TEST (StretchingFilePlayer, OutputRateChangeWhilePlayingKeepsTempoAndPitch)
{
    const auto file = zvtest::playbackScratch ("restart.wav");
    ASSERT_TRUE (zvtest::writeTone (file, toneHz, 3.0, 44100.0));

    zvtest::PlayerRig rig;
    ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
    rig.player.play();
    std::vector<float> first;
    rig.render ((int) frames (1.0), first);

    rig.player.setOutputSampleRate (44100);
    std::vector<float> second;
    rig.render (44100 * 4, second);
    EXPECT_TRUE (rig.player.eofHasBeenReached());

    // What the stretcher had queued at the old rate is heard first.
    EXPECT_NEAR ((double) second.size() / 44100.0, 2.0, 0.1);
    // The 0.4 s margin skips the audio queued at the old rate. Frames made for 48 kHz but counted
    // at 44.1 kHz would measure about 404 Hz instead of 440, and they also explain the wider
    // length tolerance above.
    EXPECT_NEAR (zvtest::centsBetween (steadyFrequency (second, 0.4, 44100), toneHz), 0.0, 1.0);
}

TEST (StretchingFilePlayer, MonoPlaysOnBothChannelsAtTheVolume)
{
    const auto file = zvtest::playbackScratch ("mono.wav");
    ASSERT_TRUE (zvtest::writeTone (file, toneHz, 1.0, 44100.0, 1));

    zvtest::PlayerRig rig;
    ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
    rig.player.play();

    // Filled with 9 so that a block the player claims to have produced but did not write would
    // show in the peak. The loop is written out here because render always plays at full volume.
    std::vector<float> interleaved (512, 9.0f);
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 20000.0;
    int rendered = 0;
    float peak = 0.0f;
    while (rendered < 40 && juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        if (! rig.player.processStereo (interleaved.data(), 256, 0.5f))
        {
            juce::Thread::sleep (1);
            continue;
        }
        ++rendered;
        for (size_t i = 0; i < 256; ++i)
        {
            ASSERT_FLOAT_EQ (interleaved[2 * i], interleaved[2 * i + 1]);
            peak = juce::jmax (peak, std::abs (interleaved[2 * i]));
        }
    }
    EXPECT_EQ (rendered, 40);
    // The tone's level of 0.5 times the volume of 0.5. Forty blocks are about 0.21 s, enough
    // cycles for the peak to be found.
    EXPECT_NEAR (peak, 0.25f, 0.02f);
}

TEST (StretchingFilePlayer, OpeningAnotherFileOrClosingWhilePlayingIsSafe)
{
    const auto first = zvtest::playbackScratch ("first.wav");
    const auto second = zvtest::playbackScratch ("second.wav");
    ASSERT_TRUE (zvtest::writeTone (first, 440.0, 3.0, 44100.0));
    ASSERT_TRUE (zvtest::writeTone (second, 660.0, 1.0, 48000.0));

    zvtest::PlayerRig rig;
    ASSERT_EQ (rig.openAndWait (first), StretchingFilePlayer::opened);
    rig.player.loop (500.0, 1000.0, true);
    std::vector<float> left;
    rig.render ((int) frames (0.3), left);

    rig.player.open (second.getFullPathName());
    // These hold right after open returns, before its event arrives: the loop, the position and
    // the playing state of the first file are dropped at once.
    EXPECT_FALSE (rig.player.isPlaying());
    EXPECT_FALSE (rig.player.isLooping());
    EXPECT_DOUBLE_EQ (rig.player.getPositionMs(), 0.0);
    ASSERT_EQ (rig.waitForEvent(), StretchingFilePlayer::opened);
    EXPECT_NEAR (rig.player.getDurationMs(), 1000.0, 0.5);

    rig.player.play();
    std::vector<float> next;
    rig.render ((int) frames (2.0), next);
    EXPECT_NEAR ((double) next.size() / outputRate, 1.0, 0.02);
    EXPECT_NEAR (zvtest::centsBetween (steadyFrequency (next, 0.1), 660.0), 0.0, 1.0);

    // Closing while playing: the player goes away with its threads busy.
    rig.player.setPosition (0.0, false);
    rig.player.play();
    left.clear();
    // The rig goes out of scope with the player still playing. Its destructor stops the disk
    // thread, then the player is destroyed before the thread object it refers to, because members
    // go in reverse order of declaration.
    rig.render ((int) frames (0.2), left);
}

TEST (StretchingFilePlayer, RenderingNeitherAllocatesNorLocks)
{
    const auto file = zvtest::playbackScratch ("guard.wav");
    ASSERT_TRUE (zvtest::writeTone (file, toneHz, 3.0, 44100.0));

    zvtest::PlayerRig rig;
    ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
    rig.player.play();

    std::vector<float> out (512);
    int rendered = 0, changes = 0;
    std::int64_t allocations = 0, frees = 0, locks = 0;
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 30000.0;

    while (rendered < 400 && juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        // True once each at 100, 200 and 300 blocks. Counting up changes moves the next trigger
        // on, so a change is not repeated while the player has nothing ready and rendered stands
        // still.
        if (rendered == 100 * (changes + 1))
        {
            switch (changes++)
            {
                case 0:  rig.player.setPosition (2000.0, false); break;
                case 1:  rig.player.loop (500.0, 500.0, true); break;
                default: rig.player.setPlaybackRate (0.5); break;
            }
        }

        bool produced = false;
        {
            // The guard lives only around processStereo, so the control calls and the sleep are
            // not counted. Its counts are read before it goes, and they include calls that return
            // false.
            zvtest::AllocationGuard guard;
            produced = rig.player.processStereo (out.data(), 256, 1.0f);
            allocations += guard.allocations();
            frees += guard.frees();
            locks += guard.lockWaits();
        }

        if (produced)
            ++rendered;
        else
            juce::Thread::sleep (1);
    }

    // Without this check the zero counts below could simply mean that nothing was rendered.
    EXPECT_EQ (rendered, 400);
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (frees, 0);
    EXPECT_EQ (locks, 0);
}

TEST (StretchingFilePlayer, ControlCallsMeetAnAudioThreadSafely)
{
    const auto file = zvtest::playbackScratch ("threads.wav");
    ASSERT_TRUE (zvtest::writeTone (file, toneHz, 4.0, 44100.0));

    zvtest::PlayerRig rig;
    ASSERT_EQ (rig.openAndWait (file), StretchingFilePlayer::opened);
    rig.player.play();

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        std::vector<float> out (512);
        while (! stop.load())
        {
            if (rig.player.processStereo (out.data(), 256, 1.0f))
                ++blocks;
            else
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    for (int i = 0; i < 200; ++i)
    {
        // Some values go out of range on purpose or by growth: seeks pass the 4000 ms end from i =
        // 110, and rates pass the limit of 2 from i = 176. The loop calls alternate their last
        // argument.
        switch (i % 5)
        {
            case 0: rig.player.setPosition (37.0 * i, false); break;
            case 1: rig.player.setPlaybackRate (0.25 + 0.01 * i); break;
            case 2: rig.player.setPitchShiftCents (i - 100); break;
            case 3: rig.player.loop (100.0 + i, 300.0, i % 2 == 0); break;
            default: rig.player.exitLoop(); rig.player.play(); break;
        }
        juce::ignoreUnused (rig.player.getPositionMs(), rig.player.eofHasBeenReached());
        juce::Thread::sleep (2);
    }

    // After the storm the audio thread is heard again, and a reopen meets it safely too.
    rig.player.exitLoop();
    rig.player.setPosition (0.0, false);
    rig.player.play();
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 30000.0;
    while (blocks.load() == 0 && juce::Time::getMillisecondCounterHiRes() < deadline)
        juce::Thread::sleep (2);
    // The checks from the thread's start to its join are EXPECT, not ASSERT. An ASSERT would
    // return from the test with the thread still joinable, and destroying such a std::thread ends
    // the whole program.
    EXPECT_GT (blocks.load(), 0);

    // The audio thread keeps calling processStereo during this open. It is stopped only once the
    // event has come, and joined before the rig and the atomics it uses are destroyed.
    rig.player.open (file.getFullPathName());
    EXPECT_EQ (rig.waitForEvent(), StretchingFilePlayer::opened);
    stop = true;
    audio.join();
}
