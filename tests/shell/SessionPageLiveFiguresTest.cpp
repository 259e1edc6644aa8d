// What the "Tuning Activity" page costs while a voice sings into the real program on a private
// JACK server: the CPU of the whole test process (the program and the JACK client of the test,
// from /proc) with the page open on the running session, against the metronome tab in front
// with the page closed (the tuner listens on there, and its tuning groups are still written).
// Run by benchmarks/program/session_page_live.sh; not an end-to-end check.

#include "app/stats/StatsManager.h"
#include "pages/stats/SessionPage.h"
#include "shell/StatsChoiceItemData.h"
#include "shell/MainWindow.h"
#include "widgets/GenericItemChooser.h"

#include "ApplicationOnJackFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
/** A sung A4 held for six seconds under a 5 Hz vibrato of 8 cents, then two seconds of breath;
    looped, the tuner ends a tuning group in every breath and the store writes it, so the live
    page reloads as it would while someone practises. */
juce::AudioBuffer<float> sungA4WithBreaths()
{
    const double rate = shelltest::jackRate, twoPi = juce::MathConstants<double>::twoPi;
    const int length = 8 * shelltest::jackRate, sung = 6 * shelltest::jackRate, edge = shelltest::jackRate / 20;
    juce::AudioBuffer<float> tone (1, length);
    tone.clear();
    double phase = 0.0;

    for (int i = 0; i < sung; ++i)
    {
        const double envelope = juce::jmin (1.0, (double) juce::jmin (i, sung - 1 - i) / (double) edge);
        tone.setSample (0, i, (float) (envelope * (0.3 * std::sin (phase) + 0.12 * std::sin (2 * phase)
                                                   + 0.06 * std::sin (3 * phase) + 0.03 * std::sin (4 * phase))));
        phase += twoPi * 440.0 * std::pow (2.0, 0.08 / 12.0 * std::sin (twoPi * 5.0 * i / rate)) / rate;
    }
    return tone;
}

/** utime + stime of every thread of this process, in clock ticks. */
juce::int64 processCpuTicks()
{
    const auto fields = juce::StringArray::fromTokens (juce::File ("/proc/self/stat").loadFileAsString().fromLastOccurrenceOf (")", false, false), " ", "");
    return fields[12].getLargeIntValue() + fields[13].getLargeIntValue();
}

int rowOf (GenericItemChooser& chooser, int choice)
{
    for (int i = 0; i < chooser.getItems().size(); ++i)
        if (auto* data = dynamic_cast<StatsChoiceItemData*> (chooser.getItem (i).userData.get()); data != nullptr && data->choice == choice)
            return i;

    return -1;
}
} // namespace

class SessionPageLive : public shelltest::ApplicationOnJack
{
};

TEST_F (SessionPageLive, DISABLED_LiveFigures)
{
    const auto seconds = juce::jmax (1, juce::String (std::getenv ("ZV_LIVE_SECONDS")).getIntValue());
    startApplication (engineAndDeviceLaunch ("session-page-live"));
    ASSERT_FALSE (HasFatalFailure());
    ASSERT_TRUE (shelltest::waitForStartupPage (*main));

    client.setPlayback (sungA4WithBreaths(), true);
    ASSERT_TRUE (client.connect ("zvtest:out", "Zorventa:in_1"));

    auto* window = app->getMainWindow();
    ASSERT_NE (window, nullptr);
    window->setSize (1280, 800);
    auto* bridge = state->actionBridge;
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return bridge->getSessionStart() > 0.0; }, 10000)) << "no practice session started";

    const auto ticksPerSecond = (double) sysconf (_SC_CLK_TCK);
    const auto measureCpu = [&]
    {
        const auto c0 = processCpuTicks();
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        shelltest::pump (seconds * 1000);
        const auto elapsed = (juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0;
        return 100.0 * (double) (processCpuTicks() - c0) / ticksPerSecond / elapsed;
    };

    main->getTabs().setCurrentTabIndex (MainComponent::metroTab);
    shelltest::pump (1000);
    const auto closed = measureCpu();

    // As the practice-timer menu's "Show Current Session" does.
    GenericItemChooser menu (ViewContext::program(), MainComponent::makePracticeTimerMenuItems (false, false));
    main->practiceTimerMenuItemChosen (&menu, rowOf (menu, StatsChoiceItemData::showCurrentSession));
    auto* page = main->getSessionPage();
    ASSERT_NE (page, nullptr);
    auto& view = page->getContentView();
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return page->isShowing() && page->getAlpha() == 1.0f && ! view.isLoading(); }, 10000));
    ASSERT_TRUE (view.isLive());

    // The figures mean something only while the read-out follows the voice.
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return ! view.getLivePitchBar().idle && view.getLiveCentsLabel().getText().isNotEmpty(); }, 10000))
        << "the live read-out does not follow the tone";
    const auto groupsBefore = state->statsManager != nullptr ? state->statsManager->getWrittenGroupCount() : 0;
    const auto open = measureCpu();
    const auto groupsAfter = state->statsManager != nullptr ? state->statsManager->getWrittenGroupCount() : 0;

    std::printf ("session page| sung A4 with vibrato (6 s, then 2 s of breath), window %d x %d, %d s each, %% of one core (program and JACK client threads):\n",
                 window->getWidth(), window->getHeight(), seconds);
    std::printf ("session page| %-40s %8.1f\n", "metronome tab in front, page closed", closed);
    std::printf ("session page| %-40s %8.1f\n", "session page open, live", open);
    std::printf ("session page| tuning groups written while open: %lld\n", (long long) (groupsAfter - groupsBefore));
}
