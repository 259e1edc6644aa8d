// The session list's header over a real statistics database: clicks and menu choices through
// mouse events on a real window, what they store (in the configuration and in the saved
// ".config.xml") and how the list sorts and reloads after them.

#include "SessionListFixture.h"
#include "SessionStoreFixture.h"
#include "app/SettingsStore.h"
#include "resources/EmbeddedResources.h"
#include "support/TestScratch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

namespace
{

using pagetest::SessionStore;

// Tests call useStore() before makeLoadedList(), since loading reads through host.store. Tests
// that need no notes skip both and call makeList() alone. Clicks go through pageWindow, so
// makeList() must have put the list in a window first.
class SessionListHeader : public pagetest::SessionListFixture
{
protected:
    /** The session of the store as the host's range, read in. */
    void useStore (bool withHeavyYear)
    {
        // The folder is emptied first, so notes saved by an earlier run cannot add to the counts
        // below. The host gets a bare pointer to the store, which session owns, so session has to
        // stay alive for as long as the host reads.
        auto folder = zvtest::testScratch().getChildFile ("SessionListHeader");
        folder.deleteRecursively();
        session = std::make_unique<SessionStore> (folder, withHeavyYear);
        host.store = session->store.get();
        host.start = session->start();
        host.end = session->end();
    }

    // The list is made before the notes are read, so it has to be shown a second time after load()
    // to sort and fill its rows from them. The check is an EXPECT because a gtest ASSERT returns
    // without a value, which a function returning a reference cannot do.
    SessionListView& makeLoadedList()
    {
        auto& list = makeList (640, 420);
        EXPECT_TRUE (host.load());
        show();
        return list;
    }

    /** Clicks a row of the open menu through the window. */
    void choose (int row)
    {
        // A failed ASSERT leaves this helper but not the test that called it. The menu closes
        // while messages are pumped, so the helper waits up to 5 seconds for it to go before the
        // caller looks at the list.
        auto* chooser = openChooser (shownPage->getHeader());
        ASSERT_NE (chooser, nullptr) << "no menu open";
        pageWindow->clickRow (chooser->getListBox(), row);
        pagetest::pumpUntil ([this] { return shownPage->getHeader().getOpenMenu() == nullptr; }, 5000);
    }

    // The text a selected column's button should carry: its name, a space and the arrow. arrowed
    // ("Note", false) gives "Note " followed by the ascending arrow.
    static juce::String arrowed (const char* name, bool down)
    {
        return juce::String (name) + " " + (down ? SessionListLabels::descendingArrow : SessionListLabels::ascendingArrow);
    }

