#pragma once

#include "pages/analysis/AnalysisPlotChrome.h"
#include "audio/pitch/tuner/TunerRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace QuorAudio { class AudioTuner; }

/** The analysis page's spectrum: the power spectrum of the live tuner's last analysed frame on
    a logarithmic frequency axis (minFrequency ... maxFrequency) against -40 ... 70 dB, with a
    marker at the fundamental the tuner found.

    A double tap freezes a copy of the curve, which stays over the live one as a reference until
    the next double tap or a resize. The view reads everything from the live tuner when it paints
    and repaints every 50 ms while it is active.
*/
class SpectralView : public juce::Component,
                     private juce::Timer
{
public:
    SpectralView();
    ~SpectralView() override;

    /** Starts (true) or stops the 50 ms repaint timer when the value changes. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept                  { return active; }

    /** Freezing makes the next paint keep its curve as the reference; unfreezing drops the
        reference at once. The live curve keeps moving either way. */
    void setFrozen (bool shouldBeFrozen);
    bool isFrozen() const noexcept                  { return frozen; }

    /** Only selects the expand hint's text; the page recognises the two-finger tap. */
    void setExpanded (bool shouldBeExpanded);
    bool isExpanded() const noexcept                { return expanded; }

    /** True once a paint has taken the reference curve of the current freeze. */
    bool hasReferenceCurve() const noexcept         { return hasFrozenCurve; }

    /** The points the last paint emitted from the spectrum, without the two closing points:
        x in pixels from the plot's left edge (8 pixels in), y in dB. */
    int getNumCurvePoints() const noexcept          { return numCurvePoints; }
    juce::Point<float> getCurvePoint (int index) const noexcept;

    /** The live curve of the last paint, untransformed (x in pixels, y in dB). */
    const juce::Path& getLiveCurve() const noexcept { return liveCurve; }

    const AnalysisPlotChrome& getChrome() const noexcept  { return chrome; }

    /** The axis ticks of a frequency range: majors from minFrequency times 4 up to the
        maximum, then the maximum itself; minors 2f and 3f of every major of that walk. */
    struct FrequencyTicks
    {
        static constexpr int capacity = 24;
        float majors[capacity] {};
        float minors[2 * capacity] {};
        int numMajors = 0, numMinors = 0;
    };

    static FrequencyTicks makeFrequencyTicks (float lowest, float highest) noexcept;

    /** Repaints the whole view (one tick of the timer). */
    void timerCallback() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The frequency axis; the page writes them on every display refresh. */
    float minFrequency = 25.0f;
    float maxFrequency = 10000.0f;

    static constexpr float minLevelDb = -40.0f;
    static constexpr float maxLevelDb = 70.0f;

    /** The level of a bin group whose peak power is 0 (or not a number): off the plot. */
    static constexpr float floorLevelDb = -100.0f;

    /** Capacity of the point buffer: 510 points from the spectrum and two closing points. */
    static constexpr int numPoints = 512;

private:
    /** The log2 mapping of the frequency axis, from members checked once per paint. */
    struct LogAxis
    {
        float lowest = 25.0f, highest = 10000.0f, l0 = 0.0f, span = 1.0f;

        float proportionOf (float hz) const noexcept;
    };

    LogAxis makeLogAxis() const noexcept;

    int emitCurvePoints (const QuorAudio::AudioTuner& tuner, const LogAxis& axis, float plotWidth) noexcept;
    void closeAndTraceCurve (int count, float plotWidth);
    void paintCurves (juce::Graphics& g, bool filled);
    void takePendingSnapshot();
    void paintFundamentalMarker (juce::Graphics& g, const QuorAudio::AudioTuner& tuner, const LogAxis& axis, bool filled);

    // SpectralViewAxes.cpp
    void drawAxes (juce::Graphics& g, const LogAxis& axis);

    std::unique_ptr<juce::Point<float>[]> pointBuffer;
    juce::Path liveCurve, frozenCurve;
    std::vector<QuorAudio::TunerHarmonic> harmonics;
    int numCurvePoints = 0;
    float curveEndX = 0.0f;
    bool hasFrozenCurve = false;
    bool snapshotPending = false;
    bool frozen = false;
    bool expanded = false;
    bool active = false;
    AnalysisPlotChrome chrome { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectralView)
};
