// Recording through the controller on a real audio device (a private JACK server): each kind
// writes its named WAV file, tells the user, and stores one statistics row in the program's
// own database; a start that cannot record says why and leaves no trace; the recorder stands
// in the mixing chain's place, so the program's sound is heard while it is recorded and the
// metronome's start still clicks in its first block afterwards.

#include "ProgramHomeTest.h"

#include "app/ActionBridgeUtilityCallback.h"
#include "app/AudioDeviceCallbackChain.h"
#include "app/ZvtTransportSource.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/PitchFunctions.h"
#include "support/JackDeviceState.h"
#include "support/JackTestClient.h"
#include "support/JackTestServer.h"
#include "support/TestSignals.h"
#include "support/WavTake.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <vector>

using zvtest::JackTestClient;

namespace
{
constexpr int jackRate = 48000, jackPeriod = 256;

struct StoredRecording
{
    double timestamp = 0.0, duration = 0.0;
    int mode = -1;
};

using ReadBack = zvtest::WavTake;
ReadBack readBack (const juce::File& file) { return zvtest::readWav (file); }

/** Counts, per device block, whether the metronome's start request was still waiting when the
    block began (in the listening chain, which runs first) and when the mixing chain rendered. */
struct StartOrderProbe
{
    struct Tap final : juce::AudioIODeviceCallback
    {
        Tap (StartOrderProbe& p, bool first) : probe (p), beginsBlock (first) {}

        void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* out, int numOut, int n,
                                               const juce::AudioIODeviceCallbackContext&) override
        {
            probe.note (beginsBlock);
            for (int ch = 0; ch < numOut; ++ch)
                juce::FloatVectorOperations::clear (out[ch], n);
        }
        void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
        void audioDeviceStopped() override {}

        StartOrderProbe& probe;
        const bool beginsBlock;
    };

    explicit StartOrderProbe (const ActionBridgeUtilityCallback& u) : utility (u) {}

    void note (bool beginsBlock) noexcept
    {
        const bool pending = utility.startRequest.load() != 0;
        int b = blocks.load();

        if (beginsBlock)
            blocks.store (++b);

        if (b > 0 && b <= capacity)
            (beginsBlock ? pendingAtStart : pendingAtMix)[(size_t) b - 1].store (pending);
    }

    /** The block that served the start request: pending as it began, no longer afterwards. */
    int servingBlock() const
    {
        for (int b = 0; b + 1 < juce::jmin (capacity, blocks.load()); ++b)
            if (pendingAtStart[(size_t) b].load() && ! pendingAtStart[(size_t) b + 1].load())
                return b;
        return -1;
    }

    static constexpr int capacity = 8192;
    const ActionBridgeUtilityCallback& utility;
    std::atomic<int> blocks { 0 };
    std::array<std::atomic<bool>, capacity> pendingAtStart {}, pendingAtMix {};
    Tap first { *this, true }, mixing { *this, false };
};

