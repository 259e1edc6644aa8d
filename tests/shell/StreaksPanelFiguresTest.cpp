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
#include "support/PumpUntil.h"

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
    auto seconds = juce::jmax (1, juce::String (std::getenv ("ZV_LIVE_SECONDS")).getIntValue());
    constexpr const char* homeName = "streaks-panel-figures";

    const auto year = StatsYearData::file();
    ASSERT_TRUE (year.existsAsFile());
    home = shelltest::useScratchHome (zvtest::testScratch(), homeName);
    const auto data = home.getChildFile (".config/Zorventa");
    ASSERT_TRUE (data.createDirectory());
    const auto database = data.getChildFile (".stats.db");
    ASSERT_TRUE (year.copyFileTo (database));

    ZVConfig settings;
    settings.show_streaks_mode = 1;
    ASSERT_TRUE (SettingsFile::write (*settings.writeToXml(), data.getChildFile (SettingsStore::configFileName)));
    keepHome = true;

    // The window's first showing is taken while the launch is polled; the figures may come
    // before the program counts as up, or after.
    double shownAt = 0.0, figuresAt = 0.0;
    const auto hasYear = [&figuresAt]
    {
        auto* m = AppState::getInstance()->mainComponent;
        auto* panel = m != nullptr ? m->getStreaksPanel() : nullptr;

        // The year's streak, not the zero of a query made before the store had opened.
        if (panel != nullptr && figuresAt == 0.0)
        {
            const auto best = panel->getLabel (StreaksOnboardView::Item::bestValue).getText();

            if (best == StreaksOnboardView::streakDaysText (StatsYearData::days)
                || best == StreaksOnboardView::streakDaysText (StatsYearData::days + 1))
                figuresAt = juce::Time::getMillisecondCounterHiRes();
        }

        return figuresAt > 0.0;
    };
    auto launch = instrumentLaunch (homeName);
    launch.ready = [up = launch.ready, &shownAt, hasYear]
    {
        auto* m = AppState::getInstance()->mainComponent;

        if (shownAt == 0.0 && m != nullptr && m->isShowing())
            shownAt = juce::Time::getMillisecondCounterHiRes();

        hasYear();
        return up();
    };
    startApplication (launch);
    ASSERT_FALSE (HasFatalFailure());
    ASSERT_TRUE (shelltest::waitForStartupPage (*main));
    auto* panel = main->getStreaksPanel();
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (zvtest::pumpUntil (hasYear, 120000)) << panel->getLabel (StreaksOnboardView::Item::bestValue).getText();

    auto* window = app->getMainWindow();
    ASSERT_NE (window, nullptr);
    window->setSize (1280, 800);

    const auto ticksPerSecond = (double) sysconf (_SC_CLK_TCK);
    const auto measureCpu = [&]
    {
        const auto c0 = processCpuTicks();
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        shelltest::pump (seconds * 1000);
        const auto elapsed = (juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0;
        return 100.0 * (double) (processCpuTicks() - c0) / ticksPerSecond / elapsed;
    };

    // The store's worker first builds its daily note sums of the year; that is not the panel.
    panel->setAnimate (false);
    const auto settleSeconds = seconds;
    seconds = 2;
    const bool settled = zvtest::pumpUntil ([&] { return measureCpu() < 30.0; }, 240000);
    seconds = settleSeconds;

    const auto best = panel->getLabel (StreaksOnboardView::Item::bestValue).getText();
    const auto still = measureCpu();
    panel->setAnimate (true);
    shelltest::pump (1000);
    const auto showing = measureCpu();

    main->showStreaksOnboarding (false, false, false);
    shelltest::pump (1000);
    const auto closed = measureCpu();

    std::printf ("streaks panel| heavy year (%d days x %d sessions), window %d x %d, %d s each, %% of one core (program and JACK client threads):\n",
                 StatsYearData::days, StatsYearData::sessionsPerDay, window->getWidth(), window->getHeight(), seconds);
    std::printf ("streaks panel| %-40s %8.1f\n", "panel showing (circle breathing)", showing);
    std::printf ("streaks panel| %-40s %8.1f\n", "panel showing, circle still", still);
    std::printf ("streaks panel| %-40s %8.1f\n", "panel closed (tuner tab)", closed);
    std::printf ("streaks panel| %-40s %8.1f\n", "difference", showing - closed);
    std::printf ("streaks panel| store's worker settled before measuring: %s\n", settled ? "yes" : "no (figures include it)");
    std::printf ("streaks panel| window showing to figures (%s): %.0f ms\n", best.toRawUTF8(), figuresAt - shownAt);
}
