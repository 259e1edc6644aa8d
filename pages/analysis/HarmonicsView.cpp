/*
 * Draws the levels of the live tuner's harmonics as bars, repainted by a timer while the view is
 * active, with a frozen set of bars behind them on request. Each paint reads the tuner afresh,
 * turns peak powers into rectangles and fills them. Freezing only raises a flag; the next paint
 * that finds a tuner builds the snapshot, and the one after shows it. The snapshot is held in
 * pixels, so a new size or column count drops it. Two-finger drags set the column count, and taps
 * accepted by the chrome toggle freezing.
 */
#include "pages/analysis/HarmonicsView.h"

#include "app/AppState.h"
#include "audio/pitch/PitchFunctions.h"
#include "audio/pitch/tuner/AudioTuner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int maxListedHarmonics = 16;

/** The note of the smoother that suits the instrument: slow for the voice, fast for
    strings, medium for winds. */
float smoothedNoteFor (const QuorAudio::AudioTuner& tuner, int instrumentMode) noexcept
{
    switch (instrumentMode)
    {
        case 2:  return (float) tuner.voiceNote.get();
        case 1:  return (float) tuner.stringNote.get();
        default: return (float) tuner.windNote.get();
    }
}

/** The bar's column: harmonic 1 is half as wide again as the others. */
struct Column
{
    float x, width;
};

// Columns join without gaps: with a width of 40 and no inset, harmonic 1 covers 10 to 70, harmonic
// 2 covers 70 to 110 and harmonic 3 covers 110 to 150.
Column columnOf (int harmonic, float columnWidth, float inset) noexcept
{
    if (harmonic <= 1)
        return { inset + 10.0f, 1.5f * columnWidth };

    return { ((float) harmonic - 0.5f) * columnWidth + inset + 10.0f, columnWidth };
}

/** The interpolated peak power of the spectrum near the fractional bin position; false when
    its nearest bin lies outside the spectrum. Every bin read is clamped into the spectrum; a
    flat top gives the bin's own power. */
bool findPeakPower (const float* spectrum, int count, double position, float& power) noexcept
{
    // The range test is negated so that a NaN position is refused too, before it reaches the
    // rounding.
    if (spectrum == nullptr || count <= 0 || ! (position > -0.5 && position < (double) count - 0.5))
        return false;

    const int k = (int) std::lrint (position);
    if (k < 0 || k >= count)
        return false;

    const auto at = [spectrum, count] (int i) noexcept { return spectrum[std::clamp (i, 0, count - 1)]; };
    // Moves at most one bin from the nearest one, looking left first. A tie keeps k, and as reads
    // past an end repeat the end bin, the first and last bins never lose to a neighbour outside.
    int p = at (k) >= at (k - 1) ? (at (k) >= at (k + 1) ? k : k + 1) : k - 1;
    p = std::clamp (p, 0, count - 1);

    const float a = at (p - 1), b = at (p), c = at (p + 1);
    // Vertex of the parabola through three bins. Powers 2, 4, 3 give a denominator of -3, an
    // offset of about 0.17 bins and a peak of about 4.04.
    const float denominator = a - 2.0f * b + c;
    const float offset = denominator != 0.0f ? 0.5f * (a - c) / denominator : 0.0f;
    power = b - 0.25f * (a - c) * offset;
    return true;
}

/** The share of the plot height a power fills: levels at or below 0 dB (and no power at all,
    counted as -90 dB) fill none; levels above the range run past the top. */
float heightRatioOf (float power) noexcept
{
    // A power of 100 is 20 dB and fills 20 / levelRangeDb of the height; 0.5 is about -3 dB and
    // fills nothing. The test also keeps zero and negative interpolated powers out of the
    // logarithm.
    const float level = power > 0.0f ? 10.0f * std::log10 (power) : -90.0f;
    return std::max (level, 0.0f) / HarmonicsView::levelRangeDb;
}
} // namespace

//==============================================================================
juce::Rectangle<float> HarmonicsView::plotRectangle (float x, float y, float width, float height) noexcept
{
    // One NaN or infinite value empties the whole rectangle, because clamping would let a NaN
    // through. Negative sizes are kept, so callers that fill a rectangle directly test it first.
    const bool finite = std::isfinite (x) && std::isfinite (y) && std::isfinite (width) && std::isfinite (height);
    jassert (finite);
    if (! finite)
        return {};

    // Far past any screen, yet safe to turn into pixels.
    constexpr float limit = 1.0e6f;
    return { std::clamp (x, -limit, limit), std::clamp (y, -limit, limit),
             std::clamp (width, -limit, limit), std::clamp (height, -limit, limit) };
}

