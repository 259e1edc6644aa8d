#include "pages/tonegen/ToneGenPage.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/SynthEngine.h"
#include "pages/tonegen/CustomPianoKeyboardWrapper.h"
#include "pages/tonegen/InstrumentChooser.h"
#include "pages/tonegen/KeyTemperamentNavView.h"
#include "pages/tonegen/KeyboardOptionsViewNav.h"
#include "pages/tonegen/VibratoOptionsViewNav.h"
#include "pages/tonegen/KeyStringGrid.h"
#include "pages/tonegen/ToneGridView.h"
#include "pages/tonegen/ToneWheel.h"
#include "pages/metronome/TempoFlasher.h"
#include "pages/common/StringTuningChooser.h"
#include "pages/common/TransposeChooser.h"
#include "widgets/QuorCallOutBox.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/GenericItemChooser.h"
#include "widgets/ModeRangeView.h"

namespace
{
    void setImages (QuorDrawableButton& b, const char* normal, const char* on)
    {
        auto n = EmbeddedPictures::getDrawable (normal);
        auto o = on != nullptr ? EmbeddedPictures::getDrawable (on) : nullptr;
        b.setImages (n.get(), nullptr, nullptr, nullptr, o.get());
    }
}

//==============================================================================
ToneGenPage::ToneGenPage (int type, bool tunerDisplay, bool fullPage)
    : showTunerDisplay (tunerDisplay), isFullPage (fullPage), playType (juce::jlimit (0, 3, type))
{
    isMainComponent = false;
    setName ("toneGenPage");
    setComponentID ("toneGenPage");
    setOpaque (true);

    readoutColours = { juce::Colour::fromFloatRGBA (0.0f, 1.0f, 0.2f, 1.0f), juce::Colour (0xffe4e4e4),
                       juce::Colour::fromFloatRGBA (0.0f, 0.1f, 0.0f, 1.0f), juce::Colours::transparentBlack,
                       juce::Colour (0xffe4e4e4), juce::Colour::fromFloatRGBA (1.0f, 0.7f, 0.0f, 1.0f),
                       juce::Colour::fromFloatRGBA (0.4f, 0.4f, 0.4f, 1.0f) };

    keyboardState = std::make_unique<juce::MidiKeyboardState>();
    createChildren();
    keyboardState->addListener (this);

    if (auto* bridge = AppState::getInstance()->actionBridge)
        bridge->getKeyboardState().addListener (this);

    setSize (600, 400);

    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            labelFontHeights.set (label, label->getFont().getHeight());

    // The note name lies over the wheel's centre: the page hears the wheel's presses too.
    for (auto* c : std::initializer_list<juce::Component*> { chooseInstrumentButton.get(), toneWheel.get(), micButton.get(),
                                                              pitchTunerBar.get(), targetTunerButton.get(), keyStringGrid.get(),
                                                              sustainButton.get(), susButton.get() })
        c->addMouseListener (this, false);

    for (auto& b : quickTransposeButtons)
        b->addMouseListener (this, false);

    pitchTargetView->setIdle (true);
    pitchTunerBar->setIdle (true);
    recordingInfoLabel->setVisible (false);
}

ToneGenPage::~ToneGenPage()
{
    stopPageActivity();

    auto* state = AppState::getInstance();

    if (listenersRegistered)
    {
        state->suspendedBroadcaster.removeChangeListener (this);
        state->pitchSettingsBroadcaster.removeChangeListener (this);
        state->metronomeStateBroadcaster.removeChangeListener (this);
    }

    if (auto* bridge = state->actionBridge)
        bridge->getKeyboardState().removeListener (this);

    keyboardState->removeListener (this);
    toneWheel->removeListener (this);
    keyStringGrid->removeListener (this);
    recordPlaySidebar->removeListener (this);
    juce::Desktop::getInstance().getAnimator().cancelAnimation (hintImage.get(), false);
    juce::Desktop::getInstance().getAnimator().cancelAnimation (recHintLabel.get(), false);

    if (activeCallOut != nullptr)
        activeCallOut->dismiss();

    if (keyboardOptionsCallOut != nullptr && keyboardOptionsCallOut->isCurrentlyModal (false))
        keyboardOptionsCallOut->exitModalState (0);
}

//==============================================================================
juce::Label& ToneGenPage::makeLabel (std::unique_ptr<juce::Label>& member, const char* name, const juce::String& text,
                                     float fontHeight, int justification, juce::Colour colour, bool shown)
{
    member = std::make_unique<juce::Label> (name, text);
    auto& l = *member;
    l.setComponentID (name);
    l.setFont (juce::Font (fontHeight, juce::Font::plain).withTypefaceStyle ("Regular"));
    l.setEditable (false, false, false);
    l.setJustificationType (juce::Justification (justification));
    l.setColour (juce::Label::textColourId, colour);
    l.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    l.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    l.setBorderSize ({ 1, 1, 1, 1 });
    addChildComponent (l);
    l.setVisible (shown);
    return l;
}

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

