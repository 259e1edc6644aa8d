#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <vector>

namespace QuorAudio
{

/** A scale: a name, descriptive texts and two lists of intervals in cents above the tonic,
    one for ascending and one for descending runs.

    Exercises hold scales by value and write them as "Scale" elements; the scale exercise
    generator walks the interval lists. A scale is defined either by a pitch set (12 bits,
    bit 11 the tonic), by a pitch list of hexadecimal digits, or by explicit interval lists.
    A default-constructed scale has empty texts and lists, zeros and false.

    Note that use_count and use_desc_count are read from files independently of the lists;
    code that indexes the lists with them must clamp them to the list sizes.
*/
class ScaleInfo
{
public:
    ScaleInfo() = default;
    ScaleInfo (const ScaleInfo&) = default;
    ScaleInfo& operator= (const ScaleInfo&) = default;
    virtual ~ScaleInfo() = default;

    //==============================================================================
    /** Creates a "Scale" element with the attributes "name", "imgname", "description",
        "tags", "tuning", "id", "editable", "cents_in_octave", "use_count",
        "use_desc_count", "no_octave", "pitchset" and, when not empty, "pitchlist". A scale
        without a pitch set also gets an "Intervals" child (and "DescIntervals" when it has
        descending intervals) of "Interval" elements with a "cents" attribute. */
    std::unique_ptr<juce::XmlElement> writeToXml() const;

    /** Reads the attributes and children written by writeToXml(). Attributes that are
        missing leave their fields as they were (but a missing "cents_in_octave" reads 0);
        a pitch set or pitch list recomputes the interval lists. The tag name is not
        checked; the result is always true. */
    bool readFromXml (const juce::XmlElement& element);

    /** Reads a Scala ".scl" file into this (fresh) scale: the first comment names it, the
        first other line is the description, the second (the note count) is skipped and
        every later non-empty line is a pitch in cents ("700.0") or a ratio ("3/2").
        Returns false when the file cannot be opened. */
    bool readScalaFile (const juce::String& path);

    /** Rebuilds the lists from pitchset: the cents of each pitch class in the set, in equal
        temperament, or from just ("just") or Pythagorean ("pythag") ratios, then 1200;
        the descending list is derived and both counts set. */
    void computeIntervalsFromPitchSet();

    /** Derives descIntervals from intervals (last - intervals[n - 1 - j]); leaves it as it
        is when intervals has fewer than two entries. */
    void computeDescIntervals();

    //==============================================================================
    int id = 0;                         ///< identifier carried through files
    std::string name;                   ///< UTF-8; the manager's name index key
    std::string description;
    std::string tags;                   ///< the category the scale is listed under
    std::string tuning;                 ///< "just", "pythag" or anything else for equal temperament
    int pitchset = 0;                   ///< bit 11 is pitch class 0; 0: explicit intervals
    bool editable = false;
    std::string imgname;
    std::string pitchlist;              ///< pitch classes as hexadecimal digits
    std::vector<std::string> nameWords; ///< words of name, filled when a pitch list is read
    std::vector<float> intervals;       ///< ascending, in cents, starting with 0
    int use_count = 0;                  ///< ascending steps (normally intervals.size() - 1)
    std::vector<float> descIntervals;   ///< descending, in cents below the top
    int use_desc_count = 0;             ///< descending steps (normally descIntervals.size() - 1)
    float cents_in_octave = 0.0f;       ///< period in cents, 0 when not given
    bool no_octave = false;             ///< the scale does not repeat at the octave

private:
    void setCountsFromLists();
};

} // namespace QuorAudio
