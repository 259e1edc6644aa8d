// MainComponent: the practice-timer menu of the page headers.

#include "app/shell/MainComponent.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/shell/StatsChoiceItemData.h"
#include "resources/EmbeddedResources.h"
#include "widgets/GenericItemChooser.h"

namespace
{
// Looks up an embedded image by resource name and gives a null image if there is none. The cache
// identifies images by data address, so repeated calls can share one decoded image.
juce::Image icon (const char* name)
{
    int size = 0;

    if (const auto* data = EmbeddedResources::getNamedResource (name, size))
        return juce::ImageCache::getFromMemory (data, size);

    return {};
}

// Builds one menu row from a choice code. The code travels in the row's user data, so the handler
// can act on it whatever the row's position or translated text.
GenericItemChooserItem row (int code, bool separator)
{
    using C = StatsChoiceItemData;
    juce::String text;
    const char* image = "stopwatch_icon_png";

    switch (code)
    {
        case C::finishTimedEvent:         text = TRANS ("Finish Timed Event"); break;
        case C::finishAndViewTimedEvent:  text = TRANS ("Finish and View Timed Event"); image = "glasses_white_png"; break;
        case C::showCurrentSession:       text = TRANS ("Show Current Session"); image = "pitchcircle_icon_png"; break;
        case C::showAllActivity:          text = TRANS ("Show All Activity"); image = "calendar_icon_png"; break;
        case C::startTimedEvent:          text = TRANS ("Start New Timed Event"); break;
        case C::practiceTimer:            text = TRANS ("Practice Timer"); image = "timer_icon_png"; break;
        // Also catches any code not listed above, which would show this text while keeping its own
        // code.
        default:                          text = TRANS ("View Last Timed Event"); image = "glasses_white_png"; break;
    }

    // The session and statistics pages and the timer panel are not built yet: their rows
    // are shown greyed.
    const bool available = code == C::startTimedEvent || code == C::finishTimedEvent;
    return { text, icon (image), std::make_shared<StatsChoiceItemData> (code), separator, ! available };
}
} // namespace

// Chooses the rows from the timer's state. A running event takes priority, whatever eventStored
// says, and gives four rows. With none running there are four rows, or five when a stored event
// adds the "View Last Timed Event" row.
juce::Array<GenericItemChooserItem> MainComponent::makePracticeTimerMenuItems (bool eventRuns, bool eventStored)
{
    using C = StatsChoiceItemData;

    if (eventRuns)
        return { row (C::finishTimedEvent, false), row (C::finishAndViewTimedEvent, false),
                 row (C::showCurrentSession, true), row (C::showAllActivity, false) };

    if (! eventStored)
        return { row (C::startTimedEvent, false), row (C::practiceTimer, false),
                 row (C::showCurrentSession, true), row (C::showAllActivity, false) };

    return { row (C::startTimedEvent, false), row (C::practiceTimer, false), row (C::viewLastTimedEvent, true),
             row (C::showCurrentSession, true), row (C::showAllActivity, false) };
}

// Opens the menu in a call-out box pointing at the source component. The rows reflect the timer at
// this moment and are not updated while the box is open.
void MainComponent::showPracticeTimerMenu (juce::Component* source)
{
    auto* bridge = AppState::getInstance()->actionBridge;

    if (source == nullptr || bridge == nullptr)
        return;

    // An event id of 1 or more counts as stored; with 0 the row for the last event is left out.
    const auto items = makePracticeTimerMenuItems (bridge->isTimedEventRunning(), bridge->getLastTimedEventId() >= 1);
    auto chooser = std::make_unique<GenericItemChooser> (items);
    chooser->setRowHeight (32);
    chooser->dismissOnChoice = true;
    // The box lives independently of this component, so the callback checks that the component
    // still exists. It must be set before the chooser is moved away below.
    chooser->onItemChosen = [safe = juce::Component::SafePointer<MainComponent> (this)] (GenericItemChooser* c, int index)
    {
        if (safe != nullptr)
            safe->practiceTimerMenuItemChosen (c, index);
    };

    auto* top = source->getTopLevelComponent();
    // The box takes ownership of the chooser. Its target area is given in the top-level
    // component's coordinates because that component is its parent.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser), top->getLocalArea (source, source->getLocalBounds()), top);
    // A click outside only closes the box and does not also reach whatever lies beneath it.
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
}

void MainComponent::practiceTimerMenuItemChosen (GenericItemChooser* chooser, int index)
{
    // Fetched again rather than kept from the opening, since the choice comes later.
    auto* bridge = AppState::getInstance()->actionBridge;

    if (chooser == nullptr || bridge == nullptr)
        return;

    // The local copy shares ownership of the user data, which keeps the raw pointer below valid
    // even if the chooser goes away.
    const auto item = chooser->getItem (index);
    auto* data = dynamic_cast<StatsChoiceItemData*> (item.userData.get());

    // Rows without a choice code and greyed rows do nothing.
    if (data == nullptr || item.disabled)
        return;

    if (data->choice == StatsChoiceItemData::startTimedEvent)
        bridge->startTimedEvent (0.0);
    else if (data->choice == StatsChoiceItemData::finishTimedEvent)
        bridge->finishTimedEvent();
}
