/*
 * Builds the widgets of the tone page, wires their callbacks and stacks them in creation order.
 * createChildren runs the steps one after another; later steps rely on earlier ones, since they
 * dereference labels and buttons made before them. The page owns the widgets through unique_ptr
 * members, while JUCE's parent component merely refers to them. Clicks go either to the page as a
 * registered listener or to lambdas that change the shared config and the audio objects directly.
 * Captions and toggle states set here are starting values, which updateSettingsLabels later
 * replaces from the config. Some buttons exist on the full page alone and stay null otherwise.
 */
#include "pages/tonegen/ToneGenPage.h"

#include "app/ActionBridge.h"
#include "app/DroneFollower.h"
#include "audio/sound/synth/SynthEngine.h"
#include "pages/metronome/TempoFlasher.h"
#include "pages/tonegen/CustomPianoKeyboardWrapper.h"
#include "pages/tonegen/KeyStringGrid.h"
#include "pages/tonegen/ToneGridView.h"
#include "pages/tonegen/ToneWheel.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
    juce::Colour rgba (float r, float g, float b, float a)  { return juce::Colour::fromFloatRGBA (r, g, b, a); }

    // The drawables fetched here are released when the function returns, so the button has to keep
    // its own copies, as JUCE's DrawableButton does.
    void setImages (QuorDrawableButton& b, const char* normal, const char* on)
    {
        auto n = EmbeddedPictures::getDrawable (normal);
        // A null `on` name leaves the toggled-on picture unset, which suits buttons that have a
        // single look, such as the target tuner and the keyboard options.
        auto o = on != nullptr ? EmbeddedPictures::getDrawable (on) : nullptr;
        // The second to fourth arguments are the over, down and disabled pictures; with null there
        // the button falls back to its normal one. The fifth is the picture for the toggled-on
        // state.
        b.setImages (n.get(), nullptr, nullptr, nullptr, o.get());
    }
}

//==============================================================================
// The children are made in the order they lie on the page, bottom first: each step adds
// its children on top of the ones before.
void ToneGenPage::createChildren()
{
    createTopRowAndPlayArea();
    createToolButtons();
    createDroneAndToneToggles();
    createStatsBox();
    createOctaveControlsAndReadouts();
    createSoundChoosers();
    createInfoLabels();
    createPlayingControls();
}

// Creates the label into the given member and returns it, so that a caller can chain one more
// setting. The justification is a sum of JUCE flags: 36 is 32 + 4, centred both ways; 33 is 32 +
// 1, left and vertically centred; 34 is 32 + 2, right and vertically centred; 10 is 8 + 2, top
// right. Calling it again for the same member destroys the earlier label.
juce::Label& ToneGenPage::makeLabel (std::unique_ptr<juce::Label>& member, const char* name, const juce::String& text,
                                     float fontHeight, int justification, juce::Colour colour, bool shown)
{
    member = std::make_unique<juce::Label> (name, text);
    auto& l = *member;
    // The name doubles as the component ID, so a caller that passes a caption as the name has to
    // set the ID again afterwards, as tempoLabel does.
    l.setComponentID (name);
    l.setFont (juce::Font (fontHeight, juce::Font::plain).withTypefaceStyle ("Regular"));
    l.setEditable (false, false, false);
    l.setJustificationType (juce::Justification (justification));
    l.setColour (juce::Label::textColourId, colour);
    l.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    l.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    l.setBorderSize ({ 1, 1, 1, 1 });
    // addChildComponent puts the label on top of the existing children without changing its
    // visibility; the next line then decides that from `shown`.
    addChildComponent (l);
    l.setVisible (shown);
    return l;
}

// Works like makeLabel for text buttons: it fills the member, adds the button on top and returns
// it. No listener or callback is attached here, so a button does nothing until the caller adds
// one.
QuorTextButton& ToneGenPage::makeTextButton (std::unique_ptr<QuorTextButton>& member, const juce::String& name,
                                             const juce::String& text, bool shown)
{
    member = std::make_unique<QuorTextButton> (name);
    member->setComponentID (name);
    member->setButtonText (text);
    addChildComponent (*member);
    member->setVisible (shown);
    return *member;
}

