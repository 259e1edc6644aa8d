/*
 * Shows a panel with the system volume, the file playback level and three channel strips, and
 * carries changes between these controls and the sound engines. A strip reports its slider and
 * button events to its owner, which tells the strips apart by pointer and passes the value to the
 * action bridge or the metronome; some values go straight into the configuration, others only when
 * there is no bridge. In the other direction refreshLevels() loads the current values without
 * notifications, so they are not sent back as changes. While the panel is active a timer follows
 * the system volume. Dragging the header to the right, or clicking the handle, asks the owner
 * through onHideRequested to hide the panel.
 */
#include "shell/SwipeOutMixerView.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "shell/SystemVolume.h"
#include "audio/metronome/engine/Metronome.h"
#include "audio/sound/synth/PatchConfig.h"
#include "audio/sound/synth/SynthEngine.h"
#include "widgets/EmbeddedPictures.h"
#include "widgets/QuorDrawableButton.h"
#include "widgets/VisualTouchInterface.h"
#include "audio/pitch/SafeNumber.h"

#include <cmath>

namespace
{
    constexpr int headerHeight = 44;

    // The slider holds a linear gain from 0 to 2, where 1 is unchanged level, and only its text is
    // in decibels. The skew of 0.3 gives quiet levels more travel: gain 1 sits at 0.5^0.3, about
    // 81% of the length. Without snapping, a click does not make the level jump to the mouse; a
    // drag moves it from where it was.
    void setUpLevelSlider (juce::Slider& s, juce::Slider::SliderStyle style, juce::Slider::TextEntryBoxPosition box, int boxHeight)
    {
        s.setSliderStyle (style);
        s.setTextBoxStyle (box, true, 36, boxHeight);
        s.setRange (0.0, 2.0);
        s.setSkewFactor (0.3, false);
        s.setDoubleClickReturnValue (true, 1.0);
        s.setSliderSnapsToMousePosition (false);
        s.textFromValueFunction = [] (double v) { return SwipeOutMixerView::levelToText (v); };
        s.valueFromTextFunction = [] (const juce::String& t) { return SwipeOutMixerView::textToLevel (t); };
        // The text functions were set after the range, so the text already shown has to be made
        // again with them.
        s.updateText();
    }

    // Pan runs from 0 (left) to 1 (right) with 0.5 as the centre, which a double-click restores.
    // The track colour is transparent because a bar filled from the left would look like a level.
    void setUpPanSlider (juce::Slider& s)
    {
        s.setSliderStyle (juce::Slider::LinearBar);
        s.setTextBoxStyle (juce::Slider::NoTextBox, true, 36, 12);
        s.setRange (0.0, 1.0);
        s.setDoubleClickReturnValue (true, 0.5);
        s.setSliderSnapsToMousePosition (false);
        s.setColour (juce::Slider::trackColourId, juce::Colour (0x00000000));
        s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff060606));
    }
} // namespace

//==============================================================================
float SwipeOutMixerView::gainToDecibels (float gain)
{
    // The logarithm of 0 is minus infinity, so silence and anything quieter than -100 dB are held
    // at -100. Gain 2 gives about 6.02 dB, gain 1 gives 0.
    return gain > 0.0f ? juce::jmax (-100.0f, 20.0f * std::log10 (gain)) : -100.0f;
}

float SwipeOutMixerView::decibelsToGain (float decibels)
{
    // The inverse of gainToDecibels(): the floor of -100 dB maps to exactly 0 and not to 0.00001,
    // so that silence survives the way there and back.
    return decibels > -100.0f ? std::pow (10.0f, 0.05f * decibels) : 0.0f;
}

juce::String SwipeOutMixerView::levelToText (double value)
{
    // Gain 0.5 reads "-6.0 dB". The -100 passed here has to equal the floor of gainToDecibels(),
    // or silence would show as a number instead of as minus infinity.
    return juce::Decibels::toString (gainToDecibels ((float) value), 1, -100.0f, true);
}

double SwipeOutMixerView::textToLevel (const juce::String& text)
{
    // The number is taken as decibels, so -6 gives a gain of about 0.501. There is no upper limit
    // here; the slider keeps the value within its own range.
    return decibelsToGain ((float) QuorAudio::SafeNumber::read (text));
}

