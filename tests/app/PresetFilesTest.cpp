/*
 * Checks that ZVConfig writes its metronome and drone presets to XML files and reads them back,
 * and what a read does with sparse, odd, damaged or absent documents. The helpers build numbered
 * groups, turn a group into text so that two can be compared by their serialised form, and wrap
 * fragments in the metronome root element. Tests that touch the disk work in a folder from
 * apptest::freshFolder(). A read that succeeds is judged by the config it leaves behind, a read
 * that fails by the config staying as it was.
 */
#include "AppTestSupport.h"

#include "app/ZVConfig.h"

namespace
{
    std::string pathIn (const juce::File& folder, const char* name)
    {
        return folder.getChildFile (name).getFullPathName().toStdString();
    }

    // Two groups count as equal in these tests when their XML text matches, so a field that
    // writeToXml() leaves out is not compared.
    std::string groupText (const QuorAudio::MetronomePresetGroup& g)
    {
        // Without a declaration: the text is placed inside another document.
        return g.writeToXml()->toString (juce::XmlElement::TextFormat().withoutHeader()).toStdString();
    }

    // All presets of a group are built from the same two arguments. Numbering runs after the loop,
    // when the list is complete.
    QuorAudio::MetronomePresetGroup makeGroup (const char* name, int meter, int presets)
    {
        QuorAudio::MetronomePresetGroup g;
        g.name = name;
        for (int i = 0; i < presets; ++i)
            g.appendPreset (QuorAudio::MetronomePreset (meter, 104));
        g.updatePresetNumbering();
        return g;
    }

    // Either part may be empty: without attributes a space remains before the closing bracket,
    // which XML allows.
    juce::String presetsFile (const juce::String& attributes, const juce::String& children)
    {
        return "<?xml version=\"1.0\"?><ZVMetronomePresets " + attributes + ">" + children + "</ZVMetronomePresets>";
    }
}

