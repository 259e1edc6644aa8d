// The sample-accurate renderer of Metronome: one chunk of events, sounds and output.

#include "audio/metronome/engine/Metronome.h"
#include "audio/metronome/engine/MetronomeMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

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

    bool differs (float a, float b) noexcept   { return std::abs (a - b) > 0.000001f; }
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

bool Metronome::polyPulsesSound() const noexcept        { return work.polyBeatsOn && ! inCountIn; }
bool Metronome::polySubdivisionSounds() const noexcept  { return work.polySubdivisionOn && ! inCountIn; }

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
    mixLevels (work.polyBeatMix, polyPulsesSound(), mainLevel, polyLevel);
    mixLevels (work.polySubdivisionMix, polySubdivisionSounds(), mainSubdivisionLevel, polySubdivisionLevel);
}

//==============================================================================
// Positions. Each stream's next event has an exact position in frames of the run; it sounds
// on the frame nearest that position (a half frame rounds up, whatever the chunk). Events
// move the positions on by exact periods, so rounding never accumulates, and nothing but
// the events moves them, so where the chunks and blocks are cut changes nothing.

std::int64_t Metronome::eventFrame (double position) noexcept
{
    return static_cast<std::int64_t> (std::floor (position + 0.5));
}

int Metronome::samplesTo (Stream s) const noexcept
{
    const auto d = eventFrame (next[(size_t) s]) - passFrame;
    return static_cast<int> (std::clamp<std::int64_t> (d, std::numeric_limits<int>::min() / 2,
                                                       std::numeric_limits<int>::max() / 2));
}

double Metronome::period (Stream s) const noexcept
{
    switch (s)
    {
        case barStream:             return barLength;
        case beatStream:            return beatLength;
        case subdivisionStream:     return subdivisionLength;
        case polyBeatStream:        return polyBeatLength;
        case polySubdivisionStream: return polySubdivisionLength;
        default:                    return 0.0;
    }
}

std::array<double, Metronome::numStreams> Metronome::exactPhases() const noexcept
{
    std::array<double, numStreams> phases {};
    for (int s = 0; s < numStreams; ++s)
    {
        const double p = period (static_cast<Stream> (s));
        phases[(size_t) s] = p > 0.0 ? (next[(size_t) s] - static_cast<double> (runFrame)) / p : 0.0;
    }
    return phases;
}

void Metronome::setPositionsFromPhases (const std::array<double, numStreams>& phases) noexcept
{
    for (int s = 0; s < numStreams; ++s)
        next[(size_t) s] = static_cast<double> (runFrame) + phases[(size_t) s] * period (static_cast<Stream> (s));
}

void Metronome::publishPhases() noexcept
{
    auto phaseOf = [this] (Stream s)
    {
        const double p = period (s);
        return p > 0.0 ? static_cast<double> (eventFrame (next[(size_t) s]) - runFrame) / p : 0.0;
    };
    barPhase = phaseOf (barStream);
    beatPhase = phaseOf (beatStream);
    subdivisionPhase = phaseOf (subdivisionStream);
    polyBeatPhase = phaseOf (polyBeatStream);
    polySubdivisionPhase = phaseOf (polySubdivisionStream);
    phaseHostTime = hostClockSeconds();
}

void Metronome::bringPositionsIntoPeriod() noexcept
{
    const auto frame = static_cast<double> (runFrame);
    for (int s = 0; s < numStreams; ++s)
    {
        const double p = period (static_cast<Stream> (s));
        auto& position = next[(size_t) s];
        if (p > 0.0 && eventFrame (position) < runFrame)
            position = frame + p + std::fmod (position - frame, p);
    }
}

//==============================================================================
void Metronome::advanceSilently (int numSamples) noexcept
{
    if (tempo > 0.0)
    {
        // The streams run on without sounding: their positions stay where they are while
        // the frames pass, and the next rendered chunk picks them up.
        elapsedSeconds += static_cast<double> (numSamples) / std::max (1, sampleRate.load());
    }
    else
    {
        for (auto& position : next)
            position += numSamples;
    }
    runFrame += numSamples;
    publishPhases();
}

