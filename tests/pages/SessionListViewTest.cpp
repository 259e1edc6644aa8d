// The session note list: its eight orders, the rows it fills (names, times, bars, the height it
// asks for, rows kept for the next refill) and the highlight of a previewed note, over real
// windows and mouse events.

#include "SessionListFixture.h"
#include "audio/pitch/NoteNaming.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <tuple>

namespace
{

using pagetest::SessionListFixture;

// Gives the tests below a suite name of their own; everything else comes from the fixture.
class SessionList : public SessionListFixture {};

// C2, C#2, C3, C#3, C4, D4 with distinct times; the tuning of 49 and 61 is the same.
std::vector<TuneNoteEntry> sixNotes()
{
    using F = SessionListFixture;
    // The arguments are note, seconds, in-tune and out-of-tune share; the rest counts as far out,
    // so note 36 has 0.05 there. Notes 37 and 48 share 0.4 in tune, which leaves the out-of-tune
    // share to decide, and 60 and 61 share 3 seconds to try the tie in time.
    return { F::entry (36, 4.0f, 0.9f, 0.05f), F::entry (37, 2.0f, 0.4f, 0.3f), F::entry (48, 6.0f, 0.4f, 0.5f),
             F::entry (49, 1.0f, 0.7f, 0.2f), F::entry (60, 3.0f, 0.2f, 0.3f), F::entry (61, 3.0f, 0.7f, 0.2f),
             F::entry (62, 5.0f, 0.6f, 0.1f) };
}

TEST_F (SessionList, SortsInEachOfItsEightOrders)
{
    // A direction of 1 is ascending and -1 descending. A 0 among the notes stands for a row that
    // may hold either 49 or 61.
    struct Case { const char* name; int column, direction; bool grouped; std::vector<int> notes; };
    // Grouping sorts by note % 12 first and by note within it: ascending, 36, 48 and 60 (0) come
    // before 37, 49 and 61 (1), and 62 (2) ends the list.
    const Case cases[] = {
        { "note up", 0, 1, false, { 36, 37, 48, 49, 60, 61, 62 } },
        { "note up, by octave", 0, 1, true, { 36, 48, 60, 37, 49, 61, 62 } },
        { "note down", 0, -1, false, { 62, 61, 60, 49, 48, 37, 36 } },
        { "note down, by octave", 0, -1, true, { 62, 61, 49, 37, 60, 48, 36 } },
        // Equal times go in note order whatever the direction.
        { "time up", 2, 1, false, { 49, 37, 60, 61, 36, 62, 48 } },
        { "time down", 2, -1, false, { 48, 62, 36, 60, 61, 37, 49 } },
        // 49 and 61 tie: they may come either way round, the rest is fixed.
        { "tuning up", 1, 1, false, { 60, 37, 48, 62, 0, 0, 36 } },
        { "tuning down", 1, -1, false, { 36, 0, 0, 62, 48, 37, 60 } },
    };

    setEntries (sixNotes());
    makeList (640, 400, false);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The order is written straight into the snapshot, past the configuration. The conditional
        // below yields a reference, so the assignment changes the direction of the chosen column
        // and leaves the other two as they were.
        host.data.sortColumn = c.column;
        (c.column == 0 ? host.data.noteDirection : c.column == 1 ? host.data.tuningDirection : host.data.durationDirection) = c.direction;
        host.data.groupByOctave = c.grouped;
        show();

        const auto notes = shownNotes();
        ASSERT_EQ (notes.size(), c.notes.size());
        for (size_t i = 0; i < notes.size(); ++i)
        {
            if (c.notes[i] != 0)
                EXPECT_EQ (notes[i], c.notes[i]) << "row " << i;
            else
                EXPECT_TRUE (notes[i] == 49 || notes[i] == 61) << "row " << i << ": " << notes[i];
        }
        // A row marked 0 accepts 49 or 61, so 49 twice would pass the row checks. Comparing the
        // number of distinct notes catches that.
        EXPECT_EQ (std::set<int> (notes.begin(), notes.end()).size(), notes.size());
    }
}

TEST_F (SessionList, GroupedAscendingPutsEveryOctaveOfCBeforeCSharp)
{
    // setEntries() puts these in note order first, so the grouping has to come from the list's own
    // sort. It is set through the configuration here, not in the snapshot.
    setEntries ({ entry (37, 1.0f), entry (48, 1.0f), entry (36, 1.0f), entry (60, 1.0f), entry (38, 1.0f) });
    config().tune_note_groupoct = true;
    makeList (640, 400, false);

    std::vector<juce::String> names;
    for (int i = 0; i < shownPage->getRows().getNumShownRows(); ++i)
        names.push_back (shownPage->getRows().getShownRow (i)->getNoteButton().getButtonText());

    // Note 37 (C sharp 2) goes by the naming system's mixed spelling.
    const std::vector<juce::String> expected { "C2", "C3", "C4", QuorAudio::getNoteNameWithOctave (37, 0), "D2" };
    EXPECT_EQ (names, expected);
    EXPECT_EQ (shownNotes(), (std::vector<int> { 36, 48, 60, 37, 38 }));
}

