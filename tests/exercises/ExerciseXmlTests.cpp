#include "audio/metronome/MetronomePreset.h"
#include "audio/sound/exercises/DroneSequencePresetGroup.h"

#include <gtest/gtest.h>
#include "support/TestScratch.h"

using namespace QuorAudio;

namespace
{
    ScaleInfo majorScale()
    {
        ScaleInfo s;
        s.name = "Major";
        s.intervals = { 0, 200, 400, 500, 700, 900, 1100, 1200 };
        s.descIntervals = { 0, 100, 300, 500, 700, 800, 1000, 1200 };
        s.use_count = s.use_desc_count = 7;
        return s;
    }

    /** An exercise with every field away from its default and several notes at one position. */
    DroneSequencePreset richExercise()
    {
        DroneSequencePreset p;
        p.name = "Scales \xc3\xa0 la carte";
        auto& s = p.sequence;
        s.root_key = 3;
        s.auto_trans_mode = 2;
        s.auto_trans_value = -1;
        s.auto_trans_octlimit = 2;
        s.auto_trans_lock_key = true;
        s.auto_trans_ignore_fermata = true;
        s.auto_trans_every_bar = true;
        s.auto_trans_scale_name = "Dorian";
        s.auto_trans_scale = majorScale();
        s.auto_trans_ignore_when_off = true;
        s.auto_trans_countlimit = 5;
        s.auto_trans_repeat = 3;
        s.repeat_forever = false;
        s.repeat_count = 4;
        s.pos_mode = 0;

        SequenceNote n;
        n.note = 60.5f; n.lenBeat = 1.0 / 3.0; n.lenBar = 1;
        n.velocity = 0.7f; n.midVelocity = 0.3f; n.endVelocity = 0.1f;
        s.notes.emplace (SequencePosition { 1, 0.5 }, n);
        n.note = 64.0f; n.muted = true;
        s.notes.emplace (SequencePosition { 1, 0.5 }, n);
        n.note = 48.0f; n.muted = false; n.fermata = true;
        s.notes.emplace (SequencePosition { 1, 0.5 }, n);
        n.note = -1.0f; n.fermata = false;
        s.notes.emplace (SequencePosition { 0, 0.0 }, n);
        s.key_changes[{ 0, 0.0 }] = KeyChange { 3, false, true, 2 };
        s.key_changes[{ 2, 1.25 }] = KeyChange { 10, true, false, 0 };
        s.dynamics[{ 0, 2.0 }] = DynamicChange { 0.25f, 0.75f, 3.5 };

        p.root_key = 5; p.root_octave = 3; p.octaves = -2; p.range_interval = 4;
        p.start_degree = 2; p.incr_degree = -1; p.incr_octlimit = 2;
        p.note_length_id = 3; p.NoteLengthList = { 2, 170, 304 };
        p.first_note_length_id = 1; p.last_note_length_id = 0;
        p.end_rest_beats = 2.5f; p.pad_rests_bar = false; p.repeat_note = 2;
        p.double_len_tonic = true; p.return_to_root = true; p.pattern_id = 3;
        p.galamian_turnaround = true; p.scale_name = "Harmonic Minor"; p.scale = majorScale();
        p.scale.name = "Harmonic Minor";
        p.override_interval = 7; p.ensure_last = true; p.use_harmonic_series = true;
        p.HarmonicSeriesList = { 0, 3, 7 }; p.brass_family = 2; p.brass_inst = 4;
        p.HarmonicSeriesStartKeys = { 46, 41 }; p.harmonic_intermediate = false;
        p.enable_drones = true; p.drone_main_level = -6.5f; p.DroneIntervalList = { 0, 7 };
        p.manual_mode = true; p.default_tempo = 92.5; p.allow_met = true;
        return p;
    }

    template <class Map>
    auto entries (const Map& m)
    {
        std::vector<std::pair<SequencePosition, typename Map::mapped_type>> out (m.begin(), m.end());
        return out;
    }

