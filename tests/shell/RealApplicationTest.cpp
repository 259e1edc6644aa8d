// The real application object under the test run's X display: its main window, menus,
// commands, key presses sent from outside the process (xdotool), mouse events through the
// window's peer, detached page windows and dropped files.

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/AnalysisWindow.h"
#include "shell/CustomTabbedComponent.h"
#include "shell/CustomTooltipWindow.h"
#include "shell/MainComponent.h"
#include "shell/MainWindow.h"
#include "shell/MetronomeWindow.h"
#include "shell/PlayFilesWindow.h"
#include "shell/PreferencesWindow.h"
#include "shell/SoundWindow.h"
#include "shell/SwipeOutMixerView.h"
#include "pages/tuner/TunerTypeChooser.h"
#include "shell/TunerWindow.h"
#include "shell/ZorventaTunerApplication.h"
#include "pages/metronome/MetTypeChooser.h"
#include "pages/metronome/MetronomePage.h"
#include "pages/tonegen/ToneControlHooks.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tonegen/TonePlayTypeChooser.h"
#include "pages/tuner/TunerPage.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/ImageSpinner.h"

#include "ShellTestSupport.h"

#include <cstdlib>
#include "support/PumpUntil.h"
#include "support/TestScratch.h"

namespace
{
/** Long enough for any step on a loaded or instrumented build. */
constexpr int deadlineMs = 10000;

using shelltest::runWhilePumping;
using zvtest::pumpPostedMessages;
using zvtest::pumpUntil;

/** Notes when the key press reaches the component it listens to, before the component or
    its parents act on it, and passes the press on. */
struct KeyPressSeen final : juce::KeyListener
{
    explicit KeyPressSeen (juce::KeyPress k) : key (k) {}

    bool keyPressed (const juce::KeyPress& pressed, juce::Component*) override
    {
        // Once set, the flag stays set, so a different key that arrives after the awaited one does
        // not undo it.
        seen = seen || pressed == key;
        return false;
    }

    const juce::KeyPress key;
    bool seen = false;
};

/** The call-out box among the window's children, or nullptr. */
juce::CallOutBox* findCallOut (juce::Component& window)
{
    // Looks at direct children only, which is enough for a call-out box that was given this window
    // as its parent.
    for (auto* child : window.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            return box;

    return nullptr;
}

/** A showing component with a tooltip that is the topmost one at its own centre, or nullptr. */
juce::Component* findUncoveredTipOwner (juce::Component& root, juce::Component& c)
{
    // Checks a component before its children. The hit test has to return the component itself, so
    // a control whose centre is covered by a child or by something in front is passed over and the
    // search goes on below it.
    if (auto* client = dynamic_cast<juce::TooltipClient*> (&c); client != nullptr && c.isShowing()
                                                                 && client->getTooltip().isNotEmpty()
                                                                 && root.getComponentAt (root.getLocalPoint (&c, c.getLocalBounds().getCentre())) == &c)
        return &c;

    for (auto* child : c.getChildren())
        if (auto* found = findUncoveredTipOwner (root, *child))
            return found;

    return nullptr;
}

// A copy of what the tests need from a menu item. Menus are mostly built as temporaries in these
// tests and are gone before the lines are looked at, so nothing here may point back into one.
struct MenuLine
{
    juce::String text;
    bool enabled = true, ticked = false, separator = false, submenu = false;
};

std::vector<MenuLine> linesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuLine> lines;

    // The iterator stays on this level; an item with a sub-menu is only flagged, and a test that
    // wants its entries iterates that sub-menu separately.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();
        lines.push_back ({ item.text, item.isEnabled, item.isTicked, item.isSeparator, item.subMenu != nullptr });
    }

    return lines;
}

// Writes separators as "|", so a comparison with an expected list covers the grouping of the items
// as well as their texts.
juce::StringArray textsOf (const juce::PopupMenu& menu)
{
    juce::StringArray texts;

    for (auto& line : linesOf (menu))
        texts.add (line.separator ? "|" : line.text);

    return texts;
}
} // namespace

/** One run of the application in a scratch home folder, started as the framework starts it
    and shut down as it shuts it down. */
class RealApplication : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scratch home has to be in place before the application object exists, so that
        // start-up already works in it and not in the home of whoever runs the tests.
        home = shelltest::useScratchHome (zvtest::testScratch(), "app-home");

        shelltest::initialiseGui();
        app = std::make_unique<ZorventaTunerApplication>();
        // No framework main loop runs here. After this call, timers, posted messages and window
        // events are handled only while a test pumps them.
        app->initialise ({});

        // Not owned here: the application holds the main component, so this pointer must not be
        // used after shutdown.
        main = AppState::getInstance()->mainComponent;
        // A failed assertion in SetUp skips the test body but TearDown still runs, so the
        // application is shut down in that case too.
        ASSERT_NE (main, nullptr);
        ASSERT_NE (app->getMainWindow(), nullptr);
        ASSERT_TRUE (pumpUntil ([this] { return app->getMainWindow()->isShowing(); }, deadlineMs)) << "the main window shows";

        if (waitForStartupTab)
        {
            ASSERT_TRUE (shelltest::waitForStartupPage (*main, deadlineMs));
        }
    }

    /** Set by tests that look at the start-up itself. */
    bool waitForStartupTab = true;

    void TearDown() override
    {
        // A test may already have shut the application down itself; it then leaves the pointer
        // empty, and a second shutdown is avoided here.
        if (app != nullptr)
        {
            app->shutdown();
            app = nullptr;
        }

        // Delivered now, these messages cannot arrive in the middle of the next test, which starts
        // an application of its own in the same process.
        EXPECT_TRUE (pumpPostedMessages (deadlineMs)) << "what the shutdown posted is delivered";
    }

    juce::ApplicationCommandManager& commands() { return app->getCommandManager(); }

    // The command runs before invokeDirectly returns, because the second argument asks for no
    // delay. What it posted is delivered afterwards, so callers can check the final state on the
    // next line.
    void invoke (juce::CommandID id)
    {
        EXPECT_TRUE (commands().invokeDirectly (id, false)) << "command " << id;
        EXPECT_TRUE (pumpPostedMessages (deadlineMs));
    }

    // Asks the command's target for the name now, since names change with the state: "Open Target
    // Tuner in new window" becomes "Close Target Tuner window" once detached. A command without a
    // target gives an empty string.
    juce::String commandName (juce::CommandID id)
    {
        commands().commandStatusChanged();
        juce::ApplicationCommandInfo info (id);
        if (auto* target = commands().getTargetForCommand (id, info))
            target->getCommandInfo (id, info);
        return info.shortName;
    }

    /** A mouse event through the main window's peer, at a point of MainComponent. */
    void mouse (juce::Point<int> p, bool buttonDown)
    {
        auto* peer = main->getPeer();
        ASSERT_NE (peer, nullptr);
        // Goes by way of screen coordinates, because MainComponent need not begin at the origin of
        // the window that owns the peer.
        const auto pos = peer->globalToLocal (main->localPointToGlobal (p).toFloat());
        // The events carry a clock of their own that advances 50 ms for each, so a gesture has the
        // same time stamps however slow the machine is. The five events of a drag span 200 ms.
        eventTime += 50;
        // There is no separate press or release call: the framework infers them when the button
        // state differs from that of the event before.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos,
                                buttonDown ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                eventTime);
    }

    // Moves to the start without a button, presses, passes the midpoint, reaches the end and
    // releases there. From y 120 to y 300 the events lie at 120, 120, 210, 300 and 300.
    void drag (juce::Point<int> from, juce::Point<int> to)
    {
        mouse (from, false);
        mouse (from, true);
        mouse (from + (to - from) / 2, true);
        mouse (to, true);
        mouse (to, false);
    }

    void clickTab (int index)
    {
        auto* button = main->getTabs().getTabbedButtonBar().getTabButton (index);
        ASSERT_NE (button, nullptr);
        // mouse() takes points of MainComponent, so the centre of the button has to be converted
        // from the button's own coordinates.
        const auto centre = main->getLocalPoint (button, button->getLocalBounds().getCentre());

        // Moving there first puts the mouse over the tab button before the press, as a real mouse
        // would be.
        mouse (centre, false);
        mouse (centre, true);
        mouse (centre, false);
        EXPECT_TRUE (pumpPostedMessages (deadlineMs)) << "what the click posted is delivered";
    }

    /** Brings the main window to the front with the keyboard focus; false if the focus did not
        arrive in time. */
    bool focusMainWindow()
    {
        auto* window = app->getMainWindow();
        window->toFront (true);
        // Asking for the front is not enough: the window system grants the focus later, through
        // events that have to be pumped.
        return pumpUntil ([window] { return focusedWindow() == window; }, deadlineMs);
    }

    /** The window that holds the keyboard focus. */
    static juce::Component* focusedWindow()
    {
        // There may be no focused component at all, for instance while the focus is changing
        // hands; the result is then nullptr and compares unequal to any window.
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr ? focused->getTopLevelComponent() : nullptr;
    }

    juce::File home;
    std::unique_ptr<ZorventaTunerApplication> app;
    MainComponent* main = nullptr;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};

