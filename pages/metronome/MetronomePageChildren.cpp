// The metronome page's children, made in named steps.

#include "pages/metronome/MetronomePage.h"

#include "pages/metronome/MetronomeBeatMath.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
// Never returns null, so setPictures can pass the result on untested; JUCE expects a button to
// have a normal picture.
std::unique_ptr<juce::Drawable> picture (const char* resourceName)
{
    if (auto d = EmbeddedPictures::getDrawable (resourceName))
        return d;

    // A picture the program does not carry: a plain disc keeps the button usable.
    auto d = std::make_unique<juce::DrawablePath>();
    // The size of 48 sets only the disc's proportions, as a DrawableButton by default scales its
    // picture to fit.
    juce::Path p;
    p.addEllipse (0, 0, 48, 48);
    d->setPath (p);
    d->setFill (juce::Colours::white.withAlpha (0.6f));
    return d;
}

// The drawables live only until this function returns, which is enough because DrawableButton
// keeps copies of its own.
void setPictures (juce::DrawableButton& b, const char* normal, const char* on = nullptr)
{
    auto n = picture (normal);
    auto o = on != nullptr ? picture (on) : nullptr;
    // The arguments are the normal, over, down, disabled and toggled-on pictures. JUCE falls back
    // to the normal one where null is given, so a button without an "on" picture looks the same in
    // both states apart from its background colour.
    b.setImages (n.get(), nullptr, nullptr, nullptr, o.get());
}

// Gives a label the page's common look. It overwrites the name, text, font and text colour, so a
// caller that wants something different has to set it after this call.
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
// The children are made in the order they lie on the page, bottom first: each step adds
// its children on top of the ones before, and the order is the focus order too.
void MetronomePage::buildChildren()
{
    // Coming first puts the flasher behind all the other children, so they are painted over it.
    buildFlasherAndCaptions();
    buildTempoControls();
    buildVolumeAndChoiceButtons();
    buildTransportAndToggleButtons();
    buildReadouts();
    buildBeatGridAndPresets();
    // Coming last lets the pop-ups and the tap overlay cover the controls built earlier.
    buildTempoPopupsAndTapOverlay();
}

void MetronomePage::buildFlasherAndCaptions()
{
    tempoFlasher.setName ("tempoFlasher");
    addAndMakeVisible (tempoFlasher);

    const auto centredBottom = juce::Justification::centredBottom;
    setUpLabel (meterStaticLabel, "meterStaticLabel", TRANS ("Meter"), 14.0f, centredBottom);
    setUpLabel (subdivStaticLabel, "subdivStaticLabel", TRANS ("Subdivision"), 14.0f, centredBottom);
    setUpLabel (presetStaticLabel, "presetStaticLabel", TRANS ("Presets"), 14.0f, centredBottom);
    setUpLabel (volumeStaticLabel, "volumeStaticLabel", TRANS ("Volume"), 10.0f, juce::Justification::centredTop);
    // presetStaticLabel is left out of this loop because it starts hidden and is added separately
    // below.
    for (auto* l : { &meterStaticLabel, &subdivStaticLabel, &volumeStaticLabel })
        addAndMakeVisible (*l);
    addChildComponent (presetStaticLabel);
    setUpLabel (presetInfoStaticLabel, "presetInfoStaticLabel", TRANS ("Hold or swipe up to set range, double-tap to edit"),
                14.0f, centredBottom);
    // The long hint may be squeezed to 40 percent of its normal width before JUCE cuts it short
    // with an ellipsis.
    presetInfoStaticLabel.setMinimumHorizontalScale (0.4f);
    // The label is both transparent and hidden, so showing it takes a change of alpha as well as
    // of visibility.
    presetInfoStaticLabel.setAlpha (0.0f);
    addChildComponent (presetInfoStaticLabel);
}

