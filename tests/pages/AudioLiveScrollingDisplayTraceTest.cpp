// The scrolling display's pitch trace and note staff, painted into an image from rings filled
// point by point: the colour of each accuracy class, where segments join and break, the name
// labels' 0.1 s rule, the line under a long silence, the quantised trace, the cents grid, the
// staff lines and clefs, the accidentals, the waveform along the notes, the points still
// pending, and notes no staff can hold.

#include "gallery/LiveTunerFeed.h"

#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"
#include "pages/analysis/AudioLiveScrollingDisplay.h"
#include "gallery/PlotSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
using Display = AudioLiveScrollingDisplay;

/** Restores the settings a test changes. */
struct ConfigScope
{
    ConfigScope() : saved (AppState::getInstance()->config) {}
    ~ConfigScope()  { AppState::getInstance()->config = saved; }
    ZVConfig saved;
};

bool isNear (juce::Colour a, juce::Colour b, int tolerance = 10)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

/** A display with a live tuner installed and its rings filled by hand (writeIndex 0, so the
    traced point j lies in slot 1023 - n + j). */
struct TraceRig
{
    explicit TraceRig (int w, int h, bool staff = false, int clef = 1)
    {
        auto& config = AppState::getInstance()->config;
        config.damp_mode = 0;
        config.skill_mode = 0;
        config.windInTuneLimits[0] = 6.25f;      // T = 1/16 semitone, exact in floats
        config.windOutOfTuneLimits[0] = 25.0f;   // R = 1/4
        config.clef_mode = clef;
        config.transpose_note = 0;
        config.transposeoctave = 0;
        config.notation_type = 0;
        config.use_custom_temperament = false;

        display.showWaveform = false;
        display.timbreColours = false;
        if (staff)
            display.setStaffMode();
        display.setSize (w, h);
        display.writeIndex = 0;
        for (int i = 0; i < Display::ringSize; ++i)
        {
            display.pitchRing[(size_t) i] = 0.0f;
            display.waveRing[(size_t) i] = 0.0f;
            display.timbreRing[(size_t) i] = -1.0f;
        }
    }

    int barWidth() const        { return juce::jmax ((int) std::ceil (display.getWidth() / 1024.0), 1); }
    int labelColumn() const     { return display.showPitch ? juce::jmax ((int) std::rint (2.0f * display.largeFontHeight + 4.0f), 26) : 10; }
    int visible() const         { return juce::jmin ((int) lrintf ((float) (display.getWidth() - labelColumn() - 10) / (float) barWidth()), 1024); }
    size_t slot (int j) const   { return (size_t) ((Display::ringSize - 1 - visible() + j) % Display::ringSize); }
    int xOf (int j) const       { return 10 + j * barWidth(); }

    void setPitch (int j, float pitch)  { display.pitchRing[slot (j)] = pitch; }

    /** A held note wobbling by 1/512 semitone towards its reference, so that every point adds
        to the path (a path only takes points whose pitch changes). */
    void hold (int from, int to, float pitch)
    {
        const float towards = pitch > (float) lrintf (pitch) ? -1.0f / 512.0f : 1.0f / 512.0f;
        for (int j = from; j < to; ++j)
            setPitch (j, j % 2 == 0 ? pitch : pitch + towards);
    }

