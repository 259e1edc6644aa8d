/*
 * Turns touches on the strip into tones and keeps the tuner from recording them. A press finds its
 * cell, switches note events off, then selects and plays the cell; a drag moves both selection and
 * tone to the cell under the finger, and a release starts the one-shot timer that switches events
 * back on. The cells belong to the array, and selectedCell merely points into it, so it has to be
 * reset before its cell is deleted.
 */
#include "pages/analysis/IntervalTrainerComponent.h"

#include "app/ActionBridge.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "pages/analysis/IntervalTrainerView.h"

#include <cmath>

IntervalTrainerComponent::IntervalTrainerComponent (IntervalTrainerView& owner, ViewContext viewContext)
    : view (owner), context (viewContext)
{
}

IntervalTrainerComponent::~IntervalTrainerComponent()
{
    stopTimer();
}

void IntervalTrainerComponent::appendCell (std::unique_ptr<IntervalTrainerCell> cell)
{
    if (cells.size() >= maxCells)
        dropOldestCell();

    // The second argument also delivers events from the cell's children, so drags and releases
    // that began on a label arrive here too.
    cell->addMouseListener (this, true);
    // Counts on when old cells are dropped, unlike the array's size, and returns to 0 in
    // clearCells.
    ++totalCellsAdded;
    addAndMakeVisible (*cells.add (cell.release()));
}

void IntervalTrainerComponent::dropOldestCell()
{
    // Removing the cell deletes it, and the selection would be left pointing at freed memory.
    if (selectedCell == cells.getFirst())
        selectedCell = nullptr;

    cells.remove (0);
}

void IntervalTrainerComponent::clearCells()
{
    cells.clear();
    totalCellsAdded = 0;
    selectedCell = nullptr;
}

//==============================================================================
void IntervalTrainerComponent::mouseDown (const juce::MouseEvent& e)
{
    if (cells.isEmpty())
        return;

    auto* pressed = findPressedCell (e);

    if (pressed == nullptr)
    {
        selectedCell = nullptr;
        return;
    }

    dragIndex = anchorIndex = juce::jmin (cells.indexOf (pressed), cells.size() - 1);
    downX = e.getEventRelativeTo (pressed).getPosition().x;
    cellWidth = juce::jmax (1, pressed->getWidth());

    // True means that this press silenced a sustained note, so it must not start the note again.
    if (releaseSelectionForPress (*pressed))
        return;

    // Recording stops before the tone starts; the other way round, its beginning could be recorded
    // as a note.
    setNoteEventRecording (false);
    pressing = true;
    selectAndPlay (*pressed);
}

IntervalTrainerCell* IntervalTrainerComponent::findPressedCell (const juce::MouseEvent& e) const
{
    // A press on a cell's labels arrives from the label itself and counts as outside.
    auto* cell = dynamic_cast<IntervalTrainerCell*> (e.originalComponent);
    return cells.contains (cell) ? cell : nullptr;
}

bool IntervalTrainerComponent::releaseSelectionForPress (IntervalTrainerCell& pressed)
{
    if (selectedCell == nullptr)
        return false;

    auto* controller = context.controller();
    const int note = selectedCell->getNoteNumber();
    const bool sustained = controller != nullptr && controller->isSustainOn() && controller->isNotePlaying ((float) note);
    selectedCell->setSelected (false);

    // A second tap on a sustained note silences it.
    if (selectedCell == &pressed && sustained)
    {
        controller->stopToneForNote (note, false);
        return true;
    }

    return false;
}

void IntervalTrainerComponent::selectAndPlay (IntervalTrainerCell& cell)
{
    cell.setSelected (true);
    selectedCell = &cell;

    if (auto* controller = context.controller())
        controller->startTone ((float) cell.getNoteNumber(), 1.0f, -1, false, 1, false);
}

void IntervalTrainerComponent::stopCell (IntervalTrainerCell& cell)
{
    cell.setSelected (false);

    if (auto* controller = context.controller())
        controller->stopToneForNote (cell.getNoteNumber(), true);
}

void IntervalTrainerComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (cells.isEmpty() || selectedCell == nullptr)
        return;

    const int dx = juce::roundToInt (e.position.x - e.mouseDownPosition.x);
    // Counts cell widths from the pressed cell. With a width of 100, anchorIndex 3 and downX 80,
    // moving 30 right gives 3 + floor (1.1) = 4, and moving 90 left gives 3 + floor (-0.1) = 2.
    // Truncation would give 3 for the latter, hence floor.
    const int t = juce::jmin (anchorIndex + (int) std::floor ((double) (downX + dx) / (double) cellWidth),
                              cells.size() - 1);

    // Left of the first cell the current note simply goes on, while past the right end the index
    // is held at the last cell. An unchanged index must not restart the tone.
    if (t < 0 || t == dragIndex)
        return;

    dragIndex = t;
    stopCell (*selectedCell);
    selectAndPlay (*cells.getUnchecked (t));
}

void IntervalTrainerComponent::mouseUp (const juce::MouseEvent&)
{
    pressing = false;
    resumeRecordingLater();

    auto* controller = context.controller();

    // A missing controller counts as sustain off, so the outline still goes. With sustain on, the
    // cell stays selected and a second tap can find it.
    if ((controller == nullptr || ! controller->isSustainOn()) && ! cells.isEmpty() && selectedCell != nullptr)
        stopCell (*selectedCell);
}

//==============================================================================
void IntervalTrainerComponent::setNoteEventRecording (bool on)
{
    if (auto* tuner = context.liveTuner())
        tuner->setNoteEventsEnabled (on);
}

void IntervalTrainerComponent::resumeRecordingLater()
{
    // A timer of the component's own: it goes with the component, and a later release
    // restarts the wait.
    startTimer (recordingResumeDelayMs);
}

void IntervalTrainerComponent::timerCallback()
{
    // JUCE timers repeat, so it is stopped to fire once per release.
    stopTimer();

    // A finger put down again during the wait keeps recording off; its own release starts a new
    // wait.
    if (! view.isFrozen() && ! pressing)
        setNoteEventRecording (true);
}
