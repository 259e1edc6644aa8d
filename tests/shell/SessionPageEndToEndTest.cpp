// The session page in the real program on the JACK dummy server: notes sung into its input
// are shown on the page opened from the practice-timer menu, which follows the store while the
// session runs; a finished timed event shows its own time and takes a typed name into the
// database; the page's own buttons lead back to the statistics or fade it out. Mouse and key
// events go through the main window's peer.

#include "ApplicationOnJackFixture.h"
#include "app/stats/SqliteConnection.h"
#include "app/stats/SqliteStatement.h"
#include "app/stats/StatsCountText.h"
#include "app/stats/StatsManager.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "pages/stats/SessionPage.h"
#include "pages/stats/StatsPage.h"
#include "shell/MainWindow.h"
#include "shell/StatsChoiceItemData.h"
#include "support/PumpUntil.h"
#include "tuner/TunerTestSupport.h"
#include "widgets/GenericItemChooser.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <set>

namespace
{

juce::AudioBuffer<float> silence (double seconds)
{
    juce::AudioBuffer<float> b (1, (int) (seconds * shelltest::jackRate));
    // A new AudioBuffer holds undefined samples, so without the clear the tuner would hear noise
    // instead of a pause.
    b.clear();
    return b;
}

/** A sung note (two overtones) held for the given time, then the silence that ends its group. */
juce::AudioBuffer<float> sungNote (double note, double seconds)
{
    // The tone and the pause are one buffer: sungNote (69.0, 4.0) lasts 7 s, 4 s of tone and 3 s
    // of silence.
    return tunertest::join ({ tunertest::harmonicTone (tunertest::exactFrequency (note), shelltest::jackRate,
                                                       (int) (seconds * shelltest::jackRate), { 0.3f, 0.15f }),
                              silence (3.0) });
}

std::set<int> notesOf (const SessionViewData& data)
{
    // A set drops duplicates and sorts by note number, so a comparison with { 69, 72 } holds
    // whichever column the page has sorted its entries by.
    std::set<int> notes;

    for (const auto& entry : data.noteStats.entries)
        notes.insert (entry.note);

    return notes;
}

// The tests share one pattern: feed sound through the JACK client, wait for the store's group
// count, then wait for the page to finish a load with the expected figures. An ASSERT inside a
// void helper ends just that helper, not the test that called it.
class SessionPageEndToEnd : public shelltest::ApplicationOnJack
{
protected:
    void SetUp() override
    {
        auto launch = instrumentLaunch ("session-page-home");
        // The original condition is copied before launch.ready is replaced; the new lambda calls
        // the copy, where calling launch.ready would call itself. It is asked first, so the store
        // is looked at once the instrument part holds.
        const auto instrumentReady = launch.ready;
        launch.ready = [this, instrumentReady]
        {
            return instrumentReady() && state->statsManager != nullptr && state->statsManager->isDatabaseOpen();
        };
        startApplication (launch);
        // A fatal failure inside startApplication returns from that function alone, so it is
        // checked here before client and main are used.
        ASSERT_FALSE (HasFatalFailure());
        // This wires the test client's output to the program's first input; without it nothing
        // sung would reach the tuner.
        ASSERT_TRUE (client.connect ("zvtest:out", "Zorventa:in_1"));
        ASSERT_TRUE (shelltest::waitForStartupPage (*main));
        // Keyboard focus, which the typed name depends on, needs the program to be in the
        // foreground.
        ASSERT_TRUE (zvtest::pumpUntil ([] { return juce::Process::isForegroundProcess(); }, 20000));
    }

    void TearDown() override
    {
        // The program goes down first, because its database lies inside the home directory that is
        // deleted next.
        ApplicationOnJack::TearDown();
        home.deleteRecursively();
    }

    void clickOn (juce::Component& c, juce::Point<int> local)
    {
        // The component is read here and not again: a click on the close or activity button takes
        // the page away, so the remaining events use the stored screen point. The first event,
        // with the button up, brings the pointer there before the press.
        const auto screen = c.localPointToGlobal (local);
        mouseAtScreen (screen, false, 30);
        mouseAtScreen (screen, true, 30);
        mouseAtScreen (screen, false, 60);
        shelltest::pump (20);
    }

    void clickOn (juce::Component& c)  { clickOn (c, c.getLocalBounds().getCentre()); }

    void type (const juce::String& text)
    {
        auto* peer = main->getPeer();
        ASSERT_NE (peer, nullptr);

        // Each character is sent as a key press to the window's peer, which passes it to whatever
        // has the focus; the caller must have focused the editor before.
        for (auto ch : text)
            peer->handleKeyPress (juce::KeyPress ((int) ch, {}, ch));
    }

