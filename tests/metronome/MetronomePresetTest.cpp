/*
 * Exercises the beat, bar and tempo calculations of presets and the editing of preset groups on
 * objects built in code. Assigning to a map doesn't refresh anything derived from it, so the tests
 * change the maps and then call an update method before looking at the results. updateTotals
 * derives beats, bars and duration and hands the beat total to the drone as its loop length; the
 * tempo-map methods put transitions in sequence, and updateTransitionBeats works out one span from
 * the meter or a time limit. Groups renumber their presets as the list changes. Tests that look
 * inside a drone hold a WithRecordingDrones, whose setting is shared by the whole process.
 */
#include "audio/metronome/MetronomePresetGroup.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace QuorAudio;

namespace
{
    // A count of 0 is allowed and makes an entry that getBeatsPerBar passes over as long as
    // another entry has bars.
    MetronomeMeterMapInfo bars (int meter, int count)
    {
        MetronomeMeterMapInfo m (meter, 104);
        m.barcount = count;
        return m;
    }

    // Leaves transition_len alone, because the tempo-map methods derive it from the other two. The
    // end beat is inclusive: 0 to 7 is 8 beats long.
    MetronomeTempoMapInfo transitionOver (int start, int endBeat)
    {
        MetronomeTempoMapInfo t;
        t.transition = 1;
        t.transition_start = start;
        t.transition_end_beat = endBeat;
        return t;
    }

    // A drone model that shows what the preset asks of its drones.
    struct RecordingDrone
    {
        juce::String name;
        // The preset's beat total arrives here, which lets a test read the loop length.
        struct { double loop_length_beats = 0.0; } sequence;

        std::unique_ptr<juce::XmlElement> writeToXml() const
        {
            auto e = std::make_unique<juce::XmlElement> ("DroneSequencePreset");
            e->setAttribute ("name", name);
            e->setAttribute ("loop", sequence.loop_length_beats);
            return e;
        }

        // Checks the tag before touching anything, so a refused element leaves the name alone. The
        // loop length isn't read back, since the preset sets it from its totals.
        bool readFromXml (const juce::XmlElement& e)
        {
            if (! e.hasTagName ("DroneSequencePreset"))
                return false;
            name = e.getStringAttribute ("name", name);
            return true;
        }
    };

    struct WithRecordingDrones
    {
        // Has to be constructed before the presets of a test, so that their drones are made with
        // this model. Locals are destroyed in reverse order, so the factory is cleared only after
        // those presets are gone, and the next test doesn't inherit the model.
        WithRecordingDrones()  { MetronomeDrone::useModel<RecordingDrone>(); }
        ~WithRecordingDrones() { MetronomeDrone::setFactory ({}); }
    };
} // namespace

