// The name and notes box of the session page on a real window with real key and mouse
// events, over a real statistics database read back with the sqlite3 program: what Return,
// Escape and leaving an editor store, text kept exactly as typed, and writes the store refuses.

#include "PageStateFixture.h"
#include "SessionStoreFixture.h"
#include "SessionTestHost.h"
#include "pages/stats/TextBoxComponent.h"
#include "support/TestScratch.h"

namespace
{
using pagetest::SessionStore;
using pagetest::pump;

// Types into the name and notes editors through the window's peer, then compares three places: the
// editor, the event held by the host and the row in the database file. The fixture saves one
// event, hands it to the host and shows the box beside a button that can take the focus. Return
// commits the name, leaving the editor commits the notes, and Escape puts the old text back.
// Expected texts are turned into upper-case hex of their UTF-8 bytes, the form that SQLite's hex()
// gives for the stored column.
juce::String hexOf (const juce::String& text)
{
    return juce::String::toHexString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8(), 0).toUpperCase();
}

class TextBoxTest : public pagetest::PageStateFixture<juce::Component>
{
protected:
    void SetUp() override
    {
        PageStateFixture::SetUp();
        makeController();
        // The folder has a fixed name, so it is emptied first; otherwise rows from an earlier test
        // would still be in the database.
        folder = zvtest::testScratch().getChildFile ("session-text-box");
        folder.deleteRecursively();
        session = std::make_unique<SessionStore> (folder, false);
        // AppState gets a plain pointer while session keeps the ownership, so TearDown has to
        // clear it before the fixture's members are destroyed.
        AppState::getInstance()->statsManager = session->store.get();

        TimedEventRecord event;
        event.start_timestamp = session->start() + 60.0;
        event.end_timestamp = session->start() + 1260.0;
        event.name = "manual";
        event.description = "first notes";
        event.event_type = "manual";
        event.id = session->store->saveTimedEvent (event);
        ASSERT_GT (event.id, 0);
        // Copied only after the id is filled in: the box's commits and stored() both find the row
        // by this id.
        host.data.timedEvent = event;

        auto& page = holdPage (std::make_unique<juce::Component>(), 420, 220);
        box = std::make_unique<TextBoxComponent> (host);
        box->setBounds (0, 0, 420, 120);
        box->onDone = [this] { ++dones; };
        // The event must be in the host by now, because the two refresh calls fill the editors
        // from it.
        box->refreshName();
        box->refreshNotes();
        // Gives the tests somewhere to click that takes the focus away from an editor. It lies
        // below the box, which ends at y = 120.
        elsewhere.setWantsKeyboardFocus (true);
        elsewhere.setBounds (0, 160, 420, 60);
        page.addAndMakeVisible (*box);
        page.addAndMakeVisible (elsewhere);
        pump (30);
    }

    void TearDown() override
    {
        // TearDown also runs when an assertion stops SetUp before a page is shown, hence the
        // check. The children are only detached here, since the fixture owns both of them.
        if (shownPage != nullptr)
            shownPage->removeAllChildren();
        box.reset();
        PageStateFixture::TearDown();
        AppState::getInstance()->statsManager = nullptr;
    }

    // Keys enter at the native window's peer, so they reach whichever component has the focus, as
    // real ones do.
    juce::ComponentPeer& peer()
    {
        auto* p = pageWindow->getWindow().getPeer();
        EXPECT_NE (p, nullptr);
        return *p;
    }

    // The short pump lets messages posted by the key, such as focus changes, run before the caller
    // checks anything.
    void key (const juce::KeyPress& k)  { peer().handleKeyPress (k); pump (10); }

    // Sends one key press per character, not per byte, so a letter of three UTF-8 bytes still
    // arrives as one key. An empty text sends nothing.
    void type (const juce::String& text)
    {
        for (auto ch : text)
            peer().handleKeyPress (juce::KeyPress ((int) ch, {}, ch));
        pump (10);
    }

