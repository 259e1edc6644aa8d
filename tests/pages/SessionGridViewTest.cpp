// The session page's note grid over a real statistics database: which pads carry a circle and
// with whose figures (the transposition moves them), clamped ranges, empty figures, and the
// preview tones of presses, taps, drags and presses during a drag-scroll, through real mouse
// and touch events on a real window and the controller's tone slots.

#include "PageStateFixture.h"
#include "SessionStoreFixture.h"
#include "SessionTestHost.h"
#include "audio/pitch/NoteNaming.h"
#include "pages/stats/SessionGridView.h"
#include "support/TestScratch.h"

#include <set>

namespace
{
using pagetest::SessionStore;
using pagetest::pump;

// Fixture over a store written afresh for each test. The host, the singleton AppState and the grid
// work with the store without owning it, so the order of the members matters: they are destroyed
// in reverse, the grid first, then the host, then the stores.
class SessionGridViewTest : public pagetest::PageStateFixture<juce::Component>
{
protected:
    void SetUp() override
    {
        PageStateFixture::SetUp();
        QuorAudio::setCurrentNamingSystem (0);
        folder = zvtest::testScratch().getChildFile ("session-grid");
        // Whatever an earlier run left behind would otherwise mix with the figures this test
        // writes.
        folder.deleteRecursively();
        session = std::make_unique<SessionStore> (folder, false);
        // The session keeps ownership; the host and AppState get the raw pointer, and the host's
        // start and end select the stretch of time that load() reads.
        host.store = session->store.get();
        host.start = session->start();
        host.end = session->end();
        AppState::getInstance()->statsManager = session->store.get();
    }

    void TearDown() override
    {
        // The view goes first because its destruction still stops a sounding preview tone, for
        // which the base fixture's state has to be in place.
        grid.reset();
        PageStateFixture::TearDown();
        // AppState is a singleton and outlives the fixture, so the pointer is cleared before the
        // session and its store are destroyed.
        AppState::getInstance()->statsManager = nullptr;
    }

    /** A grid as the session page makes it: the range from the C of the lowest octave to the
        B of the highest, circles shown, filled from the host's snapshot. */
    SessionGridView& makeGrid (int width = 360, int height = 640)
    {
        grid = std::make_unique<SessionGridView> (host);
        grid->getToneGrid().padOffColour = juce::Colour (0xff0d0d0d);
        grid->setSize (width, height);
        grid->showPadComponents();
        // Loading has to come before showOctaves(), which takes its range from the displayed data.
        host.load();
        showOctaves();
        return *grid;
    }

    // Sets the range from whatever the host displays now, so it is called again after each new
    // load(). The pads and the figures both change with it, hence the refresh at the end.
    void showOctaves()
    {
        const auto& data = host.getDisplayedData();
        // Octave n starts at note (n + 1) * 12 and ends at n * 12 + 23. Octaves 2 to 5 thus give
        // 36 to 83, and a single octave 3 gives 48 to 59.
        grid->setNoteRange ((data.lowestOctave + 1) * 12, data.highestOctave * 12 + 23);
        grid->refresh();
    }

    int padOf (int note)              { return grid->getToneGrid().findPadForNote (note); }
    // Looks the pad up anew on each call, so it still holds after a resize has rebuilt the pads.
    // The note has to lie in the grid's current range, since the result is dereferenced at once.
    BeatPad& pad (int note)           { return *grid->getToneGrid().getPad (padOf (note)); }

    // True when a user would see the circle: it is attached, visible, not flagged as hidden, and
    // its disc is visible. A pad without an extra component gives false, as the cast of a null
    // pointer yields null.
    static bool showsCircle (BeatPad& p)
    {
        auto* circle = dynamic_cast<PitchStatsCircle*> (p.getExtraComponent());
        return circle != nullptr && circle->isVisible() && ! circle->hidden && circle->getDisc().isVisible();
    }

    bool playing (int note) const     { return bridge->isNotePlaying ((float) note); }

