// The metronome page with its preset strip: where the strip sits in both arrangements, and
// preset sequence mode on the real controller (tempo steps become a tempo-adjust ratio of the
// presets, the meter button and the grid open the preset-mode menu, the tempo adjustment panel,
// the presets hint).

#include "MetroWidgetTestSupport.h"

#include "app/ActionBridge.h"
#include "audio/metronome/MetronomePresetGroup.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MasterTempoAdjustController.h"
#include "pages/metronome/MetroPresetControl.h"
#include "pages/metronome/MetronomePage.h"
#include "resources/EmbeddedResources.h"

#include <memory>

namespace
{
constexpr double rate = 48000.0;

QuorAudio::MetronomePreset presetOf (int meter, const char* name)
{
    QuorAudio::MetronomePreset preset (meter, 104);
    preset.name = name;
    preset.meterMap.front().barcount = 1;
    preset.usetempo = true;
    preset.tempoMap.front().tempo = 120.0;
    preset.tempoMap.front().tempo_style = 1;
    preset.tempoMap.front().transition = 0;
    preset.updateTotals();
    return preset;
}

juce::Point<float> centreIn (juce::Component& window, juce::Component& c)
{
    return window.getLocalArea (&c, c.getLocalBounds()).getCentre().toFloat();
}

class MetronomePagePresetMode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state->rhythmVocabulary = &vocabulary;
        state->actionBridge = &bridge;
        state->metronome = &metronome;

        for (auto* name : { "beat", "bar", "subdiv", "accent" })
            sounds.push_back ({ name, samples.data(), (int) samples.size(), (int) rate });
        metronome.loadClickSounds (0, sounds, 0.0f);

        config.tempo = 120.0;
        config.tempo_popup_mode = 1;
        config.createDefaultMetronomeGroups();
        auto& g = config.getCurrentMetronomePresetGroup();
        g.name = "Etude";
        g.do_countin = false;
        g.loop_presets = false;
        g.presets = { presetOf (203, "Verse"), presetOf (202, "Bridge"), presetOf (201, {}) };
        g.updatePresetNumbering();
        bridge.setTempo (120.0);
        bridge.applyMainMetronomeSettings();
    }

    void TearDown() override
    {
        pageWindow.reset();
        shownPage.reset();
        state->metronome = nullptr;
        state->actionBridge = nullptr;
        state->rhythmVocabulary = nullptr;
    }

    QuorAudio::MetronomePresetGroup& group() { return config.getCurrentMetronomePresetGroup(); }

    /** A page in the standard arrangement, shown in a test window (pageWindow) and switched to
        preset sequence mode; both last until the test ends. */
    MetronomePage& showPageInPresetMode()
    {
        shownPage = std::make_unique<MetronomePage> (ViewContext::program());
        shownPage->setSize (420, 800);
        pageWindow = std::make_unique<pagetest::TestWindow> (*shownPage);
        MetroPresetControl::setAutoAdvance (ViewContext::program(), true);
        metrotest::pump (20);
        shownPage->updateFromState (true);
        return *shownPage;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    metrotest::ScopedFreshConfig freshConfig;
    AppState* state = AppState::getInstance();
    ZVConfig& config = state->config;
    ActionBridge bridge { *state };
    QuorAudio::Metronome metronome;
    QuorAudio::RhythmVocabulary vocabulary;
    std::vector<float> samples = std::vector<float> (64, 0.5f);
    std::vector<QuorAudio::MetronomeSound> sounds;
    std::unique_ptr<MetronomePage> shownPage;
    std::unique_ptr<pagetest::TestWindow> pageWindow;
};
} // namespace

TEST (MetronomePagePresetMath, TempoAdjustStepsClampAndSnapToTheStep)
{
    struct Case { double ratio, delta; bool repeat; double expected; };
    const Case cases[] {
        { 1.00, -1, false, 0.99 },
        { 0.10, -1, false, 0.10 },     // -90 % is the floor
        { 0.105, -1, false, 0.10 },    // -90.5 % clamps to the bound first
        { 3.995, +1, false, 4.00 },    // +300 % is the ceiling on the buttons
        { 1.00, +2.5, false, 1.02 },   // 2.5 % rounds half to even
        { 1.00, +3.5, false, 1.04 },
        { 1.00, +10, true, 1.10 },
        { 1.03, +10, true, 1.10 },     // 13 % snaps to the step's multiple
        { 1.07, -10, true, 1.00 },     // -3 % snaps to 0
        { 1.00, 0, true, 1.01 },       // a zero step counts as 1 instead of dividing by zero
        { 0.15, -10, true, 0.10 },
    };
    for (const auto& c : cases)
    {
        const double got = c.repeat ? MetronomePage::repeatedTempoRatio (c.ratio, c.delta)
                                    : MetronomePage::steppedTempoRatio (c.ratio, c.delta);
        EXPECT_NEAR (got, c.expected, 1.0e-9) << c.ratio << " " << c.delta << (c.repeat ? " repeat" : "");
    }
}