//==============================================================================
SwipeOutMixerView::ChannelView::ChannelView (const juce::Image& icon, const juce::String& caption, bool outlined, bool finerDrag)
    : name (caption)
{
    nameLabel.setText (name, juce::dontSendNotification);
    // Room for two lines of legible type: translated captions and patch names run long.
    nameLabel.setFont (juce::Font (12.0f));
    // Text too wide for the label may be squeezed to 80% of its width before it is cut off.
    nameLabel.setMinimumHorizontalScale (0.8f);
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (0xffb8b8b8));
    addAndMakeVisible (nameLabel);

    button = std::make_unique<QuorDrawableButton> (name, outlined ? QuorDrawableButton::ImageOnButtonBackground
                                                                  : QuorDrawableButton::ImageFitted);
    // Without a valid icon the button stays without a picture but is still added and can be
    // clicked.
    if (icon.isValid())
    {
        juce::DrawableImage image;
        image.setImage (icon);
        button->setImages (&image);
    }
    button->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour (0xff4466ff));
    button->addListener (this);
    addAndMakeVisible (*button);

    if (outlined)
    {
        outlineHolder = std::make_unique<juce::Component>();
        // The holder lies over the button, so it has to let clicks through to it.
        outlineHolder->setInterceptsMouseClicks (false, false);
        auto rect = std::make_unique<juce::DrawableRectangle>();
        rect->setCornerSize ({ 4.0f, 4.0f });
        rect->setFill (juce::Colours::transparentBlack);
        rect->setStrokeFill (juce::Colour (0x33ffffff));
        rect->setStrokeThickness (0.5f);
        // The plain pointer is kept for resized(). A parent component does not own its children,
        // so after release() the rectangle belongs to nobody until the destructor deletes it
        // through the holder.
        outline = rect.get();
        outlineHolder->addAndMakeVisible (rect.release());
        addAndMakeVisible (*outlineHolder);
    }

    setUpLevelSlider (levelSlider, juce::Slider::LinearBarVertical, juce::Slider::TextBoxAbove, 14);
    levelSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xccdada9a));
    levelSlider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff0a0a0a));
    // A drag of 90 pixels covers the full range here, against JUCE's default of 250, so each pixel
    // moves the level further.
    if (finerDrag)
        levelSlider.setMouseDragSensitivity (90);
    levelSlider.addListener (this);
    addAndMakeVisible (levelSlider);

    setUpPanSlider (panSlider);
    panSlider.addListener (this);
    addAndMakeVisible (panSlider);

    for (auto* l : { &leftLabel, &rightLabel })
    {
        l->setFont (juce::Font (12.0f));
        l->setColour (juce::Label::textColourId, juce::Colour (0x60ffffff));
        // The letters lie on top of the pan slider and must not take the mouse from it.
        l->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*l);
    }
    leftLabel.setText ("L", juce::dontSendNotification);
    leftLabel.setJustificationType (juce::Justification::bottomLeft);
    rightLabel.setText ("R", juce::dontSendNotification);
    rightLabel.setJustificationType (juce::Justification::bottomRight);
}

SwipeOutMixerView::ChannelView::~ChannelView()
{
    // Deletes the outline rectangle that the constructor released into the holder; the holder
    // itself would only detach it.
    if (outlineHolder != nullptr)
        outlineHolder->deleteAllChildren();
}

void SwipeOutMixerView::ChannelView::setLevel (double value)
{
    // No notification is sent, so a value loaded by the owner does not return to it as a change by
    // the user.
    levelSlider.setValue (value, juce::dontSendNotification);
    levelSlider.setTitle (TRANS ("Volume"));
    levelSlider.setWantsKeyboardFocus (true);
}

void SwipeOutMixerView::ChannelView::setPan (double value)
{
    panSlider.setValue (value, juce::dontSendNotification);
    panSlider.setTitle (TRANS ("Pan"));
    panSlider.setWantsKeyboardFocus (true);
}

void SwipeOutMixerView::ChannelView::setToggled (bool on)
{
    button->setToggleState (on, juce::dontSendNotification);
}

void SwipeOutMixerView::ChannelView::setName (const juce::String& newName)
{
    name = newName;
    nameLabel.setText (name, juce::dontSendNotification);
}

void SwipeOutMixerView::ChannelView::sliderValueChanged (juce::Slider* slider)
{
    // The owner is set only after construction; until then changes have nowhere to go and are
    // dropped.
    if (owner == nullptr)
        return;

    if (slider == &levelSlider)
        owner->channelLevelChanged (this, levelSlider.getValue());
    else if (slider == &panSlider)
        owner->channelPanChanged (this, panSlider.getValue());
}

