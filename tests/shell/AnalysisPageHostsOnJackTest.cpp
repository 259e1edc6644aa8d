// The analysis page in every place the real program shows it (the Analysis tab, a detached
// analysis window, a pane of a split-layout window), on a private JACK server with a tone in
// the program's first input: each page follows the tone and keeps its visible scrolling
// display in the listening chain once, a hidden page keeps none there, and the pages come back
// after the server goes and returns, after a suspend and resume, and from a settings file
// with values out of range.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/AudioDeviceCallbackChain.h"
#include "app/SettingsStore.h"
#include "app/ZVConfig.h"
#include "pages/analysis/AnalysisPage.h"
#include "shell/AnalysisWindow.h"
#include "shell/CustomLayoutPane.h"
#include "shell/CustomLayoutView.h"
#include "shell/CustomLayoutWindow.h"
#include "shell/MainComponent.h"
#include "shell/MainWindow.h"

#include "ApplicationOnJackFixture.h"
#include "ShellTestSupport.h"
#include "support/ChainCount.h"
#include "support/TestSignals.h"

#include <functional>

using shelltest::pumpUntil;

namespace
{
using zvtest::timesInChain;

template <typename Kind>
juce::Array<Kind*> componentsUnder (juce::Component& root)
{
    juce::Array<Kind*> found;
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        if (auto* kind = dynamic_cast<Kind*> (&c))
            found.add (kind);
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (root);
    return found;
}

template <typename Kind>
juce::Array<Kind*> allOnDesktop()
{
    juce::Array<Kind*> found;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* kind = dynamic_cast<Kind*> (desktop.getComponent (i)))
            found.add (kind);
    return found;
}

template <typename Kind>
Kind* onDesktop()
{
    return allOnDesktop<Kind>().getFirst();
}

/** The scrolling display a plot type shows, or nullptr for the plots without one. */
AudioLiveScrollingDisplay* visibleScroller (AnalysisPage& page)
{
    switch (page.getPlotType())
    {
        case AnalysisPage::waveformPlot: return &page.getWaveformScroller();
        case AnalysisPage::staffPlot:    return &page.getStaffScroller();
        default:                         return nullptr;
    }
}

struct Host
{
    const char* name;
    AnalysisPage* page;
    bool readoutRows;   // the tab and a window show the note; a pane goes without
};

class AnalysisPageHostsOnJack : public shelltest::ApplicationOnJack
{
protected:
    void TearDown() override
    {
        input.close();
        shelltest::ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }

    void launch (const char* homeName)
    {
        Launch how = engineAndDeviceLaunch (homeName);
        how.savesRateAndBlockSize = true;
        startApplication (how);
        ASSERT_FALSE (HasFatalFailure());
        ASSERT_NE (state->liveTuner, nullptr);
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
    }

    AudioDeviceCallbackChain& chain()
    {
        auto* c = state->actionBridge->getListeningChain();
        EXPECT_NE (c, nullptr);
        return *c;
    }

    /** Plays a looped tone into the program's input, connecting afresh (a reopened device
        is a new client with new ports). */
    void play (double hz)
    {
        input.close();
        input.setPlayback (zvtest::TestSignals::loopedTone (hz), true);
        ASSERT_TRUE (input.open());
        ASSERT_TRUE (input.connect ("zvin:out", "Zorventa:in_1"));
    }

