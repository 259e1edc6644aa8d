/*
 * Draws the live tuner's spectrum as a curve that is rebuilt on every paint; the timer only asks
 * for the repaint. Paint checks the axis once, condenses the bins into a fixed point buffer,
 * traces those points into a path and strokes or fills it. The path keeps x in pixels and y in dB,
 * and a transform applied while drawing turns the levels into pixels. A freeze only sets a
 * request, which paint fulfils by copying the path it has just traced.
 */
#include "pages/analysis/SpectralView.h"

#include "app/AppState.h"
#include "audio/pitch/tuner/AudioTuner.h"

#include <cmath>

namespace
{
constexpr int repaintIntervalMs = 50;
constexpr float plotInset = 8.0f;

constexpr juce::uint32 liveFillColour = 0x8000b200;
constexpr juce::uint32 liveLineColour = 0xff00b200;
constexpr juce::uint32 referenceFillColour = 0x990080b2;
constexpr juce::uint32 referenceLineColour = 0xcc00cce6;
constexpr juce::uint32 filledMarkerColour = 0xe6ff8000;
constexpr juce::uint32 lineMarkerColour = 0xccffcc00;

float log2Of (float hz) noexcept
{
    // The factor is 1 / log10 (2), so 100 Hz gives 2 * 3.321928, about 6.64. The frequency must be
    // above zero.
    return std::log10 (hz) * 3.321928f;
}

/** Where a bin group's power enters the geometry: an empty group (or a broken value) lies
    below the plot instead of giving the path an infinite coordinate. */
float levelOfPower (float power) noexcept
{
    jassert (! std::isnan (power));

    // The negated comparison also catches NaN, which the assertion reports only in debug builds.
    if (! (power > 0.0f) || ! std::isfinite (power))
        return SpectralView::floorLevelDb;

    // A power of 100 becomes 20 dB; 1e-12 would be -120 dB and is raised to the floor of -100.
    return juce::jmax (SpectralView::floorLevelDb, 10.0f * std::log10 (power));
}

juce::PathStrokeType curveStroke (float thickness) noexcept
{
    return { thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
}
} // namespace

//==============================================================================
SpectralView::SpectralView()
    : pointBuffer (std::make_unique<juce::Point<float>[]> ((size_t) numPoints))
{
    // Each path point takes three floats, a marker and two coordinates, so tracing a full buffer
    // during paint need not grow the storage.
    liveCurve.preallocateSpace (3 * numPoints + 8);
    harmonics.reserve ((size_t) QuorAudio::AudioTuner::maxHarmonics);
    // An opaque component has to cover its whole area, which is why paint fills the background
    // before it can return early.
    setOpaque (true);
}

SpectralView::~SpectralView()
{
    stopTimer();
}

void SpectralView::setActive (bool shouldBeActive)
{
    // Repeated calls with the same value must not restart a running timer and so delay its next
    // tick.
    if (active == shouldBeActive)
        return;

    active = shouldBeActive;

    if (active)
        startTimer (repaintIntervalMs);
    else
        stopTimer();
}

void SpectralView::setFrozen (bool shouldBeFrozen)
{
    frozen = shouldBeFrozen;
    // An unfreeze before the next paint must not leave a snapshot to be taken.
    snapshotPending = shouldBeFrozen;

    if (! shouldBeFrozen)
    {
        frozenCurve.clear();
        hasFrozenCurve = false;
    }

    chrome.setFrozen (shouldBeFrozen);
}

void SpectralView::setExpanded (bool shouldBeExpanded)
{
    expanded = shouldBeExpanded;
    chrome.setExpanded (shouldBeExpanded);
}

juce::Point<float> SpectralView::getCurvePoint (int index) const noexcept
{
    jassert (index >= 0 && index < numCurvePoints);
    // Slot 0 holds the left closing point, so curve point 0 lives in slot 1. The clamp keeps a bad
    // index inside the buffer where the assertion is compiled out.
    return pointBuffer[(size_t) juce::jlimit (0, numPoints - 1, index + 1)];
}

void SpectralView::timerCallback()
{
    repaint();
}

void SpectralView::mouseDown (const juce::MouseEvent& e)
{
    if (chrome.countTap (e))
        setFrozen (! frozen);
}

void SpectralView::resized()
{
    // The reference's x values are pixels of the old width and would no longer line up with the
    // axis.
    if (frozen)
        setFrozen (false);

    chrome.layout (getWidth(), getHeight());
}

//==============================================================================
float SpectralView::LogAxis::proportionOf (float hz) const noexcept
{
    // The lowest frequency maps to 0 and the highest to 1. On 25 to 10000 Hz, 100 Hz lies two
    // octaves up a span of about 8.64, at 0.23.
    return (log2Of (hz) - l0) / span;
}

SpectralView::LogAxis SpectralView::makeLogAxis() const noexcept
{
    // The limits are public members that can change between paints. An unusable pair leaves the
    // axis at its defaults, because the logarithm of zero or a negative number would spoil every
    // x.
    const bool sound = std::isfinite (minFrequency) && std::isfinite (maxFrequency)
                        && minFrequency > 0.0f && maxFrequency > minFrequency;
    jassert (sound);

    LogAxis axis;

    if (sound)
    {
        axis.lowest = minFrequency;
        axis.highest = maxFrequency;
    }

    axis.l0 = log2Of (axis.lowest);
    // Two nearly equal limits can have the same logarithm in float; the minimum keeps proportionOf
    // from dividing by zero.
    axis.span = juce::jmax (1.0e-6f, log2Of (axis.highest) - axis.l0);
    return axis;
}

void SpectralView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (AnalysisPlotChrome::backgroundColour));

    auto& state = *AppState::getInstance();
    const auto* tuner = state.liveTuner;

    // A pending snapshot survives this return and is taken by the first paint that has a tuner.
    if (tuner == nullptr)
        return;

    const auto axis = makeLogAxis();
    const auto plotWidth = (float) (getWidth() - 16);
    const bool filled = state.config.filled_spectral_plot;

    drawAxes (g, axis);
    numCurvePoints = emitCurvePoints (*tuner, axis, plotWidth);
    closeAndTraceCurve (numCurvePoints, plotWidth);
    paintCurves (g, filled);
    // Comes after the curves are drawn, so a new reference first appears in the following paint.
    takePendingSnapshot();
    paintFundamentalMarker (g, *tuner, axis, filled);
    AnalysisPlotChrome::paintFrame (g, getLocalBounds());
}

