#include "pages/stats/SessionListView.h"

#include "app/ActionBridge.h"

#include <algorithm>
#include <cmath>
#include <tuple>

SessionListView::SessionListView (SessionViewHost& viewHost)
    : host (viewHost), header (*this)
{
    addAndMakeVisible (header);
    addAndMakeVisible (rows);
}

SessionListView::~SessionListView()
{
    if (previewSlot >= 0)
        if (auto* bridge = host.getViewContext().controller())
            bridge->stopToneSlot (previewSlot, false);
}

//==============================================================================
void SessionListView::setData (SessionViewData& data)
{
    // The loader copies the view settings out of the displayed snapshot on its own thread.
    const juce::ScopedLock sl (host.getDataLock());

    auto& entries = data.noteStats.entries;
    const bool up = [&]
    {
        switch (data.sortColumn)
        {
            case 0:  return data.noteDirection == 1;
            case 1:  return data.tuningDirection == 1;
            case 2:  return data.durationDirection == 1;
            default: return true;
        }
    }();

    using Entry = TuneNoteEntry;

    switch (data.sortColumn)
    {
        case 0:
            if (data.groupByOctave)
                std::sort (entries.begin(), entries.end(), [up] (const Entry& a, const Entry& b)
                {
                    const int pa = a.note % 12, pb = b.note % 12;
                    if (pa != pb)
                        return up ? pa < pb : pa > pb;
                    return up ? a.note < b.note : a.note > b.note;
                });
            else
                std::sort (entries.begin(), entries.end(), [up] (const Entry& a, const Entry& b)
                {
                    return up ? a.note < b.note : a.note > b.note;
                });
            break;

        case 1:
            std::sort (entries.begin(), entries.end(), [up] (const Entry& a, const Entry& b)
            {
                const auto ka = std::make_tuple (a.in_tune_ratio, a.out_tune_ratio, a.far_out_tune_ratio);
                const auto kb = std::make_tuple (b.in_tune_ratio, b.out_tune_ratio, b.far_out_tune_ratio);
                return up ? ka < kb : kb < ka;
            });
            break;

        case 2:
            std::sort (entries.begin(), entries.end(), [up] (const Entry& a, const Entry& b)
            {
                if (a.duration != b.duration)
                    return up ? a.duration < b.duration : a.duration > b.duration;
                return a.note < b.note;
            });
            break;

        default:
            break;
    }
}

void SessionListView::refresh()
{
    const juce::ScopedLock sl (fillLock);
    const auto& data = host.getDisplayedData();
    const auto& entries = data.noteStats.entries;
    const int n = (int) entries.size();

    rows.clearShownRows();

    while (rows.getPoolSize() < n)
    {
        auto cell = std::make_unique<SessionListCell>();
        cell->onPress = [this] (int note) { startNotePreview (note); };
        cell->onRelease = [this] (int) { endNotePreview(); };
        rows.addToPool (std::move (cell));
    }

    const float shortest = data.shortestTime, longest = data.longestTime;

    for (int i = 0; i < n; ++i)
    {
        const auto& entry = entries[(size_t) i];
        auto& cell = *rows.getPoolCell (i);
        rows.showRow (cell);
        cell.setNote (entry.note);
        cell.setVisible (true);

        auto& circle = cell.getCircle();
        circle.setHidden (false);
        circle.setValues (entry.in_tune_ratio, entry.out_tune_ratio, entry.far_out_tune_ratio,
                          entry.sharp_offset, entry.flat_offset, entry.sharp_count, entry.flat_count);

        // Equal shortest and longest times give NaN: every bar then shows the minimum.
        float fraction = (entry.duration - shortest) / (longest - shortest);
        fraction = std::isnan (fraction) ? 0.01f : juce::jlimit (0.01f, 1.0f, fraction);
        cell.getTimeBar().setValues (entry.duration, fraction);
        cell.repaint();
    }

    for (int i = n; i < rows.getPoolSize(); ++i)
        rows.getPoolCell (i)->setVisible (false);

    // Rows shown for the first time need their places even when the list keeps its size.
    resized();
    updatePlayingHighlight();
}

int SessionListView::getHeightNeeded() const
{
    return headerHeight + rows.getHeightNeeded();
}

//==============================================================================
void SessionListView::startNotePreview (int note)
{
    auto* bridge = host.getViewContext().controller();

    if (bridge != nullptr)
    {
        if (previewSlot >= 0)
            bridge->stopToneSlot (previewSlot, false);

        previewSlot = bridge->startTone ((float) note, 1.0f, -1, false, 29, false);
    }

    previewNote = note;
    previewStart = juce::Time::getMillisecondCounter();
    updatePlayingHighlight();
}

void SessionListView::endNotePreview()
{
    if (juce::Time::getMillisecondCounter() - previewStart > longPressMs)
        return;

    if (previewSlot >= 0)
        if (auto* bridge = host.getViewContext().controller())
            bridge->stopToneSlot (previewSlot, false);

    previewSlot = -1;
    previewNote = -1;
    updatePlayingHighlight();
}

void SessionListView::updatePlayingHighlight()
{
    for (int i = 0; i < rows.getNumShownRows(); ++i)
    {
        auto* cell = rows.getShownRow (i);
        cell->getNoteButton().setToggleState (cell->getNote() == previewNote, juce::dontSendNotification);
    }
}

//==============================================================================
void SessionListView::resized()
{
    const int w = getWidth();
    header.setBounds (0, 0, w, juce::jmax (0, headerHeight));
    rows.setBounds (0, headerHeight, w, juce::jmax (0, rows.getHeightNeeded()));
    rows.resized();
}
