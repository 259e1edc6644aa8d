// The custom layout view: pane arithmetic, splitting and closing, the drag rule, the stored
// tree and the header's texts and actions.
#include "app/ActionBridge.h"
#include "app/PracticeSessionClerk.h"
#include "app/AppState.h"
#include "shell/CustomLayoutDragBar.h"
#include "shell/CustomLayoutPane.h"
#include "shell/CustomLayoutPaneTree.h"
#include "shell/CustomLayoutView.h"
#include "shell/PresetTabComponent.h"
#include "pages/metronome/MetronomePage.h"
#include "pages/tuner/TunerPage.h"
#include "widgets/QuorTextButton.h"

#include "ShellTestSupport.h"

namespace
{
using Pane = CustomLayoutView::Pane;
using Tree = CustomLayoutView::PaneTree;
using State = CustomWindowLayoutState;

// Page type 0 stands for an empty pane, which shows the centred chooser instead of a page.
State leaf (int page) { return State (page); }
// With vertical set the halves are stacked, otherwise they sit side by side. The ratio is the
// share of the second half, not the first: 0.25 of 1000 pixels leaves second 246 wide and first
// 746.
State split (State a, State b, bool vertical, float ratio) { return State::makeSplit (a, b, vertical, ratio); }

// Fixture for the tests below. They share the one AppState, so its config is copied before a test
// and put back afterwards; a test may change settings freely in between. A test builds its view
// with make or by hand, then reads the tree through root() and rootPane().
struct LayoutView : ::testing::Test
{
    LayoutView() { shelltest::initialiseGui(); }

    void SetUp() override
    {
        auto& c = AppState::getInstance()->config;
        saved = c;
        // Starting without stored presets lets the preset test expect an exact count and exact
        // names.
        c.customViewLayoutPresets.clear();
    }

    void TearDown() override
    {
        // The view goes before the config is put back, so no live view sees its settings replaced.
        // Left to the fixture's destructor it would still exist during the assignment below.
        view = nullptr;
        AppState::getInstance()->config = saved;
    }

    /** A view whose tree area is w x h (the header is 64 high above it). */
    CustomLayoutView& make (int w, int h)
    {
        // A second call in one test replaces the view, so references to panes, bars or buttons
        // taken from the earlier one must not be used after it.
        view = std::make_unique<CustomLayoutView>();
        view->setSize (w, h + CustomLayoutView::headerHeight);
        // Leaves a single empty pane, the starting point the tests count on.
        view->resetLayout();
        return *view;
    }

    Tree& root() { return view->getRoot(); }
    // Meant for an unsplit root. After a split the pane is reached through root().first, so look
    // it up again instead of calling this.
    Pane& rootPane() { return *root().pane; }

    // Panes and bars are children of the view itself, so their bounds include the header. Taking
    // 64 off y gives positions from the top of the tree area; this holds only for views at least
    // 64 high, as a lower one has a shorter header.
    juce::Rectangle<int> treeBounds (juce::Component& c) const
    {
        return c.getBounds().translated (0, -CustomLayoutView::headerHeight);
    }

    ZVConfig saved;
    std::unique_ptr<CustomLayoutView> view;
};
} // namespace

