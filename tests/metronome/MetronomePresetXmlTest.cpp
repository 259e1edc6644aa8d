/*
 * Pins down the XML form of the meter, tempo, count-in, preset and group records: tags, attribute
 * names and their order, number formats and the rules for reading. The builders in the unnamed
 * namespace fill records with distinctive values; tests write these out, check names and text, and
 * read them into other records for comparison. unusualPreset makes its transitions consistent
 * before returning, because reading does so too and the comparison would fail otherwise. Short
 * literal elements cover the remaining rules, such as a wrong tag, missing attributes, masks and
 * old tempo entries.
 */
#include "audio/metronome/MetronomePresetGroup.h"

#include <gtest/gtest.h>

using namespace QuorAudio;

namespace
{
    // The caller owns the returned tree. In a call such as readFromXml (*parse (...)) the
    // temporary lives until the whole expression ends, long enough for the reader but not for a
    // pointer kept afterwards.
    std::unique_ptr<juce::XmlElement> parse (const char* text)
    {
        auto e = juce::parseXML (juce::String (text));
        EXPECT_NE (e, nullptr) << text;
        return e;
    }

    // Names come in stored order, so comparing the joined list catches a reordering as well as a
    // missing name.
    juce::StringArray attributeNames (const juce::XmlElement& e)
    {
        juce::StringArray names;
        for (int i = 0; i < e.getNumAttributes(); ++i)
            names.add (e.getAttributeName (i));
        return names;
    }

    juce::StringArray childTags (const juce::XmlElement& e)
    {
        juce::StringArray tags;
        for (auto* c : e.getChildIterator())
            tags.add (c->getTagName());
        return tags;
    }

    juce::String text (const XmlSerializable& s)  { return s.writeToXml()->toString(); }

    // Both halves of each mask carry information. The low half of maskC is negative as a 32-bit
    // number while the whole mask is positive, so rebuilding it from that half alone would give a
    // wrong upper half.
    constexpr std::int64_t maskA = (std::int64_t) 0x8123456789ABCDEFull;   // all 64 bits matter
    constexpr std::int64_t maskB = (std::int64_t) 0xF0F0F0F00F0F0F0Full;
    constexpr std::int64_t maskC = (std::int64_t) 0x7FFFFFFF80000001ull;
    constexpr std::int64_t maskD = (std::int64_t) 0x00000001FFFFFFFEull;

    MetronomeMeterMapInfo unusualMeter()
    {
        // No two fields hold the same value, so a field written or read under another one's name
        // shows up as a difference.
        MetronomeMeterMapInfo m (404, 454);
        m.beatmask = maskA;
        m.accentmask = maskB;
        m.voicemask = maskC;
        m.voiceaccentmask = maskD;
        m.barcount = 7;
        m.beatsonly = true;
        m.topcount = 11;
        m.notebase = 16;
        m.beatscale = 0.5;
        m.bardur = 2.75;
        m.voiceValues = { 3, -1, 12, 0 };
        return m;
    }

    MetronomeTempoMapInfo unusualTempo()
    {
        MetronomeTempoMapInfo t;
        t.starting_tempo = 72.25;
        t.tempo = 133.5;
        t.tempo_adj = -3.5;
        t.tempo_style = 2;
        t.transition = 1;
        t.transition_anchor = 1;
        t.transition_start = 5;
        // 13 - 5 + 1 = 9: the length agrees with start and inclusive end, so updateTempoMapBeats
        // has nothing to change in it.
        t.transition_len = 9;
        t.transition_end_bar = 3;
        t.transition_end_beat = 13;
        return t;
    }

    MetronomeCountIn unusualCountIn()
    {
        MetronomeCountIn c;
        c.meter = 301;
        c.subdiv = 450;
        c.unit = 2;
        c.beatcount = 6;
        c.barcount = 2;
        c.eighthcount = 12;
        c.beatmask = maskA;
        c.accentmask = maskB;
        c.voicemask = maskC;
        c.voiceaccentmask = maskD;
        c.use_subdiv = true;
        c.allow_accent = false;
        c.use_barcount = true;
        c.force_beat_quarter = true;
        // The bytes go through CharPointer_UTF8 because a juce::String made from a plain char
        // pointer expects ASCII.
        c.sampleset_name = juce::String (juce::CharPointer_UTF8 ("Stimme \xc3\xa4"));
        c.word_sampleset_name = "WordsMale";
        c.voiceValues = { 1, 2, 3 };
        return c;
    }

