// The session note list with 88 notes (a piano's range, as the store returns them, in note
// order): the sort of setData in each column (descending, so every entry moves; the copy of
// the 88 entries back into note order is part of each run) and the refill of refresh once
// every row exists, each run showing the notes in the other order of two (so every row
// takes another note, text, circle and bar).

#include "pages/SessionTestHost.h"

#include "app/AppState.h"
#include "pages/stats/SessionListView.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
    std::vector<TuneNoteEntry> pianoNotes()
    {
        std::vector<TuneNoteEntry> entries;
        for (int note = 21; note <= 108; ++note)
        {
            TuneNoteEntry e;
            e.note = note;
            e.duration = 0.5f + (float) ((note * 37) % 89) * 0.25f;
            e.in_tune_ratio = 0.1f * (float) (note % 9);
            e.out_tune_ratio = 0.05f * (float) (note % 5);
            e.far_out_tune_ratio = 1.0f - e.in_tune_ratio - e.out_tune_ratio;
            entries.push_back (e);
        }
        return entries;
    }

    struct ListOnHost
    {
        ListOnHost()
        {
            host.data.noteStats.entries = pianoNotes();
            host.data.computeNoteFigures (0);
            list.setSize (640, list.getHeightNeeded());
        }

        juce::ScopedJuceInitialiser_GUI gui;
        pagetest::SessionTestHost host { ViewContext::program() };
        SessionListView list { host };
    };

    void BM_SessionListSort (benchmark::State& state)
    {
        ListOnHost l;
        const auto original = l.host.data.noteStats.entries;
        auto& data = l.host.data;
        data.sortColumn = (int) state.range (0);
        data.noteDirection = data.tuningDirection = data.durationDirection = -1;
        data.groupByOctave = state.range (1) != 0;

        for (auto _ : state)
        {
            data.noteStats.entries = original;
            l.list.setData (data);
            benchmark::DoNotOptimize (data.noteStats.entries.data());
        }
    }

    void BM_SessionListRefresh (benchmark::State& state)
    {
        ListOnHost l;
        l.list.setData (l.host.data);
        l.list.refresh();
        l.list.setSize (640, l.list.getHeightNeeded());
        auto other = l.host.data.noteStats.entries;
        std::reverse (other.begin(), other.end());

        for (auto _ : state)
        {
            l.host.data.noteStats.entries.swap (other);
            l.list.refresh();
            benchmark::ClobberMemory();
        }
        state.counters["rows"] = (double) l.list.getRows().getNumShownRows();
    }
}

// Column (0 note, 1 tuning, 2 time), grouped by octave.
BENCHMARK (BM_SessionListSort)->Args ({ 0, 0 })->Args ({ 0, 1 })->Args ({ 1, 0 })->Args ({ 2, 0 })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_SessionListRefresh)->Unit (benchmark::kMicrosecond);
