// The per-frame results of AudioTuner: smoothed notes, deviation, steadiness, harmonics,
// brightness, the spectrum and the history rings.

#include "audio/pitch/tuner/AudioTuner.h"

#include "audio/pitch/TemperamentStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QuorAudio
{

namespace
{
float roundHalfEven (double x) noexcept  { return (float) std::nearbyint (x); }

// How far below the running clarity a frame that mixes two notes reads; a held tone's frames
// stay closer to it (a low one's may all read less clear, which is no mix).
constexpr float mixedFrameClarityDrop = 0.03f;
// How clear and close the newest half of a jumping frame must read to agree with it, and how
// clear it must read to be taken alone.
constexpr float agreeingClarity = 0.8f;
constexpr double agreeingSemitones = 0.35;
constexpr float clearHalfClarity = 0.97f;

/** True for a step of about an octave, a fifth or a fourth (or those plus octaves): what a
    frame's reading slips to, so that one clear reading alone does not prove a new note. */
bool isSlipInterval (double semitones) noexcept
{
    const double fromOctave = std::abs (std::remainder (semitones, 12.0));
    return fromOctave < 0.5 || std::abs (fromOctave - 5.0) < 0.5;
}

/** The string smoother has settled enough to show its note and to count as a stable pitch. */
bool stringSmootherSettled (const stats::RunCumulantor1DD& s) noexcept  { return s.weight > 1.0 && s.variance < 20.0; }
} // namespace

double AudioTuner::nowSamplesThreshold (float seconds) const noexcept
{
    return (double) seconds * analysisRate;
}

bool AudioTuner::smootherSettled (const stats::RunCumulantor1DD& s, bool strict) const noexcept
{
    return strict ? (s.weight > 2.0 && s.variance < 0.44)
                  : (s.weight > 1.0 && s.variance < 3.5);
}

const stats::RunCumulantor1DD& AudioTuner::steadinessSmoother() const noexcept
{
    return activeSmoother.get() == 0 ? voiceSmoother : windSmoother;
}

//==============================================================================
void AudioTuner::updateDetectedNote (double note) noexcept
{
    currentNote = note;
    detectedNote = note;

    if (currentNoteChanged)
    {
        beginNote (note);
    }
    else
    {
        voiceSmoother.add (note, voiceSmoothing.get());
        stringSmoother.add (note, stringSmoothing.get());
        windSmoother.add (note, windSmoothing.get());
        pitchDrift.add ((float) std::abs (steadyPitchReference - note), 0.7f);
    }
}

void AudioTuner::beginNote (double note) noexcept
{
    noteStartEvent();
    voiceSmoother.start (note);
    stringSmoother.start (note);
    windSmoother.start (note);
    currentNoteChanged = false;
    noteChanged = false;
    steadyPitchProgress = 0.0f;
    noteSamples = 0;
    attackPitch.clear();
    sustainPitch.clear();
    attackBrightness.clear();
    sustainEventPending = true;
    attackPitch.start (note);
    resetHarmonicEnergy();
}

void AudioTuner::listHarmonics (float fundamental) noexcept
{
    const int half = frameSize.get() / 2;
    const auto binHz = (float) (analysisRate / frameSize.get());
    const float* p = powerSpectrum.get();
    const float floorDb = harmonicFloorDb.get();
    const float floorPower = floorDb <= -90.0f ? 0.0f : std::pow (10.0f, 0.1f * floorDb);

    harmonics[0] = { 1, (double) fundamental };
    harmonicsListed = 1;
    for (int h = 2; h <= maxHarmonics; ++h)
    {
        const float fh = (float) h * fundamental;
        int b = std::clamp ((int) (fh / binHz), 1, half - 2);
        if (p[b] < p[b - 1])
            --b;
        else if (p[b] < p[b + 1])
            ++b;
        b = std::clamp (b, 0, half - 1);
        if (p[b] >= floorPower)
            harmonics[(size_t) harmonicsListed++] = { h, (double) fh };
    }
    harmonicCount = harmonicsListed;
}

void AudioTuner::checkJumps() noexcept
{
    if (std::abs (voiceSmoother.mean - currentNote) >= 0.5)
        voiceSmoother.resetWeight();
    if (std::abs (windSmoother.mean - currentNote) >= 0.5)
    {
        windSmoother.resetWeight();
        currentNoteChanged = true;
        noteChanged = true;
    }
    if (std::abs (stringSmoother.mean - currentNote) >= 0.5)
        stringSmoother.resetWeight();
}

void AudioTuner::takeNewNoteEarly (float frameClarity) noexcept
{
    // A jump of the whole frame, or a frame made unclear by a mix of two notes, may have a
    // new note in its newest half: looked at only then, it is taken on this frame, not the next.
    const bool jumped = currentNoteChanged;
    const bool unclear = frameClarity < clarityStats.mean - mixedFrameClarityDrop;
    if (! (jumped || (unclear && noteSamples > 0)))
        return;

    double newest = 0.0;
    float halfClarity = 0.0f;
    if (! readNewestHalf (newest, halfClarity) || newest < minNote.get() || newest >= maxNote.get())
        return;

    // A step of an octave or a fifth from the note held until this frame (as last published)
    // may be a slip of both readings: it waits for the next frame. Otherwise both readings
    // agree on the jump, or the newest half alone reads the new note clearly.
    const double step = newest - windNote.get();
    if (std::abs (step) < 0.5 || isSlipInterval (step))
        return;

    if (jumped && halfClarity >= agreeingClarity && std::abs (newest - currentNote) < agreeingSemitones)
        startNewNote (currentNote, newest);
    else if (halfClarity >= clearHalfClarity)
        startNewNote (newest, newest);
}

void AudioTuner::startNewNote (double first, double second) noexcept
{
    // Two readings of the new note: the note shows at once, as it would after two frames.
    beginNote (first);
    voiceSmoother.add (second, voiceSmoothing.get());
    stringSmoother.add (second, stringSmoothing.get());
    windSmoother.add (second, windSmoothing.get());
}

void AudioTuner::resetSemitoneCountersOnNoteChange() noexcept
{
    if (roundHalfEven (currentNote) != roundHalfEven (lastRoundedNote) && lastRoundedNote > 0.0f)
    {
        inTuneSamples = 0;
        inTuneRunSamples = 0;
        outOfTuneSamples = 0;
        sharpOutSamples = 0;
        flatOutSamples = 0;
        sharpFarSamples = 0;
        flatFarSamples = 0;
    }
    lastRoundedNote = (float) currentNote;
}

float AudioTuner::temperedTarget (float roundedNote) const noexcept
{
    if (! useCustomTemperament.get())
        return roundedNote;

    const auto* store = temperamentStore.get();
    if (store == nullptr)
        return roundedNote;

    // The store publishes an immutable copy of its selection; the worker never touches the
    // lists the message thread edits.
    const auto snapshot = store->getSnapshot();
    if (snapshot == nullptr || ! snapshot->hasTemperament())
        return roundedNote;
    return snapshot->getTemperedNote (roundedNote, keyNote.get());
}

void AudioTuner::computeDeviation() noexcept
{
    const int which = activeSmoother.get();
    const auto& s = which == 0 ? voiceSmoother : (which == 2 ? stringSmoother : windSmoother);
    m = (double) (float) s.mean;

    const float target = temperedTarget (roundHalfEven (m));
    currentDeviation = (double) (float) (m - (double) target);
    currentAbsDeviation = std::abs (currentDeviation);

    smoothedNote = m;
    targetNote = target;
    deviation = (float) currentDeviation;
}

void AudioTuner::updateSteadiness (int hop) noexcept
{
    if (noteSamples < nowSamplesThreshold (steadyDelaySeconds.get()))
        return;

    const double targetSeconds = steadyTargetSeconds.get();
    if (steadyPitchLimitCents.get() > 100.0f * pitchDrift.mean)
    {
        steadyPitchSamples += hop;
        steadyPitchProgress = (float) std::min (1.0, steadyPitchSamples / analysisRate / targetSeconds);
    }
    else
    {
        steadyPitchSamples = 0;
        steadyPitchProgress = 0.0f;
        steadyPitchReference = currentNote;
    }

    if (steadyToneLimit.get() > toneDrift.mean)
    {
        steadyToneSamples += hop;
        steadyToneProgress = (float) std::min (1.0, steadyToneSamples / analysisRate / targetSeconds);
    }
    else
    {
        steadyToneSamples = 0;
        steadyToneProgress = 0.0f;
        steadyToneReference = currentBrightness;
    }
}

void AudioTuner::classifyFrame (int hop) noexcept
{
    int frameClass = 0;
    if (currentAbsDeviation <= inTuneLimit.get())
    {
        inTuneSamples += hop;
        inTuneRunSamples += hop;
        liveInTuneSamples += hop;
    }
    else if (currentAbsDeviation <= outOfTuneLimit.get())
    {
        frameClass = 1;
        inTuneRunSamples = 0;
        outOfTuneSamples += hop;
        liveOutOfTuneSamples += hop;
        (currentDeviation > 0.0 ? sharpOutSamples : flatOutSamples) += hop;
    }
    else
    {
        frameClass = 2;
        inTuneRunSamples = 0;
        farOutSamples += hop;
        liveFarOutSamples += hop;
        (currentDeviation > 0.0 ? sharpFarSamples : flatFarSamples) += hop;
    }

    liveTotalSamples += hop;
    const auto total = (float) liveTotalSamples.get();
    liveInTuneRatio = (float) liveInTuneSamples.get() / total;
    liveOutOfTuneRatio = (float) liveOutOfTuneSamples.get() / total;
    liveFarOutRatio = (float) liveFarOutSamples.get() / total;
    noteSamples += hop;

    groupNoteStep (hop, frameClass);
}

//==============================================================================
float AudioTuner::brightnessOfHarmonics() const noexcept
{
    const auto binHz = analysisRate / frameSize.get();
    const int lastBin = std::max (0, spectrumBinCount.get() - 1);
    const float* p = powerSpectrum.get();
    double weighted = 0.0, sum = 0.0;
    for (int i = 0; i < harmonicsListed; ++i)
    {
        const int bin = std::clamp ((int) std::nearbyint (harmonics[(size_t) i].frequency / binHz), 0, lastBin);
        weighted += harmonics[(size_t) i].number * (double) p[bin];
        sum += p[bin];
    }
    // A zero power sum has no meaningful mean: report the fundamental alone.
    return sum > 0.0 ? (float) (weighted / sum - 1.0) : 0.0f;
}

void AudioTuner::updateBrightness() noexcept
{
    if (harmonicsListed != 0)
    {
        currentBrightness = brightnessOfHarmonics();
    }
    else
    {
        currentBrightness = -1.0f;
        frameEnergy.clear();
    }
    brightness = currentBrightness;

    if (currentBrightness >= 0.0f)
        toneDrift.add ((float) std::abs (steadyToneReference - currentBrightness), 0.7f);
}

//==============================================================================
void AudioTuner::writeHistory (int hop, float blockPeak, float frameClarity) noexcept
{
    // A full ring drops its oldest point by overwriting it; the reader's place, and the
    // history clock that goes with it, are the reader's (readHistory, getHistoryClock).

    const bool held = harmonicsListed != 0;
    double note = 0.0;
    if (held && stringSmootherSettled (stringSmoother))
    {
        const int mode = instrumentMode.get();
        note = mode == 1 ? stringSmoother.mean : (mode == 2 ? voiceSmoother.mean : windSmoother.mean);
    }
    else if (held)
    {
        note = currentNote;
    }

    if (note == 0.0)
    {
        // The frames just before a lost pitch already held the decaying tone: show them as
        // no pitch too, as far back as the frame reaches.
        const int reach = std::min ((frameSize.get() - hop) / hop, historyRing.getNumReady());
        const auto newest = historyRing.getWriteCount() - 1;
        for (int i = 0; i < reach; ++i)
        {
            TunerHistoryPoint point;
            const auto index = newest - (std::uint32_t) i;
            if (historyRing.peek (index, point) && point.note > 0.0f)
            {
                point.note = 0.0f;
                point.brightness = -1.0f;
                point.level = 0.0f;
                point.clarity = 0.0f;
                point.voiced = false;
                historyRing.rewrite (index, point);   // written again whole, never in place
            }
        }
    }

    auto clampClarity = [] (float c) { return std::isfinite (c) ? std::clamp (c, 0.0f, 1.0f) : 0.0f; };

    TunerHistoryPoint point;
    point.note = (float) note;
    point.brightness = currentBrightness;
    point.time = frameCentreTime (hop);
    point.level = peakLevel.mean;
    point.clarity = clampClarity (clarityStats.mean);
    point.voiced = held;
    point.position = currentFrameEnd - frameSize.get() / 2;
    historyRing.push (point);

    point.note = held ? (float) currentNote : 0.0f;
    point.level = blockPeak;
    point.clarity = clampClarity (frameClarity);
    rawHistoryRing.push (point);
}

double AudioTuner::frameCentreTime (int hop) const noexcept
{
    // The point stands for the whole frame, so it sits at the frame's centre, where a pitch
    // change shows once most of the window has passed it. The frame ends one hop past the
    // history's count, which is advanced only after the point is written.
    return (double) (historySampleCount.get() + hop - frameSize.get() / 2);
}

void AudioTuner::publishFrameResults() noexcept
{
    const bool held = harmonicsListed != 0;
    stablePitch.store (held && stringSmootherSettled (stringSmoother), std::memory_order_relaxed);
    steadyStrict.store (held && smootherSettled (steadinessSmoother(), true), std::memory_order_relaxed);
    steadyLoose.store (held && smootherSettled (steadinessSmoother(), false), std::memory_order_relaxed);

    voiceNote = voiceSmoother.mean;
    stringNote = stringSmoother.mean;
    windNote = windSmoother.mean;
    attackPitchNote = attackPitch.mean;
    clarity = clarityStats.mean;
    level = peakLevel.mean;

    for (int i = 0; i < harmonicsListed; ++i)
    {
        publishedHarmonicNumbers[(size_t) i] = harmonics[(size_t) i].number;
        publishedHarmonicFrequencies[(size_t) i] = harmonics[(size_t) i].frequency;
    }

    // The spectrum is written under an odd version; a reader keeps only a copy it made
    // between two equal even versions.
    const int bins = std::clamp (spectrumBinCount.get(), 0, maxFrameSize / 2);
    const float* power = powerSpectrum.get();
    const auto version = spectrumVersion.load (std::memory_order_relaxed);
    spectrumVersion.store (version + 1, std::memory_order_relaxed);
    for (int i = 0; i < bins; ++i)
        publishedSpectrum[(size_t) i].store (power[i], std::memory_order_release);
    spectrumVersion.store (version + 2, std::memory_order_release);
}

//==============================================================================
int AudioTuner::getHarmonics (std::vector<TunerHarmonic>& out) const
{
    const int n = (int) std::clamp<std::int64_t> (harmonicCount.get(), 0, maxHarmonics);
    for (int i = 0; i < n; ++i)
        out.push_back ({ publishedHarmonicNumbers[(size_t) i].get(), publishedHarmonicFrequencies[(size_t) i].get() });
    return n;
}

const float* AudioTuner::getSpectrum (int& count) const noexcept
{
    count = std::clamp (spectrumBinCount.get(), 0, maxFrameSize / 2);
    float* copy = readerSpectrum.get();

    // A copy that meets the worker writing is made again. The worker publishes a frame every
    // few milliseconds at most and a copy takes microseconds, so the tries always find a
    // quiet moment; the memory the pointer shows is this thread's alone either way.
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        const auto before = spectrumVersion.load (std::memory_order_acquire);
        if ((before & 1u) != 0)
            continue;
        for (int i = 0; i < count; ++i)
            copy[i] = publishedSpectrum[(size_t) i].load (std::memory_order_acquire);
        if (spectrumVersion.load (std::memory_order_relaxed) == before)
            break;
    }
    return copy;
}

