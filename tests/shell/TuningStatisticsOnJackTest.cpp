// What the tuner hears reaches the statistics database: the real application on a private
// JACK server, a tone played into its input by a JACK client of the tests, and the program's
// ".stats.db" read after the program has shut down. A switch of the tuner's mode and the close
// of the practice session each end the group played so far.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"
#include "app/stats/StatsManager.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "support/TestSignals.h"
#include "widgets/ModeRangeView.h"
#include "tuner/TunerTestSupport.h"

#include "ApplicationOnJackFixture.h"

#include <sqlite3.h>

#include <ostream>
#include <string>

namespace
{
struct TuningCase
{
    const char* name;
    double toneSeconds;       // a sung A4 played this long
    bool heldUntilQuit;       // the tone still sounds when the program quits
    double silenceSeconds;    // otherwise: silence at least this long (the group's gap) follows
    bool followMode;          // the drones follow the input (the second tuner listens too)
};

std::ostream& operator<< (std::ostream& out, const TuningCase& c)  { return out << c.name; }

/** Reads single values from the program's database once it has been closed. */
struct DatabaseAfterQuit
{
    explicit DatabaseAfterQuit (const juce::File& file)
    {
        EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
        EXPECT_EQ (connection.open (file.getFullPathName().toStdString()), SQLITE_OK);
    }

    double number (const char* sql)
    {
        SqliteStatement s;
        EXPECT_EQ (s.prepare (connection.get(), sql), SQLITE_OK) << sql << ": " << connection.errorMessage();
        return s.step() == SQLITE_ROW ? s.columnDouble (0) : -999.0;
    }

    std::string text (const char* sql)
    {
        SqliteStatement s;
        EXPECT_EQ (s.prepare (connection.get(), sql), SQLITE_OK) << sql << ": " << connection.errorMessage();
        return s.step() == SQLITE_ROW ? s.columnText (0) : std::string ("<no row>");
    }

    SqliteConnection connection;
};
} // namespace

class TuningStatisticsOnJack : public shelltest::ApplicationOnJack,
                               public ::testing::WithParamInterface<TuningCase>
{
protected:
    void SetUp() override
    {
        startApplication ({ .homeName = "tuning-stats-home",
                            .ready = [this] {
                                return state->actionBridge != nullptr && state->liveTuner != nullptr
                                    && state->statsManager != nullptr && state->statsManager->isDatabaseOpen()
                                    && state->actionBridge->isAudioDeviceRunning();
                            },
                            .readyTimeoutMs = 60000,
                            .notReady = "engine, device or statistics store did not come up" });
        if (HasFatalFailure())
            return;

        ASSERT_TRUE (client.connect ("zvtest:out", "Zorventa:in_1"));
    }

    void TearDown() override
    {
        ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }

    /** Plays a sung A4 far longer than any test. */
    void sing()
    {
        const double rate = shelltest::jackRate;
        client.setPlayback (tunertest::harmonicTone (tunertest::exactFrequency (69.1), rate, (int) (60.0 * rate),
                                                     { 0.3f, 0.15f }),
                            false);
    }

    /** Waits until the live tuner's open group has counted the given seconds or more (or,
        with fewer, at most that many). */
    bool groupCounted (double seconds, bool atLeast = true)
    {
        auto* tuner = state->liveTuner;
        const auto samples = (int) (seconds * shelltest::jackRate);
        return zvtest::JackTestClient::waitUntil ([=]
                                                  {
                                                      const auto counted = tuner->groupTotalSamples.get();
                                                      return atLeast ? counted >= samples : counted <= samples;
                                                  },
                                                  (int) (seconds * 1000.0) + 30000);
    }

    /** The tuning groups the store holds so far. */
    int storedGroups() const
    {
        TuneHistorySummary summary;
        return state->statsManager->getTuneSummaryForRange (0.0, 0.0, summary) ? summary.group_count : -1;
    }

    /** Shuts the program down as a quit does, and keeps its database for reading. */
    juce::File quit()
    {
        const auto file = home.getChildFile (".config/Zorventa/.stats.db");
        client.close();
        app->shutdown();
        app = nullptr;
        state = nullptr;
        main = nullptr;
        return file;
    }
};

