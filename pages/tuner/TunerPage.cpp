// The tuner page's construction and teardown, its settings labels, and the timer and
// broadcasts that drive it.

#include "pages/tuner/TunerPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "app/DroneFollower.h"
#include "app/ToneSlotEngine.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/pitch/NoteNaming.h"
#include "audio/pitch/TemperamentStore.h"
#include "pages/ReferenceDroneButtons.h"
#include "pages/common/NoteNameFont.h"
#include "widgets/EmbeddedPictures.h"

#include <cmath>

namespace
{
    // NEEDS_TRANS only marks the literals for translation and leaves them as they are.
    // updateLabels translates them at the moment of use, so a changed language is picked up by the
    // next refresh. The order follows damp_mode: 0 Wind, 1 Strings, 2 Voice.
    const char* const modeNames[] { NEEDS_TRANS ("Wind"), NEEDS_TRANS ("Strings"), NEEDS_TRANS ("Voice") };
    // Indexed by the result of skillIndex, so the order is that of the stored skill levels and not
    // of width: 0 reads "Med" and 3 reads "Wide". Sorting the names would mislabel saved settings.
    const char* const rangeNames[] { NEEDS_TRANS ("Med"), NEEDS_TRANS ("Fine"), NEEDS_TRANS ("Ultra"), NEEDS_TRANS ("Wide") };

    // Gives a button one picture for its off state and one for its on state. The three nulls leave
    // the hover, pressed and disabled pictures unset.
    void setButtonImages (QuorDrawableButton& b, const char* normal, const char* on)
    {
        juce::DrawableImage n, o;
        n.setImage (EmbeddedPictures::get (normal));
        o.setImage (EmbeddedPictures::get (on));
        b.setImages (&n, nullptr, nullptr, nullptr, &o);
    }

    // Each playing mode keeps its own skill level in the settings, so damp_mode picks the field
    // first: 1 reads the strings level, 2 the voice level, and anything else the wind level. The
    // clamped result indexes rangeNames, which has four entries.
    int skillIndex (const ZVConfig& config)
    {
        switch (config.damp_mode)
        {
            case 1:  return ZVConfig::clampSkillLevel (config.skill_mode_string);
            case 2:  return ZVConfig::clampSkillLevel (config.skill_mode_voice);
            default: return ZVConfig::clampSkillLevel (config.skill_mode);
        }
    }

    // Both ends are included: 17 and 22 count as Japanese naming, 16 and 23 do not. updateLabels
    // uses the answer to choose the typeface of the big note name.
    bool isJapaneseNaming (int system) noexcept  { return system >= 17 && system <= 22; }
}

/** A readout label: not editable, transparent editor, "Regular" font of the given height;
    presses go through to the page, whose touch areas lie under the labels. */
static void setUpLabel (juce::Label& label, const char* id, const juce::String& text, float height,
                        juce::Justification justification, juce::Colour colour)
{
    label.setComponentID (id);
    label.setName (id);
    // The text is set without notification here and in the refreshes, so writing a read-out cannot
    // set off a listener.
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (height).withTypefaceStyle ("Regular"));
    label.setJustificationType (justification);
    label.setEditable (false);
    // A zero border lets the text reach the edges of the bounds, so the layout alone decides where
    // neighbouring read-outs meet.
    label.setBorderSize ({});
    label.setInterceptsMouseClicks (false, false);
    label.setColour (juce::Label::textColourId, colour);
    label.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    label.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
}

