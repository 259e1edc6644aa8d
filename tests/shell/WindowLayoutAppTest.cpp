// Detached page windows of the real application under the test run's X display: each kind
// opens, moves and closes, and a restart finds them where they were; layout presets apply.
#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/AnalysisWindow.h"
#include "shell/CustomLayoutPane.h"
#include "shell/CustomLayoutPaneTree.h"
#include "shell/CustomLayoutView.h"
#include "shell/CustomLayoutWindow.h"
#include "shell/LayoutManagerWindow.h"
#include "shell/LayoutPresetManagerComponent.h"
#include "shell/MainComponent.h"
#include "shell/MetronomeWindow.h"
#include "shell/PlayFilesWindow.h"
#include "shell/PreferencesWindow.h"
#include "shell/PresetTabComponent.h"
#include "shell/SoundWindow.h"
#include "shell/TunerWindow.h"
#include "shell/ZorventaTunerApplication.h"
#include "pages/analysis/AnalysisPage.h"

#include "ShellTestSupport.h"

#include <cstdlib>
#include "support/PumpUntil.h"
#include "support/TestScratch.h"

namespace
{
/** Long enough for any step on a loaded or instrumented build. */
constexpr int deadlineMs = 10000;

using zvtest::pumpPostedMessages;
using zvtest::pumpUntil;

/** Runs xdotool with the arguments on the test's display while the message loop runs. */
int xdotool (const juce::StringArray& args)
{
    // The caller gets the command's int result and compares it with 0, so a failed step ends the
    // test at that step.
    juce::StringArray command { "xdotool" };
    command.addArray (args);
    return shelltest::runWhilePumping (command);
}

using State = CustomWindowLayoutState;

// Runs the whole application on a scratch home. Starting and stopping are separate from SetUp and
// TearDown so that a test can restart the application on the same home and see what the saved
// settings bring back. Each start makes a new main component, so window and view pointers taken
// before a restart must be fetched again.
class WindowLayoutApp : public ::testing::Test
{
protected:
    // The scratch home is set before the application starts, because configFile() looks for the
    // settings there. A fatal failure in start() keeps the test body from running.
    void SetUp() override
    {
        home = shelltest::useScratchHome (zvtest::testScratch(), "layout-home");
        shelltest::initialiseGui();
        start();
    }

    // Does not save: by then the test has checked all it needs from the settings file.
    void TearDown() override { stop (false); }

    void start()
    {
        app = std::make_unique<ZorventaTunerApplication>();
        app->initialise ({});
        main = AppState::getInstance()->mainComponent;
        ASSERT_NE (main, nullptr);
        ASSERT_TRUE (pumpUntil ([this] { return main->isShowing(); }, deadlineMs)) << "the main window shows";
        ASSERT_TRUE (shelltest::waitForStartupPage (*main, deadlineMs));
    }

    /** Quits as the close button does (settings saved) and shuts down. */
    void stop (bool save = true)
    {
        // TearDown can come here with nothing running: a test that fails between its own stop()
        // and start() leaves app null.
        if (app == nullptr)
            return;

        // Saving has to come before the shutdown, while the windows whose bounds and trees it
        // records still exist.
        if (save)
            AppState::getInstance()->actionBridge->saveAllSettings();

        // The messages are pumped after the application is gone, so that nothing the old one
        // posted is left to run during the next start().
        app->shutdown();
        app = nullptr;
        main = nullptr;
        EXPECT_TRUE (pumpPostedMessages (deadlineMs)) << "what the shutdown posted is delivered";
    }

    void restart()
    {
        stop();
        start();
    }

    // The false makes the invocation synchronous, so a command that could not be carried out shows
    // in the result. The pump then delivers what the command posted for later.
    void invoke (juce::CommandID id)
    {
        EXPECT_TRUE (app->getCommandManager().invokeDirectly (id, false)) << "command " << id;
        EXPECT_TRUE (pumpPostedMessages (deadlineMs));
    }