    MetronomePreset unusualPreset()
    {
        MetronomePreset p (301, 450);
        // The ampersand, angle brackets and quotes test the escaping of attribute text. The
        // literal is split before the e because a hex escape takes in every hex digit that
        // follows, and e is one.
        p.name = juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f" "e & <Tempo> \"1\""));
        p.usetempo = true;
        p.issubset = true;
        p.usemetbeats = false;
        p.tempo_adjust_ratio = 0.75;
        p.usedrone = true;
        p.sustaindrone = true;
        p.dronerepeatbar = true;
        p.dronebeatlen = 3;
        // 0.3f has no exact binary form and the round trip is compared for equality, so the
        // written text needs enough digits to give back the same float.
        p.drone_volume = 0.3f;
        p.usecountindrone = true;
        p.usemaindroneforcountin = false;
        p.sustaincountindrone = true;
        p.dronecountinbeatlen = 2;
        p.overrideDuration = true;
        p.useOverallTimeLimit = true;
        p.overallTimeLimit = 95.5;
        p.overallBarLimit = 33;
        p.usetimelimit = true;
        p.timelimit = 42.0;
        p.minTempoLimit = 40.0;
        p.maxTempoLimit = 208.0;
        p.stop_on_tempo_limit = true;
        p.bar_silence_enabled = true;
        p.bar_silence_mode = 2;
        p.bar_silence_audible_bars = 4;
        p.bar_silence_silent_bars = 3;
        p.bar_silence_audible_bars_min = 2;
        p.bar_silence_silent_bars_min = 0;
        p.random_beat_silence = true;
        p.random_beat_silence_ratio = 0.125f;
        p.never_silence_downbeat = true;
        p.gradual_beat_silence = true;
        p.gradual_beat_silence_target_ratio = 0.7f;
        p.gradual_beat_silence_speed = 0.2f;
        p.usevoice = true;
        p.beat_volume = 0.9f;
        p.voice_volume = 0.1f;
        p.usePolybeat = true;
        p.usePolysubdiv = true;
        p.poly_beat_mix = 0.25f;
        p.poly_subdiv_mix = 0.8f;
        p.poly_beat_mixmod = 2;
        p.poly_subdiv_mixmod = 1;

        // The copy brings the length 9 along; with start 20 and end 30 the update below makes it
        // 11. Its start lies beyond the first entry's end at 13, so it isn't moved.
        auto second = unusualTempo();
        second.transition_start = 20;
        second.transition_end_beat = 30;
        second.tempo_style = 1;
        p.tempoMap = { unusualTempo(), second };
        p.meterMap = { unusualMeter(), MetronomeMeterMapInfo (203, 216) };
        // Three entries against two in the meter map, so lists that were swapped or merged on the
        // way would differ in size.
        p.polyMeterMap = { MetronomeMeterMapInfo (202, 300), unusualMeter(), MetronomeMeterMapInfo (501, 505) };
        p.updateTempoMapBeats();
        return p;
    }

    // Reports each differing field by name and goes on after a failure. number, subNumber and
    // startBar are left out because they depend on the place in a group and aren't written with
    // the preset.
    void expectSameStoredFields (const MetronomePreset& a, const MetronomePreset& b)
    {
       #define ZV_SAME(field) EXPECT_EQ (a.field, b.field) << #field
        ZV_SAME (name); ZV_SAME (usetempo); ZV_SAME (issubset); ZV_SAME (usemetbeats); ZV_SAME (tempo_adjust_ratio);
        ZV_SAME (usedrone); ZV_SAME (sustaindrone); ZV_SAME (dronerepeatbar); ZV_SAME (dronebeatlen);
        ZV_SAME (drone_volume); ZV_SAME (usecountindrone); ZV_SAME (usemaindroneforcountin);
        ZV_SAME (sustaincountindrone); ZV_SAME (dronecountinbeatlen); ZV_SAME (overrideDuration);
        ZV_SAME (useOverallTimeLimit); ZV_SAME (overallTimeLimit); ZV_SAME (overallBarLimit); ZV_SAME (usetimelimit);
        ZV_SAME (timelimit); ZV_SAME (minTempoLimit); ZV_SAME (maxTempoLimit); ZV_SAME (stop_on_tempo_limit);
        ZV_SAME (bar_silence_enabled); ZV_SAME (bar_silence_mode); ZV_SAME (bar_silence_audible_bars);
        ZV_SAME (bar_silence_silent_bars); ZV_SAME (bar_silence_audible_bars_min);
        ZV_SAME (bar_silence_silent_bars_min); ZV_SAME (random_beat_silence); ZV_SAME (random_beat_silence_ratio);
        ZV_SAME (never_silence_downbeat); ZV_SAME (gradual_beat_silence); ZV_SAME (gradual_beat_silence_target_ratio);
        ZV_SAME (gradual_beat_silence_speed); ZV_SAME (usevoice); ZV_SAME (beat_volume); ZV_SAME (voice_volume);
        ZV_SAME (usePolybeat); ZV_SAME (usePolysubdiv); ZV_SAME (poly_beat_mix); ZV_SAME (poly_subdiv_mix);
        ZV_SAME (poly_beat_mixmod); ZV_SAME (poly_subdiv_mixmod); ZV_SAME (tempoMap); ZV_SAME (meterMap);
        // The totals aren't attributes of the preset; equal values here mean that reading has
        // worked them out again from the maps.
        ZV_SAME (polyMeterMap); ZV_SAME (totalBars); ZV_SAME (totalBeats); ZV_SAME (totalDuration);
        ZV_SAME (drone.getName()); ZV_SAME (countInDrone.getName());
       #undef ZV_SAME
    }
} // namespace

