/*
 * Loads a scale from XML or a Scala file, saves it to XML, and derives the values that depend on
 * one another. Loading fills intervals first, in cents above the root with the closing interval as
 * last entry; computeDescIntervals then mirrors that list unless the XML brings its own descending
 * one, and setCountsFromLists counts the steps of both. The order matters, because each stage
 * reads what the one before it left. In XML a non-zero pitchset stands in for stored interval
 * lists, and a pitchlist overrides either.
 */
#include "audio/pitch/ScaleInfo.h"

#include "audio/pitch/PitchFiles.h"
#include "audio/pitch/SafeNumber.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace QuorAudio
{

namespace
{
// Names come from Scala files in any encoding; what is not UTF-8 is replaced, so the scale
// files we write read back.
juce::String toJuce (const std::string& text)
{
    return textFromBytes (text.data(), text.size());
}

// A stored or computed interval beyond float, or no number, has no pitch: 0 cents.
float finiteCents (double cents)
{
    // The range is tested in double, before the cast, because narrowing a value float can't hold
    // is undefined. NaN fails the comparison too, so it also ends as 0.
    return std::abs (cents) <= (double) std::numeric_limits<float>::max() ? (float) cents : 0.0f;
}

// Boolean attributes are true when their text starts with 1, t, T, y or Y.
bool readBool (const juce::String& text)
{
    // The character is copied out before the trimmed temporary goes away. Empty text gives the
    // terminating 0, which reads as false.
    const auto c = *text.trimStart().getCharPointer();
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

// Needs a ratio above 0, as the logarithm has no finite value otherwise; readScalaPitch checks
// this before calling. 3/2 gives about 702 cents, 2/1 gives 1200.
float centsOfRatio (float ratio)
{
    return 1200.0f * std::log (ratio) / std::log (2.0f);
}

// Replaces what out held. An Interval without a cents attribute is skipped rather than read as 0,
// so it adds no step.
void readIntervalList (const juce::XmlElement& list, std::vector<float>& out)
{
    out.clear();
    for (auto* interval : list.getChildWithTagNameIterator ("Interval"))
        if (interval->hasAttribute ("cents"))
            out.push_back (finiteCents (QuorAudio::SafeNumber::attribute (*interval, "cents")));
}

void writeIntervalList (juce::XmlElement& parent, const char* tag, const std::vector<float>& values)
{
    // The parent element owns the new list, so the raw pointer needs no delete.
    auto* list = parent.createNewChildElement (tag);
    for (float cents : values)
        list->createNewChildElement ("Interval")->setAttribute ("cents", (double) finiteCents (cents));
}

// Reads a Scala pitch line: cents when it holds a ".", otherwise a ratio "n/d".
// Returns 0 for a line that reads nothing, and also for a ratio <= 0 or a value that is
// not finite, which have no pitch.
float readScalaPitch (const std::string& line)
{
    if (line.find ('.') != std::string::npos)
    {
        char* end = nullptr;
        const float cents = std::strtof (line.c_str(), &end);
        // An end pointer that never moved means no number was read.
        return (end != line.c_str() && std::isfinite (cents)) ? cents : 0.0f;
    }

    char* end = nullptr;
    const long numerator = std::strtol (line.c_str(), &end, 10);
    // Tells a line without a leading number apart from one that starts with 0.
    if (end == line.c_str())
        return 0.0f;

    // A bare integer is a ratio over 1, so "2" is an octave of 1200 cents. The same 1 stays when
    // nothing numeric follows the slash.
    long denominator = 1;
    if (*end == '/')
    {
        char* denominatorEnd = nullptr;
        const long d = std::strtol (end + 1, &denominatorEnd, 10);
        if (denominatorEnd != end + 1)
            denominator = d;
    }

    // A zero denominator counts as 1/1, which gives 0 cents and avoids the division.
    const double ratio = denominator == 0 ? 1.0 : (double) numerator / (double) denominator;
    if (! (ratio > 0.0) || ! std::isfinite ((float) ratio))
        return 0.0f;

    return centsOfRatio ((float) ratio);
}

std::string trimScalaLine (const std::string& text)
{
    const auto first = text.find_first_not_of (" \t\r\n");
    // Text of nothing but white space has no first character to cut from, so it must leave before
    // the substr below.
    if (first == std::string::npos)
        return {};

    const auto last = text.find_last_not_of (" \t\r\n");
    return text.substr (first, last - first + 1);
}

// The scale's name from its first comment: the text after the "!", without a folder part
// (either separator) and without the file extension.
std::string scalaNameFromComment (const std::string& comment)
{
    // Without a "!" find returns npos, and adding 1 wraps to 0, so the whole text is kept. "!
    // scales/just.scl" ends as "just".
    auto text = comment.substr (comment.find ('!') + 1);
    text = trimScalaLine (text);

    const auto slash = text.find_last_of ("\\/");
    if (slash != std::string::npos)
        text = text.substr (slash + 1);

    const auto dot = text.rfind ('.');
    // A dot in first place is part of the name, not the start of an extension; cutting there would
    // leave nothing.
    if (dot != std::string::npos && dot > 0)
        text = text.substr (0, dot);

    return text;
}
} // namespace

//==============================================================================
std::unique_ptr<juce::XmlElement> ScaleInfo::writeToXml() const
{
    auto element = std::make_unique<juce::XmlElement> ("Scale");
    element->setAttribute ("name", toJuce (name));
    element->setAttribute ("imgname", toJuce (imgname));
    element->setAttribute ("description", toJuce (description));
    element->setAttribute ("tags", toJuce (tags));
    element->setAttribute ("tuning", toJuce (tuning));
    element->setAttribute ("id", id);
    element->setAttribute ("editable", editable ? 1 : 0);
    element->setAttribute ("cents_in_octave", (double) finiteCents (cents_in_octave));
    element->setAttribute ("use_count", use_count);
    element->setAttribute ("use_desc_count", use_desc_count);
    element->setAttribute ("no_octave", no_octave ? 1 : 0);
    element->setAttribute ("pitchset", pitchset);
    if (! pitchlist.empty())
        element->setAttribute ("pitchlist", toJuce (pitchlist));

    // With a non-zero pitchset the lists are left out, since readFromXml rebuilds them from
    // pitchset and tuning.
    if (pitchset == 0)
    {
        writeIntervalList (*element, "Intervals", intervals);
        if (! descIntervals.empty())
            writeIntervalList (*element, "DescIntervals", descIntervals);
    }

    return element;
}

bool ScaleInfo::readFromXml (const juce::XmlElement& e)
{
    // A missing attribute leaves the field as it was, so values set before the call act as
    // defaults.
    const auto readText = [&e] (const char* attribute, std::string& field)
    {
        if (e.hasAttribute (attribute))
            field = e.getStringAttribute (attribute).toStdString();
    };

    readText ("name", name);
    readText ("imgname", imgname);
    readText ("description", description);
    readText ("tags", tags);
    readText ("tuning", tuning);

    if (e.hasAttribute ("editable"))
        editable = readBool (e.getStringAttribute ("editable"));

    // Unlike the other fields, this one goes back to 0 when its attribute is missing.
    cents_in_octave = e.hasAttribute ("cents_in_octave") ? finiteCents (QuorAudio::SafeNumber::attribute (e, "cents_in_octave")) : 0.0f;

    if (e.hasAttribute ("no_octave"))
        no_octave = readBool (e.getStringAttribute ("no_octave"));

    if (e.hasAttribute ("id"))
        id = parseLeadingInt (e.getStringAttribute ("id"));

    if (e.hasAttribute ("pitchset"))
    {
        pitchset = parseLeadingInt (e.getStringAttribute ("pitchset"));

        if (pitchset != 0)
        {
            // Uses tuning, so that attribute has to be read before this point.
            computeIntervalsFromPitchSet();
        }
        else if (const auto* ascending = e.getChildByName ("Intervals"))
        {
            readIntervalList (*ascending, intervals);

            if (const auto* descending = e.getChildByName ("DescIntervals"))
                readIntervalList (*descending, descIntervals);
            else
                computeDescIntervals();

            setCountsFromLists();
        }
    }

    if (const auto list = e.getStringAttribute ("pitchlist"); list.isNotEmpty())
    {
        pitchlist = list.toStdString();
        intervals.clear();

        // Each hex digit is a semitone above the root and other characters are skipped: "047"
        // gives 0, 400, 700 and then the closing 1200.
        for (auto p = list.getCharPointer(); ! p.isEmpty();)
        {
            const int digit = juce::CharacterFunctions::getHexDigitValue (p.getAndAdvance());
            if (digit >= 0)
                intervals.push_back (100.0f * (float) digit);
        }

        intervals.push_back (1200.0f);
        computeDescIntervals();
        setCountsFromLists();

        // Split at every separator, so consecutive separators give empty words.
        nameWords.clear();
        std::string word;
        for (char c : name)
        {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            {
                nameWords.push_back (word);
                word.clear();
            }
            else
            {
                word += c;
            }
        }
        // The last word has no separator after it, so it is added here. An empty name gives one
        // empty word.
        nameWords.push_back (word);
    }

    // Stored counts come after the lists have been dealt with, so they replace the computed ones.
    // A lone use_count serves both directions.
    if (e.hasAttribute ("use_desc_count"))
    {
        use_desc_count = parseLeadingInt (e.getStringAttribute ("use_desc_count"));
    }
    else if (e.hasAttribute ("use_count"))
    {
        use_count = parseLeadingInt (e.getStringAttribute ("use_count"));
        use_desc_count = use_count;
    }

    return true;
}

bool ScaleInfo::readScalaFile (const juce::String& path)
{
    if (! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
        return false;

    juce::FileInputStream in { juce::File (path) };
    if (! in.openedOk())
        return false;

    // Scala files leave the root unwritten, so the list starts with it.
    intervals.assign (1, 0.0f);

    bool named = false;
    int countedLines = 0;

    // Lines of at most 299 bytes; a longer line is taken in parts.
    constexpr size_t maxLine = 299;
    std::string chunk;

    const auto handleLine = [&] (const std::string& raw)
    {
        const auto line = trimScalaLine (raw);

        // A "!" anywhere makes the line a comment, which isn't counted. The first comment with
        // text after its "!" gives the name.
        if (line.find ('!') != std::string::npos)
        {
            if (! named && ! trimScalaLine (line.substr (line.find ('!') + 1)).empty())
            {
                name = toJuce (scalaNameFromComment (line)).toStdString();
                named = true;
            }
            return;
        }

        ++countedLines;
        if (countedLines == 1)
            description = toJuce (line).toStdString();
        else if (countedLines > 2 && ! line.empty())
            intervals.push_back (readScalaPitch (line));
    };

    juce::MemoryBlock data;
    in.readIntoMemoryBlock (data);
    const auto* bytes = static_cast<const char*> (data.getData());

    for (size_t i = 0; i < data.getSize(); ++i)
    {
        const char c = bytes[i];
        chunk += c;

        if (c == '\n' || chunk.size() >= maxLine)
        {
            handleLine (chunk);
            chunk.clear();
        }
    }

    // The last line may end without a newline and would otherwise be lost.
    if (! chunk.empty())
        handleLine (chunk);

    computeDescIntervals();
    setCountsFromLists();
    return true;
}

void ScaleInfo::computeIntervalsFromPitchSet()
{
    static const float justRatios[12] = { 1.0f, 16.0f / 15.0f, 9.0f / 8.0f, 6.0f / 5.0f, 5.0f / 4.0f, 4.0f / 3.0f,
                                          45.0f / 32.0f, 3.0f / 2.0f, 8.0f / 5.0f, 5.0f / 3.0f, 16.0f / 9.0f, 15.0f / 8.0f };
    static const float pythagoreanRatios[12] = { 1.0f, 256.0f / 243.0f, 9.0f / 8.0f, 32.0f / 27.0f, 81.0f / 64.0f, 4.0f / 3.0f,
                                                 729.0f / 512.0f, 3.0f / 2.0f, 128.0f / 81.0f, 27.0f / 16.0f, 16.0f / 9.0f, 243.0f / 128.0f };

    intervals.clear();
    for (int i = 0; i < 12; ++i)
    {
        // Bit 11 is the root and bit 0 the major seventh. 2773 (binary 101011010101) picks 0, 2,
        // 4, 5, 7, 9 and 11, the major scale; with 1200 added that makes eight entries and seven
        // steps.
        if ((pitchset & (1 << (11 - i))) == 0)
            continue;

        if (tuning == "just")
            intervals.push_back (centsOfRatio (justRatios[i]));
        else if (tuning == "pythag")
            intervals.push_back (centsOfRatio (pythagoreanRatios[i]));
        else
            intervals.push_back (100.0f * (float) i);
    }

    intervals.push_back (1200.0f);
    computeDescIntervals();
    setCountsFromLists();
}

void ScaleInfo::computeDescIntervals()
{
    const size_t n = intervals.size();
    // One entry or none spans nothing to mirror, so descIntervals keeps its contents.
    if (n < 2)
        return;

    const float last = intervals.back();
    descIntervals.resize (n);
    // Measures each interval downwards from the top, walking backwards so the result rises too: 0,
    // 200, 300, 1200 becomes 0, 900, 1000, 1200.
    for (size_t j = 0; j < n; ++j)
        descIntervals[j] = last - intervals[n - 1 - j];
}

void ScaleInfo::setCountsFromLists()
{
    // Empty lists have no steps (not -1, which a file would keep).
    use_count = juce::jmax (0, (int) intervals.size() - 1);
    // Counted separately, because a descending list read from XML can differ in length.
    use_desc_count = juce::jmax (0, (int) descIntervals.size() - 1);
}

} // namespace QuorAudio
