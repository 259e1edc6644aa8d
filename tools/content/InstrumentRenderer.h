#pragma once

#include "tools/content/InstrumentTable.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace ZvContent
{

/** Makes one sampled instrument: renders its notes from the General MIDI SoundFont with
    fluidsynth (one offline render of all notes), cuts each note at its onset, gives held
    notes a cross-faded loop of whole periods, measures every sample's pitch with the tuner
    engine and writes it into the sample's sampler chunk as unity note and pitch fraction,
    so the synthesiser plays every note in tune. The sine tone is made here instead.

    Writes the set's folder (sounds, ".wrak" and the instrument's patch) below folder.
*/
class InstrumentRenderer
{
public:
    static juce::Result writeInstrument (const juce::File& folder, const juce::String& id, const juce::String& fluidsynth,
                                         const juce::File& soundFont, const juce::File& scratch);

    /** One finished sample: its audio, measured pitch and loop (end exclusive; -1 without). */
    struct Note
    {
        int midiNote = 60;
        juce::AudioBuffer<float> audio;
        double measuredNote = 60.0;
        int loopStart = -1, loopEnd = -1;
    };

    /** The WAV metadata of a note: unity note and pitch fraction, and its loop. */
    static juce::StringPairArray samplerMetadata (const Note& note, double sampleRate);

    /** Cuts a held note out of its render and loops it; false when it has no usable sound. */
    static bool makeLoopedNote (const juce::AudioBuffer<float>& render, int midiNote, double sampleRate, Note& note);

    /** Cuts a decaying note out of its render: it keeps the note until its sound has fallen
        decayFloorDb below its loudest, so low notes, which ring longest, keep the longest
        samples, and fades the last part out. */
    static bool makeDecayingNote (const juce::AudioBuffer<float>& render, int midiNote, double sampleRate, Note& note);

    /** Where a decaying sample's pitch is measured: frames starting from measureFrom over
        measureSpan samples (0 when the sample is too short), as the tests measure it too. */
    static int measureFrom (double sampleRate);
    static double measureSpan (int sampleLength, double sampleRate);

    /** A sine tone whose loop holds whole periods. */
    static Note makeSineNote (int midiNote, double sampleRate);

    static constexpr double sampleRate = 44100.0;
    static constexpr double heldSeconds = 2.6;     // how long a held note is rendered
    static constexpr double decaySeconds = 16.0;   // the longest a decaying note is kept (and held while rendered)
    static constexpr double decayFloorDb = -50.0;  // where a decaying note is taken to have died away
    static constexpr double gapSeconds = 1.5;      // silence between rendered notes
};

} // namespace ZvContent