/** The application straight after start-up, before the last page is restored. */
class RealApplicationStartUp : public RealApplication
{
protected:
    // The constructor runs before SetUp, which is where the flag is read. Setting it in the test
    // body would be too late.
    RealApplicationStartUp() { waitForStartupTab = false; }
};

TEST_F (RealApplicationStartUp, StartsWithSixTabsIconsAboveTheTextAndTheLastPageAfterHalfASecond)
{
    auto& tabs = main->getTabs();
    EXPECT_EQ (tabs.getTabNames(), (juce::StringArray { "Tuner", "Sound", "Analysis", "Metro", "Custom", "Prefs" }));
    EXPECT_EQ (tabs.getCurrentTabIndex(), 0);
    EXPECT_EQ (tabs.getTabBarDepth(), 50);

    for (int i = 0; i < tabs.getNumTabs(); ++i)
    {
        auto* button = tabs.getTabbedButtonBar().getTabButton (i);
        auto* icon = dynamic_cast<juce::ImageComponent*> (button->getExtraComponent());
        ASSERT_NE (icon, nullptr) << "tab " << i;
        EXPECT_EQ (icon->getHeight(), 32);
        // Tests the icon's top edge against the middle of the tab; the check on the text area
        // below makes sure that the two do not overlap.
        EXPECT_LT (icon->getY(), button->getHeight() / 2) << "the icon sits above the text";
        auto* custom = dynamic_cast<MainComponent::CustomTabbedComponent::CustomTabBarButton*> (button);
        ASSERT_NE (custom, nullptr);
        EXPECT_GE (custom->getTextAreaBelowIcon().getY(), icon->getBottom());
        EXPECT_EQ (custom->getTextAreaBelowIcon().getWidth(), button->getWidth()) << "the text keeps the tab's width";
        EXPECT_EQ (button->getAlpha(), 1.0f);
    }

    // Timer 0 restores the last page; changes before it are not recorded. (On a machine so
    // busy that start-up outlasted the half second, the timer has run already.)
    if (main->isStartupTabPending())
    {
        // Page 3 is stored and tab 2 is then chosen by code. If that change were recorded, the
        // timer would bring back 2 instead of 3. The message loop does not run between the check
        // above and the tab change, so the timer cannot come in between.
        AppState::getInstance()->config.last_used_page = 3;
        tabs.setCurrentTabIndex (2);
        EXPECT_EQ (AppState::getInstance()->config.last_used_page, 3);
        EXPECT_TRUE (shelltest::waitForStartupPage (*main, deadlineMs));
        EXPECT_EQ (tabs.getCurrentTabIndex(), 3);
    }
    EXPECT_FALSE (main->isStartupTabPending());

    // The counterpart to the check above: with the start-up page restored, the same kind of change
    // is written to the configuration.
    tabs.setCurrentTabIndex (1);
    EXPECT_EQ (AppState::getInstance()->config.last_used_page, 1) << "after start-up every change is stored";
    EXPECT_NE (main->getTooltipWindow(), nullptr) << "the tooltip window exists from the first timer tick";
}

TEST_F (RealApplication, TheTooltipWindowsTimerSleepsOnceTheWindowIsMade)
{
    // The window is made by the timer itself, so the test first waits for it and then asks whether
    // the timer has stopped.
    ASSERT_TRUE (pumpUntil ([this] { return main->getTooltipWindow() != nullptr; }, deadlineMs));
    EXPECT_FALSE (main->isTimerRunning (MainComponent::tooltipWindowTimer)) << "nothing is left for it to do";
}

TEST_F (RealApplication, TheTooltipPollSleepsWhileTheMouseRestsAndATipStillShowsAfterAMove)
{
    ASSERT_TRUE (pumpUntil ([this] { return main->getTooltipWindow() != nullptr; }, deadlineMs));
    auto* tooltip = main->getTooltipWindow();

    // The page the program starts on comes up after a moment (later on a busy machine), and
    // would cover the control chosen below.
    ASSERT_TRUE (pumpUntil ([this] { return ! main->isStartupTabPending(); }, deadlineMs));

    // A bubble holds tips back; one may come up at any time while the program starts.
    const auto noBubble = [this]
    {
        // Hides whatever bubble is up at the moment. A later one needs another call, which is why
        // the wait for the tip repeats it.
        if (auto* bubble = main->getCurrentBubble())
            bubble->setVisible (false);
    };

    noBubble();
    EXPECT_TRUE (pumpUntil ([tooltip] { return ! tooltip->isPolling(); }, deadlineMs)) << "the mouse rests";
    // The framework's tooltip window inherits its timer privately, so only a C-style cast reaches
    // that base from outside.
    EXPECT_FALSE (((juce::Timer&) *tooltip).isTimerRunning()) << "the framework's own poll stays stopped";

    // The control must be the topmost one at its centre, since the mouse is sent to that point and
    // would otherwise land on whatever covers it.
    auto* withTip = findUncoveredTipOwner (*main, *main);
    ASSERT_NE (withTip, nullptr);
    auto startedAt = juce::Time::getMillisecondCounter();
    const auto moveOntoTheControl = [&]
    {
        // Restarts the measurement with each move, so the delay checked below counts from the last
        // time the mouse was sent onto the control.
        startedAt = juce::Time::getMillisecondCounter();
        mouse (main->getLocalPoint (withTip, withTip->getLocalBounds().getCentre()), false);
    };
    // A child of the control under the mouse counts too.
    const auto isUnderTheMouse = [withTip]
    {
        auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
        return under != nullptr && (under == withTip || withTip->isParentOf (under));
    };

    moveOntoTheControl();
    EXPECT_TRUE (tooltip->isPolling()) << "a move wakes it";

    // Something the program shows late (on a busy machine) may come between the mouse and the
    // control; the mouse then goes onto it again, as a user's would.
    ASSERT_TRUE (pumpUntil ([&]
    {
        noBubble();
        // Moves only when the mouse is no longer on the control. Moving on every pass would reset
        // startedAt again and again, and the measured delay would mean nothing.
        if (! isUnderTheMouse())
            moveOntoTheControl();
        return tooltip->isVisible();
    }, deadlineMs)) << "the tip shows (polling: " << tooltip->isPolling() << ", tip: \"" << tooltip->getTipFor (*withTip)
                    << "\", under the mouse: " << isUnderTheMouse() << ")";
    // The framework times the delay on its approximate millisecond counter, which may lag the
    // exact one by a few milliseconds.
    EXPECT_GE (juce::Time::getMillisecondCounter() - startedAt + 50, (juce::uint32) MainComponent::CustomTooltipWindow::tipDelayMs)
        << "after its delay";
    // Asks for both conditions in one pass, so that a tip seen at one moment and polling seen at
    // another do not add up to a success.
    EXPECT_TRUE (pumpUntil ([tooltip] { return tooltip->isVisible() && tooltip->isPolling(); }, 1000))
        << "awake while the tip shows";
}

