// What the analysis page costs while a voice sings into the real program on a private JACK
// server: the CPU of the whole test process (the program and the JACK client of the test, from
// /proc) with each plot in front under each tuner style, and with the metronome tab in front
// instead. Run by benchmarks/program/analysis_live.sh; not an end-to-end check.

#include "pages/analysis/AnalysisPage.h"
#include "shell/MainWindow.h"

#include "ApplicationOnJackFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
/** A sung A4: a voice-like tone with a 5 Hz vibrato of 6 cents, four seconds that loop
    without a jump in phase. */
juce::AudioBuffer<float> sungA4()
{
    const double rate = shelltest::jackRate, twoPi = juce::MathConstants<double>::twoPi;
    const int length = 4 * shelltest::jackRate;
    std::vector<double> phases ((size_t) length);
    double phase = 0.0;

    for (int i = 0; i < length; ++i)
    {
        phases[(size_t) i] = phase;
        phase += twoPi * 440.0 * std::pow (2.0, 0.06 / 12.0 * std::sin (twoPi * 5.0 * i / rate)) / rate;
    }

    // Scaled to a whole number of cycles, so the loop's seam is inaudible.
    const double scale = std::round (phase / twoPi) * twoPi / phase;
    juce::AudioBuffer<float> tone (1, length);

    for (int i = 0; i < length; ++i)
    {
        const double p = phases[(size_t) i] * scale;
        tone.setSample (0, i, (float) (0.3 * std::sin (p) + 0.15 * std::sin (2 * p) + 0.08 * std::sin (3 * p) + 0.04 * std::sin (4 * p)));
    }
    return tone;
}

/** utime + stime of every thread of this process, in clock ticks. */
juce::int64 processCpuTicks()
{
    const auto fields = juce::StringArray::fromTokens (juce::File ("/proc/self/stat").loadFileAsString().fromLastOccurrenceOf (")", false, false), " ", "");
    return fields[12].getLargeIntValue() + fields[13].getLargeIntValue();
}
} // namespace

class AnalysisPageLive : public shelltest::ApplicationOnJack
{
};

TEST_F (AnalysisPageLive, DISABLED_LiveFigures)
{
    const auto seconds = juce::jmax (1, juce::String (std::getenv ("ZV_LIVE_SECONDS")).getIntValue());
    startApplication (engineAndDeviceLaunch ("analysis-live"));
    ASSERT_FALSE (HasFatalFailure());
    ASSERT_TRUE (shelltest::waitForStartupPage (*main));

    client.setPlayback (sungA4(), true);
    ASSERT_TRUE (client.connect ("zvtest:out", "Zorventa:in_1"));

    auto* window = app->getMainWindow();
    ASSERT_NE (window, nullptr);
    window->setSize (1280, 800);
    main->getTabs().setCurrentTabIndex (MainComponent::analysisTab);
    auto* page = main->getAnalysisPage();
    ASSERT_NE (page, nullptr);
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return page->isShowing(); }, 5000));

    // The figures mean something only while the tuner hears the note.
    state->config.analysis_page_tuner_style = 1;
    state->actionBridge->analysisStyleBroadcaster.sendChangeMessage();
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return page->getNoteNameLabel().getText() == "A"; }, 10000))
        << "the page shows \"" << page->getNoteNameLabel().getText() << "\", not A";

    const auto ticksPerSecond = (double) sysconf (_SC_CLK_TCK);
    const auto measureCpu = [&]
    {
        const auto c0 = processCpuTicks();
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        shelltest::pump (seconds * 1000);
        const auto elapsed = (juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0;
        return 100.0 * (double) (processCpuTicks() - c0) / ticksPerSecond / elapsed;
    };

    auto& config = state->config;
    const auto chooseStyle = [&] (int style)
    {
        // As the style chooser of the page's tuner options does.
        config.analysis_page_tuner_style = style;
        state->actionBridge->analysisStyleBroadcaster.sendChangeMessage();
    };

    const char* const rows[] = { "waveform", "spectrum", "harmonics", "staff", "interval trainer", "metronome tab in front" };
    constexpr int numPlots = 5, numStyles = 3;
    std::array<std::array<double, numStyles>, numPlots + 1> percent {};

    for (int style = 0; style < numStyles; ++style)
    {
        main->getTabs().setCurrentTabIndex (MainComponent::analysisTab);
        ASSERT_TRUE (shelltest::pumpUntil ([&] { return page->isShowing(); }, 5000));
        chooseStyle (style);

        for (int plot = 0; plot < numPlots; ++plot)
        {
            // As a choice in the page's plot chooser does.
            page->getPlotTypeChooser().itemChosen (plot);
            shelltest::pump (1000);
            ASSERT_EQ (page->getPlotType(), plot);
            percent[(size_t) plot][(size_t) style] = measureCpu();
        }

        // The tuner keeps listening with the page hidden: what the page costs is the difference.
        main->getTabs().setCurrentTabIndex (MainComponent::metroTab);
        shelltest::pump (1000);
        percent[numPlots][(size_t) style] = measureCpu();
    }

    std::printf ("analysis| sung A4 with vibrato, window %d x %d, %d s each, %% of one core (program and JACK client threads):\n",
                 window->getWidth(), window->getHeight(), seconds);
    std::printf ("analysis| %-24s %8s %8s %8s\n", "", "None", "Target", "Bar");

    for (size_t row = 0; row < percent.size(); ++row)
        std::printf ("analysis| %-24s %8.1f %8.1f %8.1f\n", rows[row], percent[row][0], percent[row][1], percent[row][2]);
}
