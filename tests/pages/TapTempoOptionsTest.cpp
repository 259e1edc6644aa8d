// The tap tempo options page and the metronome type chooser, driven through their controls.

#include "MetroWidgetTestSupport.h"

#include "app/AppState.h"
#include "pages/metronome/MetTypeChooser.h"
#include "pages/metronome/TapTempoOptionsView.h"
#include "pages/metronome/TapTempoOptionsViewNav.h"
#include "widgets/ConfigurationRowView.h"
#include "widgets/QuorChoiceButton.h"

namespace
{
    // Checks that the tap tempo options rows and the metronome type chooser read and write the
    // right state. The options tests find a row's control by its id, operate it as a user would,
    // then compare the program's shared config with what the control showed. Values reach the
    // controls when the page is pushed by its nav or when updateState runs, so a bare view needs
    // that call before its controls are read. Clicks are delivered through the message loop, which
    // is why a pump follows them before the result is checked. The chooser tests instead click a
    // real window, or paint single rows into an image and count coloured pixels.
    class TapTempoOptionsTest : public ::testing::Test
    {
    protected:
        juce::ScopedJuceInitialiser_GUI gui;
        metrotest::ScopedFreshConfig freshConfig;
        // A reference into the AppState singleton, so a test's writes here are what the pages
        // read, and a control's writes show up here without a reload.
        ZVConfig& config = AppState::getInstance()->config;

        // Gives null both when no row has this id and when its control is of another type, so a
        // null check on the result covers either mismatch.
        template <typename Control>
        static Control* controlOf (TapTempoOptionsView& view, int rowId)
        {
            auto* row = view.getRow (rowId);
            return row != nullptr ? dynamic_cast<Control*> (row->control.get()) : nullptr;
        }
    };

    TEST_F (TapTempoOptionsTest, RowsInOrderWithTheirSpacers)
    {
        TapTempoOptionsView view { ViewContext::program() };
        struct Row { int id; int spacer; };
        // The order here is the order on screen, which differs from the numeric order of the ids.
        // The -1 entry is the section header; its spacer value is a filler that the loop skips.
        const Row expected[] = { { 3, 1 }, { 2, 1 }, { 7, 1 }, { -1, 0 }, { 0, 12 }, { 1, 1 }, { 4, 12 }, { 5, 1 }, { 6, 1 } };
        ASSERT_EQ (view.getNumRows(), 9);
        for (int i = 0; i < 9; ++i)
        {
            auto* row = view.getRowAt (i);
            EXPECT_EQ (row->rowId, expected[i].id) << i;
            if (expected[i].id >= 0)
            {
                EXPECT_EQ (row->spacerBefore, expected[i].spacer) << i;
            }
        }
        EXPECT_EQ (view.getRowAt (3)->rowType, (int) ConfigurationRowView::sectionHeaderRow);
        EXPECT_EQ (view.getTitle(), "Tap Tempo Options");
        EXPECT_EQ (view.getShortTitle(), "Tap Tempo Options");
    }

    TEST_F (TapTempoOptionsTest, AverageChoiceStoresTheItemIndex)
    {
        TapTempoOptionsViewNav nav { ViewContext::program() };
        auto* view = nav.getOptionsView();
        ASSERT_NE (view, nullptr);
        auto* average = controlOf<QuorChoiceButton> (*view, TapTempoOptionsView::averageRow);
        ASSERT_NE (average, nullptr);
        // The config holds the zero-based item index while the text counts from one: index 4 reads
        // "5 beats", 15 reads "16 beats" and 0 reads "1 beat".
        ASSERT_EQ (average->getNumItems(), 16);
        EXPECT_EQ (average->getSelectedItemText(), "5 beats");   // the default 4, loaded by the push

        average->itemChosen (0);
        EXPECT_EQ (config.tap_tempo_average, 0);
        average->itemChosen (15);
        EXPECT_EQ (config.tap_tempo_average, 15);

        // A second nav builds its own controls, so the text it shows must come from the stored 15
        // and not from the first control's state.
        TapTempoOptionsViewNav reopened { ViewContext::program() };
        EXPECT_EQ (controlOf<QuorChoiceButton> (*reopened.getOptionsView(), 0)->getSelectedItemText(), "16 beats");

        config.tap_tempo_average = 40;   // outside the items: the selection stays
        reopened.getOptionsView()->updateState();
        EXPECT_EQ (controlOf<QuorChoiceButton> (*reopened.getOptionsView(), 0)->getSelectedItemText(), "16 beats");

        config.tap_tempo_average = 0;
        reopened.getOptionsView()->updateState();
        EXPECT_EQ (controlOf<QuorChoiceButton> (*reopened.getOptionsView(), 0)->getSelectedItemText(), "1 beat");
    }

