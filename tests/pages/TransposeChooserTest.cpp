// The transposition chooser and its three lists, driven by mouse events in a real window.

#include "PageTestWindow.h"

#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"
#include "pages/common/TransposeChooser.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/NumericEntryView.h"

#include <gtest/gtest.h>

using pagetest::pump;

namespace
{
// Gives each test a default configuration in the process-wide AppState and puts the earlier one
// back afterwards. The chooser reads and writes that shared object, so a test sets fields through
// config(), drives the widget with mouse events and reads the same fields back. The pitch naming
// system is a second global, reset before and after a test because row and button texts depend on
// it.
class TransposeChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* state = AppState::getInstance();
        // The copy must be taken before the next line overwrites the configuration, or TearDown
        // would restore the defaults.
        saved = state->config;
        state->config = ZVConfig();
        state->actionBridge = nullptr;
        QuorAudio::setCurrentNamingSystem (0);
    }

    void TearDown() override
    {
        AppState::getInstance()->config = saved;
        QuorAudio::setCurrentNamingSystem (0);
    }

    static ZVConfig& config()  { return AppState::getInstance()->config; }

    // As a fixture member this outlives the components local to a test body, which need JUCE's
    // message manager until they are destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
    ZVConfig saved;
};

/** A window with a small anchor near its corner, for choosers shown in a call-out. */
struct CallOutHost
{
    CallOutHost()
    {
        host.addAndMakeVisible (anchor);
        anchor.setBounds (10, 10, 20, 20);
    }

    // Sizes the host inside the window's initialiser, because members are built before the
    // constructor body runs and the window is given the host at that point.
    static juce::Component& sized (juce::Component& c)
    {
        c.setSize (600, 500);
        return c;
    }

    // Must stay declared before the window, which takes the host on construction and, in reverse
    // order, is destroyed before it.
    juce::Component host, anchor;
    pagetest::TestWindow window { sized (host) };
};

/** The item chooser in a call-out box among the component's children, or null. */
GenericItemChooser* findMenu (juce::Component& parent)
{
    // Searches direct children and looks at a box's first child, which is the content it was
    // launched with.
    for (auto* child : parent.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            if (auto* menu = dynamic_cast<GenericItemChooser*> (box->getChildComponent (0)))
                return menu;

    return nullptr;
}

int selectedRow (juce::ListBox& list)
{
    // Gives -1 both for no selection and for several rows, so a test expecting one row also fails
    // on a stray second one.
    return list.getNumSelectedRows() == 1 ? list.getSelectedRow() : -1;
}
} // namespace

TEST_F (TransposeChooserTest, RowsNameTheConcertPitchOfTheWrittenC)
{
    TransposeChooser chooser { ViewContext::program() };
    // The cast to a reference throws if the list has another model, so the test fails there
    // instead of going on with a null pointer.
    auto& rows = dynamic_cast<TransposeListModel*> (chooser.getTransposeList().getModel())->getItems();
    // The 23 rows run from -11 to +11 semitones, so a row index is the shift plus 11: -2 is row 9,
    // +3 is row 14 and -7 is row 4.
    ASSERT_EQ (rows.size(), 23);
    EXPECT_EQ (rows[11], "C (0)");
    EXPECT_EQ (rows[9], juce::String (juce::CharPointer_UTF8 ("B\xe2\x99\xad (-2)")));
    EXPECT_EQ (rows[14], juce::String (juce::CharPointer_UTF8 ("E\xe2\x99\xad (+3)")));
    EXPECT_EQ (rows[4], "F (-7)");

    // Hindustani rows are harmonium keys.
    QuorAudio::setCurrentNamingSystem (16);
    // Built after the naming system changed, so that its rows are made under system 16.
    TransposeChooser hindustani { ViewContext::program() };
    auto& keys = dynamic_cast<TransposeListModel*> (hindustani.getTransposeList().getModel())->getItems();
    EXPECT_EQ (keys[11], QuorAudio::getKeyDegreeLabel (60));
    EXPECT_TRUE (keys[11].startsWith ("White"));
}

