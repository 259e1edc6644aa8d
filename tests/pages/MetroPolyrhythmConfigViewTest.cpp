// The polyrhythm page on a real window: its heights and scrolling, the section switches, the
// beat grids' shapes and toggles, the balance modes with the double click, the beat counts,
// the highlight's arithmetic and, through the controller, 3 against 4 rendered by the metronome.

#include "MetroWidgetTestSupport.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetroPolyrhythmConfigView.h"
#include "pages/metronome/MetronomePage.h"
#include "pages/metronome/PolyBeatHighlight.h"
#include "widgets/GenericItemChooser.h"
#include "support/OfflineAudioRig.h"

#include <gtest/gtest.h>

using QuorAudio::RhythmVocabulary;
using metrotest::pump;

namespace
{
class PolyPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* state = AppState::getInstance();
        state->rhythmVocabulary = &vocabulary;
    }

    void TearDown() override
    {
        auto* state = AppState::getInstance();
        state->rhythmVocabulary = nullptr;
        state->metronome = nullptr;
        state->actionBridge = nullptr;
    }

    ZVConfig& config() { return AppState::getInstance()->config; }

    static juce::Point<float> padCentre (pagetest::TestWindow& w, BeatToggleGrid& grid, int pad)
    {
        return w.getWindow().getLocalPoint (&grid, grid.getPadBounds (pad).getCentre()).toFloat();
    }

    juce::ScopedJuceInitialiser_GUI gui;
    metrotest::ScopedFreshConfig fresh;
    RhythmVocabulary vocabulary;
};

std::vector<int> segmentsOf (const BeatToggleGrid& g)
{
    std::vector<int> sizes;
    for (int i = 0; i < g.getNumberOfSegments(); ++i)
        sizes.push_back (g.getSegmentSizes()[i]);
    return sizes;
}
} // namespace

TEST_F (PolyPageTest, HeightsFollowTheSwitchesAndTheCountMeterChoiceKeepsThem)
{
    struct Case { bool meter, subdiv; int content; };
    const Case cases[] { { false, false, 162 }, { false, true, 286 }, { true, false, 529 }, { true, true, 653 } };

    MetroPolyrhythmConfigView page { ViewContext::program() };
    page.setSize (360, 900);
    for (const auto& c : cases)
    {
        config().polybeat_enabled = c.meter;
        config().polysubdiv_enabled = c.subdiv;
        for (bool byCount : { true, false })
        {
            config().polymeter_by_count = byCount;
            page.updateFromSettings();
            page.resized();
            EXPECT_EQ (page.getContent().getHeight(), c.content) << c.meter << c.subdiv << byCount;
            EXPECT_EQ (page.getPreferredHeight(), c.content + 58);
        }
        // Only the switch and caption show in a section that is off.
        EXPECT_EQ (page.getBeatGrid (false).isVisible(), c.meter);
        EXPECT_EQ (page.getMeterMixSlider().isVisible(), c.meter);
        EXPECT_EQ (page.getSubdivButton (true).isVisible(), c.subdiv);
        EXPECT_TRUE (page.getMeterPolySwitch().isVisible() && page.getSubdivPolySwitch().isVisible());
        // Every visible control of the content lies inside it.
        for (auto* child : page.getContent().getChildren())
            if (child->isVisible())
            {
                EXPECT_TRUE (page.getContent().getLocalBounds().contains (child->getBounds())) << child->getName();
            }
    }

    // The row under the meter switch follows the choice.
    config().polybeat_enabled = true;
    config().polymeter_by_count = false;
    page.updateFromSettings();
    EXPECT_TRUE (page.getMeterAButton().isVisible());
    EXPECT_FALSE (page.getBeatsASlider().isVisible());
}