//==============================================================================
HarmonicsView::HarmonicsView()
{
    // An opaque component must cover its whole area, which is why paint fills the background
    // before it can return early.
    setOpaque (true);
}

HarmonicsView::~HarmonicsView()
{
    stopTimer();
}

void HarmonicsView::setHarmonicCount (int count)
{
    requestedHarmonicCount = count;
    // At least one column, so that getColumnWidth never divides by less than 1.5.
    shownHarmonicCount = std::max (1, count);
    // The snapshot's bars were placed for the old column width and would no longer line up.
    if (frozen)
        setFrozen (false);
    repaint();
}

void HarmonicsView::setActive (bool shouldBeActive)
{
    if (shouldBeActive == active)
        return;

    active = shouldBeActive;
    if (active)
        startTimer (50);
    else
        stopTimer();
}

void HarmonicsView::setFrozen (bool shouldBeFrozen)
{
    frozen = shouldBeFrozen;
    // No bars are built here, since that needs the tuner and a graphics context;
    // takePendingSnapshot does it during paint. Freezing again while frozen asks for a new
    // snapshot.
    snapshotPending = shouldBeFrozen;
    if (! shouldBeFrozen)
        frozenBars = nullptr;
    chrome.setFrozen (shouldBeFrozen);
}

void HarmonicsView::setExpanded (bool shouldBeExpanded)
{
    expanded = shouldBeExpanded;
    chrome.setExpanded (shouldBeExpanded);
}

void HarmonicsView::setShowStatistics (bool shouldShow)
{
    showStatistics = shouldShow;
}

void HarmonicsView::tick()
{
    repaint();
}

void HarmonicsView::timerCallback()
{
    tick();
}

//==============================================================================
void HarmonicsView::resized()
{
    // The snapshot was drawn for the old size.
    if (frozen)
        setFrozen (false);

    chrome.layout (getWidth(), getHeight());
}

void HarmonicsView::storeFingerPosition (const juce::MouseEvent& e)
{
    const int finger = e.source.getIndex();
    if (finger == 0)
    {
        fingerPositions[0] = e.getPosition();
        // Cut to 32 bits; the unsigned subtraction in mouseDrag still gives the right interval
        // when the counter wraps.
        firstTouchTime = (juce::uint32) e.eventTime.toMilliseconds();
    }
    else if (finger == 1)
    {
        fingerPositions[1] = e.getPosition();
        secondFingerDown = true;
        // Only the horizontal distance counts. It stays fixed for the whole pinch, so each drag is
        // measured from where the fingers landed rather than from the previous drag.
        pinchStartDistance = std::abs (fingerPositions[1].x - fingerPositions[0].x);
    }
}

void HarmonicsView::mouseDown (const juce::MouseEvent& e)
{
    storeFingerPosition (e);

    if (chrome.countTap (e))
        setFrozen (! frozen);
}

void HarmonicsView::mouseDrag (const juce::MouseEvent& e)
{
    const int finger = e.source.getIndex();
    // A one-finger drag does nothing: a pinch begins only when the second finger lands.
    if ((finger != 0 && finger != 1) || ! secondFingerDown)
        return;

    const auto position = e.getPosition();
    const auto other = fingerPositions[1 - finger];
    const int distance = std::abs (position.x - other.x);
    const auto sinceFirst = (juce::uint32) e.eventTime.toMilliseconds() - firstTouchTime;
    const int count = pinchColumnCount (pinchStartDistance, distance, getWidth(), sinceFirst);
    // A refused drag leaves the stored positions alone.
    if (count < 0)
        return;

    fingerPositions[finger] = position;
    pinchDistance = distance;
    setHarmonicCount (count);
}

void HarmonicsView::mouseUp (const juce::MouseEvent& e)
{
    const int finger = e.source.getIndex();
    // Either finger ends the pinch, and the second one must land again to start another.
    if (finger == 0 || finger == 1)
        secondFingerDown = false;
}