    juce::Image paint()
    {
        juce::Image image (juce::Image::ARGB, display.getWidth(), display.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        display.paintEntireComponent (g, false);
        return image;
    }

    ConfigScope configScope;
    livetuner::LiveFeed feed;
    Display display;
};

// A pitch plot 1000 x 400: trace height H = 120 about the middle row 200, so a deviation d
// (semitones, |d| <= R = 0.25) lies at y = 200 - 240 d.
constexpr int plotW = 1000, plotH = 400;
float plotY (float deviation)  { return 200.0f - 240.0f * juce::jlimit (-0.25f, 0.25f, deviation); }

bool columnHasColour (const juce::Image& image, int x, int y0, int y1, juce::Colour c, int tolerance = 10)
{
    for (int y = juce::jmax (0, y0); y <= juce::jmin (image.getHeight() - 1, y1); ++y)
        if (isNear (image.getPixelAt (x, y), c, tolerance))
            return true;
    return false;
}

int countInRect (const juce::Image& image, juce::Rectangle<int> r, std::function<bool (juce::Colour)> test)
{
    int count = 0;
    r = r.getIntersection (image.getBounds());
    for (int y = r.getY(); y < r.getBottom(); ++y)
        for (int x = r.getX(); x < r.getRight(); ++x)
            count += test (image.getPixelAt (x, y)) ? 1 : 0;
    return count;
}

bool isBackground (juce::Colour c)  { return isNear (c, juce::Colour (0xff1a1a1a), 3); }
} // namespace

//==============================================================================
TEST (ScrollingTrace, EachAccuracyClassTakesItsColourWithTheLimitsExact)
{
    struct Case { float deviation; const char* expected; };
    const Case cases[] = {
        { 0.0f, "inTune" }, { 0.0625f, "inTune" }, { -0.0625f, "inTune" },
        { 0.125f, "outSharp" }, { -0.125f, "outFlat" },
        { 0.25f, "beyondSharp" }, { -0.25f, "beyondFlat" }, { 0.4f, "beyondSharp" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.deviation);
        TraceRig rig (plotW, plotH);
        // The note under test, then another so that its segment ends with its own side.
        rig.hold (100, 400, 62.0f + c.deviation);
        rig.hold (500, 800, 67.0f);
        const auto image = rig.paint();

        const auto& p = rig.display.palette;
        const juce::String name (c.expected);
        const auto expected = name == "inTune" ? p.inTune : name == "outSharp" ? p.outOfTuneSharp : name == "outFlat" ? p.outOfTuneFlat
                            : name == "beyondSharp" ? p.beyondRangeSharp : p.beyondRangeFlat;
        const int y = (int) std::lrint (plotY (c.deviation));
        EXPECT_TRUE (columnHasColour (image, rig.xOf (250), y - 1, y + 1, expected))
            << "found " << image.getPixelAt (rig.xOf (250), y).toDisplayString (true);
    }
}

TEST (ScrollingTrace, AClassChangeOnOneNoteJoinsItsSegmentsAndANewNoteStartsAfresh)
{
    struct Case { float second; bool joined; };
    for (const auto& c : { Case { 60.125f, true }, Case { 64.125f, false } })
    {
        SCOPED_TRACE (c.second);
        TraceRig rig (plotW, plotH);
        rig.hold (100, 200, 60.0f);
        for (int j = 200; j < 400; ++j)     // held without a change: no point enters the path
            rig.setPitch (j, 60.0f);
        rig.hold (400, 700, c.second);
        const auto image = rig.paint();

        // Joined: a line from the last point taken (j 200, y 200) to j 400 (y 170), sharp and out of tune.
        const int x = rig.xOf (300);
        const int y = (int) std::lrint (200.0f + (170.0f - 200.0f) * (300.0f - 200.0f) / (400.0f - 200.0f));
        EXPECT_EQ (columnHasColour (image, x, y - 2, y + 2, rig.display.palette.outOfTuneSharp), c.joined);
        EXPECT_FALSE (columnHasColour (image, x, y - 2, y + 2, rig.display.palette.inTune));
    }
}