//==============================================================================
void Metronome::renderBlock (int numSamples, float* left, float* right, double currentLinkTime)
{
    followRunRequest();

    // The chunk: fades and level ramps run over all of it, however it is cut below.
    chunkLength = numSamples;
    chunkDone = 0;
    chunkWasRunning = running;
    rampClickGain = appliedClickGain;
    rampVoiceGain = appliedVoiceGain;
    rampMasterGain = appliedMasterGain;
    panGains (appliedPan, appliedMasterGain, rampLeftGain, rampRightGain);
    panRamping = differs (pan, appliedPan) || differs (masterGain, appliedMasterGain);
    panRampJump = false;

    // A preset sequence decides at the start of a chunk what its next bar brings and loads
    // it there, so in preset mode a chunk is cut at every bar start: each bar begins a piece.
    while (chunkDone < chunkLength)
    {
        const int piece = sequencePiece (chunkLength - chunkDone);
        renderChunk (piece, left, right,
                     currentLinkTime > 0.0 ? currentLinkTime + chunkDone / std::max (1.0, static_cast<double> (sampleRate.load())) : 0.0);
        chunkDone += piece;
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
    const auto toBar64 = eventFrame (next[barStream]) - runFrame;
    const auto toBeat64 = eventFrame (next[beatStream]) - runFrame;
    const int toBar = barSnappedToBeat (static_cast<int> (std::clamp<std::int64_t> (toBar64, -(1 << 30), 1 << 30)),
                                        static_cast<int> (std::clamp<std::int64_t> (toBeat64, -(1 << 30), 1 << 30)),
                                        beatLength);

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

    // The latest snapshot, or the one before while the hand-over is not ready: never a
    // silent chunk for the message thread's sake.
    takeShared();

    if (clickSetSizes[0] == 0 || numSamples > static_cast<int> (buses[0].size()))
    {
        advanceSilently (numSamples);
        return;
    }

    takeRequests();

    if (chunkWasRunning && ! sounding)
        sounding = true;

    if (tempo <= 0.0 && work.tempoPending)
        applyPendingTempo();

    computePeriods();

    if (work.polyBeatsPending)
    {
        // The polyrhythm takes its place in the bar that runs.
        const double toBar = barLength > 0.0 ? (next[barStream] - static_cast<double> (runFrame)) / barLength : 0.0;
        polyBeats = std::max (1, work.pendingPolyBeats);
        const double x = (1.0 - toBar) * polyBeats;
        work.polyBeatsPending = false;
        computePeriods();
        next[polyBeatStream] = static_cast<double> (runFrame) + (1.0 - (x - std::floor (x))) * polyBeatLength;
    }

    if (! (tempo > 0.0))
    {
        if (! chunkWasRunning)
            sounding = false;
        return;
    }

    if (presetModeOn || presetModeRequested)
        advancePresetSequence (numSamples);

    chunkLinkTime = currentLinkTime;
    const unsigned resync = requests.barResync.take();
    if (startRequested)
    {
        startRun (currentLinkTime);   // a start falls into the session's grid itself
    }
    else if (resync != 0 && currentLinkTime > 0.0 && running && ! inCountIn)
    {
        placeOnLinkGrid (currentLinkTime, requests.resyncBarStart);
    }
    chunkFirstFrame = runFrame;

    // Chunk preparation: a stream whose event was missed (silent chunks, a stream that did
    // not sound) moves on to its next one, and the bar keeps to the beat it falls on.
    currentBeat = beatIndex == 0 ? beatsPerBar - 1 : beatIndex - 1;
    passFrame = runFrame;
    if (std::abs (samplesTo (barStream) - samplesTo (beatStream)) < beatLength * 0.5)
        next[barStream] = next[beatStream];
    bringPositionsIntoPeriod();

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

        if (inCountIn && countInBeat >= countInLength && (samplesTo (barStream) == 0 || samplesTo (beatStream) == 0))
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

        if (samplesTo (barStream) == 0 && chunkActive)
            barEvent (countInBegins);

        if (samplesTo (beatStream) == 0 && chunkActive)
            beatEvent (countInBegins);

        if (polyPulsesSound() && samplesTo (polyBeatStream) == 0 && chunkActive)
            polyPulseEvent();

        if (samplesTo (subdivisionStream) == 0 && chunkActive)
            subdivisionEvent();

        if (polySubdivisionSounds() && samplesTo (polySubdivisionStream) == 0 && chunkActive)
            polySubdivisionEvent();

        if (beatBeganNow && (work.voiceCounting || (inCountIn && countInBeat < countInLength)))
            spokenCount();

        int k = std::min ({ remaining, samplesTo (barStream), samplesTo (beatStream), samplesTo (subdivisionStream) });
        if (polyPulsesSound())
            k = std::min (k, samplesTo (polyBeatStream));
        if (polySubdivisionSounds())
            k = std::min (k, samplesTo (polySubdivisionStream));
        if (k <= 0)
            k = remaining;

        renderSounding (offset, k);
        offset += k;
    }

    runFrame += numSamples;
    passFrame = runFrame;
    publishPhases();
    publishPlayedPatterns();

    writeOutput (numSamples, left, right);

    if (! inCountIn)
        elapsedSeconds += static_cast<double> (numSamples) / sampleRate;

    if (sounding && ! chunkWasRunning)
    {
        // Stop fade: the chunk after a stop falls linearly to silence, over all of it.
        const float step = 1.0f / static_cast<float> (chunkLength);
        for (int i = 0; i < numSamples; ++i)
        {
            const float g = 1.0f - static_cast<float> (chunkDone + i) * step;
            left[i] *= g;
            if (right != left)
                right[i] *= g;
        }
        if (chunkDone + numSamples >= chunkLength)
            sounding = false;
    }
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

    if ((! inCountIn || countInSubdivisions) && (! work.voiceCounting || subdivisionsWithVoice))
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

    // Every ramp ends with the chunk: a piece ramps from where the pieces before it left
    // the gain to the target, over the samples left in the chunk.
    const int chunkLeft = std::max (n, chunkLength - chunkDone);
    const bool lastPiece = chunkDone + n >= chunkLength;
    const float fn = static_cast<float> (chunkLeft);
    auto rampStep = [fn] (float from, float to) { return differs (to, from) ? (to - from) / fn : 0.0f; };

    if (splitChannelOutput)
    {
        // Pulse-device output: the two channels carry different roles, untouched by pan and voice.
        const float g0 = rampMasterGain, gStep = rampStep (g0, masterGain);
        const bool accentsLeft = live.accentedBeats.hasMemberOtherThanZero() && ! singleAccentSound;

        for (int i = 0; i < n; ++i)
        {
            const float g = g0 + gStep * static_cast<float> (i);
            const float l = accentsLeft ? accent[i] + beat[i] + sub[i] : beat[i] + sub[i];
            const float r = accentsLeft ? bar[i] + beat[i] + sub[i] : bar[i] + accent[i] + sub[i];
            left[i] += l * g;
            right[i] += r * g;
        }
        rampMasterGain = g0 + gStep * static_cast<float> (n);
    }
    else
    {
        const float c0 = rampClickGain, cStep = rampStep (c0, clickGain);
        const float v0 = rampVoiceGain, vStep = rampStep (v0, voiceGain);

        for (int i = 0; i < n; ++i)
        {
            const float fi = static_cast<float> (i);
            mix[i] = (beat[i] + bar[i] + accent[i] + sub[i]) * (c0 + cStep * fi) + voice[i] * (v0 + vStep * fi);
        }
        rampClickGain = c0 + cStep * static_cast<float> (n);
        rampVoiceGain = v0 + vStep * static_cast<float> (n);

        if (panRampJump)
        {
            panGains (appliedPan, appliedMasterGain, rampLeftGain, rampRightGain);
            panRampJump = false;
        }
        panRamping = panRamping || differs (pan, appliedPan) || differs (masterGain, appliedMasterGain);

        const float left0 = rampLeftGain, right0 = rampRightGain;
        float lStep = 0.0f, rStep = 0.0f;
        if (panRamping)
        {
            float left1, right1;
            panGains (pan, masterGain, left1, right1);
            lStep = (left1 - left0) / fn;
            rStep = (right1 - right0) / fn;
        }

        for (int i = 0; i < n; ++i)
        {
            const float fi = static_cast<float> (i);
            left[i] += mix[i] * (left0 + lStep * fi);
            right[i] += mix[i] * (right0 + rStep * fi);
        }
        rampLeftGain = left0 + lStep * static_cast<float> (n);
        rampRightGain = right0 + rStep * static_cast<float> (n);
    }

    if (lastPiece)
    {
        if (panRamping && ! splitChannelOutput)
            appliedPan = pan.load();
        appliedMasterGain = masterGain.load();
        appliedClickGain = clickGain.load();
        appliedVoiceGain = voiceGain.load();
    }
}

} // namespace QuorAudio
