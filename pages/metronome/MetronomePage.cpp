// The metronome page's children, its teardown and its full refresh from the settings.

#include "pages/metronome/MetronomePage.h"

#include "pages/metronome/MasterTempoAdjustController.h"
#include "pages/metronome/MetroPolyrhythmConfigView.h"

#include "app/ActionBridge.h"
#include "app/ViewContext.h"
#include "app/stats/StatsCalendar.h"
#include "audio/metronome/RhythmVocabulary.h"
#include "audio/metronome/engine/Metronome.h"
#include "pages/metronome/MetronomeBeatMath.h"
#include "pages/metronome/MetroPresetControl.h"
#include "pages/metronome/MetronomeOptionsView.h"
#include "pages/metronome/TapTempoOptionsViewNav.h"
#include "widgets/EmbeddedPictures.h"

#include <cmath>

namespace
{
std::unique_ptr<juce::Drawable> picture (const char* resourceName)
{
    if (auto d = EmbeddedPictures::getDrawable (resourceName))
        return d;

    // A picture the program does not carry: a plain disc keeps the button usable.
    auto d = std::make_unique<juce::DrawablePath>();
    juce::Path p;
    p.addEllipse (0, 0, 48, 48);
    d->setPath (p);
    d->setFill (juce::Colours::white.withAlpha (0.6f));
    return d;
}

void setPictures (juce::DrawableButton& b, const char* normal, const char* on = nullptr)
{
    auto n = picture (normal);
    auto o = on != nullptr ? picture (on) : nullptr;
    b.setImages (n.get(), nullptr, nullptr, nullptr, o.get());
}

void setUpLabel (juce::Label& l, const juce::String& name, const juce::String& text, float height,
                 juce::Justification j)
{
    l.setName (name);
    l.setText (text, juce::dontSendNotification);
    l.setFont (juce::Font (height, juce::Font::plain).withTypefaceStyle ("Regular"));
    l.setJustificationType (j);
    l.setEditable (false);
    l.setColour (juce::Label::textColourId, juce::Colour (0xffb5b5b5));
    l.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    l.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
}
} // namespace

//==============================================================================
MetronomePage::MetronomePage (ViewContext c)
    : context (c),
      tapButton ("TAP TEMPO", {}),
      decreaseButton ("Tempo Decrease"),
      increaseButton ("Tempo Increase"),
      meterButton ("Meter"),
      masterTempoAdjButton ("masterTempoAdj"),
      subdivButton ("Subdivision", juce::DrawableButton::ImageOnButtonBackground),
      startStopButton ("metronomeToggleButton", juce::DrawableButton::ImageOnButtonBackground),
      eighthIsEighthButton ("eighthIsEighthButton", juce::DrawableButton::ImageFitted),
      accentButton ("accentButton", juce::DrawableButton::ImageAboveTextLabel),
      visualMetButton ("visualMetButton", juce::DrawableButton::ImageFitted),
      configMetButton ("configMetButton", juce::DrawableButton::ImageAboveTextLabel),
      soundButton ("soundButton", juce::DrawableButton::ImageAboveTextLabel),
      metmodeButton ("metmodeButton", juce::DrawableButton::ImageOnButtonBackground),
      polyButton ("Polyrhythms", juce::DrawableButton::ImageOnButtonBackground),
      countInButton ("Count-In")
{
    setName ("metronomePage");
    shownBasicMode = settings().use_basic_met;
    bigTempoLook.setDefaultSansSerifTypefaceName (juce::Font::getDefaultSansSerifFontName());
    buildChildren();
    setSize (600, 400);
    lastBeatShown = -2;
    lastBeatPosition = 1000000.0;
    updateLayoutMode();
    hideTapFeedback();
}

