// The harmonics plot painted into an image from the real live tuner fed generated tones: where
// its bars, overlays and marker land, the label texts, the freeze and its reference, the pinch
// and the double tap through real mouse events, and hostile inputs at three rates.

#include "PageTestWindow.h"

#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/PitchFunctions.h"
#include "gallery/LiveTunerFeed.h"
#include "pages/analysis/HarmonicsView.h"
#include "support/TestSignals.h"
#include "gallery/PlotSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using plotsignals::c4;
using plotsignals::harmonicTone;
// At this size with the default 16 columns a column is 970 / 16.5 = 58.8 pixels wide and the
// height that stands for the 70 dB range is 370. The fixed rows and columns probed in the tests,
// such as row 375 or x = 13, depend on these values.
constexpr int plotWidth = 1000, plotHeight = 400;

// The plot's geometry for harmonic h (1-based), as the bars are laid out.
float columnWidth (const HarmonicsView& v)  { return ((float) v.getWidth() - 30.0f) / ((float) v.getShownHarmonicCount() + 0.5f); }
// Row at which 0 dB lies. The bars reach ten pixels further down, so at height 400 they run from
// their top to row 379, with 0 dB at row 370.
float plotHeightOf (const HarmonicsView& v) { return (float) v.getHeight() - 30.0f; }

// The fundamental takes one and a half columns, so harmonic h starts after h - 0.5 of them, and n
// harmonics fill n + 0.5 columns. At width 1000 harmonic 2 starts at 1.5 * 58.79 + 15 = 103.2.
float liveBarLeft (const HarmonicsView& v, int h)
{
    return h == 1 ? 15.0f : ((float) h - 0.5f) * columnWidth (v) + 15.0f;
}

// Each bar gives up 10 pixels of its column as a gap. At width 1000 the fundamental is 78.2 pixels
// wide and an overtone 48.8.
float liveBarWidth (const HarmonicsView& v, int h)
{
    return (h == 1 ? 1.5f : 1.0f) * columnWidth (v) - 10.0f;
}

// Follows the view's current size and column count, so it must be called after any resize or new
// count. At width 1000 it gives 54 for harmonic 1 and 127 for harmonic 2.
int barCentre (const HarmonicsView& v, int h)  { return (int) (liveBarLeft (v, h) + 0.5f * liveBarWidth (v, h)); }

// Colours as painted over the background (and, in every other overtone column, under a grey stripe).
bool isLiveGreen (juce::Colour c)   { return c.getGreen() > 100 && c.getRed() < 60 && c.getBlue() < 60; }
// A narrow match around one colour, while the green and blue checks beside it accept wide ranges
// because stripes and layers below shift those shades.
bool isFundamental (juce::Colour c) { return std::abs (c.getRed() - 0x99) < 6 && std::abs (c.getGreen() - 0x33) < 6 && std::abs (c.getBlue() - 0xd9) < 6; }
bool isFrozenBlue (juce::Colour c)  { return c.getBlue() > 120 && c.getRed() < 60 && c.getGreen() > 80 && c.getGreen() < 150; }

// Compares red, green and blue separately and ignores alpha. The tolerance applies to each
// channel, not to their sum.
bool near (juce::Colour c, juce::uint32 argb, int tolerance = 3)
{
    const juce::Colour e (argb);
    return std::abs (c.getRed() - e.getRed()) <= tolerance && std::abs (c.getGreen() - e.getGreen()) <= tolerance
        && std::abs (c.getBlue() - e.getBlue()) <= tolerance;
}

// Scans the full width of the rows from top up to, but not including, bottom.
int countPixels (const juce::Image& image, juce::uint32 argb, int top, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += near (image.getPixelAt (x, y), argb, 2) ? 1 : 0;
    return n;
}

