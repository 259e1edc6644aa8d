#pragma once

#include "audio/metronome/MetronomePresetGroup.h"

#include <string>
#include <vector>

namespace QuorAudio
{

/** Turns a drill chart saved as comma-separated text into metronome presets.

    The first non-empty line names the columns ("set", "title", "count", "tempo", "measures",
    "subset", "transition"; others are ignored); every later non-empty line is one set and
    becomes one preset whose bar lasts as many quarter beats as there are counts up to the next
    set (the last set: 4). There is no quoting: every comma ends a cell.

    A pure function of its text: no file access, no messages.
*/
class DrillChartConverter
{
public:
    DrillChartConverter() = default;
    virtual ~DrillChartConverter() = default;

    /** Appends one preset to group for every data line of text. Never fails: malformed text
        gives presets with default values, and a text without data lines adds nothing. */
    bool convertCsvToPresetGroup (const std::string& text, MetronomePresetGroup& group);

    /** Appends the cells of one line to cells, each trimmed of " \t\n\r\f\v" and, with
        lowerCase, with its ASCII letters lower-cased. A trailing comma adds no empty cell. */
    static void splitCsvLine (const std::string& line, std::vector<std::string>& cells, bool lowerCase);

    /** The cell's leading decimal integer (leading blanks, an optional sign); 0 without one.
        Values beyond the int range are held at its ends. */
    static int leadingInt (const std::string& cell);

    /** The cell's leading decimal number; 0 without one (or for one that is not finite). */
    static double leadingNumber (const std::string& cell);
};

} // namespace QuorAudio
