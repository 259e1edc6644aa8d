// The visual tuner's option view, its "Target Options" panel and the target face, driven by
// mouse events in a real window; settings go through real settings files.

#include "PageTestWindow.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/SettingsFile.h"
#include "pages/tonegen/ToneControlHooks.h"
#include "pages/tuner/TargetOptionsView.h"
#include "pages/tuner/TargetOptionsViewNav.h"
#include "pages/tuner/TargetSmiley.h"
#include "pages/tuner/TunerOptionView.h"
#include "pages/common/TunerReadout.h"
#include "widgets/ConfigurationRowView.h"
#include "widgets/QuorChoiceButton.h"

#include <gtest/gtest.h>

namespace
{
    // Runs each test on a default configuration with an ActionBridge of its own, and counts calls
    // to the page refresh hook in place of refreshing pages. Panels and option views share
    // settings through AppState, so a test acts on one widget and checks the configuration, the
    // other widgets or the file form of the settings. TearDown undoes the global wiring before the
    // fixture goes.
    class TunerOptionViewsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            auto* state = AppState::getInstance();
            savedConfig = state->config;
            state->config = ZVConfig();
            bridge = std::make_unique<ActionBridge> (*state);
            state->actionBridge = bridge.get();
            // The hook captures this fixture, so it must not stay installed after the test. It
            // counts calls and ignores the argument.
            ToneControlHooks::refreshAllPages() = [this] (bool) { ++refreshes; };
        }

        void TearDown() override
        {
            // Order matters here: the hook goes first because it points at this fixture, and the
            // state's bridge pointer is cleared before the bridge is destroyed, so neither global
            // is left dangling.
            ToneControlHooks::refreshAllPages() = nullptr;
            auto* state = AppState::getInstance();
            state->actionBridge = nullptr;
            bridge.reset();
            state->config = savedConfig;
        }

        /** The configuration written to a real settings file and read back from it. */
        ZVConfig savedAndReadBack()
        {
            // TemporaryFile deletes its file when it goes out of scope, so the configuration is
            // returned by value.
            juce::TemporaryFile file (".xml");
            EXPECT_TRUE (SettingsFile::write (*config().writeToXml(), file.getFile()));
            auto root = SettingsFile::read (file.getFile());
            // Starts from defaults, so a changed field that was not written to the file comes back
            // with its default and the caller's check fails.
            ZVConfig back;
            // The null test comes first, so a failed read is reported without dereferencing root.
            // EXPECT is used since the ASSERT macros need a function returning void.
            EXPECT_TRUE (root != nullptr && back.readFromXml (*root));
            return back;
        }

        static ZVConfig& config()  { return AppState::getInstance()->config; }

        juce::ScopedJuceInitialiser_GUI gui;
        ZVConfig savedConfig;
        std::unique_ptr<ActionBridge> bridge;
        // Tests that run several cases set this back to 0 themselves.
        int refreshes = 0;
    };

    //==============================================================================
    TEST_F (TunerOptionViewsTest, FaceInTuneBandsFollowModeAndRange)
    {
        // Pairs of cases lie on either side of a band's edge. In mode 0, range 0 takes 3.04 cents
        // and refuses 3.05, with the same result below zero. Range 2 is narrower (1.04) and range
        // 3 wider (5.0 passes). In mode 2, range 3 takes 34.99 but not 35.0.
        struct Case { int mode; int skill; float cents; bool inTune; };
        const Case cases[] = {
            { 0, 0, 3.04f, true }, { 0, 0, 3.05f, false }, { 0, 0, -3.04f, true }, { 0, 0, -3.05f, false },
            { 0, 2, 1.04f, true }, { 0, 2, 1.05f, false }, { 0, 3, 5.0f, true },
            { 1, 1, 1.54f, true }, { 1, 1, 1.55f, false },
            { 2, 3, 34.99f, true }, { 2, 3, 35.0f, false }, { 2, 0, 24.9f, true },
            { 7, 0, 3.04f, true }, { 7, 0, 3.05f, false },   // an unknown mode counts as wind
        };

        for (const auto& c : cases)
        {
            // All three range settings get the same value, so whichever one the mode reads, the
            // expected range index is c.skill.
            config().skill_mode = config().skill_mode_string = config().skill_mode_voice = c.skill;
            TargetSmiley face { ViewContext::program() };
            face.applyFaceSettings (config(), c.mode);
            EXPECT_EQ (face.getRangeIndex(), c.skill);
            EXPECT_EQ (face.isInTune (c.cents), c.inTune) << "mode " << c.mode << " range " << c.skill << " cents " << c.cents;
        }
    }

    TEST_F (TunerOptionViewsTest, AGrowingDotRepaintsOnlyItsDiscAndDrawsWhatAFullPaintDraws)
    {
        // Buffered, the face redraws only what dotDiameterChanged asks for.
        juce::Component parent;
        parent.setSize (200, 200);
        TargetSmiley face { ViewContext::program() };
        face.applyFaceSettings (config(), 0);
        // Half a cent is in tune, so the smile is drawn as well as the disc and both are covered
        // by the comparison.
        face.setCents (0.5f);
        face.setBounds (0, 0, 200, 200);
        parent.addAndMakeVisible (face);
        face.setBufferedToImage (true);

        // Small steps such as 40 to 41.3 and 150 to 150.4 try the rounding of the repainted area
        // at the disc's edge. The drop from 150.4 to 30 needs the old, larger disc to be erased.
        for (const float diameter : { 40.0f, 41.3f, 77.7f, 150.0f, 150.4f, 30.0f })
        {
            parent.createComponentSnapshot (parent.getLocalBounds());   // the cache is valid again
            // Kept because dotDiameterChanged needs the old size to know which area the previous
            // disc covered.
            const float previous = face.dotDiameter;
            face.dotDiameter = diameter;
            face.setSmileAmount (diameter / 150.0f);
            face.dotDiameterChanged (previous);
            // Taken from the buffered image, where just the area asked for has been drawn afresh;
            // the snapshot after the full repaint is the reference.
            const auto live = parent.createComponentSnapshot (parent.getLocalBounds());
            face.repaint();
            const auto full = parent.createComponentSnapshot (parent.getLocalBounds());

            int differing = 0;
            // Pixels must match exactly, with no tolerance, so even a faint leftover of an
            // antialiased edge counts.
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x)
                    differing += live.getPixelAt (x, y) != full.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (differing, 0) << previous << " to " << diameter;
        }

        parent.removeChildComponent (&face);
    }

    TEST_F (TunerOptionViewsTest, FacePaintsDiscAndSmileOnlyWhenWanted)
    {
        // Draws straight into a transparent image, so no window is needed and unpainted pixels
        // keep alpha 0.
        auto render = [] (TargetSmiley& face)
        {
            juce::Image image (juce::Image::ARGB, 100, 100, true);
            juce::Graphics g (image);
            face.paintEntireComponent (g, true);
            return image;
        };
        // Expects images of equal size, as render makes them; it walks the bounds of the first and
        // stops at the first difference.
        auto differ = [] (const juce::Image& a, const juce::Image& b)
        {
            for (int y = 0; y < a.getHeight(); ++y)
                for (int x = 0; x < a.getWidth(); ++x)
                    if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                        return true;
            return false;
        };

        TargetSmiley face { ViewContext::program() };
        face.setSize (100, 100);
        face.applyFaceSettings (config(), 0);

        const auto empty = render (face);                // size 0: nothing at all
        EXPECT_FALSE (differ (empty, juce::Image (juce::Image::ARGB, 100, 100, true)));

        face.setFaceSize (80.0f);
        face.setCents (10.0f);                           // out of tune: the disc alone
        const auto disc = render (face);
        EXPECT_FALSE (face.wantsFace());
        // A disc 80 wide centred in 100 pixels spans 10 to 90, so (50, 20) lies inside it, above
        // the middle, and the corner pixel (5, 5) lies outside.
        EXPECT_GT (disc.getPixelAt (50, 20).getGreen(), 240);
        EXPECT_LT (disc.getPixelAt (50, 20).getRed(), 10);
        EXPECT_EQ (disc.getPixelAt (5, 5).getAlpha(), 0);

        // One cent is within the 3.04 that mode 0 allows at range 0.
        face.setCents (1.0f);
        EXPECT_TRUE (face.wantsFace());
        // The wide smile starts above one half, not at it: 0.5 keeps the small one and 0.51
        // changes the picture.
        face.setSmileAmount (0.5f);
        EXPECT_FALSE (face.showsWideSmile());
        const auto smile = render (face);
        EXPECT_TRUE (differ (disc, smile));

        face.setSmileAmount (0.51f);
        EXPECT_TRUE (face.showsWideSmile());
        EXPECT_TRUE (differ (smile, render (face)));

        config().show_smile = false;                     // only the disc again
        // The face sees the switch without another applyFaceSettings call, so it looks at the live
        // configuration and not at a copy taken earlier.
        EXPECT_FALSE (face.wantsFace());
        EXPECT_FALSE (differ (disc, render (face)));
    }

    //==============================================================================
    TEST_F (TunerOptionViewsTest, OptionsPageRowsInOrder)
    {
        TargetOptionsViewNav nav (ViewContext::program(), 0);
        auto* view = nav.getOptionsView();
        ASSERT_NE (view, nullptr);
        EXPECT_EQ (nav.getTitleLabel().getText(), "Tuner Options");   // the top page's title
        EXPECT_EQ (view->getTitle(), "Tuner Options");

        // An id of -1 marks a row that is not an option; for those the spacer is not compared and
        // the 0 in the table is a filler.
        struct Row { int id; int spacer; };
        const Row expected[] = { { 0, 12 }, { -1, 0 }, { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 }, { 5, 1 }, { -1, 0 },
                                 { 6, 12 }, { 7, 1 }, { 8, 12 }, { 9, 1 }, { 10, 1 }, { 11, 1 } };
        // Stops the test on a wrong count, since the loop below uses the panel's row index to read
        // the expected table.
        ASSERT_EQ (view->getNumRows(), (int) std::size (expected));
        for (int i = 0; i < view->getNumRows(); ++i)
        {
            EXPECT_EQ (view->getRowAt (i)->rowId, expected[i].id) << i;
            if (expected[i].id >= 0)
            {
                EXPECT_EQ (view->getRowAt (i)->spacerBefore, expected[i].spacer) << i;
            }
        }

        auto* slider = view->controlOf<juce::Slider> (TargetOptionsView::sensitivityRow);
        ASSERT_NE (slider, nullptr);
        EXPECT_EQ (slider->getMinimum(), 0.0);
        EXPECT_EQ (slider->getMaximum(), 16.0);
        EXPECT_DOUBLE_EQ (slider->getInterval(), 0.1);
        // With nothing changed, the slider shows the default sensitivity of 9, and the choice in
        // row 0 reads "Target" for the default style 1.
        EXPECT_DOUBLE_EQ (slider->getValue(), 9.0);
        EXPECT_EQ (view->controlOf<QuorChoiceButton> (0)->getSelectedItemText(), "Target");
    }

    TEST_F (TunerOptionViewsTest, TogglesClickedStoreTheirPagesKeys)
    {
        // Holds the field as a pointer to member for each page type. Rows 1, 2, 3 and 6 have
        // separate keys for the two pages; rows 7 to 11 name the same key twice, as both pages
        // share it.
        struct Case { int row; bool ZVConfig::* tuner; bool ZVConfig::* analysis; bool refreshes; };
        const Case cases[] = {
            { 1, &ZVConfig::show_target_volume, &ZVConfig::show_analysis_target_volume, true },
            { 2, &ZVConfig::show_target_volume_center, &ZVConfig::show_analysis_volume_center, true },
            { 3, &ZVConfig::show_target_timbre, &ZVConfig::show_analysis_target_timbre, true },
            { 6, &ZVConfig::show_target_onsets, &ZVConfig::show_onsets, true },
            { 7, &ZVConfig::show_delta_interval, &ZVConfig::show_delta_interval, true },
            { 8, &ZVConfig::show_smile, &ZVConfig::show_smile, false },
            { 9, &ZVConfig::show_smile_surprise, &ZVConfig::show_smile_surprise, false },
            { 10, &ZVConfig::show_thinking, &ZVConfig::show_thinking, false },
            { 11, &ZVConfig::show_phantom_face, &ZVConfig::show_phantom_face, false },
        };

        for (int pageType : { 0, 1 })
            for (const auto& c : cases)
            {
                // Reset before the panel is built, so each case starts from defaults and no
                // earlier click carries over.
                config() = ZVConfig();
                refreshes = 0;
                bool ZVConfig::* own = pageType == 0 ? c.tuner : c.analysis;
                bool ZVConfig::* other = pageType == 0 ? c.analysis : c.tuner;
                const bool before = config().*own, otherBefore = config().*other;

                TargetOptionsViewNav nav (ViewContext::program(), pageType);
                nav.setSize (250, 600);
                pagetest::TestWindow window (nav);
                auto* view = nav.getOptionsView();
                auto* toggle = view->controlOf<juce::ToggleButton> (c.row);
                ASSERT_NE (toggle, nullptr);
                // The rows may reach beyond the 600 pixel window, so the row is scrolled into
                // view; a real mouse click would otherwise miss it.
                nav.getViewport().setViewPosition (0, view->getRow (c.row)->getY());
                pagetest::pump (10);
                EXPECT_EQ (toggle->getToggleState(), before);

                pagetest::ChangeCounter centre (bridge->volumeCentreBroadcaster);
                window.click (*toggle);

                // Checks go through the file form, so a toggle that changed the field but was not
                // saved under its key would fail.
                const auto back = savedAndReadBack();
                EXPECT_EQ (back.*own, ! before) << "page " << pageType << " row " << c.row;
                // For a shared key both pointers are equal, and "the other key is untouched" would
                // contradict the check above.
                if (own != other)
                {
                    EXPECT_EQ (back.*other, otherBefore) << "page " << pageType << " row " << c.row;
                }
                // Tests whether a refresh was asked for, not how often, so a row may refresh more
                // than once.
                EXPECT_EQ (refreshes > 0, c.refreshes) << "row " << c.row;
                // Row 2 puts the level in the target's centre, which changes the option view's
                // layout; it alone sends this message, and once.
                EXPECT_EQ (centre.get(), c.row == 2 ? 1 : 0) << "row " << c.row;
            }
    }

    TEST_F (TunerOptionViewsTest, PanelShowsTheSettingsFileItWasGiven)
    {
        juce::TemporaryFile file (".xml");
        {
            // Written from a separate object, so the shared configuration still has its defaults
            // until the file is read into it, and the panel can show these values only if the
            // reading worked.
            ZVConfig stored;
            stored.analysis_page_tuner_style = 2;
            stored.show_analysis_target_timbre = false;
            stored.show_onsets = false;
            stored.show_analysis_volume_center = true;
            stored.timbre_limit = 12.5f;
            ASSERT_TRUE (SettingsFile::write (*stored.writeToXml(), file.getFile()));
        }
        auto root = SettingsFile::read (file.getFile());
        ASSERT_NE (root, nullptr);
        ASSERT_TRUE (config().readFromXml (*root));

        TargetOptionsViewNav nav (ViewContext::program(), 1);
        auto* view = nav.getOptionsView();
        // Brings the controls into line with the configuration; the expected values all differ
        // from a plain default panel only through the file.
        view->updateState();
        EXPECT_EQ (view->controlOf<QuorChoiceButton> (0)->getSelectedItemText(), "Bar");
        EXPECT_FALSE (view->controlOf<juce::ToggleButton> (3)->getToggleState());
        EXPECT_FALSE (view->controlOf<juce::ToggleButton> (6)->getToggleState());
        EXPECT_TRUE (view->controlOf<juce::ToggleButton> (2)->getToggleState());
        EXPECT_DOUBLE_EQ (view->controlOf<juce::Slider> (4)->getValue(), 12.5);

        // An unknown style must not clear the choice or select something else; the last valid item
        // stays shown.
        config().analysis_page_tuner_style = 9;   // not an item: the choice stays
        view->updateState();
        EXPECT_EQ (view->controlOf<QuorChoiceButton> (0)->getSelectedItemText(), "Bar");
    }

    TEST_F (TunerOptionViewsTest, StyleChoiceReachesTheOptionViewOfItsPageOnly)
    {
        // Each option view gets a state object of its own, so a choice that leaked to the other
        // page would show in the other state.
        TunerOptionViewManager tunerState, analysisState;
        TunerOptionView tunerView (ViewContext::program(), &tunerState, 0), analysisView (ViewContext::program(), &analysisState, 1);
        TargetOptionsViewNav tunerPanel (ViewContext::program(), 0), analysisPanel (ViewContext::program(), 1);

        // The item index is the style number here: 0 hidden, 1 target, 2 bar. The analysis page
        // keeps its default 1, while the tuner page's view, built separately from the panel,
        // switches to the bar.
        tunerPanel.getOptionsView()->controlOf<QuorChoiceButton> (0)->itemChosen (2);
        EXPECT_EQ (config().tuner_page_tuner_style, 2);
        EXPECT_EQ (config().analysis_page_tuner_style, 1);
        EXPECT_EQ (tunerState.tunerStyle, 2);
        EXPECT_TRUE (tunerView.getTunerBar().isVisible());
        EXPECT_EQ (analysisState.tunerStyle, 1);

        // The same in the other direction, with the tuner page now at 2, so a leak back would
        // overwrite a value that is not the default.
        analysisPanel.getOptionsView()->controlOf<QuorChoiceButton> (0)->itemChosen (0);
        EXPECT_EQ (config().analysis_page_tuner_style, 0);
        EXPECT_EQ (config().tuner_page_tuner_style, 2);
        EXPECT_EQ (analysisState.tunerStyle, 0);
        EXPECT_TRUE (analysisView.getHiddenInfoLabel().isVisible());
        EXPECT_EQ (tunerState.tunerStyle, 2);
        // The choice must also survive being written to a settings file.
        EXPECT_EQ (savedAndReadBack().analysis_page_tuner_style, 0);
    }

    TEST_F (TunerOptionViewsTest, CalibrationTakesThePeakOfTheFirstStableNote)
    {
        TargetOptionsViewNav nav (ViewContext::program(), 0);
        nav.setSize (250, 600);
        pagetest::TestWindow window (nav);
        auto* view = nav.getOptionsView();
        auto* row = view->getRow (TargetOptionsView::calibrateRow);
        // Scrolls the calibrate row into the window so that the click reaches it.
        nav.getViewport().setViewPosition (0, row->getY());
        pagetest::pump (10);

        window.click (*row);
        // Stops here if the click did not start a calibration, as the ticks below would then prove
        // nothing.
        ASSERT_TRUE (view->isCalibrating());
        EXPECT_EQ (row->label.getText(), "Perform your lowest note loudly...");

        // Builds the reading for one tick. An unstable one has no harmonics either, as when no
        // note sounds.
        auto fields = [] (bool stable, float timbre)
        {
            TunerFields f;
            f.stable = stable;
            f.harmonicCount = stable ? 5 : 0;
            f.mediumNote = 57.0;
            f.timbre = timbre;
            return f;
        };

        // Figures: time, stable, tone meter -> still calibrating, stored sensitivity.
        struct Step { double t; bool stable; float timbre; bool running; float limit; };
        // The first stable reading replaces the old setting even when lower: 7.2 rounds up to 8
        // although 9 was stored. After that the limit only rises: 5.0 leaves 8, and 10.3 gives 11.
        // The two seconds count from the note's start at 10.0, so silence at 11.5 does not end the
        // run but silence at 12.1 does.
        const Step steps[] = {
            { 1.0, false, 6.0f, true, 9.0f },    // no note yet: armed, nothing stored
            { 10.0, true, 7.2f, true, 8.0f },    // the note begins: rounded up
            { 10.5, true, 5.0f, true, 8.0f },    // lower readings keep the peak
            { 11.0, true, 10.3f, true, 11.0f },
            { 11.5, false, 0.0f, true, 11.0f },  // the note stopped, but two seconds are not up
            { 12.1, false, 0.0f, false, 11.0f }, // ended
            { 13.0, true, 15.0f, false, 11.0f }, // finished: later notes change nothing
        };
        for (const auto& s : steps)
        {
            // The time is passed in, so the steps cover thirteen seconds without waiting.
            view->calibrationTick (fields (s.stable, s.timbre), s.t);
            EXPECT_EQ (view->isCalibrating(), s.running) << s.t;
            EXPECT_FLOAT_EQ (config().timbre_limit, s.limit) << s.t;
            // The slider must follow each stored value while the calibration runs, not just at its
            // end.
            EXPECT_DOUBLE_EQ (view->controlOf<juce::Slider> (4)->getValue(), s.limit) << s.t;
        }
        EXPECT_EQ (row->label.getText(), "Calibrate");
        EXPECT_FLOAT_EQ (savedAndReadBack().timbre_limit, 11.0f);

        // A closed panel stops a calibration left running instead of changing it unseen.
        window.click (*row);
        ASSERT_TRUE (view->isCalibrating());
        // Hiding the panel is enough; no further tick is sent by the test, and the message loop
        // then gets time to notice.
        nav.setVisible (false);
        pagetest::pump (100);
        EXPECT_FALSE (view->isCalibrating());
        EXPECT_EQ (row->label.getText(), "Calibrate");
    }

    //==============================================================================
    TEST_F (TunerOptionViewsTest, StylesShowTheirParts)
    {
        // One row for each style, plus style 1 with the level in the centre, where the cents label
        // has to give way.
        struct Case { int style; bool centre; bool target, bar, hidden, cents; };
        const Case cases[] = {
            { 0, false, false, false, true, false },
            { 1, false, true, false, false, true },
            { 1, true, true, false, false, false },   // the centre shows the level instead
            { 2, false, false, true, false, false },
        };

        for (const auto& c : cases)
        {
            config().show_target_volume_center = c.centre;
            TunerOptionViewManager state;
            TunerOptionView view (ViewContext::program(), &state, 0);
            // Forced, since a call with the style already in force is otherwise ignored, as the
            // end of this test shows.
            view.setTunerStyle (c.style, true);
            EXPECT_EQ (state.tunerStyle, c.style);
            EXPECT_EQ (view.getTargetView().isVisible(), c.target) << c.style;
            EXPECT_EQ (view.getToneWheel().isVisible(), c.target) << c.style;
            // Refreshing the octave display must not bring the wheel's mask back in the styles
            // that have no wheel.
            view.updateOctaveDisplay();
            EXPECT_EQ (view.getWheelMask().isVisible(), c.target) << c.style << ": the wheel's note mark";
            EXPECT_EQ (view.getTunerBar().isVisible(), c.bar) << c.style;
            EXPECT_EQ (view.getBarNoteLabel().isVisible(), c.bar) << c.style;
            EXPECT_EQ (view.getHiddenInfoLabel().isVisible(), c.hidden) << c.style;
            EXPECT_EQ (view.getCentsOffsetLabel().isVisible(), c.cents) << c.style << " " << c.centre;
            // The gear stays in all styles, including the hidden one, as it is the way back to
            // another style.
            EXPECT_TRUE (view.getTargetOptionsButton().isVisible());
        }

        TunerOptionViewManager state;
        TunerOptionView view (ViewContext::program(), &state, 0);
        // Hidden by hand as a probe: if the unforced call below did any work, the target would be
        // visible again.
        view.getTargetView().setVisible (false);
        view.setTunerStyle (1, false);                 // same style, not forced: nothing
        EXPECT_FALSE (view.getTargetView().isVisible());
        view.setTunerStyle (1, true);
        EXPECT_TRUE (view.getTargetView().isVisible());
    }

    TEST_F (TunerOptionViewsTest, LayoutFigures)
    {
        TunerOptionViewManager state;
        TunerOptionView view (ViewContext::program(), &state, 0);
        view.setSize (400, 300);

        using R = juce::Rectangle<int>;
        // At 400 by 300 the target fills the view and the other parts are centred: the bar's top
        // is (300 - 120) / 2 = 90, and the cents label starts at (400 - 100) / 2 = 150. The
        // wheel's side is 255, 0.85 of the height, and its 72.5 and 22.5 round up to 73 and 23.
        EXPECT_EQ (view.getTargetView().getBounds(), R (0, 0, 400, 300));
        EXPECT_EQ (view.getTunerBar().getBounds(), R (0, 90, 400, 120));
        EXPECT_EQ (view.getCentsOffsetLabel().getBounds(), R (150, 125, 100, 50));
        EXPECT_EQ (view.getHiddenInfoLabel().getBounds(), R (100, 100, 200, 100));
        EXPECT_EQ (view.getOctaveDownButton().getBounds(), R (131, 173, 69, 46));
        EXPECT_EQ (view.getOctaveUpButton().getBounds(), R (200, 173, 69, 46));
        // Spans both buttons: 69 + 69 = 138, with the two meeting at the view's middle, x = 200.
        EXPECT_EQ (view.getOctaveLabel().getBounds(), R (131, 173, 138, 46));
        EXPECT_EQ (view.getToneWheel().getBounds(), R (73, 23, 255, 255));
        EXPECT_EQ (view.getWheelMask().getBounds(), R (73, 23, 255, 255));
        EXPECT_EQ (view.getTargetOptionsButton().getBounds(), R (338, 12, 32, 32));
        EXPECT_EQ (view.getLevelLabel().getBounds(), R (240, 258, 160, 24));
        EXPECT_FLOAT_EQ (view.getLevelLabel().getFont().getHeight(), 22.0f);

        // The gear grows from 601 pixels and stays inside the right edge.
        struct Gear { int w, h, side, x, y; };
        // The gear's corner lies 12 pixels in from the top right of the largest centred square. At
        // 600 by 300 that square ends at x = 450, giving 438. At 300 by 600 it starts at y = 150,
        // giving 162, but x would be 288 and the 32 pixel gear would stick out, so it is held at
        // 300 - 32 = 268.
        for (const auto& g : { Gear { 600, 300, 32, 438, 12 }, Gear { 601, 300, 38, 438, 12 }, Gear { 300, 600, 32, 268, 162 } })
        {
            view.setSize (g.w, g.h);
            EXPECT_EQ (view.getTargetOptionsButton().getBounds(), R (g.x, g.y, g.side, g.side)) << g.w;
        }

        // Turning the centre level on moves the label at the next layout message.
        view.setSize (400, 300);
        config().show_target_volume_center = true;
        // Sent synchronously, so the view has laid itself out again before the next line and no
        // message loop is needed.
        bridge->volumeCentreBroadcaster.sendSynchronousChangeMessage();
        // The label becomes a centred square: (400 - 90) / 2 = 155 and (300 - 90) / 2 = 105. Its
        // font grows with it, and the cents label gives up the place.
        EXPECT_EQ (view.getLevelLabel().getBounds(), R (155, 105, 90, 90));
        EXPECT_FLOAT_EQ (view.getLevelLabel().getFont().getHeight(), 33.75f);
        EXPECT_FALSE (view.getCentsOffsetLabel().isVisible());

        TunerOptionViewManager analysisState;
        TunerOptionView analysis (ViewContext::program(), &analysisState, 1);
        analysis.setSize (400, 300);
        // On page type 1 the label sits on the bottom edge, 276 + 24 = 300, while on page type 0
        // it ends 18 pixels higher.
        EXPECT_EQ (analysis.getLevelLabel().getBounds(), R (240, 276, 160, 24));
    }

    TEST_F (TunerOptionViewsTest, OctaveButtonsStayWithinZeroToEight)
    {
        TunerOptionViewManager state;
        TunerOptionView view (ViewContext::program(), &state, 0);
        view.setSize (400, 300);
        pagetest::TestWindow window (view);

        // Called directly in place of a press on the wheel; the octave buttons must be visible
        // before they can be clicked.
        view.toneWheelTouchBegan();
        ASSERT_TRUE (view.getOctaveUpButton().isVisible());
        window.click (view.getOctaveUpButton());
        // One step up from the starting octave 4. The state, the wheel and the label each show the
        // octave and must agree.
        EXPECT_EQ (state.octave, 5);
        EXPECT_EQ (view.getToneWheel().octave, 5);
        EXPECT_EQ (view.getOctaveLabel().getText(), "5");
        window.click (view.getOctaveDownButton());
        window.click (view.getOctaveDownButton());
        EXPECT_EQ (view.getOctaveLabel().getText(), "3");

        // At the limits 8 and 0 a further step leaves the octave alone, while 7 to 8 and 1 to 0
        // show that both ends can be reached.
        struct Case { int from, delta, to; };
        for (const auto& c : { Case { 8, 1, 8 }, Case { 0, -1, 0 }, Case { 7, 1, 8 }, Case { 1, -1, 0 } })
        {
            state.octave = c.from;
            // The state was changed behind the view's back, so the display is brought up to date
            // before the shift.
            view.updateOctaveDisplay();
            view.shiftOctave (c.delta, 100.0 + c.from);
            EXPECT_EQ (state.octave, c.to);
            EXPECT_EQ (view.getOctaveLabel().getText(), juce::String (c.to));
            EXPECT_DOUBLE_EQ (state.lastTouchTime, 100.0 + c.from);   // touched in every case
        }

        // The other direction: the wheel reports an octave and the state and label take it over.
        view.toneWheelOctaveChanged (2);
        EXPECT_EQ (state.octave, 2);
        EXPECT_EQ (view.getOctaveLabel().getText(), "2");
    }

    TEST_F (TunerOptionViewsTest, HoldingTheWheelSwitchesSustainOn)
    {
        struct Case { bool sustainBefore; double start; double end; bool sustainAfter; double lastTouch; double startAfter; };
        // A touch of 0.69 seconds is short and one of 0.7 already counts as held. A short touch
        // with sustain off notes its end time and clears the start to 0; when sustain is or comes
        // on after a recorded start, that start stays and no last touch is noted. With start 0,
        // sustain still comes on, but the end time is noted as well.
        const Case cases[] = {
            { false, 10.0, 10.69, false, 10.69, 0.0 },   // a short touch
            { false, 10.0, 10.7, true, 0.0, 10.0 },
            { false, 10.0, 13.0, true, 0.0, 10.0 },
            { true, 10.0, 10.1, true, 0.0, 10.0 },       // never switched off here
            { false, 0.0, 10.1, true, 10.1, 0.0 },       // no touch start recorded
        };

        for (const auto& c : cases)
        {
            bridge->setSustain (c.sustainBefore);
            TunerOptionViewManager state;
            // Written straight into the state, with the end time passed as an argument, so no case
            // has to hold the wheel in real time.
            state.touchStartTime = c.start;
            TunerOptionView view (ViewContext::program(), &state, 0);
            view.wheelTouchEndedAt (c.end);
            EXPECT_EQ (bridge->isSustainOn(), c.sustainAfter) << c.end;
            EXPECT_DOUBLE_EQ (state.lastTouchTime, c.lastTouch) << c.end;
            EXPECT_DOUBLE_EQ (state.touchStartTime, c.startAfter) << c.end;
        }
        bridge->setSustain (false);
    }

    TEST_F (TunerOptionViewsTest, GearOpensAndClosesTheTargetOptions)
    {
        // Stands in for the page around the view and records the presses that reach it, in its own
        // coordinates.
        struct Page final : juce::Component
        {
            Page() : view (ViewContext::program(), &state, 0)  { addAndMakeVisible (view); setSize (500, 500); view.setBounds (0, 0, 500, 400); }
            void mouseDown (const juce::MouseEvent& e) override  { presses.push_back (e.getPosition()); }
            // Declared before the view, which is given its address and must be destroyed first.
            TunerOptionViewManager state;
            TunerOptionView view;
            std::vector<juce::Point<int>> presses;
        } page;
        pagetest::TestWindow window (page);

        window.click (page.view.getTargetOptionsButton());
        // Kept to compare with the box after reopening: closing hides the box and does not delete
        // it.
        auto* box = page.view.getCallOut();
        ASSERT_NE (box, nullptr);
        EXPECT_TRUE (box->isVisible());
        ASSERT_NE (page.view.getTargetOptionsNav(), nullptr);
        EXPECT_EQ (page.view.getTargetOptionsNav()->getWidth(), 250);
        EXPECT_EQ (page.view.getTargetOptionsNav()->getOptionsView()->getPageType(), 0);

        page.view.showTargetOptions (false);
        pagetest::pump (50);
        EXPECT_FALSE (box->isVisible());

        page.view.showTargetOptions (true);             // the same panel and call-out again
        pagetest::pump (20);
        EXPECT_EQ (page.view.getCallOut(), box);
        EXPECT_TRUE (box->isVisible());
        page.view.showTargetOptions (false);
        pagetest::pump (50);

        // A press on the view itself goes on to the page, in the page's coordinates.
        page.view.setTunerStyle (0, true);
        // The offset makes the two coordinate systems differ. The press at (20, 80) on the page is
        // (20, 30) in the view, so passing the view's own position on would be noticed.
        page.view.setTopLeftPosition (0, 50);
        pagetest::pump (10);
        // Move, press and release make up one click; the page must see exactly one mouseDown from
        // them.
        window.send ({ 20.0f, 80.0f }, {});
        window.send ({ 20.0f, 80.0f }, juce::ModifierKeys::leftButtonModifier);
        window.send ({ 20.0f, 80.0f }, {});
        pagetest::pump (10);
        ASSERT_EQ (page.presses.size(), 1u);
        EXPECT_EQ (page.presses[0], juce::Point<int> (20, 80));
    }
}
