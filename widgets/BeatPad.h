#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One pad of a BeatToggleGrid: a rounded background, a highlight frame shown while the pad is
    the playing beat, a label and optionally one component of the owner's.

    The pad and everything it owns ignore the mouse: all input goes to the grid, which also sets
    the colours from the flags below (BeatToggleGrid::refreshPad).
*/
class BeatPad : public juce::Component
{
public:
    /** A pad carrying the owner's component extra (may be null; not owned) under the given tag. */
    BeatPad (juce::Component* extra, int tag);
    ~BeatPad() override;

    /** Attaches the owner's component (not owned) on top of the pad; the tag is always stored. */
    void setExtraComponent (juce::Component* component, int tag);

    /** Shows or hides the attached component (re-lays the pad out when it changes). */
    void setExtraComponentVisible (bool shouldShow);

    juce::Component* getExtraComponent() const noexcept  { return extraComponent; }
    bool isExtraComponentShown() const noexcept          { return showExtra; }

    void resized() override;

    bool highlighted = false;         ///< this is the playing beat
    bool on = false;                  ///< the beat sounds
    bool accent = false;              ///< the beat is accented
    bool highlightAlternate = false;  ///< the highlight uses the grid's alternate colour
    int value = 0;                    ///< free for the owner
    bool enabled = true;              ///< full alpha, or dimmed
    int tag = 0;                      ///< index given when the extra component was attached

    juce::Label label;                   ///< the pad's text, on top of the shapes
    juce::DrawableRectangle highlight;   ///< frame inset by 5, visible only while highlighted
    juce::DrawableRectangle background;  ///< fills the whole pad

private:
    juce::Component* extraComponent = nullptr;
    bool showExtra = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BeatPad)
};
