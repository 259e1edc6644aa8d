/*
 * Shows pitch statistics as one circle per note on a tone grid, whose pads also sound a preview
 * tone. The circles are indexed by note and survive a rebuild of the pads, while the grid's
 * padComponents is indexed by pad, so attachCircles has to run after a change of range or columns.
 * refresh then only fills or hides circles. previewSlot, previewPad and previewNote describe the
 * current preview, -1 meaning none, and the press, drag and release callbacks share them.
 */
#include "pages/stats/SessionGridView.h"

#include "app/ActionBridge.h"

SessionGridView::SessionGridView (SessionViewHost& viewHost)
    : host (viewHost)
{
    // The circles must exist before attachCircles below hands out pointers to them.
    for (auto& c : circles)
    {
        c = std::make_unique<PitchStatsCircle>();
        c->setHidden (true);
    }

    toneGrid = makeToneGrid (host.getViewContext());
    toneGrid->maxRowHeight = 64;
    // A pad lights only while it sounds a preview, not for the key's scale.
    toneGrid->showKeyColours = false;
    toneGrid->padOnColour = juce::Colour::fromFloatRGBA (0.2f, 0.4f, 0.8f, 0.6f);
    toneGrid->highlightColour = toneGrid->padOnColour;
    toneGrid->setTriggersOnMouseDown (true);
    toneGrid->setDelegate (this);
    toneGrid->updatePads();
    attachCircles();
    addAndMakeVisible (*toneGrid);
}

SessionGridView::~SessionGridView()
{
    if (auto* bridge = controller(); bridge != nullptr && previewSlot >= 0)
        bridge->stopToneSlot (previewSlot, false);

    // Detached here so that the grid cannot call back into a view that is being destroyed.
    toneGrid->setDelegate (nullptr);
}

//==============================================================================
void SessionGridView::attachCircles()
{
    // Pad by pad, so the circle follows its note whatever the column count makes of the rows;
    // pads outside the range (rows are whole) carry none.
    const int low = juce::jmax (0, toneGrid->getLowNote());
    const int high = juce::jmin (numCircles - 1, toneGrid->getHighNote());
    auto& list = toneGrid->padComponents;
    list.clearQuick();

    for (int pad = 0; pad < toneGrid->getPadCount(); ++pad)
    {
        const int note = toneGrid->noteForPad (pad);
        // The nullptr entries keep list positions equal to pad indices.
        list.add (low <= note && note <= high ? circles[(size_t) note].get() : nullptr);
    }

    attachedColumns = toneGrid->getColumns();
    toneGrid->setPadComponentsVisible (componentsShown);

    // The rebuilt pads start dark.
    if (previewNote >= 0)
    {
        // A rebuild can move a note to another pad, so the preview is found again by note, not by
        // its old index.
        previewPad = toneGrid->findPadForNote (previewNote);
        toneGrid->setPadOn (true, previewPad);
    }
}

void SessionGridView::setNoteRange (int low, int high)
{
    low = juce::jlimit (0, numCircles - 1, low);
    // Limited from below by the low just clamped, so a reversed range shrinks to the single note
    // low.
    high = juce::jlimit (low, numCircles - 1, high);

    if (low == toneGrid->getLowNote() && high == toneGrid->getHighNote())
        return;

    // The entries follow the old pad order, so they go before the range changes; attachCircles
    // fills the list anew.
    toneGrid->padComponents.clearQuick();
    toneGrid->setNoteRange (low, high);
    attachCircles();
}

void SessionGridView::showPadComponents()
{
    if (componentsShown)
        return;

    componentsShown = true;
    toneGrid->setPadComponentsVisible (true);
    toneGrid->updateGrid (true);
    toneGrid->updatePads();
    attachCircles();
}

void SessionGridView::hideAllCircles()
{
    for (auto& c : circles)
        c->setHidden (true);
}

void SessionGridView::refresh()
{
    const auto& byNote = host.getDisplayedData().noteStats.by_note;

    if (byNote.empty())
    {
        hideAllCircles();
        repaint();
        return;
    }

    const int shift = host.getViewContext().config().getNotationShift (false);
    const int low = juce::jmax (0, toneGrid->getLowNote());
    const int high = juce::jmin (numCircles - 1, toneGrid->getHighNote());

    for (int note = 0; note < numCircles; ++note)
    {
        auto& circle = *circles[(size_t) note];
        // The statistics are keyed by the shifted note: with a shift of 2, the circle of note 60
        // shows the entry for 62.
        const auto found = byNote.find (note + shift);

        if (note < low || note > high || found == byNote.end() || toneGrid->findPadForNote (note) < 0)
        {
            circle.setHidden (true);
            continue;
        }

        const auto& entry = found->second;
        const bool wasHidden = circle.hidden;
        circle.setHidden (false);
        circle.setValues (entry.in_tune_ratio, entry.out_tune_ratio, entry.far_out_tune_ratio,
                          entry.sharp_offset, entry.flat_offset, entry.sharp_count, entry.flat_count);

        // Unchanged values draw nothing by themselves, and hiding took the drawing away.
        if (wasHidden)
            circle.updateDrawing();
    }

    repaint();
}