//==============================================================================
TEST (MetronomeRecordXml, attributesAndChildrenInTheirOrder)
{
    // The tag is an argument because the same record type serves both the meter list and the poly
    // list.
    auto meter = unusualMeter().writeToXml ("MetroPolyMeterMapInfo");
    EXPECT_EQ (meter->getTagName(), "MetroPolyMeterMapInfo");
    EXPECT_EQ (attributeNames (*meter).joinIntoString (","),
               "meter,subdiv,beatmask,voicemask,accentmask,beatmask64,voicemask64,accentmask64,voiceaccentmask,"
               "barcount,beatsonly,topcount,notebase,beatscale,bardur");
    EXPECT_EQ (childTags (*meter).joinIntoString (","), "VoiceElements");
    EXPECT_EQ (childTags (*meter->getChildByName ("VoiceElements")).joinIntoString (","),
               "VoiceElem,VoiceElem,VoiceElem,VoiceElem");
    // The low half of maskA is 0x89ABCDEF, 2309737967 unsigned; less 4294967296 that is
    // -1985229329. The upper half survives only in beatmask64, so both attributes have to be
    // written.
    EXPECT_EQ (meter->getStringAttribute ("beatmask"), "-1985229329");            // low 32 bits, signed
    EXPECT_EQ (meter->getStringAttribute ("beatmask64"), "9305357566071262703");  // unsigned decimal
    EXPECT_EQ (meter->getStringAttribute ("beatsonly"), "1");
    EXPECT_EQ (meter->getStringAttribute ("beatscale"), "0.5");

    auto tempo = unusualTempo().writeToXml();
    EXPECT_EQ (attributeNames (*tempo).joinIntoString (","),
               "tempo,starting_tempo,tempo_adj,tempo_style,transition,transition_anchor,transition_len,"
               "transition_start,transition_end_bar,transition_end_beat");
    EXPECT_EQ (tempo->getNumChildElements(), 0);

    auto countIn = unusualCountIn().writeToXml();
    EXPECT_EQ (attributeNames (*countIn).joinIntoString (","),
               "meter,subdiv,beatmask,voicemask,beatmask64,voicemask64,voiceaccentmask,accentmask,barcount,"
               "beatcount,eighthcount,unit,use_subdiv,sampleset_name,word_sampleset_name,allow_accent,"
               "use_barcount,force_beat_quarter");
    // Unlike the meter record, the count-in has no accentmask64. Writing just the low half here,
    // as the meter record does under the same name, would lose the upper 32 bits.
    EXPECT_EQ (countIn->getStringAttribute ("accentmask"), "17361641477348724495");   // the whole 64-bit mask
    EXPECT_EQ (childTags (*countIn).joinIntoString (","), "VoiceElements");

    auto preset = unusualPreset().writeToXml();
    EXPECT_EQ (attributeNames (*preset).joinIntoString (","),
               "usetempo,issubset,name,tempo_adjust_ratio,transition,transition_anchor,transition_len,tempo_adj,"
               "tempo,starting_tempo,meter,subdiv,beatmask,accentmask,barcount,usevoice,usemetbeats,usedrone,"
               "sustaindrone,dronerepeatbar,dronebeatlen,drone_volume,beat_volume,voice_volume,poly_beat_mix,"
               "poly_subdiv_mix,poly_beat_mixmod,poly_subdiv_mixmod,usePolybeat,usePolysubdiv,usecountindrone,"
               "usemaindroneforcountin,sustaincountindrone,dronecountinbeatlen,timelimit,usetimelimit,"
               "overrideDuration,useOverallTimeLimit,overallTimeLimit,overallBarLimit,minTempoLimit,"
               "maxTempoLimit,stop_on_tempo_limit,bar_silence_enabled,bar_silence_mode,bar_silence_audible_bars,"
               "bar_silence_silent_bars,bar_silence_audible_bars_min,bar_silence_silent_bars_min,"
               "random_beat_silence,random_beat_silence_ratio,never_silence_downbeat,gradual_beat_silence,"
               "gradual_beat_silence_target_ratio,gradual_beat_silence_speed");
    EXPECT_EQ (childTags (*preset).joinIntoString (","),
               "DroneSequencePreset,DroneSequencePreset,MetroTempoMapInfo,MetroTempoMapInfo,MetroMeterMapInfo,"
               "MetroMeterMapInfo,MetroPolyMeterMapInfo,MetroPolyMeterMapInfo,MetroPolyMeterMapInfo");
    // Both drones share one tag, so the name is what tells them apart on reading.
    EXPECT_EQ (preset->getChildElement (1)->getStringAttribute ("name"), "countin");

    MetronomePresetGroup group;
    group.randomSampleSets = { "Digital", "Wood" };
    group.appendPreset (MetronomePreset());
    group.appendPreset (MetronomePreset (301, 105));
    auto g = group.writeToXml();
    // rangeStart and rangeEnd are not among the attributes, so a range isn't stored with the
    // group.
    EXPECT_EQ (attributeNames (*g).joinIntoString (","),
               "name,do_countin,countin_type,metro_countin_level,loop_presets,eighth_equals_eighth,"
               "accent_allowed,samplesetName,subdiv_beat_sound,secondary_accent_primary,drone_enabled,"
               "random_sound,random_sound_everybar,random_sound_in_order,poly_random_sound,polySamplesetName,"
               "metro_use_count,metro_count_unit,metro_count_only,metro_count_level");
    EXPECT_EQ (childTags (*g).joinIntoString (","), "RandomSamplesets,MetroPreset,MetroPreset,MetroCountIn");
    EXPECT_EQ (g->getChildElement (0)->getChildElement (1)->getStringAttribute ("name"), "Wood");
    EXPECT_EQ (g->getChildElement (0)->getChildElement (1)->getTagName(), "SampleSet");
}

