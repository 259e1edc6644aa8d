/*
 * Sounds notes for presses and slides on the pads, and fills the pads' circles with tuning
 * statistics gathered on a pool thread. For statistics, the timer calls refreshStatistics, which
 * queues a job; the job swaps in its result and triggers handleAsyncUpdate, which fills the
 * circles on the message thread. A press sounds at once or after a short wait, and playPadNote
 * drops it if the view has scrolled or no pad is held by then. Once a tone starts, drag scrolling
 * stays off until the last pad is released.
 */
#include "pages/tonegen/ToneGridView.h"

#include "app/ActionBridge.h"
#include "app/ToneSlotEngine.h"
#include "app/stats/StatsManager.h"

#include <cmath>

/** What a query job shares with its view. The view may go while the job runs: it then
    clears owner (under ownerLock), and the job's result simply goes nowhere. */
struct ToneGridView::QueryState
{
    juce::CriticalSection resultLock;   ///< guards the two results
    NoteStatsResult frontResult, backResult;
    int lowOctave = 3, highOctave = 6;
    // Set by refreshStatistics and cleared by the job after its swap. While it is set, the job
    // alone uses backResult, which is why it can fill that without the lock.
    std::atomic<bool> busy { false };

    juce::CriticalSection ownerLock;
    ToneGridView* owner = nullptr;
};

class ToneGridView::StatsQueryJob final : public juce::ThreadPoolJob
{
public:
    StatsQueryJob (std::shared_ptr<QueryState> s, StatsManager* m, double startTime, double endTime)
        : juce::ThreadPoolJob ("ToneGridStats"), state (std::move (s)), stats (m), start (startTime), end (endTime) {}

    JobStatus runJob() override
    {
        // After an earlier swap this buffer holds an old result, which must not mix with the new
        // one.
        state->backResult = NoteStatsResult();

        if (stats != nullptr)
            stats->getNoteStatsForRange (start, end, state->backResult, 0.0f);

        const auto& r = state->backResult;

        // The lowest and highest octave with data (3 to 6 for none).
        const int low = r.entries.empty() ? 3 : r.entries.front().note / 12 - 1;
        // Taking the first and last entries relies on their being in ascending note order. Note 69
        // gives 69 / 12 - 1 = 4.
        const int high = r.entries.empty() ? 6 : r.entries.back().note / 12 - 1;

        {
            // The slow query is already done, so the lock is held only for the swap and
            // handleAsyncUpdate hardly waits.
            const juce::ScopedLock sl (state->resultLock);
            std::swap (state->frontResult, state->backResult);
            state->lowOctave = low;
            state->highOctave = high;
        }

        // Must follow the swap: cleared earlier, it would let a second job write to backResult
        // while this one still uses it.
        state->busy = false;

        // Held across the call as well as the test, so the view's destructor waits here and the
        // view cannot go in between.
        const juce::ScopedLock sl (state->ownerLock);
        if (state->owner != nullptr)
            state->owner->triggerAsyncUpdate();

        return jobHasFinished;
    }

private:
    std::shared_ptr<QueryState> state;
    StatsManager* stats;
    double start, end;
};

//==============================================================================
double ToneGridView::now()
{
    return (double) juce::Time::currentTimeMillis() * 0.001;
}

ToneGridView::ToneGridView (const ViewContext& viewContext)
    : context (viewContext), grid (makeToneGrid (viewContext)), query (std::make_shared<QueryState>())
{
    query->owner = this;
    // Passing false leaves ownership of the grid with the unique_ptr rather than the viewport.
    setViewedComponent (grid.get(), false);
    statsStart = now();

    for (auto& c : circles)
        c = std::make_unique<PitchStatsCircle>();

    grid->setDelegate (this);
    setScrollBarsShown (true, false);
    resetStatistics();
}

ToneGridView::~ToneGridView()
{
    {
        // Comes before cancelPendingUpdate: once owner is null no job can trigger another update,
        // so the cancelled one is the last.
        const juce::ScopedLock sl (query->ownerLock);
        query->owner = nullptr;
    }

    cancelPendingUpdate();
    stopTimer (statsTimerId);
    setViewedComponent (nullptr, false);
    grid.reset();   // the pads let go of the circles before the circles go
}

