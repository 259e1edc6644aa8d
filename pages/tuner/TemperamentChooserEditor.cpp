/*
 * Lets the user pick, copy, edit, delete and export temperaments, with a chooser above a row of
 * buttons and an editor laid over both on demand. A pick arrives as the chooser's change message
 * and is passed on to the pitch settings' listeners. Copying and deleting change the store and
 * then call keepCurrentValid, so the temperament in use survives. Deleting saves at once, while a
 * copy opens in the editor, whose change callback saves. Changes of mode end in resized, which
 * both lays out the buttons and decides which of them show.
 */
#include "pages/tuner/TemperamentChooserEditor.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/PitchFiles.h"
#include "audio/pitch/TemperamentStore.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    void setImage (QuorDrawableButton& b, const char* resourceName, const juce::String& title)
    {
        // Without the picture the button still gets its title and tooltip.
        if (auto d = EmbeddedPictures::getDrawable (resourceName))
            b.setImages (d.get());

        b.setTitle (title);
        b.setTooltip (title);
    }

    juce::FlexItem item (juce::Component& c, float w, float h, float grow = 0.0f, float margin = 2.0f)
    {
        return juce::FlexItem (c).withMinWidth (w).withMinHeight (h).withFlex (grow).withMargin (margin);
    }
}

TemperamentChooserEditor::TemperamentChooserEditor (ViewContext c, bool)
    : ConfigBaseView (c), context (c)
{
    setName ("temperamentChooserEditor");
    title = juce::translate ("Alternate Temperament");
    newButton.setButtonText (juce::translate ("New"));
    editButton.setButtonText (juce::translate ("Edit"));
    selectButton.setButtonText (juce::translate ("Select"));
    // The button holds the on/off state itself, and buttonClicked reads it to enter or leave
    // selection mode.
    selectButton.setClickingTogglesState (true);
    selectButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.4f, 0.8f, 1.0f, 1.0f));
    selectButton.setColour (juce::TextButton::textColourOffId, juce::Colour::fromFloatRGBA (0.4f, 0.8f, 1.0f, 1.0f));
    selectButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff020202));

    setImage (selectAllButton, "selectall_png", juce::translate ("Select All"));
    setImage (selectNoneButton, "select_none_png", juce::translate ("Select None"));
    setImage (shareButton, "share_svg", juce::translate ("Share"));
    setImage (deleteButton, "trash_icon_png", juce::translate ("Delete"));

    addAndMakeVisible (chooser);
    chooser.addChangeListener (this);

    for (auto* b : std::initializer_list<juce::Button*> { &newButton, &editButton, &selectButton, &selectAllButton,
                                                         &selectNoneButton, &shareButton, &deleteButton })
    {
        b->addListener (this);
        // Added hidden, because resized decides by mode which of them show.
        addChildComponent (b);
    }

    // The bridge is looked up for each message, so it need not exist yet when this page is built.
    showMessage = [this] (const juce::String& text)
    {
        if (auto* bridge = context.shared().actionBridge)
            bridge->showBubbleMessage (text, 3000, 260);
    };

    // Comes last, because resized lays out the children added above.
    setSize (600, 400);
}

TemperamentChooserEditor::~TemperamentChooserEditor()
{
    chooser.removeChangeListener (this);

    // The editor would otherwise still notify this object while both are being torn down.
    if (editorView != nullptr)
        editorView->removeComponentListener (this);
}

//==============================================================================
void TemperamentChooserEditor::refresh()
{
    chooser.reloadNames();
}

void TemperamentChooserEditor::visibilityChanged()
{
    if (isVisible())
    {
        // The names are read first, since the selection is searched for in that list.
        refresh();
        chooser.selectCurrentTemperament();
    }
}

void TemperamentChooserEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refresh();
    // The chooser has already updated the configuration and the store; this tells the parts that
    // depend on the pitch settings.
    context.shared().pitchSettingsBroadcaster.sendChangeMessage();

    if (onTemperamentChosen)
        onTemperamentChosen();
}

void TemperamentChooserEditor::componentVisibilityChanged (juce::Component& c)
{
    // Hiding is the sign that editing is over. The editor may have added or renamed entries, so
    // the snapshot is read again and the current row looked up anew.
    if (&c == editorView.get() && ! c.isVisible())
    {
        chooser.reloadNames();
        chooser.selectCurrentTemperament();
    }
}

void TemperamentChooserEditor::tell (const juce::String& text)
{
    lastMessage = text;

    if (showMessage)
        showMessage (text);
}

void TemperamentChooserEditor::saveUserTemperaments()
{
    auto* bridge = context.shared().actionBridge;

    // Only a failed save is reported; the temperaments in the store are not touched by it.
    if (bridge != nullptr && ! bridge->saveTemperaments())
        tell (juce::translate ("Could not save your temperaments."));
}

