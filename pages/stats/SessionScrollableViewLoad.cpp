/*
 * Loads the figures of the view's time range on a job thread and swaps them into the displayed
 * snapshot on the message thread. reloadData redraws what is there or calls startLoad; the job
 * fills its own Load, the delivery marks it ready, and handleAsyncUpdate passes it to takeLoad.
 * loadRunning keeps it to one load at a time, and a forced reload asked for meanwhile waits in
 * forcedReloadWaiting. lastWrittenCount tells whether the store has gained groups since the last
 * load began. The timers, buttons and range setters feed into this path, and the title follows
 * queryRange.
 */
#include "pages/stats/SessionScrollableView.h"

#include "app/ActionBridge.h"
#include "app/StatsQueryRunner.h"
#include "app/stats/StatsCountText.h"
#include "app/stats/StatsManager.h"

#include <algorithm>
#include <cmath>

/** One load: its inputs, taken on the message thread when it is queued, and the snapshot
    the job fills. The job touches nothing else, so it may outlive the view. */
struct SessionScrollableView::Load
{
    SessionTimeRange query;
    std::int64_t eventId = 0;
    bool live = false;
    double now = 0.0;
    int notationShift = 0;

    SessionViewData data;
    bool eventFound = false;
    bool ready = false;   // message thread: the delivery has come

    /** Job thread: reads the figures. */
    void read (StatsManager& store)
    {
        // A live range ends when the load was queued, not when the job gets to run; takeLoad later
        // shows this same end.
        if (live)
            query.end = now;

        // Ids below 1 mean a plain range. Session totals are read just for those; for an event
        // they keep their defaults.
        if (eventId < 1)
        {
            (void) store.getSessionTotalsForRange (query.start, query.end, data.sessionTotals);
        }
        else if (store.getTimedEvent (eventId, data.timedEvent))
        {
            eventFound = true;
            // The event's stored times replace the range asked for, and the notes below are read
            // over them. If the event is not found, the queued range is used.
            query = { data.timedEvent.start_timestamp, data.timedEvent.end_timestamp };
        }

        (void) data.readFromStore (store, query.start, query.end, notationShift);
    }
};

//==============================================================================
void SessionScrollableView::reloadData (bool force)
{
    auto* store = context.statsManager();
    // Without a store the count is 0, so after a first load an unforced call just redraws.
    const std::int64_t written = store != nullptr ? store->getWrittenGroupCount() : 0;

    // An unforced call can be dropped here, because takeLoad redraws the view and reports the
    // change when the running load arrives.
    if (loadRunning)
    {
        // The running load may have read the old range: a forced one follows it.
        if (force)
            forcedReloadWaiting = true;

        return;
    }

    if (force || lastWrittenCount < written)
    {
        startLoad (written);
        return;
    }

    refreshShownView();

    if (onContentChanged)
        onContentChanged();
}

void SessionScrollableView::startLoad (std::int64_t writtenCount)
{
    // The count was taken before the job reads. Groups written during the load push the store's
    // count above it, so the next check loads again rather than missing them.
    lastWrittenCount = writtenCount;

    auto load = std::make_shared<Load>();
    load->query = queryRange;
    load->eventId = getEventId();
    load->live = live;
    load->now = now();
    load->notationShift = notationShift();
    // Needed before the job starts, since it decides which notes the query leaves out. The other
    // view settings are copied in takeLoad.
    load->data.hideVeryShortNotes = front.hideVeryShortNotes;

    pendingLoad = load;
    loadRunning = true;

    const juce::Component::SafePointer<SessionScrollableView> safeView (this);
    StatsQueryRunner::Delivery deliver = [load, safeView]
    {
        auto* view = safeView.getComponent();

        // The view may have been deleted by now, or this load may no longer be the one it waits
        // for. The captured shared pointer keeps the load itself alive either way.
        if (view == nullptr || view->pendingLoad != load)
            return;

        load->ready = true;
        view->triggerAsyncUpdate();
    };

    const bool asked = StatsQueryRunner::ask (context.threadPool(), context.statsManager(),
                                              [load, deliver] (StatsManager& store)
                                              {
                                                  load->read (store);
                                                  return deliver;
                                              });

    if (! asked)
    {
        // No store: the placeholders, taken in like any load.
        load->data.computeNoteFigures (load->notationShift);
        // This merely triggers the async update, so takeLoad still runs after startLoad has
        // returned, as with a real job.
        deliver();
    }
}

