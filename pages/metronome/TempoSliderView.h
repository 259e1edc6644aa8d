#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A self-drawn tempo slider: shows a tempo in BPM or, in adjust mode, a tempo change in
    percent with the tempo it leads to.

    It handles no mouse events itself: the owner forwards its press and drag positions
    through beginDrag and dragTo (any coordinate space, only differences count) and then reads
    tempo or adjustPercent. The axis is horizontal when the view is wider than tall, else
    vertical with upwards increasing. Faster moves change the value faster; the accumulated
    travel is held at the limits, so turning back changes the value at once.
*/
class TempoSliderView : public juce::Component
{
public:
    TempoSliderView();
    ~TempoSliderView() override;

    double tempoMin = 10.0, tempoMax = 300.0;     ///< BPM
    double adjustMin = -90.0, adjustMax = 400.0;  ///< percent
    double tempo = 0.0;
    bool roundTempo = true;       ///< drag results are whole BPM
    bool showValueText = false;
    bool adjustMode = false;
    double adjustPercent = 0.0;
    bool roundPercent = true;     ///< drag results are whole percent

    /** Store the value and repaint, only when it changed. */
    void setTempo (double newTempo);
    void setAdjustPercent (double newPercent);

    /** Starts a gesture at p: the values now are its start values. */
    void beginDrag (juce::Point<float> p);
    /** Moves the gesture to p and updates tempo (or adjustPercent in adjust mode). */
    void dragTo (juce::Point<float> p);

    /** Share of the range the value bar fills (0..1). */
    double getValueFraction() const noexcept;

    void paint (juce::Graphics&) override;
    void resized() override {}

    juce::Colour tempoTextColour, percentTextColour, baseTextColour, adjustedTextColour;

private:
    juce::Point<float> lastDragPoint;
    double startTempo = 0.0, tempoDelta = 0.0, startPercent = 0.0, percentDelta = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoSliderView)
};