    void expectSameExercise (const DroneSequencePreset& a, const DroneSequencePreset& b)
    {
        EXPECT_EQ (a.name, b.name);
        const auto& s = a.sequence;
        const auto& t = b.sequence;
        EXPECT_EQ (entries (s.notes), entries (t.notes));
        EXPECT_EQ (entries (s.key_changes), entries (t.key_changes));
        EXPECT_EQ (entries (s.dynamics), entries (t.dynamics));
        EXPECT_EQ (std::tie (s.root_key, s.auto_trans_mode, s.auto_trans_value, s.auto_trans_octlimit, s.auto_trans_lock_key,
                             s.auto_trans_ignore_fermata, s.auto_trans_every_bar, s.auto_trans_ignore_when_off,
                             s.auto_trans_countlimit, s.auto_trans_repeat, s.repeat_forever, s.repeat_count, s.pos_mode),
                   std::tie (t.root_key, t.auto_trans_mode, t.auto_trans_value, t.auto_trans_octlimit, t.auto_trans_lock_key,
                             t.auto_trans_ignore_fermata, t.auto_trans_every_bar, t.auto_trans_ignore_when_off,
                             t.auto_trans_countlimit, t.auto_trans_repeat, t.repeat_forever, t.repeat_count, t.pos_mode));
        EXPECT_EQ (s.auto_trans_scale_name, t.auto_trans_scale_name);
        EXPECT_EQ (s.auto_trans_scale.intervals, t.auto_trans_scale.intervals);
        EXPECT_EQ (std::tie (a.root_key, a.root_octave, a.octaves, a.range_interval, a.start_degree, a.incr_degree,
                             a.incr_octlimit, a.note_length_id, a.NoteLengthList, a.first_note_length_id,
                             a.last_note_length_id, a.end_rest_beats, a.pad_rests_bar, a.repeat_note,
                             a.double_len_tonic, a.return_to_root, a.pattern_id, a.galamian_turnaround,
                             a.override_interval, a.ensure_last, a.use_harmonic_series, a.HarmonicSeriesList,
                             a.brass_family, a.brass_inst, a.HarmonicSeriesStartKeys, a.harmonic_intermediate,
                             a.enable_drones, a.drone_main_level, a.DroneIntervalList, a.manual_mode,
                             a.default_tempo, a.allow_met),
                   std::tie (b.root_key, b.root_octave, b.octaves, b.range_interval, b.start_degree, b.incr_degree,
                             b.incr_octlimit, b.note_length_id, b.NoteLengthList, b.first_note_length_id,
                             b.last_note_length_id, b.end_rest_beats, b.pad_rests_bar, b.repeat_note,
                             b.double_len_tonic, b.return_to_root, b.pattern_id, b.galamian_turnaround,
                             b.override_interval, b.ensure_last, b.use_harmonic_series, b.HarmonicSeriesList,
                             b.brass_family, b.brass_inst, b.HarmonicSeriesStartKeys, b.harmonic_intermediate,
                             b.enable_drones, b.drone_main_level, b.DroneIntervalList, b.manual_mode,
                             b.default_tempo, b.allow_met));
        EXPECT_EQ (a.scale_name, b.scale_name);
        EXPECT_EQ (a.scale.name, b.scale.name);
        EXPECT_EQ (a.scale.descIntervals, b.scale.descIntervals);
    }
}

TEST (ExerciseXml, ExerciseRoundTripsThroughAFile)
{
    const auto original = richExercise();
    const juce::File file = zvtest::testScratch().getChildFile ("round trip.zvtex");
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (original.writeToXml()->writeTo (file));

    DroneSequencePreset back;
    ASSERT_TRUE (back.readFromXmlString (file.loadFileAsString()));
    expectSameExercise (original, back);
    EXPECT_FALSE (back.modified);
}

TEST (ExerciseXml, ElementLayout)
{
    const auto xml = richExercise().writeToXml();
    ASSERT_EQ (xml->getTagName(), "DroneSequencePreset");

    juce::StringArray children;
    for (auto* c : xml->getChildIterator())
        children.addIfNotAlreadyThere (c->getTagName());
    EXPECT_EQ (children.joinIntoString (","), "Scale,AutoScale,Note,Key,Dynamic");

    auto* autoScale = xml->getChildByName ("AutoScale");
    juce::StringArray lists;
    for (auto* c : autoScale->getChildIterator())
        lists.add (c->getTagName());
    EXPECT_EQ (lists.joinIntoString (","), "NoteLengthList,HarmonicSeriesList,HarmonicSeriesStartKeys,DroneIntervalList,Scale");
    EXPECT_EQ (autoScale->getChildByName ("NoteLengthList")->getChildElement (1)->getStringAttribute ("val"), "170");
    EXPECT_EQ (autoScale->getStringAttribute ("double_len_tonic"), "1");
    EXPECT_EQ (autoScale->getStringAttribute ("drone_main_level"), "-6.5");
    EXPECT_EQ (xml->getStringAttribute ("default_tempo"), "92.5");

    // Not stored: the edit flag, the loop length and the run-time step.
    EXPECT_FALSE (xml->hasAttribute ("modified"));
    EXPECT_FALSE (xml->hasAttribute ("loop_length_beats"));
    EXPECT_FALSE (xml->hasAttribute ("transpose_step"));

    // Empty lists are left out.
    const auto plain = DroneSequencePreset().writeToXml();
    EXPECT_EQ (plain->getChildByName ("AutoScale")->getNumChildElements(), 1);
}

