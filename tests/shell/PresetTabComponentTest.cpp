// The layout-preset lists: unique names, selection by click, Shift and Alt, drag-reorder,
// deletion, renaming and what a refresh does to the selection.
#include "app/AppState.h"
#include "shell/CustomLayoutView.h"
#include "shell/LayoutPresetManagerComponent.h"
#include "shell/PresetTabComponent.h"

#include "ShellTestSupport.h"

namespace
{
// Drives the preset list as a user would, with made-up mouse presses, button clicks and drops, and
// compares its rows with the two preset vectors in the shared configuration. A test fills one of
// these vectors first and then builds the list over it, so the rows start from known names. After
// an edit both sides are read, because the list and the stored presets have to agree in names and
// order. The fixture copies the whole configuration before a test and puts the copy back
// afterwards, so no preset leaks into the next one. Button clicks are posted, so the message loop
// has to run briefly before their outcome can be checked.
struct PresetList : ::testing::Test
{
    PresetList() { shelltest::initialiseGui(); }

    void SetUp() override
    {
        // The configuration is one object for the whole process, so the copy is taken before
        // anything is cleared; TearDown depends on it.
        saved = config();
        config().windowLayoutPresets.clear();
        config().customViewLayoutPresets.clear();
        // Without a source, saving a window layout works with no main window behind it. The test
        // that needs a source sets its own.
        config().windowLayoutSource = nullptr;
    }

    void TearDown() override
    {
        // The list goes before the configuration is swapped, so no component is alive while the
        // presets it shows are replaced.
        list = nullptr;
        config() = saved;
    }

    static ZVConfig& config() { return AppState::getInstance()->config; }

    // Gives each preset a layout numbered from 1, so a test can tell whether a layout moved with
    // its name: "A", "B" get layouts 1 and 2.
    void fillCustom (const juce::StringArray& names)
    {
        for (int i = 0; i < names.size(); ++i)
            config().customViewLayoutPresets.push_back ({ CustomWindowLayoutState (i + 1), names[i] });
    }

    // The main window tab serves as a mark of the preset's original place: three names get the
    // tabs 0, 1 and 2.
    void fillWindows (const juce::StringArray& names)
    {
        for (int i = 0; i < names.size(); ++i)
        {
            WindowLayoutPreset p;
            p.name = names[i].toStdString();
            p.state.mainWindowTab = i;
            config().windowLayoutPresets.push_back (p);
        }
    }

    // Replaces the list of an earlier call, so a reference returned by that call must not be used
    // any more. The callback counts into finished, which starts at 0 for each test because the
    // test framework makes a new fixture object.
    PresetTabComponent& make (bool windowLayouts, CustomLayoutView* view = nullptr)
    {
        list = std::make_unique<PresetTabComponent> (view, windowLayouts, false, false, [this] { ++finished; });
        list->setSize (360, 480);
        return *list;
    }

    // The position is left at the origin, so the list can tell what was pressed only by the
    // component given here, not by coordinates.
    juce::MouseEvent press (juce::Component& on, juce::ModifierKeys mods = {})
    {
        return { juce::Desktop::getInstance().getMainMouseSource(), {}, mods, 1.0f, 0, 0, 0, 0, &on, &on,
                 juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false };
    }

    void click (int row, juce::ModifierKeys mods = {}) { list->mouseDown (press (*list->getRow (row), mods)); }

    juce::StringArray customNames() const
    {
        juce::StringArray names;
        for (auto& p : config().customViewLayoutPresets)
            names.add (p.name);
        return names;
    }

    ZVConfig saved;
    std::unique_ptr<PresetTabComponent> list;
    int finished = 0;
};
} // namespace

