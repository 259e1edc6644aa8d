#pragma once

#include "pages/analysis/AnalysisPlotChrome.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace QuorAudio { class AudioTuner; }

/** The scrolling plot of the analysis page: the last 1024 points of the input's waveform with
    the live tuner's pitch and timbre for each, newest at the right edge.

    It is a member of the engine controller's listening chain (after the live tuner, so both
    hear the same blocks) while the page shows it. The audio thread only accumulates samples
    into points and stamps each point with its place on the tuner's input clock; the message
    thread later gives each point the pitch and timbre of the tuner's smoothed history point
    whose frame is centred on it, so the trace lines up with the waveform under it instead of
    lagging it by the tuner's frame. A point whose own audio lies below the tuner's level gate
    gets no pitch, so a trace never starts before its sound.

    Two forms: the waveform and pitch plot (the trace against a cents scale around the nearest
    note) and, after setStaffMode, the note staff (the trace on a staff with a clef).

    Rings are relaxed atomics: one thread writes each field, a paint may show a point that is
    being overwritten.
*/
class AudioLiveScrollingDisplay : public juce::Component,
                                  public juce::AudioIODeviceCallback,
                                  private juce::Timer
{
public:
    static constexpr int ringSize = 1024;

    /** The pitch of a point whose pitch is not known yet (its frame is still to be analysed). */
    static constexpr float pendingPitch = -1.0f;

    AudioLiveScrollingDisplay();
    ~AudioLiveScrollingDisplay() override;

    //==============================================================================
    /** Starts (50 ms repaints, unless frozen) or stops the display; intake runs only while active.
        Activating hands the display the application's live tuner (setTuner); stopping takes it
        back. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept  { return active.load (std::memory_order_relaxed); }

    /** Freezing stops the timer and the intake; unfreezing starts the timer again. */
    void setFrozen (bool shouldBeFrozen);
    bool isFrozen() const noexcept  { return frozen.load (std::memory_order_relaxed); }

    /** Only chooses the expand hint's text; the page recognises the two-finger tap. */
    void setExpanded (bool shouldBeExpanded);
    bool isExpanded() const noexcept  { return expanded; }

    /** The staff plot's light colours (and clef images). */
    void setLightStaffColours (bool light);

    /** 0.25 ... 4; repaints at once while frozen. */
    void setAmplitudeScale (float scale);

    /** The seconds the 1024 points cover, clamped to 0.02 ... 35; samplesPerPoint becomes
        max (1, lrintf (rate * seconds / 1024)) for the live tuner's rate. While no live tuner
        exists the span is kept as given and samplesPerPoint stays; activating the display
        later applies it. */
    void setTimeSpan (float seconds);

    /** Switches the display into the note-staff form (for good). */
    void setStaffMode();

    /** The device input channel the display takes ("input_channel"; the last one when the
        device has fewer). Read by the audio thread. */
    void setInputChannel (int channel) noexcept  { inputChannel.store (channel, std::memory_order_relaxed); }
    int getInputChannel() const noexcept          { return inputChannel.load (std::memory_order_relaxed); }

    /** The live tuner whose input clock stamps the points; without one no point completes.
        Message thread: the audio thread only reads it. Whoever attaches the display hands it
        over again when the engine's tuner may have changed. */
    void setTuner (QuorAudio::AudioTuner* tuner) noexcept  { intakeTuner.store (tuner, std::memory_order_release); }

    /** Flags the page sets from the settings. */
    bool showPitch = true, timbreColours = true, showWaveform = true;
    int pitchPlotSize = 0;   ///< 0 small trace, 1 large, 2 large and quantised

    /** The staff position (0 ... 1 from the bottom of the trace area, 0.5 the clef's middle
        note) of a note written for clef 0 grand staff, 1 treble, 2 bass, 3 alto, 4 tenor; -1
        for a note outside the clef's ranges. */
    static float getStaffPosition (float note, int clef);

    //==============================================================================
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels,
                                           int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}

    //==============================================================================
    // State read by the tests and the painting code.

    /** The colours of one paint (normal or light). */
    struct Palette
    {
        juce::Colour background, hintText, centsText, noteName, inTune;
        juce::Colour outOfTuneFlat, outOfTuneSharp, beyondRangeFlat, beyondRangeSharp, silence, inTuneBand;
        juce::Colour glowOutFlat[2], glowBeyondFlat[2], glowOutSharp[2], glowBeyondSharp[2];   ///< opaque, faint
        juce::Colour staffWaveform;
    };

    /** The metrics every step of a paint shares. */
    struct PaintMetrics
    {
        int width = 0, height = 0;
        float midY = 0.0f;           ///< height / 2 as a float
        int midYi = 0;               ///< height / 2, integer division
        int barWidth = 1;            ///< b = max (ceil (width / 1024), 1)
        int labelColumn = 10;        ///< Lc
        int visiblePoints = 0;       ///< n
    };

    /** Every input sample of a point; peak mode (|x| maxima, bars) above 6, else signed sums. */
    int getSamplesPerPoint() const noexcept  { return samplesPerPoint.load (std::memory_order_relaxed); }
    float getTimeSpan() const noexcept       { return timeSpan; }

    /** Gives every point whose frame the tuner has analysed by now its pitch and timbre; the
        timer does it before each repaint. Message thread. */
    void resolvePendingPoints();

    /** One slot per plotted point; the newest point is at (writeIndex + ringSize - 1) % ringSize.
        waveRing:   the point's peak |x| (peak mode) or its sum / samplesPerPoint (sum mode); 0
                    after clearing.
        pitchRing:  the fractional MIDI note of the tuner's history at the point; 0 for no pitch
                    (silence, below the level gate, history gone, or cleared); pendingPitch
                    while the tuner has not analysed the point's audio yet. Given again while
                    the tuner may still revise its history there (it clears the last frames
                    before a lost pitch).
        timbreRing: the tuner's brightness there; -1 without harmonics, cleared or pending.
        The audio thread writes a new point's three values; the message thread then writes
        the resolved pitch and brightness of a pending one (resolvePendingPoints). */
    std::array<std::atomic<float>, ringSize> waveRing, pitchRing, timbreRing;
    std::atomic<int> writeIndex { 0 };

    float amplitudeScale = 1.0f;
    float plotRangeCents = 30.0f;
    float smallFontHeight = 18.0f, largeFontHeight = 14.0f;
    bool staffMode = false;
    float staffUnit = 10.0f;
    static constexpr float clefImageScale = 8.22f;
    static constexpr float timbreColourMax = 7.0f;
    bool lightStaffColours = false;
    Palette palette;
    std::array<juce::Image, 4> clefImages;   ///< treble, bass, alto, tenor
    juce::Path wavePath, pitchPath;
    AnalysisPlotChrome chrome { *this };