void MetronomePage::buildTempoControls()
{
    // Never shown by the page itself; a press on it opens the keypad on its value.
    numericTempoSlider.setRange (10.0, 900.0, 1.0);
    numericTempoSlider.snapToWholeNumbers = true;
    numericTempoSlider.setSliderStyle (juce::Slider::IncDecButtons);
    numericTempoSlider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 250, 40);
    // JUCE does not take ownership of a look-and-feel, so bigTempoLook has to outlive its use by
    // the slider. The same goes for stepLook on the step buttons.
    numericTempoSlider.setLookAndFeel (&bigTempoLook);
    numericTempoSlider.addListener (this);
    // The true asks for events from nested components too. Without it, presses on the slider's own
    // text box and buttons would not reach the page.
    numericTempoSlider.addMouseListener (this, true);
    addChildComponent (numericTempoSlider);

    tapButton.setButtonText (TRANS ("TAP TEMPO"));
    tapButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff0b2e2e));
    tapButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f));
    // The click fires at the press instead of the release, so how long the finger stays down does
    // not shift the tap's timing.
    tapButton.setTriggeredOnMouseDown (true);
    tapButton.addListener (this);
    // The button listener reports clicks alone. The mouse listener adds the release and drag
    // events, which are what a long press has to be judged by.
    tapButton.addMouseListener (this, false);
    addAndMakeVisible (tapButton);

    setUpLabel (tapTempoLongPressLabel, "tapTempoLongPressLabel", TRANS ("Long press for options"), 14.0f,
                juce::Justification::centred);
    // Lets a press on the hint's text fall through to whatever lies beneath it.
    tapTempoLongPressLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (tapTempoLongPressLabel);

    for (auto* b : { &decreaseButton, &increaseButton })
    {
        b->setButtonText (b == &decreaseButton ? "-" : "+");
        b->setLookAndFeel (&stepLook);
        // These two get no button listener in this step, so the page follows them through their
        // raw mouse events.
        b->addMouseListener (this, false);
        addAndMakeVisible (*b);
    }

    tempoLabel.setName ("tempolabel");
    tempoLabel.setFont (juce::Font (32.0f).withTypefaceStyle ("Regular"));
    tempoLabel.setJustificationType (juce::Justification::centred);
    tempoLabel.setColour (juce::Label::backgroundColourId, tempoLabelColour);
    tempoLabel.setColour (juce::Label::outlineColourId, juce::Colour::fromFloatRGBA (0.3f, 0.3f, 0.3f, 0.3f));
    tempoLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    // Lets a long tempo text shrink to 30 percent of its width before it is cut short.
    tempoLabel.setMinimumHorizontalScale (0.3f);
    tempoLabel.addMouseListener (this, false);
    addAndMakeVisible (tempoLabel);
}

void MetronomePage::buildVolumeAndChoiceButtons()
{
    volumeSlider.setName ("Metronome Volume");
    volumeSlider.setRange (-90.0, 6.0, 1.0);
    volumeSlider.setSliderStyle (juce::Slider::LinearBarVertical);
    volumeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // With no text box, the pop-up is the place where the value can be read, both on hovering and
    // while dragging. It is made a child of the page.
    volumeSlider.setPopupDisplayEnabled (true, true, this);
    volumeSlider.setTextValueSuffix (" dB");
    // Puts -8 dB at the middle of the travel, so the upper half covers 14 dB and the lower half 82
    // dB, giving fine control near full volume. The skew is worked out from the current range,
    // about 4.4 for -90 to 6, so setRange has to come first.
    volumeSlider.setSkewFactorFromMidPoint (-8.0);
    volumeSlider.setDoubleClickReturnValue (true, 0.0);
    volumeSlider.setColour (juce::Slider::backgroundColourId, juce::Colour (0x8f3b3535));
    volumeSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xff5b7897));
    volumeSlider.setColour (juce::Slider::trackColourId, juce::Colour (0xff5b7897));
    // Set before the page starts listening and without a notification, so this starting value is
    // not mistaken for a change by the user.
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
}

