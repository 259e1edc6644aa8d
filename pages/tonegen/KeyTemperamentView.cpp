/*
 * Edits the key, spelling, temperament, naming system and concert-A frequency held in the
 * configuration. The page works on member copies: loading fills them from the configuration and
 * refreshes the controls, and a click changes a copy and writes them back, telling the controller
 * where there is one. Buttons never toggle themselves; their state follows the copies. The
 * frequency takes another path, through a shared value whose change messages arrive later, so a
 * flag separates the page's own writes from the keypad's.
 */
#include "pages/tonegen/KeyTemperamentView.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/pitch/NoteNaming.h"
#include "pages/tonegen/ToneControlHooks.h"
#include "widgets/NumericEntryView.h"

#include <cmath>

namespace
{
    // The remainder of a negative number is negative in C++, so 12 is added before the second one:
    // -3 gives 9, and 14 gives 2.
    int wrap12 (int v)  { return ((v % 12) + 12) % 12; }
    bool isBlackKey (int i)  { return i == 1 || i == 3 || i == 6 || i == 8 || i == 10; }

    /** The naming systems offered, in the chooser's order. */
    constexpr int offeredNotations[] { 0, 2, 1, 5, 4, 11, 10, 6, 7, 8, 13, 14, 15, 16, 17, 19, 18, 20, 22, 21 };

    /** The value a concert-A keypad edits, shared with the page's and kept until the keypad
        goes, so that a page closed while its keypad is open leaves it nothing dangling. */
    struct KeypadValue final : juce::ComponentListener
    {
        juce::Value value;

        void componentBeingDeleted (juce::Component& c) override
        {
            // The object belongs to nobody but the keypad it listens to, so it ends its own life
            // here. Nothing may use a member after the delete.
            c.removeComponentListener (this);
            delete this;
        }
    };

    juce::FlexItem item (juce::Component& c, float minWidth, float height, float grow = 0.0f)
    {
        return juce::FlexItem (c).withMinWidth (minWidth).withMinHeight (height).withHeight (height).withFlex (grow);
    }

    juce::FlexItem spacer (float minWidth, float grow = 0.0f)
    {
        return juce::FlexItem().withMinWidth (minWidth).withFlex (grow);
    }

    // Gaps are items with a height, not margins, so the sum of heights made in resized() includes
    // them.
    juce::FlexItem gap (float height)
    {
        return juce::FlexItem().withMinHeight (height).withHeight (height);
    }

    juce::FlexBox row()
    {
        juce::FlexBox box;
        box.flexDirection = juce::FlexBox::Direction::row;
        return box;
    }

    // The item only refers to the nested box, so that box has to stay alive until the outer layout
    // has been performed.
    juce::FlexItem rowItem (juce::FlexBox& box, float height, float margin = 0.0f)
    {
        return juce::FlexItem (box).withMinHeight (height).withHeight (height).withMargin (margin);
    }
}

