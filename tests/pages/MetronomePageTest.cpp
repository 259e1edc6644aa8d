// The metronome page's arithmetic (tempo steps, auto-repeat, keypad bounds, beat toggles,
// grid rows, gain, time texts) and its page-level behaviour without a running device:
// arrangements by size, beat toggles on the real grid, a refresh from an engine, and a page
// over a record of its own.

#include "PageTestWindow.h"
#include "app/AppState.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetronomeBeatMath.h"
#include "pages/metronome/MetronomePage.h"
#include "widgets/NumericEntryView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace MetronomeBeatMath;

TEST (MetronomeBeatMath, TempoStepsClampAndRound)
{
    struct Case { double tempo; int increment, direction; double expected; };
    const Case cases[] {
        { 120.0, 1, +1, 121.0 },
        { 12.0, 5, -1, 10.0 },          // clamped to the lower bound, not 7
        { 999.0, 5, +1, 1000.0 },
        { 120.4, 1, -1, 119.0 },        // 119.4 rounds to 119
        { 120.5, 0, +1, 122.0 },        // increment 0 counts as 1; 121.5 -> 122 (halves to even)
        { 100.0, -3, +1, 101.0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (steppedTempo (c.tempo, c.increment, c.direction), c.expected) << c.tempo << " " << c.increment;
}

TEST (MetronomeBeatMath, AutoRepeatSnapsToTenStepsWithShrinkingIntervals)
{
    // Holding "+" from 121: steps of 10 snapped to multiples of 10.
    double t = 121.0;
    std::vector<double> tempos;
    for (int i = 0; i < 4; ++i)
        tempos.push_back (t = repeatedTempo (t, 10));
    EXPECT_EQ (tempos, (std::vector<double> { 130.0, 140.0, 150.0, 160.0 }));
    EXPECT_EQ (repeatedTempo (995.0, 10), 1000.0);
    EXPECT_EQ (repeatedTempo (15.0, -10), 10.0);
    EXPECT_EQ (repeatedTempo (120.0, 0), 120.0) << "a zero step stays put instead of dividing by zero";

    std::vector<int> intervals;
    double interval = 400.0;
    intervals.push_back ((int) interval);
    while (interval > 100.0)
        intervals.push_back ((int) (interval = nextRepeatInterval (interval)));
    EXPECT_EQ (intervals, (std::vector<int> { 400, 340, 289, 245, 208, 177, 150, 128, 108, 92 }));
}

TEST (MetronomeBeatMath, KeypadTempoIsBoundedBeforeItIsStored)
{
    EXPECT_EQ (sanitiseKeypadTempo (90.0), 90.0);
    EXPECT_EQ (sanitiseKeypadTempo (100000.0), 1000.0);
    EXPECT_EQ (sanitiseKeypadTempo (3.5), 10.0);
    EXPECT_EQ (sanitiseKeypadTempo (0.0), 0.0);
    EXPECT_EQ (sanitiseKeypadTempo (-60.0), 0.0);
    EXPECT_EQ (sanitiseKeypadTempo (std::nan ("")), 0.0);
    EXPECT_EQ (sanitiseKeypadTempo (INFINITY), 0.0);
}

TEST (MetronomeBeatMath, BeatCyclesOffOnAccentedAndMasksHold64Pads)
{
    std::uint64_t on = 0, accent = 0;
    cycleBeat (on, accent, 2);
    EXPECT_EQ (on, 4u);  EXPECT_EQ (accent, 0u);
    cycleBeat (on, accent, 2);
    EXPECT_EQ (on, 4u);  EXPECT_EQ (accent, 4u);
    cycleBeat (on, accent, 2);
    EXPECT_EQ (on, 0u);  EXPECT_EQ (accent, 0u);

    cycleBeat (on, accent, 63);
    EXPECT_EQ (on, std::uint64_t { 1 } << 63);
    cycleBeat (on, accent, 64);     // outside the mask: nothing
    cycleBeat (on, accent, -1);
    EXPECT_EQ (on, std::uint64_t { 1 } << 63);
    EXPECT_EQ (padBit (40), std::uint64_t { 1 } << 40);
}

TEST (MetronomeBeatMath, HeardBeatAllowsForTheLead)
{
    // 4 beats: position 1.05 with a lead of 0.1 beat is still beat 0; before the lead the
    // previous bar's last beat.
    EXPECT_EQ (beatToShow (1.05, 4, 0.1), 0);
    EXPECT_EQ (beatToShow (1.2, 4, 0.1), 1);
    EXPECT_EQ (beatToShow (0.05, 4, 0.1), 3);
    EXPECT_EQ (beatToShow (0.5, 1, 0.0), 0);
    EXPECT_EQ (positiveMod (-1, 4), 3);
}

TEST (MetronomeBeatMath, CountedRowsGainAndTimeTexts)
{
    int sizes[8] {};
    EXPECT_EQ (countedRows (13, sizes, 8), 2);
    EXPECT_EQ (sizes[0], 6); EXPECT_EQ (sizes[1], 7);
    EXPECT_EQ (countedRows (4, sizes, 8), 1);
    EXPECT_EQ (sizes[0], 4);

    EXPECT_EQ (gainForDecibels (-90.0), 0.0f);
    EXPECT_FLOAT_EQ (gainForDecibels (0.0), 1.0f);
    EXPECT_NEAR (gainForDecibels (6.0), 1.995f, 0.001f);

    char text[32];
    EXPECT_STREQ (formatHms (75.0, text, 32), "1m15s");
    EXPECT_STREQ (formatHms (3700.0, text, 32), "1h1m40s");
    EXPECT_STREQ (formatHms (59.5, text, 32), "59s");
}

namespace
{
class MetronomePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* state = AppState::getInstance();
        saved = state->config;
        state->config = ZVConfig();
        state->rhythmVocabulary = &vocabulary;
    }

    void TearDown() override
    {
        auto* state = AppState::getInstance();
        state->config = saved;
        state->metronome = nullptr;
        state->rhythmVocabulary = nullptr;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    QuorAudio::RhythmVocabulary vocabulary;
    ZVConfig saved;
};
} // namespace

TEST_F (MetronomePageTest, ArrangementFollowsTheSizeThresholds)
{
    MetronomePage page { ViewContext::program() };
    struct Case { int w, h; bool standard; };
    const Case cases[] { { 700, 599, false }, { 700, 600, true }, { 500, 500, true }, { 900, 500, false }, { 400, 700, true } };
    for (const auto& c : cases)
    {
        page.setSize (c.w, c.h);
        EXPECT_EQ (page.usesStandardArrangement(), c.standard) << c.w << " x " << c.h;
        // Every main control lies inside the page and they do not overlap.
        const auto area = page.getLocalBounds();
        for (juce::Component* b : { (juce::Component*) &page.getStartStopButton(), (juce::Component*) &page.getTapButton(),
                                    (juce::Component*) &page.getTempoLabel(), (juce::Component*) &page.getIncreaseButton() })
            EXPECT_TRUE (area.contains (b->getBounds()) && ! b->getBounds().isEmpty()) << c.w << " x " << c.h;
        EXPECT_FALSE (page.getStartStopButton().getBounds().intersects (page.getTapButton().getBounds()));
    }

    // The panel in a landscape window uses the landscape arrangement whatever its size.
    page.setPanelLayout (false);
    page.setSize (500, 700);
    EXPECT_FALSE (page.usesStandardArrangement());
}

TEST_F (MetronomePageTest, RefreshShowsTheEngineTempoAndTouchTogglesTheGrid)
{
    QuorAudio::Metronome metronome;
    metronome.setTempo (97.0);
    AppState::getInstance()->metronome = &metronome;
    auto& config = AppState::getInstance()->config;
    config.metro_meter_code = 202;   // 3/4

    MetronomePage page { ViewContext::program() };
    page.setSize (420, 700);
    page.updateFromState (true);
    EXPECT_EQ (page.getTempoLabel().getText(), "97");
    EXPECT_EQ (page.getBeatGrid().getNumberOfPads(), 3);
    EXPECT_EQ (page.getMeterButton().getButtonText(), vocabulary.getMeterCodeName (202));

    // Without a controller the touch still edits the stored masks.
    page.toggleBeat (1);
    EXPECT_EQ (config.mainAccentMask & 2u, 2u);
    page.toggleBeat (1);
    EXPECT_EQ (config.mainBeatMask & 2u, 0u);

    // 12 pulses counted in threes show 4 pads.
    config.metro_meter_code = 0;
    config.met_use_beats_only = true;
    config.met_top_count = 12;
    config.metro_subdiv_code = 465;
    page.updateBeatGrid();
    EXPECT_EQ (page.getBeatGrid().getNumberOfPads(), 4);

    AppState::getInstance()->metronome = nullptr;
}

TEST_F (MetronomePageTest, AHiddenPageNeverListensAndGoesQuietly)
{
    auto page = std::make_unique<MetronomePage> (ViewContext::program());
    EXPECT_FALSE (page->getOptionsCallOut());
    EXPECT_EQ (page->getKeypadCallOut(), nullptr);
    page = nullptr;   // no broadcaster asserts on a listener left behind
    SUCCEED();
}

TEST_F (MetronomePageTest, TheHiddenTempoBoxSetsTheTempoStraightAndKeepsToItsRange)
{
    QuorAudio::Metronome metronome;
    AppState::getInstance()->metronome = &metronome;
    MetronomePage page { ViewContext::program() };
    auto& box = page.getNumericTempoSlider();
    EXPECT_FALSE (box.isVisible());

    struct Case { double typed, expected; };
    for (const auto& c : { Case { 95.0, 95.0 }, Case { 2000.0, 900.0 }, Case { 3.0, 10.0 }, Case { 100.4, 100.0 } })
    {
        box.setValue (c.typed, juce::sendNotificationSync);
        EXPECT_EQ (AppState::getInstance()->config.tempo, c.expected) << c.typed;
        EXPECT_EQ (metronome.pendingTempo.load(), c.expected) << c.typed;
    }
    AppState::getInstance()->metronome = nullptr;
}

TEST (MetronomePageOwnContext, APageBuiltOverARecordOfItsOwnShowsAndFollowsOnlyThatRecord)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto& program = AppState::getInstance()->config;
    const auto savedProgram = program;
    program = ZVConfig();
    program.tempo = 120.0;

    AppState record;   // no controller, no engines, no application
    record.config.tempo = 84.0;
    record.config.tempo_popup_mode = 0;   // a tap on the tempo opens the keypad
    record.config.use_basic_met = true;
    record.config.metro_meter_code = 0;
    record.config.met_use_beats_only = true;
    record.config.met_top_count = 7;

    MetronomePage page { ViewContext (record) };
    page.setSize (420, 700);
    pagetest::TestWindow window (page);   // showing, the page listens

    const auto modeText = [&page]
    {
        for (auto* child : page.getChildren())
            if (child->getName() == "modeInfoLabel")
                return dynamic_cast<juce::Label*> (child)->getText();
        return juce::String();
    };
    EXPECT_EQ (modeText(), juce::translate ("Simple Metronome"));

    page.updateBeatGrid();
    EXPECT_EQ (page.getBeatGrid().getNumberOfPads(), 7) << "the record's count, not the program's 4/4";

    // The keypad opens on the record's tempo, and what is typed goes into the record.
    window.click (page.getTempoLabel());
    NumericEntryView* keypad = nullptr;
    for (auto* child : window.getWindow().getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            keypad = dynamic_cast<NumericEntryView*> (box->getChildComponent (0));
    ASSERT_NE (keypad, nullptr);
    EXPECT_EQ (keypad->getPlaceholderText(), "84");
    for (int d : { 9, 6 })
        window.click (keypad->getDigitKey (d));
    window.click (keypad->getDoneKey());
    pagetest::pump (100);
    EXPECT_EQ (record.config.tempo, 96.0);
    EXPECT_EQ (page.getTempoLabel().getText(), "96");

    // A touch on the grid edits the record's masks.
    const auto programAccents = program.mainAccentMask;
    page.toggleBeat (3);
    EXPECT_EQ (record.config.mainAccentMask & 8u, 8u);

    // Its own record's broadcasts refresh it; the program's settings and broadcasts do not.
    record.config.use_basic_met = false;
    record.metronomeStateBroadcaster.sendSynchronousChangeMessage();
    EXPECT_EQ (modeText(), juce::translate ("Advanced Metronome"));

    program.use_basic_met = true;
    AppState::getInstance()->metronomeStateBroadcaster.sendSynchronousChangeMessage();
    EXPECT_EQ (modeText(), juce::translate ("Advanced Metronome"));

    EXPECT_EQ (program.tempo, 120.0) << "the page writes nothing into the program's settings";
    EXPECT_EQ (program.mainAccentMask, programAccents);
    EXPECT_FALSE (program.shown_mettype_tooltip);

    program = savedProgram;
}
