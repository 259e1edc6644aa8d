#include "pages/stats/StreaksOnboardView.h"

#include "app/stats/StatsManager.h"

// Placeholder: the query, the refresh, the texts and the choosers come next.

void StreaksOnboardView::startQuery (bool) {}

StreaksPanelData StreaksOnboardView::runQuery (StatsManager&, double, bool* storeWasOpen)
{
    if (storeWasOpen != nullptr)
        *storeWasOpen = false;
    return {};
}

void StreaksOnboardView::refreshFromData() {}
void StreaksOnboardView::updateTodayTimeLabel() {}

StreaksPanelData StreaksOnboardView::getData() const
{
    const std::lock_guard<std::mutex> guard (link->lock);
    return link->data;
}

double StreaksOnboardView::todayPracticeSeconds() const { return todayStoredSeconds; }

juce::String StreaksOnboardView::greetingForHour (int) { return {}; }
juce::String StreaksOnboardView::daysAgoText (int) { return {}; }
juce::String StreaksOnboardView::streakDaysText (int) { return {}; }
juce::String StreaksOnboardView::formatRefreshDate (juce::Time, bool) { return {}; }
juce::String StreaksOnboardView::formatRefreshTime (juce::Time, bool) { return {}; }
juce::String StreaksOnboardView::formatPracticeTime (double) { return {}; }
juce::String StreaksOnboardView::showModeName (int) { return {}; }

void StreaksOnboardView::showGoalChooser() {}
void StreaksOnboardView::showShowModeChooser() {}
GenericItemChooser* StreaksOnboardView::getOpenChooser() const { return nullptr; }
void StreaksOnboardView::itemChosen (GenericItemChooser*, int) {}
