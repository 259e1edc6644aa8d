#pragma once

// Feeds generated audio through the real tuner engine and pushes its results into the tuner
// faces every 50 ms of audio, as the pages' timers do: the faces see the tick-by-tick values
// a page would give them. Shared by the widget gallery and the widget tests.

#include "app/ZVConfig.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "support/OfflineAudioRig.h"
#include "widgets/PitchStatsBar.h"
#include "widgets/PitchStatsCircle.h"
#include "widgets/PitchTargetView.h"
#include "widgets/PitchTunerBar.h"

#include <cmath>
#include <memory>
#include <vector>

namespace livetuner
{

constexpr double sampleRate = 48000.0;
constexpr int tickFrames = 2400;   // 50 ms

/** What a page's timer reads from the live tuner in one tick. */
struct Reading
{
    bool idle = true;
    int note = 0;
    float cents = 0.0f, onsetCents = 0.0f, level = 0.0f, timbre = 0.0f, clarity = 0.0f, progress = 0.0f;
    float inTune = 0.0f, outOfTune = 0.0f, farOut = 0.0f;
    int sharpOff = 0, flatOff = 0;
};

/** The generated inputs. */
enum class Case { steadyA4, sharp8Cents, slowGlide, silence };

inline const char* caseName (Case c)
{
    switch (c)
    {
        case Case::steadyA4:    return "steady-a4";
        case Case::sharp8Cents: return "sharp-8-cents";
        case Case::slowGlide:   return "slow-glide";
        case Case::silence:     return "silence";
    }
    return "";
}

/** A tone with three partials whose frequency follows centsAt (seconds -> cents from A4). */
template <typename CentsAt>
juce::AudioBuffer<float> tone (double seconds, CentsAt centsAt)
{
    const int frames = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> b (1, frames);
    const float partials[] = { 0.3f, 0.15f, 0.08f };
    double phase = 0.0;

    for (int i = 0; i < frames; ++i)
    {
        const double hz = 440.0 * std::pow (2.0, centsAt ((double) i / sampleRate) / 1200.0);
        phase += juce::MathConstants<double>::twoPi * hz / sampleRate;
        float v = 0.0f;

        for (int k = 0; k < 3; ++k)
            v += partials[k] * (float) std::sin (phase * (k + 1));

        b.setSample (0, i, v);
    }

    return b;
}

/** Three seconds of the case's audio (the glide falls from 30 cents sharp to 12 flat). */
inline juce::AudioBuffer<float> makeInput (Case c)
{
    switch (c)
    {
        case Case::steadyA4:    return tone (3.0, [] (double) { return 0.0; });
        case Case::sharp8Cents: return tone (3.0, [] (double) { return 8.0; });
        case Case::slowGlide:   return tone (3.0, [] (double t) { return 30.0 - 14.0 * t; });
        case Case::silence:     break;
    }

    juce::AudioBuffer<float> b (1, (int) (3.0 * sampleRate));
    b.clear();
    return b;
}

/** A tuner set up as the engine controller sets up the live tuner for the configuration's
    instrument mode, with its worker stopped so that the feeding thread analyses. */
inline std::unique_ptr<QuorAudio::AudioTuner> makeTuner (const ZVConfig& config)
{
    auto tuner = std::make_unique<QuorAudio::AudioTuner> (sampleRate);
    tuner->stopButlerThread();
    tuner->setSampleRate (sampleRate);
    const auto mode = config.getTunerModeSettings();
    tuner->instrumentMode = mode.instrumentMode;
    tuner->activeSmoother = mode.modeCode;
    tuner->inTuneLimit = mode.inTuneLimit;
    tuner->outOfTuneLimit = mode.outOfTuneLimit;
    tuner->levelMarginDb = 2.0f;
    tuner->heldLevelMarginDb = 1.0f;
    return tuner;
}

/** One tick's reading of the tuner's published fields. */
inline Reading read (const QuorAudio::AudioTuner& tuner)
{
    Reading r;
    r.idle = tuner.getHarmonicCount() == 0;
    const float target = tuner.targetNote.get();
    r.note = juce::roundToInt (target);
    r.cents = tuner.deviation.get() * 100.0f;
    r.onsetCents = (float) (tuner.attackPitchNote.get() - (double) target) * 100.0f;
    r.level = tuner.level.get();
    r.timbre = juce::jmax (0.0f, tuner.brightness.get());
    r.clarity = tuner.clarity.get();
    r.progress = tuner.steadyPitchProgress.get();
    r.inTune = tuner.liveInTuneRatio.get();
    r.outOfTune = tuner.liveOutOfTuneRatio.get();
    r.farOut = tuner.liveFarOutRatio.get();
    r.sharpOff = tuner.sharpOutSamples.get() + tuner.sharpFarSamples.get();
    r.flatOff = tuner.flatOutSamples.get() + tuner.flatFarSamples.get();
    return r;
}

/** Runs the input through the tuner block by block and returns the reading of every tick. */
inline std::vector<Reading> run (const juce::AudioBuffer<float>& input, const ZVConfig& config)
{
    auto tuner = makeTuner (config);
    std::vector<Reading> ticks;
    int nextTick = tickFrames;

    zvtest::RenderSpec spec;
    spec.sampleRate = sampleRate;
    spec.blocks = zvtest::BlockSizes::regular (480);
    zvtest::OfflineAudioRig::render (*tuner, input, input.getNumSamples(), spec, [&] (int first, int)
    {
        tuner->processWaitingInput();

        if (first >= nextTick)
        {
            ticks.push_back (read (*tuner));
            nextTick += tickFrames;
        }
    });

    tuner->processWaitingInput();
    ticks.push_back (read (*tuner));
    return ticks;
}

//==============================================================================
// What a page does with a reading on its timer.

inline void push (PitchTargetView& view, const Reading& r)
{
    if (view.idle != r.idle)
        view.setIdle (r.idle);

    if (r.idle)
    {
        view.setLevel (r.level);
        return;
    }

    view.setTimbre (r.timbre, r.clarity);
    view.noteNumber = r.note;
    view.inTuneProgress = r.progress;
    view.setPitchOffset (r.cents, r.level);
    view.setSecondaryPitchOffset (r.onsetCents, 0.0f, r.timbre);
}

inline void push (PitchTunerBar& bar, const Reading& r)
{
    if (bar.idle != r.idle)
        bar.setIdle (r.idle);

    if (! r.idle)
    {
        bar.setNote (r.note);
        bar.setPitchOffset (r.cents);
        bar.setSecondaryPitchOffset (r.onsetCents, 0.0f, r.timbre);
    }

    bar.updateLayout();
}

inline void push (PitchStatsBar& bar, const Reading& r)
{
    bar.setRatios (r.inTune, r.outOfTune, r.farOut);
}

inline void push (PitchStatsCircle& circle, const Reading& r)
{
    circle.setHidden (false);
    circle.setValues (r.inTune, r.outOfTune, r.farOut, 0.0f, 0.0f, r.sharpOff / 480, r.flatOff / 480);
}

} // namespace livetuner