TEST (PresetFiles, MetronomePresetsRoundTrip)
{
    auto folder = apptest::freshFolder();
    ZVConfig written;
    // Meters and preset counts (2, 3 and 1) differ from group to group, so a lost, repeated or
    // reordered group shows up in the text comparison below.
    written.metronomeGroups = { makeGroup ("Warm-up", 201, 2), makeGroup ("Etudes", 300, 3), makeGroup ("Solo", 203, 1) };
    // The last valid index of the three groups. It is not 0, the value a read falls back to, so an
    // index lost on the way would be noticed.
    written.current_met_group = 2;
    written.basicMetronomeGroup = makeGroup ("Basic", 202, 2);
    // 1.25 has an exact binary form, which lets the value read back be compared without a
    // tolerance.
    written.automatePreset.tempo_adjust_ratio = 1.25;
    written.basicAutomatePreset.usevoice = true;

    ASSERT_TRUE (written.writeMetronomePresetFile (pathIn (folder, ".met_presets.xml")));
    const auto text = apptest::readText (folder.getChildFile (".met_presets.xml"));
    // Pins the declaration and its CRLF line end as raw text, since a parsed document would no
    // longer show them.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));

    ZVConfig read;
    ASSERT_TRUE (read.readMetronomePresetFile (pathIn (folder, ".met_presets.xml")));
    // An ASSERT, because the loop below indexes three groups and must not run on a shorter list.
    ASSERT_EQ (read.metronomeGroups.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ (groupText (read.metronomeGroups[i]), groupText (written.metronomeGroups[i]));
    EXPECT_EQ (read.current_met_group, 2);
    EXPECT_EQ (groupText (read.basicMetronomeGroup), groupText (written.basicMetronomeGroup));
    EXPECT_EQ (read.automatePreset.tempo_adjust_ratio, 1.25);
    EXPECT_TRUE (read.basicAutomatePreset.usevoice);

    // Child order of the document.
    auto root = apptest::parse (text);
    juce::StringArray tags;
    for (auto* c : root->getChildIterator())
        tags.add (c->getTagName());
    // One joined string checks names, order and number at once: an additional or repeated child
    // would fail here too.
    EXPECT_EQ (tags.joinIntoString (" "), "MetroPresetGroups BasicMetroPresetGroups AutomateMetroPreset BasicAutomateMetroPreset");
}

TEST (PresetFiles, MetronomeDocumentRules)
{
    auto folder = apptest::freshFolder();
    auto file = folder.getChildFile ("m.xml");
    const auto basic = makeGroup ("Second", 301, 1);
    const auto groups3 = "<MetroPresetGroups>" + groupText (makeGroup ("A", 200, 1)) + groupText (makeGroup ("B", 200, 1))
                       + groupText (makeGroup ("C", 200, 1)) + "</MetroPresetGroups>";

    // An ASSERT inside a check leaves only that lambda. It guards the indexing after it, and the
    // loop still goes on to the remaining cases.
    struct Case { juce::String text; std::function<void (const ZVConfig&)> check; };
    // The index cases share three groups, so 0 to 2 are valid: -1 and 3 lie just outside and
    // become 0, while 2 is kept. The text "2abc" also gives 2, because the number is taken from
    // its leading digits.
    const Case cases[] = {
        // An empty list: the default group.
        { presetsFile ("current_met_group=\"0\"", "<MetroPresetGroups/>"),
          [] (auto& c) { ASSERT_EQ (c.metronomeGroups.size(), 1u); EXPECT_EQ (c.metronomeGroups[0].presets.size(), 8u); } },
        // No list: what was in memory stays.
        { presetsFile ({}, {}),
          [] (auto& c) { ASSERT_EQ (c.metronomeGroups.size(), 2u); EXPECT_EQ (c.metronomeGroups[1].name, "Mine"); } },
        // The first basic child that reads is used.
        { presetsFile ({}, "<BasicMetroPresetGroups><NotAGroup/>" + groupText (basic) + "</BasicMetroPresetGroups>"),
          [] (auto& c) { EXPECT_EQ (c.basicMetronomeGroup.name, "Second"); } },
        // A basic group without presets gets one.
        { presetsFile ({}, "<BasicMetroPresetGroups><MetroPresetGroup name=\"Empty\"/></BasicMetroPresetGroups>"),
          [] (auto& c) { ASSERT_EQ (c.basicMetronomeGroup.presets.size(), 1u); EXPECT_EQ (c.basicMetronomeGroup.presets[0].meterMap[0].meter, 200); } },
        { presetsFile ("current_met_group=\"-1\"", groups3), [] (auto& c) { EXPECT_EQ (c.current_met_group, 0); } },
        { presetsFile ("current_met_group=\"3\"", groups3),  [] (auto& c) { EXPECT_EQ (c.current_met_group, 0); } },
        { presetsFile ("current_met_group=\"2\"", groups3),  [] (auto& c) { EXPECT_EQ (c.current_met_group, 2); } },
        { presetsFile ("current_met_group=\"2abc\"", groups3), [] (auto& c) { EXPECT_EQ (c.current_met_group, 2); } },
    };

    for (const auto& t : cases)
    {
        SCOPED_TRACE (t.text.toStdString());
        apptest::writeText (file, t.text);
        ZVConfig c;
        // A new config already holds one group, so "Mine" becomes index 1. The case without a list
        // relies on this: it expects two groups, with "Mine" still second.
        c.metronomeGroups.emplace_back();
        c.metronomeGroups.back().name = "Mine";
        ASSERT_TRUE (c.readMetronomePresetFile (file.getFullPathName().toStdString()));
        t.check (c);
    }
}

TEST (PresetFiles, BrokenFilesChangeNothing)
{
    auto folder = apptest::freshFolder();
    auto file = folder.getChildFile ("m.xml");

    ZVConfig good;
    good.metronomeGroups = { makeGroup ("Keep", 201, 2) };
    ASSERT_TRUE (good.writeMetronomePresetFile (file.getFullPathName().toStdString()));
    // The truncated case is cut from a document the writer really produced, so it begins like a
    // valid file and breaks off midway.
    const auto full = apptest::readText (file);

    // The two entries with a foreign root are well-formed XML, so they have to be refused by the
    // root's name, which is compared with regard to letter case. The others already fail to give a
    // complete document.
    const juce::String broken[] = {
        full.substring (0, full.length() / 2),          // truncated
        "",                                             // empty
        "<ZVmetronomepresets/>",                        // root in other letter case
        "<ZVDroneSequencePresets/>",                    // another file
        "not xml at all",
    };

    for (const auto& text : broken)
    {
        apptest::writeText (file, text);
        // A new config for each text, so that a change made by one failed read cannot be carried
        // into the next comparison.
        ZVConfig c;
        const auto before = groupText (c.metronomeGroups[0]);
        EXPECT_FALSE (c.readMetronomePresetFile (file.getFullPathName().toStdString())) << text;
        ASSERT_EQ (c.metronomeGroups.size(), 1u);
        // Nothing from a partly readable document may reach the config: the group is compared in
        // full, not just by name.
        EXPECT_EQ (groupText (c.metronomeGroups[0]), before);
        EXPECT_EQ (apptest::readText (file), text);   // the file is left as it was
    }

    ZVConfig c;
    EXPECT_FALSE (c.readMetronomePresetFile (pathIn (folder, "missing.xml")));
    EXPECT_FALSE (c.readDronePresetFile (pathIn (folder, "missing.xml")));
}

TEST (PresetFiles, EmptyPathWritesNothing)
{
    ZVConfig c;
    // An empty path counts as success, so a true result from these writers does not prove that a
    // file exists.
    EXPECT_TRUE (c.writeMetronomePresetFile (""));
    EXPECT_TRUE (c.writeDronePresetFile (""));
}

TEST (PresetFiles, DronePresetsRoundTripAndRules)
{
    auto folder = apptest::freshFolder();
    auto file = folder.getChildFile (".drone_presets.xml");

    ZVConfig written;
    written.createDefaultSequenceGroups();
    // The returned pointer is used at once and not kept, since inserting another group can move
    // the existing ones.
    written.insertSequenceGroup (1)->name = "Intervals";
    // A name outside ASCII, given as UTF-8 bytes, to show that the file's encoding preserves it in
    // both directions.
    written.insertSequenceGroup (2)->name = juce::String::fromUTF8 ("Scales \xc3\xa9");
    written.current_seq_group = 2;
    written.dronePreset.name = "Tonic drone";
    ASSERT_TRUE (written.writeDronePresetFile (file.getFullPathName().toStdString()));

    ZVConfig read;
    ASSERT_TRUE (read.readDronePresetFile (file.getFullPathName().toStdString()));
    ASSERT_EQ (read.sequenceGroups.size(), 3u);
    EXPECT_EQ (read.sequenceGroups[1].name, "Intervals");
    EXPECT_EQ (read.sequenceGroups[2].name, juce::String::fromUTF8 ("Scales \xc3\xa9"));
    EXPECT_EQ (read.current_seq_group, 2);
    EXPECT_EQ (read.dronePreset.name, "Tonic drone");
    // Compares the whole serialised group, which covers more than the names checked above.
    EXPECT_EQ (read.sequenceGroups[1].writeToXml()->toString(), written.sequenceGroups[1].writeToXml()->toString());

    // Only a drone preset: it replaces the drone, and the empty list gets the default collection.
    apptest::writeText (file, "<ZVDroneSequencePresets current_seq_group=\"4\"><DroneSequencePreset name=\"Only\"/></ZVDroneSequencePresets>");
    ZVConfig only;
    ASSERT_TRUE (only.readDronePresetFile (file.getFullPathName().toStdString()));
    EXPECT_EQ (only.dronePreset.name, "Only");
    ASSERT_EQ (only.sequenceGroups.size(), 1u);
    EXPECT_EQ (only.sequenceGroups[0].name, "Default");
    // The file asked for index 4, but the refilled list holds a single group, so the selection
    // falls back to 0.
    EXPECT_EQ (only.current_seq_group, 0);

    // Another root: nothing changes.
    apptest::writeText (file, "<ZVMetronomePresets/>");
    // The config is reused on purpose: it still holds "Only" from the previous read, which shows
    // that the refused document replaced nothing.
    EXPECT_FALSE (only.readDronePresetFile (file.getFullPathName().toStdString()));
    EXPECT_EQ (only.dronePreset.name, "Only");
}
