// The analysis page over a real engine on a private JACK server: the page, or the window
// that holds it, going while one of its call-outs is open leaves no box, no listener of the
// page and no display in the listening chain behind; and a page shown before the engine
// exists joins the chain once the engine comes up.

#include "AnalysisPageFixture.h"

#include "app/AudioDeviceCallbackChain.h"
#include "support/ChainCount.h"
#include "support/JackDeviceState.h"
#include "support/JackTestServer.h"

#include <functional>

namespace
{
using zvtest::timesInChain;

/** Every call-out box anywhere on the desktop. */
int callOutsOnDesktop()
{
    int n = 0;
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        if (dynamic_cast<juce::CallOutBox*> (&c) != nullptr)
            ++n;
        for (auto* child : c.getChildren())
            walk (*child);
    };
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        walk (*desktop.getComponent (i));
    return n;
}

class AnalysisPageOnJack : public analysispage::PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        ASSERT_TRUE (server.start (48000, 256)) << server.getLastError().toStdString();
    }

    void TearDown() override
    {
        PageFixture::TearDown();
        pagetest::pump (50);   // boxes dismissed by the teardown go
        server.stop();
    }

    /** The controller with its engine on the server's device, in AppState. */
    void startEngine()
    {
        auto* state = AppState::getInstance();
        bridge = std::make_unique<ActionBridge> (*state);
        state->actionBridge = bridge.get();
        bridge->setKeptDeviceState (zvtest::jackDeviceState());
        bridge->createEngine();
        ASSERT_TRUE (bridge->isAudioDeviceRunning()) << "the JACK device does not run";
        ASSERT_NE (bridge->getListeningChain(), nullptr);
    }

    AudioDeviceCallbackChain& chain()  { return *bridge->getListeningChain(); }

    zvtest::JackTestServer server;
};

struct CallOut
{
    const char* name;
    std::function<void (AnalysisPage&, pagetest::TestWindow&)> open;
    std::function<juce::Component* (AnalysisPage&)> box;
};

const CallOut callOuts[] {
    { "plot menu", [] (AnalysisPage& page, pagetest::TestWindow&) { page.showPlotConfigMenu(); },
      [] (AnalysisPage& page) -> juce::Component* { return page.getOpenCallOut(); } },
    { "mode view", [] (AnalysisPage& page, pagetest::TestWindow& w) { w.click (page.getModeButton()); },
      [] (AnalysisPage& page) -> juce::Component* { return page.getOpenCallOut(); } },
    { "transposition chooser",
      [] (AnalysisPage& page, pagetest::TestWindow& w) { w.clickAt (page.getReferenceArea().getCentre()); },
      [] (AnalysisPage& page) -> juce::Component* { return page.getOpenCallOut(); } },
    { "temperament pop-up", [] (AnalysisPage& page, pagetest::TestWindow&) { page.temperamentClicked(); },
      [] (AnalysisPage& page) -> juce::Component* { return page.getOpenCallOut(); } },
    { "tuner options", [] (AnalysisPage& page, pagetest::TestWindow&) { page.getTunerOptionView().showTargetOptions (true); },
      [] (AnalysisPage& page) -> juce::Component* { return page.getTunerOptionView().getCallOut(); } },
};
} // namespace

TEST_F (AnalysisPageOnJack, ThePageOrItsWindowGoingWithACallOutOpenLeavesNothingBehind)
{
    startEngine();
    ASSERT_FALSE (HasFatalFailure());
    config().shown_temp_tip = true;
    config().tap_switch_temperament = false;
    config().analysis_page_tuner_style = 1;   // the target style has the options button

    for (const bool windowFirst : { false, true })
    {
        for (const auto& c : callOuts)
        {
            SCOPED_TRACE (juce::String (c.name) + (windowFirst ? ", the window first" : ", the page first"));
            auto& page = showPage();
            pagetest::pump (100);
            const juce::AudioIODeviceCallback* wave = &page.getWaveformScroller();
            const juce::AudioIODeviceCallback* staff = &page.getStaffScroller();
            ASSERT_EQ (timesInChain (chain(), wave), 1);

            c.open (page, *pageWindow);
            ASSERT_TRUE (pagetest::pumpUntil ([&] { return c.box (page) != nullptr && c.box (page)->isShowing(); }, 3000))
                << "the call-out did not open";
            juce::Component::SafePointer<juce::Component> box (c.box (page));
            juce::Component::SafePointer<GenericItemChooser> menu (page.getPlotConfigMenu());

            if (windowFirst)
            {
                pageWindow.reset();
                EXPECT_EQ (timesInChain (chain(), wave), 0);
                pagetest::pump (30);
            }

            shownPage.reset();
            pageWindow.reset();
            EXPECT_EQ (timesInChain (chain(), wave), 0);
            EXPECT_EQ (timesInChain (chain(), staff), 0);

            // A choice still reaching a menu that outlived its page must not reach the page.
            if (menu != nullptr)
            {
                juce::SparseSet<int> rows;
                menu->getSelectedRows (rows);
                if (! rows.isEmpty())
                    menu->returnKeyPressed (rows[0]);
            }

            // The shared broadcasters the page listened to send on without it.
            AppState::getInstance()->pitchSettingsBroadcaster.sendChangeMessage();
            AppState::getInstance()->suspendedBroadcaster.sendChangeMessage();
            bridge->analysisStyleBroadcaster.sendChangeMessage();

            EXPECT_TRUE (pagetest::pumpUntil ([&] { return box == nullptr && callOutsOnDesktop() == 0; }, 3000))
                << "a call-out outlived its page";
        }
    }
}

TEST_F (AnalysisPageOnJack, APageShownBeforeTheEngineJoinsTheChainWhenTheEngineComesUp)
{
    // A split-layout pane made at start-up: no controller yet.
    for (const bool header : { true, false })
    {
        SCOPED_TRACE (header ? "with the header" : "a pane");
        auto& page = showPage (1000, 760, header, false);
        page.setPlotType (AnalysisPage::staffPlot);
        page.refreshDisplays();
        pagetest::pump (120);
        ASSERT_TRUE (page.isPageTimerRunning());

        startEngine();
        ASSERT_FALSE (HasFatalFailure());
        EXPECT_TRUE (pagetest::pumpUntil ([&] { return timesInChain (chain(), &page.getStaffScroller()) == 1; }, 3000))
            << "the shown page never joined the chain";
        EXPECT_TRUE (page.getStaffScroller().isActive());
        EXPECT_EQ (timesInChain (chain(), &page.getWaveformScroller()), 0);

        // From then on it runs as any page made after the engine: ticks keep it in once.
        pagetest::pump (200);
        EXPECT_EQ (timesInChain (chain(), &page.getStaffScroller()), 1);
        page.setVisible (false);
        EXPECT_EQ (timesInChain (chain(), &page.getStaffScroller()), 0);

        PageFixture::TearDown();
        PageFixture::SetUp();
    }
}