    /** The one custom-layout window on the desktop, or nullptr. */
    static CustomLayoutWindow* findCustomLayoutWindow()
    {
        // With several such windows the last one on the desktop would win, so the callers first
        // assert that the main component counts exactly one.
        CustomLayoutWindow* found = nullptr;
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* w = dynamic_cast<CustomLayoutWindow*> (juce::Desktop::getInstance().getComponent (i)))
                found = w;
        return found;
    }

    juce::File configFile() const
    {
        // The search goes through all folders below the home and does not ask to skip hidden
        // files, so the leading dot is no obstacle. With no match the result is an empty File,
        // which the callers' checks turn into a test failure.
        juce::Array<juce::File> found;
        home.findChildFiles (found, juce::File::findFiles, true, ".config.xml");
        return found.isEmpty() ? juce::File() : found.getFirst();
    }

    WindowLayoutState& live() { return AppState::getInstance()->config.mainWindowLayout; }

    juce::File home;
    std::unique_ptr<ZorventaTunerApplication> app;
    MainComponent* main = nullptr;
};

/** Every window kind the main component keeps, with where the test moves it. */
struct Kind
{
    const char* what;
    // A lookup rather than a pointer: the window is replaced by a restart and the result is null
    // once it is closed, so each check asks again.
    std::function<juce::DocumentWindow*(MainComponent&)> window;
    juce::Rectangle<int> movedTo;
    const char* title;
};

// No two kinds share a rectangle. Four of them share the title "Sound", so only the bounds would
// show that, say, the wheel came back with the grid's place. The windows must accept these sizes
// unchanged, since the test compares them exactly.
std::vector<Kind> windowKinds()
{
    return {
        { "tuner", [] (MainComponent& m) -> juce::DocumentWindow* { return m.getTunerWindow(); }, { 20, 30, 410, 420 }, "Tuner" },
        { "wheel", [] (MainComponent& m) -> juce::DocumentWindow* { return m.getPitchWheelWindow(); }, { 60, 40, 430, 440 }, "Sound" },
        { "grid", [] (MainComponent& m) -> juce::DocumentWindow* { return m.getPitchGridWindow(); }, { 80, 50, 450, 460 }, "Sound" },
        { "strings", [] (MainComponent& m) -> juce::DocumentWindow* { return m.getStringTunerWindow(); }, { 100, 60, 470, 480 }, "Sound" },
        { "keys", [] (MainComponent& m) -> juce::DocumentWindow* { return m.getKeyboardWindow(); }, { 120, 70, 490, 400 }, "Sound" },
        { "metronome", [] (MainComponent& m) -> juce::DocumentWindow* { return m.getMetronomeWindow(); }, { 140, 80, 510, 410 }, "Metronome" },
        { "preferences", [] (MainComponent& m) -> juce::DocumentWindow* { return m.getPreferencesWindow(); }, { 160, 90, 530, 420 }, "Preferences" },
        { "layout manager", [] (MainComponent& m) -> juce::DocumentWindow* { return m.getLayoutManagerWindow(); }, { 180, 100, 550, 430 }, "Layout Manager" },
        { "analysis", [] (MainComponent& m) -> juce::DocumentWindow* { return m.getAnalysisWindow (0); }, { 200, 110, 570, 440 }, "Analysis" },
    };
}
} // namespace

