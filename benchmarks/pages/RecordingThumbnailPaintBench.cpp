// One paint of the recording waveform at the recordings browser's size and at a wide one,
// over a finished 10-minute recording, and over a live one that gets a device block between
// two paints, as the recorder's writer feeds it.

#include "pages/recording/RecordingThumbnail.h"

#include "PaintLoop.h"

#include <benchmark/benchmark.h>

#include <juce_audio_utils/juce_audio_utils.h>

#include <cmath>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    /** A 10-minute take of decaying notes, fed block by block. */
    struct Recording
    {
        Recording()
        {
            formats.registerBasicFormats();
            thumbnail.reset (1, sampleRate, 0);
            for (int i = 0; i < blockSize; ++i)
                tone.setSample (0, i, 0.8f * (float) std::sin (0.05 * i));

            while (position < (juce::int64) (600.0 * sampleRate))
                addBlock();
        }

        void addBlock()
        {
            // The level follows a note a second, so the picture is not one flat band.
            const auto seconds = (double) position / sampleRate;
            block.copyFrom (0, 0, tone, 0, 0, blockSize);
            block.applyGain ((float) std::exp (-3.0 * std::fmod (seconds, 1.0)));
            thumbnail.addBlock (position, block, 0, blockSize);
            position += blockSize;
        }

        juce::AudioFormatManager formats;
        juce::AudioThumbnailCache cache { 10 };
        juce::AudioThumbnail thumbnail { blockSize, formats, cache };
        juce::AudioBuffer<float> tone { 1, blockSize }, block { 1, blockSize };
        juce::int64 position = 0;
    };

    void BM_RecordingThumbnail (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        {
            Recording recording;
            RecordingThumbnail view;
            view.setThumbnail (&recording.thumbnail);
            view.setSize ((int) state.range (0), (int) state.range (1));
            const bool live = state.range (2) != 0;

            zvbench::paintLoop (state, view, [&recording, live] (RecordingThumbnail&, int)
            {
                if (live)
                    recording.addBlock();
            });
        }
    }
}

// Width, height, a block added before each paint.
BENCHMARK (BM_RecordingThumbnail)->Args ({ 300, 60, 0 })->Args ({ 1280, 120, 0 })
                                 ->Args ({ 300, 60, 1 })->Args ({ 1280, 120, 1 })
                                 ->Unit (benchmark::kMicrosecond);
