/*
 * Drives the numeric keypad through its buttons, through key presses and inside a real call-out
 * box, and checks what reaches the bound Value. Keys edit a text held by the keypad; Done or
 * Return turns that text into a number and writes it if the rules allow, and until then the Value
 * is untouched. While the text is empty the display shows the current value dimmed. Clicks, change
 * messages and the closing of a box are asynchronous, so the tests pump the message loop before
 * they look at the results.
 */
#include "SmallWidgetsTestSupport.h"
#include "support/PumpUntil.h"

#include "widgets/NumericEntryView.h"

using smallwidgets_test::pump;

namespace
{
    // Gives each test a fresh program state and a Value holding 120, which doubles as the sign
    // that nothing was written.
    struct Keypad : ::testing::Test
    {
        // Declared first so that JUCE is running before the other members are built and until
        // after they are destroyed.
        juce::ScopedJuceInitialiser_GUI gui;
        smallwidgets_test::FreshAppState appState;
        juce::Value value { juce::var (120.0) };

        // triggerClick only posts a message, so the button reacts during the pump. Without it the
        // following check would see the state before the click.
        static void click (juce::Button& b)
        {
            b.triggerClick();
            pump (5);
        }

        /** Presses the keys named in text: digits, '.', '-' (minus key) and '<' (Delete). */
        static void type (NumericEntryView& k, const juce::String& keys)
        {
            // Each press is pumped through before the next, so the keys act in the order of the
            // text. A character outside the known set presses nothing.
            for (auto ch : keys)
            {
                if (ch >= '0' && ch <= '9')  click (k.getDigitKey ((int) (ch - '0')));
                else if (ch == '.')          click (k.getPointKey());
                else if (ch == '-')          click (k.getMinusKey());
                else if (ch == '<')          click (k.getDeleteKey());
            }
        }
    };
}

TEST_F (Keypad, DoneWritesOnlyWhatTheCommitRulesAllow)
{
    // rejectZero decides whether a result of zero may be written. A lone "." or "-" reads as zero
    // and follows the same rule, but an emptied text is not a zero: "5<" leaves 120 even where
    // zero is allowed. 400 nines exceed the range of a double.
    struct Case { juce::String keys; bool rejectZero; juce::var expected; };
    const std::vector<Case> cases {
        { "", true, 120.0 },          // nothing typed: nothing written
        { "12.5", true, 12.5 },
        { "1.2.3", true, 1.2 },       // the leading number only
        { "-7", true, -7.0 },
        { "0", true, 120.0 },  { "0.0", true, 120.0 }, { ".", true, 120.0 }, { "-", true, 120.0 },
        { "0", false, 0.0 },   { ".", false, 0.0 },    { "-", false, 0.0 },
        { "5<", false, 120.0 },       // deleted back to nothing
        { juce::String::repeatedString ("9", 400), false, 120.0 },   // infinite: never written
    };

    for (const auto& c : cases)
    {
        // The rows share one Value, so it is reset here; otherwise the -7 of an earlier row would
        // still be there when "0" is expected to leave 120.
        value = 120.0;
        NumericEntryView k (ViewContext::program(), value, true, c.rejectZero, true);
        k.setSize (280, 284);
        type (k, c.keys);
        click (k.getDoneKey());

        EXPECT_EQ ((double) value.getValue(), (double) c.expected) << "keys \"" << c.keys << "\"";
        EXPECT_FALSE (k.isVisible()) << "Done closes (no call-out here: the keypad hides)";
    }
}

