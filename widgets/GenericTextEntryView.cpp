/*
 * Runs a small text prompt whose editor is the single source of the typed text. Edits reach the
 * action button's enabled state through canAccept, and a click or Return asks canAccept again
 * before accept hands the text to onAccept. Cancel skips that check and calls onCancel. Both ways
 * end in closeEnclosingPanel, after the callback has run.
 */
#include "GenericTextEntryView.h"

#include "PanelClosing.h"

GenericTextEntryView::GenericTextEntryView (const juce::String& labelText, const juce::String& actionButtonText)
{
    textEditor = std::make_unique<juce::TextEditor> ("textEditor");
    textEditor->setMultiLine (false, false);
    textEditor->setReturnKeyStartsNewLine (false);
    textEditor->setReadOnly (false);
    textEditor->setScrollbarsShown (false);
    textEditor->setCaretVisible (true);
    textEditor->setPopupMenuEnabled (false);
    textEditor->setColour (juce::TextEditor::textColourId, juce::Colour (0xffededed));
    textEditor->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff000000));
    textEditor->setColour (juce::TextEditor::outlineColourId, juce::Colour (0x57bfbfbf));
    textEditor->setColour (juce::CaretComponent::caretColourId, juce::Colour (0xfffaf9b5));
    textEditor->addListener (this);
    addAndMakeVisible (*textEditor);

    label = std::make_unique<juce::Label> ("new label", labelText);
    label->setFont (juce::Font (18.0f));
    label->setJustificationType (juce::Justification::centred);
    label->setEditable (false, false, false);
    label->setColour (juce::Label::textColourId, juce::Colour (0xffe2e2e2));
    label->setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (*label);

    actionButton = std::make_unique<juce::TextButton> ("renameButton");
    actionButton->setButtonText (actionButtonText);
    cancelButton = std::make_unique<juce::TextButton> ("cancelButton");
    cancelButton->setButtonText (juce::translate ("Cancel"));
    for (auto* button : { actionButton.get(), cancelButton.get() })
    {
        button->addListener (this);
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff4b4b4b));
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff5a5aa3));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (0xfff7f7f7));
        addAndMakeVisible (*button);
    }

    // This first text does not pass through the view's own setText, so getGivenText stays empty
    // until a caller sets a text.
    textEditor->setText ("sample file", true);
    // Calls resized at once, which uses all four children, so they must exist by now.
    setSize (300, 150);
    textEditor->setFont (juce::Font (16.0f));
}

GenericTextEntryView::~GenericTextEntryView()
{
    textEditor.reset();
    label.reset();
    actionButton.reset();
    cancelButton.reset();
}

void GenericTextEntryView::setText (const juce::String& text)
{
    textEditor->setText (text, true);
    // Typing does not change this copy, so a caller can compare it with getText to see whether the
    // user edited the name.
    givenText = text;
    // The editor tells its listeners later; the button follows the text at once.
    actionButton->setEnabled (canAccept());
}

juce::String GenericTextEntryView::getText() const
{
    return textEditor->getText();
}

void GenericTextEntryView::setFileNameOnly (bool shouldBeFileNameOnly)
{
    fileNameOnly = shouldBeFileNameOnly;
    actionButton->setEnabled (canAccept());
}

bool GenericTextEntryView::isUsableFileName (const juce::String& text)
{
    // Trimming serves only the blank and dot tests: " .. " is refused like "..", while " take 1"
    // passes with its space. The loop checks the untrimmed text, so a tab at the end is refused
    // too.
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || trimmed == "." || trimmed == "..")
        return false;
    for (auto c : text)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool GenericTextEntryView::canAccept() const
{
    // Without the file name rule even an empty text is accepted.
    return ! fileNameOnly || isUsableFileName (textEditor->getText());
}

void GenericTextEntryView::resized()
{
    const int W = getWidth();
    textEditor->setBounds (16, 40, W - 32, 40);
    label->setBounds (16, 8, W - 32, 24);
    actionButton->setBounds (16, 96, 128, 40);
    // Keeps a 16 pixel margin at the right: at width 300 the button spans 180 to 284, and the
    // action button ends at 144. Below width 264 the two would overlap.
    cancelButton->setBounds (W - 120, 96, 104, 40);
}

void GenericTextEntryView::accept()
{
    if (onAccept)
        onAccept (textEditor->getText());
    closeEnclosingPanel (*this);
}

void GenericTextEntryView::buttonClicked (juce::Button* button)
{
    if (button == actionButton.get())
    {
        // The button's enabled state can lag behind the editor, whose change message comes later,
        // so the text is checked again here.
        if (! canAccept())
            return;
        accept();
    }
    else if (button == cancelButton.get())
    {
        if (onCancel)
            onCancel();
        closeEnclosingPanel (*this);
    }
}

void GenericTextEntryView::textEditorTextChanged (juce::TextEditor&)
{
    if (fileNameOnly)
        actionButton->setEnabled (canAccept());
}

void GenericTextEntryView::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Focus is given up even if the text is then refused and the panel stays open.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        focused->giveAwayKeyboardFocus();
    if (returnKeyAccepts && canAccept())
        accept();
}