void SwipeOutMixerView::ChannelView::buttonClicked (juce::Button* b)
{
    if (owner != nullptr && b == button.get())
        owner->channelButtonClicked (this, b);
}

void SwipeOutMixerView::ChannelView::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff262626));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 12.0f);
}

void SwipeOutMixerView::ChannelView::resized()
{
    // The children are stacked in a column: caption, button, level, pan. The caption keeps 26
    // pixels, the button stops growing at 38 and the pan slider at 40, so the level slider takes
    // the rest. In a strip 208 high, 200 remain inside the border; margins, gaps and caption use
    // 38 of them, and the level slider gets about 162 - 38 - 40 = 84.
    juce::FlexBox box;
    box.flexDirection = juce::FlexBox::Direction::column;
    box.flexWrap = juce::FlexBox::Wrap::noWrap;
    box.alignContent = juce::FlexBox::AlignContent::stretch;
    box.alignItems = juce::FlexBox::AlignItems::stretch;
    box.justifyContent = juce::FlexBox::JustifyContent::spaceAround;

    auto item = [] (juce::Component* c, float minW, float minH, float grow, float maxH, float margin)
    {
        auto fi = c != nullptr ? juce::FlexItem (*c) : juce::FlexItem();
        fi = fi.withMinWidth (minW).withMinHeight (minH).withFlex (grow, 1.0f).withMargin (margin);
        // A maxH of 0 stands for no upper limit, as the level slider and the gaps use it.
        if (maxH > 0.0f)
            fi = fi.withMaxHeight (maxH);
        return fi;
    };

    box.items.add (item (&nameLabel, 10, 26, 0, 26, 1));
    box.items.add (item (button.get(), 24, 24, 1, 38, 1));
    box.items.add (item (nullptr, 4, 2, 0, 0, 0));
    box.items.add (item (&levelSlider, 24, 24, 1, 0, 1));
    box.items.add (item (nullptr, 4, 2, 0, 0, 0));
    box.items.add (item (&panSlider, 24, 24, 1, 40, 1));
    box.performLayout (getLocalBounds().reduced (4));

    // Both letters get the same area; their left and right justification keeps them apart.
    const auto labels = panSlider.getBounds().reduced (2);
    leftLabel.setBounds (labels);
    rightLabel.setBounds (labels);

    if (outlineHolder != nullptr)
    {
        // The rectangle is drawn in the holder's own coordinates, so the holder is placed over the
        // button first. outline is set whenever outlineHolder is, which makes the one test enough
        // for both.
        outlineHolder->setBounds (button->getBounds());
        outline->setRectangle (juce::Parallelogram<float> (outlineHolder->getLocalBounds().toFloat()));
    }
}

