// Recording as the user does it: the real application on a private JACK server, its record
// buttons and the Sound menu's record commands, the saved WAV files read back with the
// framework's reader, their pitch measured with the program's own tuner and their statistics
// read from the scratch home's ".stats.db". Also what the user must not lose: the server going
// away mid-recording, the recordings folder removed while recording, and the real binary
// killed while it records.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"
#include "app/stats/StatsManager.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/synth/SynthEngine.h"
#include "pages/recording/RecordPlaySidebar.h"
#include "shell/MainComponent.h"
#include "shell/ZorventaTunerApplication.h"
#include "support/JackDeviceState.h"
#include "support/JackTestClient.h"
#include "support/JackTestServer.h"
#include "support/TestScratch.h"
#include "support/TestSignals.h"
#include "support/WavTake.h"
#include "tuner/TunerTestSupport.h"

#include "HeardAudio.h"
#include "ShellTestSupport.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

using zvtest::JackTestClient;

namespace
{
constexpr int period = 256;

/** Long enough for any step of the program on a loaded machine. */
constexpr int deadlineMs = 30000;

/** A saved recording, read back whole with the framework's WAV reader. */
using SavedTake = zvtest::WavTake;
SavedTake readTake (const juce::File& file) { return zvtest::readWav (file); }

/** The amplitude of one frequency over samples [first, first + n) of channel 0 (Hann-windowed,
    so a tone nearby leaks nothing worth counting). */
double blockAmplitudeAt (const float* x, int n, double hz, double rate)
{
    double re = 0.0, im = 0.0, windowSum = 0.0;

    for (int i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / juce::jmax (1, n - 1));
        const double phase = juce::MathConstants<double>::twoPi * hz * i / rate;
        re += w * x[i] * std::cos (phase);
        im -= w * x[i] * std::sin (phase);
        windowSum += w;
    }

    return windowSum > 0.0 ? 2.0 * std::sqrt (re * re + im * im) / windowSum : 0.0;
}

/** The amplitude of one frequency in channel 0: the median over blocks of 8192 samples. A
    loaded machine makes the private JACK server skip a cycle now and then, which breaks the
    tone's phase; one transform over the whole take would read such a take as much quieter,
    while the blocks around a skip are only a few. */
double amplitudeAt (const juce::AudioBuffer<float>& b, double hz, double rate)
{
    constexpr int block = 8192;
    const int n = b.getNumSamples();
    const auto* x = b.getReadPointer (0);

    if (n < 2 * block)
        return blockAmplitudeAt (x, n, hz, rate);

    std::vector<double> amplitudes;
    for (int first = 0; first + block <= n; first += block)
        amplitudes.push_back (blockAmplitudeAt (x + first, block, hz, rate));

    std::nth_element (amplitudes.begin(), amplitudes.begin() + (std::ptrdiff_t) (amplitudes.size() / 2), amplitudes.end());
    return amplitudes[amplitudes.size() / 2];
}

/** The local time that a recording's name carries ("<prefix>_%Y-%m-%d_%H.%M.%S.wav"); none when
    the name has another form. */
std::optional<juce::Time> timeInName (const juce::String& name, const juce::String& prefix)
{
    // prefix_YYYY-MM-DD_HH.MM.SS.wav: digits where the pattern has 9, the separators as they stand.
    const juce::String form = prefix + "_9999-99-99_99.99.99.wav";

    if (name.length() != form.length())
        return std::nullopt;

    for (int i = 0; i < form.length(); ++i)
    {
        const bool digitWanted = i >= prefix.length() && form[i] == '9';

        if (digitWanted ? ! juce::CharacterFunctions::isDigit (name[i]) : name[i] != form[i])
            return std::nullopt;
    }

    const auto field = [&name, at = prefix.length() + 1] (int offset, int digits) { return name.substring (at + offset, at + offset + digits).getIntValue(); };
    return juce::Time (field (0, 4), field (5, 2) - 1, field (8, 2), field (11, 2), field (14, 2), field (17, 2), 0, true);
}

/** Whether a name's time lies between two moments, given that the name drops the milliseconds. */
bool nameTimeWithin (const juce::Time& named, const juce::Time& from, const juce::Time& to)
{
    return named.toMilliseconds() > from.toMilliseconds() - 1000 && named.toMilliseconds() <= to.toMilliseconds();
}