void SessionScrollableView::handleAsyncUpdate()
{
    if (pendingLoad == nullptr || ! pendingLoad->ready)
        return;

    const auto load = std::move (pendingLoad);
    pendingLoad = nullptr;
    takeLoad (*load);
    // Cleared after takeLoad, so that a reload asked for by its onContentChanged callback cannot
    // start a second load inside it; a forced one waits and starts below. It must be false before
    // that reload, which would otherwise just set the waiting flag again.
    loadRunning = false;

    if (forcedReloadWaiting)
    {
        forcedReloadWaiting = false;
        reloadData (true);
    }
}

void SessionScrollableView::takeLoad (Load& load)
{
    {
        const juce::ScopedLock sl (dataLock);
        // The list header may have changed the settings while the load ran.
        load.data.copyViewSettingsFrom (front);
        // The old snapshot moves into the load and is released with it, outside the lock.
        std::swap (front, load.data);
    }

    // A range set while the load ran is kept for the reload that waits for it.
    if (load.live && ! forcedReloadWaiting)
        queryRange.end = shownRange.end = load.query.end;

    if (load.eventFound && ! forcedReloadWaiting)
        queryRange = shownRange = load.query;

    performanceBar.setSummary (front.tuning, front.sessionTotals.first_time, front.sessionTotals.end_time);

    if (load.eventId > 0)
    {
        // Cut to whole seconds: an event from 100.0 to 190.7 shows 90.
        setDurationText ((int) (front.timedEvent.end_timestamp - front.timedEvent.start_timestamp));
        textBox.refreshName();
        textBox.refreshNotes();
    }

    if (showGrid)
    {
        // The range comes from the octaves just swapped in, so it is set before the pads are
        // shown.
        setGridNoteRange();
        gridView.showPadComponents();
        gridView.refresh();
        gridView.resized();
    }
    else
    {
        listView.setData (front);
        listView.refresh();
    }

    updateHeaderText();

    if (onContentChanged)
        onContentChanged();
}

void SessionScrollableView::refreshShownView()
{
    if (showGrid)
    {
        gridView.refresh();
    }
    else
    {
        listView.setData (front);
        listView.refresh();
    }
}

void SessionScrollableView::setGridNoteRange()
{
    // From the C of the lowest octave to the B of the highest.
    gridView.setNoteRange ((front.lowestOctave + 1) * 12, front.highestOctave * 12 + 23);
}

void SessionScrollableView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Another file (an import) or the same one opened again: everything may have changed.
    reloadData (true);
}

//==============================================================================
void SessionScrollableView::timerCallback (int timerId)
{
    if (timerId == liveReadoutTimer)
    {
        updateLiveReadout();
        return;
    }

    if (timerId == pollTimer)
    {
        // Compared here because an unforced reloadData would redraw the view at each tick even
        // with nothing new.
        if (auto* store = context.statsManager(); store != nullptr && store->getWrittenGroupCount() > lastWrittenCount)
            reloadData (true);

        if (onTick)
            onTick();
    }
}

// Also called directly when the live state or the chosen view changes, so it settles the timers
// and which of the two views is visible from the current flags.
void SessionScrollableView::visibilityChanged()
{
    if (isVisible())
    {
        if (gridViewButton.isShowing())
            gridViewButton.grabKeyboardFocus();

        if (live)
        {
            startTimer (liveReadoutTimer, 30);
            startTimer (pollTimer, 500);
        }
    }

    if (! isVisible() || ! live)
    {
        stopTimer (liveReadoutTimer);
        stopTimer (pollTimer);
    }

    gridView.setVisible (showGrid);
    listView.setVisible (! showGrid);
    refreshShownView();
}