// Finds the hint among the view's child labels by the words that both of its wordings share.
// Without such a label the result is empty, and the comparisons in the tests fail.
juce::String freezeHintText (HarmonicsView& view)
{
    for (auto* child : view.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getText().contains ("Double-Tap"))
            return label->getText();
    return {};
}

// Picks labels by the exact top of their area and keeps the view's order, so a result can be
// compared with an expected list from left to right. The title is left out by its text, whatever
// row it stands in.
std::vector<juce::String> textsInRow (const std::vector<HarmonicsView::LabelText>& texts, int top)
{
    std::vector<juce::String> row;
    for (const auto& t : texts)
        if (t.area.getY() == top && t.text != "Harmonic Energy Series")
            row.push_back (t.text);
    return row;
}

class HarmonicsViewTest : public ::testing::Test
{
protected:
    // The geometry helpers read the view's own size, so it must be set before any of them is used.
    void SetUp() override
    {
        view.setSize (plotWidth, plotHeight);
    }

    /** Feeds a C4 with 16 harmonics long enough for a held, settled note. */
    void feedC4 (double seconds = 1.5)
    {
        // The harmonic count is checked straight after feeding because the tests that follow
        // expect a bar and labels for all sixteen. A failed ASSERT leaves only this helper, not
        // the test that called it.
        feed.feed (harmonicTone (c4, feed.getRate(), seconds));
        ASSERT_EQ (feed.getTuner().getHarmonicCount(), 16);
    }

    // Declared first so that JUCE is up before the view is built and is shut down only after the
    // view is gone.
    juce::ScopedJuceInitialiser_GUI gui;
    // Nothing hands the feed to the view: the view reads the live tuner from AppState. Standing
    // before the view, the feed is also destroyed after it.
    livetuner::LiveFeed feed;
    HarmonicsView view;
};
} // namespace

//==============================================================================
TEST_F (HarmonicsViewTest, WithoutALiveTunerPaintsOnlyTheBackground)
{
    // Has to come after the fixture is built, since the feed already exists by then. The probes
    // cover a corner, the fundamental's bar and the open plot.
    AppState::getInstance()->liveTuner = nullptr;
    const auto image = plotsignals::paintToImage (view);
    for (auto p : { juce::Point<int> (2, 2), juce::Point<int> (barCentre (view, 1), 375), juce::Point<int> (500, 60) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), juce::Colour (0xff1a1a1a));
}

TEST_F (HarmonicsViewTest, AC4DrawsABarForEachOfItsSixteenHarmonicsAndTheFundamentalInItsOwnColour)
{
    feedC4();
    const auto image = plotsignals::paintToImage (view);

    // Row 375 lies inside the ten pixels that even the quietest bar gets, rows 370 to 379, so this
    // finds a bar whatever its level.
    EXPECT_TRUE (isFundamental (image.getPixelAt (barCentre (view, 1), 375)));
    for (int h = 2; h <= 16; ++h)
        EXPECT_TRUE (isLiveGreen (image.getPixelAt (barCentre (view, h), 375))) << "harmonic " << h;

    // Every bar ends 20 pixels above the bottom.
    EXPECT_FALSE (isLiveGreen (image.getPixelAt (barCentre (view, 2), plotHeight - 19)));
}

