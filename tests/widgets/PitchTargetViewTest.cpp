// The bullseye face: error values per instrument mode and range, the in-tune dot, the half
// rings and their colours, the far ring, the faces and the level band, checked on the painted
// picture where the look matters.

#include "SmallWidgetsTestSupport.h"
#include "WidgetTestSupport.h"

#include "widgets/PitchTargetView.h"
#include "widgets/TunerFacePictures.h"

#include <cmath>
#include <limits>

using smallwidgets_test::FreshAppState;

namespace
{
    struct TargetView : ::testing::Test
    {
        juce::ScopedJuceInitialiser_GUI gui;
        FreshAppState state;
        PitchTargetView view { ViewContext::program() };

        TargetView()
        {
            view.setSize (260, 260);
            // The timbre arc and marker stay off unless a test wants them, so they cannot add
            // pixels to the counts.
            view.showTimbre = false;
        }

        // Sets a live reading the way most tests need it. Idle is left first, because an idle view
        // hides its faces. The default level of 0 draws no band, and a negative level keeps the
        // one before.
        void show (float cents, float level = 0.0f)
        {
            view.setIdle (false);
            view.setPitchOffset (cents, level);
        }

        // Indicator colours, drawn solid (the bullseye picture underneath is faint).
        static bool solid (juce::Colour c)     { return c.getAlpha() > 200; }
        // The three matches cannot overlap: green needs little red, violet needs much blue and
        // orange needs little. The lower limit for green in orange keeps pure red out.
        static bool isGreen (juce::Colour c)   { return solid (c) && c.getGreen() > 150 && c.getRed() < 80 && c.getBlue() < 80; }
        static bool isViolet (juce::Colour c)  { return solid (c) && c.getRed() > 150 && c.getBlue() > 150 && c.getGreen() < 120; }
        static bool isOrange (juce::Colour c)  { return solid (c) && c.getRed() > 200 && c.getBlue() < 60 && c.getGreen() > 20; }

        /** Whether anything but faint pixels lies in the area. */
        static bool anySolid (const juce::Image& image, juce::Rectangle<int> area)
        {
            // The alpha limit of 100 is lower than the one in solid, so a partly transparent band
            // still counts while the faint bullseye does not.
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (image.getPixelAt (x, y).getAlpha() > 100)
                        return true;
            return false;
        }

        /** Pixels of the ring colour in the upper and lower half. */
        static std::pair<int, int> countHalves (const juce::Image& image, bool (*match) (juce::Colour))
        {
            int upper = 0, lower = 0;
            // The halves split at half the image height: of 260 rows, 0 to 129 are upper and the
            // rest lower.
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (match (image.getPixelAt (x, y)))
                        (y < image.getHeight() / 2 ? upper : lower)++;
            return { upper, lower };
        }
    };
}

