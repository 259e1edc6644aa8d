/*
 * Edits the name and description of the host's displayed timed event in place and saves them. That
 * snapshot is both what the editors are refreshed from and what a focus loss compares against, and
 * commitEditor updates it before writing. The key and focus handlers all end in done, whose
 * callback may move the focus, so each brings editor and snapshot into step first.
 */
#include "pages/stats/TextBoxComponent.h"

#include "app/ActionBridge.h"
#include "app/stats/StatsManager.h"

namespace
{
    void styleEditor (juce::TextEditor& editor, juce::Colour outline)
    {
        editor.setReadOnly (false);
        editor.setScrollbarsShown (false);
        editor.setCaretVisible (true);
        // Return and Escape also reach the page, which moves the focus on.
        editor.setEscapeAndReturnKeysConsumed (false);
        editor.setColour (juce::TextEditor::textColourId, juce::Colour (0xffededed));
        editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff000000));
        editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x57bfbfbf));
        editor.setColour (juce::TextEditor::outlineColourId, outline);
    }
}

// Leaves both editors empty; the event's texts appear only through refreshName and refreshNotes.
TextBoxComponent::TextBoxComponent (SessionViewHost& viewHost)
    : host (viewHost)
{
    nameEditor.setMultiLine (false);
    nameEditor.setReturnKeyStartsNewLine (false);
    nameEditor.setJustification (juce::Justification::centredLeft);
    nameEditor.setTextToShowWhenEmpty (juce::translate ("Enter Name"), juce::Colour (0xff666666));
    styleEditor (nameEditor, juce::Colour (0xffadd8e6));

    notesEditor.setMultiLine (true, true);
    // JUCE then inserts a line break instead of calling textEditorReturnKeyPressed, so the notes
    // are saved through the focus loss.
    notesEditor.setReturnKeyStartsNewLine (true);
    styleEditor (notesEditor, juce::Colour (0xfffaf9b5));

    notesLabel.setText (juce::translate ("Notes"), juce::dontSendNotification);
    notesLabel.setJustificationType (juce::Justification::centred);

    for (auto* editor : { &nameEditor, &notesEditor })
    {
        editor->addListener (this);
        addAndMakeVisible (*editor);
    }

    addAndMakeVisible (notesLabel);
}

TextBoxComponent::~TextBoxComponent()
{
    // The editors are members and outlive this body, so they are detached before their own
    // destruction begins.
    nameEditor.removeListener (this);
    notesEditor.removeListener (this);
}

//==============================================================================
void TextBoxComponent::refreshName()
{
    // Replaces whatever is in the editor, including typing that has not been committed.
    nameEditor.setText (juce::String::fromUTF8 (host.getDisplayedData().timedEvent.name.c_str()), false);
}

void TextBoxComponent::refreshNotes()
{
    notesEditor.setText (juce::String::fromUTF8 (host.getDisplayedData().timedEvent.description.c_str()), false);
}

bool TextBoxComponent::commitEditor (juce::TextEditor& editor)
{
    // A reference into the host's snapshot: the assignments below change what the host displays,
    // even if the write then fails.
    auto& event = host.getDisplayedData().timedEvent;
    const auto text = editor.getText().toStdString();

    if (&editor == &nameEditor)
        event.name = text;
    else if (&editor == &notesEditor)
        event.description = text;
    else
        return false;

    // The store answers 0 without a database and -1 when the write failed.
    auto* store = host.getViewContext().statsManager();
    // The whole event is written, but only this editor's text was copied into it; uncommitted
    // typing in the other editor is not included. A missing store counts as 0, the same as a
    // missing database.
    const auto row = store != nullptr ? store->saveTimedEvent (event) : std::int64_t (0);

    if (row > 0)
        return true;

    reportFailedSave();
    return false;
}

void TextBoxComponent::reportFailedSave()
{
    const auto text = juce::translate ("The name and notes could not be saved.");

    if (showBubble)
        showBubble (text, bubbleMs, this, bubbleWidth);
    else if (auto* bridge = host.getViewContext().controller())
        bridge->showBubbleMessage (text, bubbleMs, bubbleWidth);
}

void TextBoxComponent::done()
{
    // Calling an empty std::function would throw, and the owner may not have set one.
    if (onDone)
        onDone();
}

void TextBoxComponent::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    // Runs before done, so the focus loss that may follow finds equal text and neither saves nor
    // reports again. The result is ignored: the focus moves on even after a failed write.
    commitEditor (editor);
    done();
}

void TextBoxComponent::textEditorFocusLost (juce::TextEditor& editor)
{
    // Return and Escape move the focus on through done: what they left needs no second write.
    const auto& event = host.getDisplayedData().timedEvent;
    // This box listens only to its two editors, so one that is not the name editor must be the
    // notes editor.
    const auto& kept = &editor == &nameEditor ? event.name : event.description;

    if (editor.getText().toStdString() != kept)
        commitEditor (editor);

    done();
}

void TextBoxComponent::textEditorEscapeKeyPressed (juce::TextEditor& editor)
{
    // The typing is dropped here: the owner's done moves the focus on, and the focus loss
    // would otherwise store it.
    if (&editor == &nameEditor)
        refreshName();
    else if (&editor == &notesEditor)
        refreshNotes();

    done();
}

//==============================================================================
void TextBoxComponent::resized()
{
    // resized runs repeatedly, and without clearing, each pass would add the same items again.
    notesRow.items.clearQuick();
    notesRow.flexDirection = juce::FlexBox::Direction::row;
    notesRow.items.add (juce::FlexItem (notesLabel).withMinWidth (80.0f).withMinHeight (40.0f).withFlex (0.0f));
    notesRow.items.add (juce::FlexItem (notesEditor).withMinWidth (100.0f).withMinHeight (40.0f).withFlex (1.0f));

    outerBox.items.clearQuick();
    outerBox.flexDirection = juce::FlexBox::Direction::column;
    outerBox.items.add (juce::FlexItem (nameEditor).withMinWidth (100.0f).withMinHeight (36.0f).withFlex (0.0f));
    outerBox.items.add (juce::FlexItem (80.0f, 5.0f).withMinWidth (80.0f).withMinHeight (5.0f).withFlex (0.0f));
    // Only the notes row grows: at a height of 200 the name takes 36, the gap 5 and the notes 159.
    outerBox.items.add (juce::FlexItem (notesRow).withMinWidth (100.0f).withMinHeight (40.0f).withFlex (1.0f));

    const auto area = getLocalBounds().toFloat();
    notesRow.performLayout (area);
    // Must stay last: it lays notesRow out again inside its own item, replacing the bounds the
    // call above gave over the full area.
    outerBox.performLayout (area);
}
