#pragma once

#include "audio/metronome/engine/CountInWords.h"
#include "audio/metronome/engine/MetronomeBeatSet.h"
#include "audio/metronome/engine/MetronomePresetState.h"
#include "audio/metronome/engine/MetronomeSharedState.h"
#include "audio/metronome/engine/MetronomeSound.h"
#include "audio/metronome/engine/MetronomeTriggerLog.h"
#include "audio/metronome/engine/MetronomeVoiceCodes.h"
#include "audio/metronome/engine/MetronomeVoiceSlot.h"
#include "audio/metronome/engine/RelaxedAtomic.h"
#include "audio/metronome/engine/SnapshotHandOff.h"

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

    Everything musical lives in public fields, and every field has one writing thread.
    The message thread (controller, pages, tests) writes requests through the setters: the
    pending value of a pending pair and its flag, the settings that preset sequences also
    change, the start and stop of a run. The audio thread takes the requests at the start
    of its next chunk into its own working copies (RenderState), moves pending values into
    the current ones at a bar, at a beat or at the start of a run, and writes the current
    values and the run state that the pages poll every 50 ms. Scalar fields are relaxed
    atomics; a request flag is posted after its values and taken by an atomic exchange
    before they are read, so no request is lost and none is half seen. Sounds, beat patterns,
    spoken-count lists and preset states reach the audio thread as one immutable snapshot
    (MetronomeSharedState) through a SnapshotHandOff: built and freed on the message thread,
    taken by the audio thread at the start of a chunk. Nothing here locks, so the audio
    thread never waits for the message thread and never renders a chunk silent for it.

    Timing is kept in exact sample positions: every event of a steady tempo falls on the
    sample nearest its ideal time however long the run and however the blocks are cut.

    Starting and stopping belong to the controller: requestStart() and requestStop().
*/
class Metronome : public juce::AudioSource
{
public:
    static constexpr int numClickSets = MetronomeSharedState::numClickSets;
    static constexpr int numClickRoles = MetronomeSharedState::numClickRoles;
    static constexpr int numNumbers = MetronomeSharedState::numNumbers;
    static constexpr int numNumberBanks = MetronomeSharedState::numNumberBanks;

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

    /** Takes the device rate and block size (before the device calls back, or with it stopped). */
    void prepareToPlay (int samplesPerBlockExpected, double sampleRate) override;
    void releaseResources() override {}

    /** Clears the region and, while running or still sounding, renders it in chunks of at
        most blockLimit samples. */
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override;

    /** Renders one chunk of at most blockLimit samples, adding into left and right (which may
        be the same channel). linkTime is the Link clock in seconds, or 0 without Link. */
    void renderBlock (int numSamples, float* left, float* right, double linkTime);

    /** Reallocates the scratch buses for chunks of up to samples frames (at least 1; not
        while the audio thread renders). */
    void setBlockSize (int samples);

    //==============================================================================
    // Sounds (message thread). Each builds the new slots and publishes them in a snapshot,
    // so the audio thread never waits on file work or allocation.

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
        sound files on the calling thread, and fills its eight role slots as loadClickSounds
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
    // Settings (message thread). Each writes its request; the audio thread takes it at the
    // start of its next chunk (or block, while stopped). "immediately" makes the value
    // current there instead of pending until the next bar or beat.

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
    void setPolyBeatMix (float mix);
    void setPolySubdivisionMix (float mix);
    void setRandomSoundModes (bool random, bool randomPoly, bool eachBar, bool inOrder);
    /** Bar silencing; the running counters are lowered to the new lengths when they exceed them. */
    void setBarSilence (int mode, int playBars, int muteBars, int playBarsMin, int muteBarsMin);
    void setRandomBeatSilence (bool on, float probability, bool neverDownbeat);
    /** Spoken-count codes while no count-in runs; with activate, in use at once unless a
        count-in plays. */
    void setRunVoiceSequence (const std::vector<int>& codes, bool activate = true);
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
    /** Forgets how far the tempo map has run: the audio thread zeroes the segment's start
        beat, the beat counter, the preset's elapsed time, the segment index and the ramp and
        step values at its next chunk (or block, while stopped). */
    void resetTempoMapProgress();
    void setLoopStart (int index)               { loopStart = index; }
    void setLoopEnd (int index)                 { loopEnd = index; }
    /** Applies one state outside sequences: its meter, patterns, polyrhythm, tempo, limits
        and silencing become requests (pending, or current at the audio thread's next chunk
        with immediately); its beat patterns are published at once. */
    void applyPresetState (const MetronomePresetState& state, bool immediately);