TEST_F (SessionList, RowsShowEachNotesTimeAndItsShareOfTheRange)
{
    struct Case { float seconds; const char* text; };
    // Anything under a second reads "<1 s", even 0.999. From there times round to whole seconds,
    // with halves going to the even neighbour: 1.5 and 2.5 both give 2, 3.5 gives 4 and 10.5 gives
    // 10.
    const Case cases[] = { { 0.5f, "<1 s" }, { 0.999f, "<1 s" }, { 1.0f, "1 s" }, { 1.5f, "2 s" },
                           { 2.5f, "2 s" }, { 3.5f, "4 s" }, { 10.5f, "10 s" } };

    std::vector<TuneNoteEntry> entries;
    // Rising note numbers keep row i on case i under the default ascending note order.
    for (int i = 0; i < (int) std::size (cases); ++i)
        entries.push_back (entry (50 + i, cases[i].seconds));
    setEntries (entries);
    auto& list = makeList (640, 400, false);

    ASSERT_EQ (list.getRows().getNumShownRows(), (int) std::size (cases));
    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        // A bar's fraction is the time's place between the shortest and the longest note: 2.5 s
        // gives (2.5 - 0.5) / 10 = 0.2. The shortest would get 0 and is raised to 0.01, so its bar
        // stays visible.
        auto& bar = list.getRows().getShownRow (i)->getTimeBar();
        SCOPED_TRACE (cases[i].seconds);
        EXPECT_EQ (bar.getText(), cases[i].text);
        // 0.5 s to 10.5 s: each bar its share, the shortest at the minimum.
        EXPECT_NEAR (bar.getFraction(), juce::jmax (0.01f, (cases[i].seconds - 0.5f) / 10.0f), 1e-5f);
    }

    // The circles draw the rows' figures.
    auto& circle = list.getRows().getShownRow (0)->getCircle();
    EXPECT_FALSE (circle.hidden);
    EXPECT_FLOAT_EQ (circle.inTuneRatio, 0.5f);
    EXPECT_FLOAT_EQ (circle.outOfTuneRatio, 0.3f);
}

TEST_F (SessionList, NotesOfEqualTimeAllShowTheMinimumBar)
{
    // Shortest and longest are the same here, so the range is 2 - 2 = 0 and no share can be worked
    // out from it.
    setEntries ({ entry (40, 2.0f), entry (45, 2.0f), entry (52, 2.0f) });
    auto& list = makeList (640, 400, false);

    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ (list.getRows().getShownRow (i)->getTimeBar().getFraction(), 0.01f);
}

TEST_F (SessionList, ReservesFourRowsAndReusesItsRowsAcrossRefills)
{
    auto& list = makeList (640, 400, false);
    // The header takes 40 and each row 40, with room for at least four rows: 40 + 4 * 40 = 200.
    // Three notes would need 160 and still get 200.
    EXPECT_EQ (list.getHeightNeeded(), 200) << "no notes";

    setEntries ({ entry (60, 1.0f), entry (62, 2.0f), entry (64, 3.0f) });
    show();
    EXPECT_EQ (list.getHeightNeeded(), 200) << "three notes";

    std::vector<TuneNoteEntry> many;
    // Notes 21 to 108 make 88 rows, far beyond the reserved four, so the height now follows the
    // count.
    for (int note = 21; note <= 108; ++note)
        many.push_back (entry (note, 0.5f + 0.1f * (float) (note - 21)));
    setEntries (many);
    show();
    ASSERT_EQ (list.getRows().getNumShownRows(), 88);
    EXPECT_EQ (list.getHeightNeeded(), 40 + 88 * 40);
    // Keeps the cells' addresses, to tell reused cells from new ones after the list has shrunk and
    // grown again.
    std::vector<SessionListCell*> made;
    for (int i = 0; i < 88; ++i)
        made.push_back (list.getRows().getPoolCell (i));

    setEntries ({ entry (60, 1.0f), entry (62, 2.0f), entry (64, 3.0f) });
    show();
    // Shrinking keeps all 88 cells in the pool and hides those past the third.
    EXPECT_EQ (list.getRows().getPoolSize(), 88);
    EXPECT_EQ (shownNotes(), (std::vector<int> { 60, 62, 64 }));
    for (int i = 0; i < 88; ++i)
        EXPECT_EQ (list.getRows().getPoolCell (i)->isVisible(), i < 3) << i;
    // Bounds are relative to the rows' own component, so the header is not counted: row 2 starts
    // at 2 * 40 = 80.
    EXPECT_EQ (list.getRows().getShownRow (2)->getBounds(), juce::Rectangle<int> (0, 80, 640, 40));

    setEntries (many);
    show();
    EXPECT_EQ (list.getRows().getPoolSize(), 88);
    for (int i = 0; i < 88; ++i)
    {
        // The same cells come back in the same places. The checks below make sure that they carry
        // the new notes and positions and nothing left over from the short list.
        EXPECT_EQ (list.getRows().getPoolCell (i), made[(size_t) i]);
        EXPECT_TRUE (list.getRows().getShownRow (i)->isVisible());
        EXPECT_EQ (list.getRows().getShownRow (i)->getNote(), 21 + i);
        EXPECT_EQ (list.getRows().getShownRow (i)->getY(), 40 * i);
    }
}