TEST_F (PolyPageTest, SwitchesOnTheWindowResizeAndScrollWithoutLosingThePosition)
{
    MetroPolyrhythmConfigView page { ViewContext::program() };
    page.setSize (360, 760);
    int contentChanges = 0;
    page.onContentChanged = [&] { ++contentChanges; };
    pagetest::TestWindow window (page);
    EXPECT_EQ (page.getPreferredHeight(), 220);

    window.clickAt (window.pointOf (page.getMeterPolySwitch()));
    window.clickAt (window.pointOf (page.getSubdivPolySwitch()));
    EXPECT_TRUE (config().polybeat_enabled);
    EXPECT_TRUE (config().polysubdiv_enabled);
    EXPECT_EQ (page.getPreferredHeight(), 711);
    EXPECT_EQ (contentChanges, 2);
    page.setSize (360, 400);

    // The content is taller than the viewport: it gives up the scroll bar's width.
    auto& viewport = page.getViewport();
    EXPECT_EQ (page.getContent().getWidth(), viewport.getWidth() - viewport.getScrollBarThickness());
    viewport.setViewPosition (0, 120);
    page.resized();
    EXPECT_EQ (viewport.getViewPositionY(), 120);

    // Switching the subdivision section off keeps the offset the shorter content still allows.
    config().polysubdiv_enabled = false;
    page.updateFromSettings();
    page.resized();
    EXPECT_EQ (viewport.getViewPositionY(), 120);
}

TEST_F (PolyPageTest, GridsTakeTheMeterGroupingOrRowsOfEight)
{
    const int sevenEight = RhythmVocabulary::meterCodeWithBeatCount (7, 301);
    BeatToggleGrid reference;
    reference.setGroupingForMeter (sevenEight, 7);

    struct Case { int code; bool beatsOnly; int topCount; std::vector<int> rows; int pads; };
    const Case cases[] {
        { sevenEight, false, 4, segmentsOf (reference), 7 },
        { 0, true, 20, { 8, 8, 4 }, 20 },                                     // a bare count of 20
        { RhythmVocabulary::meterCodeWithBeatCount (16, 203), false, 4, { 8, 8 }, 16 },   // beyond 13 beats
        { 0, true, 64, { 8, 8, 8, 8, 8, 8, 8, 8 }, 64 },
        { 0, true, 1, { 1 }, 1 },
    };

    MetroPolyrhythmConfigView page { ViewContext::program() };
    for (const auto& c : cases)
    {
        config().metro_meter_code = c.code;
        config().met_use_beats_only = c.beatsOnly;
        config().met_top_count = c.topCount;
        page.configureBeatGrid (page.getBeatGrid (false), false);
        EXPECT_EQ (segmentsOf (page.getBeatGrid (false)), c.rows) << c.code << "/" << c.topCount;
        EXPECT_EQ (page.getBeatGrid (false).getNumberOfPads(), c.pads);
    }

    // Grid B: a count of 20 in rows, its patterns on the pads.
    config().polymetercode = 0;
    config().polybeats_per_bar = 20;
    config().polybeatmask = (std::uint64_t { 1 } << 19) | 1u;
    config().polyaccentmask = std::uint64_t { 1 } << 19;
    page.configureBeatGrid (page.getBeatGrid (true), true);
    auto& b = page.getBeatGrid (true);
    EXPECT_EQ (segmentsOf (b), (std::vector<int> { 8, 8, 4 }));
    EXPECT_TRUE (b.getPad (19)->on && b.getPad (19)->accent);
    EXPECT_TRUE (b.getPad (0)->on && ! b.getPad (0)->accent);
    EXPECT_FALSE (b.getPad (5)->on);
    EXPECT_EQ (b.getPad (19)->label.getText(), "20");
}