    juce::File folder;
    std::unique_ptr<SessionStore> session;
    // Used by the cases without figures. It is declared before the host so that it outlives the
    // host pointing at it.
    std::unique_ptr<StatsManager> emptyStore;
    pagetest::SessionTestHost host { ViewContext::program() };
    std::unique_ptr<SessionGridView> grid;
};

TEST_F (SessionGridViewTest, EveryPlayedPadAndNoOtherCarriesACircleWithItsNotesFigures)
{
    auto& view = makeGrid();
    auto& tones = view.getToneGrid();
    const auto& byNote = host.getDisplayedData().noteStats.by_note;
    // One entry per note without gaps: 81 - 40 + 1 = 42. The count at the end of the pad loop
    // relies on it.
    ASSERT_EQ (byNote.size(), (size_t) (SessionStore::highNote - SessionStore::lowNote + 1));

    // Notes 40..81 lie in octaves 2 to 5: pads from C2 (36) to B5 (83).
    EXPECT_EQ (tones.getLowNote(), 36);
    EXPECT_EQ (tones.getHighNote(), 83);

    int shown = 0;
    for (int p = 0; p < tones.getPadCount(); ++p)
    {
        const int note = tones.noteForPad (p);
        SCOPED_TRACE (note);
        auto& beatPad = *tones.getPad (p);

        // Pads 36 to 39 and 82 to 83 fill up the octaves but were not played, which leaves 42 of
        // the 48 pads to carry a circle.
        if (note < SessionStore::lowNote || note > SessionStore::highNote)
        {
            EXPECT_FALSE (showsCircle (beatPad));
            continue;
        }

        ASSERT_TRUE (showsCircle (beatPad));
        ++shown;
        // The static cast holds because showsCircle() has just confirmed the type with a dynamic
        // one.
        auto& circle = *static_cast<PitchStatsCircle*> (beatPad.getExtraComponent());
        // Circles are looked up by the note of their pad, so the one attached has to be the very
        // object that getCircle() returns for it.
        EXPECT_EQ (&circle, &view.getCircle (note));
        EXPECT_NEAR (circle.inTuneRatio, SessionStore::inTuneFor (note), 1e-4f);
        EXPECT_NEAR (circle.outOfTuneRatio, SessionStore::outOfTuneFor (note), 1e-4f);
        EXPECT_NEAR (circle.farOutRatio, SessionStore::farOutFor (note), 1e-4f);

        // Without a transposition the pad's note is also the key of its figures. The ratios above
        // are compared with the store's expected values within a tolerance, these counts and
        // offsets with the loaded entry for equality.
        const auto& entry = byNote.at (note);
        EXPECT_EQ (circle.upperWeight, entry.sharp_count);
        EXPECT_EQ (circle.lowerWeight, entry.flat_count);
        EXPECT_EQ (circle.extraA, entry.sharp_offset);
        EXPECT_EQ (circle.extraB, entry.flat_offset);

        // The circle sits on its pad, inside it.
        EXPECT_EQ (circle.getParentComponent(), &beatPad);
        EXPECT_TRUE (beatPad.getLocalBounds().contains (circle.getBounds()));
    }
    EXPECT_EQ (shown, 42);

    // A width of twelve columns rebuilds the pads; the circles follow their notes.
    view.setSize (720, 400);
    // If the column count did not change, the loop below would only repeat the checks made above.
    ASSERT_EQ (tones.getColumns(), 12);
    for (int note = 36; note <= 83; ++note)
        EXPECT_EQ (showsCircle (pad (note)), note >= SessionStore::lowNote && note <= SessionStore::highNote) << note;
}

TEST_F (SessionGridViewTest, WithATranspositionOfTwoThePadOfC4ShowsTheFiguresOfD4)
{
    // Set before makeGrid(), whose refresh already fills the circles with the shifted figures.
    config().transpose_note = 2;
    auto& view = makeGrid();
    ASSERT_EQ (config().getNotationShift (false), 2);

    // Pitch classes repeat every seven notes, so 60 and 62 differ.
    ASSERT_NE (SessionStore::inTuneFor (60), SessionStore::inTuneFor (62));
    EXPECT_TRUE (showsCircle (pad (60)));
    // The circle is found under the pad's own note, 60, while its figures come from 60 + 2 = 62.
    EXPECT_NEAR (view.getCircle (60).inTuneRatio, SessionStore::inTuneFor (62), 1e-4f);
    EXPECT_NEAR (view.getCircle (60).farOutRatio, SessionStore::farOutFor (62), 1e-4f);

    // The lowest played note shows two pads lower; the pads of 80 and 81 would show 82 and 83,
    // which were not played.
    EXPECT_TRUE (showsCircle (pad (38)));
    // 79 + 2 = 81 is the highest played note, so this is the last pad with a circle.
    EXPECT_TRUE (showsCircle (pad (79)));
    EXPECT_FALSE (showsCircle (pad (80)));
    EXPECT_FALSE (showsCircle (pad (81)));
}

TEST_F (SessionGridViewTest, RangesBeyondTheMidiNotesAreClampedWithOneCirclePerNoteAtMost)
{
    auto& view = makeGrid();
    auto& tones = view.getToneGrid();

    struct Case { int low, high, wantLow, wantHigh; };
    // Both ends are clamped separately to 0..127. A range wholly above the notes, 300 to 400,
    // therefore shrinks to the single note 127 instead of becoming empty.
    for (const auto& c : { Case { -20, 150, 0, 127 }, Case { -5, 40, 0, 40 }, Case { 100, 300, 100, 127 },
                           Case { 300, 400, 127, 127 } })
    {
        SCOPED_TRACE (juce::String (c.low) + ".." + juce::String (c.high));
        view.setNoteRange (c.low, c.high);
        view.refresh();
        EXPECT_EQ (tones.getLowNote(), c.wantLow);
        EXPECT_EQ (tones.getHighNote(), c.wantHigh);

        // Collects the circles met so far; insert() reports false when the same circle turns up on
        // a second pad.
        std::set<juce::Component*> attached;
        for (int p = 0; p < tones.getPadCount(); ++p)
        {
            auto* extra = tones.getPad (p)->getExtraComponent();
            const int note = tones.noteForPad (p);
            const bool inRange = note >= c.wantLow && note <= c.wantHigh;
            // Having a circle attached depends on the range alone, whether the note was played or
            // not; the grid may hold pads outside the range, and those have to be bare.
            EXPECT_EQ (extra != nullptr, inRange) << note;

            if (extra != nullptr)
            {
                EXPECT_EQ (extra, &view.getCircle (note));
                EXPECT_TRUE (attached.insert (extra).second) << "a circle on two pads";
            }

            // Attached does not mean shown. In the range 0 to 40 there are 41 circles on pads, but
            // only that of note 40 has figures and is visible.
            EXPECT_EQ (showsCircle (*tones.getPad (p)), inRange && note >= SessionStore::lowNote && note <= SessionStore::highNote) << note;
        }

        EXPECT_LE (attached.size(), (size_t) SessionGridView::numCircles);
    }
}

TEST_F (SessionGridViewTest, NoFiguresHideEveryCircle)
{
    auto& view = makeGrid();
    ASSERT_TRUE (showsCircle (pad (60)));

    // The change is kept as a function because it has to run inside the loop, after the host was
    // put back to the full session.
    struct Case { const char* what; std::function<void()> arrange; };
    const std::vector<Case> cases {
        { "a range without tuning", [this] { host.start = session->end() + 3600.0; host.end = host.start + 600.0; } },
        { "an empty database", [this]
          {
              // The host lets go of its store before emptyStore is replaced, so it does not point
              // at a manager being destroyed.
              host.store = nullptr;
              emptyStore = std::make_unique<StatsManager> (StatsManager::Threading::direct);
              emptyStore->setDatabaseFile (folder.getChildFile ("empty.stats.db").getFullPathName().toStdString());
              host.store = emptyStore.get();
              host.start = 0.0;
              host.end = 0.0;
          } },
        { "a file that cannot be opened", [this]
          {
              // A folder where the database file should be.
              const auto notAFile = folder.getChildFile ("folder.stats.db");
              notAFile.createDirectory();
              emptyStore = std::make_unique<StatsManager> (StatsManager::Threading::direct);
              emptyStore->setDatabaseFile (notAFile.getFullPathName().toStdString());
              // Confirms that the folder really blocks the opening; otherwise this case would be
              // the same as the empty database.
              EXPECT_FALSE (emptyStore->isDatabaseOpen());
              host.store = emptyStore.get();
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each round starts from the filled session with a visible circle. Without this the later
        // cases would find the circles already hidden by the earlier one and prove nothing.
        host.start = session->start();
        host.end = session->end();
        host.store = session->store.get();
        host.load();
        showOctaves();
        ASSERT_TRUE (showsCircle (pad (60)));

        c.arrange();
        // Finding no figures still counts as a successful load; only the unopenable file makes it
        // fail. The std::string makes this a comparison of texts, not of pointers.
        EXPECT_EQ (host.load(), c.what != std::string ("a file that cannot be opened"));
        ASSERT_TRUE (host.getDisplayedData().noteStats.by_note.empty());
        showOctaves();

        // The placeholder octaves 3 to 3: pads C4 to B4, none with a circle.
        EXPECT_EQ (view.getToneGrid().getLowNote(), 48);
        EXPECT_EQ (view.getToneGrid().getHighNote(), 59);
        for (int p = 0; p < view.getToneGrid().getPadCount(); ++p)
            EXPECT_FALSE (showsCircle (*view.getToneGrid().getPad (p)));
        // Covers the circles without a pad as well: that of note 60 was shown before and now lies
        // outside 48 to 59, so the loop over the pads would miss it.
        for (int note = 0; note < SessionGridView::numCircles; ++note)
            EXPECT_TRUE (view.getCircle (note).hidden) << note;
    }
}

// Stands outside the fixture and sets up its own JUCE, store and host. The database holds far more
// than the one session, but the host's start and end limit the load to it, so the expected figures
// are the same as in the small database.
TEST (SessionGridViewOnAYear, TheSessionsPadsAloneCarryCirclesOverAYearOfPractice)
{
    // Declared first so that it is destroyed last, after the components below.
    juce::ScopedJuceInitialiser_GUI gui;
    QuorAudio::setCurrentNamingSystem (0);
    const auto folder = zvtest::testScratch().getChildFile ("session-grid-year");
    folder.deleteRecursively();
    SessionStore year (folder, true);
    pagetest::SessionTestHost host { ViewContext::program() };
    host.store = year.store.get();
    host.start = year.start();
    host.end = year.end();
    ASSERT_TRUE (host.load());

    SessionGridView view (host);
    view.setSize (360, 640);
    view.showPadComponents();
    const auto& data = host.getDisplayedData();
    view.setNoteRange ((data.lowestOctave + 1) * 12, data.highestOctave * 12 + 23);
    view.refresh();

    auto& tones = view.getToneGrid();
    for (int p = 0; p < tones.getPadCount(); ++p)
    {
        const int note = tones.noteForPad (p);
        auto* circle = dynamic_cast<PitchStatsCircle*> (tones.getPad (p)->getExtraComponent());
        const bool played = note >= SessionStore::lowNote && note <= SessionStore::highNote;
        EXPECT_EQ (circle != nullptr && ! circle->hidden, played) << note;
        // The expectation above does not end the test on failure, so the pointer is checked again
        // before it is used.
        if (played && circle != nullptr)
        {
            EXPECT_NEAR (circle->inTuneRatio, SessionStore::inTuneFor (note), 1e-4f) << note;
        }
    }
    folder.deleteRecursively();
}

//==============================================================================
class SessionGridPreviewTest : public SessionGridViewTest
{
protected:
    // Adds what real presses need: the controller, and the grid on a page in a window. The page
    // does not take ownership of the grid; the fixture's pointer keeps it.
    void SetUp() override
    {
        SessionGridViewTest::SetUp();
        makeController();
        makeGrid (360, 640);
        holdPage (std::make_unique<juce::Component>(), 360, 640);
        shownPage->addAndMakeVisible (*grid);
        pump (30);
    }

    void TearDown() override
    {
        // A test may have destroyed the grid itself, so both pointers are checked before the grid
        // is taken off the page.
        if (shownPage != nullptr && grid != nullptr)
            shownPage->removeChildComponent (grid.get());
        SessionGridViewTest::TearDown();
    }

    juce::Point<float> at (int note)  { return pageWindow->pointOf (pad (note)); }

    /** Holds the pad longer than a tap. */
    void longPress (int note)
    {
        pageWindow->send (at (note), {});
        pageWindow->pressAt (at (note));
        const auto pressed = juce::Time::getMillisecondCounter();
        // Waits on the real clock, with 100 ms beyond the tap limit as a margin and 10 seconds as
        // the longest wait. The messages keep running meanwhile.
        pagetest::pumpUntil ([&] { return juce::Time::getMillisecondCounter() - pressed > SessionGridView::shortTapMs + 100; }, 10000);
        pageWindow->releaseAt (at (note));
        pump (10);
    }

    // The release follows the press without pumping messages in between, which keeps it well below
    // the tap limit.
    void tap (int note)
    {
        pageWindow->send (at (note), {});
        pageWindow->pressAt (at (note));
        pageWindow->releaseAt (at (note));
        pump (10);
    }
};

TEST_F (SessionGridPreviewTest, ATapSoundsOnlyWhilePressedAndALongPressKeepsSoundingUntilTheNextPress)
{
    // Pressed, the pad sounds and lights; a quick release silences it.
    pageWindow->send (at (60), {});
    // The checks that follow come before the release, since a quick one already ends the tone.
    pageWindow->pressAt (at (60));
    EXPECT_TRUE (playing (60));
    EXPECT_TRUE (pad (60).on);
    EXPECT_GE (grid->getPreviewSlot(), 0);
    pageWindow->releaseAt (at (60));
    EXPECT_FALSE (playing (60));
    EXPECT_FALSE (pad (60).on);
    EXPECT_EQ (grid->getPreviewSlot(), -1);

    // Held past the tap time, it sounds on after the release.
    longPress (60);
    EXPECT_TRUE (playing (60));
    EXPECT_TRUE (pad (60).on);

    // A tap on another pad moves the tone there for as long as it is held.
    pageWindow->send (at (64), {});
    pageWindow->pressAt (at (64));
    // Checked while 64 is still held: it is the new press that ends the sustained tone, not its
    // release.
    EXPECT_FALSE (playing (60));
    EXPECT_FALSE (pad (60).on);
    EXPECT_TRUE (playing (64));
    pageWindow->releaseAt (at (64));
    EXPECT_FALSE (playing (64));

    // A tap on the sounding pad only stops it.
    longPress (67);
    ASSERT_TRUE (playing (67));
    tap (67);
    EXPECT_FALSE (playing (67));
    EXPECT_FALSE (pad (67).on);
    // Counts all slots, so a tone left behind under another note would show up too.
    EXPECT_EQ (bridge->countActiveToneSlots(), 0);

    // The view going stops a tone that still sounds.
    longPress (72);
    ASSERT_TRUE (playing (72));
    // TearDown() copes with the grid being gone. The bridge belongs to the fixture and can still
    // be asked afterwards.
    shownPage->removeChildComponent (grid.get());
    grid.reset();
    EXPECT_FALSE (playing (72));
}

TEST_F (SessionGridPreviewTest, DraggingAcrossPadsPlaysEachInTurnAndSilencesThePreviousOne)
{
    // Three steps to the neighbouring note, then a jump back from 63 to 57, a pad not touched
    // before. The first entry is pressed, the rest are reached by dragging.
    const std::vector<int> path { 60, 61, 62, 63, 57 };
    pageWindow->send (at (path.front()), {});
    pageWindow->pressAt (at (path.front()));

    for (size_t i = 0; i < path.size(); ++i)
    {
        SCOPED_TRACE (path[i]);
        if (i > 0)
            pageWindow->dragTo (at (path[i]));

        // Asks for every note of the path, not just the previous one, so a tone that survived from
        // an earlier step is noticed.
        for (int note : path)
            EXPECT_EQ (playing (note), note == path[i]) << note;
        EXPECT_TRUE (pad (path[i]).on);
        if (i > 0)
        {
            EXPECT_FALSE (pad (path[i - 1]).on);
        }
    }

    pageWindow->releaseAt (at (path.back()));
    EXPECT_EQ (bridge->countActiveToneSlots(), 0);
}

TEST_F (SessionGridPreviewTest, WithoutAControllerPressesPlayNothingAndLightNothing)
{
    // Only the pointer that the view goes through is cleared. The bridge itself lives on, so its
    // slots can be counted, and the pointer is put back at the end for the teardown.
    AppState::getInstance()->actionBridge = nullptr;
    tap (60);
    longPress (62);
    EXPECT_FALSE (pad (60).on);
    EXPECT_FALSE (pad (62).on);
    EXPECT_EQ (grid->getPreviewSlot(), -1);
    EXPECT_EQ (bridge->countActiveToneSlots(), 0);
    AppState::getInstance()->actionBridge = bridge.get();
}

/** The grid below a handle, in a viewport that scrolls on drag, as on the session page. */
TEST_F (SessionGridPreviewTest, APressWhileTheViewportIsDragScrolledPlaysNothing)
{
    shownPage->removeChildComponent (grid.get());
    juce::Component content;
    juce::Label handle ({}, "Session");
    // 200 + 640 = 840 pixels of content in a page 640 high leave 200 pixels to scroll; without
    // them no drag-scroll could begin.
    content.setSize (360, 200 + grid->getHeight());
    handle.setBounds (0, 0, 360, 200);
    grid->setTopLeftPosition (0, 200);
    content.addAndMakeVisible (handle);
    content.addAndMakeVisible (*grid);

    juce::Viewport viewport;
    // This mode lets the mouse scroll by dragging too, not just touch.
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    // The false keeps the viewport from deleting the content, which is a local variable.
    viewport.setViewedComponent (&content, false);
    viewport.setBounds (shownPage->getLocalBounds());
    shownPage->addAndMakeVisible (viewport);
    pump (20);

    // The mouse drags the handle up until the viewport scrolls.
    auto& window = *pageWindow;
    const auto start = window.pointOf (handle) + juce::Point<float> (0.0f, 60.0f);
    window.send (start, {});
    window.pressAt (start);
    // Moves up in steps of 4 pixels because the scroll begins only after some distance, and stops
    // as soon as it has begun.
    for (int dy = 4; dy <= 40 && ! viewport.isCurrentlyScrollingOnDrag(); dy += 4)
        window.dragTo (start - juce::Point<float> (0.0f, (float) dy));
    ASSERT_TRUE (viewport.isCurrentlyScrollingOnDrag());

    // A finger on a pad meanwhile plays nothing.
    auto* peer = window.getWindow().getPeer();
    ASSERT_NE (peer, nullptr);
    // Sends touch events straight to the window's peer. As a source of its own, the finger leaves
    // the mouse's drag running; a left button means finger down, no buttons finger up. The pad's
    // position is read on each call, as the scroll moves it.
    const auto touch = [&] (juce::ModifierKeys buttons)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::touch, window.pointOf (pad (60)), buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis(), {}, 1);
    };
    touch (juce::ModifierKeys::leftButtonModifier);
    EXPECT_FALSE (playing (60));
    EXPECT_FALSE (pad (60).on);
    EXPECT_EQ (bridge->countActiveToneSlots(), 0);
    touch ({});
    // Ends the mouse's drag and with it the scroll; the pumping lets that take effect before the
    // next press.
    window.releaseAt (start - juce::Point<float> (0.0f, 40.0f));
    pump (20);

    // Once the scroll has ended, a press plays again.
    ASSERT_FALSE (viewport.isCurrentlyScrollingOnDrag());
    window.send (window.pointOf (pad (60)), {});
    window.pressAt (window.pointOf (pad (60)));
    EXPECT_TRUE (playing (60));
    window.releaseAt (window.pointOf (pad (60)));

    // The viewport and the content are local while the grid belongs to the fixture, so they are
    // taken apart before the locals are destroyed.
    shownPage->removeChildComponent (&viewport);
    content.removeChildComponent (grid.get());
}

} // namespace
