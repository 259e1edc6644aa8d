#pragma once

#include "app/ViewContext.h"
#include "app/stats/StatsRecords.h"
#include "pages/tonegen/ToneGrid.h"
#include "widgets/DelayedCalls.h"
#include "widgets/PitchStatsCircle.h"

#include <array>
#include <atomic>
#include <memory>

/** The pitch grid as the tone generator page shows it: a vertically scrolling ToneGrid whose
    pads sound their notes through the engine controller's tone slots (a slide moves the tone
    from pad to pad, lifting stops it unless the controller's sustain is on), and, in
    statistics mode, a circle on every pad with that note's tuning statistics since the mode
    was switched on, queried from the statistics store on a job pool twice a second.

    A running query never outlives the view's interest in it: the job shares its result
    buffers with the view and hands them back only while the view exists.
*/
class ToneGridView : public juce::Viewport,
                     public juce::MultiTimer,
                     public BeatToggleGridDelegate,
                     public juce::AsyncUpdater
{
public:
    /** A grid that plays through the context's controller and asks its statistics store. */
    explicit ToneGridView (const ViewContext& context);
    ~ToneGridView() override;

    static constexpr int numCircles = 128;
    static constexpr int statsTimerId = 1000;
    static constexpr int statsIntervalMs = 500;
    static constexpr int delayedStartMs = 120;

    /** Attaches circles low.. to the pads and sets the grid's range. */
    void setNoteRange (int low, int high);

    /** Shows or hides the circles and starts a new statistics period; on, the period ends
        now and is queried every 500 ms. */
    void setStatsMode (bool on);
    bool isStatsMode() const noexcept  { return statsMode; }

    /** Empties every circle, starts a new period and queries it (unless a query runs). */
    void resetStatistics();
    void restartStatisticsPeriod();

    /** Whether drags scroll the view while no pad is held. */
    void setScrollOnDragAllowed (bool allowed);

    /** Queues a statistics query unless one is already queued or running. */
    void refreshStatistics();

    /** Where the statistics queries run; null (the default) is the engine controller's job pool. */
    void setJobPool (juce::ThreadPool* pool)  { jobPool = pool; }

    /** The lowest and highest octave of the last query's notes (3 and 6 when it found none). */
    juce::Range<int> getStatisticsOctaves() const;

    /** Whether a statistics query is queued or running. */
    bool isQueryBusy() const noexcept;

    ToneGrid& getGrid() noexcept                         { return *grid; }
    PitchStatsCircle& getCircle (int index)              { return *circles[(size_t) juce::jlimit (0, numCircles - 1, index)]; }
    double getStatsStart() const noexcept                { return statsStart; }

    int maxVoices = 16;
    double statsEnd = 0.0;   ///< end of the period when not live; 0 is open

    //==============================================================================
    void resized() override;
    void visibleAreaChanged (const juce::Rectangle<int>&) override;
    void handleAsyncUpdate() override;
    void timerCallback (int timerID) override;

    bool beatToggleGridPressed (BeatToggleGrid&, int pad, const juce::MouseEvent&) override;
    bool beatToggleGridDragged (BeatToggleGrid&, int fromPad, int toPad, const juce::MouseEvent&) override;
    bool beatToggleGridReleased (BeatToggleGrid&, int pad, const juce::MouseEvent&, bool moved) override;
    bool beatToggleGridAcceptsInput (BeatToggleGrid&) override  { return true; }
    bool beatToggleGridLongPressed (BeatToggleGrid&, int) override  { return false; }

    /** Starts a pressed pad's tone (the press's tone job). */
    void playPadNote (int note, int padIndex);

private:
    struct QueryState;
    class StatsQueryJob;

    static double now();
    ActionBridge* bridge() const noexcept  { return context.controller(); }

    const ViewContext context;
    std::unique_ptr<ToneGrid> grid;
    std::array<std::unique_ptr<PitchStatsCircle>, numCircles> circles;
    std::shared_ptr<QueryState> query;
    juce::ThreadPool* jobPool = nullptr;
    bool statsMode = false;
    double statsStart = 0.0;
    bool liveStats = false;
    bool scrollAllowed = true;
    bool scrolledSincePress = false;
    int pressedPads = 0;

    /** Presses waiting to sound while a drag may still turn them into a scroll; declared
        last, so they go first. */
    DelayedCalls delayedCalls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToneGridView)
};
