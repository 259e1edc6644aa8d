#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The arrow of an interval trainer cell: which way the interval from the previous note went,
    as a grey arrow with a white outline pointing up, down or straight to the right. */
class ArrowComponent : public juce::Component
{
public:
    enum Direction { level = 0, up = 1, down = 2 };

    ArrowComponent();

    /** Stores the direction (0 level, 1 up, 2 down) and rebuilds the shape. */
    void setDirection (int newDirection);
    int getDirection() const noexcept  { return direction; }

    /** The arrow's path at the current size. */
    const juce::Path& getArrowPath() const noexcept  { return shape.getPath(); }

    void resized() override;
    void paint (juce::Graphics&) override;

private:
    juce::Line<float> arrowLine() const noexcept;

    int direction = down;
    juce::DrawablePath shape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrowComponent)
};