TEST_F (MetronomePagePresetMode, TheStripSitsAboveTheTransportInBothArrangementsAndLeavesInSimpleMode)
{
    MetronomePage page { ViewContext::program() };

    // Standard: presets caption, then the two-row strip, between the beat grid and the transport.
    page.setSize (420, 800);
    page.updateFromState (true);
    auto& strip = page.getPresetStrip();
    ASSERT_TRUE (page.usesStandardArrangement());
    EXPECT_TRUE (strip.isVisible());
    EXPECT_TRUE (strip.isTwoRowLayout());
    EXPECT_GE (strip.getHeight(), 80);
    EXPECT_GE (page.getPresetCaption().getY(), page.getBeatGrid().getBottom());
    EXPECT_GE (strip.getY(), page.getPresetCaption().getBottom());
    EXPECT_LE (strip.getBottom(), page.getTapButton().getY());
    EXPECT_TRUE (page.getPresetCaption().getText().startsWith ("Presets - Etude : Verse"));

    // Landscape: one row in the main column, under the grid and left of the transport.
    page.setSize (900, 500);
    ASSERT_FALSE (page.usesStandardArrangement());
    EXPECT_TRUE (strip.isVisible());
    EXPECT_FALSE (strip.isTwoRowLayout());
    EXPECT_GE (strip.getHeight(), 52);
    EXPECT_GE (strip.getY(), page.getBeatGrid().getBottom());
    EXPECT_LE (strip.getRight(), page.getStartStopButton().getX());

    // The landscape swipe-down panel uses two rows again.
    page.setPanelLayout (false);
    page.resized();
    EXPECT_TRUE (strip.isTwoRowLayout());

    // The simple metronome has no presets.
    config.use_basic_met = true;
    page.resized();
    EXPECT_FALSE (strip.isVisible());
    EXPECT_FALSE (page.getPresetCaption().isVisible());
}

TEST_F (MetronomePagePresetMode, InGermanTheTapButtonAndTheDefaultGroupsCaptionAreTranslated)
{
    int size = 0;
    const auto* table = EmbeddedResources::getNamedResource ("localized_de_strings", size);
    ASSERT_NE (table, nullptr);
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (juce::String::fromUTF8 (table, size), true));
    struct English { ~English() { juce::LocalisedStrings::setCurrentMappings (nullptr); } } english;

    // The group a first start makes, with its first preset unnamed.
    group().name = "Default";
    group().presets.front().name = {};

    MetronomePage page { ViewContext::program() };
    page.setSize (420, 800);
    page.updateFromState (true);
    EXPECT_EQ (page.getTapButton().getButtonText(), "TEMPO TIPPEN");
    EXPECT_EQ (page.getPresetCaption().getText(), "Presets - Standard : 1");
}