//==============================================================================
void ToneGenPage::createTopRowAndPlayArea()
{
    tempoFlasher = std::make_unique<TempoFlasher> (context);
    tempoFlasher->setComponentID ("tempoFlasher");
    addAndMakeVisible (*tempoFlasher);

    makeLabel (topTemperamentLabel, "topTemperamentLabel", juce::translate ("Equal Temperament"), 15, 36, juce::Colour (0xffb5b5b5));

    playArea = std::make_unique<juce::Component> ("playArea");
    playArea->setComponentID ("playArea");
    // Neither this component nor any child of it takes the mouse, so presses land on whatever lies
    // beneath the area.
    playArea->setInterceptsMouseClicks (false, false);
    addChildComponent (*playArea);

    toneWheel = std::make_unique<ToneWheel> (context);
    toneWheel->setComponentID ("toneWheel");
    toneWheel->addListener (this);
    addAndMakeVisible (*toneWheel);

    toneGridView = std::make_unique<ToneGridView> (context);
    toneGridView->setComponentID ("toneGridView");
    addAndMakeVisible (*toneGridView);

    // On a page that is not the full one metronomeToggleButton stays null. Code that touches it
    // has to test isFullPage first, as updateTopRowLabels does.
    if (isFullPage)
    {
        auto& m = makeTextButton (metronomeToggleButton, juce::translate ("Metronome Toggle"), {});
        // The name passed above is translated and therefore changes with the language. Setting the
        // ID again gives lookups by ID a fixed key; the other buttons with translated names do the
        // same.
        m.setComponentID ("metronomeToggleButton");
        m.addListener (this);
        m.setColour (juce::TextButton::buttonOnColourId, rgba (0.1f, 0.4f, 0.6f, 0.9f));
        m.setShapeStyle (2);
        // The click is delivered on release, unlike the octave buttons, which act on the press.
        m.setTriggeredOnMouseDown (false);
    }

    makeLabel (tempoLabel, "120 BPM", "120 BPM", 16, 10, juce::Colour (0xffdcdc87));
    tempoLabel->setComponentID ("tempoLabel");
    makeLabel (metroStaticLabel, "metroStaticLabel", juce::translate ("Metronome"), 15, 36, juce::Colour (0xffe4e4e4));

    // temperamentButton is null unless this is the full page, the same rule as for the metronome
    // button.
    if (isFullPage)
    {
        auto& t = makeTextButton (temperamentButton, "temperamentButton", {});
        t.setColour (juce::TextButton::buttonOnColourId, rgba (0.6f, 0.3f, 0.0f, 1.0f));
        t.setShapeStyle (1);
        // A plain press has two possible meanings, chosen by tap_switch_temperament: switch the
        // temperament at once, or open the callout for key and temperament. A callout that is
        // already open blocks both, so a second one can't be stacked on it.
        t.onPrimaryClick = [this]
        {
            if (activeCallOut != nullptr)
                return;

            auto& config = context.config();
            // The first press is spent on the tip: the flag is set and the function returns before
            // either action. From the second press on, the button does its normal work.
            if (! config.shown_temp_tip)
            {
                if (auto* bridge = context.controller())
                    bridge->showBubbleMessage (juce::translate ("This button toggles between Equal temperament and an alternative temperament. To choose the alternative temperament and key press and hold the button. Also, set the root key double-tapping the note on the pitch wheel."),
                                               20000, 100);
                config.shown_temp_tip = true;
                return;
            }

            if (config.tap_switch_temperament) toggleTemperament();
            else                               showKeyTemperamentCallout();
        };
        // The long press and the right click share one handler, which does the opposite of the
        // plain press. With tap_switch_temperament on, a tap toggles and a hold opens the callout;
        // with it off, a tap opens the callout and a hold toggles. Both actions therefore stay
        // reachable under either setting.
        t.onLongPress = t.onRightClick = [this]
        {
            if (activeCallOut != nullptr)
                return;
            if (context.config().tap_switch_temperament) showKeyTemperamentCallout();
            else                                                        toggleTemperament();
        };
    }

    // This label and the next are created after the temperament button, so they lie above it.
    // Letting the mouse through means that a press on the text still reaches the button where they
    // overlap.
    makeLabel (temperamentLabel, "temperamentLabel", juce::translate ("Equal"), 17, 36, juce::Colour (0xffdcdc87)).setInterceptsMouseClicks (false, false);
    makeLabel (temperamentStaticLabel, "temperamentStaticLabel", juce::translate ("Temperament"), 15, 36, juce::Colour (0xffe4e4e4)).setInterceptsMouseClicks (false, false);

    auto& mode = makeTextButton (modeButton, "modeButton", {});
    mode.addListener (this);
    mode.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff0071a1));
}