TEST_F (PolyPageTest, TapsCycleAPadAndADragTogglesEachPadOnce)
{
    config().polybeat_enabled = true;
    config().polymetercode = 0;
    config().polybeats_per_bar = 5;
    config().polybeatmask = 0;
    config().polyaccentmask = 0;

    MetroPolyrhythmConfigView page { ViewContext::program() };
    page.setSize (360, 760);
    int applied = 0;
    page.onSettingsApplied = [&] { ++applied; };
    pagetest::TestWindow window (page);
    auto& grid = page.getBeatGrid (true);

    // Off -> on -> accented -> off; the pad follows each tap.
    const auto p = padCentre (window, grid, 2);
    const std::pair<bool, bool> expected[] { { true, false }, { true, true }, { false, false } };
    for (const auto& [on, accent] : expected)
    {
        window.clickAt (p);
        EXPECT_EQ ((config().polybeatmask >> 2) & 1u, on ? 1u : 0u);
        EXPECT_EQ ((config().polyaccentmask >> 2) & 1u, accent ? 1u : 0u);
        EXPECT_EQ (grid.getPad (2)->on, on);
        EXPECT_EQ (grid.getPad (2)->accent, accent);
    }
    EXPECT_EQ (applied, 3);

    // A drag from pad 0 across pads 1, 2 and 3 turns each of the four on once.
    window.send (padCentre (window, grid, 0), {});
    window.pressAt (padCentre (window, grid, 0));
    for (int pad = 1; pad < 4; ++pad)
        window.dragTo (padCentre (window, grid, pad));
    window.releaseAt (padCentre (window, grid, 3));
    EXPECT_EQ (config().polybeatmask, 0b1111u);
    EXPECT_EQ (config().polyaccentmask, 0u);

    // Grid A edits the main pattern; pads past 64 bits are ignored, pad 63 is not.
    config().mainBeatMask = 0;
    page.toggleBeat (63, false);
    EXPECT_EQ (config().mainBeatMask, std::uint64_t { 1 } << 63);
    page.toggleBeat (64, false);
    page.toggleBeat (-1, false);
    EXPECT_EQ (config().mainBeatMask, std::uint64_t { 1 } << 63);
}

TEST_F (PolyPageTest, BalanceButtonsToggleModesAndADoubleClickCentresTheBalance)
{
    config().polybeat_enabled = true;
    config().polysubdiv_enabled = true;
    config().polybeat_mix = 0.8f;

    MetroPolyrhythmConfigView page { ViewContext::program() };
    page.setSize (360, 760);
    pagetest::TestWindow window (page);

    // A twice returns to both; B while A is on switches to only B.
    struct Step { int button; int mode; };
    const Step steps[] { { 0, 0 }, { 0, -1 }, { 0, 0 }, { 1, 1 }, { 1, -1 } };
    for (const auto& s : steps)
    {
        window.clickAt (window.pointOf (page.getMeterMixButton (s.button)));
        EXPECT_EQ (config().polybeat_mix_mode, s.mode) << s.button;
        EXPECT_EQ (page.getMeterMixSlider().isEnabled(), s.mode == -1);
        EXPECT_EQ (page.getMeterMixButton (2).getToggleState(), s.mode == -1);
    }

    // In mode 0 the slider shows A and a drag on it changes nothing.
    window.clickAt (window.pointOf (page.getMeterMixButton (0)));
    EXPECT_EQ (page.getMeterMixSlider().getValue(), 0.0);
    auto& slider = page.getMeterMixSlider();
    const auto left = window.getWindow().getLocalPoint (&slider, juce::Point<int> (4, slider.getHeight() / 2)).toFloat();
    window.pressAt (window.pointOf (slider));
    window.dragTo (left);
    window.releaseAt (left);
    EXPECT_FLOAT_EQ (config().polybeat_mix, 0.8f);

    // One click on A+B selects both and keeps the balance; a second one within 600 ms centres it.
    pump (700);
    window.clickAt (window.pointOf (page.getMeterMixButton (2)));
    EXPECT_EQ (config().polybeat_mix_mode, -1);
    EXPECT_FLOAT_EQ (config().polybeat_mix, 0.8f);
    EXPECT_NEAR (page.getMeterMixSlider().getValue(), 0.8, 1e-6);
    window.clickAt (window.pointOf (page.getMeterMixButton (2)));
    EXPECT_FLOAT_EQ (config().polybeat_mix, 0.5f);

    // The two A+B buttons share the double click: meter then subdivision counts for the second.
    config().polysubdiv_mix = 0.2f;
    pump (700);
    window.clickAt (window.pointOf (page.getMeterMixButton (2)));
    window.clickAt (window.pointOf (page.getSubdivMixButton (2)));
    EXPECT_FLOAT_EQ (config().polysubdiv_mix, 0.5f);

    // After 600 ms a click is a first click again.
    config().polysubdiv_mix = 0.2f;
    window.clickAt (window.pointOf (page.getSubdivMixButton (2)));
    pump (650);
    window.clickAt (window.pointOf (page.getSubdivMixButton (2)));
    EXPECT_FLOAT_EQ (config().polysubdiv_mix, 0.2f);

    // In both mode the slider stores the balance.
    page.getMeterMixSlider().setValue (0.3, juce::sendNotificationSync);
    EXPECT_NEAR (config().polybeat_mix, 0.3f, 1e-6f);
}