/** One row of the store's recording table. */
struct StoredRecording
{
    double timestamp = 0.0, duration = 0.0;
    int mode = -1;
};

/** The store's recording rows in the order they were written, read beside the running program. */
std::vector<StoredRecording> storedRecordings (const juce::File& database)
{
    std::vector<StoredRecording> rows;
    SqliteConnection connection;

    if (! database.existsAsFile() || connection.open (database.getFullPathName().toStdString(), true) != SQLITE_OK)
        return rows;

    SqliteStatement s;
    if (s.prepare (connection.get(), "SELECT timestamp, duration, mode FROM recording_stats ORDER BY id") != SQLITE_OK)
        return rows;

    while (s.step() == SQLITE_ROW)
        rows.push_back ({ s.columnDouble (0), s.columnDouble (1), (int) s.columnDouble (2) });

    return rows;
}

using shelltest::touchesMissedFrames;
using shelltest::firstSilentStretch;

/** Where a take of the program's own sound begins in what the test client heard on the
    program's output: the frame within the window at which the take's first tenth of a second
    matches best; -1 when none comes within 16-bit precision. */
int findTakeIn (const juce::AudioBuffer<float>& heard, const juce::AudioBuffer<float>& take, juce::Range<int> window)
{
    const int probe = juce::jmin (take.getNumSamples(), 4800);
    const auto* t = take.getReadPointer (0);
    const auto* h = heard.getReadPointer (0);
    int best = -1;
    float bestError = 1.0f;

    for (int offset = juce::jmax (0, window.getStart()); offset <= window.getEnd() && offset + probe <= heard.getNumSamples(); ++offset)
    {
        float error = 0.0f;
        for (int i = 0; i < probe && error < bestError; ++i)
            error = juce::jmax (error, std::abs (t[i] - juce::jlimit (-1.0f, 1.0f, h[offset + i])));

        if (error < bestError)
        {
            bestError = error;
            best = offset;
        }
    }

    return bestError <= 1.0f / 32768.0f ? best : -1;
}

/** How a take compares with what the output played (held at full scale, as a 16-bit file
    holds it). */
struct Comparison
{
    int differences = 0;        // samples that differ by more than 16-bit precision
    int firstDifference = -1;   // the take's sample at which the first lies
    int skips = 0;              // blocks the device played that the take lacks
};

/** Compares a take sample by sample with what the client heard from the offset on, leaving out
    the frames the client missed. Up to maxSkips times (the cycles the device reported missed),
    a difference after which the take goes on as the output did whole blocks later counts as a
    block the program missed, not as a difference. */
Comparison compareTake (const juce::AudioBuffer<float>& heard, const juce::AudioBuffer<float>& take, int offset,
                        const juce::Array<juce::Range<int>>& missed, int maxSkips)
{
    const auto* t = take.getReadPointer (0);
    const auto* h = heard.getReadPointer (0);
    // A click on top of a drone can go beyond full scale, which a 16-bit file holds as full scale.
    const auto matches = [&] (int sample, int frame)
    {
        return frame >= heard.getNumSamples()
            || std::abs (t[sample] - juce::jlimit (-1.0f, 1.0f, h[frame])) <= 1.0f / 32768.0f + 1.0e-6f;
    };
    const auto goesOnLater = [&] (int sample, int frame)
    {
        for (int shift = period; shift <= 8 * period; shift += period)
        {
            bool all = true;
            for (int i = sample; i < juce::jmin (take.getNumSamples(), sample + 480) && all; ++i)
                all = matches (i, frame - sample + i + shift);
            if (all)
                return shift;
        }
        return 0;
    };

    Comparison result;
    for (int i = 0; i < take.getNumSamples(); ++i)
    {
        const int frame = offset + i;
        if (matches (i, frame) || touchesMissedFrames ({ frame, frame + 1 }, missed))
            continue;

        if (result.skips < maxSkips)
        {
            if (const int shift = goesOnLater (i, frame); shift > 0)
            {
                offset += shift;
                ++result.skips;
                continue;
            }
        }

        if (result.differences++ == 0)
            result.firstDifference = i;
    }

    return result;
}

/** The frames the test client had heard just before and just after the program acted on a
    user's action: the program's first block after the action starts between them, give or
    take a block. */
struct ActionFrames
{
    int before = 0, after = 0;
    juce::Time wallBefore, wallAfter;
};
} // namespace