TEST_P (TuningStatisticsOnJack, ASungNoteIsStoredWithItsNoteAfterQuit)
{
    const auto& c = GetParam();
    const double rate = shelltest::jackRate;

    if (c.followMode)
        state->actionBridge->setAnalyzeOutput (true);

    // A singer with a transposing habit: the voice mode and two semitones down, chosen as
    // the mode view and the transpose chooser choose them.
    state->config.damp_mode = 2;
    state->config.skill_mode_voice = 3;
    state->config.transpose_note = -2;
    state->pitchSettingsBroadcaster.sendChangeMessage();

    // An A4 with two overtones, a little sharp of the 440 Hz reference; one held until the
    // quit lasts well beyond it.
    const double toneLength = c.heldUntilQuit ? c.toneSeconds + 30.0 : c.toneSeconds;
    client.setPlayback (tunertest::harmonicTone (tunertest::exactFrequency (69.1), rate, (int) (toneLength * rate),
                                                 { 0.3f, 0.15f }),
                        false);

    auto* tuner = state->liveTuner;
    ASSERT_TRUE (zvtest::JackTestClient::waitUntil ([tuner] { return tuner->getHarmonicCount() != 0; }, 10000))
        << "the live tuner never heard the tone";

    if (c.heldUntilQuit)
    {
        // Quit once the group has counted the note's length, with the tone still sounding.
        const auto counted = (int) (c.toneSeconds * rate);
        ASSERT_TRUE (zvtest::JackTestClient::waitUntil ([tuner, counted] { return tuner->groupTotalSamples.get() >= counted; },
                                                        (int) (c.toneSeconds * 1000.0) + 30000));
        ASSERT_NE (tuner->getHarmonicCount(), 0) << "the tone must still sound at the quit";
    }
    else
    {
        // The silence after the tone ends the group, which the store then holds.
        auto* stats = state->statsManager;
        ASSERT_TRUE (zvtest::JackTestClient::waitUntil ([stats]
                                                        {
                                                            TuneHistorySummary summary;
                                                            return stats->getTuneSummaryForRange (0.0, 0.0, summary)
                                                                && summary.group_count > 0;
                                                        },
                                                        (int) (1000.0 * (c.toneSeconds + c.silenceSeconds)) + 30000))
            << "no tuning group was stored after the tone";
    }

    DatabaseAfterQuit db (quit());

    ASSERT_EQ (db.number ("SELECT COUNT(*) FROM tunegroup_history"), 1.0);
    ASSERT_EQ (db.number ("SELECT COUNT(*) FROM note_history"), 1.0);
    EXPECT_EQ (db.number ("SELECT note FROM note_history"), 69.0);
    EXPECT_EQ (db.number ("SELECT groupid FROM note_history"), db.number ("SELECT id FROM tunegroup_history"));
    EXPECT_NEAR (db.number ("SELECT avg_offset FROM note_history"), 0.1, 0.03);

    // Counted from the moment the tuner settled on the note until it ended or the quit.
    const double counted = db.number ("SELECT duration FROM note_history");
    EXPECT_GT (counted, c.toneSeconds - 1.0);
    EXPECT_LT (counted, c.toneSeconds + 0.5);
    EXPECT_NEAR (db.number ("SELECT active_duration FROM tunegroup_history"), counted, 0.3);

    // Stamped with the settings it was played under.
    EXPECT_EQ (db.number ("SELECT mode FROM tunegroup_history"), 2.0);
    EXPECT_EQ (db.number ("SELECT range FROM tunegroup_history"), 3.0);
    EXPECT_EQ (db.number ("SELECT transpose FROM tunegroup_history"), -2.0);
    EXPECT_EQ (db.text ("SELECT temperament FROM tunegroup_history"), "Equal");
    EXPECT_EQ (db.number ("SELECT output_type FROM tunegroup_history"), 1.0);
}