TEST_F (LayoutView, SplitsLayOutWithTruncatedFloatProducts)
{
    // The extent is the size along the split axis, and the ranges leave out their end. In the last
    // row 777 * 0.3 is 233.1; adding 4 and truncating gives 237, so first ends at 777 - 237 = 540.
    // The bar starts at trunc (543.9 - 4) = 539, one pixel earlier.
    struct Case { bool vertical; float ratio; int extent; juce::Range<int> first, bar, second; };
    const Case cases[] = {
        { false, 0.5f, 1000, { 0, 496 }, { 496, 504 }, { 504, 1000 } },
        { true, 0.5f, 1000, { 0, 496 }, { 496, 504 }, { 504, 1000 } },
        // A quarter goes to second: 1000 - trunc (250 + 4) for first.
        { false, 0.25f, 1000, { 0, 746 }, { 746, 754 }, { 754, 1000 } },
        // Truncation may let first overlap the bar by a pixel.
        { false, 0.3f, 777, { 0, 540 }, { 539, 547 }, { 547, 777 } },
    };

    for (const auto& c : cases)
    {
        make (1000, 1000);
        view->setLayoutState (split (leaf (1), leaf (11), c.vertical, c.ratio));
        auto& r = root();
        ASSERT_FALSE (r.isLeaf());

        // The tree is in place before this resize, so the ranges checked below come from laying
        // out an existing tree again, not from building one. The other axis stays at 1000 for the
        // bar length check.
        view->setSize (c.vertical ? 1000 : c.extent, (c.vertical ? c.extent : 1000) + CustomLayoutView::headerHeight);

        auto range = [&] (juce::Component& comp)
        {
            const auto b = treeBounds (comp);
            return c.vertical ? juce::Range<int> (b.getY(), b.getBottom()) : juce::Range<int> (b.getX(), b.getRight());
        };

        EXPECT_EQ (range (*r.first->pane), c.first) << c.ratio;
        EXPECT_EQ (range (*r.dragBar), c.bar) << c.ratio;
        EXPECT_EQ (range (*r.second->pane), c.second) << c.ratio;
        // Across the split axis the bar spans the whole area, here 1000 pixels.
        EXPECT_EQ (c.vertical ? r.dragBar->getWidth() : r.dragBar->getHeight(), 1000);
    }
}

TEST_F (LayoutView, HeaderIsAtMost64HighAndTheTreeTakesTheRest)
{
    view = std::make_unique<CustomLayoutView>();
    // The tree is made while the view still has no size, so the bounds below depend on the resize
    // alone.
    view->resetLayout();
    view->setSize (400, 600);
    EXPECT_EQ (view->getTreeArea(), juce::Rectangle<int> (0, 64, 400, 536));
    EXPECT_EQ (rootPane().getBounds(), juce::Rectangle<int> (0, 64, 400, 536));

    // The statistics column grows up to 200 wide between the two header buttons; the bar and
    // its "Tap for Activity" text fill it.
    view->setSize (1400, 600);
    EXPECT_EQ (view->getTapArea().getWidth(), 200);
    EXPECT_EQ (view->getTemperamentButton().getWidth(), 120);
    EXPECT_EQ (view->getMetronomeToggle().getRight(), 1400);
    EXPECT_EQ (view->getTapStatsLabel().getBounds(), view->getStatsBar().getBounds());
    EXPECT_EQ (view->getStatsBar().getWidth(), 200);

    // A view lower than 64 gives its whole height to the header, and the tree area gets height 0
    // rather than a negative one. The presets button keeps y = 64 + 4 = 68, although that lies
    // below the view's bottom edge at 40.
    view->setSize (400, 40);
    EXPECT_EQ (view->getTreeArea(), juce::Rectangle<int> (0, 40, 400, 0));
    EXPECT_EQ (view->getPresetsButton().getBounds(), juce::Rectangle<int> (4, 68, 120, 36));
}

TEST_F (LayoutView, OnlyPanesOver640PixelsSplitAndShowTheirSplitButton)
{
    // The limit is strict: 640 is refused and 641 is accepted. Width decides the side-by-side
    // split and height the stacked one, independently of each other.
    struct Case { int w, h; bool horizontal, vertical; };
    for (const auto& c : { Case { 640, 640, false, false }, Case { 641, 640, true, false },
                           Case { 640, 641, false, true }, Case { 1200, 900, true, true } })
    {
        make (c.w, c.h);
        auto& pane = rootPane();
        EXPECT_EQ (pane.getSplitHorizontalButton().isVisible(), c.horizontal) << c.w;
        EXPECT_EQ (pane.getSplitVerticalButton().isVisible(), c.vertical) << c.h;

        // Calling splitPane directly goes past the hidden button, so the size rule has to hold in
        // the method as well as in the button's visibility.
        view->splitPane (false, &pane);
        EXPECT_EQ (root().isLeaf(), ! c.horizontal) << c.w << " side by side";
        // Back to one pane, since the first split may have succeeded. The root pane is then
        // fetched afresh instead of reusing the reference from before the reset.
        view->resetLayout();
        view->splitPane (true, &rootPane());
        EXPECT_EQ (root().isLeaf(), ! c.vertical) << c.h << " stacked";
    }
}

