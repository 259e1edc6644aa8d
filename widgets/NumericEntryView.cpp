/*
 * Builds a number as text from on-screen keys or the computer keyboard and writes it into the
 * opener's juce::Value on commit. Both kinds of input end in the same edits, which change
 * enteredText and then refresh the display through updateDisplay. Done and Return run commitValue
 * and then close, so a refused number still closes the keypad but leaves the value as it was. The
 * keypad listens to the value for its whole life; a change made elsewhere reaches the placeholder,
 * not the typed text.
 */
#include "widgets/NumericEntryView.h"
#include "audio/pitch/SafeNumber.h"

#include <cmath>

NumericEntryView::NumericEntryView (const ViewContext& context, juce::Value& v, bool negative, bool noZero, bool decimal)
    : minusKey (juce::translate ("Minus")),
      doneKey (juce::translate ("Done")),
      deleteKey (juce::translate ("Delete")),
      touchOverlay (context),
      allowNegative (negative), rejectZero (noZero), allowDecimal (decimal),
      value (v)
{
    // The index in digitKeys is the digit itself; buildLayout, buttonClicked and getDigitKey rely
    // on it.
    for (int d = 0; d < 10; ++d)
    {
        auto* key = digitKeys.add (new QuorTextButton ({}));
        key->setButtonText (juce::String::formatted ("%d", d));
    }

    pointKey.setButtonText (".");
    minusKey.setButtonText ("-");
    doneKey.setButtonText (juce::translate ("Done"));
    // A left arrow followed by the variation selector that asks for its plain text form instead of
    // a coloured emoji.
    deleteKey.setButtonText (juce::String::charToString ((juce::juce_wchar) 0x2B05) + juce::String::charToString ((juce::juce_wchar) 0xFE0E));

    auto style = [this] (QuorTextButton& key)
    {
        key.setCornerRadius (0.0f);
        key.addListener (this);

        // Done keeps the default look. The other keys do not take the keyboard focus when clicked.
        if (&key != &doneKey)
        {
            key.setLookAndFeel (&bigTextLookAndFeel);
            key.setWantsKeyboardFocus (false);
        }
    };

    for (auto* key : digitKeys)
    {
        style (*key);
        addAndMakeVisible (key);
    }

    display.setColour (juce::Label::backgroundColourId, juce::Colour (0xff000000));
    display.setFont (juce::Font (34.0f));
    display.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (display);

    for (auto* key : { &pointKey, &minusKey, &deleteKey, &doneKey })
    {
        style (*key);
        addAndMakeVisible (key);
    }

    pointKey.setVisible (allowDecimal);
    minusKey.setVisible (allowNegative);
    doneKey.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff0066cc));

    value.addListener (this);

    // The overlay lies above the keys and sees every press on them.
    addAndMakeVisible (touchOverlay);
    // With true the overlay also hears events of the nested keys, not only those on the keypad's
    // own background.
    addMouseListener (&touchOverlay, true);

    buildLayout();
    // Must precede updateDisplay, which shows the placeholder because nothing has been typed yet.
    placeholderText = formatPlaceholder ((double) value.getValue());
    updateDisplay();
}

NumericEntryView::~NumericEntryView()
{
    value.removeListener (this);
    removeMouseListener (&touchOverlay);

    // Mirrors the constructor: the keys that were given bigTextLookAndFeel drop it, and Done never
    // had it.
    for (auto* key : digitKeys)
        key->setLookAndFeel (nullptr);

    for (auto* key : { &pointKey, &minusKey, &deleteKey })
        key->setLookAndFeel (nullptr);

    digitKeys.clear();
}

juce::String NumericEntryView::formatPlaceholder (double v)
{
    // %g keeps six significant digits, so 441.5 shows as "441.5" but 1234567 as "1.23457e+06".
    // Only the display is rounded, not the value.
    return juce::String::formatted ("%g", v);
}

juce::Rectangle<int> NumericEntryView::getSizeFor (juce::Rectangle<int> top)
{
    // A 320 x 480 component gives the full 280 x 284; one of 290 x 300 gives 270 x 274.
    return { juce::jmin (280, top.getWidth() - 20), juce::jmin (284, top.getHeight() - 26) };
}

juce::CallOutBox* NumericEntryView::launchInCallOut (const ViewContext& context, juce::Value& value, juce::Component& target,
                                                     bool allowNegative, bool rejectZero, bool allowDecimal)
{
    auto keypad = std::make_unique<NumericEntryView> (context, value, allowNegative, rejectZero, allowDecimal);

    auto* top = target.getTopLevelComponent();
    // The size has to be set before launching, since the call-out box fits itself around its
    // content.
    keypad->setSize (getSizeFor (top->getLocalBounds()).getWidth(), getSizeFor (top->getLocalBounds()).getHeight());

    // The box becomes a child of top, so the area it points at must be in top's coordinates.
    const auto area = top->getLocalArea (&target, target.getLocalBounds());

    // The framework's box closes itself when the program leaves the foreground.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (keypad), area, top);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    box.updatePosition (area, top->getLocalBounds());
    return &box;
}