//==============================================================================
KeyTemperamentView::KeyTemperamentView (const ViewContext& viewContext)
    : ConfigBaseView (viewContext), context (viewContext)
{
    title = TRANS ("Key/Temperament");
    shortTitle = {};
    contentHeight = 454;

    temperamentHeader = makeLabel (TRANS ("Temperament").toUpperCase(), 13.0f, 0.5f);

    auto radio = [this] (const juce::String& text, int group, int edges)
    {
        auto b = std::make_unique<juce::TextButton> (text);
        b->setRadioGroupId (group, juce::dontSendNotification);
        // A click must not flip the button by itself: the handler changes the setting, and the
        // toggle states are then set from that. Clicking the side already chosen thus leaves it
        // on.
        b->setClickingTogglesState (false);
        b->setConnectedEdges (edges);
        b->addListener (this);
        addAndMakeVisible (*b);
        return b;
    };

    equalButton = radio (TRANS ("Equal"), 3, juce::Button::ConnectedOnRight);
    alternateButton = radio (TRANS ("Alternate"), 3, juce::Button::ConnectedOnLeft);
    alternateLabel = makeLabel (TRANS ("Alternate Temperament"), 14.0f, 0.9f);

    editTemperamentButton = std::make_unique<QuorTextButton> (TRANS ("Edit"));
    editTemperamentButton->setButtonText (TRANS ("Edit"));
    editTemperamentButton->setTitle (TRANS ("Alternate Temperament"));
    editTemperamentButton->addListener (this);
    addAndMakeVisible (*editTemperamentButton);

    tapHeader = makeLabel (TRANS ("Temperament Button Tap"), 14.0f, 0.9f);
    tapShowsPopupButton = radio (TRANS ("Shows Popup"), 4, juce::Button::ConnectedOnRight);
    tapChangesTemperamentButton = radio (TRANS ("Changes Temperament"), 4, juce::Button::ConnectedOnLeft);
    tapShowsPopupButton->setLookAndFeel (&tapButtonLookAndFeel);
    tapChangesTemperamentButton->setLookAndFeel (&tapButtonLookAndFeel);
    longPressHint = makeLabel (TRANS ("A long press will perform the other action"), 12.0f, 0.65f, juce::Justification::centred);

    keyHeader = makeLabel (TRANS ("Key Center").toUpperCase(), 13.0f, 0.5f);

    for (int i = 0; i < 12; ++i)
    {
        keyButtons[(size_t) i] = std::make_unique<QuorTextButton> (juce::String (i));
        keyButtons[(size_t) i]->addListener (this);
        addAndMakeVisible (*keyButtons[(size_t) i]);
    }

    flatButton = radio (juce::String::fromUTF8 ("\u266d"), 1, juce::Button::ConnectedOnRight);
    sharpButton = radio (juce::String::fromUTF8 ("\u266f"), 1, juce::Button::ConnectedOnLeft);
    majorButton = radio (TRANS ("Major"), 2, juce::Button::ConnectedOnRight);
    minorButton = radio (TRANS ("Minor"), 2, juce::Button::ConnectedOnLeft);
    // The two buttons are hidden but still laid out, so their room in the spelling row stays
    // reserved.
    majorButton->setVisible (false);
    minorButton->setVisible (false);

    concertACaption = makeLabel (TRANS ("Concert A Ref"), 13.0f, 1.0f, juce::Justification::centredBottom);
    // The button only frames the frequency and "Hz" labels above it: a text of its own
    // would be drawn under them.
    concertAButton = std::make_unique<QuorTextButton> ("concertA");
    concertAButton->setButtonText ({});
    concertAButton->setTitle (TRANS ("Concert A Ref"));
    concertAButton->addListener (this);
    addAndMakeVisible (*concertAButton);

    refFreqLabel = makeLabel ("440", 17.0f, 1.0f, juce::Justification::centred);
    hzLabel = makeLabel (TRANS ("Hz"), 13.0f, 1.0f, juce::Justification::centredRight);
    // The texts over the concert-A button let its clicks through.
    refFreqLabel->setInterceptsMouseClicks (false, false);
    hzLabel->setInterceptsMouseClicks (false, false);

    notationCaption = makeLabel (TRANS ("Notation"), 13.0f, 1.0f, juce::Justification::centredBottom);
    notationChooser = std::make_unique<QuorChoiceButton> (context, TRANS ("Choose Notation"));
    notationChooser->setTitle (TRANS ("Choose Notation"));

    // The chooser's order is not numeric, so the item id carries the system number, raised by one:
    // system 5 gets id 6. Setting the selection and reading a choice both depend on this offset.
    for (int n : offeredNotations)
        notationChooser->addItem (QuorAudio::getNamingSystemName (n), n + 1);

    notationChooser->addChoiceListener (this);
    addAndMakeVisible (*notationChooser);

    refFreqValue.addListener (this);
    ignoreRefFreqChange = true;
    loadFromSettings();
}

KeyTemperamentView::~KeyTemperamentView()
{
    refFreqValue.removeListener (this);
    // The buttons go before the look-and-feel they use.
    tapShowsPopupButton.reset();
    tapChangesTemperamentButton.reset();
}

