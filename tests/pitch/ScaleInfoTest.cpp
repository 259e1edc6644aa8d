/*
 * Checks how a scale gets its ascending and descending interval lists and how it travels through
 * XML and Scala files. Intervals come from a pitch-set bit mask, a pitch list, stored Interval
 * elements or Scala pitch lines. The descending list is derived from the ascending one unless the
 * XML brings its own, and the step counts follow from the list sizes unless attributes override
 * them. File tests write into a scratch folder, read the file into a ScaleInfo and compare fields.
 * The last test sends damaged or out-of-range input through the writer and back.
 */
#include "ScratchFolder.h"

#include "audio/pitch/PitchFiles.h"
#include "audio/pitch/ScaleInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace QuorAudio;

namespace
{
using Cents = std::vector<float>;

// The size check comes first because the loop indexes both lists. A failed ASSERT leaves only this
// helper, and the calling test goes on. The default tolerance of 0 demands exact equality.
void expectCents (const Cents& actual, const Cents& expected, float tolerance = 0.0f)
{
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], tolerance) << "entry " << i;
}

// Callers dereference the result at once, so the text they pass must be well-formed.
std::unique_ptr<juce::XmlElement> xml (const juce::String& text)
{
    auto e = juce::XmlDocument::parse (text);
    EXPECT_NE (e, nullptr) << text;
    return e;
}

// Each call uses the same file name in the folder, so writing and reading stay together here and a
// caller gets the scale back by value, independent of the file.
ScaleInfo readScala (const juce::File& folder, const juce::String& text)
{
    ScaleInfo scale;
    EXPECT_TRUE (scale.readScalaFile (writeTextFile (folder.getChildFile ("scale.scl"), text).getFullPathName()));
    return scale;
}

const Cents majorEqual { 0, 200, 400, 500, 700, 900, 1100, 1200 };
// Each entry is 1200 minus an ascending entry, taken from the top: 1200 - 1100 = 100, 1200 - 900 =
// 300, and so on. This is the same scale walked downwards, not the ascending list reversed.
const Cents majorEqualDown { 0, 100, 300, 500, 700, 800, 1000, 1200 };
} // namespace

TEST (ScaleInfo, PitchSets)
{
    struct Case { int pitchset; const char* tuning; Cents intervals; float tolerance; };
    // The highest of the twelve bits is the root and the lowest is semitone 11. 2773 is 2048 + 512
    // + 128 + 64 + 16 + 4 + 1, which sets semitones 0, 2, 4, 5, 7, 9 and 11. The octave at 1200 is
    // added after them, so 2048 alone gives 0 and 1200. An empty tuning behaves as equal, 100
    // cents a semitone, while just and pythag swap in ratios such as 5/4 (386.31) and 81/64
    // (407.82) for the major third.
    const Case cases[] = {
        { 2773, "",       majorEqual, 0.0f },
        { 2773, "equal",  majorEqual, 0.0f },
        { 2773, "just",   { 0, 203.91f, 386.31f, 498.04f, 701.96f, 884.36f, 1088.27f, 1200 }, 0.01f },
        { 2773, "pythag", { 0, 203.91f, 407.82f, 498.04f, 701.96f, 905.87f, 1109.78f, 1200 }, 0.01f },
        { 4095, "",       { 0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200 }, 0.0f },
        { 2048, "",       { 0, 1200 }, 0.0f },
        { 1 << 20 | 2048, "", { 0, 1200 }, 0.0f }, // bits above the twelve play no part
        { 2906, "just",   { 0, 203.91f, 315.64f, 498.04f, 701.96f, 813.69f, 996.09f, 1200 }, 0.01f }, // natural minor
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pitchset);
        ScaleInfo scale;
        scale.pitchset = c.pitchset;
        scale.tuning = c.tuning;
        scale.computeIntervalsFromPitchSet();
        expectCents (scale.intervals, c.intervals, c.tolerance);
        // A list with n entries has n - 1 steps, since the closing octave starts no new one.
        EXPECT_EQ (scale.use_count, (int) c.intervals.size() - 1);
        EXPECT_EQ (scale.use_desc_count, (int) c.intervals.size() - 1);
        ASSERT_EQ (scale.descIntervals.size(), c.intervals.size());
        // Whatever the tuning, the derived list must start at exactly 0 and end at exactly 1200.
        EXPECT_EQ (scale.descIntervals.front(), 0.0f);
        EXPECT_EQ (scale.descIntervals.back(), 1200.0f);
    }

    ScaleInfo major;
    major.pitchset = 2773;
    major.computeIntervalsFromPitchSet();
    expectCents (major.descIntervals, majorEqualDown);
}