TEST_F (LayoutView, SplittingKeepsTheDisplayFirstAndAddsAnEmptyPane)
{
    make (1000, 700);
    auto* pane = &rootPane();
    pane->setDisplay (11);
    EXPECT_EQ (pane->getCentredChooser(), nullptr);
    ASSERT_NE (dynamic_cast<MetronomePage*> (pane->getContent()), nullptr);

    // triggerClick only posts the click, so the message loop must run before its effect can be
    // checked. The same pairing is used for the other button clicks here.
    pane->getSplitHorizontalButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    ASSERT_FALSE (root().isLeaf());
    // The same pane object moves into the first half, so its page is kept and not rebuilt.
    EXPECT_EQ (root().first->pane.get(), pane);
    EXPECT_EQ (pane->getPageType(), 11);
    auto& second = *root().second->pane;
    EXPECT_EQ (second.getPageType(), 0);
    ASSERT_NE (second.getCentredChooser(), nullptr);
    // At ratio 0.5 the second pane covers 504 to 1000, which is 496 wide. The chooser is placed in
    // the pane's own coordinates, at (148, 338).
    EXPECT_EQ (second.getCentredChooser()->getBounds(), juce::Rectangle<int> ((496 - 200) / 2, (700 - 24) / 2, 200, 24));
    // Panes and bars hang directly off the view however deep the tree is. The tests that count the
    // view's children rely on this.
    EXPECT_EQ (second.getParentComponent(), view.get());
    EXPECT_EQ (root().dragBar->getParentComponent(), view.get());
    EXPECT_EQ (view->getLayoutState(), split (leaf (11), leaf (0), false, 0.5f));

    // The display chooser of the new pane gives it a page and the centred chooser goes.
    second.getDisplayChooser().itemChosen (0);
    // Rows of the chooser count from 0 while page types with content start at 1, so row 0 gives
    // type 1.
    EXPECT_EQ (second.getPageType(), 1);
    EXPECT_EQ (second.getCentredChooser(), nullptr);
    auto* tuner = dynamic_cast<TunerPage*> (second.getContent());
    ASSERT_NE (tuner, nullptr);

    // Passes whether the page has no child of that name or has a hidden one.
    for (auto* child : tuner->getChildren())
        EXPECT_FALSE (child->getName() == "tunermode" && child->isVisible());
}

TEST_F (LayoutView, ClosingAPaneGivesItsSiblingBothHalves)
{
    // Closing the right pane of one split: one pane over the whole area.
    make (1000, 1000);
    view->setLayoutState (split (leaf (1), leaf (7), false, 0.5f));
    auto* left = root().first->pane.get();
    // Through the pane's own close button, which goes with the pane.
    root().second->pane->getCloseButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_TRUE (root().isLeaf());
    EXPECT_EQ (root().pane.get(), left);
    EXPECT_EQ (treeBounds (*left), juce::Rectangle<int> (0, 0, 1000, 1000));
    EXPECT_EQ (root().dragBar, nullptr);

    // A sibling that is itself split moves up with its orientation, ratio and bar.
    view->setLayoutState (split (leaf (1), split (leaf (7), leaf (11), true, 0.25f), false, 0.5f));
    auto* innerBar = root().second->dragBar.get();
    view->closePane (root().first->pane.get());
    EXPECT_EQ (view->getLayoutState(), split (leaf (7), leaf (11), true, 0.25f));
    EXPECT_EQ (root().dragBar.get(), innerBar);
    // The bar survives the move, so its link to its node must now lead to the root; otherwise a
    // drag would change a node that is no longer in the tree.
    EXPECT_EQ (&innerBar->getNode(), &root());
    EXPECT_EQ (treeBounds (*root().first->pane), juce::Rectangle<int> (0, 0, 1000, 746));

    // The only pane stays.
    view->resetLayout();
    auto* only = &rootPane();
    only->getCloseButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (root().pane.get(), only);

    // Counting the view's children finds panes or bars that left the tree during the closings
    // above but stayed attached to the view.
    int bars = 0, panes = 0;
    for (auto* child : view->getChildren())
    {
        bars += dynamic_cast<Tree::DragBar*> (child) != nullptr;
        panes += dynamic_cast<Pane*> (child) != nullptr;
    }
    EXPECT_EQ (bars, 0);
    EXPECT_EQ (panes, 1);
}

