#pragma once

#include "pages/analysis/ArrowComponent.h"
#include "widgets/PitchTargetView.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** One column of the interval trainer's strip: one detected note.

    From the top: the note's name; the arrow of the interval from the previous note beside a
    target showing how far the note lies from the nearest note; at the bottom left the
    interval's name and its deviation in cents. The strip fills the labels and the arrow; the
    cell fills its target in showNote.

    The strip hides the cells that lie outside its visible area, and a hidden cell does no
    layout until it is shown again. The cell handles no touches itself: the strip's component
    listens to it and its children.
*/
class IntervalTrainerCell : public juce::Component
{
public:
    static constexpr juce::uint32 inTuneColour = 0xff00ff33;
    static constexpr juce::uint32 outOfTuneColour = 0xffe6e6e6;

    explicit IntervalTrainerCell (int eventIndex, ViewContext context = ViewContext::program());
    ~IntervalTrainerCell() override;

    /** Sets the target up for a new note and shows its pitch: the current and the onset
        offsets in cents, the peak level, the current and the onset timbre, whether nothing
        was measured, and the in-tune range index. */
    void showNote (int noteNumber, float latestCents, float startCents, float peakLevel,
                   float timbre, float meanTimbre, bool idle, int skillIndex);

    /** Moves the target to the note's present offset in cents, keeping its level. */
    void followPitch (float cents);

    /** The selection outline; repaints on a change. */
    void setSelected (bool shouldBeSelected);
    bool isSelected() const noexcept  { return selected; }

    /** Shows or hides the cell for the strip's culling; lays it out when it is shown. */
    void setShown (bool shouldBeShown);
    bool isShown() const noexcept  { return shown; }

    /** Level for an interval of 0, up when positive, else down. */
    void setArrowDirection (double interval);

    int getEventIndex() const noexcept  { return eventIndex; }
    int getNoteNumber() const noexcept  { return noteNumber; }

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label nameLabel { "nameLabel" };
    ArrowComponent arrow;
    PitchTargetView target;
    juce::Label intervalLabel { "intervalLabel" };
    juce::Label centsLabel { "centsLabel" };

private:
    void setUpTargetDisplay (int skillIndex);
    void showTargetPitch (float latestCents, float startCents, float peakLevel, float timbre, float meanTimbre);
    void applyNameFont (int height);
    void placeIntervalLabels (int width, int height);
    void layOutRows (int width, int height);

    const ViewContext context;
    const int eventIndex;
    int noteNumber = 0;
    bool shown = false;
    bool selected = false;
    juce::FlexBox outerBox, nameBox, pitchBox, emptyBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntervalTrainerCell)
};
