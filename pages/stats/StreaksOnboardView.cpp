#include "pages/stats/StreaksOnboardView.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/stats/StatsManager.h"

StreaksOnboardView::StreaksOnboardView (ViewContext viewContext, std::function<void()> close)
    : context (viewContext)
{
    onClose = std::move (close);
    startLabel.setJustificationType (juce::Justification::centred);
    startLabel.setFont (juce::Font (20.0f));
    startLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xff2a6f97));
    startLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    startLabel.addMouseListener (this, false);
    addAndMakeVisible (startLabel);
    reloadData();
}

void StreaksOnboardView::reloadData()
{
    juce::Array<StatsSummaryList::Row> rows;

    if (auto* bridge = context.controller())
        rows.add ({ TRANS ("Practice streak"), juce::String (juce::jmax (0, bridge->getStreakDays())) });

    StreakSpan longest;

    if (auto* stats = context.statsManager(); stats != nullptr && stats->isDatabaseOpen() && stats->getLongestStreak (longest))
        rows.add ({ TRANS ("Longest streak"), juce::String (longest.day_count) });

    getSummary().setRows (TRANS ("Practice Streaks"), rows);
    summaryChanged();
}

void StreaksOnboardView::resized()
{
    StatsOverlayFrame::resized();
    startLabel.setBounds (getLocalBounds().removeFromBottom (70).reduced (40, 12));
}

void StreaksOnboardView::mouseUp (const juce::MouseEvent& e)
{
    if (e.eventComponent == &startLabel && startLabel.getLocalBounds().contains (e.getPosition()))
        requestClose();
}