    // Owns the store that host.store points into; it stays null in tests that don't call
    // useStore().
    std::unique_ptr<SessionStore> session;
};

TEST_F (SessionListHeader, StartsOnTheStoredColumnAndItsFirstClickOpensItsMenu)
{
    // Columns are numbered 0 for Note, 1 for Tuning and 2 for Performance Time. The settings have
    // to be in place before makeList(), which shows the host's data for the first time.
    config().tunelisttype = 2;
    config().tune_dur_desc = true;
    auto& list = makeList (640, 300);
    auto& header = list.getHeader();

    EXPECT_TRUE (header.getDurationButton().getToggleState());
    EXPECT_FALSE (header.getNoteButton().getToggleState());
    EXPECT_FALSE (header.getTuningButton().getToggleState());
    EXPECT_EQ (header.getDurationButton().getButtonText(), arrowed ("Performance Time", true));
    EXPECT_EQ (header.getNoteButton().getButtonText(), "Note");
    EXPECT_EQ (header.getTuningButton().getButtonText(), "Tuning");
    // The stored choice has also reached the host's snapshot, which the sort reads: column 2, and
    // -1 for descending.
    EXPECT_EQ (host.data.sortColumn, 2);
    EXPECT_EQ (host.data.durationDirection, -1);

    pageWindow->click (header.getDurationButton());
    auto* chooser = openChooser (header);
    ASSERT_NE (chooser, nullptr) << "the first click on the selected column opens its menu";
    ASSERT_EQ (chooser->getItems().size(), 3);
    EXPECT_EQ (chooser->getItem (2).name, "Hide Very Short Notes");
    EXPECT_TRUE (chooser->getItem (2).separator);
    EXPECT_FALSE (chooser->getItem (0).separator || chooser->getItem (1).separator);
    EXPECT_EQ (chooser->getRowHeight(), 32);
    // The menu is a descendant of the list and not a desktop window of its own, so clicks sent
    // through the test window can reach its rows.
    EXPECT_EQ (chooser->findParentComponentOfClass<SessionListView>(), &list);

    // Long to short and hiding (both on by default) are the selected rows.
    juce::SparseSet<int> selected;
    // Rows 0 and 1 are the two directions, of which one is selected, while row 2 is a switch of
    // its own. Two selected rows at once are therefore expected here.
    chooser->getSelectedRows (selected);
    EXPECT_FALSE (selected.contains (0));
    EXPECT_TRUE (selected.contains (1));
    EXPECT_TRUE (selected.contains (2));
}

TEST_F (SessionListHeader, ClicksAndMenuChoicesSortTheListAndAreSaved)
{
    // Hiding is on by default and would drop the two shortest notes. Turned off before the load,
    // it leaves notes 40 to 81, which makes 81 - 40 + 1 = 42 rows.
    config().tune_hideshort = false;
    useStore (false);
    auto& list = makeLoadedList();
    auto& header = list.getHeader();
    ASSERT_EQ (list.getRows().getNumShownRows(), 42);
    EXPECT_EQ (shownNotes().front(), 40);

    // The selected Note column opens its menu at once; a click on Tuning closes it first.
    pageWindow->click (header.getNoteButton());
    ASSERT_NE (header.getOpenMenu(), nullptr);
    // The box may be deleted while messages are pumped. A SafePointer turns null when that
    // happens, so the wait below can ask about the box without touching freed memory.
    juce::Component::SafePointer<juce::CallOutBox> menu (header.getOpenMenu());
    pageWindow->click (header.getTuningButton());
    pagetest::pumpUntil ([&] { return menu == nullptr || ! menu->isVisible(); }, 5000);
    EXPECT_TRUE (menu == nullptr || ! menu->isVisible()) << "the menu stays open";
    EXPECT_EQ (header.getOpenMenu(), nullptr);
    // The one click on Tuning did two things: it closed the other column's menu and selected its
    // own column.
    EXPECT_EQ (config().tunelisttype, 1);
    EXPECT_TRUE (header.getTuningButton().getToggleState());
    EXPECT_FALSE (header.getNoteButton().getToggleState());
    EXPECT_EQ (header.getTuningButton().getButtonText(), arrowed ("Tuning", true));
    EXPECT_EQ (header.getNoteButton().getButtonText(), "Note");
    // Most in tune first: notes of pitch class 6 (mod 7) lead.
    EXPECT_EQ (list.getRows().getShownRow (0)->getNote() % 7, 6);

    // Tuning again reverses it, without a menu.
    pageWindow->click (header.getTuningButton());
    // On the other two columns a click on the selected button opens a menu; Tuning has none, so
    // its second click flips the direction, from -1 to 1 in the snapshot.
    EXPECT_EQ (header.getOpenMenu(), nullptr);
    EXPECT_FALSE (config().tune_tuning_desc);
    EXPECT_EQ (host.data.tuningDirection, 1);
    EXPECT_EQ (header.getTuningButton().getButtonText(), arrowed ("Tuning", false));
    EXPECT_EQ (list.getRows().getShownRow (0)->getNote() % 7, 0);

    // Performance Time takes its kept direction (long to short), then its menu: short to long.
    pageWindow->click (header.getDurationButton());
    // Selecting a column leaves its direction alone; only a later choice changes it. The longest
    // note, 81, therefore comes first.
    EXPECT_EQ (header.getDurationButton().getButtonText(), arrowed ("Performance Time", true));
    EXPECT_EQ (shownNotes().front(), 81);
    pageWindow->click (header.getDurationButton());
    // Taken as a baseline, so that the checks below count just the reloads caused by the menu
    // choices: none for a direction, one for hiding.
    const int forcedBefore = host.forcedReloads;
    choose (0);
    EXPECT_FALSE (config().tune_dur_desc);
    EXPECT_EQ (header.getDurationButton().getButtonText(), arrowed ("Performance Time", false));
    EXPECT_EQ (shownNotes().front(), 40);
    EXPECT_EQ (host.forcedReloads, forcedBefore) << "a direction only re-sorts";

    // Hiding very short notes reads the notes again without those under a second.
    pageWindow->click (header.getDurationButton());
    choose (2);
    EXPECT_TRUE (config().tune_hideshort);
    EXPECT_EQ (host.forcedReloads, forcedBefore + 1);
    // 42 rows less the two hidden ones. The order is still short to long, so note 42, the shortest
    // one left, leads.
    EXPECT_EQ (list.getRows().getNumShownRows(), 40);
    EXPECT_EQ (shownNotes().front(), 42) << "notes 40 and 41 (0.5 s and 0.75 s) are gone";

    // Notes, high to low and grouped by octave.
    pageWindow->click (header.getNoteButton());
    EXPECT_EQ (header.getNoteButton().getButtonText(), arrowed ("Note", false));
    pageWindow->click (header.getNoteButton());
    // Row 1 turns the order to high to low. The menu closes with the choice, so it is opened again
    // to see which rows it now marks.
    choose (1);
    pageWindow->click (header.getNoteButton());
    {
        auto* chooser = openChooser (header);
        ASSERT_NE (chooser, nullptr);
        EXPECT_EQ (chooser->getItem (0).name, "Sort Low to High");
        juce::SparseSet<int> selected;
        chooser->getSelectedRows (selected);
        EXPECT_TRUE (selected.contains (1) && ! selected.contains (0) && ! selected.contains (2));
    }
    // Grouping keeps the descending direction, so pitch class 11 comes first. Its highest note in
    // the range is 71 (71 % 12 = 11), as the next one, 83, lies above 81.
    choose (2);
    EXPECT_TRUE (config().tune_note_desc);
    EXPECT_TRUE (config().tune_note_groupoct);
    EXPECT_EQ (shownNotes().front(), 71) << "B4, the highest B, leads";
    EXPECT_EQ (header.getNoteButton().getButtonText(), arrowed ("Note", true));

    // The program writes these settings into ".config.xml" as it saves its configuration.
    auto folder = zvtest::testScratch().getChildFile ("SessionListHeaderConfig");
    // Removing the folder also removes the folder itself, so it has to be created again before the
    // settings are saved into it.
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    SettingsStore settings (folder);
    ASSERT_TRUE (settings.saveConfig (config()));
    auto root = juce::XmlDocument::parse (settings.getFile (SettingsStore::configFileName));
    ASSERT_NE (root, nullptr);
    // Each default given here is the opposite of the expected value, or -1 for the column, so an
    // attribute missing from the file fails the check instead of passing by its default.
    // getBoolAttribute() without a second argument defaults to false.
    EXPECT_EQ (root->getIntAttribute ("tunelisttype", -1), 0);
    EXPECT_TRUE (root->getBoolAttribute ("tune_note_desc"));
    EXPECT_TRUE (root->getBoolAttribute ("tune_note_groupoct"));
    EXPECT_FALSE (root->getBoolAttribute ("tune_tuning_desc", true));
    EXPECT_FALSE (root->getBoolAttribute ("tune_dur_desc", true));
    EXPECT_TRUE (root->getBoolAttribute ("tune_hideshort"));

    // Reading into a new configuration shows that the writer and the reader agree on the
    // attributes, beyond the raw XML being right.
    ZVConfig reread;
    ASSERT_TRUE (reread.readFromXml (*root));
    EXPECT_EQ (reread.tunelisttype, 0);
    EXPECT_TRUE (reread.tune_note_groupoct);
}

TEST_F (SessionListHeader, EveryTableTranslatesTheMenuRowsAndTheMenuShowsThem)
{
    const char* rows[] = { "Sort Low to High", "Sort High to Low", "Grouped by Octaves",
                           "Sort Short to Long", "Sort Long to Short", "Hide Very Short Notes" };
    const auto tables = juce::File (ZV_SOURCE_DIR).getChildFile ("resources/translations")
                            .findChildFiles (juce::File::findFiles, false, "*.strings");
    // Without this count, a wrong source path would find no tables and the loop below would pass
    // without checking anything.
    ASSERT_EQ (tables.size(), 15);

    for (const auto& table : tables)
    {
        // translate() gives back the text it was asked for when a table has no entry, so a result
        // equal to the key means a missing translation. The second argument makes keys match
        // regardless of case.
        const juce::LocalisedStrings strings (table.loadFileAsString(), true);
        for (auto* row : rows)
            EXPECT_NE (strings.translate (row), row) << table.getFileName() << ": " << row;
    }

    int size = 0;
    const auto* german = EmbeddedResources::getNamedResource ("localized_de_strings", size);
    ASSERT_NE (german, nullptr);
    // setCurrentMappings() takes ownership of the table, and it applies to the whole process. The
    // guard's destructor puts the untranslated texts back even when an ASSERT leaves the test
    // early, so later tests still see English.
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (juce::String::fromUTF8 (german, size), true));
    struct English { ~English() { juce::LocalisedStrings::setCurrentMappings (nullptr); } } english;