void MetronomePage::buildTransportAndToggleButtons()
{
    // The stop picture belongs to the toggled-on state. Clicks do not toggle this button by
    // themselves here, so the picture changes when code sets the state, not at the press.
    setPictures (startStopButton, "play_white_png", "stop_white_png");
    startStopButton.setButtonText ("Metronome Toggle");
    startStopButton.setColour (juce::DrawableButton::backgroundColourId, juce::Colour (0xff0b2e2e));
    startStopButton.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f));
    startStopButton.setTriggeredOnMouseDown (true);
    startStopButton.addListener (this);
    addAndMakeVisible (startStopButton);

    setPictures (eighthIsEighthButton, "metro_8this8th2x_png");
    eighthIsEighthButton.setButtonText ("eighth equals eighth");
    // This button and metmodeButton flip their own state on a click. The others in this group are
    // left to have it set by code, as itemChosen does for visualMetButton.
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
    // The untoggled state shows metronome_on_png and the toggled one metronome_off_png, so the
    // toggle state reads the opposite way round from the picture names.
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
    // polyButton acts on the press, while the other six buttons of the loop keep JUCE's default of
    // acting on release.
    polyButton.setTriggeredOnMouseDown (true);

    countInButton.setButtonText ("1-2-\n3-4-");
    countInButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.6f, 0.4f, 0.6f, 0.9f));
    countInButton.setColour (juce::TextButton::buttonColourId, juce::Colour::fromFloatRGBA (0.0f, 0.0f, 0.0f, 0.9f));
    // Clicks arrive through these three callbacks rather than a button listener. A right click and
    // a long press lead to the same options, so they can be reached by mouse or by touch.
    countInButton.onPrimaryClick = [this] { toggleCountIn(); };
    countInButton.onRightClick = [this] { showCountInOptions(); };
    countInButton.onLongPress = [this] { showCountInOptions(); };
    countInButton.addMouseListener (this, false);
    addAndMakeVisible (countInButton);

    setUpLabel (countInHintLabel, {}, TRANS ("Hold for options"), 9.0f, juce::Justification::centredRight);
    // Has to follow setUpLabel, which would otherwise put the common grey back.
    countInHintLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.5f));
    countInHintLabel.setInterceptsMouseClicks (false, false);
    // Added as visible but fully transparent, so the hint takes part in the layout without being
    // seen.
    countInHintLabel.setAlpha (0.0f);
    addAndMakeVisible (countInHintLabel);
}

void MetronomePage::buildReadouts()
{
    for (auto* l : { &barLabel, &elapsedTimeLabel, &tapTempoStatusLabel })
    {
        setUpLabel (*l, {}, {}, 18.0f, juce::Justification::centred);
        // The readouts let the mouse through, so they do not block controls they may overlap.
        l->setInterceptsMouseClicks (false, false);
    }
    // The names are set after the loop, because setUpLabel has just given all three an empty one.
    barLabel.setName ("barLabel");
    elapsedTimeLabel.setName ("elapsedTimeLabel");
    tapTempoStatusLabel.setName ("tapTempoStatusLabel");
    // The text is filled in now while the label stays hidden, so making it visible is enough to
    // show it.
    tapTempoStatusLabel.setText (TRANS ("LOCKED"), juce::dontSendNotification);
    for (auto* l : { &tapTempoStatLabel, &tapTempoStatPercentLabel })
    {
        setUpLabel (*l, l == &tapTempoStatLabel ? "tapTempoStatLabel" : "tapTempoStatPercentLabel", {}, 12.0f,
                    juce::Justification::centredRight);
        l->setInterceptsMouseClicks (false, false);
        // Unlike tapTempoStatusLabel, these two are visible from the start and are kept out of
        // sight by their alpha alone.
        l->setAlpha (0.0f);
        addAndMakeVisible (*l);
    }
    addAndMakeVisible (barLabel);
    addAndMakeVisible (elapsedTimeLabel);
    addChildComponent (tapTempoStatusLabel);

    setUpLabel (modeInfoLabel, "modeInfoLabel", {}, 18.0f, juce::Justification::centred);
    modeInfoLabel.setColour (juce::Label::textColourId, juce::Colour (0xddeeeeee));
    modeInfoLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0x66111111));
    // Hidden and transparent at once, like presetInfoStaticLabel, so both have to change before it
    // can be seen.
    modeInfoLabel.setAlpha (0.0f);
    addChildComponent (modeInfoLabel);

    setUpLabel (timeCounterLabel, "timeCounterLabel", {}, 13.0f, juce::Justification::centredLeft);
    timeCounterLabel.setColour (juce::Label::textColourId, juce::Colour (0xaae4e4e4));
    timeCounterLabel.setMinimumHorizontalScale (0.3f);
    // This readout keeps its mouse clicks, unlike the ones above, and passes them on to the page.
    timeCounterLabel.addMouseListener (this, false);
    addChildComponent (timeCounterLabel);

    tapCircle.setInterceptsMouseClicks (false, false);
    tapCircle.setAlpha (0.0f);
    addAndMakeVisible (tapCircle);
}