void ToneGenPage::createChildren()
{
    const auto rgba = [] (float r, float g, float b, float a) { return juce::Colour::fromFloatRGBA (r, g, b, a); };

    tempoFlasher = std::make_unique<TempoFlasher> (ViewContext::program());
    tempoFlasher->setComponentID ("tempoFlasher");
    addAndMakeVisible (*tempoFlasher);

    makeLabel (topTemperamentLabel, "topTemperamentLabel", juce::translate ("Equal Temperament"), 15, 36, juce::Colour (0xffb5b5b5));

    playArea = std::make_unique<juce::Component> ("playArea");
    playArea->setComponentID ("playArea");
    playArea->setInterceptsMouseClicks (false, false);
    addChildComponent (*playArea);

    toneWheel = std::make_unique<ToneWheel>();
    toneWheel->setComponentID ("toneWheel");
    toneWheel->addListener (this);
    addAndMakeVisible (*toneWheel);

    toneGridView = std::make_unique<ToneGridView>();
    toneGridView->setComponentID ("toneGridView");
    addAndMakeVisible (*toneGridView);

    if (isFullPage)
    {
        auto& m = makeTextButton (metronomeToggleButton, juce::translate ("Metronome Toggle"), {});
        m.setComponentID ("metronomeToggleButton");
        m.addListener (this);
        m.setColour (juce::TextButton::buttonOnColourId, rgba (0.1f, 0.4f, 0.6f, 0.9f));
        m.setShapeStyle (2);
        m.setTriggeredOnMouseDown (false);
    }

    makeLabel (tempoLabel, "120 BPM", "120 BPM", 16, 10, juce::Colour (0xffdcdc87));
    tempoLabel->setComponentID ("tempoLabel");
    makeLabel (metroStaticLabel, "metroStaticLabel", juce::translate ("Metronome"), 15, 36, juce::Colour (0xffe4e4e4));

    if (isFullPage)
    {
        auto& t = makeTextButton (temperamentButton, "temperamentButton", {});
        t.setColour (juce::TextButton::buttonOnColourId, rgba (0.6f, 0.3f, 0.0f, 1.0f));
        t.setShapeStyle (1);
        t.onPrimaryClick = [this]
        {
            if (activeCallOut != nullptr)
                return;

            auto& config = AppState::getInstance()->config;
            if (! config.shown_temp_tip)
            {
                if (auto* bridge = AppState::getInstance()->actionBridge)
                    bridge->showBubbleMessage (juce::translate ("This button toggles between Equal temperament and an alternative temperament. To choose the alternative temperament and key press and hold the button. Also, set the root key double-tapping the note on the pitch wheel."),
                                               20000, 100);
                config.shown_temp_tip = true;
                return;
            }

            if (config.tap_switch_temperament) toggleTemperament();
            else                               showKeyTemperamentCallout();
        };
        t.onLongPress = t.onRightClick = [this]
        {
            if (activeCallOut != nullptr)
                return;
            if (AppState::getInstance()->config.tap_switch_temperament) showKeyTemperamentCallout();
            else                                                        toggleTemperament();
        };
    }

    makeLabel (temperamentLabel, "temperamentLabel", juce::translate ("Equal"), 17, 36, juce::Colour (0xffdcdc87)).setInterceptsMouseClicks (false, false);
    makeLabel (temperamentStaticLabel, "temperamentStaticLabel", juce::translate ("Temperament"), 15, 36, juce::Colour (0xffe4e4e4)).setInterceptsMouseClicks (false, false);

    auto& mode = makeTextButton (modeButton, "modeButton", {});
    mode.addListener (this);
    mode.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff0071a1));

    micButton = std::make_unique<QuorDrawableButton> (juce::translate ("Microphone control"), QuorDrawableButton::ImageOnButtonBackground);
    micButton->setComponentID ("micButton");
    setImages (*micButton, "input_control_png", "input_control_active_png");
    micButton->addListener (this);
    micButton->setColour (juce::TextButton::buttonOnColourId, rgba (0.83f, 0.84f, 0.72f, 0.9f));
    micButton->setColour (juce::DrawableButton::backgroundOnColourId, rgba (0.83f, 0.84f, 0.72f, 0.9f));
    micButton->setClickingTogglesState (true);
    micButton->setForegroundImageRatio (0.75f);
    addAndMakeVisible (*micButton);

    scrollLockButton = std::make_unique<QuorDrawableButton> (juce::translate ("Scroll Lock Toggle"), QuorDrawableButton::ImageOnButtonBackground);
    scrollLockButton->setComponentID ("scrollLockButton");
    setImages (*scrollLockButton, "scroll_unlocked_png", "scroll_locked_png");
    scrollLockButton->addListener (this);
    scrollLockButton->setClickingTogglesState (true);
    scrollLockButton->setColour (juce::DrawableButton::backgroundOnColourId, rgba (0.4f, 0.4f, 0.4f, 0.7f));
    addAndMakeVisible (*scrollLockButton);

    exerciseCreatorButton = std::make_unique<QuorDrawableButton> (juce::translate ("Exercise Creator"), QuorDrawableButton::ImageOnButtonBackground);
    exerciseCreatorButton->setComponentID ("exerciseCreatorButton");
    setImages (*exerciseCreatorButton, "aec_icon_png", "aec_icon_png");
    exerciseCreatorButton->addListener (this);
    exerciseCreatorButton->setColour (juce::DrawableButton::backgroundOnColourId, rgba (0.45f, 0.45f, 0.45f, 0.7f));
    addAndMakeVisible (*exerciseCreatorButton);

    liveStatsButton = std::make_unique<QuorDrawableButton> (juce::translate ("Live Note Statistics"), QuorDrawableButton::ImageOnButtonBackground);
    liveStatsButton->setComponentID ("liveStatsButton");
    setImages (*liveStatsButton, "pitchcircle_icon_png", "pitchcircle_icon_png");
    liveStatsButton->addListener (this);
    addAndMakeVisible (*liveStatsButton);

    for (int i = 0; i < 3; ++i)
    {
        auto& b = makeTextButton (intervalButtons[(size_t) i], "interval" + juce::String (i + 1), {}, false);
        b.setConnectedEdges (i == 0 ? 2 : (i == 1 ? 3 : 1));
        b.setCornerRadius (0.0f);
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff822e));
        b.setColour (juce::TextButton::buttonOnColourId, rgba (0.15f, 0.15f, 0.15f, 0.7f));
        b.setColour (juce::ComboBox::outlineColourId, rgba (0.3f, 0.3f, 0.3f, 0.0f));
        b.onPrimaryClick = [this, i]
        {
            auto* bridge = AppState::getInstance()->actionBridge;
            const bool on = ! intervalButtons[(size_t) i]->getToggleState();
            if (bridge != nullptr)
                bridge->setReferenceDroneEnabled (i, on);
            intervalButtons[(size_t) i]->setToggleState (on, juce::dontSendNotification);
        };
        b.onLongPress = b.onRightClick = [this, i] { showIntervalChooser (i); };
    }

    auto& hold = makeTextButton (holdFirstButton, "holdFirstButton", juce::translate ("Hold First"));
    hold.addListener (this);
    hold.setClickingTogglesState (true);
    hold.setColour (juce::TextButton::buttonOnColourId, rgba (0.15f, 0.15f, 0.15f, 0.7f));
    hold.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff822e));

    makeLabel (intervalInfoLabel, "intervalinfolabel", juce::translate ("Tap to toggle, hold or right click to edit intervals"), 10, 33, juce::Colour (0x80e4e4e4), false);
    makeLabel (octaveHoldLabel, "octholdlabel", juce::translate ("Hold to shift notes"), 12, 20, juce::Colour (0xa0f4f4c4), false);
    makeLabel (hiddenInfoLabel, "hiddeninfolabel", juce::translate ("Visual tuner is hidden.\nEnable in Settings."), 15, 36, juce::Colour (0x80e4e4e4), false);

    auto& follow = makeTextButton (keyFollowButton, juce::translate ("Key Follow"), "Key\nFollow", false);
    follow.setComponentID ("keyFollowButton");
    follow.addListener (this);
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
    vib.onPrimaryClick = [this]
    {
        const bool on = ! vibratoButton->getToggleState();
        vibratoButton->setToggleState (on, juce::dontSendNotification);
        auto* state = AppState::getInstance();
        state->config.autovib_enabled = on;
        if (state->synthEngine != nullptr)
            state->synthEngine->setAutoVibratoEnabled (on);
    };
    vib.onLongPress = vib.onRightClick = [this] { showVibratoOptions(); };

    makeLabel (skillLabel, "skillStaticLabel", juce::translate ("Wind"), 16, 36, juce::Colour (0xff64c2ed)).setInterceptsMouseClicks (false, false);
    makeLabel (rangeLabel, "skillStaticLabel", juce::translate ("Wide"), 16, 36, juce::Colour (0xff39ff82)).setInterceptsMouseClicks (false, false);

    pitchStatsBar = std::make_unique<PitchStatsBar>();
    pitchStatsBar->setComponentID ("pitchStatsBar");
    pitchStatsBar->setInterceptsMouseClicks (false, false);
    pitchStatsBar->setAlpha (0.4f);
    addAndMakeVisible (*pitchStatsBar);

    makeLabel (tapStatsLabel, "tapstats", juce::translate ("Tap for Activity"), 12, 36, juce::Colour (0xffe4e4e4)).setAlpha (0.8f);
    makeLabel (totalDurationLabel, "totalDurationLabel", {}, 16, 36, juce::Colour (0xffe4e4e4)).setAlpha (0.0f);
    makeLabel (timeCounterLabel, "timeCounterLabel", {}, 13, 33, juce::Colour (0xaae4e4e4), false).setMinimumHorizontalScale (0.3f);
    makeLabel (streakDaysLabel, "streakdayslabel", {}, 13, 33, juce::Colour (0xaae4e4e4), false).setMinimumHorizontalScale (0.4f);
    streakImage = std::make_unique<juce::ImageComponent> ("streakImage");
    streakImage->setComponentID ("streakImage");
    streakImage->setImage (EmbeddedPictures::get ("lightning_color_png"), juce::RectanglePlacement::centred);
    streakImage->setInterceptsMouseClicks (false, false);
    addChildComponent (*streakImage);

    auto& down = makeTextButton (octaveDownButton, juce::translate ("Octave Down"), "-");
    down.setComponentID ("octaveDownButton");
    auto& up = makeTextButton (octaveUpButton, juce::translate ("Octave Up"), "+");
    up.setComponentID ("octaveUpButton");
    down.setLookAndFeel (&bigTextLnf40);
    up.setLookAndFeel (&bigTextLnf30);
    down.setShapeStyle (6);
    up.setShapeStyle (5);
    for (auto* b : { &down, &up })
    {
        b->addListener (this);
        b->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        b->setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
        b->setTriggeredOnMouseDown (true);
    }

    pitchTargetView = std::make_unique<PitchTargetView> (ViewContext::program());
    pitchTargetView->setComponentID ("pitchTargetView");
    pitchTargetView->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*pitchTargetView);

    pitchTunerBar = std::make_unique<PitchTunerBar> (ViewContext::program());
    pitchTunerBar->setComponentID ("pitchTunerBar");
    addAndMakeVisible (*pitchTunerBar);

    makeLabel (noteNameLabel, "noteNameLabel", "C", 94, 34, juce::Colours::white).setMinimumHorizontalScale (0.2f);
    makeLabel (sharpFlatLabel, "sharpFlatLabel", {}, 50, 33, juce::Colours::white).setMinimumHorizontalScale (0.2f);
    makeLabel (octaveNumLabel, "octaveNumLabel", "4", 50, 33, juce::Colours::white);
    makeLabel (centsOffsetLabel, "centsOffsetLabel", "-47.2", 36, 34, juce::Colours::white);
    makeLabel (centsStaticLabel, "centsStaticLabel", juce::translate ("cents"), 20, 10, juce::Colour (0xffb5b5b5));
    makeLabel (equalCentsOffsetLabel, "equalCentsOffsetLabel", "-23.1 cET", 14, 34, juce::Colour (0xffdddddd));
    makeLabel (octaveStaticLabel, "octaveStaticLabel", juce::translate ("Octave"), 18, 36, juce::Colour (0xffdddddd));
    makeLabel (minusLabelStatic, "minusLabelStatic", "-", 60, 36, juce::Colour (0xffdddddd), false);
    makeLabel (plusLabelStatic, "plusLabelStatic", "+", 40, 36, juce::Colour (0xffdddddd), false);

    for (auto* l : { noteNameLabel.get(), sharpFlatLabel.get(), octaveNumLabel.get(), centsOffsetLabel.get(), centsStaticLabel.get(),
                     equalCentsOffsetLabel.get(), octaveStaticLabel.get(), minusLabelStatic.get(), plusLabelStatic.get() })
    {
        l->setExplicitFocusOrder (1);
        if (l != noteNameLabel.get())
            l->setInterceptsMouseClicks (false, false);
    }
    // The note name takes the press that sounds its tone; the page handles it.
    noteNameLabel->setInterceptsMouseClicks (false, false);

    auto& sustain = makeTextButton (sustainButton, juce::translate ("Sustain"), {});
    sustain.setComponentID ("sustainButton");
    sustain.setShapeStyle (12);
    auto& sus = makeTextButton (susButton, juce::translate ("Sustain"), juce::translate ("SUS"));
    sus.setComponentID ("susButton");
    sus.setShapeStyle (0);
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
    chord.setClickingTogglesState (true);
    chord.setColour (juce::TextButton::buttonOnColourId, rgba (0.73f, 0.74f, 0.82f, 0.5f));

    makeLabel (sustainStaticLabel, "sustainStaticLabel", juce::translate ("Sustain"), 18, 36, juce::Colour (0xffdddddd)).setInterceptsMouseClicks (false, false);
    makeLabel (octaveButtonNumLabel, "octaveButtonNumLabel", "4", 32, 36, juce::Colour (0xffeaedc4)).setInterceptsMouseClicks (false, false);
    octaveStaticLabel->setInterceptsMouseClicks (false, false);

    auto& instrument = makeTextButton (chooseInstrumentButton, juce::translate ("Choose Instrument"), {});
    instrument.setComponentID ("chooseInstrumentButton");
    instrument.setConnectedEdges (2);
    instrument.addListener (this);
    makeLabel (instrumentStaticLabel, "Choose Instrument", juce::translate ("Sound"), 14, 36, juce::Colour (0xaadddddd)).setInterceptsMouseClicks (false, false);
    instrumentStaticLabel->setComponentID ("instrumentStaticLabel");
    makeLabel (instrumentLabel, "instrumentLabel", "Bass Clarinet", 16, 36, juce::Colour (0xfff3f3d0)).setInterceptsMouseClicks (false, false);

    auto& transpose = makeTextButton (transpositionButton, juce::translate ("Transposition"), {});
    transpose.setComponentID ("transpositionButton");
    transpose.setConnectedEdges (1);
    transpose.addListener (this);
    makeLabel (transpositionStaticLabel, "transpositionStaticLabel", juce::translate ("Transposition"), 14, 36, juce::Colour (0xaadddddd)).setInterceptsMouseClicks (false, false);
    makeLabel (transposeLabel, "transposeLabel", "C (+0)", 18, 36, juce::Colour (0xfff3f3d0)).setInterceptsMouseClicks (false, false);
    makeLabel (transposeInfoLabel, "transposeInfoLabel", "Transpose: C", 18, 34, juce::Colour (0xffb5b5b5)).setInterceptsMouseClicks (false, false);

    auto& tuning = makeTextButton (chooseStringTuningButton, juce::translate ("Choose String Tuning"), {});
    tuning.setComponentID ("chooseStringTuningButton");
    tuning.setConnectedEdges (2);
    tuning.addListener (this);
    makeLabel (tuningStaticLabel, "tuningStaticLabel", juce::translate ("String Tuning"), 14, 36, juce::Colour (0xaadddddd)).setInterceptsMouseClicks (false, false);
    makeLabel (tuningLabel, "tuningLabel", "Guitar - Standard", 16, 36, juce::Colour (0xfff3f3d0)).setInterceptsMouseClicks (false, false);

    makeLabel (keyNoteLabel, "keyNoteLabel", "C", 15, 33, juce::Colour (0xffe4e4e4));
    makeLabel (aRefLabel, "aRefLabel", "A = 440.0Hz", 14, 34, juce::Colour (0xffb5b5b5));
    makeLabel (hertzLabel, "hertzLabel", "110.0 Hz", 20, 34, juce::Colour (0xffb8b99b));
    hertzLabel->setExplicitFocusOrder (1);
    createTouchChildren();
    makeLabel (topInfoLabel, "topInfoLabel", juce::translate ("Double-tap to pick key"), 14, 36, juce::Colour (0xffffce6b));
    makeLabel (recordingInfoLabel, "recordingInfoLabel", juce::translate ("Recording"), 14, 36, juce::Colour (0xffed8080));

    for (auto* l : { keyNoteLabel.get(), aRefLabel.get(), hertzLabel.get(), topInfoLabel.get(), recordingInfoLabel.get(),
                     tempoLabel.get(), metroStaticLabel.get(), topTemperamentLabel.get(), tapStatsLabel.get(),
                     totalDurationLabel.get(), timeCounterLabel.get(), streakDaysLabel.get(), intervalInfoLabel.get(),
                     octaveHoldLabel.get(), hiddenInfoLabel.get() })
        l->setInterceptsMouseClicks (false, false);

    targetTunerButton = std::make_unique<QuorDrawableButton> (juce::translate ("Target Tuner"), QuorDrawableButton::ImageOnButtonBackground);
    targetTunerButton->setComponentID ("targetTunerButton");
    setImages (*targetTunerButton, "target_tuner_mono_icon_png", nullptr);
    targetTunerButton->addListener (this);
    targetTunerButton->setForegroundImageRatio (1.0f);
    addChildComponent (*targetTunerButton);

    if (isFullPage)
    {
        keyboardOptionsButton = std::make_unique<QuorDrawableButton> ("keyopt", QuorDrawableButton::ImageFitted);
        keyboardOptionsButton->setComponentID ("keyboardOptionsButton");
        setImages (*keyboardOptionsButton, "gearwhite120_png", nullptr);
        keyboardOptionsButton->addListener (this);
        keyboardOptionsButton->setForegroundImageRatio (0.65f);
        keyboardOptionsButton->setAlpha (0.4f);
        keyboardOptionsButton->setTitle (juce::translate ("Keyboard Options"));
        addAndMakeVisible (*keyboardOptionsButton);
    }

    for (int i = 0; i < 4; ++i)
    {
        auto b = std::make_unique<QuorTextButton> (juce::String());
        b->setComponentID ("quickTranspose" + juce::String (i));
        b->setLookAndFeel (&bigTextLnf20);
        b->setColour (juce::TextButton::buttonOnColourId, rgba (0.1f, 0.2f, 0.4f, 1.0f));
        b->onPrimaryClick = [this, i] { selectQuickTranspose (i); };
        addChildComponent (*b);
        quickTransposeButtons.push_back (std::move (b));
    }

    pianoKeyboard = std::make_unique<CustomPianoKeyboardWrapper> (*keyboardState, juce::KeyboardComponentBase::horizontalKeyboard);
    pianoKeyboard->setComponentID ("pianoKeyboard");
    addAndMakeVisible (*pianoKeyboard);
    octaveDownButton->toFront (false);
    octaveUpButton->toFront (false);

    keyStringGrid = std::make_unique<KeyStringGrid>();
    keyStringGrid->setComponentID ("keyStringGrid");
    keyStringGrid->addListener (this);
    addAndMakeVisible (*keyStringGrid);

    // Listening drones sound best over headphones: said beside the interval buttons.
    recommendedImage = std::make_unique<juce::ImageComponent> ("recommendedImage");
    recommendedImage->setComponentID ("recommendedImage");
    recommendedImage->setImage (EmbeddedPictures::get ("headphone_icon_white_png"), juce::RectanglePlacement::centred);
    recommendedImage->setInterceptsMouseClicks (false, false);
    addChildComponent (*recommendedImage);
    makeLabel (recommendedLabel, "recommendedLabel", juce::translate ("recommended"), 12, 1, juce::Colours::white, false);
    recommendedLabel->setInterceptsMouseClicks (false, false);

    // Over the keyboard's upper edge while it shows; presses go through to the keys.
    makeLabel (keyDragLabel, "keydraglabel", juce::translate ("Drag left/right for key position\nDrag up/down for key size"),
               12, 36, juce::Colour (0xf0ffff80), false);
    keyDragLabel->setColour (juce::Label::backgroundColourId, juce::Colour (0x90444444));
    keyDragLabel->setInterceptsMouseClicks (false, false);
}

