/*
 * Shows a scrolling column of recording and playback buttons and passes clicks to the controller.
 * The controller and the configuration hold the real state: clicks change those, and
 * updateButtonStates copies them back to the buttons. A timer repeats that copy while the sidebar
 * is visible, so changes made elsewhere show up too. Show Files and the close button go to
 * listeners and the tempo button to a callback, without needing the audio engines. rebuildLayout
 * lists the column's items and resized lays them out.
 */
#include "pages/recording/RecordPlaySidebar.h"

#include "app/ActionBridge.h"
#include "app/AppState.h"
#include "widgets/EmbeddedPictures.h"

namespace
{
constexpr int closeHeight = 40;
constexpr int minimumContentHeight = 300;
constexpr int refreshMs = 250;
} // namespace

RecordPlaySidebar::RecordPlaySidebar (bool showCloseButton, ViewContext viewContext)
    : showClose (showCloseButton), context (viewContext)
{
    layout.flexDirection = juce::FlexBox::Direction::column;

    viewport.setScrollBarsShown (false, false);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    // The false keeps the viewport from deleting content, which is a member here.
    viewport.setViewedComponent (&content, false);
    addAndMakeVisible (viewport);

    setUpImageButton (recordInstrumentsButton, TRANS ("Record Instruments or metronome"), "new_record_out_inactive_png", "new_record_out_active_png");
    setUpImageButton (recordMicButton, TRANS ("Record from Mic"), "new_record_inactive_png", "new_record_active_png");
    setUpImageButton (showFilesButton, TRANS ("Show Files"), "folder_png", nullptr);
    setUpImageButton (playButton, TRANS ("Play"), "sidebar_play_png", "sidebar_play_down_png");
    setUpImageButton (loopButton, TRANS ("Loop"), "loop_button2x_png", "loop_button_selected2x_png");
    setUpImageButton (analyzeButton, TRANS ("Analyze File Playback"), "sidebar_analyze_png", "sidebar_analyze_down_png");
    // This button flips itself on a click, so storeAnalysisSetting reads its new state; the loop
    // button doesn't, so toggleLooping works out the opposite itself.
    analyzeButton.setClickingTogglesState (true);
    // setUpImageButton has just made both buttons visible. The first waits for
    // showRecordInstrumentsButton, the second for an open file.
    recordInstrumentsButton.setVisible (false);
    analyzeButton.setVisible (false);

    tempoPitchButton.setButtonText (TRANS ("Tempo + Pitch"));
    setUpTextButton (tempoPitchButton, tempoPitchLookAndFeel);
    content.addAndMakeVisible (tempoPitchButton);

    if (showClose)
    {
        closeButton = std::make_unique<QuorTextButton> ("Close");
        closeButton->setButtonText ("<");
        setUpTextButton (*closeButton, closeLookAndFeel);
        addAndMakeVisible (*closeButton);
    }

    setSize (600, 172);
    // setSize has already called resized, but with no items; this fills the column and lays it
    // out.
    rebuildLayout();
}

RecordPlaySidebar::~RecordPlaySidebar()
{
    // The look-and-feels are members: let go of them before they go.
    tempoPitchButton.setLookAndFeel (nullptr);

    if (closeButton != nullptr)
        closeButton->setLookAndFeel (nullptr);
}

void RecordPlaySidebar::setUpImageButton (juce::ImageButton& button, const juce::String& tip, const char* normal, const char* down)
{
    // An image button draws its down picture while pressed or toggled on, so the toggle states set
    // in updateButtonStates switch the pictures. Without a down picture it falls back to the
    // normal one.
    const auto downImage = down != nullptr ? EmbeddedPictures::get (down) : juce::Image();
    button.setImages (false, true, true,
                      EmbeddedPictures::get (normal), 1.0f, juce::Colours::transparentBlack,
                      juce::Image(), 1.0f, juce::Colours::transparentBlack,
                      downImage, 1.0f, juce::Colours::transparentBlack);
    button.setTooltip (tip);
    button.setTitle (tip);
    button.addListener (this);
    content.addAndMakeVisible (button);
}