TEST_F (Keypad, DisplayShowsTheTextOrTheDimmedCurrentValue)
{
    NumericEntryView k (ViewContext::program(), value, true, true, true);
    EXPECT_EQ (k.getDisplay().getText(), "120");
    // The disabled state of the display is what marks the number as the current value and not as
    // typed text.
    EXPECT_FALSE (k.getDisplay().isEnabled());

    type (k, "1");
    EXPECT_EQ (k.getDisplay().getText(), "1");
    EXPECT_TRUE (k.getDisplay().isEnabled());

    type (k, "<");
    EXPECT_EQ (k.getDisplay().getText(), "120");
    EXPECT_FALSE (k.getDisplay().isEnabled());
    type (k, "<");   // nothing left to delete
    EXPECT_EQ (k.getEnteredText(), "");

    type (k, "-");
    EXPECT_EQ (k.getDisplay().getText(), "-");
    // The minus key toggles the sign wherever the entry stands: "-" becomes "-3" and the second
    // minus turns it into "3".
    type (k, "3-");
    EXPECT_EQ (k.getEnteredText(), "3");
    // Minus makes "-3", and two deletions remove the digit and then the sign, since the sign
    // counts as one character of the text.
    type (k, "-<<");
    EXPECT_EQ (k.getEnteredText(), "");
    EXPECT_FALSE (k.getDisplay().isEnabled());

    // A new value only shows once the text is empty again.
    type (k, "4");
    // A Value informs its listeners asynchronously. The Delete click below pumps the loop, so the
    // change has been delivered by the time the last check runs.
    value = 0.1;
    EXPECT_EQ (k.getDisplay().getText(), "4");
    type (k, "<");
    EXPECT_EQ (k.getDisplay().getText(), "0.1");
}

TEST_F (Keypad, PlaceholdersUseTheShortestGeneralForm)
{
    struct Case { double v; const char* text; };

    // The form has at most six significant digits and no trailing zeros: 1234567 rounds to
    // 1.23457e+06, 440.0 loses its fraction, and 0.00001 switches to an exponent.
    for (auto c : { Case { 0.1, "0.1" }, Case { 440.0, "440" }, Case { 1234567.0, "1.23457e+06" },
                    Case { -2.5, "-2.5" }, Case { 0.00001, "1e-05" } })
    {
        juce::Value v { juce::var (c.v) };
        NumericEntryView k (ViewContext::program(), v, false, false, false);
        EXPECT_EQ (k.getPlaceholderText(), c.text);
    }
}