//==============================================================================
void ToneGenPage::createToolButtons()
{
    micButton = std::make_unique<QuorDrawableButton> (juce::translate ("Microphone control"), QuorDrawableButton::ImageOnButtonBackground);
    micButton->setComponentID ("micButton");
    setImages (*micButton, "input_control_png", "input_control_active_png");
    micButton->addListener (this);
    micButton->setColour (juce::TextButton::buttonOnColourId, rgba (0.83f, 0.84f, 0.72f, 0.9f));
    micButton->setColour (juce::DrawableButton::backgroundOnColourId, rgba (0.83f, 0.84f, 0.72f, 0.9f));
    // The button flips its own toggle state on a click, before the page is told.
    // updateSettingsLabels later overwrites that state with what the drone follower reports, and
    // updateDroneToggles reads it to show or hide the interval group.
    micButton->setClickingTogglesState (true);
    micButton->setForegroundImageRatio (0.75f);
    addAndMakeVisible (*micButton);

    scrollLockButton = std::make_unique<QuorDrawableButton> (juce::translate ("Scroll Lock Toggle"), QuorDrawableButton::ImageOnButtonBackground);
    scrollLockButton->setComponentID ("scrollLockButton");
    // The picture shows the state itself: unlocked while the toggle is off, locked while it is on.
    // Which config flag stands behind the toggle depends on the play type, see
    // updateSettingsLabels.
    setImages (*scrollLockButton, "scroll_unlocked_png", "scroll_locked_png");
    scrollLockButton->addListener (this);
    scrollLockButton->setClickingTogglesState (true);
    scrollLockButton->setColour (juce::DrawableButton::backgroundOnColourId, rgba (0.4f, 0.4f, 0.4f, 0.7f));
    addAndMakeVisible (*scrollLockButton);

    exerciseCreatorButton = std::make_unique<QuorDrawableButton> (juce::translate ("Exercise Creator"), QuorDrawableButton::ImageOnButtonBackground);
    exerciseCreatorButton->setComponentID ("exerciseCreatorButton");
    // Both states use the same picture, so the toggled-on state is told apart by the background
    // colour set below. The state is not flipped by a click here; updateSettingsLabels sets it
    // from whether the exercise panel is visible.
    setImages (*exerciseCreatorButton, "aec_icon_png", "aec_icon_png");
    exerciseCreatorButton->addListener (this);
    exerciseCreatorButton->setColour (juce::DrawableButton::backgroundOnColourId, rgba (0.45f, 0.45f, 0.45f, 0.7f));
    addAndMakeVisible (*exerciseCreatorButton);

    liveStatsButton = std::make_unique<QuorDrawableButton> (juce::translate ("Live Note Statistics"), QuorDrawableButton::ImageOnButtonBackground);
    liveStatsButton->setComponentID ("liveStatsButton");
    // The picture is the same on and off, and the button doesn't flip itself. Its toggle state
    // comes from grid_stats_mode in updateSettingsLabels.
    setImages (*liveStatsButton, "pitchcircle_icon_png", "pitchcircle_icon_png");
    liveStatsButton->addListener (this);
    addAndMakeVisible (*liveStatsButton);
}

