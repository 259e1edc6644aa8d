// The real application started in German (chosen in the settings, then restarted) in a window
// as narrow as it may be made: every menu sits on the bar, and a click opens the last one.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/MainComponent.h"
#include "shell/MainWindow.h"
#include "shell/ZorventaTunerApplication.h"

#include "ShellTestSupport.h"
#include "support/PumpUntil.h"
#include "support/TestScratch.h"

class NarrowGermanMenuBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = shelltest::useScratchHome (zvtest::testScratch(), "narrow-german-menu-home");
        shelltest::initialiseGui();

        // Chosen once, kept in the settings, in force from the next start on.
        start();
        AppState::getInstance()->config.language_override = "de";
        AppState::getInstance()->actionBridge->saveAllSettings();
        stop();
        start();
    }

    void TearDown() override { stop(); }

    void start()
    {
        app = std::make_unique<ZorventaTunerApplication>();
        app->initialise ({});
        main = AppState::getInstance()->mainComponent;
        ASSERT_NE (main, nullptr);
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
    }

    void stop()
    {
        if (app == nullptr)
            return;

        app->shutdown();
        app = nullptr;
        main = nullptr;
        auto done = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([done] { *done = true; });
        zvtest::pumpUntil ([done] { return *done; }, 20000);
    }

    /** A mouse event through the main window's peer, at a point of MainComponent. */
    void mouse (juce::Point<int> p, bool buttonDown)
    {
        auto* peer = main->getPeer();
        ASSERT_NE (peer, nullptr);
        const auto pos = peer->globalToLocal (main->localPointToGlobal (p).toFloat());
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos,
                                buttonDown ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                eventTime += 100);
    }

    juce::File home;
    std::unique_ptr<ZorventaTunerApplication> app;
    MainComponent* main = nullptr;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};

TEST_F (NarrowGermanMenuBar, EveryMenuSitsOnTheBarAndTheLastOneOpens)
{
    // The narrowest the window may be made.
    app->getMainWindow()->setSize (320, 600);
    ASSERT_TRUE (zvtest::pumpUntil ([this] { return main->getWidth() == app->getMainWindow()->getWidth(); }, 20000));
    ASSERT_EQ (main->getWidth(), 320);

    auto* bar = main->getMenuBar();
    ASSERT_NE (bar, nullptr);
    ASSERT_EQ (app->getMenuBarNames()[5], "Hilfe");
    ASSERT_TRUE (zvtest::pumpUntil ([bar] { return bar->getNumChildComponents() == 6; }, 20000));

    for (auto* item : bar->getChildren())
        EXPECT_TRUE (bar->getLocalBounds().contains (item->getBounds()))
            << item->getTitle() << " at " << item->getBounds().toString() << " on a bar " << bar->getWidth() << " wide";

    // A press on "Hilfe" opens its menu in a window of its own.
    auto& desktop = juce::Desktop::getInstance();
    const int windows = desktop.getNumComponents();
    const auto centre = main->getLocalPoint (bar, bar->getChildComponent (5)->getBounds().getCentre());
    mouse (centre, false);
    mouse (centre, true);
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return desktop.getNumComponents() > windows; }, 10000)) << "no menu opened";
    mouse (centre, false);
    juce::PopupMenu::dismissAllActiveMenus();
}