// Gives the column count for a pinch, or -1 for "leave it" during the first 400 ms or without a
// width. The result depends on the spread alone, not on the count shown before: on a width of 720,
// fingers 50 pixels further apart remove 5 columns and leave 7, while closing them gives 12.
int HarmonicsView::pinchColumnCount (int startDistance, int distance, int width, juce::uint32 msSinceFirstFinger) noexcept
{
    if (msSinceFirstFinger <= 400u || width <= 0)
        return -1;

    const int growth = std::max (distance - startDistance, 0);
    // The limit of 11 is applied before the conversion, so a huge spread cannot overflow the int.
    const auto removed = (int) std::min (11.0, (double) growth * 6.0 * 12.0 / (double) width);
    return std::max (1, 12 - removed);
}

//==============================================================================
void HarmonicsView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (AnalysisPlotChrome::backgroundColour));

    const auto* tuner = AppState::getInstance()->liveTuner;
    // Without a tuner only the background shows, and a pending snapshot waits for a later paint.
    if (tuner == nullptr)
        return;

    // The order is the stacking: frozen bars lie beneath the live ones, labels and frame on top.
    paintFrozenReference (g);

    Bars live;
    paintLiveBars (g, *tuner, live);
    takePendingSnapshot (g, *tuner);
    drawLabels (g);
    AnalysisPlotChrome::paintFrame (g, getLocalBounds());
}

void HarmonicsView::paintFrozenReference (juce::Graphics& g) const
{
    if (! frozen || frozenBars == nullptr)
        return;

    g.setColour (juce::Colour (0xcc008cd9));
    g.fillPath (*frozenBars);

    // Empty when harmonic 1 was not found, and the width can turn negative when columns are
    // narrower than the bar's insets.
    if (frozenFundamentalBar.getWidth() > 0.0f && frozenFundamentalBar.getHeight() > 0.0f)
    {
        g.setColour (juce::Colour (0xcc4c00d9));
        g.fillRect (frozenFundamentalBar);
    }
}