    //==============================================================================
    // Running (message thread)

    /** Starts a run: stores where it starts (startBar and startBeat when resetPosition is
        set, and the Link time of the session's bar grid, 0 for none) and then asks for the
        start. The audio thread sets `running` at its next block and performs the start in
        its first rendered chunk; barCounter and finished start again there. */
    void requestStart (int startBarToUse = 0, int startBeatToUse = 0, bool resetPosition = true,
                       double linkStartTimeToUse = 0.0);

    /** Stops the run: the audio thread clears `running` at its next block, whose chunk then
        fades to silence. */
    void requestStop();

    /** Audio thread, from the Link sync before the block renders: the session's bar grid has a
        bar line at barStartSeconds (Link time) that the run's bars are off. The bar start is
        taken as that line, and the next chunk moves the bar, beat and pulse streams onto the
        session's grid, so that the next bar begins on a Link bar line. */
    void requestBarResync (double barStartSeconds) noexcept;

    /** Audio thread, at the start of each block: `running` follows the start and stop
        requests, and the latest shared snapshot is taken. getNextAudioBlock calls it; the controller's utility source calls it first
        when something in the same block (the drone sequencer) must see the new state. */
    void followRunRequest() noexcept;

    /** Switches the count-in on or off; switching it off ends a count-in that is playing
        (the meter it replaced becomes pending again). */
    void setCountInEnabled (bool on);

    /** The count-in's unit (0 bars, 1 beats, 2 eighths) and its length in beats (unit 1);
        a preset sequence replaces them with each preset's own. */
    void setCountInUnit (int unit, int beats);

    /** Switches voice counting outside count-ins. Switched on while a run plays outside
        preset sequences and count-ins, counting starts at the current beat. */
    void setVoiceCounting (bool on);

    /** Whether the polyrhythm and the poly subdivision sound. */
    void setPolyRhythmOn (bool polyPulsesOn, bool polySubdivisionPulsesOn);

    /** The tempo limits of tempo-map steps, and whether a step beyond them ends the run. */
    void setTempoLimits (double minimum, double maximum, bool stopAtLimit);

    //==============================================================================
    // Who writes what. Requests are written by the message thread through the setters: the
    // pending values with their flags, the settings a preset sequence also changes
    // (levels, silencing, limits, counting; the renderer keeps its own copies of those, see
    // RenderState), the start members. The audio thread writes the current values, the
    // position and the rest of the run state. Both kinds are EngineFields, which nothing
    // outside the metronome can write. RelaxedAtomic fields are settings that only the
    // message thread writes, directly. Sounds, beat patterns and spoken-count lists are the
    // message thread's requests (the audio thread plays its own copies, taken from the
    // shared snapshot; a preset sequence changes those copies, not these fields).

    // Timing and meter
    EngineField<int> blockLimit { 0 };
    EngineField<int> sampleRate { 44100 };
    EngineField<double> tempo { 100.0 };
    EngineField<double> pendingTempo { 100.0 };          ///< request (setTempo)
    RequestFlag tempoPending;
    EngineField<double> tempoRatio { 1.0 };
    EngineField<double> pendingTempoRatio { 1.0 };       ///< request (setTempoRatio)
    EngineField<double> beatScale { 1.0 };
    EngineField<double> pendingBeatScale { 1.0 };        ///< request (setBeatScale)
    RequestFlag beatScalePending;
    EngineField<int> beatsPerBar { 4 };
    EngineField<int> pendingBeatsPerBar { 4 };           ///< request (setMeter)
    RequestFlag beatsPerBarPending;
    EngineField<int> subdivision { 1 };
    EngineField<int> pendingSubdivision { 1 };           ///< request (setSubdivision)
    EngineField<bool> subdivisionWaitsForBar { false };  ///< request (setSubdivision, setPolySubdivision)
    EngineField<int> polyBeats { 5 };
    EngineField<int> pendingPolyBeats { 5 };             ///< request (setPolyBeats)
    RequestFlag polyBeatsPending;
    EngineField<int> polySubdivision { 3 };
    EngineField<int> pendingPolySubdivision { 3 };       ///< request (setPolySubdivision)
    EngineField<double> minTempo { 0.1 }, maxTempo { 10000.0 };   ///< request (setTempoLimits)
    EngineField<bool> stopAtTempoLimit { false };                  ///< request (setTempoLimits)
    RelaxedAtomic<double> timeLimit { 0.0 };
    RelaxedAtomic<int> barLimit { 0 };
    RelaxedAtomic<bool> applyChangesImmediately { false };

