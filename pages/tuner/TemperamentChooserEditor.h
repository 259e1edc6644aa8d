#pragma once

#include "app/ViewContext.h"

#include "pages/tuner/TemperamentChooser.h"
#include "pages/tuner/TemperamentEditor.h"
#include "widgets/ConfigBaseView.h"
#include "widgets/QuorDrawableButton.h"
#include "widgets/QuorTextButton.h"

#include <functional>
#include <memory>

/** The "Alternate Temperament" options page: the temperament list above a row of buttons.

    New copies the selected (or current) temperament under a free name and opens the editor
    on it; Edit opens the editor on the selected one. Select switches to a selection mode in
    which user temperaments can be marked, shared as one ".zvtemp" file or deleted.

    User temperaments are written to the user's temperament file after every change made
    here; a temperament that is removed while current is replaced by none (equal
    temperament). Failures are told to the user with a message.
*/
class TemperamentChooserEditor final : public ConfigBaseView,
                                       private juce::ChangeListener,
                                       private juce::ComponentListener
{
public:
    /** Works on the context's temperament store and configuration. The flag is kept for the
        callers' sake; every caller passes true. */
    explicit TemperamentChooserEditor (ViewContext context, bool unused = true);
    ~TemperamentChooserEditor() override;

    juce::String getTitle() override  { return juce::translate ("Alternate Temperament"); }
    bool fillsViewport() override     { return true; }
    int getContentHeight() override   { return 400; }

    /** Reloads the names from the store. */
    void refresh();

    // The button actions.
    void copyTemperament();
    void editSelected();
    void setSelectionMode (bool on);
    void selectAll();
    void selectNone();
    void deleteSelected();
    /** Writes the marked user temperaments to the export file and shares it; returns the file,
        or a null file (with a message) when nothing was marked or the write failed. */
    juce::File exportSelectedTemperaments();

    void showEditor (const juce::String& name, bool isNew);

    /** The exchange file in the export folder that Share writes. */
    static juce::File getExportFile (ViewContext context);

    /** A free user name for a copy of name: "name Copy", "name Copy 2", ... */
    juce::String makeCopyName (const juce::String& name) const;

    /** Called when a row click has made a temperament current. */
    std::function<void()> onTemperamentChosen;
    /** Shows a message to the user (a bubble by default). */
    std::function<void (const juce::String&)> showMessage;

    TemperamentChooser& getChooser() noexcept            { return chooser; }
    TemperamentEditor* getEditorView() const noexcept    { return editorView.get(); }
    QuorTextButton& getNewButton() noexcept              { return newButton; }
    QuorTextButton& getEditButton() noexcept             { return editButton; }
    QuorTextButton& getSelectButton() noexcept           { return selectButton; }
    QuorDrawableButton& getSelectAllButton() noexcept    { return selectAllButton; }
    QuorDrawableButton& getSelectNoneButton() noexcept   { return selectNoneButton; }
    QuorDrawableButton& getShareButton() noexcept        { return shareButton; }
    QuorDrawableButton& getDeleteButton() noexcept       { return deleteButton; }
    const juce::String& getLastMessage() const noexcept  { return lastMessage; }

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void componentVisibilityChanged (juce::Component&) override;
    void saveUserTemperaments();
    void keepCurrentValid (const juce::String& currentName);
    void tell (const juce::String& text);

    const ViewContext context;
    std::unique_ptr<TemperamentEditor> editorView;
    juce::FlexBox mainBox, buttonRow;
    bool showSelectAll = true;
    juce::String lastMessage;

    TemperamentChooser chooser { context };
    QuorTextButton newButton { "newButton" }, editButton { "editButton" }, selectButton { "selectButton" };
    QuorDrawableButton selectAllButton { "Select All", QuorDrawableButton::ImageFitted };
    QuorDrawableButton selectNoneButton { "Select None", QuorDrawableButton::ImageFitted };
    QuorDrawableButton shareButton { "Share", QuorDrawableButton::ImageFitted };
    QuorDrawableButton deleteButton { "Delete", QuorDrawableButton::ImageFitted };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemperamentChooserEditor)
};