TEST (ScaleInfo, DescendingListIsDerivedFromTheTop)
{
    ScaleInfo scale;
    // The list need not start at 0: 700 - 700 = 0, 700 - 250 = 450 and 700 - 100 = 600.
    scale.intervals = { 100, 250, 700 };
    scale.computeDescIntervals();
    expectCents (scale.descIntervals, { 0, 450, 600 }); // up to last - first

    ScaleInfo single;
    // One entry has no step to mirror, so the old descending list must stay in place.
    single.descIntervals = { 5 };
    single.intervals = { 0 };
    single.computeDescIntervals();
    expectCents (single.descIntervals, { 5 }); // unchanged
}

TEST (ScaleInfo, XmlRoundTrip)
{
    ScaleInfo scale;
    scale.id = 12;
    scale.name = "Bhairav \xe2\x99\xad"; // UTF-8 text survives
    scale.description = "a \"quoted\" <description>";
    scale.tags = "Indian";
    scale.tuning = "just";
    scale.editable = true;
    scale.imgname = "bhairav.png";
    scale.intervals = { 0, 111.7f, 386.3f, 498, 702, 813.7f, 1088.3f, 1200 };
    // This list has one entry fewer than the ascending one and is not its mirror image, so the
    // test fails if reading derives it instead of taking the stored one.
    scale.descIntervals = { 0, 111.7f, 386.3f, 498, 702, 1088.3f, 1200 };
    scale.use_count = 7;
    scale.use_desc_count = 6;
    scale.cents_in_octave = 1200;
    scale.no_octave = true;

    const auto element = scale.writeToXml();
    ASSERT_TRUE (element->hasTagName ("Scale"));
    const char* order[] = { "name", "imgname", "description", "tags", "tuning", "id", "editable", "cents_in_octave",
                            "use_count", "use_desc_count", "no_octave", "pitchset" };
    // Order matters as well as number: the loop compares attribute names by position. pitchset is
    // written even though this scale leaves it unset.
    ASSERT_EQ (element->getNumAttributes(), 12); // no "pitchlist" while it is empty
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (element->getAttributeName (i), order[i]);
    // Text is compared here because the stored form of floats and flags is part of the file
    // format, which a numeric comparison would not notice.
    EXPECT_EQ (element->getStringAttribute ("cents_in_octave"), "1200.0");
    EXPECT_EQ (element->getStringAttribute ("editable"), "1");
    ASSERT_NE (element->getChildByName ("Intervals"), nullptr);
    EXPECT_EQ (element->getChildByName ("Intervals")->getNumChildElements(), 8);
    EXPECT_EQ (element->getChildByName ("DescIntervals")->getNumChildElements(), 7);

    // Through text, as files carry it.
    const auto reparsed = xml (element->toString());
    ScaleInfo back;
    EXPECT_TRUE (back.readFromXml (*reparsed));
    EXPECT_EQ (back.id, 12);
    EXPECT_EQ (back.name, scale.name);
    EXPECT_EQ (back.description, scale.description);
    EXPECT_EQ (back.tags, "Indian");
    EXPECT_EQ (back.tuning, "just");
    EXPECT_TRUE (back.editable);
    EXPECT_EQ (back.imgname, "bhairav.png");
    // Comparing whole vectors is exact, so the writer must give enough digits for a value such as
    // 111.7f to come back as the same float.
    EXPECT_EQ (back.intervals, scale.intervals);
    EXPECT_EQ (back.descIntervals, scale.descIntervals);
    EXPECT_EQ (back.use_count, 7);
    EXPECT_EQ (back.use_desc_count, 6);
    EXPECT_EQ (back.cents_in_octave, 1200.0f);
    EXPECT_TRUE (back.no_octave);

    // A pitch-set scale writes no interval lists; reading recomputes them.
    ScaleInfo set;
    set.name = "Major";
    set.pitchset = 2773;
    // Both fields describe the major scale: the list names semitones as hex digits, with b for 11.
    set.pitchlist = "024579b";
    set.computeIntervalsFromPitchSet();
    const auto setElement = set.writeToXml();
    EXPECT_EQ (setElement->getChildByName ("Intervals"), nullptr);
    EXPECT_EQ (setElement->getStringAttribute ("pitchlist"), "024579b");
    ScaleInfo setBack;
    setBack.readFromXml (*setElement);
    // No lists were stored, so these values can only come from recomputing.
    expectCents (setBack.intervals, majorEqual);
    expectCents (setBack.descIntervals, majorEqualDown);
}

