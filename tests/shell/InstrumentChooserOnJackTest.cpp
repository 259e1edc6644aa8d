// The Sound page's instrument chooser in the real program with its shipped instruments, on a
// private JACK server: X pointer and key events (xdotool) scroll the list by wheel, drag and
// arrow key and choose from it, at several window sizes.

#include "app/AppState.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/PatchConfigManager.h"
#include "audio/sound/synth/SynthEngine.h"
#include "pages/tonegen/InstrumentChooser.h"
#include "pages/tonegen/ToneGenPage.h"
#include "pages/tonegen/ToneGrid.h"
#include "pages/tonegen/ToneGridView.h"
#include "shell/MainComponent.h"
#include "shell/MainWindow.h"

#include "ApplicationOnJackFixture.h"
#include "ShellTestSupport.h"

#include <map>
#include <set>

using shelltest::pumpUntil;

namespace
{
juce::StringArray xdotool (std::initializer_list<juce::String> args)
{
    juce::StringArray a { "xdotool" };
    for (auto& s : args)
        a.add (s);
    return a;
}
} // namespace

class InstrumentChooserOnJack : public shelltest::ApplicationOnJack
{
protected:
    void SetUp() override
    {
        startApplication ({ .homeName = "instrument-chooser-home",
                            .ready = [this] {
                                return state->actionBridge != nullptr && state->synthEngine != nullptr && state->currentPatch != nullptr
                                    && state->patchConfigManager != nullptr && ! state->patchConfigManager->instrumentPatches.empty()
                                    && state->synthEngine->getLoadedSampleSetName().isNotEmpty();
                            },
                            .readyTimeoutMs = 60000,
                            .notReady = "engine or instrument did not come up" });
        if (HasFatalFailure())
            return;

        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
        window = app->getMainWindow();
        ASSERT_NE (window, nullptr);
        main->getTabs().setCurrentTabIndex (MainComponent::soundTab);
        page = main->getSoundPage();
        ASSERT_NE (page, nullptr);
        ASSERT_TRUE (pumpUntil ([this] { return page->isShowing(); }, 5000));
    }

    void TearDown() override
    {
        ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }

    void pointerTo (juce::Component& c, juce::Point<int> local)
    {
        const auto screen = c.localPointToGlobal (local);
        shelltest::runWhilePumping (xdotool ({ "mousemove", "--sync", juce::String (screen.x), juce::String (screen.y) }));
        // The display reports the move to the window a moment after xdotool returns.
        pumpUntil ([&] { return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().toInt() == screen; }, 2000);
    }

    void button (bool down)  { shelltest::runWhilePumping (xdotool ({ down ? "mousedown" : "mouseup", "1" })); }

    /** One wheel notch; true when the list moved. At either end it cannot, which the list's
        own position tells, so a notch the loaded display delivers late is still waited for. */
    bool wheel (juce::Viewport& viewport, bool downward)
    {
        const int y = viewport.getViewPositionY();
        const bool atEnd = downward ? y >= viewport.getViewedComponent()->getHeight() - viewport.getViewHeight() : y <= 0;
        shelltest::runWhilePumping (xdotool ({ "click", downward ? "5" : "4" }));
        return pumpUntil ([&] { return viewport.getViewPositionY() != y; }, atEnd ? 300 : 10000);
    }

    void key (const char* name)
    {
        const auto id = juce::String ((juce::uint64) (juce::pointer_sized_uint) window->getPeer()->getNativeHandle());
        shelltest::runWhilePumping (xdotool ({ "windowfocus", "--sync", id }));
        shelltest::runWhilePumping (xdotool ({ "key", name }));
    }

    /** Opens the chooser with a click on the instrument button. */
    InstrumentChooser* openChooser()
    {
        auto& b = page->getInstrumentButton();
        pointerTo (b, b.getLocalBounds().getCentre());
        button (true);
        button (false);
        if (! pumpUntil ([&] { return page->getActiveCallOut() != nullptr && page->getActiveCallOut()->isShowing(); }, 10000))
            return nullptr;
        auto* box = page->getActiveCallOut();
        return dynamic_cast<InstrumentChooser*> (box->getChildComponent (0));
    }

    /** The rows whose whole height shows in the list and inside the window. */
    std::set<int> rowsOnScreen (InstrumentChooser& chooser)
    {
        std::set<int> shown;
        auto& list = chooser.getListBox();
        auto* viewport = list.getViewport();
        const auto area = main->getLocalArea (viewport, viewport->getLocalBounds()).getIntersection (main->getLocalBounds());
        for (int r = 0; r < chooser.getNumRows(); ++r)
            if (area.contains (main->getLocalArea (&list, list.getRowPosition (r, true))))
                shown.insert (r);
        return shown;
    }

