// The controller's file playback: the loop side file (name, content, round trip, a write that
// fails, numbers that cannot be loop points), opening, reopening and closing files, tempo and
// pitch, the level, a refused file and opening documents.
#include "AppTestSupport.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/ZvtTransportSource.h"
#include "support/PumpUntil.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdlib>
#include <functional>

namespace
{
// Runs the bridge's file playback against a real transport and real WAV files in a fresh folder.
// The bridge keeps the path and the loop and writes the loop beside the audio file; the transport
// loads in the background and reports back through change messages, which arrive only while the
// message thread is pumped. A test that depends on a load therefore opens, waits, pumps the posted
// messages and only then checks. Where sound has to advance, the test pulls the blocks itself, as
// there is no audio device to do it.
constexpr double fileRate = 48000.0;

/** A stereo WAV: a sine of 440 Hz, quieter on the left than on the right. */
void writeStereoTone (const juce::File& file, double seconds, float leftLevel = 0.2f, float rightLevel = 0.6f)
{
    // An output stream on an existing file appends to it, so an old tone would stay in front of
    // the new one.
    file.deleteFile();
    auto out = std::make_unique<juce::FileOutputStream> (file);
    ASSERT_TRUE (out->openedOk());
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (out.get(), fileRate, 2, 16, {}, 0));
    // The writer owns the stream only once it has been made. Released after this check, the stream
    // is still freed when no writer came back.
    ASSERT_NE (writer, nullptr);
    (void) out.release();

    const int numSamples = (int) (seconds * fileRate);
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto s = (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / fileRate);
        buffer.setSample (0, i, leftLevel * s);
        buffer.setSample (1, i, rightLevel * s);
    }
    // The WAV header gets its final length when the writer is destroyed on return, so the file is
    // whole for the caller.
    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (buffer, 0, numSamples));
}

// Takes the numbers as text because the whole file is compared: indentation, key order, line ends
// and the way 1.5 is written all count.
juce::String expectedSideFileText (const juce::String& looping, const juce::String& start, const juce::String& length)
{
    return "{" + juce::String (juce::newLine)
         + "  \"loopinfo\": {" + juce::newLine
         + "    \"looping\": " + looping + "," + juce::newLine
         + "    \"loop_start\": " + start + "," + juce::newLine
         + "    \"loop_length\": " + length + juce::newLine
         + "  }" + juce::newLine
         + "}";
}
} // namespace

class PlaybackControlTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    AppState state;
    ActionBridge bridge { state };
    juce::TimeSliceThread disk { "test playback disk" };
    std::unique_ptr<ZvtTransportSource> transport;
    juce::File folder = apptest::freshFolder();
    juce::StringArray bubbles;

    // The thread runs and the transport is prepared before the bridge can find it in the state.
    // The bridge is made a listener because loading, a refused file and the end of playback reach
    // it as notices from the transport.
    void SetUp() override
    {
        disk.startThread();
        transport = std::make_unique<ZvtTransportSource> (disk);
        transport->prepareToPlay (512, fileRate);
        state.transportSource = transport.get();
        transport->addChangeListener (&bridge);
        bridge.bubbleMessageHandler = [this] (const juce::String& text, int, int) { bubbles.add (text); };
    }

    // The listener goes first, so no notice reaches the bridge while things are taken apart, and
    // the transport is destroyed before the disk thread it was given stops. A test may have
    // removed the listener already: JUCE ignores the removal of one that is not there.
    void TearDown() override
    {
        transport->removeChangeListener (&bridge);
        state.transportSource = nullptr;
        transport.reset();
        (void) disk.stopThread (10000);
    }

    /** A file of the test's folder holding a short tone. */
    juce::File toneFile (const juce::String& name, double seconds = 1.0)
    {
        const auto file = folder.getChildFile (name);
        writeStereoTone (file, seconds);
        return file;
    }

    static juce::File sideFileOf (const juce::File& file) { return ActionBridge::loopSideFileFor (file); }

    /** Plays the transport's blocks as a device would, with the message thread running
        between them, until the condition holds. */
    bool renderUntil (const std::function<bool()>& condition, int timeoutMs = 60000)
    {
        juce::AudioBuffer<float> block (2, 512);
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (! condition() && juce::Time::getMillisecondCounter() < deadline)
        {
            // Playback moves only through this call. Each pass takes 512 frames, about 10.7 ms of
            // sound, and then lets messages through for a millisecond.
            transport->getNextAudioBlock (juce::AudioSourceChannelInfo (block));
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
        return condition();
    }

    // Pumps messages without pulling blocks, so the position does not move while a file loads.
    bool waitUntilLoaded() { return zvtest::pumpUntil ([this] { return transport->isLoaded(); }, 60000); }
};

