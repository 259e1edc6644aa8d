#pragma once

#include "shell/MainComponent.h"

/** The program's tooltips: none while a bubble message is showing, so the two never overlap.

    The framework's window looks at the mouse every 123 ms for as long as it exists. Here that
    look is driven by a poll of this window's own, which sleeps once the mouse has rested (or
    been away) longer than a tip needs to appear and no tip is showing, and wakes at the next
    mouse move over the program's windows.
*/
class MainComponent::CustomTooltipWindow final : public juce::TooltipWindow
{
public:
    CustomTooltipWindow (MainComponent& owner, juce::Component* parent);
    ~CustomTooltipWindow() override;

    juce::String getTipFor (juce::Component& component) override;

    /** True while the mouse is looked at. */
    bool isPolling() const noexcept { return poll.isTimerRunning(); }

    /** The wait before a tip appears under a resting mouse. */
    static constexpr int tipDelayMs = 700;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    struct Poll final : juce::Timer
    {
        explicit Poll (CustomTooltipWindow& w) : window (w) {}
        void timerCallback() override { window.lookAtTheMouse(); }
        CustomTooltipWindow& window;
    };

    juce::Timer& frameworkPoll() noexcept;
    void takeOverTheFrameworkPoll();
    void wakeIfAnythingMoved (const juce::MouseEvent&);
    void wake();
    void lookAtTheMouse();

    MainComponent& owner;
    Poll poll { *this };
    bool canHover = false;
    juce::uint32 firstLookAfterActivity = 0;   // when the framework first saw the latest activity
    bool lookedSinceActivity = false;
    juce::Point<int> lastMousePosition { -1, -1 };
    juce::Component::SafePointer<juce::Component> lastComponentUnderMouse;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomTooltipWindow)
};
