#pragma once

#include "app/ViewContext.h"
#include "pages/analysis/IntervalTrainerCell.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class IntervalTrainerView;

/** The strip of the interval trainer: owns its cells, oldest first, and plays their notes.

    Touching a cell plays its note on the tone generator; dragging across the strip plays the
    neighbouring notes in turn; with sustain on a played note keeps sounding after release,
    and a second tap on it silences it. While a finger is down the live tuner records no note
    events, so that the played tone does not come back as a cell; recording resumes 1.5 s after
    release unless the trainer is frozen.
*/
class IntervalTrainerComponent : public juce::Component,
                                 private juce::Timer
{
public:
    static constexpr int maxCells = 128;
    static constexpr int recordingResumeDelayMs = 1500;

    IntervalTrainerComponent (IntervalTrainerView& owner, ViewContext context);
    ~IntervalTrainerComponent() override;

    /** Appends a filled cell (dropping the oldest beyond maxCells), adds it as a visible child
        and listens to its touches. */
    void appendCell (std::unique_ptr<IntervalTrainerCell> cell);

    /** Deletes every cell and forgets the selection. */
    void clearCells();

    int getNumCells() const noexcept                      { return cells.size(); }
    IntervalTrainerCell* getCell (int index) const noexcept  { return cells[index]; }
    IntervalTrainerCell* getLastCell() const noexcept        { return cells.getLast(); }
    IntervalTrainerCell* getSelectedCell() const noexcept    { return selectedCell; }
    int getTotalCellsAdded() const noexcept                  { return totalCellsAdded; }
    bool isPressing() const noexcept                         { return pressing; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void dropOldestCell();
    IntervalTrainerCell* findPressedCell (const juce::MouseEvent&) const;
    bool releaseSelectionForPress (IntervalTrainerCell& pressed);
    void selectAndPlay (IntervalTrainerCell& cell);
    void stopCell (IntervalTrainerCell& cell);
    void setNoteEventRecording (bool on);
    void resumeRecordingLater();
    void timerCallback() override;

    IntervalTrainerView& view;
    const ViewContext context;
    juce::OwnedArray<IntervalTrainerCell> cells;
    int totalCellsAdded = 0;
    IntervalTrainerCell* selectedCell = nullptr;
    int dragIndex = -1, anchorIndex = 0;
    bool pressing = false;
    int downX = 0, cellWidth = 100;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntervalTrainerComponent)
};