// A scale without intervals has no steps, and keeps that through a file.
TEST (ScaleInfo, AScaleWithoutIntervalsRoundTrips)
{
    ScaleInfo empty;
    empty.name = "Empty";
    // Going through text and back shows that the missing lists are not filled with a default scale
    // or a negative step count.
    const auto first = xml (empty.writeToXml()->toString());
    ScaleInfo back;
    back.readFromXml (*first);
    EXPECT_EQ (back.use_count, 0);
    EXPECT_EQ (back.use_desc_count, 0);
    // The false argument makes attribute order count in the comparison.
    EXPECT_TRUE (back.writeToXml()->isEquivalentTo (empty.writeToXml().get(), false));
}

TEST (ScaleInfo, ReadingAttributesAndCounts)
{
    {
        // Missing attributes keep the fields, except cents_in_octave which reads 0.
        ScaleInfo scale;
        scale.name = "Kept";
        scale.id = 4;
        scale.editable = true;
        scale.intervals = { 0, 500, 1200 };
        scale.cents_in_octave = 700;
        // The element name is not checked, so a tag other than Scale is read as well. The fields
        // below are set beforehand to show which ones survive.
        EXPECT_TRUE (scale.readFromXml (*xml ("<Whatever pitchset=\"0\"/>")));
        EXPECT_EQ (scale.name, "Kept");
        EXPECT_EQ (scale.id, 4);
        EXPECT_TRUE (scale.editable);
        expectCents (scale.intervals, { 0, 500, 1200 }); // no "Intervals" child: lists stay
        EXPECT_EQ (scale.cents_in_octave, 0.0f);
    }

    struct BoolCase { const char* text; bool expected; };
    // White space in front and letter case do not matter. Digits other than 1 are false, so 2 does
    // not count as true, and an empty attribute turns the flag off.
    const BoolCase bools[] = { { "1", true }, { "true", true }, { "Yes", true }, { " T", true }, { "y", true },
                               { "0", false }, { "false", false }, { "no", false }, { "", false }, { "2", false } };
    for (const auto& c : bools)
    {
        ScaleInfo scale;
        scale.readFromXml (*xml (juce::String ("<Scale editable=\"") + c.text + "\" no_octave=\"" + c.text + "\"/>"));
        EXPECT_EQ (scale.editable, c.expected) << c.text;
        EXPECT_EQ (scale.no_octave, c.expected) << c.text;
    }

    struct CountCase { const char* attributes; int useCount, useDescCount; };
    // The number 2 is the derived count, from the three intervals left after the skipped one. An
    // attribute is taken as it stands, even when 5 or 4 is more than the steps in the list.
    const CountCase counts[] = {
        { "use_count=\"5\"", 5, 5 },                          // only use_count: both take it
        { "use_count=\"5\" use_desc_count=\"3\"", 2, 3 },     // both: use_count is not read
        { "use_desc_count=\"4\"", 2, 4 },
        { "", 2, 2 },
    };
    for (const auto& c : counts)
    {
        ScaleInfo scale;
        scale.readFromXml (*xml (juce::String ("<Scale pitchset=\"0\" ") + c.attributes
                                 + "><Intervals><Interval cents=\"0\"/><Interval/><Interval cents=\"300\"/>"
                                   "<Interval cents=\"1200\"/></Intervals></Scale>"));
        expectCents (scale.intervals, { 0, 300, 1200 }); // an Interval without cents is skipped
        expectCents (scale.descIntervals, { 0, 900, 1200 });
        EXPECT_EQ (scale.use_count, c.useCount) << c.attributes;
        EXPECT_EQ (scale.use_desc_count, c.useDescCount) << c.attributes;
    }

    {
        ScaleInfo scale;
        // Trailing letters after the id are ignored. The two lists differ in length, which shows
        // that use_desc_count comes from the descending list: three entries give 2, while the
        // ascending list has a single step.
        scale.readFromXml (*xml ("<Scale id=\"17abc\" pitchset=\"0\"><Intervals><Interval cents=\"0\"/><Interval cents=\"700\"/></Intervals>"
                                 "<DescIntervals><Interval cents=\"0\"/><Interval cents=\"200\"/><Interval cents=\"700\"/></DescIntervals>"
                                 "<DescIntervals><Interval cents=\"9\"/></DescIntervals></Scale>"));
        EXPECT_EQ (scale.id, 17);
        expectCents (scale.descIntervals, { 0, 200, 700 }); // the first DescIntervals child
        EXPECT_EQ (scale.use_desc_count, 2);
    }
}