int SessionGridView::getPreferredHeight() const
{
    const int rows = toneGrid->getRows();
    // The current height, held between the rows' least and greatest heights. With 10 rows, a
    // maxRowHeight of 64 and a minRowHeight of, say, 30, a height of 200 gives 300, 500 stays 500
    // and 800 gives 640.
    return juce::jmax (rows * toneGrid->minRowHeight, juce::jmin (getHeight(), rows * toneGrid->maxRowHeight));
}

void SessionGridView::resized()
{
    toneGrid->setBounds (0, 0, juce::jmax (0, getWidth() - 2), getHeight());

    // A width that changes the column count rebuilt the pads in other places.
    if (toneGrid->getColumns() != attachedColumns)
        attachCircles();
}

//==============================================================================
bool SessionGridView::isPlayablePad (int pad) const
{
    // The range test comes first, so the later calls see only indices within the grid.
    return juce::isPositiveAndBelow (pad, toneGrid->getNumberOfPads()) && toneGrid->getPad (pad) != nullptr
        && toneGrid->isPadEnabled (pad);
}

bool SessionGridView::isDragScrolling() const
{
    auto* viewport = findParentComponentOfClass<juce::Viewport>();
    return viewport != nullptr && viewport->isCurrentlyScrollingOnDrag();
}

void SessionGridView::startPreview (int pad)
{
    auto* bridge = controller();

    if (bridge == nullptr)
        return;

    const int note = toneGrid->noteForPad (pad);
    previewSlot = bridge->startTone ((float) note, 1.0f, -1, false, toneSource, false);
    previewPad = pad;
    previewNote = note;
    // Restarted for each pad a drag reaches, so the short-tap test on release times the last pad
    // and not the whole gesture.
    previewStart = juce::Time::getMillisecondCounter();
    toneGrid->setPadOn (true, pad);
}

void SessionGridView::stopPreview()
{
    if (auto* bridge = controller(); bridge != nullptr && previewSlot >= 0)
        bridge->stopToneSlot (previewSlot, false);

    // Needs previewPad, so the reset comes after it.
    toneGrid->setPadOn (false, previewPad);
    previewSlot = previewPad = previewNote = -1;
}

bool SessionGridView::beatToggleGridPressed (BeatToggleGrid&, int pad, const juce::MouseEvent&)
{
    if (isDragScrolling() || ! isPlayablePad (pad))
        return false;

    if (previewPad >= 0 || previewSlot >= 0)
    {
        // Compared before stopPreview sets previewPad to -1. Pressing the sounding pad only stops
        // it; pressing another one moves the preview there.
        const bool wasSounding = pad == previewPad;
        stopPreview();

        if (wasSounding)
            return true;
    }

    startPreview (pad);
    return true;
}

bool SessionGridView::beatToggleGridDragged (BeatToggleGrid&, int fromPad, int toPad, const juce::MouseEvent&)
{
    auto* bridge = controller();

    // The pad being left goes silent even when the drag turns out to scroll the page.
    if (isPlayablePad (fromPad))
    {
        if (bridge != nullptr)
            bridge->stopToneForNote (toneGrid->noteForPad (fromPad), true);

        toneGrid->setPadOn (false, fromPad);

        if (fromPad == previewPad)
            previewSlot = previewPad = previewNote = -1;
    }

    // A drag that scrolls the page plays nothing on the way.
    if (! isPlayablePad (toPad) || isDragScrolling())
        return false;

    startPreview (toPad);
    return true;
}

bool SessionGridView::beatToggleGridReleased (BeatToggleGrid&, int pad, const juce::MouseEvent&, bool)
{
    if (! isPlayablePad (pad))
        return false;

    // A tap of up to shortTapMs ends its tone on release; after a longer hold the tone is left on
    // for a later press or drag to stop. When the press itself stopped the tone, previewPad is -1
    // and this does nothing.
    if (pad == previewPad && juce::Time::getMillisecondCounter() - previewStart <= shortTapMs)
    {
        if (auto* bridge = controller())
            bridge->stopToneForNote (toneGrid->noteForPad (pad), true);

        toneGrid->setPadOn (false, pad);
        previewSlot = previewPad = previewNote = -1;
    }

    return true;
}
