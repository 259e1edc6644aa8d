// The temperament list, the temperament page and the editor on a real temperament store,
// driven by mouse events in a real window; exports are real files read back by the store.

#include "PageTestWindow.h"

#include "app/AppState.h"
#include "audio/pitch/TemperamentStore.h"
#include "pages/common/StringTuningChooser.h"
#include "pages/tuner/TemperamentChooserEditor.h"

#include <gtest/gtest.h>
#include "support/FileSizeLimit.h"
#include "support/TestScratch.h"

using pagetest::pump;

namespace
{
// Builds the twelve-entry table a user temperament needs. Entry 0 is zero and entry i is first +
// 0.01 * i, so 0.1 gives 0, 0.11, 0.12 and so on up to 0.21. Different values of first give tables
// that differ in all entries after the zero, so a comparison can tell Mine A's offsets from Mine
// B's.
juce::Array<float> offsetsOf (float first)
{
    juce::Array<float> o;
    for (int i = 0; i < 12; ++i)
        o.add (i == 0 ? 0.0f : first + 0.01f * (float) i);
    return o;
}

// Fixture that lends its own store to the AppState singleton for the length of one test. The pages
// under test reach the store and the config through that singleton, so a test can act through the
// window and check the result in the store.
class TemperamentPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* state = AppState::getInstance();
        // The singleton outlives the test, so config and export folder are copied before they are
        // replaced; TearDown puts these copies back.
        saved = state->config;
        savedExport = state->exportFolder;
        state->config = ZVConfig();
        state->actionBridge = nullptr;
        state->temperamentStore = &store;
        // Emptied before use, so that an export left by an earlier run that was broken off cannot
        // pass for one written by this test.
        scratch = zvtest::testScratch().getChildFile ("temperaments");
        scratch.deleteRecursively();
        scratch.createDirectory();
        // Just a path at this point. The folder is not created here, so a successful share also
        // shows that the export makes its own folders.
        state->exportFolder = scratch.getChildFile ("export");

        // These two take user indices 0 and 1, so the factory rows start at row 2. The row numbers
        // in the tests count from this starting point.
        store.addUserTemperament ("Mine A", "MA", offsetsOf (0.1f));
        store.addUserTemperament ("Mine B", "MB", offsetsOf (0.2f));
    }

    void TearDown() override
    {
        auto* state = AppState::getInstance();
        state->config = saved;
        state->exportFolder = savedExport;
        // AppState holds the address of a fixture member, so it must be cleared before the fixture
        // is destroyed.
        state->temperamentStore = nullptr;
        scratch.deleteRecursively();
    }

    static ZVConfig& config()  { return AppState::getInstance()->config; }
    // The config holds the name as UTF-8 bytes. Going through CharPointer_UTF8 decodes them as
    // such, where the plain const char* constructor of juce::String expects ASCII.
    static juce::String customTemperament()  { return juce::String (juce::CharPointer_UTF8 (config().custom_temperament.c_str())); }

    // Declared first because members are built in order and destroyed in reverse: JUCE is up
    // before the store exists and goes down after it.
    juce::ScopedJuceInitialiser_GUI gui;
    TemperamentStore store;
    ZVConfig saved;
    juce::File savedExport, scratch;
};

/** The temperament page shown in a window, as the tuner page shows it. */
struct ShownPage
{
    ShownPage()
    {
        page.setSize (420, 520);
        // Collects the page's messages so that tests can count and read them. It is set before the
        // window exists, so no message is missed once the page is on screen.
        page.showMessage = [this] (const juce::String& m) { messages.add (m); };
        window = std::make_unique<pagetest::TestWindow> (page);
        // JUCE reports a visibility change just when the flag really changes. Hiding first makes
        // the next call a change even if the window has already shown the page.
        page.setVisible (false);
        page.setVisible (true);   // becoming visible loads the names
        pump (20);
    }

    juce::ListBox& list()  { return page.getChooser().getList(); }