    TEST_F (TapTempoOptionsTest, TogglesWriteTheirSettingsAtOnce)
    {
        TapTempoOptionsView view { ViewContext::program() };
        view.updateState();

        // A pointer to member lets one loop cover settings of different names; in
        // config.*c.setting the c.setting part binds first.
        struct Case { int row; bool ZVConfig::*setting; };
        const Case cases[] = {
            { TapTempoOptionsView::pacewellRow, &ZVConfig::tap_tempo_measure_only },
            { TapTempoOptionsView::showCircleRow, &ZVConfig::tap_tempo_show_circle },
            { TapTempoOptionsView::showVantorRow, &ZVConfig::tap_tempo_show_vantor },
            { TapTempoOptionsView::updateEveryBeatRow, &ZVConfig::tap_tempo_update_every },
        };

        for (const auto& c : cases)
        {
            auto* toggle = controlOf<juce::ToggleButton> (view, c.row);
            ASSERT_NE (toggle, nullptr);
            const bool before = config.*c.setting;
            EXPECT_EQ (toggle->getToggleState(), before) << c.row;
            // triggerClick only posts the click, so the setting is still unchanged until the pump
            // below has run.
            toggle->triggerClick();
            metrotest::pump (20);
            EXPECT_EQ (config.*c.setting, ! before) << c.row;
        }
    }

    TEST_F (TapTempoOptionsTest, SilencingEditsTheMainPresetInUse)
    {
        for (bool basic : { false, true })
        {
            // Starts each pass from defaults. The first pass leaves random_beat_silence true in
            // automatePreset, which is the preset the second pass expects to find untouched as
            // "other".
            config = ZVConfig();
            config.use_basic_met = basic;
            auto& inUse = basic ? config.basicAutomatePreset : config.automatePreset;
            auto& other = basic ? config.automatePreset : config.basicAutomatePreset;
            inUse.random_beat_silence_ratio = 0.125f;

            TapTempoOptionsView view { ViewContext::program() };
            view.updateState();
            auto* chance = controlOf<juce::Slider> (view, TapTempoOptionsView::silenceChanceRow);
            ASSERT_NE (chance, nullptr);
            EXPECT_EQ (chance->getValue(), 12.0) << basic;   // 12.5 rounds to even

            // The synchronous notification runs the slider's listeners before returning, so no
            // pump is needed: 25 percent is stored as 0.25. Changing the chance must not switch
            // the silencing itself on.
            chance->setValue (25.0, juce::sendNotificationSync);
            EXPECT_FLOAT_EQ (inUse.random_beat_silence_ratio, 0.25f) << basic;
            EXPECT_FALSE (inUse.random_beat_silence) << basic;

            // Both clicks are queued and the single pump below delivers them.
            controlOf<juce::ToggleButton> (view, TapTempoOptionsView::randomSilenceRow)->triggerClick();
            controlOf<juce::ToggleButton> (view, TapTempoOptionsView::alwaysDownbeatsRow)->triggerClick();
            metrotest::pump (20);
            EXPECT_TRUE (inUse.random_beat_silence) << basic;
            EXPECT_TRUE (inUse.never_silence_downbeat) << basic;
            EXPECT_FALSE (other.random_beat_silence) << basic;
            EXPECT_FALSE (other.never_silence_downbeat) << basic;
        }
    }

