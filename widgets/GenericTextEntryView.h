#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The panel in which the user types a name to save something under: a title, a one-line
    editor, an action button (text chosen by the caller, already translated) and "Cancel".

    The action button (or Return) calls onAccept with the typed text, "Cancel" calls onCancel;
    either then closes the view: it ends an enclosing dialog window with result 1, else
    dismisses an enclosing call-out box, else hides itself.

    Callers that use the name as a file name set fileNameOnly: the view then accepts only a
    text that names one file in one folder (see isUsableFileName), keeping the action button
    disabled and ignoring Return otherwise.
*/
class GenericTextEntryView : public juce::Component,
                             public juce::Button::Listener,
                             public juce::TextEditor::Listener
{
public:
    GenericTextEntryView (const juce::String& labelText, const juce::String& actionButtonText);
    ~GenericTextEntryView() override;

    /** Sets the editor's text and remembers it as the given text. */
    void setText (const juce::String& text);
    juce::String getText() const;
    const juce::String& getGivenText() const noexcept { return givenText; }

    /** Accept only texts that can stand as one file name (see the class comment). */
    void setFileNameOnly (bool shouldBeFileNameOnly);

    /** Not empty or blank, not "." or "..", and without a path separator or control character. */
    static bool isUsableFileName (const juce::String& text);

    juce::TextEditor& getTextEditor() noexcept { return *textEditor; }
    juce::Label& getLabel() noexcept { return *label; }
    juce::TextButton& getActionButton() noexcept { return *actionButton; }
    juce::TextButton& getCancelButton() noexcept { return *cancelButton; }

    void paint (juce::Graphics&) override {}
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;

    std::function<void (const juce::String&)> onAccept;
    std::function<void()> onCancel;
    /** Return acts like the action button. */
    bool returnKeyAccepts = true;

private:
    bool canAccept() const;
    void accept();

    std::unique_ptr<juce::TextEditor> textEditor;
    std::unique_ptr<juce::Label> label;
    std::unique_ptr<juce::TextButton> actionButton;
    std::unique_ptr<juce::TextButton> cancelButton;
    juce::String givenText;
    bool fileNameOnly = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenericTextEntryView)
};
