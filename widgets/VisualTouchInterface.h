#pragma once

#include "app/ViewContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A transparent overlay that shows where the user presses: while the button or finger is down
    a pink disc follows the pointer. It serves demonstrations and screen recordings and works
    only while its context's "enable_visual_touches" is set.

    A host adds it last (so it lies above the other children), registers it as its mouse
    listener for all nested children and gives it its whole area. The overlay never takes
    clicks, so the controls under it work as usual. A view pushed in its context hides the disc.
*/
class VisualTouchInterface : public juce::Component,
                             private juce::ChangeListener
{
public:
    explicit VisualTouchInterface (ViewContext context);
    ~VisualTouchInterface() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    bool isIndicatorShown() const noexcept                 { return indicatorShown; }
    juce::Point<float> getIndicatorPosition() const noexcept  { return { indicatorX, indicatorY }; }

    static constexpr int diameter = 40;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    bool isEnabledInSettings() const;
    void moveIndicator (const juce::MouseEvent&);

    const ViewContext context;
    float indicatorX = 0.0f, indicatorY = 0.0f;
    bool indicatorShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VisualTouchInterface)
};