TEST_F (PolyPageTest, BeatCountsSetTheMeterCodes)
{
    config().polybeat_enabled = true;
    MetroPolyrhythmConfigView page { ViewContext::program() };
    page.setSize (360, 760);

    const int sixEight = RhythmVocabulary::meterCodeWithBeatCount (6, 301);
    struct Case { int startCode; int beats; int code; bool beatsOnly; int topCount; };
    const Case cases[] {
        { 203, 20, 0, true, 20 },                                                   // no 20/4: a bare count
        { sixEight, 7, RhythmVocabulary::meterCodeWithBeatCount (7, 301), false, 4 },   // 7/8
        { 203, 3, 202, false, 4 },
    };
    for (const auto& c : cases)
    {
        config().metro_meter_code = c.startCode;
        config().met_use_beats_only = false;
        config().met_top_count = 4;
        page.getBeatsASlider().setValue (c.beats, juce::sendNotificationSync);
        EXPECT_EQ (config().metro_meter_code, c.code) << c.beats;
        EXPECT_EQ (config().met_use_beats_only, c.beatsOnly);
        EXPECT_EQ (config().met_top_count, c.topCount);
    }

    // Meter B always takes the note value of meter A.
    config().metro_meter_code = sixEight;
    page.getBeatsBSlider().setValue (5, juce::sendNotificationSync);
    EXPECT_EQ (config().polybeats_per_bar, 5);
    EXPECT_EQ (config().polymetercode, RhythmVocabulary::meterCodeWithBeatCount (5, 301));
    EXPECT_EQ (page.getBeatsBSlider().getMaximum(), 64.0);
    EXPECT_EQ (page.getBeatsBSlider().getMinimum(), 1.0);
}

TEST_F (PolyPageTest, HighlightFollowsTheHeardBeat)
{
    // Each step: positions of A (4 pads) and B (3 pads), latency; the expected lit pads.
    struct Tick { double posA, posB, latency; bool relight; int padA, padB; };
    PolyBeatHighlight h;
    PolyBeatHighlight::Input in;
    in.countA = 4;
    in.countB = 3;
    in.running = true;
    in.polyOn = true;

    const Tick ticks[] {
        // Right after a start the scheduled beat shows while the heard one is still in the last bar.
        { 0.10, 0.075, 0.5, true, 0, 0 },
        { 1.20, 0.90, 0.5, true, 1, 0 },
        // From then on the heard beat, half a beat behind, decides.
        { 1.60, 1.20, 0.5, false, 0, 0 },
        { 2.40, 1.80, 0.5, true, 1, 1 },
        // A bar start shorter than the latency: the previous bar's last pads stay lit.
        { 0.20, 0.15, 0.5, true, 3, 2 },
        { 0.60, 0.45, 0.5, true, 0, 2 },
        { 0.80, 0.60, 0.5, true, 0, 0 },
    };
    for (const auto& t : ticks)
    {
        in.posA = t.posA;
        in.posB = t.posB;
        in.latencyBeats = t.latency;
        const auto step = h.tick (in);
        EXPECT_EQ (step.relight, t.relight) << t.posA;
        if (step.relight)
        {
            EXPECT_EQ (step.padA, t.padA) << t.posA;
            EXPECT_EQ (step.padB, t.padB) << t.posA;
        }
    }

    // Stopped, a count-in or the highlight turned off: nothing is lit.
    for (auto tweak : { 0, 1 })
    {
        PolyBeatHighlight quiet;
        PolyBeatHighlight::Input q = in;
        q.posA = 2.5;
        (tweak == 0 ? q.showBeat : q.running) = false;
        const auto step = quiet.tick (q);
        EXPECT_EQ (step.padA, -1);
        if (step.relight)
        {
            EXPECT_EQ (step.padB, -1);
        }
    }
}

