#pragma once

#include "audio/metronome/engine/CountInWords.h"
#include "audio/metronome/engine/MetronomeBeatSet.h"
#include "audio/metronome/engine/MetronomePresetState.h"
#include "audio/metronome/engine/MetronomeSound.h"
#include "audio/metronome/engine/MetronomeTriggerLog.h"
#include "audio/metronome/engine/MetronomeVoiceCodes.h"
#include "audio/metronome/engine/MetronomeVoiceSlot.h"
#include "audio/metronome/engine/RelaxedAtomic.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace juce { class AudioFormatManager; }

namespace QuorAudio
{

class SampleSet;
class SampleSetInfo;

/** The metronome's click engine.

    An AudioSource in the mixing chain: while a run is going it renders bars, beats,
    subdivision pulses, a polyrhythm and its subdivision, spoken counts and count-in words
    sample-accurately into both outputs; while stopped it only keeps its bookkeeping.

    Everything musical lives in public fields. The message thread (controller and pages)
    writes settings and the pending value of a pending pair; the audio thread moves pending
    values into the current ones at a bar, at a beat or at the start of a run, and writes
    the run state that the pages poll every 50 ms. Scalar fields shared by the two threads
    are relaxed atomics (RelaxedAtomic), each pending flag a release/acquire PendingFlag
    written after its value. Sounds, beat patterns and spoken-count lists are guarded by
    renderLock, which the audio thread only ever try-locks; preset states are guarded by
    presetStatesLock.

    Starting and stopping belong to the controller: it writes the start members
    (startRequested last), the utility source sets `running` in the next audio block, and
    clearing `running` stops the run with a fade over the next chunk.
*/
class Metronome : public juce::AudioSource
{
public:
    static constexpr int numClickSets = 48;
    static constexpr int numClickRoles = 8;
    static constexpr int numNumbers = 20;
    static constexpr int numNumberBanks = 4;

    /** The eight sounds of a click set: four for the main stream, four for the polyrhythm. */
    enum ClickRole { beatRole, barRole, subdivisionRole, accentRole,
                     polyBeatRole, polyBarRole, polyAccentRole, polySubdivisionRole };

    /** The banks of the counting voice: "1".."20", "a1".., "v1".., "V1".."V20". */
    enum NumberBank { plainNumbers, accentedNumbers, fastNumbers, fastAccentedNumbers };

    Metronome();
    ~Metronome() override;

    Metronome (const Metronome&) = delete;
    Metronome& operator= (const Metronome&) = delete;

    //==============================================================================
    /** Written by the controller's tap tempo and read by the metronome page; the engine
        never touches it. */
    struct TapTempoReport
    {
        int tapDeviation = 0;           ///< tapped minus set tempo, bpm, rounded
        float tapDeviationRatio = 0;    ///< that difference over the set tempo
        float onTempoShare = 0;         ///< taps within 2 bpm
        float nearTempoShare = 0;       ///< taps 2 to 5 bpm off
        float offTempoShare = 0;        ///< taps more than 5 bpm off
        float fastDeviation = 0;
        float slowDeviation = 0;
        int fastTaps = 0;
        int slowTaps = 0;
        bool detailValid = false;
        bool valid = false;
    };

    TapTempoReport tapTempoReport;

    //==============================================================================
    // AudioSource

    /** Takes the device rate and block size (enters renderLock, waiting). */
    void prepareToPlay (int samplesPerBlockExpected, double sampleRate) override;
    void releaseResources() override {}

    /** Clears the region and, while running or still sounding, renders it in chunks of at
        most blockLimit samples. */
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override;

    /** Renders one chunk of at most blockLimit samples, adding into left and right (which may
        be the same channel). linkTime is the Link clock in seconds, or 0 without Link. */
    void renderBlock (int numSamples, float* left, float* right, double linkTime);

    /** Reallocates the scratch buses for chunks of up to samples frames (at least 1). */
    void setBlockSize (int samples);

    //==============================================================================
    // Sounds (message thread). Each builds the new slots outside renderLock and swaps them
    // in under it, so the audio thread never waits on file work or allocation.