void MetronomePage::buildChildren()
{
    tempoFlasher.setName ("tempoFlasher");
    addAndMakeVisible (tempoFlasher);

    const auto centredBottom = juce::Justification::centredBottom;
    setUpLabel (meterStaticLabel, "meterStaticLabel", TRANS ("Meter"), 14.0f, centredBottom);
    setUpLabel (subdivStaticLabel, "subdivStaticLabel", TRANS ("Subdivision"), 14.0f, centredBottom);
    setUpLabel (presetStaticLabel, "presetStaticLabel", TRANS ("Presets"), 14.0f, centredBottom);
    setUpLabel (volumeStaticLabel, "volumeStaticLabel", TRANS ("Volume"), 10.0f, juce::Justification::centredTop);
    for (auto* l : { &meterStaticLabel, &subdivStaticLabel, &volumeStaticLabel })
        addAndMakeVisible (*l);
    addChildComponent (presetStaticLabel);
    setUpLabel (presetInfoStaticLabel, "presetInfoStaticLabel", TRANS ("Hold or swipe up to set range, double-tap to edit"),
                14.0f, centredBottom);
    presetInfoStaticLabel.setMinimumHorizontalScale (0.4f);
    presetInfoStaticLabel.setAlpha (0.0f);
    addChildComponent (presetInfoStaticLabel);

    // Never shown by the page itself; a press on it opens the keypad on its value.
    numericTempoSlider.setRange (10.0, 900.0, 1.0);
    numericTempoSlider.snapToWholeNumbers = true;
    numericTempoSlider.setSliderStyle (juce::Slider::IncDecButtons);
    numericTempoSlider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 250, 40);
    numericTempoSlider.setLookAndFeel (&bigTempoLook);
    numericTempoSlider.addListener (this);
    numericTempoSlider.addMouseListener (this, true);
    addChildComponent (numericTempoSlider);

    tapButton.setButtonText (TRANS ("TAP TEMPO"));
    tapButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff0b2e2e));
    tapButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f));
    tapButton.setTriggeredOnMouseDown (true);
    tapButton.addListener (this);
    tapButton.addMouseListener (this, false);
    addAndMakeVisible (tapButton);

    setUpLabel (tapTempoLongPressLabel, "tapTempoLongPressLabel", TRANS ("Long press for options"), 14.0f,
                juce::Justification::centred);
    tapTempoLongPressLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (tapTempoLongPressLabel);

    for (auto* b : { &decreaseButton, &increaseButton })
    {
        b->setButtonText (b == &decreaseButton ? "-" : "+");
        b->setLookAndFeel (&stepLook);
        b->addMouseListener (this, false);
        addAndMakeVisible (*b);
    }

    tempoLabel.setName ("tempolabel");
    tempoLabel.setFont (juce::Font (32.0f).withTypefaceStyle ("Regular"));
    tempoLabel.setJustificationType (juce::Justification::centred);
    tempoLabel.setColour (juce::Label::backgroundColourId, tempoLabelColour);
    tempoLabel.setColour (juce::Label::outlineColourId, juce::Colour::fromFloatRGBA (0.3f, 0.3f, 0.3f, 0.3f));
    tempoLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    tempoLabel.setMinimumHorizontalScale (0.3f);
    tempoLabel.addMouseListener (this, false);
    addAndMakeVisible (tempoLabel);

    volumeSlider.setName ("Metronome Volume");
    volumeSlider.setRange (-90.0, 6.0, 1.0);
    volumeSlider.setSliderStyle (juce::Slider::LinearBarVertical);
    volumeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    volumeSlider.setPopupDisplayEnabled (true, true, this);
    volumeSlider.setTextValueSuffix (" dB");
    volumeSlider.setSkewFactorFromMidPoint (-8.0);
    volumeSlider.setDoubleClickReturnValue (true, 0.0);
    volumeSlider.setColour (juce::Slider::backgroundColourId, juce::Colour (0x8f3b3535));
    volumeSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xff5b7897));
    volumeSlider.setColour (juce::Slider::trackColourId, juce::Colour (0xff5b7897));
    volumeSlider.setValue (0.0, juce::dontSendNotification);
    volumeSlider.addListener (this);
    addAndMakeVisible (volumeSlider);

    meterButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    meterButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffe9e9e9));
    meterButton.setTriggeredOnMouseDown (true);
    meterButton.addListener (this);
    addAndMakeVisible (meterButton);

    subdivButton.setTriggeredOnMouseDown (true);
    subdivButton.addListener (this);
    addAndMakeVisible (subdivButton);

    setPictures (startStopButton, "play_white_png", "stop_white_png");
    startStopButton.setButtonText ("Metronome Toggle");
    startStopButton.setColour (juce::DrawableButton::backgroundColourId, juce::Colour (0xff0b2e2e));
    startStopButton.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f));
    startStopButton.setTriggeredOnMouseDown (true);
    startStopButton.addListener (this);
    addAndMakeVisible (startStopButton);

    setPictures (eighthIsEighthButton, "metro_8this8th2x_png");
    eighthIsEighthButton.setButtonText ("eighth equals eighth");
    eighthIsEighthButton.setClickingTogglesState (true);
    setPictures (accentButton, "accent_png", "accent_green_png");
    accentButton.setButtonText (TRANS ("Accent"));
    accentButton.setColour (juce::DrawableButton::backgroundOnColourId, accentOnColour);
    setPictures (visualMetButton, "bulb_png", "bulb_lit_png");
    visualMetButton.setButtonText ("Visual Metronome");
    setPictures (configMetButton, "gearwhite120_png");
    configMetButton.setButtonText (TRANS ("Options"));
    setPictures (soundButton, "headphone_icon_white_png");
    soundButton.setButtonText (TRANS ("Sound"));
    soundButton.setForegroundImageRatio (0.5f);
    setPictures (metmodeButton, "metronome_on_png", "metronome_off_png");
    metmodeButton.setClickingTogglesState (true);
    setPictures (polyButton, "metro_plus_icon_png");
    polyButton.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour::fromFloatRGBA (0.2f, 0.4f, 0.6f, 0.7f));
    for (auto* b : { &eighthIsEighthButton, &accentButton, &visualMetButton, &configMetButton, &soundButton,
                     &metmodeButton, &polyButton })
    {
        b->addListener (this);
        addAndMakeVisible (*b);
    }
    polyButton.setTriggeredOnMouseDown (true);

    countInButton.setButtonText ("1-2-\n3-4-");
    countInButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.6f, 0.4f, 0.6f, 0.9f));
    countInButton.setColour (juce::TextButton::buttonColourId, juce::Colour::fromFloatRGBA (0.0f, 0.0f, 0.0f, 0.9f));
    countInButton.onPrimaryClick = [this] { toggleCountIn(); };
    countInButton.onRightClick = [this] { showCountInOptions(); };
    countInButton.onLongPress = [this] { showCountInOptions(); };
    countInButton.addMouseListener (this, false);
    addAndMakeVisible (countInButton);

    setUpLabel (countInHintLabel, {}, TRANS ("Hold for options"), 9.0f, juce::Justification::centredRight);
    countInHintLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.5f));
    countInHintLabel.setInterceptsMouseClicks (false, false);
    countInHintLabel.setAlpha (0.0f);
    addAndMakeVisible (countInHintLabel);

    for (auto* l : { &barLabel, &elapsedTimeLabel, &tapTempoStatusLabel })
    {
        setUpLabel (*l, {}, {}, 18.0f, juce::Justification::centred);
        l->setInterceptsMouseClicks (false, false);
    }
    barLabel.setName ("barLabel");
    elapsedTimeLabel.setName ("elapsedTimeLabel");
    tapTempoStatusLabel.setName ("tapTempoStatusLabel");
    tapTempoStatusLabel.setText (TRANS ("LOCKED"), juce::dontSendNotification);
    for (auto* l : { &tapTempoStatLabel, &tapTempoStatPercentLabel })
    {
        setUpLabel (*l, l == &tapTempoStatLabel ? "tapTempoStatLabel" : "tapTempoStatPercentLabel", {}, 12.0f,
                    juce::Justification::centredRight);
        l->setInterceptsMouseClicks (false, false);
        l->setAlpha (0.0f);
        addAndMakeVisible (*l);
    }
    addAndMakeVisible (barLabel);
    addAndMakeVisible (elapsedTimeLabel);
    addChildComponent (tapTempoStatusLabel);

    setUpLabel (modeInfoLabel, "modeInfoLabel", {}, 18.0f, juce::Justification::centred);
    modeInfoLabel.setColour (juce::Label::textColourId, juce::Colour (0xddeeeeee));
    modeInfoLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0x66111111));
    modeInfoLabel.setAlpha (0.0f);
    addChildComponent (modeInfoLabel);

    setUpLabel (timeCounterLabel, "timeCounterLabel", {}, 13.0f, juce::Justification::centredLeft);
    timeCounterLabel.setColour (juce::Label::textColourId, juce::Colour (0xaae4e4e4));
    timeCounterLabel.setMinimumHorizontalScale (0.3f);
    timeCounterLabel.addMouseListener (this, false);
    addChildComponent (timeCounterLabel);

    tapCircle.setInterceptsMouseClicks (false, false);
    tapCircle.setAlpha (0.0f);
    addAndMakeVisible (tapCircle);

    beatGrid.setName ("beatGrid");
    beatGrid.setDelegate (this);
    beatGrid.setNumberOfPads (4);
    beatGrid.updateGrid (true);
    addAndMakeVisible (beatGrid);

    presetsView = makeMetroPresetsViewComponent (context, this);
    presetsView->addListener (this);
    presetsView->assistantPassThrough = [this] (const juce::Component* c) { return passesMainControls (c); };
    addAndMakeVisible (*presetsView);

    // Shown by the tempo label update while the playing preset's tempo is adjusted.
    masterTempoAdjButton.setColour (juce::TextButton::buttonColourId, juce::Colour::fromFloatRGBA (0.5f, 0.4f, 0.6f, 0.5f));
    masterTempoAdjButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.5f, 0.4f, 0.6f, 0.9f));
    masterTempoAdjButton.addListener (this);
    addChildComponent (masterTempoAdjButton);

    // The tap-accuracy pictures: close, slightly off, far off.
    const char* tapNames[] { "VantorMet_green_small_png", "VantorMet_orange_small_png", "VantorMet_red_small_png" };
    for (size_t i = 0; i < tapPictures.size(); ++i)
    {
        tapPictures[i].setImage (EmbeddedPictures::get (tapNames[i]));
        tapPictures[i].setAlpha (0.0f);
        tapPictures[i].setInterceptsMouseClicks (false, false);
        tapOverlay.addAndMakeVisible (tapPictures[i]);
    }
    // The tempo pop-ups: hidden until a long press on a tempo control; the page takes their
    // mouse events and drives them.
    tempoSlider.tempoMin = MetronomeBeatMath::minTempo;
    tempoSlider.tempoMax = 1000.0;
    tempoWheel.tempoMin = MetronomeBeatMath::minTempo;
    tempoWheel.tempoMax = MetronomeBeatMath::maxTempo;
    for (auto* v : { (juce::Component*) &tempoSlider, (juce::Component*) &tempoWheel })
    {
        v->addMouseListener (this, true);
        addChildComponent (*v);
    }

    const char* modeNames[] { NEEDS_TRANS ("Auto"), NEEDS_TRANS ("Wheel"), NEEDS_TRANS ("Slider") };
    const int edges[] { juce::Button::ConnectedOnRight, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                        juce::Button::ConnectedOnLeft };
    modeRowBackdrop.setFill (juce::Colours::black);
    modeRowBackdrop.setCornerSize ({ 10.0f, 10.0f });
    modeRowBackdrop.setInterceptsMouseClicks (false, false);
    modeRow.addAndMakeVisible (modeRowBackdrop);
    for (size_t i = 0; i < modeButtons.size(); ++i)
    {
        modeButtons[i] = std::make_unique<juce::TextButton> (modeNames[i], TRANS (modeNames[i]));
        modeButtons[i]->setButtonText (TRANS (modeNames[i]));
        modeButtons[i]->setRadioGroupId (1);
        modeButtons[i]->setClickingTogglesState (true);
        modeButtons[i]->setConnectedEdges (edges[i]);
        modeButtons[i]->addListener (this);
        modeRow.addAndMakeVisible (*modeButtons[i]);
    }
    addChildComponent (modeRow);

    tapOverlay.setInterceptsMouseClicks (false, false);
    addChildComponent (tapOverlay);
}