TEST (ScrollingTrace, ANoteIsNamedOnceItHasLastedATenthOfASecond)
{
    // 10 s over 1024 points: 0.1 s is a little over 10 points.
    struct Case { int heldPoints; bool named; };
    // 11 points reach 0.098 s, 12 points 0.107 s.
    for (const auto& c : { Case { 5, false }, Case { 11, false }, Case { 12, true }, Case { 15, true } })
    {
        SCOPED_TRACE (c.heldPoints);
        TraceRig rig (plotW, plotH);
        rig.hold (100, 400, 60.02f);
        rig.hold (400, 400 + c.heldPoints, 64.02f);   // then silence
        const auto image = rig.paint();

        // Ticks under the trace (H2 = 252: from row 326, five rows) at x(index) - 2.
        const auto tickAt = [&] (int index) { return ! isBackground (image.getPixelAt (index * rig.barWidth() + 8, 328)); };
        EXPECT_TRUE (tickAt (100));
        EXPECT_EQ (tickAt (400), c.named);
        EXPECT_FALSE (tickAt (250));
    }
}

TEST (ScrollingTrace, ASilenceOverHalfASecondDrawsADashedMiddleLine)
{
    struct Case { int silentPoints; bool line; };
    for (const auto& c : { Case { 30, false }, Case { 100, true } })
    {
        SCOPED_TRACE (c.silentPoints);
        TraceRig rig (plotW, plotH);
        rig.hold (100, 300, 60.1f);
        rig.hold (300 + c.silentPoints, 800, 62.1f);
        const auto image = rig.paint();

        // Row 199 lies wholly under the dashes (3.6 pixels about row 200).
        const juce::Colour silence = rig.display.palette.silence;
        const juce::Rectangle<int> under { rig.xOf (305), 199, rig.xOf (300 + c.silentPoints) - rig.xOf (305) - 5, 1 };
        const int dashes = countInRect (image, under, [&] (juce::Colour px) { return isNear (px, silence, 4); });
        const int gaps = countInRect (image, under, [&] (juce::Colour px) { return ! isNear (px, silence, 40); });
        if (c.line)
        {
            EXPECT_GT (dashes, 10);
            EXPECT_GT (gaps, 10);
        }
        else
            EXPECT_EQ (dashes, 0);
    }
}

TEST (ScrollingTrace, TheQuantisedTraceStaysByTheMiddleWithoutBandGridOrLabels)
{
    TraceRig rig (plotW, plotH);
    rig.display.pitchPlotSize = 2;
    rig.display.setSize (plotW, plotH);
    rig.hold (50, 200, 60.0f);
    rig.hold (200, 350, 62.2f);
    rig.hold (350, 500, 64.4f);
    rig.hold (500, 650, 65.7f);
    rig.hold (650, 800, 67.9f);
    const auto image = rig.paint();

    // Points within 5 pixels of the middle, strokes 10 wide: nothing beyond 11 rows of it.
    const int traceRight = plotW - rig.labelColumn() - 4;
    EXPECT_EQ (countInRect (image, { 10, 8, traceRight - 10, 200 - 11 - 8 }, [] (juce::Colour px) { return ! isBackground (px); }), 0);
    EXPECT_EQ (countInRect (image, { 10, 212, traceRight - 10, plotH - 30 - 212 }, [] (juce::Colour px) { return ! isBackground (px); }), 0);
    // Something of each of the five notes is there.
    for (const int j : { 120, 270, 420, 570, 720 })
        EXPECT_GT (countInRect (image, { rig.xOf (j), 189, 1, 23 }, [] (juce::Colour px) { return ! isBackground (px); }), 0) << j;
    // No in-tune band in the label column.
    EXPECT_EQ (countInRect (image, { plotW - rig.labelColumn() + 1, 150, 3, 20 }, [] (juce::Colour px) { return ! isBackground (px); }), 0);
}