//==============================================================================
void ToneGenPage::setPlayType (int newPlayType)
{
    playType = juce::jlimit (0, 3, newPlayType);
    layoutDone = false;
    resized();
}

void ToneGenPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void ToneGenPage::parentHierarchyChanged()
{
    visibilityChanged();
}

void ToneGenPage::visibilityChanged()
{
    if (! isShowing())
    {
        if (pageShown)
            stopPageActivity();
        pageShown = false;
        return;
    }

    refreshOnShow();
    updateRecordPlayVisibility();

    if (! pageShown)
        startShowHints();

    pageShown = true;
}

void ToneGenPage::refreshOnShow()
{
    auto* state = AppState::getInstance();
    auto& config = state->config;

    applyDisplayOptions();

    const int r = config.damp_mode == 0 ? config.skill_mode : (config.damp_mode == 2 ? config.skill_mode_voice : config.skill_mode_string);
    const int damping = config.damp_mode == 0 ? config.wind_damp_mode : (config.damp_mode == 2 ? config.voice_damp_mode : config.string_damp_mode);

    pitchTargetView->applyRangeSettings (config, config.damp_mode);
    pitchTunerBar->applyRangeSettings (config, config.damp_mode);
    pitchTargetView->updateDisplayScale();
    pitchTunerBar->updateDisplayScale();

    if (auto* bridge = state->actionBridge)
        bridge->applyTunerInstrumentMode (config.damp_mode, damping, r);

    toneWheel->inTuneCents = ToneReadout::currentInTuneLimit (config);

    if (octaveNeedsInit && state->currentPatch != nullptr)
    {
        octave = juce::jlimit (0, 8, (int) state->currentPatch->default_octave);
        toneWheel->octave = octave;
        octaveNeedsInit = false;
    }

    updateSettingsLabels();

    if (state->metronome != nullptr)
        tempoFlasher->updateFromSettings();

    startTimer (readoutTimer, readoutIntervalMs);
}