TEST (ScaleInfo, PitchLists)
{
    // Characters that are not hex digits act as separators or noise, and b may be upper or lower
    // case. All four spellings must give the same scale.
    const char* lists[] = { "024579b", "0 2 4 5 7 9 b", "024579B", "0,2;4 5x7 9 b" };
    for (const auto* list : lists)
    {
        ScaleInfo scale;
        scale.readFromXml (*xml (juce::String ("<Scale name=\"Major  scale\" pitchlist=\"") + list + "\"/>"));
        expectCents (scale.intervals, majorEqual);
        expectCents (scale.descIntervals, majorEqualDown);
        EXPECT_EQ (scale.use_count, 7);
        EXPECT_EQ (scale.use_desc_count, 7);
        // The list text is kept as written, not brought into a standard form.
        EXPECT_EQ (scale.pitchlist, list);
        // Two spaces in a row leave an empty word between them, so the word positions follow the
        // spaces in the name.
        EXPECT_EQ (scale.nameWords, (std::vector<std::string> { "Major", "", "scale" }));
    }

    // The existing intervals must survive, so an empty list does not count as a scale without
    // pitches.
    ScaleInfo scale;
    scale.intervals = { 0, 1200 };
    scale.readFromXml (*xml ("<Scale pitchlist=\"\"/>"));
    expectCents (scale.intervals, { 0, 1200 }); // an empty list changes nothing
}