TEST (ExerciseXml, ReaderRules)
{
    // Without "AutoScale" the settings and lists stay; notes are always replaced.
    auto p = richExercise();
    ASSERT_TRUE (p.readFromXmlString (R"(<DroneSequencePreset name="x" repeat_count="0">
                                           <Note posBar="2" note="62"/>
                                           <Key posBar="0" key="4"/><Key posBar="0" key="9"/>
                                           <Dynamic posBar="1" value="0.5"/>
                                           <Foo/>
                                         </DroneSequencePreset>)"));
    EXPECT_EQ (p.name, "x");
    EXPECT_EQ (p.sequence.repeat_count, 1);
    EXPECT_EQ (p.pattern_id, 3);
    EXPECT_EQ (p.NoteLengthList, (std::vector<int> { 2, 170, 304 }));
    EXPECT_EQ (p.sequence.auto_trans_mode, 2);   // missing attributes keep their values
    ASSERT_EQ (p.sequence.notes.size(), 1u);
    const auto& [pos, note] = *p.sequence.notes.begin();
    EXPECT_EQ (pos, (SequencePosition { 2, 0.0 }));
    EXPECT_EQ (note.velocity, -1.0f);
    EXPECT_EQ (note.lenBeat, 0.0);
    ASSERT_EQ (p.sequence.key_changes.size(), 1u);
    EXPECT_EQ (p.sequence.key_changes.begin()->second.key, 4);     // the first of two at one position
    ASSERT_EQ (p.sequence.dynamics.size(), 1u);
    EXPECT_EQ (p.sequence.dynamics.begin()->second.endvalue, 0.5f); // no end value: holds its level

    // "AutoScale": range_interval defaults to 0, two flags read as integers, lists are replaced.
    ASSERT_TRUE (p.readFromXmlString (R"(<DroneSequencePreset><AutoScale double_len_tonic="true" return_to_root="2"
                                           ensure_last="yes">
                                           <DroneIntervalList><drone val="12"/><drone/><drone val="-5"/></DroneIntervalList>
                                         </AutoScale></DroneSequencePreset>)"));
    EXPECT_EQ (p.range_interval, 0);
    EXPECT_FALSE (p.double_len_tonic);
    EXPECT_TRUE (p.return_to_root);
    EXPECT_TRUE (p.ensure_last);
    EXPECT_EQ (p.DroneIntervalList, (std::vector<int> { 12, -5 }));
    EXPECT_TRUE (p.NoteLengthList.empty());
    EXPECT_EQ (p.pattern_id, 3);

    // A wrong tag or text that is not XML changes nothing.
    const auto before = p.writeToXml()->toString();
    EXPECT_FALSE (p.readFromXmlString ("<DroneSequencePresetGroup/>"));
    EXPECT_FALSE (p.readFromXmlString ("not xml <"));
    EXPECT_EQ (p.writeToXml()->toString(), before);
}

TEST (ExerciseXml, CollectionRoundTripAndSkippedChildren)
{
    DroneSequencePresetGroup g;
    g.name = "Warm-ups";
    g._id = "id-1"; g._collid = "coll"; g._ownerid = "owner"; g._ownername = "Ana";
    g._timestamp = 18446744073709551615ull;
    g.current_preset = 1;
    g.addPreset (richExercise());
    DroneSequencePreset second;
    second.name = "second";
    g.addPreset (second);

    auto xml = g.writeToXml();
    EXPECT_EQ (xml->getStringAttribute ("_timestamp"), "18446744073709551615");
    xml->insertChildElement (new juce::XmlElement ("Foo"), 1);

    DroneSequencePresetGroup back;
    ASSERT_TRUE (back.readFromXmlString (xml->toString()));
    EXPECT_EQ (back.name, "Warm-ups");
    EXPECT_EQ (back._ownername, "Ana");
    EXPECT_EQ (back._timestamp, g._timestamp);
    EXPECT_EQ (back.current_preset, -1);
    ASSERT_EQ (back.getNumPresets(), 2);
    expectSameExercise (back.getPreset (0), g.getPreset (0));
    EXPECT_EQ (back.getPreset (1).name, "second");

    // A time stamp in C notation; a wrong tag leaves the collection as it was.
    ASSERT_TRUE (back.readFromXmlString (R"(<DroneSequencePresetGroup _timestamp="0x10"/>)"));
    EXPECT_EQ (back._timestamp, 16u);
    EXPECT_EQ (back.name, "Warm-ups");
    EXPECT_EQ (back.getNumPresets(), 0);
    EXPECT_FALSE (back.readFromXmlString (R"(<DroneSequencePreset name="y"/>)"));
    EXPECT_EQ (back.name, "Warm-ups");
}

TEST (ExerciseXml, MetronomePresetsCarryTheExercise)
{
    MetronomeDrone::useModel<DroneSequencePreset>();

    MetronomePreset preset;
    ASSERT_NE (preset.drone.as<DroneSequencePreset>(), nullptr);
    *preset.drone.as<DroneSequencePreset>() = richExercise();

    MetronomePreset back;
    ASSERT_TRUE (back.readFromXml (*preset.writeToXml()));
    ASSERT_NE (back.drone.as<DroneSequencePreset>(), nullptr);
    expectSameExercise (*back.drone.as<DroneSequencePreset>(), richExercise());
    EXPECT_EQ (back.countInDrone.getName(), "countin");

    MetronomeDrone::setFactory ({});
}

TEST (ExerciseXml, ALargeGeneratedExerciseWritesAndReadsBack)
{
    // Eight octaves with a moving start, each note repeated, over several transposed passes:
    // about a hundred thousand notes, which must be written as quickly as they are read.
    DroneSequencePreset p;
    p.scale = majorScale();
    p.octaves = 8;
    p.incr_degree = 1;
    p.incr_octlimit = 8;
    p.repeat_note = 4;
    p.sequence.auto_trans_mode = 1;
    p.sequence.auto_trans_repeat = 4;
    p.generateScaleExercise (false, -1);
    ASSERT_GT (p.sequence.notes.size(), 100000u);

    const auto xml = p.writeToXml();
    ASSERT_EQ (xml->getNumChildElements(), (int) (2 + p.sequence.notes.size() + p.sequence.key_changes.size()));
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "Scale");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "AutoScale");

    DroneSequencePreset back;
    ASSERT_TRUE (back.readFromXml (*xml));
    EXPECT_EQ (entries (back.sequence.notes), entries (p.sequence.notes));
    EXPECT_EQ (entries (back.sequence.key_changes), entries (p.sequence.key_changes));
}

// Keys are pitch classes: a file's key outside 0-11 is read as its pitch class, so nothing
// that plays it later has to bring it into range.
TEST (ExerciseXml, KeysAreReadAsPitchClasses)
{
    const juce::String text =
        "<DroneSequencePreset name=\"k\" root_key=\"-2147483648\">"
        "<AutoScale root_key=\"14\"/>"
        "<Key posBar=\"0\" posBeat=\"0\" key=\"-2147483648\"/>"
        "<Key posBar=\"1\" posBeat=\"0\" key=\"2147483647\"/>"
        "<Key posBar=\"2\" posBeat=\"0\" key=\"-1\"/>"
        "<Key posBar=\"3\" posBeat=\"0\" key=\"7\"/>"
        "</DroneSequencePreset>";
    DroneSequencePreset p;
    ASSERT_TRUE (p.readFromXmlString (text));
    EXPECT_EQ (p.sequence.root_key, 4);
    EXPECT_EQ (p.root_key, 2);
    std::vector<int> keys;
    for (const auto& [position, change] : p.sequence.key_changes)
        keys.push_back (change.key);
    EXPECT_EQ (keys, (std::vector<int> { 4, 7, 11, 7 }));
}