TEST_F (RealApplicationStartUp, TheWindowShowsItsFirstFrameBeforeTheEngineIsBuilt)
{
    auto* bridge = AppState::getInstance()->actionBridge;
    ASSERT_NE (bridge, nullptr);
    // The bridge exists from start-up but its engine does not yet, so the two must not be taken
    // for one; the test would prove nothing if the engine were there already.
    EXPECT_FALSE (bridge->isEngineCreated());

    // A see-through layer over the window notes whether the engine was there at its first frame.
    struct FrameWitness : juce::Component
    {
        // Lets mouse events through, so the layer does not change how the window behaves while it
        // watches.
        explicit FrameWitness (ActionBridge& b) : bridge (b) { setInterceptsMouseClicks (false, false); }
        void paint (juce::Graphics&) override
        {
            // Only the first paint records the engine's state; later ones merely count.
            if (frames++ == 0)
                engineAtFirstFrame = bridge.isEngineCreated();
        }
        ActionBridge& bridge;
        int frames = 0;
        bool engineAtFirstFrame = false;
    } witness (*bridge);

    // Added before any message is pumped in this test and sized to the whole component, so the
    // next frame of the window also paints the witness.
    main->addAndMakeVisible (witness);
    witness.setBounds (main->getLocalBounds());
    EXPECT_TRUE (pumpUntil ([bridge] { return bridge->isEngineCreated(); }, deadlineMs));
    main->removeChildComponent (&witness);

    // Without this count the last check could pass for the wrong reason: engineAtFirstFrame starts
    // as false and would stay so if the witness were not painted.
    EXPECT_GT (witness.frames, 0);
    EXPECT_FALSE (witness.engineAtFirstFrame);
}

TEST_F (RealApplication, MenusShowTheirExactItems)
{
    EXPECT_EQ (app->getMenuBarNames(), (juce::StringArray { "File", "Edit", "View", "Sound", "Metronome", "Help" }));

    // The order is that of the menu bar, as the loop below uses one index for both. The entries
    // "|" stand for separators.
    const juce::StringArray expected[] = {
        { "Import Audio File...", "Import Presets...", "Preferences...", "Quit" },
        { "Copy", "Paste" },
        { "Save Layout...", "Load Layout", "Layout Manager...", "|", "Always Show Recording Sidebar", "|",
          "Set to Phone-like Layout (Portrait)", "Set to Phone-like Layout (Landscape)", "|",
          "Open New Custom Layout window", "Open Target Tuner in new window", "Open Pitch Wheel in new window",
          "Open Pitch Grid in new window", "Open String Tuner in new window", "Open Keyboard in new window",
          "Open Waveform/Pitch Analysis in new window", "Open Spectral Analysis in new window",
          "Open Harmonic Analysis in new window", "Open Note Staff in new window", "Open Metronome in new window" },
        { "Setup Audio Device Options...", "Choose Instrument Sound...", "|", "Record from mic input", "Record internal sounds" },
        { "Start/Stop Metronome", "Metronome Options..." },
        { "Users Guide...", "Send Feedback..." },
    };

    commands().commandStatusChanged();

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (textsOf (app->getMenuForIndex (i, {})), expected[i]) << "menu " << i;

    // Copy and Paste have no preset editor to act on; both record commands can start a recording.
    for (int menu : { 1, 3, 4 })
        for (auto& line : linesOf (app->getMenuForIndex (menu, {})))
        {
            if (line.text == "Copy" || line.text == "Paste")
            {
                EXPECT_FALSE (line.enabled) << line.text;
            }
            else if (line.text == "Record from mic input" || line.text == "Record internal sounds")
            {
                EXPECT_TRUE (line.enabled) << line.text;
            }
        }

    // Separators take up places in this list: 0 is "Save Layout...", 1 "Load Layout", 2 "Layout
    // Manager...", 3 a separator and 4 "Always Show Recording Sidebar".
    const auto view = linesOf (app->getMenuForIndex (2, {}));
    EXPECT_TRUE (view[1].submenu);
    EXPECT_FALSE (view[1].enabled) << "no layout stored yet";
    EXPECT_TRUE (view[4].ticked) << "the sidebar setting is on by default";

    // Key presses shown in the menus.
    EXPECT_EQ (commands().getKeyMappings()->getKeyPressesAssignedToCommand (ZorventaTunerApplication::preferencesCmd)[0],
               juce::KeyPress (',', juce::ModifierKeys::commandModifier, 0));
    // On Linux the framework's command modifier is Ctrl, so this is the Ctrl+C that the key press
    // test sends from outside.
    EXPECT_EQ (commands().getKeyMappings()->getKeyPressesAssignedToCommand (ZorventaTunerApplication::copyCmd)[0],
               juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 0));
    // Recording has no shortcut, so it can be started from the menu without the risk of a stray
    // key doing it.
    EXPECT_TRUE (commands().getKeyMappings()->getKeyPressesAssignedToCommand (ZorventaTunerApplication::recordMicCmd).isEmpty());
}