    /** Fills click set setIndex (0-47) and its eight role slots from the named samples
        "bar", "beat", "subdiv" and "accent"; missing roles copy the beat at 0.7 of its gain,
        and a set without "beat" uses its first sample for every role. Returns false for a
        bad index (nothing changes) or a set without samples (its slots end up empty). */
    bool loadClickSounds (int setIndex, const std::vector<MetronomeSound>& sounds, float setGainOffsetDb);

    /** Fills the 80 number slots from samples named "1".."20", "a1".., "v1".., "V1".."V20". */
    bool loadCountingVoiceSounds (const std::vector<MetronomeSound>& sounds, float setGainOffsetDb);

    /** Fills the 13 word slots from samples named after the count-in words. */
    bool loadCountInWordSounds (const std::vector<MetronomeSound>& sounds, float setGainOffsetDb);

    /** Loads click set setIndex (0-47) from the sample set that info describes, reading its
        sound files outside renderLock, and fills its eight role slots as loadClickSounds
        does. Returns false, changing nothing, for a bad index or a set that fails to load;
        false with the slots emptied for a set without samples. */
    bool setClickSampleSet (const SampleSetInfo& info, int setIndex);

    /** Loads the counting voice from a sample set (see loadCountingVoiceSounds); false,
        changing nothing, when the set fails to load. */
    bool setCountingVoiceSampleSet (const SampleSetInfo& info);

    /** Loads the count-in words from a sample set (see loadCountInWordSounds); false,
        changing nothing, when the set fails to load. */
    bool setCountInWordsSampleSet (const SampleSetInfo& info);

    /** The sample set last loaded into click set setIndex, the counting voice or the words;
        null before the first load (message thread). */
    const SampleSet* getClickSampleSet (int setIndex) const noexcept;
    const SampleSet* getCountingVoiceSampleSet() const noexcept  { return countingVoiceSet.get(); }
    const SampleSet* getCountInWordsSampleSet() const noexcept   { return wordsSet.get(); }

    /** Makes the first `count` consecutive filled random sets (sets 2 upwards) available to
        the random sound choice, and moves the sets in use into that range. */
    void setNumRandomSoundSets (int count);

    /** The format manager later handed to every sample set the engine loads. */
    void setAudioFormatManager (juce::AudioFormatManager* manager);
    juce::AudioFormatManager* getAudioFormatManager() const noexcept       { return formatManager; }

    /** Samples in click set setIndex as last loaded (0 = empty or bad index). */
    int getClickSetSize (int setIndex) const noexcept;

    /** Read-only access to a slot, for tests and level meters (message thread). */
    const MetronomeVoiceSlot& getClickSlot (int role, int setIndex) const;
    const MetronomeVoiceSlot& getNumberSlot (int bank, int number) const;
    const MetronomeVoiceSlot& getWordSlot (int word) const;

    //==============================================================================
    // Settings (message thread)

    /** A positive finite bpm becomes the pending tempo; returns bpm, or 0 when it is not
        positive (an infinite bpm is returned but not stored). */
    double setTempo (double bpm);
    void setTempoRatio (double ratio);
    void setMeter (int beats, bool immediately);
    void setSubdivision (int pulses, bool waitForBar);
    void setPolyBeats (int pulses, bool immediately);
    void setPolySubdivision (int pulses, bool waitForBar);
    void setPolyDownbeatOnPolyPulse (bool on, bool immediately);
    /** A scale of 0 or less becomes 1; countInScale <= 0 means "the same as scale". */
    void setBeatScale (double scale, bool immediately, float countInScale);

    void setSilentBeats (const std::set<int>& beats);
    void setSubdivisionRests (const std::set<int>& pulses);
    void setSilentPolyBeats (const std::set<int>& pulses);
    void setPolySubdivisionRests (const std::set<int>& pulses);
    void setAccents (const std::set<int>& beats, bool immediately);
    void setPolyAccents (const std::set<int>& pulses, bool immediately);

