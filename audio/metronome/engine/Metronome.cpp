/*
 * Carries settings from the message thread to the audio thread and cuts audio callbacks into
 * chunks for renderBlock. Scalar setters store a value and post a flag; takeRequests consumes the
 * flags and copies the values into work, or straight into the current fields when the request is
 * immediate. Beat patterns and voice codes instead go into shared with a raised serial, are
 * published as a snapshot, and adoptShared copies the parts whose serial differs into live. While
 * stopped and silent, getNextAudioBlock does this taking itself, so settings made between runs are
 * in place when the next one starts.
 */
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
    // A new rate keeps every stream at the same fraction of its period.
    const int rate = static_cast<int> (newSampleRate);
    if (rate != sampleRate)
    {
        // The phases must be read while the old rate and periods still hold. A stream 6000 frames
        // from its next event in a period of 24000 has phase 0.25; at twice the rate it is set to
        // 12000 of 48000, so the beat doesn't jump.
        const auto phases = exactPhases();
        sampleRate = rate;
        computePeriods();
        setPositionsFromPhases (phases);
    }
    setBlockSize (samplesPerBlockExpected);
}

void Metronome::setBlockSize (int samples)
{
    samples = std::max (1, samples);

    if (samples == blockLimit && ! buses[0].empty())
        return;

    for (auto& bus : buses)
    {
        std::vector<float> fresh (static_cast<size_t> (samples), 0.0f);
        bus.swap (fresh);
    }
    blockLimit = samples;
}

void Metronome::followRunRequest() noexcept
{
    running = runRequested.loadAcquire();   // a start is seen with its members

    // The latest snapshot, so that what reads it before the render (the drone sequencer's
    // preset states) sees what the message thread last published.
    takeShared();
}