// Takes the windows through two restarts: the first with all of them open, which must bring back
// bounds, plot type and pane trees, and the second with all of them closed, which must bring back
// none but still remember where they were.
TEST_F (WindowLayoutApp, EveryWindowKindOpensMovesClosesAndComesBackAfterARestart)
{
    invoke (MainComponent::toggleTunerWindowCmd);
    invoke (MainComponent::togglePitchWheelWindowCmd);
    invoke (MainComponent::togglePitchGridWindowCmd);
    invoke (MainComponent::toggleStringTunerWindowCmd);
    invoke (MainComponent::toggleKeyboardWindowCmd);
    invoke (MainComponent::toggleMetronomeWindowCmd);
    main->setPreferencesAttached (false);
    main->setLayoutManagerAttached (false);
    invoke (MainComponent::openSpectralAnalysisCmd);
    invoke (MainComponent::openCustomLayoutWindowCmd);
    // A window may take some time to show on the display, so one wait covers them all. It gives up
    // a round at the first window that is missing or not yet showing.
    EXPECT_TRUE (pumpUntil ([this]
    {
        for (auto& kind : windowKinds())
            if (auto* window = kind.window (*main); window == nullptr || ! window->isShowing())
                return false;
        return true;
    }, deadlineMs)) << "every window shows";

    for (auto& kind : windowKinds())
    {
        auto* window = kind.window (*main);
        ASSERT_NE (window, nullptr) << kind.what;
        EXPECT_TRUE (window->isOnDesktop()) << kind.what;
        EXPECT_TRUE (window->isVisible()) << kind.what;
        EXPECT_EQ (window->getName(), kind.title) << kind.what;
        window->setBounds (kind.movedTo);
    }

    // The tuner type cannot be switched from the tuner window.
    for (auto* child : main->getTunerWindow()->getContentComponent()->getChildren())
        EXPECT_FALSE (child->getName() == "tunermode" && child->isVisible());

    // The custom-layout window: split its pane in three and give them pages.
    ASSERT_EQ (main->getNumCustomLayoutWindows(), 1);
    auto* customWindow = findCustomLayoutWindow();
    ASSERT_NE (customWindow, nullptr);
    EXPECT_EQ (customWindow->getName(), "Custom Layout");
    customWindow->setBounds (300, 120, 1300, 760);
    auto& view = *customWindow->layoutView;
    // The splits below start only when the resize has reached the view, so they are made at the
    // final size.
    ASSERT_TRUE (pumpUntil ([&] { return view.getWidth() == 1300; }, deadlineMs)) << "the view takes the window's width";
    // The root starts as a single pane with page 1. Splitting it leaves page 1 in first and puts a
    // new pane in second, which gets page 7. Splitting that one leaves 7 in its first and gives 11
    // to its second. The result is 1 beside a split of 7 and 11, both at ratio 0.5. Each step
    // walks down from the root again, because a split turns the node that held the pane into a
    // parent.
    view.getRoot().pane->setDisplay (1);
    view.splitPane (false, view.getRoot().pane.get());
    view.getRoot().second->pane->setDisplay (7);
    view.splitPane (true, view.getRoot().second->pane.get());
    view.getRoot().second->second->pane->setDisplay (11);
    // A copy of the tree, not a reference into the view, so it can still be compared after the
    // restart has destroyed this window.
    const auto windowTree = view.getLayoutState();
    EXPECT_EQ (windowTree, State::makeSplit (State (1), State::makeSplit (State (7), State (11), true, 0.5f), false, 0.5f));

    // The Custom tab's own tree.
    auto& tabView = *main->getCustomLayoutView();
    // This tree differs from the window's, so the two would be told apart if a restart swapped
    // them. Just the first pane is given a page; the expected state is therefore read back from
    // the view instead of written out.
    tabView.setSize (1000, 800);
    tabView.splitPane (false, tabView.getRoot().pane.get());
    tabView.getRoot().first->pane->setDisplay (3);
    const auto tabTree = tabView.getLayoutState();

    // From here on, view, tabView and the old customWindow refer to the application that has
    // ended. customWindow is looked up again before its next use.
    restart();

    for (auto& kind : windowKinds())
    {
        auto* window = kind.window (*main);
        ASSERT_NE (window, nullptr) << kind.what << " after the restart";
        EXPECT_EQ (window->getBounds(), kind.movedTo) << kind.what;
    }

    EXPECT_EQ (main->getAnalysisWindow (0)->getPlotType(), 1);
    ASSERT_EQ (main->getNumCustomLayoutWindows(), 1);
    customWindow = findCustomLayoutWindow();
    ASSERT_NE (customWindow, nullptr);
    EXPECT_EQ (customWindow->getBounds(), juce::Rectangle<int> (300, 120, 1300, 760));
    EXPECT_TRUE (pumpUntil ([&] { return ! customWindow->layoutView->isLayoutStatePending(); }, deadlineMs))
        << "the panes arrive once the window shows";
    EXPECT_EQ (customWindow->layoutView->getLayoutState(), windowTree);
    EXPECT_EQ (main->getCustomLayoutView()->getLayoutState(), tabTree);

    // Close each: the single-page windows go back to their tabs keeping their bounds, the
    // extra windows are deleted.
    for (auto& kind : windowKinds())
        kind.window (*main)->closeButtonPressed();
    customWindow->closeButtonPressed();
    // The close is not relied on to finish within the button call, so the test waits until every
    // lookup gives null.
    EXPECT_TRUE (pumpUntil ([this]
    {
        for (auto& kind : windowKinds())
            if (kind.window (*main) != nullptr)
                return false;
        return main->getNumCustomLayoutWindows() == 0;
    }, deadlineMs)) << "every window goes";

    // The wait above yields one result for all windows; this loop names the kind that stayed open.
    for (auto& kind : windowKinds())
        EXPECT_EQ (kind.window (*main), nullptr) << kind.what << " closed";
    EXPECT_EQ (main->getNumCustomLayoutWindows(), 0);
    EXPECT_FALSE (main->hasDetachedWindows());
    // The leading true means attached: the page is back in the main window, while the four numbers
    // keep the last place of the detached window, here the tuner's 20, 30, 410, 420 from
    // windowKinds().
    EXPECT_EQ (live().tunerWindow, (WindowState { true, 20, 30, 410, 420 }));
    EXPECT_EQ (live().layoutManagerWindow, (WindowState { true, 180, 100, 550, 430 }));

    restart();
    for (auto& kind : windowKinds())
        EXPECT_EQ (kind.window (*main), nullptr) << kind.what << " stays closed";

    // The next detach opens where the window was last.
    invoke (MainComponent::toggleMetronomeWindowCmd);
    // These bounds have passed through a close, a save and a restart in which the window was never
    // open.
    ASSERT_NE (main->getMetronomeWindow(), nullptr);
    EXPECT_EQ (main->getMetronomeWindow()->getBounds(), juce::Rectangle<int> (140, 80, 510, 410));
}