TEST_F (HarmonicsViewTest, TheBarHeightFollowsTheHarmonicsLevelAndAQuietOneStillGetsTenPixels)
{
    // A loud fundamental with a third harmonic just above the tuner's floor, below 0 dB.
    const double rate = feed.getRate();
    auto tone = harmonicTone (c4, rate, 1.5, 2, 0.3f);
    // The third harmonic is mixed in by hand because its amplitude has to be far below the others:
    // heard by the tuner, yet too weak to rise above 0 dB.
    for (int i = 0; i < tone.getNumSamples(); ++i)
        tone.getWritePointer (0)[i] += 2.5e-4f * (float) std::sin (juce::MathConstants<double>::twoPi * 3.0 * c4 * i / rate);
    feed.feed (tone);

    std::vector<QuorAudio::TunerHarmonic> harmonics;
    feed.getTuner().getHarmonics (harmonics);
    // The two assertions before painting fix the case under test. If the harmonic were unlisted
    // there would be no bar, and if it were above 0 dB the bar would be taller than the minimum.
    ASSERT_TRUE (std::any_of (harmonics.begin(), harmonics.end(), [] (auto& h) { return h.number == 3; }))
        << "the tuner should list the quiet third harmonic";
    int count = 0;
    const float* spectrum = feed.getTuner().getSpectrum (count);
    // rate / frameSize is the width of one spectrum bin in Hz, so dividing the frequency by it and
    // rounding gives the nearest bin.
    const auto bin = (int) std::lrint (3.0 * c4 / (rate / feed.getTuner().frameSize.get()));
    // The spectrum holds power, turned into decibels with 10 * log10, so a value of 1 is 0 dB.
    ASSERT_LE (spectrum[bin], 1.0f) << "the third harmonic should lie at or below 0 dB";

    // The overlays would cover the bars' edges.
    view.setShowStatistics (false);
    const auto image = plotsignals::paintToImage (view);
    const float S = plotHeightOf (view);
    const int x3 = barCentre (view, 3);
    // With S = 370 the probes are rows 371 and 378 inside the minimum bar and row 368 above it,
    // which together bound its height to about ten pixels.
    EXPECT_TRUE (isLiveGreen (image.getPixelAt (x3, (int) S + 1)));
    EXPECT_TRUE (isLiveGreen (image.getPixelAt (x3, (int) S + 8)));
    EXPECT_FALSE (isLiveGreen (image.getPixelAt (x3, (int) S - 2)));

    // The second harmonic's top where its level puts it, against the plot's 70 dB.
    const double level2 = 10.0 * std::log10 (spectrum[(int) std::lrint (2.0 * c4 / (rate / feed.getTuner().frameSize.get()))]);
    // A level of 0 dB lands on row S and 70 dB on row 0; 35 dB would give 370 - 185 = 185. The
    // probes keep three pixels away from the computed top to allow for rounding and soft edges.
    const int top2 = (int) (S - S * (float) level2 / 70.0f);
    const int x2 = barCentre (view, 2);
    EXPECT_TRUE (isLiveGreen (image.getPixelAt (x2, top2 + 3)));
    EXPECT_FALSE (isLiveGreen (image.getPixelAt (x2, top2 - 3)));
}

TEST_F (HarmonicsViewTest, TheLabelsOfAC4NameTheFirstEightHarmonicsWithTheirCents)
{
    feedC4();
    (void) plotsignals::paintToImage (view);
    const auto texts = view.getLabelTexts();

    std::vector<juce::String> numbers;
    for (int h = 1; h <= 16; ++h)
        numbers.push_back (juce::String (h));
    // All sixteen columns are numbered, although only the first eight also get a name.
    EXPECT_EQ (textsInRow (texts, 44), numbers);

    // Rows at 44 + 20 + 6 (names) and 44 + 40 + 6 (cents).
    const std::vector<juce::String> names { QuorAudio::getNoteNameWithOctave (60, 0), QuorAudio::getNoteNameWithOctave (72, 0).toLowerCase(),
                                            QuorAudio::getNoteNameWithOctave (79, 0).toLowerCase(), QuorAudio::getNoteNameWithOctave (84, 0).toLowerCase(),
                                            QuorAudio::getNoteNameWithOctave (88, 0).toLowerCase(), QuorAudio::getNoteNameWithOctave (91, 0).toLowerCase(),
                                            QuorAudio::getNoteNameWithOctave (94, 0).toLowerCase(), QuorAudio::getNoteNameWithOctave (96, 0).toLowerCase() };
    // Harmonic h lies 12 * log2(h) semitones above the fundamental. For h = 3 that is 19.02, so
    // note 60 + 19 = 79; for h = 7 it is 33.69, which rounds to note 94. The fundamental keeps its
    // capital letter and the overtones are in lower case.
    EXPECT_EQ (textsInRow (texts, 70), names);
    // The cents are what rounding to a note leaves over: 19.02 semitones give +2, 27.86 give -14
    // and 33.69 give -31. There are seven entries for eight names because the fundamental has
    // none.
    EXPECT_EQ (textsInRow (texts, 90), (std::vector<juce::String> { "+0", "+2", "+0", "-14", "+2", "-31", "+0" }));

    for (const auto& t : texts)
    {
        // Only the fundamental's name is written with a capital, so comparing the text is enough
        // to tell it from the octaves of the same note.
        if (t.area.getY() == 70)
        {
            EXPECT_EQ (t.colour, juce::Colour (t.text == names[0] ? 0xffcccc80 : 0xb2cccccc)) << t.text;
        }
    }
    // The title is the last entry and the first column's number is the first. Other tests rely on
    // this order through front() and back().
    EXPECT_EQ (texts.back().text, "Harmonic Energy Series");
    EXPECT_EQ (texts.back().area, juce::Rectangle<int> (10, 8, plotWidth - 21, 24));
}