class RecordingControlTest : public apptest::ProgramHomeTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (server.start (jackRate, jackPeriod)) << server.getLastError().toStdString();
        ASSERT_TRUE (zvtest::saveJackDeviceState (home.home));
        run = std::make_unique<apptest::ProgramRun> (home.bases);
        ASSERT_TRUE (run->startAndWaitForEngine());
        ASSERT_TRUE (bridge().isAudioDeviceRunning());
        ASSERT_EQ (bridge().getAudioDeviceManager()->getCurrentAudioDeviceType(), "JACK");

        bridge().bubbleMessageHandler = [this] (const juce::String& text, int, int) { bubbles.add (text); };
        run->state.recordingsBroadcaster.addChangeListener (&recordingsListener);
        ASSERT_TRUE (client.open());
    }

    void TearDown() override
    {
        client.close();
        if (run != nullptr)
            run->state.recordingsBroadcaster.removeChangeListener (&recordingsListener);
        run.reset();
        server.stop();
        apptest::ProgramHomeTest::TearDown();
    }

    ActionBridge& bridge() { return run->bridge; }
    juce::File recordingsFolder() const { return run->state.recordingsFolder.getLocalFile(); }

    /** Metronome clicks of 64 samples at 0.5, every beat. */
    void loadClicks (double bpm)
    {
        std::vector<QuorAudio::MetronomeSound> sounds;
        for (const char* name : { "beat", "bar", "subdiv", "accent" })
            sounds.push_back ({ name, click.data(), (int) click.size(), jackRate });
        ASSERT_TRUE (run->state.metronome->loadClickSounds (0, sounds, 0.0f));
        run->state.metronome->setTempo (bpm);
    }

    /** Lets the device run for the given time of its own blocks. */
    void letDeviceRun (int milliseconds)
    {
        client.startRecording (jackRate * 30);
        const int frames = jackRate * milliseconds / 1000;
        ASSERT_TRUE (JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= frames; }, 30000));
    }

    /** The recording rows of the program's ".stats.db" once every record queued so far is in it,
        read from the copy the store exports after writing them: the live file may be in the middle
        of the store's next write (a reader then finds it busy), the copy is the test's alone. */
    std::vector<StoredRecording> storedRecordings()
    {
        bool copied = false, done = false;
        bridge().exportStatsDatabase ([&] (bool ok) { copied = ok; done = true; });
        EXPECT_TRUE (JackTestClient::waitUntil ([&] { return done; }, 60000));
        EXPECT_TRUE (copied);

        std::vector<StoredRecording> rows;
        sqlite3* db = nullptr;
        const auto copy = data.getChildFile ("stats.db");
        EXPECT_EQ (sqlite3_open_v2 (copy.getFullPathName().toRawUTF8(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ (sqlite3_prepare_v2 (db, "SELECT timestamp, duration, mode FROM recording_stats ORDER BY id", -1, &s, nullptr), SQLITE_OK)
            << sqlite3_errmsg (db);
        int step = SQLITE_DONE;
        while (s != nullptr && (step = sqlite3_step (s)) == SQLITE_ROW)
            rows.push_back ({ sqlite3_column_double (s, 0), sqlite3_column_double (s, 1), sqlite3_column_int (s, 2) });
        EXPECT_EQ (step, SQLITE_DONE) << sqlite3_errmsg (db);
        sqlite3_finalize (s);
        sqlite3_close (db);
        return rows;
    }

    struct Counter final : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    };

    zvtest::JackTestServer server;
    std::unique_ptr<apptest::ProgramRun> run;
    JackTestClient client { "zvtest" };
    juce::StringArray bubbles;
    Counter recordingsListener;
    std::vector<float> click = std::vector<float> (64, 0.5f);
};
} // namespace