TEST_F (TransposeChooserTest, ClicksInTheListsStoreAndAnnounceTheTransposition)
{
    TransposeChooser chooser { ViewContext::program() };
    chooser.setSize (300, 360);
    pagetest::TestWindow window (chooser);
    chooser.updateFromSettings();
    // Created after updateFromSettings, so the count covers the clicks alone.
    pagetest::ChangeCounter announced (AppState::getInstance()->pitchSettingsBroadcaster);

    // The messages field is a running total, not a count per step. It stays at 6 over the last two
    // steps because clicking a row already in force announces nothing.
    struct Step { const char* what; juce::ListBox* list; int row; int semitones, octaves; int messages; };
    const Step steps[] {
        { "the heading changes nothing",        &chooser.getInstrumentList(), 0,  0,  0, 0 },
        { "Tenor Sax",                          &chooser.getInstrumentList(), 19, -2, -1, 1 },
        { "empty octave row: no octave shift",  &chooser.getOctaveList(),     3,  -2,  0, 2 },
        { "Concert Instrs",                     &chooser.getInstrumentList(), 1,   0,  0, 3 },
        // The semitone list's last click was never made, so B-flat applies; then the instrument
        // list changes the setting, and the same B-flat row applies once more.
        { "B-flat",                             &chooser.getTransposeList(),  9,  -2,  0, 4 },
        { "Flute (0, 0)",                       &chooser.getInstrumentList(), 3,   0,  0, 5 },
        { "B-flat again after another list",    &chooser.getTransposeList(),  9,  -2,  0, 6 },
        { "a row already in force",             &chooser.getTransposeList(),  9,  -2,  0, 6 },
    };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.what);
        window.clickRow (*s.list, s.row);
        EXPECT_EQ (config().transpose_note, s.semitones);
        EXPECT_EQ (config().transposeoctave, s.octaves);
        EXPECT_EQ (announced.get(), s.messages);
    }

    // After Tenor Sax style values the lists show them.
    window.clickRow (chooser.getInstrumentList(), 19);
    // Row 9 stands for -2 semitones (-2 + 11), and row 2 of the octave list for -1 octave.
    EXPECT_EQ (selectedRow (chooser.getTransposeList()), 9);
    EXPECT_EQ (selectedRow (chooser.getOctaveList()), 2);

    window.clickRow (chooser.getOctaveList(), 3);
    // A zero octave shift is shown by having no row selected, so the clicked empty row does not
    // stay highlighted.
    EXPECT_EQ (chooser.getOctaveList().getNumSelectedRows(), 0);
}

TEST_F (TransposeChooserTest, QuickButtonsLightOnTheirPitchClassAndAQuickPickClosesTheBox)
{
    config().quick_transpose = { 0, -2, 10, -9 };
    auto owned = std::make_unique<TransposeChooser> (ViewContext::program());
    // Ownership moves to the call-out box below, so this raw pointer is good only while that box
    // exists.
    auto* chooser = owned.get();
    chooser->setSize (300, 360);

    CallOutHost h;
    auto& host = h.host;
    auto& window = h.window;
    auto& anchor = h.anchor;
    // A call-out closes itself while the program is in the background: wait for the focus.
    ASSERT_TRUE (pagetest::pumpUntil ([] { return juce::Process::isForegroundProcess(); }));
    // The SafePointer turns null when the box is deleted, which is how the test sees it close.
    juce::Component::SafePointer<juce::CallOutBox> box (&juce::CallOutBox::launchAsynchronously (std::move (owned), anchor.getBounds(), &host));
    ASSERT_TRUE (pagetest::pumpUntil ([chooser] { return chooser->isShowing(); }));
    chooser->updateFromSettings();

    // Slot 1 holds -2, a B flat; slot 3 holds -9, which is 3 above the C below and so an E flat.
    EXPECT_EQ (chooser->getQuickButton (1).getButtonText(), juce::String (juce::CharPointer_UTF8 ("B\xe2\x99\xad")));
    EXPECT_EQ (chooser->getQuickButton (3).getButtonText(), juce::String (juce::CharPointer_UTF8 ("E\xe2\x99\xad")));

    // Slots are compared modulo 12. With { 0, -2, 10, -9 } stored, a transposition of -2 also
    // lights slot 2, as 10 - 12 = -2, and 3 lights slot 3, as 3 - 12 = -9.
    struct Light { int transpose; bool on[4]; };
    const Light lights[] {
        { -2, { false, true, true, false } },   // -2 and +10 are one pitch class
        { 3,  { false, false, false, true } },  // +3 and -9 too
        { 0,  { true, false, false, false } },
    };

    for (const auto& l : lights)
    {
        config().transpose_note = l.transpose;
        // The field was written directly, without a click, so the buttons must be told to look at
        // it again.
        chooser->updateSelections (false);

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (chooser->getQuickButton (i).getToggleState(), l.on[i]) << l.transpose << " slot " << i;
    }

    pagetest::ChangeCounter announced (AppState::getInstance()->pitchSettingsBroadcaster);
    // Read before the click, so the measured time is never shorter than the time since the pick.
    // The check that the box is still open is then skipped rather than made too late.
    const auto picked = juce::Time::getMillisecondCounterHiRes();
    window.click (chooser->getQuickButton (1));
    EXPECT_EQ (config().transpose_note, -2);
    // The last light case left the transposition at 0, so picking -2 is a real change and is
    // announced once.
    EXPECT_EQ (announced.get(), 1);
    ASSERT_TRUE (juce::Process::isForegroundProcess());
    pump (TransposeChooser::quickCloseDelayMs - 150);
    // On a loaded machine the loop can overrun the delay; the box may then rightly be gone.
    if (juce::Time::getMillisecondCounterHiRes() - picked < TransposeChooser::quickCloseDelayMs - 50)
    {
        ASSERT_NE (box.getComponent(), nullptr) << "still open shortly after the pick";
    }
    EXPECT_TRUE (pagetest::pumpUntil ([&box] { return box.getComponent() == nullptr; })) << "closed after the delay";
}