TEST (MetronomePreset, defaultsOfANewPreset)
{
    WithRecordingDrones drones;
    MetronomePreset p (203, 104);

    ASSERT_EQ (p.tempoMap.size(), 1u);
    EXPECT_EQ (p.tempoMap[0], MetronomeTempoMapInfo());
    EXPECT_EQ (p.tempoMap[0].tempo_style, 1);
    EXPECT_EQ (p.tempoMap[0].tempo, 0.0);

    for (auto* map : { &p.meterMap, &p.polyMeterMap })
    {
        ASSERT_EQ (map->size(), 1u);
        auto& m = map->front();
        EXPECT_EQ (m.meter, 203);
        EXPECT_EQ (m.subdiv, 104);
        EXPECT_EQ (m.barcount, 1);
        EXPECT_EQ (m.beatmask, -1);
        EXPECT_EQ (m.accentmask, 1);
        EXPECT_EQ (m.topcount, 4);
        EXPECT_EQ (m.bardur, 1.0);
    }

    EXPECT_EQ (p.totalBars, 1);
    EXPECT_EQ (p.totalBeats, 4);
    EXPECT_EQ (p.totalDuration, 1.0);
    ASSERT_NE (p.drone.as<RecordingDrone>(), nullptr);
    // The constructor already works out the totals, so the drone has the 4 beats of one bar
    // without an update call.
    EXPECT_EQ (p.drone.as<RecordingDrone>()->sequence.loop_length_beats, 4.0);
    EXPECT_EQ (p.countInDrone.getName(), "countin");
    EXPECT_EQ (p.drone.getName(), "");

    EXPECT_TRUE (p.usemetbeats);
    EXPECT_TRUE (p.usemaindroneforcountin);
    EXPECT_EQ (p.tempo_adjust_ratio, 1.0);
    EXPECT_EQ (p.overallTimeLimit, 60.0);
    EXPECT_EQ (p.overallBarLimit, 16);
    EXPECT_EQ (p.minTempoLimit, 1.0);
    EXPECT_EQ (p.maxTempoLimit, 10000.0);
    EXPECT_EQ (p.bar_silence_mode, 1);
    EXPECT_EQ (p.random_beat_silence_ratio, 0.5f);
    EXPECT_EQ (p.gradual_beat_silence_target_ratio, 0.95f);
    EXPECT_EQ (p.gradual_beat_silence_speed, 0.05f);
    EXPECT_EQ (p.poly_beat_mixmod, -1);
    EXPECT_EQ (p.poly_subdiv_mixmod, -1);

    MetronomePreset eighths (301, 105);
    EXPECT_EQ (eighths.totalBeats, 6);
    EXPECT_EQ (eighths.polyMeterMap[0].subdiv, 105);
}

TEST (MetronomePreset, totalsCountBeatsOnlyEntriesOnce)
{
    WithRecordingDrones drones;
    MetronomePreset p (203, 104);
    p.meterMap = { bars (203, 2) };

    MetronomeMeterMapInfo counted (203, 104);
    counted.beatsonly = true;
    counted.topcount = 5;
    counted.bardur = 1.25;
    p.meterMap.push_back (counted);
    // 2 bars of 4 beats plus the 5 beats of the second entry give 13, and 2 x 1.0 + 1.25 gives
    // 3.25. In a beats-only entry topcount takes the place of the meter's own beats.
    p.updateTotals();

    EXPECT_EQ (p.totalBeats, 13);
    EXPECT_EQ (p.totalBars, 3);
    EXPECT_EQ (p.totalDuration, 3.25);
    EXPECT_EQ (p.drone.as<RecordingDrone>()->sequence.loop_length_beats, 13.0);

    // The bar count of a beats-only entry doesn't multiply its beats or its length.
    p.meterMap[1].barcount = 4;
    p.updateTotals();
    EXPECT_EQ (p.totalBeats, 13);
    // Bars are still added in full, 2 + 4, even though beats and duration ignore the count.
    EXPECT_EQ (p.totalBars, 6);
    EXPECT_EQ (p.totalDuration, 3.25);
}

TEST (MetronomePreset, beatsPerBarTakesTheFirstEntryWithBars)
{
    MetronomePreset p;
    p.meterMap = { bars (301, 0), bars (203, 2) };
    // 301 has no bars and is passed over for the 4 beats of 203. If no entry has bars the first
    // one decides after all, and an empty map falls back to 4.
    EXPECT_EQ (p.getBeatsPerBar(), 4);

    p.meterMap = { bars (301, 0) };
    EXPECT_EQ (p.getBeatsPerBar(), 6);

    p.meterMap.clear();
    EXPECT_EQ (p.getBeatsPerBar(), 4);

    p.polyMeterMap = { bars (408, 0), bars (202, 1), bars (203, 1) };
    EXPECT_EQ (p.getPolyBeatsPerBar(), 3);
}