TEST_F (PresetList, NewNamesFillTheFirstFreeNumber)
{
    struct Case { juce::StringArray before; const char* saved; };
    // The bare name counts as number 1. With "New Preset" and "New Preset 3" taken, the gap at 2
    // is filled rather than 4 appended. Case matters: "new preset" leaves "New Preset" free.
    const Case cases[] = {
        { {}, "New Preset" },
        { { "New Preset" }, "New Preset 2" },
        { { "New Preset", "New Preset 2" }, "New Preset 3" },
        { { "New Preset", "New Preset 3" }, "New Preset 2" },
        { { "New Preset 2" }, "New Preset" },
        { { "new preset" }, "New Preset" },
    };

    for (bool windows : { false, true })
    {
        for (const auto& c : cases)
        {
            config().customViewLayoutPresets.clear();
            config().windowLayoutPresets.clear();
            windows ? fillWindows (c.before) : fillCustom (c.before);
            auto& l = make (windows);
            l.getSaveButton().triggerClick();
            // triggerClick only posts the click; without this short run of the loop the preset
            // would not be stored yet.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
            EXPECT_EQ (l.getNames().strings.getLast(), c.saved) << windows << " " << c.before.joinIntoString (",");
            const auto stored = windows ? juce::String (config().windowLayoutPresets.back().name)
                                        : config().customViewLayoutPresets.back().name;
            EXPECT_EQ (stored, c.saved);
        }
    }
}

TEST_F (PresetList, TheCurrentLayoutNameIsNeverAPresetName)
{
    fillWindows ({ "A", "B" });
    std::string used;
    // The expected numbers run on through this test, 2, 3 and then 4 for the rename, so a name
    // handed out once counts as taken for the next request.
    config().makeUniqueLayoutName (used, "__main__", true);
    EXPECT_EQ (used, "__main__ 2");
    config().makeUniqueLayoutName (used, "__main__", false);
    EXPECT_EQ (used, "__main__ 3") << "not even by replacing";

    auto& l = make (true);
    // The synchronous notification runs the label's listeners inside setText, so the rename is
    // finished when the next line reads the configuration.
    l.getRow (0)->getNameLabel().setText ("__main__", juce::sendNotificationSync);
    EXPECT_EQ (config().windowLayoutPresets[0].name, "__main__ 4");
    EXPECT_EQ (l.getNames()[0], "__main__ 4");

    // Saved and read back, every preset keeps its own name next to the current layout.
    const auto xml = config().writeToXml();
    ZVConfig read;
    ASSERT_TRUE (read.readFromXml (*xml));
    EXPECT_EQ (read.getWindowLayoutPresetNames(), config().getWindowLayoutPresetNames());
}