//==============================================================================
SwipeOutMixerView::SwipeOutMixerView()
{
    handleLabel.setText (">>>>", juce::dontSendNotification);
    handleLabel.setFont (juce::Font (12.0f));
    handleLabel.setJustificationType (juce::Justification::left);
    handleLabel.setColour (juce::Label::textColourId, juce::Colour (0xffaaaaaa));
    handleLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
    handleLabel.setEditable (false);
    // The label would otherwise keep its clicks to itself; mouseUp() recognises them by their
    // original component.
    handleLabel.addMouseListener (this, false);
    addAndMakeVisible (handleLabel);

    systemVolumeCaption.setText (TRANS ("System Volume"), juce::dontSendNotification);
    systemVolumeCaption.setFont (juce::Font (14.0f));
    systemVolumeCaption.setJustificationType (juce::Justification::centred);

    playbackCaption.setText (TRANS ("File Playback Level"), juce::dontSendNotification);
    playbackCaption.setFont (juce::Font (12.0f));
    playbackCaption.setJustificationType (juce::Justification::left);
    playbackCaption.setColour (juce::Label::textColourId, juce::Colour (0xffdada9a));
    playbackCaption.setInterceptsMouseClicks (false, false);

    systemVolumeSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    systemVolumeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 36, 12);
    systemVolumeSlider.setRange (0.0, 1.0);
    systemVolumeSlider.setTitle ("System Volume");
    systemVolumeSlider.addListener (this);

    // Without a master volume the row hides instead of showing a slider that does nothing.
    systemVolumeAvailable = SystemVolume::isAvailable();
    // Availability is asked once; the layout, refreshLevels() and the timer go by this flag
    // afterwards.
    if (systemVolumeAvailable)
    {
        systemVolumeSlider.setValue (SystemVolume::getGain(), juce::sendNotificationAsync);
        addAndMakeVisible (systemVolumeCaption);
        addAndMakeVisible (systemVolumeSlider);
    }

    setUpLevelSlider (playbackSlider, juce::Slider::LinearBar, juce::Slider::TextBoxRight, 12);
    playbackSlider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff000000));
    playbackSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xaadada9a));
    playbackSlider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    playbackSlider.setTitle ("File Playback Level");
    playbackSlider.setValue (AppState::getInstance()->config.file_playback_level, juce::dontSendNotification);
    playbackSlider.addListener (this);
    addAndMakeVisible (playbackSlider);
    addAndMakeVisible (playbackCaption);

    // The strips are created without levels or pans, which refreshLevels() has to supply.
    instrumentStrip = std::make_unique<ChannelView> (EmbeddedPictures::get ("instrument_icon_white_png"), TRANS ("Instrument"), true, false);
    metronomeStrip = std::make_unique<ChannelView> (EmbeddedPictures::get ("claves_png"), TRANS ("Metronome"), true, false);
    inputMonitorStrip = std::make_unique<ChannelView> (EmbeddedPictures::get ("mic_white_png"), TRANS ("Input Monitor"), true, true);

    for (auto* strip : { instrumentStrip.get(), metronomeStrip.get(), inputMonitorStrip.get() })
    {
        // Needed before the user can touch a strip, as a strip without an owner ignores its own
        // controls.
        strip->owner = this;
        addAndMakeVisible (*strip);
    }

    // Added last, so it lies above the strips. As a listener that includes nested children it also
    // hears the mouse events of the controls in the panel.
    touchOverlay = std::make_unique<VisualTouchInterface> (ViewContext::program());
    addAndMakeVisible (*touchOverlay);
    addMouseListener (touchOverlay.get(), true);
}

SwipeOutMixerView::~SwipeOutMixerView()
{
    // The overlay and the label's listener are taken off while the objects on both sides still
    // exist; members are destroyed before the Component base that holds the listener list.
    stopTimer();
    removeMouseListener (touchOverlay.get());
    handleLabel.removeMouseListener (this);
}

void SwipeOutMixerView::refreshLevels()
{
    auto* state = AppState::getInstance();
    const auto& config = state->config;

    if (systemVolumeAvailable)
        systemVolumeSlider.setValue (SystemVolume::getGain(), juce::dontSendNotification);

    // Without a patch, or with an unnamed one, the strip keeps the caption it had.
    if (auto* patch = state->currentPatch; patch != nullptr && ! patch->name.empty())
        instrumentStrip->setName (juce::translate (juce::String (patch->name)));

    if (auto* synth = state->synthEngine)
    {
        // Converting to decibels and back leaves ordinary gains as they are, apart from rounding,
        // and turns those at or below -100 dB into 0, matching what the slider's text can show.
        instrumentStrip->setLevel (decibelsToGain (gainToDecibels (synth->getTargetGain())));
        instrumentStrip->setPan (config.instrument_pan);
    }

    if (auto* metronome = state->metronome)
    {
        // Level and pan come from the running metronome and not from the configuration; without a
        // metronome the strip keeps its last values.
        metronomeStrip->setLevel (metronome->masterGain);
        metronomeStrip->setPan (metronome->pan);
    }

    inputMonitorStrip->setLevel (config.inputmon_level);
    inputMonitorStrip->setPan (config.inputmon_pan);
    inputMonitorStrip->setToggled (config.inputmon_enabled);
}

void SwipeOutMixerView::setActive (bool shouldBeActive)
{
    // A repeated call with the same state returns early, so it does not restart the 500 ms
    // interval of a running timer.
    if (active == shouldBeActive)
        return;

    active = shouldBeActive;

    if (active)
        startTimer (500);
    else
        stopTimer();
}

void SwipeOutMixerView::timerCallback()
{
    // While the user holds the slider, the polled value would pull it back under the mouse.
    if (! systemVolumeAvailable || systemVolumeSlider.isMouseButtonDown())
        return;

    const float gain = SystemVolume::getGain();

    // Follows volume changes made outside the panel. Differences up to 0.0001 are ignored as
    // rounding, and no notification is sent, so polling does not write the volume back.
    if (std::abs (gain - systemVolumeSlider.getValue()) > 0.0001)
        systemVolumeSlider.setValue (gain, juce::dontSendNotification);
}