TEST_F (PolyPageTest, OnePadBlinksForTheFirstThirdOfEachBeat)
{
    PolyBeatHighlight h;
    PolyBeatHighlight::Input in;
    in.countA = 1;
    in.countB = 3;
    in.running = true;

    struct Tick { double pos; bool relight, unlight; };
    const Tick ticks[] { { 0.02, true, false }, { 0.2, false, false }, { 0.35, false, true }, { 0.6, false, false },
                         { 0.01, true, false }, { 0.25, false, false }, { 0.31, false, true } };
    for (const auto& t : ticks)
    {
        in.posA = t.pos;
        const auto step = h.tick (in);
        EXPECT_EQ (step.relight, t.relight) << t.pos;
        EXPECT_EQ (step.unlightA, t.unlight) << t.pos;
        if (step.relight)
        {
            EXPECT_EQ (step.padA, 0);
        }
    }
}

TEST_F (PolyPageTest, RefreshRunsTheHighlightTimerOnlyWhileRunningWithTheMeterSection)
{
    MetroPolyrhythmConfigView page { ViewContext::program() };
    EXPECT_FALSE (page.isTimerRunning (MetroPolyrhythmConfigView::highlightTimerId));

    // Lit pads go dark when the highlight is cleared; the trackers stay.
    page.getBeatGrid (false).getPad (1)->highlighted = true;
    page.clearBeatHighlights();
    EXPECT_FALSE (page.getBeatGrid (false).getPad (1)->highlighted);
    EXPECT_EQ (page.getHighlightState().lastPadA, -2);

    // Sound names: "Random" while the group randomizes.
    config().getCurrentMetronomePresetGroup().random_sound = true;
    config().getCurrentMetronomePresetGroup().poly_random_sound = true;
    config().polybeat_enabled = true;
    config().polysubdiv_enabled = true;
    page.updateFromSettings();
    EXPECT_EQ (page.getMeterSoundButton (false).getButtonText(), TRANS ("Random"));
    EXPECT_EQ (page.getMeterSoundButton (true).getButtonText(), TRANS ("Random"));
    EXPECT_EQ (page.getSubdivSoundButton (true).getButtonText(), TRANS ("Random"));
    config().getCurrentMetronomePresetGroup().poly_random_sound = false;
    page.updateFromSettings();
    EXPECT_EQ (page.getMeterSoundButton (true).getButtonText(), "");   // no metronome yet
    EXPECT_EQ (page.getMeterSoundButton (false).getButtonText(), TRANS ("Random"));
}

//==============================================================================
// Through the controller: the page's choices reach the real metronome.
namespace
{
using Role = QuorAudio::MetronomeSoundRole;
using Frames = std::vector<std::int64_t>;

constexpr double rate = 48000.0;
constexpr std::int64_t bar120 = 96000;   // a 4/4 bar at 120 bpm

void loadClicks (QuorAudio::Metronome& m)
{
    static std::vector<float> samples (64, 0.5f);
    std::vector<QuorAudio::MetronomeSound> sounds;
    for (const char* name : { "beat", "bar", "subdiv", "accent" })
        sounds.push_back ({ name, samples.data(), (int) samples.size(), (int) rate });
    m.loadClickSounds (0, sounds, 0.0f);
    m.loadClickSounds (1, sounds, 0.0f);
    m.triggerLog.setEnabled (true);
}

Frames startsOf (const QuorAudio::Metronome& m, std::initializer_list<Role> roles, std::int64_t from, std::int64_t to)
{
    Frames frames;
    for (const auto& t : m.triggerLog.getTriggers())
        if (! t.cancelled && t.sample >= from && t.sample < to && std::find (roles.begin(), roles.end(), t.role) != roles.end())
            if (frames.empty() || frames.back() != t.sample)
                frames.push_back (t.sample);
    return frames;
}

class PolyPageControllerTest : public PolyPageTest
{
protected:
    void SetUp() override
    {
        PolyPageTest::SetUp();
        auto* state = AppState::getInstance();
        state->metronome = &metronome;
        state->actionBridge = &bridge;
        loadClicks (metronome);
    }

    QuorAudio::Metronome metronome;
    ActionBridge bridge { *AppState::getInstance() };
};

const std::initializer_list<Role> polyRoles { Role::polyBeat, Role::polyBar, Role::polyAccent };
const std::initializer_list<Role> mainRoles { Role::beat, Role::bar, Role::accent };
} // namespace