TEST_F (MetronomePagePresetMode, StepsAdjustThePresetsAndTheChoosersGiveWayToTheMenu)
{
    MetronomePage page { ViewContext::program() };
    page.setSize (420, 800);
    pagetest::TestWindow window (page);
    page.updateFromState (true);

    MetroPresetControl::setAutoAdvance (ViewContext::program(), true);
    metrotest::pump (20);
    ASSERT_TRUE (MetronomePage::isPresetMode (AppState::getInstance()->config));
    page.updateFromState (true);
    EXPECT_FALSE (page.getMasterTempoAdjButton().isVisible());

    // A short press on "-" (wheel mode: the step comes with the release) takes 1 % off.
    auto& w = window.getWindow();
    window.clickAt (centreIn (w, page.getDecreaseButton()));
    metrotest::pump (20);
    EXPECT_NEAR (group().getPreset (0).tempo_adjust_ratio, 0.99, 1.0e-9);
    EXPECT_EQ (page.getTempoLabel().getText(), juce::String::formatted ("%.4g", 120.0 * 0.99));
    EXPECT_TRUE (page.getMasterTempoAdjButton().isVisible());
    EXPECT_EQ (page.getMasterTempoAdjButton().getButtonText(), "120\n-1%");
    EXPECT_LE (page.getMasterTempoAdjButton().getRight(), page.getTempoLabel().getX());

    window.clickAt (centreIn (w, page.getIncreaseButton()));
    metrotest::pump (20);
    EXPECT_NEAR (group().getPreset (0).tempo_adjust_ratio, 1.0, 1.0e-9);
    EXPECT_FALSE (page.getMasterTempoAdjButton().isVisible()) << "back at 100 % the button goes";
    EXPECT_EQ (page.getTempoLabel().getText(), "120");

    // The meter button and the grid open the preset-mode menu, not their choosers; the grid
    // keeps its beats.
    const auto beatsBefore = config.mainBeatMask;
    window.clickAt (centreIn (w, page.getMeterButton()));
    metrotest::pump (20);
    EXPECT_EQ (page.getMeterCallOut(), nullptr);
    ASSERT_NE (page.getPresetModeCallOut(), nullptr);
    page.getPresetModeCallOut()->dismiss();
    metrotest::pump (20);

    auto& grid = page.getBeatGrid();
    window.clickAt (w.getLocalArea (&grid, grid.getPadBounds (1)).getCentre().toFloat());
    metrotest::pump (20);
    EXPECT_EQ (config.mainBeatMask, beatsBefore);
    ASSERT_NE (page.getPresetModeCallOut(), nullptr);
    auto* chooser = page.getPresetModeChooser();
    ASSERT_NE (chooser, nullptr);
    ASSERT_EQ (chooser->getItems().size(), 2);
    EXPECT_EQ (chooser->getItem (1).name, "Turn Off Preset Sequence Mode");

    // "Turn Off Preset Sequence Mode" ends the mode; the meter button is a meter button again.
    window.clickAt (w.getLocalArea (chooser, chooser->getRowPosition (1)).getCentre().toFloat());
    metrotest::pump (20);
    EXPECT_FALSE (config.presetAutoAdvance);
    EXPECT_EQ (page.getPresetModeCallOut(), nullptr);
    window.clickAt (centreIn (w, page.getMeterButton()));
    metrotest::pump (20);
    EXPECT_NE (page.getMeterCallOut(), nullptr);
    EXPECT_EQ (page.getPresetModeCallOut(), nullptr);
}

TEST_F (MetronomePagePresetMode, TheTempoAdjustmentPanelOpensFromItsButtonAndTheLabelAndTurnsThePercentage)
{
    auto& page = showPageInPresetMode();
    auto& window = *pageWindow;
    auto& w = window.getWindow();

    window.clickAt (centreIn (w, page.getDecreaseButton()));
    metrotest::pump (20);
    ASSERT_TRUE (page.getMasterTempoAdjButton().isVisible());

    // The button opens the panel; its readout shows the percent and the tempo it gives.
    config.tempo_popup_mode = 2;
    window.clickAt (centreIn (w, page.getMasterTempoAdjButton()));
    metrotest::pump (20);
    ASSERT_NE (page.getTempoAdjustmentCallOut(), nullptr);
    auto* panel = page.getTempoAdjustment();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->usesSlider());
    EXPECT_EQ (panel->getReadout().getText(), MasterTempoAdjustController::describe (120.0, -1.0));
    EXPECT_TRUE (w.getLocalBounds().contains (w.getLocalArea (panel, panel->getLocalBounds())));

    // Dragging the slider to the right raises the presets' percentage, not the main tempo.
    auto p = centreIn (w, panel->getSlider());
    window.pressAt (p);
    for (int i = 1; i <= 10; ++i)
    {
        window.dragTo (p + juce::Point<float> (6.0f * (float) i, 0.0f));
        metrotest::pump (5);
    }
    window.releaseAt (p + juce::Point<float> (60.0f, 0.0f));
    metrotest::pump (20);
    const double raised = group().getPreset (0).tempo_adjust_ratio;
    EXPECT_GT (raised, 0.99);
    EXPECT_EQ (config.tempo, 120.0);
    EXPECT_EQ (panel->getReadout().getText(), MasterTempoAdjustController::describe (120.0, (raised - 1.0) * 100.0));

    // (The framework ignores outside clicks in a call-out's first 200 ms.)
    metrotest::pump (250);
    // A second press on the button closes it; the tempo label of a preset with its own tempo
    // opens the panel instead of the keypad, and closes it again.
    window.clickAt (centreIn (w, page.getMasterTempoAdjButton()));
    metrotest::pump (20);
    EXPECT_EQ (page.getTempoAdjustmentCallOut(), nullptr);
    window.clickAt (centreIn (w, page.getTempoLabel()));
    metrotest::pump (20);
    EXPECT_NE (page.getTempoAdjustmentCallOut(), nullptr);
    EXPECT_EQ (page.getKeypadCallOut(), nullptr);
    window.clickAt (centreIn (w, page.getTempoLabel()));
    metrotest::pump (20);
    EXPECT_EQ (page.getTempoAdjustmentCallOut(), nullptr);
}

