/*
 * Works out the texts above the harmonic bars and draws them. getLabelTexts builds a LabelGrid
 * from the present size and column count, rounds smoothedNote to a whole note and derives each
 * column's number from its index; addNoteLabels adds names and cents to the first eight.
 * drawLabels builds an equal grid for its stripes and then draws the returned list, so shading and
 * texts share their column positions. Reference frequency, temperament and notation are read from
 * AppState on each call, so a changed setting shows at the next paint.
 */
#include "pages/analysis/HarmonicsView.h"

#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/TemperamentStore.h"
#include "widgets/EmbeddedFonts.h"

#include <cmath>

namespace
{
constexpr juce::uint32 numberColour = 0xb2cccccc, titleColour = 0xffcccc80, stripeColour = 0x4c333333;

/** Where the label rows and columns lie: smaller fonts and rows when the plot is small. */
struct LabelGrid
{
    // The first column is one and a half columns wide, hence the extra 0.5; 10 pixels stay free on
    // the left and 21 on the right. With a width of 691 and 16 columns, columnWidth is 660 / 16.5
    // = 40: column 0 covers 10 to 70, column 1 starts at 70 and column 15 ends at 670.
    LabelGrid (int w, int h, int columns) noexcept
        : width ((float) w), height ((float) h),
          compact (h < 250 || w < 500),
          numberFont (compact ? 12.0f : 18.0f), titleFont (compact ? 14.0f : 18.0f),
          rowTop (compact ? 26.0f : 44.0f), rowHeight (compact ? 15.0f : 20.0f),
          columnWidth ((width - 21.0f - 10.0f) / ((float) columns + 0.5f))
    {
    }

    float columnX (int i) const noexcept      { return i == 0 ? 10.0f : ((float) i + 0.5f) * columnWidth + 10.0f; }
    float columnSpan (int i) const noexcept   { return i == 0 ? 1.5f * columnWidth : columnWidth; }

    juce::Rectangle<int> cell (int i, float top, float cellWidth) const noexcept
    {
        return { (int) columnX (i), (int) top, (int) cellWidth, (int) rowHeight };
    }

    // The order of these fields matters: members are initialised as declared, and the fonts and
    // rows need compact while columnWidth needs width.
    float width, height;
    bool compact;
    float numberFont, titleFont, rowTop, rowHeight, columnWidth;
};

/** The nearest note of a pitch as the tuner names it: tempered when a temperament is in
    use, shifted for the notation. */
float targetNoteOf (int nearest, const ZVConfig& config)
{
    const auto* store = AppState::getInstance()->temperamentStore;
    if (config.use_custom_temperament && store != nullptr)
        return store->getTemperedNote ((float) nearest, config.key_note);
    return (float) nearest;
}

/** The name row and, for the overtones, the cents row of column i (harmonic i + 1). */
void addNoteLabels (std::vector<HarmonicsView::LabelText>& out, const LabelGrid& grid, int i, float fundamentalNote)
{
    const auto& config = AppState::getInstance()->config;
    const double reference = config.reference_freq;
    // Note 69 lies at the reference frequency. The reference cancels out again in the next step,
    // so an overtone's pitch depends on the note and the harmonic number alone.
    const double f0 = reference * std::pow (2.0, ((double) fundamentalNote - 69.0) / 12.0);
    const double pitch = i == 0 ? (double) fundamentalNote
                                : 12.0 * std::log2 ((double) (i + 1) * f0 / reference) + 69.0;
    const float target = targetNoteOf ((int) std::lrint (pitch), config);
    // The notation shift changes the printed name only; the cents below are still measured from
    // the unshifted target.
    const auto name = QuorAudio::getNoteNameWithOctave ((int) std::lrint (target - (float) config.getNotationShift (false)), 0);
    const float nameTop = grid.rowHeight + grid.rowTop + 6.0f;

    if (i == 0)
    {
        out.push_back ({ name, grid.cell (i, nameTop, grid.columnSpan (i)), juce::Colour (titleColour), grid.numberFont });
        return;
    }

    // Narrow columns keep only the fundamental's name.
    if (grid.columnWidth <= 32.0f)
        return;

    // Positive when the harmonic lies above its target. For note 69 without a temperament,
    // harmonic 3 has pitch 88.02 and shows +2, while harmonic 7 has 102.69, is nearest to 103 and
    // shows -31.
    const auto cents = (int) std::lrint ((pitch - (double) target) * 100.0);
    out.push_back ({ name.toLowerCase(), grid.cell (i, nameTop, grid.columnSpan (i)), juce::Colour (numberColour), grid.numberFont });
    out.push_back ({ juce::String::formatted ("%+d", cents), grid.cell (i, 2.0f * grid.rowHeight + grid.rowTop + 6.0f, grid.columnWidth),
                     juce::Colour (numberColour), grid.numberFont });
}

juce::Font labelFont (juce::Graphics& g, float height)
{
    if (QuorAudio::isJapaneseNamingSystem())
        return makeCjkFont().withHeight (juce::jlimit (0.1f, 10000.0f, height));
    return g.getCurrentFont().withHeight (height);
}
} // namespace

std::vector<HarmonicsView::LabelText> HarmonicsView::getLabelTexts() const
{
    const LabelGrid grid (getWidth(), getHeight(), shownHarmonicCount);
    // A whole note keeps names and cents steady while the smoothed pitch drifts around it.
    const auto fundamentalNote = (float) std::nearbyint (smoothedNote);   // halves to even
    std::vector<LabelText> texts;

    for (int i = 0; i < shownHarmonicCount; ++i)
    {
        texts.push_back ({ juce::String (i + 1), grid.cell (i, grid.rowTop, grid.columnSpan (i)),
                           juce::Colour (numberColour), grid.numberFont });
        if (i < 8)
            addNoteLabels (texts, grid, i, fundamentalNote);
    }

    // Not translated: the plot's name, like its axis texts.
    texts.push_back ({ "Harmonic Energy Series", { 10, 8, (int) (grid.width - 21.0f), (int) grid.rowHeight + 4 },
                       juce::Colour (titleColour), grid.titleFont });
    return texts;
}

void HarmonicsView::drawLabels (juce::Graphics& g) const
{
    const LabelGrid grid (getWidth(), getHeight(), shownHarmonicCount);

    // Every other overtone column is shaded, under the numbers and over the bars.
    g.setColour (juce::Colour (stripeColour));
    // Index 2 is harmonic 3, so the odd harmonics from the third on are shaded.
    for (int i = 2; i < shownHarmonicCount; i += 2)
        g.fillRect (plotRectangle (grid.columnX (i), grid.rowTop, grid.columnWidth, grid.height - grid.rowTop - 10.5f));

    for (const auto& label : getLabelTexts())
    {
        g.setColour (label.colour);
        g.setFont (labelFont (g, label.fontHeight));
        g.drawFittedText (label.text, label.area, juce::Justification::centred, 1);
    }
}