void TemperamentChooserEditor::keepCurrentValid (const juce::String& currentName)
{
    // Removals shift the store's index: select the current temperament again by name, or
    // none (equal temperament) when it was removed.
    auto* state = &context.shared();
    auto* store = state->temperamentStore;

    // The callers pass an empty name when no temperament was selected, and then there is nothing
    // to restore.
    if (store == nullptr || currentName.isEmpty())
        return;

    if (store->selectTemperament (currentName))
        return;

    store->selectTemperament ({});
    // The stored name is cleared with the selection, or the configuration would go on naming a
    // temperament that is gone.
    state->config.custom_temperament.clear();
    state->pitchSettingsBroadcaster.sendChangeMessage();
}

//==============================================================================
juce::String TemperamentChooserEditor::makeCopyName (const juce::String& name) const
{
    auto* store = context.shared().temperamentStore;
    const auto base = name + " Copy";
    auto candidate = base;

    // Both lists are searched, because temperaments are selected by name. For "Just" the first try
    // is "Just Copy", then "Just Copy 2", "Just Copy 3" and so on; without a store the first try
    // is returned.
    for (int n = 2; store != nullptr && (store->findUserTemperament (candidate) != nullptr
                                         || store->findBuiltInTemperament (candidate) != nullptr); ++n)
        candidate = base + " " + juce::String (n);

    return candidate;
}

void TemperamentChooserEditor::copyTemperament()
{
    auto* store = context.shared().temperamentStore;

    if (store == nullptr)
        return;

    auto sourceName = chooser.getSelectedName();
    // Travels with the name, since a user and a factory temperament may share one and the lookup
    // below must take the right list.
    bool sourceIsUser = chooser.isUserTemperamentSelected();

    if (sourceName.isEmpty())
    {
        sourceName = store->getCurrentTemperamentName();
        sourceIsUser = store->isUserSelected();
    }

    const auto* source = sourceIsUser ? store->findUserTemperament (sourceName) : store->findBuiltInTemperament (sourceName);
    const auto newName = makeCopyName (sourceName);
    juce::Array<float> offsets;
    // resize fills the array with zeros, so without a source the new temperament starts from
    // twelve zero offsets.
    offsets.resize (12);
    juce::String shortName;

    if (source != nullptr)
    {
        // The copy's short name is the source's with a C added: "JI" becomes "JIC".
        shortName = source->getShortName() + "C";
        offsets = juce::Array<float> (source->getOffsets().data(), 12);
    }

    // addUserTemperament keeps the index: a user temperament current before stays current.
    const auto current = store->getCurrentIndex() >= 0 ? store->getCurrentTemperamentName() : juce::String();
    store->addUserTemperament (newName, shortName, offsets);
    keepCurrentValid (current);
    // The chooser's list does not have the new entry yet; it is read again when the editor hides.
    showEditor (newName, true);
}

void TemperamentChooserEditor::editSelected()
{
    auto name = chooser.getSelectedName();

    if (name.isEmpty())
        if (auto* store = context.shared().temperamentStore)
            name = store->getCurrentTemperamentName();

    showEditor (name, false);
}

void TemperamentChooserEditor::showEditor (const juce::String& name, bool isNew)
{
    if (editorView == nullptr)
    {
        // Created on first use and then kept, so the listener and the callback are registered just
        // once.
        editorView = std::make_unique<TemperamentEditor> (context);
        editorView->addComponentListener (this);
        editorView->onUserTemperamentsChanged = [this] { saveUserTemperaments(); };
        addAndMakeVisible (*editorView);
    }

    editorView->setBounds (getLocalBounds());
    editorView->setTemperament (name);
    editorView->setIsNew (isNew);
    editorView->toFront (true);
    // Matters from the second use on, when the editor is hidden from the time before. It comes
    // after the name is set, so the previous temperament does not flash up.
    editorView->setVisible (true);
}

void TemperamentChooserEditor::setSelectionMode (bool on)
{
    // Set silently: a notification would come back here through buttonClicked.
    selectButton.setToggleState (on, juce::dontSendNotification);
    chooser.setMultiSelectMode (on);

    // Marking starts from nothing: the row of the temperament in use is not marked for
    // deleting or sharing unless the user marks it.
    if (on)
        chooser.deselectAll();

    resized();
}

void TemperamentChooserEditor::selectAll()
{
    chooser.selectAllUserTemperaments();
    // Select All and Select None share one place in the row; once everything is marked, that place
    // offers to unmark.
    showSelectAll = false;
    resized();
}

void TemperamentChooserEditor::selectNone()
{
    chooser.deselectAll();
    showSelectAll = true;
    resized();
}

void TemperamentChooserEditor::deleteSelected()
{
    auto* store = context.shared().temperamentStore;
    // The names are collected before any row goes, because the marks are lost with deselectAll
    // below.
    const auto names = chooser.getSelectedUserNames();

    if (store == nullptr || names.isEmpty())
        return;

    // Taken before the removals, which shift the store's index. It stays empty when no temperament
    // is selected.
    const auto current = store->getCurrentIndex() >= 0 ? store->getCurrentTemperamentName() : juce::String();
    chooser.deselectAll();

    // Removal goes by name, so it does not matter that each one moves the entries behind it: after
    // removing row 1, the former row 2 would be row 1.
    for (const auto& name : names)
        store->removeUserTemperament (name);

    keepCurrentValid (current);
    chooser.reloadNames();
    chooser.selectCurrentTemperament();

    // selectCurrentTemperament has just selected a row. In selection mode that counts as a mark,
    // and the next delete or share would include the temperament in use.
    if (chooser.isMultiSelectMode())
        chooser.deselectAll();

    // One save covers all the removals.
    saveUserTemperaments();
}