//==============================================================================
TEST_F (PlaybackControlTest, TheSideFileIsTheHiddenJsonBesideTheFile)
{
    struct Case { const char* name; const char* sideName; };
    for (const auto& c : { Case { "take.wav", ".take.wav.json" },
                           Case { "Session_2025-03-03_12.05.09.wav", ".Session_2025-03-03_12.05.09.wav.json" },
                           Case { "two dots.mp3.flac", ".two dots.mp3.flac.json" },
                           Case { "noextension", ".noextension.json" } })
    {
        // The whole name stays, extension included, so take.wav and take.flac would each have a
        // side file of their own.
        const auto side = ActionBridge::loopSideFileFor (folder.getChildFile (c.name));
        EXPECT_EQ (side.getFileName(), juce::String (c.sideName));
        EXPECT_EQ (side.getParentDirectory(), folder);
    }
}

TEST_F (PlaybackControlTest, TheSideFileHoldsTheLoopAndComesBackOnTheNextOpen)
{
    const auto take = toneFile ("take.wav");
    const auto other = toneFile ("other.wav");

    ASSERT_TRUE (bridge.openPlaybackFile (take.getFullPathName(), false));
    EXPECT_EQ (bridge.getPlaybackFilePath(), take.getFullPathName());
    bridge.setPlaybackLooping (true);
    // The tone lasts one second, so this range lies beyond its end and must still be kept as
    // given. These fractions are exact in binary, which lets the checks below use EXPECT_EQ after
    // a trip through text.
    bridge.setPlaybackLoopRange (1.5, 2.25);

    // Opening another file keeps the first one's loop beside it.
    ASSERT_TRUE (bridge.openPlaybackFile (other.getFullPathName(), false));
    EXPECT_EQ (apptest::readText (sideFileOf (take)), expectedSideFileText ("true", "1.5", "2.25"));

    bridge.setPlaybackLooping (false);
    bridge.setPlaybackLoopRange (0.125, 0.5);
    bridge.closePlaybackFile();
    EXPECT_EQ (bridge.getPlaybackFilePath(), juce::String());
    EXPECT_EQ (apptest::readText (sideFileOf (other)), expectedSideFileText ("false", "0.125", "0.5"));

    // Each file's own loop and looping come back with it.
    ASSERT_TRUE (bridge.openPlaybackFile (take.getFullPathName(), false));
    double start = 0.0, length = 0.0;
    bridge.getPlaybackLoopRange (start, length);
    EXPECT_EQ (start, 1.5);
    EXPECT_EQ (length, 2.25);
    EXPECT_TRUE (state.config.loop_playback);
    EXPECT_TRUE (transport->isLooping());
    transport->getLoopRangeSeconds (start, length);
    EXPECT_EQ (start, 1.5);
    EXPECT_EQ (length, 2.25);

    ASSERT_TRUE (bridge.openPlaybackFile (other.getFullPathName(), false));
    bridge.getPlaybackLoopRange (start, length);
    EXPECT_EQ (start, 0.125);
    EXPECT_EQ (length, 0.5);
    EXPECT_FALSE (state.config.loop_playback);
    EXPECT_FALSE (transport->isLooping());
}

TEST_F (PlaybackControlTest, AFailedWriteKeepsTheOldSideFileWhole)
{
    const auto take = toneFile ("take.wav");
    ASSERT_TRUE (bridge.openPlaybackFile (take.getFullPathName(), false));
    bridge.setPlaybackLoopRange (1.0, 2.0);
    ASSERT_TRUE (bridge.writePlaybackLoopFile());
    const auto before = apptest::readText (sideFileOf (take));
    // The side file's leading dot hides it from this count. A temporary file left behind by the
    // failed write would raise either this count or the full one below.
    const auto namesBefore = folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false).size();

    bridge.setPlaybackLoopRange (3.0, 4.0);
    {
        apptest::LockedFolder locked (folder);
        ASSERT_TRUE (locked.ok());
        EXPECT_FALSE (bridge.writePlaybackLoopFile());
        bridge.closePlaybackFile();   // its write fails the same way, quietly
    }

    EXPECT_EQ (apptest::readText (sideFileOf (take)), before);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false).size(), namesBefore);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false).size(), 2);   // the take and its side file
    EXPECT_TRUE (bubbles.isEmpty()) << bubbles.joinIntoString ("|");
}