int AudioTuner::readHistory (std::vector<TunerHistoryPoint>& points, bool raw)
{
    // Both rings are written together, point for point, so one place serves both. Points
    // the writer dropped from a full ring are skipped, and one it overwrites while it is
    // copied counts as dropped too: nothing torn is ever appended.
    auto& ring = raw ? rawHistoryRing : historyRing;
    const auto read = ring.getReadCount();
    const auto first = ring.firstUnread();
    const auto end = ring.getWriteCount();

    const int waiting = ring.span (first, end);
    int count = 0;
    for (int i = 0; i < waiting; ++i)
    {
        TunerHistoryPoint point;
        if (ring.read (first + (std::uint32_t) i, point))
        {
            points.push_back (point);
            ++count;
        }
    }

    if (waiting > 0)
    {
        historyRing.setReadCount (end);
        rawHistoryRing.setReadCount (end);
        const int hop = std::max (1, frameSize.get() / std::max (1, hopsPerFrame.get()));
        historyClock.store (historyClock.load (std::memory_order_relaxed) + (double) ring.span (read, end) * hop,
                            std::memory_order_relaxed);
    }
    return count;
}

double AudioTuner::getHistoryClock() const noexcept
{
    // historyClock counts the hops of the points read; the oldest unread point's frame ends
    // one hop later, and its point is stamped with the frame's centre (frameCentreTime).
    const int size = frameSize.get();
    const int hop = std::max (1, size / std::max (1, hopsPerFrame.get()));
    const int dropped = historyRing.span (historyRing.getReadCount(), historyRing.firstUnread());
    return historyClock.load (std::memory_order_relaxed) + (double) dropped * hop + (double) (hop - size / 2);
}