int SpectralView::emitCurvePoints (const QuorAudio::AudioTuner& tuner, const LogAxis& axis, float plotWidth) noexcept
{
    int binCount = 0;
    const float* power = tuner.getSpectrum (binCount);
    // At 48000 Hz and a frame of 4096 the bins are 11.72 Hz apart. A frame size of zero makes this
    // infinite or NaN, which the check below turns away.
    const double binWidth = tuner.getSampleRate() / (double) tuner.frameSize.get();
    // By default the curve closes far to the right of the plot, so its falling edge doesn't show
    // as a drop at the border.
    curveEndX = 2.0f * plotWidth;

    if (power == nullptr || binCount <= 0 || ! std::isfinite (binWidth) || ! (binWidth > 0.0))
        return 0;

    // Bin 0 is 0 Hz and has no logarithm, so the walk starts at bin 1 or later. With bins 11.72 Hz
    // apart, a 25 Hz axis starts at bin 2.
    const int first = (int) juce::jlimit (1.0, (double) binCount, std::floor (axis.lowest / binWidth));
    // The limit is one more than the bin count, so that axisEnd can exceed end when the spectrum
    // finishes below the axis.
    const int axisEnd = (int) juce::jlimit (0.0, (double) binCount + 1.0, std::floor (axis.highest / binWidth));
    const int end = juce::jmin (axisEnd, binCount);
    int count = 0;
    float peak = 0.0f, lastX = 0.0f, x = 0.0f;

    // One point per pixel column, carrying the peak of every bin since the point before.
    for (int k = first; k < end && count < numPoints - 2; ++k)
    {
        x = axis.proportionOf ((float) (k * binWidth)) * plotWidth;
        peak = juce::jmax (peak, power[k]);

        // Bins at x 0.4, 0.9 and 1.6 make one point at 1.6 with the largest power of the three, so
        // a narrow peak isn't lost where bins crowd together.
        if (x - lastX >= 1.0f)
        {
            // Incrementing first leaves slot 0 free, and the loop's limit of 510 points leaves the
            // last slot for the other closing point.
            pointBuffer[(size_t) ++count] = { x, levelOfPower (peak) };
            lastX = x;
            peak = 0.0f;
        }
    }

    // A spectrum that stops short of the axis ends the curve at its last bin.
    if (end < axisEnd && count < numPoints - 2)
        curveEndX = x;

    return count;
}

