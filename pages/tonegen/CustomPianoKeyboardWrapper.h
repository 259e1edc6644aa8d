#pragma once

#include "pages/tonegen/CustomPianoKeyboard.h"
#include "widgets/QuorTextButton.h"
#include "widgets/ZVTBigTextLookAndFeel.h"

#include <array>
#include <memory>

/** The piano in a horizontally scrolling view, with "-" and "+" octave buttons in the top
    corners and a strip along the top of the keys: dragging the strip sideways scrolls,
    dragging it up or down widens or narrows the keys. Remembers the key-width mode.
*/
class CustomPianoKeyboardWrapper : public juce::Component,
                                   public juce::Button::Listener
{
public:
    /** A piano that keeps its key-width mode in the context's configuration. */
    CustomPianoKeyboardWrapper (const ViewContext& context, juce::MidiKeyboardState& state,
                                juce::KeyboardComponentBase::Orientation orientation);
    ~CustomPianoKeyboardWrapper() override;

    /** The leftmost visible white key (never below the range start). */
    int getLowestVisibleKey();

    /** Scrolls so that the key is at the left edge (at least the range start). */
    void setLowestVisibleKey (int note);

    /** One of the four key sizes 0..3 (others clamped); stored as "piano_key_width_mode". */
    void setKeyWidthMode (int mode);
    int getKeyWidthMode() const noexcept  { return keyWidthMode; }

    /** Whether drags that start on the keys scroll the view (otherwise they glide over keys). */
    void setDragScrollEnabled (bool enabled);
    bool isDragScrollEnabled() const noexcept  { return dragScrollEnabled; }

    /** The playable keys, each bound clamped to 0..127. */
    void setKeyRange (int lowest, int highest);

    juce::Viewport& getViewport() noexcept        { return viewport; }
    juce::Component& getStrip() noexcept          { return *stripComponent; }
    bool needsLayout() const noexcept             { return needsFirstLayout; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    std::array<float, 4> wideKeyWidths { 60.0f, 85.0f, 100.0f, 125.0f };
    std::array<float, 4> narrowKeyWidths { 30.0f, 40.0f, 60.0f, 80.0f };

private:
    void relayoutKeeping (int lowestKey);

    const ViewContext context;
    juce::Viewport viewport;
    juce::Component content;
    std::unique_ptr<juce::Component> stripComponent;

public:
    CustomPianoKeyboard keyboard;
    std::unique_ptr<QuorTextButton> octaveUpButton, octaveDownButton;

private:
    ZVTBigTextLookAndFeel octaveUpLookAndFeel { 36.0f }, octaveDownLookAndFeel { 40.0f };
    bool dragScrollEnabled = false;
    bool needsFirstLayout = true;
    int keyWidthMode = 1;
    float keyWidthAtPress = 44.0f;
    int resizeStartDy = 0;
    bool isResizing = false, isScrolling = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomPianoKeyboardWrapper)
};