/** The real application on a JACK server of a given rate, in a scratch home of its own; the test
    client records the program's first output from the start and plays into one of its inputs. */
class RecordingOnJack : public ::testing::Test
{
protected:
    void TearDown() override
    {
        other.close();
        client.close();

        if (app != nullptr)
        {
            app->shutdown();
            app = nullptr;
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        server.stop();
        home.deleteRecursively();
    }

    /** Starts the server at the rate and the program in a fresh home, and waits until the
        device, the recorder and the statistics store are up. */
    void launch (int rate, const char* homeName)
    {
        deviceRate = rate;
        ASSERT_TRUE (server.start (rate, period)) << server.getLastError().toStdString();

        home = shelltest::useScratchHome (zvtest::testScratch(), homeName);
        const auto data = home.getChildFile (".config/Zorventa");
        ASSERT_TRUE (data.createDirectory());
        ASSERT_TRUE (juce::File (ZV_BINARY_DIR).getChildFile ("ZorventaResources").createSymbolicLink (data.getChildFile ("assets"), true));
        ASSERT_TRUE (zvtest::saveJackDeviceState (home, rate, period));

        shelltest::initialiseGui();
        app = std::make_unique<ZorventaTunerApplication>();
        app->initialise ({});
        state = AppState::getInstance();
        main = state->mainComponent;
        ASSERT_NE (main, nullptr);

        ASSERT_TRUE (JackTestClient::waitUntil ([this]
                                                {
                                                    return state->actionBridge != nullptr && state->audioRecorder != nullptr
                                                        && state->statsManager != nullptr && state->statsManager->isDatabaseOpen()
                                                        && state->actionBridge->isAudioDeviceRunning();
                                                },
                                                60000))
            << "the engine, the device, the recorder or the statistics store did not come up";
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));

