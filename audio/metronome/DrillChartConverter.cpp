/*
 * Reads a drill chart line by line and appends one beats-only preset per data row to the group.
 * The first non-empty line becomes a list of lower-cased column names, and the cells of later rows
 * are matched to it by position. A row's bar length is known only when the next row's count
 * arrives, so each row starts with 4 beats and convertCsvToPresetGroup then goes back to the
 * preceding preset to set the difference. Unreadable numbers become 0 in leadingInt and
 * leadingNumber, so no row is rejected.
 */
#include "audio/metronome/DrillChartConverter.h"
#include "audio/pitch/PitchFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace QuorAudio
{

namespace
{
    const char* const blanks = " \t\n\r\f\v";

    std::string trimmed (const std::string& s)
    {
        const auto first = s.find_first_not_of (blanks);
        if (first == std::string::npos)
            return {};
        // At least one non-blank exists by now, so this search cannot give npos.
        const auto last = s.find_last_not_of (blanks);
        return s.substr (first, last - first + 1);
    }

    // Rewrites the entries the MetronomePreset constructor put in both maps; front() needs them to
    // exist. As beatsonly is true, getBeatsPerBar takes topcount and the meter code 0 is not
    // looked up, while bardur is the length updateTotals adds.
    void fillSetPreset (MetronomePreset& preset, double tempo, double measures, bool tempoFlag, bool subset)
    {
        auto& meter = preset.meterMap.front();
        meter.meter = 0;
        meter.subdiv = 104;
        meter.beatmask = -1;
        meter.accentmask = 1;
        meter.voicemask = 0;
        meter.voiceaccentmask = 0;
        meter.barcount = 1;
        meter.beatsonly = true;
        // Provisional: convertCsvToPresetGroup replaces it when another row follows.
        meter.topcount = 4;
        meter.notebase = 4;
        meter.beatscale = 0.0;
        meter.bardur = measures;
        meter.voiceValues.clear();

        auto& t = preset.tempoMap.front();
        t.starting_tempo = 0.0;
        t.tempo = tempo;
        t.tempo_adj = 0.0;
        t.tempo_style = 1;
        t.transition = 0;
        t.transition_anchor = 0;
        t.transition_start = 0;
        t.transition_len = 0;
        t.transition_end_bar = 0;
        t.transition_end_beat = 0;

        preset.usetempo = tempoFlag;
        preset.issubset = subset;
    }

    // A set whose next count is not larger would get a bar of no beats, which nothing can play.
    int beatsBetween (int count, int previousCount)
    {
        // A count of 24 after 16 gives 8 beats; 16 after 24 gives 1. The 64-bit subtraction cannot
        // overflow for any two ints.
        const long long beats = (long long) count - (long long) previousCount;
        return (int) std::clamp (beats, 1LL, (long long) INT_MAX);
    }

    /** A cell as text. Spreadsheets save CSV in whatever encoding they like; what is not UTF-8
        becomes U+FFFD, so a preset name is always text our preset files hold and read back. */
    juce::String cellText (const std::string& cell)
    {
        return textFromBytes (cell.data(), cell.size());
    }
} // namespace

void DrillChartConverter::splitCsvLine (const std::string& line, std::vector<std::string>& cells, bool lowerCase)
{
    std::istringstream in (line);
    std::string cell;

    while (std::getline (in, cell, ','))
    {
        // Trimming also drops the '\r' that CRLF text leaves on the last cell, which would stop
        // the last column name from matching.
        cell = trimmed (cell);

        if (lowerCase)
            for (auto& c : cell)
                if (c >= 'A' && c <= 'Z')
                    c = (char) (c - 'A' + 'a');

        cells.push_back (cell);
    }
}

int DrillChartConverter::leadingInt (const std::string& cell)
{
    errno = 0;
    // strtoll stops at the first non-digit, so "12.7" gives 12 and "abc" gives 0.
    const long long value = std::strtoll (cell.c_str(), nullptr, 10);
    return (int) std::clamp (value, (long long) INT_MIN, (long long) INT_MAX);
}

double DrillChartConverter::leadingNumber (const std::string& cell)
{
    // Only a plain decimal number counts: strtod alone would also take "inf", "nan" and hex.
    size_t i = cell.find_first_not_of (blanks);
    if (i == std::string::npos)
        return 0.0;

    const size_t start = i;
    auto digitsFrom = [&cell] (size_t& pos)
    {
        const size_t from = pos;
        while (pos < cell.size() && cell[pos] >= '0' && cell[pos] <= '9')
            ++pos;
        return pos > from;
    };

    if (cell[i] == '+' || cell[i] == '-')
        ++i;

    bool digits = digitsFrom (i);

    if (i < cell.size() && cell[i] == '.')
    {
        ++i;
        // digitsFrom has to be the left operand: after "120." the flag is already true, and with
        // the operands swapped the fraction would not be scanned. The old flag still lets "120."
        // count as a number.
        digits = digitsFrom (i) || digits;
    }

    if (! digits)
        return 0.0;

    if (i < cell.size() && (cell[i] == 'e' || cell[i] == 'E'))
    {
        // A separate index, so an exponent without digits is left out: "90e" and "90e+" both read
        // as 90.
        size_t e = i + 1;
        if (e < cell.size() && (cell[e] == '+' || cell[e] == '-'))
            ++e;
        if (digitsFrom (e))
            i = e;
    }

    const double value = std::strtod (cell.substr (start, i - start).c_str(), nullptr);
    // "1e999" overflows to infinity and so becomes 0.
    return std::isfinite (value) ? value : 0.0;
}

bool DrillChartConverter::convertCsvToPresetGroup (const std::string& text, MetronomePresetGroup& group)
{
    bool headerSeen = false;
    std::vector<std::string> header;
    int setNumber = 1;
    int previousCount = 0;

    std::istringstream in (text);
    std::string line;

    while (std::getline (in, line))
    {
        if (line.empty())
            continue;

        if (! headerSeen)
        {
            splitCsvLine (line, header, true);
            headerSeen = true;
            continue;
        }

        std::vector<std::string> cells;
        splitCsvLine (line, cells, false);

        MetronomePreset preset (203, 104);
        int count = 0;
        double tempo = 0.0, measures = 1.0;
        bool tempoFlag = false, subset = false;
        std::string setText, titleText;

        // Cells beyond the last header column are ignored, and an empty cell leaves the default,
        // such as 1.0 measures. A tempo of 0 or less leaves tempoFlag false; any text marks a
        // subset.
        for (size_t i = 0; i < cells.size() && i < header.size(); ++i)
        {
            const auto& cell = cells[i];
            if (cell.empty())
                continue;

            const auto& column = header[i];

            if (column == "set")             setText = cell;
            else if (column == "title")      titleText = cell;
            else if (column == "count")      count = leadingInt (cell);
            else if (column == "tempo")      { tempo = leadingNumber (cell); if (tempo > 0.0) tempoFlag = true; }
            else if (column == "measures")   measures = leadingNumber (cell);
            else if (column == "subset")     subset = true;
            else if (column == "transition") (void) leadingInt (cell);
        }

        // Starting from an empty group, counts 0, 16 and 24 give bars of 16, 8 and finally 4
        // beats.
        if (! group.presets.empty())
            group.presets.back().meterMap.front().topcount = beatsBetween (count, previousCount);

        previousCount = count;

        if (! titleText.empty())
            preset.name = cellText (titleText);
        else if (! setText.empty())
        {
            // A set cell restarts the numbering: after "12", a row with neither title nor set is
            // named "Set 13".
            setNumber = leadingInt (setText);
            preset.name = cellText (setText);
        }
        else
            preset.name = "Set " + juce::String (setNumber);

        fillSetPreset (preset, tempo, measures, tempoFlag, subset);
        group.presets.push_back (preset);
        group.updatePresetNumbering();

        // Holding at INT_MAX avoids signed overflow, since a set cell can put the number there.
        if (setNumber < INT_MAX)
            ++setNumber;
    }

    if (! group.presets.empty())
        group.presets.back().meterMap.front().topcount = 4;

    group.updatePresetNumbering();
    return true;
}

} // namespace QuorAudio