//==============================================================================
void ToneGenPage::createDroneAndToneToggles()
{
    // Makes the three drone interval buttons, hidden until updateDroneToggles finds the microphone
    // on. Their IDs count from 1 ("interval1" to "interval3"), while the callbacks and the
    // follower use the index from 0.
    for (int i = 0; i < 3; ++i)
    {
        auto& b = makeTextButton (intervalButtons[(size_t) i], "interval" + juce::String (i + 1), {}, false);
        // JUCE's edge flags are 1 for left and 2 for right. The first button joins on its right
        // (2), the middle one on both sides (1 + 2 = 3) and the last on its left (1), so the three
        // draw as one strip.
        b.setConnectedEdges (i == 0 ? 2 : (i == 1 ? 3 : 1));
        b.setCornerRadius (0.0f);
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff822e));
        b.setColour (juce::TextButton::buttonOnColourId, rgba (0.15f, 0.15f, 0.15f, 0.7f));
        b.setColour (juce::ComboBox::outlineColourId, rgba (0.3f, 0.3f, 0.3f, 0.0f));
        // The index is captured by value because the loop variable is gone by the time of a click.
        // The button does not toggle itself, so the new state is worked out here as the opposite
        // of the present one.
        b.onPrimaryClick = [this, i]
        {
            auto* follower = context.follower();
            const bool on = ! intervalButtons[(size_t) i]->getToggleState();
            // Without a follower there is no drone to switch and just the button changes. The
            // state is set without notification, so that no listener takes it for another click.
            if (follower != nullptr)
                follower->setReferenceDroneEnabled (i, on);
            intervalButtons[(size_t) i]->setToggleState (on, juce::dontSendNotification);
        };
        // Holding and right-clicking both open the chooser for this interval, which gives touch
        // and mouse users the same way in.
        b.onLongPress = b.onRightClick = [this, i] { showIntervalChooser (i); };
    }

    auto& hold = makeTextButton (holdFirstButton, "holdFirstButton", juce::translate ("Hold First"));
    hold.addListener (this);
    // Here the button does toggle itself, in contrast to the interval buttons beside it, and the
    // page hears of it as a listener.
    hold.setClickingTogglesState (true);
    hold.setColour (juce::TextButton::buttonOnColourId, rgba (0.15f, 0.15f, 0.15f, 0.7f));
    hold.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff822e));

    // The three labels start hidden. updateDroneToggles shows the interval hint together with the
    // interval buttons; the other two are not part of that group.
    makeLabel (intervalInfoLabel, "intervalinfolabel", juce::translate ("Tap to toggle, hold or right click to edit intervals"), 10, 33, juce::Colour (0x80e4e4e4), false);
    makeLabel (octaveHoldLabel, "octholdlabel", juce::translate ("Hold to shift notes"), 12, 20, juce::Colour (0xa0f4f4c4), false);
    makeLabel (hiddenInfoLabel, "hiddeninfolabel", juce::translate ("Visual tuner is hidden.\nEnable in Settings."), 15, 36, juce::Colour (0x80e4e4e4), false);

    auto& follow = makeTextButton (keyFollowButton, juce::translate ("Key Follow"), "Key\nFollow", false);
    follow.setComponentID ("keyFollowButton");
    follow.addListener (this);
    // A component refers to its look-and-feel without owning it, so bigTextLnf13 and its larger
    // siblings must outlive the buttons that use them.
    follow.setLookAndFeel (&bigTextLnf13);
    follow.setShapeStyle (3);
    follow.setClickingTogglesState (true);
    follow.setColour (juce::TextButton::buttonOnColourId, rgba (0.15f, 0.15f, 0.15f, 0.8f));
    follow.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff822e));

    auto& vib = makeTextButton (vibratoButton, juce::translate ("Vibrato Toggle"), juce::translate ("VIB"), false);
    vib.setComponentID ("vibratoButton");
    vib.setLookAndFeel (&bigTextLnf13);
    vib.setColour (juce::TextButton::buttonOnColourId, rgba (0.35f, 0.35f, 0.35f, 0.8f));
    vib.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff2eff2e));
    // The toggle is flipped by hand and the setting goes to the config first, then to the synth
    // engine if there is one. With no engine the choice is still kept in the config, from where
    // updateDroneToggles restores the button state.
    vib.onPrimaryClick = [this]
    {
        const bool on = ! vibratoButton->getToggleState();
        vibratoButton->setToggleState (on, juce::dontSendNotification);
        auto* state = &context.shared();
        state->config.autovib_enabled = on;
        if (state->synthEngine != nullptr)
            state->synthEngine->setAutoVibratoEnabled (on);
    };
    vib.onLongPress = vib.onRightClick = [this] { showVibratoOptions(); };
}

