// The real application's help bubbles and call-outs at the edges of its main window: a bubble
// for a control near an edge shows whole with its arrow on the control, and follows it when the
// window changes size; a call-out the resized window no longer holds closes.

#include "app/AppState.h"
#include "shell/MainComponent.h"
#include "shell/MainWindow.h"
#include "shell/ZorventaTunerApplication.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tuner/TunerPage.h"
#include "widgets/PointingBubble.h"

#include "ShellTestSupport.h"
#include "support/ComponentById.h"
#include "support/PumpUntil.h"
#include "support/TestScratch.h"

namespace
{
/** The visible call-out boxes anywhere inside root. */
juce::Array<juce::CallOutBox*> callOutsIn (juce::Component& root)
{
    juce::Array<juce::CallOutBox*> boxes;
    for (auto* child : root.getChildren())
    {
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child); box != nullptr && box->isVisible())
            boxes.add (box);
        boxes.addArray (callOutsIn (*child));
    }
    return boxes;
}

/** Runs the message loop until everything posted before the call has been handled. */
bool drainPostedMessages()
{
    auto done = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([done] { *done = true; });
    return zvtest::pumpUntil ([done] { return *done; }, 20000);
}
} // namespace

class WindowEdgeBubbles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = shelltest::useScratchHome (zvtest::testScratch(), "bubbles-home");
        shelltest::initialiseGui();
        app = std::make_unique<ZorventaTunerApplication>();
        app->initialise ({});

        main = AppState::getInstance()->mainComponent;
        ASSERT_NE (main, nullptr);
        ASSERT_NE (app->getMainWindow(), nullptr);
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
        window = app->getMainWindow();
        startSize = window->getBounds();
    }

    void TearDown() override
    {
        if (app != nullptr)
        {
            app->shutdown();
            app = nullptr;
        }

        drainPostedMessages();
    }

    /** Gives the window a new size and waits until the content has taken it. */
    void resizeTo (int w, int h)
    {
        window->setSize (w, h);
        ASSERT_TRUE (zvtest::pumpUntil ([&] { return window->getWidth() == w && window->getHeight() == h
                                                      && main->getWidth() == window->getContentComponent()->getWidth(); },
                                        20000));
        drainPostedMessages();
    }

    /** A click through the main window's peer at the centre of a component inside it. */
    void click (juce::Component& target)
    {
        auto* peer = main->getPeer();
        ASSERT_NE (peer, nullptr);
        const auto pos = peer->globalToLocal (target.localPointToGlobal (target.getLocalBounds().getCentre()).toFloat());

        for (const auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 juce::ModifierKeys() })
        {
            eventTime += 50;
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos, mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    eventTime);
        }
    }

    juce::File home;
    std::unique_ptr<ZorventaTunerApplication> app;
    MainComponent* main = nullptr;
    juce::DocumentWindow* window = nullptr;
    juce::Rectangle<int> startSize;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};

TEST_F (WindowEdgeBubbles, BubblesAtTheWindowsEdgesStayWholeAndFollowTheirControlThroughResizes)
{
    main->getTabs().setCurrentTabIndex (MainComponent::tunerTab);
    drainPostedMessages();
    const juce::String text = "This button allows for selection of the instrument mode, in-tune range, and damping. "
                              "Choose the setting that best represents the instrument you are tuning.";

    struct Size { const char* name; int dw, dh; };
    const Size sizes[] { { "as started", 0, 0 }, { "wider and lower", 160, -120 }, { "narrower and taller", -60, 80 },
                         { "back to the first size", 0, 0 } };

    // The mode button sits at the page's right edge, the tuner-type button at its left.
    for (const char* id : { "modeButton", "tunermode" })
    {
        SCOPED_TRACE (id);
        auto* target = zvtest::findById (*main->getTunerPage(), id);
        ASSERT_NE (target, nullptr);
        main->showBubbleMessage (text, 60000, target, 100);

        for (const auto& size : sizes)
        {
            SCOPED_TRACE (size.name);
            resizeTo (startSize.getWidth() + size.dw, startSize.getHeight() + size.dh);

            auto* bubble = main->getCurrentBubble();
            ASSERT_NE (bubble, nullptr);
            ASSERT_TRUE (bubble->isVisible());
            auto* parent = bubble->getParentComponent();
            ASSERT_NE (parent, nullptr);
            EXPECT_TRUE (parent->getLocalBounds().contains (bubble->getBounds()))
                << bubble->getBounds().toString() << " in " << parent->getLocalBounds().toString();

            // The arrow ends on the control's outline, whichever side the bubble took.
            auto* pointing = dynamic_cast<PointingBubble*> (bubble);
            ASSERT_NE (pointing, nullptr);
            const auto tip = bubble->getPosition() + pointing->getArrowTip();
            const auto area = parent->getLocalArea (target, target->getLocalBounds());
            EXPECT_TRUE (area.expanded (1).contains (tip) && ! area.reduced (2).contains (tip))
                << tip.toString() << " for " << area.toString();
        }
    }

    // A bubble whose control leaves the screen goes with it.
    auto* target = zvtest::findById (*main->getTunerPage(), "modeButton");
    main->showBubbleMessage (text, 60000, target, 100);
    target->setVisible (false);
    EXPECT_FALSE (main->getCurrentBubble()->isVisible());
    target->setVisible (true);
}

TEST_F (WindowEdgeBubbles, ACallOutThatTheResizedWindowNoLongerHoldsCloses)
{
    main->getTabs().setCurrentTabIndex (MainComponent::soundTab);
    drainPostedMessages();
    auto* button = zvtest::findById (*main->getSoundPage(), "chooseInstrumentButton");
    ASSERT_NE (button, nullptr);
    ASSERT_TRUE (zvtest::pumpUntil ([button] { return button->isShowing(); }, 20000));

    click (*button);
    ASSERT_TRUE (zvtest::pumpUntil ([this] { return callOutsIn (*window).size() == 1; }, 20000));
    juce::Component::SafePointer<juce::CallOutBox> box (callOutsIn (*window)[0]);

    // Room enough: it stays.
    resizeTo (startSize.getWidth() + 100, startSize.getHeight() + 50);
    EXPECT_NE (box, nullptr);
    EXPECT_EQ (callOutsIn (*window).size(), 1);

    // Too low for it: it closes rather than hang out of the window.
    resizeTo (startSize.getWidth(), 360);
    EXPECT_TRUE (zvtest::pumpUntil ([&box] { return box == nullptr || ! box->isVisible(); }, 20000));

    for (auto* left : callOutsIn (*window))
        EXPECT_TRUE (window->getLocalBounds().contains (window->getLocalArea (left->getParentComponent(), left->getBounds())));
}
