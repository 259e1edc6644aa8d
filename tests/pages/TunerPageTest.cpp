// The tuner page's readouts, fed by the real tuner engine through the offline audio rig.

#include "PageTestWindow.h"
#include "TunerPageFeed.h"
#include "pages/tuner/TemperamentChooserEditor.h"
#include "pages/tuner/TransposeChooser.h"
#include "widgets/ConfigNavigationController.h"

using pagetest::pump;

#include <gtest/gtest.h>

namespace
{
    /** GUI framework, a fresh configuration and a temperament store for each test. */
    class TunerPageTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            auto* state = AppState::getInstance();
            savedConfig = state->config;
            state->config = ZVConfig();
            state->temperamentStore = &store;
            state->liveTuner = nullptr;
        }

        void TearDown() override
        {
            auto* state = AppState::getInstance();
            state->config = savedConfig;
            state->temperamentStore = nullptr;
            state->liveTuner = nullptr;
        }

        juce::ScopedJuceInitialiser_GUI gui;
        TemperamentStore store;
        ZVConfig savedConfig;
    };

    struct ToneCase
    {
        const char* name;
        double hz;
        double reference;
        int transpose;
        const char* temperament;   // empty: equal temperament
        const char* note;
        const char* accidental;
        const char* octave;
        float cents;
        bool inTune;
    };
}