std::unique_ptr<juce::Label> KeyTemperamentView::makeLabel (const juce::String& text, float height, float alpha,
                                                            juce::Justification justification)
{
    auto label = std::make_unique<juce::Label> (juce::String(), text);
    label->setFont (juce::Font (height));
    label->setAlpha (alpha);
    label->setJustificationType (justification);
    addAndMakeVisible (*label);
    return label;
}

//==============================================================================
int KeyTemperamentView::notationForSpelling (int notation, bool sharps)
{
    // Naming systems come in runs of three that differ in spelling, and any member of a run is
    // swapped for its flat or sharp one. System 5 with sharps becomes 4, and system 0 with flats
    // becomes 2. Systems outside the runs, such as 7 or 15, have no such variants and are returned
    // unchanged.
    struct Family { int first; int flats; int sharps; };
    constexpr Family families[] { { 0, 2, 1 }, { 3, 5, 4 }, { 9, 11, 10 }, { 12, 14, 13 }, { 17, 19, 18 }, { 20, 22, 21 } };

    for (auto f : families)
        if (notation >= f.first && notation <= f.first + 2)
            return sharps ? f.sharps : f.flats;

    return notation;
}

void KeyTemperamentView::loadFromSettings()
{
    const auto& c = config();
    // The stored key is a float that may lie outside one octave. It is wrapped once more after
    // rounding, because 23.7 leaves 11.7, which rounds to 12 and has to become 0.
    keyIndex = wrap12 ((int) std::nearbyint (std::fmod (c.key_note, 12.0f)));
    isMinor = c.key_note_minor;
    useSharps = c.key_note_sharp;
    useCustomTemperament = c.use_custom_temperament;
    tapSwitchesTemperament = c.tap_switch_temperament;
    // JUCE delivers a value's change message asynchronously, after this method has returned. The
    // flag therefore stays raised; lowering it at the end would let the assignment below come back
    // as if the user had made it.
    ignoreRefFreqChange = true;
    refFreqValue = c.reference_freq;
    refreshControls();
}

void KeyTemperamentView::refreshControls()
{
    const auto& c = config();
    // keyIndex includes the transposition while the buttons show the written key, so the
    // transposition is taken off again. With a transposition of 2 and a keyIndex of 1, the result
    // is -1, which wraps to button 11.
    const int written = wrap12 (keyIndex - c.transpose_note);
    const int system = QuorAudio::getCurrentNamingSystem();
    // Under these three systems the key buttons use English note names in place of the system's
    // own.
    const bool movable = system == 6 || system == 7 || system == 8;

    for (int i = 0; i < 12; ++i)
    {
        // The spelling is 1 for flats, 2 for sharps and 0 for keys that need neither. Button 11
        // follows the flat or sharp choice only while the key itself is 11.
        const int spelling = (isBlackKey (i) || (i == 11 && keyIndex == 11)) ? (useSharps ? 2 : 1) : 0;
        auto name = movable ? QuorAudio::getEnglishNoteName (i, spelling) : QuorAudio::getNoteName (i, true, system, spelling);

        // Minor keys are told apart by lower-case names.
        if (isMinor)
            name = name.toLowerCase();

        auto& b = *keyButtons[(size_t) i];
        if (b.getButtonText() != name)
            b.setButtonText (name);

        b.setToggleState (i == written, juce::dontSendNotification);
    }

    sharpButton->setToggleState (useSharps, juce::dontSendNotification);
    flatButton->setToggleState (! useSharps, juce::dontSendNotification);
    minorButton->setToggleState (isMinor, juce::dontSendNotification);
    majorButton->setToggleState (! isMinor, juce::dontSendNotification);
    equalButton->setToggleState (! useCustomTemperament, juce::dontSendNotification);
    alternateButton->setToggleState (useCustomTemperament, juce::dontSendNotification);
    tapShowsPopupButton->setToggleState (! tapSwitchesTemperament, juce::dontSendNotification);
    tapChangesTemperamentButton->setToggleState (tapSwitchesTemperament, juce::dontSendNotification);

    // This format drops trailing zeros, so 440.0 reads "440" and 441.5 stays "441.5"; it keeps six
    // significant digits.
    refFreqLabel->setText (juce::String::formatted ("%g", c.reference_freq), juce::dontSendNotification);
    notationChooser->setSelectedId (c.notation_type + 1);

    // The alternate button bears the name of the stored temperament, translated where a
    // translation exists, so its text can change with every refresh.
    const auto alternate = juce::translate (juce::String::fromUTF8 (c.custom_temperament.c_str()));
    if (alternateButton->getButtonText() != alternate)
        alternateButton->setButtonText (alternate);
}