    void pressReturn()
    {
        auto* peer = main->getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    }

    /** Sings the buffer into the program and waits until the store has written one more tuning group. */
    void singAndStore (const juce::AudioBuffer<float>& sung)
    {
        auto* store = state->statsManager;
        // The count is taken before playback starts, so a group written early is still seen as
        // new.
        const auto before = store->getWrittenGroupCount();
        client.setPlayback (sung, false);
        // The limit is the buffer's own length plus 30 s: for a 7 s buffer, 7000 + 30000 = 37000
        // ms.
        ASSERT_TRUE (zvtest::JackTestClient::waitUntil ([&] { return store->getWrittenGroupCount() > before; },
                                                        (int) (1000.0 * sung.getNumSamples() / shelltest::jackRate) + 30000))
            << "no tuning group was written";
    }

    /** Opens the practice-timer menu from the first tab and clicks the row of that choice. */
    void chooseFromPracticeTimerMenu (int choice)
    {
        main->showPracticeTimerMenu (main->getTabs().getTabbedButtonBar().getTabButton (0));
        GenericItemChooser* chooser = nullptr;
        // The menu is a call-out box among the main window's children, with the chooser as its
        // first child. The lambda leaves the chooser it found in the outer pointer, which the code
        // below uses, and waits until it is showing so that it can be clicked.
        ASSERT_TRUE (zvtest::pumpUntil ([&]
        {
            for (auto* child : app->getMainWindow()->getChildren())
                if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                    if ((chooser = dynamic_cast<GenericItemChooser*> (box->getChildComponent (0))) != nullptr)
                        return chooser->isShowing();
            return false;
        }, 20000)) << "the menu did not open";

        // The row is found by the choice stored in the item, not by its text or position, so
        // rewording or reordering the menu does not matter. Without a match it stays -1 and the
        // check below stops the helper.
        int row = -1;
        for (int i = 0; i < chooser->getItems().size(); ++i)
            if (auto* data = dynamic_cast<StatsChoiceItemData*> (chooser->getItem (i).userData.get()); data != nullptr && data->choice == choice)
                row = i;
        ASSERT_GE (row, 0) << "no such row";

        auto& list = chooser->getListBox();
        // The row's position is asked for after scrolling, since it is relative to the list box
        // and changes with the scroll offset; a row out of view could not be hit.
        list.scrollToEnsureRowIsOnscreen (row);
        shelltest::pump (20);
        clickOn (list, list.getRowPosition (row, true).getCentre());
    }

    SessionPage* shownPage (int timeoutMs = 20000)
    {
        // The result of the wait is dropped: after a timeout the caller gets nullptr if there is
        // no page, or a page that may still be loading. Callers therefore check for null and then
        // wait with shows().
        zvtest::pumpUntil ([this] { return main->getSessionPage() != nullptr && main->getSessionPage()->isShowing()
                                           && ! main->getSessionPage()->getContentView().isLoading(); }, timeoutMs);
        return main->getSessionPage();
    }

    /** Waits until the page has shown a load whose figures pass the check. */
    bool shows (SessionPage& page, std::function<bool (const SessionViewData&)> check, int timeoutMs = 20000)
    {
        auto& view = page.getContentView();
        // The loading state is tested first, so the check never judges figures while a load is
        // under way; it runs again on each poll until it passes or time runs out.
        return zvtest::pumpUntil ([&] { return ! view.isLoading() && check (view.getDisplayedData()); }, timeoutMs);
    }