TEST_F (Keypad, ComputerKeysEditCommitOrPassOn)
{
    using KP = juce::KeyPress;
    NumericEntryView k (ViewContext::program(), value, false, true, false);   // no minus, no point key

    struct Case { KP key; bool consumed; const char* textAfter; };
    // The rows run on one keypad, so each text builds on the one before: "4", "42", "42.", then
    // back to "42" and "4". A result of false leaves the key to the parent components and must not
    // alter the text.
    const std::vector<Case> cases {
        { KP ('4', 0, '4'), true, "4" },
        { KP (KP::numberPad2, 0, '2'), true, "42" },
        { KP ('.', 0, '.'), true, "42." },     // accepted though the point key is hidden
        { KP ('-', 0, '-'), false, "42." },    // minus is not allowed: passed on
        { KP (KP::backspaceKey), true, "42" },
        { KP (KP::deleteKey), true, "4" },
        { KP (KP::escapeKey), false, "4" },    // reaches the call-out box, which closes
        { KP ('a', 0, 'a'), false, "4" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (k.keyPressed (c.key), c.consumed) << c.key.getTextDescription();
        EXPECT_EQ (k.getEnteredText(), c.textAfter) << c.key.getTextDescription();
    }

    // Return commits like Done, here the "4" left by the last row.
    EXPECT_TRUE (k.keyPressed (KP (KP::returnKey)));
    EXPECT_EQ ((double) value.getValue(), 4.0);

    // The same minus key is consumed once the keypad is built to allow negative numbers.
    NumericEntryView negative (ViewContext::program(), value, true, true, true);
    EXPECT_TRUE (negative.keyPressed (KP ('-', 0, '-')));
    EXPECT_EQ (negative.getEnteredText(), "-");
}

TEST_F (Keypad, KeysStandAsATelephoneBlockWithHiddenSlotsKept)
{
    // The second pass hides the point and minus keys. The positions are checked in both, so a
    // hidden key has to leave a gap and not let its neighbours move up.
    for (bool allowAll : { true, false })
    {
        NumericEntryView k (ViewContext::program(), value, allowAll, true, allowAll);
        // The keys get their bounds in the layout that a size change starts; without a size there
        // would be nothing to compare.
        k.setSize (280, 284);

        EXPECT_EQ (k.getPointKey().isVisible(), allowAll);
        EXPECT_EQ (k.getMinusKey().isVisible(), allowAll);

        auto b = [&k] (int d) { return k.getDigitKey (d).getBounds(); };
        EXPECT_EQ (b (1).getY(), b (3).getY());
        EXPECT_LT (b (1).getX(), b (2).getX());
        EXPECT_LT (b (2).getX(), b (3).getX());
        EXPECT_LT (b (1).getY(), b (4).getY());
        EXPECT_LT (b (7).getY(), b (0).getY());
        EXPECT_EQ (b (0).getX(), b (8).getX()) << "0 stays in the middle slot";

        const auto del = k.getDeleteKey().getBounds(), done = k.getDoneKey().getBounds();
        EXPECT_GT (del.getX(), b (3).getRight());
        EXPECT_LT (del.getY(), done.getY());
        EXPECT_EQ (del.getX(), done.getX());
        // Twice the width of Delete must be less than the span of the three digit columns.
        EXPECT_LT (del.getWidth() * 2, b (3).getRight() - b (1).getX());   // the side column is the narrow one
        EXPECT_LT (k.getDisplay().getBottom(), b (1).getY());
    }
}

TEST_F (Keypad, OnlyDoneTakesFocusAndTheKeysUseTheBigText)
{
    NumericEntryView k (ViewContext::program(), value, true, true, true);
    EXPECT_TRUE (k.getDoneKey().getWantsKeyboardFocus());
    EXPECT_EQ (k.getDoneKey().findColour (juce::TextButton::buttonColourId), juce::Colour (0xff0066cc));
    EXPECT_EQ (k.getDoneKey().getButtonText(), "Done");
    EXPECT_EQ (k.getDeleteKey().getName(), "Delete");
    // The bytes are wrapped as UTF-8 because a plain char pointer is taken as ASCII by
    // juce::String. The component's name stays readable text, separate from the symbol on the key.
    EXPECT_EQ (k.getDeleteKey().getButtonText(), juce::String (juce::CharPointer_UTF8 ("\xe2\xac\x85\xef\xb8\x8e")));

    for (auto* key : { &k.getDigitKey (7), &k.getPointKey(), &k.getMinusKey(), &k.getDeleteKey() })
    {
        EXPECT_FALSE (key->getWantsKeyboardFocus());
        // getLookAndFeel returns the base class, so the cast proves the type; the assertion below
        // stops before a null result is used.
        auto* big = dynamic_cast<ZVTBigTextLookAndFeel*> (&key->getLookAndFeel());
        ASSERT_NE (big, nullptr);
        EXPECT_FLOAT_EQ (big->getTextHeight(), 24.0f);
    }
}

TEST_F (Keypad, SizeFitsTheTopLevelComponent)
{
    struct Case { int w, h, kw, kh; };

    // A large area gives the full 280 x 284. A width of 200 leaves 180, which is 20 less, and a
    // height of 250 leaves 224, which is 26 less; the result starts at the origin.
    for (auto c : { Case { 300, 250, 280, 224 }, Case { 200, 500, 180, 284 }, Case { 1000, 1000, 280, 284 } })
        EXPECT_EQ (NumericEntryView::getSizeFor ({ 0, 0, c.w, c.h }), juce::Rectangle<int> (0, 0, c.kw, c.kh));
}

TEST_F (Keypad, LaunchedInACallOutThatDoneAndOutsideClicksClose)
{
    struct Host : juce::Component
    {
        Host()
        {
            addAndMakeVisible (field);
            addAndMakeVisible (other);
            other.onClick = [this] { ++otherClicks; };
        }

        void resized() override
        {
            field.setBounds (20, 20, 80, 30);
            // Placed in the far corner from the field, so that the call-out box pointing at the
            // field does not cover it.
            other.setBounds (getWidth() - 110, getHeight() - 40, 100, 30);
        }

        juce::TextButton field { "Tempo" }, other { "Other" };
        int otherClicks = 0;
    } host;

    smallwidgets_test::TestWindow window (host, 600, 500);

    // Done: the value is written and the box closes, deleting the keypad.
    juce::Component::SafePointer<juce::CallOutBox> box (NumericEntryView::launchInCallOut (ViewContext::program(), value, host.field, false, true, true));
    // The safe pointer turns null when the box is deleted, so waiting on it is valid both for the
    // opening and for the closing.
    zvtest::pumpUntil ([&] { return box != nullptr && box->isShowing(); });
    ASSERT_NE (box.getComponent(), nullptr);
    // The content is the box's first child. It belongs to the box, so this plain pointer must not
    // be used after the box has closed.
    auto* keypad = dynamic_cast<NumericEntryView*> (box->getChildComponent (0));
    ASSERT_NE (keypad, nullptr);
    EXPECT_EQ (keypad->getWidth(), 280);
    EXPECT_EQ (keypad->getHeight(), 284);
    EXPECT_EQ (box->getParentComponent(), &window.holder);

    type (*keypad, "96");
    click (keypad->getDoneKey());
    zvtest::pumpUntil ([&] { return box == nullptr; });   // the box goes asynchronously
    EXPECT_EQ ((double) value.getValue(), 96.0);
    EXPECT_EQ (box.getComponent(), nullptr);

    // A click outside closes it without writing, and the control under the mouse gets nothing.
    box = NumericEntryView::launchInCallOut (ViewContext::program(), value, host.field, false, true, true);
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return box != nullptr && box->isShowing(); }));
    keypad = dynamic_cast<NumericEntryView*> (box->getChildComponent (0));
    type (*keypad, "3");
    pump (250);   // the framework's box ignores clicks in its first 200 ms

    const auto outside = host.other.getBounds().getCentre().toFloat();
    // The pointer first arrives with the button up, then presses and releases, as a real click
    // would.
    window.mouse (outside, false);
    window.mouse (outside, true);
    window.mouse (outside, false);
    zvtest::pumpUntil ([&] { return box == nullptr; });
    EXPECT_EQ (box.getComponent(), nullptr);
    // The typed "3" is dropped and the 96 committed earlier remains.
    EXPECT_EQ ((double) value.getValue(), 96.0);
    EXPECT_EQ (host.otherClicks, 0);
}