TEST_F (MetronomePagePresetMode, TheHeldTempoSliderTurnsThePresetsPercentage)
{
    config.tempo_popup_mode = 2;
    auto& page = showPageInPresetMode();
    auto& window = *pageWindow;
    auto& w = window.getWindow();

    const auto p = centreIn (w, page.getDecreaseButton());
    window.pressAt (p);
    metrotest::pump (600);
    ASSERT_TRUE (page.getTempoSlider().isVisible());
    EXPECT_TRUE (page.getTempoSlider().adjustMode);
    for (int i = 1; i <= 10; ++i)
    {
        window.dragTo (p + juce::Point<float> (8.0f * (float) i, 0.0f));
        metrotest::pump (5);
    }
    window.releaseAt (p + juce::Point<float> (80.0f, 0.0f));
    metrotest::pump (20);

    EXPECT_GT (group().getPreset (0).tempo_adjust_ratio, 1.0);
    EXPECT_EQ (config.tempo, 120.0) << "in preset mode the drag leaves the main tempo alone";
    EXPECT_FALSE (page.getTempoSlider().isVisible());
}

TEST_F (MetronomePagePresetMode, ThePresetsHintTakesTheCaptionsPlaceForFiveSeconds)
{
    // The simple metronome shows no hint.
    config.use_basic_met = true;
    MetronomePage page { ViewContext::program() };
    page.setSize (420, 800);
    page.showPresetHint();
    EXPECT_FALSE (page.isPresetHintShowing());
    config.use_basic_met = false;

    // Two seconds after the page shows, the hint takes the caption's place for five.
    pagetest::TestWindow window (page);
    page.updateFromState (true);
    EXPECT_FALSE (page.isPresetHintShowing());
    metrotest::pump (2150);
    EXPECT_TRUE (page.isPresetHintShowing());
    EXPECT_TRUE (page.getPresetHintLabel().isVisible());
    EXPECT_FALSE (page.getPresetCaption().isVisible());
    EXPECT_EQ (page.getPresetHintLabel().getBounds(), page.getPresetCaption().getBounds());
    page.resized();
    EXPECT_FALSE (page.getPresetCaption().isVisible()) << "a layout pass keeps the caption out of sight";

    metrotest::pump (5100);
    EXPECT_FALSE (page.isPresetHintShowing());
    EXPECT_TRUE (page.getPresetCaption().isVisible());
    EXPECT_FALSE (page.getPresetHintLabel().isVisible());

    // Switching preset sequence mode on shows it again at once.
    MetroPresetControl::setAutoAdvance (ViewContext::program(), true);
    metrotest::pump (20);
    page.updateFromState (true);
    EXPECT_TRUE (page.isPresetHintShowing());
    EXPECT_FALSE (page.getPresetCaption().isVisible());
}

TEST_F (MetronomePagePresetMode, ASwitchOfModeNamesTheModeAndTheFirstShowTipsTheSwitchOnce)
{
    juce::StringArray bubbles;
    bridge.bubbleMessageHandler = [&bubbles] (const juce::String& text, int, int) { bubbles.add (text); };

    MetronomePage page { ViewContext::program() };
    page.setSize (420, 800);
    pagetest::TestWindow window (page);
    page.updateFromState (true);
    juce::Label* modeInfo = nullptr;
    for (auto* c : page.getChildren())
        if (c->getName() == "modeInfoLabel")
            modeInfo = dynamic_cast<juce::Label*> (c);
    ASSERT_NE (modeInfo, nullptr);
    EXPECT_EQ (modeInfo->getAlpha(), 0.0f);

    // The simple metronome chosen elsewhere: the page re-arranges and names the new mode.
    config.use_basic_met = true;
    state->metronomeStateBroadcaster.sendSynchronousChangeMessage();
    EXPECT_TRUE (page.getCountInButton().isVisible());
    metrotest::pump (400);
    EXPECT_TRUE (modeInfo->isVisible());
    EXPECT_GT (modeInfo->getAlpha(), 0.9f);
    EXPECT_EQ (modeInfo->getText(), "Simple Metronome");

    // Two seconds on it fades, keeping its place; the tip about the switch came once.
    metrotest::pump (2200);
    EXPECT_EQ (modeInfo->getAlpha(), 0.0f);
    EXPECT_TRUE (modeInfo->isVisible());
    metrotest::pump (1600);
    EXPECT_EQ (bubbles, juce::StringArray ({ "Switch between the simple and advanced metronome with this button." }));
    EXPECT_TRUE (config.shown_mettype_tooltip);

    page.setVisible (false);
    page.setVisible (true);
    metrotest::pump (4200);
    EXPECT_EQ (bubbles.size(), 1);
    bridge.bubbleMessageHandler = nullptr;
}
