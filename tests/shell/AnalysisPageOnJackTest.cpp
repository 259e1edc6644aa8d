// The Analysis tab of the real program on a private JACK server, worked as a user works it:
// tones played into the program's input read on the page and in every plot the plot chooser
// offers; on the page's picture the pitch trace steps where the waveform steps; a double click
// freezes the plot and a right click expands it; the left-strip swipe, a recording from the
// side panel and its analysed playback; the metronome button, the statistics' menu and the
// quick transposition at the window sizes around its limit.

#include "audio/pitch/NoteNaming.h"
#include "pages/analysis/AudioLiveScrollingDisplay.h"
#include "pages/analysis/HarmonicsView.h"
#include "pages/analysis/IntervalTrainerCell.h"
#include "pages/analysis/IntervalTrainerView.h"
#include "pages/analysis/SpectralView.h"
#include "widgets/GenericItemChooser.h"

#include "AnalysisPageOnJackFixture.h"
#include "gallery/PlotSignals.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace
{
using shelltest::AnalysisPageOnJack;
using shelltest::pump;
using shelltest::pumpUntil;
using Display = AudioLiveScrollingDisplay;

const juce::Colour inTuneColour { 0xff00ff33 };

/** The newest note the display has traced (0 when none of its newest points has one). */
float latestTracedNote (const Display& d)
{
    for (int age = 0; age < 200; ++age)
    {
        const auto slot = (size_t) ((d.writeIndex.load() + 2 * Display::ringSize - 1 - age) % Display::ringSize);
        const float pitch = d.pitchRing[slot].load();
        if (pitch != Display::pendingPitch && pitch > 0.0f)
            return pitch;
    }
    return 0.0f;
}

/** The frequency at the loudest point of the spectrum's last curve; 0 without a curve. */
double spectrumPeakHz (const SpectralView& view)
{
    int loudest = -1;
    for (int i = 0; i < view.getNumCurvePoints(); ++i)
        if (loudest < 0 || view.getCurvePoint (i).y > view.getCurvePoint (loudest).y)
            loudest = i;

    if (loudest < 0)
        return 0.0;

    // The curve's x runs along log2 of the frequency over the plot's width (the view's less 16).
    const double proportion = view.getCurvePoint (loudest).x / (double) (view.getWidth() - 16);
    return view.minFrequency * std::pow (2.0, proportion * std::log2 ((double) view.maxFrequency / view.minFrequency));
}

bool harmonicsNameTheFundamental (const HarmonicsView& view, int note)
{
    const auto name = QuorAudio::getNoteNameWithOctave (note, 0);
    for (const auto& label : view.getLabelTexts())
        if (label.text == name)
            return true;
    return false;
}

int newestTrainerNote (IntervalTrainerView& trainer)
{
    auto& strip = trainer.getStrip();
    auto* cell = strip.getNumCells() > 0 ? strip.getCell (strip.getNumCells() - 1) : nullptr;
    return cell != nullptr ? cell->getNoteNumber() : -1;
}

double semitonesBetween (double hz, double otherHz)  { return 12.0 * std::log2 (hz / otherHz); }

//==============================================================================
// What the picture of the waveform plot shows, column by column.

bool isWaveformPixel (juce::Colour c)
{
    // The plain waveform blue (0xff3d8aba), also under the scale's faint grey lines.
    return c.getBlue() >= 120 && c.getBlue() - c.getRed() >= 60 && c.getGreen() < 200;
}

bool isTracePixel (juce::Colour c)
{
    // The trace's colours are saturated and never blue-dominant: green, orange, red, violet.
    const int hi = juce::jmax (c.getRed(), c.getGreen(), c.getBlue()), lo = juce::jmin (c.getRed(), c.getGreen(), c.getBlue());
    return hi - lo > 80 && c.getBlue() - juce::jmax (c.getRed(), c.getGreen()) < 30;
}

/** The waveform's half height in a column: the larger of its reach above and below the middle
    (the trace may cover one edge, never both). */
int waveHalfHeight (const juce::Image& picture, int x)
{
    const int mid = picture.getHeight() / 2;
    int above = 0, below = 0;

    for (int y = 0; y < mid; ++y)
        if (isWaveformPixel (picture.getPixelAt (x, y)))
        {
            above = mid - y;
            break;
        }

    for (int y = picture.getHeight() - 1; y > mid; --y)
        if (isWaveformPixel (picture.getPixelAt (x, y)))
        {
            below = y - mid;
            break;
        }

    return juce::jmax (above, below);
}

/** The middle of the trace's pixels in a column; nothing where the column has none. */
std::optional<float> traceY (const juce::Image& picture, int x)
{
    int first = -1, last = -1;
    for (int y = 0; y < picture.getHeight(); ++y)
        if (isTracePixel (picture.getPixelAt (x, y)))
        {
            first = first < 0 ? y : first;
            last = y;
        }

    if (first < 0)
        return std::nullopt;
    return 0.5f * (float) (first + last);
}

/** Keeps a picture that failed in the scratch folder, where the home's removal leaves it. */
void keepPicture (const juce::Image& picture)
{
    const auto file = zvtest::testScratch().getChildFile ("analysis-page-picture.png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (picture, out);
    ADD_FAILURE() << "the picture is kept in " << file.getFullPathName();
}

template <typename Passes>
int firstColumn (int from, int to, Passes&& passes)
{
    for (int x = from; x < to; ++x)
        if (passes (x))
            return x;
    return -1;
}
} // namespace

//==============================================================================
// The read-outs of three tones, then each plot, chosen with clicks on the plot chooser, with a
// tone of its own: the plot's state shows that tone.
TEST_F (AnalysisPageOnJack, TheTabReadsTonesAndEveryChosenPlotFollowsThem)
{
    launchOnTheAnalysisTab ("analysis-page-readouts");
    ASSERT_FALSE (HasFatalFailure());

    struct Heard { const char* what; double hz; const char* note; const char* octave; float cents; bool inTune; const char* hertz; };
    const Heard heard[] {
        { "A4",           440.0, "A", "4",  0.0f, true,  "440.0 Hz" },
        { "A4 sharp",     446.0, "A", "4", 23.4f, false, "446.0 Hz" },
        { "low E string", 82.41, "E", "2",  0.0f, true,  "82.4 Hz" },
    };

    auto& note = page->getNoteNameLabel();
    auto& cents = page->getCentsOffsetLabel();
    auto& hertz = page->getHertzLabel();

    for (const auto& h : heard)
    {
        SCOPED_TRACE (h.what);
        playTone (h.hz);
        ASSERT_FALSE (HasFatalFailure());
        const bool read = pumpUntil ([&]
        {
            return note.getText() == h.note && page->getOctaveNumLabel().getText() == h.octave
                && std::abs (cents.getText().getFloatValue() - h.cents) < 1.0f && page->isShowingInTune() == h.inTune
                && hertz.getText().trim() == h.hertz;
        }, patienceMs);
        EXPECT_TRUE (read) << "the page reads " << note.getText() << page->getOctaveNumLabel().getText() << ", "
                           << cents.getText() << " cents, " << hertz.getText() << (page->isShowingInTune() ? ", in tune" : "");
        EXPECT_EQ (note.findColour (juce::Label::textColourId) == inTuneColour, h.inTune);
        EXPECT_EQ (cents.findColour (juce::Label::textColourId) == inTuneColour, h.inTune);
        if (h.cents > 0.0f)
        {
            EXPECT_TRUE (cents.getText().trim().startsWith ("+")) << cents.getText();
        }
    }

    struct Plot
    {
        const char* what;
        int type;
        double hz;
        std::function<bool()> follows;
    };
    const auto nearNote = [] (float traced, int midi) { return std::abs (traced - (float) midi) < 0.2f; };
    const Plot plots[] {
        { "spectrum", AnalysisPage::spectrumPlot, 880.0,
          [&] { return std::abs (semitonesBetween (spectrumPeakHz (page->getSpectralView()), 880.0)) < 0.5; } },
        { "harmonics", AnalysisPage::harmonicsPlot, 329.63, [&] { return harmonicsNameTheFundamental (page->getHarmonicsView(), 64); } },
        { "note staff", AnalysisPage::staffPlot, 523.25, [&] { return nearNote (latestTracedNote (page->getStaffScroller()), 72); } },
        { "interval trainer", AnalysisPage::trainerPlot, 392.0, [&] { return newestTrainerNote (page->getIntervalTrainerView()) == 67; } },
        { "waveform and pitch", AnalysisPage::waveformPlot, 440.0, [&] { return nearNote (latestTracedNote (page->getWaveformScroller()), 69); } },
    };

    for (const auto& plot : plots)
    {
        SCOPED_TRACE (plot.what);
        click (page->getPlotTypeChooser());
        auto* menu = waitForCallOut<GenericItemChooser>();
        ASSERT_NE (menu, nullptr) << "the plot chooser did not open";
        clickRow (menu->getListBox(), plot.type);
        ASSERT_TRUE (pumpUntil ([&] { return page->getPlotType() == plot.type && ! isAnyCallOutOpen(); }, patienceMs))
            << "plot type " << page->getPlotType();
        EXPECT_EQ (state->config.show_active_plot, plot.type);

        playTone (plot.hz);
        ASSERT_FALSE (HasFatalFailure());
        EXPECT_TRUE (pumpUntil (plot.follows, patienceMs)) << "the plot does not follow a tone of " << plot.hz << " Hz";
    }

    EXPECT_TRUE (page->getWaveformScroller().isActive());
    EXPECT_FALSE (page->getStaffScroller().isActive());
    EXPECT_FALSE (page->getSpectralView().isActive());
}

//==============================================================================
// From silence to a quiet A, then at one sample to a louder, higher tone: on the picture of the
// frozen plot the trace steps within a hop of the waveform's level step. The waveform is drawn
// in its plain colour (the tone colours switched off in the plot menu) so that it can be told
// from the trace.
TEST_F (AnalysisPageOnJack, OnThePictureTheTraceStepsWithTheWaveformAndTheClicksFreezeAndExpandThePlot)
{
    launchOnTheAnalysisTab ("analysis-page-picture");
    ASSERT_FALSE (HasFatalFailure());
    auto& display = page->getWaveformScroller();
    ASSERT_EQ (page->getPlotType(), AnalysisPage::waveformPlot);
    ASSERT_TRUE (pumpUntil ([&] { return display.isShowing() && display.isActive(); }, patienceMs));

    click (page->getPlotConfigButton());
    auto* menu = waitForCallOut<GenericItemChooser>();
    ASSERT_NE (menu, nullptr) << "the plot menu did not open";
    ASSERT_TRUE (state->config.plot_timbre_wave);
    clickRow (menu->getListBox(), 5);   // "Show Tone"
    EXPECT_FALSE (state->config.plot_timbre_wave);
    EXPECT_FALSE (display.timbreColours);
    EXPECT_NE (openCallOut<GenericItemChooser>(), nullptr) << "the menu stays open after a choice";
    ASSERT_TRUE (closeCallOutsWithEscape()) << "Escape did not close the menu";

    const double rate = shelltest::jackRate;
    const auto signal = plotsignals::toneStretches (rate, { { 0.0, 0.0, 0.5 }, { 440.0, 0.1, 2.0 }, { 457.0, 0.316, 2.0 } });
    play (signal, false);
    ASSERT_FALSE (HasFatalFailure());
    letPlay (signal.getNumSamples() / rate + 0.3);

    doubleClick (display);
    ASSERT_TRUE (display.isFrozen()) << "a double click did not freeze the plot";
    EXPECT_EQ (display.chrome.freezeHint.getText(), juce::translate ("Double-Tap to Unfreeze"));

    // The tuner has analysed the last frames before the picture is taken.
    letPlay (0.3);
    const auto picture = display.createComponentSnapshot (display.getLocalBounds(), false);
    const int right = display.getWidth() - 40;   // left of the scale's labels and the current-value bar
    const float midY = (float) (picture.getHeight() / 2);

    const auto wave = [&] (int x) { return waveHalfHeight (picture, x) / midY; };
    const int onset = firstColumn (10, right, [&] (int x) { return wave (x) > 0.05f; });
    ASSERT_GT (onset, 10) << "no sound on the picture";
    const int levelStep = firstColumn (onset, right, [&] (int x) { return wave (x) > 0.5f * (0.1f + 0.316f); });
    ASSERT_GT (levelStep, onset + 40) << "no level step on the picture";

    // The trace a quarter of the way from A4 to the new tone, on the scale of the nearest note
    // (the plot's ±30 cents span its trace height). The new tone lies nearer B flat: where the
    // first frame past the step already hears it whole, the trace leaves A downwards, on B
    // flat's scale, instead of rising on A's; either way it has left the A.
    const auto layoutHeight = juce::jmin (juce::jmax (0.3f * (float) picture.getHeight(), 80.0f), (float) picture.getHeight() - 148.0f);
    const float quarterCents = 0.25f * 1200.0f * std::log2 (457.0f / 440.0f);
    const float quarterY = midY - quarterCents / 30.0f * 0.5f * layoutHeight;
    const auto offA = [&] (int x) { const auto y = traceY (picture, x); return y.has_value() && std::abs (*y - midY) > midY - quarterY; };
    std::vector<float> onA;
    for (int x = levelStep - 80; x < levelStep - 20; ++x)
        if (const auto y = traceY (picture, x))
            onA.push_back (*y);
    ASSERT_GT (onA.size(), 30u) << "no trace on the quiet A";
    std::nth_element (onA.begin(), onA.begin() + (long) onA.size() / 2, onA.end());
    EXPECT_NEAR (onA[onA.size() / 2], midY, 3.0f) << "the quiet A is not traced in tune";

    // Looked for from two hops before the level step: a trace that left the A earlier fails too.
    const double pixelsPerHop = 2048.0 / display.getSamplesPerPoint() * juce::jmax (1, (int) std::ceil (display.getWidth() / 1024.0));
    const int pitchStep = firstColumn (levelStep - (int) std::ceil (2.0 * pixelsPerHop), right, offA);
    const bool linesUp = pitchStep > 0 && std::abs (pitchStep - levelStep) <= pixelsPerHop + 1.0;
    if (! linesUp)
        keepPicture (picture);

    ASSERT_GT (pitchStep, 0) << "the trace does not step";
    EXPECT_TRUE (linesUp) << "level step at x " << levelStep << ", pitch step at x " << pitchStep << ", a hop is " << pixelsPerHop << " px";

    // A right click expands the plot over the page and another shrinks it back; a double click
    // lets the picture run again.
    const auto normal = display.getBounds();
    ASSERT_LT (normal.getHeight(), page->getHeight());
    const auto grown = [&] { return page->getLocalBounds().contains (display.getBounds()) && display.getBounds().contains (normal)
                                    && display.getBounds() != normal; };
    rightClick (display);
    EXPECT_TRUE (page->isPlotExpanded());
    EXPECT_TRUE (pumpUntil (grown, patienceMs)) << "the plot did not grow from " << normal.toString() << ": " << display.getBounds().toString();
    rightClick (display);
    EXPECT_FALSE (page->isPlotExpanded());
    EXPECT_TRUE (pumpUntil ([&] { return display.getBounds() == normal; }, patienceMs))
        << display.getBounds().toString() << " against " << normal.toString();

    doubleClick (display);
    EXPECT_FALSE (display.isFrozen());
}

//==============================================================================
// The header and the side panel: the quick transposition at the page sizes around its limit,
// the metronome button, the statistics' menu, the left-strip swipe, a recording from the panel
// and its analysed playback.
TEST_F (AnalysisPageOnJack, HeaderControlsTheSwipedOpenPanelARecordingAndItsAnalysedPlayback)
{
    launchOnTheAnalysisTab ("analysis-page-panel");
    ASSERT_FALSE (HasFatalFailure());
    auto* bridge = state->actionBridge;
    ASSERT_GT (page->getNumQuickTransposeButtons(), 0);

    // The quick transposition shows only on a page wider than 990 and taller than 500 pixels.
    const int dw = app->getMainWindow()->getWidth() - page->getWidth();
    const int dh = app->getMainWindow()->getHeight() - page->getHeight();
    struct Size { int w, h; bool quick; };
    const Size sizes[] { { 991, 501, true }, { 990, 700, false }, { 1200, 500, false }, { 1200, 800, true } };
    for (const auto& s : sizes)
    {
        SCOPED_TRACE (juce::String (s.w) + " x " + juce::String (s.h));
        resizeWindow (s.w + dw, s.h + dh);
        ASSERT_EQ (page->getWidth(), s.w);
        ASSERT_EQ (page->getHeight(), s.h);
        for (int i = 0; i < page->getNumQuickTransposeButtons(); ++i)
            EXPECT_EQ (page->getQuickTransposeButton (i).isShowing(), s.quick) << "button " << i;
    }

    // A click on a quick button transposes.
    auto& quick = page->getQuickTransposeButton (1);
    click (quick);
    EXPECT_EQ (state->config.transpose_note, state->config.quick_transpose[1]);
    click (page->getQuickTransposeButton (0));
    EXPECT_EQ (state->config.transpose_note, state->config.quick_transpose[0]);

    // The metronome button: the first click explains it, the next ones start and stop it.
    auto& metronome = page->getMetronomeButton();
    ASSERT_FALSE (state->config.shown_met_tip);
    click (metronome);
    EXPECT_TRUE (state->config.shown_met_tip);
    EXPECT_FALSE (bridge->isMetronomeRunning());
    EXPECT_EQ (main->getLastBubbleText(),
               juce::translate ("To access a full metronome control panel for easy changes, swipe down from the metronome button "
                                "or near the top of any page. Swipe back up to dismiss it quickly."));

    client.startRecording (30 * shelltest::jackRate);
    ASSERT_TRUE (pumpUntil ([this] { return client.getNumRecorded() > 0; }, patienceMs));
    click (metronome);
    EXPECT_TRUE (pumpUntil ([bridge] { return bridge->isMetronomeRunning(); }, patienceMs));
    EXPECT_TRUE (pumpUntil ([this] { return zvtest::TestSignals::onsets (client.getRecording(), 0, 0.02f, 2000).size() >= 2; }, patienceMs))
        << "no metronome clicks at the program's output";
    click (metronome);
    EXPECT_TRUE (pumpUntil ([bridge] { return ! bridge->isMetronomeRunning(); }, patienceMs));

    // A tap on the statistics opens the practice-timer menu.
    const auto stats = page->getStatsArea();
    ASSERT_FALSE (stats.isEmpty()) << "the statistics have no place on the page";
    clickAt (*page, stats.getCentre());
    auto* timerMenu = waitForCallOut<GenericItemChooser>();
    ASSERT_NE (timerMenu, nullptr) << "no menu after a tap on the statistics";
    const auto expected = MainComponent::makePracticeTimerMenuItems (bridge->isTimedEventRunning(), bridge->getLastTimedEventId() >= 1);
    ASSERT_EQ (timerMenu->getNumRows(), expected.size());
    EXPECT_EQ (timerMenu->getItem (0).name, expected[0].name);
    ASSERT_TRUE (closeCallOutsWithEscape()) << "Escape did not close the menu";

    // The page's own panel, with the shell's panel on every page switched off: a swipe from the
    // left strip over the plot opens it at 40 pixels, not at 39.
    state->config.recordingSidebarAlwaysOn = false;
    auto& display = page->getWaveformScroller();
    const auto stripRight = (float) (page->getLocalPoint (page->getTemperamentButton().getParentComponent(),
                                                          page->getTemperamentButton().getPosition()).x + 80);
    const juce::Point<float> from { 5.0f, (float) display.getHeight() / 2.0f };
    ASSERT_LT (page->getLocalPoint (&display, from).x, stripRight) << "the plot's left edge is not in the strip";

    swipeRight (display, from, 39);
    EXPECT_FALSE (page->isSidebarShown()) << "39 pixels opened the panel";
    EXPECT_FALSE (page->getRecHintLabel().isVisible()) << "the hint stays after the release";
    EXPECT_FALSE (display.isFrozen());
    swipeRight (display, from, 40);
    ASSERT_TRUE (page->isSidebarShown()) << "40 pixels did not open the panel";
    auto& panel = page->getRecordPlaySidebar();
    ASSERT_TRUE (pumpUntil ([&] { return panel.isShowing(); }, patienceMs));

    // A recording of E4 from the panel shows its length in the status line.
    playTone (329.63);
    ASSERT_FALSE (HasFatalFailure());
    auto& status = page->getInfoTextLabel();
    click (panel.getRecordMicButton());
    ASSERT_TRUE (pumpUntil ([] { return ActionBridge::isRecording(); }, patienceMs));
    const auto threeSeconds = juce::translate ("Recording from Mic") + " [3s]";
    EXPECT_TRUE (pumpUntil ([&] { return status.getText() == threeSeconds; }, patienceMs)) << status.getText();
    click (panel.getRecordMicButton());
    ASSERT_TRUE (pumpUntil ([] { return ! ActionBridge::isRecording(); }, patienceMs));
    const juce::File take (bridge->getLastRecordingPath());
    ASSERT_TRUE (take.existsAsFile());

    // Its analysed playback with nothing at the input after an A: the status names it, the
    // read-outs show the take's E.
    playTone (440.0);
    ASSERT_FALSE (HasFatalFailure());
    ASSERT_TRUE (pumpUntil ([&] { return page->getNoteNameLabel().getText() == "A"; }, patienceMs)) << page->getNoteNameLabel().getText();
    silenceInput();
    ASSERT_TRUE (state->config.analyze_playback);
    ASSERT_TRUE (pumpUntil ([&] { return panel.getPlayButton().isShowing() && panel.getPlayButton().isEnabled(); }, patienceMs));
    click (panel.getPlayButton());
    ASSERT_TRUE (pumpUntil ([bridge] { return bridge->isFilePlaying(); }, patienceMs)) << "Play did not start the take";
    const auto analysing = juce::translate ("Analyzing") + " " + take.getFileNameWithoutExtension();
    EXPECT_TRUE (pumpUntil ([&] { return status.getText() == analysing; }, patienceMs)) << status.getText();
    EXPECT_TRUE (pumpUntil ([&] { return page->getNoteNameLabel().getText() == "E" && page->getOctaveNumLabel().getText() == "4"
                                         && std::abs (page->getHertzLabel().getText().getDoubleValue() - 329.63) < 1.0; }, patienceMs))
        << "the page reads " << page->getNoteNameLabel().getText() << page->getOctaveNumLabel().getText() << " at "
        << page->getHertzLabel().getText();
}
