// The daily goal rings painted into images with the software renderer: how far each goal has
// come, where its ring lies, its colours along and past a full turn, the shadowed overlap of a
// ring that closes, the icon at 12 o'clock and the rings left out; and the rings of one day
// read from a real statistics database that also holds a generated year of practice.

#include "SessionStoreFixture.h"
#include "support/TestScratch.h"

#include "app/ZVConfig.h"
#include "app/stats/StatsManager.h"
#include "app/stats/StatsRecords.h"
#include "pages/stats/GoalArcs.h"
#include "pages/stats/PracticeGoal.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float pi = juce::MathConstants<float>::pi;

const char* goalName (int goal)
{
    static const char* names[] = { "Total", "Metronome", "Sound", "Recording", "Analysis" };
    return PracticeGoal::isValid (goal) ? names[goal] : "invalid";
}

struct Rgb
{
    int r, g, b;
};

Rgb rgbOf (juce::Colour c)  { return { c.getRed(), c.getGreen(), c.getBlue() }; }

/** A ring's colour at 3 o'clock: the topmost segment there starts a little past a quarter turn. */
juce::Colour quarterColour (int goal)
{
    return goalArcStartColour (goal).interpolatedWith (goalArcEndColour (goal), 0.26f);
}

::testing::AssertionResult near (juce::Colour actual, Rgb expected, int tolerance)
{
    const int dr = std::abs (actual.getRed() - expected.r);
    const int dg = std::abs (actual.getGreen() - expected.g);
    const int db = std::abs (actual.getBlue() - expected.b);

    if (dr <= tolerance && dg <= tolerance && db <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "got " << actual.toDisplayString (true) << ", expected about ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

/** A fresh configuration and period summary, and images of the rings painted over a dark grey
    around a centre at (240, 240). With the sizes used here (an inner circle of 200 pixels,
    rings 20 wide) the first ring's centre line lies at 0.5·200 + 0.5·20 + 2 = 112. */
class GoalRings : public ::testing::Test
{
protected:
    static constexpr int side = 480;
    static constexpr float firstRadius = 112.0f;
    static constexpr float ringWidth = 20.0f;
    const GoalArcSizes sizes { 200.0f, ringWidth };
    const juce::Point<float> centre { 240.0f, 240.0f };
    const juce::Colour background { 0xff303030 };

    template <typename Draw>
    juce::Image paint (Draw&& draw) const
    {
        juce::Image image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            g.fillAll (background);
            draw (g);
        }
        return image;
    }

    juce::Image paintRings() const
    {
        return paint ([this] (juce::Graphics& g) { drawGoalArcs (sizes, g, summary, config, centre); });
    }

    /** The pixel under the point at that angle (clockwise from 12 o'clock) and radius. */
    juce::Colour at (const juce::Image& image, float angle, float radius) const
    {
        const auto p = centre + juce::Point<float> (radius * std::sin (angle), -radius * std::cos (angle));
        return image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y));
    }

    /** Sets the goal and the practice that reaches that fraction of it: 60, 10, 20 and 30
        minutes for Total, Metronome, Sound and Analysis, 4 recordings for Recording (so its
        fraction goes in quarters). */
    void reach (int goal, float fraction)
    {
        switch (goal)
        {
            case PracticeGoal::Total:      config.daily_goal_minutes_new = 60;      summary.sessions.duration = fraction * 3600.0; break;
            case PracticeGoal::Metronome:  config.daily_met_goal_minutes = 10;      summary.metronome.total_duration = fraction * 600.0; break;
            case PracticeGoal::Sound:      config.daily_sound_goal_minutes = 20;    summary.tones.duration = fraction * 1200.0f; break;
            case PracticeGoal::Analysis:   config.daily_analysis_goal_minutes = 30; summary.sessions.analysis_page_duration = fraction * 1800.0; break;
            case PracticeGoal::Recording:
                config.daily_record_goal_count = 4;
                summary.recordings.recording_count = (int) std::lround (fraction * 4.0f);
                summary.recordings.total_duration = 3600.0;
                break;
            default: break;
        }
    }

    /** A valid descriptor of the goal at the first radius. */
    GoalArc arcFor (int goal, float width = ringWidth, bool showIcon = false) const
    {
        GoalArc arc;
        initGoalArc (arc, goal, firstRadius, width, showIcon);
        arc.valid = true;
        return arc;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    ZVConfig config;
    StatsPeriodSummary summary;
};