TEST_F (LayoutView, TheTopLeftPaneLeavesRoomForThePresetsButton)
{
    make (1400, 1400);
    // The root sets its halves side by side and the left half is stacked, so only first->first
    // touches both the top and the left edge.
    view->setLayoutState (split (split (leaf (1), leaf (2), true, 0.5f), leaf (3), false, 0.5f));
    auto& topLeft = *root().first->first->pane;
    auto& bottomLeft = *root().first->second->pane;
    auto& right = *root().second->pane;

    EXPECT_TRUE (topLeft.isTopLeft());
    EXPECT_FALSE (bottomLeft.isTopLeft());
    EXPECT_FALSE (right.isTopLeft());
    // The row starts with the gap, then the side-by-side split button (pane width > 640 only
    // for the right pane here, but a hidden button keeps its room).
    EXPECT_EQ (topLeft.getSplitHorizontalButton().getX(), 130);
    EXPECT_EQ (right.getSplitHorizontalButton().getX(), 4);
    EXPECT_EQ (bottomLeft.getSplitHorizontalButton().getBounds(), juce::Rectangle<int> (4, 4, 36, 36));

    // Dragging a bar keeps the flags.
    auto& bar = *root().first->dragBar;
    // A drag is measured from the press, so mouseDown has to come before dragBy. The event is
    // built by hand because no real mouse is involved.
    bar.mouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0, 0, 0, 0, &bar, &bar,
                     juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false });
    bar.dragBy (100);
    EXPECT_EQ (topLeft.getSplitHorizontalButton().getX(), 130);
    EXPECT_EQ (bottomLeft.getSplitHorizontalButton().getX(), 4);
}

TEST_F (LayoutView, DragsNeverShrinkAPaneAlreadyAt320OrLess)
{
    make (1000, 800);
    view->setLayoutState (split (leaf (1), leaf (2), false, 0.5f));
    auto& bar = *root().dragBar;
    auto& left = *root().first->pane;
    auto& right = *root().second->pane;
    // Marks the current ratio as the start of a drag. The dragBy values that follow are distances
    // from that press, not steps added to one another.
    auto down = [&bar]
    {
        bar.mouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0, 0, 0, 0, &bar, &bar,
                         juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false });
    };

    // Right: the second half shrinks; big steps are allowed while the pane is above 320.
    down();
    // 150 of 1000 pixels takes the ratio from 0.5 to 0.35, and second gets 350 - 4 = 346.
    bar.dragBy (150);
    EXPECT_EQ (right.getWidth(), 346);
    // The pane is still 346 wide before this step, so the step is allowed although it ends at 300
    // - 4 = 296.
    bar.dragBy (200);
    EXPECT_EQ (right.getWidth(), 296) << "a single step may still end below 320";
    // Now the pane starts at 296, under the limit, so shrinking is refused and the ratio stays at
    // 0.3.
    bar.dragBy (210);
    EXPECT_EQ (right.getWidth(), 296) << "no further shrinking";
    EXPECT_FLOAT_EQ (root().splitRatio, 0.3f);
    // An offset of 150 is less than the 200 reached before, so the second half grows, and the
    // limit does not apply to growth.
    bar.dragBy (150);
    EXPECT_EQ (right.getWidth(), 346) << "growing back always works";
    EXPECT_EQ (left.getX() + left.getWidth(), bar.getX());

    // A huge step keeps the ratio inside 0..1: no half gets a negative size.
    down();
    // The left pane is 646 wide, so the step itself is allowed. Unlimited, it would take the ratio
    // from 0.35 to 5.35.
    bar.dragBy (-5000);
    EXPECT_LE (root().splitRatio, 1.0f);
    EXPECT_GE (left.getWidth(), 0);
    EXPECT_GE (right.getWidth(), 0);

    // A node without extent (a 40 px high view) takes no drag step.
    view->setLayoutState (split (leaf (1), leaf (2), true, 0.5f));
    // The header uses up all 40 pixels, so the split axis has length 0 and a pixel offset cannot
    // be turned into a share of it.
    view->setSize (1000, 40);
    auto& flat = *root().dragBar;
    flat.dragBy (10);
    EXPECT_FLOAT_EQ (root().splitRatio, 0.5f);
}