// Leaves adding the button to its caller, because the tempo button goes into the scrolling content
// and the close button onto the sidebar itself.
void RecordPlaySidebar::setUpTextButton (QuorTextButton& button, juce::LookAndFeel& lookAndFeel)
{
    button.setLookAndFeel (&lookAndFeel);
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    button.setColour (QuorTextButton::outlineColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xfff7f7f7));
    button.addListener (this);
}

//==============================================================================
void RecordPlaySidebar::showRecordInstrumentsButton()
{
    recordInstrumentsButton.setVisible (true);
    // The column lists this button only when it is visible, so the list must be built again.
    rebuildLayout();
}

bool RecordPlaySidebar::enginesReady() const
{
    // The controller makes the recorder after the first window is painted.
    return context.controller() != nullptr && context.audioRecorder() != nullptr;
}

void RecordPlaySidebar::updateButtonStates()
{
    if (! enginesReady())
        return;

    auto& bridge = *context.controller();
    const auto& config = context.config();
    const bool internal = bridge.isRecordingInternalSound();

    recordInstrumentsButton.setToggleState (internal, juce::dontSendNotification);
    // At most one of the two record buttons is on: a recording of internal sound excludes the mic.
    recordMicButton.setToggleState (ActionBridge::isRecording() && ! internal, juce::dontSendNotification);
    playButton.setToggleState (bridge.isFilePlaying(), juce::dontSendNotification);
    loopButton.setToggleState (config.loop_playback, juce::dontSendNotification);
    analyzeButton.setToggleState (config.analyze_playback, juce::dontSendNotification);

    const bool fileOpen = bridge.getPlaybackFilePath().isNotEmpty();

    // Hiding leaves the column's items as they are, so a hidden button still keeps its place and
    // the others don't move.
    for (auto* button : { (juce::Component*) &analyzeButton, (juce::Component*) &loopButton,
                          (juce::Component*) &playButton, (juce::Component*) &tempoPitchButton })
        button->setVisible (fileOpen);
}

juce::Colour RecordPlaySidebar::getBackgroundColour() const
{
    auto* bridge = context.controller();

    // Playing is tested first, so its colour wins if a recording runs at the same time.
    if (bridge != nullptr && bridge->isFilePlaying())
        return juce::Colour::fromFloatRGBA (0.15f, 0.15f, 0.15f, 1.0f);

    if (bridge != nullptr && ActionBridge::isRecording())
        return juce::Colour::fromFloatRGBA (0.3f, 0.1f, 0.1f, 1.0f);

    return juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f);
}

//==============================================================================
void RecordPlaySidebar::buttonClicked (juce::Button* button)
{
    // The cases before the enginesReady test work without the engines; those after it rely on that
    // test and use the controller without a null check of their own.
    if (button == &showFilesButton)
        callListeners (&Listener::showFilesRequested);
    else if (button == closeButton.get())
        callListeners (&Listener::recordPlayStateChanged);
    else if (button == &tempoPitchButton && onTempoPitch)
        onTempoPitch (&tempoPitchButton);
    else if (! enginesReady())
        return;
    else if (button == &recordInstrumentsButton || button == &recordMicButton)
        toggleRecording (*button, button == &recordInstrumentsButton);
    else if (button == &playButton)
        togglePlayback();
    else if (button == &loopButton)
        toggleLooping();
    else if (button == &analyzeButton)
        storeAnalysisSetting();
}

void RecordPlaySidebar::callListeners (void (Listener::*callback) (RecordPlaySidebar*))
{
    // A host may take the sidebar away from inside its callback.
    juce::Component::BailOutChecker checker (this);
    // The checker ends the loop once the sidebar is deleted. buttonClicked touches no member after
    // this returns, and must stay that way.
    listeners.callChecked (checker, [this, callback] (Listener& l) { (l.*callback) (this); });
}

void RecordPlaySidebar::toggleRecording (juce::Button& pressed, bool internalSound)
{
    auto& bridge = *context.controller();
    // Read before acting, because the calls below change it. While a recording runs, either record
    // button stops it: pressing the instruments button during a mic recording ends that one and
    // starts nothing.
    const bool stopping = ActionBridge::isRecording();

    if (stopping)
        bridge.stopRecording();
    else if (internalSound)
        bridge.startInternalSoundRecording();
    else
        bridge.startMicRecording();

    // Asked again after the start, so a recording that failed to start leaves the button off.
    pressed.setToggleState (! stopping && ActionBridge::isRecording(), juce::dontSendNotification);
    updateButtonStates();
}