//==============================================================================
TunerPage::TunerPage (ViewContext c, bool showHeader)
    : context (c), showHeaderControls (showHeader)
{
    setName ("tunerPage");
    setComponentID ("tunerPage");
    // Opaque means that JUCE does not draw what lies behind the page, so paint has to cover the
    // whole area; its opaque black fill does that.
    setOpaque (true);

    // The children have to be set up before the listeners are added and before updateLabels runs,
    // because both lead to code that writes into them.
    createChildren();

    auto* state = &context.shared();
    // The suspended broadcaster only starts or stops the read-outs, while the others lead to a
    // full refresh in changeListenerCallback. Every registration made here needs its counterpart
    // in the destructor.
    state->pitchSettingsBroadcaster.addChangeListener (this);
    state->suspendedBroadcaster.addChangeListener (this);
    state->metronomeStateBroadcaster.addChangeListener (this);

    if (auto* bridge = state->actionBridge)
        bridge->tunerStyleBroadcaster.addChangeListener (this);

    // The keyboard state is remembered so that the destructor unregisters from the very object
    // used here. Without tone slots the pointer is not set here and no note callbacks arrive.
    if (auto* slots = context.toneSlots())
    {
        listenedKeyboard = &slots->keyboardState;
        listenedKeyboard->addListener (this);
    }

    tunerStyleShown = state->config.tuner_page_tuner_style;
    // Forced, because the manager may already hold this style while the view has not applied it
    // yet. The manager starts with style 1, for example, so an unforced call with style 1 in the
    // settings would do nothing.
    optionView.setTunerStyle (tunerStyleShown, true);
    optionView.getToneWheel().setAlpha (wheelAlphaWithoutTouch());
    // The target view borrows a pointer to the page's smiley and does not own it. The updateLabels
    // call below takes it away again when the style is not 1.
    optionView.getTargetView().faceComponent = &smiley;
    updateLabels();
}

// Stops the read-outs first, then takes the page out of everything that holds a pointer to it, and
// last undoes the links between its own members. All of this has to happen in the body, while the
// members still exist.
TunerPage::~TunerPage()
{
    stopReadouts();

    // AppState and the engine controller outlive the pages; they forget the page first.
    auto* state = &context.shared();
    state->pitchSettingsBroadcaster.removeChangeListener (this);
    state->suspendedBroadcaster.removeChangeListener (this);
    state->metronomeStateBroadcaster.removeChangeListener (this);

    if (auto* bridge = state->actionBridge)
        bridge->tunerStyleBroadcaster.removeChangeListener (this);

    // Null when there were no tone slots at construction, in which case nothing was registered.
    if (listenedKeyboard != nullptr)
        listenedKeyboard->removeListener (this);

    // Drops the borrowed smiley pointer before the members go, so the order in which view and
    // smiley are destroyed does not matter.
    optionView.getTargetView().faceComponent = nullptr;

    // The chooser can be gone already; getComponent then returns null and there is nothing to
    // unregister from.
    if (auto* chooser = openIntervalChooser.getComponent())
        chooser->listeners.remove (this);

    recordSidebar.removeListener (this);

    for (auto* b : std::initializer_list<juce::Button*> { &showPlayRecButton, &metronomeButton, &modeButton, &pitchRefButton,
                                                          &holdFirstButton, &keyFollowButton, &tunerModeButton })
        b->removeListener (this);

    // The look-and-feel objects are members of the page too, and a JUCE component must not refer
    // to one that has been destroyed. Resetting the buttons makes the order of the member
    // declarations irrelevant.
    keyFollowButton.setLookAndFeel (nullptr);

    for (auto& b : quickTransposeButtons)
        b->setLookAndFeel (nullptr);

    // Mouse listeners are kept as raw pointers, and the page's own list outlives the overlay
    // member, since the Component base is destroyed after the members.
    removeMouseListener (&touchOverlay);
    pitchRefButton.removeMouseListener (this);
    tunerModeButton.removeMouseListener (this);
}

