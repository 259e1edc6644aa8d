// The pitch grid: pad layout by range and columns, key colouring, presses, slides and
// releases of several touches through the controller's tone slots, the delayed start of the
// compact layout, and the statistics circles from a real SQLite store on a job pool,
// including a view destroyed while its query runs.

#include "ToneControlsTestSupport.h"

#include "app/stats/StatsManager.h"
#include "pages/tonegen/ToneGridView.h"
#include "support/TestScratch.h"

namespace
{
    // Delivers timers and posted updates on the test's own thread. Nothing asynchronous arrives
    // while a test body is merely running, so a check that depends on a delayed tone or a finished
    // query has to pump first.
    void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    class ToneGridTest : public tonetest::ControllerFixture
    {
    protected:
        // Reads a row from left to right. Pad indexes run row by row from the top, while notes
        // rise from the bottom: in the six-column grid of 22 rows, row 21 starts at pad 126, which
        // holds note 0, and row 0 starts at pad 0, which holds note 126.
        static std::vector<int> rowNotes (const ToneGrid& g, int row)
        {
            std::vector<int> notes;
            for (int c = 0; c < g.getColumns(); ++c)
                notes.push_back (g.noteForPad (row * g.getColumns() + c));
            return notes;
        }
    };

    class ToneGridViewTest : public ToneGridTest
    {
    protected:
        void SetUp() override
        {
            ToneGridTest::SetUp();
            view = std::make_unique<ToneGridView> (ViewContext::program());
            // At this width the grid has six columns, so the range below fills eleven rows holding
            // notes 36 to 101. The last five of those have pads but cannot be played.
            view->setSize (300, 400);
            view->setNoteRange (36, 96);
        }

        void TearDown() override
        {
            // The view goes before the fixture it was built on. Some tests have dropped it
            // already, and resetting an empty pointer does nothing.
            view.reset();
            ToneGridTest::TearDown();
        }

        // Builds an event at the centre of a pad, in the grid's own coordinates. The pad must
        // exist: padOf gives -1 for a note without one, so callers pass notes from the rows on
        // show.
        juce::MouseEvent at (int pad)
        {
            auto& g = view->getGrid();
            return tonetest::mouseAt (g, g.getPadBounds (pad).getCentre().toFloat());
        }

        int padOf (int note) { return view->getGrid().findPadForNote (note); }
        bool lit (int pad)   { return view->getGrid().getPad (pad)->highlighted; }

        std::unique_ptr<ToneGridView> view;
    };

    /** A real statistics store on a scratch file, with one tuning group of the given notes. */
    struct StatsFile
    {
        // Any file left by an interrupted run is deleted before the store opens, so old records
        // cannot enter the new results.
        explicit StatsFile (const char* name)
        {
            file = zvtest::testScratch().getChildFile (name);
            file.getParentDirectory().createDirectory();
            file.deleteFile();
            store.setDatabaseFile (file.getFullPathName().toStdString());
            AppState::getInstance()->statsManager = &store;
        }

        // The global pointer is cleared before the store closes, and the file is deleted only once
        // the database has let go of it. Declare a StatsFile ahead of the job pool, so that the
        // pool and its jobs are destroyed first.
        ~StatsFile()
        {
            AppState::getInstance()->statsManager = nullptr;
            store.closeDatabase();
            file.deleteFile();
        }

        // Notes follow each other a quarter of a second apart: three notes from start get start,
        // start + 0.25 and start + 0.5. All share the same ratios, 0.6, 0.3 and 0.1, which add up
        // to one.
        void addGroup (double start, std::vector<int> notes)
        {
            QuorAudio::TuneGroupRecord record;
            record.duration = 4.0f;
            record.active_duration = 3.5f;
            for (size_t i = 0; i < notes.size(); ++i)
            {
                QuorAudio::TuneNoteEntry note;
                note.note = notes[i];
                note.duration = 1.0f;
                note.timestamp = start + 0.25 * (double) i;
                note.in_tune_ratio = 0.6f;
                note.out_tune_ratio = 0.3f;
                note.far_out_tune_ratio = 0.1f;
                record.notes.push_back (note);
            }
            store.handlePitchStats (record);
        }

        juce::File file;
        StatsManager store { StatsManager::Threading::direct };
    };
}