TEST_F (PolyPageControllerTest, ThreeAgainstFourIsPlayedAndASilencedPolyBeatGoesQuiet)
{
    config().tempo = 120.0;
    MetroPolyrhythmConfigView page { ViewContext::program() };
    page.setSize (360, 760);
    pagetest::TestWindow window (page);

    // The meter section on: 4/4 against a count of 3, the page's defaults.
    window.clickAt (window.pointOf (page.getMeterPolySwitch()));
    ASSERT_TRUE (config().polybeat_enabled);
    EXPECT_EQ (page.getBeatsASlider().getValue(), 4.0);
    EXPECT_EQ (page.getBeatsBSlider().getValue(), 3.0);
    EXPECT_EQ (metronome.pendingPolyBeats.load(), 3);

    metronome.requestStart();
    zvtest::RenderSpec device;
    device.sampleRate = rate;
    device.blocks = zvtest::BlockSizes::regular (480);

    // During the second bar the second poly pad is tapped twice: accented, then off.
    bool tapped = false;
    zvtest::OfflineAudioRig::render (metronome, nullptr, (int) (3 * bar120), device, [&] (int first, int)
    {
        if (! tapped && first >= bar120 + 10000)
        {
            tapped = true;
            const auto pad = padCentre (window, page.getBeatGrid (true), 1);
            window.clickAt (pad);
            window.clickAt (pad);
        }
    });
    ASSERT_TRUE (tapped);
    EXPECT_EQ (config().polybeatmask & 2u, 0u);

    // A third of a bar apart, the poly downbeat on the bar start; the main beats go on.
    EXPECT_EQ (startsOf (metronome, polyRoles, 0, bar120), (Frames { 0, 32000, 64000 }));
    EXPECT_EQ (startsOf (metronome, mainRoles, 0, bar120), (Frames { 0, 24000, 48000, 72000 }));
    EXPECT_EQ (startsOf (metronome, { Role::polyBar, Role::polyAccent }, 0, bar120), (Frames { 0 }));
    // From the tap on, the second poly pulse is silent, in the bar of the tap and the next.
    EXPECT_EQ (startsOf (metronome, polyRoles, bar120, 2 * bar120), (Frames { bar120, bar120 + 64000 }));
    EXPECT_EQ (startsOf (metronome, polyRoles, 2 * bar120, 3 * bar120), (Frames { 2 * bar120, 2 * bar120 + 64000 }));
    EXPECT_EQ (startsOf (metronome, mainRoles, 2 * bar120, 3 * bar120).size(), 4u);
}

TEST_F (PolyPageControllerTest, ChoosersStoreWhatTheyEdit)
{
    config().polybeat_enabled = true;
    config().polysubdiv_enabled = true;
    config().polymeter_by_count = false;
    MetroPolyrhythmConfigView page { ViewContext::program() };
    page.setSize (360, 760);
    pagetest::TestWindow window (page);

    // Meter B: only its code and beat count are kept; the "Count"/"Meter" choice stays.
    window.clickAt (window.pointOf (page.getMeterBButton()));
    auto* chooser = page.getMeterChooser();
    ASSERT_NE (chooser, nullptr);
    EXPECT_TRUE (page.isMeterChooserForPoly());
    ASSERT_NE (page.getMeterCallOut(), nullptr);
    EXPECT_TRUE (page.getMeterCallOut()->isVisible());
    int fiveFour = -1;
    for (int i = 0; i < chooser->getNumMeterRows(); ++i)
        if (chooser->getMeterRowCode (i) == RhythmVocabulary::meterCodeWithBeatCount (5, 203))
            fiveFour = i;
    ASSERT_GE (fiveFour, 0);
    const int noteBase = config().met_note_base;
    chooser->chooseMeterRow (fiveFour);
    pump (30);
    EXPECT_EQ (config().polymetercode, RhythmVocabulary::meterCodeWithBeatCount (5, 203));
    EXPECT_EQ (config().polybeats_per_bar, 5);
    EXPECT_FALSE (config().polymeter_by_count);
    EXPECT_EQ (config().met_note_base, noteBase);
    EXPECT_FALSE (page.getMeterCallOut()->isVisible());   // auto-hide closed it
    EXPECT_EQ (page.getMeterBButton().getButtonText(), vocabulary.getMeterCodeName (config().polymetercode));

    // Meter A goes through the controller: 6/8.
    window.clickAt (window.pointOf (page.getMeterAButton()));
    EXPECT_FALSE (page.isMeterChooserForPoly());
    chooser->chooseNoteValue (2);    // x/8
    const int sixEight = RhythmVocabulary::meterCodeWithBeatCount (6, 301);
    for (int i = 0; i < chooser->getNumMeterRows(); ++i)
        if (chooser->getMeterRowCode (i) == sixEight)
            chooser->chooseMeterRow (i);
    pump (30);
    EXPECT_EQ (config().metro_meter_code, sixEight);
    EXPECT_EQ (metronome.pendingBeatsPerBar.load(), 6);

    // Subdivision B from its list by a click on a row (the list takes the room below its button).
    config().polybeat_enabled = false;
    page.updateFromSettings();
    page.resized();
    window.clickAt (window.pointOf (page.getSubdivButton (true)));
    ASSERT_NE (page.getSubdivCallOut(), nullptr);
    EXPECT_TRUE (page.getSubdivListModel().polyFlag);
    auto& list = page.getSubdivList();
    pump (30);
    const int row = 1;
    const int code = page.getSubdivListModel().getCodeForRow (row);
    ASSERT_NE (code, 0);
    const auto rowArea = list.getRowPosition (row, true);
    window.clickAt (window.getWindow().getLocalPoint (&list, rowArea.getCentre()).toFloat());
    pump (30);
    EXPECT_EQ (config().polysubdiv_code, code);
    EXPECT_FALSE (page.getSubdivCallOut()->isVisible());
}