    // Beat patterns as the message thread last set them (message thread only)
    MetronomeBeatSet silentBeats, subdivisionRests;
    MetronomeBeatSet accentedBeats, pendingAccentedBeats;
    RequestFlag accentsPending;
    MetronomeBeatSet silentPolyBeats, accentedPolyBeats, pendingAccentedPolyBeats, polySubdivisionRests;
    RequestFlag polyAccentsPending;
    RelaxedAtomic<bool> accentsEnabled { true };
    RelaxedAtomic<bool> singleAccentSound { false };
    RelaxedAtomic<bool> subdivisionUsesBeatSound { false };
    EngineField<bool> polyDownbeatOnPolyPulse { false };
    EngineField<bool> pendingPolyDownbeatOnPolyPulse { false };   ///< request (setPolyDownbeatOnPolyPulse)
    RequestFlag polyDownbeatPending;                               ///< taken over together with the pending accents
    EngineField<bool> polyBeatsOn { false }, polySubdivisionOn { false };   ///< request (setPolyRhythmOn)

    // Levels (linear); a target and the value the audio thread last applied
    RelaxedAtomic<float> masterGain { 1.0f };
    EngineField<float> clickGain { 1.0f }, voiceGain { 1.0f };    ///< targets: the preset in force sets them
    EngineField<float> appliedMasterGain { 1.0f }, appliedClickGain { 1.0f }, appliedVoiceGain { 1.0f };
    RelaxedAtomic<float> countInVoiceGain { 1.0f }, runVoiceGain { 1.0f };
    EngineField<float> polyBeatMix { 0.5f }, polySubdivisionMix { 0.5f };   ///< request
    EngineField<float> pan { 0.5f };                 ///< request (setPan): the target
    EngineField<float> appliedPan { 0.5f };
    RelaxedAtomic<bool> splitChannelOutput { false };

    // Sound choice
    EngineField<int> mainSoundSet { 0 }, polySoundSet { 1 };
    EngineField<int> randomSetCount { 0 }, randomSetCounter { 0 };
    RelaxedAtomic<bool> randomSound { false }, randomPolySound { false };
    RelaxedAtomic<bool> randomSoundEachBar { false }, randomSoundInOrder { false };
    RelaxedAtomic<double> fastVoiceTempo { 239.0 };
    /** The engine's own random numbers, used only on the audio thread (seed it before a run). */
    juce::Random random;

    // Run state, polled by the pages
    EngineField<bool> running { false }, sounding { false };
    EngineField<int> beatIndex { 0 }, barCounter { 0 };
    EngineField<bool> inCountIn { false }, finished { false };
    EngineField<bool> barMuted { false }, beatMuted { false };
    EngineField<double> barPhase { 0.0 }, elapsedSeconds { 0.0 };
    /** The host clock (hostClockSeconds) when the phases were last published: the end of the
        block just rendered. Pages extrapolate the position from it between blocks. */
    EngineField<double> phaseHostTime { 0.0 };

    // Position of the other streams
    EngineField<double> beatPhase { 0.0 }, subdivisionPhase { 0.0 };
    EngineField<double> polyBeatPhase { 0.0 }, polySubdivisionPhase { 0.0 };
    EngineField<int> subdivisionIndex { 0 }, polyBeatIndex { 0 }, polySubdivisionIndex { 0 };
    EngineField<int> barsPlayed { 0 }, beatCounter { 0 };
    EngineField<bool> presetModeOn { false };

