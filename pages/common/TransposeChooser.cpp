/*
 * Shows and edits the transposition settings, with the shared configuration as the state that the
 * controls are refreshed from. A quick button applies its slot on a click and opens a menu for
 * changing the slot on a long press. A new reference frequency travels from the keypad through a
 * shared juce::Value to valueChanged and on to applyReferenceText, which checks it. Changes stored
 * here are announced on pitchSettingsBroadcaster. The constructor doesn't load the settings into
 * the lists, so updateFromSettings has to run before they show the current state.
 */
#include "pages/common/TransposeChooser.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/NumericEntryView.h"
#include "widgets/PanelClosing.h"
#include "audio/pitch/SafeNumber.h"

namespace
{
    // ident is the choice button's id and decides what is stored, so rows may be reordered but not
    // renumbered. Ids start at 1 because choiceButtonSelected ignores 0 and below.
    struct NotationItem { const char* text; int ident; };

    // Display order; the stored naming system is the id minus one.
    const NotationItem notationItems[] {
        { "English", 1 },                        { "English (\xe2\x99\xad)", 3 },
        { "English (\xe2\x99\xaf)", 2 },         { "Fixed Do Solf\xc3\xa8ge (\xe2\x99\xad)", 6 },
        { "Fixed Do Solf\xc3\xa8ge (\xe2\x99\xaf)", 5 }, { "French (\xe2\x99\xad)", 12 },
        { "French (\xe2\x99\xaf)", 11 },         { "Moveable Do Solf\xc3\xa8ge", 7 },
        { "Moveable Do Solf\xc3\xa8ge (Asc)", 8 }, { "Moveable Do Solf\xc3\xa8ge (Desc)", 9 },
        { "Northern European (-es)", 14 },       { "Northern European (-is)", 15 },
        { "Carnatic", 16 },                      { "Hindustani", 17 },
        { "Japanese 1", 18 },                    { "Japanese 1 (\xe2\x99\xad)", 20 },
        { "Japanese 1 (\xe2\x99\xaf)", 19 },     { "Japanese 2", 21 },
        { "Japanese 2 (\xe2\x99\xad)", 23 },     { "Japanese 2 (\xe2\x99\xaf)", 22 },
    };

    // Indexed by pitch class, with C at 0. The text is UTF-8, so it has to go through
    // CharPointer_UTF8 to become a juce::String.
    const char* const quickNames[] { "C", "D\xe2\x99\xad", "D", "E\xe2\x99\xad", "E", "F",
                                     "F\xe2\x99\xaf", "G", "A\xe2\x99\xad", "A", "B\xe2\x99\xad", "B" };

    void announce (ViewContext context)
    {
        context.shared().pitchSettingsBroadcaster.sendChangeMessage();
    }

    void prepareList (juce::ListBox& list, juce::ListBoxModel* model, int rowHeight, const char* name)
    {
        list.setName (name);
        list.setComponentID (name);
        list.setModel (model);
        list.setRowHeight (rowHeight);
        list.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff101010));
        list.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    }

    juce::FlexItem item (juce::Component& c, float w, float h, float grow = 0.0f, float margin = 0.0f)
    {
        return juce::FlexItem (c).withMinWidth (w).withMinHeight (h).withFlex (grow).withMargin (margin);
    }

    juce::FlexItem item (juce::FlexBox& b, float w, float h, float grow = 0.0f, float margin = 0.0f)
    {
        return juce::FlexItem (b).withMinWidth (w).withMinHeight (h).withFlex (grow).withMargin (margin);
    }

    juce::FlexItem spacer (float w, float h)
    {
        return juce::FlexItem().withMinWidth (w).withMinHeight (h);
    }
}