TEST_F (RealApplication, TabMenusListTheCommandsOfTheirPages)
{
    // Reads the names from the live commands. They are the "Open ..." forms here because nothing
    // has been detached yet.
    auto namesOf = [this] (int tab)
    {
        juce::StringArray names;
        for (auto id : MainComponent::getTabMenuCommands (tab))
            names.add (commandName (id));
        return names;
    };

    EXPECT_EQ (namesOf (0), (juce::StringArray { "Open Target Tuner in new window", "Open String Tuner in new window" }));
    EXPECT_EQ (namesOf (1), (juce::StringArray { "Open Pitch Wheel in new window", "Open Pitch Grid in new window",
                                                 "Open Keyboard in new window" }));
    EXPECT_EQ (namesOf (2).size(), 4);
    EXPECT_EQ (namesOf (3), (juce::StringArray { "Open Metronome in new window" }));
    EXPECT_TRUE (namesOf (4).isEmpty());
    EXPECT_TRUE (namesOf (5).isEmpty());

    // A right click on Prefs opens the preferences window as a left click does.
    main->tabButtonClicked (5, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    EXPECT_NE (main->getPreferencesWindow(), nullptr);
}

TEST_F (RealApplication, KeyPressesFromOutsideReachTheCommands)
{
    auto* window = app->getMainWindow();
    // The external tool takes the X window id as a plain number. The handle comes as a pointer,
    // hence the two casts before it is printed.
    const auto id = juce::String ((juce::uint64) (juce::pointer_sized_uint) window->getPeer()->getNativeHandle());

    // Each press goes to the main window's focused component; once it has arrived, what the
    // command posted is delivered.
    auto sendKey = [&] (const char* key, juce::KeyPress expected)
    {
        // The X server's input focus and the framework's own keyboard focus are two things. The
        // tool sets the first; the next line waits until the framework agrees.
        runWhilePumping ({ "xdotool", "windowfocus", "--sync", id });
        ASSERT_TRUE (focusMainWindow());
        // Carrying out the command can remove the component that had the focus. The safe pointer
        // then becomes null, and the listener is taken off below only if the component still
        // exists.
        juce::Component::SafePointer<juce::Component> target (juce::Component::getCurrentlyFocusedComponent());
        ASSERT_NE (target, nullptr);
        KeyPressSeen listener (expected);
        target->addKeyListener (&listener);
        // The exit code says only that the key was sent. Its arrival is a separate event, which
        // the following wait looks for.
        EXPECT_EQ (runWhilePumping ({ "xdotool", "key", "--clearmodifiers", key }), 0);
        EXPECT_TRUE (pumpUntil ([&] { return listener.seen; }, deadlineMs)) << key << " arrives";
        // The listener is local to this lambda, so a component that lives on must not keep its
        // address.
        if (target != nullptr)
            target->removeKeyListener (&listener);
        EXPECT_TRUE (pumpPostedMessages (deadlineMs));
    };

    // A text character of 0 matches any in the framework's comparison, so the press is recognised
    // by key and modifier whatever character the X server attaches.
    const juce::KeyPress ctrlComma (',', juce::ModifierKeys::ctrlModifier, 0);
    sendKey ("ctrl+comma", ctrlComma);
    ASSERT_NE (main->getPreferencesWindow(), nullptr) << "Ctrl+, detaches the preferences into their window";
    EXPECT_FALSE (MainComponent::isPreferencesAttached());
    auto* first = main->getPreferencesWindow();

    sendKey ("ctrl+comma", ctrlComma);
    // Comparing the pointer with the first window shows that the repeated command neither closed
    // the window nor opened another.
    EXPECT_EQ (main->getPreferencesWindow(), first) << "a second Ctrl+, brings the same window forward";
    EXPECT_TRUE (pumpUntil ([&] { return focusedWindow() == first; }, deadlineMs));

    // Ctrl+C has nothing to copy: nothing changes.
    sendKey ("ctrl+c", juce::KeyPress ('c', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_EQ (main->getPreferencesWindow(), first);
}

TEST_F (RealApplication, DetachingAndAttachingMovesPagesBetweenTabsAndWindows)
{
    auto& tabs = main->getTabs();
    auto& bar = tabs.getTabbedButtonBar();

    // Target tuner: the command's name follows the state; the tab stays at full strength
    // while the string tuner is still attached.
    invoke (MainComponent::toggleTunerWindowCmd);
    ASSERT_NE (main->getTunerWindow(), nullptr);
    // One command both opens and closes the window, so its name has to be read again after each
    // use.
    EXPECT_EQ (commandName (MainComponent::toggleTunerWindowCmd), "Close Target Tuner window");
    EXPECT_EQ (bar.getTabButton (0)->getAlpha(), 1.0f);
    EXPECT_TRUE (main->hasDetachedWindows());

    // The target tuner leaves the Tuner tab for the next one even though the string tuner
    // is still there. Detaching the string tuner too dims the tab.
    EXPECT_EQ (tabs.getCurrentTabIndex(), 1);
    // Goes back to the Tuner tab, so the second detaching also starts from a page that is showing
    // and has to leave it.
    tabs.setCurrentTabIndex (0);
    invoke (MainComponent::toggleStringTunerWindowCmd);
    // Allows a small tolerance because the framework keeps a component's alpha in eight bits,
    // where 0.5 has no exact value.
    EXPECT_NEAR (bar.getTabButton (0)->getAlpha(), 0.5f, 0.01f);
    EXPECT_EQ (tabs.getCurrentTabIndex(), 1);

    // Attaching one of the two tuner pages is enough to bring the tab back to full strength,
    // although the string tuner is still in its window.
    invoke (MainComponent::toggleTunerWindowCmd);
    EXPECT_EQ (main->getTunerWindow(), nullptr);
    EXPECT_EQ (commandName (MainComponent::toggleTunerWindowCmd), "Open Target Tuner in new window");
    EXPECT_EQ (bar.getTabButton (0)->getAlpha(), 1.0f);

    // The metronome page itself moves into its window and back.
    auto* page = main->getMetronomePage();
    tabs.setCurrentTabIndex (3);
    invoke (MainComponent::toggleMetronomeWindowCmd);
    ASSERT_NE (main->getMetronomeWindow(), nullptr);
    EXPECT_EQ (main->getMetronomeWindow()->getContentComponent(), page);
    EXPECT_NE (tabs.getCurrentTabIndex(), 3);
    EXPECT_NEAR (bar.getTabButton (3)->getAlpha(), 0.5f, 0.01f);

    // Its close button stores the bounds and attaches the page again.
    main->getMetronomeWindow()->setBounds (150, 120, 420, 480);
    main->getMetronomeWindow()->closeButtonPressed();
    // Closing does not remove the window at once; it goes while the messages are pumped, so the
    // checks on the attached page wait for that.
    EXPECT_TRUE (pumpUntil ([this] { return main->getMetronomeWindow() == nullptr; }, deadlineMs));
    EXPECT_TRUE (MainComponent::isMetronomeAttached());
    EXPECT_EQ (page->getParentComponent(), tabs.getTabContentComponent (3));
    EXPECT_EQ (AppState::getInstance()->config.mainWindowLayout.metronomeWindow.left, 150);
    EXPECT_EQ (bar.getTabButton (3)->getAlpha(), 1.0f);
}

TEST_F (RealApplication, DetachingSoundModesKeepsTheSoundPageOnAnAttachedMode)
{
    auto& tabs = main->getTabs();
    auto& config = AppState::getInstance()->config;
    tabs.setCurrentTabIndex (1);
    // Fixes the starting mode, because the modes expected below follow from it: wheel detached
    // gives the grid, then grid detached gives the keyboard.
    main->setSoundPlayType (tonePlayWheel);

    invoke (MainComponent::togglePitchWheelWindowCmd);
    EXPECT_EQ (tabs.getCurrentTabIndex(), 2) << "the search starts after the Sound tab";
    EXPECT_EQ (config.tone_play_type, (int) tonePlayGrid);
    EXPECT_EQ (main->getSoundPage()->getPlayType(), (int) tonePlayGrid);
    ASSERT_NE (main->getPitchWheelWindow(), nullptr);
    // The window keeps the mode it was opened for, even though the Sound page has moved on to the
    // grid.
    EXPECT_EQ (main->getPitchWheelWindow()->getPlayType(), (int) tonePlayWheel);

    invoke (MainComponent::togglePitchGridWindowCmd);
    EXPECT_EQ (config.tone_play_type, (int) tonePlayKeyboard);
    invoke (MainComponent::toggleKeyboardWindowCmd);
    EXPECT_EQ (config.tone_play_type, (int) tonePlayWheel) << "no mode left: the pitch wheel";
    EXPECT_NEAR (tabs.getTabbedButtonBar().getTabButton (1)->getAlpha(), 0.5f, 0.01f);

    // Attaching the grid again shows it; a click on the dimmed Sound tab still opens its chooser.
    invoke (MainComponent::togglePitchGridWindowCmd);
    EXPECT_EQ (config.tone_play_type, (int) tonePlayGrid);

    // Closes the remaining wheel and keyboard windows in one call, and without any waiting: the
    // pointers are checked straight after it.
    main->attachAllPages();
    EXPECT_FALSE (main->hasDetachedWindows());
    EXPECT_EQ (main->getPitchWheelWindow(), nullptr);
    EXPECT_EQ (main->getKeyboardWindow(), nullptr);
}

TEST_F (RealApplication, NextAvailableTabSkipsDetachedPages)
{
    // A reference to the live settings, which findNextAvailableTab reads. The flags alone decide
    // the answer, so no window has to be opened for the cases.
    auto& layout = AppState::getInstance()->config.mainWindowLayout;

    struct Case { bool tuner, strings, wheel, grid, keys, metro; int from, expected; const char* what; };
    // The search runs upward, wraps after Prefs and does not stop at Custom or Prefs. From 2 with
    // the metronome detached it passes 3, 4 and 5 and ends at 0. With everything detached it comes
    // all the way round to 2 again.
    const Case cases[] = {
        { true, true, true, true, true, true, 0, 1, "everything attached: the next tab" },
        { true, true, false, false, false, true, 0, 2, "no Sound mode: Analysis" },
        { false, false, true, true, true, true, 5, 1, "no tuner: from Prefs to Sound" },
        { true, true, true, true, true, false, 2, 0, "metronome detached: past Custom and Prefs to Tuner" },
        { false, false, false, false, false, false, 2, 2, "only Analysis is always there" },
    };

    for (auto& c : cases)
    {
        layout.tunerWindow.attached = c.tuner;
        layout.soundStringWindow.attached = c.strings;
        layout.soundWheelWindow.attached = c.wheel;
        layout.soundGridWindow.attached = c.grid;
        layout.soundKeysWindow.attached = c.keys;
        layout.metronomeWindow.attached = c.metro;
        EXPECT_EQ (MainComponent::findNextAvailableTab (c.from), c.expected) << c.what;
    }

    // The flags were changed without any window being opened or closed, so they go back to the
    // defaults before the shutdown works with them.
    layout = WindowLayoutState();
}

TEST_F (RealApplication, ExtraWindowsOpenCloseAndAreSaved)
{
    invoke (MainComponent::openWaveformAnalysisCmd);
    invoke (MainComponent::openNoteStaffCmd);
    invoke (MainComponent::openCustomLayoutWindowCmd);
    ASSERT_EQ (main->getNumAnalysisWindows(), 2);
    // Analysis windows are numbered in the order they were opened, so index 1 is the note staff
    // and index 0 the waveform.
    EXPECT_EQ (main->getAnalysisWindow (1)->getPlotType(), 3);
    EXPECT_EQ (main->getAnalysisWindow (0)->getBounds().getWidth(), 500);

    WindowLayoutState saved;
    main->saveWindowStates (saved);
    EXPECT_EQ (saved.analysisWindows.size(), 2u);
    EXPECT_EQ (saved.customLayoutWindows.size(), 1u);

    main->getAnalysisWindow (0)->closeButtonPressed();
    EXPECT_TRUE (pumpUntil ([this] { return main->getNumAnalysisWindows() == 1; }, deadlineMs));
    // The same object is filled a second time. It held two entries before, so the count of one
    // shows that saving replaces the list rather than adding to it.
    main->saveWindowStates (saved);
    EXPECT_EQ (saved.analysisWindows.size(), 1u);

    // Custom-layout windows do not count as detached pages.
    main->closeWindow (main->getAnalysisWindow (0));
    EXPECT_FALSE (main->hasDetachedWindows());
    EXPECT_EQ (main->getNumCustomLayoutWindows(), 1);

    // A component that is not one of the shell's windows must leave the windows alone; closing
    // goes by identity.
    juce::Component stranger;
    main->closeWindow (&stranger);
    EXPECT_EQ (main->getNumCustomLayoutWindows(), 1);
}

TEST_F (RealApplication, SaveLayoutDialogStoresUniqueNamesForTheLoadMenu)
{
    // Answers the open dialog with its suggested name. A failing assertion inside ends only this
    // lambda, so the test goes on with the checks after the call.
    auto pressOk = [this]
    {
        auto* dialog = app->getSaveLayoutDialog();
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getName(), "Save Layout");
        ASSERT_NE (dialog->getTextEditor ("name"), nullptr);
        // The suggestion is "My layout" on the second use as well. The number that makes it unique
        // is added when the preset is stored, not in the dialog.
        EXPECT_EQ (dialog->getTextEditor ("name")->getText(), "My layout");

        for (auto* child : dialog->getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == "Ok")
                button->triggerClick();

        // The dialog goes once its answer has been acted on.
        EXPECT_TRUE (pumpUntil ([this] { return app->getSaveLayoutDialog() == nullptr; }, deadlineMs));
    };

    invoke (ZorventaTunerApplication::saveLayoutCmd);
    pressOk();
    // The second save must get a new dialog, so the first one has to be gone before the command
    // runs again.
    EXPECT_EQ (app->getSaveLayoutDialog(), nullptr);
    invoke (ZorventaTunerApplication::saveLayoutCmd);
    pressOk();

    // Held in a variable because the loop and the sub-menu pointer refer into this menu, which
    // must outlive both.
    const auto view = app->getMenuForIndex (2, {});
    for (juce::PopupMenu::MenuItemIterator it (view); it.next();)
    {
        if (it.getItem().text != "Load Layout")
            continue;

        EXPECT_TRUE (it.getItem().isEnabled);
        EXPECT_EQ (textsOf (*it.getItem().subMenu), (juce::StringArray { "My layout", "My layout 2" }));
    }

    // Cancel stores nothing.
    invoke (ZorventaTunerApplication::saveLayoutCmd);
    // Ends the dialog with the result 0, which stands for Cancel; the two presets saved before
    // must remain the only ones.
    app->getSaveLayoutDialog()->exitModalState (0);
    EXPECT_TRUE (pumpUntil ([this] { return app->getSaveLayoutDialog() == nullptr; }, deadlineMs));
    EXPECT_EQ (AppState::getInstance()->config.windowLayoutPresets.size(), 2u);
}

TEST_F (RealApplication, PhoneLikeLayoutSizesTheWindowAndUnticksTheSidebar)
{
    struct Case { bool portrait; juce::Rectangle<int> display; int w, h; };
    // A portrait window wants 460 x 860. On a display 800 high it gets 760, 40 less than the
    // display, while a landscape window on one 800 wide takes the full 800. An empty display area
    // limits nothing.
    const Case cases[] = {
        { true, { 0, 0, 1920, 1080 }, 460, 860 },
        { true, { 0, 0, 1280, 800 }, 460, 760 },
        { false, { 0, 0, 800, 600 }, 800, 460 },
        { false, {}, 860, 460 },
    };

    for (auto& c : cases)
        EXPECT_EQ (ZorventaTunerApplication::phoneLikeSize (c.portrait, c.display), juce::Rectangle<int> (c.w, c.h));

    auto* window = app->getMainWindow();
    // Only the size may change, so the window starts at a known position: from y 50 the new height
    // of 860 reaches 910 and still fits the test display.
    window->setBounds (100, 50, 400, 600);
    app->setPhoneLikeLayout (true);
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (100, 50, 460, 860)) << "the test display is 1600 x 1000";
    EXPECT_FALSE (AppState::getInstance()->config.recordingSidebarAlwaysOn);

    for (auto& line : linesOf (app->getMenuForIndex (2, {})))
    {
        if (line.text == "Always Show Recording Sidebar")
        {
            EXPECT_FALSE (line.ticked);
        }
    }
}

TEST_F (RealApplication, ThreeDroppedFilesAreImportedInOrderAfterTheVeilIsGone)
{
    auto folder = home.getChildFile ("drops");
    folder.createDirectory();
    // The three endings lead to three different importers, each with a message of its own. That
    // makes the order of the reports visible.
    const juce::File files[] = { folder.getChildFile ("a.zvtemp"), folder.getChildFile ("b.csv"), folder.getChildFile ("c.xml") };
    for (auto& f : files)
        f.replaceWithText ("<NotAPreset/>");

    juce::StringArray messages;
    bool veilDuringImport = false;
    auto* bridge = AppState::getInstance()->actionBridge;
    // Takes the reports instead of letting them appear as bubbles, so that all three can be
    // collected and compared.
    bridge->bubbleMessageHandler = [&] (const juce::String& text, int, int)
    {
        messages.add (text);
        // Remembers a veil seen at any of the reports, since a look after the last one would miss
        // an earlier one.
        veilDuringImport = veilDuringImport || main->getDropHighlight()->isVisible();
    };

    const juce::StringArray paths { files[0].getFullPathName(), files[1].getFullPathName(), files[2].getFullPathName() };
    main->fileDragEnter (paths, 10, 10);
    EXPECT_TRUE (main->getDropHighlight()->isVisible());
    main->filesDropped (paths, 10, 10);

    // The files are read on the job thread; their reports come back in order.
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return messages.size() >= 3; }, 20000));
    // Compares the whole list, so an extra report or one out of turn fails just as a missing one
    // does.
    EXPECT_EQ (messages, (juce::StringArray { "Failed to load temperaments!", "Imported preset group from CSV!", "Failed to import file!" }))
        << messages.joinIntoString (" / ");
    EXPECT_FALSE (veilDuringImport);
    for (auto& f : files)
        EXPECT_TRUE (f.existsAsFile()) << "dropped files are never deleted";

    // The other way a drag can end: it leaves the window without a drop, and the veil has to go
    // then too.
    main->fileDragEnter (paths, 10, 10);
    main->fileDragExit (paths);
    EXPECT_FALSE (main->getDropHighlight()->isVisible());
}