        openClient();
        ASSERT_FALSE (HasFatalFailure());
        client.startRecording (40 * rate);
        ASSERT_TRUE (JackTestClient::waitUntil ([this] { return client.getNumRecorded() > 0; }, deadlineMs));
    }

    /** The test client, with the program's first output connected to its first input. */
    void openClient()
    {
        ASSERT_TRUE (client.open());
        ASSERT_TRUE (client.connect ("Zorventa:out_1", "zvtest:in_1"));
    }

    /** A steady sine played into one of the program's inputs (0 or 1) by a client of its own. */
    void playInto (JackTestClient& player, double hz, int input)
    {
        player.setPlayback (zvtest::TestSignals::sine (hz, deviceRate, 120 * deviceRate, 0.5f), false);
        if (! player.isOpen())
        {
            ASSERT_TRUE (player.open());
        }
        ASSERT_TRUE (player.connect (player.getName() + ":out", "Zorventa:in_" + juce::String (input + 1)));
        player.restartPlayback();
    }

    RecordPlaySidebar& sidebar() const { return *main->getRecordSidebar(); }

    juce::File recordingsFolder() const { return state->recordingsFolder.getLocalFile(); }
    juce::File database() const { return home.getChildFile (".config/Zorventa/.stats.db"); }

    /** A mouse event through the main window's peer at a point of a component. */
    void mouseAt (juce::Component& c, bool down)
    {
        auto* peer = main->getPeer();
        ASSERT_NE (peer, nullptr);
        eventTime += 40;
        const auto screen = c.localPointToGlobal (c.getLocalBounds().getCentre()).toFloat();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (screen),
                                down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                eventTime);
    }

    /** Clicks a showing button as the mouse does; the program acts on the release. */
    ActionFrames click (juce::Button& button)
    {
        ActionFrames frames;
        EXPECT_TRUE (button.isShowing() && button.isEnabled()) << button.getTitle();
        mouseAt (button, false);
        mouseAt (button, true);
        frames.wallBefore = juce::Time::getCurrentTime();
        frames.before = client.getNumRecorded();
        mouseAt (button, false);
        frames.after = client.getNumRecorded();
        frames.wallAfter = juce::Time::getCurrentTime();
        return frames;
    }

    /** Chooses an item of the Sound menu as the menu bar does with a chosen command item, and
        runs the message loop until the recording state has changed. */
    ActionFrames chooseFromSoundMenu (const juce::String& text)
    {
        ActionFrames frames;
        const auto menu = app->getMenuForIndex (app->getMenuBarNames().indexOf ("Sound"), "Sound");
        const bool wasRecording = ActionBridge::isRecording();

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            if (item.text != text)
                continue;

            EXPECT_TRUE (item.isEnabled) << text << " is offered while " << (wasRecording ? "recording" : "not recording");
            EXPECT_NE (item.commandManager, nullptr) << text;
            if (! item.isEnabled || item.commandManager == nullptr)
                return frames;

            juce::ApplicationCommandTarget::InvocationInfo info (item.itemID);
            info.invocationMethod = juce::ApplicationCommandTarget::InvocationInfo::fromMenu;
            frames.wallBefore = juce::Time::getCurrentTime();
            frames.before = client.getNumRecorded();
            EXPECT_TRUE (item.commandManager->invoke (info, true)) << text;
            EXPECT_TRUE (shelltest::pumpUntil ([wasRecording] { return ActionBridge::isRecording() != wasRecording; }, deadlineMs))
                << text << " did not " << (wasRecording ? "stop" : "start") << " a recording";
            frames.after = client.getNumRecorded();
            frames.wallAfter = juce::Time::getCurrentTime();
            return frames;
        }

        ADD_FAILURE() << "the Sound menu has no item " << text;
        return frames;
    }

    /** Runs the message loop while the device plays about the given seconds. */
    void letPlay (double seconds)
    {
        const int until = client.getNumRecorded() + (int) (seconds * deviceRate);
        EXPECT_TRUE (JackTestClient::waitUntil ([&] { return client.getNumRecorded() >= until; }, (int) (seconds * 1000.0) + deadlineMs));
    }

    /** The one recording of the kind that the folder holds, once its stop has been told with
        "Saved file <name>"; an invalid file when there is not exactly one or no such message. */
    juce::File savedTake (const juce::String& prefix, int expectedCount)
    {
        const auto takes = recordingsFolder().findChildFiles (juce::File::findFiles, false, prefix + "_*.wav");
        EXPECT_EQ (takes.size(), expectedCount) << recordingsFolder().getFullPathName();
        if (takes.isEmpty())
            return {};

        auto newest = takes.getFirst();
        for (auto& f : takes)
            if (f.getCreationTime() > newest.getCreationTime() || (f.getCreationTime() == newest.getCreationTime() && f.getFileName() > newest.getFileName()))
                newest = f;

        EXPECT_TRUE (shelltest::pumpUntil ([&] { return main->getLastBubbleText() == "Saved file " + newest.getFileName(); }, deadlineMs))
            << "the message after the stop was \"" << main->getLastBubbleText() << "\"";
        return newest;
    }

    /** Checks the form of a take and that its length is the time between the start and the
        stop as the device saw them (a block or two either way). */
    void expectTakeSpansTheClicks (const SavedTake& take, const ActionFrames& start, const ActionFrames& stop)
    {
        ASSERT_TRUE (take.ok);
        EXPECT_FALSE (take.floatingPoint);
        EXPECT_EQ (take.bitsPerSample, 16u);
        EXPECT_EQ (take.numChannels, 1u);
        EXPECT_EQ (take.sampleRate, (double) deviceRate);

        // A cycle the program missed on a busy machine is missing from the take.
        const int shortest = stop.before - start.after - (4 + xruns()) * period, longest = stop.after - start.before + 4 * period;
        EXPECT_GE (take.samples.getNumSamples(), shortest) << "the device played " << start.after << " .. " << stop.before << " frames";
        EXPECT_LE (take.samples.getNumSamples(), longest) << "the device played " << start.before << " .. " << stop.after << " frames";
    }

    /** The cycles the device reported missed so far. */
    int xruns() const
    {
        auto* device = state->actionBridge->getAudioDeviceManager()->getCurrentAudioDevice();
        return device != nullptr ? device->getXRunCount() : 0;
    }

    /** Waits until the store holds the rows, then checks the last one against the take. */
    void expectStoredRecording (size_t rows, int mode, const SavedTake& take, const ActionFrames& start)
    {
        std::vector<StoredRecording> stored;
        EXPECT_TRUE (shelltest::pumpUntil ([&] { stored = storedRecordings (database()); return stored.size() >= rows; }, deadlineMs))
            << "the store holds " << stored.size() << " recordings, not " << rows;
        ASSERT_EQ (stored.size(), rows);
        EXPECT_EQ (stored.back().mode, mode);
        EXPECT_NEAR (stored.back().duration, take.seconds(), 0.1);
        EXPECT_NEAR (stored.back().timestamp, start.wallBefore.toMilliseconds() / 1000.0, 5.0);
    }

    zvtest::JackTestServer server;
    JackTestClient client { "zvtest" }, other { "zvtestother" };
    juce::File home;
    std::unique_ptr<ZorventaTunerApplication> app;
    AppState* state = nullptr;
    MainComponent* main = nullptr;
    int deviceRate = 48000;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};

