/*
 * Checks that preset groups survive being saved and loaded, and that failures do no damage. A
 * small group built in code is written and compared with a stored file character by character,
 * then read back and compared through its XML text. A stored file in an older form checks how its
 * values are taken over and how bars and presets are numbered. The last two tests cover failure: a
 * refused read must leave the group in memory as it was, and a refused write must leave what is on
 * disk.
 */
#include "audio/metronome/MetronomePresetGroup.h"

#include <gtest/gtest.h>
#include "support/TestScratch.h"

using namespace QuorAudio;

namespace
{
    // The folder is created when needed but never emptied here, so files from an earlier run may
    // still be present. Tests that depend on a clean place delete it themselves. An empty name
    // gives the folder itself.
    juce::File scratch (const juce::String& name)
    {
        auto dir = zvtest::testScratch().getChildFile ("groupfiles");
        dir.createDirectory();
        return dir.getChildFile (name);
    }

    juce::File fixture (const char* name)  { return juce::File (ZV_TEST_DATA_DIR).getChildFile (name); }

    // A small group: two presets, the second a subset, with a 7/8 meter and a spoken count-in.
    MetronomePresetGroup warmUpGroup()
    {
        // The text written from this group is compared with the stored warm-up.zvtmetgroup, so a
        // change to any saved value here needs the same change in that file.
        MetronomePresetGroup g;
        g.name = "Warm-up";
        g.samplesetName = "Default Click";
        g.randomSampleSets = { "Digital" };
        g.do_countin = true;
        g.countIn.voiceValues = { 1, 2 };

        MetronomePreset slow (203, 104);
        slow.name = "Slow";
        slow.usetempo = true;
        slow.tempoMap[0].tempo = 60.0;
        slow.meterMap[0].barcount = 2;
        // Called after the bar count is set, so that it works with two bars.
        slow.updateTempoMapBeats();

        MetronomePreset odd (402, 105);
        odd.name = "Seven";
        odd.issubset = true;
        // 0x15 is binary 10101, which sets bits 0, 2 and 4.
        odd.meterMap[0].accentmask = 0x15;

        // The order matters: the subset has to follow the preset it belongs to, and the tests
        // fetch "Seven" by index 1.
        g.appendPreset (slow);
        g.appendPreset (odd);
        return g;
    }
} // namespace

TEST (MetronomeGroupFile, writtenTextIsTheFrameworksDefaultFormat)
{
    const auto file = scratch ("warm-up.zvtmetgroup");
    ASSERT_TRUE (warmUpGroup().writeToXmlFile (file.getFullPathName().toStdString()));

    juce::MemoryBlock written, expected;
    ASSERT_TRUE (file.loadFileAsData (written));
    ASSERT_TRUE (fixture ("warm-up.zvtmetgroup").loadFileAsData (expected));
    // The whole text is compared, line ends included, so the stored file must keep its CR LF
    // endings. The checks after this one name single properties of the format, which makes a
    // mismatch easier to place.
    EXPECT_EQ (written.toString(), expected.toString());

    const auto text = written.toString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<MetroPresetGroup name=\"Warm-up\""));
    EXPECT_TRUE (text.endsWith ("</MetroPresetGroup>\r\n"));
    // With every CR LF pair removed, a CR or LF that is still found must have stood alone.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfChar ('\n'), -1);   // every line ends in CR LF
    EXPECT_EQ (text.replace ("\r\n", "").indexOfChar ('\r'), -1);

    // A line wraps before the attribute that follows more than 60 characters of attributes
    // (73 here), and continuation lines line up after the tag name.
    auto lines = juce::StringArray::fromLines (text);
    EXPECT_TRUE (lines[2].endsWith ("metro_countin_level=\"0.0\""));
    // "<MetroPresetGroup" has 17 characters; after as many spaces comes the usual single space
    // before an attribute.
    EXPECT_TRUE (lines[3].startsWith (juce::String::repeatedString (" ", 17) + " loop_presets=\"1\"")) << lines[3];
}

