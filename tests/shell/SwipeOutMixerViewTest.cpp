// The level mixer: what each control writes, the faders' texts, and the panel's gestures.
#include "app/AppState.h"
#include "shell/SwipeOutMixerView.h"
#include "audio/metronome/engine/Metronome.h"
#include "widgets/QuorDrawableButton.h"

#include "ShellTestSupport.h"

namespace
{
// Fixture that drives the mixer panel by calling its handlers directly, with no window on the
// desktop. The panel rests at x = 800 - 220 = 580 inside an 800 x 600 parent, and its hide
// callback only counts requests, so a dismissed panel stays where the drag left it.
struct Mixer : ::testing::Test
{
    Mixer() { shelltest::initialiseGui(); }

    juce::Component parent;
    SwipeOutMixerView mixer;
    juce::MouseInputSource mouse = juce::Desktop::getInstance().getMainMouseSource();
    int hideRequests = 0;
    ZVConfig savedConfig;

    void SetUp() override
    {
        savedConfig = AppState::getInstance()->config;
        parent.setSize (800, 600);
        parent.addAndMakeVisible (mixer);
        mixer.setBounds (800 - 220, 90, 220, SwipeOutMixerView::panelHeightFor (600));
        mixer.onHideRequested = [this] { ++hideRequests; };
    }

    // The levels written here (a silent instrument) would otherwise reach the next test's
    // program, which keeps the configuration it finds when its home has no settings.
    void TearDown() override
    {
        // The metronome a test installs is a local of its body and is already destroyed here, so
        // the shared pointer must not outlive it.
        AppState::getInstance()->metronome = nullptr;
        AppState::getInstance()->config = savedConfig;
    }

    // Positions are relative to the component given; the distance between the two points is what
    // makes an event a drag or a tap.
    juce::MouseEvent event (juce::Component& on, juce::Point<float> where, juce::Point<float> downAt)
    {
        return { mouse, where, juce::ModifierKeys::leftButtonModifier, 1.0f, 0, 0, 0, 0, &on, &on,
                 juce::Time::getCurrentTime(), downAt, juce::Time::getCurrentTime(), 1, false };
    }

    // Leaves the button down, so that a test can check the panel's position before it sends the
    // release itself.
    void drag (juce::Point<float> from, float dx)
    {
        mixer.mouseDown (event (mixer, from, from));
        mixer.mouseDrag (event (mixer, from.translated (dx, 0), from));
    }
};
} // namespace

TEST (MixerLevels, FaderTextsAndDecibels)
{
    struct Case { double value; const char* text; };
    // A level is a linear gain: 20 * log10 (2) = 6.02 reads "+6.0 dB", and zero, which has no
    // logarithm, gets its own text.
    for (auto& c : { Case { 1.0, "+0.0 dB" }, Case { 2.0, "+6.0 dB" }, Case { 0.5, "-6.0 dB" }, Case { 0.0, "-INF dB" } })
        EXPECT_EQ (SwipeOutMixerView::levelToText (c.value), c.text) << c.value;

    // The text keeps one decimal, so half gain does not survive the round trip: 10^(-6/20) =
    // 0.501.
    EXPECT_NEAR (SwipeOutMixerView::textToLevel ("-6.0 dB"), 0.501, 0.001);
    // Silence is held as -100 dB and must convert back to exactly 0, where the plain formula would
    // leave 0.00001.
    EXPECT_EQ (SwipeOutMixerView::gainToDecibels (0.0f), -100.0f);
    EXPECT_EQ (SwipeOutMixerView::decibelsToGain (-100.0f), 0.0f);
    EXPECT_EQ (SwipeOutMixerView::decibelsToGain (SwipeOutMixerView::gainToDecibels (0.0f)), 0.0f);

    EXPECT_EQ (SwipeOutMixerView::panelHeightFor (533), 399);
    EXPECT_EQ (SwipeOutMixerView::panelHeightFor (534), 400);
}