    void setPan (float newPan, bool immediately);
    void setMasterGain (float gain)              { masterGain = gain; }
    void setPolyBeatMix (float mix)              { polyBeatMix = mix; }
    void setPolySubdivisionMix (float mix)       { polySubdivisionMix = mix; }
    void setRandomSoundModes (bool random, bool randomPoly, bool eachBar, bool inOrder);
    /** Bar silencing; the running counters are lowered to the new lengths when they exceed them. */
    void setBarSilence (int mode, int playBars, int muteBars, int playBarsMin, int muteBarsMin);
    void setRandomBeatSilence (bool on, float probability, bool neverDownbeat);
    /** Spoken-count codes while no count-in runs; in use at once unless a count-in plays. */
    void setRunVoiceSequence (const std::vector<int>& codes);
    /** Spoken-count codes of the count-in. */
    void setCountInVoiceSequence (const std::vector<int>& codes);

    //==============================================================================
    // Preset sequences

    /** Sets how many stored states are played; the store grows (never shrinks) to hold them. */
    void setNumPresetStates (int count);
    /** Copies states into the store from index first, within numPresetStates. */
    void setPresetStates (int first, const std::vector<MetronomePresetState>& states);
    /** Copies state index into out; false (out untouched) outside 0..numPresetStates-1. */
    bool getPresetState (int index, MetronomePresetState& out) const;
    /** Jumps to a preset at the next bar (at once when immediately or outside preset mode). */
    void selectPresetState (int index, bool immediately);
    /** Switches preset mode; the audio thread follows in its next chunk. */
    void setPresetMode (bool on);
    void setLoopStart (int index)               { loopStart = index; }
    void setLoopEnd (int index)                 { loopEnd = index; }
    /** Applies one state outside sequences (enters renderLock, waiting). */
    void applyPresetState (const MetronomePresetState& state, bool immediately);

    //==============================================================================
    // Timing and meter
    RelaxedAtomic<int> blockLimit { 0 };
    RelaxedAtomic<int> sampleRate { 44100 };
    RelaxedAtomic<double> tempo { 100.0 }, pendingTempo { 100.0 };
    PendingFlag tempoPending;
    RelaxedAtomic<double> tempoRatio { 1.0 }, pendingTempoRatio { 1.0 };
    RelaxedAtomic<double> beatScale { 1.0 }, pendingBeatScale { 1.0 };
    PendingFlag beatScalePending;
    RelaxedAtomic<int> beatsPerBar { 4 }, pendingBeatsPerBar { 4 };
    PendingFlag beatsPerBarPending;
    RelaxedAtomic<int> subdivision { 1 }, pendingSubdivision { 1 };
    RelaxedAtomic<bool> subdivisionWaitsForBar { false };
    RelaxedAtomic<int> polyBeats { 5 }, pendingPolyBeats { 5 };
    PendingFlag polyBeatsPending;
    RelaxedAtomic<int> polySubdivision { 3 }, pendingPolySubdivision { 3 };
    RelaxedAtomic<double> minTempo { 0.1 }, maxTempo { 10000.0 };
    RelaxedAtomic<bool> stopAtTempoLimit { false };
    RelaxedAtomic<double> timeLimit { 0.0 };
    RelaxedAtomic<int> barLimit { 0 };
    RelaxedAtomic<bool> applyChangesImmediately { false };

    // Beat patterns (renderLock)
    MetronomeBeatSet silentBeats, subdivisionRests;
    MetronomeBeatSet accentedBeats, pendingAccentedBeats;
    PendingFlag accentsPending;
    MetronomeBeatSet silentPolyBeats, accentedPolyBeats, pendingAccentedPolyBeats, polySubdivisionRests;
    PendingFlag polyAccentsPending;
    RelaxedAtomic<bool> accentsEnabled { true };
    RelaxedAtomic<bool> singleAccentSound { false };
    RelaxedAtomic<bool> subdivisionUsesBeatSound { false };
    RelaxedAtomic<bool> polyDownbeatOnPolyPulse { false }, pendingPolyDownbeatOnPolyPulse { false };
    PendingFlag polyDownbeatPending;   ///< taken over together with the pending accents
    RelaxedAtomic<bool> polyBeatsOn { false }, polySubdivisionOn { false };