MetronomePage::~MetronomePage()
{
    pauseLiveUpdates();
    stopTimer (repeatStartTimer);
    stopTimer (tempoPopupTimer);
    stopTimer (countInHintTimer);
    stopTimer (timeCounterTimer);
    stopTimer (tapOptionsTimer);
    stopTimer (lockedTimer);
    stopTimer (tapStatsTimer);
    stopTimer (presetHintTimer);
    stopTimer (presetHintEndTimer);

    if (listeningRegistered)
    {
        auto* state = &context.shared();
        state->suspendedBroadcaster.removeChangeListener (this);
        state->metronomeStateBroadcaster.removeChangeListener (this);
        state->tapTempoBroadcaster.removeChangeListener (this);
    }

    tempoEntryValue.removeListener (this);
    if (auto* keypad = keypadCallOut.getComponent())
        delete keypad;

    // The page owns each call-out box and its content: boxes go before what they show.
    numericTempoSlider.getValueObject().removeListener (this);
    for (auto* box : { &meterCallOut, &subdivCallOut, &visualCallOut, &optionsCallOut, &tapOptionsCallOut, &presetModeCallOut,
                       &tempoAdjustCallOut })
        box->reset();
    tempoAdjust = nullptr;
    presetsView->removeListener (this);
    optionsView = nullptr;
    tapOptions = nullptr;

    for (auto* b : { &decreaseButton, &increaseButton })
        b->setLookAndFeel (nullptr);
    numericTempoSlider.setLookAndFeel (nullptr);
}

