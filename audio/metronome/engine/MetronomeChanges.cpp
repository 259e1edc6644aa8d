// Taking over pending values, silencing, random sound choice and sound starts.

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
    // Roles without a case of their own, beatRole among them, are logged as beat, so a new click
    // role needs a case here to be told apart in the log.
    MetronomeSoundRole logRole (int role) noexcept
    {
        switch (role)
        {
            case Metronome::barRole:             return MetronomeSoundRole::bar;
            case Metronome::subdivisionRole:     return MetronomeSoundRole::subdivision;
            case Metronome::accentRole:          return MetronomeSoundRole::accent;
            case Metronome::polyBeatRole:        return MetronomeSoundRole::polyBeat;
            case Metronome::polyBarRole:         return MetronomeSoundRole::polyBar;
            case Metronome::polyAccentRole:      return MetronomeSoundRole::polyAccent;
            case Metronome::polySubdivisionRole: return MetronomeSoundRole::polySubdivision;
            default:                             return MetronomeSoundRole::beat;
        }
    }
}

//==============================================================================
bool Metronome::applyPendingTempo() noexcept
{
    if (! work.tempoPending)
        return false;

    // The flag falls even when both values are refused below: a zero, negative or non-finite tempo
    // or ratio leaves the one in use standing. The result only tells the caller whether
    // computePeriods is needed.
    work.tempoPending = false;
    bool changed = false;
    const double t = work.pendingTempo;
    if (t > 0.0 && std::isfinite (t) && t != tempo)
    {
        tempo = t;
        changed = true;
    }
    const double r = work.pendingTempoRatio;
    if (r > 0.0 && std::isfinite (r) && r != tempoRatio)
    {
        tempoRatio = r;
        changed = true;
    }
    return changed;
}

// True only when the meter really differs: 4 pending over 4 clears the flag but spares the caller
// a computePeriods. The floor of 1 keeps the beat arithmetic modulo beatsPerBar valid.
bool Metronome::applyPendingMeter() noexcept
{
    if (! work.beatsPerBarPending)
        return false;
    work.beatsPerBarPending = false;
    const int beats = std::max (1, work.pendingBeatsPerBar);
    const bool changed = beats != beatsPerBar;
    beatsPerBar = beats;
    return changed;
}

bool Metronome::applyPendingPolyBeats() noexcept
{
    if (! work.polyBeatsPending)
        return false;
    work.polyBeatsPending = false;
    const int pulses = std::max (1, work.pendingPolyBeats);
    const bool changed = pulses != polyBeats;
    polyBeats = pulses;
    return changed;
}

// There is no pending flag here: the first call after the value differs takes it over, so the
// callers alone decide whether that is at a beat or at a bar.
bool Metronome::applyPendingSubdivision() noexcept
{
    const int pulses = std::max (1, work.pendingSubdivision);
    if (pulses == subdivision)
        return false;
    subdivision = pulses;
    return true;
}

bool Metronome::applyPendingPolySubdivision() noexcept
{
    const int pulses = std::max (1, work.pendingPolySubdivision);
    if (pulses == polySubdivision)
        return false;
    polySubdivision = pulses;
    return true;
}

bool Metronome::applyPendingBeatScale() noexcept
{
    if (! work.beatScalePending)
        return false;
    work.beatScalePending = false;
    // Unlike the tempo, an unusable scale does not keep the old one but falls back to 1.0.
    const double scale = work.pendingBeatScale > 0.0 && std::isfinite (work.pendingBeatScale) ? work.pendingBeatScale : 1.0;
    const bool changed = scale != beatScale;
    beatScale = scale;
    return changed;
}

bool Metronome::applyPendingAccents() noexcept
{
    bool changed = false;
    if (accentsPending.take() != 0)
    {
        // The comparison has to come before the copy, after which the two sets would be equal. The
        // poly downbeat choice further down is taken over without counting as a change.
        changed = ! (live.accentedBeats == live.pendingAccentedBeats);
        live.accentedBeats = live.pendingAccentedBeats;
    }
    if (polyAccentsPending.take() != 0)
    {
        changed = changed || ! (live.accentedPolyBeats == live.pendingAccentedPolyBeats);
        live.accentedPolyBeats = live.pendingAccentedPolyBeats;
    }
    if (work.polyDownbeatPending)
    {
        work.polyDownbeatPending = false;
        polyDownbeatOnPolyPulse = work.pendingPolyDownbeatOnPolyPulse;
    }
    return changed;
}

//==============================================================================
void Metronome::applyBarSilencing() noexcept
{
    // The counters stay untouched here, so a count-in uses up none of the play or mute bars.
    if (work.barSilenceMode == 0 || inCountIn)
    {
        barMuted = false;
        return;
    }

    // Play bars are used up before mute bars. With 2 play bars and 1 mute bar a run goes sound,
    // sound, mute, and the fourth bar finds both counters at 0 and opens a new cycle.
    if (playBarsLeft > 0)
    {
        playBarsLeft -= 1;
        barMuted = false;
    }
    else if (muteBarsLeft > 0)
    {
        muteBarsLeft -= 1;
        barMuted = true;
    }
    else if (work.barSilenceMode == 2)
    {
        // The + 1 makes the upper limit inclusive: a minimum of 1 and playBars 3 draw 1, 2 or 3.
        // The - 1 charges the present bar to the draw.
        playBarsLeft = randomInt (work.playBarsMin, std::max (work.playBarsMin, work.playBars + 1)) - 1;
        muteBarsLeft = randomInt (work.muteBarsMin, std::max (work.muteBarsMin, work.muteBars + 1));
        barMuted = playBarsLeft < 0;
    }
    else
    {
        // A new cycle begins with this bar.
        playBarsLeft = work.playBars - 1;
        muteBarsLeft = work.muteBars;
        barMuted = work.playBars < 1;
    }
}