TEST (MetronomePreset, tempoMapTransitionsFollowOneAnother)
{
    MetronomePreset p;

    // The second transition asks for beat 5, but the first runs through beat 7. It is pushed to 8
    // and keeps its end, which leaves 9 - 8 + 1 = 2 beats.
    p.tempoMap = { transitionOver (0, 7), transitionOver (5, 9) };
    EXPECT_EQ (p.updateTempoMapBeats(), 2);
    EXPECT_EQ (p.tempoMap[0].transition_start, 0);
    EXPECT_EQ (p.tempoMap[0].transition_len, 8);
    EXPECT_EQ (p.tempoMap[1].transition_start, 8);
    EXPECT_EQ (p.tempoMap[1].transition_len, 2);

    // A transition that would start after its own end shrinks to nothing at that end.
    p.tempoMap = { transitionOver (0, 7), transitionOver (5, 6) };
    // The start would have to be 8, past the end beat 6. The end beat wins, so the start comes
    // back to 6.
    p.fixTempoMapBeats();
    EXPECT_EQ (p.tempoMap[1].transition_start, 6);
    EXPECT_EQ (p.tempoMap[1].transition_len, 0);

    // An immediate change sits at its end beat; the next transition starts after the latest end.
    MetronomeTempoMapInfo step;
    step.transition_start = 3;
    step.transition_end_beat = 12;
    p.tempoMap = { step, transitionOver (4, 20) };
    // The step moves from 3 to its end beat 12, which pushes the next start from 4 to 13 and
    // leaves 20 - 13 + 1 = 8 beats.
    p.fixTempoMapBeats();
    EXPECT_EQ (p.tempoMap[0].transition_start, 12);
    EXPECT_EQ (p.tempoMap[0].transition_len, 0);
    EXPECT_EQ (p.tempoMap[1].transition_start, 13);
    EXPECT_EQ (p.tempoMap[1].transition_len, 8);
}

TEST (MetronomePreset, transitionSpanFromTheMeterMap)
{
    MetronomePreset p (301, 105);
    p.meterMap[0].barcount = 4;
    // Here the end is set to the beat count itself, 4 x 6 = 24, and the length is 24 - 0 with no 1
    // added. That differs from fixTempoMapBeats, where the end beat belongs to the span.
    p.updateTransitionBeats();
    EXPECT_EQ (p.tempoMap[0].transition_start, 0);
    EXPECT_EQ (p.tempoMap[0].transition_end_beat, 24);
    EXPECT_EQ (p.tempoMap[0].transition_len, 24);
    EXPECT_EQ (p.totalBeats, 24);

    // The beat count comes from the first entry that has bars.
    p.meterMap = { bars (301, 0), bars (203, 2) };
    p.meterMap[0].barcount = 0;
    p.updateTransitionBeats();
    EXPECT_EQ (p.tempoMap[0].transition_end_beat, 0);   // M is the first entry: 0 bars x 4 beats

    // A relative entry gets the same span; the start and length set here are overwritten, not
    // used.
    p.tempoMap[0].tempo_style = 2;
    p.tempoMap[0].transition_start = 3;
    p.tempoMap[0].transition_len = 3;
    p.updateTransitionBeats();
    EXPECT_EQ (p.tempoMap[0].transition_start, 0);
    EXPECT_EQ (p.tempoMap[0].transition_end_beat, 0);
    EXPECT_EQ (p.tempoMap[0].transition_len, 0);
}

TEST (MetronomePreset, timeBasedTransitionCountsBarsAlongTheTempo)
{
    // Each bar is timed with the tempo at its start, which moves in a straight line over the time
    // limit. From 60 to 120 in 10 s the first bar takes 4 x 60 / 60 = 4.0 s; the second starts at
    // 60 + 60 x 4 / 10 = 84 and takes 240 / 84 = 2.86 s. Counting stops once the sum reaches the
    // limit, so at a steady 60 a limit of 10 s needs a third bar and 12 s needs no fourth.
    struct { double from, to, seconds; int bars; } cases[] = {
        { 60.0, 120.0, 10.0, 4 },    // bars of 4.0, 2.86, 2.37 and 2.08 s: the fourth passes 10 s
        { 60.0, 60.0, 10.0, 3 },
        { 60.0, 60.0, 12.0, 3 },     // exactly three bars fill the time
        { 120.0, 120.0, 0.0, 0 },
        { 120.0, 120.0, -5.0, 0 }
    };

    for (auto c : cases)
    {
        MetronomePreset p (203, 104);
        p.usetimelimit = true;
        p.timelimit = c.seconds;
        p.tempoMap[0].starting_tempo = c.from;
        p.tempoMap[0].tempo = c.to;
        p.updateTransitionBeats();

        SCOPED_TRACE (c.seconds);
        // With usetimelimit on, the result is stored as the bar count of the first meter entry,
        // and the span and totals follow from it.
        EXPECT_EQ (p.meterMap[0].barcount, c.bars);
        EXPECT_EQ (p.tempoMap[0].transition_start, 0);
        EXPECT_EQ (p.tempoMap[0].transition_end_beat, 4 * c.bars);
        EXPECT_EQ (p.tempoMap[0].transition_len, 4 * c.bars);
        EXPECT_EQ (p.totalBeats, 4 * c.bars);
    }
}