//==============================================================================
void NumericEntryView::buildLayout()
{
    auto item = [] (auto& thing, float minW, float minH, float margin, float grow)
    {
        return juce::FlexItem (thing).withMinWidth (minW).withMinHeight (minH).withMargin (margin).withFlex (grow);
    };

    auto keyItem = [&item] (juce::Component& key) { return item (key, 30.0f, 30.0f, 0.0f, 1.0f); };

    // The flex items refer to the nested boxes rather than copying them, so those boxes are
    // members and live as long as outerColumn. Items are appended, so this must run only once per
    // keypad.
    outerColumn.flexDirection = juce::FlexBox::Direction::column;
    outerColumn.items.add (item (display, 40.0f, 40.0f, 2.0f, 0.0f));
    outerColumn.items.add (item (keyArea, 40.0f, 50.0f, 2.0f, 1.0f));

    keyArea.flexDirection = juce::FlexBox::Direction::row;
    // Spare width is shared 4 to 1 between the digits and the Delete/Done column.
    keyArea.items.add (item (digitBlock, 40.0f, 40.0f, 2.0f, 4.0f));
    keyArea.items.add (juce::FlexItem().withMinWidth (4.0f).withMinHeight (40.0f).withFlex (0.0f));
    keyArea.items.add (item (sideColumn, 40.0f, 50.0f, 2.0f, 1.0f));

    digitBlock.flexDirection = juce::FlexBox::Direction::column;

    for (int r = 0; r < 4; ++r)
    {
        rows[r].flexDirection = juce::FlexBox::Direction::row;
        digitBlock.items.add (item (rows[r], 30.0f, 30.0f, 0.0f, 1.0f));
    }

    // Row 0 holds 1 2 3 and row 2 holds 7 8 9 (2 * 3 + 1 to 2 * 3 + 3); 0 goes into the last row.
    for (int r = 0; r < 3; ++r)
        for (int c = 1; c <= 3; ++c)
            rows[r].items.add (keyItem (*digitKeys[r * 3 + c]));

    // The minus and point slots keep their place while the keys are hidden.
    if (allowNegative)
        rows[3].items.add (keyItem (minusKey));
    else
        rows[3].items.add (juce::FlexItem().withMinWidth (30.0f).withMinHeight (30.0f).withFlex (1.0f));

    rows[3].items.add (keyItem (*digitKeys[0]));
    rows[3].items.add (keyItem (pointKey));

    sideColumn.flexDirection = juce::FlexBox::Direction::column;
    sideColumn.items.add (keyItem (deleteKey));
    sideColumn.items.add (keyItem (doneKey));
}

void NumericEntryView::resized()
{
    outerColumn.performLayout (juce::Rectangle<int> (0, 0, getWidth(), getHeight()));
    touchOverlay.setBounds (0, 0, getWidth(), getHeight());
}

//==============================================================================
void NumericEntryView::updateDisplay()
{
    if (enteredText.isEmpty())
    {
        // A disabled label is drawn dimmed, which sets the current value apart from typed text.
        display.setEnabled (false);
        display.setText (placeholderText, juce::dontSendNotification);
    }
    else
    {
        display.setEnabled (true);
        display.setText (enteredText, juce::dontSendNotification);
    }
}

void NumericEntryView::appendText (const juce::String& text)
{
    enteredText += text;
    updateDisplay();
}

// Flips the sign wherever typing has got to: "5" becomes "-5" and back. On empty text it leaves a
// lone "-", which already replaces the placeholder.
void NumericEntryView::toggleMinus()
{
    if (enteredText.startsWith ("-"))
        enteredText = enteredText.substring (1);
    else
        enteredText = "-" + enteredText;

    updateDisplay();
}

void NumericEntryView::deleteLastCharacter()
{
    // Removing the only character empties the text, so updateDisplay brings the placeholder back.
    if (enteredText.isNotEmpty())
        enteredText = enteredText.dropLastCharacters (1);

    updateDisplay();
}

void NumericEntryView::commitValue()
{
    if (enteredText.isEmpty())
        return;

    const double x = QuorAudio::SafeNumber::read (enteredText);

    // Negative zero compares equal to 0.0 as well, so either sign of zero is refused.
    if (rejectZero && x == 0.0)
        return;

    // A long enough string of digits reads as infinity: no opener can use that.
    if (! std::isfinite (x))
        return;

    value = x;
}

void NumericEntryView::close()
{
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
    else
        setVisible (false);
}

void NumericEntryView::buttonClicked (juce::Button* b)
{
    if (b == &doneKey)
    {
        // The box is dismissed by a posted message, so the keypad still exists when this handler
        // returns.
        commitValue();
        close();
    }
    else if (b == &pointKey)   appendText (".");
    else if (b == &minusKey)   toggleMinus();
    else if (b == &deleteKey)  deleteLastCharacter();
    else
    {
        for (int d = 0; d < 10; ++d)
            if (b == digitKeys[d])
                appendText (juce::String::formatted ("%d", d));
    }
}

bool NumericEntryView::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const auto ch = key.getTextCharacter();
    const bool digit = (code >= '0' && code <= '9')
                    || (code >= juce::KeyPress::numberPad0 && code <= juce::KeyPress::numberPad9);

    if (digit || ch == '.')
    {
        // Without a text character the digit comes from the key code. The number pad codes lie
        // above '9', so one comparison tells the two ranges apart: numberPad0 + 7 gives 7.
        if (ch != 0)
            appendText (juce::String::charToString (ch));
        else
            appendText (juce::String (code >= juce::KeyPress::numberPad0 ? code - juce::KeyPress::numberPad0 : code - '0'));

        return true;
    }

    if (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey)
    {
        deleteLastCharacter();
        return true;
    }

    // When negatives are not allowed, the key falls through and is left unhandled.
    if (ch == '-' && allowNegative)
    {
        toggleMinus();
        return true;
    }

    if (code == juce::KeyPress::returnKey)
    {
        commitValue();
        close();
        return true;
    }

    // Unhandled keys travel on to the parents; Escape thus reaches the call-out box, which closes
    // without a commit.
    return false;
}

// Called for the keypad's own commit as well as for changes made elsewhere; juce::Value notifies
// its listeners asynchronously.
void NumericEntryView::valueChanged (juce::Value&)
{
    // Shown the next time the text becomes empty.
    placeholderText = formatPlaceholder ((double) value.getValue());
}
