/*
 * Reads presets and groups from sparse or older XML and checks which maps, flags and totals come
 * out, then writes some back to look at the summary attributes. The older form describes one meter
 * and one tempo change in attributes of the preset element, and reading turns them into map
 * entries where the matching child elements are absent. Literal presets go through readPreset into
 * a new object, so what a test sees comes from the XML or from defaults. Reading also derives beat
 * spans and totals, so the expected numbers are often computed and not stored.
 */
#include "audio/metronome/MetronomePresetGroup.h"

#include <gtest/gtest.h>

using namespace QuorAudio;

namespace
{
    // The checks here are EXPECT and not ASSERT because gtest's ASSERT macros return without a
    // value and can't be used in a function that returns one.
    MetronomePreset readPreset (const char* xml)
    {
        auto e = juce::parseXML (juce::String (xml));
        EXPECT_NE (e, nullptr);
        MetronomePreset p;
        EXPECT_TRUE (p.readFromXml (*e));
        return p;
    }
} // namespace

TEST (MetronomePresetLegacy, bareElementGivesOneEntryPerMap)
{
    MetronomePreset p;
    p.usetempo = true;
    // Reading rebuilds the maps instead of merging into them: these 5 bars are gone afterwards and
    // one default bar of 4 beats is left, while usetempo keeps its value because its attribute is
    // missing.
    p.meterMap[0].barcount = 5;
    ASSERT_TRUE (p.readFromXml (*juce::parseXML ("<MetroPreset/>")));

    EXPECT_TRUE (p.usetempo);
    ASSERT_EQ (p.tempoMap.size(), 1u);
    EXPECT_EQ (p.tempoMap[0], MetronomeTempoMapInfo());

    for (auto* map : { &p.meterMap, &p.polyMeterMap })
    {
        ASSERT_EQ (map->size(), 1u);
        EXPECT_EQ (map->front(), MetronomeMeterMapInfo (203, 104));
    }

    EXPECT_EQ (p.totalBeats, 4);
}

TEST (MetronomePresetLegacy, firstMeterAttributesFillAnEmptyMeterMap)
{
    auto p = readPreset ("<MetroPreset meter=\"301\" subdiv=\"450\" beatmask=\"-2\" accentmask=\"0x9\" barcount=\"3\"/>");

    for (auto* map : { &p.meterMap, &p.polyMeterMap })
    {
        ASSERT_EQ (map->size(), 1u);
        EXPECT_EQ (map->front().meter, 301);
        EXPECT_EQ (map->front().subdiv, 450);
        EXPECT_EQ (map->front().beatmask, -2);
        // Masks are accepted as hexadecimal text too; 0x9 sets bits 0 and 3.
        EXPECT_EQ (map->front().accentmask, 9);
        EXPECT_EQ (map->front().barcount, 3);
    }

    // Meter 301 has 6 beats to the bar, so 3 bars give 18.
    EXPECT_EQ (p.totalBeats, 18);

    // With map children the first-meter attributes are only a summary.
    auto q = readPreset ("<MetroPreset meter=\"301\"><MetroPolyMeterMapInfo meter=\"202\"/></MetroPreset>");
    // Each map falls back by itself: without MetroMeterMapInfo children the meter map still takes
    // 301, while the poly map takes its child.
    EXPECT_EQ (q.meterMap[0].meter, 301);
    ASSERT_EQ (q.polyMeterMap.size(), 1u);
    EXPECT_EQ (q.polyMeterMap[0].meter, 202);
}