TEST_F (ToneGridTest, PadLayoutByRangeAndColumns)
{
    // 22 rows of six make 132 pads for notes 0 to 131, but MIDI notes end at 127. In the top row
    // only pads 0 and 1 (126 and 127) are therefore playable.
    auto grid = makeToneGrid (ViewContext::program());
    EXPECT_EQ (grid->getRows(), 22);
    EXPECT_EQ (grid->getPadCount(), 132);
    EXPECT_EQ (rowNotes (*grid, 0), (std::vector<int> { 126, 127, 128, 129, 130, 131 }));
    EXPECT_EQ (rowNotes (*grid, 21), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_TRUE (grid->isPadEnabled (1));
    EXPECT_FALSE (grid->isPadEnabled (2));
    EXPECT_FALSE (grid->isPadEnabled (5));
    EXPECT_EQ (grid->getPad (0)->label.getText(), "F\u266f9");

    // 600 pixels wide: twelve columns, eleven rows, each starting on C.
    grid->setSize (600, 800);
    EXPECT_EQ (grid->getColumns(), 12);
    EXPECT_EQ (grid->getRows(), 11);
    EXPECT_EQ (rowNotes (*grid, 10).front(), 0);
    EXPECT_EQ (rowNotes (*grid, 0).front(), 120);
    // One pixel under 600 falls back to six columns, and the explicit setting then gives twelve
    // whatever the width.
    grid->setSize (599, 800);
    EXPECT_EQ (grid->getColumns(), 6);
    grid->setTwelveColumns (true);
    EXPECT_EQ (grid->getColumns(), 12);

    // Range 36 to 96 in six columns: rows 6 to 16, 66 pads, 61 of them playable.
    struct Case { int low, high, columns, rows, pads, enabled; };
    // A range is widened to whole rows, and only the notes inside it are enabled. 40 to 41 lies in
    // the row 36 to 41, giving six pads of which two are playable.
    for (auto c : { Case { 36, 96, 6, 11, 66, 61 }, Case { 40, 41, 6, 1, 6, 2 }, Case { 0, 127, 12, 11, 132, 128 } })
    {
        ToneGrid g { ViewContext::program() };
        g.setTwelveColumns (c.columns == 12);
        g.setNoteRange (c.low, c.high);
        EXPECT_EQ (g.getRows(), c.rows);
        EXPECT_EQ (g.getPadCount(), c.pads);
        int enabled = 0;
        for (int i = 0; i < g.getPadCount(); ++i)
            enabled += g.isPadEnabled (i) ? 1 : 0;
        EXPECT_EQ (enabled, c.enabled) << c.low << ".." << c.high;
    }

    ToneGrid g { ViewContext::program() };
    g.setNoteRange (36, 96);
    const int pad = g.findPadForNote (40);
    EXPECT_EQ (g.noteForPad (pad), 40);
    // The two lookups differ. findPadForNote counts the pads on show, here row 10, column 4, so
    // 64; findPadIndexForNote adds the 36 notes below the range, so 100. They also report a
    // missing note differently, -1 against 0, and cannot be exchanged.
    EXPECT_EQ (g.findPadIndexForNote (40), 36 + pad);
    EXPECT_EQ (g.findPadIndexForNote (200), 0);   // the statistics pages' "none"
    EXPECT_EQ (g.findPadForNote (200), -1);
}

TEST_F (ToneGridTest, PadsColourTheKeysMajorScaleAndTheSoundingNotes)
{
    config().key_note = 62.0f;   // D major
    ToneGrid g { ViewContext::program() };
    g.setNoteRange (0, 127);

    struct Case { int note; bool on, accent; };
    // D is pitch class 2 (62 % 12), so its major scale is 2, 4, 6, 7, 9, 11 and 1. Pads in the
    // scale are on; the accent marks the key note itself in every octave, as 110 = 9 * 12 + 2
    // shows.
    const Case cases[] { { 0, false, false }, { 1, true, false }, { 2, true, true }, { 4, true, false }, { 5, false, false },
                         { 6, true, false }, { 7, true, false }, { 8, false, false }, { 9, true, false }, { 10, false, false },
                         { 11, true, false }, { 13, true, false }, { 62, true, true }, { 110, true, true } };
    for (auto c : cases)
    {
        auto* pad = g.getPad (g.findPadForNote (c.note));
        EXPECT_EQ (pad->on, c.on) << c.note;
        EXPECT_EQ (pad->accent, c.accent) << c.note;
    }

    // A note sounding from anywhere lights its pad at the next refresh.
    bridge->startTone (64.0f, 1.0f, -1, false, 16, false);
    g.updatePads();
    EXPECT_TRUE (g.getPad (g.findPadForNote (64))->highlighted);
    EXPECT_FALSE (g.getPad (g.findPadForNote (65))->highlighted);
}

TEST_F (ToneGridViewTest, LayoutKeepsRowsBetweenTheirLimits)
{
    // 400 pixels over eleven rows would give about 36 each, so the minimum of 50 applies and the
    // grid outgrows the view. At 2000 the maximum of 100 applies; at 800 a row gets about 73,
    // within both limits, and the grid fills the height exactly.
    EXPECT_EQ (view->getGrid().getBounds(), juce::Rectangle<int> (0, 0, 290, 11 * 50));
    view->setSize (300, 2000);
    EXPECT_EQ (view->getGrid().getHeight(), 11 * 100);
    view->setSize (300, 800);
    EXPECT_EQ (view->getGrid().getHeight(), 800);

    // Every pad carries its circle in either column count.
    for (bool twelve : { false, true })
    {
        auto& grid = view->getGrid();
        grid.setTwelveColumns (twelve);
        view->setNoteRange (36, 96);
        for (int note : { 36, 42, 47, 96 })
        {
            const int pad = grid.findPadForNote (note);
            // Compares addresses: the pad must hold the very circle that the statistics fill,
            // found by the index of findPadIndexForNote and not by the pad number.
            EXPECT_EQ (grid.getPad (pad)->getExtraComponent(), &view->getCircle (grid.findPadIndexForNote (note))) << note;
        }
    }
}

TEST_F (ToneGridViewTest, PressSlideAndReleaseOfTwoTouchesPlayThroughTheToneSlots)
{
    auto& grid = view->getGrid();

    grid.handleTouchDown (0, at (padOf (60)));
    EXPECT_EQ (takeNoteOns(), std::vector<int> { 60 });
    EXPECT_TRUE (lit (padOf (60)));
    EXPECT_EQ (config().tone_octave, 4);
    // Drag scrolling is off while a pad is held, otherwise a slide to another pad would move the
    // grid under the finger.
    EXPECT_EQ (view->getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::never);

    grid.handleTouchDown (1, at (padOf (67)));
    grid.handleTouchDrag (1, at (padOf (68)));
    // Note 60 is absent because the earlier call already took it; each call returns the note-ons
    // since the last.
    EXPECT_EQ (takeNoteOns(), (std::vector<int> { 67, 68 }));
    EXPECT_EQ (activeNotes(), (std::vector<int> { 60, 68 }));
    EXPECT_FALSE (lit (padOf (67)));
    EXPECT_TRUE (lit (padOf (68)));

    grid.handleTouchUp (0, at (padOf (60)));
    EXPECT_EQ (activeNotes(), std::vector<int> { 68 });
    EXPECT_NE (view->getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all);
    grid.handleTouchUp (1, at (padOf (68)));
    EXPECT_TRUE (activeNotes().empty());
    EXPECT_FALSE (lit (padOf (68)));
    // Only the last release brings drag scrolling back.
    EXPECT_EQ (view->getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::nonHover);

    // A pad outside the range is refused.
    grid.handleTouchDown (0, at (padOf (97)));
    // Note 97 does have a pad, as the top row runs from 96 to 101, so the index is valid and the
    // refusal comes from the range.
    grid.handleTouchUp (0, at (padOf (97)));
    EXPECT_TRUE (takeNoteOns().empty());
}

TEST_F (ToneGridViewTest, SustainKeepsReleasedPadsAndASecondPressStopsThem)
{
    auto& grid = view->getGrid();
    bridge->setSustain (true);

    grid.handleTouchDown (0, at (padOf (62)));
    grid.handleTouchUp (0, at (padOf (62)));
    EXPECT_EQ (activeNotes(), std::vector<int> { 62 });
    EXPECT_TRUE (lit (padOf (62)));

    grid.handleTouchDown (0, at (padOf (62)));
    // The tone stops on the second press itself, before the finger lifts.
    EXPECT_TRUE (activeNotes().empty());
    EXPECT_FALSE (lit (padOf (62)));
    grid.handleTouchUp (0, at (padOf (62)));
}

TEST_F (ToneGridViewTest, OnTheCompactLayoutAPressThatScrollsOrEndsEarlySoundsNothing)
{
    AppState::getInstance()->compactLayout = true;
    view->setScrollOnDragAllowed (true);
    auto& grid = view->getGrid();

    grid.handleTouchDown (0, at (padOf (60)));
    EXPECT_TRUE (takeNoteOns().empty());
    // This wait must outlast ToneGridView::delayedStartMs, or the note-on expected next has not
    // happened yet.
    pump (200);
    EXPECT_EQ (takeNoteOns(), std::vector<int> { 60 });
    grid.handleTouchUp (0, at (padOf (60)));
    view->setScrollOnDragAllowed (true);

    grid.handleTouchDown (0, at (padOf (62)));
    // The grid is 550 pixels high in a view of 400, so there is room to scroll by 40.
    view->setViewPosition (0, 40);   // the press became a scroll
    pump (200);
    grid.handleTouchUp (0, at (padOf (62)));

    grid.handleTouchDown (0, at (padOf (64)));
    grid.handleTouchUp (0, at (padOf (64)));   // lifted before the tone started
    pump (200);
    // Covers both presses above, since note-ons gather until they are taken.
    EXPECT_TRUE (takeNoteOns().empty());
    EXPECT_TRUE (activeNotes().empty());

    AppState::getInstance()->compactLayout = false;
}

TEST_F (ToneGridViewTest, APressWaitingToSoundGoesWithItsView)
{
    AppState::getInstance()->compactLayout = true;
    view->setScrollOnDragAllowed (true);

    view->getGrid().handleTouchDown (0, at (padOf (60)));
    view.reset();   // the page closed within the delay
    // Tied to the delay constant, so a start that outlived the view would still fall inside this
    // wait.
    pump (ToneGridView::delayedStartMs + 100);
    EXPECT_TRUE (takeNoteOns().empty());
    EXPECT_TRUE (activeNotes().empty());

    AppState::getInstance()->compactLayout = false;
}

TEST_F (ToneGridViewTest, StatisticsCirclesComeFromTheStoreAndSkipNotesWithoutPads)
{
    StatsFile stats ("tone_grid_stats.db");
    juce::ThreadPool pool (1);
    view->setJobPool (&pool);
    view->setStatsMode (true);
    stats.addGroup (view->getStatsStart() - 1.5, { 60, 64, 20 });   // 20 has no pad in 36..96; stored times are whole seconds

    view->refreshStatistics();
    // Waits at most 200 * 10 ms, two seconds, pumping instead of sleeping so that the result can
    // be delivered.
    for (int i = 0; i < 200 && view->isQueryBusy(); ++i)
        pump (10);
    pump (50);

    auto& c60 = view->getCircle (view->getGrid().findPadIndexForNote (60));
    EXPECT_FALSE (c60.hidden);
    EXPECT_FLOAT_EQ (c60.inTuneRatio, 0.6f);
    EXPECT_FALSE (view->getCircle (view->getGrid().findPadIndexForNote (64)).hidden);
    // Index 0 is also the answer for a note without a pad. If note 20 were not skipped, its
    // figures would land on this circle.
    EXPECT_TRUE (view->getCircle (0).hidden);
    EXPECT_EQ (view->getStatisticsOctaves(), juce::Range<int> (0, 4));
    EXPECT_TRUE (c60.isVisible());

    // Resetting empties every circle and queries the new (empty) period.
    view->resetStatistics();
    EXPECT_TRUE (c60.hidden);
    pool.removeAllJobs (false, 5000);
    view->setStatsMode (false);
    // The pool and the store are locals and die before TearDown, so the view that uses them has to
    // go here.
    view.reset();
}

TEST_F (ToneGridViewTest, DestroyingTheViewWhileItsQueryRunsIsHarmless)
{
    StatsFile stats ("tone_grid_destroyed.db");
    stats.addGroup (view->getStatsStart() + 1.0, { 60, 61, 62 });

    juce::ThreadPool pool (1);
    juce::WaitableEvent release;
    // With the only thread occupied, the view's query stays queued for as long as the test needs.
    // The five-second limit keeps a failed run from hanging.
    pool.addJob ([&release] { release.wait (5000); });   // holds the one thread

    view->setJobPool (&pool);
    view->refreshStatistics();
    view->refreshStatistics();   // busy: not queued again
    EXPECT_TRUE (view->isQueryBusy());
    // The blocking job and one query.
    EXPECT_EQ (pool.getNumJobs(), 2);

    view.reset();
    release.signal();
    // The blocking job refers to release, which is declared after the pool and destroyed before
    // it, so the job must have ended by here.
    EXPECT_TRUE (pool.removeAllJobs (false, 5000));
    pump (50);   // no update reaches the view that went
}
