/*
 * Loads one temperament into two text fields and an offsets table, then on Done checks the name
 * and writes everything back to the store in a single replace. setTemperament has to find a
 * temperament first, because it sets loadedName and editingUser, which steer commit and cancel.
 * loadedName is the key under which the store still holds the temperament, so it moves to a new
 * name only after the replace. Both ways out report a changed user list through
 * onUserTemperamentsChanged before they hide the view.
 */
#include "pages/tuner/TemperamentEditor.h"

#include "app/AppState.h"
#include "audio/pitch/TemperamentStore.h"

namespace
{
    // Gives each label the same component name and lets clicks fall through to what lies behind
    // it. A label that needs its own name or look gets it after this call.
    void prepareLabel (juce::Label& l, const juce::String& text, bool bold = false)
    {
        l.setName ("concertStaticLabel");
        l.setText (text, juce::dontSendNotification);
        l.setFont (juce::Font (16.0f, bold ? juce::Font::bold : juce::Font::plain));
        l.setJustificationType (juce::Justification::centredLeft);
        l.setColour (juce::Label::textColourId, juce::Colours::white);
        l.setEditable (false);
        l.setInterceptsMouseClicks (false, false);
    }

    void prepareField (juce::TextEditor& f)
    {
        f.setMultiLine (false);
        f.setFont (16.0f);
        f.setColour (juce::TextEditor::textColourId, juce::Colours::white);
        f.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff141414));
        f.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xfff9fc9a));
    }
}

TemperamentEditor::TemperamentEditor (ViewContext c) : context (c)
{
    setName ("temperamentEditor");
    prepareLabel (nameLabel, juce::translate ("Name"));
    prepareLabel (abbreviationLabel, juce::translate ("Abbreviation"));
    prepareLabel (offsetsLabel, juce::translate ("Interval Tuning Offsets (Cents)"));
    prepareLabel (titleLabel, juce::translate ("Edit Temperament"), true);
    titleLabel.setJustificationType (juce::Justification::centred);
    prepareLabel (messageLabel, {});
    // These settings have to follow prepareLabel, which would otherwise overwrite the name, font,
    // colour and justification with the shared ones.
    messageLabel.setName ("messageLabel");
    messageLabel.setFont (14.0f);
    messageLabel.setColour (juce::Label::textColourId, juce::Colour (0xffff8a65));
    messageLabel.setJustificationType (juce::Justification::centred);

    prepareField (nameField);
    prepareField (abbreviationField);
    nameField.addListener (this);
    abbreviationField.addListener (this);

    doneButton.setButtonText (juce::translate ("Done"));
    cancelButton.setButtonText (juce::translate ("Cancel"));

    for (auto* b : { &doneButton, &cancelButton })
    {
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff323232));
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff5a5aa3));
    }

    doneButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff00cdff));
    doneButton.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    cancelButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffbcbcbc));
    doneButton.onClick = [this] { commit(); };
    cancelButton.onClick = [this] { cancel(); };

    for (auto* c : std::initializer_list<juce::Component*> { &nameLabel, &nameField, &abbreviationLabel,
                                                            &abbreviationField, &offsetsLabel, &table, &doneButton,
                                                            &cancelButton, &titleLabel, &messageLabel })
        addAndMakeVisible (c);

    // Comes last because the first size change calls resized(), which lays out the children added
    // above.
    setSize (600, 400);
}

TemperamentEditor::~TemperamentEditor()
{
    nameField.removeListener (this);
    abbreviationField.removeListener (this);
}

// isNewTemperament is not touched by a load, so the caller sets it separately with setIsNew.
void TemperamentEditor::setTemperament (const juce::String& name)
{
    auto* store = context.shared().temperamentStore;

    if (store == nullptr)
        return;

    // A user temperament hides a factory one of the same name, and the factory list is searched
    // only when no user one is found.
    const auto* user = store->findUserTemperament (name);
    const auto* factory = user == nullptr ? store->findBuiltInTemperament (name) : nullptr;
    const auto* t = user != nullptr ? user : factory;

    if (t == nullptr)
        return;

    loadedName = name;
    editingUser = user != nullptr;
    nameField.setText (t->getName(), true);
    abbreviationField.setText (t->getShortName(), true);
    nameField.setEnabled (editingUser);
    abbreviationField.setEnabled (editingUser);
    // The table takes its own copy, so editing rows leaves the store alone until commit.
    table.setTemperament (*t);
    table.setEditable (editingUser);
    // A factory temperament has nothing to drop, so only Done remains, and there it merely closes
    // the view.
    cancelButton.setVisible (editingUser);
    messageLabel.setText ({}, juce::dontSendNotification);
    titleLabel.setText (editingUser ? juce::translate ("Edit User Temperament") : juce::translate ("View Factory Temperament"),
                        juce::dontSendNotification);
}

