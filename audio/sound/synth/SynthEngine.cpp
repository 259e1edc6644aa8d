/*
 * Renders blocks of MIDI-driven sampler voices through a reverb and a gain stage, and swaps the
 * instrument while they play. Setters leave values in atomics, or in a copy under a spin lock,
 * which getNextAudioBlock picks up; vibrato and tuning go straight to the voices. A load looks the
 * set up, builds a fresh sound list under engineLock, exchanges it with the synthesiser's list and
 * parks the old sounds in retiredSounds until no voice refers to them. The name and loop flag are
 * published after that exchange, and then the listeners are told.
 */
#include "audio/sound/synth/SynthEngine.h"

#include <cmath>

namespace QuorAudio
{

// Holds the engine by reference, so it must not outlive it; the engine's destructor waits for a
// running job for that reason.
class SynthEngine::LoadInstrumentJob final : public juce::ThreadPoolJob
{
public:
    LoadInstrumentJob (SynthEngine& e, const juce::String& name)
        : juce::ThreadPoolJob ("LoadInstrumentJob"), engine (e), setName (name) {}

    JobStatus runJob() override
    {
        // The result is not needed here: listeners hear of success or failure from inside the
        // load, and the job ends either way without a retry.
        engine.loadSampleSetNow (setName);
        return jobHasFinished;
    }

private:
    SynthEngine& engine;
    juce::String setName;
};

//==============================================================================
SynthEngine::SynthEngine()
    : targetGain (std::pow (10.0f, -0.15f))
{
    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new QuorSamplerVoice());

    // The vibrato setters push values only when called, and the two switches return early on an
    // unchanged value, so without this step the voices might never receive the engine's starting
    // settings.
    forEachVoice ([this] (QuorSamplerVoice& v)
    {
        v.setVibratoFlags (autoVibratoEnabled, vibratoAutoAdjust);
        v.setVibratoParams (vibratoRate, vibratoDepth, vibratoStartDelay);
    });

    juce::Reverb::Parameters p;
    p.dryLevel = 0.7f;
    reverb.setParameters (p);
    pendingReverbParams = p;

    midiCollector.reset (48000.0);
    // Reserves 8192 bytes here, so that the audio thread needn't grow the buffer for ordinary
    // blocks.
    blockMidi.ensureSize (8192);

    // A single thread makes queued loads run one after another, in the order they were requested.
    loaderPool = std::make_unique<juce::ThreadPool> (1);
}

SynthEngine::~SynthEngine()
{
    // Wait for a running load to end (the pool's own destructor would give up after a
    // time-out and kill the thread), dropping the queued ones.
    loaderPool->removeAllJobs (false, -1);
    // The pool goes first, while the members that a job uses through its engine reference still
    // exist.
    loaderPool.reset();
}

template <typename Fn>
void SynthEngine::forEachVoice (Fn&& fn)
{
    for (int i = 0;; ++i)
    {
        // The voice list is fixed once the constructor has built it.
        auto* voice = synth.getVoice (i);

        if (voice == nullptr)
            break;

        if (auto* sampler = dynamic_cast<QuorSamplerVoice*> (voice))
            fn (*sampler);
    }
}

//==============================================================================
void SynthEngine::prepareToPlay (int, double newRate)
{
    // No engineLock here: a device restart must not wait for a load. The loader reads
    // sampleRate atomically; the reverb is only touched by the audio thread.
    sampleRate.store (newRate);
    midiCollector.reset (newRate);
    synth.setCurrentPlaybackSampleRate (newRate);
    reverb.setSampleRate (newRate);
    reverb.reset();
    // The lines have just been cleared, so the rest flag holds; the quiet count restarts because
    // it was measured in samples at the old rate.
    reverbAtRest = true;
    quietReverbSamples = 0;
}

void SynthEngine::releaseResources() {}

void SynthEngine::applyPendingReverbChanges() noexcept
{
    if (reverbParamsPending.load (std::memory_order_acquire))
    {
        // Only tries the lock: if a setter holds it, the flag stays set and the next block tries
        // again.
        const juce::SpinLock::ScopedTryLockType tl (reverbParamsLock);

        if (tl.isLocked())
        {
            // Cleared while the lock is held. A setter that writes afterwards raises the flag
            // again, so its settings are not lost.
            reverbParamsPending.store (false, std::memory_order_relaxed);
            reverb.setParameters (pendingReverbParams);
        }
    }

    if (reverbResetPending.exchange (false, std::memory_order_acq_rel))
    {
        reverb.reset();
        reverbAtRest = true;
    }
}

