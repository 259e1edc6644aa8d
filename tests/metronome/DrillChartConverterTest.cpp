/*
 * Checks how the text of a drill chart in CSV form becomes a group of metronome presets, one for
 * each data row. Most tests pass a small chart through one helper and compare the resulting
 * presets with the rows by position. The header row decides what each column means, and missing
 * columns or empty cells fall back to defaults. One test also sends the imported group through a
 * file and back, and the last calls the line splitter and the integer reader directly.
 */
#include "audio/metronome/DrillChartConverter.h"
#include "support/TestScratch.h"

#include <gtest/gtest.h>

using QuorAudio::DrillChartConverter;
using QuorAudio::MetronomePresetGroup;

namespace
{
// The check does not stop the test, so the group is returned even when conversion reports failure.
// Callers that index into the presets assert their number first or rely on the chart's rows.
MetronomePresetGroup convert (const std::string& text)
{
    MetronomePresetGroup group;
    EXPECT_TRUE (DrillChartConverter().convertCsvToPresetGroup (text, group));
    return group;
}

std::vector<juce::String> names (const MetronomePresetGroup& g)
{
    std::vector<juce::String> out;
    for (auto& p : g.presets) out.push_back (p.name);
    return out;
}
} // namespace

TEST (DrillChart, SetsBecomeOneBarPresetsLastingUntilTheNextCount)
{
    // The header mixes upper and lower case, has spaces around a name and ends in CR LF; the
    // columns must still be recognised.
    auto g = convert ("Set, Count ,TEMPO\r\n1,0,120\r\n2,16,120\r\n3,24,96\r\n");
    ASSERT_EQ (g.presets.size(), 3u);
    EXPECT_EQ (names (g), (std::vector<juce::String> { "1", "2", "3" }));

    // Each length is the distance to the next count: 16 - 0 = 16, then 24 - 16 = 8. The last set
    // has no next count and gets 4.
    const int topcounts[] = { 16, 8, 4 };
    const double tempos[] = { 120, 120, 96 };

    for (size_t i = 0; i < 3; ++i)
    {
        const auto& p = g.presets[i];
        const auto& m = p.meterMap.front();
        EXPECT_EQ (m.topcount, topcounts[i]);
        EXPECT_TRUE (m.beatsonly);
        EXPECT_EQ (m.meter, 0);
        EXPECT_EQ (m.subdiv, 104);
        // As a bit mask, -1 has every bit set, while the accent mask 1 has only the lowest.
        EXPECT_EQ (m.beatmask, -1);
        EXPECT_EQ (m.accentmask, 1);
        EXPECT_EQ (m.bardur, 1.0);
        EXPECT_EQ (p.tempoMap.front().tempo, tempos[i]);
        EXPECT_EQ (p.tempoMap.front().tempo_style, 1);
        EXPECT_TRUE (p.usetempo);
        EXPECT_FALSE (p.issubset);
    }
}

TEST (DrillChart, NamesFollowTitlesSetsAndTheRunningNumber)
{
    // Titles leave the set number alone; a set cell restarts it.
    auto g = convert ("title,set\nIntro,\nBallad,\nFinale,\n,\n,12\n,\n");
    // Titled rows still advance the number, so the blank fourth row is "Set 4". The cell 12 is
    // used as the name itself, and the blank row after it continues with 13.
    EXPECT_EQ (names (g), (std::vector<juce::String> { "Intro", "Ballad", "Finale", "Set 4", "12", "Set 13" }));

    // No known column at all: "Set n", a zero-length bar held at one beat, the last at 4.
    auto plain = convert ("a,b\nx,y\nz,w\n");
    EXPECT_EQ (names (plain), (std::vector<juce::String> { "Set 1", "Set 2" }));
    EXPECT_EQ (plain.presets[0].meterMap.front().topcount, 1);
    EXPECT_EQ (plain.presets[1].meterMap.front().topcount, 4);
}