// Writes the copies as they are, without telling the controller. The frequency and the naming
// system are not among them, as they are written where they are changed.
void KeyTemperamentView::storeMirrors()
{
    auto& c = config();
    c.use_custom_temperament = useCustomTemperament;
    c.key_note_minor = isMinor;
    c.key_note_sharp = useSharps;
    c.key_note = (float) keyIndex;
    c.tap_switch_temperament = tapSwitchesTemperament;
}

void KeyTemperamentView::storeToSettings (bool normalise)
{
    storeMirrors();

    if (normalise)
    {
        auto& c = config();
        // The naming system has to agree with the chosen accidentals, so choosing sharps under
        // system 2 moves it to 1. The number, its name and the current system change together, and
        // only then are the controls refreshed, because the key names are read from the current
        // system.
        c.notation_type = notationForSpelling (c.notation_type, useSharps);
        c.notation_type_name = QuorAudio::getNamingSystemName (c.notation_type).toStdString();
        QuorAudio::setCurrentNamingSystem (c.notation_type);
        refreshControls();
    }

    // Without a controller the settings are still stored; only this notification is left out.
    if (auto* bridge = context.controller())
        bridge->setUseCustomTemperament (useCustomTemperament);
}

void KeyTemperamentView::selectKey (int index)
{
    // The reverse of the step in refreshControls: button 11 with a transposition of 2 gives 13,
    // which wraps to 1. The toggle states below compare with the button's index, not with
    // keyIndex.
    keyIndex = wrap12 (index + config().transpose_note);

    for (int i = 0; i < 12; ++i)
        keyButtons[(size_t) i]->setToggleState (i == index, juce::dontSendNotification);

    storeToSettings (false);
}

void KeyTemperamentView::setUseSharps (bool sharps)
{
    useSharps = sharps;
    refreshControls();
    storeToSettings (true);
}

void KeyTemperamentView::setMinor (bool minor)
{
    isMinor = minor;
    refreshControls();
    storeToSettings (true);
}

void KeyTemperamentView::setUseCustomTemperament (bool custom)
{
    useCustomTemperament = custom;
    refreshControls();
    storeToSettings (false);
}

void KeyTemperamentView::setTapSwitchesTemperament (bool switches)
{
    tapSwitchesTemperament = switches;
    // Only this one setting is written, and the controller is not told, since the temperament in
    // use does not change.
    config().tap_switch_temperament = switches;
    tapShowsPopupButton->setToggleState (! switches, juce::dontSendNotification);
    tapChangesTemperamentButton->setToggleState (switches, juce::dontSendNotification);
}

//==============================================================================
void KeyTemperamentView::updateState()   { loadFromSettings(); }
void KeyTemperamentView::updateLayout()  { ConfigBaseView::updateLayout(); }

