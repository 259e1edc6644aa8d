/*
 * Draws the grid, labels and titles that lie behind the spectrum curve. One layout and one set of
 * ticks are worked out per paint and handed to every drawing helper, so lines and labels agree on
 * their positions. The helpers share the colour and font held by the graphics context: the labels
 * rely on what drawAxes sets, and the titles keep the label colour but change the font, so they
 * come last.
 */
#include "pages/analysis/SpectralView.h"

#include <cmath>

namespace
{
constexpr juce::uint32 gridColour = 0xb2b2b2b2;
constexpr juce::uint32 minorLineColour = 0x99999999;
constexpr juce::uint32 labelColour = 0x99cccccc;

/** The axes' measures at one size: small views get fewer level divisions and smaller texts. */
struct AxesLayout
{
    int width = 0, height = 0;
    bool compact = false;
    int fontHeight = 13;
    int divisions = 6;
    float l0 = 0.0f, span = 1.0f;

    /** The x of a frequency on the axes (which sit 2.5 pixels inside the curve's span). */
    float xOf (float hz) const noexcept
    {
        // l0 and span must come from the same log2 factor. In a view 621 pixels wide the axis runs
        // from 10.5 to 610.5.
        return (std::log10 (hz) * 3.321928f - l0) * (float) (width - 21) / span + 10.5f;
    }

    // Whole pixels only: a height of 400 in 6 divisions gives 66, and the remaining 4 pixels
    // belong to no division.
    int divisionHeight() const noexcept  { return height / divisions; }
};

AxesLayout makeAxesLayout (int width, int height, float l0, float span) noexcept
{
    AxesLayout layout;
    layout.width = width;
    layout.height = height;
    // One short side is enough: 600 by 240 is compact, while 500 by 250 is not.
    layout.compact = height < 250 || width < 500;
    layout.fontHeight = layout.compact ? 11 : 13;
    layout.divisions = layout.compact ? 3 : 6;
    layout.l0 = l0;
    layout.span = span;
    return layout;
}

void drawTextBox (juce::Graphics& g, int value, float x, float y, int width, int height)
{
    // The text sits on the bottom of its box, so callers subtract the box height from the y where
    // the text should end.
    g.drawText (juce::String (value), (int) x, (int) y, width, height, juce::Justification::bottomLeft, true);
}

void drawLevelGrid (juce::Graphics& g, const AxesLayout& layout)
{
    g.setColour (juce::Colour (gridColour));

    for (int i = 0; i < layout.divisions; ++i)
    {
        const float y = (float) (i * layout.divisionHeight()) + 0.5f;
        g.drawLine (10.5f, y, (float) layout.width - 10.5f, y, 0.75f);
    }
}

void drawFrequencyLines (juce::Graphics& g, const AxesLayout& layout, const SpectralView::FrequencyTicks& ticks)
{
    const float bottom = (float) layout.height;
    // Major lines stop just below their labels, whose boxes end at 27 pixels, or 20 in a compact
    // view.
    const float majorTop = layout.compact ? 24.0f : 30.0f;

    // The first and last majors are the axis' ends: they get labels but no line.
    g.setColour (juce::Colour (gridColour));
    for (int i = 1; i < ticks.numMajors - 1; ++i)
    {
        const float x = layout.xOf (ticks.majors[i]);
        g.drawLine (x, bottom, x, majorTop, 0.75f);
    }

    g.setColour (juce::Colour (minorLineColour));
    for (int i = 0; i < ticks.numMinors; ++i)
    {
        const float x = layout.xOf (ticks.minors[i]);
        g.drawLine (x, bottom, x, 0.0f, 0.5f);
    }
}

void drawFrequencyLabels (juce::Graphics& g, const AxesLayout& layout, const SpectralView::FrequencyTicks& ticks)
{
    const int boxHeight = layout.fontHeight + 6;

    for (int i = 0; i < ticks.numMajors; ++i)
    {
        // Ticks hold either no majors or at least two, so the first and the last are different
        // entries.
        const bool first = i == 0, last = i == ticks.numMajors - 1;
        // The first label moves right and the last one left to stay inside the view. The last also
        // sits lower, because its neighbour can be close: 6400 next to 10000 on the default axis.
        const float dx = first ? (layout.compact ? 17.0f : 25.0f)
                               : last ? (layout.compact ? -33.0f : -44.0f)
                                      : (layout.compact ? -12.0f : -14.0f);
        const float y0 = first ? (layout.compact ? 20.0f : 22.0f)
                               : last ? (layout.compact ? 32.0f : 43.0f)
                                      : (layout.compact ? 20.0f : 27.0f);

        drawTextBox (g, (int) std::lrintf (ticks.majors[i]), layout.xOf (ticks.majors[i]) + dx,
                     y0 - (float) boxHeight, 80, boxHeight);
    }
}

void drawLevelLabels (juce::Graphics& g, const AxesLayout& layout)
{
    const int boxHeight = layout.fontHeight + 6;
    // Six divisions of 110 dB are 18.33 each and are labelled -40, -22, -3, 15, 33, 52 and 70;
    // three give -40, -3, 33 and 70.
    const float step = (SpectralView::maxLevelDb - SpectralView::minLevelDb) / (float) layout.divisions;

    for (int i = 0; i <= layout.divisions; ++i)
    {
        // The top label takes the maximum itself, so no rounding error from the steps can reach
        // it.
        const float value = i < layout.divisions ? SpectralView::minLevelDb + (float) i * step : SpectralView::maxLevelDb;
        float y = (float) (layout.height - i * layout.divisionHeight());

        // The ends are pulled inside the plot, clear of the corners' labels.
        if (i == 0)
            y += layout.compact ? -7.0f : -10.0f;
        else if (i == layout.divisions)
            y += layout.compact ? 28.0f : 35.0f;

        drawTextBox (g, (int) std::lrintf (value), layout.compact ? 11.0f : 12.0f,
                     y - 5.0f - (float) boxHeight, 80, boxHeight);
    }
}

void drawTitles (juce::Graphics& g, const AxesLayout& layout)
{
    const int titleHeight = layout.fontHeight + (layout.compact ? 1 : 2);
    const int boxHeight = titleHeight + 6;
    // Replaces the font the labels used, so labels drawn after this would come out larger.
    g.setFont ((float) titleHeight);

    const float frequencyY = (layout.compact ? 34.0f : 44.0f) - (float) boxHeight;
    const float levelY = (float) layout.height / 2.0f - (layout.compact ? 0.0f : 30.0f) - (float) boxHeight;

    g.drawText ("Frequency (Hz)", (int) ((float) (layout.width - 21) / 2.0f - 40.0f), (int) frequencyY,
                200, boxHeight, juce::Justification::bottomLeft, true);
    g.drawText ("dB", 12, (int) levelY, 200, boxHeight, juce::Justification::bottomLeft, true);
}
} // namespace