// Cells that are not UTF-8 become names our files hold and read back: a group saved after such an
// import must not turn the whole preset file unreadable.
TEST (DrillChart, CellsThatAreNotUtf8BecomeNamesThatReadBack)
{
    const juce::String replacement = juce::String::fromUTF8 ("\xef\xbf\xbd");
    // One replacement character is expected for each undecodable byte, not for each broken
    // sequence: the two bytes e2 82 give two, and f4 90 80 80 gives four. In the first case the
    // line feed after the cut-off byte must still end the row.
    const std::pair<std::string, juce::String> cases[] = {
        { "title\nEnd\xc3\n", "End" + replacement },                                  // cut-off lead byte
        { "title\nEnd\xe2\x82", "End" + replacement + replacement },                 // cut off at the end of the text
        { "title\nBig\xf4\x90\x80\x80\n", "Big" + juce::String::repeatedString (replacement, 4) },   // beyond U+10FFFF
        { "title\nCaf\xe9\n", "Caf" + replacement },                                  // Latin-1
        { "set\n\xc0\xb1\n", replacement + replacement },                             // overlong
        { "title\nGro\xc3\x9f\n", juce::String::fromUTF8 ("Gro\xc3\x9f") },            // valid UTF-8 kept
    };

    const auto folder = zvtest::testScratch().getChildFile ("drillchart");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("chart.zvtmetgroup").getFullPathName().toStdString();

    for (const auto& [csv, expected] : cases)
    {
        SCOPED_TRACE (expected);
        auto group = convert (csv);
        ASSERT_EQ (group.presets.size(), 1u);
        EXPECT_EQ (group.presets[0].name, expected);

        ASSERT_TRUE (group.writeToXmlFile (file));
        // A fresh group, so the name compared below can only have come from the file.
        MetronomePresetGroup back;
        ASSERT_TRUE (back.readFromXmlFile (file));
        ASSERT_EQ (back.presets.size(), 1u);
        EXPECT_EQ (back.presets[0].name, expected);
    }
}

TEST (DrillChart, CellsAreReadAsTheColumnsSay)
{
    struct Case { const char* line; double tempo; bool usetempo; bool subset; double measures; };
    // Numbers are read from the start of a cell, so "96.5bpm" is 96.5, and "inf" or "nan" gives 0.
    // The tempo -20 is stored but not used, since usetempo needs a positive one. Any text in the
    // subset cell counts as yes, even "0". Empty measures mean 1.0, unlike "nan".
    const Case cases[] = {
        { "0,,,",           0.0,   false, false, 1.0 },
        { "1,abc,,",        0.0,   false, false, 1.0 },
        { "2,96.5bpm,0,2.5", 96.5, true,  true,  2.5 },
        { "3,-20,word,",    -20.0, false, true,  1.0 },
        { "4,inf,,nan",     0.0,   false, false, 0.0 },
        { "5,1e3,,",        1000.0, true, false, 1.0 },
    };

    // All rows go into one chart, so preset i belongs to cases[i].
    std::string text = "count,tempo,subset,measures\n";
    for (auto& c : cases) text += std::string (c.line) + "\n";
    auto g = convert (text);
    ASSERT_EQ (g.presets.size(), std::size (cases));

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE (cases[i].line);
        EXPECT_EQ (g.presets[i].tempoMap.front().tempo, cases[i].tempo);
        EXPECT_EQ (g.presets[i].usetempo, cases[i].usetempo);
        EXPECT_EQ (g.presets[i].issubset, cases[i].subset);
        EXPECT_EQ (g.presets[i].meterMap.front().bardur, cases[i].measures);
    }
}

TEST (DrillChart, SplittingHasNoQuotingAndTrims)
{
    std::vector<std::string> cells;
    // The quotes are ordinary characters, so the comma between them still splits the cell. The
    // empty cell in the middle is kept, the tab and carriage return are trimmed, and true asks for
    // lower case.
    DrillChartConverter::splitCsvLine (" A ,\"b,c\",,D\t\r", cells, true);
    EXPECT_EQ (cells, (std::vector<std::string> { "a", "\"b", "c\"", "", "d" }));

    cells.clear();
    // With false the case is kept. A comma at the end of the line adds no empty cell.
    DrillChartConverter::splitCsvLine ("x,Y,", cells, false);
    EXPECT_EQ (cells, (std::vector<std::string> { "x", "Y" }));

    // A line of only a carriage return is a data line with default values.
    auto g = convert ("set,count\n\r\n1,4\n");
    EXPECT_EQ (g.presets.size(), 2u);

    // An empty text and a header alone both convert successfully, to a group without presets.
    EXPECT_TRUE (convert ("").presets.empty());
    EXPECT_TRUE (convert ("set,count\n").presets.empty());
    // A number too large for int is held at INT_MAX. Below, leading spaces are skipped and reading
    // stops at the first character that is not a digit.
    EXPECT_EQ (DrillChartConverter::leadingInt ("99999999999999999999"), INT_MAX);
    EXPECT_EQ (DrillChartConverter::leadingInt ("  -7x"), -7);
}