    /** Clicks into the editor and replaces its text by typing. */
    void replaceByTyping (juce::TextEditor& editor, const juce::String& text)
    {
        pageWindow->click (editor);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE (editor.hasKeyboardFocus (false));
        // Select all, then backspace. The text character is 0, so the shortcut cannot type an "a".
        key (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0));
        key (juce::KeyPress (juce::KeyPress::backspaceKey));
        ASSERT_TRUE (editor.isEmpty());
        type (text);
        ASSERT_EQ (editor.getText(), text);
    }

    /** A column of the event's row as the sqlite3 program reads it from the file (in hex, so
        line breaks and stored types cannot blur it), with the column's type. */
    juce::String stored (const char* column)
    {
        // A separate process sees only what has reached the file, not what the store still holds
        // in memory.
        juce::ChildProcess sqlite;
        // For the name "manual" the program prints text:6D616E75616C, and the part after the first
        // colon is returned. An empty text gives an empty result, equal to hexOf of an empty
        // string.
        const auto query = juce::String ("SELECT typeof(") + column + ") || ':' || hex(" + column
                         + ") FROM timed_events WHERE id = " + juce::String (host.data.timedEvent.id) + ";";
        EXPECT_TRUE (sqlite.start (juce::StringArray { "/usr/bin/sqlite3", session->file.getFullPathName(), query }));
        // Reading to the end comes before waiting, so the program cannot block on a full pipe; the
        // exit code is valid once it has finished.
        const auto out = sqlite.readAllProcessOutput().trim();
        EXPECT_TRUE (sqlite.waitForProcessToFinish (10000));
        EXPECT_EQ (sqlite.getExitCode(), 0u) << out;
        return out.fromFirstOccurrenceOf (":", false, false);
    }

    juce::File folder;
    std::unique_ptr<SessionStore> session;
    // Used by the case with a file that cannot be opened. It is a member so that it outlives the
    // lambda that creates it, as AppState points to it until the repair.
    std::unique_ptr<StatsManager> unopened;
    pagetest::SessionTestHost host { ViewContext::program() };
    std::unique_ptr<TextBoxComponent> box;
    juce::TextButton elsewhere { "elsewhere" };
    // Number of onDone calls; tests compare it with a value taken before the key.
    int dones = 0;
};

TEST_F (TextBoxTest, ShowsTheEventAndLaysOutTheNameAboveTheCaptionedNotes)
{
    EXPECT_EQ (box->getNameEditor().getText(), "manual");
    EXPECT_EQ (box->getNotesEditor().getText(), "first notes");
    EXPECT_EQ (box->getNameEditor().getName(), "nameEditor");
    EXPECT_EQ (box->getNotesEditor().getName(), "notesEditor");
    EXPECT_EQ (box->getNotesLabel().getText(), juce::translate ("Notes"));
    EXPECT_FALSE (box->getNameEditor().isMultiLine());
    EXPECT_TRUE (box->getNotesEditor().isMultiLine());
    EXPECT_TRUE (box->getNotesEditor().getReturnKeyStartsNewLine());

    // The name takes the top 36 pixels, a gap of 5 follows, and the notes row gets the rest: 120 -
    // 41 = 79. The caption's 80 pixels leave 420 - 80 = 340 for the editor.
    EXPECT_EQ (box->getNameEditor().getBounds(), juce::Rectangle<int> (0, 0, 420, 36));
    EXPECT_EQ (box->getNotesLabel().getBounds(), juce::Rectangle<int> (0, 41, 80, 79));
    EXPECT_EQ (box->getNotesEditor().getBounds(), juce::Rectangle<int> (80, 41, 340, 79));

    // Empty, the name editor shows the grey hint.
    box->getNameEditor().clear();
    EXPECT_EQ (box->getNameEditor().getTextToShowWhenEmpty(), juce::translate ("Enter Name"));
    const auto picture = box->getNameEditor().createComponentSnapshot (box->getNameEditor().getLocalBounds());
    // Looks for one pixel with nearly equal channels and red between 0x41 and 0x7f, which leaves
    // out both a near-black background and bright text.
    bool grey = false;
    for (int y = 0; y < picture.getHeight() && ! grey; ++y)
        for (int x = 0; x < picture.getWidth() && ! grey; ++x)
        {
            const auto c = picture.getPixelAt (x, y);
            grey = c.getRed() > 0x40 && std::abs (c.getRed() - c.getGreen()) < 8 && std::abs (c.getRed() - c.getBlue()) < 8
                && c.getRed() < 0x80;
        }
    EXPECT_TRUE (grey) << "no grey hint painted";
}