/** Every pixel of an image, row by row, read through one bitmap view. */
std::vector<juce::Colour> pixelsOf (const juce::Image& image)
{
    std::vector<juce::Colour> pixels;
    pixels.reserve ((size_t) (image.getWidth() * image.getHeight()));
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            pixels.push_back (data.getPixelColour (x, y));

    return pixels;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    return pixelsOf (a) == pixelsOf (b);
}

/** The pixels where two images differ by more than tolerance in a channel. */
std::vector<juce::Point<int>> differences (const juce::Image& a, const juce::Image& b, int tolerance = 0)
{
    const auto pa = pixelsOf (a), pb = pixelsOf (b);
    std::vector<juce::Point<int>> found;

    for (size_t i = 0; i < pa.size(); ++i)
    {
        const auto p = pa[i], q = pb[i];
        if (std::abs (p.getRed() - q.getRed()) > tolerance || std::abs (p.getGreen() - q.getGreen()) > tolerance
            || std::abs (p.getBlue() - q.getBlue()) > tolerance)
            found.push_back ({ (int) i % a.getWidth(), (int) i / a.getWidth() });
    }

    return found;
}
} // namespace

//==============================================================================
TEST_F (GoalRings, EachGoalReadsItsOwnSettingAndPractisedAmount)
{
    // Every amount differs, so a goal reading another's figure gets another fraction.
    summary.sessions.duration = 1800.0;
    summary.sessions.analysis_page_duration = 90.0;
    summary.metronome.total_duration = 600.0;
    summary.tones.duration = 300.0f;
    summary.recordings.recording_count = 3;
    summary.recordings.total_duration = 5000.0;   // a recording's length does not count

    config.daily_goal_minutes_new = 60;
    config.daily_met_goal_minutes = 5;
    config.daily_sound_goal_minutes = 20;
    config.daily_record_goal_count = 4;
    config.daily_analysis_goal_minutes = 3;

    const struct { int goal; float fraction; } cases[] = {
        { PracticeGoal::Total, 0.5f },       // 1800 s of 60 min
        { PracticeGoal::Metronome, 2.0f },   // exceeded: not limited to 1
        { PracticeGoal::Sound, 0.25f },
        { PracticeGoal::Recording, 0.75f },  // 3 of 4 recordings
        { PracticeGoal::Analysis, 0.5f },
        { -1, -1.0f }, { 5, -1.0f }, { 99, -1.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (goalFraction (c.goal, summary, config), c.fraction) << goalName (c.goal) << " " << c.goal;
}

TEST_F (GoalRings, AGoalNotSetHasNoFractionAndNoRing)
{
    for (const int goal : { 0, 1, 2, 3, 4 })
        for (const int setting : { 0, -5 })
        {
            SCOPED_TRACE (std::string (goalName (goal)) + " set to " + std::to_string (setting));
            config = ZVConfig();
            summary = {};
            reach (goal, 0.5f);
            config.daily_goal_minutes_new = config.daily_met_goal_minutes = config.daily_sound_goal_minutes
                = config.daily_record_goal_count = config.daily_analysis_goal_minutes = setting;

            EXPECT_FLOAT_EQ (goalFraction (goal, summary, config), -1.0f);
            bool drawn = true;
            const auto image = paint ([&] (juce::Graphics& g) { drawn = drawActivityGoalArc (sizes, g, goal, firstRadius, summary, config, centre); });
            EXPECT_FALSE (drawn);
            EXPECT_TRUE (samePixels (image, paint ([] (juce::Graphics&) {})));
            EXPECT_TRUE (samePixels (paintRings(), paint ([] (juce::Graphics&) {})));
        }
}

TEST_F (GoalRings, OnlyValidDescriptorsOfGoalsWithProgressDraw)
{
    const auto blank = paint ([] (juce::Graphics&) {});
    reach (PracticeGoal::Metronome, 0.5f);

    auto arc = arcFor (PracticeGoal::Metronome, ringWidth, true);
    arc.valid = false;
    EXPECT_TRUE (samePixels (paint ([&] (juce::Graphics& g) { arc.draw (g, summary, config, centre); }), blank));

    // Set, but nothing practised yet.
    summary.metronome.total_duration = 0.0;
    EXPECT_TRUE (samePixels (paint ([&] (juce::Graphics& g) { arcFor (PracticeGoal::Metronome).draw (g, summary, config, centre); }), blank));
    EXPECT_TRUE (samePixels (paintRings(), blank));

    // No goal: nothing, even with every goal set and reached.
    for (const int goal : { 0, 1, 2, 3, 4 })
        reach (goal, 0.5f);
    for (const int invalid : { -1, 5 })
    {
        bool drawn = true;
        const auto image = paint ([&] (juce::Graphics& g) { drawn = drawActivityGoalArc (sizes, g, invalid, firstRadius, summary, config, centre); });
        EXPECT_FALSE (drawn) << invalid;
        EXPECT_TRUE (samePixels (image, blank)) << invalid;
        EXPECT_TRUE (samePixels (paint ([&] (juce::Graphics& g) { arcFor (invalid).draw (g, summary, config, centre); }), blank)) << invalid;
    }
}

TEST_F (GoalRings, ActivitiesWithProgressLeaveTotalOut)
{
    const struct { const char* what; std::vector<int> reached; int count; } cases[] = {
        { "nothing", {}, 0 },
        { "only the total", { PracticeGoal::Total }, 0 },
        { "sound and recording", { PracticeGoal::Sound, PracticeGoal::Recording }, 2 },
        { "metronome, analysis and the total", { PracticeGoal::Metronome, PracticeGoal::Analysis, PracticeGoal::Total }, 2 },
        { "every goal", { 0, 1, 2, 3, 4 }, 4 },
    };
    for (const auto& c : cases)
    {
        config = ZVConfig();
        summary = {};
        for (const int goal : { 0, 1, 2, 3, 4 })
            reach (goal, 0.0f);   // set, but nothing done
        for (const int goal : c.reached)
            reach (goal, 0.25f);
        EXPECT_EQ (countActivitiesWithProgress (summary, config), c.count) << c.what;
    }
}

TEST (GoalLooks, ColoursAndIconsOfEachGoal)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const struct { int goal; juce::uint32 start, end; int iconWidth, iconHeight; } cases[] = {
        { PracticeGoal::Total,     0xfffff000, 0xffefff2e, 100, 120 },
        { PracticeGoal::Metronome, 0xff104dff, 0xff3a84ff, 76, 76 },
        { PracticeGoal::Sound,     0xff3a84ff, 0xff00ffff, 52, 52 },
        { PracticeGoal::Recording, 0xffff0000, 0xffff5300, 28, 50 },
        { PracticeGoal::Analysis,  0xff5800ff, 0xffa622ff, 40, 22 },
        // No goal: the total's colours, no icon.
        { -1, 0xfffff000, 0xffefff2e, 0, 0 },
        { 5,  0xfffff000, 0xffefff2e, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.goal);
        EXPECT_EQ (goalArcStartColour (c.goal).getARGB(), c.start);
        EXPECT_EQ (goalArcEndColour (c.goal).getARGB(), c.end);

        const auto icon = activityIcon (c.goal);
        EXPECT_EQ (icon.isValid(), c.iconWidth > 0);
        EXPECT_EQ (icon.getWidth(), c.iconWidth);
        EXPECT_EQ (icon.getHeight(), c.iconHeight);
        // Decoded once: a second look gets the same pixels from the cache.
        if (icon.isValid())
        {
            EXPECT_TRUE (activityIcon (c.goal) == icon);
        }
    }
}

//==============================================================================
TEST_F (GoalRings, AMetronomeGoalHalfReachedRunsFromTwelveToSixOClock)
{
    reach (PracticeGoal::Metronome, 0.5f);
    const auto image = paintRings();
    const float r = firstRadius, halfWidth = ringWidth * 0.5f;

    // Right half covered across the ring's width, left half and outside untouched.
    for (const float angle : { 0.3f, pi * 0.5f, pi - 0.05f })
    {
        SCOPED_TRACE (angle);
        for (const float radius : { r - halfWidth + 1.5f, r, r + halfWidth - 1.5f })
            EXPECT_NE (at (image, angle, radius), background) << radius;
        EXPECT_EQ (at (image, angle, r - halfWidth - 2.0f), background);
        EXPECT_EQ (at (image, angle, r + halfWidth + 2.0f), background);
    }
    for (const float angle : { pi + 0.15f, pi * 1.5f, twoPi - 0.3f })
        EXPECT_EQ (at (image, angle, r), background) << angle;

    // From the start colour to the middle between start and end colours.
    EXPECT_TRUE (near (at (image, 0.3f, r), { 0x10, 0x4d, 0xff }, 5));
    EXPECT_TRUE (near (at (image, pi * 0.5f, r), { 0x1b, 0x5b, 0xff }, 3));
    EXPECT_TRUE (near (at (image, pi - 0.15f, r), { 0x25, 0x68, 0xff }, 3));
}

TEST_F (GoalRings, ARecordingGoalCountsRecordingsNotTheirLength)
{
    config.daily_record_goal_count = 2;
    summary.recordings.total_duration = 7200.0;

    const struct { int recordings; bool leftHalf; } cases[] = { { 1, false }, { 2, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.recordings);
        summary.recordings.recording_count = c.recordings;
        const auto image = paintRings();
        EXPECT_NE (at (image, pi * 0.5f, firstRadius), background);
        EXPECT_NE (at (image, pi - 0.05f, firstRadius), background);
        EXPECT_EQ (at (image, pi * 1.5f, firstRadius) != background, c.leftHalf);
        EXPECT_EQ (at (image, twoPi - 0.3f, firstRadius) != background, c.leftHalf);
        EXPECT_TRUE (near (at (image, pi * 0.5f, firstRadius), { 0xff, 0x16, 0x00 }, 3));
    }
}

TEST_F (GoalRings, RingsLieFromSoundOutToTotalAndAbsentGoalsTakeNoSpace)
{
    const struct { const char* what; std::vector<int> reached, insideOut; } cases[] = {
        { "every goal", { 0, 1, 2, 3, 4 },
          { PracticeGoal::Sound, PracticeGoal::Recording, PracticeGoal::Metronome, PracticeGoal::Analysis, PracticeGoal::Total } },
        { "sound and analysis", { PracticeGoal::Analysis, PracticeGoal::Sound }, { PracticeGoal::Sound, PracticeGoal::Analysis } },
        { "recording and the total", { PracticeGoal::Total, PracticeGoal::Recording }, { PracticeGoal::Recording, PracticeGoal::Total } },
        { "only the total", { PracticeGoal::Total }, { PracticeGoal::Total } },
        { "only metronome", { PracticeGoal::Metronome }, { PracticeGoal::Metronome } },
    };

    auto nearestGoal = [&] (juce::Colour c)
    {
        int best = -1, bestDistance = 1 << 30;
        for (const int goal : { 0, 1, 2, 3, 4 })
        {
            const auto q = quarterColour (goal);
            const int d = std::abs (q.getRed() - c.getRed()) + std::abs (q.getGreen() - c.getGreen()) + std::abs (q.getBlue() - c.getBlue());
            if (d < bestDistance)
                best = goal, bestDistance = d;
        }
        return bestDistance < 12 ? best : -1;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        config = ZVConfig();
        summary = {};
        for (const int goal : { 0, 1, 2, 3, 4 })
            reach (goal, 0.0f);
        for (const int goal : c.reached)
            reach (goal, 0.5f);

        const auto image = paintRings();
        const float step = ringWidth + 2.0f, quarter = pi * 0.5f;
        float radius = firstRadius;

        EXPECT_EQ (at (image, quarter, radius - ringWidth * 0.5f - 1.0f), background);
        for (const int goal : c.insideOut)
        {
            EXPECT_EQ (nearestGoal (at (image, quarter, radius)), goal) << goalName (goal) << " at " << radius;
            EXPECT_EQ (nearestGoal (at (image, quarter, radius - ringWidth * 0.5f + 1.0f)), goal) << goalName (goal);
            EXPECT_EQ (nearestGoal (at (image, quarter, radius + ringWidth * 0.5f - 1.0f)), goal) << goalName (goal);
            // The gap of 2 pixels outside each ring.
            EXPECT_EQ (at (image, quarter, radius + ringWidth * 0.5f + 1.0f), background) << goalName (goal);
            radius += step;
        }
        EXPECT_EQ (at (image, quarter, radius - ringWidth * 0.5f + 1.0f), background) << "beyond the last ring";
    }
}

//==============================================================================
TEST_F (GoalRings, ARingThatClosesIsDrawnOverAFadingShadow)
{
    // Below (2π - 0.3) / 2π ≈ 0.9523 a ring is one gradient arc; above, its last stretch is drawn
    // again over a shadow 2 pixels wider, which darkens the pixels just outside the ring there.
    const struct { float fraction; bool overlap; } cases[] = {
        { 0.5f, false }, { 0.95f, false }, { 0.96f, true }, { 1.0f, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fraction);
        reach (PracticeGoal::Metronome, c.fraction);
        const auto arc = arcFor (PracticeGoal::Metronome);
        const float f = c.fraction * twoPi;
        const auto drawn = paint ([&] (juce::Graphics& g) { arc.draw (g, summary, config, centre); });
        const auto plain = paint ([&] (juce::Graphics& g) { arc.drawGradientArc (g, centre, 0.0f, f); });

        if (! c.overlap)
        {
            EXPECT_TRUE (samePixels (drawn, plain));
            continue;
        }

        int darkerOutside = 0;
        for (const auto& p : differences (drawn, plain, 2))
        {
            const auto offset = p.toFloat() + juce::Point<float> (0.5f, 0.5f) - centre;
            const float angle = std::fmod (std::atan2 (offset.x, -offset.y) + twoPi, twoPi);
            float fromEnd = std::abs (angle - std::fmod (f, twoPi));
            fromEnd = juce::jmin (fromEnd, twoPi - fromEnd);
            EXPECT_LT (fromEnd, 0.35f) << "a change far from the ring's end at " << p.toString();

            const auto a = drawn.getPixelAt (p.x, p.y), b = plain.getPixelAt (p.x, p.y);
            if (offset.getDistanceFromOrigin() > firstRadius + ringWidth * 0.5f
                && a.getRed() + a.getGreen() + a.getBlue() < b.getRed() + b.getGreen() + b.getBlue())
                ++darkerOutside;
        }
        EXPECT_GT (darkerOutside, 20);
        // The ring's end itself is drawn on top of the shadow, in the ring's colour.
        EXPECT_TRUE (near (at (drawn, f - 0.1f, firstRadius), { 0x38, 0x81, 0xff }, 3));
    }
}

TEST_F (GoalRings, PastAFullTurnTheColoursMoveBeyondTheEndColour)
{
    // At 1.5 (f = 3π) the ring starts at π - 0.5 and runs on for a turn and a half: at 3 o'clock
    // it shows its colour at 2π + π/2, where t is about 1.26; channels stop at 0 and 255.
    const struct { int goal; Rgb at3; } cases[] = {
        { PracticeGoal::Metronome, { 69, 146, 255 } },   // past 0x3a84ff both ways
        { PracticeGoal::Sound,     { 0, 255, 255 } },    // red and green held at the limits
        { PracticeGoal::Recording, { 255, 105, 0 } },
        { PracticeGoal::Analysis,  { 186, 43, 255 } },
        { PracticeGoal::Total,     { 235, 255, 58 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (goalName (c.goal));
        config = ZVConfig();
        summary = {};
        reach (c.goal, 1.5f);
        const auto image = paint ([&] (juce::Graphics& g) { arcFor (c.goal).draw (g, summary, config, centre); });

        for (const float angle : { 0.2f, pi * 0.5f, pi, pi * 1.5f, twoPi - 0.2f })
            EXPECT_NE (at (image, angle, firstRadius), background) << angle;
        EXPECT_TRUE (near (at (image, pi * 0.5f, firstRadius), c.at3, 3));
    }
}

TEST_F (GoalRings, TheIconSitsOnTheRingAtTwelveUnlessTheRingIsTooThin)
{
    // The icon fills a square of side width - 2 centred on the ring at 12 o'clock; at a width
    // of 6 or less it is left out and the width is reported on the standard output.
    const struct { int goal; float width; bool icon; } cases[] = {
        { PracticeGoal::Metronome, 20.0f, true },
        { PracticeGoal::Total,     20.0f, true },   // 100 x 120, fitted into the square
        { PracticeGoal::Recording, 11.5f, true },
        { PracticeGoal::Metronome, 7.0f,  true },
        { PracticeGoal::Metronome, 6.0f,  false },
        { PracticeGoal::Sound,     4.5f,  false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (goalName (c.goal)) + " " + std::to_string (c.width));
        config = ZVConfig();
        summary = {};
        reach (c.goal, 0.5f);
        const GoalArcSizes thin { sizes[0], c.width };
        const float radius = 0.5f * thin[0] + 0.5f * c.width + 2.0f;

        bool drawn = false;
        ::testing::internal::CaptureStdout();
        const auto withIcon = paint ([&] (juce::Graphics& g) { drawn = drawActivityGoalArc (thin, g, c.goal, radius, summary, config, centre); });
        const auto printed = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE (drawn);

        GoalArc bare;
        initGoalArc (bare, c.goal, radius, c.width, false);
        bare.valid = true;
        const auto withoutIcon = paint ([&] (juce::Graphics& g) { bare.draw (g, summary, config, centre); });
        EXPECT_NE (at (withoutIcon, pi * 0.5f, radius), background);

        const auto changed = differences (withIcon, withoutIcon);
        if (! c.icon)
        {
            EXPECT_EQ (printed, juce::String::formatted ("*** arcWidth too small at %f\n", (double) c.width).toStdString());
            EXPECT_TRUE (changed.empty());
            continue;
        }

        EXPECT_EQ (printed, "");
        EXPECT_FALSE (changed.empty());
        const float s = c.width - 2.0f;
        const juce::Rectangle<int> square ((int) (centre.x - s * 0.5f), (int) (centre.y - radius - s * 0.5f), (int) s, (int) s);
        juce::Rectangle<int> touched;
        for (const auto& p : changed)
        {
            EXPECT_TRUE (square.contains (p)) << p.toString() << " outside " << square.toString();
            touched = touched.isEmpty() ? juce::Rectangle<int> (p.x, p.y, 1, 1) : touched.getUnion ({ p.x, p.y, 1, 1 });
        }
        // Centred both ways: as much room left as right, above as below (to a pixel).
        EXPECT_LE (std::abs ((touched.getX() - square.getX()) - (square.getRight() - touched.getRight())), 1) << touched.toString();
        EXPECT_LE (std::abs ((touched.getY() - square.getY()) - (square.getBottom() - touched.getBottom())), 1) << touched.toString();
    }
}

//==============================================================================
TEST_F (GoalRings, TheRingsOfADayReadFromTheStoreShowThatDaysPracticeAlone)
{
    // On top of a year of heavy practice (10 sessions a day, each with metronome runs, tones
    // and a recording), the session's range holds the session of 30 minutes alone; it adds a
    // metronome run of 5 minutes, tones for 10 and one recording, and no analysis.
    const auto started = juce::Time::getMillisecondCounterHiRes();
    pagetest::SessionStore session (zvtest::testScratch().getChildFile ("GoalRingsStore"), true);
    auto& store = *session.store;
    const double t0 = session.start();

    MetronomeUsageRecord run;
    run.timestamp = t0 + 100.0;
    run.duration = 300.0f;
    run.tempo = 96.0;
    store.addMetronomeUsage (run);

    ToneGenGroupRecord tones;
    tones.duration = 600.0f;
    tones.notes.push_back ({ 60, 600.0f, t0 + 400.0 });
    store.addToneGenGroup (tones);

    RecordingStatsRecord recording;
    recording.timestamp = t0 + 1100.0;
    recording.duration = 95.0;
    store.addRecordingStats (recording);

    StatsPeriodSummary day;
    ASSERT_TRUE (store.getSessionTotalsForRange (t0, session.end(), day.sessions));
    ASSERT_TRUE (store.getToneSummaryForRange (t0, session.end(), day.tones));
    ASSERT_TRUE (store.getMetronomeTotalsForRange (t0, session.end(), day.metronome));
    ASSERT_TRUE (store.getRecordingTotalsForRange (t0, session.end(), day.recordings));
    std::printf ("[ figures ] store with the heavy year ready and read in %.1f s\n",
                 (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0);

    config.daily_goal_minutes_new = 60;
    config.daily_met_goal_minutes = 10;
    config.daily_sound_goal_minutes = 20;
    config.daily_record_goal_count = 2;
    config.daily_analysis_goal_minutes = 15;

    for (const int goal : { 0, 1, 2, 3 })
        EXPECT_NEAR (goalFraction (goal, day, config), 0.5f, 1e-4f) << goalName (goal);
    EXPECT_FLOAT_EQ (goalFraction (PracticeGoal::Analysis, day, config), 0.0f);
    EXPECT_EQ (countActivitiesWithProgress (day, config), 3);

    // Four half rings from the inside out, analysis taking no place, the left half bare.
    const auto image = paint ([&] (juce::Graphics& g) { drawGoalArcs (sizes, g, day, config, centre); });
    const int insideOut[] = { PracticeGoal::Sound, PracticeGoal::Recording, PracticeGoal::Metronome, PracticeGoal::Total };
    float radius = firstRadius;
    for (const int goal : insideOut)
    {
        SCOPED_TRACE (goalName (goal));
        EXPECT_TRUE (near (at (image, pi * 0.5f, radius), rgbOf (quarterColour (goal)), 4));
        EXPECT_EQ (at (image, pi * 1.5f, radius), background);
        radius += ringWidth + 2.0f;
    }
    EXPECT_EQ (at (image, pi * 0.5f, radius), background);
}