TEST (MetronomePresetLegacy, tempoZeroMeansNoTempoInOldFiles)
{
    // Only an explicit tempo of 0 clears the flag; with the attribute missing, as in the third
    // case, usetempo stays as read.
    EXPECT_FALSE (readPreset ("<MetroPreset usetempo=\"1\" tempo=\"0\"/>").usetempo);
    EXPECT_TRUE (readPreset ("<MetroPreset usetempo=\"1\" tempo=\"90\"/>").usetempo);
    EXPECT_TRUE (readPreset ("<MetroPreset usetempo=\"1\"/>").usetempo);
    EXPECT_EQ (readPreset ("<MetroPreset tempo=\"90\" starting_tempo=\"70\" tempo_adj=\"2\"/>").tempoMap[0].starting_tempo, 70.0);

    // A preset with tempo-map entries keeps its flag: a relative first entry has tempo 0.
    MetronomePreset relative;
    relative.usetempo = true;
    // Style 2 works with tempo_adj and leaves tempo at 0. The MetroTempoMapInfo child is what
    // keeps that 0 from clearing the flag on the way back.
    relative.tempoMap[0].tempo_style = 2;
    relative.tempoMap[0].tempo_adj = 8.0;
    MetronomePreset back;
    ASSERT_TRUE (back.readFromXml (*relative.writeToXml()));
    EXPECT_TRUE (back.usetempo);
    EXPECT_EQ (back.tempoMap[0].tempo_adj, 8.0);
}

TEST (MetronomePresetLegacy, oldTransitionEncodingIsConverted)
{
    struct Case
    {
        const char* xml;
        // Old codes 1 and 2 become transition 1 with style 1, codes 3 and 4 transition 1 with
        // style 2. In the first case 4 bars of 4 beats make 16 and the 2 transition bars take 8,
        // so it starts at 16 - 8 = 8 and ends at beat 15, the last one inside. Counted from the
        // start, 3 bars of meter 202 cover beats 0 to 8.
        int transition, style, anchor, start, length, endBeat;
    };

    // Values after reading, that is after the transitions have been made consistent.
    const Case cases[] = {
        // Placed at the end of the preset (anchor 1): lengths in bars (2, 4) or beats (1, 3).
        { "meter=\"203\" barcount=\"4\" transition=\"2\" transition_len=\"2\" transition_anchor=\"1\"", 1, 1, 1, 8, 8, 15 },
        { "meter=\"301\" barcount=\"2\" transition=\"4\" transition_len=\"1\" transition_anchor=\"1\"", 1, 2, 1, 6, 6, 11 },
        { "meter=\"203\" barcount=\"3\" transition=\"1\" transition_anchor=\"1\"", 1, 1, 1, 8, 4, 11 },
        { "meter=\"203\" barcount=\"2\" transition=\"3\" transition_len=\"5\" transition_anchor=\"1\"", 1, 2, 1, 3, 5, 7 },
        { "transition=\"0\" transition_anchor=\"1\"", 0, 1, 1, 3, 0, 3 },
        // Counted from the start (any other anchor).
        { "meter=\"202\" transition=\"2\" transition_len=\"3\" transition_anchor=\"0\"", 1, 1, 0, 0, 9, 8 },
        { "meter=\"203\" transition=\"1\" transition_anchor=\"0\"", 1, 1, 0, 0, 4, 3 },
        { "meter=\"203\" transition=\"3\" transition_anchor=\"0\"", 1, 2, 0, 0, 1, 0 },
        { "meter=\"203\" transition=\"4\" transition_len=\"2\" transition_anchor=\"0\"", 1, 2, 0, 0, 8, 7 },
        { "transition=\"1\" transition_len=\"6\" transition_anchor=\"2\"", 1, 1, 2, 0, 6, 5 },
        // No anchor: no conversion.
        { "transition=\"2\" transition_len=\"2\"", 2, 1, 0, 0, 1, 0 }
    };

    // Without a length, code 1 covers 4 beats here and code 3 a single one. In the last case code
    // 2 stays unconverted, and the length of 2 is replaced by the one that follows from start 0
    // and end 0, which is 1.
    for (auto& c : cases)
    {
        const auto xml = juce::String ("<MetroPreset ") + c.xml + "/>";
        auto p = readPreset (xml.toRawUTF8());
        SCOPED_TRACE (xml);
        ASSERT_EQ (p.tempoMap.size(), 1u);
        auto& t = p.tempoMap[0];
        EXPECT_EQ (t.transition, c.transition);
        EXPECT_EQ (t.tempo_style, c.style);
        EXPECT_EQ (t.transition_anchor, c.anchor);
        EXPECT_EQ (t.transition_start, c.start);
        EXPECT_EQ (t.transition_len, c.length);
        EXPECT_EQ (t.transition_end_beat, c.endBeat);
    }

    // Tempo-map children win over the summary.
    auto p = readPreset ("<MetroPreset transition=\"2\" transition_len=\"2\" transition_anchor=\"1\">"
                         "<MetroTempoMapInfo tempo=\"100\"/><MetroTempoMapInfo tempo=\"110\"/></MetroPreset>");
    ASSERT_EQ (p.tempoMap.size(), 2u);
    EXPECT_EQ (p.tempoMap[1].tempo, 110.0);
    EXPECT_EQ (p.tempoMap[0].transition, 0);
}