TEST_F (LayoutView, TreesRoundTripAndHostileValuesStayHarmless)
{
    make (1000, 1000);
    EXPECT_EQ (view->getLayoutState(), leaf (0));
    rootPane().setDisplay (11);
    std::unique_ptr<juce::XmlElement> one (State::toXml (view->getLayoutState(), "Layout"));
    EXPECT_EQ (one->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()), "<Layout pageType=\"11\"/>");

    // A deep tree comes back with every pane, bar and proportion.
    auto deep = leaf (5);
    // Each turn puts the tree so far into the second half of a new split, alternating the
    // direction. The outermost split ends up with page 6 and ratio 0.55.
    for (int i = 0; i < 6; ++i)
        deep = split (leaf (1 + i), deep, i % 2 == 0, 0.3f + 0.05f * (float) i);
    view->setLayoutState (deep);
    // The inner panes become very small, yet the ratios compare equal, so the stored values are
    // kept rather than worked out from pixel sizes.
    EXPECT_EQ (view->getLayoutState(), deep);
    int panes = 0, bars = 0;
    for (auto* child : view->getChildren())
    {
        panes += dynamic_cast<Pane*> (child) != nullptr;
        bars += dynamic_cast<Tree::DragBar*> (child) != nullptr;
    }
    // A split adds one pane and one bar, so six splits over one leaf make seven panes. The exact
    // counts also show that the earlier tree's components are gone.
    EXPECT_EQ (panes, 7);
    EXPECT_EQ (bars, 6);

    // Unknown kinds leave the pane empty and are written back unchanged.
    view->setLayoutState (split (leaf (0), leaf (99), false, 0.5f));
    EXPECT_NE (root().first->pane->getCentredChooser(), nullptr);
    EXPECT_EQ (root().second->pane->getContent(), nullptr);
    EXPECT_EQ (view->getLayoutState(), split (leaf (0), leaf (99), false, 0.5f));

    // Ratios made in code outside 0..1 are laid out as their nearest usable value.
    view->setLayoutState (split (leaf (1), leaf (2), false, std::numeric_limits<float>::quiet_NaN()));
    // NaN fails every ordered comparison, so limiting by comparisons alone need not catch it. It
    // becomes an even split.
    EXPECT_FLOAT_EQ (root().splitRatio, 0.5f);
    view->setLayoutState (split (leaf (1), leaf (2), false, -3.0f));
    // -3 is laid out as 0, so first keeps all but half of the 8 pixel bar. The second half would
    // start at 1004, past the edge, and must not get a negative width.
    EXPECT_EQ (root().first->pane->getWidth(), 1000 - 4);
    EXPECT_GE (root().second->pane->getWidth(), 0);
}

TEST_F (LayoutView, APostedTreeArrivesLaterAndCountsUntilThen)
{
    make (900, 900);
    const auto tree = split (leaf (1), leaf (7), true, 0.5f);
    view->postLayoutState (tree);
    // Nothing is built inside the call; the tree on screen is still the old one, while
    // getLayoutState already answers with the posted one.
    EXPECT_TRUE (root().isLeaf());
    EXPECT_EQ (view->getLayoutState(), tree) << "a save before it arrives keeps the stored tree";

    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_FALSE (view->isLayoutStatePending());
    EXPECT_FALSE (root().isLeaf());
    EXPECT_EQ (view->getLayoutState(), tree);

    // A view deleted before its posted tree arrives is left alone.
    view->postLayoutState (leaf (3));
    view = nullptr;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}

