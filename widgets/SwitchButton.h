#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The on/off slide switch of option panels: a rounded track coloured by the toggle state
    and a round knob that slides to the right end when on and the left end when off.
    Clicking toggles the state; everything else is the framework button's. */
class SwitchButton : public juce::Button
{
public:
    enum ColourIds
    {
        knobColourId = 0x1b06000,
        trackOnColourId = 0x1b06001,
        trackOffColourId = 0x1b06002,
    };

    /** The knob; paints a filled circle over its bounds and lets clicks through. */
    class SwitchCircle : public juce::Component
    {
    public:
        void paint (juce::Graphics&) override;
    };

    /** The first switch installs the default colours in the default look-and-feel, each only
        where that look-and-feel does not define the id yet. */
    explicit SwitchButton (const juce::String& name);
    ~SwitchButton() override;

    static constexpr int animationMs = 50;

    /** Where painting slides the knob to for a state, and where resized puts it at once. */
    juce::Rectangle<int> getKnobTarget (bool on) const;
    juce::Rectangle<int> getKnobRestingBounds (bool on) const;

    const SwitchCircle& getKnob() const noexcept { return knob; }

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    void resized() override;

private:
    juce::Rectangle<float> track() const;

    SwitchCircle knob;
    juce::ComponentAnimator animator;
    juce::Rectangle<int> slideTarget;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchButton)
};