TEST_F (PolyPageControllerTest, BeatUnitChooserOffersTheUnitsOfTheMainNoteValue)
{
    // A bare count of eighths: the x/8 units, with "Default" selected while the scale is 0.
    config().metro_meter_code = 0;
    config().met_use_beats_only = true;
    config().met_top_count = 5;
    config().met_note_base = 8;
    config().metro_beat_scale = 0.0;
    MetroPolyrhythmConfigView page { ViewContext::program() };
    page.setSize (360, 500);
    pagetest::TestWindow window (page);

    window.clickAt (window.pointOf (page.getBeatUnitButton()));
    pump (30);
    GenericItemChooser* chooser = nullptr;
    std::function<void (juce::Component&)> find = [&] (juce::Component& c)
    {
        if (auto* g = dynamic_cast<GenericItemChooser*> (&c))
            chooser = g;
        for (auto* child : c.getChildren())
            find (*child);
    };
    find (window.getWindow());
    ASSERT_NE (chooser, nullptr);

    const auto& scales = vocabulary.getMeterScaleChoices (301);
    ASSERT_EQ (chooser->getNumRows(), scales.size());
    juce::SparseSet<int> selected;
    chooser->getSelectedRows (selected);
    for (int i = 0; i < scales.size(); ++i)
    {
        const bool isDefault = scales[i] < 0.00001;
        EXPECT_EQ (chooser->getItem (i).name, isDefault ? TRANS ("Default") : juce::String()) << i;
        EXPECT_EQ (selected.contains (i), isDefault) << i;
    }

    // A row outside the list stores nothing.
    page.beatUnitChosen (chooser, 99);
    EXPECT_EQ (config().metro_beat_scale, 0.0);

    // The last unit clicked: stored as the beat scale and as the x/8 choice; the box closes.
    const int last = scales.size() - 1;
    juce::Component* list = chooser;
    for (auto* child : chooser->getChildren())
        if (dynamic_cast<juce::ListBox*> (child) != nullptr)
            list = child;
    const auto rowCentre = window.getWindow().getLocalPoint (list, chooser->getRowPosition (last).getCentre()).toFloat();
    window.clickAt (rowCentre);
    pump (50);
    EXPECT_EQ (config().metro_beat_scale, scales[last]);
    EXPECT_EQ (config().metro_8beat_scale, scales[last]);
    EXPECT_EQ (config().metro_4beat_scale, 0.0);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    if (auto* modal = juce::Component::getCurrentlyModalComponent())
        modal->exitModalState (0);
    pump (30);
}

