#pragma once

#include "audio/pitch/RunCumulantor.h"
#include "audio/pitch/tuner/AlignedFloatBuffer.h"
#include "audio/pitch/tuner/AudioTunerHistorySource.h"
#include "audio/pitch/tuner/PitchStatsHandler.h"
#include "audio/pitch/tuner/RealFft.h"
#include "audio/pitch/tuner/TunerAtomic.h"
#include "audio/pitch/tuner/TunerPublishedRing.h"
#include "audio/pitch/tuner/TunerRecords.h"
#include "audio/pitch/tuner/TunerRing.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <semaphore>
#include <vector>

class TemperamentStore;

namespace QuorAudio
{

class ButlerThread;

/** The live pitch detector: an audio device callback with its own worker thread.

    The device callback copies one input channel into a ring of 16,384 samples and publishes
    its write count, waking the worker ("ButlerThread") once a block waits (once a few wait
    while the input is digital silence); the worker cuts the stream into 512-sample blocks
    and analyses a
    frame of frameSize samples every frameSize / hopsPerFrame samples: Hamming window, real
    FFT, power spectrum, autocorrelation, normalised square difference function, key maxima,
    parabolic peak fit, clarity and level gates above a learnt noise floor.

    The period is read from the peak the key maxima choose, but measured without the bias a
    windowed frame gives: the autocorrelation is linear (the frame is zero-padded, so its
    end does not wrap onto its start), the peak position is taken from the NSDF divided by
    the window's own, and short periods are measured over several periods. Steady tones
    from 41 Hz to 2 kHz read within half a cent (within a cent below 80 Hz at 96 kHz,
    where a frame holds under four periods). An accepted pitch
    drives the results: three smoothed notes, the deviation from the (optionally tempered)
    target, in-tune counters, steadiness, harmonics, brightness, the spectrum, two history
    rings, note events for the interval trainer and tuning groups for the statistics.

    Threads:
    - the audio thread runs the device callbacks; they take no lock (the worker is woken
      through a semaphore, whose release is an atomic add and a futex wake, not through an
      event, which would lock its mutex), never wait and allocate nothing;
    - the worker runs the analysis and is the only writer of every result and of the write
      counts of the history and note-event rings; the reader owns their read counts, so a
      full ring drops its oldest elements without the writer touching the reader's place,
      and a reader never keeps an element the writer overwrote while it was copying;
    - the message thread writes the settings and polls the results without a lock. The
      engine controller (ActionBridge) owns both tuners: it makes them on the message thread
      and deletes them at teardown after the audio device is closed; the destructor stops
      the worker before anything is freed. Settings and results are relaxed atomics: a reader sees whole
      values but no consistency between two fields. A setting may take effect in the middle
      of a block.

    The engine controller writes pendingFrameSize and hopsPerFrame and then clears
    prepared; the next analysed block applies them.
*/
class AudioTuner : public juce::AudioIODeviceCallback,
                   public AudioTunerHistorySource
{
public:
    /** Sizes of the fixed rings and buffers. */
    static constexpr int inputRingCapacity = 16384;
    static constexpr int blockSize = 512;
    static constexpr int maxFrameSize = 8192;
    static constexpr int historyCapacity = 2048;
    static constexpr int noteEventCapacity = 128;
    static constexpr int maxHarmonics = 16;

    /** While the input is digital silence the worker is woken once this many blocks wait:
        analysing zeros a few blocks late changes no readout. Any other sample wakes it for
        the next block as before. */
    static constexpr int silentBlocksPerWake = 4;

    /** Samples that must wait in the input ring before the device callback wakes the worker,
        when every sample since its last wake was (or was not) zero. */
    static int samplesToWakeWorker (bool silent) noexcept;

    /** True when all n samples are zero. */
    static bool isSilent (int n, const float* samples) noexcept;

    /** Makes the tuner for a stream of the given rate, prepares the analysis for a
        4,096-sample frame and starts the worker. */
    explicit AudioTuner (double initialSampleRate);

    /** Stops the worker (waiting until it has ended) and frees everything. */
    ~AudioTuner() override;

    //==============================================================================
    // Device callback (audio thread)

    /** Hands the chosen input channel to pushInputSamples and clears the outputs. With no
        input channel it returns at once and leaves the outputs untouched. */
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels,
                                           int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;

    /** Takes the device's rate; a new rate makes the next analysed block prepare again. */
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;

    void audioDeviceStopped() override;

    /** Stores n samples in the input ring and publishes them to the worker, waking it when
        samplesToWakeWorker samples wait. A block that would leave no slot free is dropped
        whole. Never blocks, locks or allocates. */
    void pushInputSamples (int n, const float* samples) noexcept;

    //==============================================================================
    // Lifecycle and settings (message thread)

    /** Stops a running worker, then starts a new one at the highest thread priority. */
    bool startButlerThread();

    /** Asks the worker to end, wakes it and waits until it has ended (it finishes the block
        it is analysing). Never kills the thread. */
    bool stopButlerThread();

    /** True while a worker thread exists. */
    bool isButlerThreadRunning() const noexcept;

    /** Stops the worker, then ends the open tuning group as a requested end would: it goes
        to the statistics handler when it has counted more than groupMinSeconds. For
        teardown, once the device no longer feeds the tuner and while the handler still takes
        records, so that a note held until quit is not lost. The worker may be started again. */
    void stopAndEndTuningGroup();

    /** Ends the open tuning group at once, as stopAndEndTuningGroup does, and goes on
        listening: a worker that ran is started again. For a change of the settings the
        statistics stamp on a group, made on the message thread before the new settings
        reach the handler, so that the group is stored under the settings it was played with. */
    void endTuningGroupNow();

    /** The same change as a device start at another rate: stores the rate and clears
        prepared when it differs. */
    void setSampleRate (double rate);

    /** Requests a frame of size samples, raised to a power of two; false (nothing changes)
        above 8,192. */
    bool setFrameSize (int size);

    /** 0 for 0, otherwise the smallest power of two that is at least n. */
    static int nextPowerOfTwo (int n) noexcept;

    /** Sets the upper edge of the published spectrum and recomputes the bin count. */
    void setMaxFrequency (float hz);

    /** Turns the note events on or off and forgets the note in progress. */
    void setNoteEventsEnabled (bool enabled);

    /** Forgets every stored note event and the note in progress. */
    void clearNoteEvents();

    //==============================================================================
    // Worker side

    /** The worker loop: analyses the waiting input, and sleeps until the device callback or
        stopButlerThread wakes it when less than a block waits, until stopButlerThread is
        called. Run by ButlerThread. */
    void runWorker();

    /** Analyses every complete 512-sample block waiting in the input ring; returns true when
        another complete block arrived meanwhile. The worker calls it; with the worker
        stopped (offline analysis, tests) any single thread may. */
    bool processWaitingInput() noexcept;

    /** Samples waiting in the input ring for the analysis. */
    int getNumWaitingInputSamples() const noexcept  { return inputRing.getNumReady(); }

    /** The per-block entry of the analysis: appends n samples to the frame and analyses it
        every hop. Called only on the analysing thread. */
    void analyseBlock (int n, const float* samples) noexcept;

    /** The fractional MIDI note of a frequency for this tuner's reference:
        12 * ln (max (1e-15, hz) / referenceFrequency) / 0.693147180559 + 69. */
    double frequencyToNote (double hz) const noexcept;

    /** The key maxima of McLeod's method over values[0 ... n - 1]: writes their positions and
        count and returns the position of the highest (the earliest of equal ones), or 0
        when there is none. */
    static int findKeyMaxima (const float* values, int n, int* positions, int* count) noexcept;

    //==============================================================================
    // Results (message thread, polled without a lock)

    /** Appends every unread history point (raw: one per frame as detected; else smoothed)
        and consumes as many points of both rings. */
    int readHistory (std::vector<TunerHistoryPoint>& points, bool raw) override;

    /** Samples per second of the analysed stream. */
    double getSampleRate() const override;

    /** Seconds covered by the unread points of the smoothed history. */
    double getHistorySpanSeconds() const noexcept;

    /** Sample position of the oldest unread history point, its frame's centre as the points
        carry it (the points a full ring dropped count as read). */
    double getHistoryClock() const noexcept;

    /** Empties both history rings and restarts the history clocks. */
    void resetHistory();

    /** Appends up to min (harmonic count, 16) harmonics of the held note; returns how many. */
    int getHarmonics (std::vector<TunerHarmonic>& out) const;

    /** Number of harmonics of the held note; 0 means no pitch is held. */
    std::int64_t getHarmonicCount() const noexcept  { return harmonicCount; }

    /** The power spectrum of the last analysed frame; count receives the number of
        meaningful bins (up to maxFrequency); bin k covers k * sampleRate / frameSize Hz.
        The spectrum is copied, whole, into the reader's own buffer, which the pointer shows
        until the next call (one reading thread, the message thread): the worker never
        writes memory a reader holds. */
    const float* getSpectrum (int& count) const noexcept;

    /** A pitch is held and the string smoother has settled (weight above 1, variance
        below 20), as of the last analysed frame. */
    bool hasStablePitch() const noexcept  { return stablePitch; }

    /** The active smoother (voice for smoother 0, else wind) has settled: weight above 2
        and variance below 0.44 when strict, weight above 1 and variance below 3.5
        otherwise, with a pitch held; as of the last analysed frame. */
    bool isPitchSteady (bool strict) const noexcept  { return strict ? steadyStrict : steadyLoose; }

    /** Where a scrolling display finds the pitch of a stretch of its own input. */
    enum class HistoryLookup { found, notYet, gone };

    /** The smoothed history point whose frame is centred nearest the sample position (on the
        input clock, getInputSampleCount): found, notYet while no analysed frame is centred at
        or after it, gone once the ring no longer holds it. Reads by position and consumes
        nothing, so any number of displays on the message thread may ask; never called on the
        audio thread. */
    HistoryLookup findHistoryPoint (std::int64_t position, TunerHistoryPoint& out) const noexcept;

    /** Samples the device callback has taken into the analysis since the tuner was made: the
        input clock of the history points' positions. Written by the audio thread after each
        block it accepts, so a later member of the same listening chain reads the end of the
        block it is handed. */
    std::int64_t getInputSampleCount() const noexcept  { return inputSampleCount.load (std::memory_order_acquire); }

    /** True when a stretch of input with this mean square would pass the level gate a frame
        must pass to carry a pitch (the learnt noise floor plus the margin for a new note, and
        the quietest level a note may have), measured as the frame's windowed energy. */
    bool passesLevelGate (double meanSquare) const noexcept;

    /** The energy of harmonic 1 ... 16 over the current note, in the spectrum's linear power:
        its running mean, lowest and highest value over the note's frames that listed it.
        All three are reset when a new note starts (mean 0, lowest 1e9, highest 0); false
        for a number outside 1 ... 16. */
    bool getHarmonicEnergy (int harmonic, float& mean, float& lowest, float& highest) const noexcept;

    /** index 0 is the oldest unread event. False (and out's notes zeroed) when there is
        no event at that index. Reading consumes nothing. */
    bool getNoteEvent (int index, TunerNoteEvent& out) const noexcept;

    /** Number of stored note events. */
    int getNumNoteEvents() const noexcept  { return noteEventRing.getNumReady(); }

    //==============================================================================
    // Settings: written by the engine controller, read by the worker.

    TunerAtomic<double> sampleRate;                 ///< samples per second of the analysed stream
    TunerAtomic<double> referenceFrequency { 440.0 };  ///< Hz of note 69 ("reference_freq")
    TunerAtomic<float> minNote { 12.0f }, maxNote { 120.0f };            ///< detections outside [min, max) are discarded
    TunerAtomic<float> statsMinNote { 20.0f }, statsMaxNote { 109.0f };  ///< notes counted by the tuning groups
    TunerAtomic<int> inputChannel { 0 };            ///< device input channel analysed ("input_channel")
    TunerAtomic<int> frameSize { 4096 };            ///< N, applied from pendingFrameSize by the analysis
    TunerAtomic<int> pendingFrameSize { 4096 };     ///< N for the next preparation
    TunerAtomic<int> hopsPerFrame { 4 };            ///< K: a frame is analysed every N / K samples
    std::atomic<bool> prepared { false };           ///< cleared to make the next block prepare again (after writing pendingFrameSize)
    TunerAtomic<float> maxFrequency { 8000.0f };    ///< upper edge of the published spectrum in Hz
    TunerAtomic<float> levelMarginDb { 10.0f };     ///< dB above the noise floor while no pitch is held
    TunerAtomic<float> heldLevelMarginDb { 5.0f };  ///< the same while a pitch is held
    TunerAtomic<float> keyMaximumFactor { 0.9f };   ///< k of the key-maximum threshold
    TunerAtomic<float> harmonicFloorDb { -12.0f };  ///< harmonics below this power in dB are not listed
    TunerAtomic<int> instrumentMode { 0 };          ///< 0 wind, 1 strings, 2 voice ("damp_mode")
    TunerAtomic<int> activeSmoother { 1 };          ///< 0 voice, 1 wind, 2 string smoother measured against the target
    TunerAtomic<float> voiceSmoothing { 0.96f }, stringSmoothing { 0.7f }, windSmoothing { 0.8f };
    TunerAtomic<float> inTuneLimit { 0.07f }, outOfTuneLimit { 0.40f };  ///< semitones
    TunerAtomic<float> steadyPitchLimitCents { 7.0f };
    TunerAtomic<float> steadyTargetSeconds { 5.0f };
    TunerAtomic<float> steadyDelaySeconds { 0.5f };
    TunerAtomic<float> steadyToneLimit { 0.2f };
    TunerAtomic<float> eventAttackStartSeconds { 0.05f }, eventAttackEndSeconds { 0.3f };
    TunerAtomic<bool> useCustomTemperament { false };   ///< "use_custom_temperament"
    TunerAtomic<float> keyNote { 60.0f };               ///< "key_note"; negative: the store's default root
    TunerAtomic<const TemperamentStore*> temperamentStore { nullptr };  ///< read through its published snapshot
    TunerAtomic<PitchStatsHandler*> statsHandler { nullptr };           ///< receives finished tuning groups
    TunerAtomic<float> groupGapSeconds { 1.5f };    ///< a group ends this long after the last steady pitch
    TunerAtomic<float> groupMinSeconds { 1.0f };    ///< shorter groups are not reported
    std::atomic<bool> endGroupRequested { false };  ///< the next analysed frame ends the tuning group
    TunerAtomic<bool> noteEventsEnabled { true };   ///< written through setNoteEventsEnabled

    //==============================================================================
    // Published results: written by the worker after each analysed frame.

    TunerAtomic<double> detectedNote { 0.0 };       ///< note of the last frame that carried a pitch
    TunerAtomic<bool> noteChanged { false };        ///< the next pitch starts a new note
    TunerAtomic<std::int64_t> harmonicCount { 0 };  ///< 0: no pitch held
    TunerAtomic<float> brightness { 0.0f };         ///< power-weighted mean harmonic number - 1; -1 without harmonics
    TunerAtomic<double> voiceNote { 0.0 }, stringNote { 0.0 }, windNote { 0.0 };  ///< the three smoothed notes
    TunerAtomic<double> smoothedNote { 0.0 };       ///< the active smoother's note, measured against the target
    TunerAtomic<float> targetNote { 0.0f };         ///< nearest (tempered) note of smoothedNote
    TunerAtomic<float> deviation { 0.0f };          ///< smoothedNote - targetNote in semitones, positive is sharp
    TunerAtomic<double> attackPitchNote { 0.0 };    ///< mean pitch of the current note's attack
    TunerAtomic<float> steadyPitchProgress { 0.0f }, steadyToneProgress { 0.0f };  ///< 0 ... 1
    TunerAtomic<float> clarity { 0.0f };            ///< smoothed clarity of every frame
    TunerAtomic<float> level { 0.0f };              ///< smoothed peak amplitude
    TunerAtomic<float> frameLevelDb { -90.0f };     ///< level of the last frame in dB
    TunerAtomic<float> noiseFloorDb { 0.0f };       ///< the learnt noise floor in dB
    TunerAtomic<float> noiseFloorMin { 0.0f };      ///< lowest frame level + 15 dB seen without a pitch
    TunerAtomic<double> frequency { 0.0 };          ///< frequency in Hz of the last analysed frame
    TunerAtomic<int> inTuneSamples { 0 }, outOfTuneSamples { 0 }, farOutSamples { 0 };
    TunerAtomic<int> inTuneRunSamples { 0 };       ///< the note's present unbroken stretch in tune; 0 once it leaves the range or the pitch is lost
    TunerAtomic<int> sharpOutSamples { 0 }, flatOutSamples { 0 }, sharpFarSamples { 0 }, flatFarSamples { 0 };
    TunerAtomic<int> liveInTuneSamples { 0 }, liveOutOfTuneSamples { 0 }, liveFarOutSamples { 0 }, liveTotalSamples { 0 };
    TunerAtomic<float> liveInTuneRatio { 0.0f }, liveOutOfTuneRatio { 0.0f }, liveFarOutRatio { 0.0f };
    TunerAtomic<int> groupInTuneSamples { 0 }, groupOutOfTuneSamples { 0 }, groupFarOutSamples { 0 }, groupTotalSamples { 0 };
    TunerAtomic<float> groupInTuneRatio { 0.0f }, groupOutOfTuneRatio { 0.0f }, groupFarOutRatio { 0.0f };
    TunerAtomic<int> spectrumBinCount { 0 };        ///< bins of the spectrum up to maxFrequency
    TunerAtomic<std::int64_t> sampleClock { 0 };    ///< samples analysed so far
    TunerAtomic<std::int64_t> historySampleCount { 0 };  ///< samples analysed since the history was reset

private:
    friend class ButlerThread;

    //==============================================================================
    bool analyseWaitingBlocks (bool endOnStopRequest) noexcept;
    void sleepUntilInputArrives();
    void wakeWorkerIfABatchWaits() noexcept;
    void prepareAnalysis() noexcept;
    void analyseFrame (int hop, float blockPeak) noexcept;
    void computeLagCorrection() noexcept;
    void autocorrelateZeroPadded (RealFft& fft, int n, float* power) noexcept;
    double refineLag (int peakLag, double lag) const noexcept;
    bool readNewestHalf (double& note, float& halfClarity) noexcept;
    float learnNoiseFloor (float levelDb, float frameClarity, bool held, int hop) noexcept;
    void applyRequests() noexcept;

    // Per-frame results, in their order.
    void updateDetectedNote (double note) noexcept;
    void listHarmonics (float frequencyHz) noexcept;
    void resetHarmonicEnergy() noexcept;
    void updateHarmonicEnergy() noexcept;
    void publishHarmonicEnergy (size_t index) noexcept;
    void checkJumps() noexcept;
    void takeNewNoteEarly (float frameClarity) noexcept;
    void startNewNote (double first, double second) noexcept;
    void beginNote (double note) noexcept;
    void resetSemitoneCountersOnNoteChange() noexcept;
    void computeDeviation() noexcept;
    void updateSteadiness (int hop) noexcept;
    void classifyFrame (int hop) noexcept;
    void updateBrightness() noexcept;
    void writeHistory (int hop, float blockPeak, float frameClarity) noexcept;
    double frameCentreTime (int hop) const noexcept;
    void publishFrameResults() noexcept;
    float brightnessOfHarmonics() const noexcept;
    float temperedTarget (float roundedNote) const noexcept;

    // Note events and tuning groups.
    void noteStartEvent() noexcept;
    void noteEventStep() noexcept;
    void pushNoteEvent (double value) noexcept;
    void groupGapStep() noexcept;
    void groupNoteStep (int hop, int frameClass) noexcept;
    void groupEndStep() noexcept;
    void reportPitchStats();

    bool smootherSettled (const stats::RunCumulantor1DD& s, bool strict) const noexcept;
    const stats::RunCumulantor1DD& steadinessSmoother() const noexcept;
    double nowSamplesThreshold (float seconds) const noexcept;

    //==============================================================================
    // Intake and worker.
    TunerRing<float> inputRing { inputRingCapacity };
    std::atomic<std::int64_t> inputSampleCount { 0 };   // audio thread writes
    std::int64_t analysedSampleCount = 0;                // worker: input samples handed to analyseBlock
    std::int64_t currentFrameEnd = 0;                    // worker: input clock just after the analysed frame
    std::unique_ptr<ButlerThread> butlerThread;
    std::counting_semaphore<> inputArrived { 0 };
    std::atomic<bool> workerAsleep { false };
    bool soundSinceLastWake = false;   // audio thread only: a sample other than zero arrived since the last wake
    std::atomic<bool> stopRequested { false };
    std::array<float, blockSize> workerBlock {};

    // Analysis buffers (all for the largest frame, never moved).
    AlignedFloatBuffer frameBuffer { maxFrameSize };
    AlignedFloatBuffer windowedFrame { 2 * maxFrameSize };
    AlignedFloatBuffer spectrumBuffer { 2 * maxFrameSize };
    AlignedFloatBuffer powerSpectrum { maxFrameSize };
    // The published spectrum: atomic bins under a version that is odd while the worker
    // writes them, and the reader's own copy of the last whole one.
    std::unique_ptr<std::atomic<float>[]> publishedSpectrum;
    std::atomic<std::uint32_t> spectrumVersion { 0 };
    mutable AlignedFloatBuffer readerSpectrum { maxFrameSize / 2 };
    AlignedFloatBuffer autocorrelation { 2 * maxFrameSize };
    AlignedFloatBuffer hammingWindow { maxFrameSize };
    AlignedFloatBuffer halfHammingWindow { maxFrameSize / 2 };   // for the newest half of a frame that may hold a new note
    AlignedFloatBuffer halfPowerSpectrum { maxFrameSize / 4 };   // that half's own spectrum
    AlignedFloatBuffer lagCorrection { maxFrameSize / 2 + 1 };
    std::vector<int> keyMaximaPositions;
    std::vector<std::unique_ptr<RealFft>> transforms;   // one per power of two, planned at construction
    RealFft* paddedTransform = nullptr;                 // twice the current frame size
    int frameWritePosition = 0;
    int currentHop = 1;
    double analysisRate = 44100.0;

    // Analysis and result state, worker only.
    stats::RunCumulantor1D noiseLevel;   // the floor, from frames without a pitch
    int noiseHeardSamples = 0;           // samples of frames noiseLevel learnt from
    float noiseBoundDb = 0.0f;           // the lowest recent bound clear frames put on the floor
    static constexpr double noiseBoundRiseDbPerSecond = 3.0;
    static constexpr double noiseHeardSecondsToTrust = 0.5;
    stats::RunCumulantor1DD voiceSmoother, stringSmoother, windSmoother;
    stats::RunCumulantor1D clarityStats, peakLevel, frameEnergy, pitchDrift, toneDrift;
    std::array<TunerHarmonic, maxHarmonics> harmonics {};
    int harmonicsListed = 0;
    std::array<TunerAtomic<double>, maxHarmonics> publishedHarmonicFrequencies;
    std::array<TunerAtomic<int>, maxHarmonics> publishedHarmonicNumbers;
    std::array<stats::RunCumulantor1DD, maxHarmonics> harmonicEnergyStats;   // worker only
    std::array<float, maxHarmonics> harmonicEnergyLow {}, harmonicEnergyHigh {};
    std::array<std::atomic<float>, maxHarmonics> publishedEnergyMean {}, publishedEnergyLow {}, publishedEnergyHigh {};
    float currentBrightness = 0.0f;
    double currentNote = 0.0;          // detectedNote, worker copy
    bool currentNoteChanged = false;   // noteChanged, worker copy
    double m = 0.0;                    // the active smoother's mean of this frame
    double currentDeviation = 0.0, currentAbsDeviation = 0.0;
    int noteSamples = 0, steadyPitchSamples = 0, steadyToneSamples = 0;
    double steadyPitchReference = 60.0, steadyToneReference = 0.0;
    float lastRoundedNote = 0.0f;
    std::atomic<bool> stablePitch { false }, steadyStrict { false }, steadyLoose { false };

    // History (worker writes, message thread reads; historyClock is the reader's).
    TunerPublishedRing<TunerHistoryPoint> historyRing { historyCapacity }, rawHistoryRing { historyCapacity };
    std::atomic<double> historyClock { 0.0 };
    std::atomic<bool> historyResetRequested { false };

    // Note events.
    stats::RunCumulantor1DD attackPitch, attackBrightness, sustainPitch;
    double currentEventNote = 0.0;
    bool sustainEventPending = false;
    bool noteInProgressForgotten = false;   // a reset or a switch of the events: the sounding note makes none
    TunerPublishedRing<TunerNoteEvent> noteEventRing { noteEventCapacity };
    TunerNoteEvent newestNoteEvent;    // the worker's copy of the newest event, which it revises
    std::atomic<bool> eventStateResetRequested { false };

    // Tuning groups.
    std::vector<TunerNoteRecord> noteRecords;
    std::int64_t groupStartClock = 0, groupLastClock = 0, lastSteadyClock = 0;
    bool groupCountersStale = false;   // the group counters still hold an ended group

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioTuner)
};

} // namespace QuorAudio