void ToneGenPage::stopPageActivity()
{
    stopTimer (readoutTimer);
    stopTimer (playTimer);

    if (tempoFlasher != nullptr)
        tempoFlasher->setActive (false);

    if (micButton != nullptr && micButton->getToggleState())
        micButton->setToggleState (false, juce::sendNotificationSync);
}

void ToneGenPage::timerCallback (int timerId)
{
    if (timerId == playTimer)
    {
        restrikeHeldPads();
        return;
    }

    if (timerId != readoutTimer)
        return;

    updateReadouts();
    shiftHeldOctaveIfDue();
    hideKeyDragHintIfDue();
}

void ToneGenPage::registerListeners()
{
    if (listenersRegistered)
        return;

    auto* state = AppState::getInstance();
    state->suspendedBroadcaster.addChangeListener (this);
    state->pitchSettingsBroadcaster.addChangeListener (this);
    state->metronomeStateBroadcaster.addChangeListener (this);
    listenersRegistered = true;
}

void ToneGenPage::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* state = AppState::getInstance();

    if (source == &state->suspendedBroadcaster)
    {
        // Resuming restarts the readouts only on a page that is really on screen: a page in a
        // hidden tab keeps its visible flag but is not showing.
        if (! state->suspended && isShowing())
            refreshOnShow();
        else
            stopPageActivity();
        return;
    }

    if (auto* patch = state->currentPatch)
    {
        const int lo = octaveOf (toWrittenNote (patch->min_pitch));
        const int hi = octaveOf (toWrittenNote (patch->max_pitch));

        if (octave > hi || octave < lo)
        {
            octave = juce::jlimit (0, 8, (int) patch->default_octave);
            state->config.tone_octave = octave;
            toneWheel->octave = octave;
        }
    }

    updateSettingsLabels();
    applyDisplayOptions();
}

