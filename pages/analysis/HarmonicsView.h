#pragma once

#include "pages/analysis/AnalysisPlotChrome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace QuorAudio { class AudioTuner; }

/** The harmonic plot of the analysis page: one bar per harmonic of the note the live tuner
    hears, its energy in the tuner's last spectrum, with the harmonic numbers, the names of
    the first eight harmonics and each one's deviation in cents from its nearest note.

    Overlays show each harmonic's mean energy and its range since the note began, and a
    marker shows the tuner's brightness along the harmonic axis. A double tap freezes a copy
    of the bars, drawn behind the live bars as a reference; spreading two fingers takes
    columns away. Everything is read from the live tuner on each paint; without one only the
    background is drawn.
*/
class HarmonicsView : public juce::Component,
                      private juce::Timer
{
public:
    HarmonicsView();
    ~HarmonicsView() override;

    //==============================================================================
    /** The number of columns, at least 1; ends a freeze and repaints. */
    void setHarmonicCount (int count);
    int getShownHarmonicCount() const noexcept  { return shownHarmonicCount; }

    /** Starts (50 ms repaints) or stops the view; the page keeps it active while it shows. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept  { return active; }

    /** Freezing takes a snapshot of the bars at the next paint; the live bars keep moving. */
    void setFrozen (bool shouldBeFrozen);
    bool isFrozen() const noexcept  { return frozen; }

    /** Only chooses the expand hint's text; the page recognises the two-finger tap. */
    void setExpanded (bool shouldBeExpanded);
    bool isExpanded() const noexcept  { return expanded; }

    /** Draws the mean and range overlays (the page follows the onsets setting). */
    void setShowStatistics (bool shouldShow);
    bool isShowingStatistics() const noexcept  { return showStatistics; }

    /** The column count a two-finger spread asks for: -1 (no change) until more than 400 ms
        have passed since the first finger touched, then one column less for each 1/72 of
        the width the fingers have moved apart since the second touched, down to 1; 12 when
        they have not moved apart. */
    static int pinchColumnCount (int startDistance, int distance, int width, juce::uint32 msSinceFirstFinger) noexcept;

    /** One text under or above the bars, where drawLabels puts it. */
    struct LabelText
    {
        juce::String text;
        juce::Rectangle<int> area;
        juce::Colour colour;
        float fontHeight = 0.0f;
    };

    /** The texts of the labels for the present size, column count and note (the note is the
        one the last paint read): harmonic numbers, the fundamental's name, the other names in
        lower case with their cents, and the title last. */
    std::vector<LabelText> getLabelTexts() const;

    /** What the 50 ms timer does: repaints. */
    void tick();

    static constexpr float levelRangeDb = 70.0f;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    /** The live bars with their overlays, or the frozen snapshot (wider, no overlays). */
    struct Bars
    {
        juce::Path bars, rangeBoxes, meanLines;
        juce::Rectangle<float> fundamental;
    };

    void timerCallback() override;

    void paintFrozenReference (juce::Graphics& g) const;
    void paintLiveBars (juce::Graphics& g, const QuorAudio::AudioTuner& tuner, Bars& live);
    void takePendingSnapshot (juce::Graphics& g, const QuorAudio::AudioTuner& tuner);
    void buildBars (juce::Graphics& g, const QuorAudio::AudioTuner& tuner, bool live, Bars& out);
    void addHarmonicBars (const QuorAudio::AudioTuner& tuner, bool live, Bars& out) const;
    void addStatistics (const QuorAudio::AudioTuner& tuner, Bars& out) const;
    void drawTimbreMarker (juce::Graphics& g, const QuorAudio::AudioTuner& tuner) const;
    void drawLabels (juce::Graphics& g) const;

    /** Where every value enters the geometry: a rectangle with a non-finite side (a fault
        upstream) becomes empty, and far-off sides are held where pixels can still hold them. */
    static juce::Rectangle<float> plotRectangle (float x, float y, float width, float height) noexcept;

    float getColumnWidth() const noexcept;
    float getPlotHeight() const noexcept;

    void storeFingerPosition (const juce::MouseEvent& e);

    AnalysisPlotChrome chrome { *this };

    int requestedHarmonicCount = 16, shownHarmonicCount = 16;
    bool frozen = false, snapshotPending = false;
    std::unique_ptr<juce::Path> frozenBars;
    juce::Rectangle<float> frozenFundamentalBar, liveFundamentalBar;
    bool active = false, expanded = false, showStatistics = true;
    const bool showTimbreMarker = true;
    float smoothedNote = 0.0f;

    juce::Point<int> fingerPositions[2];
    bool secondFingerDown = false;
    int pinchStartDistance = 0, pinchDistance = 0;
    juce::uint32 firstTouchTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarmonicsView)
};