// Reads the saved XML itself. A restart alone would not notice a renamed element or attribute as
// long as writing and reading changed together.
TEST_F (WindowLayoutApp, TheConfigFileHoldsTheCapturedLayout)
{
    invoke (MainComponent::openWaveformAnalysisCmd);
    invoke (MainComponent::openHarmonicAnalysisCmd);
    // Index 1 is the second window opened, the harmonic one. The file is expected to keep that
    // order, so its child element 1 must have plot type 2 and top 220.
    main->getAnalysisWindow (1)->setBounds (210, 220, 330, 340);
    invoke (MainComponent::toggleTunerWindowCmd);
    main->getTunerWindow()->setBounds (11, 22, 333, 444);
    main->getTabs().setCurrentTabIndex (4);
    ASSERT_TRUE (pumpPostedMessages (deadlineMs));

    AppState::getInstance()->actionBridge->saveAllSettings();
    auto root = juce::parseXML (configFile());
    ASSERT_NE (root, nullptr);
    auto* layout = root->getChildByName ("WindowLayout");
    ASSERT_NE (layout, nullptr);
    EXPECT_EQ (layout->getStringAttribute ("presetName"), "__main__");
    EXPECT_EQ (layout->getIntAttribute ("mainWindowTab"), 4);
    auto* tuner = layout->getChildByName ("TunerWindowState");
    ASSERT_NE (tuner, nullptr);
    // The window is open on its own, so attached is stored as 0.
    EXPECT_EQ (tuner->getIntAttribute ("attached"), 0);
    EXPECT_EQ (tuner->getIntAttribute ("left"), 11);
    EXPECT_EQ (tuner->getIntAttribute ("height"), 444);
    auto* analysis = layout->getChildByName ("AnalysisWindowStates");
    ASSERT_NE (analysis, nullptr);
    ASSERT_EQ (analysis->getNumChildElements(), 2);
    EXPECT_EQ (analysis->getChildElement (1)->getIntAttribute ("plotType"), 2);
    EXPECT_EQ (analysis->getChildElement (1)->getIntAttribute ("top"), 220);
    EXPECT_NE (layout->getChildByName ("CustomLayoutDetailState"), nullptr);
}