// Builds the children once, from the constructor. The order of the add calls is also the stacking
// order: the tempo flasher lies at the bottom, then the tuner view, the read-outs and buttons, the
// touch overlay, the particles and the smiley on top. Moving an add call changes what covers what.
void TunerPage::createChildren()
{
    tempoFlasher.setComponentID ("tempoFlasher");
    tempoFlasher.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (tempoFlasher);
    optionView.setComponentID ("tunerOptionView");
    // The celebration overlay above it repaints sixty times a second while the tuner view
    // changes at most twenty: kept as a picture, the view is copied, not redrawn, in between.
    optionView.setBufferedToImage (true);
    addAndMakeVisible (optionView);

    const auto right = juce::Justification::centredRight;
    // The texts given here are starting values; updateLabels replaces those that depend on the
    // settings before the constructor returns.
    setUpLabel (topTemperamentLabel, "topTemperamentLabel", juce::translate ("Equal Temperament"), 15.0f, right, juce::Colour (0xffb5b5b5));
    setUpLabel (noteNameLabel, "noteNameLabel", {}, 120.0f, right, juce::Colours::white);
    setUpLabel (centsOffsetLabel, "centsOffsetLabel", {}, 54.0f, juce::Justification::bottomRight, juce::Colours::white);
    setUpLabel (centsStaticLabel, "centsStaticLabel", juce::translate ("cents"), 20.0f, juce::Justification::topRight, juce::Colour (0xff959595));
    setUpLabel (sharpFlatLabel, "sharpFlatLabel", {}, 60.0f, juce::Justification::bottomLeft, juce::Colours::white);
    setUpLabel (octaveNumLabel, "octaveNumLabel", {}, 54.0f, juce::Justification::topLeft, juce::Colours::white);
    setUpLabel (transposeLabel, "transposeLabel", juce::translate ("Transpose: C"), 14.0f, right, juce::Colour (0xffb5b5b5));
    setUpLabel (aRefLabel, "aRefLabel", juce::translate ("A = 440.0Hz"), 14.0f, right, juce::Colour (0xffb5b5b5));
    setUpLabel (hertzLabel, "hertzLabel", {}, 20.0f, right, juce::Colour (0xffb8b99b));
    setUpLabel (equalCentsOffsetLabel, "equalCentsOffsetLabel", {}, 14.0f, right, juce::Colour (0xffdddddd));
    // Long note names may be squeezed to a fifth of their normal width before the label shortens
    // them with an ellipsis.
    noteNameLabel.setMinimumHorizontalScale (0.2f);
    sharpFlatLabel.setMinimumHorizontalScale (0.2f);
    // These two colours are read back from the labels just set up, so this has to stay after
    // setUpLabel and before any recolouring. updateLabels returns the transpose and A reference
    // labels to unchangedColour when their settings are at the default.
    normalColour = noteNameLabel.findColour (juce::Label::textColourId);
    unchangedColour = transposeLabel.findColour (juce::Label::textColourId);

    for (auto* l : { &topTemperamentLabel, &noteNameLabel, &centsOffsetLabel, &centsStaticLabel, &sharpFlatLabel,
                     &octaveNumLabel, &transposeLabel, &aRefLabel, &hertzLabel, &equalCentsOffsetLabel })
        addAndMakeVisible (l);

    createHeaderAndStatus();
    createReferenceRow();

    setUpLabel (skillModeLabel, "skillStaticLabel", juce::translate ("Wind"), 16.0f, juce::Justification::centred, juce::Colour (0xff64c2ed));
    setUpLabel (skillRangeLabel, "skillStaticLabel", juce::translate ("Wide"), 16.0f, juce::Justification::centred, juce::Colour (0xff39ff82));
    addAndMakeVisible (skillModeLabel);
    addAndMakeVisible (skillRangeLabel);

    statsBar.setComponentID ("pitchStatsBar");
    statsBar.setInterceptsMouseClicks (false, false);
    statsBar.setAlpha (0.4f);
    statsBar.setShowPercentages (false);
    addAndMakeVisible (statsBar);
    setUpLabel (tapStatsLabel, "tapstats", juce::translate ("Tap for Activity"), 12.0f, juce::Justification::centred, juce::Colour (0xffe4e4e4));
    tapStatsLabel.setAlpha (0.8f);
    setUpLabel (totalDurationLabel, "totalDurationLabel", {}, 16.0f, juce::Justification::centred, juce::Colour (0xffe4e4e4));
    // Fully transparent although it is a visible child. updateLabels switches its visibility and
    // not its alpha, so it stays unseen until the alpha is raised.
    totalDurationLabel.setAlpha (0.0f);
    addAndMakeVisible (tapStatsLabel);
    addAndMakeVisible (totalDurationLabel);
    setUpLabel (timeCounterLabel, "timeCounterLabel", {}, 13.0f, juce::Justification::centredLeft, juce::Colour (0xaae4e4e4));
    setUpLabel (streakDaysLabel, "streakdayslabel", {}, 13.0f, juce::Justification::centredLeft, juce::Colour (0xaae4e4e4));
    timeCounterLabel.setMinimumHorizontalScale (0.3f);
    streakDaysLabel.setMinimumHorizontalScale (0.4f);
    // The practice row is added hidden; updateLabels shows it when the page has its header and
    // show_time_streaks is set.
    addChildComponent (timeCounterLabel);
    addChildComponent (streakDaysLabel);
    streakIcon.setComponentID ("streakIcon");
    streakIcon.setImage (EmbeddedPictures::get ("lightning_color_png"), juce::RectanglePlacement::centred);
    streakIcon.setInterceptsMouseClicks (false, false);
    addChildComponent (streakIcon);

    juce::DrawableImage pegs;
    pegs.setImage (EmbeddedPictures::get ("tuningpegs_mono_big_png"));
    tunerModeButton.setComponentID ("tunermode");
    tunerModeButton.setImages (&pegs);
    tunerModeButton.setForegroundImageRatio (1.0f);
    tunerModeButton.setAlpha (0.8f);
    tunerModeButton.setTitle (juce::translate ("String Tuner"));
    tunerModeButton.addListener (this);
    addAndMakeVisible (tunerModeButton);

    // Slots count from 0 and component IDs from 1, so slot 0 is "quickTranspose1".
    for (int slot = 0; slot < 4; ++slot)
    {
        auto button = std::make_unique<QuorTextButton> (juce::String());
        button->setComponentID ("quickTranspose" + juce::String (slot + 1));
        // A click does not flip the lit state by itself; the state has to be set from code, so it
        // can follow the settings.
        button->setClickingTogglesState (false);
        button->setLookAndFeel (&bigText20);
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.1f, 0.2f, 0.4f, 1.0f));
        // slot is captured by value because the loop variable is gone by the time of a click.
        button->onPrimaryClick = [this, slot] { selectQuickTranspose (slot); };
        addChildComponent (*button);
        // Moving the unique_ptr leaves the button itself where it is, so the child pointer taken
        // by addChildComponent stays valid even when the vector grows.
        quickTransposeButtons.push_back (std::move (button));
    }

    // The page also receives the raw mouse events of these two buttons, beside their normal
    // clicks. The false leaves out events from components nested inside them.
    pitchRefButton.addMouseListener (this, false);
    tunerModeButton.addMouseListener (this, false);

    // The touch overlay lies above everything and sees the presses on every child.
    touchOverlay.setComponentID ("visualTouchInterface");
    addAndMakeVisible (touchOverlay);
    // The true includes all nested children. Such events arrive in the coordinates of the
    // component that was pressed, so a position has to be converted before it is compared with the
    // page's layout.
    addMouseListener (&touchOverlay, true);

    particles.setComponentID ("particleSystem");
    particles.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (particles);
    smiley.setComponentID ("targetSmiley");
    // Added hidden. The refreshes here hide the smiley when the style is not 1 but do not show it
    // when the style returns to 1.
    addChildComponent (smiley);
}