void HarmonicsView::paintLiveBars (juce::Graphics& g, const QuorAudio::AudioTuner& tuner, Bars& live)
{
    buildBars (g, tuner, true, live);
    // Harmonic 1 is kept out of the path so that it can have its own colour.
    liveFundamentalBar = live.fundamental;

    if (! g.getClipBounds().isEmpty() && ! live.bars.isEmpty())
    {
        g.setColour (juce::Colour (0xcc00d900));
        g.fillPath (live.bars);
    }

    if (liveFundamentalBar.getWidth() > 0.0f && liveFundamentalBar.getHeight() > 0.0f)
    {
        g.setColour (juce::Colour (0xff9933d9));
        g.fillRect (liveFundamentalBar);
    }

    // Drawn after the bars, which would otherwise cover the lines.
    if (showStatistics)
    {
        const juce::PathStrokeType stroke (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
        g.setColour (juce::Colour (0xff1abff2));
        g.strokePath (live.rangeBoxes, stroke);
        g.setColour (juce::Colour (0xffd98026));
        g.strokePath (live.meanLines, stroke);
    }
}

void HarmonicsView::takePendingSnapshot (juce::Graphics& g, const QuorAudio::AudioTuner& tuner)
{
    if (! snapshotPending)
        return;

    // Shown from the next paint on, behind the bars that are live then.
    Bars snapshot;
    buildBars (g, tuner, false, snapshot);
    frozenBars = std::make_unique<juce::Path> (std::move (snapshot.bars));
    frozenFundamentalBar = snapshot.fundamental;
    snapshotPending = false;
}

//==============================================================================
float HarmonicsView::getColumnWidth() const noexcept
{
    // Harmonic 1 takes one and a half columns, hence the extra half. A width of 530 with 12
    // harmonics gives 500 / 12.5 = 40, with 10 pixels free on the left and 20 on the right.
    return ((float) getWidth() - 20.0f - 10.0f) / ((float) shownHarmonicCount + 0.5f);
}

float HarmonicsView::getPlotHeight() const noexcept
{
    return (float) getHeight() - 10.0f - 20.0f;
}

void HarmonicsView::buildBars (juce::Graphics& g, const QuorAudio::AudioTuner& tuner, bool live, Bars& out)
{
    smoothedNote = smoothedNoteFor (tuner, AppState::getInstance()->config.damp_mode);
    // Cleared first, so that a missing harmonic 1 leaves an empty bar rather than an old one.
    out.fundamental = {};

    addHarmonicBars (tuner, live, out);
    if (live && showStatistics)
        addStatistics (tuner, out);
    // Painted straight into g instead of being collected in out, so it is drawn on the snapshot's
    // pass as well.
    if (showTimbreMarker)
        drawTimbreMarker (g, tuner);
}

void HarmonicsView::addHarmonicBars (const QuorAudio::AudioTuner& tuner, bool live, Bars& out) const
{
    std::vector<QuorAudio::TunerHarmonic> harmonics;
    harmonics.reserve ((size_t) maxListedHarmonics);
    tuner.getHarmonics (harmonics);

    int count = 0;
    const float* spectrum = tuner.getSpectrum (count);
    // Turns hertz into bins: 44100 Hz over 4096 samples is about 10.77 Hz a bin, which puts 440 Hz
    // near bin 40.9. A frame size of zero counts as 1.
    const double binWidth = tuner.getSampleRate() / (double) std::max (1, tuner.frameSize.get());
    // Stops on a zero or NaN sample rate before anything is divided by it.
    if (! (binWidth > 0.0))
        return;

    const float F = getColumnWidth(), S = getPlotHeight();
    // Frozen bars stand out 3 pixels on either side of the live ones: in a column of 40, live bars
    // cover 5 to 35 and frozen ones 2 to 38.
    const float inset = live ? 5.0f : 2.0f, shrink = live ? 10.0f : 4.0f;

    for (const auto& harmonic : harmonics)
    {
        if (harmonic.number < 1 || harmonic.number > shownHarmonicCount)
            continue;

        float power = 0.0f;
        if (! findPeakPower (spectrum, count, harmonic.frequency / binWidth, power))
            continue;   // past the spectrum's last bin

        const float r = heightRatioOf (power);
        const auto column = columnOf (harmonic.number, F, inset);
        // Every bar reaches 10 pixels below the zero level, so a silent harmonic still shows a
        // stub. With S = 300 and r = 0.5 it runs from 150 to 310.
        const auto bar = plotRectangle (column.x, S - S * r, column.width - shrink, S * r + 10.0f);

        if (harmonic.number == 1)
            out.fundamental = bar;
        else
            out.bars.addRectangle (bar);
    }
}

void HarmonicsView::addStatistics (const QuorAudio::AudioTuner& tuner, Bars& out) const
{
    const float F = getColumnWidth(), S = getPlotHeight();
    const int columns = std::min (shownHarmonicCount, maxListedHarmonics);

    for (int h = 1; h <= columns; ++h)
    {
        float mean = 0.0f, lowest = 0.0f, highest = 0.0f;
        // Needs a positive mean and a real spread; equal extremes draw neither line nor box.
        if (! tuner.getHarmonicEnergy (h, mean, lowest, highest) || ! (mean > 0.0f && highest > lowest))
            continue;

        const float rm = heightRatioOf (mean), rl = heightRatioOf (lowest), rh = heightRatioOf (highest);
        const auto column = columnOf (h, F, 5.0f);
        const float x = column.x - 1.0f, width = column.width - 10.0f + 2.0f;

        out.meanLines.addRectangle (plotRectangle (x, S - S * rm, width, 1.0f));
        // The added 10 pixels keep even a very narrow range visible as a box.
        out.rangeBoxes.addRectangle (plotRectangle (x, S - S * rh, width, (rh - rl) * S + 10.0f));
    }
}

void HarmonicsView::drawTimbreMarker (juce::Graphics& g, const QuorAudio::AudioTuner& tuner) const
{
    const float t = tuner.brightness.get();
    // Written as a negation so that NaN is skipped along with negative values.
    if (! (t >= 0.0f))
        return;

    const float F = getColumnWidth();
    // t counts columns from the left edge of harmonic 1, and the extra half from 1 on allows for
    // that wider column. With F = 40, 0.5 lands at 30, and 2 at 110, where harmonic 3 begins.
    const float mx = t < 1.0f ? t * F + 10.0f : (t + 0.5f) * F + 10.0f;
    const auto marker = plotRectangle (mx, 10.0f, F, 12.0f);

    float rgb[3] = {};
    QuorAudio::accuracyToColour (t, AppState::getInstance()->config.timbre_limit, rgb);
    g.setColour (juce::Colour::fromFloatRGBA (rgb[0], rgb[1], rgb[2], 1.0f));
    // The casts to int rely on plotRectangle having made the values finite and bounded.
    g.fillRect ((int) marker.getX(), 10, (int) marker.getWidth(), 12);
}