    TemperamentChooserEditor page { ViewContext::program() };
    juce::StringArray messages;
    // Declared last so that it is destroyed first, while the page it shows is still alive.
    std::unique_ptr<pagetest::TestWindow> window;
};
} // namespace

TEST_F (TemperamentPagesTest, UserRowsComeFirstAndAClickMakesTheRowCurrent)
{
    // Config and store are given the same name here and in other tests, so the two agree on the
    // current temperament when the page opens.
    config().custom_temperament = "Just / Pure";
    store.selectTemperament ("Just / Pure");
    ShownPage shown;
    auto& chooser = shown.page.getChooser();

    // The 2 stands for Mine A and Mine B from SetUp. "Just / Pure" is the first factory
    // temperament, which puts it at row 2.
    ASSERT_EQ (chooser.getNumRows(), 2 + store.getNumBuiltInTemperaments());
    EXPECT_EQ (chooser.getNameOfRow (0), "Mine A");
    EXPECT_EQ (chooser.getNameOfRow (1), "Mine B");
    EXPECT_EQ (chooser.getNameOfRow (2), "Just / Pure");
    EXPECT_EQ (chooser.getSelectedIndex(), 2) << "opens at the current temperament";
    EXPECT_TRUE (shown.list().isRowSelected (2));

    // Created after the page has opened, so announcements made while loading are not counted. The
    // count runs on through the test: 1 after the first click and still 1 after the second.
    pagetest::ChangeCounter announced (AppState::getInstance()->pitchSettingsBroadcaster);
    shown.window->clickRow (shown.list(), 1);
    EXPECT_EQ (store.getCurrentTemperamentName(), "Mine B");
    EXPECT_TRUE (store.isUserSelected());
    EXPECT_EQ (customTemperament(), "Mine B");
    EXPECT_EQ (announced.get(), 1);

    shown.window->clickRow (shown.list(), 1);
    EXPECT_EQ (announced.get(), 1) << "the current row again changes nothing";

    // Clears the list's selection with no new row to take its place. That must not be read as
    // choosing no temperament.
    chooser.deselectAll();
    EXPECT_EQ (store.getCurrentTemperamentName(), "Mine B") << "clearing the selection keeps the temperament";
}

TEST_F (TemperamentPagesTest, AUserTemperamentNamedLikeAFactoryOneIsTheRowShownAsCurrent)
{
    // Becomes the third user row, index 2, and pushes the factory temperament of the same name to
    // row 3. The index therefore tells which of the two the chooser shows as current, which the
    // name alone could not.
    store.addUserTemperament ("Just / Pure", "J", offsetsOf (0.3f));
    config().custom_temperament = "Just / Pure";
    store.selectTemperament ("Just / Pure");
    ASSERT_TRUE (store.isUserSelected());

    ShownPage shown;
    EXPECT_EQ (shown.page.getChooser().getSelectedIndex(), 2);
    EXPECT_TRUE (shown.page.getChooser().isUserTemperamentSelected());
}