void SynthEngine::renderReverb (juce::AudioBuffer<float>& buffer, int start, int n) noexcept
{
    // Silence into a reverb whose lines hold only zeros comes out as exact silence: an idle
    // engine skips the filters. A tail that has stayed below the floor for a while is
    // cleared, so that the engine comes to rest (a frozen tail keeps its level and stays).
    const bool silentInput = buffer.hasBeenCleared() || buffer.getMagnitude (start, n) == 0.0f;

    // Both conditions are needed: with silent input alone, a tail still in the lines would be cut
    // off.
    if (silentInput && reverbAtRest)
        return;

    if (buffer.getNumChannels() >= 2)
        reverb.processStereo (buffer.getWritePointer (0, start), buffer.getWritePointer (1, start), n);
    else
        reverb.processMono (buffer.getWritePointer (0, start), n);

    reverbAtRest = false;

    // The buffer now holds the reverb's output, since processing is in place; that is why the
    // input was measured beforehand. Any input, or output above the floor, restarts the quiet
    // count.
    if (! silentInput || buffer.getMagnitude (start, n) > reverbRestLevel)
    {
        quietReverbSamples = 0;
        return;
    }

    quietReverbSamples += n;

    // At 48000 Hz the limit is 24000 samples, so with blocks of 512 the 47th quiet block in a row
    // (24064 samples) clears the reverb.
    if (quietReverbSamples >= (int) (reverbRestSeconds * sampleRate.load (std::memory_order_relaxed)))
    {
        reverb.reset();
        reverbAtRest = true;
        quietReverbSamples = 0;
    }
}

void SynthEngine::getNextAudioBlock (const juce::AudioSourceChannelInfo& info)
{
    auto& buffer = *info.buffer;
    const int start = info.startSample;
    const int n = info.numSamples;

    // An empty block returns before any pending change is taken, so those wait for the next real
    // block.
    if (n <= 0 || buffer.getNumChannels() == 0)
        return;

    applyPendingReverbChanges();

    // The exchange takes the waiting range and leaves NaN in one step, so each value is applied
    // once and a newer one can't be overwritten.
    if (const float range = pendingBendRange.exchange (std::numeric_limits<float>::quiet_NaN(), std::memory_order_acquire);
        ! std::isnan (range))
        synth.setPitchBendRange (range);

    // Voices add their output to what is in the buffer, so the region must start at zero.
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, start, n);

    blockMidi.clear();
    midiCollector.removeNextBlockOfMessages (blockMidi, n);

    synth.renderNextBlock (buffer, blockMidi, start, n);

    if (reverbEnabled.load (std::memory_order_relaxed))
        renderReverb (buffer, start, n);

    // Read once, so that the comparison, the ramp's end and the stored gain agree even if the
    // volume changes during the block.
    const float target = targetGain.load (std::memory_order_relaxed);

    if (target != currentGain)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.applyGainRamp (ch, start, n, currentGain, target);

        // Storing the exact target makes the next comparison equal, so a settled volume takes the
        // constant-gain branch, which does nothing at a gain of 1.
        currentGain = target;
    }
    else if (currentGain != 1.0f && ! buffer.hasBeenCleared())
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.applyGain (ch, start, n, currentGain);
    }
}

//==============================================================================
bool SynthEngine::findSet (const juce::String& name, SampleSetInfo& info) const
{
    // One load of the pointer serves both the null test and the call, as another thread may change
    // it in between.
    auto* library = sampleSetManager.load();
    return library != nullptr && library->getSampleSetInfo (name.toStdString(), info);
}

juce::String SynthEngine::getLoadedSampleSetName() const
{
    const juce::ScopedLock sl (loadedNameLock);
    return juce::String (loadedSetName);
}

bool SynthEngine::loadInstrument (const juce::String& name, bool async, bool force)
{
    if (sampleSetManager.load() == nullptr)
        return false;

    SampleSetInfo info;
    const bool listed = findSet (name, info);

    if (! force && name == getLoadedSampleSetName())
    {
        notifyInstrumentLoaded (true);
        return false;
    }

    if (! listed)
    {
        notifyInstrumentLoaded (false);
        return false;
    }

    if (async && loaderPool != nullptr)
    {
        // The pool deletes the job when it ends. True means only that the load was queued; its
        // outcome reaches the listeners later.
        loaderPool->addJob (new LoadInstrumentJob (*this, name), true);
        return true;
    }

    return loadSampleSetNow (name);
}