    /** The tab's page shown, a detached window on the waveform and a split-layout window whose
        pane shows the note staff. */
    std::vector<Host> showThreeHosts()
    {
        main->getTabs().setCurrentTabIndex (MainComponent::analysisTab);
        auto* tabPage = main->getAnalysisPage();
        EXPECT_TRUE (pumpUntil ([&] { return tabPage->isShowing(); }, 10000));

        main->openAnalysisWindow (AnalysisPage::waveformPlot);
        auto* window = onDesktop<AnalysisWindow>();
        EXPECT_NE (window, nullptr);

        main->openCustomLayoutWindow();
        auto* layoutWindow = onDesktop<CustomLayoutWindow>();
        EXPECT_NE (layoutWindow, nullptr);
        if (window == nullptr || layoutWindow == nullptr)
            return {};

        juce::Array<CustomLayoutView::Pane*> panes;
        EXPECT_TRUE (pumpUntil ([&] { panes = componentsUnder<CustomLayoutView::Pane> (*layoutWindow);
                                      return ! panes.isEmpty() && panes.getFirst()->isShowing(); }, 10000));
        if (panes.isEmpty())
            return {};
        panes.getFirst()->setDisplay (6 + AnalysisPage::staffPlot);
        const auto panePages = componentsUnder<AnalysisPage> (*layoutWindow);
        EXPECT_EQ (panePages.size(), 1);
        if (panePages.size() != 1)
            return {};

        return { { "tab", tabPage, true }, { "window", window->page, true }, { "pane", panePages.getFirst(), false } };
    }

    /** Each host's visible display is in the chain once and the other one is not; its
        read-outs reach the note. */
    void expectFollowing (const std::vector<Host>& hosts, float note, const char* noteName)
    {
        for (const auto& h : hosts)
        {
            SCOPED_TRACE (h.name);
            ASSERT_TRUE (h.page->isShowing());
            auto* shown = visibleScroller (*h.page);
            ASSERT_NE (shown, nullptr);
            auto* other = shown == &h.page->getWaveformScroller() ? &h.page->getStaffScroller() : &h.page->getWaveformScroller();
            EXPECT_TRUE (pumpUntil ([&] { return timesInChain (chain(), shown) == 1; }, 10000))
                << "in the chain " << timesInChain (chain(), shown) << " times";
            EXPECT_EQ (timesInChain (chain(), other), 0);
            EXPECT_TRUE (shown->isActive());
            EXPECT_TRUE (h.page->isPageTimerRunning());
            // The target style keeps the note it shows (a pane shows no note name).
            if (h.page->tunerStyle == 1)
            {
                EXPECT_TRUE (pumpUntil ([&] { return std::abs (h.page->getLastShownNote() - note) < 0.5f; }, 15000))
                    << "the page shows " << h.page->getLastShownNote();
            }
            if (h.readoutRows)
            {
                EXPECT_TRUE (pumpUntil ([&] { return h.page->getNoteNameLabel().getText() == noteName; }, 10000))
                    << h.page->getNoteNameLabel().getText();
            }
        }
    }

    void expectOutOfTheChain (AnalysisPage& page)
    {
        EXPECT_EQ (timesInChain (chain(), &page.getWaveformScroller()), 0);
        EXPECT_EQ (timesInChain (chain(), &page.getStaffScroller()), 0);
        EXPECT_FALSE (page.getWaveformScroller().isActive());
        EXPECT_FALSE (page.getStaffScroller().isActive());
        EXPECT_FALSE (page.isPageTimerRunning());
    }

    zvtest::JackTestClient input { "zvin" };
};
} // namespace

TEST_F (AnalysisPageHostsOnJack, EveryHostFollowsTheToneAndComesBackAfterTheServerAndASuspend)
{
    launch ("analysis-hosts");
    ASSERT_FALSE (HasFatalFailure());
    const auto hosts = showThreeHosts();
    ASSERT_EQ (hosts.size(), 3u);

    play (440.0);
    ASSERT_FALSE (HasFatalFailure());
    expectFollowing (hosts, 69.0f, "A");

    // Another tab hides the tab's page: out of the chain; the others keep listening.
    main->getTabs().setCurrentTabIndex (MainComponent::tunerTab);
    ASSERT_TRUE (pumpUntil ([&] { return ! hosts[0].page->isShowing(); }, 5000));
    expectOutOfTheChain (*hosts[0].page);
    expectFollowing ({ hosts[1], hosts[2] }, 69.0f, "A");
    main->getTabs().setCurrentTabIndex (MainComponent::analysisTab);
    ASSERT_TRUE (pumpUntil ([&] { return hosts[0].page->isShowing(); }, 5000));

    // The server goes and comes back: the pages follow the next tone.
    restartTheServer (input);
    ASSERT_FALSE (HasFatalFailure());
    play (329.63);
    ASSERT_FALSE (HasFatalFailure());
    expectFollowing (hosts, 64.0f, "E");

    // A suspend (with nothing that keeps the sound) closes the device and takes every
    // display out; the wake-up reopens it and puts them back.
    app->suspended();
    for (const auto& h : hosts)
    {
        SCOPED_TRACE (h.name);
        ASSERT_TRUE (pumpUntil ([&] { return timesInChain (chain(), visibleScroller (*h.page)) == 0; }, 10000));
        expectOutOfTheChain (*h.page);
    }

    app->resumed();
    ASSERT_TRUE (zvtest::JackTestClient::waitUntil ([&] { return state->actionBridge->isAudioDeviceRunning(); }, 60000));
    play (440.0);
    ASSERT_FALSE (HasFatalFailure());
    expectFollowing (hosts, 69.0f, "A");
}