TEST_F (SessionList, ATapHighlightsItsNoteWhileHeldAndALongPressLeavesItHighlighted)
{
    setEntries ({ entry (57, 1.0f), entry (60, 2.0f), entry (64, 3.0f) });
    auto& list = makeList (640, 200);
    auto& rows = list.getRows();
    auto& a3 = rows.getShownRow (0)->getNoteButton();
    // Reads the highlight from the buttons themselves, so it shows what the user sees and would
    // reveal a second row left on.
    const auto highlighted = [&]
    {
        std::vector<int> on;
        for (int i = 0; i < rows.getNumShownRows(); ++i)
            if (rows.getShownRow (i)->getNoteButton().getToggleState())
                on.push_back (rows.getShownRow (i)->getNote());
        return on;
    };

    // A press elsewhere in the row previews nothing.
    pageWindow->click (rows.getShownRow (0)->getTimeBar());
    EXPECT_EQ (list.getPreviewNote(), -1);

    pageWindow->press (a3);
    EXPECT_EQ (highlighted(), std::vector<int> { 57 });
    pageWindow->release (a3);
    EXPECT_TRUE (highlighted().empty()) << "a tap leaves no row highlighted";
    EXPECT_EQ (list.getPreviewNote(), -1);

    pageWindow->press (a3);
    const auto pressed = juce::Time::getMillisecondCounter();
    // Holds the button for over a second while messages keep running. The counter is unsigned, so
    // the difference stays right even if it wraps round in between.
    pagetest::pumpUntil ([&] { return juce::Time::getMillisecondCounter() - pressed > 1000; }, 5000);
    pageWindow->release (a3);
    EXPECT_EQ (highlighted(), std::vector<int> { 57 }) << "a long press leaves its row highlighted";

    // A refill keeps the highlight on the note's row, wherever it goes.
    host.data.noteDirection = -1;
    show();
    // Descending order moves note 57 from row 0 to row 2, so the highlight has to follow the note
    // and not the row.
    EXPECT_EQ (highlighted(), std::vector<int> { 57 });
    // Fetched after the refill, because row 0 now shows note 64.
    auto& e4 = rows.getShownRow (0)->getNoteButton();
    ASSERT_EQ (rows.getShownRow (0)->getNote(), 64);

    pageWindow->press (e4);
    EXPECT_EQ (highlighted(), std::vector<int> { 64 }) << "the next press moves it";
    pageWindow->release (e4);
    // The short tap on 64 clears its own highlight and does not bring back the one on 57.
    EXPECT_TRUE (highlighted().empty());
}

// The loader copies the view settings out of the displayed snapshot on its own thread, so the
// sort waits for the host's lock.
TEST_F (SessionList, SortsOnlyWhileHoldingTheHostsDataLock)
{
    setEntries (sixNotes());
    auto& list = makeList (640, 400, false);
    host.data.noteDirection = -1;

    juce::WaitableEvent held;
    std::atomic<bool> released { false };
    // released is set while the lock is still held, since the ScopedLock lets go at the end of the
    // lambda. Whoever gets the lock afterwards must therefore see true.
    std::thread loader ([&]
    {
        const juce::ScopedLock sl (host.getDataLock());
        held.signal();
        juce::Thread::sleep (100);
        released = true;
    });
    // Waits until the thread has the lock. Without this, setData() could take it first and the
    // test would prove nothing.
    ASSERT_TRUE (held.wait (10000));

    list.setData (host.data);
    EXPECT_TRUE (released) << "sorted while the loader held the lock";
    loader.join();
    // Note 62 is the highest, so its place at the front shows that the descending sort did run
    // once the lock was free.
    EXPECT_EQ (host.data.noteStats.entries.front().note, 62);
}

} // namespace