TEST (MetronomePreset, hostileTimeLimitsAndTemposEndQuickly)
{
    // From 120 to -500 the first bar takes 2 s, and by then the tempo is 120 - 620 x 2 / 10 = -4.
    // The result is 0 bars, not the one already passed. At 1.0e-300 a single bar lasts about
    // 2.4e302 s, longer than the limit, so one is enough.
    struct { double from, to, seconds; int bars; } cases[] = {
        { 0.0, 120.0, 10.0, 0 },                       // no tempo to start from
        { -60.0, 120.0, 10.0, 0 },
        { 120.0, -500.0, 10.0, 0 },                    // the path falls through 0
        { 120.0, 120.0, 1.0e300, MetronomePreset::maxTransitionBars },
        { 1.0e-300, 1.0e-300, 1.0e300, 1 },            // one endless bar
        { std::numeric_limits<double>::infinity(), 120.0, 10.0, 0 },
        { std::nan (""), 120.0, 10.0, 0 },
        { 120.0, 120.0, std::nan (""), 0 }
    };

    for (auto c : cases)
    {
        MetronomePreset p (203, 104);
        p.usetimelimit = true;
        p.timelimit = c.seconds;
        p.tempoMap[0].starting_tempo = c.from;
        p.tempoMap[0].tempo = c.to;

        // With 2 s bars a limit of 1.0e300 s can't be reached by counting, so maxTransitionBars
        // has to end the loop.
        const auto start = std::chrono::steady_clock::now();
        p.updateTransitionBeats();
        EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (1));

        SCOPED_TRACE (std::to_string (c.from) + " " + std::to_string (c.seconds));
        EXPECT_EQ (p.meterMap[0].barcount, c.bars);
        EXPECT_EQ (p.tempoMap[0].transition_len, 4 * c.bars);
        // The stored limits stay as they were.
        EXPECT_TRUE (p.timelimit == c.seconds || (std::isnan (p.timelimit) && std::isnan (c.seconds)));
    }
}

TEST (MetronomePreset, hugeCountsStayInRange)
{
    MetronomePreset p (203, 104);
    p.meterMap = { bars (215, std::numeric_limits<int>::max()), bars (203, std::numeric_limits<int>::max()) };
    // This refreshes the totals as well as the transitions; until now they were those of a one-bar
    // preset. Totals stop at the largest int, while the bar counts stay as set.
    p.updateTempoMapBeats();
    EXPECT_EQ (p.totalBeats, std::numeric_limits<int>::max());
    EXPECT_EQ (p.totalBars, std::numeric_limits<int>::max());
    EXPECT_EQ (p.meterMap[0].barcount, std::numeric_limits<int>::max());

    p.updateTransitionBeats();
    EXPECT_EQ (p.tempoMap[0].transition_end_beat, std::numeric_limits<int>::max());

    p.tempoMap = { transitionOver (0, std::numeric_limits<int>::max()), transitionOver (0, 5) };
    p.fixTempoMapBeats();
    // Beats 0 to the largest int are one more than an int can hold, so the length stays at the
    // maximum. No beat follows that end, and the second transition collapses onto its own end beat
    // 5.
    EXPECT_EQ (p.tempoMap[0].transition_len, std::numeric_limits<int>::max());
    EXPECT_EQ (p.tempoMap[1].transition_len, 0);
    EXPECT_EQ (p.tempoMap[1].transition_start, 5);
}