void SpectralView::closeAndTraceCurve (int count, float plotWidth)
{
    // Both closing points lie at -100 dB, below the plot's bottom, so the outline's base stays out
    // of sight. With no points the path is just that hidden line.
    pointBuffer[0] = { -plotWidth, floorLevelDb };
    pointBuffer[(size_t) count + 1] = { curveEndX, floorLevelDb };

    liveCurve.clear();
    liveCurve.startNewSubPath (pointBuffer[0]);

    for (int i = 1; i <= count + 1; ++i)
        liveCurve.lineTo (pointBuffer[(size_t) i]);
}

void SpectralView::paintCurves (juce::Graphics& g, bool filled)
{
    // 70 dB at the plot's top, -40 dB at its bottom, inside the 8-pixel inset.
    const float plotHeight = (float) (getHeight() - 16);
    const float pixelsPerDb = plotHeight / (maxLevelDb - minLevelDb);
    // Flips the y axis so that louder is higher. In a view 346 pixels high a dB is 3 pixels: 70 dB
    // lands at y = 8 and -40 dB at 338.
    const juce::AffineTransform toPlot (1.0f, 0.0f, plotInset,
                                        0.0f, -pixelsPerDb, plotInset + maxLevelDb * pixelsPerDb);

    if (filled)
    {
        g.setColour (juce::Colour (liveFillColour));
        g.fillPath (liveCurve, toPlot);
        g.setColour (juce::Colour (liveLineColour));
        g.strokePath (liveCurve, curveStroke (1.0f), toPlot);
    }
    else
    {
        g.setColour (juce::Colour (liveLineColour));
        g.strokePath (liveCurve, curveStroke (2.0f), toPlot);
    }

    if (! hasFrozenCurve)
        return;

    if (filled)
    {
        g.setColour (juce::Colour (referenceFillColour));
        g.fillPath (frozenCurve, toPlot);
    }
    else
    {
        g.setColour (juce::Colour (referenceLineColour));
        g.strokePath (frozenCurve, curveStroke (1.0f), toPlot);
    }
}

void SpectralView::takePendingSnapshot()
{
    if (! snapshotPending)
        return;

    frozenCurve = liveCurve;
    hasFrozenCurve = true;
    snapshotPending = false;
}

void SpectralView::paintFundamentalMarker (juce::Graphics& g, const QuorAudio::AudioTuner& tuner,
                                           const LogAxis& axis, bool filled)
{
    harmonics.clear();

    if (tuner.getHarmonics (harmonics) <= 0 || harmonics.empty())
        return;

    const auto hz = (float) harmonics.front().frequency;

    if (! std::isfinite (hz) || ! (hz > 0.0f))
        return;

    // Uses the same inset and width as the curve, so the marker stands on the matching peak.
    const float x = plotInset + axis.proportionOf (hz) * (float) (getWidth() - 16);
    jassert (std::isfinite (x));

    if (! std::isfinite (x))
        return;

    g.setColour (juce::Colour (filled ? filledMarkerColour : lineMarkerColour));
    g.drawLine (x, plotInset, x, (float) getHeight() - plotInset, 2.0f);
}