TEST (ScrollingTrace, TheCentsGridStepsFollowTheRangeAndTheTraceHeight)
{
    struct Case { float rangeCents; int plotSize, height, linesPerSide; float pixelsPerStep; };
    const Case cases[] = {
        { 20.0f, 0, 400, 4, 120.0f / 8.0f },    // 5-cent steps below 20.01 cents
        { 30.0f, 0, 400, 3, 120.0f / 6.0f },    // 10-cent steps while H < 400
        { 30.0f, 1, 700, 6, 490.0f / 12.0f },   // 5-cent steps once H >= 400
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rangeCents);
        TraceRig rig (plotW, c.height);
        AppState::getInstance()->config.windOutOfTuneLimits[0] = c.rangeCents;
        rig.display.pitchPlotSize = c.plotSize;
        rig.display.setSize (plotW, c.height);
        const auto image = rig.paint();
        EXPECT_EQ (rig.display.plotRangeCents, c.rangeCents);

        const int x = 500, mid = c.height / 2;
        for (int i = 1; i <= c.linesPerSide + 1; ++i)
            for (const int side : { -1, 1 })
            {
                const float y = (float) mid + (float) (side * i) * c.pixelsPerStep;
                const bool line = ! isBackground (image.getPixelAt (x, (int) std::floor (y - 0.375f)))
                               || ! isBackground (image.getPixelAt (x, (int) std::floor (y)));
                EXPECT_EQ (line, i <= c.linesPerSide) << "line " << side * i;
            }
        // Half way between the first two lines: clear.
        EXPECT_TRUE (isBackground (image.getPixelAt (x, (int) ((float) mid - 1.5f * c.pixelsPerStep))));
    }
}

//==============================================================================
namespace
{
// A staff plot 1000 x 400: H = 292, yo = 10, the staff's middle row 210.
constexpr int staffW = 1000, staffH = 400;
constexpr float staffH_ = 292.0f, staffMid = 210.0f;

float staffRow (float note, int clef)
{
    return staffMid - (Display::getStaffPosition (note, clef) - 0.5f) * staffH_;
}

bool isStaffLineColour (juce::Colour c)  { return c.getRed() > 0x60 && std::abs (c.getRed() - c.getBlue()) < 8; }
} // namespace

TEST (ScrollingStaff, EveryClefDrawsItsLinesAndItsClefAroundTheMiddle)
{
    for (int clef = 0; clef <= 4; ++clef)
    {
        SCOPED_TRACE (clef);
        TraceRig rig (staffW, staffH, true, clef);
        const auto image = rig.paint();
        const float u = staffH_ / (clef == 0 ? 21.0f : 15.0f);
        EXPECT_FLOAT_EQ (rig.display.staffUnit, u);

        // The firm lines in a column clear of the clef.
        const int x = 600;
        std::vector<float> lines;
        if (clef == 0)
            for (int i = 1; i <= 5; ++i)
                lines.insert (lines.end(), { staffMid - (float) i * u, staffMid + (float) i * u });
        else
            lines = { staffMid, staffMid - u, staffMid + u, staffMid - 2 * u, staffMid + 2 * u };
        for (const float y : lines)
            EXPECT_TRUE (isStaffLineColour (image.getPixelAt (x, (int) std::floor (y)))) << y;
        // Between the lines: clear.
        EXPECT_TRUE (isBackground (image.getPixelAt (x, (int) (staffMid + (clef == 0 ? 1.5f : 0.5f) * u))));

        // The clef: ink in its box at the left, nothing of it above or below its picture.
        const float hi = u * Display::clefImageScale;
        const float centre = clef == 0 ? staffMid - 3 * u : staffMid;
        EXPECT_GT (countInRect (image, { 12, (int) (centre - hi / 2), 40, (int) hi }, [] (juce::Colour px) { return px.getBrightness() > 0.9f; }), 50);
        if (clef != 0)
        {
            EXPECT_EQ (countInRect (image, { 12, 5, 40, (int) (centre - hi / 2) - 6 }, [] (juce::Colour px) { return px.getBrightness() > 0.9f; }), 0);
            EXPECT_EQ (countInRect (image, { 12, (int) (centre + hi / 2) + 2, 40, staffH - 30 - (int) (centre + hi / 2) }, [] (juce::Colour px) { return px.getBrightness() > 0.9f; }), 0);
        }
    }
}

