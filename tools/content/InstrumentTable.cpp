/*
 * Holds the fixed list of built-in instruments and answers two questions about it: which row has a
 * given id, and which MIDI notes are sampled for a row. Rows are handed out by reference or
 * pointer into one shared list, and a row's place in that list also counts, because PatchWriter
 * turns it into a patch id.
 */
#include "tools/content/InstrumentTable.h"

namespace ZvContent
{

const std::vector<InstrumentTable::Instrument>& InstrumentTable::getInstruments()
{
    // Built once, on the first call, and const from then on, so pointers to its rows stay valid
    // while the program runs. Adding a row at the end keeps existing patch ids; inserting or
    // moving one shifts the ids of the rows after it.
    static const std::vector<Instrument> instruments {
        { "piano",     "Piano",            "Piano",               "Keyboard",  0,  21, 108, false, 0, 0.5f, 4.0f },
        { "organ",     "Organ",            "Organ",               "Keyboard",  20, 36, 96,  true,  1, 0.3f, 3.0f },
        { "violin",    "Violin",           "Violin",              "Strings",   40, 55, 100, true,  0, 0.3f, 4.0f },
        { "viola",     "Viola",            "Viola",               "Strings",   41, 48, 88,  true,  1, 0.3f, 3.0f },
        { "cello",     "Cello",            "Cello",               "Strings",   42, 36, 76,  true,  2, 0.3f, 2.0f },
        { "bass",      "Double Bass",      "Double Bass",         "Strings",   43, 28, 55,  true,  3, 0.3f, 1.0f },
        { "strings",   "String Ensemble",  "String Ensemble",     "Strings",   48, 36, 96,  true,  4, 0.4f, 3.0f },
        { "flute",     "Flute",            "Flute",               "Woodwind",  73, 60, 96,  true,  0, 0.2f, 4.0f },
        { "bassflute", "Bass Flute",       "Bass Flute",          "Woodwind",  73, 48, 84,  true,  1, 0.2f, 3.0f },
        { "oboe",      "Oboe",             "Oboe",                "Woodwind",  68, 58, 91,  true,  2, 0.2f, 4.0f },
        { "clarinet",  "Clarinet",         "Clarinet Full Range", "Woodwind",  71, 50, 94,  true,  3, 0.2f, 3.0f },
        { "bassoon",   "Bassoon",          "Bassoon",             "Woodwind",  70, 34, 75,  true,  4, 0.2f, 2.0f },
        { "sax",       "Alto Saxophone",   "Alto Saxophone",      "Woodwind",  65, 49, 81,  true,  5, 0.2f, 3.0f },
        { "horn",      "French Horn",      "French Horn",         "Brass",     60, 41, 77,  true,  0, 0.3f, 3.0f },
        { "trumpet",   "Trumpet",          "Trumpet",             "Brass",     56, 54, 84,  true,  1, 0.2f, 4.0f },
        { "trombone",  "Trombone",         "Trombone",            "Brass",     57, 40, 72,  true,  2, 0.2f, 2.0f },
        { "tuba",      "Tuba",             "Tuba",                "Brass",     58, 28, 58,  true,  3, 0.3f, 1.0f },
        { "choir",     "Choir",            "Choir",               "Other",     52, 48, 84,  true,  0, 0.4f, 3.0f },
        { "sine",      "Sine Tone",        "Sine Tone",           "Other",     -1, 24, 108, true,  1, 0.1f, 4.0f },
    };
    return instruments;
}

const InstrumentTable::Instrument* InstrumentTable::find (const juce::String& id)
{
    // Exact, case-sensitive match on id, not on the set or patch name; with a duplicate id the
    // first row would win.
    for (const auto& instrument : getInstruments())
        if (id == instrument.id)
            return &instrument;
    return nullptr;
}

std::vector<int> InstrumentTable::notesOf (const Instrument& instrument)
{
    // Needs lowNote <= highNote, so that back() below has a note to read.
    std::vector<int> notes;
    for (int note = instrument.lowNote; note <= instrument.highNote; note += noteStep)
        notes.push_back (note);
    // The steps may stop short of the top: viola runs 48, 51 ... 87, so 88 is added. Piano lands
    // on 108 by itself and gets no duplicate.
    if (notes.back() != instrument.highNote)
        notes.push_back (instrument.highNote);
    return notes;
}

} // namespace ZvContent