// Applies a preset over other open windows, first by index and then through the manager's button,
// and checks both what opens and what must stay as it was.
TEST_F (WindowLayoutApp, APresetClosesTheWindowsThenOpensItsOwn)
{
    auto& config = AppState::getInstance()->config;

    WindowLayoutPreset preset;
    preset.name = "Two plots";
    // The fields are plot type, left, top, width, height and maximised. The first entry must
    // therefore open as plot 1 at 100, 110 with size 420 by 430, maximised, and the second as plot
    // 3, not maximised.
    preset.state.analysisWindows = { { 1, 100, 110, 420, 430, true }, { 3, 500, 120, 440, 450, false } };
    preset.state.metronomeWindow = { false, 40, 50, 460, 470 };
    preset.state.customLayoutDetail = State::makeSplit (State (1), State (11), false, 0.5f);
    // No tab has this index. The test selects tab 2 below and expects it to be still current after
    // the preset.
    preset.state.mainWindowTab = 99;
    config.windowLayoutPresets.push_back (preset);

    invoke (MainComponent::openNoteStaffCmd);
    invoke (MainComponent::toggleTunerWindowCmd);
    main->getTabs().setCurrentTabIndex (2);
    // Used only to see that the same window object is still there after the stale index; the
    // preset applied next closes it.
    auto* before = main->getAnalysisWindow (0);

    // A stale index changes nothing, not even the windows open now.
    main->applyWindowLayoutPreset (5);
    EXPECT_EQ (main->getAnalysisWindow (0), before);
    EXPECT_NE (main->getTunerWindow(), nullptr);

    main->applyWindowLayoutPreset (0);
    // One analysis window is open beforehand. A count of two therefore needs the old one closed as
    // well as both new ones opened; left open, it would make three.
    EXPECT_TRUE (pumpUntil ([this]
    {
        return main->getTunerWindow() == nullptr && main->getNumAnalysisWindows() == 2 && main->getMetronomeWindow() != nullptr;
    }, deadlineMs)) << "the preset's windows replace the open ones";
    EXPECT_EQ (main->getTunerWindow(), nullptr);
    ASSERT_EQ (main->getNumAnalysisWindows(), 2);
    EXPECT_EQ (main->getAnalysisWindow (0)->getPlotType(), 1);
    EXPECT_TRUE (main->getAnalysisWindow (0)->isPlotMaximised());
    EXPECT_EQ (main->getAnalysisWindow (0)->getBounds(), juce::Rectangle<int> (100, 110, 420, 430));
    EXPECT_EQ (main->getAnalysisWindow (1)->getPlotType(), 3);
    EXPECT_FALSE (main->getAnalysisWindow (1)->isPlotMaximised());
    ASSERT_NE (main->getMetronomeWindow(), nullptr);
    EXPECT_EQ (main->getMetronomeWindow()->getBounds(), juce::Rectangle<int> (40, 50, 460, 470));
    EXPECT_EQ (main->getTabs().getCurrentTabIndex(), 2) << "a tab out of range leaves the current one";
    EXPECT_EQ (main->getCustomLayoutView()->getLayoutState(), preset.state.customLayoutDetail);

    // "Switch To" in the manager's window-layout list does the same.
    main->attachAllPages();
    main->setLayoutManagerAttached (false);
    ASSERT_NE (main->getLayoutManagerWindow(), nullptr);
    auto& list = main->getLayoutManagerWindow()->presetManager->getWindowLayoutList();
    ASSERT_EQ (list.getNumRows(), 1);
    // The metronome window must be gone at this point, or the wait after the click would succeed
    // without the button having done anything.
    ASSERT_EQ (main->getMetronomeWindow(), nullptr);
    // triggerClick() posts the click instead of running it, hence the wait that follows.
    list.getRow (0)->getSwitchButton().triggerClick();
    EXPECT_TRUE (pumpUntil ([this] { return main->getMetronomeWindow() != nullptr; }, deadlineMs))
        << "the preset's metronome window opens again";
    EXPECT_EQ (main->getNumAnalysisWindows(), 2);
    EXPECT_NE (main->getLayoutManagerWindow(), nullptr) << "the manager is not part of a preset";
}