TEST_F (TextBoxTest, ReturnInTheNameEditorStoresTheNameExactlyAsTypedAndCallsDone)
{
    juce::String previous ("manual");
    // Digits test the stored type: 007 kept as a number would read back as 37 in hex instead of
    // 303037. The literals are split before "bung" because b is a hex digit and would be taken
    // into the escape. The empty name must be storable too.
    for (const juce::String& name : { juce::String (juce::CharPointer_UTF8 ("Tonleitern \xe2\x80\x93 \xc3\x9c" "bung \xe7\xb7\xb4\xe7\xbf\x92")),
                                     juce::String ("007"), juce::String ("1e3"), juce::String() })
    {
        SCOPED_TRACE (name);
        const int before = dones;
        replaceByTyping (box->getNameEditor(), name);
        // Until Return is pressed, the row still holds the name of the previous round.
        EXPECT_EQ (stored ("name"), hexOf (previous)) << "typing alone stored it";
        key (juce::KeyPress (juce::KeyPress::returnKey));

        EXPECT_EQ (dones, before + 1);
        EXPECT_EQ (stored ("name"), hexOf (name));
        EXPECT_EQ (juce::String::fromUTF8 (host.data.timedEvent.name.c_str()), name);

        TimedEventRecord back;
        ASSERT_TRUE (session->store->getTimedEvent (host.data.timedEvent.id, back));
        EXPECT_EQ (juce::String::fromUTF8 (back.name.c_str()), name);
        previous = name;
    }

    // The notes were not touched.
    EXPECT_EQ (stored ("description"), hexOf ("first notes"));
}

TEST_F (TextBoxTest, NotesAreStoredWhenTheEditorIsLeftAndReturnOnlyBreaksTheLine)
{
    auto& notes = box->getNotesEditor();
    const juce::String firstLine ("Slow first");
    const juce::String secondLine (juce::CharPointer_UTF8 ("then \xe7\xb7\xb4\xe7\xbf\x92 \xe2\x80\x93 \xc3\x9c" "bung"));

    replaceByTyping (notes, firstLine);
    key (juce::KeyPress (juce::KeyPress::returnKey));
    type (secondLine);
    // Return goes into the text as a single \n, and neither commits nor calls done.
    EXPECT_EQ (notes.getText(), firstLine + "\n" + secondLine);
    EXPECT_EQ (dones, 0);
    EXPECT_EQ (stored ("description"), hexOf ("first notes")) << "stored before the editor was left";

    pageWindow->click (elsewhere);
    ASSERT_FALSE (notes.hasKeyboardFocus (false));
    EXPECT_EQ (dones, 1);
    EXPECT_EQ (stored ("description"), hexOf (firstLine + "\n" + secondLine));
    EXPECT_EQ (juce::String::fromUTF8 (host.data.timedEvent.description.c_str()), firstLine + "\n" + secondLine);
    EXPECT_EQ (stored ("name"), hexOf ("manual"));
}

TEST_F (TextBoxTest, EscapeStoresNothingInEitherEditorEvenWhenTheFocusMovesOn)
{
    // As the session page does: done gives the focus away.
    box->onDone = [this] { ++dones; elsewhere.grabKeyboardFocus(); };

    for (auto* editor : { &box->getNameEditor(), &box->getNotesEditor() })
    {
        SCOPED_TRACE (editor->getName());
        const auto original = editor->getText();
        const int before = dones;
        replaceByTyping (*editor, "007 draft");
        key (juce::KeyPress (juce::KeyPress::escapeKey));
        pump (20);

        // At least one call, because done moves the focus here and leaving the editor may report
        // done again.
        EXPECT_GE (dones, before + 1);
        EXPECT_FALSE (editor->hasKeyboardFocus (false));
        // The old text has to be back before the focus moves, since leaving the notes editor would
        // otherwise store the draft.
        EXPECT_EQ (editor->getText(), original);
        EXPECT_EQ (stored ("name"), hexOf ("manual"));
        EXPECT_EQ (stored ("description"), hexOf ("first notes"));
        EXPECT_EQ (host.data.timedEvent.name, "manual");
        EXPECT_EQ (host.data.timedEvent.description, "first notes");
    }
}