//==============================================================================
void ToneGenPage::applyDisplayOptions()
{
    auto& config = AppState::getInstance()->config;
    recordPlaySidebar->updateButtonStates();
    pitchTargetView->applyRangeSettings (config, config.damp_mode);
    pitchTunerBar->applyRangeSettings (config, config.damp_mode);
    vibratoButton->setVisible (playType == tonePlayWheel);

    if (keyboardOptionsButton != nullptr)
        keyboardOptionsButton->setVisible (playType == tonePlayKeyboard && tallLayout);

    if (isFullPage && temperamentButton != nullptr)
        temperamentButton->setEnabled (true);

    toneGridView->setScrollOnDragAllowed (! config.grid_scroll_lock);
    pianoKeyboard->setDragScrollEnabled (! config.piano_scroll_lock);
    updateStringTuning();
}

void ToneGenPage::applyInstrumentNoteRange()
{
    auto* patch = AppState::getInstance()->currentPatch;
    if (patch == nullptr)
        return;

    const float d = patch->default_octave;

    if (d > -3.0f && d < 10.0f)
    {
        const int lo = octaveOf (toWrittenNote (patch->min_pitch));
        const int hi = octaveOf (toWrittenNote (patch->max_pitch));
        const int target = juce::jmin (hi, juce::jmax ((int) d, lo));

        if (octave < lo || octave > hi)
        {
            octave = juce::jlimit (0, 8, target);
            AppState::getInstance()->config.tone_octave = octave;
            toneWheel->octave = octave;
            updateSettingsLabels();
        }
    }

    const int low = juce::jlimit (0, 127, (int) patch->min_pitch), high = juce::jlimit (0, 127, (int) patch->max_pitch);
    toneGridView->setNoteRange (low, high);
    pianoKeyboard->setKeyRange (low, high);
    const float shown = d > -3.0f && d < 10.0f ? (float) octave : d;
    pianoKeyboard->setLowestVisibleKey ((int) (12.0f * shown));
}