    juce::String loadedName() const { return state->currentPatch != nullptr ? juce::String (state->currentPatch->name) : juce::String(); }

    ZorventaTunerApplication::MainWindow* window = nullptr;
    ToneGenPage* page = nullptr;
};

TEST_F (InstrumentChooserOnJack, EveryShippedInstrumentIsReachedByWheelDragAndKeysAtEveryWindowSize)
{
    juce::StringArray shipped;
    for (const auto& [name, patch] : state->patchConfigManager->instrumentPatches)
        shipped.add (juce::String::fromUTF8 (name.c_str()));
    ASSERT_GE (shipped.size(), 19);

    struct Size { int w, h; };
    for (const auto size : { Size { 1280, 900 }, Size { 800, 600 }, Size { 480, 640 }, Size { 420, 420 } })
    {
        SCOPED_TRACE (juce::String (size.w) + " x " + juce::String (size.h));
        window->setSize (size.w, size.h);
        window->toFront (true);
        ASSERT_TRUE (pumpUntil ([&] { return page->getParentHeight() > 0 && window->getHeight() == size.h; }, 5000));

        const auto before = loadedName();
        auto* chooser = openChooser();
        ASSERT_NE (chooser, nullptr);
        const auto& rows = chooser->getRows();

        // Every shipped instrument has its row, and the loaded one is selected and in view.
        std::map<juce::String, int> rowOf;
        for (int r = 0; r < rows.size(); ++r)
            if (! rows[r].isHeader)
                rowOf[rows[r].text] = r;
        for (auto& name : shipped)
            EXPECT_TRUE (rowOf.count (name)) << name << " is not listed";
        ASSERT_TRUE (rowOf.count (before)) << before << " is loaded but not listed";
        EXPECT_EQ (chooser->getCurrentRow(), rowOf[before]);
        EXPECT_TRUE (rowsOnScreen (*chooser).count (rowOf[before])) << "the loaded instrument is scrolled into view";

        // Wheel turns from the top to the bottom show every row.
        auto& list = chooser->getListBox();
        auto* viewport = list.getViewport();
        ASSERT_GT (viewport->getViewedComponent()->getHeight(), viewport->getViewHeight()) << "the list fits without scrolling";
        pointerTo (*viewport, viewport->getLocalBounds().getCentre());
        for (int i = 0; i < 40 && wheel (*viewport, false); ++i) {}
        EXPECT_EQ (viewport->getViewPositionY(), 0);
        std::set<int> seen = rowsOnScreen (*chooser);
        for (int i = 0; i < 40; ++i)
        {
            const bool moved = wheel (*viewport, true);
            const auto now = rowsOnScreen (*chooser);
            seen.insert (now.begin(), now.end());
            if (! moved)
                break;
        }
        for (auto& [name, r] : rowOf)
            EXPECT_TRUE (seen.count (r)) << name << " never came into view by the wheel";
        EXPECT_NE (page->getActiveCallOut(), nullptr) << "the wheel chooses nothing";

        // From the top, a drag upwards scrolls down the list and chooses nothing.
        for (int i = 0; i < 40 && wheel (*viewport, false); ++i) {}
        const juce::Point<int> start { viewport->getWidth() / 2, viewport->getHeight() - 8 };
        pointerTo (*viewport, start);
        button (true);
        for (int step = 1; step <= 8; ++step)
            pointerTo (*viewport, start.translated (0, -step * juce::jmax (4, (viewport->getHeight() - 16) / 8)));
        button (false);
        EXPECT_TRUE (pumpUntil ([&] { return viewport->getViewPositionY() > 0; }, 10000)) << "the drag did not scroll";
        EXPECT_NE (page->getActiveCallOut(), nullptr) << "a drag chooses nothing";
        EXPECT_EQ (loadedName(), before);

        // A click on the instrument farthest from the loaded one, once the wheel brings it into view.
        int target = -1;
        for (auto& [name, r] : rowOf)
            if (target < 0 || std::abs (r - rowOf[before]) > std::abs (target - rowOf[before]))
                target = r;
        const bool downward = target > rowOf[before];
        for (int i = 0; i < 40 && ! rowsOnScreen (*chooser).count (target); ++i)
            wheel (*viewport, downward);
        ASSERT_TRUE (rowsOnScreen (*chooser).count (target));
        const auto targetName = rows[target].text;
        pointerTo (list, list.getRowPosition (target, true).getCentre());
        button (true);
        button (false);
        EXPECT_TRUE (pumpUntil ([&] { return loadedName() == targetName; }, 30000)) << loadedName();
        EXPECT_TRUE (pumpUntil ([&] { return page->getActiveCallOut() == nullptr; }, 10000));
        EXPECT_TRUE (pumpUntil ([&] { return page->getInstrumentLabelText() == juce::translate (targetName); }, 10000));

        // Opened again, the Up key moves to the row above: a patch there is chosen, a heading only selected.
        chooser = openChooser();
        ASSERT_NE (chooser, nullptr);
        ASSERT_EQ (chooser->getCurrentRow(), target);
        int above = target - 1;
        while (above >= 0 && chooser->getRows()[above].isHeader)
            --above;
        const bool headingAbove = chooser->getRows()[target - 1].isHeader;
        const auto aboveName = above >= 0 ? chooser->getRows()[above].text : juce::String();
        key ("Up");
        if (headingAbove)
        {
            EXPECT_TRUE (pumpUntil ([&] { return chooser->getListBox().getSelectedRow() == target - 1; }, 10000));
            ASSERT_NE (page->getActiveCallOut(), nullptr) << "a heading is not chosen";
            EXPECT_TRUE (rowsOnScreen (*chooser).count (target - 1));
            if (above >= 0)
                key ("Up");
        }
        if (above >= 0)
        {
            EXPECT_TRUE (pumpUntil ([&] { return loadedName() == aboveName; }, 30000)) << loadedName() << " instead of " << aboveName;
            EXPECT_TRUE (pumpUntil ([&] { return page->getActiveCallOut() == nullptr; }, 10000));
        }
        else
        {
            EXPECT_EQ (loadedName(), targetName);
            page->handleBackButton();
            EXPECT_TRUE (pumpUntil ([&] { return page->getActiveCallOut() == nullptr; }, 10000));
        }
    }
}