TEST_F (PresetList, ClicksSelectWithShiftAndAltAndEnableTheButtons)
{
    fillWindows ({ "A", "B", "C", "D", "E", "F" });
    auto& l = make (true);
    ASSERT_NE (l.getReplaceButton(), nullptr);
    EXPECT_FALSE (l.getDeleteButton().isEnabled());

    click (2);
    // Replace needs exactly one selected row, Delete at least one; the checks below show both
    // sides of this.
    EXPECT_EQ (l.getSelection(), juce::Array<int> ({ 2 }));
    EXPECT_TRUE (l.getReplaceButton()->isEnabled());

    // Shift extends from the row clicked before: from 2 to 5 gives 2, 3, 4, 5.
    click (5, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (l.getSelection(), juce::Array<int> ({ 2, 3, 4, 5 }));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (l.getRow (i)->isSelected(), i >= 2) << i;
    EXPECT_TRUE (l.getDeleteButton().isEnabled());
    EXPECT_FALSE (l.getReplaceButton()->isEnabled());

    // Alt toggles a single row and leaves the others alone. Here it takes row 3 out; in the
    // deletion test it adds a row.
    click (3, juce::ModifierKeys::altModifier);
    EXPECT_EQ (l.getSelection(), juce::Array<int> ({ 2, 4, 5 }));
    EXPECT_FALSE (l.getRow (3)->isSelected());

    // A click on the name label selects its row alone.
    l.mouseDown (press (l.getRow (1)->getNameLabel()));
    EXPECT_EQ (l.getSelection(), juce::Array<int> ({ 1 }));

    // The drag handle, a "Switch To" button and the empty list clear the selection.
    for (auto* other : std::initializer_list<juce::Component*> { &l.getRow (0)->getDragHandle(),
                                                                 &l.getRow (0)->getSwitchButton(), &l.getRowHolder() })
    {
        // Selects a row afresh in each round, so that there is something for the next press to
        // clear.
        click (4);
        l.mouseDown (press (*other));
        EXPECT_TRUE (l.getSelection().isEmpty());
        EXPECT_FALSE (l.getRow (4)->isSelected());
        EXPECT_FALSE (l.getDeleteButton().isEnabled());
    }
}

TEST_F (PresetList, DroppingARowMovesItsPreset)
{
    fillCustom ({ "A", "B", "C", "D" });
    auto& l = make (false);

    // Drops a row on the middle of another. The row's bounds are relative to the row holder while
    // a drop position is relative to the list, hence the conversion.
    auto dropNear = [&] (int from, int row)
    {
        auto* target = l.getRow (row);
        const auto at = l.getLocalPoint (&l.getRowHolder(), target->getBounds().getCentre());
        l.itemDropped ({ juce::var (from), l.getRow (from), at });
    };

    dropNear (0, 0);
    EXPECT_EQ (customNames(), (juce::StringArray { "A", "B", "C", "D" }));

    // A is taken out of place 0 and put in at place 2 of the remaining B, C, D, which gives B, C,
    // A, D.
    dropNear (0, 2);
    EXPECT_EQ (customNames(), (juce::StringArray { "B", "C", "A", "D" }));
    EXPECT_EQ (l.getNames(), customNames());
    EXPECT_EQ (config().customViewLayoutPresets[2].layout, CustomWindowLayoutState (1)) << "the layout moves with its name";

    // The nearest row wins by its middle; beyond the last row it is the last.
    EXPECT_EQ (l.getRowIndexNearest (l.getLocalPoint (&l.getRowHolder(), juce::Point<int> (10, 1000))), 3);
    l.itemDropped ({ juce::var (9), l.getRow (0), {} });
    EXPECT_EQ (customNames(), (juce::StringArray { "B", "C", "A", "D" })) << "a stale index moves nothing";
}

TEST_F (PresetList, DeletingRemovesExactlyTheSelectedPresets)
{
    fillWindows ({ "A", "B", "C", "D", "E" });
    auto& l = make (true);
    click (3);
    // Selects rows 3 and 1, so deletion has to cope with shifting indices: once B at 1 is gone, D
    // sits at 2 and index 3 would hit E.
    click (1, juce::ModifierKeys::altModifier);
    l.deleteSelectedPresets();
    EXPECT_EQ (config().getWindowLayoutPresetNames(), (std::vector<std::string> { "A", "C", "E" }));
    EXPECT_EQ (l.getNames(), (juce::StringArray { "A", "C", "E" }));
    EXPECT_TRUE (l.getSelection().isEmpty());
}

TEST_F (PresetList, ARefreshClearsTheSelectionSoStaleRowsAreNeverActedOn)
{
    fillCustom ({ "A", "B", "C" });
    auto& first = make (false);
    // A second list over the same configuration, with neither a view nor a finished callback. It
    // does not tell the first list about its changes; the test calls the refresh itself.
    PresetTabComponent second (nullptr, false, true, true, nullptr);
    second.setSize (360, 480);

    // The user selects B here; another list deletes A, and the refresh reaches this one: row 1
    // now names C, which must not be deleted by the kept index.
    first.mouseDown (press (*first.getRow (1)));
    second.mouseDown (press (*second.getRow (0)));
    second.deleteSelectedPresets();
    first.refreshPresets();

    EXPECT_TRUE (first.getSelection().isEmpty());
    EXPECT_FALSE (first.getDeleteButton().isEnabled());
    // Tries both ways to delete with nothing selected: the disabled button, which ignores the
    // click, and the direct call, which finds an empty selection.
    first.getDeleteButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    first.deleteSelectedPresets();
    EXPECT_EQ (customNames(), (juce::StringArray { "B", "C" }));

    // Renaming and saving rebuild with nothing selected as well.
    first.mouseDown (press (*first.getRow (1)));
    first.refreshPresets();
    EXPECT_TRUE (first.getSelection().isEmpty());
}

TEST_F (PresetList, ReplacingKeepsNameAndPlaceAndTakesTheSelectedRow)
{
    struct Source final : WindowLayoutSource
    {
        // The filled presets hold the tabs 0 to 2, so 42 can have come only from this capture.
        void captureWindowLayout (WindowLayoutState& layout) override { layout.mainWindowTab = 42; }
    } source;
    config().windowLayoutSource = &source;

    // Two presets of one name: the selected one is replaced, not the first of that name.
    fillWindows ({ "Same", "Other", "Same" });
    auto& l = make (true);
    click (2);
    l.replaceSelectedPreset();
    EXPECT_EQ (config().getWindowLayoutPresetNames(), (std::vector<std::string> { "Same", "Other", "Same" }));
    EXPECT_EQ (config().windowLayoutPresets[0].state.mainWindowTab, 0);
    EXPECT_EQ (config().windowLayoutPresets[2].state.mainWindowTab, 42);
    // The source is a local object that ends with this test, before TearDown runs, so the
    // configuration must let go of its address here.
    config().windowLayoutSource = nullptr;
}

TEST_F (PresetList, SwitchingAppliesTheCustomLayoutOrOnlyFinishes)
{
    fillCustom ({ "A", "B" });
    auto& l = make (false);
    l.getRow (1)->getSwitchButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_EQ (finished, 1) << "no view: only the finished callback";

    CustomLayoutView view;
    view.setSize (800, 800);
    view.resetLayout();
    auto& withView = make (false, &view);
    // Row 1 holds the layout numbered 2, since fillCustom counts layouts from 1 and rows from 0.
    withView.switchToPreset (1);
    EXPECT_EQ (view.getLayoutState(), CustomWindowLayoutState (2));
    EXPECT_EQ (finished, 2);
    withView.switchToPreset (5);
    EXPECT_EQ (finished, 2) << "a stale index does nothing";
    // The list holds a pointer to the local view, so it has to go before the view does at the end
    // of this test.
    list = nullptr;
}

TEST_F (PresetList, RowsAndButtonsSitWhereTheDesignSays)
{
    fillWindows ({ "A", "B", "C" });
    auto& l = make (true);
    EXPECT_EQ (l.getRowHolder().getBounds().getWidth(), 352);
    EXPECT_EQ (l.getRowHolder().getHeight(), 3 * 44 + 8);
    // Rows repeat every 44 pixels and are inset by 1 on each side: row 1 starts at 44 + 1 = 45, is
    // 44 - 2 = 42 high and 352 - 2 = 350 wide.
    EXPECT_EQ (l.getRow (1)->getBounds(), juce::Rectangle<int> (1, 45, 350, 42));
    EXPECT_EQ (l.getRow (0)->getComponentID(), "0");
    EXPECT_EQ (l.getRow (2)->getComponentID(), "2");
    // Buttons in the bottom 56 pixels, 8 in.
    EXPECT_EQ (l.getSaveButton().getY(), 480 - 56 + 8);
    EXPECT_EQ (l.getSaveButton().getX(), 8);
    EXPECT_EQ (l.getDeleteButton().getRight(), 352);

    auto& row = *l.getRow (0);
    EXPECT_EQ (row.getDragHandle().getBounds(), juce::Rectangle<int> (5, 5, 40, 32));
    // The button spans 235 to 345, ending 5 pixels before the row's right edge. The name label
    // below runs from 55 to 225, which leaves 10 pixels between the two.
    EXPECT_EQ (row.getSwitchButton().getBounds(), juce::Rectangle<int> (350 + 5 - 120, 5, 110, 32));
    EXPECT_EQ (row.getNameLabel().getBounds(), juce::Rectangle<int> (55, 5, 350 - 50 - 120 - 10, 32));

    LayoutPresetManagerComponent manager;
    manager.setSize (400, 500);
    EXPECT_EQ (manager.getTabs().getNumTabs(), 2);
    EXPECT_EQ (manager.getTabs().getTabNames(), (juce::StringArray { "Window Layouts", "Custom View Presets" }));
    EXPECT_TRUE (manager.getWindowLayoutList().showsWindowLayouts());
    EXPECT_FALSE (manager.getCustomViewList().showsWindowLayouts());
    EXPECT_EQ (manager.getTabs().getTabBarDepth(), 38);
}
