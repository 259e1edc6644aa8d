#pragma once

#include "app/ViewContext.h"
#include "app/stats/StatsRecords.h"
#include "pages/stats/StatsTappableCard.h"
#include "pages/stats/StopwatchIconLabel.h"
#include "widgets/PitchStatsBar.h"

/** The tuning performance card of the statistics overview: the in-tune, out-of-tune and
    far-out shares of a range (or of the running session) as a bar, with the active time and
    the number of tuned passages. A tap opens the session page for the card's span, but only
    from the statistics page; the session page itself shows the card with hideTapHint.

    Message thread only.
*/
class StatsPerformanceProgressBar : public StatsTappableCard
{
public:
    /** isThisSession: the card shows the running practice session (its title says so, and
        the session page it opens is the live one). */
    StatsPerformanceProgressBar (ViewContext context, bool isThisSession);

    /** Shows the summary's shares, count and active time; start and end are the span the
        session page opens with. */
    void setSummary (const TuneHistorySummary& summary, double start, double end);

    /** Hides the hint and the chevron for good: the card is then no longer highlighted
        when pressed. */
    void hideTapHint();

    double getStart() const noexcept                        { return start; }
    double getEnd() const noexcept                          { return end; }
    const juce::Label& getTitleLabel() const noexcept       { return titleLabel; }
    const juce::Label& getDurationLabel() const noexcept    { return durationLabel; }
    const juce::Label& getCountLabel() const noexcept       { return countLabel; }
    const juce::Label& getHintLabel() const noexcept        { return hintLabel; }
    const PitchStatsBar& getPitchBar() const noexcept       { return pitchBar; }

    void resized() override;

private:
    void tapped() override;

    const ViewContext context;
    const bool isThisSession;
    juce::Label titleLabel;
    StopwatchIconLabel durationLabel;
    PitchStatsBar pitchBar;
    juce::Label countLabel, hintLabel;
    double start = 0.0, end = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatsPerformanceProgressBar)
};