void ToneGenPage::showInstrumentChooser()
{
    auto chooser = std::make_unique<InstrumentChooser>();
    chooser->setSize (280, juce::jmin (getHeight() - 80, 450));
    chooser->refreshInstrumentList();
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser), chooseInstrumentButton->getBounds(), this);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    activeCallOut = &box;
}

void ToneGenPage::setAutoExercisePanelVisible (bool show)
{
    if (! show && exercisePanel == nullptr)
        return;

    if (exercisePanel == nullptr)
    {
        exercisePanel = std::make_unique<juce::Component> ("autoExercisePanel");
        exercisePanel->setComponentID ("autoExercisePanel");
        exercisePanel->setBounds (0, 0, 320, 120);
        addChildComponent (*exercisePanel);
    }

    exercisePanel->setVisible (show);
    updateSettingsLabels();
    resized();
}

//==============================================================================
juce::CallOutBox& ToneGenPage::launchCallOut (std::unique_ptr<juce::Component> content, juce::Component& target)
{
    auto* parent = target.getParentComponent() != nullptr ? target.getParentComponent() : this;
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), target.getBounds(), parent);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    activeCallOut = &box;
    return box;
}

void ToneGenPage::toggleTemperament()
{
    if (temperamentButton == nullptr)
        return;

    const bool on = ! temperamentButton->getToggleState();
    temperamentButton->setToggleState (on, juce::dontSendNotification);

    if (auto* bridge = AppState::getInstance()->actionBridge)
        bridge->setUseCustomTemperament (on);
    else
        AppState::getInstance()->config.use_custom_temperament = on;

    updateSettingsLabels();
}

