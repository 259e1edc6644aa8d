// The real program ended by SIGKILL, as a crash, a lost display or a vanished sound server
// ends it: the next start finds the settings changed a few seconds before and the practice
// time up to its last commit.
//
// The program runs as a process of its own beside a private JACK server, in a scratch home;
// the settings are changed from outside, through the X server (xdotool), as a user changes
// them.

#include "app/SettingsFile.h"
#include "app/SettingsStore.h"
#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"

#include "ShellTestSupport.h"
#include "support/JackDeviceState.h"
#include "support/JackTestServer.h"
#include "support/TestScratch.h"

#include <sqlite3.h>

#include <functional>
#include <map>

#include <signal.h>

namespace
{
/** Looks until the condition holds or timeoutMs have passed; returns the condition. */
bool lookUntil (const std::function<bool()>& condition, int timeoutMs)
{
    for (const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
         ! condition() && juce::Time::getMillisecondCounter() < deadline;)
        juce::Thread::sleep (100);

    return condition();
}

/** The real program, started with the environment of the test (its scratch home). */
class ProgramProcess
{
public:
    ~ProgramProcess() { (void) process.kill(); }

    /** Starts it and waits for its main window; false when none shows within the time. */
    bool start()
    {
        if (! process.start (juce::File (ZV_BINARY_DIR "/Zorventa").getFullPathName(), 0))
            return false;

        const bool found = lookUntil ([this]
                                      {
                                          window = shelltest::outputOf ({ "xdotool", "search", "--onlyvisible", "--name", "^ZV Tuner$" })
                                                       .upToFirstOccurrenceOf ("\n", false, false).trim();
                                          return window.isNotEmpty() || ! process.isRunning();
                                      },
                                      30000);
        shown = juce::Time::getMillisecondCounterHiRes();
        return found && window.isNotEmpty();
    }

    /** Seconds since the main window showed. */
    double secondsSinceShown() const  { return (juce::Time::getMillisecondCounterHiRes() - shown) / 1000.0; }

    juce::Rectangle<int> windowBounds() const
    {
        std::map<juce::String, int> values;

        for (auto& line : juce::StringArray::fromLines (shelltest::outputOf ({ "xdotool", "getwindowgeometry", "--shell", window })))
            values[line.upToFirstOccurrenceOf ("=", false, false)] = line.fromFirstOccurrenceOf ("=", false, false).getIntValue();

        return { values["X"], values["Y"], values["WIDTH"], values["HEIGHT"] };
    }

    void resizeWindow (int width, int height) const
    {
        (void) shelltest::outputOf ({ "xdotool", "windowsize", "--sync", window, juce::String (width), juce::String (height) });
    }

    /** A left click at a point of the window, by the X server's pointer. */
    void click (juce::Point<int> at) const
    {
        (void) shelltest::outputOf ({ "xdotool", "mousemove", "--sync", "--window", window, juce::String (at.x), juce::String (at.y),
                           "click", "1" });
    }

    juce::ChildProcess process;
    juce::String window;
    double shown = 0.0;
};

/** The stored sessions: their number and their summed duration (-1 when unreadable). */
std::pair<int, double> storedSessions (const juce::File& data)
{
    const auto file = data.getChildFile (".stats.db");
    if (! file.existsAsFile())
        return { 0, -1.0 };

    SqliteConnection connection;
    if (connection.open (file.getFullPathName().toStdString(), true) != SQLITE_OK)
        return { 0, -1.0 };

    SqliteStatement s;
    if (s.prepare (connection.get(), "SELECT COUNT(*), TOTAL(duration) FROM sessions") != SQLITE_OK || s.step() != SQLITE_ROW)
        return { 0, -1.0 };

    return { (int) s.columnDouble (0), s.columnDouble (1) };
}

/** The main window's size as ".config.xml" holds it, and its last page. */
struct SavedConfig
{
    int width = -1, height = -1, page = -1;

