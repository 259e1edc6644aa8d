#pragma once

#include "pages/stats/SessionViewHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The name and notes of a stored timed event on the session page: a one-line name editor
    (grey "Enter Name" while empty) above a "Notes" caption beside a multi-line notes editor.

    Return in the name editor, or either editor losing the focus with a changed text, puts the
    editor's text into the event of the host's displayed snapshot and writes the event to the
    statistics store at once, exactly as typed. Return in the notes editor starts a new line; typing alone stores
    nothing; Escape puts the stored text back into the editor, so that the focus loss that
    follows stores nothing new. Return, Escape and focus loss then call onDone.

    A write the store refuses (or no store at all) keeps the typed text in the editor and in
    the snapshot and says so in a bubble, through showBubble when it is set, else through the
    controller.

    Message thread only; the host's displayed snapshot outlives the box.
*/
class TextBoxComponent : public juce::Component,
                         private juce::TextEditor::Listener
{
public:
    explicit TextBoxComponent (SessionViewHost& host);
    ~TextBoxComponent() override;

    /** Sets the name (notes) editor from the event's name (description), without a change
        notification. */
    void refreshName();
    void refreshNotes();

    /** Puts the editor's text into the event and writes the event; true when the store took
        it. Another editor than the two of this box changes nothing and returns false. */
    bool commitEditor (juce::TextEditor& editor);

    juce::TextEditor& getNameEditor() noexcept   { return nameEditor; }
    juce::TextEditor& getNotesEditor() noexcept  { return notesEditor; }
    juce::Label& getNotesLabel() noexcept        { return notesLabel; }

    /** Called after Return, Escape or a focus loss in either editor; set by the owner. */
    std::function<void()> onDone;

    /** Shows a message pointing at a component (text, milliseconds, target, width); set by the
        owner. While empty the controller's bubble is used, and nothing without a controller. */
    std::function<void (const juce::String&, int, juce::Component*, int)> showBubble;

    static constexpr int bubbleMs = 6000;
    static constexpr int bubbleWidth = 250;

    void resized() override;

private:
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;
    void reportFailedSave();
    void done();

    SessionViewHost& host;
    juce::TextEditor nameEditor { "nameEditor" };
    juce::TextEditor notesEditor { "notesEditor" };
    juce::Label notesLabel;
    juce::FlexBox outerBox, notesRow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextBoxComponent)
};
