#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class BeatToggleGrid;

/** The owner's side of a BeatToggleGrid: told of presses, drags, releases and long presses on
    the pads. The grid never changes a pad by itself; the delegate decides and calls the grid's
    setters. The grid holds the delegate through a weak reference, so a deleted delegate simply
    stops receiving callbacks. The grid ignores every result.
*/
class BeatToggleGridDelegate
{
public:
    virtual ~BeatToggleGridDelegate()  { masterReference.clear(); }

    /** A pad was pressed (at mouse-down, or deferred to the first drag or the release). */
    virtual bool beatToggleGridPressed (BeatToggleGrid&, int /*padIndex*/, const juce::MouseEvent&)  { return false; }

    /** A touch moved from one pad onto another. */
    virtual bool beatToggleGridDragged (BeatToggleGrid&, int /*fromPad*/, int /*toPad*/, const juce::MouseEvent&)  { return false; }

    /** A touch was lifted; padIndex is the last pad it was on, moved tells whether it changed pads. */
    virtual bool beatToggleGridReleased (BeatToggleGrid&, int /*padIndex*/, const juce::MouseEvent&, bool /*moved*/)  { return false; }

    /** Whether the owner takes input from the grid at all; the grid does not ask it, owners
        answer true.
    */
    virtual bool beatToggleGridAcceptsInput (BeatToggleGrid&)  { return false; }

    /** The most recent press stayed on its pad for the long-press time. */
    virtual bool beatToggleGridLongPressed (BeatToggleGrid&, int /*padIndex*/)  { return false; }

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (BeatToggleGridDelegate)
};