TEST_F (RealApplication, ANewBubbleReplacesTheOldOneAndFindsItsWindow)
{
    main->showBubbleMessage ("first", 2000, nullptr, 100);
    // The safe pointer becomes null when the bubble is deleted. That is how the test can see below
    // that the old one is gone and not merely hidden.
    juce::Component::SafePointer<juce::Component> first (main->getCurrentBubble());
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getParentComponent(), main);
    EXPECT_TRUE (first->isVisible());

    // The second message goes through the bridge, so the replacement is shown to work across both
    // ways of asking for a bubble.
    AppState::getInstance()->actionBridge->showBubbleMessage ("second");
    EXPECT_EQ (first, nullptr) << "the first bubble is gone at once";
    ASSERT_NE (main->getCurrentBubble(), nullptr);
    EXPECT_EQ (main->getLastBubbleText(), "second");
    EXPECT_LT (main->getCurrentBubble()->getY(), 60) << "at the top of the main component";

    // A bubble for a control in a detached window shows in that window.
    invoke (MainComponent::toggleMetronomeWindowCmd);
    auto* window = main->getMetronomeWindow();
    ASSERT_NE (window, nullptr);
    // Ten seconds keep this bubble up for the rest of the test, whose last check needs one that is
    // still showing.
    main->showBubbleMessage ("tip", 10000, main->getMetronomePage(), 100);
    EXPECT_EQ (main->getCurrentBubble()->getParentComponent(), window->getContentComponent());

    // The tooltip window stays quiet while a bubble shows.
    ASSERT_TRUE (pumpUntil ([this] { return main->getTooltipWindow() != nullptr; }, deadlineMs));
    // Without a showing bubble the empty tip below would prove nothing about the rule.
    ASSERT_TRUE (main->getCurrentBubble()->isShowing());
    // The button has a tip of its own, so the empty answer can come only from the tooltip window
    // holding it back.
    juce::TextButton withTip ("x");
    withTip.setTooltip ("a tip");
    EXPECT_TRUE (main->getTooltipWindow()->getTipFor (withTip).isEmpty());
}