void Metronome::drawBeatSilence (bool downbeat) noexcept
{
    if (! work.randomBeatSilence)
    {
        beatMuted = false;
        return;
    }

    // In a meter of one beat each beat is a downbeat, so sparing it would switch random silence
    // off altogether.
    if (downbeat && work.neverSilenceDownbeat && beatsPerBar != 1)
        beatMuted = false;
    else
        beatMuted = random.nextFloat() < work.beatSilenceProbability;
}

void Metronome::chooseRandomSounds() noexcept
{
    const int count = randomSetCount;
    const int oldMain = mainSoundSet, oldPoly = polySoundSet;

    // With no random set loaded the group's own sets 0 and 1 stay in use.
    if (! randomSound || count <= 0)
    {
        mainSoundSet = 0;
    }
    else
    {
        if (randomSoundInOrder)
            randomSetCounter = positiveMod (randomSetCounter + 1, count);
        else if (count > 1)
            randomSetCounter = randomInt (0, count);
        // Random sets are stored after the group's own two, hence the + 2. In order with 3 sets,
        // counter 2 wraps to 0 and gives set 2. The modulo also brings an old counter back into
        // range when fewer sets are loaded.
        mainSoundSet = positiveMod (randomSetCounter.load(), count) + 2;
    }

    // The poly side keeps no counter; in order, it steps on from the set in use. With 3 sets, set
    // 4 gives (4 - 2 + 1) mod 3 = 0, so set 2, and the group's own set 1 leads to set 2 as well.
    if (! randomPolySound || count <= 0)
        polySoundSet = 1;
    else if (randomSoundInOrder)
        polySoundSet = positiveMod (polySoundSet - 2 + 1, count) + 2;
    else
        polySoundSet = randomInt (0, count) + 2;

    // A set that goes out of use stops, so that no frozen tail resumes when it comes back.
    if (oldMain != mainSoundSet)
        for (int role = beatRole; role <= accentRole; ++role)
            click (role, oldMain).stop();
    if (oldPoly != polySoundSet)
        for (int role = polyBeatRole; role <= polySubdivisionRole; ++role)
            click (role, oldPoly).stop();
}

void Metronome::applyStepIncrementLimits() noexcept
{
    const double low = work.minTempo, high = work.maxTempo;

    // This test must precede the clamp, which would hide the overshoot: with a maximum of 160, a
    // step from 158 to 163 ends the run and leaves 160 pending.
    if (work.stopAtTempoLimit && (work.pendingTempo < low || work.pendingTempo > high))
        finishRun();

    // std::clamp is undefined when its lower bound exceeds the upper one, so reversed limits are
    // not applied.
    if (low <= high)
        work.pendingTempo = std::clamp (work.pendingTempo, low, high);
}

void Metronome::finishRun() noexcept
{
    // The run stays silent until the controller stops it; its counts start again from zero.
    finished = true;
    barCounter = 0;
    elapsedSeconds = 0.0;
    barsPlayed = 0;
    chunkActive = false;
}

// An empty or reversed range gives low without drawing a number.
int Metronome::randomInt (int low, int highExclusive) noexcept
{
    return highExclusive > low ? low + random.nextInt (highExclusive - low) : low;
}

//==============================================================================
void Metronome::triggerClick (int role, int setIndex) noexcept
{
    auto& slot = click (role, setIndex);
    if (slot.isEmpty())
        return;

    slot.trigger (sampleRate);
    // The handle is kept per role and set so that stopClick can later cancel this very log entry.
    clickLogHandles[(size_t) role][(size_t) setIndex] = triggerLog.add (passFrame, logRole (role), setIndex, slot.gain);
}

void Metronome::stopClick (int role, int setIndex) noexcept
{
    click (role, setIndex).stop();
    triggerLog.cancel (clickLogHandles[(size_t) role][(size_t) setIndex], passFrame);
}

void Metronome::triggerVoice (MetronomeVoiceSlot& slot, MetronomeSoundRole role, int index) noexcept
{
    if (slot.isEmpty())
        return;

    slot.trigger (sampleRate);
    // A slot may still carry the fade set by fadeOutNumbers; left on, it would apply to the new
    // sound.
    slot.fadeOut = false;
    triggerLog.add (passFrame, role, index, slot.gain);
}

// Stops numbers and words at once, without the fade of fadeOutNumbers, and leaves the clicks
// alone.
void Metronome::silenceVoices() noexcept
{
    for (auto& bank : numberSlots)
        for (auto& slot : bank)
            slot.stop();
    for (auto& slot : wordSlots)
        slot.stop();
}

void Metronome::fadeOutNumbers (const MetronomeVoiceSlot* except) noexcept
{
    // A fixed 5 ms fade: faded over the rest of a render, a number near the end of a block
    // would be cut off with a click.
    const int fadeSamples = std::max (1, sampleRate / 200);

    // At 48000 Hz the fade lasts 240 samples. Slots already fading are passed over so that a
    // second call does not set their fade up anew, and except spares the number about to be
    // spoken.
    for (auto& bank : numberSlots)
        for (auto& slot : bank)
            if (&slot != except && slot.isSounding() && ! slot.fadeOut)
            {
                slot.fadeLength = fadeSamples;
                slot.fadeOut = true;
            }
}

} // namespace QuorAudio