TEST_F (LayoutView, PracticeTimesAndKeyNamesReadAsDesigned)
{
    EXPECT_EQ (CustomLayoutView::formatPracticeTime (3725), "1h2m5s");
    EXPECT_EQ (CustomLayoutView::formatPracticeTime (65), "1m5s");
    EXPECT_EQ (CustomLayoutView::formatPracticeTime (5), "5s");
    EXPECT_EQ (PracticeSessionClerk::formatElapsedTime (65, false, false) + " (-" + CustomLayoutView::formatPracticeTime (600 - 65) + ")",
               "1m5s (-8m55s)");
    // The time left is the total minus the whole seconds elapsed: 600 - 65 = 535 s, which is
    // 8m55s. Truncating 534.5 instead would show a second less.
    EXPECT_EQ (CustomLayoutView::timedEventText (65.5, 600.0), "1m5s (-8m55s)");
    EXPECT_EQ (CustomLayoutView::timedEventText (0.3, 4.0), "0s (-4s)") << "a 4 s countdown starts at 4";
    EXPECT_EQ (CustomLayoutView::timedEventText (3.2, 4.0), "3s (-1s)") << "and reads 1 in its last second";

    auto& c = AppState::getInstance()->config;
    make (400, 400);
    struct Case { int transpose; float key; bool sharp; const char* text; };
    // The texts follow key minus transposition, counted in semitones from C and wrapped at 12: 0 -
    // 2 gives 10, B flat, and 0 - 7 gives 5, F. The sharp flag chooses the spelling, as in D sharp
    // for 3.
    for (const auto& k : { Case { 2, 0.0f, false, "Key: B\xe2\x99\xad" }, Case { 7, 0.0f, false, "Key: F" },
                           Case { 1, 0.0f, true, "Key: B" }, Case { 0, 3.0f, true, "Key: D\xe2\x99\xaf" } })
    {
        c.transpose_note = k.transpose;
        c.key_note = k.key;
        c.key_note_sharp = k.sharp;
        // The config is changed directly, so the labels must be told to read it again.
        view->updateHeaderLabels();
        EXPECT_EQ (view->getKeyNoteLabel().getText(), juce::String (juce::CharPointer_UTF8 (k.text))) << k.transpose;
    }

    // Two ties are needed to pin the rule down: rounding down would also give 120 here, and
    // rounding up would also give 122 below.
    c.tempo = 120.5;
    view->updateHeaderLabels();
    EXPECT_EQ (view->getTempoLabel().getText(), "120 BPM") << "ties go to even";
    c.tempo = 121.5;
    view->updateHeaderLabels();
    EXPECT_EQ (view->getTempoLabel().getText(), "122 BPM");

    c.use_custom_temperament = false;
    view->updateHeaderLabels();
    EXPECT_EQ (view->getTemperamentLabel().getText(), "Equal");
    EXPECT_FALSE (view->getTemperamentButton().getToggleState());
}

TEST_F (LayoutView, TheFirstMetronomePressShowsTheTipInstead)
{
    auto& c = AppState::getInstance()->config;
    // The tip is shown once, guarded by this flag. The press that shows it is used up, so the
    // toggle stays off.
    c.shown_met_tip = false;
    make (400, 400);
    view->getMetronomeToggle().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (c.shown_met_tip);
    EXPECT_FALSE (view->getMetronomeToggle().getToggleState());
}

TEST_F (LayoutView, TemperamentTapAndLongPressSwapWithTheSetting)
{
    auto& c = AppState::getInstance()->config;

    for (bool tapSwitches : { true, false })
    {
        // Set before the view is made. With true a tap switches the temperament; with false a long
        // press does.
        c.tap_switch_temperament = tapSwitches;
        c.use_custom_temperament = false;
        make (400, 400);
        auto& button = view->getTemperamentButton();

        // A short tap.
        button.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (button.getToggleState(), tapSwitches);

        // A press held for 750 ms runs the other action and its click does nothing more.
        const bool before = button.getToggleState();
        button.setState (juce::Button::buttonDown);
        // 900 ms leaves a margin over the 750 ms hold, which is timed on the message loop.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (900);
        button.setState (juce::Button::buttonNormal);
        button.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        // With tapSwitches the button is already on and neither the hold nor the click may turn it
        // off. Without it the hold turns it on, and a click that still counted must not undo that.
        EXPECT_EQ (button.getToggleState(), tapSwitches ? before : ! before) << tapSwitches;
    }
}