bool SynthEngine::loadSampleSetNow (const juce::String& name)
{
    if (sampleSetManager.load() == nullptr || formatManager.load() == nullptr)
        return false;

    SampleSetInfo info;

    // Looked up again because a queued job may run long after loadInstrument checked the name.
    if (! findSet (name, info))
    {
        notifyInstrumentLoaded (false);
        return false;
    }

    // Held to the end of the load: it keeps loads on different threads from sharing sampleSet, and
    // makes the manager setters wait.
    const juce::ScopedLock el (engineLock);
    auto* formats = formatManager.load();   // can't change while the lock is held

    if (formats == nullptr)
        return false;

    if (! sampleSet.loadFromInfo (info, true, 0, false))
    {
        notifyInstrumentLoaded (false);
        return false;
    }

    // Frees earlier instruments that have fallen silent before the new samples take up memory.
    releaseUnusedSounds();

    // The new list is built here, off the audio thread; the old sounds play on meanwhile.
    juce::ReferenceCountedArray<QuorSynthesiserSound> fresh;
    fresh.ensureStorageAllocated ((int) sampleSet.samples.size());

    const double deviceRate = sampleRate.load();
    const auto& setInfo = sampleSet.info;

    for (auto& record : sampleSet.samples)
    {
        // Must come before the sound is built, since the record passed to it carries the gain.
        record.gain += setInfo.gain_offset;

        // Resolves the file inside the set's folder only (no absolute paths or "..").
        auto reader = SampleSet::createSampleReader (*formats, record.file, setInfo.pathname);

        // An unreadable file costs only its own sound; the load goes on and still reports success.
        if (reader == nullptr)
            continue;

        // Copies, so the record handed to the sound keeps its unshifted range.
        int low = record.low_note, high = record.high_note;

        if (std::nearbyint (deviceRate) != std::nearbyint (reader->sampleRate) && ! setInfo.is_percussion)
        {
            const float ratio = (float) deviceRate / (float) reader->sampleRate;
            // Twelve times the base-2 logarithm of the ratio, in whole semitones. A 44100 Hz file
            // on a 48000 Hz device gives 1.47, so a range of 60 to 64 becomes 61 to 65.
            const int shift = (int) std::nearbyint (12.0f * std::log10 (ratio) / std::log10 (2.0f));
            low += shift;
            high += shift;
        }

        juce::BigInteger notes;
        low = juce::jmax (0, low);
        high = juce::jmin (127, high);   // no MIDI note lies above 127

        // A range shifted wholly past the top stays empty: 120 to 124 moved up by 13 gives low 133
        // and high 127. The sound is still added, with no notes set.
        if (high >= low)
            notes.setRange (low, high - low + 1, true);

        // A negative time means the sample gives none; an explicit 0 is kept.
        const float attack = record.attack_time >= 0.0f ? record.attack_time : defaultAttack.load();
        const float release = record.release_time >= 0.0f ? record.release_time : defaultRelease.load();

        fresh.add (new QuorSamplerSound (juce::String (record.label), *reader, notes,
                                         record.base_note, attack, release,
                                         maxSampleSeconds, record));
    }

    // One published list. The old sounds leave for the retired list, so the audio thread
    // never releases one for the last time.
    synth.replaceSounds (fresh);
    for (auto* old : fresh)
        retiredSounds.add (old);
    // Drops this array's references to the old sounds. Otherwise their counts would stay above one
    // and the releaseUnusedSounds call below would free none of them.
    fresh.clear();

    const float dynamicRange = setInfo.velocity_dynamic_range;
    forEachVoice ([dynamicRange] (QuorSamplerVoice& v) { v.velocityDynamicRange.store (dynamicRange); });

    loadedSetLoops.store (sampleSet.isLooping(), std::memory_order_release);

    {
        const juce::ScopedLock sl (loadedNameLock);
        // The name has its own lock so that getLoadedSampleSetName needn't wait for engineLock,
        // which is held throughout a load.
        loadedSetName = setInfo.name;
    }

    releaseUnusedSounds();
    notifyInstrumentLoaded (true);
    return true;
}