TEST_F (TextBoxTest, AWriteTheStoreRefusesKeepsTheTypedTextAndSaysSo)
{
    const auto message = juce::translate ("The name and notes could not be saved.");
    // SQLite names the rollback journal after the database file with "-journal" added.
    const auto journal = folder.getChildFile (".stats.db-journal");

    // Each case pairs a way to make writing fail with the step that undoes it, so the cases can
    // share one store.
    struct Case
    {
        const char* what;
        std::function<void()> breakIt, repair;
    };
    const std::vector<Case> cases {
        // SQLite cannot make its rollback journal where a folder of that name stands.
        { "journal blocked", [&] { ASSERT_TRUE (journal.createDirectory()); }, [&] { journal.deleteRecursively(); } },
        { "database closed", [this] { session->store->closeDatabase(); },
          [this] { session->store->setDatabaseFile (session->file.getFullPathName().toStdString()); } },
        { "no store", [] { AppState::getInstance()->statsManager = nullptr; },
          [this] { AppState::getInstance()->statsManager = session->store.get(); } },
        { "a file that cannot be opened", [this]
          {
              // A folder stands where the database file should be, so this manager exists but has
              // no open database, unlike the case with no store at all.
              const auto notAFile = folder.getChildFile ("folder.stats.db");
              ASSERT_TRUE (notAFile.createDirectory());
              unopened = std::make_unique<StatsManager> (StatsManager::Threading::direct);
              unopened->setDatabaseFile (notAFile.getFullPathName().toStdString());
              ASSERT_FALSE (unopened->isDatabaseOpen());
              AppState::getInstance()->statsManager = unopened.get();
          },
          [this] { AppState::getInstance()->statsManager = session->store.get(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        bubbles.clear();
        c.breakIt();
        // An ASSERT inside breakIt only leaves the lambda, so the test has to stop itself here.
        if (HasFatalFailure())
            return;

        const juce::String typed (juce::CharPointer_UTF8 ("\xc3\x9c" "bung 007"));
        replaceByTyping (box->getNameEditor(), typed);
        key (juce::KeyPress (juce::KeyPress::returnKey));

        EXPECT_EQ (box->getNameEditor().getText(), typed);
        EXPECT_EQ (juce::String::fromUTF8 (host.data.timedEvent.name.c_str()), typed);
        EXPECT_EQ (bubbles, juce::StringArray (message));
        // Repaired before the row is read. The old name there also shows that the refused write
        // was not carried out later.
        c.repair();
        EXPECT_EQ (stored ("name"), hexOf ("manual"));

        // Once the store takes writes again, the next commit stores the kept text.
        host.data.timedEvent.name = "manual";
        box->refreshName();
    }

    // Through the owner's bubble, pointing at the box, once for each refused change, also
    // when done moves the focus on as the session page does.
    juce::Component* target = nullptr;
    box->showBubble = [&] (const juce::String& text, int, juce::Component* t, int) { bubbles.add (text); target = t; };
    box->onDone = [this] { ++dones; elsewhere.grabKeyboardFocus(); };
    // Moves the focus out while the store still works, so a commit on leaving the editor cannot
    // add a bubble to those counted below.
    pageWindow->click (elsewhere);
    bubbles.clear();
    session->store->closeDatabase();

    pageWindow->click (box->getNameEditor());
    box->getNameEditor().moveCaretToEnd();
    type (" later");
    key (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (box->getNameEditor().hasKeyboardFocus (false));
    // Return commits, and done then takes the focus away, which is a second chance to commit. The
    // same refused change must not be announced twice.
    EXPECT_EQ (bubbles, juce::StringArray (message));
    EXPECT_EQ (target, box.get());
    EXPECT_EQ (host.data.timedEvent.name, "manual later");

    pageWindow->click (box->getNotesEditor());
    box->getNotesEditor().moveCaretToEnd();
    type (" later");
    pageWindow->click (elsewhere);
    // The list was not cleared in between: one message is from the name, the other from the notes.
    EXPECT_EQ (bubbles, juce::StringArray (message, message));
    EXPECT_EQ (host.data.timedEvent.description, "first notes later");
    EXPECT_EQ (box->getNotesEditor().getText(), "first notes later");
}

} // namespace