TEST_F (PlaybackControlTest, NumbersThatCannotBeLoopPointsReadAsMissing)
{
    struct Case
    {
        const char* text;
        double start, length;
        bool looping;   // looping is on before the open
    };
    // A point that is negative, too large or no number reads as 0.0: a start of 86400 is taken,
    // 86401 is not, and neither are "5" or true. NaN is no JSON, so that text fails as a whole and
    // its length of 1 is lost too. Looping follows another rule: an empty loopinfo turns it off,
    // while a text without loopinfo, or one that is no JSON, leaves it as it was, here on.
    const Case cases[] = {
        { R"({"loopinfo": {"looping": true, "loop_start": 2, "loop_length": 3.5}})", 2.0, 3.5, true },
        { R"({"loopinfo": {"looping": false, "loop_start": 86400, "loop_length": 0}})", 86400.0, 0.0, false },
        { R"({"loopinfo": {"looping": true, "loop_start": -1, "loop_length": 1e300}})", 0.0, 0.0, true },
        { R"({"loopinfo": {"looping": true, "loop_start": 86401, "loop_length": -0.5}})", 0.0, 0.0, true },
        { R"({"loopinfo": {"looping": true, "loop_start": "5", "loop_length": [1]}})", 0.0, 0.0, true },
        { R"({"loopinfo": {"looping": true, "loop_start": {}, "loop_length": true}})", 0.0, 0.0, true },
        { R"({"loopinfo": {"looping": true, "loop_start": NaN, "loop_length": 1}})", 0.0, 0.0, true },
        { R"({"loopinfo": {}})", 0.0, 0.0, false },
        { R"({"other": 1})", 0.0, 0.0, true },
        { "not json at all", 0.0, 0.0, true },
        { "", 0.0, 0.0, true },
    };

    const auto take = toneFile ("take.wav");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // Closing writes the loop of the file that was open, so it has to come before the test's
        // own text goes in. It also lets the open below succeed, as the file already open is
        // turned down without reload.
        bridge.closePlaybackFile();
        apptest::writeText (sideFileOf (take), c.text);
        state.config.loop_playback = true;

        ASSERT_TRUE (bridge.openPlaybackFile (take.getFullPathName(), false));
        double start = -1.0, length = -1.0;
        // No messages are pumped between the open and this read. Once the bridge has heard that
        // the file is loaded, a file without a loop takes its own length, and the zeros expected
        // here would be gone.
        bridge.getPlaybackLoopRange (start, length);
        EXPECT_EQ (start, c.start);
        EXPECT_EQ (length, c.length);
        EXPECT_EQ (state.config.loop_playback, c.looping);
        EXPECT_TRUE (std::isfinite (start) && std::isfinite (length));
    }
}

//==============================================================================
TEST_F (PlaybackControlTest, ReopeningNeedsReloadAndReloadReadsTheSideFileAgain)
{
    const auto take = toneFile ("take.wav");

    ASSERT_TRUE (bridge.openPlaybackFile (take.getFullPathName(), false));
    bridge.setPlaybackLoopRange (0.25, 0.5);

    // The same file without reload changes nothing and writes nothing.
    EXPECT_FALSE (bridge.openPlaybackFile (take.getFullPathName(), false));
    // Setting the range has not written anything either: the side file comes with a switch to
    // another file, a close or an explicit write.
    EXPECT_FALSE (sideFileOf (take).exists());
    double start = 0.0, length = 0.0;
    bridge.getPlaybackLoopRange (start, length);
    EXPECT_EQ (start, 0.25);

    // A reload (the file was replaced) reads the side file as it is now, without writing it first.
    apptest::writeText (sideFileOf (take), R"({"loopinfo": {"looping": false, "loop_start": 0.75, "loop_length": 0.125}})");
    EXPECT_TRUE (bridge.openPlaybackFile (take.getFullPathName(), true));
    bridge.getPlaybackLoopRange (start, length);
    EXPECT_EQ (start, 0.75);
    EXPECT_EQ (length, 0.125);
    EXPECT_TRUE (apptest::readText (sideFileOf (take)).contains ("0.75"));
}