TEST_F (HarmonicsViewTest, CompactLabelsBelowHeight250OrWidth500)
{
    // Either limit alone switches to compact labels, and both limits are exclusive: 249 high or
    // 499 wide is compact, 500 by 250 is not. No tone is fed, since the numbers and the title are
    // listed without one.
    struct Case { int width, height; bool compact; };
    for (auto c : { Case { 1000, 249, true }, Case { 499, 400, true }, Case { 500, 250, false }, Case { 1000, 400, false } })
    {
        view.setSize (c.width, c.height);
        const auto texts = view.getLabelTexts();
        const auto& number = texts.front();
        EXPECT_EQ (number.fontHeight, c.compact ? 12.0f : 18.0f) << c.width << "x" << c.height;
        EXPECT_EQ (number.area.getY(), c.compact ? 26 : 44);
        EXPECT_EQ (number.area.getHeight(), c.compact ? 15 : 20);
        EXPECT_EQ (texts.back().fontHeight, c.compact ? 14.0f : 18.0f);
    }
}

TEST_F (HarmonicsViewTest, ColumnsOf32PixelsOrLessNameOnlyTheFundamental)
{
    feedC4();
    // The limit lies between 559 and 560 pixels: 528 / 16.5 is exactly 32 and names only the
    // fundamental, while 529 / 16.5 = 32.06 names all eight. With 12 columns, 430 pixels give 399
    // / 12.5 = 31.92, again too narrow.
    struct Case { int width, columns; bool allNames; };
    // Label columns are (width - 31) / (columns + 0.5) wide.
    for (auto c : { Case { 500, 16, false }, Case { 559, 16, false }, Case { 560, 16, true }, Case { 600, 12, true }, Case { 430, 12, false } })
    {
        view.setSize (c.width, 400);
        view.setHarmonicCount (c.columns);
        (void) plotsignals::paintToImage (view);
        const auto texts = view.getLabelTexts();
        const bool compact = c.width < 500;
        // Compact rows follow the same sum as the normal ones with 26 and 15 in place of 44 and
        // 20: names at 26 + 15 + 6 = 47, cents at 47 + 15 = 62.
        const int names = (int) textsInRow (texts, compact ? 47 : 70).size();
        const int cents = (int) textsInRow (texts, compact ? 62 : 90).size();
        EXPECT_EQ (names, c.allNames ? 8 : 1) << c.width << " px, " << c.columns << " columns";
        EXPECT_EQ (cents, c.allNames ? 7 : 0) << c.width << " px, " << c.columns << " columns";
    }
}

