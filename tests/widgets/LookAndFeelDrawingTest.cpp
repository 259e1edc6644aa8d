// What ZVTLookAndFeel paints, checked on pixels of components painted into images.

#include "WidgetTestSupport.h"

#include "widgets/ZVTLookAndFeel.h"

#include <gtest/gtest.h>

using widgettest::anyPainted;
using widgettest::paintToImage;

namespace
{
// GoogleTest builds a new fixture for each test, so colours that a test sets on lookAndFeel itself
// do not carry over into the next one.
struct DrawingTest : ::testing::Test
{
    widgettest::ScopedUiLanguage language { "en" };
    ZVTLookAndFeel lookAndFeel;
};

// The columns of a row of pixels that have any alpha.
std::vector<int> paintedColumns (const juce::Image& image, int y)
{
    std::vector<int> columns;
    // Columns are collected from left to right, so front() of the result is the leftmost painted
    // one.
    for (int x = 0; x < image.getWidth(); ++x)
        if (image.getPixelAt (x, y).getAlpha() != 0)
            columns.push_back (x);
    return columns;
}

// The alpha limit leaves out faint antialiased edge pixels, so counts of red pixels measure the
// solid part of a shape.
bool isReddish (juce::Colour c) { return c.getAlpha() > 100 && c.getRed() > 150 && c.getGreen() < 80 && c.getBlue() < 80; }
} // namespace

TEST_F (DrawingTest, LabelDrawsOnlyWhatHasColour)
{
    // The text is empty, so with background and outline both transparent there is nothing left to
    // paint. The outline stays transparent in the second half, which leaves the background as the
    // only source of red.
    juce::Label label ("l", {});
    label.setLookAndFeel (&lookAndFeel);
    label.setSize (80, 24);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    EXPECT_FALSE (anyPainted (paintToImage (label), label.getLocalBounds()));

    // A background is a rounded fill: the very corner stays clear, the middle is filled.
    label.setColour (juce::Label::backgroundColourId, juce::Colours::red);
    const auto filled = paintToImage (label);
    EXPECT_EQ (filled.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_TRUE (isReddish (filled.getPixelAt (40, 12)));
    label.setLookAndFeel (nullptr);
}

TEST_F (DrawingTest, ToggleButtonPlacesTickBoxAndTextByHeight)
{
    juce::ToggleButton toggle ("IIIIIIII");
    toggle.setLookAndFeel (&lookAndFeel);
    toggle.setSize (200, 40);
    const auto image = paintToImage (toggle);

    // Font 15 (the cap), tick box 16.5 at x 4, text from x 26.
    const auto columns = paintedColumns (image, 20);
    // An assertion that ends the test, because front() on an empty vector is undefined.
    ASSERT_FALSE (columns.empty());
    EXPECT_EQ (columns.front(), 4);
    // The box ends at 4 + 16.5 = 20.5, so columns 22 to 25 are the gap between it and the text.
    EXPECT_FALSE (anyPainted (image, { 22, 0, 4, 40 }));
    EXPECT_TRUE (anyPainted (image, { 26, 0, 6, 40 }));
    toggle.setLookAndFeel (nullptr);
}

TEST_F (DrawingTest, BarSlidersFillFromTheirStartOrCentre)
{
    // The position mark is red, the track green: without fill only the 3-pixel mark shows;
    // from the centre with the value at the centre the fill has zero width beside the
    // 2-pixel mark.
    struct Case { const char* flag; double value; int markWidth; };
    // At 30 an ordinary fill would leave green to the left of the mark, so a green count of zero
    // shows that the flag is honoured. At 50 the fill would start and end at the same place.
    const Case cases[] = { { "noFill", 30.0, 3 }, { "fromCentre", 50.0, 2 } };
    for (auto& c : cases)
    {
        juce::Slider slider (juce::Slider::LinearBar, juce::Slider::NoTextBox);
        slider.setLookAndFeel (&lookAndFeel);
        slider.setRange (0.0, 100.0);
        slider.getProperties().set (c.flag, true);
        slider.setColour (juce::Slider::thumbColourId, juce::Colours::red);
        slider.setColour (juce::Slider::trackColourId, juce::Colours::lime);
        slider.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        // Bars are inset by one pixel on each side, as the layout test further down checks, so 102
        // leaves 100 pixels for a range of 100: one pixel per unit.
        slider.setSize (102, 20);
        slider.setValue (c.value, juce::dontSendNotification);
        const auto image = paintToImage (slider);

        int green = 0;
        std::vector<int> red;
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, 10);
            // Lime is pure green, so a strong green with little red can only come from the track
            // colour; the background is transparent and adds nothing.
            green += pixel.getGreen() > 150 && pixel.getRed() < 80 ? 1 : 0;
            if (isReddish (pixel))
                red.push_back (x);
        }
        EXPECT_EQ (green, 0) << c.flag;
        EXPECT_EQ ((int) red.size(), c.markWidth) << c.flag;
        slider.setLookAndFeel (nullptr);
    }
}