INSTANTIATE_TEST_SUITE_P (Tones, TuningStatisticsOnJack,
    ::testing::Values (TuningCase { "heldThenSilence", 6.0, false, 3.0, false },
                       TuningCase { "heldUntilQuit", 5.0, true, 0.0, false },
                       TuningCase { "heldWithTheDronesFollowing", 6.0, false, 3.0, true }),
    [] (const auto& info) { return std::string (info.param.name); });

// The tuner is switched from Voice to Wind in its mode panel while a note sounds: the group
// sung so far is stored as a Voice group, and the note sung on is a Wind group of its own.
TEST_F (TuningStatisticsOnJack, ASwitchOfTheTunerModeEndsTheGroupUnderTheModeItWasPlayedIn)
{
    ModeRangeView panel (ViewContext::program());
    state->config.damp_mode = 2;
    state->config.skill_mode_voice = 3;
    state->config.skill_mode = 1;
    state->pitchSettingsBroadcaster.sendChangeMessage();
    ASSERT_TRUE (shelltest::pumpUntil ([this] { return state->statsManager->copyStampSettings().damp_mode == 2; }));

    sing();
    ASSERT_TRUE (groupCounted (3.0)) << "the live tuner never counted the tone";

    panel.getModeButton (0).triggerClick();
    ASSERT_TRUE (shelltest::pumpUntil ([this] { return state->config.damp_mode == 0; }, 10000));
    ASSERT_TRUE (shelltest::pumpUntil ([this] { return storedGroups() == 1; }, 10000))
        << "the Voice group was not stored at the switch";

    // The note sung on counts again from the switch.
    ASSERT_TRUE (groupCounted (1.0, false));
    ASSERT_TRUE (groupCounted (3.0));

    DatabaseAfterQuit db (quit());
    ASSERT_EQ (db.number ("SELECT COUNT(*) FROM tunegroup_history"), 2.0);
    EXPECT_EQ (db.number ("SELECT mode FROM tunegroup_history ORDER BY id LIMIT 1"), 2.0);
    EXPECT_EQ (db.number ("SELECT range FROM tunegroup_history ORDER BY id LIMIT 1"), 3.0);
    EXPECT_EQ (db.number ("SELECT mode FROM tunegroup_history ORDER BY id DESC LIMIT 1"), 0.0);
    EXPECT_EQ (db.number ("SELECT range FROM tunegroup_history ORDER BY id DESC LIMIT 1"), 1.0);
    EXPECT_EQ (db.number ("SELECT COUNT(*) FROM note_history WHERE note = 69"), 2.0);
    EXPECT_GT (db.number ("SELECT MIN(active_duration) FROM tunegroup_history"), 2.5);
}

// The program is suspended (the practice session closes and the device with it) while a note
// sounds: the group is stored then, not left open for a device that no longer feeds it.
TEST_F (TuningStatisticsOnJack, TheCloseOfThePracticeSessionStoresTheOpenGroup)
{
    sing();
    ASSERT_TRUE (groupCounted (3.0)) << "the live tuner never counted the tone";
    ASSERT_EQ (storedGroups(), 0);

    // Stored at the close, with nothing more heard: not later, by the gap a reopened device
    // (one that lost the tone's connection) would hear.
    auto* tuner = state->liveTuner;
    app->suspended();
    const auto clockAtClose = tuner->sampleClock.get();
    std::int64_t heardUntilStored = -1;
    EXPECT_TRUE (shelltest::pumpUntil ([&]
                                       {
                                           heardUntilStored = tuner->sampleClock.get() - clockAtClose;
                                           return storedGroups() == 1;
                                       },
                                       20000))
        << "the open group was never stored";
    EXPECT_LT (heardUntilStored, (std::int64_t) (0.5 * shelltest::jackRate)) << "the group was not stored when the session closed";

    // The tone ends before the program wakes: heard on after the wake-up, it would be a new
    // group, stored at the quit if the machine is slow enough to let it grow long.
    client.close();
    app->resumed();

    DatabaseAfterQuit db (quit());
    ASSERT_EQ (db.number ("SELECT COUNT(*) FROM tunegroup_history"), 1.0);
    EXPECT_EQ (db.number ("SELECT note FROM note_history"), 69.0);
    EXPECT_GT (db.number ("SELECT active_duration FROM tunegroup_history"), 2.5);
}
