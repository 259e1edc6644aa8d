// The spectrum view painted into images from the real live tuner, fed generated tones.

#include "PageTestWindow.h"
#include "app/AppState.h"
#include "gallery/LiveTunerFeed.h"
#include "pages/analysis/SpectralView.h"
#include "support/TestSignals.h"
#include "gallery/PlotSignals.h"
#include "pages/SpectralViewProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
// Checks the spectrum view by painting it into images and comparing pixels and curve points with
// positions worked out from frequency and level. A test feeds a generated signal to the live
// tuner, paints the view, and only then reads the curve, because the points come from the paint.
// The probe helpers turn a frequency into a column, and the colour tests below tell fill, line,
// marker and frozen reference apart. Whether the curve is filled is a setting in the shared
// AppState, which the fixture sets before each test and puts back afterwards.
constexpr int viewWidth = 1000, viewHeight = 400;

using namespace spectralprobe;

/** The top row of the curve in a column: the first row from the top whose green stands out. */
int topOfCurve (const juce::Image& image, int x)
{
    // The 8 pixel margins above and below the plot are skipped. A column without a clearly green
    // pixel gives -1, which callers have to check before using the row.
    for (int y = 8; y < image.getHeight() - 8; ++y)
    {
        const auto c = image.getPixelAt (x, y);
        if (c.getGreen() > c.getRed() + 50 && c.getGreen() > c.getBlue() + 50)
            return y;
    }
    return -1;
}

bool isReferenceColour (juce::Colour c)   { return c.getBlue() > 90 && c.getBlue() > c.getRed() + 60 && c.getBlue() > c.getGreen(); }
// Fill and line are told apart by green alone: 81 to 139 is fill, above 150 is line, and no pixel
// passes both.
bool isLiveFillColour (juce::Colour c)    { return c.getGreen() > 80 && c.getGreen() < 140 && c.getRed() < 40 && c.getBlue() < 40; }
bool isLiveLineColour (juce::Colour c)    { return c.getGreen() > 150 && c.getRed() < 40 && c.getBlue() < 40; }
bool isMarkerColour (juce::Colour c)      { return c.getRed() > 150 && c.getBlue() < 100 && c.getRed() > c.getGreen() + 40; }
bool isBackground (juce::Colour c)        { return c.getRed() < 40 && c.getGreen() < 40 && c.getBlue() < 40; }

/** The marker's centre on a row, from the orange pixels' weights. */
float markerCentre (const juce::Image& image, int y)
{
    // Each marker pixel counts at its centre (x + 0.5) with its red as weight, which gives a
    // position finer than a pixel: reds of 240 and 160 in columns 100 and 101 give 40360 / 400 =
    // 100.9. Without a marker pixel the result is -1.
    double sum = 0.0, weighted = 0.0;
    for (int x = 0; x < image.getWidth(); ++x)
    {
        const auto c = image.getPixelAt (x, y);
        if (isMarkerColour (c))
        {
            sum += c.getRed();
            weighted += c.getRed() * (x + 0.5);
        }
    }
    return sum > 0.0 ? (float) (weighted / sum) : -1.0f;
}

/** The brightest red channel of three columns around x: a thin grey line stands out. */
int lineBrightness (const juce::Image& image, float x, int y)
{
    int best = 0;
    // A line at a fractional position may be spread over neighbouring columns, so one on either
    // side is read too: x = 499.6 reads 498 to 500.
    for (int column = (int) x - 1; column <= (int) x + 1; ++column)
        best = juce::jmax (best, (int) image.getPixelAt (column, y).getRed());
    return best;
}

bool hasTextIn (const juce::Image& image, juce::Rectangle<int> box)
{
    box = box.getIntersection (image.getBounds());
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Text is near grey, with red and blue less than 12 apart, which rules out the
            // strongly coloured curves and marker. One such pixel is enough, so a box has to be
            // placed clear of bright grid lines.
            if (c.getRed() > 70 && std::abs (c.getRed() - c.getBlue()) < 12)
                return true;
        }
    return false;
}

class SpectralViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& state = *AppState::getInstance();
        // AppState outlives the test, so the setting is saved here for TearDown() to restore, even
        // after a failed assertion.
        savedFilled = state.config.filled_spectral_plot;
        state.config.filled_spectral_plot = true;
        view.setSize (viewWidth, viewHeight);
    }

    void TearDown() override
    {
        AppState::getInstance()->config.filled_spectral_plot = savedFilled;
    }

    static void setFilled (bool filled)  { AppState::getInstance()->config.filled_spectral_plot = filled; }

    SpectralView view;
    bool savedFilled = true;
};
} // namespace

TEST_F (SpectralViewTest, WithoutALiveTunerOnlyTheBackgroundIsPainted)
{
    auto& state = *AppState::getInstance();
    auto* saved = state.liveTuner;
    state.liveTuner = nullptr;
    const auto image = plotsignals::paintToImage (view);
    // Put back before the checks, because a failing ASSERT returns from the test at once and would
    // leave the shared state without its tuner.
    state.liveTuner = saved;

    // Everything but the hint labels along the bottom.
    for (int y = 0; y < image.getHeight() - 18; y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            ASSERT_EQ (image.getPixelAt (x, y).getARGB(), AnalysisPlotChrome::backgroundColour) << x << ", " << y;
}

TEST_F (SpectralViewTest, SawtoothHarmonicsPeakAtTheirFrequenciesOnTheAxisWithTheMarkerOnTheFundamental)
{
    livetuner::LiveFeed feed;
    feed.feed (plotsignals::sawtooth (220.0, feed.getRate(), 1.5, 0.5f));
    const auto image = plotsignals::paintToImage (view);

    ASSERT_GT (view.getNumCurvePoints(), 300);
    for (int k = 1; k <= 4; ++k)
    {
        const auto peak = peakNear (view, 220.0f * (float) k);
        ASSERT_GE (peak.index, 0) << "harmonic " << k;
        // The axis runs over width - 21 from 10.5 and the curve over width - 16 from 8, so at a
        // fraction s of the span they differ by 2.5 - 5s pixels. That stays within the 1 pixel
        // tolerance for s from 0.3 to 0.7, around the middle of the axis.
        EXPECT_NEAR (peak.x, axisXOf (view, 220.0f * (float) k), 1.0f) << "harmonic " << k;
        EXPECT_GT (peak.db, 20.0f) << "harmonic " << k;
    }

    // Up high a pixel column holds several bins: its point carries their peak, so no harmonic is lost.
    int binCount = 0;
    const float* power = feed.getTuner().getSpectrum (binCount);
    // Hz per bin, used to turn a frequency range into bin numbers.
    const float binWidth = (float) (feed.getRate() / feed.getTuner().frameSize.get());
    for (int k = 20; k <= 30; ++k)
    {
        const float hz = 220.0f * (float) k;
        float strongest = 0.0f;
        // 12 Hz either side is far less than the 220 Hz between harmonics, so the strongest bin
        // found belongs to this harmonic.
        for (int bin = (int) ((hz - 12.0f) / binWidth); bin <= (int) ((hz + 12.0f) / binWidth) && bin < binCount; ++bin)
            strongest = juce::jmax (strongest, power[bin]);

        float highest = -1000.0f;
        for (int i = 0; i < view.getNumCurvePoints(); ++i)
            if (std::abs (8.0f + view.getCurvePoint (i).x - curveXOf (view, hz)) <= 4.0f)
                highest = juce::jmax (highest, view.getCurvePoint (i).y);

        // The spectrum holds power, hence 10 and not 20 times the logarithm. The tight tolerance
        // demands the strongest bin itself; a mean over the bins of a column would fall short of
        // it.
        EXPECT_NEAR (highest, 10.0f * std::log10 (strongest), 0.01f) << "harmonic " << k;
    }

    ASSERT_GT (feed.getTuner().getHarmonicCount(), 0);
    // The marker is a vertical line, so it must have the same centre halfway down and near the
    // top.
    EXPECT_NEAR (markerCentre (image, viewHeight / 2), curveXOf (view, 220.0f), 1.0f);
    EXPECT_NEAR (markerCentre (image, 20), curveXOf (view, 220.0f), 1.0f);
}

TEST_F (SpectralViewTest, ATenthOfTheAmplitudeSitsTwentyDbLowerOnTheAxis)
{
    struct Take { Peak peak; int top = -1; };
    auto take = [this] (float amplitude)
    {
        // A new feed for each amplitude, so that nothing of the loud tone is left in the quiet
        // measurement.
        livetuner::LiveFeed feed;
        feed.feed (plotsignals::sawtooth (220.0, feed.getRate(), 1.5, amplitude));
        const auto image = plotsignals::paintToImage (view);
        Take t;
        t.peak = peakNear (view, 220.0f);
        // Uses the column of the highest point itself, not the interpolated vertex, because that
        // is where the painted curve has this level.
        t.top = topOfCurve (image, (int) (8.0f + view.getCurvePoint (t.peak.index).x));
        return t;
    };

    const auto loud = take (0.5f), quiet = take (0.05f);
    ASSERT_GE (loud.peak.index, 0);
    ASSERT_GE (quiet.peak.index, 0);
    // 20 * log10 (0.5 / 0.05) = 20 dB.
    EXPECT_NEAR (loud.peak.db - quiet.peak.db, 20.0f, 0.5f);

    // The plot shows 110 dB over the height less 8 pixels at each end, so 20 dB is 384 * 20 / 110,
    // about 70 pixels.
    const float pixelsFor20Db = (float) (viewHeight - 16) * 20.0f / 110.0f;
    ASSERT_GT (loud.top, 0);
    ASSERT_GT (quiet.top, 0);
    EXPECT_NEAR ((float) (quiet.top - loud.top), pixelsFor20Db, 2.0f);
}

TEST_F (SpectralViewTest, AFreezeShowsTheNextPaintsCurveFromThePaintAfterUntilUnfrozen)
{
    livetuner::LiveFeed feed;
    feed.feed (plotsignals::sawtooth (220.0, feed.getRate(), 1.5, 0.5f));
    plotsignals::paintToImage (view);
    const auto peak = peakNear (view, 220.0f);
    ASSERT_GE (peak.index, 0);
    const auto at = view.getCurvePoint (peak.index);
    const int column = (int) (8.0f + at.x);
    // The row 6 dB below the peak, about 21 pixels under it, so it lies inside the fill. The top
    // of the plot is 70 dB: a peak of 30 dB is read at 24 dB, which is 8 + 384 * 46 / 110, row
    // 168.
    const int row = (int) (8.0f + (float) (viewHeight - 16) * (70.0f - (at.y - 6.0f)) / 110.0f);

    // Freezing only asks for a reference; the next paint captures it and still shows the live
    // curve in its own colour. That is why there is none yet on the line below.
    view.setFrozen (true);
    EXPECT_FALSE (view.hasReferenceCurve());
    auto image = plotsignals::paintToImage (view);
    EXPECT_TRUE (view.hasReferenceCurve());
    EXPECT_TRUE (isLiveFillColour (image.getPixelAt (column, row))) << image.getPixelAt (column, row).toDisplayString (true);

    // The tone moves away; the reference still holds the 220 Hz peak, over the live curve.
    feed.feed (plotsignals::sawtooth (330.0, feed.getRate(), 1.0, 0.5f));
    image = plotsignals::paintToImage (view);
    EXPECT_TRUE (isReferenceColour (image.getPixelAt (column, row))) << image.getPixelAt (column, row).toDisplayString (true);
    // Painted again to show that the reference stays as captured and is not replaced by the newer
    // 330 Hz curve.
    image = plotsignals::paintToImage (view);
    EXPECT_TRUE (isReferenceColour (image.getPixelAt (column, row)));

    view.setFrozen (false);
    // The reference goes at once, without waiting for a paint.
    EXPECT_FALSE (view.hasReferenceCurve());
    image = plotsignals::paintToImage (view);
    EXPECT_FALSE (isReferenceColour (image.getPixelAt (column, row))) << image.getPixelAt (column, row).toDisplayString (true);
}

TEST_F (SpectralViewTest, ResizingUnfreezesAndRestoresTheHint)
{
    livetuner::LiveFeed feed;
    feed.feed (plotsignals::sawtooth (220.0, feed.getRate(), 1.0, 0.5f));
    view.setFrozen (true);
    plotsignals::paintToImage (view);
    ASSERT_TRUE (view.hasReferenceCurve());
    EXPECT_EQ (view.getChrome().freezeHint.getText(), juce::translate ("Double-Tap to Unfreeze"));

    // Curve points are pixel positions for one width, so a curve captured at 1000 pixels would not
    // line up with a 900 pixel axis.
    view.setSize (viewWidth - 100, viewHeight);
    EXPECT_FALSE (view.isFrozen());
    EXPECT_FALSE (view.hasReferenceCurve());
    EXPECT_EQ (view.getChrome().freezeHint.getText(), juce::translate ("Double-Tap to Freeze"));

    // Another paint must not capture a new reference, as it would if the view were still frozen.
    plotsignals::paintToImage (view);
    EXPECT_FALSE (view.hasReferenceCurve());
}

TEST_F (SpectralViewTest, ExpandingOnlyChangesTheExpandHint)
{
    view.setExpanded (true);
    EXPECT_TRUE (view.isExpanded());
    EXPECT_EQ (view.getChrome().expandHint.getText(), juce::translate ("Two-Finger Tap to Shrink"));
    view.setExpanded (false);
    EXPECT_EQ (view.getChrome().expandHint.getText(), juce::translate ("Two-Finger Tap to Expand"));
    EXPECT_FALSE (view.isFrozen());
}

TEST_F (SpectralViewTest, SmallViewsGetTheCompactAxes)
{
    struct Case { int width, height; bool compact; };
    // Each pair sits on either side of one limit: below 250 high or below 500 wide is compact, and
    // either is enough.
    const Case cases[] = { { 1000, 249, true }, { 499, 400, true }, { 1000, 250, false }, { 500, 400, false } };

    livetuner::LiveFeed feed;
    // Silence keeps the curve from covering the grid lines and labels that are read below.
    feed.feed (zvtest::TestSignals::silence (48000));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.width << " x " << c.height);
        view.setSize (c.width, c.height);
        const auto image = plotsignals::paintToImage (view);
        const int divisions = c.compact ? 3 : 6;
        // Whole pixels: 249 / 3 = 83 for a compact view, 250 / 6 = 41 for a normal one.
        const int divisionHeight = c.height / divisions;

        // The grid: its second line sits one division down, and a compact grid has none at the normal spacing.
        const int clear = c.width / 2 + 7;
        EXPECT_GT (lineBrightness (image, (float) clear, divisionHeight), 50);
        if (c.compact)
        {
            // One sixth of the height is where a normal grid has its line, for example row 41 of
            // 249, while the compact one has its line at 83.
            EXPECT_LT (lineBrightness (image, (float) clear, c.height / 6), 40);
        }

        // A major line starts at 24 (compact) or 30.
        const float major = axisXOf (view, 100.0f);
        const int top = c.compact ? 24 : 30;
        EXPECT_GT (lineBrightness (image, major, top + 2), 50);
        EXPECT_LT (lineBrightness (image, major, top - 2), 40);

        // The level labels inside the plot, one a division up from the bottom.
        const int fontHeight = c.compact ? 11 : 13;
        for (int i = 1; i < divisions; ++i)
        {
            const int base = c.height - i * divisionHeight;
            // The box ends a few pixels above the division. For height 400 and i = 1, base is 334
            // and the box covers rows 310 to 327.
            EXPECT_TRUE (hasTextIn (image, { c.compact ? 11 : 12, base - 5 - (fontHeight + 6), 30, fontHeight + 5 })) << "level label " << i;
        }
    }
}

