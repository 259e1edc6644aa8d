#pragma once

#include "app/ViewContext.h"
#include "audio/metronome/engine/MetronomeBeatSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A small strip that flashes in time with the metronome's beats as the listener hears them:
    the beat colour on each beat, the accent colour on the first beat of a bar, for 30 % of a
    beat.

    While active it polls the metronome every 20 ms and works out the beat from the bar
    position less the audio latency and the audio/video sync offset. Pages call
    updateFromSettings whenever the metronome starts or stops or the visual settings change,
    and setActive (false) when they pause. Ignores the mouse.
*/
class TempoFlasher : public juce::Component,
                     private juce::Timer
{
public:
    /** Flashes for the context's metronome and settings. */
    explicit TempoFlasher (ViewContext context);
    ~TempoFlasher() override;

    /** Active while the metronome runs and "metro_visual_beat" is on; repaints. */
    void updateFromSettings();

    /** Runs the 20 ms tick (true and "metro_visual_beat" on) or clears the flash and stops. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }

    /** What one tick reads of the settings, the controller and the metronome. */
    struct Inputs
    {
        bool visualBeat = false;         ///< "metro_visual_beat"
        bool deviceRunning = false;
        bool metronomeExists = false;
        bool running = false;
        bool countInActive = false;      ///< count-in enabled and counting in
        int countInBeats = 0;
        int metronomeBeatsPerBar = 4;
        int mainBeatsPerBar = 4;         ///< the main metronome setting as last applied
        int meterCode = 203, subdivisionCode = 104;
        double tempo = 120.0;
        double remainingBarFraction = 1.0;
        double beatScale = 1.0;
        double latencySeconds = 0.0;     ///< 0 while Ableton Link is on
        double syncOffsetSeconds = 0.0;  ///< "avsync_offset"
        bool barSilenced = false, beatSilenced = false;
        QuorAudio::MetronomeBeatSet mutedBeats;
        bool accentAllowed = true;       ///< of the current preset group
    };

    /** The inputs of a tick, read through the context (the metronome's fields without a lock). */
    static Inputs readInputs (const ViewContext& context);

    /** One tick at millisecond time now. Returns true when a new flash began. */
    bool tick (const Inputs& in, juce::uint32 now);

    /** Whether meter code groups beat index t as a flashing beat while the beat scale is above 1. */
    static bool isGroupedBeat (int meterCode, int t) noexcept;

    bool isBeatFlashing() const noexcept    { return beatFlash; }
    bool isAccentFlashing() const noexcept  { return accentFlash; }
    juce::uint32 getFlashEndTime() const noexcept { return flashEndTime; }
    int getLastBeat() const noexcept { return lastBeat; }

    /** With "metro_visual_bar" only accent flashes show. */
    bool barFlashesOnly = false;

    juce::Colour beatColour = juce::Colour::fromFloatRGBA (0.8f, 0.8f, 1.0f, 1.0f);
    juce::Colour accentColour = juce::Colour::fromFloatRGBA (1.0f, 1.0f, 0.5f, 1.0f);

    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    void timerCallback() override;
    void clearFlash();

    const ViewContext context;
    bool active = false;
    int lastBeat = -2;                       ///< -2: no beat seen yet
    double lastBeatPosition = 1000000.0;
    bool barStart = false;
    bool beatFlash = false, accentFlash = false;
    juce::uint32 flashEndTime = 0;           ///< 0: no flash pending

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoFlasher)
};