void KeyTemperamentView::buttonClicked (juce::Button* b)
{
    // A key button's position in the array is its semitone, so the match gives the index directly.
    for (int i = 0; i < 12; ++i)
        if (b == keyButtons[(size_t) i].get())
            return selectKey (i);

    if (b == flatButton.get())                       setUseSharps (false);
    else if (b == sharpButton.get())                 setUseSharps (true);
    else if (b == majorButton.get())                 setMinor (false);
    else if (b == minorButton.get())                 setMinor (true);
    else if (b == equalButton.get())                 setUseCustomTemperament (false);
    else if (b == alternateButton.get())             setUseCustomTemperament (true);
    else if (b == tapShowsPopupButton.get())         setTapSwitchesTemperament (false);
    else if (b == tapChangesTemperamentButton.get()) setTapSwitchesTemperament (true);
    else if (b == editTemperamentButton.get())
    {
        // An empty hook, or one that returns no page, leaves the click without effect. The
        // broadcast follows the push, so its receivers find the page already there.
        if (auto& make = ToneControlHooks::makeTemperamentChooser())
            if (auto* page = make (context))
            {
                pushView (page);
                context.shared().viewPushedBroadcaster.sendChangeMessage();
            }
    }
    else if (b == concertAButton.get())
    {
        // From here on, changes of the shared value count as edits. The next load raises the flag
        // again.
        ignoreRefFreqChange = false;
        auto* shared = new KeypadValue();
        // The direction matters: the keypad's value joins the page's source. The other way round,
        // the page would take over the new, empty value and lose its frequency.
        shared->value.referTo (refFreqValue);
        juce::Component* keypad = nullptr;

        // The call returns the surrounding box, but the value has to live as long as the keypad
        // inside it, so the keypad is looked for among the box's children.
        if (auto* box = NumericEntryView::launchInCallOut (context, shared->value, *concertAButton, false, true, true))
            for (auto* child : box->getChildren())
                if (dynamic_cast<NumericEntryView*> (child) != nullptr)
                    keypad = child;

        // With a keypad the helper deletes itself when the keypad goes; without one nobody would,
        // so it is deleted at once.
        if (keypad != nullptr)
            keypad->addComponentListener (shared);
        else
            delete shared;
    }
}

void KeyTemperamentView::choiceButtonSelected (QuorChoiceButton* chooser, int index, int ident)
{
    if (chooser != notationChooser.get())
        return;

    auto& c = config();
    c.notation_type = ident - 1;
    // An index outside the list stores an empty name but still stores the number.
    c.notation_type_name = juce::isPositiveAndBelow (index, notationChooser->getNumItems())
                               ? notationChooser->getSelectedItemText().toStdString()
                               : std::string();
    // The current system is switched before the reload, which names the key buttons from it.
    QuorAudio::setCurrentNamingSystem (c.notation_type);
    context.shared().pitchSettingsBroadcaster.sendChangeMessage();
    loadFromSettings();
}

void KeyTemperamentView::valueChanged (juce::Value&)
{
    if (ignoreRefFreqChange)
        return;

    const double x = (double) refFreqValue.getValue();

    // Zero, negative numbers and text that does not convert to a number, which reads as 0, are not
    // stored. The reload at the end then puts the stored frequency back into the value and the
    // label.
    if (x > 0.0)
    {
        if (auto* bridge = context.controller())
            bridge->setReferenceFrequency (x);
        else
            config().reference_freq = x;
    }

    loadFromSettings();
}

//==============================================================================
void KeyTemperamentView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f));
    g.setColour (juce::Colour (0xff070707));

    // The panels are worked out in resized(), from where the controls ended up.
    for (auto panel : { keyPanel, temperamentPanel, referencePanel })
        g.fillRect (panel);
}