TEST_F (TemperamentPagesTest, SelectionModeMarksUserRowsWithoutChangingTheTemperamentInUse)
{
    store.selectTemperament ("Mine A");
    config().custom_temperament = "Mine A";
    ShownPage shown;
    auto& page = shown.page;

    // Enters selection mode through the button, as a user would. From here a click on a row marks
    // it for sharing or deleting, and New gives way to Share and Delete.
    shown.window->click (page.getSelectButton());
    ASSERT_TRUE (page.getChooser().isMultiSelectMode());
    EXPECT_TRUE (page.getShareButton().isVisible());
    EXPECT_TRUE (page.getDeleteButton().isVisible());
    EXPECT_FALSE (page.getNewButton().isVisible());

    shown.window->clickRow (shown.list(), 1);
    // The names of marked rows are kept apart from the current temperament: Mine B is marked while
    // Mine A stays in use.
    EXPECT_EQ (page.getChooser().getSelectedUserNames(), juce::StringArray { "Mine B" });
    EXPECT_EQ (store.getCurrentTemperamentName(), "Mine A") << "marking is not choosing";

    shown.window->click (page.getSelectAllButton());
    // Names come in list order, and the factory rows are left out although the button says all.
    EXPECT_EQ (page.getChooser().getSelectedUserNames(), juce::StringArray ({ "Mine A", "Mine B" }));
    // With all user rows marked, Select None is on offer; once the marks are cleared, Select All
    // is back.
    EXPECT_TRUE (page.getSelectNoneButton().isVisible());
    EXPECT_EQ (store.getCurrentTemperamentName(), "Mine A");

    shown.window->click (page.getSelectNoneButton());
    EXPECT_TRUE (page.getChooser().getSelectedUserNames().isEmpty());
    EXPECT_TRUE (page.getSelectAllButton().isVisible());

    // A factory row is marked alone and never shared.
    shown.window->clickRow (shown.list(), 0);
    // Row 3 lies past the two user rows, so it is a factory row. Its mark replaces the one on Mine
    // A, which is why one row is selected while the list of user names is empty.
    shown.window->clickRow (shown.list(), 3);
    EXPECT_EQ (shown.list().getNumSelectedRows(), 1);
    EXPECT_TRUE (page.getChooser().getSelectedUserNames().isEmpty());
}

TEST_F (TemperamentPagesTest, NewCopiesUnderAFreeNameAndCancelRemovesOnlyThatCopy)
{
    store.selectTemperament ("Just / Pure");
    config().custom_temperament = "Just / Pure";
    ShownPage shown;
    auto& page = shown.page;
    // The factory original, kept to compare the copy's short name and offsets against it.
    const auto* just = store.findBuiltInTemperament ("Just / Pure");
    ASSERT_NE (just, nullptr);

    shown.window->clickRow (shown.list(), 2);
    shown.window->click (page.getNewButton());
    // The pointer is used again after the second New, so the test also relies on the page keeping
    // one editor and loading it anew each time.
    auto* editor = page.getEditorView();
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (editor->isVisible());
    EXPECT_EQ (editor->getTitleLabel().getText(), "Edit User Temperament");
    EXPECT_EQ (editor->getNameField().getText(), "Just / Pure Copy");
    EXPECT_EQ (editor->getAbbreviationField().getText(), just->getShortName() + "C");
    // The copy is in the store as soon as New is pressed, appended after Mine A and Mine B at
    // index 2. That is why Cancel has something to remove later on.
    EXPECT_EQ (store.getUserTemperament (2)->getName(), "Just / Pure Copy");
    EXPECT_EQ (store.getUserTemperament (2)->getOffsets(), just->getOffsets());
    EXPECT_EQ (store.getCurrentTemperamentName(), "Just / Pure") << "the copy is not made current";

    // Done keeps the copy; a second New makes another instead of overwriting the first.
    shown.window->click (editor->getDoneButton());
    EXPECT_FALSE (editor->isVisible());
    shown.window->clickRow (shown.list(), 3);   // Just / Pure after three user rows
    // Guards the steps below: New copies the chosen row, so a wrong row here would give a copy
    // with another name.
    ASSERT_EQ (page.getChooser().getSelectedName(), "Just / Pure");
    shown.window->click (page.getNewButton());
    // "Just / Pure Copy" is taken by the first copy, so the next free name gets a number, starting
    // at 2.
    EXPECT_EQ (editor->getNameField().getText(), "Just / Pure Copy 2");
    ASSERT_NE (store.findUserTemperament ("Just / Pure Copy"), nullptr);

    shown.window->click (editor->getCancelButton());
    EXPECT_EQ (store.findUserTemperament ("Just / Pure Copy 2"), nullptr);
    EXPECT_NE (store.findUserTemperament ("Just / Pure Copy"), nullptr);
    // Mine A, Mine B and the first copy remain. Cancel took away the copy made by the New that
    // opened the editor, and nothing else.
    EXPECT_EQ (page.getChooser().getNumUserRows(), 3);
}