// The error value is piecewise linear in the size of the offset. It rises from 0 to 0.25 at the
// in-tune range, goes on to 1 at the far threshold, continues at that slope and stops at 2. For
// mode 0 and range 0 these points are 5.5 and 20 cents: 2.75 gives 0.125, 30 gives 0.25 + 0.75 *
// 24.5 / 14.5 = 1.517, and 100 would give 5.14 but is held at 2. The sign plays no part, and
// infinities count as 0, not as the maximum.
TEST_F (TargetView, ErrorValuesFollowTheModesAndRangesOfTheConfiguration)
{
    struct Case { int mode; int range; float cents; float expected; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        { 0, 0, 0.0f, 0.0f },  { 0, 0, 5.5f, 0.25f }, { 0, 0, -5.5f, 0.25f }, { 0, 0, 20.0f, 1.0f },
        { 0, 0, 2.75f, 0.125f }, { 0, 0, 30.0f, 0.25f + 0.75f * 24.5f / 14.5f }, { 0, 0, 100.0f, 2.0f },
        { 0, 0, nan, 0.0f },   { 0, 0, inf, 0.0f },    { 0, 0, -inf, 0.0f },
        { 0, 2, 1.5f, 0.25f }, { 0, 2, 16.0f, 1.0f },  { 0, 3, 7.5f, 0.25f },  { 0, 3, 30.0f, 1.0f },
        { 1, 3, 10.0f, 0.25f }, { 1, 3, 40.0f, 1.0f }, { 1, 1, 2.5f, 0.25f },
        { 2, 1, 25.0f, 0.25f }, { 2, 1, 40.0f, 1.0f }, { 2, 2, 16.0f, 0.25f }, { 2, 0, 48.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        auto& config = state.config();
        // All three settings get the same range, so whichever one the mode picks, displayMode must
        // come out as that range.
        config.skill_mode = config.skill_mode_string = config.skill_mode_voice = c.range;
        view.applyRangeSettings (config, c.mode);
        EXPECT_EQ (view.displayMode, c.range);
        EXPECT_FLOAT_EQ (view.inTuneAccuracy, 0.25f);
        EXPECT_NEAR (view.accuracyForOffset (c.cents), c.expected, 1e-5f) << c.mode << "/" << c.range << " " << c.cents;
    }

    // Non-finite offsets are drawn as exact.
    show (nan, 0.0f);
    EXPECT_EQ (view.pitchOffset, 0.0f);
    EXPECT_EQ (view.accuracy, 0.0f);
}

// The in-tune range includes its end. At 5.5 cents the error value is 0.25 and the dot is drawn;
// at 5.6 it is 0.25 + 0.75 * 0.1 / 14.5 = 0.255, which is already a ring.
TEST_F (TargetView, AnOffsetAtTheInTuneRangeDrawsTheFilledDotAndJustBeyondItARing)
{
    view.applyRangeSettings (state.config(), 0);
    const auto centre = view.getGeometry().centre.toInt();

    show (5.5f);   // exactly the range: in tune
    EXPECT_EQ (view.indicatorColour, juce::Colour::fromFloatRGBA (0.0f, 1.0f, 0.0f, 1.0f));
    auto image = widgettest::paintToImage (view);
    EXPECT_TRUE (isGreen (image.getPixelAt (centre.x, centre.y)));
    EXPECT_TRUE (isGreen (image.getPixelAt (centre.x + 30, centre.y)));   // the dot is 30 % of the bullseye

    show (5.6f);   // just outside: a small sharp ring, nothing at the centre
    image = widgettest::paintToImage (view);
    EXPECT_FALSE (isGreen (image.getPixelAt (centre.x, centre.y)));
    const auto [upper, lower] = countHalves (image, isViolet);
    EXPECT_GT (upper, 20);
    EXPECT_EQ (lower, 0);
}

// Both offsets have the error value 0.25 + 0.75 * 6.5 / 14.5 = 0.586, so side and colour must come
// from the sign alone. Each half is counted, to show that nothing spills into the other one.
TEST_F (TargetView, SharpRingsAreVioletOnTheUpperHalfAndFlatOnesOrangeOnTheLower)
{
    view.applyRangeSettings (state.config(), 0);

    show (12.0f);
    const auto sharpColour = view.indicatorColour;
    auto [upper, lower] = countHalves (widgettest::paintToImage (view), isViolet);
    EXPECT_GT (upper, 50);
    EXPECT_EQ (lower, 0);

    // Only the sign changes: the error value is the same, the colour and half are not.
    const float a = view.accuracy;
    show (-12.0f);
    EXPECT_EQ (view.accuracy, a);
    EXPECT_NE (view.indicatorColour, sharpColour);
    std::tie (upper, lower) = countHalves (widgettest::paintToImage (view), isOrange);
    EXPECT_EQ (upper, 0);
    EXPECT_GT (lower, 50);
}

// 25 cents gives an error value of 0.25 + 0.75 * 19.5 / 14.5 = 1.26, beyond the 1 that marks the
// far threshold. From there the ring no longer grows outwards; its stroke gets thicker instead, by
// 1.4 with the level shown and by 2 without it.
TEST_F (TargetView, BeyondTheFarThresholdTheRingStaysFullSizeThickensAndTheThinkingFaceShows)
{
    view.applyRangeSettings (state.config(), 0);
    const auto geo = view.getGeometry();
    const int cx = juce::roundToInt (geo.centre.x);
    const float base = geo.sw * 0.035f;

    // Coloured pixels down the centre column of the upper half: the ring's thickness.
    auto thickness = [&]
    {
        auto image = widgettest::paintToImage (view);
        int n = 0;
        // The column through the centre crosses the top of the ring at a right angle, so the
        // number of violet pixels in it is the stroke's thickness. Smoothed edges may fall on
        // either side of the colour match, hence the tolerance of 2.5 pixels.
        for (int y = 0; y < image.getHeight() / 2; ++y)
            n += isViolet (image.getPixelAt (cx, y)) ? 1 : 0;
        return (float) n;
    };

    struct Case { bool showLevel; float factor; };
    for (const auto& c : { Case { true, 1.4f }, Case { false, 2.0f } })
    {
        view.showLevel = c.showLevel;
        show (25.0f);
        EXPECT_GT (view.accuracy, 1.0f);
        EXPECT_NEAR (thickness(), base * c.factor, 2.5f);
        EXPECT_TRUE (view.getThinkingFace().isVisible());
    }

    // The level is still switched off from the last case, so the ring would be twice the base
    // without this flag. It is a plain field, and the next paint picks it up.
    view.thickenFarRing = false;
    EXPECT_NEAR (thickness(), base, 2.5f);

    // The ring itself lies on the bullseye's edge.
    auto image = widgettest::paintToImage (view);
    EXPECT_TRUE (isViolet (image.getPixelAt (cx, juce::roundToInt (geo.bullseye.getY()))));

    // The setting is changed in the configuration with no call to the view. The paint that follows
    // applies it to the face, so the paint has to come before the check.
    state.config().show_thinking = false;
    widgettest::paintToImage (view);
    EXPECT_FALSE (view.getThinkingFace().isVisible());

    show (10.0f);
    widgettest::paintToImage (view);
    EXPECT_FALSE (view.getThinkingFace().isVisible());
}

// The same view runs through the rows in order, so each row also checks the change from the one
// before. The flat reading is repeated to bring the face back before the far reading has to remove
// it.
TEST_F (TargetView, PhantomFacesShowWhileThePitchApproachesFromEitherSide)
{
    view.applyRangeSettings (state.config(), 0);

    struct Case { float cents; float inAlpha, outAlpha; };
    const Case cases[] = {
        { -12.0f, 0.6f, 0.0f },   // flat, error value 0.6
        { 12.0f, 0.0f, 0.6f },    // sharp
        { 2.0f, 0.0f, 0.0f },     // in tune: both gone
        { -12.0f, 0.6f, 0.0f },
        { -30.0f, 0.0f, 0.0f },   // far: both gone
    };
    for (const auto& c : cases)
    {
        show (c.cents);
        widgettest::paintToImage (view);
        EXPECT_FLOAT_EQ (view.getPhantomInFace().getOpacity(), c.inAlpha) << c.cents;
        EXPECT_FLOAT_EQ (view.getPhantomOutFace().getOpacity(), c.outAlpha) << c.cents;
    }

    show (-12.0f);
    view.setIdle (true);
    widgettest::paintToImage (view);
    EXPECT_EQ (view.getPhantomInFace().getOpacity(), 0.0f);

    // Leaving idle first makes sure the face is absent because of the setting and not because the
    // view is idle.
    view.setIdle (false);
    state.config().show_phantom_face = false;
    widgettest::paintToImage (view);
    EXPECT_EQ (view.getPhantomInFace().getOpacity(), 0.0f);
}

// Three conditions hide the face: an offset beyond the smile threshold though still in tune (4
// cents, with the range at 5.5), an offset out of tune, and idle. Before the last two the face is
// brought up again with 1 cent, so that each check sees it change from visible to hidden.
TEST_F (TargetView, AnAttachedFaceReplacesTheDotOnlyWhileTheFaceSmiles)
{
    view.applyRangeSettings (state.config(), 0);
    PitchTargetFace face;
    view.faceComponent = &face;
    const auto centre = view.getGeometry().centre.toInt();

    view.inTuneProgress = 0.5f;
    show (1.0f);   // within the smile threshold of 3.05
    auto image = widgettest::paintToImage (view);
    EXPECT_TRUE (face.isVisible());
    EXPECT_NEAR (face.dotDiameter, view.getGeometry().bullseye.getWidth() * 0.65f, 1e-3f);
    EXPECT_FALSE (isGreen (image.getPixelAt (centre.x, centre.y)));   // the view's own dot is not drawn

    show (4.0f);   // in tune, no smile
    widgettest::paintToImage (view);
    EXPECT_FALSE (face.isVisible());

    show (1.0f);
    widgettest::paintToImage (view);
    show (12.0f);
    widgettest::paintToImage (view);
    EXPECT_FALSE (face.isVisible());

    show (1.0f);
    widgettest::paintToImage (view);
    view.setIdle (true);
    widgettest::paintToImage (view);
    EXPECT_FALSE (face.isVisible());
}

TEST_F (TargetView, TheLevelBandNeedsMoreThanTwoPixelsAndASetterWithoutLevelKeepsIt)
{
    view.setTimbre (2.0f, 0.0f);   // gives the band its colour
    const auto geo = view.getGeometry();
    // The probed column lies 2 % of the bullseye's width to the left of its edge, where the
    // bullseye cannot be mistaken for the band.
    const int bandX = juce::roundToInt (geo.bullseye.getX() - 0.02f * geo.bullseye.getWidth());
    const int cy = juce::roundToInt (geo.centre.y);

    // The band is 0.75 * level * sh pixels high, and this is that formula solved for the level.
    // With sh at 260, full level is 195 pixels and 2 pixels are level 0.0103. Exactly 2 is still
    // too little to be drawn.
    view.setLevel (2.0f / (0.75f * geo.sh));   // exactly 2 pixels
    EXPECT_FALSE (anySolid (widgettest::paintToImage (view), { bandX, cy - 3, 2, 6 }));

    view.setLevel (0.5f);
    auto image = widgettest::paintToImage (view);
    EXPECT_TRUE (anySolid (image, { bandX, cy - 3, 2, 6 }));
    EXPECT_FALSE (anySolid (image, { bandX, 2, 2, 10 }));   // the band is only 0.75 * level high

    // A negative level means that the reading has none, so the stored 0.5 stays.
    show (3.0f, -1.0f);
    EXPECT_EQ (view.level, 0.5f);
    show (3.0f, 0.25f);
    EXPECT_EQ (view.level, 0.25f);

    // Idle hides the band only when asked to.
    view.setLevel (0.5f);
    view.setIdle (true);
    EXPECT_TRUE (anySolid (widgettest::paintToImage (view), { bandX, cy - 3, 2, 6 }));
    view.showLevelWhenIdle = false;
    EXPECT_FALSE (anySolid (widgettest::paintToImage (view), { bandX, cy - 3, 2, 6 }));
}

// The marker's place is the timbre divided by the limit, held between 0 and 1: with a limit of 4,
// -3 and 0 give the left end, 2 the middle and 9 the right end. Each case looks at all three
// places, so a marker left standing or drawn twice fails as well.
TEST_F (TargetView, TheTimbreMarkerMovesAlongTheArcAndTheOnsetRingKeepsItsSide)
{
    view.setSize (260, 300);   // room below the square for the whole marker
    view.showTimbre = true;
    view.timbreLimit = 4.0f;
    view.setIdle (false);
    const auto geo = view.getGeometry();
    const float t = 0.03f * geo.sh;
    const float ry = geo.bullseye.getHeight() / 2.0f + 1.2f * t;

    // Marker at the left end (0), the middle (L/2) and the right end (beyond L): it is twice
    // as wide as the arc, so just outside the arc only the marker paints.
    const float pi = juce::MathConstants<float>::pi;
    // Angles are measured from straight down, and a positive one leads to the left because
    // markerAt subtracts the sine from the centre's x.
    const float ends[] = { pi / 8.0f, 0.0f, -pi / 8.0f };
    auto markerAt = [&] (const juce::Image& image, float angle)
    {
        // For an arc t wide, the arc reaches 0.5 t from its middle line and the marker t, so a
        // point 0.8 t out can only be hit by the marker.
        const float r = ry + 0.8f * t;
        return image.getPixelAt (juce::roundToInt (geo.centre.x - r * std::sin (angle)),
                                 juce::roundToInt (geo.centre.y + r * std::cos (angle))).getAlpha() > 200;
    };

    struct Case { float timbre; int end; };
    for (const auto& c : { Case { -3.0f, 0 }, Case { 2.0f, 1 }, Case { 9.0f, 2 }, Case { 0.0f, 0 } })
    {
        view.setTimbre (c.timbre, 0.0f);
        auto image = widgettest::paintToImage (view);
        for (int end = 0; end < 3; ++end)
            EXPECT_EQ (markerAt (image, ends[end]), end == c.end) << c.timbre << " at end " << end;
    }

    // A sharp onset draws its hollow ring on the upper half only.
    view.showOnsets = true;
    view.setPitchOffset (0.0f, 0.0f);
    // The main offset is 0 here, so the ring that is counted comes from this second offset of 15
    // cents.
    view.setSecondaryPitchOffset (15.0f, 0.0f, 1.0f);
    const auto onset = view.onsetColour;
    auto image = widgettest::paintToImage (view);
    int upper = 0, lower = 0;
    for (int y = 0; y < image.getHeight() * 4 / 5; ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) == onset)
                (y < image.getHeight() / 2 ? upper : lower)++;
    EXPECT_GT (upper, 20);
    EXPECT_EQ (lower, 0);
}

