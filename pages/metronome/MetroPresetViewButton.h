#pragma once

#include "app/ViewContext.h"
#include "widgets/QuorTextButton.h"

#include <vector>

namespace QuorAudio
{
    class MetronomePreset;
    class MetronomePresetGroup;
}

class MetroPresetViewButton;

/** What a preset button reports to its owner (the preset strip). */
class MetroPresetViewButtonListener
{
public:
    virtual ~MetroPresetViewButtonListener() = default;
    /** A long press or a right click. */
    virtual void presetButtonMenuRequested (MetroPresetViewButton*) {}
    virtual void presetButtonDoubleClicked (MetroPresetViewButton*) {}
    /** The press moved more than 22 pixels vertically (once per press). */
    virtual void presetButtonDragged (MetroPresetViewButton*) {}
    /** A tap in drone-play mode. */
    virtual void presetButtonTapped (MetroPresetViewButton*) {}
};

/** One cell of the preset strip: shows a preset's name or starting bar, meter, tempo or tempo
    map, first drone note and time limit or bar count, and turns the gestures on it into
    listener calls. In drone-play mode ("metro_drone_button_mode" 2) with the metronome stopped,
    a tap sounds the preset's drone notes.

    The button keeps copies of what it shows and of the preset's drone notes, never a pointer
    into the group (whose preset list may grow and move); the owner calls setPreset again
    after the group changes.
*/
class MetroPresetViewButton : public QuorTextButton
{
public:
    enum ColourIds
    {
        /** Both colours while the preset's drone sounds (chocolate by default). */
        dronePlayColourId = 0x1008230
    };

    /** A cell showing presets with the context's rhythm vocabulary and settings. */
    explicit MetroPresetViewButton (ViewContext context);
    ~MetroPresetViewButton() override;

    /** The preset's index in its group; the owner writes it, listeners read it. */
    int presetIndex = 0;

    /** Fills the labels and the accessible title from the preset and copies its drone notes.
        Does nothing while the rhythm tables do not exist yet. */
    void setPreset (const QuorAudio::MetronomePresetGroup& group, const QuorAudio::MetronomePreset& preset);

    void setSelected (bool shouldBeSelected);
    bool isSelected() const noexcept { return selected; }

    /** With blink, the toggle state alternates every 300 ms starting from on; without, the
        toggle state is on. */
    void setBlinking (bool blink, bool on);
    bool isBlinkingPreset() const noexcept { return blinking; }

    void setProgress (double newProgress);
    double getProgress() const noexcept { return progress; }

    /** Adds a listener once. */
    void addListener (MetroPresetViewButtonListener* listener);
    void removeListener (MetroPresetViewButtonListener* listener);

    /** Calls a listener operation with the button on every listener (they may go during it). */
    static void notifyListeners (MetroPresetViewButton* button,
                                 void (MetroPresetViewButtonListener::*operation) (MetroPresetViewButton*));
    static void notifyMenuRequested (MetroPresetViewButton* button);

    void handleTap (bool fromMouseUp);
    void playDroneNotes();
    /** Ends this button's drone play (the owner's call); the colours follow the selection. */
    void clearDronePlay();

    bool isDronePlaying() const noexcept { return dronePlaying; }
    bool hasStartedDrone() const noexcept { return droneStarted; }

    /** The linear gain of each of n drone notes at a drone volume: 20 log10 (volume) dB
        (-160 at 0), 1.5 dB less for each note beyond the first, 0 at -100 dB or lower. */
    static float droneNoteGain (float droneVolume, int numNotes);

    /** The tempo text of a tempo map (at most two entries counted, joined by ">"). */
    static juce::String tempoMapText (const QuorAudio::MetronomePreset& preset);
    /** The time limit text: "%dh%dm%ds", "%dm%ds" or "%ds". */
    static juce::String timeLimitText (double seconds);

    juce::Label nameLabel, meterLabel, tempoLabel, timeLabel, droneLabel;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void resized() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    static constexpr int moveThreshold = 6;
    static constexpr int dragThreshold = 22;
    static constexpr double longPressSeconds = 0.8;

private:
    struct Timers final : public juce::MultiTimer
    {
        explicit Timers (MetroPresetViewButton& b) : owner (b) {}
        void timerCallback (int id) override { owner.timerFired (id); }
        MetroPresetViewButton& owner;
    };

    enum TimerIds { pressTimer = 1000, blinkTimer = 1001 };

    void timerFired (int id);
    void applyColours();
    bool enclosingViewportIsScrolling() const;
    ZVConfig& config() const noexcept  { return context.config(); }

    const ViewContext context;
    Timers timers { *this };
    double progress = 0.0;
    juce::ProgressBar progressBar { progress };

    double mouseDownTime = 0.0;
    bool longPressFired = false, dragNotified = false, moved = false;
    juce::Rectangle<int> savedBounds;
    juce::Point<int> pressPosition;   ///< in the parent's space, where the move began

    juce::ListenerList<MetroPresetViewButtonListener> listeners;
    bool listenerAdded = false;

    bool blinking = false, blinkOn = false;
    const juce::Colour normalColour { 0xff0f1f2c };
    const juce::Colour selectedColour = juce::Colour::fromFloatRGBA (0.3f, 0.2f, 0.3f, 1.0f);
    const juce::Colour normalOnColour = juce::Colour::fromFloatRGBA (0.1f, 0.3f, 0.5f, 1.0f);
    const juce::Colour selectedOnColour = juce::Colour::fromFloatRGBA (0.25f, 0.3f, 0.5f, 1.0f);

    bool selected = false, dronePlaying = false, presetUsesDrone = false, droneStarted = false;
    float droneVolume = 1.0f;
    std::vector<float> droneNotes;   ///< unmuted notes of the preset's drone, in order

    juce::FlexBox column, row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetroPresetViewButton)
};