    // Levels (linear); a target and the value the audio thread last applied
    RelaxedAtomic<float> masterGain { 1.0f }, clickGain { 1.0f }, voiceGain { 1.0f };
    RelaxedAtomic<float> appliedMasterGain { 1.0f }, appliedClickGain { 1.0f }, appliedVoiceGain { 1.0f };
    RelaxedAtomic<float> countInVoiceGain { 1.0f }, runVoiceGain { 1.0f };
    RelaxedAtomic<float> polyBeatMix { 0.5f }, polySubdivisionMix { 0.5f };
    RelaxedAtomic<float> pan { 0.5f }, appliedPan { 0.5f };
    RelaxedAtomic<bool> splitChannelOutput { false };

    // Sound choice
    RelaxedAtomic<int> mainSoundSet { 0 }, polySoundSet { 1 };
    RelaxedAtomic<int> randomSetCount { 0 }, randomSetCounter { 0 };
    RelaxedAtomic<bool> randomSound { false }, randomPolySound { false };
    RelaxedAtomic<bool> randomSoundEachBar { false }, randomSoundInOrder { false };
    RelaxedAtomic<double> fastVoiceTempo { 239.0 };
    /** Random numbers of the engine; the framework's shared generator unless a test sets its own. */
    juce::Random* random = &juce::Random::getSystemRandom();

    // Run state, polled by the pages
    RelaxedAtomic<bool> running { false }, sounding { false };
    RelaxedAtomic<int> beatIndex { 0 }, barCounter { 0 };
    RelaxedAtomic<bool> inCountIn { false }, finished { false };
    RelaxedAtomic<bool> barMuted { false }, beatMuted { false };
    RelaxedAtomic<double> barPhase { 0.0 }, elapsedSeconds { 0.0 };

    // Position of the other streams
    RelaxedAtomic<double> beatPhase { 0.0 }, subdivisionPhase { 0.0 };
    RelaxedAtomic<double> polyBeatPhase { 0.0 }, polySubdivisionPhase { 0.0 };
    int subdivisionIndex = 0, polyBeatIndex = 0, polySubdivisionIndex = 0;
    RelaxedAtomic<int> barsPlayed { 0 }, beatCounter { 0 };
    RelaxedAtomic<bool> presetModeOn { false };

    // Bar and beat silencing
    RelaxedAtomic<int> barSilenceMode { 0 };
    RelaxedAtomic<int> playBars { 2 }, muteBars { 2 }, playBarsMin { 1 }, muteBarsMin { 1 };
    RelaxedAtomic<int> playBarsLeft { 0 }, muteBarsLeft { 0 };
    RelaxedAtomic<bool> randomBeatSilence { false };
    RelaxedAtomic<float> beatSilenceProbability { 0.0f };
    RelaxedAtomic<bool> neverSilenceDownbeat { false };

    // Count-in and spoken counting
    RelaxedAtomic<bool> countInEnabled { false };
    RelaxedAtomic<bool> countInOnly { false }, countInEachPreset { false };
    RelaxedAtomic<bool> countInEachBar { false }, countInAtRangeStart { false };
    RelaxedAtomic<bool> countInJustEnded { false }, countInNext { false }, countInAtPresetChange { false };
    RelaxedAtomic<int> countInUnit { 0 };   ///< 0 bars, 1 beats, 2 eighths
    RelaxedAtomic<int> countInBars { 1 }, countInBeats { 4 }, countInEighths { 8 };
    RelaxedAtomic<int> countInLength { 0 }, countInBeat { 0 };
    RelaxedAtomic<int> meterAfterCountIn { 0 }, polyBeatsAfterCountIn { 0 };
    RelaxedAtomic<double> beatScaleAfterCountIn { 0.0 }, countInBeatScale { 1.0 };
    RelaxedAtomic<bool> countInSubdivisions { false }, countBarNumbers { false }, countInAccents { false };
    RelaxedAtomic<bool> voiceCounting { false }, subdivisionsWithVoice { false };
    MetronomeVoiceCodes countInVoiceSequence, runVoiceSequence, activeVoiceSequence;   // renderLock