TEST_F (TemperamentPagesTest, EditorStoresOffsetsOnDoneAndKeepsARenamedCurrentTemperamentCurrent)
{
    store.selectTemperament ("Mine A");
    config().custom_temperament = "Mine A";
    ShownPage shown;
    auto& page = shown.page;

    shown.window->click (page.getEditButton());
    auto* editor = page.getEditorView();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getNameField().getText(), "Mine A");
    EXPECT_TRUE (editor->getCancelButton().isVisible());

    auto& table = editor->getTable();
    // Row components are made when the table is laid out, so the message loop has to run before
    // one can be fetched.
    pump (50);
    auto* row = table.getRowComponent (4);
    ASSERT_NE (row, nullptr);
    // Table rows count from zero while the label counts from one, so row 4 reads 5.
    EXPECT_EQ (row->getLabel().getText(), "5 (M3)");
    EXPECT_TRUE (row->getSlider().isEnabled());
    // The slider shows a hundred times the stored offset: 13.6863 here must end up as 0.136863 in
    // the store.
    row->getSlider().setValue (13.6863);
    // By default a JUCE slider tells its listeners asynchronously, so the editor hears of the new
    // value once messages are pumped.
    pump (50);

    editor->getNameField().setText ("Mine Renamed");
    // Created after the slider and name edits, so the single announcement expected below belongs
    // to Done.
    pagetest::ChangeCounter announced (AppState::getInstance()->pitchSettingsBroadcaster);
    shown.window->click (editor->getDoneButton());

    const auto* edited = store.findUserTemperament ("Mine Renamed");
    ASSERT_NE (edited, nullptr);
    // Comparing pointers shows that the entry found by its new name is the one at index 0: the
    // rename works in place and does not append a new entry.
    EXPECT_EQ (store.getUserTemperament (0), edited) << "stays in its place in the list";
    EXPECT_FLOAT_EQ (edited->getOffset (4), (float) (13.6863 * 0.01));
    // The current temperament is known by name in both store and config. Both have to follow the
    // rename, or the config would point at a name that no longer exists.
    EXPECT_EQ (store.getCurrentTemperamentName(), "Mine Renamed");
    EXPECT_EQ (customTemperament(), "Mine Renamed");
    EXPECT_EQ (announced.get(), 1) << "the tuners hear of the new offsets";
    // The edit must also reach the snapshot, which carries its own view of the current
    // temperament, and not just the entry in the user list.
    EXPECT_FLOAT_EQ (store.getSnapshot()->getTemperament()->getOffset (4), (float) (13.6863 * 0.01));

    // Reopened, the row shows the stored value; Cancel drops new edits.
    shown.window->click (page.getEditButton());
    pump (50);
    // The value went through a float and back through the factor of 100, so it is compared with a
    // small tolerance.
    EXPECT_NEAR (table.getRowComponent (4)->getSlider().getValue(), 13.6863, 1e-4);
    table.getRowComponent (4)->getSlider().setValue (-50.0);
    pump (50);
    shown.window->click (editor->getCancelButton());
    // Cancel on an existing temperament leaves the entry in place and drops the edit: -50 would
    // have been stored as -0.5, but 0.136863 remains. Contrast this with Cancel after New, which
    // removes the copy.
    EXPECT_FLOAT_EQ (store.findUserTemperament ("Mine Renamed")->getOffset (4), (float) (13.6863 * 0.01));
}