// Builds the reference tone button and the row that depends on it. The toggle state of
// pitchRefButton decides in updateReferenceRow whether the rest of the row is seen, so the
// visibility given here is only a starting value.
void TunerPage::createReferenceRow()
{
    const auto onColour = juce::Colour::fromFloatRGBA (0.83f, 0.84f, 0.72f, 0.9f);
    pitchRefButton.setComponentID ("pitchref");
    setButtonImages (pitchRefButton, "input_control_png", "input_control_active_png");
    pitchRefButton.setColour (juce::DrawableButton::backgroundOnColourId, onColour);
    pitchRefButton.setColour (juce::TextButton::buttonOnColourId, onColour);
    // JUCE flips the toggle before it tells the listener, so a click handler reads the new state.
    // updateLabels later sets it from the follower, which holds the real one.
    pitchRefButton.setClickingTogglesState (true);
    pitchRefButton.setForegroundImageRatio (0.75f);
    pitchRefButton.setTitle (juce::translate ("Reference Tones"));
    pitchRefButton.addListener (this);
    addAndMakeVisible (pitchRefButton);

    const auto darkOn = juce::Colour::fromFloatRGBA (0.15f, 0.15f, 0.15f, 0.7f);
    holdFirstButton.setComponentID ("holdFirstButton");
    holdFirstButton.setButtonText (juce::translate ("Hold First"));
    holdFirstButton.setClickingTogglesState (true);
    holdFirstButton.setColour (juce::TextButton::buttonOnColourId, darkOn);
    holdFirstButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff822e));
    holdFirstButton.addListener (this);
    addAndMakeVisible (holdFirstButton);

    for (int i = 0; i < 3; ++i)
    {
        auto& b = intervalButtons[(size_t) i];
        b.setComponentID ("interval" + juce::String (i + 1));
        // The lit state comes from ReferenceDroneButtons::refresh and not from the click.
        b.setClickingTogglesState (false);
        // Joins the three buttons into one strip: the first is connected on its right, the middle
        // one on both sides, the last on its left.
        b.setConnectedEdges (i == 0 ? juce::Button::ConnectedOnRight
                                    : i == 1 ? juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                                             : juce::Button::ConnectedOnLeft);
        b.setCornerRadius (0.0f);
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff822e));
        b.setColour (juce::TextButton::buttonOnColourId, darkOn);
        b.setColour (QuorTextButton::outlineColourId, juce::Colour::fromFloatRGBA (0.3f, 0.3f, 0.3f, 0.0f));
        b.onPrimaryClick = [this, i] { toggleReferenceDrone (i); };
        // One handler serves both gestures, so the chooser can also be reached on a touch screen,
        // which has no right button.
        b.onRightClick = b.onLongPress = [this, i] { showIntervalChooser (i); };
        addChildComponent (b);
    }

    setUpLabel (intervalInfoLabel, "intervalinfolabel", juce::translate ("Tap to toggle, hold or right click to edit intervals"),
                10.0f, juce::Justification::centredLeft, juce::Colour (0x80e4e4e4));
    addChildComponent (intervalInfoLabel);

    headphoneImage.setComponentID ("headphoneImage");
    headphoneImage.setImage (EmbeddedPictures::get ("headphone_icon_white_png"), juce::RectanglePlacement::centred);
    headphoneImage.setInterceptsMouseClicks (false, false);
    headphoneImage.setAlpha (0.7f);
    addChildComponent (headphoneImage);
    setUpLabel (recommendedLabel, "recommendedLabel", juce::translate ("recommended"), 12.0f, juce::Justification::left, juce::Colours::white);
    recommendedLabel.setAlpha (0.7f);
    addChildComponent (recommendedLabel);

    keyFollowButton.setComponentID ("keyFollowButton");
    keyFollowButton.setButtonText ("Key\nFollow");
    keyFollowButton.setLookAndFeel (&bigText14);
    keyFollowButton.setShapeStyle (3);
    keyFollowButton.setClickingTogglesState (true);
    keyFollowButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.15f, 0.15f, 0.15f, 0.8f));
    keyFollowButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff822e));
    keyFollowButton.addListener (this);
    addChildComponent (keyFollowButton);
}