    // Start of a run (written by the controller before it raises the start request)
    PendingFlag startRequested;
    RelaxedAtomic<bool> positionReset { false };
    RelaxedAtomic<int> startBar { 0 }, startBeat { 0 };
    RelaxedAtomic<double> linkStartTime { 0.0 };   ///< Link time of the session's bar grid origin
    RelaxedAtomic<double> linkTime { 0.0 };        ///< current Link time, kept by the Link sync

    // Preset sequences (presetStates and numPresetStates under presetStatesLock)
    std::vector<MetronomePresetState> presetStates;
    RelaxedAtomic<int> numPresetStates { 0 };
    RelaxedAtomic<bool> presetModeRequested { false };
    RelaxedAtomic<int> currentPreset { 0 }, pendingPreset { 0 }, nextPreset { 0 };
    PendingFlag presetChangePending;
    RelaxedAtomic<bool> sequenceEnding { false };
    RelaxedAtomic<bool> loopPresets { true }, repeatCurrentPreset { false };
    RelaxedAtomic<int> loopStart { -1 }, loopEnd { -1 };
    RelaxedAtomic<bool> eighthEqualsEighth { false }, presetTemposAbsolute { false };
    RelaxedAtomic<int> presetBar { -1 }, publishedPresetBar { -1 };
    RelaxedAtomic<double> presetElapsed { 0.0 }, presetStartBar { 0.0 };
    RelaxedAtomic<int> meterEntryIndex { 0 }, meterEntryEndBar { 0 }, tempoSegmentIndex { 0 };
    RelaxedAtomic<int> noteBase { 4 };
    RelaxedAtomic<bool> keepTempoOnNoteChange { false }, groupVoiceCounting { false };
    RelaxedAtomic<int> segmentStartBeat { 0 };
    RelaxedAtomic<double> stepTempo { 0.0 }, stepIncrement { 0.0 };
    RelaxedAtomic<double> rampIncrement { 0.0 }, rampTarget { 100.0 };

    juce::CriticalSection renderLock;
    juce::ReadWriteLock presetStatesLock;

    /** Sound starts of the current run, for tests (off by default). */
    MetronomeTriggerLog triggerLog;

    /** Seconds on the clock Ableton Link uses, for runs without Link time. */
    static double hostClockSeconds() noexcept;

private:
    struct Counters { int bar = 0, beat = 0, subdivision = 0, polyBeat = 0, polySubdivision = 0; };

    // Rendering
    int sequencePiece (int numSamples) const noexcept;
    void renderChunk (int numSamples, float* left, float* right, double linkTime);
    void computePeriods() noexcept;
    /** Main and poly balance levels; they change when a count-in begins or ends. */
    void computeLevels() noexcept;
    void advanceSilently (int numSamples) noexcept;
    void startRun (double linkTime) noexcept;
    void startCountIn() noexcept;
    void endCountIn() noexcept;
    void barEvent (bool countInBegins) noexcept;
    void beatEvent (bool countInBegins) noexcept;
    /** Main and poly subdivision pulses begin again with the bar or beat that starts now. */
    void restartSubdivisionPulses() noexcept;
    void polyPulseEvent() noexcept;
    void subdivisionEvent() noexcept;
    void polySubdivisionEvent() noexcept;
    void spokenCount() noexcept;
    void renderSounding (int offset, int count) noexcept;
    void writeOutput (int numSamples, float* left, float* right) noexcept;
    bool applyPendingTempo() noexcept;
    bool applyPendingMeter() noexcept;
    bool applyPendingPolyBeats() noexcept;
    bool applyPendingSubdivision() noexcept;
    bool applyPendingPolySubdivision() noexcept;
    bool applyPendingBeatScale() noexcept;
    bool applyPendingAccents() noexcept;
    void applyBarSilencing() noexcept;
    void drawBeatSilence (bool downbeat) noexcept;
    void chooseRandomSounds() noexcept;
    void applyStepIncrementLimits() noexcept;
    /** Ends a run that has done what it was set to do: a count-in only, or a tempo limit reached. */
    void finishRun() noexcept;
    void loadNextTempoSegment() noexcept;
    void makeMeterPendingAfterCountIn() noexcept;
    void silenceVoices() noexcept;
    void fadeOutNumbers (const MetronomeVoiceSlot* except) noexcept;
    void triggerClick (int role, int setIndex) noexcept;
    void stopClick (int role, int setIndex) noexcept;
    void triggerVoice (MetronomeVoiceSlot& slot, MetronomeSoundRole role, int index) noexcept;
    int randomInt (int low, int highExclusive) noexcept;
    MetronomeVoiceSlot& click (int role, int setIndex) noexcept { return clickSlots[(size_t) role][(size_t) setIndex]; }
    bool polyPulsesSound() const noexcept;
    bool polySubdivisionSounds() const noexcept;