TEST_F (PlaybackControlTest, ALoadedFileTakesItsLengthAsLoopWhenItHasNone)
{
    state.config.loop_playback = true;
    const auto take = toneFile ("take.wav", 1.5);
    ASSERT_TRUE (bridge.openPlaybackFile (take.getFullPathName(), false));
    ASSERT_TRUE (waitUntilLoaded());
    // isLoaded can turn true before the bridge has had its notice, and the loop is filled in only
    // when that notice is handled.
    ASSERT_TRUE (zvtest::pumpPostedMessages());

    double start = -1.0, length = -1.0;
    bridge.getPlaybackLoopRange (start, length);
    EXPECT_EQ (start, 0.0);
    EXPECT_NEAR (length, 1.5, 0.01);
    EXPECT_TRUE (state.config.loop_playback);
    EXPECT_FALSE (bridge.isFilePlaying()) << "nothing played before it";
}

TEST_F (PlaybackControlTest, ASecondFileOpenedWhileTheFirstPlaysKeepsItsLoopAndPlaysOnceLoaded)
{
    const auto first = toneFile ("first.wav", 3.0);
    const auto second = toneFile ("second.wav", 3.0);
    ASSERT_TRUE (bridge.openPlaybackFile (first.getFullPathName(), false));
    ASSERT_TRUE (waitUntilLoaded());
    bridge.setPlaybackLoopRange (0.5, 1.0);
    bridge.startFilePlayback();
    // 0.1 seconds are 4800 frames, so at least ten blocks have really been played; isFilePlaying
    // alone would not show that.
    ASSERT_TRUE (renderUntil ([this] { return transport->getPositionSeconds() > 0.1; }));
    ASSERT_TRUE (bridge.isFilePlaying());

    ASSERT_TRUE (bridge.openPlaybackFile (second.getFullPathName(), false));
    EXPECT_FALSE (bridge.isFilePlaying()) << "paused while it loads";
    EXPECT_TRUE (apptest::readText (sideFileOf (first)).contains ("\"loop_start\": 0.5"));
    EXPECT_FALSE (sideFileOf (second).exists());

    // The wish to play outlasts the switch: playback resumes once the load is announced, which
    // needs the pumping inside renderUntil.
    ASSERT_TRUE (renderUntil ([this] { return bridge.isFilePlaying(); }));
    EXPECT_EQ (bridge.getPlaybackFilePath(), second.getFullPathName());
    ASSERT_TRUE (renderUntil ([this] { return transport->getPositionSeconds() > 0.1; }));

    // Stopped, it stays stopped through the next open.
    bridge.stopFilePlayback();
    EXPECT_FALSE (bridge.isFilePlaying());
    ASSERT_TRUE (bridge.openPlaybackFile (first.getFullPathName(), false));
    ASSERT_TRUE (waitUntilLoaded());
    // Gives the load notice its chance to start playback, which it must not do after a stop.
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_FALSE (bridge.isFilePlaying());
}

TEST_F (PlaybackControlTest, TheEndRewindsToTheStartAndRewindFollowsTheLoop)
{
    const auto take = toneFile ("take.wav", 0.5);
    ASSERT_TRUE (bridge.openPlaybackFile (take.getFullPathName(), false));
    ASSERT_TRUE (waitUntilLoaded());
    bridge.startFilePlayback();
    ASSERT_TRUE (renderUntil ([this] { return transport->hasReachedEnd(); }));
    // The rewind follows when the end notice is delivered, so the position is checked only after
    // this pump.
    ASSERT_TRUE (zvtest::pumpPostedMessages());

    EXPECT_FALSE (bridge.isFilePlaying());
    EXPECT_NEAR (transport->getPositionSeconds(), 0.0, 0.01);

    // A move after the end is the user's: later notices leave it.
    transport->setPositionSeconds (0.25, false);
    transport->pause();
    ASSERT_TRUE (zvtest::pumpPostedMessages());
    EXPECT_NEAR (transport->getPositionSeconds(), 0.25, 0.01);

    bridge.setPlaybackLoopRange (0.125, 0.25);
    bridge.setPlaybackLooping (true);
    // One range gives two targets: 0.125 with looping on and 0.0 with it off, so the loop start
    // counts only while looping.
    bridge.rewindPlayback();
    EXPECT_NEAR (transport->getPositionSeconds(), 0.125, 0.01);
    bridge.setPlaybackLooping (false);
    bridge.rewindPlayback();
    EXPECT_NEAR (transport->getPositionSeconds(), 0.0, 0.01);
}