namespace
{
    /** Stands in for the view's cached image and keeps what each repaint asked for. */
    struct RepaintRecorder : juce::CachedComponentImage
    {
        // The list belongs to the fixture and is only referred to here, so a test can clear and
        // read it without holding a pointer to the recorder, which the view owns.
        explicit RepaintRecorder (juce::RectangleList<int>& r) : areas (r) {}
        void paint (juce::Graphics&) override {}
        // The recorder does not know the view's size, so it notes a square larger than any view in
        // these tests. Readers cut it down to the view's bounds.
        bool invalidateAll() override                          { areas.add ({ 0, 0, 1 << 20, 1 << 20 }); return false; }
        bool invalidate (const juce::Rectangle<int>& a) override  { areas.add (a); return false; }
        void releaseResources() override {}
        juce::RectangleList<int>& areas;
    };

    struct LiveRepaints : TargetView
    {
        juce::RectangleList<int> areas;

        LiveRepaints()
        {
            // The order matters: a hidden view asks for no repaints, so it is made visible first,
            // and the recorder goes in last, after the starting reading of 0 cents and level 0.5
            // is set.
            view.applyRangeSettings (state.config(), 0);
            view.setVisible (true);
            view.setTimbre (2.0f, 0.0f);
            show (0.0f, 0.5f);
            view.setCachedComponentImage (new RepaintRecorder (areas));
        }