//==============================================================================
void ToneGenPage::createStatsBox()
{
    // "Wind" and "Wide" are starting texts; updateModeCaptions replaces them from the config. Both
    // labels let the mouse through, so they can lie over a button without blocking it.
    makeLabel (skillLabel, "skillStaticLabel", juce::translate ("Wind"), 16, 36, juce::Colour (0xff64c2ed)).setInterceptsMouseClicks (false, false);
    makeLabel (rangeLabel, "skillStaticLabel", juce::translate ("Wide"), 16, 36, juce::Colour (0xff39ff82)).setInterceptsMouseClicks (false, false);

    pitchStatsBar = std::make_unique<PitchStatsBar>();
    pitchStatsBar->setComponentID ("pitchStatsBar");
    pitchStatsBar->setInterceptsMouseClicks (false, false);
    // Drawn at 40 percent opacity and closed to the mouse, so the bar stays a faint backdrop that
    // doesn't catch presses.
    pitchStatsBar->setAlpha (0.4f);
    addAndMakeVisible (*pitchStatsBar);

    makeLabel (tapStatsLabel, "tapstats", juce::translate ("Tap for Activity"), 12, 36, juce::Colour (0xffe4e4e4)).setAlpha (0.8f);
    // With alpha 0 the label is invisible even while updateStatsBoxVisibility has its visible flag
    // on. To make it appear, code has to raise the alpha as well as show it.
    makeLabel (totalDurationLabel, "totalDurationLabel", {}, 16, 36, juce::Colour (0xffe4e4e4)).setAlpha (0.0f);
    // The text may be squeezed to 30 percent of its width before it is cut off, which leaves room
    // for long times such as "1h2m5s" in a narrow label. The streak label below does the same,
    // down to 40 percent.
    makeLabel (timeCounterLabel, "timeCounterLabel", {}, 13, 33, juce::Colour (0xaae4e4e4), false).setMinimumHorizontalScale (0.3f);
    makeLabel (streakDaysLabel, "streakdayslabel", {}, 13, 33, juce::Colour (0xaae4e4e4), false).setMinimumHorizontalScale (0.4f);
    streakImage = std::make_unique<juce::ImageComponent> ("streakImage");
    streakImage->setComponentID ("streakImage");
    streakImage->setImage (EmbeddedPictures::get ("lightning_color_png"), juce::RectanglePlacement::centred);
    streakImage->setInterceptsMouseClicks (false, false);
    // Hidden at first, like the time and streak labels; updateStatsBoxVisibility switches the
    // three together.
    addChildComponent (*streakImage);
}

//==============================================================================
void ToneGenPage::createOctaveControlsAndReadouts()
{
    auto& down = makeTextButton (octaveDownButton, juce::translate ("Octave Down"), "-");
    down.setComponentID ("octaveDownButton");
    auto& up = makeTextButton (octaveUpButton, juce::translate ("Octave Up"), "+");
    up.setComponentID ("octaveUpButton");
    // The two signs use different look-and-feels, so this pair can't be set in the shared loop
    // below. The same goes for the shape styles.
    down.setLookAndFeel (&bigTextLnf40);
    up.setLookAndFeel (&bigTextLnf30);
    down.setShapeStyle (6);
    up.setShapeStyle (5);
    for (auto* b : { &down, &up })
    {
        b->addListener (this);
        // Button colour and outline are both transparent, so the normal state paints no box of its
        // own and what lies underneath shows through.
        b->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        b->setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
        // Acts when the button goes down rather than on release, so the octave changes without
        // waiting for the finger to lift.
        b->setTriggeredOnMouseDown (true);
    }

    pitchTargetView = std::make_unique<PitchTargetView> (context);
    pitchTargetView->setComponentID ("pitchTargetView");
    pitchTargetView->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*pitchTargetView);

    // Unlike the target view before it, this bar keeps its mouse handling and can react to
    // presses.
    pitchTunerBar = std::make_unique<PitchTunerBar> (context);
    pitchTunerBar->setComponentID ("pitchTunerBar");
    addAndMakeVisible (*pitchTunerBar);

    // Large readouts start empty. The name and the sharp or flat sign may shrink to 20 percent of
    // their width, so a long note name is squeezed before it is cut off.
    makeLabel (noteNameLabel, "noteNameLabel", {}, 94, 34, juce::Colours::white).setMinimumHorizontalScale (0.2f);
    makeLabel (sharpFlatLabel, "sharpFlatLabel", {}, 50, 33, juce::Colours::white).setMinimumHorizontalScale (0.2f);
    makeLabel (octaveNumLabel, "octaveNumLabel", {}, 50, 33, juce::Colours::white);
    makeLabel (centsOffsetLabel, "centsOffsetLabel", {}, 36, 34, juce::Colours::white);
    makeLabel (centsStaticLabel, "centsStaticLabel", juce::translate ("cents"), 20, 10, juce::Colour (0xffb5b5b5));
    makeLabel (equalCentsOffsetLabel, "equalCentsOffsetLabel", {}, 14, 34, juce::Colour (0xffdddddd));
    makeLabel (octaveStaticLabel, "octaveStaticLabel", juce::translate ("Octave"), 18, 36, juce::Colour (0xffdddddd));
    makeLabel (minusLabelStatic, "minusLabelStatic", "-", 60, 36, juce::Colour (0xffdddddd), false);
    makeLabel (plusLabelStatic, "plusLabelStatic", "+", 40, 36, juce::Colour (0xffdddddd), false);

    for (auto* l : { noteNameLabel.get(), sharpFlatLabel.get(), octaveNumLabel.get(), centsOffsetLabel.get(), centsStaticLabel.get(),
                     equalCentsOffsetLabel.get(), octaveStaticLabel.get(), minusLabelStatic.get(), plusLabelStatic.get() })
    {
        // Components with an explicit focus order come before those without one, so keyboard and
        // screen reader navigation meets the readouts first. All of them share the value 1, and
        // their position decides among them. hertzLabel joins the group in createInfoLabels.
        l->setExplicitFocusOrder (1);
        if (l != noteNameLabel.get())
            l->setInterceptsMouseClicks (false, false);
    }
    // The note name takes the press that sounds its tone; the page handles it.
    noteNameLabel->setInterceptsMouseClicks (false, false);
}