TEST_F (RecordingControlTest, EachKindWritesItsNamedFileTellsTheUserAndStoresOneRow)
{
    struct Case
    {
        const char* kind;
        bool internalSound;
        const char* prefix;
        int mode;
    };

    // The microphone hears a 440 Hz tone from the client; the program's own sound is the metronome.
    client.setPlayback (zvtest::TestSignals::sine (440.0, jackRate, jackRate, 0.5f), true);
    ASSERT_TRUE (client.connect ("zvtest:out", "Zorventa:in_1"));
    ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));
    loadClicks (240.0);

    int rowsBefore = 0;

    for (const auto& c : { Case { "microphone", false, "Session_", 0 }, Case { "internal sound", true, "ToneSession_", 1 } })
    {
        SCOPED_TRACE (c.kind);
        bubbles.clear();
        const int messagesBefore = recordingsListener.count;

        if (c.internalSound)
            bridge().requestMetronomeStart();

        const double wallBefore = (double) juce::Time::currentTimeMillis() * 0.001;
        const double outerStart = QuorAudio::currentTimeSeconds();
        const juce::String nameTime = juce::Time::getCurrentTime().formatted ("%Y-%m-%d_%H.%M.%S");
        ASSERT_TRUE (c.internalSound ? bridge().startInternalSoundRecording() : bridge().startMicRecording());
        const double innerStart = QuorAudio::currentTimeSeconds();
        const double wallAfter = (double) juce::Time::currentTimeMillis() * 0.001;

        EXPECT_TRUE (ActionBridge::isRecording() || run->state.actionBridge == nullptr);
        EXPECT_TRUE (bridge().getRecorder().isRecording());
        EXPECT_EQ (bridge().isRecordingInternalSound(), c.internalSound);
        EXPECT_TRUE (bubbles.isEmpty()) << bubbles.joinIntoString (" | ");

        const juce::File file (bridge().getLastRecordingPath());
        EXPECT_EQ (file.getParentDirectory(), recordingsFolder());
        EXPECT_TRUE (file.getFileName().startsWith (c.prefix)) << file.getFileName();
        EXPECT_TRUE (file.hasFileExtension ("wav"));
        // Named after the local time of its start (the second may have turned meanwhile).
        EXPECT_TRUE (file.getFileName() == c.prefix + nameTime + ".wav"
                     || file.getFileName().fromFirstOccurrenceOf ("_", false, false) > nameTime) << file.getFileName();

        // While it records, the program's sound is heard as before.
        letDeviceRun (1000);
        if (c.internalSound)
        {
            const auto heard = zvtest::TestSignals::onsets (client.getRecording(), 0, 0.2f, 2000);
            EXPECT_GE (heard.size(), 3) << "clicks heard while recording: " << heard.size();
        }

        const double innerStop = QuorAudio::currentTimeSeconds();
        bridge().stopRecording();
        const double outerStop = QuorAudio::currentTimeSeconds();
        run->state.metronome->requestStop();

        EXPECT_FALSE (bridge().getRecorder().isRecording());
        EXPECT_EQ (bubbles, juce::StringArray ("Saved file " + file.getFileName()));
        EXPECT_EQ (bridge().getPlaybackFilePath(), file.getFullPathName());
        EXPECT_TRUE (JackTestClient::waitUntil ([&] { return recordingsListener.count == messagesBefore + 1; }, 10000));
        EXPECT_EQ (bridge().getRecordingStartTime(), 0.0);

        // The file: mono, at the device's rate, as long as the recording ran, with what it took.
        const auto back = readBack (file);
        ASSERT_TRUE (back.ok);
        EXPECT_EQ (back.sampleRate, (double) jackRate);
        EXPECT_EQ (back.numChannels, 1u);
        const double seconds = back.samples.getNumSamples() / (double) jackRate;
        EXPECT_GE (seconds, 0.9);
        EXPECT_LE (seconds, outerStop - outerStart + 0.1);

        if (c.internalSound)
            EXPECT_GE (zvtest::TestSignals::onsets (back.samples, 0, 0.2f, 2000).size(), 3);
        else
            EXPECT_NEAR (back.samples.getMagnitude (0, back.samples.getNumSamples() / 2, back.samples.getNumSamples() / 2), 0.5f, 0.05f);

        // One row: its start time, the time it ran on the program's clock, its kind.
        const auto rows = storedRecordings();
        ASSERT_EQ ((int) rows.size(), rowsBefore + 1);
        const auto& row = rows.back();
        EXPECT_EQ (row.mode, c.mode);
        EXPECT_GE (row.timestamp, std::floor (wallBefore));
        EXPECT_LE (row.timestamp, wallAfter + 0.001);
        EXPECT_GE (row.duration, innerStop - innerStart - 0.001);
        EXPECT_LE (row.duration, outerStop - outerStart + 0.001);
        EXPECT_NEAR (row.duration, seconds, 0.1 + (outerStop - outerStart) - (innerStop - innerStart));
        rowsBefore = (int) rows.size();

        // A second stop has nothing to stop.
        bubbles.clear();
        bridge().stopRecording();
        JackTestClient::waitUntil ([] { return false; }, 200);
        EXPECT_TRUE (bubbles.isEmpty());
        EXPECT_EQ (recordingsListener.count, messagesBefore + 1);
    }

    EXPECT_EQ ((int) storedRecordings().size(), 2);
}

