// What the practice-streaks panel costs in the real program on a private JACK server, started
// as a musician starts it over a busy year of practice ending today ("Every Launch"): the time
// from the main window showing to the panel's figures, and the CPU of the whole test process
// (from /proc) with the panel greeting, its circle breathing, against the panel closed.
// Run by benchmarks/program/streaks_panel_cpu.sh; not an end-to-end check.

#include "ApplicationOnJackFixture.h"
#include "StatsYearData.h"
#include "app/SettingsFile.h"
#include "app/SettingsStore.h"
#include "pages/stats/StreaksOnboardView.h"
#include "shell/MainWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
/** utime + stime of every thread of this process, in clock ticks. */
juce::int64 processCpuTicks()
{
    const auto fields = juce::StringArray::fromTokens (juce::File ("/proc/self/stat").loadFileAsString().fromLastOccurrenceOf (")", false, false), " ", "");
    return fields[12].getLargeIntValue() + fields[13].getLargeIntValue();
}
} // namespace

class StreaksPanelFigures : public shelltest::ApplicationOnJack
{
protected:
    void TearDown() override
    {
        shelltest::ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }
};

TEST_F (StreaksPanelFigures, DISABLED_CpuAndTimeToFigures)
{
    const auto seconds = juce::jmax (1, juce::String (std::getenv ("ZV_LIVE_SECONDS")).getIntValue());
    constexpr const char* homeName = "streaks-panel-figures";

    const auto year = StatsYearData::file();
    ASSERT_TRUE (year.existsAsFile());
    home = shelltest::useScratchHome (zvtest::testScratch(), homeName);
    const auto data = home.getChildFile (".config/Zorventa");
    ASSERT_TRUE (data.createDirectory());
    ASSERT_TRUE (year.copyFileTo (data.getChildFile (".stats.db")));
    ZVConfig settings;
    settings.show_streaks_mode = 1;
    ASSERT_TRUE (SettingsFile::write (*settings.writeToXml(), data.getChildFile (SettingsStore::configFileName)));
    keepHome = true;

    // Both moments are taken while the launch is polled, before the program counts as up.
    double shownAt = 0.0, figuresAt = 0.0;
    auto launch = instrumentLaunch (homeName);
    launch.ready = [up = launch.ready, &shownAt, &figuresAt]
    {
        auto* m = AppState::getInstance()->mainComponent;
        const double t = juce::Time::getMillisecondCounterHiRes();

        if (shownAt == 0.0 && m != nullptr && m->isShowing())
            shownAt = t;

        if (auto* panel = m != nullptr ? m->getStreaksPanel() : nullptr; panel != nullptr && figuresAt == 0.0
            && panel->getLabel (StreaksOnboardView::Item::bestValue).getText().isNotEmpty())
            figuresAt = t;

        return figuresAt > 0.0 && up();
    };
    launch.readyTimeoutMs = 180000;
    startApplication (launch);
    ASSERT_FALSE (HasFatalFailure());
    ASSERT_TRUE (shelltest::waitForStartupPage (*main));

    auto* window = app->getMainWindow();
    ASSERT_NE (window, nullptr);
    window->setSize (1280, 800);
    auto* panel = main->getStreaksPanel();
    ASSERT_NE (panel, nullptr);

    const auto ticksPerSecond = (double) sysconf (_SC_CLK_TCK);
    const auto measureCpu = [&]
    {
        const auto c0 = processCpuTicks();
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        shelltest::pump (seconds * 1000);
        const auto elapsed = (juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0;
        return 100.0 * (double) (processCpuTicks() - c0) / ticksPerSecond / elapsed;
    };

    shelltest::pump (1000);
    const auto showing = measureCpu();
    const auto best = panel->getLabel (StreaksOnboardView::Item::bestValue).getText();

    main->showStreaksOnboarding (false, false, false);
    shelltest::pump (1000);
    const auto closed = measureCpu();

    std::printf ("streaks panel| heavy year (%d days x %d sessions), window %d x %d, %d s each, %% of one core (program and JACK client threads):\n",
                 StatsYearData::days, StatsYearData::sessionsPerDay, window->getWidth(), window->getHeight(), seconds);
    std::printf ("streaks panel| %-40s %8.1f\n", "panel showing (circle breathing)", showing);
    std::printf ("streaks panel| %-40s %8.1f\n", "panel closed (tuner tab)", closed);
    std::printf ("streaks panel| %-40s %8.1f\n", "difference", showing - closed);
    std::printf ("streaks panel| window showing to figures (%s): %.0f ms\n", best.toRawUTF8(), figuresAt - shownAt);
}