//==============================================================================
void TunerPage::updateLabels()
{
    // Brings the page in line with the settings and can be repeated at will. Toggles and texts are
    // set without notification, so a refresh does not look like a click. It must not send
    // pitchSettingsBroadcaster itself: the page listens to it and would refresh without end.
    auto* state = &context.shared();
    auto& config = state->config;
    auto* bridge = state->actionBridge;
    auto* store = state->temperamentStore;

    // Style and the face: the smiley belongs to the target only.
    tunerStyleShown = config.tuner_page_tuner_style;
    // Not forced, so a refresh with an unchanged style leaves the view alone.
    optionView.setTunerStyle (tunerStyleShown, false);
    optionView.getTargetView().faceComponent = tunerStyleShown == 1 ? &smiley : nullptr;

    if (tunerStyleShown != 1)
        smiley.setVisible (false);

    // Kept within 0..2 because it indexes the three mode names; -1 would read as "Wind".
    const int mode = juce::jlimit (0, 2, config.damp_mode);
    const auto modeText = juce::translate (modeNames[mode]);
    const auto rangeText = juce::translate (rangeNames[skillIndex (config)]);
    skillModeLabel.setText (modeText, juce::dontSendNotification);
    skillRangeLabel.setText (rangeText, juce::dontSendNotification);
    modeButton.setTitle (juce::translate ("Mode and Range") + " " + modeText + " " + rangeText);

    const bool tempered = config.use_custom_temperament;

    if (showHeaderControls)
    {
        temperamentButton.setToggleState (tempered, juce::dontSendNotification);

        if (bridge != nullptr)
            metronomeButton.setToggleState (bridge->isMetronomeRunning(), juce::dontSendNotification);
    }

    // Rounded to the nearest whole tempo for display only: 119.6 reads "120 BPM" and the setting
    // keeps its fraction.
    const auto tempoText = juce::String::formatted ("%d ", (int) std::nearbyint (config.tempo)) + juce::translate ("BPM");
    metroTempoLabel.setText (tempoText, juce::dontSendNotification);

    if (showHeaderControls)
        metronomeButton.setTitle (juce::translate ("Metronome Toggle") + tempoText);

    showPlayRecButton.setToggleState (ActionBridge::isRecording(), juce::dontSendNotification);

    const auto currentName = store != nullptr ? store->getCurrentTemperamentName() : juce::String();
    // A page without header controls reads "Equal" here even with a custom temperament in use;
    // there topTemperamentLabel carries the name. Without a store the name is empty.
    temperamentLabel.setText (showHeaderControls && tempered ? juce::translate (currentName) : juce::translate ("Equal"),
                              juce::dontSendNotification);

    if (showHeaderControls)
        temperamentButton.setTitle (juce::translate ("Temperament Toggle") + temperamentLabel.getText() + juce::translate ("Temperament"));

    if (! tempered)
    {
        topTemperamentLabel.setText (juce::translate ("Equal Temp"), juce::dontSendNotification);
        topTemperamentLabel.setColour (juce::Label::textColourId, juce::Colour (0xffcccccc));
        // Dimmed because the key makes no difference in equal temperament, where all keys have the
        // same intervals.
        keyNoteLabel.setAlpha (0.5f);
    }
    else
    {
        topTemperamentLabel.setText (juce::translate (currentName) + " " + juce::translate ("Temp"), juce::dontSendNotification);
        topTemperamentLabel.setColour (juce::Label::textColourId, temperedColour);

        if (config.show_cents_display)
            equalCentsOffsetLabel.setVisible (true);

        // The name is compared as the store gives it, before translation; comparing the translated
        // text would fail in other languages.
        keyNoteLabel.setAlpha (currentName == "Stretched Perfect 5ths" ? 0.5f : 1.0f);
    }

    // Transpositions are kept in -5..6: a fifth up reads as a fourth down.
    if (config.transpose_note > 6)
        config.transpose_note -= 12;

    // The fold above writes to the settings themselves, so other readers see the folded value too:
    // 7 becomes -5.
    const int t = config.transpose_note;
    // The written key is the sounding key minus the transposition. With key_note 60 (C) and t = -2
    // it is 62, a D. At t = 6 an octave is added, giving 66 instead of 54, which is the same note
    // name.
    const int writtenKey = (int) (t < 6 ? config.key_note - (float) t : config.key_note + 12.0f - (float) t);
    keyNoteLabel.setText (juce::translate ("Key:") + " " + QuorAudio::getEnglishNoteName (writtenKey, config.key_note_sharp ? 2 : 1),
                          juce::dontSendNotification);

    aRefLabel.setText (juce::String::formatted ("A = %4.1fHz", config.reference_freq), juce::dontSendNotification);
    // Compared in whole hertz, so 441.0 gets the changed colour while 440.3 still counts as 440.
    aRefLabel.setColour (juce::Label::textColourId, (int) std::nearbyint (config.reference_freq) != 440 ? changedColour : unchangedColour);

    // Notation types 15 and 16 show the transposition as a scale degree. The others name the note
    // t semitones from 60 (C): t = -5 gives 55 and reads G.
    if (config.notation_type == 15 || config.notation_type == 16)
        transposeLabel.setText ("Shruti: " + QuorAudio::getKeyDegreeLabel (t), juce::dontSendNotification);
    else
        transposeLabel.setText (juce::translate ("Transpose") + ": " + QuorAudio::getEnglishNoteName (60 + t, 0), juce::dontSendNotification);

    transposeLabel.setColour (juce::Label::textColourId, t != 0 ? changedColour : unchangedColour);

    // Japanese names need the embedded CJK typeface.
    applyNoteNameTypeface (noteNameLabel, isJapaneseNaming (config.notation_type));

    updateRecordingStatus();

    // Has to come before updateReferenceRow, which takes the visibility of the whole row from this
    // toggle. Without a follower the button keeps its state.
    if (auto* follower = context.follower())
        pitchRefButton.setToggleState (follower->isAnalyzeOutput(), juce::dontSendNotification);

    optionView.updateOctaveDisplay();
    updateReferenceRow();

    const bool statsRow = showHeaderControls && config.show_percent_intune;
    statsBar.setVisible (statsRow);
    totalDurationLabel.setVisible (statsRow);
    tapStatsLabel.setVisible (statsRow);
    const bool practiceRow = showHeaderControls && config.show_time_streaks;
    timeCounterLabel.setVisible (practiceRow);
    streakDaysLabel.setVisible (practiceRow);
    streakIcon.setVisible (practiceRow);

    updateQuickTransposeButtons();
    // Called directly because the rows shown may have changed while the page's size has not, and
    // JUCE would not lay the page out again by itself.
    resized();
    repaint();
}