    // Bar and beat silencing
    EngineField<int> barSilenceMode { 0 };                          ///< request (setBarSilence)
    EngineField<int> playBars { 2 }, muteBars { 2 }, playBarsMin { 1 }, muteBarsMin { 1 };   ///< request
    EngineField<int> playBarsLeft { 0 }, muteBarsLeft { 0 };
    EngineField<bool> randomBeatSilence { false };                  ///< request (setRandomBeatSilence)
    EngineField<float> beatSilenceProbability { 0.0f };             ///< request
    EngineField<bool> neverSilenceDownbeat { false };               ///< request

    // Count-in and spoken counting
    RelaxedAtomic<bool> countInEnabled { false };
    RelaxedAtomic<bool> countInOnly { false }, countInEachPreset { false };
    RelaxedAtomic<bool> countInEachBar { false }, countInAtRangeStart { false };
    EngineField<bool> countInJustEnded { false }, countInNext { false }, countInAtPresetChange { false };
    EngineField<int> countInUnit { 0 };     ///< request (setCountInUnit): 0 bars, 1 beats, 2 eighths
    RelaxedAtomic<int> countInBars { 1 };
    EngineField<int> countInBeats { 4 };    ///< request (setCountInUnit)
    RelaxedAtomic<int> countInEighths { 8 };
    EngineField<int> countInLength { 0 }, countInBeat { 0 };
    EngineField<int> countInBeatsPerBar { 4 };   ///< the bar counted in (a count-in of bars lasts several)
    EngineField<int> meterAfterCountIn { 0 };
    EngineField<int> polyBeatsAfterCountIn { 0 };                   ///< request (setPolyBeats)
    EngineField<double> beatScaleAfterCountIn { 0.0 };
    EngineField<double> countInBeatScale { 1.0 };                   ///< request (setBeatScale)
    RelaxedAtomic<bool> countInSubdivisions { false }, countBarNumbers { false }, countInAccents { false };
    EngineField<bool> voiceCounting { false };                      ///< request (setVoiceCounting)
    RelaxedAtomic<bool> subdivisionsWithVoice { false };
    /** The spoken-count lists as the message thread last set them (message thread only). */
    MetronomeVoiceCodes countInVoiceSequence, runVoiceSequence, activeVoiceSequence;

    /** The silent beats the audio thread plays by now (a preset sequence changes them), as
        atomic words for the pages; see getPlayedSilentBeats. */
    std::array<EngineField<std::uint64_t>, MetronomeBeatSet::numWords> playedSilentBeatWords;
    /** The silent beats the audio thread plays, from the published words (any thread). */
    MetronomeBeatSet getPlayedSilentBeats() const noexcept;

    // Start of a run (requestStart writes them, then the flag)
    RequestFlag startRequested;
    EngineField<bool> runRequested { false };       ///< request (requestStart, requestStop)
    EngineField<bool> positionReset { false };
    EngineField<int> startBar { 0 }, startBeat { 0 };
    EngineField<double> linkStartTime { 0.0 };   ///< Link time of the session's bar grid origin
    RelaxedAtomic<double> linkTime { 0.0 };      ///< current Link time, kept by the Link sync
    /** Link time in seconds of the last bar start the renderer played, or that the Link sync
        moved it to; 0 before the first bar played on a Link clock (audio thread). */
    EngineField<double> lastBarStartTime { 0.0 };

    // Preset sequences. presetStates and numPresetStates are the message thread's store; the
    // audio thread plays the copy published from them (getRenderPresetStates).
    std::vector<MetronomePresetState> presetStates;
    EngineField<int> numPresetStates { 0 };
    EngineField<bool> presetModeRequested { false };
    EngineField<int> currentPreset { 0 }, pendingPreset { 0 }, nextPreset { 0 };
    EngineField<bool> presetChangePending { false };
    EngineField<bool> sequenceEnding { false };
    RelaxedAtomic<bool> loopPresets { true }, repeatCurrentPreset { false };
    EngineField<int> loopStart { -1 }, loopEnd { -1 };
    RelaxedAtomic<bool> eighthEqualsEighth { false }, presetTemposAbsolute { false };
    EngineField<int> presetBar { -1 }, publishedPresetBar { -1 };
    EngineField<double> presetElapsed { 0.0 }, presetStartBar { 0.0 };
    EngineField<int> meterEntryIndex { 0 }, meterEntryEndBar { 0 }, tempoSegmentIndex { 0 };
    EngineField<int> noteBase { 4 };
    EngineField<bool> keepTempoOnNoteChange { false };
    RelaxedAtomic<bool> groupVoiceCounting { false };
    EngineField<int> segmentStartBeat { 0 };
    EngineField<double> stepTempo { 0.0 }, stepIncrement { 0.0 };
    EngineField<double> rampIncrement { 0.0 }, rampTarget { 100.0 };