    explicit SavedConfig (const juce::File& file)
    {
        const auto config = SettingsFile::read (file);
        if (config == nullptr)
            return;

        page = config->getIntAttribute ("last_used_page", -1);
        const auto* layout = SettingsFile::findChild (*config, "WindowLayout");
        if (const auto* bounds = layout != nullptr ? SettingsFile::findChild (*layout, "MainWindowBounds") : nullptr)
        {
            width = bounds->getIntAttribute ("width");
            height = bounds->getIntAttribute ("height");
        }
    }
};
} // namespace

TEST (KilledProgram, KeepsTheSettingsChangedSecondsBeforeAndThePracticeTimeUpToItsLastCommit)
{
    const auto home = shelltest::useScratchHome (zvtest::testScratch(), "killed-home");
    const auto data = home.getChildFile (".config/Zorventa");
    const auto configFile = data.getChildFile (SettingsStore::configFileName);

    zvtest::JackTestServer jack;
    ASSERT_TRUE (jack.start (48000, 1024)) << jack.getLastError();
    ASSERT_TRUE (zvtest::saveJackDeviceState (home));

    // Changes are written within a few seconds; the running session's time at least every
    // half minute (with the time a loaded machine takes on top).
    constexpr int settingsDeadlineMs = 10000;
    constexpr double commitSeconds = 30.0, slackSeconds = 10.0;

    std::pair<int, double> killed;
    {
        ProgramProcess first;
        ASSERT_TRUE (first.start());

        first.resizeWindow (520, 700);
        ASSERT_EQ (first.windowBounds().getWidth(), 520);
        EXPECT_TRUE (lookUntil ([&] { const SavedConfig saved (configFile); return saved.width == 520 && saved.height == 700; },
                                settingsDeadlineMs))
            << "the new window size was not written";

        // The metronome tab, the fourth of the six along the window's bottom edge.
        const auto bounds = first.windowBounds();
        first.click ({ bounds.getWidth() * 7 / 12, bounds.getHeight() - 25 });
        EXPECT_TRUE (lookUntil ([&] { return SavedConfig (configFile).page == 3; }, settingsDeadlineMs))
            << "the chosen page was not written";

        // Killed once the session has been committed with some time in it.
        ASSERT_TRUE (lookUntil ([&] { return storedSessions (data).second >= 20.0; }, (int) (1000.0 * (commitSeconds * 2 + slackSeconds))))
            << "the running session's time was never stored";

        ASSERT_TRUE (first.process.isRunning());
        const double ranFor = first.secondsSinceShown();
        ASSERT_TRUE (first.process.kill());
        (void) first.process.waitForProcessToFinish (10000);

        killed = storedSessions (data);
        EXPECT_EQ (killed.first, 1);
        EXPECT_GE (killed.second, ranFor - commitSeconds - slackSeconds);
        EXPECT_LE (killed.second, ranFor + 1.0);
    }

    // Every settings file of a quit is there, whole.
    for (auto* name : { SettingsStore::prefsFileName, SettingsStore::configFileName, SettingsStore::metronomePresetsFileName,
                        SettingsStore::dronePresetsFileName, ".stats_prefs.xml" })
        EXPECT_NE (SettingsFile::read (data.getChildFile (name)), nullptr) << name;

    // The next start shows the window as it was left and adds a session of its own.
    {
        ProgramProcess second;
        ASSERT_TRUE (second.start());
        EXPECT_TRUE (lookUntil ([&] { return second.windowBounds().getWidth() == 520 && second.windowBounds().getHeight() == 700; },
                                10000))
            << second.windowBounds().toString();

        ASSERT_TRUE (lookUntil ([&] { return storedSessions (data).first == 2; }, 20000));
        const int pid = shelltest::outputOf ({ "xdotool", "getwindowpid", second.window }).trim().getIntValue();
        ASSERT_GT (pid, 0);
        ::kill (pid, SIGTERM);
        EXPECT_TRUE (second.process.waitForProcessToFinish (15000));
    }

    const auto after = storedSessions (data);
    EXPECT_EQ (after.first, 2);
    EXPECT_GT (after.second, killed.second);
}
