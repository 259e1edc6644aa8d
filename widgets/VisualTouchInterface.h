#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A transparent overlay that shows where the pointer presses: while a button or finger is
    down, a pink disc of 40 pixels follows it. Switched on by "enable_visual_touches"; it never
    takes mouse clicks itself.

    A host adds it as its last visible child, registers it as a mouse listener of itself that
    also hears every nested child, and gives it its whole area. A view pushed anywhere (the
    view-pushed broadcaster) hides the disc.
*/
class VisualTouchInterface final : public juce::Component,
                                   public juce::ChangeListener
{
public:
    VisualTouchInterface();
    ~VisualTouchInterface() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    bool isIndicatorShown() const noexcept { return indicatorShown; }
    juce::Rectangle<float> getIndicatorBounds() const noexcept
    {
        return { indicatorX, indicatorY, (float) diameter, (float) diameter };
    }

private:
    static bool isEnabled();
    void moveTo (const juce::MouseEvent& e);

    float indicatorX = 0.0f, indicatorY = 0.0f;
    bool indicatorShown = false;
    int diameter = 40;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VisualTouchInterface)
};

/** The overlay for a host, as the hosts keep it. */
std::unique_ptr<VisualTouchInterface> makeVisualTouchInterface();
