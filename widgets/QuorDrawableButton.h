#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The program's image button: sets how much of the button its image fills, can paint an
    extra drawable underneath, and adds three text placements to the framework's styles
    (text above the image, text right of it, text left of it). Drawn by ZVTLookAndFeel.
*/
class QuorDrawableButton : public juce::DrawableButton
{
public:
    /** The framework's styles (same values) and the three side-text styles. */
    enum ButtonStyle
    {
        ImageFitted = juce::DrawableButton::ImageFitted,
        ImageRaw = juce::DrawableButton::ImageRaw,
        ImageAboveTextLabel = juce::DrawableButton::ImageAboveTextLabel,
        ImageOnButtonBackground = juce::DrawableButton::ImageOnButtonBackground,
        ImageOnButtonBackgroundOriginalSize = juce::DrawableButton::ImageOnButtonBackgroundOriginalSize,
        ImageStretched = juce::DrawableButton::ImageStretched,
        ImageBelowTextLabel = 100,   ///< text across the top, image below it
        ImageLeftOfTextLabel,        ///< image at the left, text at the right
        ImageRightOfTextLabel        ///< text at the left, image at the right
    };

    QuorDrawableButton (const juce::String& name, ButtonStyle style);
    QuorDrawableButton (const juce::String& name, juce::DrawableButton::ButtonStyle style);
    ~QuorDrawableButton() override;

    /** The style given at construction, including the side-text styles. */
    ButtonStyle getButtonStyle() const noexcept { return buttonStyle; }

    /** Share of the button that the image takes in the image-on-background style, and share
        left to the image in the side-text styles (0.75 by default). */
    void setForegroundImageRatio (float ratio);
    float getForegroundImageRatio() const noexcept { return foregroundImageRatio; }

    /** An extra drawable painted over the whole button before the button itself; the
        look-and-feel's background covers it except where that colour is transparent. */
    std::unique_ptr<juce::Drawable> backgroundDrawable;

    /** How backgroundDrawable is fitted into the button (RectanglePlacement flags). */
    int backgroundPlacement = juce::RectanglePlacement::stretchToFit;

    void paint (juce::Graphics&) override;
    juce::Rectangle<float> getImageBounds() const override;

private:
    static juce::DrawableButton::ButtonStyle frameworkStyleFor (ButtonStyle);

    ButtonStyle buttonStyle;
    float foregroundImageRatio = 0.75f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorDrawableButton)
};