TEST (MetronomeGroupFile, readsBackWhatItWrote)
{
    const auto file = scratch ("round-trip.zvtmetgroup");
    const auto group = warmUpGroup();
    ASSERT_TRUE (group.writeToXmlFile (file.getFullPathName().toStdString()));

    MetronomePresetGroup back;
    ASSERT_TRUE (back.readFromXmlFile (file.getFullPathName().toStdString()));
    // Comparing the XML text covers all that is saved in one step, but it cannot show a value that
    // is not written. The checks below therefore look at some members directly.
    EXPECT_EQ (back.writeToXml()->toString(), group.writeToXml()->toString());
    ASSERT_EQ (back.getNumPresets(), 2);
    EXPECT_EQ (back.getPreset (1).name, "Seven");
    EXPECT_EQ (back.getPreset (1).meterMap[0].accentmask, 0x15);
    // Neither this nor subNumber is set in warmUpGroup. "Slow" lasts two bars, yet "Seven" starts
    // at bar 1 and not 3, because a subset does not come after its main preset in the bar count.
    EXPECT_EQ (back.getPreset (1).startBar, 1.0);
    EXPECT_EQ (back.getPreset (1).subNumber, 1);
    EXPECT_EQ (back.countIn.voiceValues, (std::vector<int> { 1, 2 }));
}

TEST (MetronomeGroupFile, olderGroupFileIsRead)
{
    MetronomePresetGroup g;
    ASSERT_TRUE (g.readFromXmlFile (fixture ("legacy_group.zvtmetgroup").getFullPathName().toStdString()));

    EXPECT_EQ (g.name, "Old Scales");
    EXPECT_TRUE (g.do_countin);
    EXPECT_EQ (g.countin_type, 2);
    EXPECT_EQ (g.samplesetName, "Wood");
    EXPECT_EQ (g.countIn.meter, 202);
    EXPECT_EQ (g.countIn.beatcount, 2);
    EXPECT_EQ (g.countIn.beatmask, 7);
    ASSERT_EQ (g.getNumPresets(), 3);

    auto& slow = g.getPreset (0);
    EXPECT_TRUE (slow.usetempo);
    EXPECT_EQ (slow.tempoMap[0].tempo, 60.0);
    EXPECT_EQ (slow.tempoMap[0].transition, 1);
    EXPECT_EQ (slow.tempoMap[0].transition_start, 8);
    EXPECT_EQ (slow.tempoMap[0].transition_len, 8);
    // The end beat is inclusive and counted from 0: a start of 8 and a length of 8 give 8 + 8 - 1
    // = 15, the last of the 16 beats in totalBeats.
    EXPECT_EQ (slow.tempoMap[0].transition_end_beat, 15);
    // -2 has every bit set except the lowest.
    EXPECT_EQ (slow.meterMap[0].beatmask, -2);
    EXPECT_EQ (slow.meterMap[0].accentmask, 5);
    EXPECT_EQ (slow.drone.getName(), "Tonic drone");
    EXPECT_EQ (slow.totalBeats, 16);

    auto& faster = g.getPreset (1);
    EXPECT_FALSE (faster.usetempo);
    EXPECT_EQ (faster.tempoMap[0].starting_tempo, 80.0);
    EXPECT_EQ (faster.tempoMap[0].tempo_style, 2);
    EXPECT_EQ (faster.tempoMap[0].transition_len, 1);
    EXPECT_EQ (faster.totalBeats, 12);

    // Bars are counted from 1 and each preset starts where the one before it ends: the first takes
    // four bars (1 to 4), the second two (5 and 6), so the third starts at 7.
    struct { double start; int number; } numbering[] = { { 1.0, 1 }, { 5.0, 2 }, { 7.0, 3 } };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (g.getPreset (i).startBar, numbering[i].start) << i;
        EXPECT_EQ (g.getPreset (i).number, numbering[i].number) << i;
    }

    // Written again, the old drone keeps its content.
    auto xml = g.writeToXml();
    // Finds the first preset's drone. The pointer belongs to the tree in xml, which must stay
    // alive while it is used.
    auto* drone = xml->getChildByName ("MetroPreset")->getChildByName ("DroneSequencePreset");
    ASSERT_NE (drone, nullptr);
    EXPECT_EQ (drone->getIntAttribute ("root_key"), 2);
    EXPECT_NE (drone->getChildByName ("Scale"), nullptr);
}