void SwipeOutMixerView::sliderValueChanged (juce::Slider* slider)
{
    // Only the panel's own two sliders arrive here; those of the strips go through
    // channelLevelChanged() and channelPanChanged(). A failure to set the system volume is
    // ignored, and the next timer poll puts the slider back to the actual volume.
    if (slider == &playbackSlider)
    {
        if (auto* bridge = AppState::getInstance()->actionBridge)
            bridge->setFilePlaybackLevel ((float) playbackSlider.getValue());
        else
            AppState::getInstance()->config.file_playback_level = (float) playbackSlider.getValue();
    }
    else if (slider == &systemVolumeSlider)
    {
        (void) SystemVolume::setGain ((float) systemVolumeSlider.getValue());
    }
}

void SwipeOutMixerView::channelLevelChanged (ChannelView* strip, double value)
{
    auto* state = AppState::getInstance();

    if (strip == instrumentStrip.get())
    {
        // The instrument level is stored and sent in decibels, unlike the other two strips, which
        // use the gain itself: slider value 2 becomes about 6.02, and 0 becomes -100.
        const double dB = gainToDecibels ((float) value);
        state->config.instrument_level = (float) dB;

        if (auto* bridge = state->actionBridge)
            bridge->setMasterVolumeDb ((float) dB);
    }
    else if (strip == metronomeStrip.get())
    {
        // The configuration is written with or without a metronome, so the setting is kept even
        // when there is nothing to apply it to.
        state->config.metro_gain = (float) value;

        if (auto* metronome = state->metronome)
            metronome->setMasterGain ((float) value);
    }
    else if (strip == inputMonitorStrip.get())
    {
        // The configuration is written here only without a bridge; with one, the change is left to
        // the bridge.
        if (auto* bridge = state->actionBridge)
            bridge->setInputMonitorLevel ((float) value);
        else
            state->config.inputmon_level = (float) value;
    }
}

void SwipeOutMixerView::channelPanChanged (ChannelView* strip, double value)
{
    // Pan values pass through unchanged in the slider's range of 0 to 1, so no conversion is
    // needed here as it is for the instrument level.
    auto* state = AppState::getInstance();

    if (strip == instrumentStrip.get())
    {
        if (auto* bridge = state->actionBridge)
            bridge->setInstrumentPan ((float) value);
        else
            state->config.instrument_pan = (float) value;
    }
    else if (strip == metronomeStrip.get())
    {
        state->config.metro_pan = (float) value;

        if (auto* metronome = state->metronome)
            metronome->setPan ((float) value, false);
    }
    else if (strip == inputMonitorStrip.get())
    {
        if (auto* bridge = state->actionBridge)
            bridge->setInputMonitorPan ((float) value);
        else
            state->config.inputmon_pan = (float) value;
    }
}

void SwipeOutMixerView::channelButtonClicked (ChannelView* strip, juce::Button*)
{
    // The instrument and metronome strips open their choosers once those pages exist.
    if (strip != inputMonitorStrip.get())
        return;

    auto* state = AppState::getInstance();

    if (auto* bridge = state->actionBridge)
        bridge->setInputMonitorEnabled (! ActionBridge::isInputMonitorEnabled());
    else
        state->config.inputmon_enabled = ! state->config.inputmon_enabled;

    // The button takes the state reported after the change instead of assuming that the click took
    // effect.
    inputMonitorStrip->setToggled (ActionBridge::isInputMonitorEnabled());
}

void SwipeOutMixerView::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Limiting the radius to half of each side keeps the arcs from overlapping in a very small
    // panel. Only the two left corners are rounded, as the right side rests against the parent's
    // edge.
    const float corner = juce::jmin (8.0f, w / 2.0f, h / 2.0f);
    juce::Path p;
    p.addRoundedRectangle (0.0f, 0.0f, w, h, corner, corner, true, false, true, false);
    g.setColour (juce::Colour (0xff323232));
    g.fillPath (p);

    g.setColour (juce::Colour (0xff515151));
    g.drawLine (0.0f, (float) headerHeight, w, (float) headerHeight, 1.0f);

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (18.0f));
    g.drawText (TRANS ("Sound Levels"), juce::Rectangle<int> (0, 0, getWidth(), headerHeight), juce::Justification::centred);
}

