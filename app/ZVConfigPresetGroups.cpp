#include "app/ZVConfig.h"

namespace
{
    std::string nameOf (const QuorAudio::MetronomePresetGroup& g) { return g.name.toStdString(); }
    std::string nameOf (const QuorAudio::DroneSequencePresetGroup& g) { return g.name.toStdString(); }

    template <class Group>
    std::string makeUniqueName (const std::vector<Group>& groups, const std::string& base)
    {
        auto taken = [&groups] (const std::string& candidate)
        {
            for (const auto& g : groups)
                if (nameOf (g) == candidate)
                    return true;

            return false;
        };

        std::string candidate = base;

        for (int n = 1; taken (candidate); ++n)
            candidate = base + " (" + std::to_string (n) + ")";

        return candidate;
    }

    template <class Group>
    Group* insertAt (std::vector<Group>& groups, int index)
    {
        const auto position = (size_t) juce::jlimit (0, (int) groups.size(), index);
        return &*groups.insert (groups.begin() + (std::ptrdiff_t) position, Group());
    }
}

//==============================================================================
void ZVConfig::createDefaultMetronomeGroups()
{
    static constexpr int codes[][2] = { { 200, 104 }, { 201, 104 }, { 202, 104 }, { 203, 104 },
                                        { 300, 400 }, { 301, 400 }, { 400, 400 }, { 403, 400 } };

    metronomeGroups.clear();

    MetronomePresetGroup group;
    group.name = "Default";

    for (const auto& c : codes)
    {
        group.appendPreset (MetronomePreset (c[0], c[1]));
        group.updatePresetNumbering();
    }

    metronomeGroups.push_back (std::move (group));
    current_met_group = 0;
}

void ZVConfig::createDefaultSequenceGroups()
{
    sequenceGroups.clear();

    DroneSequencePresetGroup collection;
    collection.name = "Default";
    sequenceGroups.push_back (std::move (collection));
    current_seq_group = 0;
}

QuorAudio::MetronomePresetGroup& ZVConfig::getMetronomePresetGroup (int index)
{
    if (index == -1 && use_basic_met)
        return basicMetronomeGroup;

    if (juce::isPositiveAndBelow (index, (int) metronomeGroups.size()))
        return metronomeGroups[(size_t) index];

    if (metronomeGroups.empty())
        createDefaultMetronomeGroups();

    return metronomeGroups.front();
}

QuorAudio::MetronomePresetGroup& ZVConfig::getCurrentMetronomePresetGroup()
{
    if (use_basic_met)
        return basicMetronomeGroup;

    if (juce::isPositiveAndBelow (current_met_group, (int) metronomeGroups.size()))
        return metronomeGroups[(size_t) current_met_group];

    if (metronomeGroups.empty())
        createDefaultMetronomeGroups();
    else
        current_met_group = 0;

    return metronomeGroups.front();
}

void ZVConfig::setCurrentMetronomePresetGroup (int index)
{
    if (juce::isPositiveAndBelow (index, (int) metronomeGroups.size()))
        current_met_group = index;
}

QuorAudio::MetronomePresetGroup* ZVConfig::insertMetronomePresetGroup (int index)
{
    return insertAt (metronomeGroups, index);
}

bool ZVConfig::removeMetronomePresetGroup (int index)
{
    if (! juce::isPositiveAndBelow (index, (int) metronomeGroups.size()))
        return false;

    metronomeGroups.erase (metronomeGroups.begin() + index);
    return true;
}

void ZVConfig::swapMetronomePresetGroups (int first, int second)
{
    const int count = (int) metronomeGroups.size();

    if (! juce::isPositiveAndBelow (first, count) || ! juce::isPositiveAndBelow (second, count))
        return;

    auto copy = metronomeGroups[(size_t) first];
    metronomeGroups[(size_t) first] = metronomeGroups[(size_t) second];
    metronomeGroups[(size_t) second] = copy;
}

std::string ZVConfig::makeUniqueMetronomeGroupName (const std::string& base) const
{
    return makeUniqueName (metronomeGroups, base);
}

//==============================================================================
QuorAudio::DroneSequencePresetGroup& ZVConfig::getSequenceGroup (int index)
{
    if (juce::isPositiveAndBelow (index, (int) sequenceGroups.size()))
        return sequenceGroups[(size_t) index];

    if (sequenceGroups.empty())
        createDefaultSequenceGroups();

    return sequenceGroups.front();
}

QuorAudio::DroneSequencePresetGroup& ZVConfig::getCurrentSequenceGroup()
{
    if (juce::isPositiveAndBelow (current_seq_group, (int) sequenceGroups.size()))
        return sequenceGroups[(size_t) current_seq_group];

    if (sequenceGroups.empty())
        createDefaultSequenceGroups();
    else
        current_seq_group = 0;

    return sequenceGroups.front();
}

void ZVConfig::setCurrentSequenceGroup (int index)
{
    if (juce::isPositiveAndBelow (index, (int) sequenceGroups.size()))
        current_seq_group = index;
}

QuorAudio::DroneSequencePresetGroup* ZVConfig::insertSequenceGroup (int index)
{
    return insertAt (sequenceGroups, index);
}

void ZVConfig::removeSequenceGroup (int index)
{
    if (juce::isPositiveAndBelow (index, (int) sequenceGroups.size()))
        sequenceGroups.erase (sequenceGroups.begin() + index);
}

std::string ZVConfig::makeUniqueSequenceGroupName (const std::string& base) const
{
    return makeUniqueName (sequenceGroups, base);
}

QuorAudio::DroneSequencePresetGroup* ZVConfig::getImportedExercisesGroup()
{
    const auto name = juce::translate ("Imported Exercises");

    for (auto& collection : sequenceGroups)
        if (collection.name == name)   // byte for byte
            return &collection;

    auto* collection = insertSequenceGroup ((int) sequenceGroups.size());
    collection->name = name;
    return collection;
}