TEST_F (TemperamentPagesTest, EditorRefusesAnEmptyOrTakenNameWithAMessage)
{
    ShownPage shown;
    auto& page = shown.page;
    page.showEditor ("Mine A", false);
    auto* editor = page.getEditorView();

    // Empty, blank, the name of another user temperament, and a factory name. The editor stays
    // open after each refusal, so the next name can be tried without reopening it.
    for (const char* bad : { "", "   ", "Mine B", "Just / Pure" })
    {
        SCOPED_TRACE (bad);
        editor->getNameField().setText (bad);
        shown.window->click (editor->getDoneButton());
        EXPECT_TRUE (editor->isVisible());
        EXPECT_TRUE (editor->getMessageLabel().getText().isNotEmpty());
        // Mine A must still be found under its old name, so a refused Done has not renamed it.
        EXPECT_NE (store.findUserTemperament ("Mine A"), nullptr);
    }

    // Typed on the keyboard; Return only gives the focus away, it does not save.
    auto* peer = shown.window->getWindow().getPeer();
    ASSERT_NE (peer, nullptr);
    // The click gives the field the keyboard focus and selectAll makes the first key replace the
    // name left there by the loop. The keys enter at the window's peer, so they take the usual
    // focus route to the field.
    shown.window->click (editor->getNameField());
    editor->getNameField().selectAll();
    for (auto ch : juce::String ("  Mine C "))
        peer->handleKeyPress (juce::KeyPress ((int) ch, {}, ch));
    pump (20);
    // The field keeps the spaces as typed; they are trimmed when Done stores the name.
    EXPECT_EQ (editor->getNameField().getText(), "  Mine C ");
    ASSERT_TRUE (editor->getNameField().hasKeyboardFocus (true));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    pump (20);
    // Return must leave the editor open and the store unchanged, so that saving remains a matter
    // for Done.
    EXPECT_FALSE (editor->getNameField().hasKeyboardFocus (true));
    EXPECT_TRUE (editor->isVisible());
    EXPECT_EQ (store.findUserTemperament ("Mine C"), nullptr);

    shown.window->click (editor->getDoneButton());
    EXPECT_FALSE (editor->isVisible());
    EXPECT_NE (store.findUserTemperament ("Mine C"), nullptr) << "trimmed";
}

TEST_F (TemperamentPagesTest, AFactoryTemperamentOpensForViewingOnly)
{
    ShownPage shown;
    auto& page = shown.page;
    page.showEditor ("Just / Pure", false);
    auto* editor = page.getEditorView();
    pump (50);
    EXPECT_EQ (editor->getTitleLabel().getText(), "View Factory Temperament");
    EXPECT_FALSE (editor->getNameField().isEnabled());
    EXPECT_FALSE (editor->getCancelButton().isVisible());
    ASSERT_NE (editor->getTable().getRowComponent (1), nullptr);
    EXPECT_FALSE (editor->getTable().getRowComponent (1)->getSlider().isEnabled());

    // Counted before Done to show that closing the view neither adds a user copy nor changes the
    // number of user temperaments.
    const int users = store.getNumUserTemperaments();
    shown.window->click (editor->getDoneButton());
    EXPECT_EQ (store.getNumUserTemperaments(), users);
    EXPECT_EQ (store.findUserTemperament ("Just / Pure"), nullptr);
}

TEST_F (TemperamentPagesTest, DeletingKeepsTheCurrentTemperamentOrFallsBackToEqual)
{
    // Takes user index 2, behind Mine A and Mine B, so that deleting row 0 moves the current
    // temperament to another index.
    store.addUserTemperament ("Mine C", "MC", offsetsOf (0.4f));
    store.selectTemperament ("Mine C");
    config().custom_temperament = "Mine C";
    ShownPage shown;
    auto& page = shown.page;

    // Deleting an earlier row shifts the list: Mine C stays the current one.
    page.setSelectionMode (true);
    shown.window->clickRow (shown.list(), 0);
    shown.window->click (page.getDeleteButton());
    EXPECT_EQ (store.findUserTemperament ("Mine A"), nullptr);
    // Mine C has gone from index 2 to index 1. A current index that was not adjusted would now be
    // past the last user entry.
    EXPECT_EQ (store.getCurrentTemperamentName(), "Mine C");
    EXPECT_EQ (page.getChooser().getNumUserRows(), 2);

    // Deleting the current one leaves none current (equal temperament), and says so.
    pagetest::ChangeCounter announced (AppState::getInstance()->pitchSettingsBroadcaster);
    // Deleting did not end selection mode, so this click marks a row and does not choose it. Row 1
    // is now Mine C.
    shown.window->clickRow (shown.list(), 1);
    ASSERT_EQ (page.getChooser().getSelectedUserNames(), juce::StringArray { "Mine C" });
    shown.window->click (page.getDeleteButton());
    // Index -1 with an empty name is the state for no current temperament; the config's name is
    // cleared to match.
    EXPECT_EQ (store.getCurrentIndex(), -1);
    EXPECT_EQ (store.getCurrentTemperamentName(), "");
    EXPECT_EQ (customTemperament(), "");
    EXPECT_EQ (announced.get(), 1);
}

