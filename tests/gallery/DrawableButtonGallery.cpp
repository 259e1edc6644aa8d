// Image buttons in every text placement and state. The icon is a plain placeholder shape
// until the program's pictures exist.

#include "Gallery.h"

#include "widgets/QuorDrawableButton.h"
#include "widgets/ZVTLookAndFeel.h"

namespace
{
// Registers image buttons, each text placement in the five button states, plus one with a drawable
// behind the icon. makeButton gives them all the same triangle and colours, so the pictures differ
// in placement and state alone. It returns a plain juce::Button, the type addButtonStates takes.
std::unique_ptr<juce::Drawable> placeholderIcon()
{
    juce::Path play;
    // A triangle pointing right, 10 wide and 12 high, with its tip halfway down at y = 6.
    play.addTriangle (0.0f, 0.0f, 10.0f, 6.0f, 0.0f, 12.0f);
    auto icon = std::make_unique<juce::DrawablePath>();
    icon->setPath (play);
    icon->setFill (juce::Colour (0xffe9e9e9));
    return icon;
}

std::unique_ptr<juce::Button> makeButton (const juce::String& text, QuorDrawableButton::ButtonStyle style)
{
    auto button = std::make_unique<QuorDrawableButton> (text, style);
    auto icon = placeholderIcon();
    // icon keeps ownership and is deleted when this function returns, so the pointer passed here
    // is good for no longer than that.
    button->setImages (icon.get());
    button->setColour (juce::DrawableButton::backgroundColourId, juce::Colour (0xb2262626));
    // Seen in the "-on" shots, where addButtonStates toggles the button on.
    button->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour (0xff008000));
    return button;
}
} // namespace

ZV_GALLERY_FAMILY (drawablebutton)
{
    using B = QuorDrawableButton;
    gallery::addButtonStates (family, "image-fitted", 60, 60, [] { return makeButton ("Play", B::ImageFitted); });
    gallery::addButtonStates (family, "image-above-text", 80, 70, [] { return makeButton ("Play", B::ImageAboveTextLabel); });
    gallery::addButtonStates (family, "image-below-text", 80, 70, [] { return makeButton ("Play", B::ImageBelowTextLabel); });
    gallery::addButtonStates (family, "image-left-of-text", 160, 44, [] { return makeButton ("Sounds", B::ImageLeftOfTextLabel); });
    gallery::addButtonStates (family, "image-right-of-text", 160, 44, [] { return makeButton ("Sounds", B::ImageRightOfTextLabel); });
    gallery::addButtonStates (family, "image-on-background", 100, 40, [] { return makeButton ("Play", B::ImageOnButtonBackground); });

    family.add ("background-drawable", 100, 60, []
    {
        auto button = makeButton ("Drone", B::ImageAboveTextLabel);
        // The cast holds because makeButton constructs a QuorDrawableButton and nothing else.
        auto& quor = static_cast<QuorDrawableButton&> (*button);
        auto ring = std::make_unique<juce::DrawablePath>();
        juce::Path p;
        p.addEllipse (0, 0, 10, 10);
        ring->setPath (p);
        ring->setFill (juce::Colour (0x80d2691e));
        quor.backgroundDrawable = std::move (ring);
        quor.backgroundPlacement = juce::RectanglePlacement::centred;
        // Replaces the dark background from makeButton, so that the ring is not drawn together
        // with it.
        quor.setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
        return std::unique_ptr<juce::Component> (button.release());
    });
}