//==============================================================================
struct MicrophoneCase
{
    const char* name;
    int rate;
    int inputChannel;   // the configured input; the tone plays into it, another tone into the other
    double hz, otherHz;
};

std::ostream& operator<< (std::ostream& out, const MicrophoneCase& c)  { return out << c.name; }

class MicrophoneRecording : public RecordingOnJack, public ::testing::WithParamInterface<MicrophoneCase>
{
};

// A tone into the configured input, the sidebar's record button clicked, about two seconds,
// clicked again: one file of the tone alone, at the device's rate, as long as the clicks were
// apart, told to the user and stored in the statistics.
TEST_P (MicrophoneRecording, TheSidebarButtonSavesTheConfiguredInputAsLongAsTheClicksWereApart)
{
    const auto& c = GetParam();
    launch (c.rate, "recording-mic-home");
    ASSERT_FALSE (HasFatalFailure());

    state->config.input_channel = c.inputChannel;
    playInto (client, c.hz, c.inputChannel);
    playInto (other, c.otherHz, 1 - c.inputChannel);
    ASSERT_FALSE (HasFatalFailure());
    letPlay (0.3);

    auto& button = sidebar().getRecordMicButton();
    const auto start = click (button);
    EXPECT_TRUE (ActionBridge::isRecording());
    EXPECT_FALSE (state->actionBridge->isRecordingInternalSound());
    EXPECT_TRUE (button.getToggleState()) << "the button is lit while it records";
    letPlay (2.0);
    const auto stop = click (button);
    EXPECT_FALSE (ActionBridge::isRecording());
    EXPECT_FALSE (button.getToggleState());

    const auto file = savedTake ("Session", 1);
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getParentDirectory(), recordingsFolder());
    const auto named = timeInName (file.getFileName(), "Session");
    ASSERT_TRUE (named.has_value()) << file.getFileName();
    EXPECT_TRUE (nameTimeWithin (*named, start.wallBefore, start.wallAfter)) << file.getFileName();

    const auto take = readTake (file);
    expectTakeSpansTheClicks (take, start, stop);
    ASSERT_GT (take.samples.getNumSamples(), deviceRate);

    EXPECT_NEAR (100.0 * tunertest::medianNote (take.samples, take.sampleRate), 100.0 * tunertest::exactNote (c.hz), 1.0);
    const double recorded = amplitudeAt (take.samples, c.hz, take.sampleRate), leaked = amplitudeAt (take.samples, c.otherHz, take.sampleRate);
    EXPECT_NEAR (recorded, 0.5, 0.01);
    EXPECT_LT (leaked, 0.01 * recorded) << "the other input was recorded too";

    expectStoredRecording (1, 0, take, start);
}

