#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The program's text button: separate callbacks for primary, right and middle clicks and for
    a long press, a blinking mode that draws attention to it, and thirteen outline shapes so
    that buttons can be fitted around other controls.

    Shapes (for buttons wider than tall): 0 a rounded rectangle; 1 to 4 corner pieces whose
    straight sides meet at the top-left, top-right, bottom-left or bottom-right corner with a
    curve between the other two corners; 5 to 8 the same with circular arcs, quarters of a dome
    or bowl spanning two buttons side by side; 9 and 10 half-pills rounded at the right or the
    left; 11 a bowl hanging from the top edge; 12 a dome standing on the bottom edge. Clicks
    count only inside the shape.
*/
class QuorTextButton : public juce::TextButton,
                       private juce::MultiTimer
{
public:
    enum ColourIds
    {
        /** The outline; without it on the button the outline is 0.3 grey at alpha 0.5. */
        outlineColourId = 0x1008015
    };

    explicit QuorTextButton (const juce::String& name);
    ~QuorTextButton() override;

    /** A click that is neither a right nor a middle click (left, keyboard or from code). */
    std::function<void()> onPrimaryClick;
    std::function<void()> onRightClick;
    std::function<void()> onMiddleClick;
    /** Called once the button has been held for 800 ms; that press then calls no click
        callback of the button's own. While empty, presses are ordinary clicks. */
    std::function<void()> onLongPress;

    static constexpr int longPressMs = 800;
    static constexpr int blinkIntervalMs = 500;

    /** The outline shape, 0..12 (other values draw shape 0); applied at the next resize. */
    void setShapeStyle (int style);
    int getShapeStyle() const noexcept { return shapeStyle; }

    /** Corner size of shape 0; applied at the next resize. */
    void setCornerRadius (float radius);
    /** Arc radius of shapes 5 to 8 and 12, 0 for one derived from the size; applied at the
        next resize. */
    void setArcRadius (float radius);

    /** Blinking dims the button to alpha 0.65 every other 500 ms; stopping restores alpha 1. */
    void setBlinking (bool shouldBlink);
    bool isBlinking() const { return isTimerRunning (blinkTimer); }

    /** The filled shape (also the hit area) and the stroked outline of the current size. */
    const juce::Path& getHitPath() const noexcept { return hitPath; }
    const juce::Path& getOutlinePath() const noexcept { return outlinePath; }

    /** The filled and stroked paths of a shape at a size (what resized builds). */
    static void buildShape (int style, float width, float height, float cornerRadius, float arcRadius,
                            juce::Path& hit, juce::Path& outline);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void resized() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

protected:
    void clicked (const juce::ModifierKeys&) override;

private:
    enum TimerIds { longPressTimer = 1, blinkTimer = 2 };
    void timerCallback (int timerId) override;

    int shapeStyle = 0;
    float cornerRadius = 6.0f;
    juce::Path outlinePath;
    juce::Path hitPath;
    float arcRadius = 0.0f;
    bool blinkDimmed = false;
    bool longPressFired = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorTextButton)
};