TEST_F (TemperamentPagesTest, ShareWritesTheMarkedTemperamentsThatImportBack)
{
    ShownPage shown;
    auto& page = shown.page;

    // Nothing marked: a message, no file.
    page.setSelectionMode (true);
    shown.window->click (page.getShareButton());
    // getExportFile works out the path without creating anything, so it can be asked before a
    // share has taken place.
    EXPECT_FALSE (TemperamentChooserEditor::getExportFile (ViewContext::program()).exists());
    ASSERT_EQ (shown.messages.size(), 1);

    shown.window->click (page.getSelectAllButton());
    shown.window->click (page.getShareButton());
    const auto file = TemperamentChooserEditor::getExportFile (ViewContext::program());
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getFileName(), "ZVTemperamentExport.zvtemp");
    EXPECT_EQ (file.getParentDirectory().getFileName(), "zvtemps");

    // Read as raw bytes, because the checks are on line endings and on the very first byte as they
    // stand on disk.
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    const auto text = bytes.toString();
    EXPECT_TRUE (text.contains ("\r\n"));
    // Removes the CR LF pairs and looks for a line feed left over: "a\r\nb\n" would leave "ab\n"
    // and fail.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends in CR LF";
    // A UTF-8 byte-order mark starts with the byte 0xEF.
    EXPECT_NE ((unsigned char) bytes[0], 0xef) << "no byte-order mark";
    EXPECT_LT (text.indexOf ("Mine A"), text.indexOf ("Mine B"));

    // A second, empty store, so that what is found in it can have come from the file alone.
    TemperamentStore other;
    ASSERT_TRUE (loadUserTemperaments (other, file.getFullPathName(), false));
    ASSERT_EQ (other.getNumUserTemperaments(), 2);
    EXPECT_EQ (other.getUserTemperament (1)->getName(), "Mine B");
    // Compared exactly, so the file has to hold enough digits for each float to come back
    // unchanged.
    EXPECT_EQ (other.getUserTemperament (1)->getOffsets(), store.getUserTemperament (1)->getOffsets());

    // An export folder that cannot be made: a message, and the earlier file is untouched.
    const auto before = file.loadFileAsString();
    const auto blocked = scratch.getChildFile ("blocked");
    // A plain file at the folder's path means that no directory can be made there or below it.
    blocked.replaceWithText ("not a folder");
    AppState::getInstance()->exportFolder = blocked;
    // An empty juce::File is the sign of failure. The message count of 2 includes the one from
    // sharing with nothing marked.
    EXPECT_EQ (page.exportSelectedTemperaments(), juce::File());
    EXPECT_EQ (shown.messages.size(), 2);
    EXPECT_EQ (file.loadFileAsString(), before);
}

