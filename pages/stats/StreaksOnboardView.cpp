#include "pages/stats/StreaksOnboardView.h"

#include "app/AppState.h"
#include "app/PracticeSessionClerk.h"
#include "app/StatsQueryRunner.h"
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
    // The longest streak reads every stored session: on the job thread, never the window's.
    const auto asked = StatsQueryRunner::ask (context.threadPool(), context.statsManager(),
                                              [view = juce::Component::SafePointer<StreaksOnboardView> (this)] (StatsManager& stats)
    {
        StreakSpan longest;
        const int days = stats.getLongestStreak (longest) ? (int) longest.day_count : -1;

        return StatsQueryRunner::Delivery ([view, days]
        {
            if (view != nullptr)
                view->showStreaks (days);
        });
    });

    if (! asked)
        showStreaks (-1);
}

void StreaksOnboardView::showStreaks (int longestDays)
{
    juce::Array<StatsSummaryList::Row> rows;

    if (auto* session = context.practice())
        rows.add ({ TRANS ("Practice streak"), juce::String (juce::jmax (0, session->getStreakDays())) });

    if (longestDays >= 0)
        rows.add ({ TRANS ("Longest streak"), juce::String (longestDays) });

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