void RecordPlaySidebar::togglePlayback()
{
    auto& bridge = *context.controller();

    // The take is saved before its file can be played.
    if (ActionBridge::isRecording())
    {
        bridge.stopRecording();
        recordMicButton.setToggleState (false, juce::dontSendNotification);
    }

    // Decided by the controller's state, not the button's, which may date from the last refresh.
    if (bridge.isFilePlaying())
        bridge.stopFilePlayback();
    else
        bridge.startFilePlayback();

    updateButtonStates();
    repaint();
}

void RecordPlaySidebar::toggleLooping()
{
    const bool loop = ! loopButton.getToggleState();
    // The setting is stored before updateButtonStates, which reads it back; the other way round
    // the button would keep its old look until the next refresh.
    context.config().loop_playback = loop;
    context.controller()->setPlaybackLooping (loop);
    updateButtonStates();
}

void RecordPlaySidebar::storeAnalysisSetting()
{
    auto& bridge = *context.controller();
    context.config().analyze_playback = analyzeButton.getToggleState();

    // The playback path is chosen at start: restart so that the new setting holds at once.
    if (bridge.isFilePlaying())
    {
        bridge.stopFilePlayback();
        bridge.startFilePlayback();
    }
}

//==============================================================================
void RecordPlaySidebar::visibilityChanged()
{
    if (isVisible())
        startTimer (refreshMs);
    else
        stopTimer();

    updateButtonStates();
}

void RecordPlaySidebar::timerCallback()
{
    updateButtonStates();
    // The background colour depends on playing and recording, which can change without a click
    // here.
    repaint();
}

void RecordPlaySidebar::paint (juce::Graphics& g)
{
    g.fillAll (getBackgroundColour());
}

void RecordPlaySidebar::resized()
{
    if (closeButton != nullptr)
        closeButton->setBounds (0, 0, getWidth(), closeHeight);

    viewport.setBounds (0, closeHeight, getWidth(), juce::jmax (0, getHeight() - closeHeight));
    // At the initial height of 172 the viewport gets 132 and the content 300, so the column
    // scrolls; from a height of 340 up it fits.
    content.setSize (viewport.getWidth(), juce::jmax (viewport.getHeight(), minimumContentHeight));
    layout.performLayout (content.getLocalBounds());
}

// A null component gives an empty item that serves as a spacer.
void RecordPlaySidebar::addColumnItem (juce::Component* item, float grow, float minWidth, float minHeight, float margin)
{
    auto flexItem = item != nullptr ? juce::FlexItem (*item) : juce::FlexItem();
    layout.items.add (flexItem.withFlex (grow, 1.0f).withMinWidth (minWidth).withMinHeight (minHeight).withMargin (margin));
}

void RecordPlaySidebar::rebuildLayout()
{
    layout.items.clear();
    // This spacer and the one at the end share the spare height, which centres the buttons; the
    // order of the calls is the order on screen, top to bottom.
    addColumnItem (nullptr, 1.0f, 2.0f, 0.0f, 0.0f);
    addColumnItem (&showFilesButton, 0.0f, 20.0f, 44.0f, 6.0f);
    addColumnItem (&recordMicButton, 0.0f, 32.0f, 44.0f, 1.0f);

    if (recordInstrumentsButton.isVisible())
        addColumnItem (&recordInstrumentsButton, 0.0f, 32.0f, 44.0f, 1.0f);

    addColumnItem (&playButton, 0.0f, 32.0f, 44.0f, 1.0f);
    addColumnItem (&loopButton, 0.0f, 32.0f, 44.0f, 2.0f);
    addColumnItem (&analyzeButton, 0.0f, 32.0f, 44.0f, 2.0f);
    addColumnItem (&tempoPitchButton, 0.0f, 32.0f, 44.0f, 2.0f);
    addColumnItem (nullptr, 1.0f, 2.0f, 0.0f, 0.0f);
    resized();
}

void makeUniqueRecordPlaySidebar (const ViewContext& context, std::unique_ptr<RecordPlaySidebar>& out)
{
    out = std::make_unique<RecordPlaySidebar> (true, context);
}
