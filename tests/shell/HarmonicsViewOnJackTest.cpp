// The harmonics plot in a window of the real program on a private JACK server: a C4 with
// sixteen harmonics played into the program's input shows its sixteen bars and the cents of
// its overtones, and a real double tap freezes the plot.

#include "AnalysisPlotsOnJackFixture.h"

#include "pages/analysis/HarmonicsView.h"
#include "gallery/PlotSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using plotsignals::c4;
using plotsignals::harmonicTone;

float columnWidth (const HarmonicsView& view)
{
    return ((float) view.getWidth() - 30.0f) / ((float) view.getShownHarmonicCount() + 0.5f);
}

float liveBarLeft (const HarmonicsView& view, int h)
{
    return h == 1 ? 15.0f : ((float) h - 0.5f) * columnWidth (view) + 15.0f;
}

/** The middle of harmonic h's live bar, 5 pixels above its bottom. */
juce::Point<int> barPoint (const HarmonicsView& view, int h)
{
    const float width = (h == 1 ? 1.5f : 1.0f) * columnWidth (view) - 10.0f;
    return { (int) (liveBarLeft (view, h) + 0.5f * width), view.getHeight() - 25 };
}

bool isBar (juce::Colour c)  { return c.getGreen() > 100 || (c.getRed() > 0x90 && c.getBlue() > 0xd0); }
} // namespace

using shelltest::AnalysisPlotsOnJack;

TEST_F (AnalysisPlotsOnJack, TheHarmonicsViewShowsAPlayedC4AndARealDoubleTapFreezesIt)
{
    launch ("harmonics-view");
    ASSERT_FALSE (HasFatalFailure());

    HarmonicsView view;
    show (view, 1000, 400);
    view.setActive (true);
    play (harmonicTone (c4, shelltest::jackRate, 30.0));
    ASSERT_FALSE (HasFatalFailure());
    letPlay (2.0);

    ASSERT_TRUE (shelltest::pumpUntil ([&] { return liveTuner().getHarmonicCount() == 16
                                                    && std::abs (liveTuner().windNote.get() - 60.0) < 0.1; }, 30000))
        << "the tuner never held a C4 with sixteen harmonics";

    const auto image = plotsignals::paintToImage (view);
    for (int h = 1; h <= 16; ++h)
    {
        const auto p = barPoint (view, h);
        EXPECT_TRUE (isBar (image.getPixelAt (p.x, p.y))) << "harmonic " << h;
    }

    std::vector<juce::String> cents;
    for (const auto& label : view.getLabelTexts())
        if (label.area.getY() == 90)
            cents.push_back (label.text);
    ASSERT_EQ (cents.size(), 7u);
    EXPECT_EQ (cents[1], "+2");    // harmonic 3
    EXPECT_EQ (cents[3], "-14");   // 5
    EXPECT_EQ (cents[4], "+2");    // 6
    EXPECT_EQ (cents[5], "-31");   // 7

    tap (view, 0);
    tap (view, 270);   // 300 ms between the two presses
    EXPECT_TRUE (view.isFrozen());

    // The window's own repaints take the snapshot; from then on it stands behind the bars.
    shelltest::pump (300);
    const auto frozen = plotsignals::paintToImage (view);
    // The frozen bars are 3 pixels wider on each side than the live ones.
    const auto margin = frozen.getPixelAt ((int) liveBarLeft (view, 2) - 2, barPoint (view, 2).y);
    EXPECT_GT (margin.getBlue(), 120) << "no frozen reference behind the second bar";

    tap (view, 1500);
    tap (view, 270);
    EXPECT_FALSE (view.isFrozen());
    view.setActive (false);
}