INSTANTIATE_TEST_SUITE_P (Devices, MicrophoneRecording,
    ::testing::Values (MicrophoneCase { "firstInputAt44100", 44100, 0, 311.1, 440.0 },
                       MicrophoneCase { "firstInputAt48000", 48000, 0, 440.0, 311.1 },
                       MicrophoneCase { "firstInputAt96000", 96000, 0, 311.1, 440.0 },
                       MicrophoneCase { "secondInputAt48000", 48000, 1, 311.1, 440.0 }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
// The metronome clicks and a drone sounds; the program's own sound is recorded once from the
// Sound menu and once from the sidebar: each file holds exactly what the device played on its
// first output, and the output sounds on without a gap during and after each recording.
TEST_F (RecordingOnJack, TheProgramsOwnSoundIsSavedAsTheOutputPlaysItAndKeepsSounding)
{
    launch (48000, "recording-internal-home");
    ASSERT_FALSE (HasFatalFailure());
    auto* bridge = state->actionBridge;
    ASSERT_TRUE (JackTestClient::waitUntil ([this]
                                            {
                                                return state->metronome != nullptr && state->metronome->getClickSetSize (0) > 0
                                                    && state->synthEngine != nullptr && state->currentPatch != nullptr
                                                    && state->synthEngine->getLoadedSampleSetName().isNotEmpty();
                                            },
                                            60000))
        << "the metronome's clicks or the instrument did not load";

    bridge->setMetronomeRunning (true);
    bridge->setDronesPlaying (true);
    ASSERT_TRUE (shelltest::pumpUntil ([bridge] { return bridge->isMetronomeRunning() && bridge->areDronesPlaying(); }, deadlineMs));
    letPlay (1.0);

    struct Way
    {
        const char* name;
        bool fromMenu;
    };

    size_t taken = 0;
    for (const auto way : { Way { "the Sound menu", true }, Way { "the sidebar", false } })
    {
        SCOPED_TRACE (way.name);
        auto& button = sidebar().getRecordInstrumentsButton();
        const auto act = [&] { return way.fromMenu ? chooseFromSoundMenu ("Record internal sounds") : click (button); };

        const auto start = act();
        ASSERT_TRUE (ActionBridge::isRecording());
        EXPECT_TRUE (bridge->isRecordingInternalSound());
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return button.getToggleState(); }, deadlineMs)) << "Record Instruments is lit";
        EXPECT_FALSE (sidebar().getRecordMicButton().getToggleState());
        letPlay (2.0);
        const auto stop = act();
        ASSERT_FALSE (ActionBridge::isRecording());
        ++taken;

        const auto file = savedTake ("ToneSession", (int) taken);
        ASSERT_TRUE (file.existsAsFile());
        const auto named = timeInName (file.getFileName(), "ToneSession");
        ASSERT_TRUE (named.has_value()) << file.getFileName();
        EXPECT_TRUE (nameTimeWithin (*named, start.wallBefore, start.wallAfter)) << file.getFileName();

        const auto take = readTake (file);
        expectTakeSpansTheClicks (take, start, stop);
        ASSERT_GT (take.samples.getNumSamples(), deviceRate);

        // The output sounds on for a second after the stop.
        letPlay (1.0);
        const auto heard = client.getRecording();
        const auto missed = client.getMissedStretches();

        const int offset = findTakeIn (heard, take.samples, { start.before - 4 * period, start.after + 4 * period });
        ASSERT_GE (offset, 0) << "the take's beginning is nowhere in what the output played around the start";
        const auto comparison = compareTake (heard, take.samples, offset, missed, xruns());
        EXPECT_EQ (comparison.differences, 0) << "the first at sample " << comparison.firstDifference << " of "
                                              << take.samples.getNumSamples() << " (the program missed " << comparison.skips
                                              << " blocks of " << xruns() << " the device reported)";

        const int end = offset + take.samples.getNumSamples();
        EXPECT_GT (heard.getMagnitude (0, offset, take.samples.getNumSamples()), 0.05f);
        const auto silent = firstSilentStretch (heard, { offset - deviceRate / 2, heard.getNumSamples() }, deviceRate, missed);
        EXPECT_TRUE (silent.isEmpty()) << "the output fell silent at frames " << silent.getStart() << " .. " << silent.getEnd()
                                       << " (the take ran " << offset << " .. " << end << ")";

        expectStoredRecording (taken, 1, take, start);
    }

    EXPECT_TRUE (bridge->isMetronomeRunning());
}