//==============================================================================
void ToneGenPage::createSoundChoosers()
{
    auto& sustain = makeTextButton (sustainButton, juce::translate ("Sustain"), {});
    sustain.setComponentID ("sustainButton");
    sustain.setShapeStyle (12);
    auto& sus = makeTextButton (susButton, juce::translate ("Sustain"), juce::translate ("SUS"));
    sus.setComponentID ("susButton");
    sus.setShapeStyle (0);
    // The two buttons stand for one sustain state. A click flips just the one that was pressed;
    // updateSustainToggles then sets both from the tone slots, which brings them back in step.
    for (auto* b : { &sustain, &sus })
    {
        b->addListener (this);
        b->setClickingTogglesState (true);
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff333333));
        b->setColour (juce::TextButton::buttonOnColourId, rgba (0.83f, 0.84f, 0.72f, 0.9f));
    }

    auto& chord = makeTextButton (chordHoldButton, juce::translate ("Chord\nHold"), juce::translate ("Chord\nHold"));
    chord.setComponentID ("chordHoldButton");
    chord.addListener (this);
    chord.setLookAndFeel (&bigTextLnf13);
    chord.setShapeStyle (0);
    // Toggles itself on a click. It is visible just with the keyboard play type while sustain is
    // on, and its state is restored from piano_sustain_mode, both in updateSustainToggles.
    chord.setClickingTogglesState (true);
    chord.setColour (juce::TextButton::buttonOnColourId, rgba (0.73f, 0.74f, 0.82f, 0.5f));

    makeLabel (sustainStaticLabel, "sustainStaticLabel", juce::translate ("Sustain"), 18, 36, juce::Colour (0xffdddddd)).setInterceptsMouseClicks (false, false);
    // The "4" is a starting text; updateKeyAndReferenceLabels writes the page's real octave over
    // it.
    makeLabel (octaveButtonNumLabel, "octaveButtonNumLabel", "4", 32, 36, juce::Colour (0xffeaedc4)).setInterceptsMouseClicks (false, false);
    octaveStaticLabel->setInterceptsMouseClicks (false, false);

    auto& instrument = makeTextButton (chooseInstrumentButton, juce::translate ("Choose Instrument"), {});
    instrument.setComponentID ("chooseInstrumentButton");
    // Edge flag 2 joins this button on its right, and the transposition button below uses 1 to
    // join on its left, so the two can be drawn as one pair.
    instrument.setConnectedEdges (2);
    instrument.addListener (this);
    makeLabel (instrumentStaticLabel, "Choose Instrument", juce::translate ("Sound"), 14, 36, juce::Colour (0xaadddddd)).setInterceptsMouseClicks (false, false);
    // The label was made with the name "Choose Instrument", which makeLabel also used as its ID;
    // this puts back an ID of its own.
    instrumentStaticLabel->setComponentID ("instrumentStaticLabel");
    // The patch name is a starting text, replaced by updateInstrumentLabel. Like the captions
    // around it, the label ignores the mouse, so a press goes to the button underneath.
    makeLabel (instrumentLabel, "instrumentLabel", "Bass Clarinet", 16, 36, juce::Colour (0xfff3f3d0)).setInterceptsMouseClicks (false, false);

    auto& transpose = makeTextButton (transpositionButton, juce::translate ("Transposition"), {});
    transpose.setComponentID ("transpositionButton");
    transpose.setConnectedEdges (1);
    transpose.addListener (this);
    makeLabel (transpositionStaticLabel, "transpositionStaticLabel", juce::translate ("Transposition"), 14, 36, juce::Colour (0xaadddddd)).setInterceptsMouseClicks (false, false);
    // "C (+0)" is shown until the first refresh. updateTranspositionCaptions writes a plus sign
    // just for 1 and above, so a transposition of zero then reads "(0)".
    makeLabel (transposeLabel, "transposeLabel", "C (+0)", 18, 36, juce::Colour (0xfff3f3d0)).setInterceptsMouseClicks (false, false);
    makeLabel (transposeInfoLabel, "transposeInfoLabel", "Transpose: C", 18, 34, juce::Colour (0xffb5b5b5)).setInterceptsMouseClicks (false, false);

    auto& tuning = makeTextButton (chooseStringTuningButton, juce::translate ("Choose String Tuning"), {});
    tuning.setComponentID ("chooseStringTuningButton");
    tuning.setConnectedEdges (2);
    tuning.addListener (this);
    makeLabel (tuningStaticLabel, "tuningStaticLabel", juce::translate ("String Tuning"), 14, 36, juce::Colour (0xaadddddd)).setInterceptsMouseClicks (false, false);
    makeLabel (tuningLabel, "tuningLabel", "Guitar - Standard", 16, 36, juce::Colour (0xfff3f3d0)).setInterceptsMouseClicks (false, false);
}