TEST (ScaleInfo, ScalaFiles)
{
    const auto folder = makeScratchFolder();

    // After the comments come the description, the number of pitches and one pitch per line. The
    // root at 0 is not in the file and is put in front, so seven lines give eight entries. A ratio
    // becomes 1200 * log2(ratio): 9/8 gives 203.91.
    const auto major = readScala (folder, "! major.scl\n!\nMajor\n 7\n!\n9/8\n5/4\n4/3\n3/2\n5/3\n15/8\n2/1\n");
    EXPECT_EQ (major.name, "major");
    EXPECT_EQ (major.description, "Major");
    expectCents (major.intervals, { 0, 203.91f, 386.31f, 498.04f, 701.96f, 884.36f, 1088.27f, 1200 }, 0.01f);
    EXPECT_EQ (major.use_count, 7);
    EXPECT_EQ (major.use_desc_count, 7);
    EXPECT_EQ (major.descIntervals.size(), 8u);
    EXPECT_TRUE (major.tags.empty());
    EXPECT_EQ (major.pitchset, 0);
    EXPECT_TRUE (major.tuning.empty());

    struct Case { const char* pitchLine; float cents; };
    // A dot marks a value in cents; without one the line is a ratio, and a lone 2 means 2/1.
    // Ratios that are not positive or cannot be read give 0, as does a cents value that overflows,
    // whereas negative cents such as -50. are kept.
    const Case lines[] = {
        { "700.0", 700 }, { "  350.5 cents  ", 350.5f }, { "-50.", -50 }, { "3/2", 701.955f }, { "2", 1200 },
        { "5/4 major third", 386.31f }, { "3/0", 0 }, { "abc", 0 }, { "-1/2", 0 }, { "0/5", 0 },
        { "1e999.", 0 },
    };
    for (const auto& c : lines)
    {
        const auto scale = readScala (folder, juce::String ("!x\ndesc\n1\n") + c.pitchLine + "\n");
        // Entry 0 is the added root, so the pitch under test is entry 1. The size must hold before
        // it is read.
        ASSERT_EQ (scale.intervals.size(), 2u) << c.pitchLine;
        EXPECT_NEAR (scale.intervals[1], c.cents, 0.01f) << c.pitchLine;
        EXPECT_TRUE (std::isfinite (scale.intervals[1]));
    }

    struct NameCase { const char* comment; const char* name; };
    // The name comes from the first comment that has text, cut after the last slash or backslash
    // and without its last extension. Therefore 1/4 leaves 4 and a.b.c leaves a.b, while .scl
    // stays whole because nothing stands before its dot. The bare ! in front and the later comment
    // must both be ignored.
    const NameCase names[] = {
        { "!C:\\scales\\meantone.scl", "meantone" }, { "! /home/u/scales/werck.scl ", "werck" },
        { "!  meantone 1/4", "4" }, { "!plain", "plain" }, { "!.scl", ".scl" }, { "!a.b.c", "a.b" },
    };
    for (const auto& c : names)
        EXPECT_EQ (readScala (folder, juce::String ("!\n") + c.comment + "\n! later comment\nd\n0\n").name, c.name);

    // Empty lines count as lines before the pitches; a long line is read in pieces.
    const auto blank = readScala (folder, "\n\n100.0\n\n200.0\n");
    EXPECT_EQ (blank.description, "");
    expectCents (blank.intervals, { 0, 100, 200 });

    // The first 299 bytes end in "1." (1 cent); the rest, "5", is a ratio of 5.
    const auto longLine = readScala (folder, "d\n1\n" + juce::String::repeatedString (" ", 297) + "1.5" + "\n");
    expectCents (longLine.intervals, { 0, 1, 2786.3137f }, 0.001f);

    ScaleInfo missing;
    // A path that does not exist and a path that is a folder both have to report failure.
    EXPECT_FALSE (missing.readScalaFile (folder.getChildFile ("nope.scl").getFullPathName()));
    EXPECT_FALSE (missing.readScalaFile (folder.getFullPathName()));
}