juce::File TemperamentChooserEditor::getExportFile (ViewContext context)
{
    // The name is fixed, so each export replaces the one before.
    return context.shared().exportFolder.getChildFile ("zvtemps").getChildFile ("ZVTemperamentExport.zvtemp");
}

// Returns the written file, or an empty File when there is no store, nothing is marked or writing
// failed. Line ends are first reduced to LF and then turned into CR LF; without the first step an
// existing CR LF would become CR CR LF.
juce::File TemperamentChooserEditor::exportSelectedTemperaments()
{
    auto* state = &context.shared();
    const auto names = chooser.getSelectedUserNames();

    if (state->temperamentStore == nullptr)
        return {};

    if (names.isEmpty())
    {
        tell (juce::translate ("Select the user temperaments to share first."));
        return {};
    }

    // Every line of an export ends in CR LF.
    const auto text = state->temperamentStore->createExportJson (names).replace ("\r\n", "\n").replace ("\n", "\r\n");
    const auto file = getExportFile (context);

    // Written whole beside the target and synced before it replaces it: a full or read-only
    // disk leaves the earlier export as it was.
    if (state->exportFolder == juce::File() || ! file.getParentDirectory().createDirectory().wasOk()
        || ! QuorAudio::replaceFileWithText (file, text))
    {
        tell (juce::translate ("The temperaments could not be exported.") + "\n" + file.getFullPathName());
        return {};
    }

    // Sharing passes on a path, so it waits until the file is in place. Without a bridge the file
    // is still written and returned.
    if (state->actionBridge != nullptr)
        state->actionBridge->shareFiles ({ file.getFullPathName() }, "Temperament Export");

    return file;
}

//==============================================================================
void TemperamentChooserEditor::buttonClicked (juce::Button* b)
{
    // A click on selectButton has already flipped its state when this runs, so the state read here
    // is the mode the user wants.
    if (b == &newButton)             copyTemperament();
    else if (b == &editButton)       editSelected();
    else if (b == &selectButton)     setSelectionMode (selectButton.getToggleState());
    else if (b == &selectAllButton)  selectAll();
    else if (b == &selectNoneButton) selectNone();
    else if (b == &shareButton)      exportSelectedTemperaments();
    else if (b == &deleteButton)     deleteSelected();
}

void TemperamentChooserEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1d1d1d));
}

void TemperamentChooserEditor::resized()
{
    const bool selecting = chooser.isMultiSelectMode();
    // Started afresh each time, because the two modes hold different items and old ones would pile
    // up.
    buttonRow = juce::FlexBox();

    if (! selecting)
    {
        buttonRow.items.add (item (newButton, 80, 34));
        buttonRow.items.add (item (editButton, 80, 34));
        // An empty item that takes the spare width and so pushes the Select button to the right
        // edge.
        buttonRow.items.add (juce::FlexItem().withMinWidth (10).withMinHeight (34).withFlex (1));
        buttonRow.items.add (item (selectButton, 80, 34));
    }
    else
    {
        buttonRow.items.add (item (shareButton, 60, 34));
        // The cast gives both branches the common type Component, which the conditional operator
        // needs here.
        buttonRow.items.add (item (showSelectAll ? static_cast<juce::Component&> (selectAllButton) : selectNoneButton, 60, 34));
        buttonRow.items.add (item (deleteButton, 60, 34));
        buttonRow.items.add (juce::FlexItem().withMinWidth (2).withMinHeight (34).withFlex (1));
        buttonRow.items.add (item (selectButton, 60, 34, 1));
    }

    // These conditions must match the rows built above: a button left visible but out of the row
    // would stay at its old place.
    newButton.setVisible (! selecting);
    editButton.setVisible (! selecting);
    shareButton.setVisible (selecting);
    deleteButton.setVisible (selecting);
    selectAllButton.setVisible (selecting && showSelectAll);
    selectNoneButton.setVisible (selecting && ! showSelectAll);
    selectButton.setVisible (true);

    mainBox = juce::FlexBox();
    mainBox.flexDirection = juce::FlexBox::Direction::column;
    mainBox.items.add (item (chooser, 80, 34, 1));
    // The item refers to buttonRow rather than copying it, so the row has to be filled by now and
    // must live through performLayout. At a height of 400 this row takes 40 plus 4 of margins, and
    // the chooser gets 352 plus its own 4.
    mainBox.items.add (juce::FlexItem (buttonRow).withMinWidth (80).withMinHeight (40).withMaxHeight (40).withMargin (2));
    mainBox.performLayout (getLocalBounds());

    // The editor covers the whole page, so it follows each change of size, also while hidden.
    if (editorView != nullptr)
        editorView->setBounds (getLocalBounds());
}