void TunerPage::updateReferenceRow()
{
    auto* state = &context.shared();
    const auto& config = state->config;
    // The button's toggle is the one source for the row's visibility, so it has to be up to date
    // before this method runs.
    const bool on = pitchRefButton.getToggleState();

    for (auto* c : std::initializer_list<juce::Component*> { &intervalButtons[0], &intervalButtons[1], &intervalButtons[2],
                                                             &intervalInfoLabel, &holdFirstButton, &headphoneImage, &recommendedLabel })
        c->setVisible (on);

    for (int i = 0; i < 3; ++i)
        ReferenceDroneButtons::refresh (context, intervalButtons[(size_t) i], i);

    if (auto* follower = context.follower())
        holdFirstButton.setToggleState (follower->isHoldingFirst(), juce::dontSendNotification);

    keyFollowButton.setToggleState (config.listen_key_follow, juce::dontSendNotification);
    // Following the key matters only when the key changes the tuning, so the button also needs a
    // custom temperament.
    keyFollowButton.setVisible (on && config.use_custom_temperament);
}

void TunerPage::refreshSubviews()
{
    auto* state = &context.shared();
    const auto& config = state->config;

    playRecView.updateState();

    // A closed sidebar is skipped here.
    if (sidebarShown)
        recordSidebar.updateButtonStates();

    optionView.updateFromSettings();

    // Without a bridge no timed event can be running, so the highlight is off.
    const float highlight = state->actionBridge != nullptr && state->actionBridge->isTimedEventRunning() ? 1.0f : 0.0f;

    // An exact comparison of floats is enough, since highlight is either 0 or 1. It limits the
    // repaint to real changes.
    if (highlight != practiceHighlightAlpha)
    {
        practiceHighlightAlpha = highlight;
        // The container rounds outwards, so partly covered edge pixels are redrawn too: a span
        // from 10.4 to 50.2 becomes 10 to 51.
        repaint (practiceArea.getSmallestIntegerContainer());
    }

    smiley.applyFaceSettings (config, config.damp_mode);
    // The style is applied here as well as in updateLabels, so a call to this method alone also
    // follows a change of style.
    tunerStyleShown = config.tuner_page_tuner_style;
    optionView.setTunerStyle (tunerStyleShown, false);
    optionView.getTargetView().faceComponent = tunerStyleShown == 1 ? &smiley : nullptr;

    if (tunerStyleShown != 1)
        smiley.setVisible (false);
}