//==============================================================================
// The server goes away while the microphone records and comes back: the program's device
// recovery reopens it, and the recording either goes on or has ended cleanly; either way the
// file is a valid WAV of what was heard.
TEST_F (RecordingOnJack, AServerThatGoesAwayMidRecordingLeavesAValidFile)
{
    launch (48000, "recording-server-home");
    ASSERT_FALSE (HasFatalFailure());
    auto* manager = state->actionBridge->getAudioDeviceManager();
    playInto (client, 440.0, 0);
    ASSERT_FALSE (HasFatalFailure());

    auto& button = sidebar().getRecordMicButton();
    click (button);
    ASSERT_TRUE (ActionBridge::isRecording());
    letPlay (1.5);

    // No client of this process may talk to the server until the program has let its dead
    // device go (the library's clean-up of dead clients would pull the state from under it).
    client.close();
    server.stop();
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { auto* d = manager->getCurrentAudioDevice();
                                                  return d == nullptr || d->getTypeName() != "JACK"; },
                                            deadlineMs));
    ASSERT_TRUE (server.start (48000, period)) << server.getLastError().toStdString();
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return state->actionBridge->isAudioDeviceRunning()
                                                          && manager->getCurrentAudioDeviceType() == "JACK"; },
                                            deadlineMs))
        << "the device did not come back";

    openClient();
    ASSERT_FALSE (HasFatalFailure());
    client.startRecording (30 * deviceRate);
    playInto (client, 440.0, 0);
    ASSERT_FALSE (HasFatalFailure());
    letPlay (1.5);

    // One that went on is stopped as usual; one that ended has been closed by the program.
    const bool wentOn = ActionBridge::isRecording();
    std::cout << "the recording " << (wentOn ? "went on" : "had ended") << " after the server came back\n";
    if (wentOn)
        click (button);
    EXPECT_FALSE (ActionBridge::isRecording());

    const auto takes = recordingsFolder().findChildFiles (juce::File::findFiles, false, "Session_*.wav");
    ASSERT_EQ (takes.size(), 1);
    if (wentOn)
    {
        EXPECT_EQ (savedTake ("Session", 1), takes.getFirst());
    }
    const auto take = readTake (takes.getFirst());
    ASSERT_TRUE (take.ok);
    EXPECT_EQ (take.bitsPerSample, 16u);
    EXPECT_EQ (take.numChannels, 1u);
    EXPECT_GT (take.seconds(), wentOn ? 2.5 : 1.0) << "what was heard before the server went away is kept"
                                                   << (wentOn ? ", and what was heard after it came back" : "");
    EXPECT_NEAR (tunertest::medianNote (take.samples, take.sampleRate), 69.0, 0.01);

    // The program goes on: a new recording is saved.
    click (button);
    EXPECT_TRUE (ActionBridge::isRecording());
    letPlay (1.0);
    click (button);
    EXPECT_TRUE (savedTake ("Session", 2).existsAsFile());
}

// The recordings folder is removed while the microphone records: the stop tells the user that
// the file is gone, not that it was saved, and the next recording is saved again.
TEST_F (RecordingOnJack, ARecordingsFolderRemovedWhileRecordingIsToldAtTheStop)
{
    launch (48000, "recording-folder-home");
    ASSERT_FALSE (HasFatalFailure());
    playInto (client, 440.0, 0);
    ASSERT_FALSE (HasFatalFailure());

    auto& button = sidebar().getRecordMicButton();
    click (button);
    ASSERT_TRUE (ActionBridge::isRecording());
    letPlay (1.0);
    ASSERT_TRUE (recordingsFolder().deleteRecursively());
    letPlay (1.0);

    const auto before = main->getLastBubbleText();
    click (button);
    EXPECT_FALSE (ActionBridge::isRecording());
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return main->getLastBubbleText() != before; }, deadlineMs)) << "nothing was told";
    EXPECT_TRUE (main->getLastBubbleText().isNotEmpty());
    EXPECT_FALSE (main->getLastBubbleText().startsWith ("Saved file")) << main->getLastBubbleText();

    click (button);
    ASSERT_TRUE (ActionBridge::isRecording());
    letPlay (1.0);
    click (button);
    const auto file = savedTake ("Session", 1);
    ASSERT_TRUE (file.existsAsFile());
    const auto take = readTake (file);
    ASSERT_TRUE (take.ok);
    EXPECT_NEAR (tunertest::medianNote (take.samples, take.sampleRate), 69.0, 0.01);
}

//==============================================================================
namespace
{
constexpr int micButtonX = 22;

/** The centre of the sidebar's "Record from Mic" button in a main window of the given height.
    The sidebar starts below the menu bar (24 pixels); its column starts 40 pixels lower, is at
    least 300 high and centres its buttons (hidden ones keep their place): Show Files (44 with
    a margin of 6) above the microphone button (44 with a margin of 1), then Record Instruments
    and Play (46 each) and Loop, Analyze and Tempo + Pitch (48 each). */
int micButtonY (int windowHeight)
{
    constexpr int menuBar = 24, columnTop = 40, buttons = 56 + 46 + 46 + 46 + 48 + 48 + 48;
    const int column = juce::jmax (windowHeight - menuBar - columnTop, 300);
    return menuBar + columnTop + (column - buttons) / 2 + 56 + 1 + 22;
}

/** The height of an X window, from xdotool; 0 when it cannot tell. */
int windowHeight (const juce::String& window)
{
    const auto geometry = shelltest::outputOf ({ "xdotool", "getwindowgeometry", "--shell", window });
    return geometry.fromFirstOccurrenceOf ("HEIGHT=", false, false).upToFirstOccurrenceOf ("\n", false, false).getIntValue();
}
} // namespace

