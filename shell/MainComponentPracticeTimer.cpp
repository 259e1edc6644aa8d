// MainComponent: the practice-timer menu of the page headers and the practice-timer panel.

#include "shell/MainComponent.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/StatsChoiceItemData.h"
#include "pages/metronome/TimerDisplayView.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/GenericItemChooser.h"

namespace
{
// Builds one menu row. The code travels in the row's user data, so practiceTimerMenuItemChosen()
// acts on the code and not on the row's position, which differs between menus.
GenericItemChooserItem row (int code, bool separator)
{
    using C = StatsChoiceItemData;
    juce::String text;
    // Stays in place for the two cases that name no image of their own, starting and finishing a
    // timed event.
    const char* image = "stopwatch_icon_png";

    switch (code)
    {
        case C::finishTimedEvent:         text = TRANS ("Finish Timed Event"); break;
        case C::finishAndViewTimedEvent:  text = TRANS ("Finish and View Timed Event"); image = "glasses_white_png"; break;
        case C::showCurrentSession:       text = TRANS ("Show Current Session"); image = "pitchcircle_icon_png"; break;
        case C::showAllActivity:          text = TRANS ("Show All Activity"); image = "calendar_icon_png"; break;
        case C::startTimedEvent:          text = TRANS ("Start New Timed Event"); break;
        case C::practiceTimer:            text = TRANS ("Practice Timer"); image = "timer_icon_png"; break;
        default:                          text = TRANS ("View Last Timed Event"); image = "glasses_white_png"; break;
    }

    return { text, EmbeddedPictures::get (image), std::make_shared<StatsChoiceItemData> (code), separator, false };
}
} // namespace

juce::Array<GenericItemChooserItem> MainComponent::makePracticeTimerMenuItems (bool eventRuns, bool eventStored)
{
    using C = StatsChoiceItemData;

    // A running event decides the menu alone: eventStored is not looked at, and neither starting
    // nor viewing the last event is offered.
    if (eventRuns)
        return { row (C::finishTimedEvent, false), row (C::finishAndViewTimedEvent, false),
                 row (C::showCurrentSession, true), row (C::showAllActivity, false) };

    if (! eventStored)
        return { row (C::startTimedEvent, false), row (C::practiceTimer, false),
                 row (C::showCurrentSession, true), row (C::showAllActivity, false) };

    return { row (C::startTimedEvent, false), row (C::practiceTimer, false), row (C::viewLastTimedEvent, true),
             row (C::showCurrentSession, true), row (C::showAllActivity, false) };
}

void MainComponent::showPracticeTimerMenu (juce::Component* source)
{
    auto* bridge = AppState::getInstance()->actionBridge;

    if (source == nullptr || bridge == nullptr)
        return;

    // Ids from 1 up stand for a stored event. The rows are fixed when the menu opens, so a later
    // change of the event does not alter them.
    const auto items = makePracticeTimerMenuItems (bridge->isTimedEventRunning(), bridge->getLastTimedEventId() >= 1);
    auto chooser = std::make_unique<GenericItemChooser> (ViewContext::program(), items);
    chooser->setRowHeight (32);
    chooser->dismissOnChoice = true;
    // Kept because the Practice Timer choice opens its panel at the same place later. It is read
    // back through getComponent(), so a source deleted meanwhile arrives as null and
    // showPracticeTimer() does nothing.
    practiceTimerMenuSource = source;
    chooser->onItemChosen = [safe = juce::Component::SafePointer<MainComponent> (this)] (GenericItemChooser* c, int index)
    {
        if (safe != nullptr)
            safe->practiceTimerMenuItemChosen (c, index);
    };

    auto* top = source->getTopLevelComponent();
    // The call-out belongs to the top-level component rather than to this one, hence the
    // conversion into its coordinates.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser), top->getLocalArea (source, source->getLocalBounds()), top);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
}

void MainComponent::practiceTimerMenuItemChosen (GenericItemChooser* chooser, int index)
{
    auto* bridge = AppState::getInstance()->actionBridge;

    if (chooser == nullptr || bridge == nullptr)
        return;

    const auto item = chooser->getItem (index);
    auto* data = dynamic_cast<StatsChoiceItemData*> (item.userData.get());

    // Rows that carry other data and disabled rows are ignored.
    if (data == nullptr || item.disabled)
        return;

    using C = StatsChoiceItemData;

    switch (data->choice)
    {
        case C::startTimedEvent:
            bridge->startTimedEvent (0.0);
            break;
        case C::practiceTimer:
            showPracticeTimer (practiceTimerMenuSource.getComponent());
            break;
        case C::finishTimedEvent:
            bridge->finishTimedEvent();
            break;
        case C::finishAndViewTimedEvent:
            // The session page opens once the call-out has gone; the timer dies with this
            // component, so nothing runs after it.
            eventToView = bridge->finishTimedEvent();
            startTimer (viewFinishedEventTimer, 300);
            break;
        case C::viewLastTimedEvent:
            // An event is asked for by its id with an empty time range, and a negative id is
            // raised to 0. The current session below does the reverse, with a real range and id 0.
            showSessionPage ({ 0.0, 0.0 }, false, juce::jmax ((juce::int64) 0, bridge->getLastTimedEventId()));
            break;
        case C::showAllActivity:
            showStatsPage (true, true);
            break;
        case C::showCurrentSession:
            // The clock gives milliseconds, and dividing by 1000.0 gives seconds with their
            // fraction. The session start has to be in the same unit to form a range.
            showSessionPage ({ bridge->getSessionStart(), (double) juce::Time::currentTimeMillis() / 1000.0 }, true, 0);
            break;
        default:
            break;
    }
}