// Works on the same presets through two lists at once, the manager's and one opened over the
// Custom tab, and expects the manager's to refresh without being touched.
TEST_F (WindowLayoutApp, ListsInEveryWindowFollowAChangeMadeInOne)
{
    auto& config = AppState::getInstance()->config;
    // Emptied before the manager opens, so that the single "New Preset" row can come only from the
    // save below.
    config.customViewLayoutPresets.clear();
    main->setLayoutManagerAttached (false);
    auto& manager = *main->getLayoutManagerWindow()->presetManager;
    auto& viewList = manager.getCustomViewList();

    // A list opened over the Custom tab saves; the manager's list follows.
    auto& tabView = *main->getCustomLayoutView();
    tabView.setSize (300, 400);
    tabView.showLayoutManager();
    ASSERT_NE (tabView.getLayoutManager(), nullptr);
    tabView.getLayoutManager()->getSaveButton().triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return viewList.getNumRows() > 0; }, deadlineMs));
    EXPECT_EQ (viewList.getNames(), (juce::StringArray { "New Preset" }));

    // Selected in the manager, then deleted through the other list: the manager's selection goes.
    viewList.selectRow (0, false, false);
    // Shows that the selection took effect; without it, the check for a disabled button after the
    // deletion could pass on a button that was never enabled.
    EXPECT_TRUE (viewList.getDeleteButton().isEnabled());
    tabView.getLayoutManager()->selectRow (0, false, false);
    tabView.getLayoutManager()->deleteSelectedPresets();
    EXPECT_TRUE (pumpUntil ([&] { return viewList.getNumRows() == 0; }, deadlineMs));
    EXPECT_TRUE (viewList.getSelection().isEmpty());
    EXPECT_FALSE (viewList.getDeleteButton().isEnabled());

    // The window-layout list's save captures the windows and fills the Load Layout menu.
    auto& windowList = manager.getWindowLayoutList();
    windowList.getSaveButton().triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return ! config.windowLayoutPresets.empty(); }, deadlineMs));
    EXPECT_EQ (config.getWindowLayoutPresetNames(), (std::vector<std::string> { "New Preset" }));
    // The manager's window has been detached since the start of the test, so a save that captures
    // the open windows must record it as not attached.
    EXPECT_FALSE (config.windowLayoutPresets[0].state.layoutManagerWindow.attached);
}

TEST_F (WindowLayoutApp, TheMediaFilesWindowOnlyHides)
{
    main->showFilesRequested();
    auto* window = main->getPlayFilesWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), "Media Files");
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (100, 100, 480, 320));
    // A SafePointer turns null when its component is deleted, so the test can tell a hidden window
    // from a deleted one without touching freed memory.
    juce::Component::SafePointer<juce::Component> kept (window);
    window->closeButtonPressed();
    // Also ends on a deletion, so that this case is reported by the ASSERT on kept below and not
    // as a timeout.
    EXPECT_TRUE (pumpUntil ([&] { return kept == nullptr || ! kept->isVisible(); }, deadlineMs));
    ASSERT_TRUE (pumpPostedMessages (deadlineMs)) << "a deletion it posted would have happened";
    ASSERT_NE (kept, nullptr) << "the window is kept";
    EXPECT_EQ (main->getPlayFilesWindow(), window);
    EXPECT_FALSE (window->isVisible());
    main->showFilesRequested();
    EXPECT_TRUE (window->isVisible());
}