// The real binary killed (SIGKILL) while the microphone records: the file reads as a WAV of
// the tone up to its last flush, about a second before the kill.
TEST (KilledWhileRecording, TheFileHoldsTheToneUpToItsLastFlush)
{
    const auto home = shelltest::useScratchHome (zvtest::testScratch(), "recording-killed-home");
    const auto data = home.getChildFile (".config/Zorventa");
    ASSERT_TRUE (data.createDirectory());
    ASSERT_TRUE (juce::File (ZV_BINARY_DIR).getChildFile ("ZorventaResources").createSymbolicLink (data.getChildFile ("assets"), true));

    zvtest::JackTestServer jack;
    ASSERT_TRUE (jack.start (48000, period)) << jack.getLastError();
    ASSERT_TRUE (zvtest::saveJackDeviceState (home, 48000, period));

    juce::ChildProcess program;
    ASSERT_TRUE (program.start (juce::File (ZV_BINARY_DIR "/Zorventa").getFullPathName(), 0));

    // The window shows, and the device is open once the program's input port exists.
    juce::String window;
    ASSERT_TRUE (JackTestClient::waitUntil ([&]
                                            {
                                                window = shelltest::outputOf ({ "xdotool", "search", "--onlyvisible", "--name", "^ZV Tuner$" })
                                                             .upToFirstOccurrenceOf ("\n", false, false).trim();
                                                return window.isNotEmpty() || ! program.isRunning();
                                            },
                                            60000));
    ASSERT_TRUE (window.isNotEmpty());

    JackTestClient player ("zvtest");
    player.setPlayback (zvtest::TestSignals::sine (440.0, 48000.0, 120 * 48000, 0.5f), false);
    ASSERT_TRUE (player.open());
    ASSERT_TRUE (JackTestClient::waitUntil ([&] { return player.connect ("zvtest:out", "Zorventa:in_1") || ! program.isRunning(); }, 60000));
    ASSERT_TRUE (program.isRunning());
    player.restartPlayback();
    juce::Thread::sleep (1000);   // the page the program starts on has come back (half a second)

    const int height = windowHeight (window);
    ASSERT_GT (height, 0) << "no geometry for window " << window;
    (void) shelltest::outputOf ({ "xdotool", "mousemove", "--sync", "--window", window, juce::String (micButtonX),
                                  juce::String (micButtonY (height)), "click", "1" });
    const auto clicked = juce::Time::getMillisecondCounterHiRes();

    juce::File file;
    ASSERT_TRUE (JackTestClient::waitUntil ([&]
                                            {
                                                const auto found = home.findChildFiles (juce::File::findFiles, true, "Session_*.wav");
                                                file = found.isEmpty() ? juce::File() : found.getFirst();
                                                return file.existsAsFile();
                                            },
                                            deadlineMs))
        << "the click on Record from Mic started no recording";

    (void) JackTestClient::waitUntil ([] { return false; }, 5000);
    ASSERT_TRUE (program.isRunning());
    ASSERT_TRUE (program.kill());
    const double recordedFor = (juce::Time::getMillisecondCounterHiRes() - clicked) / 1000.0;
    (void) program.waitForProcessToFinish (10000);
    player.close();

    const auto take = readTake (file);
    ASSERT_TRUE (take.ok) << file.getFullPathName();
    EXPECT_EQ (take.bitsPerSample, 16u);
    EXPECT_EQ (take.numChannels, 1u);
    EXPECT_EQ (take.sampleRate, 48000.0);
    EXPECT_GT (take.seconds(), recordedFor - 2.5) << "more than the last second was lost";
    EXPECT_LT (take.seconds(), recordedFor + 0.5);
    ASSERT_GT (take.seconds(), 1.0);
    EXPECT_NEAR (tunertest::medianNote (take.samples, take.sampleRate), 69.0, 0.01);
    EXPECT_NEAR (amplitudeAt (take.samples, 440.0, take.sampleRate), 0.5, 0.01);

    home.deleteRecursively();
}