TEST (MetronomeRecordXml, everyFieldSurvivesARoundTrip)
{
    const auto meter = unusualMeter();
    // Starts with codes other than those written, so a meter or subdiv that the reader skips can't
    // match by luck.
    MetronomeMeterMapInfo meterBack (1, 2);
    ASSERT_TRUE (meterBack.readFromXml (*meter.writeToXml ("MetroMeterMapInfo"), "MetroMeterMapInfo"));
    EXPECT_EQ (meterBack, meter);

    const auto tempo = unusualTempo();
    MetronomeTempoMapInfo tempoBack;
    ASSERT_TRUE (tempoBack.readFromXml (*tempo.writeToXml()));
    EXPECT_EQ (tempoBack, tempo);

    const auto countIn = unusualCountIn();
    MetronomeCountIn countInBack;
    ASSERT_TRUE (countInBack.readFromXml (*countIn.writeToXml()));
    EXPECT_EQ (countInBack, countIn);

    const auto preset = unusualPreset();
    MetronomePreset presetBack;
    ASSERT_TRUE (presetBack.readFromXml (*preset.writeToXml()));
    expectSameStoredFields (presetBack, preset);

    MetronomePresetGroup group;
    group.name = juce::String (juce::CharPointer_UTF8 ("\xe7\xbb\x83\xe4\xb9\xa0 Etudes"));
    group.countIn = countIn;
    group.do_countin = true;
    group.countin_type = 4;
    group.metro_countin_level = -12.5f;
    group.metro_use_count = true;
    group.metro_count_unit = 2;
    group.metro_count_only = true;
    group.metro_count_level = -95.0f;
    group.loop_presets = false;
    group.eighth_equals_eighth = false;
    group.accent_allowed = false;
    group.samplesetName = "Digital";
    group.polySamplesetName = "Wood";
    group.randomSampleSets = { "A", "B", "C" };
    group.random_sound = true;
    group.random_sound_everybar = true;
    group.random_sound_in_order = true;
    group.poly_random_sound = true;
    group.subdiv_beat_sound = true;
    group.secondary_accent_primary = true;
    group.drone_enabled = false;
    group.appendPreset (preset);
    group.appendPreset (MetronomePreset (103, 102));

    MetronomePresetGroup groupBack;
    ASSERT_TRUE (groupBack.readFromXml (*group.writeToXml()));
    // Equal text covers everything that is written, but a field the writer left out would be
    // missing from both sides. Comparing values directly, as below, closes that gap for the fields
    // named.
    EXPECT_EQ (text (groupBack), text (group));
    EXPECT_EQ (groupBack.name, group.name);
    EXPECT_EQ (groupBack.countIn, countIn);
    EXPECT_EQ (groupBack.randomSampleSets, group.randomSampleSets);
    EXPECT_EQ (groupBack.metro_count_level, -95.0f);
    EXPECT_FALSE (groupBack.drone_enabled);
    ASSERT_EQ (groupBack.getNumPresets(), 2);
    expectSameStoredFields (groupBack.getPreset (0), preset);
    EXPECT_EQ (groupBack.getPreset (1).meterMap[0].meter, 103);
    // The first preset is a subset at the head of the list and gets number 0, so this one is
    // number 1. Numbers and start bars aren't in the XML, and reading has to assign them again.
    EXPECT_EQ (groupBack.getPreset (1).number, group.getPreset (1).number);
    EXPECT_EQ (groupBack.getPreset (1).startBar, group.getPreset (1).startBar);
}

