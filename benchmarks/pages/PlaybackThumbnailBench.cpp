// The playback waveform over a one-hour recording (44.1 kHz stereo WAV): one paint of the
// fully read waveform at the browser's size and at a wide one, and how long a load takes to
// the first picture with something drawn and to the full picture.
//
// The recording is written once, in one-second chunks, to the temporary folder, and removed
// when the program ends.

#include "pages/recording/PlaybackThumbnail.h"

#include "PaintLoop.h"

#include <benchmark/benchmark.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdlib>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int hourSeconds = 3600;

juce::File hourFilePath()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zv-waveform-bench-hour.wav");
}

/** A note a second, decaying, so the picture is not one flat band. */
void fillSecond (juce::AudioBuffer<float>& chunk, int second)
{
    const auto frequency = 220.0 * (1.0 + (second % 7) / 7.0);
    for (int i = 0; i < chunk.getNumSamples(); ++i)
    {
        const auto t = i / sampleRate;
        const auto s = (float) (0.8 * std::exp (-3.0 * t) * std::sin (juce::MathConstants<double>::twoPi * frequency * t));
        chunk.setSample (0, i, s);
        chunk.setSample (1, i, 0.5f * s);
    }
}

const juce::File& hourFile()
{
    static const juce::File file = []
    {
        auto f = hourFilePath();
        f.deleteFile();
        std::atexit ([] { (void) hourFilePath().deleteFile(); });

        auto out = std::make_unique<juce::FileOutputStream> (f);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (out->openedOk() ? wav.createWriterFor (out.get(), sampleRate, 2, 16, {}, 0)
                                                                         : nullptr);
        if (writer == nullptr)
            return juce::File();
        (void) out.release();

        juce::AudioBuffer<float> chunk (2, (int) sampleRate);
        for (int second = 0; second < hourSeconds; ++second)
        {
            fillSecond (chunk, second);
            if (! writer->writeFromAudioSampleBuffer (chunk, 0, chunk.getNumSamples()))
                return juce::File();
        }
        return f;
    }();
    return file;
}

juce::Colour background()  { return juce::Colour::fromFloatRGBA (0.1f, 0.1f, 0.1f, 1.0f); }

/** Something besides the background along the middle of the first channel's strip: the
    waveform has begun. */
bool hasSomethingDrawn (const juce::Image& image)
{
    const int y = image.getHeight() / 4;
    for (int x = 0; x < image.getWidth(); ++x)
        if (image.getPixelAt (x, y) != background())
            return true;
    return false;
}

void paintInto (juce::Image& image, PlaybackThumbnail& view)
{
    juce::Graphics g (image);
    view.paintEntireComponent (g, true);
}

//==============================================================================
void BM_PlaybackThumbnailPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    if (hourFile() == juce::File())
    {
        state.SkipWithError ("the hour recording could not be written");
        return;
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    PlaybackThumbnail view;
    view.attach (formats, nullptr);
    view.setSize ((int) state.range (0), (int) state.range (1));
    view.loadFile (hourFile().getFullPathName());
    while (! view.getThumbnail()->isFullyLoaded())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    const auto whole = view.getVisibleRange();
    const bool zooming = state.range (2) != 0;

    // Zooming alternates the whole file with its first minute, so no cached picture is reused.
    zvbench::paintLoop (state, view, [whole, zooming] (PlaybackThumbnail& v, int i)
    {
        if (zooming)
            v.setRange (i % 2 == 0 ? whole : juce::Range<double> (0.0, 60.0));
    });
}

/** One load of the hour from nothing: a paint every 10 ms of message-loop time until the
    waveform is fully read. */
void BM_PlaybackThumbnailHourLoad (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    if (hourFile() == juce::File())
    {
        state.SkipWithError ("the hour recording could not be written");
        return;
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    double firstMs = 0.0, fullMs = 0.0;

    for (auto _ : state)
    {
        PlaybackThumbnail view;   // its own, empty cache
        view.attach (formats, nullptr);
        view.setSize (1280, 160);
        juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);

        const auto started = juce::Time::getMillisecondCounterHiRes();
        view.loadFile (hourFile().getFullPathName());
        double first = -1.0;

        for (;;)
        {
            paintInto (image, view);
            const auto now = juce::Time::getMillisecondCounterHiRes() - started;
            if (first < 0.0 && hasSomethingDrawn (image))
                first = now;
            if (view.getThumbnail()->isFullyLoaded())
            {
                fullMs += now;
                break;
            }
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }

        firstMs += first;
    }

    const auto runs = (double) state.iterations();
    state.counters["first_picture_ms"] = firstMs / runs;
    state.counters["full_picture_ms"] = fullMs / runs;
}
} // namespace

// Width, height, the visible range alternating between paints.
BENCHMARK (BM_PlaybackThumbnailPaint)->Args ({ 600, 120, 0 })->Args ({ 1280, 200, 0 })
                                     ->Args ({ 600, 120, 1 })->Args ({ 1280, 200, 1 })
                                     ->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PlaybackThumbnailHourLoad)->Iterations (3)->UseRealTime()->Unit (benchmark::kMillisecond);