TEST_F (RealApplication, SwipeDownPanelFollowsTheDragAndItsReleaseRule)
{
    ASSERT_FALSE (main->isStartupTabPending()) << "a tab chosen now stays";
    main->getTabs().setCurrentTabIndex (0);
    auto* panel = main->getMetronomePanel();
    // The swipe distances are fractions of this height, in whole pixels: for a height of 200, 30 %
    // is 60 and 20 % is 40. A height of 0 would make all of them empty drags.
    const int ph = main->getPanelShownBounds().getHeight();
    ASSERT_GT (ph, 0);

    // Starts at y 40, inside the strip at the top where a swipe may begin, but goes too short a
    // way to count as one.
    drag ({ 100, 40 }, { 100, 45 });
    EXPECT_FALSE (panel->isVisible()) << "5 px never moves the panel";

    // Down by 30 % of its height: it stays.
    // The slides are animated: wait for where they end (a loaded machine stretches them).
    drag ({ 100, 40 }, { 100, 40 + ph * 30 / 100 });
    // The decision is made at the release and can be read at once; only the panel's bounds take
    // time to get there.
    EXPECT_TRUE (main->isPanelShown());
    EXPECT_TRUE (pumpUntil ([&] { return panel->getBounds() == main->getPanelShownBounds(); }, deadlineMs));

    // Pushed up by more than a quarter: it goes back and hides.
    drag ({ 100, 100 }, { 100, 100 - ph * 30 / 100 });
    EXPECT_FALSE (main->isPanelShown());
    EXPECT_TRUE (pumpUntil ([&] { return ! panel->isVisible(); }, deadlineMs));

    // Down by 20 %: back up.
    drag ({ 100, 40 }, { 100, 40 + ph * 20 / 100 });
    EXPECT_FALSE (main->isPanelShown());
    EXPECT_TRUE (pumpUntil ([&] { return ! panel->isVisible(); }, deadlineMs));

    // A press on a slider never swipes; nor does a press below the top 60 px.
    juce::Slider slider;
    // The slider covers the whole strip at the top, so the press at y 40 lands on it. The 160
    // pixel drag that follows starts where a swipe otherwise could.
    main->getTunerPage()->addAndMakeVisible (slider);
    slider.setBounds (0, 0, main->getWidth(), 60);
    drag ({ 100, 40 }, { 100, 200 });
    EXPECT_FALSE (panel->isVisible());
    // The slider is a local object and would also catch the presses of the drags that follow.
    main->getTunerPage()->removeChildComponent (&slider);

    // Far enough to bring the panel down, so only its starting point, 120 pixels from the top, can
    // be the reason that nothing happens.
    drag ({ 100, 120 }, { 100, 300 });
    EXPECT_FALSE (panel->isVisible());

    // With the Metro tab current there is no panel.
    main->getTabs().setCurrentTabIndex (3);
    // Starts in the right strip and goes 210 pixels, which leaves the current tab as the only
    // reason for the panel to stay away.
    drag ({ 100, 40 }, { 100, 250 });
    EXPECT_FALSE (panel->isVisible());
}

TEST_F (RealApplication, MixerSwipeFromTheRightEdgeNeedsMoreThan44Pixels)
{
    ASSERT_FALSE (main->isStartupTabPending()) << "a tab chosen now stays";
    main->getTabs().setCurrentTabIndex (2);
    const int w = main->getWidth();

    // Starts 10 pixels from the right edge. From w - 10 to w - 54 is 44 pixels, the last distance
    // that does not count; the next drag goes one pixel further.
    drag ({ w - 10, 300 }, { w - 54, 300 });
    EXPECT_FALSE (main->isLevelMixerShown()) << "44 px";
    // The slides are animated: wait for where they end (a loaded machine stretches them).
    EXPECT_TRUE (pumpUntil ([&] { return main->getLevelMixer()->getX() == w; }, deadlineMs)) << "back beyond the right edge";
    drag ({ w - 10, 300 }, { w - 55, 300 });
    EXPECT_TRUE (main->isLevelMixerShown()) << "45 px";
    auto* mixer = main->getLevelMixer();
    EXPECT_TRUE (pumpUntil ([&] { return mixer->getX() == w - 220; }, deadlineMs));
    EXPECT_TRUE (mixer->isVisible());
    EXPECT_TRUE (mixer->isActive());
    // The mixer is as high as three quarters of the main component but at most 400: a height of
    // 480 gives 360, one of 860 gives 400.
    EXPECT_EQ (mixer->getBounds(), juce::Rectangle<int> (w - 220, 90, 220, juce::jmin (400, main->getHeight() * 3 / 4)));

    // Its handle sends it away again.
    mixer->onHideRequested();
    EXPECT_TRUE (pumpUntil ([&] { return mixer->getX() == w; }, deadlineMs));
    EXPECT_FALSE (main->isLevelMixerShown());

    // Long enough at 130 pixels, but it starts 70 pixels from the edge.
    drag ({ w - 70, 300 }, { w - 200, 300 });
    EXPECT_FALSE (main->isLevelMixerShown()) << "not from the edge";
}