        // Turns a band height in pixels into the level that gives it: with sh at 260, 97.5 pixels
        // are level 0.5.
        float levelForBand (float pixels) const  { return pixels / (0.75f * view.getGeometry().sh); }
    };
}

TEST_F (LiveRepaints, OnlyWhatThePictureShowsRepaintsAndTheBandAloneRepaintsItsStrip)
{
    enum class Expect { nothing, strip, everything };
    struct Case { const char* what; float cents, bandPixels; Expect expect; };   // band height, 97.5 before
    // The rows build on each other, because the view is not reset between them. Each is judged
    // against the reading before it, so moving a row changes what it tests. In tune, the dot looks
    // the same for any small offset, so 0.1 and -0.1 ask for nothing. From 12 to -12 or -14 the
    // ring changes half and colour, which takes the whole view.
    const Case cases[] = {
        { "the same reading", 0.0f, 97.5f, Expect::nothing },
        { "a tenth of a cent either side of the note", 0.1f, 97.5f, Expect::nothing },
        { "", -0.1f, 97.5f, Expect::nothing },
        { "the band by a third of a pixel", -0.1f, 97.83f, Expect::nothing },
        { "the band by six pixels", -0.1f, 104.0f, Expect::strip },
        { "out of tune: the half ring", 12.0f, 104.0f, Expect::everything },
        { "the ring by a thousandth of a cent", 12.001f, 104.0f, Expect::nothing },
        { "the ring by two cents", 14.0f, 104.0f, Expect::everything },
        { "the other side of the note", -14.0f, 104.0f, Expect::everything },
        { "back in tune", 0.0f, 104.0f, Expect::everything },
    };

    // The pixel heights in the table are only right when sh is 260, so the test stops here if the
    // geometry is different.
    ASSERT_EQ (0.5f * 0.75f * view.getGeometry().sh, 97.5f);
    for (const auto& c : cases)
    {
        // Clearing also drops the repaint that JUCE asked for when the recorder was installed.
        areas.clear();
        view.setPitchOffset (c.cents, levelForBand (c.bandPixels));
        const auto bounds = areas.getBounds().getIntersection (view.getLocalBounds());

        switch (c.expect)
        {
            case Expect::nothing:    EXPECT_TRUE (areas.isEmpty()) << c.what << " " << c.cents; break;
            case Expect::everything: EXPECT_EQ (bounds, view.getLocalBounds()) << c.what; break;
            case Expect::strip:
                // The strip runs across the full width and must cover the new band, at least 104
                // pixels, but stay under half the view, 130.
                EXPECT_EQ (bounds.getWidth(), view.getWidth()) << c.what;
                EXPECT_GE (bounds.getHeight(), juce::roundToInt (c.bandPixels)) << c.what;
                EXPECT_LT (bounds.getHeight(), view.getHeight() / 2) << c.what;
                break;
        }
    }

    // The setter of the level alone follows the same rule.
    areas.clear();
    // The table leaves the band at 104 pixels: 0.2 more is not visible, 20 more is.
    view.setLevel (levelForBand (104.2f));
    EXPECT_TRUE (areas.isEmpty());
    view.setLevel (levelForBand (124.0f));
    EXPECT_FALSE (areas.isEmpty());
}

