#pragma once

// The session note list over a test host, in a real window, with a fresh configuration: the
// host shows its snapshot again through the list's setData and refresh, as the session
// content view does.

#include "PageStateFixture.h"
#include "SessionTestHost.h"
#include "pages/stats/SessionListView.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace pagetest
{

class SessionListFixture : public PageStateFixture<SessionListView>
{
protected:
    /** Makes the list (after the test has set the configuration) and shows the host's data. */
    SessionListView& makeList (int width = 640, int height = 400, bool inWindow = true)
    {
        auto& list = holdPage (std::make_unique<SessionListView> (host), width, height, inWindow);
        host.onShow = [&list] (SessionViewData& d) { list.setData (d); list.refresh(); };
        show();
        return list;
    }

    /** Sorts and shows the host's data, as a reload without reading does. */
    void show()
    {
        shownPage->setData (host.data);
        shownPage->refresh();
    }

    /** The notes of the shown rows, top to bottom. */
    std::vector<int> shownNotes()
    {
        std::vector<int> notes;
        auto& rows = shownPage->getRows();
        for (int i = 0; i < rows.getNumShownRows(); ++i)
            notes.push_back (rows.getShownRow (i)->getNote());
        return notes;
    }

    /** The chooser of the header's open menu, or null. */
    static GenericItemChooser* openChooser (SessionListLabels& header)
    {
        if (auto* box = header.getOpenMenu())
            for (auto* c : box->getChildren())
                if (auto* chooser = dynamic_cast<GenericItemChooser*> (c))
                    return chooser;
        return nullptr;
    }

public:
    /** A played note with its time and tuning shares (the rest far out). */
    static TuneNoteEntry entry (int note, float seconds, float inTune = 0.5f, float outOfTune = 0.3f)
    {
        TuneNoteEntry e;
        e.note = note;
        e.duration = seconds;
        e.in_tune_ratio = inTune;
        e.out_tune_ratio = outOfTune;
        e.far_out_tune_ratio = 1.0f - inTune - outOfTune;
        return e;
    }

protected:
    /** Gives the host these entries in note order, with their figures. */
    void setEntries (std::vector<TuneNoteEntry> entries)
    {
        std::sort (entries.begin(), entries.end(), [] (auto& a, auto& b) { return a.note < b.note; });
        host.data.noteStats.entries = std::move (entries);
        host.data.computeNoteFigures (0);
    }

    SessionTestHost host { ViewContext::program() };
};

} // namespace pagetest