//==============================================================================
void ToneGridView::setNoteRange (int low, int high)
{
    // Pad i carries circle low + i, whatever the column count makes of the rows.
    grid->padComponents.clear();

    // With low at 36, slot 0 gets circle 36 and slot 91 gets circle 127. A negative low of -2
    // first fills two slots with null, so that circle 0 lands on slot 2.
    for (int k = juce::jmax (0, low); k < numCircles; ++k)
    {
        while (grid->padComponents.size() < k - low)
            grid->padComponents.add (nullptr);

        grid->padComponents.add (circles[(size_t) k].get());
    }

    grid->setNoteRange (low, high);
    grid->setPadComponentsVisible (statsMode);
    resized();
}

void ToneGridView::setStatsMode (bool on)
{
    statsStart = now();
    statsMode = on;
    grid->setPadComponentsVisible (on);

    // The timer is touched only when the mode changes; switching on twice just starts a new
    // period.
    if (liveStats != on)
    {
        liveStats = on;

        if (on)
            startTimer (statsTimerId, statsIntervalMs);
        else
            stopTimer (statsTimerId);
    }

    grid->updateGrid (true);
    grid->updatePads();
}

void ToneGridView::resetStatistics()
{
    for (auto& c : circles)
        c->setHidden (true);

    statsStart = now();
    refreshStatistics();
}

void ToneGridView::restartStatisticsPeriod()
{
    statsStart = now();
}

void ToneGridView::setScrollOnDragAllowed (bool allowed)
{
    scrollAllowed = allowed;

    if (context.shared().compactLayout)
        setScrollOnDragMode (allowed ? ScrollOnDragMode::all : ScrollOnDragMode::never);
    else
        setScrollOnDragMode (ScrollOnDragMode::nonHover);
}

juce::Range<int> ToneGridView::getStatisticsOctaves() const
{
    const juce::ScopedLock sl (query->resultLock);
    return { query->lowOctave, query->highOctave };
}

bool ToneGridView::isQueryBusy() const noexcept
{
    return query->busy;
}

void ToneGridView::refreshStatistics()
{
    auto* pool = jobPool;

    if (pool == nullptr)
        if (auto* controller = bridge())
            pool = controller->getThreadPool();

    // The pool is tested first, because setting busy without queuing a job would leave it set for
    // good. The exchange tests and sets in one step, so just one caller gets to queue.
    if (pool == nullptr || query->busy.exchange (true))
        return;

    // The final true hands the job to the pool, which deletes it when it is done. The job keeps
    // its own shared_ptr to the query state, so that outlives the view if need be.
    pool->addJob (new StatsQueryJob (query, context.statsManager(), statsStart,
                                     liveStats ? now() : statsEnd),
                  true);
}

void ToneGridView::timerCallback (int timerID)
{
    if (timerID == statsTimerId)
        refreshStatistics();
}

void ToneGridView::handleAsyncUpdate()
{
    const juce::ScopedLock sl (query->resultLock);
    const auto& result = query->frontResult;

    // An empty result leaves the circles as they are.
    if (result.by_note.empty())
        return;

    for (const auto& [note, entry] : result.by_note)
    {
        // Notes without a pad are not shown on another note's circle.
        const int pad = grid->findPadForNote (note);

        if (pad < 0)
            continue;

        // Circles go by pad position, matching setNoteRange, not by note: over the full range in
        // six columns, note 126 is on pad 0 and so uses circle 0. Positions from 128 up have no
        // circle.
        const int index = pad + grid->getLowNote();

        if (! juce::isPositiveAndBelow (index, numCircles))
            continue;

        auto& circle = *circles[(size_t) index];
        circle.setHidden (false);
        circle.setValues (entry.in_tune_ratio, entry.out_tune_ratio, entry.far_out_tune_ratio,
                          entry.sharp_offset, entry.flat_offset, entry.sharp_count, entry.flat_count);
    }

    repaint();
}

//==============================================================================
void ToneGridView::resized()
{
    const auto position = getViewPosition();
    const int rows = grid->getRows();
    // Rows grow with the view between their limits. At 50 to 100 pixels, 22 rows in a view 800
    // high take 1100 and scroll, while 3 rows take 300.
    const int height = juce::jmax (rows * grid->minRowHeight, juce::jmin (getHeight(), rows * grid->maxRowHeight));
    grid->setBounds (0, 0, juce::jmax (0, getWidth() - 10), height);
    grid->layoutPads();
    juce::Viewport::resized();
    setViewPosition (position);
}