TEST_F (DrawingTest, DisabledRotarySliderShowsNoValueArc)
{
    // The enabled pass is the control: it shows that a value arc would be found as red, which
    // gives meaning to its absence in the disabled pass.
    for (bool enabled : { true, false })
    {
        juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        lookAndFeel.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);
        slider.setLookAndFeel (&lookAndFeel);
        slider.setRange (0.0, 1.0);
        // The maximum value gives the longest possible arc, so a missing one cannot be put down to
        // a small value.
        slider.setValue (1.0, juce::dontSendNotification);
        slider.setEnabled (enabled);
        slider.setSize (60, 60);
        const auto image = paintToImage (slider);

        bool red = false, painted = anyPainted (image, image.getBounds());
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                red = red || isReddish (image.getPixelAt (x, y));
        EXPECT_EQ (red, enabled);
        EXPECT_TRUE (painted);   // outline arc and thumb stay
        slider.setLookAndFeel (nullptr);
    }
}

TEST_F (DrawingTest, ThumbRadiusFollowsTheCrossSize)
{
    juce::Slider horizontal (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    juce::Slider vertical (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    // The cross size is the height of a horizontal slider and the width of a vertical one. 20
    // gives 16 and 25 gives 20, four fifths in both; the same ratio would turn 50 into 40, but the
    // radius stops at 30.
    struct Case { juce::Slider* slider; int w, h, expected; };
    for (auto c : { Case { &horizontal, 200, 20, 16 }, Case { &horizontal, 200, 50, 30 }, Case { &vertical, 25, 200, 20 } })
    {
        c.slider->setSize (c.w, c.h);
        EXPECT_EQ (lookAndFeel.getSliderThumbRadius (*c.slider), c.expected) << c.w << "x" << c.h;
    }
}

TEST_F (DrawingTest, WideFileRowsShowSizeAndDate)
{
    // Each of these three objects refers to the one before it, so the order of declaration
    // matters: they are destroyed in reverse. The thread is not started and the list stays empty;
    // it is there to be passed to the row drawing and to supply the text colour.
    juce::TimeSliceThread thread ("files");
    juce::DirectoryContentsList contents (nullptr, thread);
    juce::FileListComponent list (contents);
    list.setColour (juce::DirectoryContentsDisplayComponent::textColourId, juce::Colours::white);

    // 450 is the widest row without the extra columns and 451 the narrowest with them.
    for (int width : { 450, 451 })
    {
        juce::Image image (juce::Image::ARGB, width, 30, true);
        juce::Graphics g (image);
        lookAndFeel.drawFileBrowserRow (g, width, 30, {}, "a", nullptr, "888 KB", "27 Dec", false, false, 0, list);
        // The size column lies between 70 % and 80 % of the width.
        const int sizeX = (int) std::nearbyint (width * 0.7);
        // At 450 the area runs from 315 for 45 - 8 = 37 pixels, to 352. The 8 pixels taken off
        // keep it clear of the date column, which starts at 360, and the one-letter file name is
        // too short to reach it from the left.
        EXPECT_EQ (anyPainted (image, { sizeX, 0, (int) (width * 0.1) - 8, 30 }), width > 450) << width;
    }
}

TEST_F (DrawingTest, DrawableButtonTextHeightByStyle)
{
    // The text gets a fifth of the height, rounded: 10 gives 2 pixels and 2 gives 0.4, hence none.
    // ImageRaw shows no text however tall the button is.
    struct Case { juce::DrawableButton::ButtonStyle style; int height; bool text; };
    const Case cases[] = {
        { juce::DrawableButton::ImageAboveTextLabel, 10, true },   // 2 pixels of text
        { juce::DrawableButton::ImageRaw, 40, false },
        { juce::DrawableButton::ImageAboveTextLabel, 2, false },   // 0.4 rounds to no text
    };
    for (auto& c : cases)
    {
        // No image is set and the background is transparent, so any painted pixel must belong to
        // the text.
        juce::DrawableButton button ("Play", c.style);
        button.setLookAndFeel (&lookAndFeel);
        button.setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
        button.setColour (juce::DrawableButton::textColourId, juce::Colours::white);
        button.setSize (60, c.height);
        EXPECT_EQ (anyPainted (paintToImage (button), button.getLocalBounds()), c.text) << c.style << " " << c.height;
        button.setLookAndFeel (nullptr);
    }
}

TEST_F (DrawingTest, SliderTextBoxesAndLayoutOfBars)
{
    struct Case { juce::Slider::SliderStyle style; juce::Slider::TextEntryBoxPosition box; juce::Justification justification;
                  juce::Rectangle<int> textBounds; };
    // Bars ignore the requested 70 x 24 box and let the text span the full width, 3 pixels in from
    // top and bottom. For the others the box is placed in 200 x 40: on the right at x 200 - 70 =
    // 130 and y (40 - 24) / 2 = 8, above at x (200 - 70) / 2 = 65.
    const Case cases[] = {
        { juce::Slider::LinearBar, juce::Slider::TextBoxAbove, juce::Justification::centredTop, { 0, 3, 200, 34 } },
        { juce::Slider::LinearBar, juce::Slider::TextBoxBelow, juce::Justification::centredBottom, { 0, 3, 200, 34 } },
        { juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight, juce::Justification::centredRight, { 130, 8, 70, 24 } },
        { juce::Slider::LinearHorizontal, juce::Slider::TextBoxAbove, juce::Justification::centred, { 65, 0, 70, 24 } },
    };
    for (auto& c : cases)
    {
        juce::Slider slider (c.style, c.box);
        slider.setLookAndFeel (&lookAndFeel);
        slider.setTextBoxStyle (c.box, false, 70, 24);
        slider.setSize (200, 40);
        // The function returns a raw pointer that the caller owns, so it goes straight into a
        // unique_ptr.
        std::unique_ptr<juce::Label> label (lookAndFeel.createSliderTextBox (slider));
        EXPECT_EQ (label->getJustificationType(), c.justification) << c.style << " " << c.box;
        const auto layout = lookAndFeel.getSliderLayout (slider);
        EXPECT_EQ (layout.textBoxBounds, c.textBounds) << c.style << " " << c.box;
        if (c.style == juce::Slider::LinearBar)
        {
            EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (1, 1, 198, 38));
        }
        slider.setLookAndFeel (nullptr);
    }

    // Vertical bars lose their text-box outline.
    juce::Slider vertical (juce::Slider::LinearBarVertical, juce::Slider::TextBoxBelow);
    std::unique_ptr<juce::Label> label (lookAndFeel.createSliderTextBox (vertical));
    // The colour is read from the slider and not from the label: creating the text box changes the
    // slider passed in. This look-and-feel was not installed on it, so the call alone accounts for
    // the result.
    EXPECT_TRUE (vertical.findColour (juce::Slider::textBoxOutlineColourId).isTransparent());
}

TEST_F (DrawingTest, ValuePopupGoesBelowSlidersNearTheTopOfTheScreen)
{
    struct Case { juce::Slider::SliderStyle style; int y; int placement; };
    // The limit is a y of 60: 59 sends the popup below, 60 still lets it go above. A vertical
    // slider keeps left or right even at 10, since its popup needs no room overhead.
    const Case cases[] = {
        { juce::Slider::LinearHorizontal, 100, juce::BubbleComponent::above },
        { juce::Slider::LinearHorizontal, 59, juce::BubbleComponent::below },
        { juce::Slider::LinearHorizontal, 60, juce::BubbleComponent::above },
        { juce::Slider::LinearVertical, 10, juce::BubbleComponent::left | juce::BubbleComponent::right },
    };
    for (auto& c : cases)
    {
        juce::Slider slider (c.style, juce::Slider::NoTextBox);
        // The slider has no parent component, so the y given here is its position on the screen.
        slider.setBounds (0, c.y, 100, 100);
        EXPECT_EQ (lookAndFeel.getSliderPopupPlacement (slider), c.placement) << c.y;
    }
}

TEST_F (DrawingTest, TabIconsCanSitAboveOrBelowTheText)
{
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.addTab ("Tuner", juce::Colours::black, -1);
    auto* tab = bar.getTabButton (0);
    juce::Component icon;
    icon.setSize (24, 20);

    struct Case { const char* placement; juce::Rectangle<int> iconBounds, textLeft; };
    // The icon's 20 pixels of height, or 24 of width by default, are cut from the area 10, 10, 100
    // x 60. Below, it starts at 70 - 20 = 50 and leaves 40 for the text; by default at x 110 - 24
    // = 86, leaving 76.
    const Case cases[] = {
        { "above", { 10, 13, 24, 20 }, { 10, 30, 100, 40 } },   // 3 pixels lower than the cut
        { "below", { 10, 50, 24, 20 }, { 10, 10, 100, 40 } },
        { nullptr, { 86, 10, 24, 60 }, { 10, 10, 76, 60 } },    // the framework's after-text
    };
    for (auto& c : cases)
    {
        // One icon serves all the cases, so the placement of the previous case has to go first;
        // otherwise the null case would still see "below".
        icon.getProperties().remove (ZVTLookAndFeel::tabExtraPlacementProperty);
        if (c.placement != nullptr)
            icon.getProperties().set (ZVTLookAndFeel::tabExtraPlacementProperty, c.placement);
        // Made anew for each case, because the call takes the area by reference and shrinks it to
        // what is left for the text.
        juce::Rectangle<int> textArea (10, 10, 100, 60);
        const auto bounds = lookAndFeel.getTabButtonExtraComponentBounds (*tab, textArea, icon);
        EXPECT_EQ (bounds.getPosition(), c.iconBounds.getPosition()) << (c.placement ? c.placement : "default");
        EXPECT_EQ (textArea, c.textLeft) << (c.placement ? c.placement : "default");
    }
}

TEST_F (DrawingTest, RotaryThumbSitsOnTheArcAtTheValueAngle)
{
    // 20 x 20: radius 7, line 2.1, arc radius 5.95; at the start angle 1.2 pi the thumb of
    // diameter 4.2 is centred at (10 + 5.95 cos (0.7 pi), 10 + 5.95 sin (0.7 pi)) = (6.50, 14.81).
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&lookAndFeel);
    // With the outline and fill arcs transparent, the thumb alone contributes to the sums below.
    lookAndFeel.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);
    lookAndFeel.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);
    lookAndFeel.setColour (juce::Slider::thumbColourId, juce::Colours::red);
    slider.setRange (0.0, 1.0);
    // The minimum value puts the thumb at the start angle. JUCE measures rotary angles clockwise
    // from the top, so half pi comes off before cos and sin are taken: 1.2 pi becomes 0.7 pi.
    slider.setValue (0.0, juce::dontSendNotification);
    slider.setSize (20, 20);
    const auto image = paintToImage (slider);

    double sumX = 0, sumY = 0, weight = 0;
    int left = 20, right = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (const auto alpha = image.getPixelAt (x, y).getFloatAlpha(); alpha > 0.0f)
            {
                // Each pixel counts by its alpha and at its centre, which makes the mean a
                // centroid finer than a pixel. Without the 0.5 the result would be off by half a
                // pixel, more than the tolerance of 0.3.
                sumX += (x + 0.5) * alpha;
                sumY += (y + 0.5) * alpha;
                weight += alpha;
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
            }
    // Has to hold before the divisions below, which would otherwise divide by zero.
    ASSERT_GT (weight, 0.0);
    EXPECT_NEAR (sumX / weight, 6.50, 0.3);
    EXPECT_NEAR (sumY / weight, 14.81, 0.3);
    // The alphas of an opaque antialiased disc add up to about its area, here pi x 2.1 x 2.1 =
    // 13.9, so a thumb of the wrong size fails even if well centred.
    EXPECT_NEAR (weight, juce::MathConstants<double>::pi * 2.1 * 2.1, 1.5);   // area of the thumb
    // A disc from 6.50 - 2.1 = 4.4 to 8.6 touches columns 4 to 8, five in all; the limit leaves
    // one to spare.
    EXPECT_LE (right - left + 1, 6);
    slider.setLookAndFeel (nullptr);
}
