// The practice circle laid out and painted into images with the software renderer: the face's
// place and size (tiny circles, the room the goal rings take), the accessories it wears for the
// practised activities, the allowed ones and the forced ones, the open mouth of a recording day,
// and the goal rings and the single-goal badge around it. Then the busy overlay: its timer,
// its veil and where it asks the look-and-feel to draw the spinning animation.

#include "PageTestWindow.h"

#include "app/ZVConfig.h"
#include "app/stats/StatsRecords.h"
#include "pages/stats/PracticeGoal.h"
#include "pages/stats/SessionStatsCircle.h"
#include "pages/stats/SpinnerOverlay.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <optional>

namespace
{
using Shape = SessionStatsCircle::Shape;

// Opaque and grey in all three channels, so it differs from the green face, the black mouth, the
// cyan headphones and the blue rings that the tests look for.
const juce::Colour backdrop { 0xff202020 };

/** A summary in which every activity of the circle was practised. */
StatsPeriodSummary everyActivity()
{
    // The fields not set here keep their defaults. Tests that need an idle or partly practised day
    // start from an empty summary instead and fill in single figures.
    StatsPeriodSummary data;
    data.sessions.duration = 1800.0;
    data.sessions.analysis_page_duration = 300.0;
    data.metronome.total_duration = 600.0;
    data.tones.group_count = 3;
    data.tones.duration = 240.0f;
    data.recordings.recording_count = 2;
    data.recordings.total_duration = 90.0;
    return data;
}

juce::Image paintOf (juce::Component& c)
{
    // The software image type keeps the pixels in plain memory, so reading them back does not
    // depend on the platform's renderer. The component needs a size above zero here; the 0 x 0
    // circle is laid out but not painted.
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (backdrop);
    // Paints the children as well, which brings in the two pictures. The true makes the call
    // ignore the component's own alpha, while the children's alpha still counts.
    c.paintEntireComponent (g, true);
    return image;
}

juce::Colour pixel (const juce::Image& image, juce::Point<float> p)
{
    // Rounds to the nearest pixel, so 31.69 reads row 32. A point outside the image yields
    // transparent black, which isBackdrop rejects, so a wrong coordinate cannot pass as untouched
    // backdrop.
    return image.getPixelAt (juce::roundToInt (p.x), juce::roundToInt (p.y));
}

// An exact match: a pixel that antialiasing has tinted even slightly counts as painted.
bool isBackdrop (juce::Colour c)  { return c.getARGB() == backdrop.getARGB(); }

::testing::AssertionResult near (juce::Colour actual, juce::uint32 expected, int tolerance = 12)
{
    // Each colour channel is compared by itself and alpha is left out. With the default tolerance,
    // an expected red of 0x33 (51) accepts 39 to 63.
    const juce::Colour e (expected);
    if (std::abs (actual.getRed() - e.getRed()) <= tolerance && std::abs (actual.getGreen() - e.getGreen()) <= tolerance
        && std::abs (actual.getBlue() - e.getBlue()) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "got " << actual.toDisplayString (true) << ", expected " << e.toDisplayString (true);
}

class SessionStatsCircleTest : public ::testing::Test
{
protected:
    // Declared first, so JUCE is running before the other members are built and is shut down after
    // them. The circles are locals of the test bodies and are gone before either member.
    juce::ScopedJuceInitialiser_GUI gui;
    ZVConfig config;

    std::unique_ptr<SessionStatsCircle> make (int w, int h, bool rings = false, std::optional<int> badge = {}, bool large = true)
    {
        // The size is set before any data. For 0 x 0 the size does not change, so JUCE sends no
        // resize, and the layout has to come from the setData that follows.
        auto circle = std::make_unique<SessionStatsCircle> (config, rings, badge, large);
        circle->setSize (w, h);
        return circle;
    }

    static juce::Rectangle<float> faceOf (const SessionStatsCircle& c)
    {
        // These are the bounds of the path itself, without any stroke width, so the width is twice
        // the face radius.
        return c.getShapePath (Shape::face).getBounds();
    }
};
} // namespace

TEST_F (SessionStatsCircleTest, FaceKeepsARadiusOfTwoInTinyCirclesAndIsCentred)
{
    // Elsewhere in these tests the radius is 0.3 · (shorter side − 2). A side of 3 would give 0.3
    // and a side of 0 a negative value, so all of these sizes land on the minimum of 2. The last
    // two pairs show that the shorter side decides, whichever it is.
    const struct { int w, h; } sizes[] = { { 0, 0 }, { 1, 1 }, { 3, 3 }, { 3, 40 }, { 40, 3 } };

    for (const auto& s : sizes)
    {
        auto circle = make (s.w, s.h);
        circle->setData (everyActivity());
        const auto face = faceOf (*circle);
        SCOPED_TRACE (juce::String (s.w) + " x " + juce::String (s.h));
        EXPECT_FLOAT_EQ (circle->getFaceRadius(), 2.0f);
        EXPECT_NEAR (face.getWidth(), 4.0f, 1.0e-4f);
        // The centre stays at half the component's size even where the face, 4 wide, is larger
        // than the circle that holds it.
        EXPECT_NEAR (face.getCentreX(), (float) s.w / 2.0f, 1.0e-4f);
        EXPECT_NEAR (face.getCentreY(), (float) s.h / 2.0f, 1.0e-4f);
        // The pictures keep their smallest sides too: 4 for the metronome, 4 for the microphone (1.9 r = 3.8).
        EXPECT_EQ (circle->getMetronomePicture().getWidth(), 4);
        EXPECT_EQ (circle->getMicrophonePicture().getWidth(), 4);
    }
}

TEST_F (SessionStatsCircleTest, RingsOfTheActiveGoalsShrinkTheFaceIntoTheMiddle)
{
    // The goals are in minutes while the summaries count seconds: 120 s of sound and 300 s of
    // metronome are partial progress towards 600 s each, and that is enough for a goal to be
    // active.
    config.daily_sound_goal_minutes = 10;
    config.daily_met_goal_minutes = 10;

    StatsPeriodSummary twoGoals;
    twoGoals.tones.group_count = 1;
    twoGoals.tones.duration = 120.0f;
    twoGoals.metronome.total_duration = 300.0;

    // The goals live in the shared config and not in the summary, so the recording goal set on the
    // next line applies to every row below. Rows without recording progress still count two active
    // goals.
    StatsPeriodSummary setButIdle = twoGoals;   // the recording goal is set, nothing recorded
    config.daily_record_goal_count = 2;

    StatsPeriodSummary countedWithoutLength = twoGoals;   // a recording counted, but of no length
    // The duration stays 0. The matching row expects two active goals, so the recording goal needs
    // recorded time and not just a count.
    countedWithoutLength.recordings.recording_count = 1;

    StatsPeriodSummary threeGoals = twoGoals;
    threeGoals.recordings.recording_count = 1;
    threeGoals.recordings.total_duration = 30.0;

    const struct
    {
        const char* what;
        // A reference to one of the summaries above, which have to outlive the table.
        const StatsPeriodSummary& data;
        int w, h;
        bool rings;
        std::optional<int> badge;
        // Counted from goals and progress alone: the rows without rings and with a badge still
        // expect 2, although their face is not shrunk.
        int activeGoals;
        float radius, cx, cy;
    } cases[] = {
        // d = 40: inset 35, the face fits the inner 30 x 30: r = 0.3 · 28.
        { "two goals on 100 x 100",       twoGoals,             100, 100, true,  {}, 2, 8.4f,  50.0f, 50.0f },
        { "a set goal without progress",  setButIdle,           100, 100, true,  {}, 2, 8.4f,  50.0f, 50.0f },
        { "a recording of no length",     countedWithoutLength, 100, 100, true,  {}, 2, 8.4f,  50.0f, 50.0f },
        // d = 60: inset 55, 90 x 40 left over: r = 0.3 · 38 centred at (45 + 55, 20 + 55).
        { "three goals on 200 x 150",     threeGoals,           200, 150, true,  {}, 3, 11.4f, 100.0f, 75.0f },
        // d = 60 is not below the height: no inset.
        { "three goals on 200 x 60",      threeGoals,           200, 60,  true,  {}, 3, 17.4f, 100.0f, 30.0f },
        { "no rings",                     twoGoals,             100, 100, false, {}, 2, 29.4f, 50.0f, 50.0f },
        { "a badge",                      twoGoals,             100, 100, true,  PracticeGoal::Sound, 2, 29.4f, 50.0f, 50.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto circle = make (c.w, c.h, c.rings, c.badge);
        circle->setData (c.data);
        const auto face = faceOf (*circle);
        // The numbers behind the radii: d is 20 pixels per active goal and the inset is d − 5 on
        // every side. Two goals on 100 x 100 leave 100 − 2 · 35 = 30, and 0.3 · (30 − 2) = 8.4.
        // Without an inset the same circle gives 0.3 · 98 = 29.4.
        EXPECT_EQ (circle->countActiveGoals(), c.activeGoals);
        EXPECT_NEAR (circle->getFaceRadius(), c.radius, 1.0e-4f);
        EXPECT_NEAR (face.getCentreX(), c.cx, 1.0e-4f);
        EXPECT_NEAR (face.getCentreY(), c.cy, 1.0e-4f);
    }

    // The face of the first case lies inside the inner square (35, 35, 30, 30).
    auto circle = make (100, 100, true);
    // Rings need the data to be known, so setData has to lay the face out again; the size alone
    // was set before the goals had any progress. With r = 8.4 the face spans 41.6 to 58.4.
    circle->setData (twoGoals);
    EXPECT_TRUE (juce::Rectangle<float> (35.0f, 35.0f, 30.0f, 30.0f).contains (faceOf (*circle)));
}

TEST_F (SessionStatsCircleTest, WearsTheAccessoriesOfThePractisedAndAllowedActivities)
{
    StatsPeriodSummary nothing;
    StatsPeriodSummary toneWithoutGroups;
    // Sounding time with a group count of 0. The headphones stay off, so the group count is what
    // marks the activity as practised.
    toneWithoutGroups.tones.duration = 100.0f;
    StatsPeriodSummary onlyMetronome;
    onlyMetronome.metronome.total_duration = 60.0;
    const auto all = everyActivity();

    const struct
    {
        const char* what;
        const StatsPeriodSummary& data;
        // A bit mask. As the rows show, 1 allows the headphones, 2 the metronome and 8 the
        // glasses, while 16 alone allows none of the four; 31 sets all five bits.
        int flags;
        // Forcing replaces the question whether an activity was practised, but not the mask:
        // forced with flags 2 still shows the metronome alone.
        bool forced;
        bool headphones, metronome, recording, glasses;
    } cases[] = {
        { "every activity",                 all,               31, false, true,  true,  true,  true },
        { "every activity, flags 16",       all,               16, false, false, false, false, false },
        { "every activity, flags 0",        all,               0,  false, false, false, false, false },
        { "every activity, sound and glasses only", all,       1 | 8, false, true, false, false, true },
        { "nothing practised",              nothing,           31, false, false, false, false, false },
        { "nothing practised, forced",      nothing,           31, true,  true,  true,  true,  true },
        { "forced, flags 16",               nothing,           16, true,  false, false, false, false },
        { "forced, metronome only",         nothing,           2,  true,  false, true,  false, false },
        { "tones of no group",              toneWithoutGroups, 31, false, false, false, false, false },
        { "the metronome alone",            onlyMetronome,     31, false, false, true,  false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto circle = make (120, 120);
        // The mask comes before setData because it takes effect with the next layout, and setData
        // performs one.
        circle->setAccessoryFlags (c.flags);
        circle->setForcedAccessories (c.forced);
        circle->setData (c.data);

        EXPECT_TRUE (circle->isShapeVisible (Shape::face));
        EXPECT_TRUE (circle->isShapeVisible (Shape::eyes));
        EXPECT_EQ (circle->isShapeVisible (Shape::headphones), c.headphones);
        EXPECT_EQ (circle->isShapeVisible (Shape::glasses), c.glasses);
        // One state drives three things: recording opens the mouth, takes away the smile and shows
        // the microphone. Mouth and smile exclude each other.
        EXPECT_EQ (circle->isShapeVisible (Shape::openMouth), c.recording);
        EXPECT_EQ (circle->isShapeVisible (Shape::smile), ! c.recording);
        // The exact comparison holds because JUCE keeps a component's alpha in 256 steps, and both
        // ends, 0 and 1, come back unchanged.
        EXPECT_EQ (circle->getMetronomePicture().getAlpha(), c.metronome ? 1.0f : 0.0f);
        EXPECT_EQ (circle->getMicrophonePicture().getAlpha(), c.recording ? 1.0f : 0.0f);
        // The pictures stay children in every state; only their alpha tells.
        EXPECT_TRUE (circle->getMetronomePicture().isVisible());
        EXPECT_TRUE (circle->getMicrophonePicture().isVisible());
    }
}

TEST_F (SessionStatsCircleTest, AccessoriesFollowTheFlagsOnTheNextLayout)
{
    auto circle = make (120, 120);
    circle->setData (everyActivity());
    ASSERT_TRUE (circle->isShapeVisible (Shape::headphones));

    // The setter stores the mask without laying out. Callers that change it after setData must
    // call updateLayout themselves, or the old accessories stay on.
    circle->setAccessoryFlags (SessionStatsCircle::noAccessory);
    EXPECT_TRUE (circle->isShapeVisible (Shape::headphones)) << "the flags count from the next layout";
    circle->updateLayout();
    EXPECT_FALSE (circle->isShapeVisible (Shape::headphones));
    // The data still holds recordings; the smile returns because the mask no longer allows the
    // recording accessory.
    EXPECT_TRUE (circle->isShapeVisible (Shape::smile));
}

TEST_F (SessionStatsCircleTest, PaintsTheFaceAndEachAccessoryInItsColour)
{
    auto circle = make (200, 200);
    // Repeats the layout's own arithmetic for a 200-pixel circle without rings: r = 59.4, so the
    // face reaches from 40.6 to 159.4 and the eyes lie at a height of 80.2.
    const float r = 0.3f * 198.0f, cx = 100.0f, cy = 100.0f, eyeY = cy - r / 3.0f;

    // The same circle with the same data is painted twice, so the two images differ only by what
    // the accessories add or change.
    circle->setAccessoryFlags (SessionStatsCircle::noAccessory);
    circle->setData (everyActivity());
    const auto plain = paintOf (*circle);

    circle->setAccessoryFlags (SessionStatsCircle::allAccessories);
    circle->updateLayout();
    const auto dressed = paintOf (*circle);

    // The plain face: green, black eyes, a smile below the middle and a closed mouth above it.
    EXPECT_TRUE (near (pixel (plain, { cx, cy }), 0xff33ff33));
    // The left eye's centre, a third of the radius to the left of and above the middle.
    EXPECT_TRUE (near (pixel (plain, { cx - r / 3.0f, eyeY }), 0xff000000));
    EXPECT_TRUE (near (pixel (plain, { cx, cy + 0.6f * r }), 0xff000000)) << "the smile's lowest point";
    // Between the two pictures, which cover most of the lower half.
    EXPECT_TRUE (near (pixel (plain, { cx + 4.5f, cy + 0.4f * r }), 0xff33ff33));
    // Height 31.69, about 9 pixels above the top of the face. The dressed image is read at the
    // same point and must show the headband there.
    EXPECT_TRUE (isBackdrop (pixel (plain, { cx, cy - 1.15f * r })));
    // Towards the corner, well outside the face: the circle does not fill its own background.
    EXPECT_TRUE (isBackdrop (pixel (plain, { 186.0f, 186.0f })));

    // Dressed: the open mouth, the headphones' band over the head, the glasses' bridge between
    // the eyes and their arms beside the lenses, the metronome below right and the microphone below left.
    EXPECT_TRUE (near (pixel (dressed, { cx + 4.5f, cy + 0.4f * r }), 0xff000000)) << "the open mouth";
    EXPECT_TRUE (near (pixel (dressed, { cx, cy - 1.15f * r }), 0xff00ffff)) << "the headband";
    // The cup's sample lies 1.14 r + 0.3 r = 85.5 pixels from the middle, at x = 14.5, far beyond
    // the face's edge at 40.6.
    EXPECT_TRUE (near (pixel (dressed, { cx - 1.14f * r - 0.3f * r, cy - 0.15f * r }), 0xff00ffff)) << "the left ear cup";
    EXPECT_TRUE (near (pixel (dressed, { cx + 1.14f * r + 0.3f * r, cy - 0.15f * r }), 0xff00ffff)) << "the right ear cup";
    EXPECT_TRUE (near (pixel (dressed, { cx, eyeY }), 0xffa622ff)) << "the bridge";
    // At eye height the face reaches about 56 pixels to each side and this point lies 53.5 out, so
    // it is still on the face and would be green without the glasses.
    EXPECT_TRUE (near (pixel (dressed, { cx + 0.9f * r, eyeY }), 0xffa622ff)) << "the right arm";
    EXPECT_TRUE (near (pixel (dressed, { cx - 0.9f * r, eyeY }), 0xffa622ff)) << "the left arm";

    const auto differs = [&] (juce::Rectangle<int> area)
    {
        // Counts the pixels that differ between the two images. A child's bounds are in the
        // circle's coordinates, which are also the image's, so they can be used as they are.
        int changed = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                changed += plain.getPixelAt (x, y) != dressed.getPixelAt (x, y) ? 1 : 0;
        return changed;
    };
    const auto metronomeArea = circle->getMetronomePicture().getBounds();
    const auto microphoneArea = circle->getMicrophonePicture().getBounds();
    // Asks only that more than a tenth of each picture's area changed, so the check does not hang
    // on the exact pixels of the pictures.
    EXPECT_GT (differs (metronomeArea), metronomeArea.getWidth() * metronomeArea.getHeight() / 10);
    EXPECT_GT (differs (microphoneArea), microphoneArea.getWidth() * microphoneArea.getHeight() / 10);
}

TEST_F (SessionStatsCircleTest, DrawsTheGoalRingsOutsideTheFaceAndTheBadgeAtItsRadius)
{
    config.daily_met_goal_minutes = 10;
    StatsPeriodSummary data;
    data.metronome.total_duration = 600.0;   // the goal met: a whole ring

    // High blue with low red tells the ring from the backdrop (32 in each channel), the green face
    // (blue 51) and the white of the icon, whose red is high.
    const auto isRing = [] (juce::Colour c) { return c.getBlue() > 200 && c.getRed() < 100; };

    // Without a badge: one active goal (d = 20) insets the 200-pixel circle by 15, r = 0.3 · 168;
    // the ring's centre line lies 0.5 · 2r + 0.5 · 16 + 2 from the centre.
    const float r = 0.3f * 168.0f, ringRadius = r + 8.0f + 2.0f;

    for (const bool rings : { true, false })
    {
        SCOPED_TRACE (rings ? "rings" : "no rings");
        auto circle = make (200, 200, rings);
        // The data holds metronome time, so the metronome picture would be worn by default and
        // could cover sampled pixels.
        circle->setAccessoryFlags (SessionStatsCircle::noAccessory);
        circle->setData (data);
        // Stops here if the face has another size, since the ring samples below are computed from
        // it.
        ASSERT_NEAR (circle->getFaceRadius(), rings ? r : 0.3f * 198.0f, 1.0e-4f);
        const auto image = paintOf (*circle);

        // Radians clockwise from 12 o'clock, hence sine for x and minus cosine for y. The four
        // values fall near 1, 3, 6 and 9 o'clock.
        for (const float angle : { 0.5f, 1.6f, 3.1f, 4.7f })
        {
            const auto c = pixel (image, { 100.0f + ringRadius * std::sin (angle), 100.0f - ringRadius * std::cos (angle) });
            EXPECT_EQ (isRing (c), rings) << angle << ": " << c.toDisplayString (true);
        }
        // 72.4 from the centre, 4 pixels past the ring's outer edge.
        EXPECT_TRUE (isBackdrop (pixel (image, { 100.0f + ringRadius + 12.0f, 100.0f }))) << "nothing beyond the ring";
    }

    // The metronome goal half met: its badge covers the right half at radius 50 (16 wide, with
    // the goal's icon at 12 o'clock) when large, at 28 (10 wide, no icon) when small. The
    // circles are small enough for the face to stay inside the badge.
    data.metronome.total_duration = 300.0;
    const struct { bool large; int side; float radius; } badges[] = { { true, 130, 50.0f }, { false, 70, 28.0f } };

    for (const auto& b : badges)
    {
        SCOPED_TRACE (b.large ? "large badge" : "small badge");
        // The badge takes no inset, so the face is 0.3 · 128 = 38.4 in the large circle and 0.3 ·
        // 68 = 20.4 in the small one.
        auto circle = make (b.side, b.side, true, PracticeGoal::Metronome, b.large);
        circle->setAccessoryFlags (SessionStatsCircle::noAccessory);
        circle->setData (data);
        const float c = (float) b.side / 2.0f;
        // The right side is the badge's inner edge, its radius less half its width: 42 when large,
        // 23 when small. With one pixel of margin the face reaches 39.4 and 21.4, so the samples
        // on the badge cannot hit it.
        ASSERT_LT (circle->getFaceRadius() + 1.0f, b.radius - (b.large ? 8.0f : 5.0f));
        const auto image = paintOf (*circle);

        EXPECT_TRUE (isRing (pixel (image, { c + b.radius, c }))) << "3 o'clock";
        // 0.7 stands in for the sine of 45 degrees. The point lies 0.99 of the radius from the
        // centre, well inside the ring's width.
        EXPECT_TRUE (isRing (pixel (image, { c + 0.7f * b.radius, c + 0.7f * b.radius }))) << "half past four";
        EXPECT_TRUE (isBackdrop (pixel (image, { c - b.radius, c }))) << "9 o'clock";
        EXPECT_TRUE (isBackdrop (pixel (image, { c - 0.7f * b.radius, c + 0.7f * b.radius }))) << "half past seven";

        // Counts bright red values in a square of 15 pixels around 12 o'clock. Ring, backdrop and
        // face all have little red, so only the icon's white can add to it.
        int whiteAtTheTop = 0;
        for (int y = (int) (c - b.radius - 7.0f); y <= (int) (c - b.radius + 7.0f); ++y)
            for (int x = (int) (c - 7.0f); x <= (int) (c + 7.0f); ++x)
                whiteAtTheTop += image.getPixelAt (x, y).getRed() > 200 ? 1 : 0;
        if (b.large)
            EXPECT_GT (whiteAtTheTop, 5) << "the metronome icon on the ring";
        else
            EXPECT_EQ (whiteAtTheTop, 0);
    }

    // A badge whose circle does not show rings stays undrawn.
    auto unshown = make (130, 130, false, PracticeGoal::Metronome, true);
    unshown->setData (data);
    // This is 3 o'clock at radius 50, where the large badge above did show its ring. The face,
    // 38.4 in radius, does not reach it.
    EXPECT_TRUE (isBackdrop (pixel (paintOf (*unshown), { 115.0f, 65.0f })));
}

TEST_F (SessionStatsCircleTest, TheTwoPicturesAreDecodedOnceForEveryCircle)
{
    auto first = make (100, 100);
    // Differs from the first in size, rings, badge and badge size, so none of these may lead to a
    // separate decoding.
    auto second = make (60, 60, true, PracticeGoal::Recording, false);

    // Checked first because two null images also compare equal, and the comparisons below would
    // then pass without any picture.
    ASSERT_TRUE (first->getMetronomePicture().getImage().isValid());
    ASSERT_TRUE (first->getMicrophonePicture().getImage().isValid());
    // Comparing JUCE images compares the shared pixel data they refer to, not their contents. Two
    // separate decodings of the same picture would be unequal here.
    EXPECT_EQ (first->getMetronomePicture().getImage(), second->getMetronomePicture().getImage());
    EXPECT_EQ (first->getMicrophonePicture().getImage(), second->getMicrophonePicture().getImage());
}

// ---------------------------------------------------------------------------------------------

namespace
{
/** Counts the overlay's paints. */
struct CountingSpinner final : SpinnerOverlay
{
    void paint (juce::Graphics& g) override
    {
        // Counts and then paints as usual, so the overlay under test behaves as it would without
        // the counter.
        ++paints;
        SpinnerOverlay::paint (g);
    }

    int paints = 0;
};

/** Notes where the overlay asks for the wait animation. */
struct SpinnerProbe final : juce::LookAndFeel_V4
{
    void drawSpinningWaitAnimation (juce::Graphics& g, const juce::Colour& colour, int x, int y, int w, int h) override
    {
        ++calls;
        asked = { x, y, w, h };
        askedColour = colour;
        // Passes the request on to the standard look, so the spokes are really drawn and the pixel
        // checks have something to find.
        LookAndFeel_V4::drawSpinningWaitAnimation (g, colour, x, y, w, h);
    }

    int calls = 0;
    juce::Rectangle<int> asked;
    juce::Colour askedColour;
};
} // namespace

TEST (SpinnerOverlay, RunsItsTimerOnlyWhileVisible)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component host;
    host.setSize (200, 120);
    CountingSpinner spinner;
    spinner.setBounds (host.getLocalBounds());
    EXPECT_FALSE (spinner.isVisible());
    EXPECT_FALSE (spinner.isAnimating()) << "hidden from the start";

    // Unlike addAndMakeVisible, this leaves the overlay hidden.
    host.addChildComponent (spinner);
    pagetest::TestWindow window (host);
    // Gives the window time to paint itself; none of those paints may reach the hidden overlay.
    pagetest::pump (60);
    EXPECT_EQ (spinner.paints, 0);

    spinner.setVisible (true);
    // Read before any message is pumped, so the timer must start within setVisible and not with a
    // later paint.
    EXPECT_TRUE (spinner.isAnimating()) << "started by the showing itself";
    // Repaints keep coming while nothing else happens on the window.
    EXPECT_TRUE (pagetest::pumpUntil ([&] { return spinner.paints >= 4; }, 10000));

    spinner.setVisible (false);
    EXPECT_FALSE (spinner.isAnimating());
    spinner.setVisible (true);
    // JUCE ignores a call that changes nothing, so the second one neither restarts nor stops the
    // timer.
    spinner.setVisible (true);
    EXPECT_TRUE (spinner.isAnimating());
    // Hiding the parent leaves the child's own visible flag as it was, and it is that flag which
    // the timer follows.
    host.setVisible (false);
    EXPECT_TRUE (spinner.isAnimating()) << "its own visibility counts, not its parent's";
    spinner.setVisible (false);
    spinner.setVisible (true);
    EXPECT_TRUE (spinner.isAnimating()) << "shown inside a hidden parent";
    host.setVisible (true);
    spinner.setVisible (false);
    EXPECT_FALSE (spinner.isAnimating());
}

TEST (SpinnerOverlay, VeilsItsAreaAndSpinsInTheMiddleWithTheInheritedLook)
{
    juce::ScopedJuceInitialiser_GUI gui;
    SpinnerProbe look;
    juce::Component parent;
    // Set on the parent only, so the overlay has to find it through its parent chain.
    parent.setLookAndFeel (&look);
    // Odd on purpose of the rounding check: 101 / 2 is 50 and 61 / 2 is 30, which puts the
    // 40-pixel square at (30, 10).
    parent.setSize (101, 61);
    SpinnerOverlay spinner;
    spinner.setBounds (parent.getLocalBounds());
    parent.addAndMakeVisible (spinner);

    juce::Image image (juce::Image::ARGB, 101, 61, true, juce::SoftwareImageType());
    {
        // No window is involved: the overlay is painted straight into the image, and the context
        // ends before the pixels are read.
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff808080));
        spinner.paintEntireComponent (g, true);
    }
    parent.setLookAndFeel (nullptr);

    ASSERT_EQ (look.calls, 1);
    EXPECT_EQ (look.asked, juce::Rectangle<int> (30, 10, 40, 40)) << "(101 / 2 - 20, 61 / 2 - 20), integer halves";
    EXPECT_EQ (look.askedColour, juce::Colours::white);

    // Black at alpha 38 over grey 128: 128 · (1 − 38 / 255) ≈ 109.
    for (const auto p : { juce::Point<int> (0, 0), juce::Point<int> (100, 60), juce::Point<int> (15, 30) })
        EXPECT_NEAR (image.getPixelAt (p.x, p.y).getRed(), 109, 1) << p.toString();

    // The veiled grey is about 109, so a value above 160 can only come from the white spokes. None
    // may lie outside the square the look was given.
    int brightInside = 0, brightOutside = 0;
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 101; ++x)
            if (image.getPixelAt (x, y).getRed() > 160)
                ++(look.asked.contains (x, y) ? brightInside : brightOutside);
    EXPECT_GT (brightInside, 20) << "white spokes in the square";
    EXPECT_EQ (brightOutside, 0);
}
