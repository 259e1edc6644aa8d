// The scrolling display's audio intake, its rings, and the message thread's resolving of each
// point's pitch from the tuner's history.

#include "pages/analysis/AudioLiveScrollingDisplay.h"

#include "app/AppState.h"
#include "audio/pitch/tuner/AudioTuner.h"

#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

float finiteOr (float value, float fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}
} // namespace

//==============================================================================
void AudioLiveScrollingDisplay::audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                                                  float* const* outputChannelData, int numOutputChannels,
                                                                  int numSamples,
                                                                  const juce::AudioIODeviceCallbackContext&)
{
    if (! frozen.load (relaxed) && active.load (relaxed) && numInputChannels > 0 && inputChannelData != nullptr)
        if (const float* samples = inputChannelData[juce::jlimit (0, numInputChannels - 1, inputChannel.load (relaxed))])
            takeInput (samples, numSamples, intakeTuner.load (std::memory_order_acquire));

    clearOutputs (outputChannelData, numOutputChannels, numSamples);
}

void AudioLiveScrollingDisplay::audioDeviceAboutToStart (juce::AudioIODevice*)
{
    clearRings();
}

void AudioLiveScrollingDisplay::audioDeviceStopped()
{
    clearRings();
    stopTimer();
}

void AudioLiveScrollingDisplay::clearOutputs (float* const* outputChannelData, int numOutputChannels, int numSamples) noexcept
{
    if (outputChannelData == nullptr)
        return;

    for (int ch = 0; ch < numOutputChannels; ++ch)
        if (outputChannelData[ch] != nullptr)
            juce::FloatVectorOperations::clear (outputChannelData[ch], numSamples);
}

void AudioLiveScrollingDisplay::takeInput (const float* samples, int numSamples, QuorAudio::AudioTuner* tuner) noexcept
{
    blockSamplesPerPoint = juce::jmax (1, samplesPerPoint.load (relaxed));

    // The display runs after the tuner in the listening chain, so the tuner's input clock
    // already counts this block: its first sample sits numSamples before the end.
    if (tuner != nullptr)
        inputPosition = tuner->getInputSampleCount() - numSamples;

    hasTuner = tuner != nullptr;
    const bool peakMode = blockSamplesPerPoint > 6;

    for (int i = 0; i < numSamples; ++i)
        addInputSample (peakMode ? std::abs (samples[i]) : samples[i]);
}

void AudioLiveScrollingDisplay::addInputSample (float x) noexcept
{
    const auto position = inputPosition++;

    if (blockSamplesPerPoint > 6)
        accumulator = juce::jmax (accumulator, x);
    else
        accumulator += x;

    sumOfSquares += (double) x * (double) x;
    ++pointSamples;

    if (countdown > 0)
    {
        --countdown;
        return;
    }

    const auto slot = (size_t) writeIndex.load (relaxed);
    waveRing[slot].store (blockSamplesPerPoint > 6 ? accumulator : accumulator / (float) blockSamplesPerPoint, relaxed);

    // Without a tuner no point completes: the next sample overwrites the same slot.
    if (! hasTuner)
        return;

    completePoint (position);
}

void AudioLiveScrollingDisplay::completePoint (std::int64_t lastSamplePosition) noexcept
{
    const auto slot = (size_t) writeIndex.load (relaxed);

    // Orders this slot's new values after the count that told a resolver the slot was free.
    std::atomic_thread_fence (std::memory_order_release);

    positionRing[slot].store (lastSamplePosition - (pointSamples - 1) / 2, relaxed);
    meanSquareRing[slot].store ((float) (sumOfSquares / (double) pointSamples), relaxed);
    pitchRing[slot].store (pendingPitch, relaxed);
    timbreRing[slot].store (-1.0f, relaxed);

    writeIndex.store ((int) ((slot + 1) % (size_t) ringSize), relaxed);
    pointsWritten.fetch_add (1, std::memory_order_release);

    accumulator = 0.0f;
    sumOfSquares = 0.0;
    pointSamples = 0;
    countdown = blockSamplesPerPoint;
}

void AudioLiveScrollingDisplay::clearRings() noexcept
{
    // A resolver that read a slot before this sees the count change and drops what it read.
    pictureStart.store (pointsWritten.load (relaxed), relaxed);
    picturesCleared.fetch_add (1, std::memory_order_release);
    std::atomic_thread_fence (std::memory_order_release);

    for (size_t i = 0; i < (size_t) ringSize; ++i)
    {
        waveRing[i].store (0.0f, relaxed);
        pitchRing[i].store (0.0f, relaxed);
        timbreRing[i].store (-1.0f, relaxed);
        positionRing[i].store (-1, relaxed);
        meanSquareRing[i].store (0.0f, relaxed);
    }

    accumulator = 0.0f;
    sumOfSquares = 0.0;
    pointSamples = 0;
    countdown = 0;
}