//==============================================================================
// Refresh

void MetronomePage::updateFromState (bool force)
{
    auto* metronome = engine();
    if (metronome == nullptr)
        return;

    auto& config = settings();
    const auto& group = config.getCurrentMetronomePresetGroup();

    showTempo (metronome->pendingTempo.load());
    updateSubdivisionButton();
    updateMeterButton();
    updateBeatGrid();

    const bool running = bridge() != nullptr && bridge()->isMetronomeRunning();
    if (running != startStopButton.getToggleState() || force)
        startStopButton.setToggleState (running, juce::dontSendNotification);

    volumeSlider.setValue (config.metro_gain > 0.0f ? 20.0 * std::log10 (config.metro_gain) : -90.0,
                           juce::dontSendNotification);
    volumeSlider.setTitle (TRANS ("Metronome Volume") + juce::String (volumeSlider.getValue()) + TRANS ("dB"));

    eighthIsEighthButton.setToggleState (group.eighth_equals_eighth, juce::dontSendNotification);
    metmodeButton.setToggleState (config.use_basic_met, juce::dontSendNotification);
    metmodeButton.setTitle (config.use_basic_met ? TRANS ("Advanced Metronome") : TRANS ("Simple Metronome"));

    visualMetButton.setToggleState (config.metro_visual_beat, juce::dontSendNotification);
    visualMetButton.setColour (juce::DrawableButton::backgroundOnColourId,
                               config.metro_visual_bar ? flashBarsColour : flashBeatsColour);

    countInButton.setToggleState (group.do_countin, juce::dontSendNotification);
    tempoFlasher.updateFromSettings();
    accentButton.setToggleState (group.accent_allowed, juce::dontSendNotification);

    updatePresetCaption();
    if (const bool presetMode = isPresetMode (settings()); presetMode != lastPresetMode)
    {
        lastPresetMode = presetMode;
        if (presetMode)
            showPresetHint();
    }

    // The bar label: transparent while stopped; the bar count while running.
    if (! running)
        barLabel.setAlpha (0.0f);
    else
    {
        const int bar = metronome->barCounter.load();
        if (bar != shownBar)
            barLabel.setText (bar >= 1 ? juce::String (bar) : juce::String(), juce::dontSendNotification);
        barLabel.setAlpha (tapStatsShown ? 0.0f : 1.0f);
        shownBar = bar;
    }
}

