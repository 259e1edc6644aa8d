// Text buttons: states, the big-text look, blinking and every outline shape.

#include "Gallery.h"

#include "widgets/QuorTextButton.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

// Registers pictures of the text button under the family name textbutton. An entry is a name, a
// width, a height and a lambda that builds a new button when called, so no picture shares a
// component with another. Plain entries differ by label, alpha or shape style; the dome pair needs
// a small parent component to lay out two buttons.
ZV_GALLERY_FAMILY (textbutton)
{
    gallery::addButtonStates (family, "text", 140, 40, [] { return std::make_unique<QuorTextButton> ("Start"); });
    gallery::addButtonStates (family, "big-text", 180, 56, [] { return std::make_unique<QuorTextButton> ("Tap Tempo"); },
                              [] { return std::make_unique<ZVTBigTextLookAndFeel> (28.0f); });

    family.add ("blink-dimmed", 140, 40, []
    {
        auto button = std::make_unique<QuorTextButton> ("Record");
        button->setAlpha (0.65f);   // the dimmed phase of blinking
        return button;
    });
    family.add ("long-text", 120, 40, [] { return std::make_unique<QuorTextButton> ("A rather long button label"); });

    // The number is padded to two digits, so style 5 becomes "shape-05" and sorts before
    // "shape-12". The lambda captures style by value and keeps its own number after the loop has
    // moved on.
    for (int style = 0; style <= 12; ++style)
        family.add ("shape-" + juce::String (style).paddedLeft ('0', 2), 120, 48, [style]
        {
            auto button = std::make_unique<QuorTextButton> ("Shape " + juce::String (style));
            button->setShapeStyle (style);
            return button;
        });

    // Two dome quarters side by side, as they are fitted around a round control.
    family.add ("shape-dome-pair", 240, 60, []
    {
        struct Pair : juce::Component
        {
            Pair()
            {
                left.setShapeStyle (5);
                right.setShapeStyle (6);
                addAndMakeVisible (left);
                addAndMakeVisible (right);
            }
            void resized() override
            {
                auto r = getLocalBounds();
                // removeFromLeft also shrinks r, so the right button gets what is left: 120 and
                // 120 of 240, or 60 and 61 of an odd 121.
                left.setBounds (r.removeFromLeft (getWidth() / 2));
                right.setBounds (r);
            }
            QuorTextButton left { "Octave -" }, right { "Octave +" };
        };
        return std::make_unique<Pair>();
    });
}