    /** Sorts as the list's header says: the rows follow the displayed notes, ordered by the chosen column. */
    static void expectRowsFollowTheHeader (SessionScrollableView& view)
    {
        auto& list = view.getListView();
        const auto& data = view.getDisplayedData();
        const auto& rows = list.getRows();
        ASSERT_EQ (rows.getNumShownRows(), (int) data.noteStats.entries.size());

        // Neighbours are compared in pairs, so a list of one row or none passes without a
        // comparison.
        for (int i = 0; i + 1 < rows.getNumShownRows(); ++i)
        {
            const auto& a = data.noteStats.entries[(size_t) i];
            const auto& b = data.noteStats.entries[(size_t) i + 1];

            // Notes must strictly rise when the direction is positive: 69 before 72 passes, 69
            // before 69 does not. The other two columns allow ties, as two notes can share a ratio
            // or a duration.
            if (data.sortColumn == 0)
                EXPECT_EQ (a.note < b.note, data.noteDirection > 0) << "row " << i;
            else if (data.sortColumn == 1)
                EXPECT_TRUE (data.tuningDirection > 0 ? a.in_tune_ratio <= b.in_tune_ratio : a.in_tune_ratio >= b.in_tune_ratio) << "row " << i;
            else
                EXPECT_TRUE (data.durationDirection > 0 ? a.duration <= b.duration : a.duration >= b.duration) << "row " << i;
        }
    }
};

TEST_F (SessionPageEndToEnd, TheCurrentSessionShowsWhatWasSungAndFollowsTheStore)
{
    singAndStore (sungNote (69.0, 4.0));
    singAndStore (sungNote (72.0, 4.0));

    chooseFromPracticeTimerMenu (StatsChoiceItemData::showCurrentSession);
    auto* page = shownPage();
    ASSERT_NE (page, nullptr) << "no session page";
    auto& view = page->getContentView();
    EXPECT_TRUE (view.isLive());
    EXPECT_EQ (page->getTitle().getText(), "Tuning Activity");
    ASSERT_TRUE (shows (*page, [] (const SessionViewData& d) { return notesOf (d) == std::set<int> { 69, 72 }; }));
    EXPECT_TRUE (view.isShowingGrid());
    EXPECT_FALSE (view.getGridView().getCircle (69).hidden);
    EXPECT_FALSE (view.getGridView().getCircle (72).hidden);
    EXPECT_TRUE (view.getGridView().getCircle (71).hidden) << "a note not sung has no circle";

    // The live bar follows a held tone.
    client.setPlayback (tunertest::harmonicTone (tunertest::exactFrequency (69.0), shelltest::jackRate,
                                                 (int) (3.0 * shelltest::jackRate), { 0.3f, 0.15f }), false);
    // The two bytes are the cent sign in UTF-8, and the wrapper is needed because juce::String
    // expects plain ASCII from a bare char pointer.
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return view.getLiveCentsLabel().getText().endsWith (juce::CharPointer_UTF8 ("\xc2\xa2")); }, 20000))
        << "the live read-out never showed the tone";
    EXPECT_TRUE (zvtest::pumpUntil ([&] { return view.getLivePitchBar().getNoteLabel().getText().startsWith ("A"); }, 20000))
        << view.getLivePitchBar().getNoteLabel().getText();

    // A group written while the page is open shows without a reload asked for.
    auto* store = state->statsManager;
    const auto before = store->getWrittenGroupCount();
    client.setPlayback (sungNote (76.0, 3.0), false);
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return store->getWrittenGroupCount() > before; }, 40000));
    // The clock starts when the wait above noticed the write, so the recorded time is that of the
    // page catching up. It goes into the test report and has no limit of its own beyond the 20 s
    // wait.
    const auto writtenAt = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (shows (*page, [] (const SessionViewData& d) { return notesOf (d).count (76) == 1; }));
    RecordProperty ("new_group_shown_after_ms", juce::String (juce::Time::getMillisecondCounterHiRes() - writtenAt, 0).toStdString());
    EXPECT_FALSE (view.getGridView().getCircle (76).hidden);

    // "Set Start Time To Now" empties the figures; "Use Session Start Time" brings them back
    // and cannot be pressed again.
    auto& setToNow = view.getSetStartToNowButton();
    auto& useStart = view.getUseSessionStartButton();
    ASSERT_TRUE (setToNow.isShowing());
    EXPECT_FALSE (useStart.isEnabled()) << "the range starts at the session start";
    clickOn (setToNow);
    // Both the note entries and the group count must be empty, so a page that cleared just one of
    // them would not pass.
    ASSERT_TRUE (shows (*page, [] (const SessionViewData& d) { return d.noteStats.entries.empty() && d.tuning.group_count == 0; }));
    EXPECT_TRUE (view.getGridView().getCircle (69).hidden);
    EXPECT_TRUE (useStart.isEnabled());
    clickOn (useStart);
    ASSERT_TRUE (shows (*page, [] (const SessionViewData& d) { return notesOf (d) == std::set<int> { 69, 72, 76 }; }));
    EXPECT_FALSE (useStart.isEnabled());
    // The comparison is exact: the button must restore the session start itself, not a time close
    // to it.
    EXPECT_EQ (view.getQueryRange().start, state->actionBridge->getSessionStart());

    // The list: notes in ascending order first, then by tuning once its column is clicked.
    clickOn (view.getListViewButton());
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return view.getListView().isShowing(); }, 10000));
    EXPECT_FALSE (view.isShowingGrid());
    expectRowsFollowTheHeader (view);
    // The notes are 69, 72 and 76, that is A, C and E, so in ascending order the first row starts
    // with "A".
    EXPECT_EQ (view.getListView().getRows().getShownRow (0)->getNoteButton().getButtonText().substring (0, 1), "A");
    clickOn (view.getListView().getHeader().getTuningButton());
    // The click is followed by a wait for the new sort column; the direction is left open, because
    // the row check reads it from the displayed data.
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return view.getDisplayedData().sortColumn == 1; }, 10000));
    expectRowsFollowTheHeader (view);

    // Activity shows the statistics at once in its place.
    clickOn (page->getActivityButton());
    // The main component has let go of the page by now, so page and view are not used past this
    // click.
    EXPECT_EQ (main->getSessionPage(), nullptr);
    ASSERT_TRUE (main->isStatsPageVisible());
    EXPECT_EQ (main->getStatsPage()->getAlpha(), 1.0f) << "no fade";
}