double MetronomePage::showTempo (double bpm)
{
    double shown = bpm;
    const double ratio = currentTempoRatio();

    if (isPresetMode (settings()) && std::abs (ratio - 1.0) > 0.00001)
    {
        shown = bpm * ratio;
        const auto text = juce::String::formatted ("%d\n%+d%%", (int) std::nearbyint (bpm),
                                                   (int) std::nearbyint ((ratio - 1.0) * 100.0));
        masterTempoAdjButton.setButtonText (text);
        masterTempoAdjButton.setTitle (text);
        if (! adjustButtonShown)
        {
            masterTempoAdjButton.setVisible (true);
            adjustButtonShown = true;
            resized();
        }
    }
    else if (adjustButtonShown)
    {
        masterTempoAdjButton.setVisible (false);
        adjustButtonShown = false;
        resized();
    }

    tempoLabel.setColour (juce::Label::backgroundColourId, isPresetMode (settings()) ? presetModeTempoColour : tempoLabelColour);
    tempoLabel.setText (juce::String::formatted ("%.4g", shown), juce::dontSendNotification);
    shownTempo = shown;
    return shown;
}

void MetronomePage::updateMeterButton()
{
    auto& config = settings();
    juce::String caption;

    if (auto* vocabulary = context.rhythmVocabulary())
        caption = config.met_use_beats_only ? juce::String (config.met_top_count) + "/" + juce::String (config.met_note_base)
                                            : vocabulary->getMeterCodeName (config.metro_meter_code);

    meterButton.setButtonText (caption);
    meterButton.setTitle (TRANS ("Meter") + caption);

    // The polyrhythm button shows the beat unit and is lit while either polyrhythm is on.
    if (auto* vocabulary = context.rhythmVocabulary())
    {
        auto unit = vocabulary->createMeterUnitImageScaled (MetroPolyrhythmConfigView::beatUnitPictureCode (config), config.metro_beat_scale);
        if (unit.isValid())
        {
            juce::DrawableImage picture;
            picture.setImage (unit);
            polyButton.setImages (&picture);
        }
    }
    polyButton.setToggleState (config.polybeat_enabled || config.polysubdiv_enabled, juce::dontSendNotification);
}

