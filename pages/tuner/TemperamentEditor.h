#pragma once

#include "app/ViewContext.h"

#include "pages/tuner/TemperamentTuningEditTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The full-page view in which the user edits a user temperament (name, abbreviation and the
    twelve offsets in cents) or looks at a factory one.

    The offsets are edited on the table's working copy; Done writes it to the store, Cancel
    drops it (and removes a temperament that was created just for this edit). Done refuses an
    empty name or one another temperament already has, saying so and keeping the editor open.
    When the edited temperament is the current one, Done keeps it current under its new name
    and announces the change so that the tuners and tone generators apply the new offsets.
*/
class TemperamentEditor final : public juce::Component,
                                private juce::TextEditor::Listener
{
public:
    /** Edits temperaments of the context's store. */
    explicit TemperamentEditor (ViewContext context);
    ~TemperamentEditor() override;

    /** Loads the temperament of that name: a user one (searched first) for editing, a factory
        one for viewing; an unknown name leaves the editor as it was. */
    void setTemperament (const juce::String& name);

    /** Marks the loaded temperament as just created, so that Cancel removes it. */
    void setIsNew (bool isNew) noexcept  { isNewTemperament = isNew; }
    bool isNew() const noexcept          { return isNewTemperament; }

    /** Done: stores the edits and hides the editor; false (the editor stays) when the name is
        refused. */
    bool commit();
    /** Cancel: drops the edits and hides the editor. */
    void cancel();

    /** Called after the store's user list changed through this editor. */
    std::function<void()> onUserTemperamentsChanged;

    juce::TextEditor& getNameField() noexcept            { return nameField; }
    juce::TextEditor& getAbbreviationField() noexcept    { return abbreviationField; }
    TemperamentTuningEditTable& getTable() noexcept      { return table; }
    juce::TextButton& getDoneButton() noexcept           { return doneButton; }
    juce::TextButton& getCancelButton() noexcept         { return cancelButton; }
    const juce::Label& getTitleLabel() const noexcept    { return titleLabel; }
    const juce::Label& getMessageLabel() const noexcept  { return messageLabel; }
    const juce::String& getLoadedName() const noexcept   { return loadedName; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    const ViewContext context;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    juce::String checkName (const juce::String& newName) const;

    juce::String loadedName;
    bool isNewTemperament = false;
    bool editingUser = false;

    juce::Label nameLabel, abbreviationLabel, offsetsLabel, titleLabel, messageLabel;
    juce::TextEditor nameField { "nameText" }, abbreviationField { "abbrevText" };
    TemperamentTuningEditTable table { context };
    juce::TextButton doneButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemperamentEditor)
};
