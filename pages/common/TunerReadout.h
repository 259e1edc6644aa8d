#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class ZVConfig;
class TemperamentStore;
namespace QuorAudio { class AudioTuner; }

/** What the tuner page takes from the live tuner on one tick of its timer. */
struct TunerFields
{
    double slowNote = 0.0;     ///< voice smoother (slowest)
    double fastNote = 0.0;     ///< string smoother (fastest)
    double mediumNote = 0.0;   ///< wind smoother
    double onsetNote = 0.0;    ///< mean pitch of the note's attack
    float timbre = 0.0f;
    float clarity = 0.0f;
    float level = 0.0f;
    std::int64_t harmonicCount = 0;
    bool present = false;      ///< a pitch is held and the fast smoother has settled
    bool stable = false;       ///< the active smoother has settled strictly
    float steadiness = 0.0f;   ///< 0..1
    int inTuneSamples = 0;
    int inTuneRunSamples = 0;  ///< the unbroken in-tune stretch the hold progress counts
    int groupSamples = 0;
    float groupInTune = 0.0f, groupNear = 0.0f, groupFar = 0.0f;
    double sampleRate = 0.0;

    /** Reads the tuner's published results (each field on its own, without a lock). */
    static TunerFields read (const QuorAudio::AudioTuner& tuner);
};

/** The page's readout of one tick: the tuner's means turned into the transposed note name,
    the cents from the tempered target, the frequency and the level, with their texts.
*/
struct TunerReadout
{
    bool present = false, stable = false;
    bool inTune = false;          ///< |cents| below the mode's in-tune threshold
    int transposition = 0;        ///< semitones taken off the sounding pitch
    int displayNote = 0;          ///< transposed nearest note of the medium mean
    float modeNote = 0.0f;        ///< transposed mean of the instrument mode's smoother
    float cents = 0.0f;           ///< from the tempered nearest note, by instrument mode
    float equalCents = 0.0f;      ///< of the mode's mean from its nearest equal-tempered note
    float onsetCents = 0.0f;      ///< of the onset from the tempered target
    double hertz = 0.0;
    float inTuneThreshold = 0.0f, centreHideThreshold = 0.0f, thinkingThreshold = 0.0f;
    float holdProgress = 0.0f;    ///< unclamped
    float steadiness = 0.0f;
    int levelDb = 0;              ///< shown level: dB of the linear level plus the offset

    juce::String noteName, accidental, octave;
    juce::String centsText, equalCentsText, hertzText;
    juce::String levelText;       ///< empty in digital silence (the level at the -100 dB floor)

    /** The readout of the fields for the configuration; store may be null (equal temperament). */
    static TunerReadout compute (const TunerFields& fields, const ZVConfig& config,
                                 const TemperamentStore* store);

    /** The nearest note of a mean (rounded half to even), through the current temperament
        when "use_custom_temperament" is on and one is current; store may be null. */
    static float referenceNote (float mean, const ZVConfig& config, const TemperamentStore* store);

    /** "%+5.1f" with tenths, else "%+4d" of the value rounded half to even. */
    static juce::String formatCents (float cents, bool tenths);
};