TEST (MetronomePresetLegacy, hostileOldCountsDoNotOverflow)
{
    // Bars times beats, for the total as well as for the negative length, go past the range of
    // int, so they have to be limited before use. The total stops at the largest int instead of
    // wrapping round.
    auto p = readPreset ("<MetroPreset meter=\"215\" barcount=\"2147483647\" transition=\"2\""
                         " transition_len=\"-2147483648\" transition_anchor=\"1\"/>");
    EXPECT_EQ (p.meterMap[0].barcount, 2147483647);   // stored as read
    EXPECT_EQ (p.tempoMap[0].transition, 1);
    EXPECT_GE (p.tempoMap[0].transition_end_beat, 0);
    EXPECT_EQ (p.totalBeats, std::numeric_limits<int>::max());
}

TEST (MetronomePresetLegacy, summaryWrittenForOlderReaders)
{
    MetronomePreset p;
    p.tempoMap[0].tempo_style = 2;
    p.tempoMap[0].transition = 1;
    p.tempoMap[0].tempo_adj = 4.0;
    auto e = p.writeToXml();
    // The reverse of the reading rule: transition 1 with style 2 goes out as old code 3 in the
    // summary, while the child keeps 1.
    EXPECT_EQ (e->getIntAttribute ("transition"), 3);
    EXPECT_EQ (e->getChildByName ("MetroTempoMapInfo")->getIntAttribute ("transition"), 1);
    EXPECT_EQ (e->getStringAttribute ("tempo_adj"), "4.0");

    // A step followed by a second entry: the summary describes the change to the second tempo.
    MetronomePreset q;
    MetronomeTempoMapInfo first, second;
    first.tempo = 90.0;
    first.transition_end_beat = 3;
    second.tempo = 120.0;
    second.transition = 1;
    second.transition_start = 8;
    second.transition_end_beat = 15;
    q.tempoMap = { first, second };
    // Makes the first entry a step at beat 3 and gives the second 15 - 8 + 1 = 8 beats, the length
    // expected in the summary.
    q.updateTempoMapBeats();

    auto s = q.writeToXml();
    EXPECT_EQ (s->getDoubleAttribute ("starting_tempo"), 90.0);
    EXPECT_EQ (s->getDoubleAttribute ("tempo"), 120.0);
    EXPECT_EQ (s->getIntAttribute ("transition_anchor"), 1);   // 3 + 1 < 8
    EXPECT_EQ (s->getIntAttribute ("transition_len"), 8);
    // The code is 0 as in the first entry, a step, although tempo and length come from the second.
    EXPECT_EQ (s->getIntAttribute ("transition"), 0);
    EXPECT_EQ (s->getAttributeName (4), "transition");          // a value set twice keeps its place
    EXPECT_EQ (s->getAttributeName (9), "starting_tempo");

    // Beat 4 follows directly on the step at beat 3, so 3 + 1 < 4 is false and the anchor becomes
    // 0.
    q.tempoMap[1].transition_start = 4;
    q.updateTempoMapBeats();
    EXPECT_EQ (q.writeToXml()->getIntAttribute ("transition_anchor"), 0);
}