void ToneGenPage::showKeyTemperamentCallout()
{
    if (temperamentButton == nullptr)
        return;

    auto view = makeKeyTemperamentNavView();
    if (view == nullptr)
        return;

    view->setSize (juce::jmin (getWidth() - 20, 300), juce::jmin (getHeight() - 26, view->getPreferredHeight()));
    launchCallOut (std::move (view), *temperamentButton);
}

void ToneGenPage::showTransposeChooser (juce::Rectangle<int> target, bool consumeDismissClicks)
{
    auto chooser = std::make_unique<TransposeChooser> (ViewContext::program());
    chooser->setSize (300, juce::jmin (getHeight() - 26, 360));
    chooser->updateFromSettings();

    auto& box = QuorCallOutBox::launchAsynchronously (std::move (chooser), target, this, {});
    box.setDismissalMouseClicksAreAlwaysConsumed (consumeDismissClicks);
    activeCallOut = &box;
}

void ToneGenPage::showStringTuningChooser()
{
    const auto& config = AppState::getInstance()->config;
    auto chooser = std::make_unique<StringTuningChooser> (ViewContext::program());
    chooser->setSize (juce::jmin (getWidth() - 16, 320), juce::jmin (getHeight() - 26, 440));
    chooser->selectTuning (config.selected_tuning_group, config.selected_tuning_group_item);

    auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser), chooseStringTuningButton->getBounds(), this);
    activeCallOut = &box;
    orchestralTemperamentHandled = false;
}

void ToneGenPage::showKeyboardOptions (bool show)
{
    if (! show || keyboardOptionsButton == nullptr || (keyboardOptionsCallOut != nullptr && keyboardOptionsCallOut->isVisible()))
    {
        if (keyboardOptionsCallOut != nullptr)
            keyboardOptionsCallOut->dismiss();
        return;
    }

    // The options keep their place (and the page they were left on) from one opening to the next.
    if (keyboardOptionsNav == nullptr)
        keyboardOptionsNav = std::make_unique<KeyboardOptionsViewNav>();

    keyboardOptionsNav->setSize (juce::jmin (getWidth() - 10, 250),
                                 juce::jmin (getHeight() - 24, keyboardOptionsNav->getPreferredHeight()));
    keyboardOptionsNav->setVisible (true);
    const auto target = keyboardOptionsButton->getBounds();
    const auto fitIn = getSafeDisplayArea (*this);
    keyboardOptionsNav->updateHeader();

    if (keyboardOptionsCallOut != nullptr)
        keyboardOptionsCallOut->updatePosition (target, fitIn);
    else
    {
        keyboardOptionsCallOut = std::make_unique<juce::CallOutBox> (*keyboardOptionsNav, target, this);
        keyboardOptionsCallOut->updatePosition (target, fitIn);
    }

    keyboardOptionsCallOut->setVisible (true);
    keyboardOptionsCallOut->enterModalState (true, nullptr, false);
}