TEST_F (RecordingControlTest, AStartThatCannotRecordSaysWhyAndLeavesNoTrace)
{
    // One recording that worked: its path stays the last one. It holds sound, so it plays
    // (an empty file would be refused by the player, with a message of its own).
    ASSERT_TRUE (bridge().startMicRecording());
    letDeviceRun (300);
    bridge().stopRecording();
    ASSERT_TRUE (JackTestClient::waitUntil ([this] { return run->state.transportSource->isLoaded(); }, 30000));
    const auto lastPath = bridge().getLastRecordingPath();
    ASSERT_TRUE (juce::File (lastPath).existsAsFile());
    const auto rowsBefore = storedRecordings().size();
    const auto recordings = run->state.recordingsFolder;

    // A file stands where the recordings folder should be: no folder can be made there.
    const auto taken = recordingsFolder().getSiblingFile ("Taken");
    ASSERT_TRUE (taken.replaceWithText ("not a folder"));
    const auto folder = taken.getChildFile ("Recordings");

    struct Case
    {
        const char* what;
        std::function<void()> arrange, restore;
        juce::String told;
    };

    const std::vector<Case> cases {
        { "no device running", [this] { bridge().closeAudioDevice(); }, [this] { bridge().reopenAudioDevice (false); },
          juce::translate ("No audio device is running") },
        { "a recordings folder that cannot be written", [&] { bridge().setRecordingLocation (juce::URL (folder)); },
          [&] { bridge().setRecordingLocation (recordings); }, juce::translate ("The recordings folder cannot be written") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.arrange();
        const auto filesBefore = recordings.getLocalFile().findChildFiles (juce::File::findFiles, false).size();
        bubbles.clear();
        const int messagesBefore = recordingsListener.count;

        for (bool internalSound : { false, true })
        {
            EXPECT_FALSE (internalSound ? bridge().startInternalSoundRecording() : bridge().startMicRecording());
            EXPECT_FALSE (bridge().getRecorder().isRecording());
            EXPECT_EQ (bridge().getRecordingStartTime(), 0.0);
            EXPECT_EQ (bridge().getLastRecordingPath(), lastPath);
        }

        EXPECT_EQ (bubbles, juce::StringArray (c.told, c.told));
        bubbles.clear();
        bridge().stopRecording();
        JackTestClient::waitUntil ([] { return false; }, 200);
        EXPECT_TRUE (bubbles.isEmpty()) << "no Saved file: " << bubbles.joinIntoString ("|");
        EXPECT_EQ (recordingsListener.count, messagesBefore);
        EXPECT_EQ (recordings.getLocalFile().findChildFiles (juce::File::findFiles, false).size(), filesBefore);
        EXPECT_FALSE (folder.exists());
        c.restore();
    }

    EXPECT_EQ (run->state.recordingsFolder.toString (true), recordings.toString (true));   // (URL == compares empty post data through null)
    EXPECT_EQ (juce::String (run->state.config.defRecLocation), recordings.toString (false));
    EXPECT_EQ (taken.loadFileAsString(), "not a folder");

    EXPECT_EQ (storedRecordings().size(), rowsBefore);
    ASSERT_TRUE (bridge().isAudioDeviceRunning());
    EXPECT_TRUE (bridge().startMicRecording()) << "records again once it can";
    bridge().stopRecording();
}

TEST_F (RecordingControlTest, AStartDuringARecordingSavesTheFirstAndRecordingsOfOneSecondAllSurvive)
{
    client.setPlayback (zvtest::TestSignals::sine (440.0, jackRate, jackRate, 0.5f), true);
    ASSERT_TRUE (client.connect ("zvtest:out", "Zorventa:in_1"));

    ASSERT_TRUE (bridge().startMicRecording());
    const juce::File first (bridge().getLastRecordingPath());
    letDeviceRun (300);

    // The second start saves the first with its message and row, then records the program's sound.
    ASSERT_TRUE (bridge().startInternalSoundRecording());
    const juce::File second (bridge().getLastRecordingPath());
    EXPECT_EQ (bubbles, juce::StringArray ("Saved file " + first.getFileName()));
    EXPECT_EQ (bridge().getPlaybackFilePath(), first.getFullPathName());
    EXPECT_TRUE (bridge().isRecordingInternalSound());
    EXPECT_NE (second, first);
    auto rows = storedRecordings();
    ASSERT_EQ (rows.size(), 1u);
    EXPECT_EQ (rows[0].mode, 0);
    bridge().stopRecording();

    // Takes that start within one second get names of their own: none replaces another.
    juce::Array<juce::File> quick;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE (bridge().startMicRecording());
        quick.add (juce::File (bridge().getLastRecordingPath()));
        bridge().stopRecording();
    }

    juce::Array<juce::File> all { first, second };
    all.addArray (quick);
    for (int i = 0; i < all.size(); ++i)
    {
        EXPECT_TRUE (readBack (all[i]).ok) << all[i].getFileName();
        for (int j = 0; j < i; ++j)
            EXPECT_NE (all[i], all[j]);
    }

    rows = storedRecordings();
    ASSERT_EQ (rows.size(), 5u);
    EXPECT_EQ (rows[1].mode, 1);
    EXPECT_GT (readBack (first).samples.getMagnitude (0, 0, readBack (first).samples.getNumSamples()), 0.4f);
}