TEST_F (HarmonicsViewTest, StatisticsOverlaysShowTheMeanAndTheRangeAndGoWhenSwitchedOff)
{
    // The statistics need a spread to draw, so the note is held for longer, and the assertions
    // below make sure the range is not empty before its box is looked for.
    feedC4 (3.0);
    float mean = 0, lowest = 0, highest = 0;
    ASSERT_TRUE (feed.getTuner().getHarmonicEnergy (2, mean, lowest, highest));
    ASSERT_GT (mean, 0.0f);
    ASSERT_GT (highest, lowest);

    const auto image = plotsignals::paintToImage (view);
    const float S = plotHeightOf (view);
    // The mean is a power and is held at 0 dB or more before it is scaled. A mean of 100 is 20 dB,
    // which puts the line at 370 - 370 * 20 / 70, rounded to row 264.
    const int meanY = (int) std::lround (S - S * std::max (10.0f * std::log10 (mean), 0.0f) / 70.0f);
    const int x = barCentre (view, 2);
    bool meanFound = false;
    for (int y = meanY - 2; y <= meanY + 2; ++y)
        meanFound = meanFound || near (image.getPixelAt (x, y), 0xffd98026);
    EXPECT_TRUE (meanFound) << "mean line near row " << meanY;

    // The range box's left side, a pixel outside the live bar.
    const int boxX = (int) liveBarLeft (view, 2) - 1;
    // The box spans the range around the mean, so its side is searched a few rows above and below
    // the mean line, and one pixel to either side for rounding.
    bool boxFound = false;
    for (int y = meanY - 6; y <= meanY + 6 && ! boxFound; ++y)
        for (int dx = -1; dx <= 1; ++dx)
            boxFound = boxFound || near (image.getPixelAt (boxX + dx, y), 0xff1abff2);
    EXPECT_TRUE (boxFound);

    view.setShowStatistics (false);
    const auto plain = plotsignals::paintToImage (view);
    // Counting from row 40 leaves out the title and the timbre marker at the top.
    EXPECT_EQ (countPixels (plain, 0xffd98026, 40, plotHeight - 20), 0);
    EXPECT_EQ (countPixels (plain, 0xff1abff2, 40, plotHeight - 20), 0);
    // The control for the zeros above: the same count on the earlier picture must find the mean
    // line's colour.
    EXPECT_GT (countPixels (image, 0xffd98026, 40, plotHeight - 20), 0);
}

TEST_F (HarmonicsViewTest, TheTimbreMarkerStandsInTheColumnOfTheBrightness)
{
    feedC4();
    const float t = feed.getTuner().brightness.get();
    ASSERT_GT (t, 0.5f);

    const auto image = plotsignals::paintToImage (view);
    const float F = columnWidth (view);
    // Follows the wide first column: from a brightness of 1 on, the extra half column is added.
    // With F = 58.79, a brightness of 2 gives 2.5 * 58.79 + 10, so the marker starts at 156, five
    // pixels left of the third bar.
    const int left = (int) (t < 1.0f ? t * F + 10.0f : (t + 0.5f) * F + 10.0f);
    float rgb[3] = {};
    QuorAudio::accuracyToColour (t, AppState::getInstance()->config.timbre_limit, rgb);
    const auto colour = juce::Colour::fromFloatRGBA (rgb[0], rgb[1], rgb[2], 1.0f);

    int first = -1, last = -1;
    // Takes the first and last matching pixel of one row through the marker, so both its edges are
    // measured. The colour tolerance is only 1 to keep other parts of the plot from matching.
    for (int x = 0; x < plotWidth / 3; ++x)
        if (near (image.getPixelAt (x, 16), colour.getARGB(), 1))
        {
            first = first < 0 ? x : first;
            last = x;
        }
    EXPECT_EQ (first, left);
    EXPECT_EQ (last, left + (int) F - 1);
    // Bounds the marker's height: row 10 is still inside it and row 23 already below.
    EXPECT_TRUE (near (image.getPixelAt (left + 2, 10), colour.getARGB(), 1));
    EXPECT_FALSE (near (image.getPixelAt (left + 2, 23), colour.getARGB(), 1));
}