// Returns the message to show, or an empty string when the name can be used.
juce::String TemperamentEditor::checkName (const juce::String& newName) const
{
    if (newName.isEmpty())
        return juce::translate ("Please enter a name for the temperament.");

    auto* store = context.shared().temperamentStore;

    // The loaded name is let through, since finding it in the store is no clash. With "A" loaded,
    // "A" passes, while "B" is refused if either list already holds a "B".
    if (newName != loadedName && store != nullptr
        && (store->findUserTemperament (newName) != nullptr || store->findBuiltInTemperament (newName) != nullptr))
        return juce::translate ("A temperament with this name already exists.");

    return {};
}

// Only a user temperament that is still in the store is written. A factory one, or one removed in
// the meantime, skips the block, and the editor closes with true.
bool TemperamentEditor::commit()
{
    auto* state = &context.shared();
    auto* store = state->temperamentStore;

    if (editingUser && store != nullptr && store->findUserTemperament (loadedName) != nullptr)
    {
        // Trimming comes before the check, so a name made only of blanks counts as empty and is
        // refused.
        const auto newName = nameField.getText().trim();
        const auto problem = checkName (newName);

        if (problem.isNotEmpty())
        {
            // Leaves before any store call, so a refused name changes nothing and the typed text
            // stays for correction.
            messageLabel.setText (problem, juce::dontSendNotification);
            nameField.grabKeyboardFocus();
            return false;
        }

        // Must be read before the replace, while the store still knows the temperament as
        // loadedName. isUserSelected keeps a selected factory temperament of the same name from
        // matching.
        const bool wasCurrent = store->getCurrentIndex() >= 0 && store->isUserSelected()
                                && store->getCurrentTemperamentName() == loadedName;
        // These are semitones as the store expects them, not the cents shown in the rows: 2 cents
        // are held as 0.02.
        const auto& offsets = table.getTemperament().getOffsets();
        store->replaceUserTemperament (loadedName, newName, abbreviationField.getText().trim(),
                                       juce::Array<float> (offsets.data(), (int) offsets.size()));

        if (wasCurrent)
        {
            // Kept current under its new name; the tuners take the new offsets from the broadcast.
            store->selectTemperament (newName);
            // Written before the broadcast, so that a listener reading the configuration finds the
            // new name.
            state->config.custom_temperament = newName.toStdString();
            state->pitchSettingsBroadcaster.sendChangeMessage();
        }

        // A later commit looks the temperament up by this name. Clearing the flag keeps a later
        // cancel from removing what has just been stored.
        loadedName = newName;
        isNewTemperament = false;

        if (onUserTemperamentsChanged)
            onUserTemperamentsChanged();
    }

    messageLabel.setText ({}, juce::dontSendNotification);
    setVisible (false);
    return true;
}

// An existing temperament needs no undo, because the edits live only in the fields and the table.
// A new one is already in the store and has to be taken out again.
void TemperamentEditor::cancel()
{
    if (isNewTemperament)
    {
        if (auto* store = context.shared().temperamentStore)
            store->removeUserTemperament (loadedName);

        isNewTemperament = false;

        if (onUserTemperamentsChanged)
            onUserTemperamentsChanged();
    }

    messageLabel.setText ({}, juce::dontSendNotification);
    setVisible (false);
}

// Return ends typing by giving up the focus; it does not commit or close the editor.
void TemperamentEditor::textEditorReturnKeyPressed (juce::TextEditor&)
{
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        focused->giveAwayKeyboardFocus();
}

void TemperamentEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
    g.setColour (juce::Colour (0xff303030));
    // The panel spans y 36 to 132, behind the name field (46 to 80) and the abbreviation field (89
    // to 123); move them together.
    g.fillRoundedRectangle (8.0f, 36.0f, (float) getWidth() - 16.0f, 96.0f, 10.0f);
}

void TemperamentEditor::resized()
{
    const int w = getWidth(), h = getHeight();
    titleLabel.setBounds (w / 2 - (w - 40) / 2, 8, w - 40, 24);
    nameLabel.setBounds (13, 50, 63, 24);
    nameField.setBounds (80, 46, w - 98, 34);
    abbreviationLabel.setBounds (13, 93, 95, 24);
    abbreviationField.setBounds (124, 89, w - 142, 34);
    offsetsLabel.setBounds (8, 141, w - 19, 24);
    // The table ends 46 pixels above the bottom, which leaves a gap of 6 over the buttons. At a
    // height of 400 it runs from 168 to 354 and the buttons start at 360.
    table.setBounds (w / 2 - (w - 15) / 2 + 1, 168, w - 15, h - 214);
    doneButton.setBounds (8, h - 40, 136, 34);
    cancelButton.setBounds (w - 88, h - 40, 81, 34);
    // Fills the gap between the two buttons: at a width of 600 it runs from 150 to 508, with
    // Cancel at 512. jmax keeps the width from going negative in a narrow view.
    messageLabel.setBounds (150, h - 40, juce::jmax (0, w - 88 - 150 - 4), 34);
}
