// The tempo slider's and the tempo wheel's drag arithmetic and limits.

#include "pages/metronome/TempoSliderView.h"
#include "pages/metronome/TempoWheelView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Drives the tempo slider and the tempo wheel through beginDrag and dragTo and compares the
    // resulting tempo, percentage and rotation with worked numbers. Tables of cases cover single
    // slider moves and wheel turns; longer drags check what happens at the limits. A drag is a
    // sequence: beginDrag sets the reference point and each dragTo adds the travel since the
    // previous point, so value, mode and size have to be set before it starts. Tempo runs from 10
    // to 300 BPM and the adjustment from -90 to 400 percent.
    struct SliderMove
    {
        const char* name;
        int width, height;
        bool adjust;
        juce::Point<float> to;   ///< from (100, 100)
        double expected;         ///< start value + travel (no rounding)
    };

    // The rows fit a speed factor of half the pixels moved, held between 0.25 and 3. Four pixels
    // give factor 2, so 4 * 1 * 2 = 8 BPM; ten would give 5 but are held at 3, so 30 BPM; 0.2 is
    // raised to 0.25, so 0.05 BPM.
    TEST (TempoSliderView, OneMoveAddsRangeOverLengthTimesSpeedFactor)
    {
        // 290 px of a 10..300 range is 1 BPM per pixel before the speed factor.
        const SliderMove cases[] = {
            { "1 px right: half speed", 290, 40, false, { 101.0f, 100.0f }, 100.5 },
            { "4 px right: double speed", 290, 40, false, { 104.0f, 100.0f }, 108.0 },
            { "10 px right: triple speed at most", 290, 40, false, { 110.0f, 100.0f }, 130.0 },
            { "0.2 px still counts a quarter", 290, 40, false, { 100.2f, 100.0f }, 100.05 },
            { "2 px left", 290, 40, false, { 98.0f, 100.0f }, 98.0 },
            { "vertical slider: up increases", 40, 290, false, { 100.0f, 96.0f }, 108.0 },
            { "vertical slider: down decreases", 40, 290, false, { 100.0f, 104.0f }, 92.0 },
            { "adjust mode: 490 % over 490 px", 490, 40, true, { 104.0f, 100.0f }, 8.0 },
        };

        for (const auto& c : cases)
        {
            TempoSliderView slider;
            slider.setSize (c.width, c.height);
            slider.roundTempo = slider.roundPercent = false;
            slider.tempo = 100.0;
            slider.adjustMode = c.adjust;
            slider.beginDrag ({ 100.0f, 100.0f });
            slider.dragTo (c.to);
            EXPECT_NEAR (c.adjust ? slider.adjustPercent : slider.tempo, c.expected, 1e-4) << c.name;
        }
    }

    TEST (TempoSliderView, HeldAtTheLimitSoTurningBackActsAtOnce)
    {
        TempoSliderView slider;
        slider.setSize (290, 40);
        slider.tempo = 290.0;
        slider.beginDrag ({ 0.0f, 0.0f });

        float x = 0.0f;
        // Each step asks for 10 * 3 = 30 BPM, so the first one already reaches 300. If the other
        // nineteen were added up beyond the limit, the 4 pixels back would show nothing; instead
        // they take off 4 * 2 = 8 at once.
        for (int i = 0; i < 20; ++i)
            slider.dragTo ({ x += 10.0f, 0.0f });
        EXPECT_EQ (slider.tempo, 300.0);

        slider.dragTo ({ x - 4.0f, 0.0f });
        EXPECT_EQ (slider.tempo, 292.0);

        for (int i = 0; i < 40; ++i)
            slider.dragTo ({ x -= 10.0f, 0.0f });
        EXPECT_EQ (slider.tempo, 10.0);
    }

    TEST (TempoSliderView, RoundsHalvesToEvenAndRepaintsOnlyOnChange)
    {
        TempoSliderView slider;
        slider.setSize (290, 40);
        slider.tempo = 100.0;
        slider.beginDrag ({ 0.0f, 0.0f });
        // Each 1 pixel move adds 0.5. The unrounded sum has to survive between moves: starting
        // again from the rounded 100 would give 100.5 and round to 100 every time, and a slow drag
        // would never get anywhere.
        slider.dragTo ({ 1.0f, 0.0f });   // 100.5 -> 100 (even)
        EXPECT_EQ (slider.tempo, 100.0);
        slider.dragTo ({ 2.0f, 0.0f });   // 101.0
        EXPECT_EQ (slider.tempo, 101.0);
        slider.dragTo ({ 3.0f, 0.0f });   // 101.5 -> 102
        EXPECT_EQ (slider.tempo, 102.0);
    }

    TEST (TempoSliderView, AdjustBarAtZeroPercentFillsNinetyOfFourHundredNinety)
    {
        TempoSliderView slider;
        slider.adjustMode = true;
        slider.adjustPercent = 0.0;
        EXPECT_NEAR (slider.getValueFraction(), 90.0 / 490.0, 1e-12);
        slider.adjustMode = false;
        // The midpoint of the tempo range: (155 - 10) / 290 = 0.5.
        slider.tempo = 155.0;
        EXPECT_NEAR (slider.getValueFraction(), 0.5, 1e-12);
    }

    /** A point on a circle around the wheel's centre in its parent, at angle a (radians,
        screen y down so clockwise increases the angle). */
    juce::Point<float> onCircle (const TempoWheelView& wheel, double a)
    {
        // getBounds is relative to the parent, so a wheel at (50, 30) of size 200 has its centre
        // at (150, 130), not at (100, 100).
        const auto c = wheel.getBounds().toFloat().getCentre();
        return { c.x + 80.0f * (float) std::cos (a), c.y + 80.0f * (float) std::sin (a) };
    }

    struct WheelTurn
    {
        const char* name;
        bool adjust;
        double from, to;    ///< angles in turns (1 = full turn), walked in small steps
        double expected;
    };

    TEST (TempoWheelView, TurnedAngleToTempoAndPercent)
    {
        const WheelTurn cases[] = {
            { "quarter turn clockwise: +30 BPM", false, 0.0, 0.25, 130.0 },
            { "quarter turn anticlockwise: -30 BPM", false, 0.0, -0.25, 70.0 },
            { "full turn: +120 BPM", false, 0.0, 1.0, 220.0 },
            { "across the pi/-pi seam, no jump", false, 0.4, 0.6, 124.0 },
            { "across the seam backwards", false, 0.6, 0.4, 76.0 },
            { "adjust: quarter turn +25 %", true, 0.0, 0.25, 25.0 },
            { "adjust: half turn back -50 %", true, 0.0, -0.5, -50.0 },
        };

        for (const auto& c : cases)
        {
            TempoWheelView wheel;
            wheel.setBounds (50, 30, 200, 200);
            wheel.tempo = 100.0;
            wheel.adjustMode = c.adjust;
            const double twoPi = juce::MathConstants<double>::twoPi;
            wheel.beginDrag (onCircle (wheel, c.from * twoPi));

            // The path matters, because a full turn ends on the point where it began. In 64 steps
            // it moves 1/64 turn, or 1.875 BPM, at a time, which leaves the direction clear.
            const int steps = 64;
            for (int i = 1; i <= steps; ++i)
                wheel.dragTo (onCircle (wheel, (c.from + (c.to - c.from) * i / steps) * twoPi));

            // Tempo and percent come out as whole numbers, so a tiny tolerance is enough; the
            // rotation keeps the float error of the points.
            EXPECT_NEAR (c.adjust ? wheel.adjustPercent : wheel.tempo, c.expected, 1e-9) << c.name;
            EXPECT_NEAR (wheel.rotation, (c.to - c.from) * twoPi, 1e-3) << c.name;
        }
    }

    TEST (TempoWheelView, LimitsHoldTheAngleSoTurningBackActsAtOnce)
    {
        TempoWheelView wheel;
        wheel.setBounds (0, 0, 200, 200);
        wheel.tempo = 280.0;
        const double twoPi = juce::MathConstants<double>::twoPi;
        wheel.beginDrag (onCircle (wheel, 0.0));

        for (int i = 1; i <= 128; ++i)   // two turns clockwise: far beyond 300
            wheel.dragTo (onCircle (wheel, i / 64.0 * twoPi));
        EXPECT_EQ (wheel.tempo, 300.0);

        for (int i = 127; i >= 125; --i)  // 3/64 turn back: -5.625 BPM from the limit
            wheel.dragTo (onCircle (wheel, i / 64.0 * twoPi));
        EXPECT_EQ (wheel.tempo, 294.0);

        // Half a turn is worth 50 percent, so 390 would become 440 and is held at 400. The new
        // beginDrag drops the angle left by the tempo drag.
        wheel.adjustMode = true;
        wheel.adjustPercent = 390.0;
        wheel.beginDrag (onCircle (wheel, 0.0));
        for (int i = 1; i <= 32; ++i)
            wheel.dragTo (onCircle (wheel, i / 64.0 * twoPi));
        EXPECT_EQ (wheel.adjustPercent, 400.0);
    }
}
