#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class KeyStringGrid;

/** What the string pads report: presses, moves from pad to pad and releases, by touch. */
class KeyStringGridListener
{
public:
    virtual ~KeyStringGridListener() = default;

    virtual void padPressed (KeyStringGrid*, int /*pad*/, const juce::MouseEvent*) {}
    virtual void padDragged (KeyStringGrid*, int /*fromPad*/, int /*toPad*/, const juce::MouseEvent*) {}
    virtual void padReleased (KeyStringGrid*, int /*pad*/, const juce::MouseEvent*) {}

    /** Never called by the grid. */
    virtual void allPadsOff() {}
};