void MetronomePage::buildBeatGridAndPresets()
{
    beatGrid.setName ("beatGrid");
    // The page is set as delegate before the pads are made, so anything the grid asks of it during
    // the set-up reaches the page.
    beatGrid.setDelegate (this);
    beatGrid.setNumberOfPads (4);
    beatGrid.updateGrid (true);
    addAndMakeVisible (beatGrid);

    presetsView = makeMetroPresetsViewComponent (context, this);
    presetsView->addListener (this);
    // The same rule as for the call-outs decides which components are let through, so a change to
    // passesMainControls affects both. The lambda holds the page's own pointer and must not be
    // called once the page is gone.
    presetsView->assistantPassThrough = [this] (const juce::Component* c) { return passesMainControls (c); };
    addAndMakeVisible (*presetsView);

    // Shown by the tempo label update while the playing preset's tempo is adjusted.
    masterTempoAdjButton.setColour (juce::TextButton::buttonColourId, juce::Colour::fromFloatRGBA (0.5f, 0.4f, 0.6f, 0.5f));
    masterTempoAdjButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour::fromFloatRGBA (0.5f, 0.4f, 0.6f, 0.9f));
    masterTempoAdjButton.addListener (this);
    addChildComponent (masterTempoAdjButton);
}

void MetronomePage::buildTempoPopupsAndTapOverlay()
{
    // The tap-accuracy pictures: close, slightly off, far off.
    const char* tapNames[] { "VantorMet_green_small_png", "VantorMet_orange_small_png", "VantorMet_red_small_png" };
    // The index runs over tapPictures but also reads tapNames, so the two must stay the same
    // length: 0 is green, 1 orange and 2 red.
    for (size_t i = 0; i < tapPictures.size(); ++i)
    {
        tapPictures[i].setImage (EmbeddedPictures::get (tapNames[i]));
        tapPictures[i].setAlpha (0.0f);
        tapPictures[i].setInterceptsMouseClicks (false, false);
        // A picture can be seen only when its own alpha is raised and tapOverlay, which starts
        // hidden, is made visible.
        tapOverlay.addAndMakeVisible (tapPictures[i]);
    }
    // The tempo pop-ups: hidden until a long press on a tempo control; the page takes their
    // mouse events and drives them.
    tempoSlider.tempoMin = MetronomeBeatMath::minTempo;
    // The upper limit is a literal here, so a change to maxTempo moves the wheel but not this
    // slider, nor the 10 to 900 range of numericTempoSlider.
    tempoSlider.tempoMax = 1000.0;
    tempoWheel.tempoMin = MetronomeBeatMath::minTempo;
    tempoWheel.tempoMax = MetronomeBeatMath::maxTempo;
    for (auto* v : { (juce::Component*) &tempoSlider, (juce::Component*) &tempoWheel })
    {
        // Includes nested components, so a drag that begins on a part inside a pop-up still
        // reaches the page.
        v->addMouseListener (this, true);
        addChildComponent (*v);
    }

    // NEEDS_TRANS only marks the words for translation and leaves them as they are; TRANS looks
    // them up in the loop below. The names, the edges and modeButtons are read by one index and
    // must stay in step.
    const char* modeNames[] { NEEDS_TRANS ("Auto"), NEEDS_TRANS ("Wheel"), NEEDS_TRANS ("Slider") };
    // The joined edges make the three buttons look like one strip: the first is open to the right,
    // the middle on both sides and the last to the left.
    const int edges[] { juce::Button::ConnectedOnRight, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                        juce::Button::ConnectedOnLeft };
    modeRowBackdrop.setFill (juce::Colours::black);
    modeRowBackdrop.setCornerSize ({ 10.0f, 10.0f });
    modeRowBackdrop.setInterceptsMouseClicks (false, false);
    // Added before the buttons so that it lies behind them.
    modeRow.addAndMakeVisible (modeRowBackdrop);
    for (size_t i = 0; i < modeButtons.size(); ++i)
    {
        // The component name stays in English whatever the language, while the tooltip here and
        // the text on the next line are translated.
        modeButtons[i] = std::make_unique<juce::TextButton> (modeNames[i], TRANS (modeNames[i]));
        modeButtons[i]->setButtonText (TRANS (modeNames[i]));
        // Turning one button on turns off the others with the same group number under the same
        // parent, which is modeRow. Clicking the one already on leaves it on. None is selected at
        // this point.
        modeButtons[i]->setRadioGroupId (1);
        modeButtons[i]->setClickingTogglesState (true);
        modeButtons[i]->setConnectedEdges (edges[i]);
        modeButtons[i]->addListener (this);
        modeRow.addAndMakeVisible (*modeButtons[i]);
    }
    addChildComponent (modeRow);

    // The second false shuts out the overlay's children as well, so taps go through to the
    // controls below even while the pictures show.
    tapOverlay.setInterceptsMouseClicks (false, false);
    addChildComponent (tapOverlay);
}