TEST (ScrollingStaff, NotesSitOnTheirStaffRowsAndBlackKeysShowTheirAccidental)
{
    // Treble clef: E4 on the bottom line, B4 on the middle, F5 on the top; C♯5 spelt D♭.
    TraceRig rig (staffW, staffH, true, 1);
    rig.hold (100, 250, 64.0f);
    rig.hold (250, 400, 71.0f);
    rig.hold (400, 550, 77.0f);
    rig.hold (550, 800, 73.0f);
    const auto image = rig.paint();

    const auto green = rig.display.palette.inTune;
    for (const auto& [j, note] : { std::pair { 170, 64.0f }, { 320, 71.0f }, { 470, 77.0f }, { 650, 73.0f } })
    {
        const int y = (int) std::lrint (staffRow (note, 1));
        EXPECT_TRUE (columnHasColour (image, rig.xOf (j), y - 1, y + 1, green, 24)) << note;
        EXPECT_FALSE (columnHasColour (image, rig.xOf (j), y - 30, y - 11, green, 24)) << note;
    }

    // The accidental beside the black key's note, white on the dark staff; none beside B4.
    const auto whiteNear = [&] (int index, float note)
    {
        const int top = (int) (staffRow (note, 1) - rig.display.smallFontHeight / 2.0f);
        return countInRect (image, { index + 10, top, (int) (2 * rig.display.smallFontHeight), (int) (1.2f * rig.display.smallFontHeight) },
                            [] (juce::Colour px) { return px.getBrightness() > 0.95f && px.getSaturation() < 0.1f; });
    };
    EXPECT_GT (whiteNear (550, 73.0f), 3);
    EXPECT_EQ (whiteNear (250, 71.0f), 0);
}

TEST (ScrollingStaff, TheWaveformRunsAlongEachNote)
{
    TraceRig rig (staffW, staffH, true, 1);
    rig.display.showWaveform = true;
    rig.hold (100, 400, 64.0f);
    rig.hold (400, 800, 77.0f);
    for (int j = 0; j < rig.visible(); ++j)
        rig.display.waveRing[rig.slot (j)] = 1.0f;   // bars 2 x 0.5 staff units: one unit high
    const auto image = rig.paint();

    const auto wave = rig.display.palette.staffWaveform;
    const float u = rig.display.staffUnit;
    // Along E4 from the point before its label, along F5 from its own; not elsewhere.
    const int e4 = (int) staffRow (64.0f, 1), f5 = (int) staffRow (77.0f, 1);
    EXPECT_TRUE (columnHasColour (image, rig.xOf (250), e4 - (int) (u / 2) + 1, e4 - 2, wave, 24));
    EXPECT_FALSE (columnHasColour (image, rig.xOf (250), f5 - (int) (u / 2) + 1, f5 - 2, wave, 24));
    EXPECT_TRUE (columnHasColour (image, rig.xOf (600), f5 - (int) (u / 2) + 1, f5 - 2, wave, 24));
    EXPECT_FALSE (columnHasColour (image, rig.xOf (600), e4 - (int) (u / 2) + 1, e4 - 2, wave, 24));
}