TEST_F (TransposeChooserTest, AQuickPicksCloseGoesWithItsChooser)
{
    CallOutHost h;
    auto& host = h.host;
    auto& window = h.window;
    auto& anchor = h.anchor;

    // Each call builds a new chooser and hands it to a new box; the returned SafePointer tells
    // whether that box still lives.
    const auto open = [&]
    {
        auto owned = std::make_unique<TransposeChooser> (ViewContext::program());
        owned->setSize (300, 360);
        owned->updateFromSettings();
        return juce::Component::SafePointer<juce::CallOutBox> (&juce::CallOutBox::launchAsynchronously (std::move (owned), anchor.getBounds(), &host));
    };

    auto first = open();
    pump (50);
    ASSERT_NE (first.getComponent(), nullptr);
    auto* chooser = dynamic_cast<TransposeChooser*> (first->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    ASSERT_TRUE (juce::Process::isForegroundProcess());
    window.click (chooser->getQuickButton (1));
    EXPECT_EQ (config().transpose_note, -2);

    // Closed at once and opened again: the first pick's close must not reach the new box.
    first->exitModalState (0);
    // The box is deleted from the message loop after its modal state ends, so the loop must run
    // before the pointer is checked.
    pump (20);
    ASSERT_EQ (first.getComponent(), nullptr);
    auto second = open();
    // Runs past the moment the first pick's close was due, so a close left pending would have
    // struck the second box by now.
    pump (TransposeChooser::quickCloseDelayMs + 200);
    ASSERT_NE (second.getComponent(), nullptr) << "the new chooser stays open";
    second->exitModalState (0);
    pump (20);
}

TEST_F (TransposeChooserTest, HoldingAQuickButtonOffersToStoreTheCurrentTransposition)
{
    TransposeChooser chooser { ViewContext::program() };
    chooser.setSize (300, 360);
    pagetest::TestWindow window (chooser);
    config().transpose_note = 5;
    chooser.updateFromSettings();

    // Released early: an ordinary click, no menu.
    window.press (chooser.getQuickButton (2));
    // Must stay shorter than QuorTextButton::longPressMs, or the press would count as a hold and
    // open the menu.
    pump (200);
    window.release (chooser.getQuickButton (2));
    pump (20);
    EXPECT_EQ (config().transpose_note, -9);
    EXPECT_EQ (findMenu (chooser), nullptr);

    // Outside a call-out the chooser hides itself after a quick pick.
    pump (TransposeChooser::quickCloseDelayMs + 100);
    EXPECT_FALSE (chooser.isVisible());
    // The quick pick above hid the chooser; it must show again before its button can take the
    // second press.
    chooser.setVisible (true);

    // The short click stored -9, so 5 is set again as the value the menu will offer and the long
    // press must leave alone.
    config().transpose_note = 5;
    window.press (chooser.getQuickButton (2));
    pump (QuorTextButton::longPressMs + 150);
    window.release (chooser.getQuickButton (2));
    pump (50);
    EXPECT_EQ (config().transpose_note, 5) << "a long press does not pick the slot";

    auto* menu = findMenu (chooser);
    ASSERT_NE (menu, nullptr);
    ASSERT_EQ (menu->getNumRows(), 2);
    EXPECT_EQ (menu->getNameForRow (0), "Set to: F (+5)");
    EXPECT_EQ (menu->getNameForRow (1), "Reset to default");

    EXPECT_TRUE (menu->isShowing());
    // Row 0 copies the current transposition into the held slot: 5 goes into slot 2, whose text
    // becomes F, five semitones above C.
    window.clickRow (menu->getListBox(), 0);
    pump (150);
    EXPECT_EQ (config().quick_transpose[2], 5);
    EXPECT_EQ (chooser.getQuickButton (2).getButtonText(), "F");

    // Restores the default by a direct call, not through the menu's second row.
    chooser.setQuickSlot (2, TransposeChooser::quickDefaults[2]);
    EXPECT_EQ (config().quick_transpose[2], -9);
}

TEST_F (TransposeChooserTest, TheReferenceTakesOnlyAPlausibleConcertA)
{
    TransposeChooser chooser { ViewContext::program() };
    chooser.setSize (300, 360);
    chooser.updateFromSettings();

    // The cases run in order on one chooser, so a refused entry expects the last accepted value:
    // 442 until 415.5 is taken, then 415.5 until 600. They show 299.9 refused and 600 itself
    // accepted.
    struct Case { const char* typed; double stored; const char* shown; };
    const Case cases[] {
        { "442", 442.0, "442" },
        { "0", 442.0, "442" },          // refused: the shown value returns
        { "1000000", 442.0, "442" },
        { "299.9", 442.0, "442" },
        { "415.5", 415.5, "415.5" },
        { "abc", 415.5, "415.5" },
        { "600", 600.0, "600" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        chooser.getReferenceValue() = juce::String (c.typed);
        // A juce::Value tells its listeners through the message loop, so nothing is stored or put
        // back until it runs.
        pump (30);
        EXPECT_DOUBLE_EQ (config().reference_freq, c.stored);
        EXPECT_EQ (chooser.getReferenceValueLabel().getText(), c.shown);
    }
}

TEST_F (TransposeChooserTest, TheKeypadOnTheReferenceButtonSetsTheReference)
{
    juce::Component host;
    host.setSize (700, 700);
    pagetest::TestWindow window (host);
    auto chooser = std::make_unique<TransposeChooser> (ViewContext::program());
    chooser->setSize (300, 360);
    // The host does not take ownership, so resetting the unique_ptr later deletes the chooser and
    // removes it from the host.
    host.addAndMakeVisible (*chooser);
    chooser->updateFromSettings();

    // Looks for the keypad's box among the window's children, not the chooser's, which lets the
    // box outlive the chooser. Returns null if no keypad is found.
    const auto openKeypad = [&]
    {
        window.click (chooser->getReferenceButton());
        pump (50);
        NumericEntryView* keypad = nullptr;

        for (auto* child : window.getWindow().getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                keypad = dynamic_cast<NumericEntryView*> (box->getChildComponent (0));

        return keypad;
    };

    auto* keypad = openKeypad();
    ASSERT_NE (keypad, nullptr);
    for (int d : { 4, 4, 3 })
        window.click (keypad->getDigitKey (d));
    window.click (keypad->getDoneKey());
    pump (100);
    EXPECT_DOUBLE_EQ (config().reference_freq, 443.0);
    EXPECT_EQ (chooser->getReferenceValueLabel().getText(), "443");

    // The chooser may go while its keypad is open (its box lies on the window): the keypad
    // still works on a live value and closes cleanly.
    keypad = openKeypad();
    ASSERT_NE (keypad, nullptr);
    chooser = nullptr;
    window.click (keypad->getDigitKey (4));
    keypad->commitValue();
    keypad->close();
    pump (100);
    // The 4 typed and committed after the chooser went does not reach the setting, which keeps
    // 443.
    EXPECT_DOUBLE_EQ (config().reference_freq, 443.0);
}

TEST_F (TransposeChooserTest, ChoosingANotationStoresItsSystemAndName)
{
    TransposeChooser chooser { ViewContext::program() };
    chooser.updateFromSettings();
    pagetest::ChangeCounter announced (AppState::getInstance()->pitchSettingsBroadcaster);
    // The argument is the item's position, not the system's number: item 1 stores system 2.
    chooser.getNotationButton().itemChosen (1);
    EXPECT_EQ (config().notation_type, 2);
    // The name is kept as UTF-8 bytes, so both sides are decoded the same way before comparing.
    EXPECT_EQ (juce::String (juce::CharPointer_UTF8 (config().notation_type_name.c_str())),
               juce::String (juce::CharPointer_UTF8 ("English (\xe2\x99\xad)")));
    EXPECT_EQ (QuorAudio::getCurrentNamingSystem(), 2);
    EXPECT_EQ (announced.get(), 1);
}