TEST_F (LayoutView, SavedPresetNamesAreMadeUnique)
{
    make (800, 800);
    rootPane().setDisplay (3);
    view->saveLayoutPreset ("My preset");
    view->saveLayoutPreset ("My preset");
    const auto& presets = AppState::getInstance()->config.customViewLayoutPresets;
    // Stops the test here on a wrong count, before the elements are indexed.
    ASSERT_EQ (presets.size(), 2u);
    EXPECT_EQ (presets[0].name, "My preset");
    EXPECT_EQ (presets[1].name, "My preset 2");
    EXPECT_EQ (presets[1].layout, leaf (3));

    // The header's menu applies a preset by its row (after the two fixed rows).
    view->resetLayout();
    view->itemChosen (nullptr, 3);
    EXPECT_EQ (view->getLayoutState(), leaf (3));
    // Row 9 lies beyond the two presets, so the choice is ignored and the layout stays.
    view->itemChosen (nullptr, 9);
    EXPECT_EQ (view->getLayoutState(), leaf (3));
}

TEST_F (LayoutView, TheLayoutManagerCoversASmallViewUntilClosed)
{
    make (300, 400);
    view->showLayoutManager();
    auto* manager = view->getLayoutManager();
    ASSERT_NE (manager, nullptr);
    EXPECT_EQ (manager->getParentComponent(), view.get());
    // The manager covers the header too, not just the tree area.
    EXPECT_EQ (manager->getBounds(), view->getLocalBounds());
    ASSERT_NE (manager->getCloseButton(), nullptr);
    ASSERT_NE (manager->getTitleLabel(), nullptr);
    EXPECT_EQ (manager->getTitleLabel()->getText(), "View Presets");

    manager->getCloseButton()->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (view->getLayoutManager(), nullptr);

    // A larger view shows it in a call-out at its own size.
    make (800, 800);
    view->addToDesktop (0);
    view->setVisible (true);
    view->showLayoutManager();
    ASSERT_NE (view->getLayoutManagerCallOut(), nullptr);
    EXPECT_EQ (view->getLayoutManager()->getWidth(), 360);
    EXPECT_EQ (view->getLayoutManager()->getHeight(), 480);
    EXPECT_EQ (view->getLayoutManager()->getCloseButton(), nullptr);
    // Ends the call-out's modal state so that it does not stay open into later tests.
    view->getLayoutManagerCallOut()->exitModalState (0);
}

TEST_F (LayoutView, TheHeaderRefreshesOnlyWhileShownOrWhileAPressIsHeld)
{
    // The view as the Custom tab's page, in a real window.
    make (400, 400);
    // Without a window the view is not showing, so the tick stays off even though the view exists.
    EXPECT_FALSE (view->isTickRunning());
    juce::Component tab;
    tab.setBounds (30, 30, view->getWidth(), view->getHeight());
    tab.addAndMakeVisible (*view);
    tab.addToDesktop (0);
    tab.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_TRUE (view->isTickRunning());

    // Another tab in front hides the page; coming back starts the refresh again.
    view->setVisible (false);
    EXPECT_FALSE (view->isTickRunning());
    view->setVisible (true);
    EXPECT_TRUE (view->isTickRunning());
    // Here the view's own visible flag stays set and only its parent is hidden. The tick therefore
    // has to follow whether the view is really showing, not just its own flag.
    tab.setVisible (false);
    EXPECT_FALSE (view->isTickRunning());
    tab.setVisible (true);
    EXPECT_TRUE (view->isTickRunning());

    // Hidden, the refresh runs while a press is held and ends with it.
    tab.setVisible (false);
    auto& button = view->getTemperamentButton();
    button.setState (juce::Button::buttonDown);
    EXPECT_TRUE (view->isTickRunning());
    button.setState (juce::Button::buttonNormal);
    EXPECT_FALSE (view->isTickRunning());

    // The fixture owns the view and tab is merely its parent, so it is taken out before the local
    // tab is destroyed.
    tab.removeChildComponent (view.get());
    tab.removeFromDesktop();
}