void ToneGenPage::showVibratoOptions()
{
    auto view = std::make_unique<VibratoOptionsViewNav>();
    view->setSize (juce::jmin (getWidth() - 20, 300), juce::jmin (getHeight() - 26, view->getPreferredHeight()));
    launchCallOut (std::move (view), *vibratoButton);
}

void ToneGenPage::showIntervalChooser (int drone)
{
    auto chooser = std::make_unique<IntervalChooser>();
    chooser->listeners.add (this);
    chooser->refreshIntervalList();
    chooser->tag = drone;
    chooser->setCurrentInterval ((int) std::nearbyint (ActionBridge::getReferenceDroneInterval (drone)));
    chooser->selectCurrentIntervalRow();
    chooser->setSize (70, 250);
    launchCallOut (std::move (chooser), *intervalButtons[(size_t) juce::jlimit (0, 2, drone)]);
}

void ToneGenPage::intervalChosen (IntervalChooser* chooser, int tag, int semitones)
{
    if (auto* bridge = AppState::getInstance()->actionBridge)
        bridge->setReferenceDroneInterval (tag, (float) semitones);

    if (chooser != nullptr)
        if (auto* box = chooser->findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();

    updateSettingsLabels();
}

void ToneGenPage::buttonClicked (juce::Button* b)
{
    auto* state = AppState::getInstance();
    auto& config = state->config;
    auto* bridge = state->actionBridge;

    if (b == octaveDownButton.get())      changeOctave (-1);
    else if (b == octaveUpButton.get())   changeOctave (1);
    else if (b == sustainButton.get() || b == susButton.get())
    {
        if (bridge != nullptr)
            bridge->setSustain (b->getToggleState());
        updateSettingsLabels();
    }
    else if (b == chordHoldButton.get())
    {
        config.piano_sustain_mode = chordHoldButton->getToggleState() ? 0 : 1;
        updateSettingsLabels();
    }
    else if (b == micButton.get())
    {
        if (bridge != nullptr)
            bridge->setAnalyzeOutput (micButton->getToggleState());
        updateSettingsLabels();
    }
    else if (b == holdFirstButton.get())
    {
        if (bridge != nullptr)
            bridge->holdFirst = holdFirstButton->getToggleState();
    }
    else if (b == keyFollowButton.get())
    {
        config.listen_key_follow = keyFollowButton->getToggleState();
    }
    else if (b == keyboardOptionsButton.get())
    {
        // A second press while the options show closes them.
        if (keyboardOptionsCallOut != nullptr && keyboardOptionsCallOut->isVisible())
            keyboardOptionsCallOut->dismiss();
        else
            showKeyboardOptions (true);
    }
    else if (b == chooseInstrumentButton.get())
    {
        showInstrumentChooser();
    }
    else if (b == transpositionButton.get())
    {
        showTransposeChooser (transpositionButton->getBounds(), false);
    }
    else if (b == chooseStringTuningButton.get())
    {
        showStringTuningChooser();
    }
    else if (b == modeButton.get())
    {
        activeCallOut = &ModeRangeView::launchInCallOut (ViewContext::program(), *modeButton, getHeight());
    }
    else if (b == targetTunerButton.get())
    {
        if (onTargetTunerRequested)
            onTargetTunerRequested();
        updateSettingsLabels();
    }
    else if (b == exerciseCreatorButton.get())
    {
        setAutoExercisePanelVisible (! (exercisePanel != nullptr && exercisePanel->isVisible()));
    }
    else if (b == metronomeToggleButton.get())
    {
        if (! config.shown_met_tip)
        {
            if (bridge != nullptr)
                bridge->showBubbleMessage (juce::translate ("To access a full metronome control panel for easy changes, swipe down from the metronome button or near the top of any page. Swipe back up to dismiss it quickly."),
                                           20000, 100);
            config.shown_met_tip = true;
        }
        else if (bridge != nullptr)
        {
            bridge->setMetronomeRunning (! bridge->isMetronomeRunning(), 0, 0);
            tempoFlasher->updateFromSettings();
        }
        updateSettingsLabels();
    }
    else if (b == scrollLockButton.get())
    {
        if (playType == tonePlayGrid)
        {
            config.grid_scroll_lock = scrollLockButton->getToggleState();
            applyDisplayOptions();
        }
        else
        {
            config.piano_scroll_lock = scrollLockButton->getToggleState();
            pianoKeyboard->setDragScrollEnabled (! config.piano_scroll_lock);
        }
    }
    else if (b == liveStatsButton.get())
    {
        if (toneGridView->isStatsMode() && liveStatsButton->getMillisecondsSinceButtonDown() > 500)
        {
            toneGridView->resetStatistics();
        }
        else
        {
            config.grid_stats_mode = ! config.grid_stats_mode;
            toneGridView->setStatsMode (config.grid_stats_mode);
        }
        liveStatsButton->setToggleState (config.grid_stats_mode, juce::dontSendNotification);
    }
}