TEST (MetronomeRecordXml, wrongTagLeavesTheRecordUnchanged)
{
    // Carries attributes that the records know, so a reader that skipped the tag check would
    // change its record.
    const auto other = parse ("<Something meter=\"999\" tempo=\"1\" name=\"x\"/>");

    auto meter = unusualMeter();
    EXPECT_FALSE (meter.readFromXml (*other, "MetroMeterMapInfo"));
    EXPECT_EQ (meter, unusualMeter());
    // The element is complete, only written for the other list; the tag passed to the reader
    // decides.
    EXPECT_FALSE (meter.readFromXml (*meter.writeToXml ("MetroMeterMapInfo"), "MetroPolyMeterMapInfo"));

    auto tempo = unusualTempo();
    EXPECT_FALSE (tempo.readFromXml (*other));
    EXPECT_EQ (tempo, unusualTempo());

    auto countIn = unusualCountIn();
    EXPECT_FALSE (countIn.readFromXml (*other));
    EXPECT_EQ (countIn, unusualCountIn());

    auto preset = unusualPreset();
    EXPECT_FALSE (preset.readFromXml (*other));
    expectSameStoredFields (preset, unusualPreset());

    MetronomePresetGroup group;
    group.appendPreset (preset);
    const auto before = text (group);
    EXPECT_FALSE (group.readFromXml (*other));
    // A successful read replaces the preset list, so the tag must be checked before the list is
    // cleared. The unchanged text below shows that the preset is still there.
    EXPECT_FALSE (group.readFromXml (*preset.writeToXml()));
    EXPECT_EQ (text (group), before);
}