TEST_F (PlaybackControlTest, WithoutATransportNothingOpensOrPlays)
{
    const auto take = toneFile ("take.wav");
    transport->removeChangeListener (&bridge);
    state.transportSource = nullptr;

    EXPECT_FALSE (bridge.openPlaybackFile (take.getFullPathName(), false));
    EXPECT_EQ (bridge.getPlaybackFilePath(), juce::String());
    bridge.startFilePlayback();
    EXPECT_FALSE (bridge.isFilePlaying());
    bridge.stopFilePlayback();
    bridge.rewindPlayback();
    bridge.setPlaybackRate (10.0);
    EXPECT_EQ (state.playbackRate, 0.0);
    bridge.closePlaybackFile();
    EXPECT_FALSE (sideFileOf (take).exists());
}

TEST_F (PlaybackControlTest, TempoAndPitchReachThePlayerAndAnOpenSetsThemBack)
{
    // The transport keeps the exact sum, semitones * 100 + cents, and the player gets it as an int
    // cut toward zero: 2.0 and -30.0 give 170, 12.9 gives 12 and -12.9 gives -12, where rounding
    // down would give -13.
    struct Case { double semitones, cents; int playerCents; };
    for (const auto& c : { Case { 2.0, -30.0, 170 }, Case { 0.0, 12.9, 12 }, Case { -12.0, 50.0, -1150 },
                           Case { 0.0, -12.9, -12 } })
    {
        SCOPED_TRACE (juce::String (c.semitones) + " half-steps, " + juce::String (c.cents) + " cents");
        bridge.setPlaybackPitchSemitones (0.0);
        bridge.setPlaybackPitchCents (0.0);
        bridge.setPlaybackPitchSemitones (c.semitones);
        bridge.setPlaybackPitchCents (c.cents);
        EXPECT_EQ (state.playbackPitchSemitones, c.semitones);
        EXPECT_EQ (state.playbackPitchCents, c.cents);
        EXPECT_EQ (transport->getPitchShiftCents(), c.semitones * 100.0 + c.cents);
        EXPECT_EQ (transport->getPlayer().getPitchShiftCents(), c.playerCents);
    }

    // The player's rate is 1 + percent / 100, so -25 gives 0.75 and 100 gives 2.0.
    struct Rate { double percent, playerRate; };
    for (const auto& r : { Rate { -25.0, 0.75 }, Rate { 0.0, 1.0 }, Rate { -75.0, 0.25 }, Rate { 100.0, 2.0 } })
    {
        bridge.setPlaybackRate (r.percent);
        EXPECT_EQ (state.playbackRate, r.percent);
        EXPECT_EQ (transport->getTempoPercent(), r.percent);
        EXPECT_DOUBLE_EQ (transport->getPlayer().getPlaybackRate(), r.playerRate) << r.percent;
    }

    struct Count : juce::ChangeListener
    {
        int count = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    } shown;
    state.playbackRateBroadcaster.addChangeListener (&shown);

    bridge.setPlaybackRate (-25.0);
    bridge.setPlaybackPitchSemitones (3.0);
    bridge.setPlaybackPitchCents (7.0);
    ASSERT_TRUE (bridge.openPlaybackFile (toneFile ("take.wav").getFullPathName(), false));
    EXPECT_EQ (state.playbackRate, 0.0);
    EXPECT_EQ (state.playbackPitchSemitones, 0.0);
    EXPECT_EQ (state.playbackPitchCents, 0.0);
    EXPECT_EQ (transport->getPlayer().getPlaybackRate(), 1.0);
    EXPECT_EQ (transport->getPlayer().getPitchShiftCents(), 0);
    // ChangeBroadcaster merges messages that wait for the same pump into one call, so a count of 1
    // shows that listeners were told, not how many values changed.
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return shown.count == 1; }));
    state.playbackRateBroadcaster.removeChangeListener (&shown);
}

TEST_F (PlaybackControlTest, TheLevelIsStoredAndReachesTheTransport)
{
    for (const float level : { 0.5f, 0.0f, 1.25f })
    {
        bridge.setFilePlaybackLevel (level);
        EXPECT_EQ (state.config.file_playback_level, level);
        EXPECT_EQ (transport->getGain(), level);
    }
}