//==============================================================================
SpectralView::FrequencyTicks SpectralView::makeFrequencyTicks (float lowest, float highest) noexcept
{
    FrequencyTicks ticks;

    // An unusable range returns no ticks, and the axes then show no frequency lines or labels. The
    // negated test also rejects a lowest value that is NaN.
    if (! (lowest > 0.0f) || ! std::isfinite (highest) || highest < lowest)
        return ticks;

    // 25 to 10000 Hz gives 25, 100, 400, 1600 and 6400, with 10000 added after the loop. Stopping
    // one short of the capacity keeps a slot for that maximum, and the two minors per major then
    // fit their array as well.
    for (float f = lowest; f <= highest && ticks.numMajors < FrequencyTicks::capacity - 1; f *= 4.0f)
    {
        ticks.majors[ticks.numMajors++] = f;
        ticks.minors[ticks.numMinors++] = 2.0f * f;
        ticks.minors[ticks.numMinors++] = 3.0f * f;
    }

    ticks.majors[ticks.numMajors++] = highest;
    return ticks;
}

void SpectralView::drawAxes (juce::Graphics& g, const LogAxis& axis)
{
    // The checked axis is used here, not the public limits, so the grid matches the curve even
    // when those limits are unusable.
    const auto layout = makeAxesLayout (getWidth(), getHeight(), axis.l0, axis.span);
    const auto ticks = makeFrequencyTicks (axis.lowest, axis.highest);

    drawLevelGrid (g, layout);
    drawFrequencyLines (g, layout, ticks);

    g.setFont ((float) layout.fontHeight);
    g.setColour (juce::Colour (labelColour));
    drawFrequencyLabels (g, layout, ticks);
    drawLevelLabels (g, layout);
    drawTitles (g, layout);
}