TEST_F (TemperamentPagesTest, AShareThatCannotBeWrittenWholeTellsTheUserAndKeepsTheEarlierFile)
{
    ShownPage shown;
    auto& page = shown.page;
    page.setSelectionMode (true);
    shown.window->click (page.getSelectAllButton());
    shown.window->click (page.getShareButton());

    const auto file = TemperamentChooserEditor::getExportFile (ViewContext::program());
    ASSERT_TRUE (file.existsAsFile());
    const auto before = file.loadFileAsString();
    // The file must be well over the 100-byte limit used below, or the second share could fit and
    // would not fail part way.
    ASSERT_GT (before.length(), 200);
    shown.messages.clear();

    {
        // A disk that fills up part way through the new file.
        const zvtest::FileSizeLimit fullDisk (100);
        // The rows are still marked, so this share goes to the same path again. The limit ends
        // with the block, so the checks after it read the files without it.
        shown.window->click (page.getShareButton());
    }

    ASSERT_EQ (shown.messages.size(), 1);
    EXPECT_TRUE (shown.messages[0].startsWith (juce::translate ("The temperaments could not be exported."))) << shown.messages[0];
    EXPECT_TRUE (shown.messages[0].contains (file.getFullPathName())) << "says where";
    EXPECT_EQ (file.loadFileAsString(), before);
    // The earlier export is the one file expected; a temporary file left by the failed write would
    // make it two.
    EXPECT_EQ (file.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no).size(), 1)
        << "no partial file is left beside it";
}

TEST_F (TemperamentPagesTest, StringTuningChooserStoresTheTappedTuningOnce)
{
    // Uses the real tuning content from the source tree, so the checks that follow first make sure
    // it has the second group and the second tuning that the taps need.
    store.setResourcesFolder (juce::File (ZV_SOURCE_DIR).getChildFile ("resources/content"));
    ASSERT_TRUE (store.loadStringTunings());
    ASSERT_GT (store.getNumTuningGroups(), 1);
    ASSERT_GT (store.getNumStringTunings (0), 1);

    StringTuningChooser chooser { ViewContext::program() };
    chooser.setSize (300, 400);
    pagetest::TestWindow window (chooser);
    ASSERT_NE (chooser.getRoot(), nullptr);
    EXPECT_EQ (chooser.getRoot()->getNumSubItems(), store.getNumTuningGroups());

    pagetest::ChangeCounter announced (AppState::getInstance()->pitchSettingsBroadcaster);
    // Opens the group and marks the tuning as if the chooser had been opened at a stored one. This
    // has to stay silent, or merely showing the chooser would count as a change.
    chooser.selectTuning (0, 0);
    auto* group = chooser.getRoot()->getSubItem (0);
    EXPECT_TRUE (group->isOpen());
    EXPECT_TRUE (group->getSubItem (0)->isSelected());
    EXPECT_EQ (announced.get(), 0) << "opening at a tuning stores nothing";

    // A tap on another tuning stores that one, announced once (not the old one as well).
    auto* target = group->getSubItem (1);
    // The position is relative to the tree view's top left and takes scrolling into account; the
    // next line turns its centre into window coordinates, which the sent events use.
    const auto area = target->getItemPosition (true);
    const auto p = window.getWindow().getLocalPoint (&chooser.getTree(), area.getCentre()).toFloat();
    // A move without a button, a press and a release at the same point make up one tap.
    window.send (p, {});
    window.send (p, juce::ModifierKeys::leftButtonModifier);
    window.send (p, {});
    pump (30);
    EXPECT_EQ (config().selected_tuning_group, 0);
    EXPECT_EQ (config().selected_tuning_group_item, 1);
    EXPECT_EQ (announced.get(), 1);
    EXPECT_FALSE (chooser.isVisible()) << "outside a call-out the chooser hides itself";

    // A group row cannot be chosen; a tap opens or closes it.
    chooser.setVisible (true);
    auto* second = chooser.getRoot()->getSubItem (1);
    // Closed beforehand so that the tap has to open it. The point is worked out after the pump,
    // when the rows have settled in their places.
    second->setOpen (false);
    pump (20);
    const auto groupPoint = window.getWindow().getLocalPoint (&chooser.getTree(), second->getItemPosition (true).getCentre()).toFloat();
    window.send (groupPoint, {});
    window.send (groupPoint, juce::ModifierKeys::leftButtonModifier);
    window.send (groupPoint, {});
    pump (30);
    EXPECT_TRUE (second->isOpen());
    EXPECT_FALSE (second->isSelected());
    // Still the one announcement from the tuning tap: opening a group stores nothing.
    EXPECT_EQ (announced.get(), 1);
}
