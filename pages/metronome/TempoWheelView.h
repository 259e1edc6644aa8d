#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A self-drawn tempo wheel: a ring of spokes that turns with the finger, showing a tempo in
    BPM or, in adjust mode, a tempo change in percent with the tempo it leads to.

    It handles no mouse events itself: the owner forwards positions in the coordinate space of
    the wheel's parent (the centre is taken from the wheel's bounds there) through beginDrag
    and dragTo, then reads tempo or adjustPercent. One clockwise turn adds 120 BPM, or 100 %
    in adjust mode; the turned angle is held at the limits so that turning back takes effect
    at once.
*/
class TempoWheelView : public juce::Component
{
public:
    TempoWheelView();
    ~TempoWheelView() override;

    double tempoMin = 10.0, tempoMax = 300.0;     ///< BPM
    double adjustMin = -90.0, adjustMax = 400.0;  ///< percent
    double tempo = 0.0;
    double rotation = 0.0;        ///< the drawn angle of the spokes, radians
    bool roundTempo = true;
    bool showValueText = true;
    bool adjustMode = false;
    double adjustPercent = 0.0;
    bool roundPercent = true;

    /** Stores the drawn angle and repaints, only when it changed. */
    void setRotation (double newRotation);

    void beginDrag (juce::Point<float> positionInParent);
    void dragTo (juce::Point<float> positionInParent);

    /** BPM per radian of turn and percent per radian in adjust mode. */
    static constexpr double bpmPerRadian = 120.0 / juce::MathConstants<double>::twoPi;
    static constexpr double percentPerRadian = 100.0 / juce::MathConstants<double>::twoPi;

    void paint (juce::Graphics&) override;
    void resized() override {}

    juce::Colour tempoTextColour, percentTextColour, baseTextColour, adjustedTextColour;

private:
    double angleOf (juce::Point<float> positionInParent) const;

    double startTempo = 0.0, startPercent = 0.0, accumulatedAngle = 0.0, lastAngle = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoWheelView)
};