TEST_F (RealApplication, TabClicksOpenTheTypeChoosers)
{
    ASSERT_FALSE (main->isStartupTabPending()) << "a tab chosen now stays";
    auto& tabs = main->getTabs();
    // Puts another tab in front, so that the click on Sound really changes the tab.
    tabs.setCurrentTabIndex (2);

    // The very first click on Sound opens its chooser although it changes the tab.
    clickTab (1);
    EXPECT_EQ (tabs.getCurrentTabIndex(), 1);
    auto* box = main->getOpenChooserCallOut();
    ASSERT_NE (box, nullptr);
    // A call-out box holds its content as its first child.
    auto* chooser = dynamic_cast<TonePlayTypeChooser*> (box->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    ASSERT_EQ (chooser->getNumRows(), 3);
    EXPECT_EQ ((juce::StringArray { chooser->getNameForRow (0), chooser->getNameForRow (1), chooser->getNameForRow (2) }),
               (juce::StringArray { "Pitch Wheel", "Pitch Grid", "Keyboard" }));
    EXPECT_EQ (chooser->getCurrentRow(), 0);

    EXPECT_TRUE (pumpUntil ([this] { return main->getOpenChooserCallOut() == nullptr; }, deadlineMs))
        << "it closes itself after 3 seconds";

    // A later click that changes to the tab does not; a click on the current tab does.
    clickTab (2);
    clickTab (1);
    EXPECT_EQ (main->getOpenChooserCallOut(), nullptr);
    clickTab (1);
    ASSERT_NE (main->getOpenChooserCallOut(), nullptr);

    // Choosing a detached mode leaves the page alone and brings its window forward.
    main->getOpenChooserCallOut()->dismiss();
    ASSERT_TRUE (pumpUntil ([this] { return main->getOpenChooserCallOut() == nullptr; }, deadlineMs));
    main->setPitchGridAttached (false);
    ASSERT_NE (main->getPitchGridWindow(), nullptr);
    // The window must be on screen before the focus is handed around, or bringing it forward later
    // could not be told from its first appearance.
    ASSERT_TRUE (pumpUntil ([this] { return main->getPitchGridWindow()->isShowing(); }, deadlineMs));
    // Detaching a Sound mode can switch to another tab, so the Sound tab and the wheel are chosen
    // again to start from a known state.
    tabs.setCurrentTabIndex (1);
    main->setSoundPlayType (tonePlayWheel);
    // Takes the focus away from the new grid window. If it still had it, the wait for its focus
    // below would succeed without the chooser doing anything.
    ASSERT_TRUE (focusMainWindow());
    clickTab (1);   // made current by code: this click only clears its just-selected flag
    EXPECT_EQ (main->getOpenChooserCallOut(), nullptr);
    clickTab (1);
    box = main->getOpenChooserCallOut();
    ASSERT_NE (box, nullptr);
    // Row 1 is the pitch grid, as the names checked above show. Its page is in a window, so the
    // Sound page has to stay with the wheel.
    dynamic_cast<TonePlayTypeChooser*> (box->getChildComponent (0))->chooseRow (1);
    EXPECT_EQ (main->getSoundPage()->getPlayType(), (int) tonePlayWheel);
    EXPECT_NE (focusedWindow(), main->getPitchGridWindow()) << "not at once";
    EXPECT_TRUE (pumpUntil ([&] { return focusedWindow() == main->getPitchGridWindow(); }, deadlineMs)) << "200 ms later";

    // The tuner-type chooser, showing the page in use as current, switches the Tuner tab's page.
    tabs.setCurrentTabIndex (0);
    // Opens the chooser although the tab was made current by code, because it is the first click
    // on this tab in the run. For Sound that first click was used up above.
    clickTab (0);
    box = main->getOpenChooserCallOut();
    ASSERT_NE (box, nullptr);
    auto* tunerTypes = dynamic_cast<TunerTypeChooser*> (box->getChildComponent (0));
    ASSERT_NE (tunerTypes, nullptr);
    EXPECT_EQ (tunerTypes->getCurrentIndex(), 0);
    tunerTypes->chooseRow (1);
    EXPECT_EQ (AppState::getInstance()->config.tuning_page_type, 1);
    // Looks at the parent as well as the setting, to show that the string tuner page has really
    // been put into the tab.
    EXPECT_EQ (main->getStringTunerPage()->getParentComponent(), tabs.getTabContentComponent (0));
    EXPECT_FALSE (main->getTunerPage()->isVisible());

    // The metronome-type chooser switches between the simple and the advanced metronome.
    auto& config = AppState::getInstance()->config;
    // Does not assume which metronome is the default: if the simple one is in use, row 0 is
    // current and row 1 is chosen, otherwise the other way round.
    const bool wasBasic = config.use_basic_met;
    EXPECT_TRUE (pumpUntil ([this] { return main->getOpenChooserCallOut() == nullptr; }, deadlineMs)) << "a choice closes the list";
    clickTab (3);
    box = main->getOpenChooserCallOut();
    ASSERT_NE (box, nullptr) << "the first click on the tab opens it";
    auto* metTypes = dynamic_cast<MetTypeChooser*> (box->getChildComponent (0));
    ASSERT_NE (metTypes, nullptr);
    EXPECT_EQ (metTypes->getCurrentRow(), wasBasic ? 0 : 1);
    MetTypeChooser::notifyTypeChosen (metTypes, wasBasic ? 1 : 0);
    EXPECT_EQ (config.use_basic_met, ! wasBasic);
    EXPECT_TRUE (pumpUntil ([this] { return main->getOpenChooserCallOut() == nullptr; }, deadlineMs));
}

TEST (UserGuide, OnlyAPlainDocumentInsideTheDataFolderIsOpened)
{
    const auto data = zvtest::testScratch().getChildFile ("guide-data");
    // The scratch folder may still hold files from an earlier run, which must not decide the
    // outcome.
    data.deleteRecursively();
    data.getChildFile ("docs").createDirectory();
    // A sibling of the data folder whose ending is acceptable, so that only its place can get it
    // refused.
    const auto outside = data.getSiblingFile ("guide-outside.pdf");
    outside.replaceWithText ("%PDF");

    auto make = [&] (const char* name, const char* text = "x")
    {
        auto f = data.getChildFile (name);
        f.replaceWithText (text);
        return f;
    };

    const auto pdf = make ("docs/guide.pdf");
    const auto html = make ("guide.html");
    const auto desktop = make ("guide.desktop", "[Desktop Entry]\nExec=sh\n");
    const auto link = data.getChildFile ("link.pdf");
    // Creates the link at the given place, pointing to the outside file. Its own path lies in the
    // data folder and ends in .pdf, so the check has to look at where it leads.
    outside.createSymbolicLink (link, true);

    // A sub-folder of the data folder is accepted as well, not just its top level.
    EXPECT_TRUE (ZorventaTunerApplication::isOpenableUserGuide (pdf, data));
    EXPECT_TRUE (ZorventaTunerApplication::isOpenableUserGuide (html, data));
    EXPECT_FALSE (ZorventaTunerApplication::isOpenableUserGuide (desktop, data)) << "a launcher would run code";
    EXPECT_FALSE (ZorventaTunerApplication::isOpenableUserGuide (link, data)) << "a link out of the folder";
    EXPECT_FALSE (ZorventaTunerApplication::isOpenableUserGuide (outside, data));
    EXPECT_FALSE (ZorventaTunerApplication::isOpenableUserGuide (data.getChildFile ("docs"), data)) << "a folder";
    EXPECT_FALSE (ZorventaTunerApplication::isOpenableUserGuide (data.getChildFile ("missing.pdf"), data));
    // An empty file object stands for a guide that was not found; the answer is simply no.
    EXPECT_FALSE (ZorventaTunerApplication::isOpenableUserGuide ({}, data));
}

TEST_F (RealApplication, PracticeTimerMenuFollowsTheTimedEvents)
{
    auto* bridge = AppState::getInstance()->actionBridge;

    // A separator is a property of the item it stands before, not an item of its own, so it is
    // shown as a prefix and does not shift the indices.
    auto names = [] (const juce::Array<GenericItemChooserItem>& items)
    {
        juce::StringArray texts;
        for (auto& item : items)
            texts.add ((item.separator ? "| " : "") + item.name);
        return texts;
    };

    EXPECT_EQ (names (MainComponent::makePracticeTimerMenuItems (false, false)),
               (juce::StringArray { "Start New Timed Event", "Practice Timer", "| Show Current Session", "Show All Activity" }));
    EXPECT_EQ (names (MainComponent::makePracticeTimerMenuItems (false, true)),
               (juce::StringArray { "Start New Timed Event", "Practice Timer", "| View Last Timed Event",
                                    "| Show Current Session", "Show All Activity" }));
    // While an event is running the entry for viewing the last one is left out, even though there
    // is one to view.
    EXPECT_EQ (names (MainComponent::makePracticeTimerMenuItems (true, true)),
               (juce::StringArray { "Finish Timed Event", "Finish and View Timed Event", "| Show Current Session",
                                    "Show All Activity" }));

    // The menu opens in a call-out in the source's window.
    auto& window = *app->getMainWindow();
    main->showPracticeTimerMenu (main->getTabs().getTabbedButtonBar().getTabButton (0));
    // The call-out is looked for among the children of the main window, because the button passed
    // as source belongs to that window.
    ASSERT_TRUE (pumpUntil ([&] { return findCallOut (window) != nullptr; }, deadlineMs));
    auto* box = findCallOut (window);
    EXPECT_NE (dynamic_cast<GenericItemChooser*> (box->getChildComponent (0)), nullptr);
    box->dismiss();
    EXPECT_TRUE (pumpUntil ([&] { return findCallOut (window) == nullptr; }, deadlineMs));

    // Start, then finish: the event is stored and the menu offers to view it.
    GenericItemChooser start (ViewContext::program(), MainComponent::makePracticeTimerMenuItems (false, false));
    main->practiceTimerMenuItemChosen (&start, 0);
    EXPECT_TRUE (bridge->isTimedEventRunning());
    EXPECT_LE (bridge->getTimedEventDuration(), 0.0) << "open-ended";

    GenericItemChooser finish (ViewContext::program(), MainComponent::makePracticeTimerMenuItems (true, false));
    main->practiceTimerMenuItemChosen (&finish, 0);
    EXPECT_FALSE (bridge->isTimedEventRunning());
    EXPECT_GE (bridge->getLastTimedEventId(), 1);

    // Finishing again stores nothing.
    const auto last = bridge->getLastTimedEventId();
    main->practiceTimerMenuItemChosen (&finish, 0);
    EXPECT_EQ (bridge->getLastTimedEventId(), last);
}

TEST_F (RealApplication, ActivitySpinnerTurnsWhileShown)
{
    auto* spinner = main->getActivitySpinner();
    ASSERT_NE (spinner, nullptr);
    EXPECT_EQ (spinner->getComponentID(), "activitySpinner");
    // Centred across the main component: half the width less half of its own 60 pixels.
    EXPECT_EQ (spinner->getBounds(), juce::Rectangle<int> (main->getWidth() / 2 - 30, 136, 60, 60));

    main->setActivitySpinnerVisible (true);
    EXPECT_TRUE (spinner->isVisible());
    EXPECT_TRUE (spinner->isSpinning());
    // The first turn waits for the spinner's timer, which a loaded machine can delay.
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return spinner->getAngle() != 0.0f; }, deadlineMs));
    EXPECT_LT (spinner->getAngle(), 0.0f) << "anticlockwise";

    main->setActivitySpinnerVisible (false);
    // Hiding has to stop the animation too, or its timer would go on running for something nobody
    // sees.
    EXPECT_FALSE (spinner->isVisible());
    EXPECT_FALSE (spinner->isSpinning());
}

