#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace ZvContent
{

/** The built-in instruments: which General MIDI program each is rendered from, its range
    and whether it sustains, and the patch that plays it.
*/
struct InstrumentTable
{
    struct Instrument
    {
        const char* id;            // the build's name for it
        const char* setName;       // the sample set
        const char* patchName;     // the patch that plays the set
        const char* category;      // the family the instrument chooser lists it under: Keyboard,
                                   // Woodwind, Brass, Strings or Other
        int program;               // General MIDI program (0-based); -1: a sine tone of our own
        int lowNote, highNote;     // MIDI notes rendered, every noteStep semitones and the top
        bool sustained;            // held notes loop; otherwise a note decays and ends
        int order;                 // position in its category
        float releaseSeconds;
        float defaultOctave;
    };

    static const std::vector<Instrument>& getInstruments();

    /** The instrument with that id, or nullptr. */
    static const Instrument* find (const juce::String& id);

    /** The notes rendered for an instrument. */
    static std::vector<int> notesOf (const Instrument& instrument);

    static constexpr int noteStep = 3;
};

} // namespace ZvContent