//==============================================================================
void TunerPage::timerCallback()
{
    // The open state is shared by every page's sidebar: follow a change made elsewhere.
    updateRecordSidebarVisibility();
    updateReadouts();
    // The help tips are scheduled with this same millisecond counter in visibilityChanged; both
    // places have to use one clock.
    showDueHelpTips (juce::Time::getMillisecondCounter());
}

// Keeps one rule: the read-outs run while the page is showing and the app is not suspended.
// readoutsRunning guards both directions, so repeated calls neither start them twice nor stop them
// twice.
void TunerPage::updateTimer()
{
    if (isShowing() && ! context.shared().suspended)
    {
        if (! readoutsRunning)
            startReadouts();
    }
    else if (readoutsRunning)
    {
        stopReadouts();
    }
}

void TunerPage::visibilityChanged()
{
    // isShowing also takes the parents and the window into account, so a page that is itself
    // visible inside a hidden parent counts as hidden.
    if (! isShowing())
    {
        if (readoutsRunning)
            stopReadouts();

        // Cleared so that the next time the page is shown counts as a new entrance and starts the
        // hint again.
        hintsScheduled = false;
        return;
    }

    updateTimer();
    updateRecordSidebarVisibility();

    // Further calls while the page stays on screen, for instance from parentHierarchyChanged, find
    // the flag set and do not restart the entrance hint.
    if (! hintsScheduled)
        startEntranceHint();

    scheduleHelpTips (juce::Time::getMillisecondCounter());
    hintsScheduled = true;
}

