#include "shell/CustomTooltipWindow.h"

namespace
{
// The framework's own interval between two looks at the mouse.
constexpr int pollIntervalMs = 123;
// After the mouse stops: the tip's delay, the framework's half second in which a next tip
// follows at once, and a few looks to spare.
constexpr juce::uint32 awakeAfterMouseMs = (juce::uint32) MainComponent::CustomTooltipWindow::tipDelayMs + 1000;
} // namespace

MainComponent::CustomTooltipWindow::CustomTooltipWindow (MainComponent& mainComponent, juce::Component* parent)
    : juce::TooltipWindow (parent, tipDelayMs), owner (mainComponent)
{
    takeOverTheFrameworkPoll();
}

MainComponent::CustomTooltipWindow::~CustomTooltipWindow()
{
    poll.stopTimer();

    // Gone from under its owner: the owner makes a new one as it made this.
    if (owner.tooltipWindow == this)
    {
        owner.tooltipWindow = nullptr;
        owner.startTimer (tooltipWindowTimer, 500);
    }
}

juce::String MainComponent::CustomTooltipWindow::getTipFor (juce::Component& component)
{
    if (auto* bubble = owner.currentBubble.get(); bubble != nullptr && bubble->isShowing())
        return {};

    return juce::TooltipWindow::getTipFor (component);
}

juce::Timer& MainComponent::CustomTooltipWindow::frameworkPoll() noexcept
{
    // The framework keeps its poll a private base; it is reached as the base it is.
    return (juce::Timer&) *this;
}

void MainComponent::CustomTooltipWindow::takeOverTheFrameworkPoll()
{
    // The framework polls only where the mouse can hover; the same holds for this poll.
    canHover = frameworkPoll().isTimerRunning();
    frameworkPoll().stopTimer();
    wake();
}

void MainComponent::CustomTooltipWindow::wakeIfAnythingMoved (const juce::MouseEvent& e)
{
    // The framework sends a move also when something changed on screen under a resting mouse;
    // only one over another component, or one that went somewhere, can bring a new tip.
    const auto position = e.getScreenPosition();

    if (position == lastMousePosition && e.eventComponent == lastComponentUnderMouse.getComponent())
        return;

    lastMousePosition = position;
    lastComponentUnderMouse = e.eventComponent;
    wake();
}

void MainComponent::CustomTooltipWindow::wake()
{
    lookedSinceActivity = false;

    // Started only when asleep: a restart on every move would hold off the looks.
    if (canHover && ! poll.isTimerRunning())
        poll.startTimer (pollIntervalMs);
}

void MainComponent::CustomTooltipWindow::lookAtTheMouse()
{
    frameworkPoll().timerCallback();

    const auto now = juce::Time::getApproximateMillisecondCounter();

    // The framework starts a tip's delay at the look that first sees the mouse somewhere new,
    // which on a busy machine can come long after the move: the time to rest counts from
    // that look too, so the tip always gets its look after the delay.
    if (! lookedSinceActivity)
    {
        lookedSinceActivity = true;
        firstLookAfterActivity = now;
    }

    if (! isVisible() && now - firstLookAfterActivity > awakeAfterMouseMs)
        poll.stopTimer();
}

void MainComponent::CustomTooltipWindow::mouseMove (const juce::MouseEvent& e)  { wakeIfAnythingMoved (e); }
void MainComponent::CustomTooltipWindow::mouseDrag (const juce::MouseEvent&)    { wake(); }
void MainComponent::CustomTooltipWindow::mouseUp (const juce::MouseEvent&)      { wake(); }
void MainComponent::CustomTooltipWindow::mouseExit (const juce::MouseEvent&)    { wake(); }
