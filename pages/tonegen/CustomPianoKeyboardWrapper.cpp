/*
 * Puts a keyboard that is laid out at its full range width inside a viewport, so scrolling moves
 * the view and not the keyboard's own first key. Octave buttons, key-width changes and resizing
 * all work through the lowest visible key: it is read from the current view, the layout changes,
 * and the view is moved back to it. Drags on the strip reach this class through a mouse listener
 * and become either a scroll, done by the viewport, or a change of key width.
 */
#include "pages/tonegen/CustomPianoKeyboardWrapper.h"

#include "app/ZVConfig.h"

#include <cmath>

namespace
{
    /** The translucent key-size strip over the top of the keys. */
    class KeySizeStrip final : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override
        {
            g.setColour (juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 0.2f));
            g.fillRect (getLocalBounds());
        }
    };

    int roundHalfEven (float x)  { return (int) std::nearbyint (x); }
}

CustomPianoKeyboardWrapper::CustomPianoKeyboardWrapper (const ViewContext& viewContext, juce::MidiKeyboardState& state,
                                                        juce::KeyboardComponentBase::Orientation orientation)
    : context (viewContext), stripComponent (std::make_unique<KeySizeStrip>()), keyboard (viewContext, state, orientation)
{
    addAndMakeVisible (viewport);
    content.setInterceptsMouseClicks (false, true);
    setInterceptsMouseClicks (false, true);
    content.addAndMakeVisible (keyboard);
    content.addAndMakeVisible (*stripComponent);
    stripComponent->setInterceptsMouseClicks (true, false);
    stripComponent->addMouseListener (this, false);

    // The viewport must not delete the content, which is a member of this class.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    viewport.setScrollBarsShown (false, false, false, false);
    // Matches the initial dragScrollEnabled of false: drags on the keys play and do not scroll.
    keyboard.setViewportIgnoreDragFlag (true);

    auto makeButton = [this] (const char* name, const char* text, juce::LookAndFeel& lf)
    {
        auto b = std::make_unique<QuorTextButton> (TRANS (name));
        b->setButtonText (TRANS (text));
        // The ID is the untranslated name, so it stays the same in every language.
        b->setComponentID (name);
        b->setAlpha (0.75f);
        b->setLookAndFeel (&lf);
        b->addListener (this);
        addAndMakeVisible (*b);
        return b;
    };

    octaveUpButton = makeButton ("Octave Up", "+", octaveUpLookAndFeel);
    octaveDownButton = makeButton ("Octave Down", "-", octaveDownLookAndFeel);
}

// Members are destroyed in reverse order of declaration. The look-and-feels are declared after the
// button pointers and would otherwise be destroyed while the buttons still refer to them.
CustomPianoKeyboardWrapper::~CustomPianoKeyboardWrapper()
{
    // The buttons go before the look-and-feels they use.
    octaveUpButton.reset();
    octaveDownButton.reset();
    stripComponent->removeMouseListener (this);
}

//==============================================================================
int CustomPianoKeyboardWrapper::getLowestVisibleKey()
{
    // The key 4 pixels right of the view's left edge near the keys' bottom, where only white
    // keys lie. Found from the key rectangles, so that it also works while the view is hidden.
    const float probeX = (float) (viewport.getViewPositionX() + 4);
    int found = -1;

    for (int note = keyboard.getRangeStart(); note <= keyboard.getRangeEnd() && found < 0; ++note)
    {
        const int p = note % 12;
        const bool black = p == 1 || p == 3 || p == 6 || p == 8 || p == 10;
        const auto r = keyboard.getRectangleForKey (note);

        // The right edge is excluded, so a point on the border between two white keys belongs to
        // just one of them. If no key matches, found stays -1 and the range start is returned.
        if (! black && r.getX() <= probeX && probeX < r.getRight())
            found = note;
    }

    return juce::jmax (found, keyboard.getRangeStart());
}

void CustomPianoKeyboardWrapper::setLowestVisibleKey (int note)
{
    const int key = juce::jmax (note, keyboard.getRangeStart());
    const int x = (int) keyboard.getRectangleForKey (key).getX();
    // The viewport limits the position to its content, so a key near the upper end may come to
    // rest right of the left edge.
    viewport.setViewPosition (x, 0);
}

void CustomPianoKeyboardWrapper::relayoutKeeping (int lowestKey)
{
    // Before the first real layout there is no position to keep; resized() chooses the starting
    // key itself.
    if (needsFirstLayout)
        return;

    // With a new key width, resized() reads its lowest key from the old pixel position and may
    // settle on a different one. The call after it restores the key that was read before the
    // change.
    resized();
    setLowestVisibleKey (lowestKey);
}

void CustomPianoKeyboardWrapper::setKeyWidthMode (int mode)
{
    mode = juce::jlimit (0, 3, mode);

    if (mode == keyWidthMode)
        return;

    // Must be read before the width changes, because the lookup uses the current key rectangles.
    const int lowest = getLowestVisibleKey();
    keyWidthMode = mode;
    // The table is chosen by the wrapper's width at this moment: mode 2 gives 60 at a width of
    // 1000 and 100 at 1001. A later resize keeps the key width.
    keyboard.setKeyWidth (getWidth() <= 1000 ? narrowKeyWidths[(size_t) mode] : wideKeyWidths[(size_t) mode]);
    context.config().piano_key_width_mode = mode;
    relayoutKeeping (lowest);
}

