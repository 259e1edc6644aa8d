// The spectrum view in a window of the real program, reading its live tuner while a second JACK
// client plays sawtooth tones into the program's input.

#include "AnalysisPlotsOnJackFixture.h"

#include "pages/analysis/SpectralView.h"
#include "gallery/PlotSignals.h"
#include "pages/SpectralViewProbe.h"

#include <cmath>

namespace
{
// Checks the plotted spectrum in two ways: through the curve points the view reports and through
// the colours in an image it paints. Each test launches the program, shows an active view and
// starts a tone, then paints once the tuner reports that tone's fundamental, since the sound
// arrives in real time. The peaks found are compared with the frequency axis, with those of a
// quieter tone, or with a frozen reference curve.
constexpr int viewWidth = 1000, viewHeight = 400;

using namespace spectralprobe;

// Returns the red-weighted mean x of the strongly red pixels in row y, or -1 when there are none.
// The added 0.5 measures from pixel centres: equal reds at x 100 and 101 give 101.0.
float markerCentre (const juce::Image& image, int y)
{
    double sum = 0.0, weighted = 0.0;
    for (int x = 0; x < image.getWidth(); ++x)
    {
        const auto c = image.getPixelAt (x, y);
        if (c.getRed() > 150 && c.getBlue() < 100 && c.getRed() > c.getGreen() + 40)
        {
            sum += c.getRed();
            weighted += c.getRed() * (x + 0.5);
        }
    }
    return sum > 0.0 ? (float) (weighted / sum) : -1.0f;
}

bool isReferenceColour (juce::Colour c)  { return c.getBlue() > 90 && c.getBlue() > c.getRed() + 60 && c.getBlue() > c.getGreen(); }
} // namespace

class SpectrumViewOnJack : public shelltest::AnalysisPlotsOnJack
{
protected:
    void TearDown() override
    {
        // The window was given the view by reference, so it goes while the view still exists.
        window = nullptr;
        view = nullptr;
        AnalysisPlotsOnJack::TearDown();
    }

    void showActiveView()
    {
        AppState::getInstance()->config.filled_spectral_plot = true;
        view = std::make_unique<SpectralView>();
        show (*view, viewWidth, viewHeight);
        view->setActive (true);
    }

    /** Lets the tone sound until the tuner holds a fundamental near hz, then paints. */
    juce::Image paintOnceHeld (float hz)
    {
        letPlay (1.0);
        EXPECT_TRUE (shelltest::pumpUntil ([&]
        {
            std::vector<QuorAudio::TunerHarmonic> found;
            return liveTuner().getHarmonics (found) > 0 && std::abs (found.front().frequency - hz) < 2.0;
        }, 30000)) << "no fundamental near " << hz;
        return plotsignals::paintToImage (*view);
    }

    std::unique_ptr<SpectralView> view;
};

TEST_F (SpectrumViewOnJack, SawtoothPeaksAndMarkerSitOnTheAxisAndTwentyDbDownSitsTwentyDbLower)
{
    launch ("spectrum-peaks");
    ASSERT_FALSE (HasFatalFailure());
    showActiveView();

    play (plotsignals::sawtooth (220.0, shelltest::jackRate, 1.0, 0.5f), true);
    ASSERT_FALSE (HasFatalFailure());
    const auto image = paintOnceHeld (220.0f);

    for (int k = 1; k <= 4; ++k)
    {
        const auto peak = peakNear (*view, 220.0f * (float) k);
        ASSERT_GE (peak.index, 0) << "harmonic " << k;
        EXPECT_NEAR (peak.x, axisXOf (*view, 220.0f * (float) k), 1.0f) << "harmonic " << k;
    }
    EXPECT_NEAR (markerCentre (image, viewHeight / 2), curveXOf (*view, 220.0f), 1.0f);
    const auto loud = peakNear (*view, 220.0f);

    // A tenth of the amplitude is 20 * log10 (0.5 / 0.05) = 20 dB less. The wait for a 15 dB drop
    // shows that the quiet tone has arrived; the further half second lets the level settle before
    // the strict comparison.
    play (plotsignals::sawtooth (220.0, shelltest::jackRate, 1.0, 0.05f), true);
    letPlay (1.0);
    Peak quiet;
    EXPECT_TRUE (shelltest::pumpUntil ([&]
    {
        plotsignals::paintToImage (*view);
        quiet = peakNear (*view, 220.0f);
        return quiet.index >= 0 && quiet.db < loud.db - 15.0f;
    }, 30000));
    letPlay (0.5);
    plotsignals::paintToImage (*view);
    quiet = peakNear (*view, 220.0f);
    EXPECT_NEAR (loud.db - quiet.db, 20.0f, 0.7f);
}

TEST_F (SpectrumViewOnJack, ARealDoubleTapFreezesAReferenceThatStaysWhileTheToneChanges)
{
    launch ("spectrum-freeze");
    ASSERT_FALSE (HasFatalFailure());
    showActiveView();

    play (plotsignals::sawtooth (220.0, shelltest::jackRate, 1.0, 0.5f), true);
    ASSERT_FALSE (HasFatalFailure());
    paintOnceHeld (220.0f);
    const auto peak = peakNear (*view, 220.0f);
    ASSERT_GE (peak.index, 0);
    const auto at = view->getCurvePoint (peak.index);
    // Maps the curve point to a pixel while 220 Hz is still the live tone. The plot is inset by 8
    // pixels and spans 110 dB downwards from 70: an at.y of 21 gives 8 + 384 * 55 / 110 = row 200.
    const int column = (int) (8.0f + at.x);
    const int row = (int) (8.0f + (float) (viewHeight - 16) * (70.0f - (at.y - 6.0f)) / 110.0f);

    tap (*view, 1000);
    tap (*view, 250);
    ASSERT_TRUE (view->isFrozen());
    EXPECT_TRUE (shelltest::pumpUntil ([&] { return view->hasReferenceCurve(); }, 10000)) << "the window's paints took no reference";

    play (plotsignals::sawtooth (330.0, shelltest::jackRate, 1.0, 0.5f), true);
    const auto image = paintOnceHeld (330.0f);
    EXPECT_GE (peakNear (*view, 330.0f).db, peak.db - 3.0f) << "the live curve did not follow the tone";
    EXPECT_TRUE (view->isFrozen());
    // A 330 Hz sawtooth has no partial at 220 Hz, so blue at the old peak's pixel comes from the
    // reference.
    EXPECT_TRUE (isReferenceColour (image.getPixelAt (column, row))) << image.getPixelAt (column, row).toDisplayString (true);

    tap (*view, 1000);
    tap (*view, 250);
    EXPECT_FALSE (view->isFrozen());
    EXPECT_FALSE (view->hasReferenceCurve());
}