    /** Sound starts of the current run, for tests (off by default). */
    MetronomeTriggerLog triggerLog;

    /** Seconds on the clock Ableton Link uses, for runs without Link time. */
    static double hostClockSeconds() noexcept;

    //==============================================================================
    /** What the renderer works with: its own copies of the values that the message thread
        requests and that preset sequences and tempo maps change while a run plays. Only the
        audio thread writes them (and prepareToPlay, before the device calls back). */
    struct RenderState
    {
        double pendingTempo = 100.0, pendingTempoRatio = 1.0;
        bool tempoPending = false;
        double pendingBeatScale = 1.0, countInBeatScale = 1.0;
        bool beatScalePending = false;
        int pendingBeatsPerBar = 4;
        bool beatsPerBarPending = false;
        int pendingSubdivision = 1, pendingPolySubdivision = 3;
        bool subdivisionWaitsForBar = false;
        int pendingPolyBeats = 5;
        bool polyBeatsPending = false;
        bool pendingPolyDownbeatOnPolyPulse = false, polyDownbeatPending = false;
        double minTempo = 0.1, maxTempo = 10000.0;
        bool stopAtTempoLimit = false;
        bool polyBeatsOn = false, polySubdivisionOn = false;
        float polyBeatMix = 0.5f, polySubdivisionMix = 0.5f;
        int barSilenceMode = 0, playBars = 2, muteBars = 2, playBarsMin = 1, muteBarsMin = 1;
        bool randomBeatSilence = false;
        float beatSilenceProbability = 0.0f;
        bool neverSilenceDownbeat = false;
        bool voiceCounting = false;
        int countInUnit = 0, countInBeats = 4;
    };

    /** The renderer's own state (audio thread; for the drone sequencer and tests). */
    const RenderState& getRenderState() const noexcept          { return work; }

    /** The preset states the audio thread plays (audio thread: valid until its next chunk
        takes a newer snapshot). */
    const MetronomePresetStates& getRenderPresetStates() const noexcept  { return *handOff.get().presets; }

private:
    /** The five streams, in the order of their events in a pass. */
    enum Stream { barStream, beatStream, subdivisionStream, polyBeatStream, polySubdivisionStream, numStreams };

    // Requests (message thread -> audio thread)
    void takeRequests() noexcept;
    void takeTempoRequests() noexcept;
    /** bits: the request's taken flags; with immediately the value is current at once. */
    void takeMeterRequest (unsigned bits) noexcept;
    void takeBeatScaleRequest (unsigned bits) noexcept;
    /** A poly beat count made current at once starts its stream again: its phase becomes 0. */
    void takePolyBeatsRequest (unsigned bits, std::array<double, numStreams>& phasesBefore) noexcept;
    /** Subdivisions and where the poly downbeat falls. */
    void takeSubdivisionRequests() noexcept;
    /** Tempo limits, poly rhythm and mixes, pan, bar and beat silencing. */
    void takeSoundingRequests() noexcept;
    /** The count-in and the spoken count. */
    void takeCountingRequests() noexcept;
    /** Preset mode off, tempo map restart and preset selection. */
    void takePresetRequests() noexcept;
    /** Audio thread: takes the latest shared snapshot and copies what changed into its own state. */
    void takeShared() noexcept;
    /** Audio thread: copies the parts of a new snapshot that changed (the one before still alive). */
    void adoptShared (const MetronomeSharedState& fresh) noexcept;
    /** Audio thread: publishes the silent beats it plays for the pages. */
    void publishPlayedPatterns() noexcept;
    /** Message thread: hands a copy of the shared state to the audio thread. */
    void publishShared();
    /** Message thread: stores a beat pattern in the shared state (published by the caller). */
    void sharePattern (MetronomeSharedState::Pattern which, const MetronomeBeatSet& pattern) noexcept;
    void applyPeriodChangeKeepingPhases() noexcept;