TEST_F (RecordingControlTest, TheMetronomeStartedAfterARecordingOfTheProgramsSoundClicksInItsFirstBlock)
{
    loadClicks (120.0);
    ASSERT_TRUE (bridge().startInternalSoundRecording());
    letDeviceRun (300);
    bridge().stopRecording();

    StartOrderProbe probe (*bridge().getUtilityCallback());
    bridge().getListeningChain()->addCallback (&probe.first);
    bridge().getMixingChain()->addCallback (&probe.mixing);

    ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));
    client.startRecording (jackRate * 3);
    JackTestClient::waitUntil ([&] { return client.getNumRecorded() > 4800; }, 5000);
    bridge().requestMetronomeStart();
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= jackRate * 2; }, 10000));
    bridge().getListeningChain()->removeCallback (&probe.first);
    bridge().getMixingChain()->removeCallback (&probe.mixing);
    EXPECT_TRUE (run->state.metronome->running);

    // The block that took the start request over renders the mixing chain after it did: the
    // chain still runs last, in the recorder, and the click begins that very block.
    const int serving = probe.servingBlock();
    ASSERT_GE (serving, 0);
    EXPECT_FALSE (probe.pendingAtMix[(size_t) serving].load()) << "the mixing chain ran before the start was served";

    const auto onsets = zvtest::TestSignals::onsets (client.getRecording(), 0, 0.2f, 2000);
    ASSERT_GE (onsets.size(), 2);
    EXPECT_EQ (onsets[0] % jackPeriod, 0) << onsets[0];
}

