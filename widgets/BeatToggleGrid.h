#pragma once

#include "widgets/BeatPad.h"
#include "widgets/BeatToggleGridDelegate.h"

/** A grid of pads, one per beat of a bar (or cell of a grid), laid out in rows ("segments").

    Each pad can be on or off, accented, highlighted as the playing beat and enabled or dimmed; it
    shows a label (its 1-based number by default) and may carry one component of the owner's.
    Presses, drags between pads, releases and long presses are reported to a
    BeatToggleGridDelegate, with every touch source tracked on its own; the grid never changes a
    pad's state by itself. Subclasses (the tone grid) reuse the pads, the layout and the touch
    handling.
*/
class BeatToggleGrid : public juce::Component,
                       public juce::MultiTimer
{
public:
    BeatToggleGrid();
    ~BeatToggleGrid() override;

    //==============================================================================
    // Shape

    /** Sets the number of pads wanted and updates the grid (without a rebuild). */
    void setNumberOfPads (int n);

    /** Creates or removes pads to match the pad count (all of them first when rebuild is set),
        attaches the owner's pad components and lays the pads out.
    */
    void updateGrid (bool rebuild);

    /** Places the pads row by row by the segment sizes; pads beyond the rows are hidden. */
    void layoutPads();

    /** Changes the number of rows; a new count resets every row size to 0, the same count keeps them. */
    void setNumberOfSegments (int n);

    /** Sets the size of one existing row; other indexes are ignored. */
    void setSegmentSize (int size, int segment);

    /** The rows for a meter code with the given number of beats (the owner lays out afterwards). */
    void setGroupingForMeter (int meterCode, int beats);

    /** The corner radius of pads created afterwards. */
    void setCornerSize (float size)  { cornerSize = size; }

    int getNumberOfSegments() const noexcept           { return segmentCount; }
    const juce::Array<int>& getSegmentSizes() const    { return segmentSizes; }
    int getNumberOfPads() const noexcept               { return padCount; }

    //==============================================================================
    // Pad state (0-based indexes; setters ignore indexes outside the pads)

    void setPadOn (bool on, int index);
    void setPadAccent (bool accent, int index);
    void setPadHighlight (bool highlighted, int index, bool alternate);
    /** Also repaints the whole grid, even for an ignored index. */
    void setPadEnabled (bool enabled, int index);
    /** Sets the label without notification, then repaints the whole grid. */
    void setPadLabel (const juce::String& text, int index);

    /** Recolours one pad from its flags. */
    void refreshPad (int index);
    void refreshAllPads();

    /** Stores the pressed pad (any value), repainting when it changes. */
    void setPressedPad (int index);
    int getPressedPad() const noexcept  { return pressedPad; }

    /** Index must be below the number of existing pads. */
    bool isPadEnabled (int index) const;
    int getPadTag (int index) const;
    void setPadTag (int index, int tag);
    int getPadValue (int index) const;
    void setPadValue (int index, int value);

    /** Grid coordinates; empty for an index outside the existing pads. */
    juce::Rectangle<int> getPadBounds (int index) const;

    /** The first visible pad containing the point, or -1. */
    int getPadIndexAt (juce::Point<int> point) const;

    /** The pad at index (null outside the existing pads). */
    BeatPad* getPad (int index) const noexcept  { return pads[index]; }

    /** The label font a pad of this height gets for text (see layoutPads). */
    juce::Font getLabelFont (const juce::String& text, int padHeight) const;

    //==============================================================================
    // Per-pad components of the owner (not owned)

    /** The owner's components, by pad index; they are attached by updateGrid and
        setPadComponentsVisible.
    */
    juce::Array<juce::Component*> padComponents;

    /** Shows or hides the owner's per-pad components (labels shrink while they show). */
    void setPadComponentsVisible (bool show);

    //==============================================================================
    // Behaviour

    /** The delegate is held through a weak reference; null clears it. */
    void setDelegate (BeatToggleGridDelegate* d)  { delegate = d; }
    BeatToggleGridDelegate* getDelegate() const   { return delegate.get(); }

    /** True: pressed is reported at mouse-down; false: at the first drag or at the release. */
    void setTriggersOnMouseDown (bool b)  { triggersOnMouseDown = b; }

    /** From now on a long press suppresses the rest of its gesture. */
    void setLongPressEndsGesture()  { longPressEndsGesture = true; }

    void setDragEnabled (bool b)          { dragEnabled = b; }
    void setAlternateAccent (bool b)      { alternateAccent = b; }
    void setUseEmbeddedFont (bool b)      { useEmbeddedFont = b; }

    /** The long-press time in milliseconds. */
    static constexpr int longPressMs = 500;

    //==============================================================================
    /** The gesture steps for one touch source (the framework's source index); the mouse
        handlers call them with the event's source. Hosts that deliver touches themselves call
        them directly.
    */
    void handleTouchDown (int sourceIndex, const juce::MouseEvent&);
    void handleTouchDrag (int sourceIndex, const juce::MouseEvent&);
    void handleTouchUp (int sourceIndex, const juce::MouseEvent&);

    /** Whether a touch source is down on the grid, and the pad it is on (-1 when not down). */
    bool isTouchDown (int sourceIndex) const  { return touchMap.contains (sourceIndex); }
    int getPadUnderTouch (int sourceIndex) const  { return touchMap.contains (sourceIndex) ? touchMap[sourceIndex] : -1; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    void timerCallback (int timerID) override;

    //==============================================================================
    juce::Colour padOffColour             = juce::Colour::fromFloatRGBA (0.3f, 0.3f, 0.3f, 0.6f);
    juce::Colour padOnColour              = juce::Colour::fromFloatRGBA (0.1f, 0.4f, 0.6f, 0.9f);
    juce::Colour highlightColour          = juce::Colour::fromFloatRGBA (0.1f, 0.7f, 0.5f, 1.0f);
    juce::Colour highlightAlternateColour = juce::Colour::fromFloatRGBA (0.7f, 0.7f, 0.7f, 0.7f);
    juce::Colour accentColour             = juce::Colour::fromFloatRGBA (0.5f, 0.4f, 0.6f, 0.9f);
    juce::Colour accentAlternateColour    = juce::Colour::fromFloatRGBA (0.55f, 0.48f, 0.6f, 0.6f);

protected:
    bool isSettableIndex (int index) const noexcept;
    void applyLabelFont (BeatPad& pad, int padHeight) const;

    juce::OwnedArray<BeatPad> pads;
    bool padComponentsVisible = false;
    juce::HashMap<int, int> touchMap { 101 };   ///< touch-source index -> pad under it
    int segmentCount = 0;
    juce::Array<int> segmentSizes;
    int padCount = 0;
    int pressedPad = -1;
    float cornerSize = 12.0f;
    float labelTextScale = 0.8f;
    bool alternateAccent = false;
    bool triggersOnMouseDown = true;
    bool dragEnabled = true;
    bool longPressEndsGesture = false;
    bool moved = false;
    bool callbacksSuppressed = false;
    int longPressTouch = -1;
    int longPressPad = -1;
    bool useEmbeddedFont = false;
    juce::WeakReference<BeatToggleGridDelegate> delegate;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BeatToggleGrid)
};