void CustomPianoKeyboardWrapper::setDragScrollEnabled (bool enabled)
{
    dragScrollEnabled = enabled;
    keyboard.setViewportIgnoreDragFlag (! enabled);
}

void CustomPianoKeyboardWrapper::setKeyRange (int lowest, int highest)
{
    if (lowest != keyboard.getRangeStart() || highest != keyboard.getRangeEnd())
    {
        lowest = juce::jlimit (0, 127, lowest);
        // The upper bound is clamped against the already clamped lower one, so a reversed request
        // such as 60, 40 becomes the single key 60.
        highest = juce::jlimit (lowest, 127, highest);
        keyboard.setAvailableRange (lowest, highest);
        keyboard.resized();
    }

    resized();
}

//==============================================================================
void CustomPianoKeyboardWrapper::resized()
{
    const int W = getWidth(), H = getHeight();
    int lowest = getLowestVisibleKey();

    // The first layout with a real width starts at note 48. While the width is 0 the flag stays
    // set, so the start is not used up early.
    if (needsFirstLayout && W > 0)
    {
        lowest = 48;
        needsFirstLayout = false;
    }

    // The keyboard shows its whole range; the viewport does the scrolling.
    keyboard.setLowestVisibleKey (keyboard.getRangeStart());
    // Valid as the total width only because the keyboard was just set to begin at its range start;
    // a later first key would shift the rectangles.
    const auto last = keyboard.getRectangleForKey (keyboard.getRangeEnd());
    const int K = (int) last.getRight();
    content.setBounds (0, 0, K, H);
    keyboard.setBounds (0, 0, K, H);

    // A quarter of the height, at most 36: a height of 120 gives 30 and 200 gives 36. The buttons
    // are 4 pixels wider than this and reach that far past the outer edges.
    const int s = juce::jmin (H / 4, 36);
    stripComponent->setBounds (0, 0, K, s);
    octaveUpButton->setBounds (W - s, 0, s + 4, s);
    octaveDownButton->setBounds (-4, 0, s + 4, s);
    viewport.setBounds (0, 0, W, H);
    // Comes last, since the viewport limits positions by the sizes set above.
    setLowestVisibleKey (lowest);
}

void CustomPianoKeyboardWrapper::buttonClicked (juce::Button* b)
{
    if (b == octaveUpButton.get())
        setLowestVisibleKey (getLowestVisibleKey() + 12);
    else if (b == octaveDownButton.get())
        setLowestVisibleKey (getLowestVisibleKey() - 12);
}

//==============================================================================
void CustomPianoKeyboardWrapper::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent != stripComponent.get())
        return;

    // Widths during a drag are computed from this value and the total offset, so rounding does not
    // add up from event to event.
    keyWidthAtPress = keyboard.getKeyWidth();
    isResizing = isScrolling = false;
}

void CustomPianoKeyboardWrapper::mouseDrag (const juce::MouseEvent& e)
{
    if (e.eventComponent != stripComponent.get())
        return;

    const auto offset = e.position - e.mouseDownPosition;

    if (! isResizing && ! isScrolling)
    {
        // The first direction to reach 5 pixels wins and holds until release. Sideways is tested
        // first, so an offset of 6, 9 scrolls.
        if (std::abs (roundHalfEven (offset.x)) >= 5)
        {
            isScrolling = true;   // the viewport's own drag-to-scroll moves the view
        }
        else if (const int dy = roundHalfEven (offset.y); std::abs (dy) >= 5)
        {
            isResizing = true;
            // Remembering the offset at the decision makes the resize start from zero, without a
            // jump by the threshold.
            resizeStartDy = dy;
            viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
        }
        return;
    }

    if (! isResizing)
        return;

    // Dragging up gives a smaller y and wider keys. From a width of 44 with the decision at -5, an
    // offset of -55 gives (-5 + 55) * 0.4 = 20, so the width becomes 64.
    const int d = (int) ((float) (resizeStartDy - roundHalfEven (offset.y)) * 0.4f);
    const float newWidth = juce::jlimit (30.0f, 130.0f, keyWidthAtPress + (float) d);

    // The costly relayout is skipped until the width changes by a whole pixel after rounding.
    if (roundHalfEven (newWidth) != roundHalfEven (keyboard.getKeyWidth()))
    {
        const int lowest = getLowestVisibleKey();
        keyboard.setKeyWidth (newWidth);
        relayoutKeeping (lowest);
    }
}

void CustomPianoKeyboardWrapper::mouseUp (const juce::MouseEvent& e)
{
    if (e.eventComponent != stripComponent.get())
        return;

    isResizing = isScrolling = false;
    // A resize drag switched the viewport's own dragging off, so it is restored here.
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
}