void KeyTemperamentView::resized()
{
    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    float total = 0.0f;

    auto add = [&column, &total] (juce::FlexItem i)
    {
        // The heights are summed while the column is built, so each item added needs an explicit
        // height; an unset one is negative in JUCE and would spoil the total.
        total += i.height + i.margin.top + i.margin.bottom;
        column.items.add (i);
    };

    auto k = [this] (int i) -> juce::Component& { return *keyButtons[(size_t) i]; };
    auto key = [&k] (int i) { return juce::FlexItem (k (i)).withMinWidth (36).withMinHeight (36).withFlex (1).withMargin (1); };

    auto temperamentRow = row();
    temperamentRow.items = { spacer (12), item (*equalButton, 36, 36, 1), item (*alternateButton, 36, 36, 1.8f), spacer (12) };
    auto editRow = row();
    editRow.items = { spacer (12), item (*alternateLabel, 36, 36, 1), item (*editTemperamentButton, 100, 36), spacer (12) };
    auto tapRow = row();
    tapRow.items = { spacer (12), item (*tapShowsPopupButton, 36, 32, 1), item (*tapChangesTemperamentButton, 36, 32, 1.8f), spacer (12) };

    auto upperKeys = row();
    // The spacers give the upper row the pattern of a piano: half a key at each end and a full one
    // between 3 and 6. The growth shares add up to 7, the same as the seven keys below, so the
    // upper keys sit over the joints of the lower ones.
    upperKeys.items = { spacer (18, 0.5f), key (1), key (3), spacer (36, 1), key (6), key (8), key (10), spacer (18, 0.5f) };
    auto lowerKeys = row();
    lowerKeys.items = { key (0), key (2), key (4), key (5), key (7), key (9), key (11) };
    juce::FlexBox keyBlock;
    keyBlock.flexDirection = juce::FlexBox::Direction::column;
    keyBlock.items = { rowItem (upperKeys, 36, 3), rowItem (lowerKeys, 36, 3) };

    auto spellingRow = row();
    spellingRow.items = { spacer (10), item (*flatButton, 36, 36, 1), item (*sharpButton, 36, 36, 1), spacer (10, 1),
                          item (*majorButton, 80, 36), item (*minorButton, 80, 36), spacer (10) };
    auto captionRow = row();
    captionRow.items = { spacer (4), item (*concertACaption, 70, 16, 1), item (*notationCaption, 70, 16, 1), spacer (4) };
    auto referenceRow = row();
    referenceRow.items = { spacer (4), item (*concertAButton, 70, 40, 1).withMargin (2), spacer (4),
                           item (*notationChooser, 70, 40, 1).withMargin (2), spacer (4) };

    add (item (*temperamentHeader, 0, 20).withMargin (4));
    add (rowItem (temperamentRow, 36));
    add (gap (6));
    add (rowItem (editRow, 36));
    add (gap (8));
    add (item (*tapHeader, 0, 20));
    add (rowItem (tapRow, 32));
    add (gap (3));
    add (item (*longPressHint, 0, 20));
    add (gap (9));
    add (item (*keyHeader, 0, 20));
    add (gap (3));
    // 84 is two rows of 36, each with a margin of 3 above and below.
    add (juce::FlexItem (keyBlock).withMinHeight (84).withHeight (84));
    add (gap (15));
    add (rowItem (spellingRow, 36));
    add (gap (28));
    add (rowItem (captionRow, 16));
    add (rowItem (referenceRow, 40));
    add (gap (2));

    // Everything below reads the positions set here, so the layout has to come first.
    column.performLayout (getLocalBounds());
    // The items add up to 442, which gives a content height of 452 whatever the size of the page.
    contentHeight = (int) total + 10;

    const int w = getWidth();
    auto panel = [w] (int top, int bottom) { return juce::Rectangle<int> (0, top, w, juce::jmax (0, bottom - top)); };
    // Button 1 stands for the whole upper row and the flat button for the spelling row, so the
    // panel frames everything from the keys to the accidentals.
    keyPanel = panel (keyButtons[1]->getY() - 8, flatButton->getBottom() + 8);
    temperamentPanel = panel (equalButton->getY() - 6, longPressHint->getBottom() + 6);
    referencePanel = panel (concertACaption->getY() - 6, getHeight() + 6);

    // Both labels lie over the button: "Hz" at its right edge, and the number in the middle half.
    // A button 160 wide at x = 10 puts the number at x = 50 with a width of 80.
    const auto a = concertAButton->getBounds();
    hzLabel->setBounds (a.reduced (4));
    refFreqLabel->setBounds (a.getX() + a.getWidth() / 4, a.getY(), a.getWidth() / 2, a.getHeight());
}