TEST_F (PolyPageControllerTest, HighlightTimerRunsWhileTheMetronomeRunsWithTheMeterSection)
{
    MetroPolyrhythmConfigView page { ViewContext::program() };
    page.setSize (360, 760);
    page.setVisible (true);
    config().polybeat_enabled = true;

    // Running: a refresh starts the timer, 50 ms, or 20 ms for a one-beat bar.
    metronome.requestStart();
    zvtest::RenderSpec device;
    device.sampleRate = rate;
    zvtest::OfflineAudioRig::render (metronome, nullptr, 4800, device);
    ASSERT_TRUE (bridge.isMetronomeRunning());

    struct Case { int beats; int period; };
    for (const auto& c : { Case { 4, 50 }, Case { 1, 20 } })
    {
        page.clearBeatHighlights();
        config().metro_meter = c.beats;
        page.updateFromSettings();
        EXPECT_TRUE (page.isTimerRunning (MetroPolyrhythmConfigView::highlightTimerId));
        EXPECT_EQ (page.getTimerInterval (MetroPolyrhythmConfigView::highlightTimerId), c.period);
    }

    // The meter section off stops it and darkens a lit pad; so does hiding the page and a
    // suspension.
    auto lit = [&] { page.getBeatGrid (true).getPad (0)->highlighted = true; };
    lit();
    config().polybeat_enabled = false;
    page.updateFromSettings();
    EXPECT_FALSE (page.isTimerRunning (MetroPolyrhythmConfigView::highlightTimerId));
    EXPECT_FALSE (page.getBeatGrid (true).getPad (0)->highlighted);

    config().polybeat_enabled = true;
    page.updateFromSettings();
    lit();
    page.setVisible (false);
    EXPECT_FALSE (page.isTimerRunning (MetroPolyrhythmConfigView::highlightTimerId));
    EXPECT_FALSE (page.getBeatGrid (true).getPad (0)->highlighted);

    page.setVisible (true);
    page.updateFromSettings();
    auto* state = AppState::getInstance();
    state->suspended = true;
    page.changeListenerCallback (&state->suspendedBroadcaster);
    EXPECT_FALSE (page.isTimerRunning (MetroPolyrhythmConfigView::highlightTimerId));
    state->suspended = false;
}

// The metronome page's "Polyrhythms" button opens the page in a call-out sized from its
// preferred height, lights while a polyrhythm is on, and a second press closes it.
TEST_F (PolyPageTest, TheMetronomePageOpensAndClosesThePolyrhythmPage)
{
    config().use_basic_met = false;
    config().polybeat_enabled = false;
    config().polysubdiv_enabled = false;
    QuorAudio::Metronome metronome;   // the page's controls act only with an engine
    AppState::getInstance()->metronome = &metronome;

    MetronomePage page { ViewContext::program() };
    page.setSize (420, 760);
    pagetest::TestWindow window (page);
    page.updateFromState (true);

    auto& button = page.getPolyrhythmButton();
    ASSERT_TRUE (button.isShowing());
    EXPECT_FALSE (button.getToggleState());

    window.clickAt (window.pointOf (button));
    pump (50);
    ASSERT_NE (page.getPolyrhythmCallOut(), nullptr);
    auto* view = page.getPolyrhythmView();
    ASSERT_NE (view, nullptr);
    EXPECT_TRUE (view->isShowing());
    EXPECT_EQ (view->getWidth(), 336);   // 0.8 of the 420-pixel window
    EXPECT_GE (view->getHeight(), juce::jmin (view->getPreferredHeight(), (int) (0.8 * 760)));

    // Switching the meter polyrhythm on in the page lights the button.
    window.clickAt (window.pointOf (view->getMeterPolySwitch()));
    pump (50);
    EXPECT_TRUE (config().polybeat_enabled);
    page.updateFromState (true);
    EXPECT_TRUE (button.getToggleState());

    window.clickAt (window.pointOf (button));
    pump (100);
    EXPECT_EQ (page.getPolyrhythmCallOut(), nullptr);

    // Simple mode has no polyrhythm button.
    config().use_basic_met = true;
    page.resized();
    EXPECT_FALSE (button.isVisible());
    config().use_basic_met = false;
    config().polybeat_enabled = false;
}