// Starts with A, B, C, D and drags row 0 onto row 2. Taking A out leaves B, C, D, and putting it
// in at index 2 gives B, C, A, D.
TEST_F (WindowLayoutApp, DraggingARowByItsHandleReordersThePresets)
{
    auto& config = AppState::getInstance()->config;
    config.windowLayoutPresets.clear();
    for (const char* name : { "A", "B", "C", "D" })
        config.windowLayoutPresets.push_back ({ name, {} });

    main->setLayoutManagerAttached (false);
    auto* window = main->getLayoutManagerWindow();
    ASSERT_NE (window, nullptr);
    window->setBounds (200, 100, 420, 520);
    auto& list = window->presetManager->getWindowLayoutList();
    // The rows have to exist and be on screen before their positions are read for the pointer.
    ASSERT_TRUE (pumpUntil ([&] { return list.isShowing() && list.getNumRows() == 4; }, deadlineMs));

    // The drag goes through the X server's own pointer (xdotool), as a user's does: the
    // framework checks the pointer's real button state during a drag, so events made up in the
    // process would end the drag whenever a loaded machine stretches it past that check.
    window->toFront (false);
    auto& handle = list.getRow (0)->getDragHandle();
    auto& target = *list.getRow (2);
    const auto from = handle.getScreenBounds().getCentre();
    const auto to = target.getScreenBounds().getCentre();
    const auto& pointer = juce::Desktop::getInstance().getMainMouseSource();
    // xdotool's --sync waits for the pointer on the server, not for this process to handle the
    // move. Waiting for the framework's own position keeps the press and each drag step from
    // overtaking the move before them. The position is a float, so it is rounded before the
    // comparison.
    auto pointerAt = [&] (juce::Point<int> p)
    {
        return shelltest::pumpUntil ([&] { return pointer.getScreenPosition().roundToInt() == p; }, 10000);
    };

    // toFront() may take effect later, and until then another window could cover the handle and
    // receive the press.
    ASSERT_TRUE (pumpUntil ([&] { return juce::Desktop::getInstance().findComponentAt (from) == &handle; }, deadlineMs))
        << "the press lands on the handle itself";
    ASSERT_EQ (xdotool ({ "mousemove", "--sync", juce::String (from.x), juce::String (from.y) }), 0);
    ASSERT_TRUE (pointerAt (from));
    ASSERT_EQ (xdotool ({ "mousedown", "1" }), 0);
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return pointer.isDragging(); }, 10000));

    for (int step = 1; step <= 8; ++step)
    {
        // Multiplying before dividing keeps the rounding out of the last step. For a distance of
        // 60, step 1 moves 60 / 8 = 7 pixels and step 8 moves 480 / 8 = 60, which is exactly the
        // target.
        const auto p = from + (to - from) * step / 8;
        ASSERT_EQ (xdotool ({ "mousemove", "--sync", juce::String (p.x), juce::String (p.y) }), 0);
        ASSERT_TRUE (pointerAt (p));
    }
    // Checked before the button is released, as the drop ends the drag.
    EXPECT_TRUE (list.isDragAndDropActive());
    ASSERT_EQ (xdotool ({ "mouseup", "1" }), 0);

    EXPECT_TRUE (shelltest::pumpUntil ([&] { return config.getWindowLayoutPresetNames() == std::vector<std::string> { "B", "C", "A", "D" }; }, 10000));
    EXPECT_EQ (config.getWindowLayoutPresetNames(), (std::vector<std::string> { "B", "C", "A", "D" }));
    EXPECT_EQ (list.getNames(), (juce::StringArray { "B", "C", "A", "D" }));
    EXPECT_TRUE (list.getSelection().isEmpty()) << "the handle selects nothing";
}