TEST (ScrollingTrace, PendingPointsAreNeitherSilenceNorPitch)
{
    for (const bool staff : { false, true })
    {
        SCOPED_TRACE (staff);
        TraceRig rig (staff ? staffW : plotW, staff ? staffH : plotH, staff, 1);
        rig.hold (100, 600, 64.1f);
        for (int j = 600; j < rig.visible(); ++j)
            rig.setPitch (j, Display::pendingPitch);
        const auto image = rig.paint();

        // Over the pending points: no silence dashes along the middle, no note on the staff (the
        // pitch plot only runs on from the last known point to the scale).
        const int right = rig.visible() - 5;
        const juce::Rectangle<int> pending { rig.xOf (620), staff ? 20 : 195, rig.xOf (right) - rig.xOf (620), staff ? 340 : 10 };
        const auto silence = rig.display.palette.silence;
        EXPECT_EQ (countInRect (image, pending, [&] (juce::Colour px) { return isNear (px, silence, 4); }), 0);
        if (staff)
        {
            EXPECT_EQ (countInRect (image, pending, [&] (juce::Colour px) { return px.getSaturation() > 0.3f; }), 0);
        }
        EXPECT_GT (countInRect (image, { rig.xOf (300), 0, 1, rig.display.getHeight() },
                                [&] (juce::Colour px) { return ! isBackground (px) && ! isStaffLineColour (px); }), 0);
    }
}

TEST (ScrollingTrace, HostilePitchesAndTinySizesPaintWithoutNonFiniteGeometry)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case { int w, h; bool staff; int clef; };
    for (const auto& c : { Case { plotW, plotH, false, 1 }, Case { staffW, staffH, true, 0 }, Case { staffW, staffH, true, 4 },
                           Case { 30, 20, false, 1 }, Case { 30, 20, true, 0 }, Case { 1, 1, true, 2 } })
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h) + (c.staff ? " staff" : ""));
        TraceRig rig (c.w, c.h, c.staff, c.clef);
        const float pitches[] = { 5.0f, 12.0f, 31.0f, 90.0f, 120.0f, nan, inf, -inf, 1.0e30f, 60.0f, 0.0f, 200.0f };
        for (int j = 0; j < Display::ringSize; ++j)
        {
            rig.display.pitchRing[(size_t) j] = pitches[(j / 7) % std::size (pitches)];
            rig.display.waveRing[(size_t) j] = j % 3 == 0 ? nan : 2.0f;
        }
        rig.display.showWaveform = true;
        rig.display.timbreColours = true;
        rig.paint();
        EXPECT_TRUE (rig.display.pitchPath.isEmpty() || std::isfinite (rig.display.pitchPath.getBounds().getWidth()));
        EXPECT_TRUE (std::isfinite (rig.display.pitchPath.getBounds().getHeight()));
    }
}

TEST (ScrollingTrace, HostileSignalsThroughTheRealTunerPaintEveryFormSoundly)
{
    struct Form { bool staff; int clef, plotSize; };
    const Form forms[] = { { true, 0, 0 }, { true, 1, 0 }, { true, 2, 0 }, { true, 3, 0 }, { true, 4, 0 }, { false, 1, 1 }, { false, 1, 2 } };

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& s : plotsignals::hostileInputs())
        {
            ConfigScope configScope;
            livetuner::LiveFeed feed (rate);
            const auto signal = plotsignals::render (s, rate, 1.5);

            for (const auto& form : forms)
            {
                SCOPED_TRACE (juce::String (s.name) + " at " + juce::String (rate) + (form.staff ? " staff " : " plot ") + juce::String (form.clef));
                AppState::getInstance()->config.clef_mode = form.clef;
                Display display;
                if (form.staff)
                    display.setStaffMode();
                display.pitchPlotSize = form.plotSize;
                display.setSize (800, 400);
                display.setTimeSpan (2.0f);
                display.setActive (true);
                feed.feed (signal, { &display });
                display.resolvePendingPoints();

                juce::Image image (juce::Image::ARGB, 800, 400, true, juce::SoftwareImageType());
                juce::Graphics g (image);
                display.paintEntireComponent (g, false);

                const auto bounds = display.pitchPath.getBounds();
                EXPECT_TRUE (std::isfinite (bounds.getX()) && std::isfinite (bounds.getY())
                             && std::isfinite (bounds.getWidth()) && std::isfinite (bounds.getHeight()));
                EXPECT_TRUE (std::isfinite (display.staffUnit));
                EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (0xff292929));   // the paint reached the frame
            }
        }
}