TEST_F (AnalysisPageHostsOnJack, SettingsOutOfRangeStartOnTheAnalysisTabWithClampedValues)
{
    // Written before the start, as a hand-edited or damaged file would hold them.
    {
        const auto dir = shelltest::useScratchHome (zvtest::testScratch(), "analysis-odd-settings").getChildFile (".config/Zorventa");
        ASSERT_TRUE (dir.createDirectory());
        ZVConfig odd;
        odd.last_used_page = MainComponent::analysisTab;
        odd.show_active_plot = -7;
        odd.clef_mode = 42;
        odd.analysis_page_tuner_style = 9;
        odd.waveform_timespan = 1.0e9;
        odd.waveform_ampscale = -3.0;
        odd.pitch_plot_size = 17;
        odd.staff_color_mode = -2;
        odd.damp_mode = 12;
        odd.skill_mode_string = 99;
        odd.string_damp_mode = -5;
        odd.mainWindowLayout.analysisWindows.push_back ({ -3, 80, 80, 520, 640, false });
        ASSERT_TRUE (SettingsStore (dir).saveConfig (odd));
    }
    keepHome = true;
    launch ("analysis-odd-settings");
    ASSERT_FALSE (HasFatalFailure());
    ASSERT_EQ (state->config.show_active_plot, -7) << "the file was not read";

    auto* page = main->getAnalysisPage();
    ASSERT_NE (page, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return page->isShowing(); }, 10000)) << "the program did not start on the Analysis tab";
    EXPECT_EQ (page->getPlotType(), AnalysisPage::waveformPlot);
    EXPECT_EQ (page->getClefChooser().getSelectedIndex(), 4);
    EXPECT_DOUBLE_EQ (page->getTimeSpanSlider().getValue(), page->getTimeSpanSlider().getMaximum());
    EXPECT_LE (page->getWaveformScroller().getTimeSpan(), 35.5f);
    EXPECT_DOUBLE_EQ (page->getAmpScaleSlider().getValue(), page->getAmpScaleSlider().getMinimum());

    play (440.0);
    ASSERT_FALSE (HasFatalFailure());
    // The bar style (the highest there is) reads the tone.
    expectFollowing ({ { "tab", page, true } }, 69.0f, "A");
    EXPECT_EQ (page->tunerStyle, 2);

    // The stored window comes back on a plot there is; a new one listens too.
    const auto restored = allOnDesktop<AnalysisWindow>();
    ASSERT_EQ (restored.size(), 1) << "the stored analysis window was not reopened";
    EXPECT_EQ (restored[0]->page->getPlotType(), AnalysisPage::waveformPlot);
    main->openAnalysisWindow (AnalysisPage::staffPlot);
    const auto windows = allOnDesktop<AnalysisWindow>();
    ASSERT_EQ (windows.size(), 2);
    const auto* opened = windows[0] == restored[0] ? windows[1] : windows[0];
    expectFollowing ({ { "stored window", restored[0]->page, true }, { "new window", opened->page, true } }, 69.0f, "A");
}