TEST_F (Keypad, TypedKeysTravelFromTheFocusedDoneKeyToTheKeypad)
{
    juce::TextButton field ("Tempo");
    smallwidgets_test::TestWindow window (field, 500, 400);
    // Keyboard focus needs an active window; without this Done could not receive it.
    window.holder.toFront (true);
    field.setBounds (10, 10, 80, 30);

    juce::Component::SafePointer<juce::CallOutBox> box (NumericEntryView::launchInCallOut (ViewContext::program(), value, field, false, true, true));
    zvtest::pumpUntil ([&] { return box != nullptr && box->isShowing(); });
    ASSERT_NE (box.getComponent(), nullptr);
    auto* keypad = dynamic_cast<NumericEntryView*> (box->getChildComponent (0));
    ASSERT_NE (keypad, nullptr);

    // The box takes focus as it opens; the only key that takes focus is Done.
    ASSERT_TRUE (zvtest::pumpUntil ([&] { return keypad->getDoneKey().hasKeyboardFocus (false); }));

    // The keys enter at the window's peer, as those of the system do, and go to the focused
    // component first. Done leaves digits and the point unused, so they climb to its parent, the
    // keypad.
    for (auto key : { juce::KeyPress ('8', 0, '8'), juce::KeyPress ('.', 0, '.'), juce::KeyPress ('5', 0, '5') })
        window.peer().handleKeyPress (key);

    EXPECT_EQ (keypad->getEnteredText(), "8.5");
    window.peer().handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    zvtest::pumpUntil ([&] { return box == nullptr; });
    EXPECT_EQ ((double) value.getValue(), 8.5);
    EXPECT_EQ (box.getComponent(), nullptr);
}