void ToneGridView::visibleAreaChanged (const juce::Rectangle<int>&)
{
    // Any change of the visible area counts, and a press still waiting to sound is then dropped.
    scrolledSincePress = true;
}

bool ToneGridView::beatToggleGridPressed (BeatToggleGrid&, int pad, const juce::MouseEvent&)
{
    if (! juce::isPositiveAndBelow (pad, grid->getNumberOfPads()) || ! grid->isPadEnabled (pad) || isCurrentlyScrollingOnDrag())
        return false;

    // Cleared at the press, so only scrolling from here on can cancel this tone.
    scrolledSincePress = false;
    ++pressedPads;
    const int note = grid->noteForPad (pad);

    if (scrollAllowed && getScrollOnDragMode() == ScrollOnDragMode::all)
    {
        // Wait a little, so that a press that turns into a scroll sounds nothing.
        delayedCalls.callAfter (delayedStartMs, [this, note, pad]  { playPadNote (note, pad); });
    }
    else
    {
        playPadNote (note, pad);
    }

    return true;
}

void ToneGridView::playPadNote (int note, int padIndex)
{
    auto* slots = context.toneSlots();

    // Checked when the tone is due, not at the press: by then the view may have scrolled or the
    // last finger lifted.
    if (scrolledSincePress || pressedPads == 0 || slots == nullptr)
        return;

    // A sounding note is stopped before it is started again, so it does not take a second voice.
    if (slots->isNotePlaying ((float) note))
    {
        slots->stopToneForNote (note, false);

        // With sustain on a second press toggles the sounding note off.
        if (slots->isSustainOn())
        {
            grid->setPadHighlight (false, padIndex, false);
            return;
        }
    }

    auto& config = context.config();
    const float keyClass = std::fmod (config.key_note, 12.0f) - (float) config.getNotationShift (false);
    // Octaves are counted from the key note. With key 2 and no notation shift, note 64 gives 62 /
    // 12, cut to 5, minus 1 = 4, while note 61 gives 3.
    config.tone_octave = (int) (((float) note - keyClass) / 12.0f) - 1;

    slots->startTone ((float) note, 1.0f, -1, false, maxVoices, false);
    grid->setPadHighlight (true, padIndex, false);

    // From now on moving the finger plays pads instead of scrolling.
    setScrollOnDragMode (ScrollOnDragMode::never);
}

bool ToneGridView::beatToggleGridDragged (BeatToggleGrid&, int fromPad, int toPad, const juce::MouseEvent&)
{
    auto* slots = context.toneSlots();
    const int count = grid->getNumberOfPads();

    // The pad being left falls silent even with sustain on, so a slide carries one tone along
    // instead of piling up notes.
    if (slots != nullptr && juce::isPositiveAndBelow (fromPad, count) && grid->isPadEnabled (fromPad))
    {
        slots->stopToneForNote (grid->noteForPad (fromPad), true);
        grid->setPadHighlight (false, fromPad, false);
    }

    if (slots != nullptr && juce::isPositiveAndBelow (toPad, count) && grid->isPadEnabled (toPad) && ! scrolledSincePress)
    {
        slots->startTone ((float) grid->noteForPad (toPad), 1.0f, -1, false, maxVoices, false);
        grid->setPadHighlight (true, toPad, false);
        return true;
    }

    return false;
}

bool ToneGridView::beatToggleGridReleased (BeatToggleGrid&, int pad, const juce::MouseEvent&, bool)
{
    if (! juce::isPositiveAndBelow (pad, grid->getNumberOfPads()) || ! grid->isPadEnabled (pad))
        return false;

    pressedPads = juce::jmax (pressedPads - 1, 0);

    // With sustain on the tone and its highlight stay after the release; pressing the pad again
    // ends them in playPadNote.
    if (auto* slots = context.toneSlots(); slots != nullptr && ! slots->isSustainOn())
    {
        slots->stopToneForNote (grid->noteForPad (pad), true);
        grid->setPadHighlight (false, pad, false);
    }

    // Undoes the scroll lock set by playPadNote, but only when no finger is left, so other held
    // pads are not scrolled away.
    if (pressedPads == 0)
        setScrollOnDragAllowed (scrollAllowed);

    return true;
}