TEST_F (PlaybackControlTest, ARefusedFileIsToldByNameAndLeavesNoSideFile)
{
    const auto broken = folder.getChildFile ("broken take.wav");
    apptest::writeText (broken, "this is no audio");
    const auto before = apptest::readText (broken);

    // True means only that the request was taken; the refusal comes later, as a notice on the
    // message thread.
    ASSERT_TRUE (bridge.openPlaybackFile (broken.getFullPathName(), false));
    // The settings are saved every few seconds: a save before the player has answered writes
    // no side file either.
    EXPECT_FALSE (bridge.writePlaybackLoopFile());
    EXPECT_FALSE (sideFileOf (broken).exists());
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return ! bubbles.isEmpty(); }, 30000));
    // Pumped again after the first bubble, so that one shown twice would be caught by the count
    // below.
    ASSERT_TRUE (zvtest::pumpPostedMessages());

    ASSERT_EQ (bubbles.size(), 1) << bubbles.joinIntoString ("|");
    EXPECT_TRUE (bubbles[0].startsWith (TRANS ("This file cannot be played:"))) << bubbles[0];
    EXPECT_TRUE (bubbles[0].contains ("broken take.wav")) << bubbles[0];
    EXPECT_TRUE (transport->hasOpenFailed());
    EXPECT_FALSE (transport->isLoaded());
    EXPECT_FALSE (bridge.isFilePlaying());
    EXPECT_EQ (bridge.getPlaybackFilePath(), juce::String());

    // Nothing was written beside it, and it can be tried again.
    bridge.closePlaybackFile();
    EXPECT_FALSE (sideFileOf (broken).exists());
    EXPECT_EQ (apptest::readText (broken), before);
    // The refusal cleared the path, which is why this open succeeds without reload. With the path
    // still set, the same file would be turned down as already open.
    EXPECT_TRUE (bridge.openPlaybackFile (broken.getFullPathName(), false));
}

//==============================================================================
TEST_F (PlaybackControlTest, OnlyExistingDocumentsThatAreNoProgramsAreOpened)
{
    // A viewer of our own on the search path notes what it was asked to open.
    const auto bin = folder.getChildFile ("bin");
    ASSERT_TRUE (bin.createDirectory());
    const auto opened = folder.getChildFile ("opened.txt");
    const auto viewer = bin.getChildFile ("xdg-open");
    apptest::writeText (viewer, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.getFullPathName() + "'\n");
    ASSERT_TRUE (viewer.setExecutePermission (true));
    // Copied into a String at once, as setenv may make the pointer from getenv stale.
    const juce::String oldPath (std::getenv ("PATH"));
    // The new folder comes first on the path, so this xdg-open is found ahead of an installed one.
    ASSERT_EQ (::setenv ("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1), 0);

    // The apostrophe, the spaces and the $( ) would each change a command line if a shell read the
    // name; it has to arrive letter for letter.
    const auto guide = folder.getChildFile ("docs 1").getChildFile ("User's Guide $(touch x).html");
    ASSERT_TRUE (guide.getParentDirectory().createDirectory());
    apptest::writeText (guide, "<html></html>");
    // A document by its name, but the execute bit makes it a program. If it were run, it would
    // leave a file called ran.
    const auto program = folder.getChildFile ("guide.html");
    apptest::writeText (program, "#!/bin/sh\ntouch ran\n");
    ASSERT_TRUE (program.setExecutePermission (true));

    for (const auto& refused : { program.getFullPathName(), juce::URL (program).toString (false),
                                 folder.getChildFile ("missing.html").getFullPathName(),
                                 juce::URL (folder.getChildFile ("missing.html")).toString (false),
                                 guide.getParentDirectory().getFullPathName(),
                                 juce::String ("https://example.invalid/guide.html"), juce::String() })
        ActionBridge::launchDocument (refused);

    ActionBridge::launchDocument (juce::URL (guide).toString (false));
    ActionBridge::launchDocument (guide.getFullPathName());
    // The viewer runs as a process of its own, so its output is polled for rather than read right
    // after the calls.
    const bool bothOpened = zvtest::pumpUntil ([&] { return juce::StringArray::fromLines (opened.loadFileAsString().trim()).size() >= 2; }, 30000);
    // Put back before the checks that can leave the test early, so that later tests in this
    // process get the old path.
    ASSERT_EQ (::setenv ("PATH", oldPath.toRawUTF8(), 1), 0);

    ASSERT_TRUE (bothOpened);
    juce::StringArray expected;
    expected.add (guide.getFullPathName());
    expected.add (guide.getFullPathName());
    // Exactly two lines: the URL and the path both arrive as the plain path, and a refused entry
    // that got through would add a third.
    EXPECT_EQ (juce::StringArray::fromLines (opened.loadFileAsString().trim()), expected);
    EXPECT_FALSE (folder.getChildFile ("ran").exists());
    EXPECT_FALSE (guide.getParentDirectory().getChildFile ("x").exists());
}