TEST_F (TargetView, WhatALiveReadingRepaintsDrawsThePictureAFullPaintDraws)
{
    // Buffered, the view redraws only the areas its setters ask for: after each whole-pixel
    // step the picture must equal the one painted from scratch.
    juce::Component parent;
    parent.setSize (view.getWidth(), view.getHeight());
    // Snapshots are taken of the parent, so the view is drawn through its image buffer as on
    // screen, and stale pixels in that buffer show up.
    parent.addAndMakeVisible (view);
    view.applyRangeSettings (state.config(), 0);
    view.showTimbre = true;
    view.setTimbre (2.0f, 0.0f);
    view.setBufferedToImage (true);
    show (0.0f, 0.0f);
    const float pixel = 1.0f / (0.75f * view.getGeometry().sh);

    struct Step { float cents, bandPixels; };
    // The steps let the band grow, shrink and disappear (2 pixels are not drawn), and move between
    // in tune, out of tune and far on both sides. Shrinking is the harder case, as the area to
    // repaint must cover the old band and not only the new one.
    for (const auto& step : { Step { 0.0f, 40.0f }, Step { 0.2f, 90.0f }, Step { -0.2f, 30.0f }, Step { 0.0f, 2.0f },
                              Step { 9.0f, 60.0f }, Step { 25.0f, 61.0f }, Step { -6.0f, 10.0f }, Step { 0.0f, 150.0f } })
    {
        view.setPitchOffset (step.cents, step.bandPixels * pixel);
        const auto live = parent.createComponentSnapshot (parent.getLocalBounds());
        // This marks the whole buffer as out of date, so the second snapshot is a full paint of
        // the same reading. It also gives the next step a complete picture to start from.
        view.repaint();
        const auto full = parent.createComponentSnapshot (parent.getLocalBounds());

        int differing = 0;
        for (int y = 0; y < full.getHeight(); ++y)
            for (int x = 0; x < full.getWidth(); ++x)
                differing += live.getPixelAt (x, y) != full.getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differing, 0) << step.cents << " cents, band " << step.bandPixels;
    }

    // The view belongs to the fixture and outlives this local parent, so it is detached before the
    // parent is destroyed.
    parent.removeChildComponent (&view);
}

TEST (TunerFacePictures, EveryFacePictureExistsWithOrWithoutTheEmbeddedOne)
{
    juce::ScopedJuceInitialiser_GUI gui;
    for (auto* name : { "smiley_png", "smiley_wide_png", "thinkingface_png", "msfphantomin_png", "msfphantomout_png",
                        "tuner_bullseye_redorange_png", "bigsharp_png", "bigflat_png" })
    {
        const auto picture = TunerFacePictures::get (name);
        // An invalid picture ends the test at once, since the checks below need its pixels.
        ASSERT_TRUE (picture.isValid()) << name;
        EXPECT_TRUE (widgettest::anyPainted (picture, picture.getBounds())) << name;
        EXPECT_TRUE (TunerFacePictures::drawStandIn (name).isValid()) << name;
        // JUCE images compare equal only when they share the same pixel data, so this shows that
        // the second call returns the kept picture and not an equal copy.
        EXPECT_EQ (TunerFacePictures::get (name), picture) << name;   // decoded or drawn once
    }
    EXPECT_FALSE (TunerFacePictures::get ("no_such_picture_png").isValid());
}