    TEST_F (TapTempoOptionsTest, NavHasOnePageAndClosingDoesNotResumeRemoteControl)
    {
        juce::Component host;
        host.setSize (320, 500);
        TapTempoOptionsViewNav nav { ViewContext::program() };
        nav.setSize (300, 480);
        host.addAndMakeVisible (nav);
        EXPECT_EQ (nav.getNumViews(), 1);
        EXPECT_EQ (nav.getTitleLabel().getText(), "Tap Tempo Options");

        // The flag is static and outlives a single nav, so it is cleared first; otherwise a value
        // left from earlier could be mistaken for the effect of this click.
        ConfigNavigationController::setCloseRequested (false);
        nav.getBackButton().triggerClick();
        metrotest::pump (30);
        EXPECT_FALSE (ConfigNavigationController::isCloseRequested());
        EXPECT_FALSE (nav.isVisible());

        // The back button has just hidden the nav, so it is shown again before painting.
        nav.setVisible (true);
        auto image = metrotest::paintToImage (nav);
        EXPECT_EQ (image.getPixelAt (150, 470).getARGB(), 0xff000000u);   // black body under the rows
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);                // rounded corner
    }

    // Keeps the rows in the order they were reported, so a missing, repeated or misdirected report
    // changes the list.
    struct RowListener final : public MetTypeChooser::Listener
    {
        void metTypeChosen (MetTypeChooser*, int row) override { rows.push_back (row); }
        std::vector<int> rows;
    };

    TEST_F (TapTempoOptionsTest, MetTypeChooserReportsTheClickedRowToEveryListener)
    {
        MetTypeChooser chooser;
        EXPECT_EQ (chooser.getWidth(), 165);
        EXPECT_EQ (chooser.getHeight(), 92);
        EXPECT_EQ (chooser.getNumRows(), 2);
        EXPECT_EQ (chooser.getNameForRow (0), "Simple");
        EXPECT_EQ (chooser.getNameForRow (1), "Advanced");
        EXPECT_EQ (chooser.getNameForRow (2), "");

        RowListener first, second;
        chooser.listeners.add (&first);
        chooser.listeners.add (&second);

        pagetest::TestWindow window (chooser);
        // The rows start 2 pixels down and are 44 high, so y = 66 lies 20 pixels into the second
        // row, which spans 46 to 90. The later click at y = 20 falls in the first row.
        window.clickAt ({ 80.0f, 2.0f + 44.0f + 20.0f });   // the "Advanced" row
        metrotest::pump (20);
        EXPECT_EQ (first.rows, std::vector<int> { 1 });
        EXPECT_EQ (second.rows, std::vector<int> { 1 });

        window.clickAt ({ 80.0f, 20.0f });
        EXPECT_EQ (first.rows, (std::vector<int> { 1, 0 }));
    }

    TEST_F (TapTempoOptionsTest, MetTypeChooserDrawsTheCurrentRowInItsColour)
    {
        MetTypeChooser chooser;

        // Paints one row by itself and counts its clearly blue pixels. The selected flag is passed
        // as false, so a difference in colour can come only from setCurrentRow, not from the
        // list's selection.
        auto textColoursOf = [&chooser] (int row)
        {
            juce::Image image (juce::Image::ARGB, 161, 44, true);
            {
                juce::Graphics g (image);
                chooser.paintListBoxItem (row, g, 161, 44, false);
            }
            int blueish = 0;
            for (int y = 0; y < 44; ++y)
                for (int x = 43; x < 161; ++x)   // the text part, right of the icon
                {
                    auto c = image.getPixelAt (x, y);
                    // Nearly transparent pixels are skipped, and blue must exceed red by more than
                    // 60: red 40 with blue 200 counts, while white or grey, with equal channels,
                    // does not.
                    if (c.getAlpha() > 100 && c.getBlue() > c.getRed() + 60)
                        ++blueish;
                }
            return blueish;
        };

        // Moving the current row must colour the new one and also clear the old, so both rows are
        // measured after each change.
        chooser.setCurrentRow (0);
        EXPECT_GT (textColoursOf (0), 10);
        EXPECT_EQ (textColoursOf (1), 0);
        chooser.setCurrentRow (1);
        EXPECT_EQ (textColoursOf (0), 0);
        EXPECT_GT (textColoursOf (1), 10);
    }
}
