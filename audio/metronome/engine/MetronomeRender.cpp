// The sample-accurate renderer of Metronome: one chunk of events, sounds and output.

#include "audio/metronome/engine/Metronome.h"
#include "audio/metronome/engine/MetronomeMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace QuorAudio
{

using namespace MetronomeMath;

namespace
{
    /** Left and right gain of the pan law: 0 and 1 at the ends, -3 dB each at the centre. */
    void panGains (float p, float master, float& left, float& right) noexcept
    {
        const float k = 2.0f - 4.0f * std::pow (10.0f, -0.15f);
        left = master * (1.0f - p) * (1.0f + (1.0f - p) * k - k);
        right = master * p * (1.0f + p * k - k);
    }
}

//==============================================================================
void Metronome::computePeriods() noexcept
{
    const double rate = tempo * beatScale * tempoRatio;

    if (! (rate > 0.0) || ! std::isfinite (rate) || sampleRate <= 0)
    {
        beatLength = barLength = subdivisionLength = polyBeatLength = polySubdivisionLength = 0.0;
        return;
    }

    beatLength = static_cast<double> (sampleRate) * 60.0 / rate;
    barLength = beatLength * std::max (1, beatsPerBar.load());
    subdivisionLength = beatLength / std::max (1, subdivision.load());
    polyBeatLength = beatLength * std::max (1, beatsPerBar.load()) / std::max (1, polyBeats.load());
    polySubdivisionLength = beatLength / std::max (1, polySubdivision.load());
}

bool Metronome::polyPulsesSound() const noexcept        { return polyBeatsOn && ! inCountIn; }
bool Metronome::polySubdivisionSounds() const noexcept  { return polySubdivisionOn && ! inCountIn; }

void Metronome::computeLevels() noexcept
{
    auto mixLevels = [] (float mix, bool polySounds, float& mainOut, float& polyOut)
    {
        if (polySounds)
        {
            mainOut = std::pow (std::min (2.0f * (1.0f - mix), 1.0f), 1.3f);
            polyOut = std::pow (std::min (2.0f * mix, 1.0f), 1.3f);
        }
        else
        {
            mainOut = 1.0f;
            polyOut = 0.0f;
        }
    };
    mixLevels (polyBeatMix, polyPulsesSound(), mainLevel, polyLevel);
    mixLevels (polySubdivisionMix, polySubdivisionSounds(), mainSubdivisionLevel, polySubdivisionLevel);
}

void Metronome::advanceSilently (int numSamples) noexcept
{
    if (tempo > 0.0)
    {
        computePeriods();

        auto advance = [numSamples] (RelaxedAtomic<double>& phase, double period)
        {
            if (period > 0.0)
                phase = static_cast<double> (nearestInt (period * phase) - numSamples) / period;
        };

        advance (barPhase, barLength);
        advance (beatPhase, beatLength);
        advance (subdivisionPhase, subdivisionLength);
        advance (polyBeatPhase, polyBeatLength);
        advance (polySubdivisionPhase, polySubdivisionLength);

        elapsedSeconds += static_cast<double> (numSamples) / std::max (1, sampleRate.load());
    }
    runFrame += numSamples;
}

//==============================================================================
void Metronome::renderBlock (int numSamples, float* left, float* right, double currentLinkTime)
{
    // A preset sequence decides at the start of a chunk what its next bar brings and loads
    // it there, so in preset mode a chunk is cut at every bar start: each bar begins a piece.
    while (numSamples > 0)
    {
        const int piece = sequencePiece (numSamples);
        renderChunk (piece, left, right, currentLinkTime);
        numSamples -= piece;
        left += piece;
        right += piece;

        if (! running && ! sounding)
            break;
    }
}

int Metronome::sequencePiece (int numSamples) const noexcept
{
    if (! presetModeOn && ! presetModeRequested)
        return numSamples;

    // The start places the bar grid first; a short first piece lets that happen.
    if (startRequested)
        return std::min (numSamples, 64);

    if (! (barLength > 0.0))
        return numSamples;

    // Samples to the next bar, snapped onto the beat as the chunk preparation does.
    const int toBar = barSnappedToBeat (nearestInt (barLength * barPhase), nearestInt (beatLength * beatPhase), beatLength);

    // A later bar start ends this piece, so that the preset state loaded for it (voice codes,
    // silent beats, levels) does not reach the beats before it.
    if (toBar > 0 && toBar < numSamples)
        return toBar;

    // A piece that begins with its bar: one sample, when the next bar also falls in the chunk.
    return toBar == 0 && barLength < numSamples ? 1 : numSamples;
}

void Metronome::renderChunk (int numSamples, float* left, float* right, double currentLinkTime)
{
    if (numSamples <= 0)
        return;

    const juce::ScopedTryLock tryLock (renderLock);

    if (! tryLock.isLocked() || clickSetSizes[0] == 0 || numSamples > static_cast<int> (buses[0].size()))
    {
        advanceSilently (numSamples);
        return;
    }

    const bool wasRunning = running;
    if (wasRunning && ! sounding)
        sounding = true;

    if (tempo <= 0.0 && tempoPending)
        applyPendingTempo();

    computePeriods();

    if (polyBeatsPending)
    {
        polyBeats = std::max (1, pendingPolyBeats.load());
        const double x = (1.0 - barPhase) * polyBeats;
        polyBeatPhase = 1.0 - (x - std::floor (x));
        polyBeatsPending.clear();
        computePeriods();
    }

    if (! (tempo > 0.0))
    {
        if (! wasRunning)
            sounding = false;
        return;
    }

    if (presetModeOn || presetModeRequested)
        advancePresetSequence (numSamples);

    if (startRequested)
        startRun (currentLinkTime);

    // Chunk preparation: the counters are the samples until each stream's next event.
    currentBeat = beatIndex == 0 ? beatsPerBar - 1 : beatIndex - 1;

    counters.bar = nearestInt (barLength * barPhase);
    counters.beat = nearestInt (beatLength * beatPhase);
    counters.subdivision = nearestInt (subdivisionLength * subdivisionPhase);
    counters.polyBeat = nearestInt (polyBeatLength * polyBeatPhase);
    counters.polySubdivision = nearestInt (polySubdivisionLength * polySubdivisionPhase);
    counters.bar = barSnappedToBeat (counters.bar, counters.beat, beatLength);

    auto wrapNegative = [] (int& counter, double period)
    {
        if (counter < 0 && period > 0.0)
            counter = static_cast<int> (period + std::trunc (std::fmod (static_cast<double> (counter), period)));
    };
    wrapNegative (counters.bar, barLength);
    wrapNegative (counters.beat, beatLength);
    wrapNegative (counters.subdivision, subdivisionLength);
    wrapNegative (counters.polyBeat, polyBeatLength);
    wrapNegative (counters.polySubdivision, polySubdivisionLength);

    for (auto& bus : buses)
        std::fill (bus.begin(), bus.begin() + numSamples, 0.0f);

    computeLevels();

    // A finished run stays silent until the controller stops it.
    chunkActive = ! finished;

    // Event loop: handle what is due now, then render up to the next event.
    for (int offset = 0; offset < numSamples;)
    {
        const int remaining = numSamples - offset;
        passFrame = runFrame + offset;
        barEventNow = barClickNow = beatBeganNow = tempoChangedNow = beatSilenceDrawnNow = false;

        if (inCountIn && countInBeat >= countInLength && (counters.bar == 0 || counters.beat == 0))
            endCountIn();

        bool countInBegins = false;
        if (countInEnabled)
        {
            if (countInAtFirstBar)
                countInBegins = true;
            else if (! inCountIn && ! countInJustEnded)
                countInBegins = countInEachBar
                                || ((countInEachPreset || countInAtRangeStart) && countInAtPresetChange);
        }

        if (counters.bar == 0 && chunkActive)
            barEvent (countInBegins);

        if (counters.beat == 0 && chunkActive)
            beatEvent (countInBegins);

        if (polyPulsesSound() && counters.polyBeat == 0 && chunkActive)
            polyPulseEvent();

        if (counters.subdivision == 0 && chunkActive)
            subdivisionEvent();

        if (polySubdivisionSounds() && counters.polySubdivision == 0 && chunkActive)
            polySubdivisionEvent();

        if (beatBeganNow && (voiceCounting || (inCountIn && countInBeat < countInLength)))
            spokenCount();

        int k = std::min ({ remaining, counters.bar, counters.beat, counters.subdivision });
        if (polyPulsesSound())
            k = std::min (k, counters.polyBeat);
        if (polySubdivisionSounds())
            k = std::min (k, counters.polySubdivision);
        if (k <= 0)
            k = remaining;

        renderSounding (offset, k);

        counters.bar -= k;
        counters.beat -= k;
        counters.subdivision -= k;
        counters.polyBeat -= k;
        counters.polySubdivision -= k;
        offset += k;
    }

    auto toPhase = [] (int counter, double period) { return period > 0.0 ? counter / period : 0.0; };
    barPhase = toPhase (counters.bar, barLength);
    beatPhase = toPhase (counters.beat, beatLength);
    subdivisionPhase = toPhase (counters.subdivision, subdivisionLength);
    polyBeatPhase = toPhase (counters.polyBeat, polyBeatLength);
    polySubdivisionPhase = toPhase (counters.polySubdivision, polySubdivisionLength);

    writeOutput (numSamples, left, right);

    if (! inCountIn)
        elapsedSeconds += static_cast<double> (numSamples) / sampleRate;

    if (sounding && ! wasRunning)
    {
        // Stop fade: the chunk after a stop falls linearly to silence.
        const float step = 1.0f / static_cast<float> (numSamples);
        for (int i = 0; i < numSamples; ++i)
        {
            const float g = 1.0f - static_cast<float> (i) * step;
            left[i] *= g;
            if (right != left)
                right[i] *= g;
        }
        sounding = false;
    }

    runFrame += numSamples;
}

//==============================================================================
void Metronome::renderSounding (int offset, int count) noexcept
{
    const int rate = sampleRate;
    const int mainSet = mainSoundSet, polySet = polySoundSet;
    float* beat = buses[beatBus].data() + offset;
    float* bar = buses[barBus].data() + offset;
    float* accent = buses[accentBus].data() + offset;
    float* sub = buses[subdivisionBus].data() + offset;

    click (barRole, mainSet).render (bar, count, rate, mainLevel);
    click (accentRole, mainSet).render (accent, count, rate, mainLevel);
    click (beatRole, mainSet).render (beat, count, rate, mainLevel);

    if ((! inCountIn || countInSubdivisions) && (! voiceCounting || subdivisionsWithVoice))
        click (subdivisionRole, mainSet).render (sub, count, rate, mainSubdivisionLevel * mainLevel);
    else
        click (subdivisionRole, mainSet).stop();   // muted now, so it cannot sound late once allowed

    click (polyBarRole, polySet).render (bar, count, rate, polyLevel);
    click (polyAccentRole, polySet).render (accent, count, rate, polyLevel);
    click (polyBeatRole, polySet).render (beat, count, rate, polyLevel);
    click (polySubdivisionRole, polySet).render (sub, count, rate, polySubdivisionLevel * mainLevel);

    // Spoken counts and words are rendered whether or not counting is still on, so that the
    // last count of a counted preset plays out into one that does not count.
    {
        float* voice = buses[voiceBus].data() + offset;
        const float gain = inCountIn ? countInVoiceGain : runVoiceGain;

        // The tempo chooses the bank a number is spoken from; a number already speaking plays
        // out whatever the tempo does meanwhile (a count in eighths ends in the slower voice's
        // tempo, and its last number would otherwise break off at the bar).
        for (auto& bank : numberSlots)
            for (auto& slot : bank)
                slot.render (voice, count, rate, gain);

        for (auto& slot : wordSlots)
            slot.render (voice, count, rate, gain);
    }
}

void Metronome::writeOutput (int n, float* left, float* right) noexcept
{
    const float* beat = buses[beatBus].data();
    const float* bar = buses[barBus].data();
    const float* accent = buses[accentBus].data();
    const float* sub = buses[subdivisionBus].data();
    const float* voice = buses[voiceBus].data();
    float* mix = buses[mixBus].data();
    const float fn = static_cast<float> (n);

    auto rampStep = [fn] (float from, float to) { return std::abs (to - from) > 0.000001f ? (to - from) / fn : 0.0f; };

    if (splitChannelOutput)
    {
        // Pulse-device output: the two channels carry different roles, untouched by pan and voice.
        const float g0 = appliedMasterGain, gStep = rampStep (g0, masterGain);
        const bool accentsLeft = accentedBeats.hasMemberOtherThanZero() && ! singleAccentSound;

        for (int i = 0; i < n; ++i)
        {
            const float g = g0 + gStep * static_cast<float> (i);
            const float l = accentsLeft ? accent[i] + beat[i] + sub[i] : beat[i] + sub[i];
            const float r = accentsLeft ? bar[i] + beat[i] + sub[i] : bar[i] + accent[i] + sub[i];
            left[i] += l * g;
            right[i] += r * g;
        }
    }
    else
    {
        const float c0 = appliedClickGain, cStep = rampStep (c0, clickGain);
        const float v0 = appliedVoiceGain, vStep = rampStep (v0, voiceGain);

        for (int i = 0; i < n; ++i)
        {
            const float fi = static_cast<float> (i);
            mix[i] = (beat[i] + bar[i] + accent[i] + sub[i]) * (c0 + cStep * fi) + voice[i] * (v0 + vStep * fi);
        }

        float left0, right0, left1, right1;
        panGains (appliedPan, appliedMasterGain, left0, right0);
        float lStep = 0.0f, rStep = 0.0f;

        if (std::abs (pan - appliedPan) > 0.000001f || std::abs (masterGain - appliedMasterGain) > 0.000001f)
        {
            panGains (pan, masterGain, left1, right1);
            lStep = (left1 - left0) / fn;
            rStep = (right1 - right0) / fn;
            appliedPan = pan.load();
        }

        for (int i = 0; i < n; ++i)
        {
            const float fi = static_cast<float> (i);
            left[i] += mix[i] * (left0 + lStep * fi);
            right[i] += mix[i] * (right0 + rStep * fi);
        }
    }

    appliedMasterGain = masterGain.load();
    appliedClickGain = clickGain.load();
    appliedVoiceGain = voiceGain.load();
}

} // namespace QuorAudio
