#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The small "Rename File" panel: a heading, a one-line editor with the proposed name, and
    Rename and Cancel. It does no file work: it sends the action message "rename" or "cancel",
    and its owner reads the edited text and the path it remembered.

    Return in the editor only takes the keyboard focus away (closing an on-screen keyboard);
    only the Rename button confirms.
*/
class FileRenameView : public juce::Component,
                       public juce::ActionBroadcaster,
                       public juce::Button::Listener,
                       public juce::TextEditor::Listener
{
public:
    FileRenameView();
    ~FileRenameView() override;

    juce::TextEditor& getTextEditor() noexcept      { return textEditor; }
    juce::Button& getRenameButton() noexcept        { return renameButton; }
    juce::Button& getCancelButton() noexcept        { return cancelButton; }

    /** The full path of the file being renamed; written by the owner. */
    juce::String path;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;

private:
    void setUpTextEditor();
    void setUpHeading();

    juce::TextEditor textEditor { "textEditor" };
    juce::Label heading { "new label" };
    juce::TextButton renameButton { "renameButton" }, cancelButton { "cancelButton" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileRenameView)
};