// The Pitch Grid follows the instrument chosen in the list: its rows are the instrument's range,
// so a low instrument does not open on empty rows far above its notes.
TEST_F (InstrumentChooserOnJack, ThePitchGridOpensOnTheRangeOfTheInstrumentChosen)
{
    // A low instrument and one whose range is taller than the view.
    for (const juce::String name : { "Double Bass", "Piano" })
    {
        SCOPED_TRACE (name);
        main->setSoundPlayType (tonePlayWheel);
        page = main->getSoundPage();
        ASSERT_TRUE (pumpUntil ([this] { return page->isShowing(); }, 5000));

        // Chosen in the list as a user would, then the grid is opened.
        auto* chooser = openChooser();
        ASSERT_NE (chooser, nullptr);
        int row = -1;
        for (int r = 0; r < chooser->getRows().size(); ++r)
            if (! chooser->getRows()[r].isHeader && chooser->getRows()[r].text == name)
                row = r;
        ASSERT_GE (row, 0);
        auto& list = chooser->getListBox();
        list.scrollToEnsureRowIsOnscreen (row);
        ASSERT_TRUE (pumpUntil ([&] { return rowsOnScreen (*chooser).count (row) > 0; }, 3000));
        pointerTo (list, list.getRowPosition (row, true).getCentre());
        button (true);
        button (false);
        ASSERT_TRUE (pumpUntil ([&] { return loadedName() == name; }, 5000)) << loadedName();

        main->setSoundPlayType (tonePlayGrid);
        page = main->getSoundPage();
        auto& view = page->getToneGridView();
        ASSERT_TRUE (pumpUntil ([&] { return view.isShowing(); }, 5000));
        auto& grid = view.getGrid();
        const auto* patch = state->currentPatch;
        ASSERT_NE (patch, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return grid.getLowNote() == (int) patch->min_pitch
                                             && grid.getHighNote() == (int) patch->max_pitch; }, 5000))
            << "the grid spans " << grid.getLowNote() << " to " << grid.getHighNote() << ", the instrument "
            << patch->min_pitch << " to " << patch->max_pitch;

        // Every pad in view belongs to the instrument's rows, and some of them sound.
        const auto shown = view.getViewArea();
        int inRange = 0;
        for (int i = 0; i < grid.getPadCount(); ++i)
        {
            if (! grid.getPadBounds (i).intersects (shown))
                continue;
            const int note = grid.noteForPad (i);
            EXPECT_GE (note, (int) patch->min_pitch - grid.getColumns()) << "pad " << i;
            EXPECT_LE (note, (int) patch->max_pitch + grid.getColumns()) << "pad " << i;
            inRange += note >= (int) patch->min_pitch && note <= (int) patch->max_pitch ? 1 : 0;
        }
        EXPECT_GT (inRange, 0);
    }
}