TEST_F (HarmonicsViewTest, TheFrozenReferenceIsDrawnBehindTheLiveBarsFromThePaintAfterTheFreeze)
{
    feedC4();
    view.setFrozen (true);
    EXPECT_EQ (freezeHintText (view), juce::translate ("Double-Tap to Unfreeze"));

    // The frozen bars are 3 pixels wider on each side than the live ones.
    const int x = (int) liveBarLeft (view, 2) - 2;
    const auto first = plotsignals::paintToImage (view);
    // The first paint after freezing shows no reference yet; it appears with the second. A test
    // that wants to see it must therefore paint twice.
    EXPECT_FALSE (isFrozenBlue (first.getPixelAt (x, 375)));

    const auto second = plotsignals::paintToImage (view);
    EXPECT_TRUE (isFrozenBlue (second.getPixelAt (x, 375)));
    EXPECT_GT (second.getPixelAt (barCentre (view, 2), 375).getGreen(), 100) << "the live bar lies over it";

    // The frozen fundamental, left of the live one.
    const auto f = second.getPixelAt (13, 375);
    // The live fundamental starts at x = 15 and the frozen one three pixels earlier, so x = 13
    // shows the frozen bar alone. Its shade is a darkened purple, hence limits instead of an exact
    // colour.
    EXPECT_GT (f.getBlue(), 120);
    EXPECT_GT (f.getRed(), 40);
    EXPECT_LT (f.getGreen(), 40);

    view.setFrozen (false);
    // The hint changes with the call itself, without waiting for a paint.
    EXPECT_EQ (freezeHintText (view), juce::translate ("Double-Tap to Freeze"));
    EXPECT_FALSE (isFrozenBlue (plotsignals::paintToImage (view).getPixelAt (x, 375)));
}

TEST_F (HarmonicsViewTest, ResizingAndANewColumnCountEndTheFreeze)
{
    feedC4();
    view.setFrozen (true);
    (void) plotsignals::paintToImage (view);
    view.setSize (900, 400);
    EXPECT_FALSE (view.isFrozen());
    EXPECT_EQ (freezeHintText (view), juce::translate ("Double-Tap to Freeze"));

    // Frozen again because the resize above has just ended the freeze; otherwise the next check
    // would pass without testing the column count.
    view.setFrozen (true);
    view.setHarmonicCount (12);
    EXPECT_FALSE (view.isFrozen());
    EXPECT_EQ (view.getShownHarmonicCount(), 12);
    // A count below one is raised to one, so the plot always keeps a column.
    view.setHarmonicCount (0);
    EXPECT_EQ (view.getShownHarmonicCount(), 1);

    // Twelve columns: harmonics past the twelfth get no bar.
    view.setHarmonicCount (12);
    const auto image = plotsignals::paintToImage (view);
    EXPECT_TRUE (isLiveGreen (image.getPixelAt (barCentre (view, 12), 375)));
    // Twelve numbers, the fundamental's name, a name and cents for each of harmonics 2 to 8, and
    // the title: 28 labels.
    EXPECT_EQ (view.getLabelTexts().size(), 12u + 1u + 14u + 1u);
}

