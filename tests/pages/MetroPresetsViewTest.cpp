// The preset strip: cell layout, titles and progress, the range gestures and menus on a group
// read from a real preset file, group switching by swipe and the toolbar's timers.

#include "MetroWidgetTestSupport.h"

#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/sound/exercises/DroneSequencePreset.h"
#include "pages/metronome/MetroPresetsViewComponent.h"
#include "widgets/GenericItemChooserItem.h"
#include "widgets/QuorDrawableButton.h"

namespace
{
    class MetroPresetsViewTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            QuorAudio::MetronomeDrone::useModel<QuorAudio::DroneSequencePreset>();
            AppState::getInstance()->rhythmVocabulary = &vocabulary;
            // The tests address groups by index, so groups the configuration already has must go
            // first.
            config.metronomeGroups.clear();

            // Three groups: the real file, and two more of it with eight presets each.
            QuorAudio::MetronomePresetGroup fromFile;
            const auto file = juce::File (ZV_TEST_DATA_DIR).getChildFile ("warm-up.zvtmetgroup");
            // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on
            // missing groups.
            ASSERT_TRUE (fromFile.readFromXmlFile (file.getFullPathName().toStdString()));
            for (int g = 0; g < 3; ++g)
            {
                auto group = fromFile;
                // Fills up to eight with copies of the first preset, so that the tests may use
                // indices 0 to 7 whatever the length of the file.
                while (group.getNumPresets() < 8)
                    group.presets.push_back (group.presets.front());
                group.name = "Group " + juce::String (g + 1);
                group.updatePresetNumbering();
                config.metronomeGroups.push_back (group);
            }
            config.current_met_group = 0;
        }

        void TearDown() override
        {
            AppState::getInstance()->rhythmVocabulary = nullptr;
            // currentModifiers is static in JUCE. The shift key simulated in one test would
            // otherwise still be held in the next.
            juce::ModifierKeys::currentModifiers = {};
        }

        // Looks the group up on each call, so the result follows current_met_group after a switch.
        QuorAudio::MetronomePresetGroup& group() { return config.getCurrentMetronomePresetGroup(); }

        // Sizes the strip and then builds its cells and group display explicitly, so a test can
        // use presetButtons right away without waiting for messages or timers.
        std::unique_ptr<MetroPresetsViewComponent> makeStrip (int width = 640, int height = 100)
        {
            auto strip = makeMetroPresetsViewComponent (ViewContext::program(), nullptr);
            strip->setSize (width, height);
            strip->rebuildPresetButtons();
            strip->updateGroupDisplay();
            return strip;
        }

        // Both ends as one value, so that a failure prints the whole range. An end of -1 is not
        // set.
        static std::pair<int, int> rangeOf (const QuorAudio::MetronomePresetGroup& g) { return { g.rangeStart, g.rangeEnd }; }

        juce::ScopedJuceInitialiser_GUI gui;
        metrotest::ScopedFreshConfig freshConfig;
        ZVConfig& config = AppState::getInstance()->config;
        QuorAudio::RhythmVocabulary vocabulary;
    };

    TEST_F (MetroPresetsViewTest, CellsThatFitTheViewport)
    {
        struct Case { int width, cells; };
        // The count does not simply grow with the width: 700 gives 11 cells and 720 gives 7. It is
        // at least 1 even for width 0, so dividing by it is possible.
        for (auto c : { Case { 640, 11 }, Case { 720, 7 }, Case { 60, 1 }, Case { 0, 1 }, Case { 700, 11 }, Case { 128, 3 } })
            EXPECT_EQ (MetroPresetsViewComponent::visibleCellCount (c.width), c.cells) << c.width;

        auto strip = makeStrip();
        strip->presetViewport.setBounds (0, 0, 640, 60);
        strip->layoutPresetButtons();
        ASSERT_EQ (strip->presetButtons.size(), 8);
        // Each of the 11 cells gives up 4 px of the viewport's width, 44 together.
        EXPECT_NEAR (strip->presetButtons[0]->getWidth(), (640.0 - 44.0) / 11.0, 1.0);   // about 54.2
        EXPECT_EQ (strip->presetButtons[0]->getHeight(), 48);

        // Before the first layout the viewport has no width: cells are empty, never negative.
        strip->presetViewport.setBounds (0, 0, 0, 0);
        strip->layoutPresetButtons();
        EXPECT_EQ (strip->presetButtons[0]->getWidth(), 0);
        EXPECT_GE (strip->presetContainer.getWidth(), 0);

        // With no presets the rebuild leaves no cells, and the container keeps just its 4 px.
        group().presets.clear();
        strip->presetViewport.setBounds (0, 0, 640, 60);
        strip->rebuildPresetButtons();
        EXPECT_EQ (strip->presetButtons.size(), 0);
        EXPECT_EQ (strip->presetContainer.getWidth(), 4);
    }

    TEST_F (MetroPresetsViewTest, TwoLayouts)
    {
        auto strip = makeStrip (640, 100);
        EXPECT_TRUE (strip->isTwoRowLayout());
        // In two rows the list lies above the toolbar; in a single row, tested below, it lies
        // between the auto-advance button on its left and the loop button on its right.
        EXPECT_LT (strip->presetViewport.getBottom(), strip->groupEditorButton->getY());   // list above the toolbar
        EXPECT_EQ (strip->groupEditorButton->getHeight(), 38);
        EXPECT_EQ (strip->autoAdvanceButton->getWidth(), 58);

        strip->useSingleRowLayout();
        strip->setSize (640, 44);
        // JUCE calls resized by itself only when the size changes; the explicit call lays the
        // strip out in the new mode in either case.
        strip->resized();
        EXPECT_FALSE (strip->isTwoRowLayout());
        EXPECT_EQ (strip->groupEditorButton->getWidth(), 40);
        EXPECT_EQ (strip->autoAdvanceButton->getWidth(), 60);
        EXPECT_LT (strip->autoAdvanceButton->getRight(), strip->presetViewport.getX());
        EXPECT_LT (strip->presetViewport.getRight(), strip->loopButton->getX());
        EXPECT_FALSE (strip->groupNameLabel.isVisible());
        EXPECT_FALSE (strip->presetNameLabel.isVisible());
    }

    TEST_F (MetroPresetsViewTest, TitlesAndProgress)
    {
        // Indices count from zero and the title from one: start 2 and end 5 read "#3-6". An open
        // end stays blank, and neither a range of a single preset nor one with the last argument
        // false is shown.
        EXPECT_EQ (MetroPresetsViewComponent::groupTitle ("G", 2, -1, true), "G [#3- ]");
        EXPECT_EQ (MetroPresetsViewComponent::groupTitle ("G", 2, 5, true), "G [#3-6]");
        EXPECT_EQ (MetroPresetsViewComponent::groupTitle ("G", 2, 2, true), "G");
        EXPECT_EQ (MetroPresetsViewComponent::groupTitle ("G", 2, 5, false), "G");

        // Beat 2.5 of a 4/4 bar, third beat of an 8-beat preset.
        EXPECT_DOUBLE_EQ (MetroPresetsViewComponent::presetProgress (true, 1.0 - 2.5 / 4.0, 4, 3, 8.0), 2.5 / 8.0);
        EXPECT_EQ (MetroPresetsViewComponent::presetProgress (false, 0.3, 4, 3, 8.0), 0.0);
        EXPECT_EQ (MetroPresetsViewComponent::presetProgress (true, 0.3, 4, 3, 0.0), 0.0) << "no length: no division";

        EXPECT_DOUBLE_EQ (MetroPresetsViewComponent::overallProgress (2, 0.0, 8, -1, -1), 2.0 / 8.0);
        // Preset 3 at one half is 1.5 presets past the start at 2, and the range 2 to 5 holds 4
        // presets.
        EXPECT_DOUBLE_EQ (MetroPresetsViewComponent::overallProgress (3, 0.5, 8, 2, 5), 1.5 / 4.0);
        // 3.5 - 5 = -1.5. The result is not limited to the range 0 to 1.
        EXPECT_DOUBLE_EQ (MetroPresetsViewComponent::overallProgress (3, 0.5, 8, 5, 2), -1.5) << "end below start: divisor 1";
    }

    TEST_F (MetroPresetsViewTest, RangeGestures)
    {
        auto strip = makeStrip();

        // Auto-advance off: a drag marks that preset alone, makes it current and switches it on.
        config.presetAutoAdvance = false;
        strip->presetButtonDragged (strip->presetButtons[3]);
        EXPECT_EQ (rangeOf (group()), std::make_pair (3, 3));
        EXPECT_EQ (group().currentPreset, 3);
        EXPECT_TRUE (config.presetAutoAdvance);
        EXPECT_TRUE (strip->presetButtons[3]->isSelected());
        EXPECT_FALSE (strip->presetButtons[2]->isSelected());

        // s and e are the range before the drag, newS and newE the range after it; current tells
        // whether the dragged preset becomes the current one.
        struct Case { int s, e, onto, newS, newE; bool current; };
        // With both ends set, a preset outside moves the nearer end to itself, and one strictly
        // inside restarts the range as that preset alone. With one end set, or both on the same
        // preset, the two presets become the ends in ascending order. The dragged preset becomes
        // current just where the range starts afresh.
        const Case cases[] = {
            { 2, 5, 7, 2, 7, false }, { 2, 5, 0, 0, 5, false }, { 2, 5, 4, 4, 4, true },
            { -1, -1, 6, 6, 6, true },
            { 4, -1, 1, 1, 4, false }, { 4, -1, 6, 4, 6, false }, { 4, 4, 2, 2, 4, false },
            { -1, 4, 6, 4, 6, false }, { -1, 4, 1, 1, 4, false },
        };

        for (const auto& c : cases)
        {
            group().rangeStart = c.s;
            group().rangeEnd = c.e;
            // No case drags preset 3, so the comparison with c.onto below can come true only
            // through the drag.
            group().currentPreset = 3;
            strip->presetButtonDragged (strip->presetButtons[c.onto]);
            EXPECT_EQ (rangeOf (group()), std::make_pair (c.newS, c.newE)) << c.s << ".." << c.e << " onto " << c.onto;
            EXPECT_EQ (group().currentPreset == c.onto, c.current) << c.s << ".." << c.e << " onto " << c.onto;
        }
    }

    TEST_F (MetroPresetsViewTest, TapsInsideAndOutsideTheRange)
    {
        auto strip = makeStrip();
        config.presetAutoAdvance = true;

        struct Case { const char* name; int s, e, current, tap, newS, newE; };
        // A tap leaves a range alone as long as it stays inside. The exception is a tap on the
        // current preset when the range is that preset alone: this clears it.
        const Case cases[] = {
            { "the current preset, exactly the range: cleared", 3, 3, 3, 3, -1, -1 },
            { "the current preset inside a larger range: kept", 2, 5, 3, 3, 2, 5 },
            { "another preset inside the range: kept", 2, 5, 3, 4, 2, 5 },
            { "a preset outside the range: cleared", 2, 5, 3, 7, -1, -1 },
        };

        for (const auto& c : cases)
        {
            // Written directly into the group instead of by gestures, so each case starts from its
            // own state and not from what the case before left.
            group().rangeStart = c.s;
            group().rangeEnd = c.e;
            group().currentPreset = c.current;
            strip->choosePreset (strip->presetButtons[c.tap]);
            EXPECT_EQ (rangeOf (group()), std::make_pair (c.newS, c.newE)) << c.name;
            EXPECT_EQ (group().currentPreset, c.tap) << c.name;
        }

        // Shift-click is a range gesture, never a direct choice.
        group().rangeStart = group().rangeEnd = -1;
        group().currentPreset = 0;
        // choosePreset is called without a mouse event, so the shift key has to be present in
        // JUCE's static modifiers. TearDown clears them.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::shiftModifier;
        strip->choosePreset (strip->presetButtons[5]);
        // With no range set, the shift-click acts like a first drag and marks preset 5 alone.
        EXPECT_EQ (rangeOf (group()), std::make_pair (5, 5));
    }

    // Keeps the indices in order, so a comparison with { 6 } also fails if the strip tells its
    // listeners twice.
    struct SelectionListener final : public MetroPresetsViewListener
    {
        void metroPresetSelected (MetroPresetsViewComponent*, int i) override { selected.push_back (i); }
        std::vector<int> selected;
    };

    TEST_F (MetroPresetsViewTest, ATapSelectsAndTellsTheListeners)
    {
        auto strip = makeStrip();
        SelectionListener listener;
        strip->addListener (&listener);
        config.presetAutoAdvance = false;
        // Copied before the tap, so the expected tempo cannot be affected by what the tap does.
        const double tempoOfSix = group().getPreset (6).tempoMap.front().tempo;
        strip->choosePreset (strip->presetButtons[6]);
        EXPECT_EQ (listener.selected, std::vector<int> { 6 });
        EXPECT_EQ (group().currentPreset, 6);
        // The preset comes from a file. The main tempo is compared only if that preset carries a
        // tempo of its own.
        if (group().getPreset (6).usetempo)
        {
            EXPECT_EQ (config.tempo, tempoOfSix);
        }
        EXPECT_EQ (strip->getLastShownPresetIndex(), 6);
    }

    TEST_F (MetroPresetsViewTest, PresetMenuRanges)
    {
        auto strip = makeStrip();
        juce::Array<GenericItemChooserItem> items;
        for (auto* text : { "a", "b", "c", "d" })
            items.add (GenericItemChooserItem (text));
        // The last argument, 1 here and 2 for the group menu below, tells itemChosen which menu an
        // item index belongs to. The item texts play no part.
        GenericItemChooser presetMenu (ViewContext::program(), items, 1);

        // The request comes first because it records which preset the menu belongs to; itemChosen
        // receives only the item index and applies it to that preset.
        auto choose = [&] (int preset, int item)
        {
            strip->presetButtonMenuRequested (strip->presetButtons[preset]);
            EXPECT_EQ (strip->getMenuPresetIndex(), preset);
            strip->itemChosen (&presetMenu, item);
        };

        choose (4, 0);   // Set Range Start on 4, no range
        EXPECT_EQ (rangeOf (group()), std::make_pair (4, 4));
        EXPECT_TRUE (config.presetAutoAdvance);
        // An end ahead of the start pulls the start along: 4..4 with the end set to 2 becomes
        // 2..2, never 4..2.
        choose (2, 1);   // Set Range End on 2: the start follows
        EXPECT_EQ (rangeOf (group()), std::make_pair (2, 2));
        // The end now lies behind the start, which therefore stays at 2. Cell 4, between the two
        // ends, is shown as selected as well.
        choose (6, 1);
        EXPECT_EQ (rangeOf (group()), std::make_pair (2, 6));
        EXPECT_TRUE (strip->presetButtons[4]->isSelected());
        choose (6, 2);   // Clear Range
        EXPECT_EQ (rangeOf (group()), std::make_pair (-1, -1));
        EXPECT_FALSE (strip->presetButtons[4]->isSelected());
        // Handles messages left over from the menu requests while the strip still exists.
        metrotest::pump (50);
    }

    TEST_F (MetroPresetsViewTest, GroupMenuAddsAPresetFromTheMainSettings)
    {
        auto strip = makeStrip();
        // The new preset takes over these main settings, so each is set to a known value that is
        // looked up again in it below.
        config.tempo = 133.0;
        config.metro_meter_code = 302;
        config.metro_subdiv_code = 460;
        const int before = group().getNumPresets();

        GenericItemChooser groupMenu (ViewContext::program(), { GenericItemChooserItem ("x") }, 2);
        strip->itemChosen (&groupMenu, 3);
        ASSERT_EQ (group().getNumPresets(), before + 1);
        // The new preset is appended, so the old count is its index: with eight presets before, it
        // has index 8. The strip must have rebuilt its cells and shown it without further calls
        // from the test.
        const auto& added = group().getPreset (before);
        EXPECT_EQ (added.tempoMap.front().tempo, 133.0);
        EXPECT_EQ (added.meterMap.front().meter, 302);
        EXPECT_EQ (added.meterMap.front().subdiv, 460);
        EXPECT_EQ (strip->presetButtons.size(), before + 1);
        EXPECT_EQ (strip->getLastShownPresetIndex(), before);
    }

    TEST_F (MetroPresetsViewTest, SwitchingGroupsStopsAtTheEnds)
    {
        auto strip = makeStrip();
        // Already at the first of the three groups; the index stays at 0 and does not wrap round
        // to 2. The last switch below checks the same at the upper end.
        strip->switchPresetGroup (false);
        EXPECT_EQ (config.current_met_group, 0);
        strip->switchPresetGroup (true);
        strip->switchPresetGroup (true);
        EXPECT_EQ (config.current_met_group, 2);
        strip->switchPresetGroup (true);
        EXPECT_EQ (config.current_met_group, 2);
    }

    TEST_F (MetroPresetsViewTest, SwipeOnTheStripSwitchesGroupOncePerPress)
    {
        auto strip = makeStrip (640, 100);
        pagetest::TestWindow window (*strip);
        const juce::Point<float> start (300.0f, 80.0f);   // the toolbar's empty spacer

        window.send (start, {});
        window.pressAt (start);
        window.dragTo (start.translated (0.0f, -30.0f));
        EXPECT_EQ (config.current_met_group, 0) << "30 px is no swipe";
        // One pixel further than the drag before: the switch needs more than 30 px. Upwards leads
        // to the next group.
        window.dragTo (start.translated (0.0f, -31.0f));
        EXPECT_EQ (config.current_met_group, 1);
        // Far beyond a second threshold, yet still the same press, so no further switch follows.
        // The release below makes the next swipe possible.
        window.dragTo (start.translated (0.0f, -90.0f));
        EXPECT_EQ (config.current_met_group, 1);
        window.releaseAt (start.translated (0.0f, -90.0f));

        window.pressAt (start);
        window.dragTo (start.translated (0.0f, 40.0f));
        window.releaseAt (start.translated (0.0f, 40.0f));
        EXPECT_EQ (config.current_met_group, 0) << "downwards: the previous group";
    }

    TEST_F (MetroPresetsViewTest, HoldingTheGroupButtonSuppressesItsMenu)
    {
        auto strip = makeStrip (640, 100);
        pagetest::TestWindow window (*strip);
        const auto at = strip->groupEditorButton->getBounds().getCentre().toFloat();

        // A JUCE call-out appears as a child of the window, so looking through the children tells
        // whether the menu is open.
        auto callOutShown = [&window]
        {
            for (auto* c : window.getWindow().getChildren())
                if (dynamic_cast<juce::CallOutBox*> (c) != nullptr)
                    return true;
            return false;
        };

        window.send (at, {});
        window.pressAt (at);
        // Held long enough for the button to count as long pressed before it is released.
        metrotest::pump (1100);
        EXPECT_TRUE (strip->isGroupButtonLongPressed());
        window.releaseAt (at);
        // Gives a menu time to open before its absence is checked; without this the check could
        // pass too early.
        metrotest::pump (50);
        EXPECT_FALSE (callOutShown());

        // The short click also has to clear the long-press flag, or the menu would stay
        // suppressed.
        window.clickAt (at);
        metrotest::pump (50);
        EXPECT_FALSE (strip->isGroupButtonLongPressed());
        EXPECT_TRUE (callOutShown()) << "a short click opens the group menu";
        // dismiss only posts a message, so the list of children does not change during this loop.
        // The pump after it lets the box close while the window and the strip still exist.
        for (auto* c : window.getWindow().getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (c))
                box->dismiss();
        metrotest::pump (100);
    }

    TEST_F (MetroPresetsViewTest, CountInHintFadesInOnPressAndOutAfterRelease)
    {
        auto strip = makeStrip (640, 100);
        pagetest::TestWindow window (*strip);
        // Starts from off, with the display brought into line, so that the click has to switch the
        // count-in on.
        group().do_countin = false;
        strip->updateGroupDisplay();
        const auto at = strip->countInButton->getBounds().getCentre().toFloat();

        window.send (at, {});
        window.pressAt (at);
        // The hint appears while the button is still down; by now its fade-in must be nearly
        // complete.
        metrotest::pump (400);
        EXPECT_TRUE (strip->countInHintLabel.isVisible());
        EXPECT_GT (strip->countInHintLabel.getAlpha(), 0.9f);
        window.releaseAt (at);
        // The setting changes within the release itself, so no pump is needed before this check.
        EXPECT_TRUE (group().do_countin) << "the click switched the count-in on";
        // The hint outlasts the release: it is still visible after 1.5 s and gone after 3 s.
        metrotest::pump (1500);
        EXPECT_TRUE (strip->countInHintLabel.isVisible());
        metrotest::pump (1500);
        EXPECT_FALSE (strip->countInHintLabel.isVisible());
    }

    TEST_F (MetroPresetsViewTest, DroneTapClearsTheOtherButtonsDronePlay)
    {
        config.metro_drone_button_mode = 2;
        auto strip = makeStrip();
        // Button 1 has to be playing first, which the assertion secures; otherwise its silence
        // after the second tap would prove nothing.
        strip->presetButtons[1]->handleTap (true);
        ASSERT_TRUE (strip->presetButtons[1]->isDronePlaying());
        strip->presetButtons[5]->handleTap (true);   // tells the strip, which silences the others
        EXPECT_FALSE (strip->presetButtons[1]->isDronePlaying());
        EXPECT_TRUE (strip->presetButtons[5]->isDronePlaying());
    }
}