//==============================================================================
void ToneGenPage::createInfoLabels()
{
    makeLabel (keyNoteLabel, "keyNoteLabel", "C", 15, 33, juce::Colour (0xffe4e4e4));
    makeLabel (aRefLabel, "aRefLabel", "A = 440.0Hz", 14, 34, juce::Colour (0xffb5b5b5));
    makeLabel (hertzLabel, "hertzLabel", {}, 20, 34, juce::Colour (0xffb8b99b));
    hertzLabel->setExplicitFocusOrder (1);
    // The place of this call matters for the stacking: the children it adds lie above the key,
    // reference and hertz labels but below the two labels that follow.
    createTouchChildren();
    makeLabel (topInfoLabel, "topInfoLabel", juce::translate ("Double-tap to pick key"), 14, 36, juce::Colour (0xffffce6b));
    makeLabel (recordingInfoLabel, "recordingInfoLabel", juce::translate ("Recording"), 14, 36, juce::Colour (0xffed8080));

    // Opens the info labels to the mouse in one go, including labels made in the top row, drone
    // and stats steps. Those steps must have run before, because the pointers are dereferenced
    // unchecked.
    for (auto* l : { keyNoteLabel.get(), aRefLabel.get(), hertzLabel.get(), topInfoLabel.get(), recordingInfoLabel.get(),
                     tempoLabel.get(), metroStaticLabel.get(), topTemperamentLabel.get(), tapStatsLabel.get(),
                     totalDurationLabel.get(), timeCounterLabel.get(), streakDaysLabel.get(), intervalInfoLabel.get(),
                     octaveHoldLabel.get(), hiddenInfoLabel.get() })
        l->setInterceptsMouseClicks (false, false);
}