TEST_F (Mixer, ControlsWriteThroughToTheSettingsAndTheEngines)
{
    auto& config = AppState::getInstance()->config;
    QuorAudio::Metronome metronome;
    AppState::getInstance()->metronome = &metronome;

    // The fader holds a linear gain but this setting is in decibels, so 1.0 is stored as 0. The
    // synchronous notification has the setting written before the next line reads it.
    mixer.instrumentStrip->levelSlider.setValue (1.0, juce::sendNotificationSync);
    EXPECT_NEAR (config.instrument_level, 0.0f, 1.0e-4f);
    mixer.instrumentStrip->levelSlider.setValue (0.0, juce::sendNotificationSync);
    EXPECT_EQ (config.instrument_level, -100.0f);

    // Unlike the instrument's level, this one is stored as a linear gain, in the settings and the
    // engine alike.
    mixer.metronomeStrip->levelSlider.setValue (1.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (config.metro_gain, 1.5f);
    EXPECT_FLOAT_EQ (metronome.masterGain, 1.5f);
    mixer.metronomeStrip->panSlider.setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (config.metro_pan, 0.25f);

    mixer.inputMonitorStrip->levelSlider.setValue (0.3, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (config.inputmon_level, 0.3f);

    mixer.playbackSlider.setValue (0.7, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (config.file_playback_level, 0.7f);

    // Clicking the input-monitor button twice returns to the first state; the light follows.
    const bool first = config.inputmon_enabled;
    for (int i = 0; i < 2; ++i)
    {
        mixer.inputMonitorStrip->button->triggerClick();
        // triggerClick only posts the click, so the message loop has to run before the state can
        // be checked.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (mixer.inputMonitorStrip->button->getToggleState(), config.inputmon_enabled);
    }
    EXPECT_EQ (config.inputmon_enabled, first);

    // A double-click returns a level to unity and a pan to the centre; texts cannot be typed.
    EXPECT_EQ (mixer.instrumentStrip->levelSlider.getDoubleClickReturnValue(), 1.0);
    EXPECT_EQ (mixer.metronomeStrip->panSlider.getDoubleClickReturnValue(), 0.5);
    EXPECT_FALSE (mixer.instrumentStrip->levelSlider.isTextBoxEditable());

    // A refresh shows what the engines hold.
    metronome.setMasterGain (0.5f);
    mixer.refreshLevels();
    // The gain was set on the engine behind the fader's back; the fader stood at 1.5 until the
    // refresh.
    EXPECT_DOUBLE_EQ (mixer.metronomeStrip->levelSlider.getValue(), 0.5);
}

TEST_F (Mixer, TheHeaderDragsOnlyRightAndDismisses)
{
    const int resting = mixer.getX();

    drag ({ 100, 20 }, -50);
    EXPECT_EQ (mixer.getX(), resting) << "never left of its resting place";
    mixer.mouseUp (event (mixer, { 100, 20 }, { 100, 20 }));
    EXPECT_EQ (hideRequests, 0) << "no movement: it stays";

    drag ({ 100, 20 }, 30);
    EXPECT_EQ (mixer.getX(), resting + 30);
    // The release lies 30 pixels right of the press, and that movement is what asks for the
    // dismissal.
    mixer.mouseUp (event (mixer, { 130, 20 }, { 100, 20 }));
    EXPECT_EQ (hideRequests, 1);

    // A press below the header drags nothing.
    mixer.setTopLeftPosition (resting, 90);
    drag ({ 100, 200 }, 40);
    EXPECT_EQ (mixer.getX(), resting);

    // A tap on the handle dismisses it without a drag.
    juce::MouseEvent tap (mouse, { 5, 5 }, {}, 1.0f, 0, 0, 0, 0, &mixer, &mixer.handleLabel, juce::Time::getCurrentTime(),
                          { 5, 5 }, juce::Time::getCurrentTime(), 1, false);
    // The event reaches the mixer but names the handle as the component first pressed, and its
    // press and release points are the same.
    mixer.mouseUp (tap);
    EXPECT_EQ (hideRequests, 2);
}