TEST (MetronomePreset, scaleTemposByStyle)
{
    MetronomePreset p;
    MetronomeTempoMapInfo absolute, relative;
    absolute.starting_tempo = 80.0;
    absolute.tempo = 100.0;
    relative.tempo_style = 2;
    relative.tempo_adj = -4.0;
    relative.tempo = 90.0;
    p.tempoMap = { absolute, relative };
    const auto totals = p.totalBeats;

    // Style 1 scales both tempos, 80 to 120 and 100 to 150. Style 2 scales only the adjustment, -4
    // to -6, and leaves its tempo of 90 alone.
    p.scaleTempos (1.5);
    EXPECT_EQ (p.tempoMap[0].starting_tempo, 120.0);
    EXPECT_EQ (p.tempoMap[0].tempo, 150.0);
    EXPECT_EQ (p.tempoMap[0].tempo_adj, 0.0);
    EXPECT_EQ (p.tempoMap[1].tempo_adj, -6.0);
    EXPECT_EQ (p.tempoMap[1].tempo, 90.0);
    EXPECT_EQ (p.totalBeats, totals);
}

//==============================================================================
TEST (MetronomePresetGroup, defaults)
{
    MetronomePresetGroup g;
    EXPECT_EQ (g.countin_type, 1);
    EXPECT_TRUE (g.loop_presets);
    EXPECT_TRUE (g.eighth_equals_eighth);
    EXPECT_TRUE (g.accent_allowed);
    EXPECT_TRUE (g.drone_enabled);
    EXPECT_EQ (g.rangeStart, -1);
    EXPECT_EQ (g.rangeEnd, -1);
    EXPECT_EQ (g.getNumPresets(), 0);
    EXPECT_EQ (g.defaultPreset.meterMap[0].meter, 203);
    EXPECT_EQ (g.defaultPreset.meterMap[0].subdiv, 104);

    const MetronomeCountIn c;
    EXPECT_EQ (g.countIn, c);
    EXPECT_EQ (c.beatcount, 4);
    EXPECT_EQ (c.eighthcount, 8);
    EXPECT_EQ (c.voicemask, -1);
    EXPECT_TRUE (c.allow_accent);
    EXPECT_EQ (c.sampleset_name, "Female");
    EXPECT_EQ (c.word_sampleset_name, "WordsFemale");
}

TEST (MetronomePresetGroup, numberingOfMainAndSubsetPresets)
{
    MetronomePresetGroup g;
    MetronomePreset a, b, c, d;
    a.name = "A";
    a.meterMap[0].barcount = 2;
    a.updateTotals();
    b.name = "B";
    b.issubset = true;
    c.name = "C";
    c.issubset = true;
    d.name = "D";
    d.meterMap[0].barcount = 3;
    d.updateTotals();

    for (auto* p : { &a, &b, &c, &d })
        g.appendPreset (*p);

    struct { int number, sub; double start; } expected[] = { { 1, 1, 1.0 }, { 1, 1, 1.0 }, { 1, 2, 1.0 }, { 2, 1, 3.0 } };
    // A main preset takes the next number and starts after the bars of the main presets before it.
    // A subset preset shares the number and start bar of its main preset and adds no bars, so D
    // starts at 1 + 2 = 3 although B and C have a bar each. The return value counts all four, not
    // the two numbers.
    ASSERT_EQ (g.updatePresetNumbering(), 4);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (g.getPreset (i).number, expected[i].number);
        EXPECT_EQ (g.getPreset (i).subNumber, expected[i].sub);
        EXPECT_EQ (g.getPreset (i).startBar, expected[i].start);
    }

    // A subset preset at the head of the list.
    MetronomePresetGroup h;
    h.appendPreset (b);
    h.appendPreset (a);
    h.appendPreset (d);
    // No main preset comes before this one, so it gets number 0 and A is still number 1.
    // appendPreset has numbered the list without a separate call.
    EXPECT_EQ (h.getPreset (0).number, 0);
    EXPECT_EQ (h.getPreset (0).startBar, 1.0);
    EXPECT_EQ (h.getPreset (1).number, 1);
    EXPECT_EQ (h.getPreset (2).startBar, 3.0);
}

