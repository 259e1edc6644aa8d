/*
 * Exercises the editing of preset groups in memory: lookup, selection, insertion, removal,
 * swapping and the choice of free names. Looking up the current group also repairs state: an empty
 * list is refilled with a default group and a selected index out of range is set to 0. Setters
 * instead ignore an invalid index, and removal leaves the selection alone. The order of calls
 * therefore matters, as a lookup can change what the following lines see.
 */
#include "app/ZVConfig.h"

#include <gtest/gtest.h>

namespace
{
    // Clears the default group first, so the list holds exactly the given names. The new groups
    // have no presets.
    void setNames (ZVConfig& c, std::initializer_list<const char*> names)
    {
        c.metronomeGroups.clear();
        for (auto* n : names)
        {
            c.metronomeGroups.emplace_back();
            c.metronomeGroups.back().name = n;
        }
    }

    std::string names (const ZVConfig& c)
    {
        std::string s;
        for (const auto& g : c.metronomeGroups)
            s += (s.empty() ? "" : ",") + g.name.toStdString();
        return s;
    }
}

TEST (PresetGroups, LookupsFallBackToTheFirstGroup)
{
    ZVConfig c;
    EXPECT_EQ (c.getCurrentMetronomePresetGroup().name, "Default");
    EXPECT_EQ (c.getCurrentMetronomePresetGroup().presets.size(), 8u);

    setNames (c, { "A", "B", "C" });
    EXPECT_EQ (c.getMetronomePresetGroup (2).name, "C");
    EXPECT_EQ (c.getMetronomePresetGroup (3).name, "A");
    EXPECT_EQ (c.getMetronomePresetGroup (-1).name, "A");

    c.use_basic_met = true;
    // Comparing addresses shows that the basic group itself is returned, not a copy, and that the
    // index plays no part in this mode.
    EXPECT_EQ (&c.getMetronomePresetGroup (-1), &c.basicMetronomeGroup);
    EXPECT_EQ (&c.getCurrentMetronomePresetGroup(), &c.basicMetronomeGroup);
    c.use_basic_met = false;

    c.current_met_group = 5;
    EXPECT_EQ (c.getCurrentMetronomePresetGroup().name, "A");
    // The lookup did not just return "A", it also wrote the repaired index back.
    EXPECT_EQ (c.current_met_group, 0);

    c.setCurrentMetronomePresetGroup (2);
    EXPECT_EQ (c.current_met_group, 2);
    // With three groups, 3 and -1 are both invalid. The setter keeps the earlier 2 where a lookup
    // would fall back to 0.
    c.setCurrentMetronomePresetGroup (3);
    c.setCurrentMetronomePresetGroup (-1);
    EXPECT_EQ (c.current_met_group, 2);
}

TEST (PresetGroups, RemovingTheLastGroupRefillsOnNextLookup)
{
    ZVConfig c;
    EXPECT_FALSE (c.removeMetronomePresetGroup (1));
    EXPECT_FALSE (c.removeMetronomePresetGroup (-1));
    // The only group may be removed too. The list then stays empty until a lookup refills it.
    EXPECT_TRUE (c.removeMetronomePresetGroup (0));
    EXPECT_TRUE (c.metronomeGroups.empty());

    c.current_met_group = 3;
    EXPECT_EQ (c.getCurrentMetronomePresetGroup().name, "Default");
    EXPECT_EQ (c.metronomeGroups.size(), 1u);
    EXPECT_EQ (c.current_met_group, 0);
}

TEST (PresetGroups, InsertRemoveAndSwapKeepTheGroups)
{
    ZVConfig c;
    setNames (c, { "A", "B" });
    // Gives "B" content of its own, so the swap below has to move whole groups and not just names.
    c.metronomeGroups[1].appendPreset (QuorAudio::MetronomePreset (301, 400));
    c.metronomeGroups[1].do_countin = true;

    // Positions are clamped: 99 appends after "B", and -3 counts as 0, which puts "Neg" ahead of
    // "Start".
    c.insertMetronomePresetGroup (99)->name = "End";
    c.insertMetronomePresetGroup (0)->name = "Start";
    c.insertMetronomePresetGroup (-3)->name = "Neg";
    EXPECT_EQ (names (c), "Neg,Start,A,B,End");

    c.swapMetronomePresetGroups (3, 0);
    EXPECT_EQ (names (c), "B,Start,A,Neg,End");
    EXPECT_TRUE (c.metronomeGroups[0].do_countin);
    EXPECT_EQ (c.metronomeGroups[0].presets.size(), 1u);
    // Five groups end at index 4, so 5 is invalid and the swap does nothing.
    c.swapMetronomePresetGroups (0, 5);
    EXPECT_EQ (names (c), "B,Start,A,Neg,End");

    c.current_met_group = 4;
    EXPECT_TRUE (c.removeMetronomePresetGroup (1));
    EXPECT_EQ (names (c), "B,A,Neg,End");
    EXPECT_EQ (c.current_met_group, 4);   // not adjusted; the next lookup repairs it
}

TEST (PresetGroups, UniqueNames)
{
    ZVConfig c;
    setNames (c, { "Default", "Default (1)", "Scales (1)" });
    EXPECT_EQ (c.makeUniqueMetronomeGroupName ("Default"), "Default (2)");
    EXPECT_EQ (c.makeUniqueMetronomeGroupName ("Other"), "Other");
    // The suffix is added to the whole name. An existing "(1)" is not read as a counter and raised
    // to "(2)".
    EXPECT_EQ (c.makeUniqueMetronomeGroupName ("Scales (1)"), "Scales (1) (1)");
    EXPECT_EQ (c.makeUniqueMetronomeGroupName ("default"), "default");

    c.metronomeGroups.clear();
    EXPECT_EQ (c.makeUniqueMetronomeGroupName ("Default"), "Default");

    // Called for its side effect: the lookup fills the empty list with "Default", which makes that
    // name taken.
    c.getSequenceGroup (0);
    EXPECT_EQ (c.makeUniqueSequenceGroupName ("Default"), "Default (1)");
}

TEST (PresetGroups, ExerciseCollections)
{
    ZVConfig c;
    EXPECT_EQ (c.getCurrentSequenceGroup().name, "Default");
    ASSERT_EQ (c.sequenceGroups.size(), 1u);

    c.insertSequenceGroup (5)->name = "Intervals";
    EXPECT_EQ (c.getSequenceGroup (1).name, "Intervals");
    EXPECT_EQ (c.getSequenceGroup (-1).name, "Default");

    c.setCurrentSequenceGroup (-1);
    EXPECT_EQ (c.current_seq_group, 0);
    c.setCurrentSequenceGroup (1);
    EXPECT_EQ (c.current_seq_group, 1);

    auto* imported = c.getImportedExercisesGroup();
    EXPECT_EQ (imported->name, "Imported Exercises");
    EXPECT_EQ (c.sequenceGroups.size(), 3u);
    // The second call finds the group by then at index 2 instead of adding another.
    EXPECT_EQ (c.getImportedExercisesGroup(), &c.sequenceGroups[2]);
    EXPECT_EQ (c.sequenceGroups.size(), 3u);

    c.removeSequenceGroup (3);
    c.removeSequenceGroup (-1);
    EXPECT_EQ (c.sequenceGroups.size(), 3u);
    c.removeSequenceGroup (0);
    EXPECT_EQ (c.sequenceGroups[0].name, "Intervals");

    c.current_seq_group = 7;
    EXPECT_EQ (c.getCurrentSequenceGroup().name, "Intervals");
    EXPECT_EQ (c.current_seq_group, 0);
}