// Writes damaged layouts into the settings file and starts from it: the ratios must be brought
// into range, the depth limited and the incomplete tree replaced, with the window itself still
// opening.
TEST_F (WindowLayoutApp, AHostileStoredLayoutStartsAsAUsableOne)
{
    // This stop saves, which puts a complete file in place to edit. The edit is made while nothing
    // runs, so no later save can overwrite it before start() reads it.
    stop();
    const auto file = configFile();
    ASSERT_TRUE (file.existsAsFile());
    auto root = juce::parseXML (file);
    ASSERT_NE (root, nullptr);
    auto* layout = root->getChildByName ("WindowLayout");
    ASSERT_NE (layout, nullptr);

    // The Custom tab: a NaN ratio over a chain 200 splits deep with negative and huge ratios.
    if (auto* old = layout->getChildByName ("CustomLayoutDetailState"))
        layout->removeChildElement (old, true);
    auto* detail = layout->createNewChildElement ("CustomLayoutDetailState");
    auto* e = detail;
    // Each pass makes e a split with page 11 in second and goes on into first, so the chain runs
    // down the first side. The root (i = 0) gets "nan", odd levels get 1e300 and the other even
    // levels -7. After 200 passes e is the innermost node, which becomes the leaf with page 1.
    for (int i = 0; i < 200; ++i)
    {
        e->setAttribute ("isVertical", i % 2);
        e->setAttribute ("splitRatio", i == 0 ? "nan" : (i % 2 == 0 ? "-7" : "1e300"));
        auto* first = e->createNewChildElement ("first");
        e->createNewChildElement ("second")->setAttribute ("pageType", 11);
        e = first;
    }
    e->setAttribute ("pageType", 1);

    // A custom-layout window whose tree lacks its second half.
    auto* windows = layout->getChildByName ("CustomLayoutWindowStates");
    ASSERT_NE (windows, nullptr);
    auto* item = windows->createNewChildElement ("Layout");
    item->setAttribute ("left", 50);
    item->setAttribute ("top", 60);
    item->setAttribute ("width", 700);
    item->setAttribute ("height", 500);
    // Only first is written. The missing second is what makes this tree invalid, while the bounds
    // above are ordinary.
    item->createNewChildElement ("first")->setAttribute ("pageType", 3);
    ASSERT_TRUE (file.replaceWithText (root->toString()));

    start();
    auto& view = *main->getCustomLayoutView();
    EXPECT_TRUE (pumpUntil ([&] { return ! view.isLayoutStatePending(); }, deadlineMs));
    // Follows first, the side on which the stored chain is deep, and counts the splits until it
    // meets a leaf.
    auto* node = &view.getRoot();
    int depth = 0;
    for (; ! node->isLeaf(); node = node->first.get(), ++depth)
    {
        // A NaN fails both comparisons, so these two checks also catch a ratio that is not a
        // number.
        EXPECT_GE (node->splitRatio, 0.0f);
        EXPECT_LE (node->splitRatio, 1.0f);
    }
    // The file holds 200 splits on this path. An exact match shows that the chain is cut at the
    // limit and not dropped earlier.
    EXPECT_EQ (depth, CustomWindowLayoutState::maxStoredDepth);
    // The root's ratio was the NaN, for which an even split is expected.
    EXPECT_FLOAT_EQ (view.getRoot().splitRatio, 0.5f);

    auto* top = main->getTopLevelComponent();
    // Resizing the window makes the view lay out the whole deep tree. With so many nested splits a
    // pane's share can run out, and its width or height must then stop at zero instead of going
    // negative.
    top->setSize (1200, 900);
    ASSERT_TRUE (pumpUntil ([&] { return top->getWidth() == 1200 && top->getHeight() == 900; }, deadlineMs));
    ASSERT_TRUE (pumpPostedMessages (deadlineMs)) << "a layout the resize posted is done";
    for (auto* child : view.getChildren())
    {
        EXPECT_GE (child->getWidth(), 0);
        EXPECT_GE (child->getHeight(), 0);
    }

    ASSERT_EQ (main->getNumCustomLayoutWindows(), 1);
    auto* window = findCustomLayoutWindow();
    ASSERT_NE (window, nullptr);
    // The window is kept, but its tree falls back to a single pane with page 0, and the page 3
    // from the lone first half is not used.
    EXPECT_EQ (window->layoutView->getLayoutState(), CustomWindowLayoutState (0)) << "half a split is not read";
}