TEST (MetronomePresetLegacy, dronesGoByName)
{
    auto p = readPreset ("<MetroPreset>"
                         "<DroneSequencePreset name=\"countin\" root_key=\"3\"/>"
                         "<DroneSequencePreset name=\"Fifths\" root_key=\"7\"><Scale name=\"Dorian\"/></DroneSequencePreset>"
                         "</MetroPreset>");
    EXPECT_EQ (p.countInDrone.getName(), "countin");
    EXPECT_EQ (p.drone.getName(), "Fifths");

    // Until the exercise model is installed the elements are kept whole.
    auto drone = p.drone.writeToXml();
    EXPECT_EQ (drone->getIntAttribute ("root_key"), 7);
    ASSERT_NE (drone->getChildByName ("Scale"), nullptr);
    EXPECT_EQ (drone->getChildByName ("Scale")->getStringAttribute ("name"), "Dorian");
    EXPECT_EQ (p.countInDrone.writeToXml()->getIntAttribute ("root_key"), 3);

    // A copy has to carry the kept elements, not just the names. The writer puts the main drone at
    // child 0 and the count-in at child 1, the reverse of the input; the false below makes the
    // comparison strict about attribute order.
    auto copy = p;
    auto again = copy.writeToXml();
    EXPECT_EQ (again->getChildElement (1)->getStringAttribute ("name"), "countin");
    EXPECT_TRUE (again->getChildElement (0)->isEquivalentTo (drone.get(), false));

    // A drone that isn't named "countin" goes to the main drone, whatever its place.
    auto q = readPreset ("<MetroPreset><DroneSequencePreset/></MetroPreset>");
    EXPECT_EQ (q.drone.getName(), "");
    EXPECT_EQ (q.countInDrone.getName(), "countin");
}

TEST (MetronomePresetLegacy, groupChildrenInDocumentOrder)
{
    MetronomePresetGroup g;
    g.randomSampleSets = { "Kept" };
    ASSERT_TRUE (g.readFromXml (*juce::parseXML (
        "<MetroPresetGroup>"
        "  <MetroCountIn meter=\"202\" beatcount=\"3\" accentmask=\"6\"/>"
        "  <MetroPreset name=\"one\"/>"
        "  <Unknown/>"
        "  <MetroPreset name=\"two\"/>"
        "  <MetroCountIn beatcount=\"2\"/>"
        "  <MetroPreset name=\"three\"/>"
        "</MetroPresetGroup>")));

    EXPECT_EQ (g.randomSampleSets, juce::StringArray ("Kept"));   // no RandomSamplesets child
    ASSERT_EQ (g.getNumPresets(), 3);
    EXPECT_EQ (g.getPreset (0).name, "one");
    EXPECT_EQ (g.getPreset (1).name, "two");
    EXPECT_EQ (g.getPreset (2).name, "three");
    EXPECT_EQ (g.getPreset (2).number, 3);
    // Both MetroCountIn elements are read into the same record in turn: the second replaces
    // beatcount 3 with 2, and meter and accentmask stay from the first because the second doesn't
    // mention them.
    EXPECT_EQ (g.countIn.meter, 202);
    EXPECT_EQ (g.countIn.beatcount, 2);
    EXPECT_EQ (g.countIn.accentmask, 6);

    ASSERT_TRUE (g.readFromXml (*juce::parseXML (
        "<MetroPresetGroup><RandomSamplesets><SampleSet name=\"A\"/><SampleSet name=\"\"/><SampleSet/>"
        "<Other name=\"B\"/></RandomSamplesets><RandomSamplesets><SampleSet name=\"C\"/></RandomSamplesets>"
        "</MetroPresetGroup>")));
    // Only the first RandomSamplesets counts, so C is absent. Its children are taken whatever
    // their tag, and those with an empty or missing name are skipped.
    EXPECT_EQ (g.randomSampleSets, juce::StringArray ("A", "B"));
    EXPECT_EQ (g.getNumPresets(), 0);
}
