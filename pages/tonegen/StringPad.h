#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** One string of the string pads: a picture of the string, its note name and a tuning
    indicator (a band at the top for sharp, at the bottom for flat, a frame when in tune).
    It takes no mouse input: every touch reaches the grid that holds it.
*/
class StringPad : public juce::Component
{
public:
    StringPad();
    ~StringPad() override;

    /** Indicator states: 0 none, 1 near sharp, 2 far sharp, 3 near flat, 4 far flat, 5 in tune. */
    void setState (int newState);
    int getState() const noexcept  { return state; }

    void setHighlighted (bool shouldBeHighlighted);
    bool isHighlighted() const noexcept  { return highlighted; }

    void paint (juce::Graphics&) override;
    void resized() override;

    std::unique_ptr<juce::Label> label;
    std::unique_ptr<juce::ImageComponent> image;

    juce::DrawablePath lowBand, highBand, frameShape;
    float lowBandAlpha = 0.0f, highBandAlpha = 0.0f, frameAlpha = 0.0f;

    juce::Colour normalBackground  = juce::Colours::transparentBlack;
    juce::Colour pressedBackground = juce::Colour::fromFloatRGBA (0.147f, 0.268f, 0.229f, 0.65f);
    juce::Colour nearColour        = juce::Colour::fromFloatRGBA (1.0f, 0.5f, 0.0f, 1.0f);
    juce::Colour farColour         = juce::Colour::fromFloatRGBA (0.9f, 0.0f, 0.0f, 1.0f);
    juce::Colour inTuneColour      = juce::Colour::fromFloatRGBA (0.1f, 0.6f, 0.1f, 1.0f);

    static constexpr juce::uint32 idleTextColour = 0xfff5f5f5;
    static constexpr juce::uint32 activeTextColour = 0xff00ffff;

private:
    int state = 0;
    bool highlighted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringPad)
};