// What a Scala file or a scale file brings in must come out of our writer in a form our reader
// takes back: names that are not UTF-8, and intervals that do not fit a float.
TEST (ScaleInfo, ScalesFromOutsideWriteFilesThatReadBack)
{
    const auto folder = makeScratchFolder();
    const auto scl = folder.getChildFile ("latin1.scl");
    // These bytes are Latin-1, where a lone e9 or c3 is not valid UTF-8. The size less one leaves
    // out the terminating zero.
    const char bytes[] = "! Werckmeister \xe9t\xe9.scl\nD\xe9j\xe0 \xc3\n1\n3/2\n";
    ASSERT_TRUE (scl.replaceWithData (bytes, sizeof bytes - 1));

    ScaleInfo scala;
    ASSERT_TRUE (scala.readScalaFile (scl.getFullPathName()));
    // U+FFFD stands in for each byte that cannot be decoded, so the name is already valid UTF-8
    // when it is stored in the scale.
    const auto replacement = juce::String::fromUTF8 ("\xef\xbf\xbd");
    EXPECT_EQ (juce::String::fromUTF8 (scala.name.c_str()), "Werckmeister " + replacement + "t" + replacement);

    // Numbers with exponents too long to read, in the text a user wrote and in the values.
    auto numbers = readScala (folder, "! 1e38888888888 scale\n1e38888888888 \"0e3888888888\" D Wert1e38888888888\n1\n2/1\n");
    // Digits that look like numbers in free text must pass through unchanged; limits on exponents
    // concern values only.
    EXPECT_EQ (numbers.description, "1e38888888888 \"0e3888888888\" D Wert1e38888888888");

    // A float ends near 3.4e38, so 1e40 and -1e39 fit a double but become infinite when narrowed.
    // The other rows bring an exponent too long for an int and a literal nan.
    const auto stored = xml (R"(<Scale name="x" cents_in_octave="1e40" pitchset="0"><Intervals><Interval cents="0"/>)"
                             R"(<Interval cents="1e12345678901"/><Interval cents="-2E-99999999999"/><Interval cents="1e40"/><Interval cents="-1e39"/><Interval cents="nan"/><Interval cents="700"/></Intervals></Scale>)");
    ScaleInfo big;
    ASSERT_TRUE (big.readFromXml (*stored));
    // What replaces an unusable value is left open; the rule is that it is finite, because later
    // arithmetic would spread an infinity or NaN.
    EXPECT_TRUE (std::isfinite (big.cents_in_octave));
    for (float cents : big.intervals)
        EXPECT_TRUE (std::isfinite (cents));

    ScaleInfo overflowing;   // a float that became infinite after reading
    overflowing.intervals = { 0.0f, std::numeric_limits<float>::infinity(), 700.0f };
    // Setting the fields directly bypasses the reader, so here the writer alone has to keep
    // infinities out of the file.
    overflowing.cents_in_octave = -std::numeric_limits<float>::infinity();

    for (const auto* scale : { &scala, &numbers, &big, &overflowing })
    {
        auto root = std::make_unique<juce::XmlElement> ("Scales");
        // release hands the element to root, which deletes its children, so no second owner may
        // remain.
        root->addChildElement (scale->writeToXml().release());
        const auto file = folder.getChildFile ("scales.sxml");
        ASSERT_TRUE (root->writeTo (file));

        const auto read = parseXmlFile (file);
        ASSERT_NE (read, nullptr) << file.loadFileAsString();
        ASSERT_NE (read->getChildByName ("Scale"), nullptr);
        // The search covers the whole text regardless of case, so the names and descriptions of
        // the four scales must not contain these letters themselves.
        EXPECT_FALSE (file.loadFileAsString().containsIgnoreCase ("nan") || file.loadFileAsString().containsIgnoreCase ("inf"));

        ScaleInfo back;
        ASSERT_TRUE (back.readFromXml (*read->getChildByName ("Scale")));
        // Equality holds for the Latin-1 scale as well, since its undecodable bytes were replaced
        // on the first read and nothing is left to change on the second.
        EXPECT_EQ (back.name, scale->name);
        EXPECT_EQ (back.description, scale->description);
        for (float cents : back.intervals)
            EXPECT_TRUE (std::isfinite (cents));
        EXPECT_TRUE (std::isfinite (back.cents_in_octave));
    }
}