//==============================================================================
void ToneGenPage::createPlayingControls()
{
    targetTunerButton = std::make_unique<QuorDrawableButton> (juce::translate ("Target Tuner"), QuorDrawableButton::ImageOnButtonBackground);
    targetTunerButton->setComponentID ("targetTunerButton");
    setImages (*targetTunerButton, "target_tuner_mono_icon_png", nullptr);
    targetTunerButton->addListener (this);
    targetTunerButton->setForegroundImageRatio (1.0f);
    // Starts hidden; updateSettingsLabels shows it for the strings play type.
    addChildComponent (*targetTunerButton);

    // Made for the full page alone, so keyboardOptionsButton has to be checked before use
    // elsewhere.
    if (isFullPage)
    {
        keyboardOptionsButton = std::make_unique<QuorDrawableButton> ("keyopt", QuorDrawableButton::ImageFitted);
        keyboardOptionsButton->setComponentID ("keyboardOptionsButton");
        setImages (*keyboardOptionsButton, "gearwhite120_png", nullptr);
        keyboardOptionsButton->addListener (this);
        keyboardOptionsButton->setForegroundImageRatio (0.65f);
        keyboardOptionsButton->setAlpha (0.4f);
        // The button's name is the short "keyopt", so the title supplies the readable text that
        // accessibility clients announce.
        keyboardOptionsButton->setTitle (juce::translate ("Keyboard Options"));
        addAndMakeVisible (*keyboardOptionsButton);
    }

    // Makes the four quick transpose buttons without text; updateQuickTransposeButtons fills in
    // the note names. The list is appended to and not cleared first, so this step is meant to run
    // once per page.
    for (int i = 0; i < 4; ++i)
    {
        auto b = std::make_unique<QuorTextButton> (juce::String());
        b->setComponentID ("quickTranspose" + juce::String (i));
        b->setLookAndFeel (&bigTextLnf20);
        b->setColour (juce::TextButton::buttonOnColourId, rgba (0.1f, 0.2f, 0.4f, 1.0f));
        b->onPrimaryClick = [this, i] { selectQuickTranspose (i); };
        addChildComponent (*b);
        // The button is already a child of the page when its ownership moves into the list. Moving
        // the unique_ptr leaves the button at the same address, so the parent's pointer stays
        // valid.
        quickTransposeButtons.push_back (std::move (b));
    }

    // keyboardState is dereferenced here, so it has to exist before the children are created.
    pianoKeyboard = std::make_unique<CustomPianoKeyboardWrapper> (context, *keyboardState, juce::KeyboardComponentBase::horizontalKeyboard);
    pianoKeyboard->setComponentID ("pianoKeyboard");
    addAndMakeVisible (*pianoKeyboard);
    // The octave buttons were made in an earlier step, so the new keyboard would cover them where
    // they overlap. They are raised above it; `false` keeps them from taking the keyboard focus.
    octaveDownButton->toFront (false);
    octaveUpButton->toFront (false);

    keyStringGrid = std::make_unique<KeyStringGrid>();
    keyStringGrid->setComponentID ("keyStringGrid");
    keyStringGrid->addListener (this);
    // Added after the octave buttons were raised, so the grid lies above them as well as above the
    // piano keyboard.
    addAndMakeVisible (*keyStringGrid);

    // Listening drones sound best over headphones: said beside the interval buttons.
    recommendedImage = std::make_unique<juce::ImageComponent> ("recommendedImage");
    recommendedImage->setComponentID ("recommendedImage");
    recommendedImage->setImage (EmbeddedPictures::get ("headphone_icon_white_png"), juce::RectanglePlacement::centred);
    recommendedImage->setInterceptsMouseClicks (false, false);
    // Hidden until the microphone is on: updateDroneToggles shows the picture and its label with
    // the interval buttons.
    addChildComponent (*recommendedImage);
    makeLabel (recommendedLabel, "recommendedLabel", juce::translate ("recommended"), 12, 1, juce::Colours::white, false);
    recommendedLabel->setInterceptsMouseClicks (false, false);

    // Over the keyboard's upper edge while it shows; presses go through to the keys.
    makeLabel (keyDragLabel, "keydraglabel", juce::translate ("Drag left/right for key position\nDrag up/down for key size"),
               12, 36, juce::Colour (0xf0ffff80), false);
    // The first byte of the colour is its alpha: 0x90 is 144 of 255, about 56 percent, so the keys
    // remain visible through the label's background.
    keyDragLabel->setColour (juce::Label::backgroundColourId, juce::Colour (0x90444444));
    keyDragLabel->setInterceptsMouseClicks (false, false);
}