    // Rendering
    int sequencePiece (int numSamples) const noexcept;
    void renderChunk (int numSamples, float* left, float* right, double linkTime);
    void computePeriods() noexcept;
    /** Main and poly balance levels; they change when a count-in begins or ends. */
    void computeLevels() noexcept;
    void advanceSilently (int numSamples) noexcept;
    void startRun (double linkTime) noexcept;
    /** Places every stream on a bar grid that has a bar line at barStart, seen at Link time
        now: each next event falls on the grid, and the beat and pulse indexes are the grid's. */
    void placeOnLinkGrid (double now, double barStart) noexcept;
    void startCountIn() noexcept;
    void endCountIn() noexcept;
    void barEvent (bool countInBegins) noexcept;
    void beatEvent (bool countInBegins) noexcept;
    /** Main and poly subdivision pulses begin again with the bar or beat that starts now. */
    void restartSubdivisionPulses (double from) noexcept;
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
    void applyBarSilenceSettings (int mode, int play, int mute, int playMin, int muteMin) noexcept;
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

    // Exact positions: the frame of the run (fractional) at which a stream's next event is
    // due. The sample of an event is the one nearest its position; the counters the event
    // loop works with are derived from the positions and never carry rounding forward.
    static std::int64_t eventFrame (double position) noexcept;
    int samplesTo (Stream s) const noexcept;
    double period (Stream s) const noexcept;
    /** Each stream's exact fraction of its period still to go at the current frame. */
    std::array<double, numStreams> exactPhases() const noexcept;
    void setPositionsFromPhases (const std::array<double, numStreams>& phases) noexcept;
    /** The public phases, from the samples of the next events. */
    void publishPhases() noexcept;
    /** A stream whose next event lies in the past moves on by whole periods to its next one. */
    void bringPositionsIntoPeriod() noexcept;

    // Sound loading (message thread)
    std::unique_ptr<SampleSet> readSampleSet (const SampleSetInfo& info) const;
    bool installClickSounds (int setIndex, const std::vector<MetronomeSound>& sounds, float setGainOffsetDb,
                             std::unique_ptr<SampleSet>& set);
    bool installCountingVoice (const std::vector<MetronomeSound>& sounds, float setGainOffsetDb,
                               std::unique_ptr<SampleSet>& set);
    bool installWords (const std::vector<MetronomeSound>& sounds, float setGainOffsetDb,
                       std::unique_ptr<SampleSet>& set);

    // Preset sequences: publishing (message thread) and playing (audio thread)
    void publishPresetStates();
    void advancePresetSequence (int numSamples) noexcept;
    /** What the bar ahead does to a preset sequence. */
    struct PresetAdvance
    {
        bool change = false, jump = false, limitReached = false, sectionStart = false;
    };
    /** Samples to the next bar, snapped onto the next beat when that is less than half a beat away. */
    int samplesToBarOnBeat() const noexcept;
    /** A sequence that starts jumps to its pending preset at once. */
    PresetAdvance startPresetSequence() noexcept;
    PresetAdvance presetAdvanceAtBar (const MetronomePresetStates& published, int numSamples) noexcept;
    /** The preset the bar makes current; sectionGoesOn is set when the current one goes on into a section. */
    int choosePresetTarget (const MetronomePresetStates& published, const PresetAdvance& advance, bool& sectionGoesOn) noexcept;
    /** The next preset of the range, or the same one again, wrapping or finishing at the end. */
    void advanceToFollowingPreset (const MetronomePresetStates& published) noexcept;
    void restartPresetClocks (bool keepPresetBar) noexcept;
    /** The count-in and spoken-count lists of the preset made current. */
    void loadPresetVoiceSequences (const MetronomePresetState& state, bool sectionCountIn) noexcept;
    void findNextPreset (int numSamples, int samplesToBar) noexcept;
    /** Loads state index at presetBar; meterEntryOnly leaves the tempo segment and the
        preset's clocks as they run (a meter entry ending inside a tempo change). */
    void loadPresetState (int index, bool meterEntryOnly) noexcept;
    void findMeterEntry (const MetronomePresetState& state) noexcept;
    void applyMeterBeatUnit (const MetronomeMeterState& meter) noexcept;
    /** From tempoSegmentIndex on, the first segment that is a step or a ramp that moves. */
    void loadTempoSegment (const MetronomePresetState& state) noexcept;
    void loadMeterEntry (const MetronomeMeterState& meter) noexcept;
    void loadPolyMeterEntry (const MetronomePresetState& state, const MetronomeMeterState& poly) noexcept;
    void loadSilencingAndLimits (const MetronomePresetState& state) noexcept;
    void applyJumpTempo (int preset) noexcept;
    bool presetUsedUp (const MetronomePresetState& state, int numSamples) const noexcept;
    void clearTempoMapRunState() noexcept;

