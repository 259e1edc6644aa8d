#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class QuorDrawableButton;
class VisualTouchInterface;

/** The panel of sound levels that slides in over the right edge of the main window: the
    system's master volume, the file-playback level and three strips (instrument, metronome,
    input monitor), each with a level fader, a pan slider and a button.

    Every control writes straight through to its engine object and its stored setting, so the
    engine hears a change at once and the setting survives a restart. The system-volume row is
    hidden where the system offers no master volume.
*/
class SwipeOutMixerView final : public juce::Component,
                                private juce::Slider::Listener,
                                private juce::Timer
{
public:
    /** The panel's width and where it sits: top 90, height min (400, 0.75 x parent height). */
    static constexpr int panelWidth = 220;
    static constexpr int panelTop = 90;
    static int panelHeightFor (int parentHeight) { return juce::jmin (400, (int) (0.75 * parentHeight)); }

    /** One strip: caption, button, level fader and pan slider. */
    class ChannelView final : public juce::Component,
                              private juce::Slider::Listener,
                              private juce::Button::Listener
    {
    public:
        ChannelView (const juce::Image& icon, const juce::String& name, bool outlined, bool finerDrag);
        ~ChannelView() override;

        /** Set without notification; the slider then takes keyboard focus under its title. */
        void setLevel (double value);
        void setPan (double value);
        void setToggled (bool on);
        void setName (const juce::String& newName) override;

        void paint (juce::Graphics& g) override;
        void resized() override;

        SwipeOutMixerView* owner = nullptr;   ///< while null the strip forwards nothing

        juce::Label nameLabel;
        std::unique_ptr<QuorDrawableButton> button;
        juce::Slider levelSlider, panSlider;
        juce::Label leftLabel, rightLabel;

    private:
        void sliderValueChanged (juce::Slider* slider) override;
        void buttonClicked (juce::Button* b) override;

        juce::String name;
        std::unique_ptr<juce::Component> outlineHolder;
        juce::DrawableRectangle* outline = nullptr;
    };

    SwipeOutMixerView();
    ~SwipeOutMixerView() override;

    /** Reads every shown value from the engines and the settings, without notifications. */
    void refreshLevels();

    /** Shown (true): the system volume is polled every 500 ms. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }

    void channelButtonClicked (ChannelView* strip, juce::Button* button);
    void channelLevelChanged (ChannelView* strip, double value);
    void channelPanChanged (ChannelView* strip, double value);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** Called when a tap on the handle or a drag to the right dismisses the panel. */
    std::function<void()> onHideRequested;

    /** Gain in decibels (single precision): -100 at or below silence. */
    static float gainToDecibels (float gain);
    /** Gain of a level in decibels: 0 at or below -100 dB. */
    static float decibelsToGain (float decibels);
    /** The faders' text: "+0.0 dB", "-6.0 dB", "-INF dB". */
    static juce::String levelToText (double value);
    /** The gain of a text's leading number of decibels. */
    static double textToLevel (const juce::String& text);

    juce::Label handleLabel, systemVolumeCaption, playbackCaption;
    juce::Slider systemVolumeSlider, playbackSlider;
    std::unique_ptr<ChannelView> instrumentStrip, metronomeStrip, inputMonitorStrip;

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void timerCallback() override;

    bool draggingFromHeader = false;
    bool active = false;
    bool systemVolumeAvailable = false;
    std::unique_ptr<VisualTouchInterface> touchOverlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwipeOutMixerView)
};