void SynthEngine::releaseUnusedSounds()
{
    const juce::ScopedLock sl (retiredSounds.getLock());

    // A count of one is this list's own reference: no voice can take the sound again,
    // since it is no longer in the synthesiser.
    for (int i = retiredSounds.size(); --i >= 0;)
        if (retiredSounds.getObjectPointerUnchecked (i)->getReferenceCount() == 1)
            retiredSounds.remove (i);
}

void SynthEngine::notifyInstrumentLoaded (bool success)
{
    // Listeners run on the thread that settled the request, which is the pool's thread for a
    // queued load.
    listeners.call ([success] (SynthEngineListener& l) { l.synthInstrumentLoaded (success); });
}

void SynthEngine::addListener (SynthEngineListener* listener)    { listeners.add (listener); }
void SynthEngine::removeListener (SynthEngineListener* listener) { listeners.remove (listener); }

void SynthEngine::setSampleSetManager (SampleSetManager* manager)
{
    const juce::ScopedLock el (engineLock);
    sampleSetManager = manager;
}

void SynthEngine::setAudioFormatManager (juce::AudioFormatManager* manager)
{
    const juce::ScopedLock el (engineLock);
    formatManager = manager;
    sampleSet.setFormatManager (manager);
}

//==============================================================================
void SynthEngine::setMasterGainDb (float dB)
{
    // For example, -20 dB gives a gain of 0.1 and 0 dB gives 1.
    targetGain.store (dB > -100.0f ? std::pow (10.0f, dB / 20.0f) : 0.0f, std::memory_order_relaxed);
}

void SynthEngine::setReferenceFrequency (double a4)
{
    referenceA4 = a4;
    forEachVoice ([a4] (QuorSamplerVoice& v) { v.referenceA4.store (a4); });
}

void SynthEngine::setPitchBendRange (float semitones)
{
    pendingBendRange.store (semitones, std::memory_order_release);
}

void SynthEngine::setVibratoRate (float rate)
{
    vibratoRate = rate;
    forEachVoice ([this] (QuorSamplerVoice& v) { v.setVibratoParams (vibratoRate, vibratoDepth, vibratoStartDelay); });
}

void SynthEngine::setVibratoDepth (float depth)
{
    vibratoDepth = depth;
    forEachVoice ([this] (QuorSamplerVoice& v) { v.setVibratoParams (vibratoRate, vibratoDepth, vibratoStartDelay); });
}

void SynthEngine::setVibratoStartDelay (float seconds)
{
    vibratoStartDelay = seconds;
    forEachVoice ([this] (QuorSamplerVoice& v) { v.setVibratoParams (vibratoRate, vibratoDepth, vibratoStartDelay); });
}

void SynthEngine::setAutoVibratoEnabled (bool enabled)
{
    if (enabled == autoVibratoEnabled)
        return;

    autoVibratoEnabled = enabled;
    forEachVoice ([this] (QuorSamplerVoice& v) { v.setVibratoFlags (autoVibratoEnabled, vibratoAutoAdjust); });
}

void SynthEngine::setVibratoAutoAdjustWithPitch (bool autoAdjust)
{
    if (autoAdjust == vibratoAutoAdjust)
        return;

    vibratoAutoAdjust = autoAdjust;
    forEachVoice ([this] (QuorSamplerVoice& v) { v.setVibratoFlags (autoVibratoEnabled, vibratoAutoAdjust); });
}

void SynthEngine::setReverbParameters (const juce::Reverb::Parameters& parameters)
{
    {
        // The lock covers only the copy and ends before the flag is raised, so the audio thread
        // finds complete settings once it sees the flag.
        const juce::SpinLock::ScopedLockType sl (reverbParamsLock);
        pendingReverbParams = parameters;
    }

    reverbParamsPending.store (true, std::memory_order_release);
}

void SynthEngine::setReverbEnabled (bool enabled)
{
    if (reverbEnabled.load() == enabled)
        return;

    reverbEnabled.store (enabled);
    // Raised for both directions, so a tail left from before the switch is not heard when the
    // reverb comes back on.
    reverbResetPending.store (true, std::memory_order_release);
}

void SynthEngine::setDefaultEnvelope (float attackSeconds, float releaseSeconds)
{
    defaultAttack.store (attackSeconds);
    defaultRelease.store (releaseSeconds);
}

} // namespace QuorAudio