    // Sounds the audio thread plays, copied from the shared snapshot (audio thread)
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

    // Requests without a public field of their own (message thread -> audio thread)
    struct
    {
        RequestFlag tempoRatio, subdivision, polySubdivision, tempoLimits, polyRhythm, polyBeatMix, polySubdivisionMix;
        RequestFlag pan, barSilence, beatSilence, countInUnit, voiceCounting, countInCancel;
        RequestFlag presetModeOff, presetSelection, presetStates, tempoMapProgress;
        RequestFlag barResync;
        RelaxedAtomic<double> resyncBarStart { 0.0 };
        RelaxedAtomic<int> selectedPreset { 0 };
    } requests;
    static constexpr unsigned immediately = 2u;

    // The shared state: the message thread's working copy, and the hand-over of its copies
    MetronomeSharedState shared;
    SnapshotHandOff<MetronomeSharedState> handOff;

    /** The audio thread's own beat patterns and spoken-count lists (a preset sequence loads
        its states into them), and the serials of the snapshot parts they were taken from. */
    struct
    {
        MetronomeBeatSet silentBeats, subdivisionRests, accentedBeats, pendingAccentedBeats;
        MetronomeBeatSet silentPolyBeats, accentedPolyBeats, pendingAccentedPolyBeats, polySubdivisionRests;
        MetronomeVoiceCodes countInVoiceSequence, runVoiceSequence, activeVoiceSequence;
        std::array<std::uint32_t, numClickSets> clickVersions {};
        std::uint32_t numbersVersion = 0, wordsVersion = 0, randomSetsSerial = 0;
        std::array<std::uint32_t, MetronomeSharedState::numPatterns> patternSerials {};
        std::uint32_t runCodesSerial = 0, countInCodesSerial = 0;
        MetronomeBeatSet publishedSilentBeats;
    } live;

    // Audio-thread working state
    RenderState work;
    double beatLength = 0, barLength = 0, subdivisionLength = 0, polyBeatLength = 0, polySubdivisionLength = 0;
    std::array<double, numStreams> next {};   ///< exact positions of the next events, in run frames
    int currentBeat = 0;
    float mainLevel = 1, polyLevel = 0, mainSubdivisionLevel = 1, polySubdivisionLevel = 0;
    bool chunkActive = true;
    bool countInAtFirstBar = false;     ///< a preset run began with a count-in: restart it in the first preset's meter
    bool barEventNow = false, barClickNow = false, beatBeganNow = false, tempoChangedNow = false, beatSilenceDrawnNow = false;
    std::int64_t runFrame = 0;          ///< frames rendered since the run began
    double chunkLinkTime = 0.0;         ///< Link time of the chunk's first frame (0: no Link)
    std::int64_t chunkFirstFrame = 0;   ///< run frame of that first frame
    std::int64_t passFrame = 0;         ///< frame of the event pass being handled
    std::array<std::array<std::int64_t, numClickSets>, numClickRoles> clickLogHandles {};

    // The chunk a renderBlock call renders, which a preset sequence may cut into pieces:
    // its fades and ramps run over the whole chunk.
    int chunkLength = 0, chunkDone = 0;
    bool chunkWasRunning = false;
    float rampClickGain = 1, rampVoiceGain = 1, rampMasterGain = 1, rampLeftGain = 1, rampRightGain = 1;
    bool panRamping = false, panRampJump = false;
};

} // namespace QuorAudio