TEST_F (RecordingControlTest, ARecordingThatLostItsFileOrCouldNotBeWrittenIsToldSoAndStillCounted)
{
    struct Case
    {
        const char* what;
        std::function<void (const juce::File& file)> happen;   // while it records
        juce::String told;
        bool fileKept;
    };

    const std::vector<Case> cases {
        // Its folder is removed: there is nothing to open, the practice still happened.
        { "folder removed", [] (const juce::File& file) { ASSERT_TRUE (file.getParentDirectory().deleteRecursively()); },
          juce::translate ("The recording's file is gone"), false },
        // The recorder reports writes that failed (a full disk): the recording ends, what reached the file stays.
        { "writes failed", [this] (const juce::File&) { bridge().getRecorder().onWriteFailed(); },
          juce::translate ("Recording stopped: the file could not be written"), true },
    };

    size_t rows = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (bridge().startMicRecording());
        const juce::File file (bridge().getLastRecordingPath());
        letDeviceRun (200);
        bubbles.clear();
        const auto playbackBefore = bridge().getPlaybackFilePath();

        c.happen (file);
        if (bridge().getRecorder().isRecording())
            bridge().stopRecording();

        EXPECT_FALSE (bridge().getRecorder().isRecording());
        EXPECT_EQ (bubbles, juce::StringArray (c.told));
        EXPECT_EQ (file.existsAsFile(), c.fileKept);
        EXPECT_EQ (bridge().getPlaybackFilePath(), c.fileKept ? file.getFullPathName() : playbackBefore);
        if (c.fileKept)
        {
            EXPECT_TRUE (readBack (file).ok);
        }

        const auto stored = storedRecordings();
        ASSERT_EQ (stored.size(), ++rows);
        EXPECT_EQ (stored.back().mode, 0);
        EXPECT_GT (stored.back().duration, 0.1);
    }
}

TEST_F (RecordingControlTest, ChainsRebuiltWhileTheProgramsSoundRecordsLeaveTheRecorderOnTheNewChain)
{
    loadClicks (240.0);
    bridge().requestMetronomeStart();
    ASSERT_TRUE (bridge().startInternalSoundRecording());
    letDeviceRun (300);

    // A new device set-up builds new chains: the recorder runs the new mixing chain, never the old one.
    bridge().setUpAudioDevice();
    ASSERT_TRUE (bridge().isAudioDeviceRunning());
    EXPECT_EQ (bridge().getRecorder().getInternalSoundCallback(), bridge().getMixingChain());
    EXPECT_TRUE (bridge().isRecordingInternalSound());

    ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));
    client.startRecording (jackRate * 30);
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= jackRate; }, 30000));
    EXPECT_GE (zvtest::TestSignals::onsets (client.getRecording(), 0, 0.2f, 2000).size(), 2) << "the new chain is heard";

    const juce::File file (bridge().getLastRecordingPath());
    bridge().stopRecording();
    run->state.metronome->requestStop();
    const auto back = readBack (file);
    ASSERT_TRUE (back.ok);
    EXPECT_GE (zvtest::TestSignals::onsets (back.samples, 0, 0.2f, 2000).size(), 3);
    EXPECT_EQ (storedRecordings().size(), 1u);
}

TEST_F (RecordingControlTest, ARecordingRunningWhenTheProgramEndsIsCompletedAndCounted)
{
    client.setPlayback (zvtest::TestSignals::sine (440.0, jackRate, jackRate, 0.5f), true);
    ASSERT_TRUE (client.connect ("zvtest:out", "Zorventa:in_1"));

    ASSERT_TRUE (bridge().startInternalSoundRecording());
    const juce::File take (bridge().getLastRecordingPath());
    letDeviceRun (300);
    client.close();
    run->state.recordingsBroadcaster.removeChangeListener (&recordingsListener);
    run.reset();   // the controller goes with the recording still running

    EXPECT_TRUE (readBack (take).ok);

    int rows = 0, mode = -1;
    sqlite3* db = nullptr;
    ASSERT_EQ (sqlite3_open_v2 (data.getChildFile (".stats.db").getFullPathName().toRawUTF8(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2 (db, "SELECT mode FROM recording_stats", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step (s) == SQLITE_ROW)
        {
            ++rows;
            mode = sqlite3_column_int (s, 0);
        }
    sqlite3_finalize (s);
    sqlite3_close (db);
    EXPECT_EQ (rows, 1);
    EXPECT_EQ (mode, 1);
}