//==============================================================================
ZVConfig::MetronomePreset& MainComponent::activeMetronomePreset()
{
    // Returns a reference into the settings, so writing through it changes them. The basic and the
    // advanced metronome each keep their own time limit, and switching between them changes which
    // one the practice timer uses.
    auto& cfg = config();
    return cfg.use_basic_met ? cfg.basicAutomatePreset : cfg.automatePreset;
}

void MainComponent::showPracticeTimer (juce::Component* source)
{
    auto* bridge = AppState::getInstance()->actionBridge;

    if (source == nullptr || bridge == nullptr)
        return;

    auto view = std::make_unique<TimerDisplayView>();
    view->dismissAfterStart = true;
    view->setTitleText (TRANS ("Practice Timer"));

    const auto& preset = activeMetronomePreset();
    // A running event shows the length it was started with. If it was started with 600 seconds and
    // the preset now says 900, the panel shows 600.
    const double total = bridge->isTimedEventRunning() ? bridge->getTimedEventDuration() : preset.overallTimeLimit;

    if (total != view->getTotalSeconds())
        view->setTotalDuration (total);

    // The preset's overrideDuration gives the running look even with no event under way.
    const bool active = preset.overrideDuration || bridge->isTimedEventRunning();

    if (active != view->isRunning())
        view->setRunning (active);

    const juce::Component::SafePointer<MainComponent> safe (this);
    // The callbacks are set after the values above, so that this first filling of the panel cannot
    // start, cancel or change anything.
    view->onStart = [safe] (bool withMetronome)
    {
        if (safe != nullptr)
            safe->startPracticeTimer (withMetronome);
    };
    view->onCancel = [safe] (bool stopMetronome)
    {
        if (safe != nullptr)
            safe->cancelPracticeTimer (stopMetronome);
    };
    // Needs no guard for a deleted component, because setPracticeTimerLength() is static and works
    // on the settings alone.
    view->onDurationChanged = [] (double seconds) { setPracticeTimerLength (seconds); };

    // At most 320 by 225, less where the component is small: a width of 300 gives 280.
    view->setSize (juce::jmin (getWidth() - 20, 320), juce::jmin (getHeight() - 26, 225));
    // Has to be taken before the view is moved into the call-out, which then owns it. As a
    // SafePointer it turns null when the panel is deleted.
    practiceTimerPanel = view.get();
    // Fills in the state at once instead of waiting for the first tick 200 ms later.
    updatePracticeTimerPanel();

    auto* top = source->getTopLevelComponent();
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (view), top->getLocalArea (source, source->getLocalBounds()), top);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    startTimer (practiceTimerPanelTimer, 200);
}

void MainComponent::startPracticeTimer (bool withMetronome)
{
    auto* bridge = AppState::getInstance()->actionBridge;

    if (bridge == nullptr)
        return;

    const double limit = activeMetronomePreset().overallTimeLimit;

    // With the metronome, an event starts even at a limit of 0. Without it, a limit of 0 starts
    // nothing, and only the notification and the panel update follow.
    if (withMetronome)
    {
        bridge->startTimedEvent (limit);
        bridge->setMetronomeRunning (true);
    }
    else if (limit > 0.0)
    {
        bridge->startTimedEvent (limit);
    }

    bridge->notifyMetronomeStateChanged();
    updatePracticeTimerPanel();
}

void MainComponent::cancelPracticeTimer (bool stopMetronome)
{
    auto* bridge = AppState::getInstance()->actionBridge;

    if (bridge == nullptr)
        return;

    // Goes through cancelTimedEvent(), not finishTimedEvent() as the menu does, and opens no
    // session page. The metronome plays on unless stopMetronome is set.
    bridge->cancelTimedEvent();

    if (stopMetronome)
        bridge->setMetronomeRunning (false);

    bridge->notifyMetronomeStateChanged();
    updatePracticeTimerPanel();
}

void MainComponent::setPracticeTimerLength (double seconds)
{
    // Keeps the limit between 0 and 86400 seconds, one day: 90000 becomes 86400 and -5 becomes 0.
    // Only the active preset changes; startPracticeTimer() reads it when the next event starts.
    activeMetronomePreset().overallTimeLimit = seconds > 0.0 ? juce::jmin (seconds, 86400.0) : 0.0;
}

void MainComponent::updatePracticeTimerPanel()
{
    auto* view = practiceTimerPanel.getComponent();
    auto* bridge = AppState::getInstance()->actionBridge;

    // This is how the polling ends: once the call-out has deleted the panel the pointer is null,
    // and the next tick stops the timer.
    if (view == nullptr || bridge == nullptr)
    {
        stopTimer (practiceTimerPanelTimer);
        return;
    }

    // The event may end by itself at its length: the panel then goes back to its idle look.
    const bool eventRuns = bridge->isTimedEventRunning();
    view->setRunning (activeMetronomePreset().overrideDuration || eventRuns);
    // Follows the metronome, not the event, so an event can run while the panel shows the stopped
    // state.
    view->setStopped (! bridge->isMetronomeRunning());

    if (eventRuns)
    {
        // Length and elapsed time are written only during an event. Otherwise the tick every 200
        // ms would overwrite a length the user is setting in the panel.
        view->setTotalDuration (bridge->getTimedEventDuration());
        view->setElapsed (bridge->getTimedEventElapsed());
    }
}

TimerDisplayView* MainComponent::getPracticeTimerPanel() const noexcept
{
    // Null whenever no panel is open.
    return practiceTimerPanel.getComponent();
}
