// A scan of a recordings folder of 5,000 files by the browser's folder list, with its rows
// following it: the time until the list is complete ("scan_ms", the benchmark's own time),
// and the longest gap between the ticks of a 1 ms timer on the message thread while it
// scans ("stall_ms"; the browser stays responsive while it is well under 50 ms).

#include "pages/recording/SortableFileListComponent.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>

namespace
{
    /** A folder of Session_*.wav files in the system's temporary folder, removed afterwards. */
    struct RecordingsFolder
    {
        explicit RecordingsFolder (int count)
        {
            folder.deleteRecursively();
            folder.createDirectory();
            for (int i = 0; i < count; ++i)
                folder.getChildFile ("Session_2025-01-01_10." + juce::String (i / 60).paddedLeft ('0', 2)
                                     + "." + juce::String (i % 60).paddedLeft ('0', 2) + "_" + juce::String (i) + ".wav")
                    .replaceWithText ("RIFF");
        }

        ~RecordingsFolder()  { folder.deleteRecursively(); }

        juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("zv-list-bench-" + juce::String (juce::Time::currentTimeMillis()));
    };

    /** The largest gap between two ticks, in milliseconds. */
    struct StallMeter final : juce::Timer
    {
        StallMeter()  { startTimer (1); }
        ~StallMeter() override  { stopTimer(); }

        void timerCallback() override
        {
            const auto now = juce::Time::getMillisecondCounterHiRes();
            if (last > 0.0)
                longest = juce::jmax (longest, now - last);
            last = now;
        }

        double last = 0.0, longest = 0.0;
    };

    void BM_ScanFolder (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        RecordingsFolder recordings ((int) state.range (0));
        juce::TimeSliceThread thread ("RecordPlaybackView Thread");
        thread.startThread();
        juce::WildcardFileFilter filter ("*.wav;*.mp3;*.aif;*.m4a;*.flac", "*;..", "Audio files");
        double longestStall = 0.0;

        for (auto _ : state)
        {
            SortableDirectoryContentsList list (&filter, thread);
            SortableFileListComponent rows (list);
            rows.setSize (400, 300);
            StallMeter meter;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);   // the timer is ticking

            const auto start = std::chrono::steady_clock::now();
            meter.last = 0.0;
            list.setDirectory (recordings.folder, true, true);

            while (list.isStillLoading())
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);   // the rows take the last change
            state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
            longestStall = juce::jmax (longestStall, meter.longest);

            if (list.getNumFiles() != (int) state.range (0))
                state.SkipWithError ("the list is incomplete");
        }

        thread.stopThread (2000);
        state.counters["stall_ms"] = longestStall;
    }
}

BENCHMARK (BM_ScanFolder)->Arg (5000)->UseManualTime()->Iterations (5)->Unit (benchmark::kMillisecond);