TEST_F (HarmonicsViewTest, ThePinchRuleTakesAColumnForEach72ndOfTheWidth)
{
    // The result is 12 minus the whole steps of width / 72 by which the fingers moved apart, never
    // below 1; -1 means no change. At width 720 a step is 10 pixels: 19 pixels make one step and
    // give 11, 20 make two and give 10. A width of zero also gives -1.
    struct Case { int start, distance, width; juce::uint32 ms; int columns; };
    const Case cases[] {
        { 100, 300, 720, 0, -1 },     { 100, 300, 720, 400, -1 },   // the first 400 ms change nothing
        { 100, 110, 720, 401, 11 },   { 100, 119, 720, 401, 11 },   { 100, 120, 720, 5000, 10 },
        { 100, 210, 720, 401, 1 },    { 100, 700, 720, 401, 1 },    // 11/72 or more
        { 100, 100, 720, 401, 12 },   { 100, 40, 720, 401, 12 },    // not apart, or closing again
        { 10, 20, 1440, 401, 12 },    { 10, 30, 1440, 401, 11 },
        { 100, 300, 0, 401, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (HarmonicsView::pinchColumnCount (c.start, c.distance, c.width, c.ms), c.columns)
            << c.start << " -> " << c.distance << " of " << c.width << " after " << c.ms << " ms";
}

// This desktop has no touch input: the pinch needs a second finger, so a mouse drag alone
// (source 0) never changes the columns.
TEST_F (HarmonicsViewTest, AMouseDragAloneNeverChangesTheColumns)
{
    view.setSize (720, 300);
    pagetest::TestWindow window (view);
    auto* peer = window.getWindow().getPeer();
    ASSERT_NE (peer, nullptr);
    // The event times are counted by hand, so the gaps are exact however fast the test runs.
    juce::int64 time = juce::Time::currentTimeMillis() + 10000;
    const auto mouse = [&] (float x, bool down, int gapMs)
    {
        time += gapMs;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { x, 150.0f },
                                down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    };

    mouse (300.0f, true, 0);
    // The moves come 300, 600 and 900 ms after the press and cover 350 pixels, well past the 400
    // ms and the 10 pixel step that a pinch would need at this width.
    for (float x : { 350.0f, 450.0f, 650.0f })
        mouse (x, true, 300);
    mouse (650.0f, false, 20);
    EXPECT_EQ (view.getShownHarmonicCount(), 16);
    EXPECT_FALSE (view.isFrozen());
}

TEST_F (HarmonicsViewTest, ADoubleTapThroughRealMouseEventsFreezesWithin101To699Ms)
{
    struct Case { int gapMs; bool toggles; };
    for (auto c : { Case { 100, false }, Case { 101, true }, Case { 699, true }, Case { 700, false } })
    {
        // A fresh plot for each case, so neither the frozen state nor an earlier tap carries over.
        HarmonicsView plot;
        plot.setSize (400, 300);
        pagetest::TestWindow window (plot);
        auto* peer = window.getWindow().getPeer();
        ASSERT_NE (peer, nullptr);
        juce::int64 time = juce::Time::currentTimeMillis() + 10000;
        const auto mouse = [&] (bool down, int gapMs)
        {
            time += gapMs;
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 200.0f, 150.0f },
                                    down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
        };
        mouse (true, 0);
        mouse (false, 30);
        // The release came 30 ms after the first press, so taking 30 off makes the time from press
        // to press exactly gapMs. Both ends are exclusive: 100 and 700 ms do not toggle, 101 and
        // 699 do.
        mouse (true, c.gapMs - 30);
        mouse (false, 30);
        EXPECT_EQ (plot.isFrozen(), c.toggles) << c.gapMs << " ms";
    }
}

TEST_F (HarmonicsViewTest, TheTimerOnlyRunsWhileActive)
{
    EXPECT_FALSE (view.isActive());
    view.setActive (true);
    EXPECT_TRUE (view.isActive());
    // Freezing only adds the reference; the view stays active until setActive (false).
    view.setFrozen (true);
    EXPECT_TRUE (view.isActive()) << "freezing keeps the live bars moving";
    view.setActive (false);
    EXPECT_FALSE (view.isActive());
    view.setExpanded (true);
    EXPECT_TRUE (view.isExpanded());
}

//==============================================================================
namespace
{
// Holds a function instead of a finished buffer because each signal has to be made anew for every
// sample rate.
struct Hostile
{
    const char* name;
    juce::AudioBuffer<float> (*make) (double rate);
};

juce::AudioBuffer<float> silenceAt (double rate)  { return zvtest::TestSignals::silence ((int) (2.0 * rate)); }
juce::AudioBuffer<float> noiseAt (double rate)    { return zvtest::TestSignals::noise ((int) (2.0 * rate), 1.0f); }
juce::AudioBuffer<float> squareAt (double rate)
{
    auto b = zvtest::TestSignals::silence ((int) (2.0 * rate));
    // Switches straight between +1 and -1 without smoothing. At 44100 Hz a period is 200.45
    // samples, so samples 0 to 100 are high and sample 101 is the first low one.
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, std::fmod (i * 220.0 / rate, 1.0) < 0.5 ? 1.0f : -1.0f);
    return b;
}
juce::AudioBuffer<float> dcAt (double rate)
{
    auto b = zvtest::TestSignals::silence ((int) (2.0 * rate));
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, 0.5f);
    return b;
}
juce::AudioBuffer<float> low41At (double rate)      { return harmonicTone (41.0, rate, 2.0); }
juce::AudioBuffer<float> high4kAt (double rate)     { return harmonicTone (4000.0, rate, 2.0); }
juce::AudioBuffer<float> tone1kAt (double rate)     { return harmonicTone (1000.0, rate, 2.0); }