    // Sound loading (message thread)
    std::unique_ptr<SampleSet> readSampleSet (const SampleSetInfo& info) const;
    bool installClickSounds (int setIndex, const std::vector<MetronomeSound>& sounds, float setGainOffsetDb,
                             std::unique_ptr<SampleSet>& set);
    bool installCountingVoice (const std::vector<MetronomeSound>& sounds, float setGainOffsetDb,
                               std::unique_ptr<SampleSet>& set);
    bool installWords (const std::vector<MetronomeSound>& sounds, float setGainOffsetDb,
                       std::unique_ptr<SampleSet>& set);

    // Preset sequences (audio thread, renderLock held)
    void advancePresetSequence (int numSamples) noexcept;
    void findNextPreset (int numSamples, int samplesToBar) noexcept;
    /** Loads state index at presetBar; meterEntryOnly leaves the tempo segment and the
        preset's clocks as they run (a meter entry ending inside a tempo change). */
    void loadPresetState (int index, bool meterEntryOnly) noexcept;
    void applyJumpTempo (int preset) noexcept;
    bool presetUsedUp (const MetronomePresetState& state, int numSamples) const noexcept;
    void clearTempoMapRunState() noexcept;

    // Sounds (renderLock)
    std::array<std::array<MetronomeVoiceSlot, numClickSets>, numClickRoles> clickSlots;
    std::array<int, numClickSets> clickSetSizes {};
    std::array<std::array<MetronomeVoiceSlot, numNumbers>, numNumberBanks> numberSlots;
    std::array<MetronomeVoiceSlot, numCountInWords> wordSlots;
    juce::AudioFormatManager* formatManager = nullptr;
    std::array<std::unique_ptr<SampleSet>, numClickSets> clickSets;
    std::unique_ptr<SampleSet> countingVoiceSet, wordsSet;

    // Scratch buses of blockLimit samples
    enum Bus { beatBus, barBus, accentBus, subdivisionBus, voiceBus, mixBus, numBuses };
    std::array<std::vector<float>, numBuses> buses;

    // Audio-thread working state
    double beatLength = 0, barLength = 0, subdivisionLength = 0, polyBeatLength = 0, polySubdivisionLength = 0;
    Counters counters;
    int currentBeat = 0;
    float mainLevel = 1, polyLevel = 0, mainSubdivisionLevel = 1, polySubdivisionLevel = 0;
    bool chunkActive = true;
    bool countInAtFirstBar = false;     ///< a preset run began with a count-in: restart it in the first preset's meter
    bool barEventNow = false, barClickNow = false, beatBeganNow = false, tempoChangedNow = false, beatSilenceDrawnNow = false;
    std::int64_t runFrame = 0;          ///< frames rendered since the run began
    std::int64_t passFrame = 0;         ///< frame of the event pass being handled
    std::array<std::array<std::int64_t, numClickSets>, numClickRoles> clickLogHandles {};
};

} // namespace QuorAudio