TEST_F (RealApplication, RefreshKeepsBoundsAndPitchStatsOptionsOpenInACallOut)
{
    invoke (MainComponent::toggleTunerWindowCmd);
    invoke (MainComponent::openSpectralAnalysisCmd);
    // Takes the content and not the window, as a refresh that rebuilt or laid out the page again
    // would show there first.
    auto* tunerContent = main->getTunerWindow()->getContentComponent();
    const auto tunerBounds = tunerContent->getBounds();
    const auto tabsBounds = main->getTabs().getBounds();

    // Both values of the argument are tried, since neither kind of refresh may move the tabs.
    main->refreshAllPages (true);
    EXPECT_EQ (tunerContent->getBounds(), tunerBounds);
    EXPECT_EQ (main->getTabs().getBounds(), tabsBounds);
    main->refreshAllPages (false);
    EXPECT_EQ (main->getTabs().getBounds(), tabsBounds);

    auto& window = *app->getMainWindow();
    main->showPitchStatsOptions (main->getTabs().getTabbedButtonBar().getTabButton (0));
    ASSERT_TRUE (pumpUntil ([&] { return findCallOut (window) != nullptr; }, deadlineMs));
    auto* box = findCallOut (window);
    auto* view = box->getChildComponent (0);
    ASSERT_NE (view, nullptr);
    // The view shrinks with a small main window: a width of 400 gives the full 256, one of 250
    // gives 230.
    EXPECT_EQ (view->getWidth(), juce::jmin (main->getWidth() - 20, 256));
    EXPECT_EQ (view->getHeight(), juce::jmin (main->getHeight() - 26, 200));
    box->dismiss();
    EXPECT_TRUE (pumpUntil ([&] { return findCallOut (window) == nullptr; }, deadlineMs));
}

TEST_F (RealApplication, TheSoundPageReachesTheShellThroughItsHooksUntilShutdown)
{
    // The Sound page's record strip, statistics box and readouts call the shell through these.
    ASSERT_TRUE (ToneControlHooks::showFiles() != nullptr);
    EXPECT_TRUE (ToneControlHooks::showPracticeTimerMenu() != nullptr);
    EXPECT_TRUE (ToneControlHooks::showPitchStatsOptions() != nullptr);

    // The first pair of brackets fetches the stored function, the second one runs it.
    ToneControlHooks::showFiles()();
    ASSERT_TRUE (pumpUntil ([this] { return main->getPlayFilesWindow() != nullptr; }, deadlineMs));
    EXPECT_TRUE (pumpUntil ([this] { return main->getPlayFilesWindow()->isVisible(); }, deadlineMs));

    // Shuts down early, in the same two steps as TearDown, which then finds no application and
    // skips its own. From here on main points to a deleted component and must not be used.
    app->shutdown();
    app = nullptr;
    EXPECT_TRUE (ToneControlHooks::showFiles() == nullptr) << "no hook outlives the main component";
    EXPECT_TRUE (ToneControlHooks::showPracticeTimerMenu() == nullptr);
    EXPECT_TRUE (ToneControlHooks::showPitchStatsOptions() == nullptr);
}

TEST_F (RealApplication, TheDetachedTunerReachesTheShellAsTheTabsTunerDoes)
{
    invoke (MainComponent::toggleTunerWindowCmd);
    auto* window = main->getTunerWindow();
    ASSERT_NE (window, nullptr);

    // The page in the tab and the one in the window are put through the same checks, so a callback
    // that is connected for only one of them is noticed.
    for (auto* page : { main->getTunerPage(), window->page })
    {
        ASSERT_NE (page, nullptr);
        EXPECT_TRUE (page->onShowPracticeTimerMenu != nullptr);
        EXPECT_TRUE (page->onShowPitchStatsOptions != nullptr);
        EXPECT_TRUE (page->onShowFilesRequested != nullptr);
        EXPECT_TRUE (page->onBubbleMessage != nullptr);
    }

    // "Show Files" from the window's page opens the shell's Media Files window.
    window->page->onShowFilesRequested();
    ASSERT_TRUE (pumpUntil ([this] { return main->getPlayFilesWindow() != nullptr; }, deadlineMs));
    EXPECT_TRUE (pumpUntil ([this] { return main->getPlayFilesWindow()->isVisible(); }, deadlineMs));
}

