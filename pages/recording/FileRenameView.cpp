/*
 * Draws a small rename panel and turns its two buttons into action messages. The constructor
 * styles the children, registers with them and only then sets the size, which places them. A click
 * passes through buttonClicked and leaves as a message that doesn't carry the edited text, so the
 * owner has to fetch that from the editor.
 */
#include "pages/recording/FileRenameView.h"

namespace
{
void styleButton (juce::TextButton& button, const juce::String& text)
{
    button.setButtonText (text);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff4b4b4b));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff5a5aa3));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xfff7f7f7));
}
} // namespace

FileRenameView::FileRenameView()
{
    setUpTextEditor();
    setUpHeading();

    styleButton (renameButton, juce::translate ("Rename"));
    styleButton (cancelButton, juce::translate ("Cancel"));
    renameButton.addListener (this);
    cancelButton.addListener (this);

    addAndMakeVisible (textEditor);
    addAndMakeVisible (heading);
    addAndMakeVisible (renameButton);
    addAndMakeVisible (cancelButton);

    // Setting the size calls resized at once, so the children are configured before it.
    setSize (300, 170);
}

FileRenameView::~FileRenameView()
{
    textEditor.removeListener (this);
    renameButton.removeListener (this);
    cancelButton.removeListener (this);
}

void FileRenameView::setUpTextEditor()
{
    textEditor.setMultiLine (false);
    // With new lines off, Return is reported to textEditorReturnKeyPressed instead of being
    // inserted.
    textEditor.setReturnKeyStartsNewLine (false);
    textEditor.setReadOnly (false);
    textEditor.setScrollbarsShown (false);
    textEditor.setCaretVisible (true);
    textEditor.setPopupMenuEnabled (false);
    textEditor.setFont (juce::Font (16.0f));
    textEditor.setColour (juce::TextEditor::textColourId, juce::Colour (0xffededed));
    textEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff000000));
    textEditor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x57bfbfbf));
    textEditor.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xfffaf9b5));
    textEditor.setText ("sample file", juce::sendNotification);
    textEditor.addListener (this);
}

void FileRenameView::setUpHeading()
{
    heading.setText (juce::translate ("Rename File"), juce::dontSendNotification);
    heading.setFont (juce::Font (18.0f, juce::Font::plain));
    heading.setJustificationType (juce::Justification::centred);
    heading.setEditable (false, false, false);
    heading.setColour (juce::Label::textColourId, juce::Colour (0xffe2e2e2));
    heading.setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
    heading.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
}

void FileRenameView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff303030));
    g.setColour (juce::Colour (0xff7e7e7e));
    // The border comes after the fill, which would otherwise cover it.
    g.drawRect (getLocalBounds(), 1);
}

void FileRenameView::resized()
{
    const int w = getWidth();
    heading.setBounds (16, 8, w - 32, 24);
    textEditor.setBounds (16, 40, w - 32, 40);
    renameButton.setBounds (16, 96, 128, 40);
    // The right edge lands 16 pixels inside the panel: at width 300 the button spans 180 to 284,
    // clear of Rename, which ends at 144. Below a width of 264 the two would overlap.
    cancelButton.setBounds (w - 120, 96, 104, 40);
}

void FileRenameView::buttonClicked (juce::Button* button)
{
    // Buttons are told apart by address, so translated captions don't matter. The message is
    // delivered later from the message loop, after this handler has returned.
    if (button == &renameButton)
        sendActionMessage ("rename");
    else if (button == &cancelButton)
        sendActionMessage ("cancel");
}

void FileRenameView::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Only drops the focus, which closes an on-screen keyboard; the Rename button confirms.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        focused->giveAwayKeyboardFocus();
}