void TunerPage::parentHierarchyChanged()
{
    // Added to or taken out of a showing window: the same as being shown or hidden.
    visibilityChanged();
}

// JUCE delivers change messages later, on the message thread, and may merge several into one call.
// So this reads the current state and does not count changes, and it may touch components
// directly.
void TunerPage::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* state = &context.shared();

    // Suspending changes no setting, so the timer is updated and the costlier refresh is skipped.
    if (source == &state->suspendedBroadcaster)
    {
        updateTimer();
        return;
    }

    updateLabels();
    refreshSubviews();
}

// The note, channel and velocity are ignored: any keyboard change just asks for a repaint of the
// whole wheel.
void TunerPage::handleNoteOn (juce::MidiKeyboardState*, int, int, float)
{
    // Keyboard notes light up on the wheel; the state changes on any thread.
    juce::Component::SafePointer<ToneWheel> wheel (&optionView.getToneWheel());
    // The repaint is posted to the message thread, where components have to be used. The page may
    // be deleted before the message runs; the SafePointer is then null and nothing happens.
    juce::MessageManager::callAsync ([wheel] { if (wheel != nullptr) wheel->repaint(); });
}

// A released note needs the same repaint, so it takes the same path.
void TunerPage::handleNoteOff (juce::MidiKeyboardState* s, int channel, int note, float velocity)
{
    handleNoteOn (s, channel, note, velocity);
}

// The broadcast arrives later, and also at this page, which listens to it. The direct updateLabels
// call makes the page's own labels right at once instead of after that round trip.
void TunerPage::announcePitchSettings()
{
    context.shared().pitchSettingsBroadcaster.sendChangeMessage();
    updateLabels();
}

void TunerPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));

    // The practice area lights up while a timed practice event runs.
    if (practiceHighlightAlpha > 0.0f && ! practiceArea.isEmpty())
    {
        // practiceHighlightAlpha is 0 or 1, so the blue is drawn at an alpha of 0.45 or not at
        // all.
        g.setColour (juce::Colour::fromFloatRGBA (0.2f, 0.4f, 0.6f, 0.45f * practiceHighlightAlpha));
        g.fillRoundedRectangle (practiceArea, 4.0f);
    }
}