TEST (MetronomeRecordXml, readersKeepCurrentValuesForMissingAttributes)
{
    auto meter = unusualMeter();
    ASSERT_TRUE (meter.readFromXml (*parse ("<MetroMeterMapInfo/>"), "MetroMeterMapInfo"));
    EXPECT_EQ (meter, unusualMeter());   // without VoiceElements the voice list stays too

    auto countIn = unusualCountIn();
    ASSERT_TRUE (countIn.readFromXml (*parse ("<MetroCountIn beatcount=\"3\"/>")));
    auto expected = unusualCountIn();
    expected.beatcount = 3;
    EXPECT_EQ (countIn, expected);

    // An empty VoiceElements empties the list; other children are skipped, missing values read 0.
    ASSERT_TRUE (meter.readFromXml (*parse ("<MetroMeterMapInfo><VoiceElements/></MetroMeterMapInfo>"), "MetroMeterMapInfo"));
    EXPECT_TRUE (meter.voiceValues.empty());
    // Values are taken in document order: 5 first, then 0 for the VoiceElem without a value, with
    // the Other element left out between them.
    ASSERT_TRUE (meter.readFromXml (*parse ("<MetroMeterMapInfo><VoiceElements><VoiceElem value=\"5\"/><Other value=\"9\"/>"
                                            "<VoiceElem/></VoiceElements></MetroMeterMapInfo>"), "MetroMeterMapInfo"));
    EXPECT_EQ (meter.voiceValues, (std::vector<int> { 5, 0 }));
}

TEST (MetronomeRecordXml, maskAndCountRulesOnReading)
{
    // The reader compares against the tag it is given, so a short M will do. beatmask64 wins when
    // both attributes are there. A lone -2 fills the upper 32 bits with ones, while 2147483647 has
    // its sign bit clear and leaves them 0. Text that isn't a number reads as 0 and is raised to
    // 1, as 0 and -5 are.
    struct { const char* xml; std::int64_t beatmask; int topcount; } cases[] = {
        { "<M beatmask=\"-2\"/>", -2, 4 },                              // sign extended: only bit 0 clear
        { "<M beatmask=\"-2\" beatmask64=\"5\"/>", 5, 4 },
        { "<M beatmask64=\"0x8000000000000000\"/>", (std::int64_t) (1ull << 63), 4 },
        { "<M beatmask=\"2147483647\"/>", 2147483647, 4 },
        { "<M topcount=\"0\"/>", -1, 1 },
        { "<M topcount=\"-5\"/>", -1, 1 },
        { "<M topcount=\"junk\"/>", -1, 1 },
        { "<M topcount=\"9\"/>", -1, 9 }
    };

    for (auto c : cases)
    {
        MetronomeMeterMapInfo m (203, 104);
        ASSERT_TRUE (m.readFromXml (*parse (c.xml), "M"));
        EXPECT_EQ (m.beatmask, c.beatmask) << c.xml;
        EXPECT_EQ (m.topcount, c.topcount) << c.xml;
    }

    // A mask with neither attribute keeps all 64 bits (no sign extension of its own low half).
    MetronomeMeterMapInfo m (203, 104);
    // As a signed 32-bit number 0xF0000000 is negative. If the low half served as the fallback for
    // a missing attribute, the mask would come back as 0xFFFFFFFFF0000000.
    m.voicemask = (std::int64_t) 0x00000000F0000000ull;
    ASSERT_TRUE (m.readFromXml (*parse ("<M/>"), "M"));
    EXPECT_EQ (m.voicemask, (std::int64_t) 0x00000000F0000000ull);

    // A topcount below 1 is raised even when the attribute is missing.
    m.topcount = 0;
    ASSERT_TRUE (m.readFromXml (*parse ("<M/>"), "M"));
    EXPECT_EQ (m.topcount, 1);
}

TEST (MetronomeRecordXml, tempoStyleOfOldEntries)
{
    // Without tempo_style the transition code decides: 3 and 4 give style 2, while 1 or no code
    // gives style 1. An explicit tempo_style wins, as the last case shows with code 4 and style 1.
    struct { const char* xml; int style; } cases[] = {
        { "<MetroTempoMapInfo transition=\"4\"/>", 2 }, { "<MetroTempoMapInfo transition=\"3\"/>", 2 },
        { "<MetroTempoMapInfo transition=\"1\"/>", 1 }, { "<MetroTempoMapInfo/>", 1 },
        { "<MetroTempoMapInfo transition=\"4\" tempo_style=\"1\"/>", 1 }
    };
    for (auto c : cases)
    {
        MetronomeTempoMapInfo t;
        // 7 appears in no expected result, which shows that a missing tempo_style doesn't keep the
        // current value as other missing attributes do; the style is derived anew on each read.
        t.tempo_style = 7;
        ASSERT_TRUE (t.readFromXml (*parse (c.xml)));
        EXPECT_EQ (t.tempo_style, c.style) << c.xml;
    }
}