double AudioTuner::getHistorySpanSeconds() const noexcept
{
    // Without a usable rate the points cover no known time (and 0 / 0 is no number).
    const double rate = sampleRate.get();
    if (! (rate > 0.0))
        return 0.0;

    const float hop = (float) (frameSize.get() / std::max (1, hopsPerFrame.get()));
    return hop * (double) historyRing.getNumReady() / rate;
}

void AudioTuner::resetHistory()
{
    // Both rings are emptied by reading past what they hold (the read counts are this
    // thread's own); the worker restarts its own sample count.
    historyRing.consumeAll();
    rawHistoryRing.consumeAll();
    historyClock.store (0.0, std::memory_order_relaxed);
    historyResetRequested.store (true, std::memory_order_release);
}

AudioTuner::HistoryLookup AudioTuner::findHistoryPoint (std::int64_t position, TunerHistoryPoint& out) const noexcept
{
    // Points are a hop apart, so the nearest one is found by counting back from the newest,
    // then checked against its neighbours (a new frame size changes the spacing).
    const auto written = historyRing.getWriteCount();
    if (written == 0)
        return HistoryLookup::notYet;

    TunerHistoryPoint newest;
    auto newestIndex = written - 1;
    if (! historyRing.read (newestIndex, newest))
    {
        if (written < 2 || ! historyRing.read (--newestIndex, newest))
            return HistoryLookup::notYet;
    }

    const std::int64_t hop = std::max (1, frameSize.get() / std::max (1, hopsPerFrame.get()));
    if (position > newest.position + hop / 2)
        return HistoryLookup::notYet;

    const auto capacity = (std::uint32_t) historyRing.getCapacity();
    const auto back = (std::uint64_t) ((newest.position - position + hop / 2) / hop);
    if (back >= capacity)
        return HistoryLookup::gone;

    auto index = newestIndex - (std::uint32_t) back;
    TunerHistoryPoint point;
    if (! historyRing.read (index, point))
        return HistoryLookup::gone;

    for (int step = 0; step < 8; ++step)
    {
        const auto distance = point.position - position;
        const bool later = distance > hop / 2, earlier = -distance > hop / 2;
        if (! later && ! earlier)
            break;

        TunerHistoryPoint next;
        const auto nextIndex = later ? index - 1 : index + 1;
        if ((later && newestIndex - nextIndex >= capacity) || (earlier && nextIndex > newestIndex)
            || ! historyRing.read (nextIndex, next))
            break;
        if (std::abs (next.position - position) >= std::abs (distance))
            break;
        index = nextIndex;
        point = next;
    }

    out = point;
    return HistoryLookup::found;
}

} // namespace QuorAudio