TEST_F (SessionPageEndToEnd, AFinishedTimedEventShowsItsOwnTimeAndTakesATypedName)
{
    chooseFromPracticeTimerMenu (StatsChoiceItemData::startTimedEvent);
    // Singing starts once the event is running, so that the note falls within its span.
    ASSERT_TRUE (zvtest::pumpUntil ([this] { return state->actionBridge->isTimedEventRunning(); }, 10000));
    singAndStore (sungNote (69.0, 3.0));

    chooseFromPracticeTimerMenu (StatsChoiceItemData::finishAndViewTimedEvent);
    auto* page = shownPage();
    ASSERT_NE (page, nullptr) << "no session page";
    const auto id = state->actionBridge->getLastTimedEventId();
    ASSERT_GE (id, 1);
    EXPECT_EQ (page->getEventId(), id);
    auto& view = page->getContentView();
    EXPECT_FALSE (view.isLive());
    ASSERT_TRUE (shows (*page, [id] (const SessionViewData& d) { return d.timedEvent.id == id; }));

    TimedEventRecord stored;
    ASSERT_TRUE (state->statsManager->getTimedEvent (id, stored));
    // Any fraction is cut off after the subtraction, not before: from 100.6 to 113.5 is 12.9 and
    // shows as 12, while cutting both ends first would give 13.
    EXPECT_EQ (view.getPracticeTimeLabel().getText(),
               juce::String (formatDuration ((double) (juce::int64) (stored.end_timestamp - stored.start_timestamp))));
    EXPECT_TRUE (notesOf (view.getDisplayedData()).count (69) == 1) << "the notes of the event's span";

    // A name typed into its box is stored once Return is pressed.
    auto& name = view.getTextBox().getNameEditor();
    ASSERT_TRUE (view.getTextBox().isShowing());
    clickOn (name);
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return name.hasKeyboardFocus (true); }, 10000));
    // With the old text selected, the first typed character replaces it; otherwise the new name
    // would be mixed into it.
    name.selectAll();
    type ("Long tones");
    pressReturn();
    EXPECT_EQ (name.getText(), "Long tones");
    ASSERT_TRUE (zvtest::pumpUntil ([&]
    {
        TimedEventRecord e;
        return state->statsManager->getTimedEvent (id, e) && e.name == "Long tones";
    }, 20000)) << "the store never took the name";
    // The file is read through a second connection below, so pending writes must have reached it
    // first.
    ASSERT_TRUE (state->statsManager->waitUntilWritten (5000));

    {
        SqliteConnection db;
        ASSERT_EQ (db.open (home.getChildFile (".config/Zorventa/.stats.db").getFullPathName().toStdString()), SQLITE_OK);
        // Declared after the connection and so destroyed before it, as SQLite wants statements
        // finalised before their connection closes.
        SqliteStatement s;
        ASSERT_EQ (s.prepare (db.get(), ("SELECT name FROM timed_events WHERE id = " + std::to_string (id)).c_str()), SQLITE_OK);
        ASSERT_EQ (s.step(), SQLITE_ROW);
        EXPECT_EQ (s.columnText (0), "Long tones") << "in the file";
    }

    // The close button fades the page out.
    auto& animator = juce::Desktop::getInstance().getAnimator();
    // Earlier animations must have ended, because isAnimating() without an argument answers for
    // all components and would otherwise not prove the page's own fade.
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return ! animator.isAnimating(); }, 10000));
    const auto closedAt = juce::Time::getMillisecondCounterHiRes();
    clickOn (page->getCloseButton());
    EXPECT_EQ (main->getSessionPage(), nullptr);
    // On a slow machine the fade may be over by the time the click returns, so it is checked just
    // when less than 250 ms have passed.
    if (juce::Time::getMillisecondCounterHiRes() - closedAt < 250.0)
    {
        EXPECT_TRUE (animator.isAnimating()) << "its picture fades out";
    }
}

} // namespace