TEST_F (SpectralViewTest, TheFrequencyAxisFollowsItsBounds)
{
    struct Case { float highest; std::vector<float> majors; };
    // Majors go up by a factor of 4 from 25, then the upper bound is added as the last one. When
    // the bound is itself such a step, as with 6400, it appears twice and the count stays at 6.
    const Case cases[] = { { 10000.0f, { 25, 100, 400, 1600, 6400, 10000 } },
                           { 8000.0f, { 25, 100, 400, 1600, 6400, 8000 } },
                           { 6400.0f, { 25, 100, 400, 1600, 6400, 6400 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.highest);
        const auto ticks = SpectralView::makeFrequencyTicks (25.0f, c.highest);
        ASSERT_EQ (ticks.numMajors, (int) c.majors.size());
        for (int i = 0; i < ticks.numMajors; ++i)
            EXPECT_FLOAT_EQ (ticks.majors[i], c.majors[(size_t) i]);
        ASSERT_EQ (ticks.numMinors, 2 * (ticks.numMajors - 1));
        // There are two minors per gap between majors. The last is 19200, above all three bounds,
        // so the table is not cut off at the highest frequency.
        EXPECT_FLOAT_EQ (ticks.minors[ticks.numMinors - 1], 3.0f * 6400.0f);
    }

    livetuner::LiveFeed feed;
    feed.feed (zvtest::TestSignals::silence (48000));
    view.maxFrequency = 8000.0f;
    const auto image = plotsignals::paintToImage (view);

    // 6400 Hz has its line where the 8000 Hz axis puts it; the end label sits left of the right edge.
    EXPECT_GT (lineBrightness (image, axisXOf (view, 6400.0f), viewHeight - 60), 50);
    // The axis ends at 10.5 + 979 = 989.5, so the label is looked for in columns 945 to 984, and
    // the three columns from 987 must stay free of text.
    const int endLabelX = (int) (axisXOf (view, 8000.0f) - 44.0f);
    EXPECT_TRUE (hasTextIn (image, { endLabelX, 43 - 19, 40, 19 }));
    EXPECT_FALSE (hasTextIn (image, { (int) axisXOf (view, 8000.0f) - 2, 43 - 19, 3, 19 }));
}

TEST_F (SpectralViewTest, FilledAndLineModesPaintTheirColours)
{
    livetuner::LiveFeed feed;
    feed.feed (plotsignals::sawtooth (220.0, feed.getRate(), 1.5, 0.5f));
    plotsignals::paintToImage (view);
    const auto peak = peakNear (view, 220.0f);
    ASSERT_GE (peak.index, 0);
    const auto at = view.getCurvePoint (peak.index);
    const int column = (int) (8.0f + at.x);
    // Level to row, with 70 dB at row 8 and 110 dB over 384 pixels: 20 dB gives 8 + 384 * 50 / 110
    // = 182.5, rounded to 183.
    const int peakRow = (int) std::lround (8.0f + (float) (viewHeight - 16) * (70.0f - at.y) / 110.0f);
    // Thirty pixels under the peak is inside the area that is filled in one mode and empty in the
    // other.
    const int belowRow = peakRow + 30;

    setFilled (true);
    auto image = plotsignals::paintToImage (view);
    EXPECT_TRUE (isLiveFillColour (image.getPixelAt (column, belowRow))) << image.getPixelAt (column, belowRow).toDisplayString (true);
    EXPECT_TRUE (isMarkerColour (image.getPixelAt ((int) curveXOf (view, 220.0f), viewHeight - 30)));

    setFilled (false);
    image = plotsignals::paintToImage (view);
    EXPECT_TRUE (isBackground (image.getPixelAt (column, belowRow))) << image.getPixelAt (column, belowRow).toDisplayString (true);
    EXPECT_TRUE (isLiveLineColour (image.getPixelAt (column, peakRow))) << image.getPixelAt (column, peakRow).toDisplayString (true);
    const auto marker = image.getPixelAt ((int) curveXOf (view, 220.0f), viewHeight - 30);
    // In line mode the marker is yellow, with red and green both high, where isMarkerColour()
    // looks for orange.
    EXPECT_TRUE (marker.getRed() > 150 && marker.getGreen() > 150 && marker.getBlue() < 80) << marker.toDisplayString (true);

    // The line mode's reference is a thin cyan line.
    view.setFrozen (true);
    plotsignals::paintToImage (view);
    feed.feed (plotsignals::sawtooth (330.0, feed.getRate(), 1.0, 0.5f));
    image = plotsignals::paintToImage (view);
    bool cyan = false;
    // The thin line may fall a row or two beside the rounded position, so one cyan pixel in five
    // rows is enough.
    for (int y = peakRow - 2; y <= peakRow + 2; ++y)
    {
        const auto c = image.getPixelAt (column, y);
        cyan = cyan || (c.getBlue() > 150 && c.getGreen() > 130 && c.getRed() < 60);
    }
    EXPECT_TRUE (cyan);
}

TEST_F (SpectralViewTest, ASpectrumShorterThanTheAxisEndsAtItsLastBin)
{
    livetuner::LiveFeed feed;
    // Set before feeding, so that the spectrum under test already ends at 4000 Hz, short of the
    // view's axis.
    feed.getTuner().setMaxFrequency (4000.0f);
    // Noise has energy at all frequencies, so the curve runs on to the last bin and its end shows
    // where the spectrum stops.
    feed.feed (zvtest::TestSignals::noise (48000, 0.5f));
    const auto image = plotsignals::paintToImage (view);

    ASSERT_GT (view.getNumCurvePoints(), 0);
    const auto last = view.getCurvePoint (view.getNumCurvePoints() - 1);
    EXPECT_LE (8.0f + last.x, curveXOf (view, 4000.0f) + 1.0f);
    EXPECT_GT (8.0f + last.x, curveXOf (view, 3800.0f));

    const int row = viewHeight - 20;
    EXPECT_TRUE (isLiveFillColour (image.getPixelAt ((int) curveXOf (view, 3000.0f), row)));
    // Nothing is filled from 3 pixels past the end, so the area closes at the last point and is
    // not drawn on to the right edge.
    for (int x = (int) curveXOf (view, 4000.0f) + 3; x < viewWidth - 10; ++x)
        ASSERT_FALSE (isLiveFillColour (image.getPixelAt (x, row))) << x;
}

TEST_F (SpectralViewTest, DoubleTapsThroughTheWindowToggleOnlyBetween101And699Ms)
{
    struct Case { int gapMs; bool toggles; };
    // Both limits are exclusive, so each is tested on the value itself and one millisecond inside.
    const Case cases[] = { { 100, false }, { 101, true }, { 699, true }, { 700, false } };

    // A bare window on the display: the taps go through its peer, which needs no focus.
    pagetest::makeWindowManagerAtoms();
    SpectralView plot;
    plot.setBounds (30, 30, 400, 300);
    plot.addToDesktop (0);
    plot.setVisible (true);
    pagetest::pump (50);
    auto* peer = plot.getPeer();
    ASSERT_NE (peer, nullptr);
    // The events carry made-up times counted on from here, so gaps are exact to the millisecond
    // and the test does not have to wait for them.
    juce::int64 time = juce::Time::currentTimeMillis();

    auto press = [&] (bool down)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 200.0f, 150.0f },
                                down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    };
    auto tapAfter = [&] (int gapMs)   // the gap between this mouse-down and the one before
    {
        // The previous tap was released 20 ms after its press, so going on by gapMs - 20 puts the
        // two presses exactly gapMs apart: for 100, a press at 0, its release at 20 and the next
        // press at 100.
        time += gapMs - 20;
        press (true);
        time += 20;
        press (false);
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.gapMs);
        plot.setFrozen (false);
        // A gap of 1000 ms is too long for a double tap, so this tap cannot pair with the last one
        // of the previous case.
        tapAfter (1000);
        tapAfter (c.gapMs);
        EXPECT_EQ (plot.isFrozen(), c.toggles);
    }
}