TEST_F (TunerPageTest, ReadoutsOfRealTonesThroughTheLiveTuner)
{
    // Meantone 1/4 comma from C lowers A by 10.3 cents, so a just 440 Hz reads 10.3 sharp.
    const ToneCase cases[] {
        { "A4 at 440",            440.0,  440.0,  0, "",                   "A", "", "4",   0.0f, true  },
        { "A4 23.4 cents sharp",  446.0,  440.0,  0, "",                   "A", "", "4",  23.4f, false },
        { "low E string",          82.41, 440.0,  0, "",                   "E", "", "2",   0.0f, true  },
        { "A4 with A = 442",      442.0,  442.0,  0, "",                   "A", "", "4",   0.0f, true  },
        { "B-flat instrument",    440.0,  440.0, -2, "",                   "B", "", "4",   0.0f, true  },
        { "quarter-comma meantone", 440.0, 440.0, 0, "Meantone 1/4 Comma", "A", "", "4",  10.3f, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& config = AppState::getInstance()->config;
        config = ZVConfig();
        config.reference_freq = c.reference;
        config.transpose_note = c.transpose;
        config.use_custom_temperament = *c.temperament != 0;
        config.key_note = 60.0f;

        if (config.use_custom_temperament)
        {
            ASSERT_TRUE (store.selectTemperament (c.temperament));
        }

        TunerPage page (true);
        page.setSize (480, 800);
        tunerfeed::play (page, tunerfeed::tone (c.hz));

        const auto& r = page.getLastReadout();
        EXPECT_TRUE (r.present);
        EXPECT_FALSE (page.isShowingIdle());
        EXPECT_EQ (tunerfeed::text (page, "noteNameLabel"), c.note);
        EXPECT_EQ (tunerfeed::text (page, "sharpFlatLabel"), c.accidental);
        EXPECT_EQ (tunerfeed::text (page, "octaveNumLabel"), c.octave);
        EXPECT_NEAR (r.cents, c.cents, 1.0f);
        EXPECT_EQ (tunerfeed::text (page, "centsOffsetLabel"), TunerReadout::formatCents (r.cents, true));
        EXPECT_EQ (tunerfeed::text (page, "hertzLabel"), juce::String::formatted ("%5.1f Hz", c.hz));
        EXPECT_EQ (page.isShowingInTune(), c.inTune);
        EXPECT_EQ (tunerfeed::colour (page, "noteNameLabel") == juce::Colour::fromFloatRGBA (0.0f, 1.0f, 0.2f, 1.0f), c.inTune);

        if (config.use_custom_temperament)
        {
            // The equal-tempered offset is shown beside the tempered one.
            EXPECT_NEAR (r.equalCents, 0.0f, 1.0f);
            EXPECT_TRUE (tunerfeed::text (page, "equalCentsOffsetLabel").endsWith (" cET"));
        }

        store.selectTemperament ("Just / Pure");
    }
}

TEST_F (TunerPageTest, SilenceAfterANoteTurnsTheLabelsGreyAndKeepsTheLastNote)
{
    TunerPage page (true);
    page.setSize (800, 480);
    tunerfeed::play (page, tunerfeed::tone (440.0));
    ASSERT_FALSE (page.isShowingIdle());

    // Each play installs a fresh tuner: this one hears only silence.
    tunerfeed::play (page, tunerfeed::tone (0.0, 1.0));
    EXPECT_TRUE (page.isShowingIdle());
    EXPECT_FALSE (page.isShowingInTune());
    EXPECT_EQ (tunerfeed::text (page, "noteNameLabel"), "A");
    EXPECT_EQ (tunerfeed::colour (page, "noteNameLabel"), juce::Colour::fromFloatRGBA (0.4f, 0.4f, 0.4f, 1.0f));
}

TEST_F (TunerPageTest, NoLiveTunerLeavesThePageUntouched)
{
    TunerPage page (false);
    page.setSize (480, 800);
    page.updateReadouts();
    EXPECT_EQ (tunerfeed::text (page, "noteNameLabel"), "-");
    EXPECT_TRUE (page.isShowingIdle());
}

TEST_F (TunerPageTest, BarStyleMovesTheBarInsteadOfTheTarget)
{
    AppState::getInstance()->config.tuner_page_tuner_style = 2;
    TunerPage page (true);
    page.setSize (480, 800);
    tunerfeed::play (page, tunerfeed::tone (446.0));

    auto* bar = dynamic_cast<PitchTunerBar*> (page.findChildWithID ("pitchTunerBar"));
    auto* target = dynamic_cast<PitchTargetView*> (page.findChildWithID ("pitchTargetView"));
    ASSERT_NE (bar, nullptr);
    ASSERT_NE (target, nullptr);
    EXPECT_TRUE (bar->isVisible());
    EXPECT_FALSE (target->isVisible());
    EXPECT_FALSE (bar->idle);
    EXPECT_EQ (tunerfeed::text (page, "noteNameLabel"), "A");
}

TEST_F (TunerPageTest, HeaderButtonsEchoTheSettings)
{
    auto& config = AppState::getInstance()->config;
    config.reference_freq = 442.0;
    config.transpose_note = -2;
    config.use_custom_temperament = true;
    ASSERT_TRUE (store.selectTemperament ("Werckmeister III"));

    TunerPage page (true);
    auto buttonText = [&page] (const char* id)
    {
        auto* b = dynamic_cast<juce::Button*> (page.findChildWithID (id));
        return b != nullptr ? b->getButtonText() : juce::String ("<missing>");
    };

    EXPECT_EQ (buttonText ("pitchref"), "A4 = 442 Hz");
    EXPECT_EQ (buttonText ("temperamentButton"), "Werckmeister III");
    EXPECT_TRUE (buttonText ("transposeButton").startsWith ("B"));

    // Changed settings are orange; the temperament orange-red.
    const auto orange = juce::Colour::fromFloatRGBA (1.0f, 0.7f, 0.0f, 1.0f);
    const auto textColour = [&page] (const char* id)
    {
        return page.findChildWithID (id)->findColour (juce::TextButton::textColourOffId);
    };
    EXPECT_EQ (textColour ("pitchref"), orange);
    EXPECT_EQ (textColour ("transposeButton"), orange);
    EXPECT_EQ (textColour ("temperamentButton"), juce::Colour::fromFloatRGBA (1.0f, 0.6f, 0.3f, 1.0f));
    EXPECT_TRUE (page.getTemperamentButton().getToggleState());

    // A settings broadcast refreshes them.
    config.reference_freq = 440.0;
    config.use_custom_temperament = false;
    AppState::getInstance()->pitchSettingsBroadcaster.sendSynchronousChangeMessage();
    EXPECT_EQ (buttonText ("pitchref"), "A4 = 440 Hz");
    EXPECT_EQ (buttonText ("temperamentButton"), juce::translate ("Equal"));
    EXPECT_NE (textColour ("pitchref"), orange);
    EXPECT_FALSE (page.getTemperamentButton().getToggleState());
}

TEST_F (TunerPageTest, TemperamentButtonTapOpensThePageAndAHoldSwitchesTheTemperament)
{
    auto& config = AppState::getInstance()->config;
    TunerPage page (true);
    page.setSize (480, 800);
    pagetest::TestWindow window (page);
    page.updateLabels();
    auto& button = page.getTemperamentButton();

    window.click (button);
    pump (60);
    auto* box = page.getOpenCallOut();
    ASSERT_NE (box, nullptr);
    auto* nav = dynamic_cast<ConfigNavigationController*> (box->getChildComponent (0));
    ASSERT_NE (nav, nullptr);
    EXPECT_NE (dynamic_cast<TemperamentChooserEditor*> (nav->getCurrentView()), nullptr);
    EXPECT_FALSE (config.use_custom_temperament) << "a tap only opens the page";

    // The same button again closes it.
    page.showTemperamentPage();
    pump (300);
    EXPECT_EQ (page.getOpenCallOut(), nullptr);

    // Holding or right-clicking switches the temperament on and off.
    window.press (button);
    pump (QuorTextButton::longPressMs + 150);
    window.release (button);
    pump (60);
    EXPECT_TRUE (config.use_custom_temperament);
    EXPECT_EQ (page.getOpenCallOut(), nullptr);
    window.click (button, juce::ModifierKeys::rightButtonModifier);
    pump (60);
    EXPECT_FALSE (config.use_custom_temperament);
    EXPECT_EQ (page.getOpenCallOut(), nullptr);

    // With "tap_switch_temperament" the gestures swap.
    config.tap_switch_temperament = true;
    window.click (button);
    EXPECT_TRUE (config.use_custom_temperament);
    EXPECT_EQ (page.getOpenCallOut(), nullptr);
}

TEST_F (TunerPageTest, TranspositionButtonOpensTheChooser)
{
    TunerPage page (true);
    page.setSize (480, 800);
    pagetest::TestWindow window (page);
    window.click (page.getTransposeButton());
    pump (60);
    ASSERT_NE (page.getOpenCallOut(), nullptr);
    auto* chooser = dynamic_cast<TransposeChooser*> (page.getOpenCallOut()->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    EXPECT_EQ (chooser->getHeight(), 360);
    EXPECT_EQ (chooser->getWidth(), 300);
}

TEST (TunerReadoutFormat, CentsAndHertzTexts)
{
    // Whole cents round half to even and pad to four characters.
    const struct { float cents; bool tenths; const char* text; } cases[] {
        { -2.5f, false, "  -2" }, { -3.5f, false, "  -4" }, { 0.4f, false, "  +0" },
        { 23.44f, true, "+23.4" }, { -0.04f, true, " -0.0" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (TunerReadout::formatCents (c.cents, c.tenths), c.text) << c.cents;

    TunerFields f;
    f.mediumNote = f.slowNote = f.fastNote = 43.0;   // G2, 98 Hz
    f.present = f.stable = true;
    f.harmonicCount = 3;
    f.level = 0.0f;
    ZVConfig config;
    const auto r = TunerReadout::compute (f, config, nullptr);
    EXPECT_EQ (r.hertzText, " 98.0 Hz");
    EXPECT_EQ (r.levelDb, 14);   // -100 dB for no level, plus the offset
    EXPECT_EQ (r.holdProgress, 0.0f);   // no rate yet: no progress

    // Movable do in G: the sung note is shown 5 semitones higher.
    config.notation_type = 6;
    config.key_note = 67.0f;
    EXPECT_EQ (TunerReadout::compute (f, config, nullptr).displayNote, 48);

    // Wind "Med": 5.4 cents is in tune, 5.5 is not.
    config = ZVConfig();
    f.mediumNote = 69.054;
    EXPECT_TRUE (TunerReadout::compute (f, config, nullptr).inTune);
    f.mediumNote = 69.0551;
    EXPECT_FALSE (TunerReadout::compute (f, config, nullptr).inTune);
}