TEST (MetronomePresetGroup, editingTheList)
{
    MetronomePresetGroup g;
    auto named = [] (const char* n, int barCount)
    {
        MetronomePreset p;
        p.name = n;
        p.meterMap[0].barcount = barCount;
        p.updateTotals();
        return p;
    };
    auto names = [&g]
    {
        juce::StringArray s;
        for (auto& p : g.presets)
            s.add (p.name);
        return s.joinIntoString (",");
    };

    // The return value is the place actually used: -1 lands at 0 in the empty list, and 5 is
    // brought back to 1, the end of a list of one.
    EXPECT_EQ (g.insertPreset (-1, named ("A", 1)), 0);
    EXPECT_EQ (g.insertPreset (5, named ("C", 1)), 1);
    EXPECT_EQ (g.insertPreset (1, named ("B", 2)), 1);
    EXPECT_EQ (names(), "A,B,C");
    EXPECT_EQ (g.getPreset (2).startBar, 4.0);

    // An index out of range gives a reference to defaultPreset itself, not a copy, so writing
    // through it would change the default.
    EXPECT_EQ (&g.getPreset (-1), &g.defaultPreset);
    EXPECT_EQ (&g.getPreset (3), &g.defaultPreset);

    EXPECT_FALSE (g.removePreset (3));
    EXPECT_FALSE (g.removePreset (-1));
    EXPECT_TRUE (g.removePreset (1));
    EXPECT_EQ (names(), "A,C");
    EXPECT_EQ (g.getPreset (1).startBar, 2.0);
    EXPECT_EQ (g.getPreset (1).number, 2);

    MetronomePresetGroup other;
    other.appendPreset (named ("D", 1));
    g.appendPresets (other);
    // Appending a group to itself must add the list as it stood before the call. Following the
    // growing end would never finish, and growth can move the elements being read.
    g.appendPresets (g);
    EXPECT_EQ (names(), "A,C,D,A,C,D");
    EXPECT_EQ (g.getPreset (5).number, 6);

    EXPECT_FALSE (g.anyPresetUsesTempo (-1));
    g.getPreset (4).usetempo = true;
    // The argument is a number of presets from the start, not an index: 4 covers presets 0 to 3
    // and misses the flag, 5 includes it. A negative or too large number covers the whole list.
    EXPECT_FALSE (g.anyPresetUsesTempo (0));
    EXPECT_FALSE (g.anyPresetUsesTempo (4));
    EXPECT_TRUE (g.anyPresetUsesTempo (5));
    EXPECT_TRUE (g.anyPresetUsesTempo (-1));
    EXPECT_TRUE (g.anyPresetUsesTempo (100));
}

TEST (MetronomePresetGroup, copiesAreDeep)
{
    WithRecordingDrones drones;
    MetronomePresetGroup g;
    g.appendPreset (MetronomePreset());
    g.getPreset (0).drone.setName ("pedal");

    auto copy = g;
    // Neither change may reach g, which needs the copied drone to have its own model instead of
    // sharing one.
    copy.getPreset (0).drone.setName ("changed");
    copy.getPreset (0).meterMap[0].barcount = 9;

    EXPECT_EQ (g.getPreset (0).drone.getName(), "pedal");
    EXPECT_EQ (g.getPreset (0).meterMap[0].barcount, 1);

    auto moved = std::move (copy);
    EXPECT_EQ (moved.getPreset (0).drone.getName(), "changed");
    ASSERT_NE (moved.getPreset (0).drone.as<RecordingDrone>(), nullptr);
}
