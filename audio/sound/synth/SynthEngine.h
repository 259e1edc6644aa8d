#pragma once

#include "audio/sound/samples/SampleSet.h"
#include "audio/sound/samples/SampleSetManager.h"
#include "audio/sound/synth/InstrumentLoaderInterface.h"
#include "audio/sound/synth/QuorSamplerVoice.h"
#include "audio/sound/synth/QuorSynthesiser.h"
#include "audio/sound/synth/SynthEngineListener.h"
#include "audio/sound/synth/SynthEngineMidiQueue.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <limits>
#include <memory>
#include <string>

namespace QuorAudio
{

/** The audio source that sounds every tone, drone, keyboard note and MIDI note through one
    sampled instrument: MIDI collector -> synthesiser (64 sampler voices) -> reverb -> master
    gain ramp.

    The instrument is a sample set from the sample-set library, loaded on the calling thread
    or as a job on the engine's one-thread pool; listeners hear when a request has settled.

    Threads: the audio device calls prepareToPlay and getNextAudioBlock; the message thread
    calls the setters and loadInstrument; the pool's thread runs queued loads. The block
    render takes no lock and never waits for another thread: a load builds the new sound
    list off the audio thread and publishes it in one step, MIDI arrives through a lock-free
    queue, and the bend range, reverb settings, the reverb switch and its reset are handed
    to the audio thread and take effect at the start of the next block. The render
    allocates nothing.
*/
class SynthEngine : public juce::AudioSource,
                    public InstrumentLoaderInterface
{
public:
    static constexpr int numVoices = 64;

    /** Longest stretch of a sample's audio that is read into memory. */
    static constexpr double maxSampleSeconds = 60.0;

    SynthEngine();
    ~SynthEngine() override;

    //==============================================================================
    void prepareToPlay (int samplesPerBlockExpected, double sampleRate) override;
    void releaseResources() override;
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override;

    //==============================================================================
    /** Requests a set by name (see InstrumentLoaderInterface). Without a library returns false
        and tells nobody. The loaded set without force: listeners hear true, returns false.
        A name the library doesn't list: listeners hear false, returns false.
    */
    bool loadInstrument (const juce::String& sampleSetName, bool async, bool force) override;

    /** Loads the named set on the calling thread and replaces the synthesiser's sounds with
        one per readable sample. Listeners hear the result (not when the library or the
        format manager is missing). A set whose description can't be read leaves the current
        sounds in place.
    */
    bool loadSampleSetNow (const juce::String& sampleSetName);

    void addListener (SynthEngineListener* listener);
    void removeListener (SynthEngineListener* listener);

    /** The library that sets are looked up in (not owned). */
    void setSampleSetManager (SampleSetManager* manager);

    /** The manager that opens the sample files (not owned). */
    void setAudioFormatManager (juce::AudioFormatManager* manager);

    //==============================================================================
    /** Master volume; -100 dB or below is silence. The next block ramps to it. */
    void setMasterGainDb (float dB);

    /** Frequency of A4 for every voice, used from each voice's next pitch computation. */
    void setReferenceFrequency (double a4);

    /** Pitch-bend range in semitones for channels outside the MPE zone, taken over at the
        start of the next block. */
    void setPitchBendRange (float semitones);

    void setVibratoRate (float radiansPerSecond);
    /** Depth 0 to 1 (the swing in semitones is its square). */
    void setVibratoDepth (float depth);
    void setVibratoStartDelay (float seconds);
    void setAutoVibratoEnabled (bool enabled);
    void setVibratoAutoAdjustWithPitch (bool autoAdjust);

    // The automatic vibrato's current settings.
    float getVibratoRate() const noexcept          { return vibratoRate; }
    float getVibratoDepth() const noexcept         { return vibratoDepth; }
    float getVibratoStartDelay() const noexcept    { return vibratoStartDelay; }
    bool isAutoVibratoEnabled() const noexcept     { return autoVibratoEnabled; }
    bool isVibratoAutoAdjusting() const noexcept   { return vibratoAutoAdjust; }

    /** The reverb's settings, taken over at the start of the next block. */
    void setReverbParameters (const juce::Reverb::Parameters& parameters);

    /** Switches the reverb stage; a change also clears its tail at the next block. */
    void setReverbEnabled (bool enabled);

    /** Envelope times for samples that give none; used by the next load. */
    void setDefaultEnvelope (float attackSeconds, float releaseSeconds);

    //==============================================================================
    /** Whether the first sample of the loaded set loops (published after each load, safe
        from any thread). */
    bool isLoadedInstrumentLooping() const noexcept { return loadedSetLoops.load (std::memory_order_acquire); }

    /** Frees the sounds of earlier instruments that no voice plays any more. Sounds that
        leave the synthesiser are kept here rather than freed by the last voice on the audio
        thread; each load calls this, and the owner may call it from time to time (any
        thread but the audio thread).
    */
    void releaseUnusedSounds();

    /** Name of the loaded set; empty before the first successful load. */
    juce::String getLoadedSampleSetName() const;

    bool isReverbEnabled() const noexcept { return reverbEnabled.load (std::memory_order_relaxed); }
    float getTargetGain() const noexcept { return targetGain.load (std::memory_order_relaxed); }

    /** The reverb settings the audio thread uses now (read it between blocks). */
    juce::Reverb::Parameters getAppliedReverbParameters() const { return reverb.getParameters(); }

    /** The synthesiser, for tests and benchmarks. Its voices and channel state belong to
        the audio thread: other threads send notes through midiCollector. */
    QuorSynthesiser& getSynthesiser() noexcept { return synth; }

    /** MIDI for the synthesiser: any thread queues time-stamped messages here, and the
        audio thread takes them without a lock (the framework's collector locks on both
        sides, and its sender allocates while holding the lock). */
    SynthEngineMidiQueue midiCollector;

private:
    class LoadInstrumentJob;

    void notifyInstrumentLoaded (bool success);
    bool findSet (const juce::String& name, SampleSetInfo& info) const;
    void applyPendingReverbChanges() noexcept;
    void renderReverb (juce::AudioBuffer<float>& buffer, int start, int n) noexcept;

    template <typename Fn>
    void forEachVoice (Fn&& fn);

    juce::ListenerList<SynthEngineListener, juce::Array<SynthEngineListener*, juce::CriticalSection>> listeners;
    // Set on the message thread, read by the loader thread too.
    std::atomic<juce::AudioFormatManager*> formatManager { nullptr };
    std::atomic<SampleSetManager*> sampleSetManager { nullptr };
    QuorSynthesiser synth;
    juce::Reverb reverb;
    std::atomic<bool> reverbEnabled { true };

    // Audio thread only: the reverb's lines hold only zeros, and how long its tail has stayed
    // below the level (about -120 dB) under which it is cleared after reverbRestSeconds.
    static constexpr float reverbRestLevel = 1.0e-6f;
    static constexpr double reverbRestSeconds = 0.5;
    bool reverbAtRest = true;
    int quietReverbSamples = 0;

    bool autoVibratoEnabled = false;
    float vibratoRate = 30.0f;
    bool vibratoAutoAdjust = true;
    float vibratoDepth = 0.27f;
    float vibratoStartDelay = 0.0f;
    std::atomic<float> defaultAttack { 0.0f };
    std::atomic<float> defaultRelease { 0.1f };
    std::atomic<double> sampleRate { 48000.0 };
    double referenceA4 = 440.0;
    float currentGain = 0.0f;
    std::atomic<float> targetGain;
    // A bend range for the audio thread to apply; NaN when none is waiting.
    std::atomic<float> pendingBendRange { std::numeric_limits<float>::quiet_NaN() };
    SampleSet sampleSet;
    juce::CriticalSection engineLock;

    // Hand-over of reverb changes to the audio thread.
    juce::SpinLock reverbParamsLock;
    juce::Reverb::Parameters pendingReverbParams;
    std::atomic<bool> reverbParamsPending { false };
    std::atomic<bool> reverbResetPending { false };

    // Sounds that left the synthesiser, held until no voice plays them.
    juce::ReferenceCountedArray<QuorSynthesiserSound, juce::CriticalSection> retiredSounds;

    std::atomic<bool> loadedSetLoops { false };
    juce::CriticalSection loadedNameLock;
    std::string loadedSetName;

    juce::MidiBuffer blockMidi;   // pre-sized, cleared each block

    std::unique_ptr<juce::ThreadPool> loaderPool;

    JUCE_DECLARE_NON_COPYABLE (SynthEngine)
};

} // namespace QuorAudio