void Metronome::getNextAudioBlock (const juce::AudioSourceChannelInfo& info)
{
    info.clearActiveBufferRegion();
    followRunRequest();

    // sounding keeps a stopped engine on the render path until it has gone quiet. With neither
    // flag set no chunk is rendered, so the requests are taken here instead.
    if (! running && ! sounding)
    {
        takeShared();
        takeRequests();
        publishPlayedPatterns();

        // A count-in cut off by a stop leaves the meter it replaced ready for the next run.
        inCountIn = false;
        // This follows takeRequests, so a meter asked for while stopped is already in
        // meterAfterCountIn: after setMeter (3) the value left pending is 3. Zero is the initial
        // value and means nothing to restore. Repeating this in later idle blocks gives the same
        // result.
        if (meterAfterCountIn > 0)
        {
            work.pendingBeatsPerBar = meterAfterCountIn;
            if (polyBeatsAfterCountIn > 0)
                work.pendingPolyBeats = polyBeatsAfterCountIn;
            work.beatsPerBarPending = true;
            work.polyBeatsPending = true;
        }
        if (beatScaleAfterCountIn > 0)
        {
            work.pendingBeatScale = beatScaleAfterCountIn;
            work.beatScalePending = true;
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
        // A run can end inside the block, so both flags are tested again before each further
        // chunk; what is left of the region stays silent.
        if (done > 0 && ! running && ! sounding)
            break;

        // A block of 10000 samples with a limit of 8192 renders as 8192 and then 1808. The lower
        // bound of 1 keeps the loop moving should blockLimit be 0.
        const int chunk = std::min (info.numSamples - done, std::max (1, blockLimit.load()));
        // Each chunk carries the Link time of its own first frame.
        const double blockLinkTime = linkTime;
        // A time of 0 means no Link and must stay 0, or a later chunk would pass a false clock.
        // Otherwise a chunk starting at sample 4800 of the block at 48000 Hz is given a time 0.1 s
        // later.
        renderBlock (chunk, left + done, right + done,
                     blockLinkTime > 0.0 ? blockLinkTime + done / std::max (1.0, static_cast<double> (sampleRate.load())) : 0.0);
        done += chunk;
    }
}

//==============================================================================
// The audio thread's side of the requests.

void Metronome::takeShared() noexcept
{
    handOff.take ([this] (const MetronomeSharedState& fresh, const MetronomeSharedState&) { adoptShared (fresh); });
}

void Metronome::adoptShared (const MetronomeSharedState& s) noexcept
{
    // Only what changed is copied: a click of an untouched set sounds on.
    for (int set = 0; set < numClickSets; ++set)
    {
        // Versions are tested for a difference, not for order, so several publications between two
        // chunks cost one copy of the newest slots.
        if (s.clickVersions[(size_t) set] == live.clickVersions[(size_t) set])
            continue;
        for (int role = 0; role < numClickRoles; ++role)
            clickSlots[(size_t) role][(size_t) set] = s.clickSlots[(size_t) role][(size_t) set];
        clickSetSizes[(size_t) set] = s.clickSetSizes[(size_t) set];
        live.clickVersions[(size_t) set] = s.clickVersions[(size_t) set];
    }
    if (s.numbersVersion != live.numbersVersion)
    {
        numberSlots = s.numberSlots;
        live.numbersVersion = s.numbersVersion;
    }
    if (s.wordsVersion != live.wordsVersion)
    {
        wordSlots = s.wordSlots;
        live.wordsVersion = s.wordsVersion;
    }
    if (s.randomSetsSerial != live.randomSetsSerial)
    {
        // The sets in use move into the random range.
        const int filled = randomSetCount;
        // Maps the set in use onto 2 to filled + 1: with 3 filled sets, set 5 becomes 5 % 3 + 2 =
        // 4. With none filled the modulo must be avoided, and the main stream falls back to set 0
        // and the poly stream to set 1.
        if (randomSound)
            mainSoundSet = filled > 0 ? mainSoundSet % filled + 2 : 0;
        if (randomPolySound)
            polySoundSet = filled > 0 ? polySoundSet % filled + 2 : 1;
        live.randomSetsSerial = s.randomSetsSerial;
    }

    using Shared = MetronomeSharedState;
    // Testing a serial also marks it as taken, so ask once per pattern and snapshot: a second call
    // would answer false.
    auto changed = [&] (Shared::Pattern p)
    {
        if (s.patternSerials[(size_t) p] == live.patternSerials[(size_t) p])
            return false;
        live.patternSerials[(size_t) p] = s.patternSerials[(size_t) p];
        return true;
    };
    const auto& pattern = s.patterns;
    if (changed (Shared::silentBeats))          live.silentBeats = pattern[Shared::silentBeats];
    if (changed (Shared::subdivisionRests))     live.subdivisionRests = pattern[Shared::subdivisionRests];
    if (changed (Shared::silentPolyBeats))      live.silentPolyBeats = pattern[Shared::silentPolyBeats];
    if (changed (Shared::polySubdivisionRests)) live.polySubdivisionRests = pattern[Shared::polySubdivisionRests];
    if (changed (Shared::accents))
    {
        // New accents wait in the pending set and the posted flag asks for their takeover;
        // accentsImmediate also puts them in force now.
        live.pendingAccentedBeats = pattern[Shared::accents];
        if (s.accentsImmediate)
            live.accentedBeats = pattern[Shared::accents];
        accentsPending.post();
    }
    if (changed (Shared::polyAccents))
    {
        live.pendingAccentedPolyBeats = pattern[Shared::polyAccents];
        if (s.polyAccentsImmediate)
            live.accentedPolyBeats = pattern[Shared::polyAccents];
        polyAccentsPending.post();
    }

    if (s.countInCodesSerial != live.countInCodesSerial)
    {
        live.countInVoiceSequence = s.countInCodes;
        live.countInCodesSerial = s.countInCodesSerial;
    }
    if (s.runCodesSerial != live.runCodesSerial)
    {
        live.runVoiceSequence = s.runCodes;
        if (s.runCodesActivate && ! inCountIn)
            live.activeVoiceSequence = live.runVoiceSequence;
        live.runCodesSerial = s.runCodesSerial;
    }
}

void Metronome::publishPlayedPatterns() noexcept
{
    // The comparison spares the atomic stores in blocks where nothing changed.
    // publishedSilentBeats remembers what the pages were last given, whether a setter or a preset
    // sequence changed the pattern.
    if (live.silentBeats == live.publishedSilentBeats)
        return;
    for (int i = 0; i < MetronomeBeatSet::numWords; ++i)
        playedSilentBeatWords[(size_t) i].store (live.silentBeats.word (i));
    live.publishedSilentBeats = live.silentBeats;
}

MetronomeBeatSet Metronome::getPlayedSilentBeats() const noexcept
{
    MetronomeBeatSet beats;
    for (int i = 0; i < MetronomeBeatSet::numWords; ++i)
        beats.setWord (i, playedSilentBeatWords[(size_t) i].load());
    return beats;
}

void Metronome::publishShared()
{
    handOff.publish (shared);
}

void Metronome::sharePattern (MetronomeSharedState::Pattern which, const MetronomeBeatSet& pattern) noexcept
{
    shared.patterns[(size_t) which] = pattern;
    // The serial goes up even when the pattern is the same as before: a preset sequence may have
    // overwritten the audio thread's copy since, and without a new serial adoptShared would leave
    // that copy in place.
    ++shared.patternSerials[(size_t) which];
}

void Metronome::takeRequests() noexcept
{
    const unsigned meterBits = beatsPerBarPending.take();
    const unsigned scaleBits = beatScalePending.take();
    const unsigned polyBits = polyBeatsPending.take();

    // Values made current at once keep every stream at the same fraction of its period.
    const bool periodsChange = ((meterBits | scaleBits) & immediately) != 0;
    // Read before the take functions change beatsPerBar and beatScale, since the fractions refer
    // to the old periods. Meter and scale changed in the same chunk then share one recalculation
    // below.
    auto phasesBefore = periodsChange ? exactPhases() : std::array<double, numStreams> {};

    takeTempoRequests();
    takeMeterRequest (meterBits);
    takeBeatScaleRequest (scaleBits);
    takePolyBeatsRequest (polyBits, phasesBefore);

    if (periodsChange)
    {
        computePeriods();
        setPositionsFromPhases (phasesBefore);
    }

    takeSubdivisionRequests();
    takeSoundingRequests();
    takeCountingRequests();
    takePresetRequests();
}

void Metronome::takeTempoRequests() noexcept
{
    if (tempoPending.take())
    {
        work.pendingTempo = pendingTempo;
        work.tempoPending = true;
    }
    if (requests.tempoRatio.take())
    {
        work.pendingTempoRatio = pendingTempoRatio;
        work.tempoPending = true;
    }
}

void Metronome::takeMeterRequest (unsigned bits) noexcept
{
    if (bits == 0)
        return;

    const int beats = std::max (1, pendingBeatsPerBar.load());
    work.pendingBeatsPerBar = beats;
    // A count-in that ends or is cut off brings this value back, so it has to be the newest meter
    // requested; otherwise a change made during the count-in would be undone.
    meterAfterCountIn = beats;
    if ((bits & immediately) != 0)
        beatsPerBar = beats;
    else
        work.beatsPerBarPending = true;
    work.polyBeatsPending = true;   // the poly phase follows the new bar
}

void Metronome::takeBeatScaleRequest (unsigned bits) noexcept
{
    if (bits == 0)
        return;

    const double scale = pendingBeatScale;
    work.pendingBeatScale = scale;
    work.countInBeatScale = countInBeatScale;
    beatScaleAfterCountIn = scale;
    if ((bits & immediately) != 0)
        beatScale = scale;
    work.beatScalePending = true;
}

void Metronome::takePolyBeatsRequest (unsigned bits, std::array<double, numStreams>& phasesBefore) noexcept
{
    if (bits == 0)
        return;

    const int pulses = std::max (1, pendingPolyBeats.load());
    work.pendingPolyBeats = pulses;
    if ((bits & immediately) != 0)
    {
        polyBeats = pulses;
        next[polyBeatStream] = static_cast<double> (runFrame);   // a poly pulse is due now
        // takeRequests may restore all positions from these phases afterwards, which would
        // overwrite next. Setting both keeps the pulse due now with or without that step.
        phasesBefore[polyBeatStream] = 0.0;
    }
    else
    {
        work.polyBeatsPending = true;
    }
}

void Metronome::takeSubdivisionRequests() noexcept
{
    if (requests.subdivision.take())
    {
        work.pendingSubdivision = std::max (1, pendingSubdivision.load());
        work.subdivisionWaitsForBar = subdivisionWaitsForBar;
    }
    if (requests.polySubdivision.take())
    {
        work.pendingPolySubdivision = std::max (1, pendingPolySubdivision.load());
        work.subdivisionWaitsForBar = subdivisionWaitsForBar;
    }

    if (const unsigned bits = polyDownbeatPending.take())
    {
        if ((bits & immediately) != 0)
        {
            polyDownbeatOnPolyPulse = pendingPolyDownbeatOnPolyPulse.load();
        }
        else
        {
            work.pendingPolyDownbeatOnPolyPulse = pendingPolyDownbeatOnPolyPulse;
            work.polyDownbeatPending = true;
        }
    }
}

void Metronome::takeSoundingRequests() noexcept
{
    if (requests.tempoLimits.take())
    {
        work.minTempo = minTempo;
        work.maxTempo = maxTempo;
        work.stopAtTempoLimit = stopAtTempoLimit;
    }
    if (requests.polyRhythm.take())
    {
        work.polyBeatsOn = polyBeatsOn;
        work.polySubdivisionOn = polySubdivisionOn;
    }
    if (requests.polyBeatMix.take())
        work.polyBeatMix = polyBeatMix;
    if (requests.polySubdivisionMix.take())
        work.polySubdivisionMix = polySubdivisionMix;

    if (requests.pan.take())
    {
        appliedPan = pan.load();
        panRampJump = true;   // the channel gains jump to the new pan, mid-chunk too
    }

    if (requests.barSilence.take())
        applyBarSilenceSettings (barSilenceMode, playBars, muteBars, playBarsMin, muteBarsMin);

    if (requests.beatSilence.take())
    {
        work.randomBeatSilence = randomBeatSilence;
        work.beatSilenceProbability = beatSilenceProbability;
        work.neverSilenceDownbeat = neverSilenceDownbeat;
    }
}

void Metronome::takeCountingRequests() noexcept
{
    if (requests.countInUnit.take())
    {
        work.countInUnit = countInUnit;
        work.countInBeats = countInBeats;
    }

    // take is evaluated first, so the request is used up even when no count-in plays and can't cut
    // off a later one.
    if (requests.countInCancel.take() && inCountIn)
    {
        inCountIn = false;
        makeMeterPendingAfterCountIn();
    }

    if (requests.voiceCounting.take())
    {
        const bool on = voiceCounting;
        // Only the change from off to on moves the counter; asking for counting again while it is
        // on must not restart the count. work.voiceCounting therefore has to be updated after this
        // test.
        if (on && ! work.voiceCounting && ! presetModeOn && ! inCountIn)
            countInBeat = beatIndex.load();   // counting starts at the current beat
        work.voiceCounting = on;
    }
}

void Metronome::takePresetRequests() noexcept
{
    if (requests.presetModeOff.take())
    {
        // A preset sets both gains and may leave a ramp or step under way; back at unity and zero,
        // the plain metronome keeps its level and tempo.
        clickGain = 1.0f;
        voiceGain = 1.0f;
        rampIncrement = 0.0;
        stepTempo = 0.0;
        stepIncrement = 0.0;
    }

    if (requests.tempoMapProgress.take())
    {
        clearTempoMapRunState();
        presetElapsed = 0.0;
        tempoSegmentIndex = 0;
    }

    if (const unsigned bits = requests.presetSelection.take())
    {
        const int index = requests.selectedPreset;
        const bool atOnce = (bits & immediately) != 0 || ! presetModeOn;
        if (atOnce)
        {
            currentPreset = index;
            nextPreset = index;
        }
        // Inside a sequence, choosing the preset that is both playing and pending does nothing.
        // With 2 playing and 3 pending, choosing 2 differs from the pending one and so replaces
        // the waiting jump.
        if (atOnce || index != pendingPreset || index != currentPreset)
        {
            pendingPreset = index;
            presetChangePending = true;
        }
    }
}

void Metronome::applyBarSilenceSettings (int mode, int play, int mute, int playMin, int muteMin) noexcept
{
    work.barSilenceMode = mode;
    work.playBars = play;
    work.muteBars = mute;
    work.playBarsMin = playMin;
    work.muteBarsMin = muteMin;

    // The counters are only lowered: with 6 bars left a new length of 4 leaves 4, while 1 bar left
    // stays 1, so a longer setting doesn't prolong the stretch under way.
    if (playBarsLeft > play) playBarsLeft = play;
    if (muteBarsLeft > mute) muteBarsLeft = mute;
}

//==============================================================================
// Requests (message thread)

void Metronome::requestStart (int startBarToUse, int startBeatToUse, bool resetPosition, double linkStartTimeToUse)
{
    startBar = startBarToUse;
    startBeat = startBeatToUse;
    positionReset = resetPosition;
    linkStartTime = linkStartTimeToUse;
    startRequested.post();
    // The release store has to come last. followRunRequest reads the flag with acquire, so once it
    // sees true it also sees the start bar, beat, reset and Link time written above.
    runRequested.storeRelease (true);
}

void Metronome::requestStop()
{
    runRequested = false;
}

void Metronome::requestBarResync (double barStartSeconds) noexcept
{
    // Both writers of the bar start run on the audio thread: this sync and the renderer.
    lastBarStartTime = barStartSeconds;
    requests.resyncBarStart = barStartSeconds;
    requests.barResync.post();
}

void Metronome::setCountInEnabled (bool on)
{
    countInEnabled = on;
    if (! on)
        requests.countInCancel.post();
}

void Metronome::setCountInUnit (int unit, int beats)
{
    countInUnit = unit;
    countInBeats = beats;
    requests.countInUnit.post();
}

void Metronome::setVoiceCounting (bool on)
{
    voiceCounting = on;
    requests.voiceCounting.post();
}

void Metronome::setPolyRhythmOn (bool polyPulsesOn, bool polySubdivisionPulsesOn)
{
    polyBeatsOn = polyPulsesOn;
    polySubdivisionOn = polySubdivisionPulsesOn;
    requests.polyRhythm.post();
}

void Metronome::setTempoLimits (double minimum, double maximum, bool stopAtLimit)
{
    minTempo = minimum;
    maxTempo = maximum;
    stopAtTempoLimit = stopAtLimit;
    requests.tempoLimits.post();
}

double Metronome::setTempo (double bpm)
{
    // Written as a negation so that NaN is turned away with zero and negative values; bpm <= 0.0
    // would let it through.
    if (! (bpm > 0.0))
        return 0.0;

    if (std::isfinite (bpm))
    {
        pendingTempo = bpm;
        tempoPending.post();
    }
    return bpm;
}

void Metronome::setTempoRatio (double ratio)
{
    pendingTempoRatio = ratio;
    requests.tempoRatio.post();
}

void Metronome::setMeter (int beats, bool isImmediate)
{
    pendingBeatsPerBar = std::max (1, beats);
    // The mode travels as a bit of the flag, so one take yields both the request and how to apply
    // it. A parameter named immediately, as in the header, would hide the constant used here.
    beatsPerBarPending.post (isImmediate ? immediately : 0u);
}

void Metronome::setSubdivision (int pulses, bool waitForBar)
{
    subdivisionWaitsForBar = waitForBar;
    pendingSubdivision = std::max (1, pulses);
    requests.subdivision.post();
}

void Metronome::setPolyBeats (int pulses, bool isImmediate)
{
    pulses = std::max (1, pulses);
    pendingPolyBeats = pulses;
    polyBeatsAfterCountIn = pulses;
    polyBeatsPending.post (isImmediate ? immediately : 0u);
}

void Metronome::setPolySubdivision (int pulses, bool waitForBar)
{
    subdivisionWaitsForBar = waitForBar;
    pendingPolySubdivision = std::max (1, pulses);
    requests.polySubdivision.post();
}

void Metronome::setPolyDownbeatOnPolyPulse (bool on, bool isImmediate)
{
    pendingPolyDownbeatOnPolyPulse = on;
    polyDownbeatPending.post (isImmediate ? immediately : 0u);
}

void Metronome::setBeatScale (double scale, bool isImmediate, float countInScale)
{
    if (! (scale > 0.0) || ! std::isfinite (scale))
        scale = 1.0;

    pendingBeatScale = scale;
    // The fallback uses the corrected scale: a scale of 0 with countInScale 0 gives 1 for both,
    // while 2.0 with 0.5f counts in at 0.5.
    countInBeatScale = countInScale > 0.0f ? static_cast<double> (countInScale) : scale;
    beatScalePending.post (isImmediate ? immediately : 0u);
}

// The four silence and rest setters work alike: the field keeps what the message thread asked for,
// sharePattern marks the pattern as changed, and the publication comes last because the hand-off
// gets a copy of shared.
void Metronome::setSilentBeats (const std::set<int>& beats)
{
    silentBeats = MetronomeBeatSet (beats);
    sharePattern (MetronomeSharedState::silentBeats, silentBeats);
    publishShared();
}

void Metronome::setSubdivisionRests (const std::set<int>& pulses)
{
    subdivisionRests = MetronomeBeatSet (pulses);
    sharePattern (MetronomeSharedState::subdivisionRests, subdivisionRests);
    publishShared();
}

void Metronome::setSilentPolyBeats (const std::set<int>& pulses)
{
    silentPolyBeats = MetronomeBeatSet (pulses);
    sharePattern (MetronomeSharedState::silentPolyBeats, silentPolyBeats);
    publishShared();
}

void Metronome::setPolySubdivisionRests (const std::set<int>& pulses)
{
    polySubdivisionRests = MetronomeBeatSet (pulses);
    sharePattern (MetronomeSharedState::polySubdivisionRests, polySubdivisionRests);
    publishShared();
}

void Metronome::setAccents (const std::set<int>& beats, bool isImmediate)
{
    pendingAccentedBeats = MetronomeBeatSet (beats);
    if (isImmediate)
        accentedBeats = pendingAccentedBeats;
    sharePattern (MetronomeSharedState::accents, pendingAccentedBeats);
    // Stored before publishing, because adoptShared reads it together with the new serial. The
    // value stays in shared for later snapshots, where an unchanged serial keeps it from acting
    // again.
    shared.accentsImmediate = isImmediate;
    publishShared();
}

void Metronome::setPolyAccents (const std::set<int>& pulses, bool isImmediate)
{
    pendingAccentedPolyBeats = MetronomeBeatSet (pulses);
    if (isImmediate)
        accentedPolyBeats = pendingAccentedPolyBeats;
    sharePattern (MetronomeSharedState::polyAccents, pendingAccentedPolyBeats);
    shared.polyAccentsImmediate = isImmediate;
    publishShared();
}

void Metronome::setPan (float newPan, bool isImmediate)
{
    pan = newPan;
    // Without the flag only the target moves; with it takeSoundingRequests sets appliedPan to the
    // target in one step.
    if (isImmediate)
        requests.pan.post();
}

void Metronome::setPolyBeatMix (float mix)
{
    polyBeatMix = mix;
    requests.polyBeatMix.post();
}

void Metronome::setPolySubdivisionMix (float mix)
{
    polySubdivisionMix = mix;
    requests.polySubdivisionMix.post();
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
    requests.barSilence.post();
}

void Metronome::setRandomBeatSilence (bool on, float probability, bool neverDownbeat)
{
    randomBeatSilence = on;
    beatSilenceProbability = probability;
    neverSilenceDownbeat = neverDownbeat;
    requests.beatSilence.post();
}

void Metronome::setRunVoiceSequence (const std::vector<int>& codes, bool activate)
{
    runVoiceSequence.assign (codes);
    // This changes the message thread's own list. adoptShared makes the same test again for the
    // list that is played, since a count-in may have begun or ended in between.
    if (activate && ! inCountIn)
        activeVoiceSequence = runVoiceSequence;
    shared.runCodes = runVoiceSequence;
    shared.runCodesActivate = activate;
    ++shared.runCodesSerial;
    publishShared();
}

void Metronome::setCountInVoiceSequence (const std::vector<int>& codes)
{
    countInVoiceSequence.assign (codes);
    shared.countInCodes = countInVoiceSequence;
    // Codes set during a count-in reach live.countInVoiceSequence without changing the active
    // list.
    ++shared.countInCodesSerial;
    publishShared();
}

} // namespace QuorAudio