const Hostile hostileInputs[] { { "silence", silenceAt }, { "noise", noiseAt }, { "square", squareAt }, { "dc", dcAt },
                                { "41 Hz", low41At }, { "4 kHz", high4kAt }, { "1 kHz", tone1kAt } };
} // namespace

TEST (HarmonicsViewHostileInput, EveryInputAtEveryRatePaintsAWholePictureWithNoBarPastTheSpectrum)
{
    // This test has no fixture, so it starts JUCE itself, before any view is created.
    juce::ScopedJuceInitialiser_GUI gui;

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& input : hostileInputs)
        {
            SCOPED_TRACE (juce::String (input.name) + " at " + juce::String (rate));
            livetuner::LiveFeed feed (rate);
            feed.feed (input.make (rate));

            // The second size is below both compact limits, so each input is painted with normal
            // and with compact labels.
            for (auto size : { juce::Point<int> (plotWidth, plotHeight), juce::Point<int> (300, 120) })
            {
                HarmonicsView view;
                view.setSize (size.x, size.y);
                (void) plotsignals::paintToImage (view);
                // Two paints follow the freeze because the reference is drawn only from the second
                // one on.
                view.setFrozen (true);
                (void) plotsignals::paintToImage (view);
                const auto image = plotsignals::paintToImage (view);

                // The frame is the last thing painted: the paint ran to its end.
                EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (0xff292929));
                EXPECT_EQ (image.getPixelAt (size.x - 2, size.y - 2), juce::Colour (0xff292929));
                for (const auto& label : view.getLabelTexts())
                    EXPECT_FALSE (label.area.isEmpty() && label.text.isEmpty());
            }

            // Harmonics that lie past the spectrum's last bin draw nothing.
            HarmonicsView view;
            view.setSize (plotWidth, plotHeight);
            const auto image = plotsignals::paintToImage (view);
            int count = 0;
            (void) feed.getTuner().getSpectrum (count);
            // The upper edge of the spectrum in Hz: the number of bins times the width of one.
            const double top = count * rate / feed.getTuner().frameSize.get();
            std::vector<QuorAudio::TunerHarmonic> harmonics;
            feed.getTuner().getHarmonics (harmonics);
            for (const auto& h : harmonics)
            {
                // The half bin on top leaves out harmonics that might still round to a bin at the
                // edge. With 1000 bins of 10 Hz, top is 10000 and only harmonics from 10005 Hz are
                // checked.
                if (h.frequency >= top + 0.5 * rate / feed.getTuner().frameSize.get())
                {
                    EXPECT_FALSE (isLiveGreen (image.getPixelAt (barCentre (view, h.number), 375))) << "harmonic " << h.number;
                }
            }
        }
}