    // With Performance Time already selected, a single click opens its menu.
    config().tunelisttype = 2;
    auto& header = makeList (640, 300).getHeader();
    pageWindow->click (header.getDurationButton());
    auto* chooser = openChooser (header);
    ASSERT_NE (chooser, nullptr);
    EXPECT_EQ (chooser->getItem (0).name, "Kurz nach lang sortieren");
    EXPECT_EQ (chooser->getItem (2).name, "Sehr kurze Noten ausblenden");
    // The column names stay as they are.
    EXPECT_EQ (header.getNoteButton().getButtonText(), "Note");
}

// A year of practice under the session: the session's list still shows its own notes and
// sorts them in every order the header offers.
TEST_F (SessionListHeader, TheSessionOfAPracticedYearSortsInEveryOrder)
{
    // The time is printed at the end and not checked, so a slow machine does not fail the test.
    const auto began = std::chrono::steady_clock::now();
    config().tune_hideshort = false;
    useStore (true);
    auto& list = makeLoadedList();
    auto& header = list.getHeader();
    ASSERT_EQ (list.getRows().getNumShownRows(), 42);

    using Entry = TuneNoteEntry;
    // choose brings the list into an order through the header, and inOrder tells whether one entry
    // may stand directly before another.
    struct Order { const char* name; std::function<void()> choose; std::function<bool (const Entry&, const Entry&)> inOrder; };
    // Tuples compare from left to right: the in-tune share decides, then the out-of-tune share,
    // then the far-out one. (0.5, 0.3, 0.2) therefore ranks above (0.5, 0.2, 0.3).
    const auto key = [] (const Entry& e) { return std::make_tuple (e.in_tune_ratio, e.out_tune_ratio, e.far_out_tune_ratio); };
    // The steps build on each other and must stay in this sequence. "note down by octave", for
    // example, only turns grouping on and relies on the column and direction set before it. The
    // tuning checks negate a strict comparison, so entries with equal shares pass in either
    // sequence.
    const Order orders[] = {
        { "note up", [&] { config().tunelisttype = 0; header.setGroupByOctave (false); header.updateFromSettings(); header.setNoteDescending (false); },
          [] (auto& a, auto& b) { return a.note < b.note; } },
        { "note down", [&] { header.setNoteDescending (true); }, [] (auto& a, auto& b) { return a.note > b.note; } },
        { "note down by octave", [&] { header.setGroupByOctave (true); },
          [] (auto& a, auto& b) { return a.note % 12 != b.note % 12 ? a.note % 12 > b.note % 12 : a.note > b.note; } },
        { "note up by octave", [&] { header.setNoteDescending (false); },
          [] (auto& a, auto& b) { return a.note % 12 != b.note % 12 ? a.note % 12 < b.note % 12 : a.note < b.note; } },
        { "tuning down", [&] { config().tunelisttype = 1; header.updateFromSettings(); header.setTuningDescending (true); },
          [key] (auto& a, auto& b) { return ! (key (a) < key (b)); } },
        { "tuning up", [&] { header.setTuningDescending (false); }, [key] (auto& a, auto& b) { return ! (key (b) < key (a)); } },
        { "time down", [&] { config().tunelisttype = 2; header.updateFromSettings(); header.setDurationDescending (true); },
          [] (auto& a, auto& b) { return a.duration != b.duration ? a.duration > b.duration : a.note < b.note; } },
        { "time up", [&] { header.setDurationDescending (false); },
          [] (auto& a, auto& b) { return a.duration != b.duration ? a.duration < b.duration : a.note < b.note; } },
    };

    for (const auto& order : orders)
    {
        SCOPED_TRACE (order.name);
        order.choose();
        host.reloadData (false);

        const auto& entries = host.data.noteStats.entries;
        // Still 42 entries although the store holds a year: the notes of other sessions stay out.
        ASSERT_EQ (entries.size(), 42u);
        // Checking neighbours is enough, as each of these orders is transitive. The rows are then
        // compared with the entries at both ends, to show that the list was refilled after the
        // sort.
        for (size_t i = 1; i < entries.size(); ++i)
            EXPECT_TRUE (order.inOrder (entries[i - 1], entries[i])) << entries[i - 1].note << " before " << entries[i].note;
        EXPECT_EQ (shownNotes().front(), entries.front().note);
        EXPECT_EQ (shownNotes().back(), entries.back().note);
    }

    std::cout << "[ measured ] heavy-year session list: "
              << std::chrono::duration<double> (std::chrono::steady_clock::now() - began).count() << " s\n";
}

} // namespace
