/*
 * Tests how a slider turns values into text and how a mouse drag becomes a value. The text cases
 * call getTextFromValue directly, while the drag cases send press, drag and release through a
 * window and read the value once that window is gone.
 */
#include "WidgetTestSupport.h"

#include "widgets/QuorSlider.h"
#include "widgets/ZVTLookAndFeel.h"

#include <gtest/gtest.h>

TEST (QuorSlider, ValueTextCountsSignificantDigits)
{
    struct Case { int decimals; double value; const char* suffix; const char* text; };
    // A decimals setting of 0 gives five significant digits here, so 1234.5678 becomes 1234.6; a
    // setting of 2 gives two, so the same value becomes 1.2e+03. Trailing zeros are dropped.
    const Case cases[] = {
        { 0, 1234.5678, "", "1234.6" },
        { 0, 0.000123456, "", "0.00012346" },
        { 2, 1234.5678, "", "1.2e+03" },
        { 2, 0.5, "", "0.5" },
        { 0, 440.0, " Hz", "440 Hz" },
    };
    for (auto& c : cases)
    {
        QuorSlider slider;
        slider.setRange (0.0, 10000.0, 0.0);
        slider.setNumDecimalPlacesToDisplay (c.decimals);
        slider.setTextValueSuffix (c.suffix);
        EXPECT_EQ (slider.getTextFromValue (c.value), c.text) << c.value << " with " << c.decimals;
    }
}

TEST (QuorSlider, DraggingSnapsToWholeNumbersHalvesToEven)
{
    widgettest::ScopedUiLanguage language ("en");
    ZVTLookAndFeel lookAndFeel;

    // A 200-pixel bar from 0 to 10 has its track from x 1 to x 199: 19.8 pixels per unit.
    auto xFor = [] (double value) { return 1.0f + (float) (value * 19.8); };
    struct Case { bool snap; double dragTo, expected; };
    // 2.5 and 3.5 together pin the rounding: halves up would turn 2.5 into 3, and halves down
    // would turn 3.5 into 3.
    const Case cases[] = {
        { true, 2.5, 2.0 },
        { true, 3.5, 4.0 },
        { true, 6.8, 7.0 },
        { false, 2.5, 2.5 },
    };
    for (auto& c : cases)
    {
        QuorSlider slider;
        slider.setLookAndFeel (&lookAndFeel);
        slider.setSliderStyle (juce::Slider::LinearBar);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (0.0, 10.0, 0.0);
        slider.snapToWholeNumbers = c.snap;
        slider.setSize (200, 30);
        {
            widgettest::TestWindow window (slider);
            window.move ({ xFor (5.0), 15.0f });
            window.press ({ xFor (5.0), 15.0f });
            window.drag ({ xFor (c.dragTo), 15.0f });
            window.release ({ xFor (c.dragTo), 15.0f });
        }
        // The tolerance of 0.02 is about 0.4 pixel on this track.
        EXPECT_NEAR (slider.getValue(), c.expected, 0.02) << "drag to " << c.dragTo << (c.snap ? " snapping" : "");
        slider.setLookAndFeel (nullptr);
    }
}