TransposeChooser::TransposeChooser (ViewContext c) : context (c)
{
    setName ("transposeChooser");
    // The models are created before prepareList hands the lists plain pointers to them.
    transposeModel = std::make_unique<TransposeListModel> (*this);
    octaveModel = std::make_unique<TransposeOctaveListModel> (*this);
    instrumentModel = std::make_unique<TransposeInstrListModel> (*this);

    prepareList (transposeList, transposeModel.get(), 30, "transposeList");
    prepareList (octaveList, octaveModel.get(), 30, "octaveList");
    prepareList (instrumentList, instrumentModel.get(), 28, "instrumentList");

    titleLabel.setText (juce::translate ("Transposition"), juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    referenceCaption.setText (juce::translate ("Concert A Ref"), juce::dontSendNotification);
    referenceCaption.setFont (13.0f);
    referenceCaption.setJustificationType (juce::Justification::centredBottom);
    referenceValueLabel.setText ("440", juce::dontSendNotification);
    referenceValueLabel.setFont (17.0f);
    referenceValueLabel.setJustificationType (juce::Justification::centred);
    hzLabel.setText (juce::translate ("Hz"), juce::dontSendNotification);
    hzLabel.setFont (13.0f);
    hzLabel.setJustificationType (juce::Justification::centredRight);
    notationCaption.setText (juce::translate ("Notation"), juce::dontSendNotification);
    notationCaption.setFont (13.0f);
    notationCaption.setJustificationType (juce::Justification::centredBottom);

    for (const auto& n : notationItems)
        notationButton.addItem (juce::String (juce::CharPointer_UTF8 (n.text)), n.ident);

    for (auto* c : std::initializer_list<juce::Component*> { &transposeList, &octaveList, &instrumentList, &titleLabel,
                                                            &referenceCaption, &referenceButton, &notationCaption,
                                                            &notationButton })
        addAndMakeVisible (c);

    // The labels lie over the reference button and let its clicks through.
    for (auto* l : { &referenceValueLabel, &hzLabel })
    {
        l->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (l);
    }

    // The button's own text stays empty because the value and Hz labels are drawn over it; the
    // title still gives it a name for accessibility.
    referenceButton.setButtonText ({});
    referenceButton.setTitle (juce::translate ("Concert A Ref"));
    referenceButton.onPrimaryClick = [this] { showReferenceKeypad(); };
    notationButton.addChoiceListener (this);
    referenceValue.addListener (this);

    for (int slot = 0; slot < 4; ++slot)
    {
        auto& b = quickButtons[(size_t) slot];
        b = std::make_unique<QuorTextButton> ("quickTranspose" + juce::String (slot));
        b->setLookAndFeel (&quickLook);
        // A click doesn't flip the toggle state: updateSelections sets it from the configuration,
        // so more than one button may be lit or none.
        b->setClickingTogglesState (false);
        // Both callbacks test this weak reference, so one that arrives after the chooser is gone
        // does nothing.
        juce::WeakReference<TransposeChooser> weak (this);
        b->onPrimaryClick = [weak, slot] { if (weak != nullptr) weak->applyQuickTranspose (slot); };
        b->onLongPress = [weak, slot] { if (weak != nullptr) weak->showSlotMenu (slot); };
        addAndMakeVisible (*b);
    }

    setColour (0x1002830, juce::Colour::fromFloatRGBA (1.0f, 1.0f, 0.8f, 0.9f));
    setColour (0x1002840, juce::Colours::seagreen.withAlpha ((juce::uint8) 0x80));

    // Added last, the overlay lies above the other children. It lets clicks through and hears of
    // them as a mouse listener instead, the true flag including events from nested components.
    addAndMakeVisible (touchOverlay);
    addMouseListener (&touchOverlay, true);
    touchOverlay.setInterceptsMouseClicks (false, false);
    updateQuickTransposeButtons();
}

TransposeChooser::~TransposeChooser()
{
    removeMouseListener (&touchOverlay);
    referenceValue.removeListener (this);
    notationButton.removeChoiceListener (this);

    // JUCE expects that no component still uses a look-and-feel when it is destroyed, so the
    // buttons let go of quickLook first.
    for (auto& b : quickButtons)
        b->setLookAndFeel (nullptr);

    // The lists hold plain pointers to the models, so they are detached before the members are
    // destroyed.
    transposeList.setModel (nullptr);
    octaveList.setModel (nullptr);
    instrumentList.setModel (nullptr);
}

//==============================================================================
void TransposeChooser::updateFromSettings()
{
    const auto& config = context.shared().config;
    // Passing false leaves the instrument list's selection as it is.
    updateSelections (false);
    transposeList.updateContent();
    instrumentList.updateContent();

    suppressValueChange = true;
    referenceValue = config.reference_freq;
    suppressValueChange = false;
    // The %g format drops trailing zeros: 440.0 shows as 440 and 442.5 as 442.5.
    referenceValueLabel.setText (juce::String::formatted ("%g", config.reference_freq), juce::dontSendNotification);
    // While this is set choiceButtonSelected returns early, so a callback during setSelectedId
    // neither stores nor announces anything.
    const juce::ScopedValueSetter<bool> quiet (suppressValueChange, true);
    notationButton.setSelectedId (config.notation_type + 1);
}

void TransposeChooser::updateSelections (bool syncInstrumentList)
{
    const auto& config = context.shared().config;
    // Rows start at -11 semitones: -11 is row 0, no transposition is row 11 and +11 is row 22.
    const int t = config.transpose_note + 11;

    if (t >= 0 && t < transposeModel->getNumRows())
    {
        transposeList.selectRow (t, false, true);
        transposeList.scrollToEnsureRowIsOnscreen (t);
    }
    else
    {
        transposeList.deselectAllRows();
    }

    const int o = config.transposeoctave;

    // Octave 0 is shown by having no row selected. Other octaves are offset by 3, so -3 selects
    // row 0 and +1 selects row 4.
    if (o != 0 && o + 3 >= 0 && o + 3 < octaveModel->getNumRows())
    {
        octaveList.selectRow (o + 3, false, true);
        octaveList.scrollToEnsureRowIsOnscreen (o + 3);
    }
    else
    {
        octaveList.deselectAllRows();
        octaveList.scrollToEnsureRowIsOnscreen (5);
    }

    if (syncInstrumentList)
    {
        const int row = instrumentModel->findPreset (config.transpose_note, config.transposeoctave);

        // Only a row above 0 counts as a match; 0 or a negative result clears the selection.
        if (row > 0)
        {
            instrumentList.selectRow (row, false, true);
            instrumentList.scrollToEnsureRowIsOnscreen (row);
        }
        else
        {
            instrumentList.deselectAllRows();
        }
    }

    // A slot lights when it lies on the current pitch class, in this octave or the next.
    const int f = config.transpose_note;

    for (size_t i = 0; i < quickButtons.size(); ++i)
    {
        const int g = config.quick_transpose[i];
        // With f = 5 the slots holding 5 and -7 light; with f = -7 it is the same two.
        const bool on = f == g || (f < 0 && g == f + 12) || (f >= 0 && g == f - 12);
        quickButtons[i]->setToggleState (on, juce::dontSendNotification);
    }
}

void TransposeChooser::updateQuickTransposeButtons()
{
    const auto& config = context.shared().config;

    for (size_t i = 0; i < quickButtons.size(); ++i)
    {
        // Maps a signed semitone count to an index from 0 to 11: -3 becomes 57, then 9, which is
        // "A". The second modulo is for sums below zero, where % gives a negative result in C++.
        const int pitchClass = ((config.quick_transpose[i] + 60) % 12 + 12) % 12;
        quickButtons[i]->setButtonText (juce::String (juce::CharPointer_UTF8 (quickNames[pitchClass])));
    }
}

void TransposeChooser::applyQuickTranspose (int slot)
{
    if (slot < 0 || slot >= (int) quickButtons.size())
        return;

    auto& config = context.shared().config;
    // The limit keeps the stored value within 11 semitones either way, whatever the slot holds.
    config.transpose_note = juce::jlimit (-11, 11, config.quick_transpose[(size_t) slot]);
    // Passing true also moves the instrument list to a preset that matches the new transposition,
    // or clears it.
    updateSelections (true);
    announce (context);

    // Closing waits for quickCloseDelayMs, so the new selection stays on view until then.
    delayedCalls.callAfter (quickCloseDelayMs, [this]  { closeEnclosingPanel (*this); });
}

void TransposeChooser::setQuickSlot (int slot, int semitones)
{
    if (slot < 0 || slot >= (int) quickButtons.size())
        return;

    auto& config = context.shared().config;
    config.quick_transpose[(size_t) slot] = juce::jlimit (-11, 11, semitones);
    announce (context);
    // Changing a slot can alter both its name and whether it matches the transposition, so both
    // are refreshed; transpose_note itself stays as it was.
    updateQuickTransposeButtons();
    updateSelections (false);
}

void TransposeChooser::showSlotMenu (int slot)
{
    if (slot < 0 || slot >= (int) quickButtons.size())
        return;

    const int t = context.shared().config.transpose_note;
    juce::Array<GenericItemChooserItem> items;
    // The callback tells the items apart by position, index 0 setting the slot and another index
    // resetting it, so their order matters.
    items.add (GenericItemChooserItem (juce::translate ("Set to: ") + TransposeListModel::describe (t)));
    items.add (GenericItemChooserItem (juce::translate ("Reset to default")));

    auto& button = *quickButtons[(size_t) slot];
    // The menu's callback runs later, when the chooser may be gone.
    juce::WeakReference<TransposeChooser> weak (this);

    GenericItemChooser::launchPopupChooser (context, items, button.getBounds(), this, [weak, slot, t] (GenericItemChooser*, int index)
    {
        if (weak == nullptr)
            return;

        // The transposition read when the menu opened, even if it changed meanwhile.
        weak->setQuickSlot (slot, index == 0 ? t : quickDefaults[(size_t) slot]);
    });
}

//==============================================================================
namespace
{
    /** Keeps the value a keypad edits alive for as long as the keypad, which may outlive the
        chooser (the keypad's box sits on the top-level window). */
    struct KeypadValueKeeper final : juce::ComponentListener
    {
        explicit KeypadValueKeeper (const juce::Value& shared) : value (std::make_unique<juce::Value> (shared)) {}

        void componentBeingDeleted (juce::Component& c) override
        {
            // Once attached, the keeper has no other owner and frees itself with the keypad. It
            // detaches first, and the delete has to stay the last statement.
            c.removeComponentListener (this);
            delete this;
        }

        std::unique_ptr<juce::Value> value;
    };
}

void TransposeChooser::showReferenceKeypad()
{
    // The keeper's value shares its source with referenceValue, so the chooser hears the edit.
    auto* keeper = new KeypadValueKeeper (referenceValue);
    auto* box = NumericEntryView::launchInCallOut (context, *keeper->value, referenceButton, false, true, true);

    // The box's first child is taken as the keypad. If there is no box or no child, no deletion
    // callback would ever free the keeper, so the else branch does.
    if (auto* keypad = box != nullptr ? box->getChildComponent (0) : nullptr)
        keypad->addComponentListener (keeper);
    else
        delete keeper;
}

bool TransposeChooser::applyReferenceText (const juce::String& text)
{
    const auto trimmed = text.trim();
    const double x = QuorAudio::SafeNumber::read (trimmed);
    // Only digits and points are accepted after trimming: " 440 " passes, while "-440", "4.4e2",
    // "440 Hz" and empty text are refused. x counts only when this holds and it lies within the
    // two limits, both included.
    const bool numeric = trimmed.isNotEmpty() && trimmed.containsOnly ("0123456789.");
    const bool ok = numeric && x >= minReference && x <= maxReference;
    auto* state = &context.shared();

    // An unchanged frequency isn't applied or announced again. This matters because
    // updateFromSettings writes referenceValue, whose change can lead back here through
    // valueChanged.
    if (ok && x != state->config.reference_freq)
    {
        // With an action bridge the new frequency is handed over to it, and this function stores
        // and announces nothing itself.
        if (state->actionBridge != nullptr)
        {
            state->actionBridge->setReferenceFrequency (x);
        }
        else
        {
            state->config.reference_freq = x;
            announce (context);
        }
    }

    // Runs for refused text too, which puts the stored frequency back into the value and its
    // label.
    updateFromSettings();
    return ok;
}

void TransposeChooser::valueChanged (juce::Value& v)
{
    if (suppressValueChange || ! v.refersToSameSourceAs (referenceValue))
        return;

    applyReferenceText (referenceValue.toString());
}

void TransposeChooser::choiceButtonSelected (QuorChoiceButton* button, int, int ident)
{
    if (button != &notationButton || ident <= 0 || suppressValueChange)
        return;

    auto& config = context.shared().config;
    // The id is one above the stored type, so 18 is stored as 17; updateFromSettings adds the one
    // back.
    config.notation_type = ident - 1;
    config.notation_type_name = notationButton.getSelectedItemText().toStdString();
    // Switched before the announcement, so listeners that name notes in response already get the
    // new system.
    QuorAudio::setCurrentNamingSystem (config.notation_type);
    announce (context);
}

//==============================================================================
void TransposeChooser::resized()
{
    // Flex items refer to nested boxes by pointer, so these locals must stay alive until
    // performLayout has run.
    juce::FlexBox title, quick, lists, captions, values;
    title.items.add (item (titleLabel, 70, 18, 1));

    for (auto& b : quickButtons)
        quick.items.add (item (*b, 40, 32, 1, 2));

    lists.items.add (item (transposeList, 40, 100, 1, 2));
    lists.items.add (item (octaveList, 30, 100, 1, 2));
    lists.items.add (item (instrumentList, 70, 100, 2, 2));
    captions.items.add (item (referenceCaption, 70, 16, 1));
    captions.items.add (item (notationCaption, 70, 16, 1));
    values.items.add (item (referenceButton, 70, 36, 1, 2));
    values.items.add (spacer (4, 36));
    values.items.add (item (notationButton, 70, 36, 1, 2));

    // Starts from an empty box at each resize; otherwise the rows would pile up.
    layout = juce::FlexBox();
    layout.flexDirection = juce::FlexBox::Direction::column;
    layout.items.add (item (title, 100, 18, 0, 2).withMaxHeight (22));
    layout.items.add (item (quick, 140, 42, 0, 2).withMaxHeight (42));
    // This is the only row with a grow factor, so spare height goes to the lists while the other
    // rows keep to their small heights.
    layout.items.add (item (lists, 140, 160, 1, 2));
    layout.items.add (spacer (100, 4));
    layout.items.add (item (captions, 100, 16).withMaxHeight (16));
    layout.items.add (item (values, 100, 40).withMaxHeight (40));
    layout.items.add (spacer (100, 2));
    layout.performLayout (getLocalBounds());

    // The two labels lie over the button, so they are placed by hand once the layout has given it
    // its bounds. For a button at x = 10 and 120 wide, the value label starts at 40 and is 60
    // wide.
    const auto b = referenceButton.getBounds();
    hzLabel.setBounds (b.reduced (4));
    referenceValueLabel.setBounds (b.getX() + b.getWidth() / 4, b.getY(), b.getWidth() / 2, b.getHeight());
    touchOverlay.setBounds (getLocalBounds());
}