TEST_F (SpectralViewTest, HostileInputsLeaveEveryPointFinite)
{
    const double rates[] = { 44100.0, 48000.0, 96000.0 };

    for (const double rate : rates)
        for (const auto& input : plotsignals::hostileInputs())
        {
            SCOPED_TRACE (testing::Message() << input.name << " at " << rate);
            // A new tuner for each input and rate, so that bad values from one signal cannot carry
            // over into the next.
            livetuner::LiveFeed feed (rate);
            feed.feed (plotsignals::render (input, rate, 1.0));
            plotsignals::paintToImage (view);

            const int n = view.getNumCurvePoints();
            ASSERT_LE (n, SpectralView::numPoints - 2);
            float lastX = 0.0f;
            for (int i = 0; i < n; ++i)
            {
                const auto p = view.getCurvePoint (i);
                ASSERT_TRUE (std::isfinite (p.x) && std::isfinite (p.y)) << i;
                ASSERT_GE (p.y, SpectralView::floorLevelDb) << i;
                // Points are at least a pixel apart and strictly rising, the first at 1 or more.
                // peakNear() relies on such gaps when it divides by the distance between
                // neighbouring points.
                ASSERT_GE (p.x - lastX, 1.0f) << i;
                lastX = p.x;
            }

            // The painted path is checked as well as the points, since it is a shape of its own.
            const auto bounds = view.getLiveCurve().getBounds();
            EXPECT_TRUE (std::isfinite (bounds.getX()) && std::isfinite (bounds.getY())
                         && std::isfinite (bounds.getWidth()) && std::isfinite (bounds.getHeight()));
        }
}