void SwipeOutMixerView::resized()
{
    const int h0 = juce::jmin (getHeight(), headerHeight);
    handleLabel.setBounds (14, 0, 48, h0);

    // A panel smaller than its margins would give a negative size, for example 10 - 16 = -6 wide,
    // so both sides are held at 0 before being divided. At a height of 400 the area is 340 high;
    // the system volume takes 44 and the playback bar 32, which leaves 264 for the strips.
    juce::Rectangle<int> area (8, h0 + 8, getWidth() - 16, getHeight() - h0 - 16);
    area = area.withWidth (juce::jmax (0, area.getWidth())).withHeight (juce::jmax (0, area.getHeight()));

    if (systemVolumeAvailable)
    {
        systemVolumeCaption.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), 12)));
        systemVolumeSlider.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), 32)));
    }

    // Taken from the bottom before the strips are laid out, so that they share only what is left.
    const auto playback = area.removeFromBottom (juce::jmin (area.getHeight(), 32));
    playbackSlider.setBounds (playback);
    // The caption lies over the bar only, clear of the value beside it.
    playbackCaption.setBounds (playback.withTrimmedRight (juce::jmin (playback.getWidth(), playbackSlider.getTextBoxWidth())));

    juce::FlexBox box;
    box.flexDirection = juce::FlexBox::Direction::row;
    box.flexWrap = juce::FlexBox::Wrap::noWrap;
    box.alignContent = juce::FlexBox::AlignContent::stretch;
    box.alignItems = juce::FlexBox::AlignItems::stretch;
    box.justifyContent = juce::FlexBox::JustifyContent::spaceAround;
    // The strips share the width equally. Margins run top, right, bottom, left: the outer edges
    // have none and neighbours are 8 pixels apart. An area 316 wide gives three strips of 100.
    box.items.add (juce::FlexItem (*instrumentStrip).withFlex (1.0f, 1.0f).withMargin ({ 4, 4, 4, 0 }));
    box.items.add (juce::FlexItem (*metronomeStrip).withFlex (1.0f, 1.0f).withMargin ({ 4, 4, 4, 4 }));
    box.items.add (juce::FlexItem (*inputMonitorStrip).withFlex (1.0f, 1.0f).withMargin ({ 4, 0, 4, 4 }));
    box.performLayout (area);

    // The overlay covers the strips alone and leaves out the header and the two sliders outside
    // them.
    touchOverlay->setBounds (area);
}

void SwipeOutMixerView::mouseDown (const juce::MouseEvent& e)
{
    // Events of the handle label reach this method too, with the label as their component, and
    // must not start a drag of the panel.
    if (e.eventComponent == this)
        draggingFromHeader = juce::roundToInt (e.position.y) < headerHeight;
}

void SwipeOutMixerView::mouseDrag (const juce::MouseEvent& e)
{
    auto* parent = getParentComponent();

    if (e.eventComponent != this || ! draggingFromHeader || parent == nullptr)
        return;

    // Both positions are relative to the panel where it is now, so their difference stays the full
    // distance of the drag although the panel moves with it. Leftward movement counts as 0: the
    // panel can be pushed out past the parent's right edge but not pulled further in. With dx = 30
    // its right edge lies 30 pixels outside.
    const int dx = juce::roundToInt (e.position.x - e.mouseDownPosition.x);
    setBounds (parent->getWidth() + juce::jmax (dx, 0) - panelWidth, panelTop, panelWidth, panelHeightFor (parent->getHeight()));
}

void SwipeOutMixerView::mouseUp (const juce::MouseEvent& e)
{
    // A release on the handle asks to hide at once, however far the mouse has moved.
    if (e.originalComponent == &handleLabel)
    {
        if (onHideRequested)
            onHideRequested();
        return;
    }

    if (e.eventComponent != this)
        return;

    // A net movement of one pixel to the right is enough. After a drag back to the start nothing
    // needs undoing, as mouseDrag() has already returned the panel to its place. The flag is
    // cleared after the callback, so the callback must not delete the panel.
    if (draggingFromHeader && juce::roundToInt (e.position.x - e.mouseDownPosition.x) > 0 && onHideRequested)
        onHideRequested();

    draggingFromHeader = false;
}