//==============================================================================
void AudioLiveScrollingDisplay::resolvePendingPoints()
{
    const auto* tuner = AppState::getInstance()->liveTuner;
    if (tuner == nullptr)
        return;

    restartPictureBookkeeping();

    const auto written = pointsWritten.load (std::memory_order_acquire);
    const auto oldestHeld = written > (std::uint64_t) ringSize ? written - (std::uint64_t) ringSize : 0;
    nextToResolve = juce::jmax (nextToResolve, oldestHeld);

    // Positions grow with the points, so the first point the tuner has not reached ends the
    // pass. Points the tuner may still rewrite are resolved again by the next pass.
    bool settledSoFar = true;
    for (auto point = nextToResolve; point < written; ++point)
    {
        const auto outcome = resolvePoint (*tuner, point, resolvingPicture);
        if (outcome == Resolution::notYet)
            break;

        settledSoFar = settledSoFar && outcome == Resolution::settled;
        if (settledSoFar)
            nextToResolve = point + 1;
    }
}

void AudioLiveScrollingDisplay::restartPictureBookkeeping() noexcept
{
    const auto picture = picturesCleared.load (std::memory_order_acquire);
    if (picture == resolvingPicture)
        return;

    resolvingPicture = picture;
    nextToResolve = juce::jmax (nextToResolve, pictureStart.load (relaxed));
}

bool AudioLiveScrollingDisplay::holdsPoint (std::uint64_t point, std::uint32_t picture) const noexcept
{
    // The slot still holds this point while no clear came and the point a ring later has not
    // started to complete (it would while pointsWritten is point + ringSize).
    return picturesCleared.load (relaxed) == picture
        && pointsWritten.load (relaxed) < point + (std::uint64_t) ringSize;
}

AudioLiveScrollingDisplay::Resolution AudioLiveScrollingDisplay::resolvePoint (const QuorAudio::AudioTuner& tuner,
                                                                               std::uint64_t point, std::uint32_t picture)
{
    const auto slot = (size_t) (point % (std::uint64_t) ringSize);
    const auto position = positionRing[slot].load (relaxed);
    const auto meanSquare = meanSquareRing[slot].load (relaxed);

    std::atomic_thread_fence (std::memory_order_acquire);
    if (! holdsPoint (point, picture))
        return Resolution::settled;   // overwritten or cleared: nothing to give it

    QuorAudio::TunerHistoryPoint history;
    const auto lookup = tuner.findHistoryPoint (position, history);
    if (lookup == QuorAudio::AudioTuner::HistoryLookup::notYet)
        return Resolution::notYet;

    const bool found = lookup == QuorAudio::AudioTuner::HistoryLookup::found;
    const bool sounding = found && tuner.passesLevelGate ((double) meanSquare);
    const float pitch = sounding ? juce::jmax (0.0f, finiteOr (history.note, 0.0f)) : 0.0f;
    const float timbre = found ? finiteOr (history.brightness, -1.0f) : -1.0f;

    pitchRing[slot].store (pitch, relaxed);
    timbreRing[slot].store (timbre, relaxed);

    std::atomic_thread_fence (std::memory_order_seq_cst);
    if (! holdsPoint (point, picture))
        repairSlot (point);

    return isSettled (tuner, position) ? Resolution::settled : Resolution::mayChange;
}

bool AudioLiveScrollingDisplay::isSettled (const QuorAudio::AudioTuner& tuner, std::int64_t position) noexcept
{
    // When a pitch is lost the tuner clears the history points its last frame still reached
    // (a frame back from the newest); a point a whole frame behind the newest stays as it is.
    QuorAudio::TunerHistoryPoint probe;
    return tuner.findHistoryPoint (position + tuner.frameSize.get(), probe) != QuorAudio::AudioTuner::HistoryLookup::notYet;
}

void AudioLiveScrollingDisplay::repairSlot (std::uint64_t point) noexcept
{
    // The audio thread reused or cleared the slot while this point's pitch went in: give it
    // back what the audio thread left there. A newer point is resolved by a later pass.
    const auto slot = (size_t) (point % (std::uint64_t) ringSize);
    const bool newerPoint = pointsWritten.load (relaxed) >= point + (std::uint64_t) ringSize
                         && pictureStart.load (relaxed) <= point + (std::uint64_t) ringSize;

    pitchRing[slot].store (newerPoint ? pendingPitch : 0.0f, relaxed);
    timbreRing[slot].store (-1.0f, relaxed);
}