void SessionScrollableView::setLive (bool isLive)
{
    if (live == isLive)
        return;

    live = isLive;
    visibilityChanged();
    resized();
}

// Changes the ranges and the title alone; the figures stay as they are until a reload.
void SessionScrollableView::setTimeRange (SessionTimeRange range)
{
    shownRange = queryRange = range;
    updateHeaderText();
}

//==============================================================================
void SessionScrollableView::buttonClicked (juce::Button* button)
{
    if (button == &setStartToNowButton)
    {
        setStartTimeToNow();
    }
    else if (button == &useSessionStartButton)
    {
        useSessionStartTime();
    }
    else if (button == &gridViewButton || button == &listViewButton)
    {
        showGrid = button == &gridViewButton;
        visibilityChanged();
        // Before the first layout there is no stored width, so the current one serves.
        updateLayout (lastLayoutWidth > 0 ? lastLayoutWidth : getWidth());

        if (onContentChanged)
            onContentChanged();
    }
}

void SessionScrollableView::setStartTimeToNow()
{
    const double t = now();
    // The range starts empty; in a live view each load then moves its end to the current time.
    queryRange = shownRange = { t, t };
    updateHeaderText();
    reloadData (true);
}

void SessionScrollableView::useSessionStartTime()
{
    const double start = sessionStart();

    // Without a controller sessionStart gives 0, and the range is left alone. Otherwise the start
    // moves and the end stays.
    if (start <= 0.0)
        return;

    queryRange.start = shownRange.start = start;
    updateHeaderText();
    reloadData (true);
}

double SessionScrollableView::sessionStart() const
{
    auto* bridge = context.controller();
    return bridge != nullptr ? bridge->getSessionStart() : 0.0;
}

int SessionScrollableView::notationShift() const
{
    return context.config().getNotationShift (false);
}

//==============================================================================
void SessionScrollableView::setDurationText (int seconds)
{
    practiceTimeLabel.setText (juce::String (formatDuration ((double) seconds)), juce::dontSendNotification);
}

void SessionScrollableView::updateHeaderText()
{
    // Without a running session there is no start to go back to.
    const double start = sessionStart();
    // A start within 0.1 ms of the session's counts as already there.
    useSessionStartButton.setEnabled (start > 0.0 && std::abs (queryRange.start - start) >= 0.0001);

    titleLabel.setText (formatTitle (queryRange.start, queryRange.end, live || getEventId() > 0),
                        juce::dontSendNotification);
}

// With dateAndTime the title is the start alone. Otherwise the last day is taken one second before
// the end: Monday 0:00 to Tuesday 0:00 ends on Monday at 23:59:59 and shows one date. The max
// keeps a range shorter than a second from ending before it starts.
juce::String SessionScrollableView::formatTitle (double start, double end, bool dateAndTime)
{
    const auto timeAt = [] (double seconds) { return juce::Time ((juce::int64) std::llround (seconds * 1000.0)); };
    const auto first = timeAt (start);

    if (dateAndTime)
        return first.formatted ("%x %X");

    // A range ending at midnight belongs to the day before it.
    const auto last = timeAt (std::max (start, end - 1.0));
    const bool sameDay = first.getYear() == last.getYear() && first.getMonth() == last.getMonth()
                      && first.getDayOfMonth() == last.getDayOfMonth();

    // 80000 seconds is a little over 22 hours, so a full day shows its date alone, even one cut to
    // 82800 seconds by a clock change, while a one-hour range also shows its start time.
    if (sameDay)
        return first.formatted (end - start > 80000.0 ? "%x" : "%x %X");

    return first.formatted ("%x") + juce::String (juce::CharPointer_UTF8 (" \xe2\x86\x92 ")) + last.formatted ("%x");
}
