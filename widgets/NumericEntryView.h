#pragma once

#include "widgets/QuorTextButton.h"
#include "widgets/VisualTouchInterface.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

/** The on-screen numeric keypad through which a page lets the user type one number.

    It edits a juce::Value that the opener owns (and that must outlive the keypad): the keys,
    or the computer keyboard, build a text shown in the display above the keys, and Done (or
    Return) converts it to a double and writes it into the value, then closes the keypad's
    call-out box. Any other way of closing writes nothing. While nothing is typed the display
    shows the current value dimmed.

    Openers use launchInCallOut, which shows the keypad in a call-out box pointing at the
    control that was tapped.
*/
class NumericEntryView : public juce::Component,
                         private juce::Button::Listener,
                         private juce::Value::Listener
{
public:
    /** allowNegative shows the minus key, rejectZero refuses to write 0, allowDecimal shows
        the point key. The opener sets the size; its context decides how touches are shown.
    */
    NumericEntryView (const ViewContext& context, juce::Value& value, bool allowNegative, bool rejectZero,
                      bool allowDecimal);
    ~NumericEntryView() override;

    /** Shows a keypad for value in a call-out box on target's top-level component, pointing at
        target. The box owns the keypad and deletes it when it closes; a click outside closes
        it without reaching the control under the mouse, and so does the program leaving the
        foreground. The box pointer may be kept in a SafePointer to close it from outside.
    */
    static juce::CallOutBox* launchInCallOut (const ViewContext& context, juce::Value& value, juce::Component& target,
                                              bool allowNegative, bool rejectZero, bool allowDecimal);

    /** The keypad's size on a top-level component of this size. */
    static juce::Rectangle<int> getSizeFor (juce::Rectangle<int> topLevelBounds);

    // Text edits; each updates the display.
    void appendText (const juce::String& text);
    void toggleMinus();
    void deleteLastCharacter();

    /** Writes the typed number into the value, unless nothing was typed, the number is 0 and
        zero is rejected, or it is not finite (an endless string of digits). */
    void commitValue();

    /** Closes the enclosing call-out box (after the current event), or hides the keypad. */
    void close();

    const juce::String& getEnteredText() const noexcept      { return enteredText; }
    const juce::String& getPlaceholderText() const noexcept  { return placeholderText; }
    const juce::Label& getDisplay() const noexcept           { return display; }

    /** The keys, for the opener's tests and pictures: digits 0..9, then ".", "-", Delete, Done. */
    QuorTextButton& getDigitKey (int digit) const  { return *digitKeys[digit]; }
    QuorTextButton& getPointKey() noexcept         { return pointKey; }
    QuorTextButton& getMinusKey() noexcept         { return minusKey; }
    QuorTextButton& getDeleteKey() noexcept        { return deleteKey; }
    QuorTextButton& getDoneKey() noexcept          { return doneKey; }

    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void paint (juce::Graphics&) override {}

private:
    void buttonClicked (juce::Button*) override;
    void valueChanged (juce::Value&) override;
    void buildLayout();
    void updateDisplay();
    static juce::String formatPlaceholder (double v);

    // Declared first so that it outlives the keys that use it.
    ZVTBigTextLookAndFeel bigTextLookAndFeel { 24.0f };

    juce::OwnedArray<QuorTextButton> digitKeys;
    QuorTextButton pointKey { {} };
    QuorTextButton minusKey;
    QuorTextButton doneKey;
    QuorTextButton deleteKey;
    juce::Label display;
    VisualTouchInterface touchOverlay;
    const bool allowNegative, rejectZero, allowDecimal;
    juce::Value& value;
    juce::String enteredText;
    juce::String placeholderText;
    juce::FlexBox outerColumn, keyArea, digitBlock, rows[4], sideColumn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumericEntryView)
};
