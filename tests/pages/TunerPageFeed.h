#pragma once

// Plays generated tones through the real tuner engine, installed as AppState's live tuner,
// and lets a page take its readout every 50 ms of audio, as its timer does. Shared by the
// page tests and the gallery.

#include "app/AppState.h"
#include "audio/pitch/TemperamentStore.h"
#include "audio/pitch/tuner/AudioTuner.h"
#include "audio/pitch/tuner/PitchStatsHandler.h"
#include "pages/tuner/TunerPage.h"
#include "support/OfflineAudioRig.h"

#include <cmath>
#include <memory>

namespace tunerfeed
{

constexpr double sampleRate = 48000.0;
constexpr int tickFrames = 2400;   // 50 ms

/** seconds of a tone at hz with three partials (0 Hz: silence). */
inline juce::AudioBuffer<float> tone (double hz, double seconds = 3.0)
{
    const int frames = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> b (1, frames);
    b.clear();
    const float partials[] = { 0.3f, 0.15f, 0.08f };

    for (int i = 0; hz > 0.0 && i < frames; ++i)
    {
        const double phase = juce::MathConstants<double>::twoPi * hz * i / sampleRate;
        float v = 0.0f;

        for (int k = 0; k < 3; ++k)
            v += partials[k] * (float) std::sin (phase * (k + 1));

        b.setSample (0, i, v);
    }

    return b;
}

/** A tuner set up from the configuration as the engine controller sets up the live tuner,
    with its worker stopped so that the feeding thread analyses. */
inline std::unique_ptr<QuorAudio::AudioTuner> makeTuner (const ZVConfig& config, const TemperamentStore* store)
{
    auto tuner = std::make_unique<QuorAudio::AudioTuner> (sampleRate);
    tuner->stopButlerThread();
    tuner->setSampleRate (sampleRate);
    const auto mode = config.getTunerModeSettings();
    tuner->instrumentMode = mode.instrumentMode;
    tuner->activeSmoother = mode.modeCode;
    tuner->inTuneLimit = mode.inTuneLimit;
    tuner->outOfTuneLimit = mode.outOfTuneLimit;
    tuner->referenceFrequency = config.reference_freq;
    tuner->useCustomTemperament = config.use_custom_temperament;
    tuner->keyNote = config.key_note;
    tuner->temperamentStore = store;
    tuner->levelMarginDb = 2.0f;
    tuner->heldLevelMarginDb = 1.0f;
    return tuner;
}

/** Plays the input into the tuner in 480-frame blocks, as the device hands them out. Before
    each block the tuner analyses what it has taken, as a worker that keeps up would, and
    beforeBlock gets the block's first frame. */
template <typename BeforeBlock>
void feedBlocks (QuorAudio::AudioTuner& tuner, const juce::AudioBuffer<float>& input, BeforeBlock&& beforeBlock)
{
    zvtest::RenderSpec spec;
    spec.sampleRate = sampleRate;
    spec.blocks = zvtest::BlockSizes::regular (480);
    zvtest::OfflineAudioRig::render (tuner, input, input.getNumSamples(), spec, [&] (int first, int)
    {
        tuner.processWaitingInput();
        beforeBlock (first);
    });
}

/** Plays the input through a live tuner set up from the configuration and installed in
    AppState, and lets the page take a readout every 50 ms of audio, as its timer does:
    readout, then afterTick with the first frame of the block that ticked. The tuner analyses
    the last block and the page takes one more readout at the end; AppState's live tuner is
    null again afterwards. groups, when given, takes the tuner's finished tuning groups. */
template <typename Readout, typename AfterTick>
void feedLiveTuner (const juce::AudioBuffer<float>& input, Readout&& readout, AfterTick&& afterTick,
                    QuorAudio::PitchStatsHandler* groups = nullptr)
{
    auto* state = AppState::getInstance();
    auto tuner = makeTuner (state->config, state->temperamentStore);
    if (groups != nullptr)
        tuner->statsHandler = groups;
    state->liveTuner = tuner.get();
    int nextTick = tickFrames;

    feedBlocks (*tuner, input, [&] (int first)
    {
        if (first >= nextTick)
        {
            readout();
            afterTick (first);
            nextTick += tickFrames;
        }
    });

    tuner->processWaitingInput();
    readout();
    state->liveTuner = nullptr;
}

template <typename Readout>
void feedLiveTuner (const juce::AudioBuffer<float>& input, Readout&& readout)
{
    feedLiveTuner (input, readout, [] (int) {});
}

/** feedLiveTuner with the tuner page's readouts. */
template <typename AfterTick>
void play (TunerPage& page, const juce::AudioBuffer<float>& input, AfterTick&& afterTick)
{
    feedLiveTuner (input, [&page] { page.updateReadouts(); }, afterTick);
}

inline void play (TunerPage& page, const juce::AudioBuffer<float>& input)
{
    play (page, input, [] (int) {});
}

/** The text of the page's label with that component ID. */
inline juce::String text (TunerPage& page, const char* id)
{
    if (auto* label = dynamic_cast<juce::Label*> (page.findChildWithID (id)))
        return label->getText();

    return "<missing " + juce::String (id) + ">";
}

inline juce::Colour colour (TunerPage& page, const char* id)
{
    if (auto* label = dynamic_cast<juce::Label*> (page.findChildWithID (id)))
        return label->findColour (juce::Label::textColourId);

    return {};
}

} // namespace tunerfeed
