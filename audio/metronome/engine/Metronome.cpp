#include "audio/metronome/engine/Metronome.h"

#include "audio/sound/samples/SampleSet.h"

#include <ableton/platforms/linux/Clock.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace QuorAudio
{


//==============================================================================
Metronome::Metronome()
{
    setBlockSize (8192);

    // The lock's reader list settles its storage on the first read; do that here, not on
    // the audio thread.
    presetStatesLock.enterRead();
    presetStatesLock.exitRead();
}

Metronome::~Metronome() = default;

double Metronome::hostClockSeconds() noexcept
{
    // The clock Ableton Link itself runs on here, so a run started without Link time
    // shares Link's time base.
    return static_cast<double> (ableton::platforms::linux::ClockMonotonicRaw().micros().count()) * 1.0e-6;
}

//==============================================================================
void Metronome::prepareToPlay (int samplesPerBlockExpected, double newSampleRate)
{
    const juce::ScopedLock sl (renderLock);
    sampleRate = static_cast<int> (newSampleRate);
    setBlockSize (samplesPerBlockExpected);
}

void Metronome::setBlockSize (int samples)
{
    samples = std::max (1, samples);
    const juce::ScopedLock sl (renderLock);

    if (samples == blockLimit && ! buses[0].empty())
        return;

    for (auto& bus : buses)
    {
        std::vector<float> fresh (static_cast<size_t> (samples), 0.0f);
        bus.swap (fresh);
    }
    blockLimit = samples;
}

void Metronome::getNextAudioBlock (const juce::AudioSourceChannelInfo& info)
{
    info.clearActiveBufferRegion();

    if (! running && ! sounding)
    {
        // A count-in cut off by a stop leaves the meter it replaced ready for the next run.
        inCountIn = false;
        if (meterAfterCountIn > 0)
        {
            pendingBeatsPerBar = meterAfterCountIn.load();
            pendingPolyBeats = polyBeatsAfterCountIn > 0 ? polyBeatsAfterCountIn.load() : pendingPolyBeats.load();
            beatsPerBarPending.set();
            polyBeatsPending.set();
        }
        if (beatScaleAfterCountIn > 0)
        {
            pendingBeatScale = beatScaleAfterCountIn.load();
            beatScalePending.set();
        }
        return;
    }

    auto* buffer = info.buffer;
    if (buffer == nullptr || buffer->getNumChannels() == 0)
        return;

    float* left = buffer->getWritePointer (0, info.startSample);
    float* right = buffer->getNumChannels() > 1 ? buffer->getWritePointer (1, info.startSample) : left;

    for (int done = 0; done < info.numSamples;)
    {
        if (done > 0 && ! running && ! sounding)
            break;

        const int chunk = std::min (info.numSamples - done, std::max (1, blockLimit.load()));
        renderBlock (chunk, left + done, right + done, linkTime);
        done += chunk;
    }
}

//==============================================================================
//==============================================================================
double Metronome::setTempo (double bpm)
{
    if (! (bpm > 0.0))
        return 0.0;

    if (std::isfinite (bpm))
    {
        pendingTempo = bpm;
        tempoPending.set();
    }
    return bpm;
}

void Metronome::setTempoRatio (double ratio)
{
    pendingTempoRatio = ratio;
    tempoPending.set();
}

void Metronome::setMeter (int beats, bool immediately)
{
    beats = std::max (1, beats);
    pendingBeatsPerBar = beats;
    meterAfterCountIn = beats;

    if (immediately)
        beatsPerBar = beats;
    else
        beatsPerBarPending.set();

    polyBeatsPending.set();   // the poly phase follows the new bar
}

void Metronome::setSubdivision (int pulses, bool waitForBar)
{
    subdivisionWaitsForBar = waitForBar;
    pendingSubdivision = std::max (1, pulses);
}

void Metronome::setPolyBeats (int pulses, bool immediately)
{
    pulses = std::max (1, pulses);
    pendingPolyBeats = pulses;
    polyBeatsAfterCountIn = pulses;

    if (immediately)
    {
        polyBeats = pulses;
        polyBeatPhase = 0.0;
    }
    else
    {
        polyBeatsPending.set();
    }
}

void Metronome::setPolySubdivision (int pulses, bool waitForBar)
{
    subdivisionWaitsForBar = waitForBar;
    pendingPolySubdivision = std::max (1, pulses);
}

void Metronome::setPolyDownbeatOnPolyPulse (bool on, bool immediately)
{
    if (immediately)
    {
        polyDownbeatOnPolyPulse = on;
        return;
    }
    pendingPolyDownbeatOnPolyPulse = on;
    polyDownbeatPending.set();
}

void Metronome::setBeatScale (double scale, bool immediately, float countInScale)
{
    if (! (scale > 0.0) || ! std::isfinite (scale))
        scale = 1.0;

    pendingBeatScale = scale;
    beatScaleAfterCountIn = scale;
    countInBeatScale = countInScale > 0.0f ? static_cast<double> (countInScale) : scale;

    if (immediately)
        beatScale = scale;
    beatScalePending.set();
}

void Metronome::setSilentBeats (const std::set<int>& beats)
{
    const MetronomeBeatSet fresh (beats);
    const juce::ScopedLock sl (renderLock);
    silentBeats = fresh;
}

void Metronome::setSubdivisionRests (const std::set<int>& pulses)
{
    const MetronomeBeatSet fresh (pulses);
    const juce::ScopedLock sl (renderLock);
    subdivisionRests = fresh;
}

void Metronome::setSilentPolyBeats (const std::set<int>& pulses)
{
    const MetronomeBeatSet fresh (pulses);
    const juce::ScopedLock sl (renderLock);
    silentPolyBeats = fresh;
}

void Metronome::setPolySubdivisionRests (const std::set<int>& pulses)
{
    const MetronomeBeatSet fresh (pulses);
    const juce::ScopedLock sl (renderLock);
    polySubdivisionRests = fresh;
}

void Metronome::setAccents (const std::set<int>& beats, bool immediately)
{
    const MetronomeBeatSet fresh (beats);
    const juce::ScopedLock sl (renderLock);
    pendingAccentedBeats = fresh;
    if (immediately)
        accentedBeats = fresh;
    accentsPending.set();
}

void Metronome::setPolyAccents (const std::set<int>& pulses, bool immediately)
{
    const MetronomeBeatSet fresh (pulses);
    const juce::ScopedLock sl (renderLock);
    pendingAccentedPolyBeats = fresh;
    if (immediately)
        accentedPolyBeats = fresh;
    polyAccentsPending.set();
}

void Metronome::setPan (float newPan, bool immediately)
{
    pan = newPan;
    if (immediately)
        appliedPan = newPan;
}

void Metronome::setRandomSoundModes (bool isRandom, bool randomPoly, bool eachBar, bool inOrder)
{
    randomSound = isRandom;
    randomPolySound = randomPoly;
    randomSoundEachBar = eachBar;
    randomSoundInOrder = inOrder;
}

void Metronome::setBarSilence (int mode, int newPlayBars, int newMuteBars, int newPlayBarsMin, int newMuteBarsMin)
{
    barSilenceMode = mode;
    playBars = newPlayBars;
    muteBars = newMuteBars;
    playBarsMin = newPlayBarsMin;
    muteBarsMin = newMuteBarsMin;

    if (playBarsLeft > newPlayBars) playBarsLeft = newPlayBars;
    if (muteBarsLeft > newMuteBars) muteBarsLeft = newMuteBars;
}

void Metronome::setRandomBeatSilence (bool on, float probability, bool neverDownbeat)
{
    randomBeatSilence = on;
    beatSilenceProbability = probability;
    neverSilenceDownbeat = neverDownbeat;
}

void Metronome::setRunVoiceSequence (const std::vector<int>& codes)
{
    const juce::ScopedLock sl (renderLock);
    runVoiceSequence.assign (codes);
    if (! inCountIn)
        activeVoiceSequence = runVoiceSequence;
}

void Metronome::setCountInVoiceSequence (const std::vector<int>& codes)
{
    const juce::ScopedLock sl (renderLock);
    countInVoiceSequence.assign (codes);
}

} // namespace QuorAudio