private:
    void timerCallback() override;

    //==============================================================================
    // Intake and rings (the display's core).
    void clearRings() noexcept;
    void addInputSample (float x) noexcept;
    static Palette initPalette (bool light);
    PaintMetrics computeMetrics() const;
    void paintWaveform (juce::Graphics& g, const PaintMetrics& m);

    void takeInput (const float* samples, int numSamples, QuorAudio::AudioTuner* tuner) noexcept;
    void completePoint (std::int64_t lastSamplePosition) noexcept;
    static void clearOutputs (float* const* outputChannelData, int numOutputChannels, int numSamples) noexcept;
    void restartPictureBookkeeping() noexcept;
    bool holdsPoint (std::uint64_t point, std::uint32_t picture) const noexcept;
    enum class Resolution { notYet, mayChange, settled };
    Resolution resolvePoint (const QuorAudio::AudioTuner& tuner, std::uint64_t point, std::uint32_t picture);
    static bool isSettled (const QuorAudio::AudioTuner& tuner, std::int64_t position) noexcept;
    void repairSlot (std::uint64_t point) noexcept;
    void paintPeakBars (juce::Graphics& g, const PaintMetrics& m);
    void paintSumLine (juce::Graphics& g, const PaintMetrics& m);
    juce::Colour waveformColour (float timbre) const;
    void startRepaintsUnlessFrozen();

    //==============================================================================
    // The pitch trace against the cents scale, and the staff.
    void paintPitchTrace (juce::Graphics& g, const PaintMetrics& m, const QuorAudio::AudioTuner& tuner);
    void loadClefImages();

    //==============================================================================
    std::atomic<bool> frozen { false }, active { false };
    std::atomic<int> inputChannel { 0 };
    std::atomic<QuorAudio::AudioTuner*> intakeTuner { nullptr };
    bool expanded = false;
    float timeSpan = 10.0f;
    bool timeSpanAwaitsTuner = false;   ///< the span was given while no tuner's rate was known
    std::atomic<int> samplesPerPoint { 431 };
    int countdown = 0;
    float accumulator = 0.0f;

    // Private state of the intake and of the resolving of pitches goes below.

    friend class ScrollingDisplayTestAccess;   // the tests read the stamps and the metrics

    // Per slot, for the message thread: the point's middle on the tuner's input clock and its
    // samples' mean square (audio thread writes).
    std::array<std::atomic<std::int64_t>, ringSize> positionRing;
    std::array<std::atomic<float>, ringSize> meanSquareRing;

    // Points completed since construction (never reset, so point k lives in slot k % ringSize),
    // the first point of the current picture, and a count of clears: a resolver that sees the
    // count change knows its slots went. Audio (device) thread writes.
    std::atomic<std::uint64_t> pointsWritten { 0 }, pictureStart { 0 };
    std::atomic<std::uint32_t> picturesCleared { 0 };

    // Audio thread only: the current point's samples and their place on the input clock.
    std::int64_t inputPosition = 0;
    double sumOfSquares = 0.0;
    int pointSamples = 0;
    int blockSamplesPerPoint = 1;
    bool hasTuner = false;

    // Message thread only: the oldest point whose pitch may still change, for the picture it
    // belongs to.
    std::uint64_t nextToResolve = 0;
    std::uint32_t resolvingPicture = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioLiveScrollingDisplay)
};