TEST (MetronomeGroupFile, badFilesLeaveTheGroupUnchanged)
{
    const auto notXml = scratch ("not-xml.zvtmetgroup");
    ASSERT_TRUE (notXml.replaceWithText ("this is not a preset group <"));
    const auto wrongRoot = scratch ("wrong-root.zvtmetgroup");
    ASSERT_TRUE (wrongRoot.replaceWithText ("<?xml version=\"1.0\"?>\n<MetroPreset name=\"alone\"/>\n"));
    const auto empty = scratch ("empty.zvtmetgroup");
    ASSERT_TRUE (empty.replaceWithText (""));

    // The group starts with content, so a reader that cleared or partly filled it before failing
    // would be noticed.
    auto group = warmUpGroup();
    const auto before = group.writeToXml()->toString();

    // In order: an empty path, a missing file, text that is not XML, well-formed XML with another
    // root element, an empty file and a folder. The same group is used for all of them, so damage
    // done by one would show at once.
    for (auto path : { std::string(), scratch ("missing.zvtmetgroup").getFullPathName().toStdString(),
                       notXml.getFullPathName().toStdString(), wrongRoot.getFullPathName().toStdString(),
                       empty.getFullPathName().toStdString(), scratch ("").getFullPathName().toStdString() })
    {
        EXPECT_FALSE (group.readFromXmlFile (path)) << path;
        EXPECT_EQ (group.writeToXml()->toString(), before) << path;
    }
}

TEST (MetronomeGroupFile, failedWritesReportFailureAndKeepTheOldFile)
{
    const auto group = warmUpGroup();
    EXPECT_FALSE (group.writeToXmlFile (""));

    // A folder where the file should be cannot be replaced.
    const auto folder = scratch ("a-folder.zvtmetgroup");
    // Clears what an earlier run may have left. The result is ignored because the folder need not
    // exist yet.
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    EXPECT_FALSE (group.writeToXmlFile (folder.getFullPathName().toStdString()));
    EXPECT_TRUE (folder.isDirectory());

    // Below a plain file there is nowhere to write.
    const auto plain = scratch ("plain.txt");
    ASSERT_TRUE (plain.replaceWithText ("keep me"));
    EXPECT_FALSE (group.writeToXmlFile (plain.getChildFile ("g.zvtmetgroup").getFullPathName().toStdString()));
    EXPECT_EQ (plain.loadFileAsString(), "keep me");

    // Replacing a file leaves the new content and nothing else beside it.
    const auto dir = scratch ("replace");
    // Starting from an empty folder makes the count at the end depend on this write alone.
    dir.deleteRecursively();
    dir.createDirectory();
    const auto target = dir.getChildFile ("g.zvtmetgroup");
    // The old content is 40,000 characters long, so writing over its beginning without cutting off
    // the rest would leave "old " behind for the check below to find.
    ASSERT_TRUE (target.replaceWithText (juce::String::repeatedString ("old ", 10000)));
    ASSERT_TRUE (group.writeToXmlFile (target.getFullPathName().toStdString()));
    EXPECT_TRUE (target.loadFileAsString().startsWith ("<?xml"));
    EXPECT_FALSE (target.loadFileAsString().contains ("old "));
    // Only the target may remain; a temporary file left beside it would raise the count to 2.
    EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}