void MetronomePage::updateSubdivisionButton()
{
    auto& config = settings();
    auto* vocabulary = context.rhythmVocabulary();
    if (vocabulary == nullptr)
        return;

    auto image = vocabulary->createSubdivisionImage (config.metro_subdiv_code);
    const auto name = vocabulary->getSubdivisionName (config.metro_subdiv_code);

    // A code without a rhythm picture shows its name instead.
    if (! image.isValid())
    {
        image = juce::Image (juce::Image::ARGB, 160, 88, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (34.0f);
        g.drawFittedText (name, image.getBounds().reduced (4), juce::Justification::centred, 2);
    }

    juce::DrawableImage d;
    d.setImage (image);
    subdivButton.setImages (&d);
    subdivButton.setTitle (TRANS ("Subdivison") + name);
}

void MetronomePage::updatePresetCaption()
{
    const auto& group = MetroPresetControl::currentGroup (context);
    const int index = MetroPresetControl::getCurrentPresetIndex (context);
    juce::String text = TRANS ("Presets") + " - " + group.name + " : ";

    if (juce::isPositiveAndBelow (index, group.getNumPresets()) && group.getPreset (index).name.isNotEmpty())
        text << group.getPreset (index).name;
    else
        text << juce::String (index + 1);

    presetStaticLabel.setText (text, juce::dontSendNotification);
}

void MetronomePage::updateTimeCounter()
{
    const auto hms = [] (double seconds)
    {
        char text[48];
        return juce::String (MetronomeBeatMath::formatHms (seconds, text, (int) sizeof (text)));
    };

    auto* b = bridge();

    // The millisecond clock, kept from going back unless it jumped by more than a second.
    double now = juce::Time::getMillisecondCounter() * 0.001;
    if (now < lastCounterClock && now > lastCounterClock - 1.0)
        now = lastCounterClock;
    lastCounterClock = now;

    if (now <= lastCounterUpdate + 0.5 || b == nullptr || b->getSessionStart() <= 0.0)
        return;

    juce::String text;
    if (b->isTimedEventRunning() && b->getTimedEventDuration() > 0.0)
    {
        const double elapsed = b->getTimedEventElapsed();
        const double remaining = b->getTimedEventDuration() - elapsed;
        text = hms (elapsed);
        if (remaining > 0.0)
            text << " (-" << hms (remaining) << ")";
    }
    else
    {
        text = hms (juce::jmax (0.0, StatsCalendar::now() - b->getSessionStart()));
        if (isShowing())
            b->checkDailyGoal();
    }

    timeCounterLabel.setText (text, juce::dontSendNotification);
    lastCounterUpdate = now;
}

void MetronomePage::updateMetronomeMode()
{
    presetsView->refresh();
    auto& config = settings();
    timeCounterLabel.setVisible (! isPanel && config.show_time_streaks);
    modeInfoLabel.setText (config.use_basic_met ? TRANS ("Simple Metronome") : TRANS ("Advanced Metronome"),
                           juce::dontSendNotification);
}

void MetronomePage::updateBeatGrid()
{
    auto* metronome = engine();
    auto& config = settings();
    const bool running = bridge() != nullptr && bridge()->isMetronomeRunning();

    // A meter change waits for the next bar while running: rebuild once it is in force.
    if (metronome != nullptr && running && ! metronome->applyChangesImmediately
        && metronome->pendingBeatsPerBar.load() != metronome->beatsPerBar.load())
        return;

    int pads = running && metronome != nullptr ? metronome->beatsPerBar.load() : config.metro_meter;
    if (! config.met_use_beats_only && config.metro_meter_code != 0)
        if (! running)
            pads = QuorAudio::RhythmVocabulary::meterCodeBeatCount (config.metro_meter_code);
    if (config.met_use_beats_only && ! running)
        pads = config.met_top_count;

    const int s = config.metro_subdiv_code;
    if (s == 460 || s == 465 || s == 468)
        pads /= 3;
    pads = juce::jlimit (1, 64, pads);

    const int key = pads * 100000 + config.metro_meter_code * 2 + (config.met_use_beats_only ? 1 : 0);
    if (key != gridKey)
    {
        gridKey = key;
        beatGrid.setNumberOfPads (pads);
        if (config.met_use_beats_only)
        {
            int sizes[8] {};
            const int rows = MetronomeBeatMath::countedRows (pads, sizes, 8);
            beatGrid.setNumberOfSegments (rows);
            for (int r = 0; r < rows; ++r)
                beatGrid.setSegmentSize (sizes[r], r);
        }
        else
        {
            beatGrid.setGroupingForMeter (config.metro_meter_code, pads);
        }
        beatGrid.updateGrid (false);
    }

    const auto& group = config.getCurrentMetronomePresetGroup();
    for (int i = 0; i < pads; ++i)
    {
        const auto bit = MetronomeBeatMath::padBit (i);
        beatGrid.setPadOn ((config.mainBeatMask & bit) != 0, i);
        beatGrid.setPadAccent (group.accent_allowed && (config.mainAccentMask & bit) != 0, i);
        beatGrid.refreshPad (i);
    }
    beatGrid.repaint();
}

void MetronomePage::toggleBeat (int pad)
{
    auto& config = settings();
    MetronomeBeatMath::cycleBeat (config.mainBeatMask, config.mainAccentMask, pad);
    applyMainSettings();
    updateBeatGrid();
}

void MetronomePage::applyMainSettings()
{
    if (auto* b = bridge(); b != nullptr && engine() != nullptr)
    {
        b->applyMainMetronomeSettings();
        b->notifyMetronomeStateChanged();
    }
}

void MetronomePage::chooseMeter (int meterCode)
{
    auto& config = settings();

    if (auto* b = bridge(); b != nullptr && engine() != nullptr)
    {
        b->setMeter (meterCode, true, 0.0, 0, false);
        b->notifyMetronomeStateChanged();
    }
    else
    {
        // Without the controller (pictures, tests) only the stored meter changes.
        config.metro_meter_code = meterCode;
        config.met_use_beats_only = false;
        config.metro_meter = QuorAudio::RhythmVocabulary::meterCodeBeatCount (meterCode);
        config.met_note_base = QuorAudio::RhythmVocabulary::getNoteValue (meterCode);
    }

    updateFromState (false);
}

void MetronomePage::chooseSubdivision (int subdivCode)
{
    if (auto* b = bridge(); b != nullptr && engine() != nullptr)
    {
        b->setSubdivisionCode (subdivCode, settings().quantize_metro_changes ? 1 : 0, true);
        b->notifyMetronomeStateChanged();
    }
    else
        settings().metro_subdiv_code = subdivCode;

    updateFromState (false);
}

void MetronomePage::paint (juce::Graphics& g)
{
    g.fillAll (isPanel ? juce::Colour (0xff171717) : juce::Colours::black);
}
