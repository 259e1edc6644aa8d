// Sliders of every drawn style, at the ends and in the middle.

#include "Gallery.h"

#include "widgets/QuorSlider.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

namespace
{
// Builds slider pictures from one recipe. slider() returns a factory that creates and sets up a
// QuorSlider when it is called, and the family below pairs such factories with names and sizes.
// The main styles are drawn at 0, 50 and 100 of a 0 to 100 range, followed by single pictures for
// special cases. The factory copies its arguments, but flag is copied as a bare pointer, so it
// must point to text that outlives the factory, such as a string literal.
std::function<std::unique_ptr<juce::Component>()> slider (juce::Slider::SliderStyle style, double value,
                                                           juce::Slider::TextEntryBoxPosition box = juce::Slider::NoTextBox,
                                                           const char* flag = nullptr, bool enabled = true)
{
    return [=]
    {
        auto s = std::make_unique<QuorSlider>();
        s->setSliderStyle (style);
        s->setTextBoxStyle (box, false, 70, 24);
        if (flag != nullptr)
            s->getProperties().set (flag, true);
        s->setRange (0.0, 100.0);
        // Only styles with a minimum and a maximum thumb accept this call. It comes before
        // setValue because a three-value slider keeps its middle value between the outer two: 50
        // fits between 20 and 80.
        if (style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal)
        {
            s->setMinAndMaxValues (20.0, 80.0, juce::dontSendNotification);
        }
        s->setValue (value, juce::dontSendNotification);
        s->setEnabled (enabled);
        return s;
    };
}
} // namespace

ZV_GALLERY_FAMILY (slider)
{
    using S = juce::Slider;
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // others may then be bare braces.
    for (auto [name, value] : { std::pair { "min", 0.0 }, { "middle", 50.0 }, { "max", 100.0 } })
    {
        const juce::String n (name);
        family.add ("horizontal-" + n, 240, 40, slider (S::LinearHorizontal, value));
        family.add ("vertical-" + n, 40, 200, slider (S::LinearVertical, value));
        family.add ("bar-" + n, 240, 32, slider (S::LinearBar, value, S::TextBoxAbove));
        family.add ("bar-from-centre-" + n, 240, 32, slider (S::LinearBar, value, S::NoTextBox, "fromCentre"));
        family.add ("rotary-" + n, 80, 80, slider (S::RotaryHorizontalVerticalDrag, value));
    }
    family.add ("bar-vertical", 40, 160, slider (S::LinearBarVertical, 30.0, S::TextBoxBelow));
    family.add ("bar-no-fill", 240, 32, slider (S::LinearBar, 60.0, S::NoTextBox, "noFill"));
    family.add ("two-value", 240, 40, slider (S::TwoValueHorizontal, 50.0));
    family.add ("three-value", 240, 40, slider (S::ThreeValueHorizontal, 50.0));
    family.add ("text-box-right", 300, 40, slider (S::LinearHorizontal, 33.3, S::TextBoxRight));
    family.add ("rotary-disabled", 80, 80, slider (S::RotaryHorizontalVerticalDrag, 70.0, S::NoTextBox, nullptr, false));
    // The extra factory supplies the look and feel for this picture.
    family.add ("inc-dec-big-text", 200, 48, slider (S::IncDecButtons, 42.0, S::TextBoxLeft),
                [] { return std::make_unique<ZVTBigTextLookAndFeel> (24.0f); });
}
